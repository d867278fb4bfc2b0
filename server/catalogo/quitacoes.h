#pragma once

#include "contasservidor.h"
#include "dinheiro.h"
#include "sessao.h"

#include <QDate>
#include <QList>

// The settlement of a group of accounts, shared by the settlement methods
// and the one-go posting of documents. Inside the caller's transaction.
namespace Quitacoes {

// The payment lines' table of a kind (TPAGAMENTOSRECEBIDOS, ...EFETUADOS)
// and its server class.
QString tabelaPagamentos(int tipo);
QString classePagamentos(int tipo);

// Writes a payment line of account `conta` under `chave` (0: a new key);
// a key already written for that account is left as it is (409 when it
// belongs to another account). Answers the line's key.
qint64 gravarPagamento(const Sessao &sessao, int tipo, qint64 conta, qint64 chave, qint64 tipoPagamento,
                       const Dinheiro &valor, const QDate &data, qint64 contaBancaria = 0);

// Writes row `linha` of `cheques` (TCHEQUES rows), pending, for payment line
// `pagamento`; under its CHAVE when given, once (409 when that key belongs
// to another payment).
void gravarCheque(const Sessao &sessao, const ContasServidor::Linhas &cheques, int linha, qint64 pagamento);

// Settles every open account of `receber` (kind 1) and `pagar` (kind 2)
// through `conta` of kind `tipo` (itself included): NSTATUS 2 (3 when
// renegotiating), each with its share of `pago` to the cent, the bank
// account given for its kind when not 0; then one bank movement per payment
// line of `conta` paid neither by cheque nor by card. 404 or 409 when an
// account does not exist or is not open.
void quitar(const Sessao &sessao, int tipo, qint64 conta, const QDate &quitacao, QList<qint64> receber,
            QList<qint64> pagar, const Dinheiro &pago, bool renegociar, qint64 contaBancariaReceber,
            qint64 contaBancariaPagar);

} // namespace Quitacoes
