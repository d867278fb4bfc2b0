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

// Each entry record is written once, as a table of its fields in order,
// ORVIK_ENTRADAS_<module>(X, R): X(result, name, (parameters)) for an entry,
// R(name, count) for a block of reserved fields. The records below are made
// from them; whoever walks every entry of every record (a check of all the
// forms) passes its own X and R.
#define ORVIK_CAMPO_ENTRADA(retorno, nome, parametros) retorno(*nome) parametros;
#define ORVIK_CAMPO_RESERVADO(nome, quantidade) void (*nome[quantidade])();

struct TProcedureHandleDll
{
    // The handle the launcher holds for a module, null when it has not loaded it.
    THandleModulo (*hdlDLL)(TDlls aDLL);
    // Never set and never read; keeps the record at two fields.
    THandleModulo hdlApp;
};

#define ORVIK_ENTRADAS_Financeiro(X, R)                                                                   \
    X(void, AbrirContasReceber, ())                                                                       \
    X(void, AbrirContasPagar, ())                                                                         \
    X(void, AbrirConta, (TTipoConta, std::int32_t))                                                       \
    X(void, AbrirMovimentacaoBancaria, ())                                                                \
    X(void, AbrirPagamentosCartao, ())                                                                    \
    X(void, AbrirCheques, ())                                                                             \
    X(void, AbrirTiposPagamento, ())                                                                      \
    X(void, AbrirGrupoContas, ())                                                                         \
    X(void, AbrirBancos, ())                                                                              \
    X(void, AbrirContasBancarias, ())                                                                     \
    X(void, AbrirOperacoesBancarias, ())                                                                  \
    X(void, AbrirCentroCusto, ())                                                                         \
    X(void, AbrirRateioCentroCusto, (TTipoConta, std::int32_t, Extended))                                 \
    X(std::int32_t, LancarNovaConta, (TTipoConta, TOrigemDocumento, std::int32_t, Extended,               \
          std::int32_t, std::int32_t, std::int32_t, std::int32_t, double, bool))                          \
    X(void, AbrirFaixaComissao, ())                                                                       \
    X(void, VerificarComissao, (std::int32_t, std::int32_t))                                              \
    X(void, RelatorioContas, ())                                                                          \
    X(bool, DesfazerLancamentoFinanceiro, (std::int32_t, std::int32_t, std::int32_t))                     \
    X(bool, DocumentoLancadoFinanceiro, (std::int32_t, std::int32_t))                                     \
    X(bool, ComissaoLancadaDocumento, (std::int32_t, std::int32_t))                                       \
    X(void, RelatorioFaixaComissaoMotoristas, ())                                                         \
    X(std::int32_t, ObterGrupoConta, (std::int32_t, std::int32_t, bool))                                  \
    X(void, ListaContas, (std::int32_t, std::int32_t))                                                    \
    X(void, CondicoesPagamento, ())                                                                       \
    X(void, ComissoesAvulsas, ())                                                                         \
    X(void, CondicaoPagamentoDocumento, (std::int32_t, std::int32_t, Extended))                           \
    X(std::int32_t, CondicaoPagamentoDocumentoEx, (Extended, double, std::int32_t))                       \
    X(std::int32_t, CondicaoPagamentoDocumentoEx2, (std::int32_t, std::int32_t, Extended, double,         \
          std::int32_t, std::int32_t, bool))                                                              \
    X(bool, LancarDocumentoFinanceiro, (std::int32_t, std::int32_t, std::int32_t, std::int32_t,           \
          std::int32_t, std::int32_t, std::int32_t, double, bool, Extended))                              \
    X(void, OperadorasCartao, ())                                                                         \
    X(void, ListaContasDocumento, (std::int32_t, std::int32_t))                                           \
    /* Payment plans travel as JSON text; a null text is Null. */                                         \
    X(TTexto, LancarPagamento, (std::int32_t, Extended, double))                                          \
    X(TTexto, LancarPagamentoEx, (TTexto, Extended, double))                                              \
    X(bool, LancarEQuitarDocumentos, (std::int32_t, TTexto, TTexto))                                      \
    X(void, ForcarDesconexaoHTTP, ())                                                                     \
    X(bool, LancarPagamentoEx2, (std::int32_t, std::int32_t, Extended, double))                           \
    X(void, RelatorioDescontoPedagioComissao, ())                                                         \
    X(void, ImprimirCarne, (std::int32_t))                                                                \
    X(void, CadastroMoedas, (std::int32_t, bool))                                                         \
    X(void, CotacoesMoedas, (std::int32_t, bool))                                                         \
    X(void, RelatorioCheques, ())

