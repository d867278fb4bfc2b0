// The entry record of the Quintrel library: the only thing it exports.

#include "dmbelvane.h"
#include "dmnfe.h"
#include "iniciomodulo.h"
#include "tfrmaliquotasestaduaisprodutos.h"
#include "tfrmcadastrooperacoesfiscais.h"
#include "tfrmcadastroscodigosfiscais.h"
#include "untdll.h"

// Exported object that the host reads the entries from; this declaration carries the export mark
// and the definition below it starts the record empty.
ORVIK_EXPORTA TMetodosFiscal metodos;
TMetodosFiscal metodos = {};

namespace {
void CarregarMetodosFiscal()
{
    // Assigns function addresses without calling them, so no screen opens here. A member left out
    // keeps its initial value.
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
    metodos.CadastroNCM = CadastroNCM;
    metodos.CadastroCFOP = CadastroCFOP;
    metodos.CadastroOperacoesFiscais = CadastroOperacoesFiscais;
    metodos.CadastroCNAE = CadastroCNAE;
    metodos.AliquotasEstaduaisProdutos = AliquotasEstaduaisProdutos;
}
}

ORVIK_INICIO_MODULO(CarregarMetodosFiscal, CriarDmNFe)
