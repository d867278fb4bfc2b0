/*
 * Gathers the fixed texts as inline constexpr C strings, so that all sources including this header
 * share one definition and a misspelt constant fails to compile. The texts themselves are not
 * checked by the compiler: a wrong letter inside one shows up at run time.
 */
#pragma once

// The configuration library's permission keys, server queries and setting
// fields, named once.
namespace IdsConfiguracoes {

inline constexpr const char *PermissaoCriarGrupo = "LPERMISSOES_CRIAR_GRUPO";

inline constexpr const char *ParametroEmpresa = "EMPRESA";
inline constexpr const char *ParametroGrupo = "GRUPO";
inline constexpr const char *ParametroTipo = "TIPO";

inline constexpr const char *CampoChave = "CHAVE";
inline constexpr const char *CampoDescricao = "TDESCRICAO";
inline constexpr const char *CampoGrupoPermissoes = "NCHGRUPOPERMISSOES";
inline constexpr const char *CampoControleTotal = "LCONTROLE_TOTAL";

// A query is written as two names joined by a dot, here TBD_GruposPermissoes and
// SQLListaGrupoPermissoes; both halves belong to the text and must change together with the
// server.
inline constexpr const char *ListaGruposPermissoes = "TBD_GruposPermissoes.SQLListaGrupoPermissoes";
inline constexpr const char *CadastroGruposPermissoes = "TBD_GruposPermissoes.SQLCadastro";
// Unlike the two texts above, this is a bare name with no dot.
inline constexpr const char *TabelaGruposPermissoes = "TGRUPOSPERMISSOES";

inline constexpr const char *PesquisaAuditoria = "TBD_Auditoria.SQLPesquisa";
inline constexpr const char *ListaUsuarios = "TBD_Usuario.SQLListaUsuarios";
inline constexpr const char *ListaTabelasAuditoria = "TBD_Auditoria.SQLListaTabelasAuditoria";
inline constexpr const char *ListaCamposAuditoria = "TBD_Auditoria.SQLListaCamposTabelaAuditoria";

inline constexpr const char *ReceitasAnoPorMes = "TBD_Financeiro.SQLReceitasAnoPorMes";

// Settings the settings form checks before it saves.
inline constexpr const char *CampoCasasDecimais = "NQTDCASASDECIMAIS";
inline constexpr const char *CampoCondicaoPagar = "NCHCOND_PAG_PADRAO_PAGAR";
inline constexpr const char *CampoCondicaoReceber = "NCHCOND_PAG_PADRAO_RECEBER";
inline constexpr const char *CampoDiaInicioPeriodo = "NDIAINICIOPERIODO";
inline constexpr const char *CampoAdicionalNoturno = "NADICIONAL_HORA_NOTURNA";

} // namespace IdsConfiguracoes
