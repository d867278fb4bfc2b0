#pragma once

#include <cstddef>

class GrupoOpcoes;

// A radio group of an enumeration's texts, each standing for its ordinal
// ("0", "1"...), as the fleet tables store them.
void PreencherOpcoes(GrupoOpcoes *grupo, const char *const *textos, std::size_t quantidade);
template <std::size_t N>
void PreencherOpcoes(GrupoOpcoes *grupo, const char *const (&textos)[N])
{
    PreencherOpcoes(grupo, textos, N);
}

// The period kinds of a maintenance or warranty ("Diário" to "Anual").
void PreencherPeriodos(GrupoOpcoes *grupo);
