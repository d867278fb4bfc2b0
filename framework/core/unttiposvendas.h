/*
 * Fixes the one-byte codes for discounts and profit in sales, with texts for the discount and
 * profit kinds. Those two tables are indexed by the enumerator, so their rows must stay in ordinal
 * order.
 */
#pragma once

#include <cstdint>

enum TTipoDesconto : std::uint8_t {
    tdescPercentualSobrePreco = 0,
    tdescValorManual = 1,
};

enum TTipoAlteracaoDesconto : std::uint8_t {
    tadNenhum = 0,
    tadPercentual = 1,
    tadValor = 2,
    tadNaoCalcularPercentual = 3,
    tadNaoCalcularValor = 4,
};

enum TTipoDescontoSobre : std::uint8_t {
    tdsNenhum = 0,
    tdsTotal = 1,
    tdsItem = 2,
};

// What a product's profit in a price table is taken over.
enum TTipoLucro : std::uint8_t {
    tlPercentualSobrePrecoCompra = 0,
    tlPercentualSobrePrecoCusto = 1,
    tlValorManual = 2,
};

// One row per TTipoLucro: tlValorManual (2) finds the third text.
inline constexpr const char *DescricaoTipoLucro[] = {
    "Percentual sobre preço de compra",
    "Percentual sobre preço de custo",
    "Valor informado manualmente",
};

inline constexpr const char *DescricaoTipoDesconto[] = {
    "Percentual sobre preço",
    "Desconto informado manualmente",
};
