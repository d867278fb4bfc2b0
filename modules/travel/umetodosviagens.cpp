// The entry record of the Tirvane library: the only thing it exports.

#include "iniciomodulo.h"
#include "tfrmcadastroitenspacotesviagens.h"
#include "tfrmcadastropacotesviagens.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosViagens metodos;
TMetodosViagens metodos = {};

namespace {
void CarregarMetodosViagens()
{
    metodos.CadastroPacotes = CadastroPacotes;
    metodos.CadastroItensPacotes = CadastroItensPacotes;
}
}

ORVIK_INICIO_MODULO(CarregarMetodosViagens)
