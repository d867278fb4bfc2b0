// The entry record of the Quintrel library: the only thing it exports.

#include "dmbelvane.h"
#include "iniciomodulo.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosFiscal metodos;
TMetodosFiscal metodos = {};

namespace {
void CarregarMetodosFiscal()
{
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
}
}

ORVIK_INICIO_MODULO(CarregarMetodosFiscal)
