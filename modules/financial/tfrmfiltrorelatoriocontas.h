#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmFiltroRelatorioContas;
}

// The filter of the accounts report: kind, which date and period, which
// accounts, the order, a grouping and a person; prints the template
// "rptRelatorioContas" of the report folder.
class TfrmFiltroRelatorioContas final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFiltroRelatorioContas(QWidget *AOwner);
    ~TfrmFiltroRelatorioContas() override;

private:
    void btnImprimirClick();
    void btnLocalizarClick();

    std::unique_ptr<Ui::TfrmFiltroRelatorioContas> ui;
    int m_entidade = 0;
};

// The library's entry.
void RelatorioContas();
