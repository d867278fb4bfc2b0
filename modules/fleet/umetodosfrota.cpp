// The entry record of the Ostrane library: the only thing it exports.

#include "dmbelvane.h"
#include "entradasplanilha.h"
#include "iniciomodulo.h"
#include "localizarviagem.h"
#include "relatoriosperiodofrota.h"
#include "tfrmagendamentopassageiro.h"
#include "tfrmcadastroauxiliaresplanilha.h"
#include "tfrmcadastrodestinosvalorfixos.h"
#include "tfrmcadastrofrota.h"
#include "tfrmcadastromotivosfrota.h"
#include "tfrmcadastroplanilhasviagens.h"
#include "tfrmconferenciaviagensveiculomotorista.h"
#include "tfrmcontrolevouchersviagensfrota.h"
#include "tfrmfilamotoristas.h"
#include "tfrmfiltroagendamentos.h"
#include "tfrmfiltrofinanceiroagendamentos.h"
#include "tfrmfiltrofrotamedia.h"
#include "tfrmfiltrofrotamotoristaperiodo.h"
#include "tfrmfiltrorelatoriorelacaoveiculos.h"
#include "tfrmlancamentofrota.h"
#include "tfrmlancamentorapidofrota.h"
#include "tfrmmanutencoesfrota.h"
#include "tfrmpecasservicosfrota.h"
#include "tfrmperiodosemcarroplanilha.h"
#include "tfrmplanilhaviagens.h"
#include "tfrmrota.h"
#include "tfrmtiposapuracaoviagem.h"
#include "tfrmveiculosmotoristasplanilhaviagens.h"
#include "tfrmviagemplanilhaviagens.h"
#include "untdll.h"

// This declaration carries the export marking and the next line the definition. Callers work
// through this one record, so its member names and types are the contract with them.
ORVIK_EXPORTA TMetodosFrota metodos;
// The empty braces leave the record without functions until CarregarMetodosFrota runs. A member
// that function does not assign keeps this empty value, so a new entry needs its own line there.
TMetodosFrota metodos = {};

namespace {
// Fills the record by assignment alone: no entry function is called here, the order of the lines
// has no effect, and a second run would store the same values again.
void CarregarMetodosFrota()
{
    // The one entry whose function has another name than its member. In the lines below, the left
    // side is the member and the right side the free function of the same name, declared by the
    // included headers.
    metodos.ForcarDesconexaoHTTP = EntradaForcarDesconexaoHTTP;
    metodos.CadastroFrota = CadastroFrota;
    metodos.CadastroMotivoFrota = CadastroMotivoFrota;
    metodos.CadastroDestinoValorFixo = CadastroDestinoValorFixo;
    metodos.CadastroPecasServicosManutencaoFrota = CadastroPecasServicosManutencaoFrota;
    metodos.ManutencoesFrota = ManutencoesFrota;
    metodos.CadastrarPlanilha = CadastrarPlanilha;
    metodos.PlanilhaCaixa = PlanilhaCaixa;
    metodos.AuxiliaresPlanilhaViagem = AuxiliaresPlanilhaViagem;
    metodos.CadastroTiposApuracaoViagem = CadastroTiposApuracaoViagem;
    metodos.VeiculosMotoristasPlanilhaViagem = VeiculosMotoristasPlanilhaViagem;
    metodos.VisualizarPlanilhaCaixa = VisualizarPlanilhaCaixa;
    metodos.FilaMotoristas = FilaMotoristas;
    metodos.ConferenciaViagensVeiculoMotorista = ConferenciaViagensVeiculoMotorista;
    metodos.CadastroPeriodoSemCarro = CadastroPeriodoSemCarro;
    metodos.VisualizarMapa = VisualizarMapa;
    metodos.LancamentosFrota = LancamentosFrota;
    metodos.RelatorioFrotaMediaPorPeriodo = RelatorioFrotaMediaPorPeriodo;
    metodos.RelatorioFrotaMediaPorDia = RelatorioFrotaMediaPorDia;
    metodos.RelatorioComissaoCaptacaoFrota = RelatorioComissaoCaptacaoFrota;
    metodos.RelatorioRelacaoVeiculosFrota = RelatorioRelacaoVeiculosFrota;
    metodos.RelatorioComissaoFixaFrota = RelatorioComissaoFixaFrota;
    metodos.RelatorioAgendamentosPorPeriodo = RelatorioAgendamentosPorPeriodo;
    metodos.RelatorioPeriodoSemCarro = RelatorioPeriodoSemCarro;
    metodos.RelatorioViagensPerdidas = RelatorioViagensPerdidas;
    metodos.LocalizarViagem = LocalizarViagem;
    metodos.LocalizarViagemPeloNumeroVoucher = LocalizarViagemPeloNumeroVoucher;
    // Takes the sheet's key first and the trip's key second. Both are 32-bit integers, so a caller
    // that swaps them still compiles.
    metodos.ViagensPlanilhaViagem = ViagensPlanilhaViagem;
    metodos.LancamentoRapidoViagens = LancamentoRapidoViagens;
    metodos.AgendamentosPassageiros = AgendamentosPassageiros;
    metodos.RelatorioViagensMotorista = RelatorioViagensMotorista;
    metodos.RelatorioFinanceiroAgendamentos = RelatorioFinanceiroAgendamentos;
    metodos.ControleVouchersViagensFrota = ControleVouchersViagensFrota;
}
}

// Hands the loader to the module's start-up hook. The loader is local to this file and nothing
// else here refers to it, so without this line the record would stay empty.
ORVIK_INICIO_MODULO(CarregarMetodosFrota)
