#pragma once

#include "conjunto.h"

#include <cstdint>

enum TTipoComissaoCargo : std::uint8_t {
    tccNenhum = 0,
    tccFaixaViagens = 1,
    tccPercentualFixoViagens = 2,
    tccCaptacaoViagem = 3,
    tccAvulsa = 4,
    tccPercentualFixoViagensMotorista = 5,
    tccPercentualVendas = 6,
    tccPercentualServicos = 7,
    tccPercentualProdutos = 8,
};
using TTiposComissaoCargo = Conjunto<TTipoComissaoCargo>;

inline constexpr const char *DescricaoTipoComissaoCargo[] = {
    "Nenhum",
    "Percentual ou valor sobre faixa de valores das viagens",
    "Percentual fixo sobre viagens",
    "Percentual sobre o valor das viagens captadas",
    "Avulsa",
    "Percentual fixo sobre viagens do motorista",
    "Percentual sorbre vendas",
    "Percentual sobre os serviços prestados",
    "Percentual sobre os produtos vendidos",
};
