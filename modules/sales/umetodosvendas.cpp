// The entry record of the Nollace library: the only thing it exports.

#include "pessoasdocumento.h"
#include "relatoriotabelapreco.h"
#include "tfrmcadastrocustos.h"
#include "tfrmcadastroservicos.h"
#include "tfrmcadastrotabelasprecos.h"
#include "tfrmdevolucoesvendas.h"
#include "tfrmgerarnotafiscal.h"
#include "tfrmtelavendasimples.h"

#include "dmbelvane.h"
#include "iniciomodulo.h"
#include "untdll.h"

// The declaration carries the export macro and the next line defines the object, so both must keep
// the same type and name.
ORVIK_EXPORTA TMetodosVendas metodos;
// The empty braces leave each entry zeroed until the loader below runs.
TMetodosVendas metodos = {};

namespace {
// Fills the record by plain assignment, so running it again stores the same values. An entry added
// to the record stays zeroed until it gets a line here.
void CarregarMetodosVendas()
{
    metodos.CadastroTabelasPrecos = CadastroTabelasPrecos;
    metodos.PedidoVenda = PedidoVenda;
    // The one entry whose function is named differently from its field.
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
    metodos.RelatorioTabelaPrecoProdutos = RelatorioTabelaPrecoProdutos;
    metodos.RelatorioTabelaPrecoProdutosVenda = RelatorioTabelaPrecoProdutosVenda;
    metodos.CadastroServicos = CadastroServicos;
    metodos.VendedoresDocumento = VendedoresDocumento;
    metodos.InstaladoresItemDocumento = InstaladoresItemDocumento;
    metodos.CadastroCustos = CadastroCustos;
    metodos.DevolucoesVenda = DevolucoesVenda;
    metodos.GerarNotaFiscal = GerarNotaFiscal;
}
}

// Hands the loader to the start macro; nothing else in this file refers to it.
ORVIK_INICIO_MODULO(CarregarMetodosVendas)
