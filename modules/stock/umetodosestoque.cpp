// The entry record of the Stavrik library: the only thing it exports.

#include "dmbelvane.h"
#include "iniciomodulo.h"
#include "tfrmcadastroestoques.h"
#include "tfrmcadastrogruposprodutos.h"
#include "tfrmcadastroprodutos.h"
#include "tfrmcadastrossimples.h"
#include "tfrmcadastrounidadesmedida.h"
#include "tfrmesotqueprodutos.h"
#include "tfrmgradeitemrecebimento.h"
#include "tfrminventarioestoque.h"
#include "tfrmlistaarvore.h"
#include "tfrmtabelaprecoproduto.h"
#include "untdll.h"

// Declares the record with its export marking; the next line defines it and value-initialises its
// entries, which CarregarMetodosEstoque then fills.
ORVIK_EXPORTA TMetodosEstoque metodos;
TMetodosEstoque metodos = {};

namespace {
// Each assignment needs a function whose type matches the entry in TMetodosEstoque, so a changed
// signature has to be changed on both sides. A new entry also needs its own line here, or it keeps
// its initial value.
void CarregarMetodosEstoque()
{
    metodos.CadastroProdutos = CadastroProdutos;
    metodos.CadastroUnidadesMedida = CadastroUnidadesMedida;
    metodos.CadastroEstoques = CadastroEstoques;
    metodos.SelecionarSubEstoque = SelecionarSubEstoque;
    metodos.CadastroMarcas = CadastroMarcas;
    metodos.CadastroGruposProdutos = CadastroGruposProdutos;
    metodos.SelecionarGrupoProduto = SelecionarGrupoProduto;
    metodos.TabelaPrecoProduto = TabelaPrecoProduto;
    metodos.InventariarEstoque = InventariarEstoque;
    metodos.GradeProdutos = GradeProdutos;
    metodos.GradeItemRecebimento = GradeItemRecebimento;
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
    metodos.EstoqueProdutos = EstoqueProdutos;
}
}

// Hands the filling function to the module's start-up macro; nothing else here calls it.
ORVIK_INICIO_MODULO(CarregarMetodosEstoque)