struct TMetodosFinanceiro
{
    ORVIK_ENTRADAS_Financeiro(ORVIK_CAMPO_ENTRADA, ORVIK_CAMPO_RESERVADO)
};

#define ORVIK_ENTRADAS_Configuracoes(X, R)                                                                \
    X(bool, PermissoesFinanceiro, (TTexto))                                                               \
    X(bool, PermissoesCadastros, (TTexto))                                                                \
    X(bool, PermissoesFuncionarios, (TTexto))                                                             \
    X(bool, PermissoesFrota, (TTexto))                                                                    \
    X(bool, PermissoesConfiguracoes, (TTexto))                                                            \
    X(TTexto, GetSenhaDigitada, ())                                                                       \
    X(TTexto, GetUsuarioLogado, ())                                                                       \
    X(std::int32_t, GetCodigoUsuario, ())                                                                 \
    X(std::int32_t, GetIndiceServidorAtivo, ())                                                           \
    X(void, AbrirConfiguracoesGlobais, ())                                                                \
    X(void, TelaSQL, ())                                                                                  \
    X(void, CadastroScriptsSQL, (std::int32_t))                                                           \
    X(void, RelatorioBI, ())                                                                              \
    X(std::int32_t, AutenticarUsuario, (TTexto, TTexto))                                                  \
    X(void, GravarAuditoria, (std::int32_t, std::int32_t, TTexto))                                        \
    X(bool, AcessoSistema, (TTexto, TTexto))                                                              \
    X(void, CadastrarUsuarioMaster, ())                                                                   \
    X(void, TelaAuditoriaGeral, ())                                                                       \
    X(void, CadastroGrupoPermissoes, (std::int32_t, bool))                                                \
    X(void, ConfigurarPermissoes, ())                                                                     \
    X(TTexto, BaixarVersao, ())                                                                           \
    X(TTexto, NomeUsuario, ())                                                                            \
    X(void, ConfiguracoesImpressorasNF, ())                                                               \
    X(std::int32_t, ConsistirVersao, ())                                                                  \
    X(void, GerarGraficoPizza, ())                                                                        \
    X(void, ForcarDesconexaoHTTP, ())                                                                     \
    X(std::int32_t, CodigoUsuario, ())                                                                    \
    X(std::int32_t, GrupoPermissoesUsuario, ())                                                           \
    X(bool, ControleTotalUsuario, ())                                                                     \
    X(bool, PermissoesVendas, (TTexto))                                                                   \
    X(bool, PermissoesCompras, (TTexto))                                                                  \
    X(bool, PermissoesEstoque, (TTexto))                                                                  \
    X(bool, PermissoesEventos, (TTexto))                                                                  \
    X(bool, PermissoesFiscal, (TTexto))                                                                   \
    /* Reserved: always null, never read nor called. */                                                   \
    R(Reservado, 9)                                                                                       \
    X(bool, PermissoesViagens, (TTexto))

struct TMetodosConfiguracoes
{
    ORVIK_ENTRADAS_Configuracoes(ORVIK_CAMPO_ENTRADA, ORVIK_CAMPO_RESERVADO)
};

