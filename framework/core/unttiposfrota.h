#pragma once

#include <cstdint>
#include <iterator>

// The fleet's enumerations, each with its texts by ordinal. The ordinals
// are what the fleet tables store.

enum TTipoValorDestino : std::uint8_t {
    tvdBandeirasIeII = 0,
    tvdBandeiraII = 1,
    tvdValorFixo = 2,
    tvdCalculado = 3,
};
inline constexpr const char *TipoValorDestino[] = {"Bandeiras I e II", "Bandeira II", "Valor Fixo", "Calculado"};

enum TTipoManutencaoFrota : std::uint8_t {
    tmfManutencao = 0,
    tmfRevisao = 1,
    tmfReparo = 2,
};
inline constexpr const char *TipoManutencaoFrota[] = {"Manutenção", "Revisão", "Reparo"};

enum TSituacaoVeiculoFrota : std::uint8_t {
    svfNormal = 0,
    svfVendido = 1,
    svfManutencao = 2,
    svfSinistro = 3,
};
inline constexpr const char *SituacaoVeiculoFrota[] = {"Normal", "Vendido", "Em Manutenção", "Sinistro"};

enum TStatusAgendamentoPassageiro : std::uint8_t {
    sapAberto = 0,
    sapLancado = 1,
    sapCancelado = 2,
};
inline constexpr const char *DescricaoStatusAgendamentoPassageiro[] = {"Aberto", "Lançado", "Cancelado"};

// The situation text of a scheduling's stored NSTATUS: its low seven bits
// are the situation, the bits above them are not; empty for another value.
constexpr const char *TextoStatusAgendamento(int nstatus)
{
    const int situacao = nstatus & 0x7F;
    return situacao < int(std::size(DescricaoStatusAgendamentoPassageiro)) ? DescricaoStatusAgendamentoPassageiro[situacao]
                                                                            : "";
}

enum TTiposPeriodosPlanilhaFrota : std::uint8_t {
    ppfManha = 0,
    ppfTarde = 1,
    ppfNoite = 2,
    ppSemPeriodo = 3,
};
inline constexpr const char *DescricaoPeridosPlanilhaFrota[] = {"Manhã", "Tarde", "Noite", ""};
