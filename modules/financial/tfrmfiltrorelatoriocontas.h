#pragma once

#include <QDialog>

#include <memory>

namespace FiltroContasRelatorio {
class Filtro;
}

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
    std::unique_ptr<FiltroContasRelatorio::Filtro> m_filtro;
};

// The library's entry.
void RelatorioContas();
