#pragma once

#include "unttipos.h"

// The library's own module ordinal; set first thing at library start-up.
// Whether it is TDllConfiguracoes decides, in shared code, whether the code
// runs inside the session owner. Kept apart from the entry records' header,
// which tools outside the libraries include on their own.
extern TDlls Modulo;

// Whether this code runs inside the configuration library, the session owner.
inline bool NaBibliotecaDeConfiguracoes()
{
    return Modulo == TDllConfiguracoes;
}
