#pragma once

#include "uobjparametros.h"

#include <QDialog>
#include <QList>

#include <memory>

class TOrvikClientDataSet;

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
    void btnLocalizarClick();
    void btnImprimirClick();
    int TipoData() const;

    std::unique_ptr<Ui::TfrmFiltroFinanceiroAgendamentos> ui;
    TOrvikClientDataSet *qryRelatorioContas = nullptr;
    int m_entidade = 0;
};

// The library's entry.
void RelatorioFinanceiroAgendamentos();
