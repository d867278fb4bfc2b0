// The entry record of the Darvelle library: the only thing it exports.

#include "iniciomodulo.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosCadastros metodos;
TMetodosCadastros metodos = {};

namespace {
void CarregarMetodosCadastros()
{
}
}

ORVIK_INICIO_MODULO(TDllCadastros, CarregarMetodosCadastros)
