/*
 * Holds the text names by which the fiscal code refers to permissions, dataset columns and server
 * queries, so that each is spelled in one place. They are compile-time views over string literals,
 * which live as long as the program, so they can be passed around freely. The compiler cannot
 * check the texts themselves: a changed letter still builds and then no longer matches the name it
 * stands for.
 */
#pragma once

#include <QLatin1StringView>

// The fiscal library's identifiers that more than one of its files uses:
// permission keys, server queries and columns.
namespace FiscalIds {

// Permission keys: the first of each pair gives both new and change.
inline constexpr QLatin1StringView CfopAcessar{"LCFOP_ACESSAR"};
inline constexpr QLatin1StringView CfopCadastrarAlterar{"LCFOP_CADASTRAR_ALTERAR"};
inline constexpr QLatin1StringView CfopExcluir{"LCFOP_EXCLUIR"};
inline constexpr QLatin1StringView NcmAcessar{"LNCM_ACESSAR"};
inline constexpr QLatin1StringView NcmCadastrarAlterar{"LNCM_CADASTRAR_ALTERAR"};
inline constexpr QLatin1StringView NcmExcluir{"LNCM_EXCLUIR"};
// CNAE and the fiscal operations have only change and delete keys here, with no access key like
// those of CFOP and NCM.
inline constexpr QLatin1StringView CnaeCadastrarAlterar{"LCNAE_CADASTRAR_ALTERAR"};
inline constexpr QLatin1StringView CnaeExcluir{"LCNAE_EXCLUIR"};
inline constexpr QLatin1StringView OperacoesCadastrarAlterar{"LOP_FISCAIS_CADASTRAR_ALTERAR"};
inline constexpr QLatin1StringView OperacoesExcluir{"LOP_FISCAIS_EXCLUIR"};

// Columns.
inline constexpr QLatin1StringView CampoCfop{"TCFOP"};
inline constexpr QLatin1StringView CampoNcm{"TNCM"};
inline constexpr QLatin1StringView CampoChaveNcm{"NCHNCM"};
inline constexpr QLatin1StringView CampoChaveCfop{"NCHCFOP"};
inline constexpr QLatin1StringView CampoProduto{"NCHPRODUTO"};
inline constexpr QLatin1StringView CampoOrigem{"NORIGEM_MERCADORIA"};
inline constexpr QLatin1StringView CampoBaseIcms{"NDETERMINACAO_BASE_ICMS"};
inline constexpr QLatin1StringView CampoBaseIcmsSt{"NDETERMINACAO_BASE_ICMS_ST"};
inline constexpr QLatin1StringView CampoAliquotaIcms{"NALIQUOTA_ICMS"};

// Lookup lists: the fixed code lists are keyed by the code itself.
inline constexpr QLatin1StringView ListaCfop{"TBD_CFOP.SQLListaCFOP"};
// Sent with ListaCfop as an integer: ListaCfops passes 1 for input codes and 0 for output codes.
inline constexpr QLatin1StringView ParametroEntrada{"ENTRADA"};
inline constexpr QLatin1StringView ListaNcm{"TBD_NCM.SQLListaNCM"};
inline constexpr QLatin1StringView ListaOrigens{"TBD_OperacoesFiscais.SQLListaOrigemMercadoria"};
inline constexpr QLatin1StringView ListaCstIcms{"TBD_OperacoesFiscais.SQLListaCSTICMS"};
inline constexpr QLatin1StringView ListaCsosnIcms{"TBD_OperacoesFiscais.SQLListaCSOSNICMS"};
inline constexpr QLatin1StringView ListaBasesIcms{"TBD_AliquotasEstaduaisProdutos.SQLListaDeterminacoesBaseICMS"};
inline constexpr QLatin1StringView ListaBasesIcmsSt{"TBD_AliquotasEstaduaisProdutos.SQLListaDeterminacoesBaseICMSST"};
inline constexpr QLatin1StringView ListaUnidades{"TBD_UnidadesMedida.SQLListaUnidadesMedida"};
inline constexpr QLatin1StringView ListaEstados{"TBD_Estados.SQLListaEstados"};
// The five fixed code lists in listasfiscais.cpp pass this column to ListaConsulta; the CFOP and
// NCM lists leave that argument out.
inline constexpr QLatin1StringView CampoIndiceItem{"IINDICE_ITEM"};

} // namespace FiscalIds
