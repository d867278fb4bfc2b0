#pragma once

#include <QDialog>

#include <memory>

class Relatorio;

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

    // The text under the report's title: "(<date caption> - De <from> até
    // <to>, <accounts>[ (Somente vencidas)])".
    static QString TextoFiltro(const QString &legendaData, const QString &de, const QString &ate,
                               const QString &considerar, bool somenteVencidas);
    // Groups the report by the field of "Agrupar por" (0: no grouping, the
    // group bands hidden).
    static void ConfigurarAgrupamento(Relatorio &relatorio, int agrupar);

private:
    void btnImprimirClick();
    void btnLocalizarClick();

    std::unique_ptr<Ui::TfrmFiltroRelatorioContas> ui;
    int m_entidade = 0;
};

// The library's entry.
void RelatorioContas();
