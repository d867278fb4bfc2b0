// The entry record of the Nollace library: the only thing it exports.

#include "dmbelvane.h"
#include "iniciomodulo.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosVendas metodos;
TMetodosVendas metodos = {};

namespace {
void CarregarMetodosVendas()
{
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
}
}

ORVIK_INICIO_MODULO(CarregarMetodosVendas)
