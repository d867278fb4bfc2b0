#pragma once

#include "uobjparametros.h"

#include <QDialog>
#include <QList>

#include <memory>

class TOrvikClientDataSet;

namespace FiltroContasRelatorio {
class Filtro;
}

namespace Ui {
class TfrmFiltroFinanceiroAgendamentos;
}

// The receivables that passenger schedulings generated, by a kind of date
// and period, state, person and additional information, ordered and grouped
// as chosen; printed with the template "rptRelatorioFinanceiroAgendamentos".
class TfrmFiltroFinanceiroAgendamentos final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFiltroFinanceiroAgendamentos(QWidget *AOwner);
    ~TfrmFiltroFinanceiroAgendamentos() override;

    // The report query's parameters as the filters stand.
    QList<TParam> ParametrosRelatorio() const;
    // "(<date caption> - De <from> até <to>, <accounts>[ (Somente vencidas)])".
    QString TextoFiltro() const;

private:
    void btnImprimirClick();

    std::unique_ptr<Ui::TfrmFiltroFinanceiroAgendamentos> ui;
    std::unique_ptr<FiltroContasRelatorio::Filtro> m_filtro;
    TOrvikClientDataSet *qryRelatorioContas = nullptr;
};

// The library's entry.
void RelatorioFinanceiroAgendamentos();
