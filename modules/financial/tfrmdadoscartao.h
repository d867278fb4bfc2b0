#pragma once

#include "conjuntodados.h"
#include "dinheiro.h"

#include <QDateTime>
#include <QDialog>
#include <QList>

#include <memory>

namespace Ui {
class TfrmDadosCartao;
}

// A payable settled by card: the company's card account, debit or credit
// and, for credit, the installments with their value and debit date. The
// rows are handed back to the payment form, which writes them with the
// settlement in one go; the dialog itself writes nothing, so a cancelled or
// refused settlement leaves no card entry behind.
class TfrmDadosCartao final : public QDialog
{
    Q_OBJECT

public:
    TfrmDadosCartao(QWidget *aOwner, int aChavePagamento, int aChaveTipoPagamento, const Dinheiro &aValorConta,
                    const QDateTime &ADataPagamento);
    ~TfrmDadosCartao() override;

    // True when the user cancelled: the payment line is dropped.
    bool Cancelar = false;

    // After "Lançar no controle de cartões": one TPAGAMENTOSCARTAO row per
    // installment (NTIPO 2), in installment order.
    const ConjuntoDados &LancamentosCartao() const { return m_lancamentos; }

    // value / n rounded to the money decimals, halves to even; no remainder
    // is moved, so the rows may need a correction by hand.
    static QList<Dinheiro> ValoresParcelas(const Dinheiro &valor, int quantidade, int casas);

    void reject() override;

private:
    void reconstruirGrade();
    int quantidade() const;
    void btnLancarControleCartaoClick();

    std::unique_ptr<Ui::TfrmDadosCartao> ui;
    int chavePagamento = 0;
    int chaveTipoPagamento = 0;
    Dinheiro valorConta;
    QDateTime FDataPagamento;
    ConjuntoDados m_lancamentos;
};
