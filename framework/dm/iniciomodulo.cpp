/*
 * Registers a library at load time and defers building its data module to the first entry.
 */
#include "iniciomodulo.h"

#include "dmbelvane.h"
#include "entradasegura.h"

TDlls Modulo = TDllFinanceiro;

namespace {
void criarModulosDeDados()
{
    if (!dm)
        new Tdm();
}
}

void IniciarModulo(TDlls aModulo, void (*carregarMetodos)())
{
    Modulo = aModulo;
    carregarMetodos();
    PrepararModulo = criarModulosDeDados;
}
