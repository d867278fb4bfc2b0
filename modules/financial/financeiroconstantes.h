#pragma once

#include <QLatin1StringView>

// The financial library's identifiers that more than one of its files uses:
// server methods and queries, tables, permission keys and fixed texts.
namespace FinanceiroIds {

inline constexpr QLatin1StringView MetodoDesfazerPagamento{"TdmServerFinanceiro/DesfazerPagamento"};
inline constexpr QLatin1StringView MetodoCriarParcelasPagamento{"TdmServerFinanceiro/CriarParcelasPagamento"};
// Written with a lower-case "l", as the server names it.
inline constexpr QLatin1StringView ConsultaTotaisPagamento{"SQlCalcularTotaisPagamento"};

// The payment tables of each kind of account (new keys of payment lines).
inline constexpr QLatin1StringView TabelaPagamentosRecebidos{"TPAGAMENTOSRECEBIDOS"};
inline constexpr QLatin1StringView TabelaPagamentosEfetuados{"TPAGAMENTOSEFETUADOS"};

// The group lists and the group registry's tree.
inline constexpr QLatin1StringView ListaGrupoConta{"TBD_GrupoConta.SQLListaGrupoConta"};
inline constexpr QLatin1StringView GruposFilhos{"TBD_GrupoConta.SQLDadosGruposContasFilhos"};
inline constexpr QLatin1StringView ListaBancos{"TBD_Bancos.SQLListaBancos"};
inline constexpr QLatin1StringView ListaContasBancarias{"TBD_ContasBancarias.SQLListaContasBancarias"};
inline constexpr QLatin1StringView ListaOperacoesBancarias{"TBD_OperacoesBancarias.SQLListaOperacoesBancarias"};
inline constexpr QLatin1StringView ListaMoedas{"TBD_Moedas.SQLListaMoedas"};

// Permission keys asked of the configuration library.
inline constexpr QLatin1StringView MoedasCadastrar{"LMOEDAS_CADASTRAR"};
inline constexpr QLatin1StringView MoedasAlterar{"LMOEDAS_ALTERAR"};
inline constexpr QLatin1StringView MoedasExcluir{"LMOEDAS_EXCLUIR"};
inline constexpr QLatin1StringView CotacoesCadastrar{"LCOT_MOEDAS_CADASTRAR"};
inline constexpr QLatin1StringView CotacoesAlterar{"LCOT_MOEDAS_ALTERAR"};
inline constexpr QLatin1StringView CotacoesExcluir{"LCOT_MOEDAS_EXCLUIR"};

// Payment conditions, their lines and the payment types each line accepts.
inline constexpr QLatin1StringView CadastroCondicoes{"TBD_CondicoesPagamento.SQLCadastro"};
inline constexpr QLatin1StringView ListaCondicoes{"TBD_CondicoesPagamento.SQLListaCondicoesPagamento"};
inline constexpr QLatin1StringView QuantidadeParcelasCondicao{"TBD_CondicoesPagamento.SQLQuantidadeParcelas"};
inline constexpr QLatin1StringView LinhasCondicao{"TBD_ParcelasCondicoesPagamento.SQLCadastro"};
inline constexpr QLatin1StringView TiposPadraoCondicao{"TBD_ParcelasCondicoesPagamento.SQLTipoPagamentoPadrao"};
inline constexpr QLatin1StringView TiposAceitos{"TBD_TiposPagamentoCondicao.SQLCadastro"};
inline constexpr QLatin1StringView TipoJaAceito{"TBD_TiposPagamentoCondicao.SQLTipoPagamentoParcelaJaInserido"};
inline constexpr QLatin1StringView AceitarTodosTipos{"TBD_TiposPagamentoCondicao.SQLInserirTodosTiposPagamento"};
inline constexpr QLatin1StringView DefinirTipoPadrao{"TBD_TiposPagamentoCondicao.SQLDefinirPadrao"};
inline constexpr QLatin1StringView ListaTiposPagamento{"TBD_TiposPagamento.SQLListaTiposPagamentos"};
inline constexpr QLatin1StringView MetodoClonarParcela{"TdmServerFinanceiro/ClonarParcelaCondicaoPgto"};
inline constexpr QLatin1StringView MetodoContaComParcelas{"TdmServerFinanceiro/LancarNovaContaComParcelas"};
inline constexpr QLatin1StringView MetodoCondicaoDocumento{"TdmServerFinanceiro/LancarCondicaoPagtoDocumento"};
inline constexpr QLatin1StringView MetodoGravarRateio{"TdmServerFinanceiro/GravarRateioCentroCusto"};
inline constexpr QLatin1StringView CondicoesCadastrar{"LCOND_PGTO_CADASTRAR"};
inline constexpr QLatin1StringView CondicoesAlterar{"LCOND_PGTO_ALTERAR"};
inline constexpr QLatin1StringView CondicoesExcluir{"LCOND_PGTO_EXCLUIR"};

} // namespace FinanceiroIds

// The kinds of account in report titles, by kind − 1.
inline constexpr const char *DescricaoTipoConta[] = {"contas a receber", "contas a pagar"};
// `TTipoOperacao` texts, by ordinal.
inline constexpr const char *DescricaoTipoOperacao[] = {"Nenhum", "Crédito", "Débito"};
// `TTiposVencimento` texts, by ordinal.
inline constexpr const char *DescricaoTiposVencimento[] = {"Dia determinado", "Quantidade de dias", "Quinzena + ..."};
