#pragma once

#include "dinheiro.h"
#include "sessao.h"

#include <QList>
#include <QVariantMap>
#include <QtGlobal>

#include <optional>

// The amounts of a sales order, computed by the server alone and in whole
// cents: a row's SUBTOTAL is its unit price times its quantity; its own
// discount is a percentage (kind 0) or a value (kind 1), the other one
// derived from it (0 % on a zero subtotal); the order's discount is spread
// over the rows (products and services) in proportion to their subtotals,
// the rounding remainder on the largest row; the order keeps the sum of the
// subtotals (NVALOR_VENDA) and what is due once every discount and the
// return credit are taken off (NVALOR_TOTAL). Call inside the caller's
// transaction.
namespace PedidoVenda {

// A share of `total` for each of `pesos`, in proportion, each cut to the
// cent, the cents left over on the largest weight (the first of equals).
// Shares of nothing, or of weights that sum to zero, are all zero.
QList<Dinheiro> repartir(const Dinheiro &total, const QList<Dinheiro> &pesos);

// Rewrites every amount of the order and of its rows.
void recalcular(qint64 pedido);

// The price a product is sold for in an order: its VALOR_TOTAL in `tabela`,
// else in the product's own table (NCHTABELA_PRECO_LOJA), else in the
// company's default table (NCHTABELA_PRECO_PADRAO); nothing when none
// prices it.
std::optional<Dinheiro> precoProduto(qint64 pedido, qint64 produto, qint64 tabela);

// The order's finalized flag; nothing when there is no such order.
std::optional<bool> finalizado(qint64 pedido);

// The checks of the clients' own writes of an order: only the server
// finalizes one (FinalizarVenda), and a finalized order is neither changed
// nor deleted. Throw ErroRequisicao to refuse.
void conferirRegistro(bool exclusao, qint64 pedido);
void conferirGravacao(const QVariantMap &valores);

} // namespace PedidoVenda
