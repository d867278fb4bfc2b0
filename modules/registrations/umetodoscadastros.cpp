// The entry record of the Darvelle library: the only thing it exports.

#include "iniciomodulo.h"
#include "tfrmcadastroferiados.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosCadastros metodos;
TMetodosCadastros metodos = {};

namespace {
void CarregarMetodosCadastros()
{
    metodos.CadastroFeriados = CadastroFeriados;
}
}

ORVIK_INICIO_MODULO(CarregarMetodosCadastros)
