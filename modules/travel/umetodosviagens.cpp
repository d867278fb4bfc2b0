// The entry record of the Tirvane library: the only thing it exports.

#include "iniciomodulo.h"
#include "tfrmcadastroitenspacotesviagens.h"
#include "tfrmcadastropacotesviagens.h"
#include "tfrmdespesaspacoteviagem.h"
#include "tfrmprevisoescustospacoteviagem.h"
#include "tfrmvendapacotesviagem.h"
#include "untdll.h"

ORVIK_EXPORTA TMetodosViagens metodos;
// The empty initialiser leaves the entries without functions until CarregarMetodosViagens assigns
// them, so nothing may be called through the record before then.
TMetodosViagens metodos = {};

namespace {
// Handed to ORVIK_INICIO_MODULO below; a new form must be assigned here too.
void CarregarMetodosViagens()
{
    metodos.CadastroPacotes = CadastroPacotes;
    metodos.CadastroItensPacotes = CadastroItensPacotes;
    metodos.VendaPacotes = VendaPacotes;
    metodos.PrevisoesCustosPacotes = PrevisoesCustosPacotes;
    metodos.DespesasPacotes = DespesasPacotes;
}
}

ORVIK_INICIO_MODULO(CarregarMetodosViagens)
