#pragma once

#include <cstdint>

// The kind of a product, stored as its ordinal (the SPED item kinds).
enum TTipoProduto : std::uint8_t {
    tpMercadoriaRevenda = 0,
    tpMateriaPrima = 1,
    tpEmbalagem = 2,
    tpProdutoEmProcesso = 3,
    tpProdutoAcabado = 4,
    tpSubProduto = 5,
    tpProdutoIntermediario = 6,
    tpMaterialUsoConsumo = 7,
    tpAtivoImobilizado = 8,
    tpServicos = 9,
    tpOutrosInsumos = 10,
    tpOutras = 11,
};

inline constexpr const char *DescricaoTipoProduto[] = {
    "Mercadoria para Revenda", "Matéria-Prima",    "Embalagem",          "Produto em Processo",
    "Produto Acabado",         "Subproduto",       "Produto Intermediário", "Material de Uso e Consumo",
    "Ativo Imobilizado",       "Serviços",         "Outros insumos",     "Outras",
};

// Who owns a stock and who holds it.
enum TTipoEstoque : std::uint8_t {
    teProprioNaEmpresa,
    teProprioEmTerceiros,
    teTerceirosNaEmpresa,
};

inline constexpr const char *DescricaoTipoEstoque[] = {
    "Estoque de propriedade da empresa e em seu poder",
    "Estoque de propriedade da empresa e em posse de terceiros",
    "Estoque de propriedade de terceiros e em posse da empresa",
};

// How a sub-stock moves its goods by default.
enum TTiposMovimentacaoEstoque : std::uint8_t {
    tmeFIFO = 0,
};

inline constexpr const char *DescricaoTiposMovimentacaoEstoque[] = {
    "FIFO (First in first out)",
};
