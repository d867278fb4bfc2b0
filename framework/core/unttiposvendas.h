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
