#pragma once

// The contract between the launcher and the module libraries. Each module
// library exports one variable `metodos` of its record type; the launcher
// exports `handleDLL`. Field order and signatures are fixed for every
// deliverable: a field is one plain function pointer, so field N lies at
// offset N * sizeof(void *). A field left null is an entry that this build
// does not offer; callers test it and never call a null field.
//
// Types at the boundary: Integer is std::int32_t; Boolean is bool (one byte);
// dates and date-times are doubles counting days since 1899-12-30 with the
// time of day as the fraction; money (Extended) is double; `TTipoConta` and
// `TOrigemDocumento` are one-byte ordinals; text is `TTexto`, a zero-
// terminated UTF-16 string. A text handed to an entry is read during the call
// only; a text an entry returns belongs to the called library and stays valid
// until the next call into that library, so the caller copies it at once.
// The payment plans that a few financial entries take or answer travel as
// UTF-16 JSON text (a null pointer stands for Null). Nothing one library
// allocates is freed by another.

#include "unttipos.h"
#include "unttiposfinanceiro.h"

#include <QString>

#include <cstddef>
#include <cstdint>

using TTexto = const char16_t *;
using Extended = double;
using THandleModulo = void *;

#define ORVIK_EXPORTA extern "C" __attribute__((visibility("default")))

struct TProcedureHandleDll
{
    // The handle the launcher holds for a module, null when it has not loaded it.
    THandleModulo (*hdlDLL)(TDlls aDLL);
    // Never set and never read; keeps the record at two fields.
    THandleModulo hdlApp;
};

struct TMetodosFinanceiro
{
    void (*AbrirContasReceber)();
    void (*AbrirContasPagar)();
    void (*AbrirConta)(TTipoConta, std::int32_t);
    void (*AbrirMovimentacaoBancaria)();
    void (*AbrirPagamentosCartao)();
    void (*AbrirCheques)();
    void (*AbrirTiposPagamento)();
    void (*AbrirGrupoContas)();
    void (*AbrirBancos)();
    void (*AbrirContasBancarias)();
    void (*AbrirOperacoesBancarias)();
    void (*AbrirCentroCusto)();
    void (*AbrirRateioCentroCusto)(TTipoConta, std::int32_t, Extended);
    std::int32_t (*LancarNovaConta)(TTipoConta, TOrigemDocumento, std::int32_t, Extended, std::int32_t,
                                    std::int32_t, std::int32_t, std::int32_t, double, bool);
    void (*AbrirFaixaComissao)();
    void (*VerificarComissao)(std::int32_t, std::int32_t);
    void (*RelatorioContas)();
    bool (*DesfazerLancamentoFinanceiro)(std::int32_t, std::int32_t, std::int32_t);
    bool (*DocumentoLancadoFinanceiro)(std::int32_t, std::int32_t);
    bool (*ComissaoLancadaDocumento)(std::int32_t, std::int32_t);
    void (*RelatorioFaixaComissaoMotoristas)();
    std::int32_t (*ObterGrupoConta)(std::int32_t, std::int32_t, bool);
    void (*ListaContas)(std::int32_t, std::int32_t);
    void (*CondicoesPagamento)();
    void (*ComissoesAvulsas)();
    void (*CondicaoPagamentoDocumento)(std::int32_t, std::int32_t, Extended);
    std::int32_t (*CondicaoPagamentoDocumentoEx)(Extended, double, std::int32_t);
    std::int32_t (*CondicaoPagamentoDocumentoEx2)(std::int32_t, std::int32_t, Extended, double, std::int32_t,
                                                  std::int32_t, bool);
    bool (*LancarDocumentoFinanceiro)(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                      std::int32_t, std::int32_t, double, bool, Extended);
    void (*OperadorasCartao)();
    void (*ListaContasDocumento)(std::int32_t, std::int32_t);
    // Payment plans travel as JSON text; a null text is Null.
    TTexto (*LancarPagamento)(std::int32_t, Extended, double);
    TTexto (*LancarPagamentoEx)(TTexto, Extended, double);
    bool (*LancarEQuitarDocumentos)(std::int32_t, TTexto, TTexto);
    void (*ForcarDesconexaoHTTP)();
    bool (*LancarPagamentoEx2)(std::int32_t, std::int32_t, Extended, double);
    void (*RelatorioDescontoPedagioComissao)();
    void (*ImprimirCarne)(std::int32_t);
    void (*CadastroMoedas)(std::int32_t, bool);
    void (*CotacoesMoedas)(std::int32_t, bool);
    void (*RelatorioCheques)();
};

