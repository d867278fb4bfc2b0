#pragma once

#include "contasservidor.h"
#include "dinheiro.h"
#include "sessao.h"

// The card entries a settlement writes (table TPAGAMENTOSCARTAO).
namespace CartoesServidor {

// Writes row `linha` of a payment line's card data: a receipt (NTIPO 3, as
// the receipt dialog leaves it) becomes NPARCELAS entries of NTIPO 1 a month
// apart from its expected date (without one, `diasPagamento` days from
// today), the amount paid with the option's interest (NTAXA_JUROS) split
// into exact shares, the last taking the rest; any other row is one entry
// of kind `tipo`, under its CHAVE when given. Nothing is written twice: a
// key already written, or an entry of the same payment, kind and NPARCELA,
// is left as it is. A payable's debit entry is posted to its bank account at
// once. The payment line's interest follows (atualizarJuros). Inside the
// caller's transaction.
void gravar(const Sessao &sessao, int tipo, qint64 pagamento, const Dinheiro &valorPago, qint64 empresa,
            const ContasServidor::Linhas &linhas, int linha, qint64 diasPagamento = 0);

// A payment line paid by card in installments: what its card entries add up
// to beyond its value is its interest (NJUROS, never below 0).
void atualizarJuros(const Sessao &sessao, int tipo, qint64 pagamento);

} // namespace CartoesServidor
