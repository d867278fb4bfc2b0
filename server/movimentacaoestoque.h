#pragma once

#include "sessao.h"

#include "unttipos.h"

#include <QtGlobal>

// The balance of a product in a sub-stock (TPRODUTOS_SUBESTOQUES) changes
// only here, and every change leaves its movement (TMOVIMENTACOES_ESTOQUE):
// the quantity moved, the balances before and after, the document that moved
// it, who and when. Call inside the caller's transaction; the product's row
// is locked first, so that two movements of one product queue up.
namespace MovimentacaoEstoque {

// The product's balance in the sub-stock; 0 when it has never had one.
double saldo(qint64 produto, qint64 subestoque);

// Adds `quantidade` (negative takes it out) to the balance; answers the new
// balance.
double movimentar(const Sessao &sessao, qint64 produto, qint64 subestoque, double quantidade,
                  TOrigemDocumento origem, qint64 documento);

// Sets the balance to `novoSaldo` (a count); answers the balance it had.
// A count equal to the balance moves nothing.
double definirSaldo(const Sessao &sessao, qint64 produto, qint64 subestoque, double novoSaldo,
                    TOrigemDocumento origem, qint64 documento);

} // namespace MovimentacaoEstoque
