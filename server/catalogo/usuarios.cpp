#include "areacatalogo.h"
#include "senhasusuarios.h"

// The users registry: the list of users and the password, which only the
// server sets (senhasusuarios.h). The users table itself and its rights are
// declared with the permission groups; the employees a user may be are the
// employees area's list.

using namespace Declarar;

namespace {

AreaCatalogo declararUsuarios()
{
    AreaCatalogo a;
    const Direito cadastros = Direito::permissao("TPERMISSOES_CADASTROS", "LUSUARIOS_CADASTRAR");
    a.consultas = {cadastro("TBD_Usuario", "TUSUARIOS")};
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
