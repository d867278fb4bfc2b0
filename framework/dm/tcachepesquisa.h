#pragma once

#include "unttipos.h"

// One search as the user typed it; every array has one entry per filter row,
// row 0 being the dialog's main row.
struct TCachePesquisa
{
    TMatrizTexto MatrizCampo;
    TMatrizTexto MatrizPesquisa;
    TMatrizTexto MatrizCampoPesquisa;
    TMatrizTexto MatrizOperadorPesquisa;
    bool Filtro1 = false;
    bool Filtro2 = false;
};
