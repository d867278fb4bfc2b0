/*
 * Defines the vocabulary the other code shares: enumerations with fixed ordinals, name tables that
 * are indexed by them, and list aliases. The enumerations are unscoped and one byte wide, so a
 * value converts by itself to the integer used as index. An enumeration and its table are linked
 * only by position, which the compiler does not check.
 */
#pragma once

// Enumerations, sets and records shared by every deliverable. Their ordinals
// cross library boundaries and reach the server as integers: never renumber.

#include "conjunto.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// A new library goes at the end, together with its file name in TDescricoesDlls and a higher
// QuantidadeDlls.
enum TDlls : std::uint8_t {
    TDllFinanceiro = 0,
    TDllConfiguracoes = 1,
    TDllCadastros = 2,
    TDllFuncionarios = 3,
    TDllFrota = 4,
    TDllEventos = 5,
    TDllEstoque = 6,
    TDllVendas = 7,
    TDllCompras = 8,
    TDllFiscal = 9,
    TDllViagens = 10,
};
// Written by hand as the last ordinal plus one, not derived from the enumeration.
inline constexpr int QuantidadeDlls = 11;

// Library file names, indexed by TDlls; this platform's suffix is ".so".
inline constexpr const char *TDescricoesDlls[] = {
    "Valquire.so", "Pelmora.so", "Darvelle.so", "Brumelt.so", "Ostrane.so", "Heskith.so",
    "Stavrik.so",  "Nollace.so", "Maudrel.so",  "Quintrel.so", "Tirvane.so",
};

// Ordinals run from 0 to 22 without a gap, which lets the table below be indexed directly.
enum TOrigemDocumento : std::uint8_t {
    tdNenhum = 0,
    tdAvulso = 1,
    tdDespesaFrota = 2,
    tdUtilizacaoFrota = 3,
    tdDespesaFuncionario = 4,
    tdComissao = 5,
    tdComissaoAvulsa = 6,
    tdFaturaCartao = 7,
    tdManutencaoFrota = 8,
    tdDocsExamesFunc = 9,
    tdDocsVeiculo = 10,
    tdInvenario = 11,
    tdPedidoVenda = 12,
    tdAniversarioCliente = 13,
    tdRecebimento = 14,
    tdDevolucaoVenda = 15,
    tdViagemPlanilha = 16,
    tdMulta = 17,
    tdNotaFiscal = 18,
    tdPacoteViagem = 19,
    tdDespesaPacoteViagem = 20,
    tdVoucherViagemFrota = 21,
    tdVendaPacoteViagem = 22,
};

// One text per ordinal, in the same order: 7 gives "Fatura do cartão de crédito". An entry
// inserted in the middle would shift the texts of all later origins.
inline constexpr const char *DescricaoOrigemDocumento[] = {
    "Nenhum",
    "Avulso",
    "Despesa da Frota",
    "Utilização da frota",
    "Despesas com funcionário",
    "Comissão",
    "Comissão avulsa",
    "Fatura do cartão de crédito",
    "Manutenção da frota",
    "Documentos/Exames/Vacinas do funcionário",
    "Documentos do veículo",
    "Inventário",
    "Pedido de venda",
    "Aniversário do cliente",
    "Recebimento",
    "Devolução de venda",
    "Viagem da planilha",
    "Multa",
    "Nota Fiscal",
    "Pacote de Viagem",
    "Despesa de pacote de viagem",
    "Voucher de Viagem da Frota",
    "Venda de pacote de viagem",
};

// The week starts with Sunday as 1, whereas QDate::dayOfWeek has Monday as 1 and Sunday as 7.
// Converting takes dayOfWeek % 7 + 1: Sunday gives 1, Monday 2.
enum TDiasSemana : std::uint8_t {
    dsNenhum = 0,
    dsDomingo = 1,
    dsSegunda = 2,
    dsTerca = 3,
    dsQuarta = 4,
    dsQuinta = 5,
    dsSexta = 6,
    dsSabado = 7,
};
using TSelecaoDiasSemana = Conjunto<TDiasSemana>;

// "None" is the last value here, not 0, so a zeroed variable means cfDinheiro rather than no
// formatting.
enum TTipoCamposFormatar : std::uint8_t {
    cfDinheiro = 0,
    cfReal = 1,
    cfInteiro = 2,
    cfTelefone = 3,
    cfCPF = 4,
    cfCNPJ = 5,
    cfCEP_Brasil = 6,
    cfPercentual = 7,
    cfDistancia = 8,
    cfHora = 9,
    cfNenhum = 10,
};

// Data type codes of the JSON dataset, parameter and delta formats.
enum TTipoDadosParametros : std::uint8_t {
    tdpInteger = 0,
    tdpString = 1,
    tdpExtended = 2,
    tdpDate = 3,
    tdpDateTime = 4,
    tdpMemo = 5,
    // CodigoDoTipo does not return this code; it gives tdpString for a blob.
    tdpBlob = 6,
    tdpBoolean = 7,
    tdpTime = 8,
};

enum TOperadoresPesquisa : std::uint8_t {
    opIgual = 0,
    opMaior = 1,
    opMenor = 2,
    opMaiorIgual = 3,
    opMenorIgual = 4,
};
// Both operator tables follow the order of TOperadoresPesquisa: ordinal 3 is ">=" here and "Maior
// ou igual" below.
inline constexpr const char *ScriptOperadoresPesquisa[] = {"=", ">", "<", ">=", "<="};
inline constexpr const char *DescricaoOperadorPesquisa[] = {
    "Igual", "Maior", "Menor", "Maior ou igual", "Menor ou igual"};

enum TTipoTotalizadores : std::uint8_t {
    totNenhum = 0,
    totMedia = 1,
    totContador = 2,
    totMaximo = 3,
    totMinimo = 4,
    totSoma = 5,
};

enum TLocalAnexo : std::uint8_t {
    laDesconhecido = 0,
    laCadastroEntidades = 1,
    laCadastroFrota = 2,
    laCadastroMultas = 3,
};
// Blob fields whose values travel as byte lists; no server query has them,
// so every other blob or memo travels as text.
inline constexpr const char *CamposAnexos[] = {"xxxx", "yyyy"};

// Months count from 1 as in QDate::month(), leaving 0 for no month.
enum TMeses : std::uint8_t {
    mesNenhum = 0,
    mesJaneiro = 1,
    mesFevereiro = 2,
    mesMargo = 3,
    mesAbril = 4,
    mesMaio = 5,
    mesJunho = 6,
    mesJulho = 7,
    mesAgosto = 8,
    mesSetembro = 9,
    mesOutubro = 10,
    mesNovembro = 11,
    mesDezembro = 12,
};

using TMatrizInteiro = QList<int>;
using TMatrizTexto = QStringList;
using TMatrizReal = QList<double>;
using TMatrizVetorString = QList<QStringList>;

// A calculated column of the search dialog.
struct TCampoCalculado
{
    QString nome;
    // The default is spelled out because a zeroed type would mean tdpInteger.
    TTipoDadosParametros tipo = tdpString;
    int tamanho = 0;
};
using TCamposCalculados = QList<TCampoCalculado>;
