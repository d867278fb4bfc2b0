#pragma once

#include "unttipos.h"

// The library's own module ordinal; set first thing at library start-up.
// Whether it is TDllConfiguracoes decides, in shared code, whether the code
// runs inside the session owner.
extern TDlls Modulo;

// Whether this code runs inside the configuration library, the session owner.
inline bool NaBibliotecaDeConfiguracoes()
{
    return Modulo == TDllConfiguracoes;
}

// The start-up of a module library, run when the library is loaded: stores
// the ordinal and fills the exported record with the entries that exist.
// The data modules are created right before the first entry runs (through
// PrepararModulo), because at load time the library's other statics may
// not be constructed yet, and nothing can reach them before an entry.
void IniciarModulo(TDlls aModulo, void (*carregarMetodos)());

// In a module's entry file: runs its start-up when the library is loaded.
#define ORVIK_INICIO_MODULO(modulo, carregarMetodos)                                                     \
    namespace {                                                                                          \
    [[maybe_unused]] const bool orvikModuloIniciado = (IniciarModulo(modulo, carregarMetodos), true);    \
    }
