#pragma once

class GrupoOpcoes;

// The period kinds of a maintenance or warranty ("Diário" to "Anual"),
// stored as the ordinals "0" to "4", in a radio group.
void PreencherPeriodos(GrupoOpcoes *grupo);
