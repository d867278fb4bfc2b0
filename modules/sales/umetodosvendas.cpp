// The entry record of the Nollace library: the only thing it exports.

#include "iniciomodulo.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosVendas metodos;
TMetodosVendas metodos = {};

namespace {
void CarregarMetodosVendas()
{
}
}

ORVIK_INICIO_MODULO(TDllVendas, CarregarMetodosVendas)
