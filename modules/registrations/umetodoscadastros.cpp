// The entry record of the Darvelle library: the only thing it exports.

#include "dmbelvane.h"
#include "iniciomodulo.h"
#include "tfrmcadastroferiados.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosCadastros metodos;
TMetodosCadastros metodos = {};

namespace {
void CarregarMetodosCadastros()
{
    metodos.CadastroFeriados = CadastroFeriados;
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
}
}

ORVIK_INICIO_MODULO(CarregarMetodosCadastros)