#define ORVIK_ENTRADAS_Cadastros(X, R)                                                                    \
    X(void, CadastroClientes, ())                                                                         \
    X(void, CadastroFornecedores, ())                                                                     \
    X(void, CadastroVendedores, ())                                                                       \
    X(void, CadastroFuncionarios, ())                                                                     \
    X(void, CadastroFabricantes, ())                                                                      \
    X(void, CadastroBairros, ())                                                                          \
    X(void, CadastroCidades, ())                                                                          \
    X(void, CadastroEstados, ())                                                                          \
    X(void, CadastroPaises, ())                                                                           \
    X(void, CadastroUsuarios, ())                                                                         \
    X(void, CadastroPeriodos, ())                                                                         \
    X(void, CadastroSocios, ())                                                                           \
    X(void, Anexos, (std::int32_t, std::int32_t))                                                         \
    X(void, CadastroFeriados, ())                                                                         \
    X(void, CadastroEmpresas, ())                                                                         \
    X(void, CadastroContasEMail, ())                                                                      \
    X(void, CadastroTiposDocumentosPessoa, ())                                                            \
    X(void, CadastroComplementosEnderecos, ())                                                            \
    X(void, CadastroRespostasComoConheceuEmpresa, ())                                                     \
    X(void, CadastroContatos, (std::int32_t, std::int32_t))                                               \
    X(void, ForcarDesconexaoHTTP, ())                                                                     \
    X(void, CadastroEnderecos, (std::int32_t, std::int32_t, bool))                                        \
    X(void, CadastroAutonomos, ())                                                                        \
    X(void, CadastroTiposMulta, ())                                                                       \
    X(void, CadastroMultas, (std::int32_t, std::int32_t))                                                 \
    X(void, CadastroProfissoesEntidades, (std::int32_t, bool))                                            \
    X(void, CadastroPassaportesEntidade, (std::int32_t, std::int32_t, bool))                              \
    X(void, CadastroMarcasVeiculos, (std::int32_t, bool))                                                 \
    X(void, CadastroModelosVeiculos, (std::int32_t, bool))                                                \
    X(void, AtualizarPedagios, ())

struct TMetodosCadastros
{
    ORVIK_ENTRADAS_Cadastros(ORVIK_CAMPO_ENTRADA, ORVIK_CAMPO_RESERVADO)
};

#define ORVIK_ENTRADAS_Funcionarios(X, R)                                                                 \
    X(void, RegistroPonto, (std::int32_t aChaveFuncionario))                                              \
    X(void, ControleRegistroPonto, (std::int32_t aChaveFuncionario))                                      \
    X(void, CadastroHorariosTrabalho, ())                                                                 \
    X(void, CadastroCargos, (std::int32_t AChaveCargo, bool ANovoRegistro))                               \
    X(void, CadastroMotivosFalta, ())                                                                     \
    X(void, CadastroFaltasFuncionarios, ())                                                               \
    X(void, ImportacaoPortaria1510, ())                                                                   \
    X(void, RelatorioTotaisHorasTrabalhadas, ())                                                          \
    X(void, CadastroArtigosCLT, ())                                                                       \
    X(void, CadastroMotivosAdvertencia, ())                                                               \
    X(void, CadastroPeriodoAmamentacao, ())                                                               \
    X(void, ForcarDesconexaoHTTP, ())                                                                     \
    X(void, UtilizarMarcoesPlanilhaViagens, (std::int32_t AChaveFuncionario, double ADataPonto))

struct TMetodosFuncionarios
{
    ORVIK_ENTRADAS_Funcionarios(ORVIK_CAMPO_ENTRADA, ORVIK_CAMPO_RESERVADO)
};