struct TMetodosConfiguracoes
{
    bool (*PermissoesFinanceiro)(TTexto);
    bool (*PermissoesCadastros)(TTexto);
    bool (*PermissoesFuncionarios)(TTexto);
    bool (*PermissoesFrota)(TTexto);
    bool (*PermissoesConfiguracoes)(TTexto);
    TTexto (*GetSenhaDigitada)();
    TTexto (*GetUsuarioLogado)();
    std::int32_t (*GetCodigoUsuario)();
    std::int32_t (*GetIndiceServidorAtivo)();
    void (*AbrirConfiguracoesGlobais)();
    void (*TelaSQL)();
    void (*CadastroScriptsSQL)(std::int32_t);
    void (*RelatorioBI)();
    std::int32_t (*AutenticarUsuario)(TTexto, TTexto);
    void (*GravarAuditoria)(std::int32_t, std::int32_t, TTexto);
    bool (*AcessoSistema)(TTexto, TTexto);
    void (*CadastrarUsuarioMaster)();
    void (*TelaAuditoriaGeral)();
    void (*CadastroGrupoPermissoes)(std::int32_t, bool);
    void (*ConfigurarPermissoes)();
    TTexto (*BaixarVersao)();
    TTexto (*NomeUsuario)();
    void (*ConfiguracoesImpressorasNF)();
    std::int32_t (*ConsistirVersao)();
    void (*GerarGraficoPizza)();
    void (*ForcarDesconexaoHTTP)();
    std::int32_t (*CodigoUsuario)();
    std::int32_t (*GrupoPermissoesUsuario)();
    bool (*ControleTotalUsuario)();
    bool (*PermissoesVendas)(TTexto);
    bool (*PermissoesCompras)(TTexto);
    bool (*PermissoesEstoque)(TTexto);
    bool (*PermissoesEventos)(TTexto);
    bool (*PermissoesFiscal)(TTexto);
    // Reserved: always null, never read nor called.
    void (*Reservado[9])();
    bool (*PermissoesViagens)(TTexto);
};

struct TMetodosCadastros
{
    void (*CadastroClientes)();
    void (*CadastroFornecedores)();
    void (*CadastroVendedores)();
    void (*CadastroFuncionarios)();
    void (*CadastroFabricantes)();
    void (*CadastroBairros)();
    void (*CadastroCidades)();
    void (*CadastroEstados)();
    void (*CadastroPaises)();
    void (*CadastroUsuarios)();
    void (*CadastroPeriodos)();
    void (*CadastroSocios)();
    void (*Anexos)(std::int32_t, std::int32_t);
    void (*CadastroFeriados)();
    void (*CadastroEmpresas)();
    void (*CadastroContasEMail)();
    void (*CadastroTiposDocumentosPessoa)();
    void (*CadastroComplementosEnderecos)();
    void (*CadastroRespostasComoConheceuEmpresa)();
    void (*CadastroContatos)(std::int32_t, std::int32_t);
    void (*ForcarDesconexaoHTTP)();
    void (*CadastroEnderecos)(std::int32_t, std::int32_t, bool);
    void (*CadastroAutonomos)();
    void (*CadastroTiposMulta)();
    void (*CadastroMultas)(std::int32_t, std::int32_t);
    void (*CadastroProfissoesEntidades)(std::int32_t, bool);
    void (*CadastroPassaportesEntidade)(std::int32_t, std::int32_t, bool);
    void (*CadastroMarcasVeiculos)(std::int32_t, bool);
    void (*CadastroModelosVeiculos)(std::int32_t, bool);
    void (*AtualizarPedagios)();
};

struct TMetodosFuncionarios
{
    void (*RegistroPonto)(std::int32_t aChaveFuncionario);
    void (*ControleRegistroPonto)(std::int32_t aChaveFuncionario);
    void (*CadastroHorariosTrabalho)();
    void (*CadastroCargos)(std::int32_t AChaveCargo, bool ANovoRegistro);
    void (*CadastroMotivosFalta)();
    void (*CadastroFaltasFuncionarios)();
    void (*ImportacaoPortaria1510)();
    void (*RelatorioTotaisHorasTrabalhadas)();
    void (*CadastroArtigosCLT)();
    void (*CadastroMotivosAdvertencia)();
    void (*CadastroPeriodoAmamentacao)();
    void (*ForcarDesconexaoHTTP)();
    void (*UtilizarMarcoesPlanilhaViagens)(std::int32_t AChaveFuncionario, double ADataPonto);
};

