// The entry record of the Stavrik library: the only thing it exports.

#include "dmbelvane.h"
#include "iniciomodulo.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosEstoque metodos;
TMetodosEstoque metodos = {};

namespace {
void CarregarMetodosEstoque()
{
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
}
}

ORVIK_INICIO_MODULO(CarregarMetodosEstoque)
