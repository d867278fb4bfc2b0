// The entry record of the Valquire library: the only thing it exports.

#include "dmbelvane.h"
#include "iniciomodulo.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosFinanceiro metodos;
TMetodosFinanceiro metodos = {};

namespace {
void CarregarMetodosFinanceiro()
{
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
}
}

ORVIK_INICIO_MODULO(CarregarMetodosFinanceiro)
