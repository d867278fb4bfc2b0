// The entry record of the Brumelt library: the only thing it exports.

#include "dmbelvane.h"
#include "iniciomodulo.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosFuncionarios metodos;
TMetodosFuncionarios metodos = {};

namespace {
void CarregarMetodosFuncionarios()
{
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
}
}

ORVIK_INICIO_MODULO(CarregarMetodosFuncionarios)
