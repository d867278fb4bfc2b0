// The entry record of the Stavrik library: the only thing it exports.

#include "iniciomodulo.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosEstoque metodos;
TMetodosEstoque metodos = {};

namespace {
void CarregarMetodosEstoque()
{
}
}

ORVIK_INICIO_MODULO(TDllEstoque, CarregarMetodosEstoque)
