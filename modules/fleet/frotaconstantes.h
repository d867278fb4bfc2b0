#pragma once

#include <QLatin1StringView>

// The fleet library's identifiers that more than one of its files uses:
// server queries, parameters, columns, settings and permission keys.
namespace FrotaIds {

inline constexpr QLatin1StringView PesquisaVeiculos{"TBD_Frota.SQLPesquisa"};
// The situations of the vehicles a sheet lists: the normal ones.
inline constexpr QLatin1StringView ParametroSituacao{"SITUACAO"};
inline constexpr QLatin1StringView SituacaoNormal{"0"};
inline constexpr QLatin1StringView ListaFuncionarios{"TBD_CadastroEntidade.SQLListaFuncionarios"};
inline constexpr QLatin1StringView ParametroTodos{"TODOS"};
inline constexpr QLatin1StringView DescricaoEntidade{"TBD_CadastroEntidade.SQLDescricao"};

inline constexpr QLatin1StringView ParametroPlanilha{"PLANILHA"};
inline constexpr QLatin1StringView CampoPlanilha{"NCHPLANILHA_VIAGEM"};
inline constexpr QLatin1StringView CampoFuncionario{"NCHFUNCIONARIO"};
inline constexpr QLatin1StringView CampoVeiculo{"NCHVEICULO"};
// The name column of the employees list.
inline constexpr QLatin1StringView NomeFuncionarioLista{"DESCRICAO"};

// Fleet settings.
inline constexpr QLatin1StringView ControlarPeriodoPlanilha{"LCONTROLAR_PERIODO_PLANILHA"};
inline constexpr QLatin1StringView FilaPlanilhaManual{"LFILA_PLANILHA_MANUAL"};
inline constexpr QLatin1StringView ValorLiquidoPlanilha{"LVALOR_LIQUIDO_PLANILHA"};

// Fleet permission keys.
inline constexpr QLatin1StringView PlanilhaCadastrarAlterar{"LPLANILHA_CADASTRAR_ALTERAR"};
inline constexpr QLatin1StringView PlanilhaExcluir{"LPLANILHA_EXCLUIR"};
inline constexpr QLatin1StringView DesfazerFechamentoCaixa{"LDESFAZER_FECHAMENTO_CAIXA"};

} // namespace FrotaIds
