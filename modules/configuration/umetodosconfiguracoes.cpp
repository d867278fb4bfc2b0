// The entry record of the Pelmora library: the only thing it exports.

#include "iniciomodulo.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosConfiguracoes metodos;
TMetodosConfiguracoes metodos = {};

namespace {
void CarregarMetodosConfiguracoes()
{
}
}

ORVIK_INICIO_MODULO(TDllConfiguracoes, CarregarMetodosConfiguracoes)