#define ORVIK_ENTRADAS_Frota(X, R)                                                                        \
    X(void, CadastroFrota, ())                                                                            \
    X(void, CadastroMotivoFrota, ())                                                                      \
    X(void, LancamentosFrota, (std::int32_t aChaveVeiculo, std::int32_t aChaveLancamento))                \
    X(void, RelatorioFrotaMediaPorPeriodo, ())                                                            \
    X(void, RelatorioFrotaMediaPorDia, ())                                                                \
    X(void, LancamentoRapidoViagens, ())                                                                  \
    X(void, AgendamentosPassageiros, ())                                                                  \
    X(void, VisualizarMapa, ())                                                                           \
    X(void, RelatorioComissaoCaptacaoFrota, ())                                                           \
    X(void, CadastroDestinoValorFixo, ())                                                                 \
    X(void, RelatorioRelacaoVeiculosFrota, ())                                                            \
    X(void, CadastroPecasServicosManutencaoFrota, ())                                                     \
    X(void, ManutencoesFrota, ())                                                                         \
    X(void, RelatorioComissaoFixaFrota, ())                                                               \
    X(void, RelatorioAgendamentosPorPeriodo, ())                                                          \
    X(void, ForcarDesconexaoHTTP, ())                                                                     \
    X(void, LocalizarViagem, ())                                                                          \
    X(std::int32_t, CadastrarPlanilha, (std::int32_t AChavePlanilha, bool ANovaPlanilha))                 \
    X(void, PlanilhaCaixa, (double AData))                                                                \
    X(void, AuxiliaresPlanilhaViagem, (std::int32_t AChavePlanilha, std::int32_t AChaveAuxiliarPLanilha,  \
          bool ANovoAuxiliar))                                                                            \
    X(void, CadastroTiposApuracaoViagem, ())                                                              \
    X(void, ViagensPlanilhaViagem, (std::int32_t AChavePlanilha, std::int32_t AChaveViagemPlanilha,       \
          bool ANovaViagem))                                                                              \
    X(void, VeiculosMotoristasPlanilhaViagem, (std::int32_t AChavePlanilha,                               \
          std::int32_t AChaveVeiculoMotoristaPLanilha, bool ANovoVeiculoMotorista))                       \
    X(void, VisualizarPlanilhaCaixa, (std::int32_t AChavePlanilha))                                       \
    X(void, FilaMotoristas, (std::int32_t AChavePlanilha))                                                \
    X(void, ConferenciaViagensVeiculoMotorista, (std::int32_t AChavePlanilha, std::int32_t AChaveVeiculo)) \
    X(void, CadastroPeriodoSemCarro, (std::int32_t AChavePLanilha, std::int32_t aChaveRegistro,           \
          bool aNovoRegistro))                                                                            \
    X(void, RelatorioPeriodoSemCarro, ())                                                                 \
    X(void, RelatorioViagensPerdidas, ())                                                                 \
    X(void, RelatorioViagensMotorista, ())                                                                \
    X(void, RelatorioFinanceiroAgendamentos, ())                                                          \
    X(void, LocalizarViagemPeloNumeroVoucher, ())                                                         \
    X(void, ControleVouchersViagensFrota, ())

struct TMetodosFrota
{
    ORVIK_ENTRADAS_Frota(ORVIK_CAMPO_ENTRADA, ORVIK_CAMPO_RESERVADO)
};

#define ORVIK_ENTRADAS_Eventos(X, R)                                                                      \
    X(void, CadastroParticipantesEventos, ())                                                             \
    X(void, ForcarDesconexaoHTTP, ())

struct TMetodosEventos
{
    ORVIK_ENTRADAS_Eventos(ORVIK_CAMPO_ENTRADA, ORVIK_CAMPO_RESERVADO)
};

#define ORVIK_ENTRADAS_Estoque(X, R)                                                                      \
    X(void, CadastroProdutos, (std::int32_t AChaveProduto))                                               \
    X(void, CadastroUnidadesMedida, ())                                                                   \
    X(void, CadastroEstoques, ())                                                                         \
    X(std::int32_t, SelecionarSubEstoque, (std::int32_t AEstoque, std::int32_t ASubestoqueAtual,          \
          bool ASelecionarApenasFilho))                                                                   \
    X(void, CadastroMarcas, ())                                                                           \
    X(void, CadastroGruposProdutos, ())                                                                   \
    X(std::int32_t, SelecionarGrupoProduto, (std::int32_t AGrupoAtual))                                   \
    X(void, TabelaPrecoProduto, (std::int32_t AChaveTabelaPrecoProduto))                                  \
    X(void, InventariarEstoque, ())                                                                       \
    X(void, GradeProdutos, (std::int32_t AChaveGradeProdutos))                                            \
    X(void, GradeItemRecebimento, (std::int32_t AChaveGradeItemRecebimento))                              \
    X(void, ForcarDesconexaoHTTP, ())                                                                     \
    X(void, EstoqueProdutos, ())

struct TMetodosEstoque
{
    ORVIK_ENTRADAS_Estoque(ORVIK_CAMPO_ENTRADA, ORVIK_CAMPO_RESERVADO)
};

