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
