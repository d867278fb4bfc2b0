// The entry record of the Valquire library: the only thing it exports.

#include "carne.h"
#include "relatoriosfaixacomissao.h"
#include "lancamentodocumento.h"
#include "condicaopagamentodocumento.h"
#include "lancareequitar.h"
#include "lancarpagamento.h"
#include "servicolancamentos.h"
#include "tfrmbancos.h"
#include "tfrmcadastrocomissoesavulsas.h"
#include "tfrmcadastrofaixavalorescomissao.h"
#include "tfrmcadastromoedas.h"
#include "tfrmcadastrotipopagamento.h"
#include "tfrmcadastrofinanceiro.h"
#include "tfrmcentrocusto.h"
#include "tfrmcheques.h"
#include "tfrmcondicoespagamento.h"
#include "tfrmcontasbancarias.h"
#include "tfrmfiltrorelatoriocontas.h"
#include "tfrmlistacontas.h"
#include "tfrmcotacoesmoedas.h"
#include "tfrmfechamentocomissao.h"
#include "tfrmfiltrorelatoriocheques.h"
#include "tfrmgrupocontas.h"
#include "tfrmlistagrupoconta.h"
#include "tfrmmovimentacaobancaria.h"
#include "tfrmoperacoesbancarias.h"
#include "tfrmoperadorascartao.h"
#include "tfrmpagamentoscartao.h"
#include "tfrmrateiocentrocusto.h"

#include "dmbelvane.h"
#include "iniciomodulo.h"
#include "untdll.h"

// The export goes on this declaration, and the definition below gives the record its storage.
// Other modules find the functions through this one name, so renaming it breaks the lookup.
ORVIK_EXPORTA TMetodosFinanceiro metodos;
// Value-initialised, so an entry that hasn't been assigned is null and can be tested before a
// call, as the card receipt dialog does with OperadorasCartao.
TMetodosFinanceiro metodos = {};

namespace {
// Binds each entry to the function that carries it out. A new entry needs its field in
// TMetodosFinanceiro, the header that declares the function and an assignment here; without the
// assignment it builds but stays null.
void CarregarMetodosFinanceiro()
{
    metodos.AbrirContasReceber = AbrirContasReceber;
    metodos.AbrirContasPagar = AbrirContasPagar;
    metodos.AbrirConta = AbrirConta;
    metodos.AbrirTiposPagamento = AbrirTiposPagamento;
    metodos.AbrirGrupoContas = AbrirGrupoContas;
    metodos.AbrirBancos = AbrirBancos;
    metodos.AbrirContasBancarias = AbrirContasBancarias;
    metodos.AbrirOperacoesBancarias = AbrirOperacoesBancarias;
    metodos.LancarNovaConta = LancarNovaConta;
    metodos.DesfazerLancamentoFinanceiro = DesfazerLancamentoFinanceiro;
    metodos.DocumentoLancadoFinanceiro = DocumentoLancadoFinanceiro;
    metodos.ComissaoLancadaDocumento = ComissaoLancadaDocumento;
    metodos.ObterGrupoConta = ObterGrupoConta;
    // The one entry whose function has a different name from its field.
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
    metodos.ImprimirCarne = ImprimirCarne;
    metodos.CadastroMoedas = CadastroMoedas;
    metodos.CotacoesMoedas = CotacoesMoedas;
    metodos.CondicoesPagamento = CondicoesPagamento;
    metodos.AbrirCentroCusto = AbrirCentroCusto;
    // Takes the account value as a plain double, whereas the dialog behind it works with Dinheiro.
    metodos.AbrirRateioCentroCusto = AbrirRateioCentroCusto;
    metodos.RelatorioContas = RelatorioContas;
    metodos.ListaContas = ListaContas;
    metodos.ListaContasDocumento = ListaContasDocumento;
    metodos.AbrirFaixaComissao = AbrirFaixaComissao;
    metodos.VerificarComissao = VerificarComissao;
    metodos.RelatorioFaixaComissaoMotoristas = RelatorioFaixaComissaoMotoristas;
    metodos.ComissoesAvulsas = ComissoesAvulsas;
    metodos.RelatorioDescontoPedagioComissao = RelatorioDescontoPedagioComissao;
    metodos.AbrirCheques = AbrirCheques;
    metodos.RelatorioCheques = RelatorioCheques;
    metodos.OperadorasCartao = OperadorasCartao;
    metodos.LancarDocumentoFinanceiro = LancarDocumentoFinanceiro;
    // The plain, Ex and Ex2 forms are separate entries with their own functions, so a change to
    // one signature leaves callers of the others alone.
    metodos.CondicaoPagamentoDocumento = CondicaoPagamentoDocumento;
    metodos.CondicaoPagamentoDocumentoEx = CondicaoPagamentoDocumentoEx;
    metodos.CondicaoPagamentoDocumentoEx2 = CondicaoPagamentoDocumentoEx2;
    metodos.LancarPagamento = LancarPagamento;
    metodos.LancarPagamentoEx = LancarPagamentoEx;
    metodos.LancarPagamentoEx2 = LancarPagamentoEx2;
    metodos.LancarEQuitarDocumentos = LancarEQuitarDocumentos;
    metodos.AbrirMovimentacaoBancaria = AbrirMovimentacaoBancaria;
    metodos.AbrirPagamentosCartao = AbrirPagamentosCartao;
}
}

// Hands the loader to the module's start-up; nothing else here calls it, and until it has run the
// record holds only nulls.
ORVIK_INICIO_MODULO(CarregarMetodosFinanceiro)
