#pragma once

#include <QLatin1StringView>

// The framework's identifiers that more than one file uses: columns, users,
// query names and settings sections; each stands here once. What the server
// must spell alike is in constanteswire.h.
namespace Ids {

// The description column of every registry.
inline constexpr QLatin1StringView CampoDescricao{"TDESCRICAO"};
// The master user, allowed everything.
inline constexpr QLatin1StringView UsuarioMaster{"Master"};
// The record query of a class: "TBD_Empresa" + SufixoCadastro.
inline constexpr QLatin1StringView SufixoCadastro{".SQLCadastro"};
// The section of the connection settings file.
inline constexpr QLatin1StringView SecaoConexao{"CONEXAO"};
// The native type text that marks a parameter holding JSON.
inline constexpr QLatin1StringView TipoNativoJson{"JSON"};

// The permission table of each area.
inline constexpr QLatin1StringView PermissoesCadastros{"TPERMISSOES_CADASTROS"};
inline constexpr QLatin1StringView PermissoesFuncionarios{"TPERMISSOES_FUNCIONARIOS"};
inline constexpr QLatin1StringView PermissoesFrota{"TPERMISSOES_FROTA"};
inline constexpr QLatin1StringView PermissoesFinanceiro{"TPERMISSOES_FINANCEIRO"};
inline constexpr QLatin1StringView PermissoesConfiguracoes{"TPERMISSOES_CONFIG"};
inline constexpr QLatin1StringView PermissoesVendas{"TPERMISSOES_VENDAS"};
inline constexpr QLatin1StringView PermissoesCompras{"TPERMISSOES_COMPRAS"};
inline constexpr QLatin1StringView PermissoesEstoque{"TPERMISSOES_ESTOQUE"};
inline constexpr QLatin1StringView PermissoesEventos{"TPERMISSOES_EVENTOS"};
inline constexpr QLatin1StringView PermissoesFiscal{"TPERMISSOES_FISCAL"};
inline constexpr QLatin1StringView PermissoesViagens{"TPERMISSOES_VIAGENS"};

} // namespace Ids
