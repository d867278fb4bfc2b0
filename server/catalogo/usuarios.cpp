#include "areacatalogo.h"
#include "sqlrelatorios.h"
#include "senhasusuarios.h"

// The users registry: the list of users, the employees a user may be, and
// the password, which only the server sets (senhasusuarios.h). The users
// table itself and its rights are declared with the permission groups.

using namespace Declarar;
using SqlRelatorios::comColunas;

namespace {

AreaCatalogo declararUsuarios()
{
    AreaCatalogo a;
    const Direito cadastros = Direito::permissao("TPERMISSOES_CADASTROS", "LUSUARIOS_CADASTRAR");
    a.consultas = {
        cadastro("TBD_Usuario", "TUSUARIOS"),
        // People of the employee kind (3).
        comColunas(consulta("TBD_CadastroEntidade.SQLListaFuncionarios", "TENTIDADES",
                            QStringLiteral("SELECT E.CHAVE, E.TDESCRICAO AS DESCRICAO FROM TENTIDADES E WHERE EXISTS "
                                           "(SELECT 1 FROM TRELACOESENTIDADES R WHERE R.NCHENTIDADE = E.CHAVE AND "
                                           "R.NTIPOENTIDADE = 3) ORDER BY E.TDESCRICAO, E.CHAVE"),
                            Direito::daTabela(Operacao::Ver)),
                   {texto("DESCRICAO", 100)}),
    };
    // The method checks the finer rules itself: whose password, and whether
    // one was set before.
    a.metodos = {metodo("TServerMethods", "DefinirSenha", MetodosServidor::Post, SenhasUsuarios::definirSenha,
                        Direito::proprioUsuario("USUARIO") | cadastros
                            | Direito::permissao("TPERMISSOES_CADASTROS", "LUSUARIOS_ALTERAR"),
                        "USUARIO")};
    return a;
}

const AreaCatalogo::Registro registro("usuarios", declararUsuarios);

} // namespace
