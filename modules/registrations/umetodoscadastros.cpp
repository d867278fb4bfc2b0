// The entry record of the Darvelle library: the only thing it exports.

#include "dmbelvane.h"
#include "iniciomodulo.h"
#include "tfrmcadastroferiados.h"
#include "tfrmanexos.h"
#include "tfrmatualizacaopedagio.h"
#include "tfrmcadastromulta.h"
#include "tfrmcadastrotiposmulta.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosCadastros metodos;
TMetodosCadastros metodos = {};

namespace {
void CarregarMetodosCadastros()
{
    metodos.CadastroFeriados = CadastroFeriados;
    metodos.Anexos = Anexos;
    metodos.CadastroTiposMulta = CadastroTiposMulta;
    metodos.CadastroMultas = CadastroMultas;
    metodos.AtualizarPedagios = AtualizarPedagios;
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
}
}

ORVIK_INICIO_MODULO(CarregarMetodosCadastros)
