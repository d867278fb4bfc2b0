#include "areacatalogo.h"

// The framework services of TServerMethods and the server's own bookkeeping.
// The dataset methods and those that name a table check the right of that
// table or query (Direito::porRegistro()).

using namespace Declarar;
using namespace MetodosServidor;

namespace {

AreaCatalogo declararServicos()
{
    AreaCatalogo a;
    // The key counters: no request may name this table.
    Tabela chaves{QStringLiteral("TCHAVES"), {texto("TTABELA", 60), inteiro("NULTIMA")}, {}, true};
    a.tabelas = {chaves};

    const char *const classe = "TServerMethods";
    const Direito sessao = Direito::sessao();
    const Direito porRegistro = Direito::porRegistro();
    a.metodos = {
        metodo(classe, "GetIdUsuarioAutenticado", Get | Post, getIdUsuarioAutenticado, sessao),
        metodo(classe, "AtualizandoBancoDados", Get | Post, atualizandoBancoDados, sessao),
        metodo(classe, "GetDados", Get, getDados, porRegistro),
        metodo(classe, "InserirDados", Put, inserirDados, porRegistro),
        metodo(classe, "AtualizarDados", Post, atualizarDados, porRegistro),
        metodo(classe, "ExcluirDados", Delete, excluirDados, porRegistro),
        // The server writes the entry under the authenticated user; the
        // client asks it for logins and business events.
        metodo(classe, "GravarAuditoria", Get | Post, gravarAuditoria, sessao),
        metodo(classe, "ObterChave", Get | Post, obterChave, porRegistro),
        metodo(classe, "ObterNomeTabelaClasse", Get | Post, obterNomeTabelaClasse, sessao),
        // A session asks its own permissions; the permission screens may ask
        // about anybody.
        metodo(classe, "Permissoes", Get | Post, permissoes,
               Direito::proprioUsuario("USUARIO") | Direito::permissao("TPERMISSOES_CONFIG", "LPERMISSOES_ACESSAR"),
               "TABELA COLUNA USUARIO"),
        metodo(classe, "ValidarDescricaoRepetida", Get | Post, validarDescricaoRepetida, porRegistro),
        metodo(classe, "ControlarExclusao", Get | Post, controlarExclusao, porRegistro),
        metodo(classe, "DataHoraServidor", Get | Post, dataHoraServidor, sessao),
        metodo(classe, "VersaoBancoDados", Get | Post, versaoBancoDados, sessao),
        // Any outdated client is offered the new version at login.
        metodo(classe, "BaixarInstalador", Get | Post, baixarInstalador, sessao),
        metodo(classe, "InformacoesInstalador", Get | Post, informacoesInstalador, sessao),
    };
    return a;
}

const AreaCatalogo::Registro registro("servicos", declararServicos);

} // namespace
