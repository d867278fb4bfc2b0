// The entry record of the Maudrel library: the only thing it exports.

#include "dmbelvane.h"
#include "iniciomodulo.h"
#include "tfrmrecebimentoprodutos.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosCompras metodos;
TMetodosCompras metodos = {};

namespace {
void CarregarMetodosCompras()
{
    metodos.RecebimentoProdutos = RecebimentoProdutos;
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
}
}

ORVIK_INICIO_MODULO(CarregarMetodosCompras)