struct TMetodosFrota
{
    void (*CadastroFrota)();
    void (*CadastroMotivoFrota)();
    void (*LancamentosFrota)(std::int32_t aChaveVeiculo, std::int32_t aChaveLancamento);
    void (*RelatorioFrotaMediaPorPeriodo)();
    void (*RelatorioFrotaMediaPorDia)();
    void (*LancamentoRapidoViagens)();
    void (*AgendamentosPassageiros)();
    void (*VisualizarMapa)();
    void (*RelatorioComissaoCaptacaoFrota)();
    void (*CadastroDestinoValorFixo)();
    void (*RelatorioRelacaoVeiculosFrota)();
    void (*CadastroPecasServicosManutencaoFrota)();
    void (*ManutencoesFrota)();
    void (*RelatorioComissaoFixaFrota)();
    void (*RelatorioAgendamentosPorPeriodo)();
    void (*ForcarDesconexaoHTTP)();
    void (*LocalizarViagem)();
    std::int32_t (*CadastrarPlanilha)(std::int32_t AChavePlanilha, bool ANovaPlanilha);
    void (*PlanilhaCaixa)(double AData);
    void (*AuxiliaresPlanilhaViagem)(std::int32_t AChavePlanilha, std::int32_t AChaveAuxiliarPLanilha, bool ANovoAuxiliar);
    void (*CadastroTiposApuracaoViagem)();
    void (*ViagensPlanilhaViagem)(std::int32_t AChavePlanilha, std::int32_t AChaveViagemPlanilha, bool ANovaViagem);
    void (*VeiculosMotoristasPlanilhaViagem)(std::int32_t AChavePlanilha, std::int32_t AChaveVeiculoMotoristaPLanilha,
                                             bool ANovoVeiculoMotorista);
    void (*VisualizarPlanilhaCaixa)(std::int32_t AChavePlanilha);
    void (*FilaMotoristas)(std::int32_t AChavePlanilha);
    void (*ConferenciaViagensVeiculoMotorista)(std::int32_t AChavePlanilha, std::int32_t AChaveVeiculo);
    void (*CadastroPeriodoSemCarro)(std::int32_t AChavePLanilha, std::int32_t aChaveRegistro, bool aNovoRegistro);
    void (*RelatorioPeriodoSemCarro)();
    void (*RelatorioViagensPerdidas)();
    void (*RelatorioViagensMotorista)();
    void (*RelatorioFinanceiroAgendamentos)();
    void (*LocalizarViagemPeloNumeroVoucher)();
    void (*ControleVouchersViagensFrota)();
};

struct TMetodosEventos
{
    void (*CadastroParticipantesEventos)();
    void (*ForcarDesconexaoHTTP)();
};

struct TMetodosEstoque
{
    void (*CadastroProdutos)(std::int32_t AChaveProduto);
    void (*CadastroUnidadesMedida)();
    void (*CadastroEstoques)();
    std::int32_t (*SelecionarSubEstoque)(std::int32_t AEstoque, std::int32_t ASubestoqueAtual, bool ASelecionarApenasFilho);
    void (*CadastroMarcas)();
    void (*CadastroGruposProdutos)();
    std::int32_t (*SelecionarGrupoProduto)(std::int32_t AGrupoAtual);
    void (*TabelaPrecoProduto)(std::int32_t AChaveTabelaPrecoProduto);
    void (*InventariarEstoque)();
    void (*GradeProdutos)(std::int32_t AChaveGradeProdutos);
    void (*GradeItemRecebimento)(std::int32_t AChaveGradeItemRecebimento);
    void (*ForcarDesconexaoHTTP)();
    void (*EstoqueProdutos)();
};

struct TMetodosVendas
{
    void (*CadastroTabelasPrecos)();
    void (*PedidoVenda)();
    void (*DevolucoesVenda)();
    void (*ForcarDesconexaoHTTP)();
    void (*RelatorioTabelaPrecoProdutos)();
    void (*RelatorioTabelaPrecoProdutosVenda)();
    void (*GerarNotaFiscal)(std::int32_t AOrigemDocumento, std::int32_t AChaveDocumento);
    void (*CadastroServicos)(std::int32_t AChaveRegistro, bool ANovoRegistro);
    void (*VendedoresDocumento)(std::int32_t AOrigemDocumento, std::int32_t AChaveDocumento, bool ASomenteLeitura);
    void (*InstaladoresItemDocumento)(std::int32_t AOrigemDocumento, std::int32_t AChaveItemDocumento, bool ASomenteLeitura);
    void (*CadastroCustos)(std::int32_t AChaveRegistro, bool ANovoRegistro);
};

struct TMetodosCompras
{
    void (*RecebimentoProdutos)();
    void (*ForcarDesconexaoHTTP)();
};

struct TMetodosFiscal
{
    void (*ForcarDesconexaoHTTP)();
    void (*CadastroNCM)(std::int32_t AChaveNCM, bool ANovoRegistro);
    void (*CadastroCFOP)(std::int32_t AChaveCFOP, bool ANovoRegistro);
    void (*CadastroOperacoesFiscais)(std::int32_t AChaveOperacoesFiscais, bool ANovoRegistro);
    void (*CadastroCNAE)(std::int32_t AChaveCNAE, bool ANovoRegistro);
    void (*AliquotasEstaduaisProdutos)(std::int32_t AChaveProduto, std::int32_t AChaveRegistro);
    void (*NotaFiscal)(std::int32_t AChaveNotaFiscal, bool ANovoRegistro);
    void (*BaixarXMLsNotasFiscaisPeriodo)();
};

