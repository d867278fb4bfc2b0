#pragma once

#include "dinheiro.h"
#include "unttiposvendas.h"

#include <QtGlobal>

// The sale price of a product in a price table: one rule for every reader
// (the product registry's prices, the labels, the stock view, the price
// table reports, and the sales that price an item). Amounts come out in
// whole cents, each step rounded half away from zero.
namespace PrecoVenda {

struct Regra
{
    TTipoLucro tipoLucro = tlPercentualSobrePrecoCompra;
    // A percentage over the purchase value or the cost; ignored for a value
    // typed by hand.
    double lucro = 0;
    Dinheiro compra;
    Dinheiro custo;
    Dinheiro vendaManual;
    TTipoDesconto tipoDesconto = tdescPercentualSobrePreco;
    // A percentage of the price, or an amount.
    double desconto = 0;
};

struct Preco
{
    // What the profit is added to: the purchase value, the cost, or the
    // value typed by hand.
    Dinheiro base;
    // The base with the profit.
    Dinheiro venda;
    Dinheiro desconto;
    // What the customer pays: the price less the discount, never below zero
    // when the price is not.
    Dinheiro total;
};

Preco calcular(const Regra &regra);

// Writes the computed price (NVALOR_VENDA, NVALOR_TOTAL) of the row `chave`
// of TTABELA_PRECO_PRODUTO from its own columns, inside the caller's
// transaction.
void gravar(qint64 chave);

// At start-up: the rows of an older database that have no computed price.
void completar();

} // namespace PrecoVenda
