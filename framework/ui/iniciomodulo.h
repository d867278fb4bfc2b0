#pragma once

#include "untdll.h"

// The start-up of a module library, run when the library is loaded: stores
// the ordinal and fills the exported record with the entries that exist.
// Right before the first entry runs (through PrepararModulo) it installs the
// windows that show what the engine reports and creates the data modules,
// because at load time the library's other statics may not be constructed
// yet, and nothing can reach them before an entry.
// `criarModulosProprios`, when given, creates the library's own data
// modules right after the framework's (dm, then DMRelatorios).
void IniciarModulo(TDlls aModulo, void (*carregarMetodos)(), void (*criarModulosProprios)() = nullptr);

// In a module's entry file, after its exported `metodos`: runs its start-up
// when the library is loaded, as the module whose record `metodos` is; the
// arguments are IniciarModulo's after the ordinal.
#define ORVIK_INICIO_MODULO(...)                                                                   \
    namespace {                                                                                    \
    [[maybe_unused]] const bool orvikModuloIniciado =                                              \
        (IniciarModulo(ModuloDoRegistro<decltype(metodos)>::dll, __VA_ARGS__), true);              \
    }