// The travel record has no ForcarDesconexaoHTTP: it is never asked to disconnect.
struct TMetodosViagens
{
    void (*CadastroPacotes)(std::int32_t AChaveRegistro, bool ANovoRegistro);
    void (*CadastroItensPacotes)(std::int32_t AChaveRegistro, bool ANovoRegistro);
    void (*VendaPacotes)(std::int32_t AChaveRegistro, bool ANovoRegistro);
    void (*PrevisoesCustosPacotes)(std::int32_t AChavePacoteViagem, std::int32_t AChaveRegistro, bool ANovoRegistro);
    void (*DespesasPacotes)(std::int32_t AChavePacoteViagem, std::int32_t AChaveRegistro, bool ANovoRegistro);
};

// The one map of the modules: ordinal, entry record and the name that the
// handle variable and the getter carry. The getters, the handles, the
// disconnect, a module's start-up and the launcher's menu all come from it;
// the library file of each ordinal is TDescricoesDlls.
#define ORVIK_MODULOS(X)                                      \
    X(TDllFinanceiro, TMetodosFinanceiro, Financeiro)         \
    X(TDllConfiguracoes, TMetodosConfiguracoes, Configuracoes) \
    X(TDllCadastros, TMetodosCadastros, Cadastros)            \
    X(TDllFuncionarios, TMetodosFuncionarios, Funcionarios)   \
    X(TDllFrota, TMetodosFrota, Frota)                        \
    X(TDllEventos, TMetodosEventos, Eventos)                  \
    X(TDllEstoque, TMetodosEstoque, Estoque)                  \
    X(TDllVendas, TMetodosVendas, Vendas)                     \
    X(TDllCompras, TMetodosCompras, Compras)                  \
    X(TDllFiscal, TMetodosFiscal, Fiscal)                     \
    X(TDllViagens, TMetodosViagens, Viagens)

// The ordinal of an entry record's module: ModuloDoRegistro<TMetodosFrota>::dll.
template <typename Registro>
struct ModuloDoRegistro;
#define ORVIK_MODULO_DO_REGISTRO(ordinal, Registro, nome) \
    template <>                                           \
    struct ModuloDoRegistro<Registro>                     \
    {                                                     \
        static constexpr TDlls dll = ordinal;             \
    };
ORVIK_MODULOS(ORVIK_MODULO_DO_REGISTRO)
#undef ORVIK_MODULO_DO_REGISTRO

// The launcher's record as the last getter call found it; null when the host
// program exports no "handleDLL".
extern TProcedureHandleDll *pHandleDLL;

// This deliverable's handle of each library (handleDllFinanceiro, ...); null
// until bound.
#define ORVIK_HANDLE_DLL(ordinal, Registro, nome) extern THandleModulo handleDll##nome;
ORVIK_MODULOS(ORVIK_HANDLE_DLL)
#undef ORVIK_HANDLE_DLL

// This deliverable's handle variable of a module.
THandleModulo &HandleDll(TDlls aDLL);

class TDLL final
{
public:
    // Loads the library when the handle is null and answers the address of
    // its "metodos". A file that is missing, does not load or has no
    // "metodos" shows "A dll "<file>" não foi encontrada." and aborts the
    // action silently; the handle stays null so the next call tries again.
    static void *CarregarDLL(THandleModulo &aHandleDll, TDlls aDLL);
    // The address of an export of the process's main program, null when none.
    static void *GetProcHandle(const char *aNomeProc);
};

// The entry record of a module (DllFinanceiro(), ...): binds the library as
// the launcher has it, or loads it (see CarregarDLL).
#define ORVIK_GETTER_DLL(ordinal, Registro, nome) Registro *Dll##nome();
ORVIK_MODULOS(ORVIK_GETTER_DLL)
#undef ORVIK_GETTER_DLL

// The same, by record type: MetodosDoModulo<TMetodosFrota>() is DllFrota().
template <typename Registro>
Registro *MetodosDoModulo();

// Asks a module that this deliverable has bound to drop its HTTP connection,
// without loading anything: nothing happens when this deliverable holds no
// handle for it, or its record has no such entry (the travel record).
void DesconectarModuloCarregado(TDlls aDLL);

// The folder of the process's program file, with a trailing separator.
QString PastaPrograma();

// Text across the boundary: what an entry receives, and what it answers.
QString TextoRecebido(TTexto texto);
// Keeps the text in this library until its next returned text.
TTexto TextoRetornado(const QString &texto);
