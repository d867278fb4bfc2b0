#pragma once

#include <cstdint>

// The kind of a product, as the tax layouts number it.
enum TTipoProduto : std::uint8_t {
    tpMercadoriaRevenda,
    tpMateriaPrima,
    tpEmbalagem,
    tpProdutoEmProcesso,
    tpProdutoAcabado,
    tpSubProduto,
    tpProdutoIntermediario,
    tpMaterialUsoConsumo,
    tpAtivoImobilizado,
    tpServicos,
    tpOutrosInsumos,
    tpOutras,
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
