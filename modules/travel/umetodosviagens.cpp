// The entry record of the Tirvane library: the only thing it exports.

#include "iniciomodulo.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosViagens metodos;
TMetodosViagens metodos = {};

namespace {
void CarregarMetodosViagens()
{
}
}

ORVIK_INICIO_MODULO(CarregarMetodosViagens)