#define ORVIK_ENTRADAS_Vendas(X, R)                                                                       \
    X(void, CadastroTabelasPrecos, ())                                                                    \
    X(void, PedidoVenda, ())                                                                              \
    X(void, DevolucoesVenda, ())                                                                          \
    X(void, ForcarDesconexaoHTTP, ())                                                                     \
    X(void, RelatorioTabelaPrecoProdutos, ())                                                             \
    X(void, RelatorioTabelaPrecoProdutosVenda, ())                                                        \
    X(void, GerarNotaFiscal, (std::int32_t AOrigemDocumento, std::int32_t AChaveDocumento))               \
    X(void, CadastroServicos, (std::int32_t AChaveRegistro, bool ANovoRegistro))                          \
    X(void, VendedoresDocumento, (std::int32_t AOrigemDocumento, std::int32_t AChaveDocumento,            \
          bool ASomenteLeitura))                                                                          \
    X(void, InstaladoresItemDocumento, (std::int32_t AOrigemDocumento, std::int32_t AChaveItemDocumento,  \
          bool ASomenteLeitura))                                                                          \
    X(void, CadastroCustos, (std::int32_t AChaveRegistro, bool ANovoRegistro))

struct TMetodosVendas
{
    ORVIK_ENTRADAS_Vendas(ORVIK_CAMPO_ENTRADA, ORVIK_CAMPO_RESERVADO)
};

#define ORVIK_ENTRADAS_Compras(X, R)                                                                      \
    X(void, RecebimentoProdutos, ())                                                                      \
    X(void, ForcarDesconexaoHTTP, ())

struct TMetodosCompras
{
    ORVIK_ENTRADAS_Compras(ORVIK_CAMPO_ENTRADA, ORVIK_CAMPO_RESERVADO)
};

#define ORVIK_ENTRADAS_Fiscal(X, R)                                                                       \
    X(void, ForcarDesconexaoHTTP, ())                                                                     \
    X(void, CadastroNCM, (std::int32_t AChaveNCM, bool ANovoRegistro))                                    \
    X(void, CadastroCFOP, (std::int32_t AChaveCFOP, bool ANovoRegistro))                                  \
    X(void, CadastroOperacoesFiscais, (std::int32_t AChaveOperacoesFiscais, bool ANovoRegistro))          \
    X(void, CadastroCNAE, (std::int32_t AChaveCNAE, bool ANovoRegistro))                                  \
    X(void, AliquotasEstaduaisProdutos, (std::int32_t AChaveProduto, std::int32_t AChaveRegistro))        \
    X(void, NotaFiscal, (std::int32_t AChaveNotaFiscal, bool ANovoRegistro))                              \
    X(void, BaixarXMLsNotasFiscaisPeriodo, ())

struct TMetodosFiscal
{
    ORVIK_ENTRADAS_Fiscal(ORVIK_CAMPO_ENTRADA, ORVIK_CAMPO_RESERVADO)
};

// The travel record has no ForcarDesconexaoHTTP: it is never asked to disconnect.
#define ORVIK_ENTRADAS_Viagens(X, R)                                                                      \
    X(void, CadastroPacotes, (std::int32_t AChaveRegistro, bool ANovoRegistro))                           \
    X(void, CadastroItensPacotes, (std::int32_t AChaveRegistro, bool ANovoRegistro))                      \
    X(void, VendaPacotes, (std::int32_t AChaveRegistro, bool ANovoRegistro))                              \
    X(void, PrevisoesCustosPacotes, (std::int32_t AChavePacoteViagem, std::int32_t AChaveRegistro,        \
          bool ANovoRegistro))                                                                            \
    X(void, DespesasPacotes, (std::int32_t AChavePacoteViagem, std::int32_t AChaveRegistro,               \
          bool ANovoRegistro))

struct TMetodosViagens
{
    ORVIK_ENTRADAS_Viagens(ORVIK_CAMPO_ENTRADA, ORVIK_CAMPO_RESERVADO)
};

// The one map of the modules: ordinal, entry record and the name that the
// handle variable, the getter and the record's table of entries
// (ORVIK_ENTRADAS_<name>) carry. The getters, the handles, the disconnect,
// a module's start-up and the launcher's menu all come from it; the library
// file of each ordinal is TDescricoesDlls.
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
