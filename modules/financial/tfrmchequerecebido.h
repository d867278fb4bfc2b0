#pragma once

#include "conjuntodados.h"
#include "dinheiro.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TfrmChequeRecebido;
}

// A cheque received for one installment of a payment entry, kept on the
// client: it reaches the server later, with the payment.
class TfrmChequeRecebido final : public QDialog
{
    Q_OBJECT

public:
    // ADadosCheque: the cheque entered before (one TCHEQUES row), or nothing
    // for a new one.
    TfrmChequeRecebido(QWidget *Aowner, const std::optional<ConjuntoDados> &ADadosCheque, const Dinheiro &AValorCheque,
                       int ATipoPagamento);
    ~TfrmChequeRecebido() override;

    // After OK: the cheque as entered, a post-dated received cheque (NTIPO
    // 4) pending (NSTATUS 1).
    const ConjuntoDados &DadosCheque() const { return FDadosCheque; }

private:
    void btnOKClick();

    std::unique_ptr<Ui::TfrmChequeRecebido> ui;
    ConjuntoDados FDadosCheque;
    Dinheiro m_valor;
    int m_tipoPagamento = 0;
};
