#include "areacatalogo.h"

#include "scriptsservidor.h"

// Stored SQL scripts with their parameters and result fields, the reports
// that run them and the master user's SQL console. Administrators keep the
// scripts; the report viewer lists the active ones, reads their parameters
// and fields and runs them by key.

using namespace Declarar;

namespace {

AreaCatalogo declararScripts()
{
    AreaCatalogo a;
    const char *const config = "TPERMISSOES_CONFIG";
    const Direito scripts = Direito::permissao(config, "LSCRIPTS_ACESSAR");
    const Direito relatorio = Direito::permissao(config, "LRELATORIOBI_ACESSAR");
    // The viewer reads the parameters and fields of the scripts it runs.
    const DireitosTabela partes{scripts | relatorio, scripts, scripts, scripts};

    Tabela script = tabela("TSCRIPTSQL", {texto("TDESCRICAO", 100), memo("MQUERY"), logico("LATIVO")},
                           DireitosTabela::unico(config, "LSCRIPTS_ACESSAR"));
    script.conferirValoresDoAutor = ScriptsServidor::conferirScript;
    a.tabelas = {
        script,
        tabela("TPARAMETROS_SCRIPTSQL",
               {dependente("NCHSCRIPTSQL", "TSCRIPTSQL"), texto("TDESCRICAO", 60), texto("TPARAMETRO", 60),
                inteiro("NTIPODADO")},
               partes),
        tabela("TCAMPOS_SCRIPTSQL",
               {dependente("NCHSCRIPTSQL", "TSCRIPTSQL"), texto("TDESCRICAO", 100), texto("TCAMPO", 100),
                logico("LATIVO"), inteiro("NTIPOTOTALIZACAO")},
               partes),
    };
    a.classes = {{QStringLiteral("TBD_ScriptSQL"), QStringLiteral("TSCRIPTSQL")},
                 {QStringLiteral("TBD_ParametrosScriptSQL"), QStringLiteral("TPARAMETROS_SCRIPTSQL")},
                 {QStringLiteral("TBD_CamposScriptSQL"), QStringLiteral("TCAMPOS_SCRIPTSQL")}};

    const Direito verTabela = Direito::daTabela(Operacao::Ver);
    Consulta executar = consulta("TBD_ScriptSQL.SQLScript", "TSCRIPTSQL", QString(), relatorio);
    executar.responder = ScriptsServidor::executarScript;
    a.consultas = {
        // The registry lists every script.
        consulta("TBD_ScriptSQL.SQLCadastro", "TSCRIPTSQL",
                 QStringLiteral("SELECT {COLUNAS} FROM TSCRIPTSQL WHERE CHAVE = COALESCE(:CHAVE, CHAVE) ORDER BY CHAVE"),
                 verTabela),
        consulta("TBD_ScriptSQL.SQLListaScriptsDisponiveis", "TSCRIPTSQL",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TSCRIPTSQL WHERE LATIVO = 1 ORDER BY TDESCRICAO, CHAVE"),
                 scripts | relatorio),
        executar,
        consulta("TBD_ParametrosScriptSQL.SQLObterParametrosScript", "TPARAMETROS_SCRIPTSQL",
                 QStringLiteral("SELECT {COLUNAS} FROM TPARAMETROS_SCRIPTSQL WHERE NCHSCRIPTSQL = :SCRIPT ORDER BY CHAVE"),
                 verTabela),
        consulta("TBD_CamposScriptSQL.SQLObterCamposScript", "TCAMPOS_SCRIPTSQL",
                 QStringLiteral("SELECT {COLUNAS} FROM TCAMPOS_SCRIPTSQL WHERE NCHSCRIPTSQL = :SCRIPT ORDER BY CHAVE"),
                 verTabela),
        consulta("TBD_CamposScriptSQL.SQLChaveCampoScript", "TCAMPOS_SCRIPTSQL",
                 QStringLiteral("SELECT CHAVE FROM TCAMPOS_SCRIPTSQL WHERE NCHSCRIPTSQL = :CHAVE_SCRIPT "
                                "AND UPPER(TCAMPO) = UPPER(:CAMPO) ORDER BY CHAVE"),
                 verTabela),
    };
    a.metodos = {
        metodo("TdmServerScripts", "DescreverScript", MetodosServidor::Get | MetodosServidor::Post,
               ScriptsServidor::descreverScript, scripts, "SCRIPT"),
        // Any session may call it: the method itself lets only the master
        // user through and audits every statement, refused ones included.
        metodo("TdmServerScripts", "ConsultarSQL", MetodosServidor::Post, ScriptsServidor::consultarSql,
               Direito::sessao(), "SQL"),
    };
    return a;
}

const AreaCatalogo::Registro registro("scripts", declararScripts);

} // namespace
