#pragma once

#include "dinheiro.h"

#include <QDateTime>
#include <QString>

// The movements of the company's bank accounts. Nobody writes them through
// the protocol: settlements, card postings and their undo write them here,
// inside their own transaction. A credit is positive, a debit negative; a
// reversal is a new movement of the opposite amount, so the running balance
// of an account is the sum of its movements in order.
namespace MovimentacoesBancarias {

struct Movimento
{
    qint64 contaBancaria = 0;
    qint64 operacao = 0;
    QDateTime data;
    // Signed: positive credits the account.
    Dinheiro valor;
    // 1 a receipt, 2 a payment.
    int tipo = 0;
    qint64 pagamento = 0;
    qint64 lancamentoCartao = 0;
    qint64 cheque = 0;
    QString descricao;
    qint64 empresa = 0;
};

// Writes the movement; nothing without a bank account or for a zero amount.
void lancar(const Movimento &movimento);

// Reverses what is left of the movements of a payment line (kind 1 or 2),
// of a card entry or of a cheque: one movement of the opposite amount per bank account,
// under `operacaoEstorno` (0 keeps the original's operation).
void estornarPagamento(int tipo, qint64 pagamento, qint64 operacaoEstorno, const QDateTime &data);
void estornarCartao(qint64 lancamentoCartao, qint64 operacaoEstorno, const QDateTime &data);
void estornarCheque(qint64 cheque, qint64 operacaoEstorno, const QDateTime &data);

} // namespace MovimentacoesBancarias
