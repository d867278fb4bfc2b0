// The entry record of the Heskith library: the only thing it exports.

#include "dmbelvane.h"
#include "iniciomodulo.h"
#include "tfrmcadastroparticipanteseventos.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosEventos metodos;
TMetodosEventos metodos = {};

namespace {
void CarregarMetodosEventos()
{
    metodos.CadastroParticipantesEventos = CadastroParticipantesEventos;
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
}
}

ORVIK_INICIO_MODULO(CarregarMetodosEventos)
