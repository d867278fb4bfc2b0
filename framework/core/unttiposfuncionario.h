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

// The kind of a time mark, stored as one letter (NTIPO_REGISTRO).
enum TTipoRegistroMarcacao : std::uint8_t {
    trmOriginal,
    trmIncluido,
    trmPreAssinalado,
    trmDesconsiderado,
};

inline constexpr char LetraTipoRegistroMarcacao[] = {'O', 'I', 'P', 'D'};

// The legend of the kinds of mark on the printed time sheet.
inline constexpr const char *LegendaTipoRegistroMarcacao[] = {
    "(O) = Original",
    "( I ) = Inserido manualmente",
    "(P) = Pré-assinalado",
    "(D) = Desconsiderado",
};

// Whether an absence is justified (NTIPOFALTA).
enum TTiposFaltaFauncionario : std::uint8_t {
    tffNaoJustificada = 0,
    ttfJustificada = 1,
};

// Weekdays as the work schedules number them: 1 Sunday to 7 Saturday.
inline constexpr const char *DescricaoDiaSemana[] = {
    "Nenhum",        "Domingo",      "Segunda-feira", "Terça-feira",
    "Quarta-feira",  "Quinta-feira", "Sexta-feira",   "Sábado",
};
