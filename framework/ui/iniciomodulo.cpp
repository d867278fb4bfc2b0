/*
 * Splits a module library's start-up in two. Loading only stores the ordinal, the entries and the
 * hooks; the windows and data modules are created when PrepararModulo is called. A dm that already
 * exists makes later calls return at once.
 */
#include "iniciomodulo.h"

#include "dmbelvane.h"
#include "entradasegura.h"
#include "interfaceusuario.h"
#include "modulo.h"
#include "udmrelatorios.h"
#include "untdll.h"
#include "uobjinstancia.h"

namespace {
// Null when the library has no data modules of its own.
void (*criarModulosDaBiblioteca)() = nullptr;

void prepararModulo()
{
    if (dm)
        return;
    InstalarInterfaceUsuario();
    new Tdm(TInstancia::CarregarInstancia);
    // The configuration library starts first in every session and writes
    // the templates that every library reads.
    if (NaBibliotecaDeConfiguracoes())
        TDMRelatorios::CarregarRecursos();
    new TDMRelatorios;
    if (criarModulosDaBiblioteca)
        criarModulosDaBiblioteca();
}
}

void IniciarModulo(TDlls aModulo, void (*carregarMetodos)(), void (*criarModulosProprios)())
{
    Modulo = aModulo;
    carregarMetodos();
    criarModulosDaBiblioteca = criarModulosProprios;
    PrepararModulo = prepararModulo;
}
