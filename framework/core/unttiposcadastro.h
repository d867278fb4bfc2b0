/*
 * Fixes the one-byte codes of the registry data and, for some of the enumerations, the texts shown
 * for them. A text is found by using the enumerator itself as the index, so a table needs one row
 * per value in ordinal order. The enumerators are unscoped: a name must be unique among all
 * headers included together. TInformacoesCEP carries one of these codes beside plain texts.
 */
#pragma once

#include "conjunto.h"

#include <QString>

#include <cstdint>

enum TTipoPessoa : std::uint8_t {
    tpFisica = 0,
    tpJuridica = 1,
};
inline constexpr const char *DescricaoTipoPessoa[] = {"Física", "Jurídica"};

enum TTipoEntidade : std::uint8_t {
    teCliente = 0,
    teFornecedor = 1,
    teVendedor = 2,
    teFuncionario = 3,
    teFabricante = 4,
    teSocio = 5,
    teAutonomos = 6,
};
using TTiposEntidades = Conjunto<TTipoEntidade>;

enum TTipoSexo : std::uint8_t {
    tsMasculino = 0,
    tsFeminino = 1,
};
inline constexpr const char *DescricaoTipoSexo[] = {"Masculino", "Feminino"};

enum TTipoLogradouro : std::uint8_t {
    tlRua = 0,
    tlAvenida = 1,
    tlRodovia = 2,
    tlViaduto = 3,
    tlPraca = 4,
};
inline constexpr const char *DescricaoTipoLogradouro[] = {
    "Rua", "Avenida", "Rodovia", "Viaduto", "Praça"};

enum TTipoDocumentoPessoa : std::uint8_t {
    dpCPF = 0,
    dpCNPJ = 1,
};

enum TTipoDocumentoPessoa2 : std::uint8_t {
    dp2IE = 0,
    dp2RG = 1,
};

// laNenhum is 10, neither zero nor last, so a zeroed value reads as laAcessoSistema and not as
// "none". A new kind takes the next number after 14; closing up or reordering would change what
// existing codes mean.
enum TLogAuditoria : std::uint8_t {
    laAcessoSistema = 0,
    laLogoffSistema = 1,
    laInsercao = 2,
    laAlteracao = 3,
    laExclusao = 4,
    laAcessoSemLogin = 5,
    laLancamentoFinanceiro = 6,
    laLancamentoFinanceiroDesfeito = 7,
    laPagamentoRecebimentoConta = 8,
    laEstornoPagamentoRecebimentoConta = 9,
    laNenhum = 10,
    laFechamentoComissao = 11,
    laFechamentoComissaoDesfeito = 12,
    laLancamentoViagem = 13,
    laLancamentoViagemDesfeito = 14,
};

enum TTipoFeriado : std::uint8_t {
    ttfNacial = 0,
    ttfEstadual = 1,
    ttfMunicipal = 2,
};

enum TTiposDocumentosExames : std::uint8_t {
    tdeDocumento = 0,
    tdeExame = 1,
    tdeVacina = 2,
};

enum TTipoEspectador : std::uint8_t {
    tespNenhum = 0,
    tespPagante = 1,
    tespIsento = 2,
};

enum TTipoEndereco : std::uint8_t {
    tendNenhum = 0,
    tendResidencial = 1,
    tendComercial = 2,
    tendCobranca = 3,
    tendEntrega = 4,
    tendViagemOrigem = 5,
    tendViagemDestino = 6,
};
// The row for tendNenhum is needed although it names no address: it keeps the index equal to the
// ordinal, so tendCobranca (3) finds the fourth row, "Cobranca".
inline constexpr const char *DescricaoTipoEndereco[] = {
    "Nenhum", "Residencial", "Comercial", "Cobranca", "Entrega", "Origem de Viagens",
    "Destino de Viagens"};

// Answer of the postal-code lookup.
struct TInformacoesCEP
{
    QString CEP;
    // Starts as tlRua, which is also a real answer, so the field alone can't tell a street from a
    // kind that was not set.
    TTipoLogradouro TipoLogradouro = tlRua;
    QString Logradouro;
    QString Bairro;
    QString Localidade;
    QString UF;
    QString CodigoMunicipioIBGE;
};
