// Compile-time checks of the shared ordinals and their text tables: a table
// one row short, or a value renumbered, fails the build instead of showing
// the wrong text or sending the wrong code to the server.

#include "unttipos.h"
#include "unttiposcadastro.h"
#include "unttiposfinanceiro.h"
#include "unttiposfrota.h"
#include "unttiposfuncionario.h"
#include "unttiposimpressorasnf.h"
#include "unttiposvendas.h"

#include <iterator>
#include <string_view>

namespace {
// Comparing two C strings with == would compare addresses. The string_view compares the characters
// and can do so at compile time.
constexpr bool igual(const char *a, std::string_view b) { return std::string_view(a) == b; }
}

static_assert(std::size(TDescricoesDlls) == QuantidadeDlls);
// Ties the count to the last library, so one added after TDllViagens fails here until the count
// and this line follow.
static_assert(TDllViagens + 1 == QuantidadeDlls);
// The size check can't notice two rows that changed places, so single rows are also compared with
// their expected text.
static_assert(igual(TDescricoesDlls[TDllFinanceiro], "Valquire.so"));
static_assert(igual(TDescricoesDlls[TDllConfiguracoes], "Pelmora.so"));
static_assert(igual(TDescricoesDlls[TDllFiscal], "Quintrel.so"));
static_assert(igual(TDescricoesDlls[TDllViagens], "Tirvane.so"));

// The pattern used for tables from here on: ordinals begin at 0, so the last one plus 1 is the
// number of rows. It holds only while the enumerator named is the last; one appended after it must
// take its place here.
static_assert(std::size(DescricaoOrigemDocumento) == tdVendaPacoteViagem + 1);
static_assert(igual(DescricaoOrigemDocumento[tdPedidoVenda], "Pedido de venda"));
static_assert(igual(DescricaoOrigemDocumento[tdVendaPacoteViagem], "Venda de pacote de viagem"));

// No table is measured here, so the values themselves are pinned.
static_assert(dsSabado == 7 && cfNenhum == 10 && tdpTime == 8 && totSoma == 5);
// Both operator tables are indexed by the same enumeration and are measured against the same last
// value, so neither can grow without the other.
static_assert(std::size(ScriptOperadoresPesquisa) == opMenorIgual + 1);
static_assert(std::size(DescricaoOperadorPesquisa) == opMenorIgual + 1);
static_assert(igual(ScriptOperadoresPesquisa[opMaiorIgual], ">="));
static_assert(igual(DescricaoOperadorPesquisa[opMenorIgual], "Menor ou igual"));
static_assert(laCadastroMultas == 3 && mesDezembro == 12);

// The financial kinds that start at 1 have no ordinal 0.
static_assert(tcContaReceber == 1 && tcContaPagar == 2);
static_assert(txPercentual == 1 && tlcCredito == 1 && tlcPreDebito == 4);
static_assert(TDebito == 2 && TChequeRecebidoPre == 4 && scDevolvido == 4 && scAgrupaga == 4);
static_assert(mpVoucher == 6 && tvQuinzenaMais == 2);
// TAnual is 4, so five rows are required. Forgetting "Quinzenal" would leave four and stop the
// build.
static_assert(std::size(TDescricaoIntervaloVencimento) == TAnual + 1);
static_assert(igual(TDescricaoIntervaloVencimento[TMensal], "Mensal"));

static_assert(std::size(DescricaoTipoPessoa) == tpJuridica + 1);
static_assert(teAutonomos == 6 && tsFeminino == 1 && dp2RG == 1);
static_assert(std::size(DescricaoTipoSexo) == tsFeminino + 1);
static_assert(std::size(DescricaoTipoLogradouro) == tlPraca + 1);
static_assert(igual(DescricaoTipoLogradouro[tlPraca], "Praça"));
// laNenhum is pinned apart from the last code because it lies in the middle of the sequence, where
// a check on the end alone would miss a change.
static_assert(laLancamentoViagemDesfeito == 14 && laNenhum == 10);
static_assert(ttfMunicipal == 2 && tdeVacina == 2 && tespIsento == 2);
static_assert(std::size(DescricaoTipoEndereco) == tendViagemDestino + 1);
// Swapping the two travel rows would keep the size at seven; this comparison catches it.
static_assert(igual(DescricaoTipoEndereco[tendViagemOrigem], "Origem de Viagens"));

static_assert(std::size(DescricaoTipoComissaoCargo) == tccPercentualProdutos + 1);
// tccAvulsa is 4, so this reads the fifth row and fails if a row before it is dropped or added.
static_assert(igual(DescricaoTipoComissaoCargo[tccAvulsa], "Avulsa"));

static_assert(tdescValorManual == 1 && tadNaoCalcularValor == 4 && tdsItem == 2);

// A brand added after minBematech needs both its name in the table and its enumerator here.
static_assert(std::size(MarcasImpressorasNF) == minBematech + 1);
static_assert(std::size(ModelosEpsonNF) == mepnfTM_T20 + 1);
static_assert(vepNF9600 == 4 && mbnfMP2500TH == 1 && tinfPedidoVenda == 1);

// Every ordinal crosses library boundaries in one byte.
static_assert(sizeof(TDlls) == 1 && sizeof(TOrigemDocumento) == 1 && sizeof(TTipoConta) == 1);

static_assert(std::size(TipoValorDestino) == tvdCalculado + 1);
static_assert(std::size(TipoManutencaoFrota) == tmfReparo + 1);
static_assert(std::size(SituacaoVeiculoFrota) == svfSinistro + 1);
static_assert(std::size(DescricaoStatusAgendamentoPassageiro) == sapCancelado + 1);
// The row for ppSemPeriodo counts too: 3 + 1 makes four rows, though that period has no name to
// show.
static_assert(std::size(DescricaoPeridosPlanilhaFrota) == ppSemPeriodo + 1);
static_assert(igual(DescricaoPeridosPlanilhaFrota[ppSemPeriodo], ""));
