/*
 * Edits the company's settings, one dataset per tab, with a single TConsulta, m_cadastro, that is
 * attached to the tab in view and does the editing, saving and cancelling. Static tables describe
 * the tabs, the lookup lists and the link from each control to its field; the constructor turns
 * them into datasets, filled boxes and bindings, in that order. Leaving a tab in edit first saves
 * or cancels its record, so at most one tab is being edited. The BeforePost checks run within the
 * save and refuse a value through recusar. Buttons that open other registries re-read the lists
 * those registries may have changed.
 */
#include "tfrmconfiguracoes.h"
#include "ui_tfrmconfiguracoes.h"

#include "configuracoesconstantes.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "entradasmodulos.h"
#include "excecoes.h"
#include "listacombo.h"
#include "paineisrecolhiveis.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"
#include "vinculoeditores.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <iterator>

namespace {

using namespace IdsConfiguracoes;

// A tab: its settings dataset and query, and its group of panels, which
// only takes input while the record is edited unless the tab says not.
struct Aba
{
    // The object name given to the tab's dataset, and the key by which VinculosConfiguracoes
    // assigns a control to this tab.
    const char *dataSet;
    const char *consulta;
    // Object name of the panel group in the form, looked up with findChild.
    const char *grupo;
    bool soEditando;
};

// The position in this table is the tab's index throughout: in the tab widget, m_dados, m_vinculos
// and m_abaAtual. Reordering the entries means reordering the pages of the form and the constants
// below.
const Aba abas[] = {
    {"cdsConfiguracaoCadastros", "TBD_ConfiguracoesCadastros.SQLCadastro", "cpgCadastros", true},
    {"cdsConfiguracaoFinanceiro", "TBD_ConfiguracoesFinanceiro.SQLCadastro", "cpgFinanceiro", true},
    {"cdsConfiguracaoFuncionarios", "TBD_ConfiguracoesFuncionarios.SQLCadastro", "cpgFuncionarios", true},
    {"cdsConfiguracaoFrota", "TBD_ConfiguracoesFrota.SQLCadastro", "cpgFrota", true},
    {"cdsConfiguracaoImpressoras", "TBD_ConfiguracoesImpressoras.SQLCadastro", "cpgImpressoras", true},
    {"cdsConfiguracaoEstoque", "TBD_ConfiguracoesEstoques.SQLCadastro", "cpgEstoque", true},
    {"cdsConfiguracaoVendas", "TBD_ConfiguracoesVendas.SQLCadastro", "cpgVendas", false},
    {"cdsConfiguracaoCompras", "TBD_ConfiguracoesCompras.SQLCadastro", "cpgCompras", false},
};
// Positions in the table above, used to attach the checks to the right datasets.
constexpr int abaFinanceiro = 1;
constexpr int abaFuncionarios = 2;
constexpr int abaFrota = 3;
// The tabs whose panels start collapsed: all but the purchases'.
constexpr int abasRecolhidas = 7;

// A lookup list: its dataset and query, the one parameter it takes (none
// when null), the field it shows and the boxes that show it.
struct DefinicaoLista
{
    const char *dataSet;
    const char *consulta;
    const char *parametro;
    // Value of the parameter; criarListas ignores it when parametro is null.
    int valor;
    const char *campoTexto;
    QStringList combos;
};

// In the order the lists are opened.
const QList<DefinicaoLista> &definicoesListas()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<DefinicaoLista> listas{
        {"cdsTiposPagamentoDebito", "TBD_TiposPagamento.SQLListaTiposPagamentos", ParametroTipo, 2, "TDESCRICAO",
         {"cboTipoPagChequesEmitidos", "cboTipoPagPadraoComissao", "cboTipoPagTaxaOpBancarias"}},
        {"cdsTiposPagamentoCredito", "TBD_TiposPagamento.SQLListaTiposPagamentos", ParametroTipo, 1, "TDESCRICAO",
         {"cboTipoPagChequesRecebidos"}},
        {"cdsCondicoesPagamentoDebito", "TBD_CondicoesPagamento.SQLListaCondicoesPagamento", ParametroTipo, 2,
         "TDESCRICAO", {"cboCondPagPadraoPagar"}},
        {"cdsCondicoesPagamentoCredito", "TBD_CondicoesPagamento.SQLListaCondicoesPagamento", ParametroTipo, 1,
         "TDESCRICAO", {"cboCondPagPadraoReceber"}},
        {"cdsImpressorasNF", "TBD_ConfiguracoesImpressoras.SQLListaImpressorasNF", nullptr, 0, "TDESCRICAO",
         {"cboImpComprovanteViagem", "cboImpOrcamentoViagem", "cboImpCupomDesconto", "cboImpCupomBrindes"}},
        {"cdsContasEmailFrota", "TBD_ContasEMail.SQLListaContasEmail", nullptr, 0, "TDESCRICAO",
         {"cboContaEmailFrota", "cboContaEmailOrcamento", "cboContaEmailVouchers"}},
        {"cdsContasEmailFuncionarios", "TBD_ContasEMail.SQLListaContasEmail", nullptr, 0, "TDESCRICAO",
         {"cboContaEmailFuncionarios"}},
        {"cdsSubestoques", "TBD_Subestoques.SQLListaSubestoques", "ESTOQUE", 0, "DESCRICAO",
         {"cboEstoqueEntradaPadrao"}},
        {"cdsTabelasPreco", "TBD_TabelasPrecos.SQLListaTabelasPreco", nullptr, 0, "TDESCRICAO",
         {"cboTabelaPrecoPadrao"}},
        {"cdsGrupoContaVendas", "TBD_GrupoConta.SQLListaGrupoConta", ParametroTipo, TCredito, "GRUPOCONTA",
         {"cboGrupoContaPadraoVendas"}},
        {"cdsContasEmailAniversario", "TBD_ContasEMail.SQLListaContasEmail", nullptr, 0, "TDESCRICAO",
         {"cboContaEmailClientes"}},
        {"cdsGrupoContaCompras", "TBD_GrupoConta.SQLListaGrupoConta", ParametroTipo, TDebito, "GRUPOCONTA",
         {"cboGrupoContaPadraoCompras"}},
        {"cdsFornecedores", "TBD_CadastroEntidade.SQLListaFornecedores", nullptr, 0, "DESCRICAO", {"cboEntidadeMultas"}},
        {"cdsMoedas", "TBD_Moedas.SQLListaMoedas", nullptr, 0, "TDESCRICAO", {"cboMoedaPadrao"}},
    };
    return listas;
}

// The taxi hours, in the order they are checked: Bandeira I weekdays from
// and to, Saturday from and to, then Bandeira II the same.
const char *const horasTaxi[][2] = {
    {"edtTaxiBISegSexDas", "NTAXI_BI_SEGASEX_DAS"},   {"edtTaxiBISegSexAte", "NTAXI_BI_SEGASEX_ATE"},
    {"edtTaxiBISabadoDas", "NTAXI_BI_SABADO_DAS"},    {"edtTaxiBISabadoAte", "NTAXI_BI_SABADO_ATE"},
    {"edtTaxiBIISegSexDas", "NTAXI_BII_SEGASEX_DAS"}, {"edtTaxiBIISegSexAte", "NTAXI_BII_SEGASEX_ATE"},
    {"edtTaxiBIISabadoDas", "NTAXI_BII_SABADO_DAS"},  {"edtTaxiBIISabadoAte", "NTAXI_BII_SABADO_ATE"},
};

} // namespace

// Links each control name to a dataset name from abas and a field of it. The constructor walks the
// table once, so a new setting needs a control in the form and a line here, without further
// binding code.
const QList<VinculoConfiguracao> &VinculosConfiguracoes()
{
    static const QList<VinculoConfiguracao> vinculos{
        {"cboContaEmailClientes", "cdsConfiguracaoCadastros", "NNCHCONTA_EMAIL_RELAC_CLIENTE"},
        {"memEmailAniversario", "cdsConfiguracaoCadastros", "MEMAIL_ANIVERSARIO_CLIENTE"},
        {"chkCPFCNPJObrigatorio", "cdsConfiguracaoCadastros", "LCPF_CNPJ_OBRIGATORIO"},
        {"chkRGIEObrigatorio", "cdsConfiguracaoCadastros", "LRG_IE_OBRIGATORIO"},
        {"chkTelefoneObrigatorio", "cdsConfiguracaoCadastros", "LTELEFONE_OBRIGATORIO"},
        {"chkEmailObrigatorio", "cdsConfiguracaoCadastros", "LEMAIL_OBRIGATORIO"},

        {"cboCondPagPadraoReceber", "cdsConfiguracaoFinanceiro", "NCHCOND_PAG_PADRAO_RECEBER"},
        {"cboTipoPagChequesRecebidos", "cdsConfiguracaoFinanceiro", "ntipopagamentochequesrecebidos"},
        {"chkCRCompetenciaMesAnterior", "cdsConfiguracaoFinanceiro", "LCR_COMPETENCIA_MES_ANTERIOR"},
        {"chkCRSelecionarCBPagamento", "cdsConfiguracaoFinanceiro", "LCR_SELECIONAR_CB_PAGAMENTO"},
        {"cboCondPagPadraoPagar", "cdsConfiguracaoFinanceiro", "NCHCOND_PAG_PADRAO_PAGAR"},
        {"cboTipoPagChequesEmitidos", "cdsConfiguracaoFinanceiro", "ntipopagamentochequesemitidos"},
        {"cboTipoPagPadraoComissao", "cdsConfiguracaoFinanceiro", "NTIPOPAGAMENTOPADRAO_COMISSAO"},
        {"chkCPCompetenciaMesAnterior", "cdsConfiguracaoFinanceiro", "LCP_COMPETENCIA_MES_ANTERIOR"},
        {"chkCPSelecionarCBPagamento", "cdsConfiguracaoFinanceiro", "LCP_SELECIONAR_CB_PAGAMENTO"},
        {"edtQtdCasasDecimais", "cdsConfiguracaoFinanceiro", "NQTDCASASDECIMAIS"},
        {"cboTipoPagTaxaOpBancarias", "cdsConfiguracaoFinanceiro", "NTIPOPAGAMENTOTAXAOP_BANCARIAS"},
        {"cboMoedaPadrao", "cdsConfiguracaoFinanceiro", "NCHMOEDA_PADRAO"},

        {"edtHoraNoturnaEquivalente", "cdsConfiguracaoFuncionarios", "NHORA_NOTURNA_EQUIVALENTE"},
        {"edtAdicionalHoraNoturna", "cdsConfiguracaoFuncionarios", "NADICIONAL_HORA_NOTURNA"},
        {"edtDiaInicioPeriodo", "cdsConfiguracaoFuncionarios", "NDIAINICIOPERIODO"},
        {"chkControlarHoraExtraIntervalo", "cdsConfiguracaoFuncionarios", "LCONTROLAR_HORAEXTRA_INTERVALO"},
        {"edtQtdMesesBancoHoras", "cdsConfiguracaoFuncionarios", "NQTD_MESES_BANCO_HORAS"},
        {"edtAnoInicioBancoHoras", "cdsConfiguracaoFuncionarios", "NANO_INICIO_BANCO_HORAS"},
        {"edtMesesInicioBancoHoras", "cdsConfiguracaoFuncionarios", "NMESES_INICIO_BANCO_HORAS"},
        {"edtMotivoMarcacaoSaidaInt", "cdsConfiguracaoFuncionarios", "TMOTIVO_MARCACAO_SAIDA_INT"},
        {"edtMotivoMarcacaoRetornoInt", "cdsConfiguracaoFuncionarios", "TMOTIVO_MARCACAO_RETORNO_INT"},
        {"edtMotivoMarcacaoEntrada", "cdsConfiguracaoFuncionarios", "TMOTIVO_MARCACAO_ENTRADA"},
        {"edtMotivoMarcacaoSaida", "cdsConfiguracaoFuncionarios", "TMOTIVO_MARCACAO_SAIDA"},
        {"chkUsarMarcacaoPlanilhaViagem", "cdsConfiguracaoFuncionarios", "LUSAR_MARCACAO_PLANILHA_VIAGEM"},
        {"chkFechamentoComissaoMensal", "cdsConfiguracaoFuncionarios", "LFECHAMENTOCOMISSAO_MENSAL"},
        {"chkComissaoAbaterFaltas", "cdsConfiguracaoFuncionarios", "LCOMISSAO_ABATERFALTAS"},
        {"cboContaEmailFuncionarios", "cdsConfiguracaoFuncionarios", "NNCHCONTA_EMAIL"},
        {"edtDestEmailDocsVencFunc", "cdsConfiguracaoFuncionarios", "TDEST_EMAIL_DOCS_VENC_FUNC"},
        {"edtSuspenderAposAdvertencias", "cdsConfiguracaoFuncionarios", "NSUSPENDER_APOS_ADVERTENCIAS"},

        {"chkInformarKmLancDespesa", "cdsConfiguracaoFrota", "LINFORMAR_KM_LANC_DESPESA"},
        {"cboEntidadeMultas", "cdsConfiguracaoFrota", "NCHENTIDADE_MULTAS"},
        {"chkTaxi", "cdsConfiguracaoFrota", "LTAXI"},
        {"edtTaxiValorBandeirada", "cdsConfiguracaoFrota", "NTAXI_VALOR_BANDEIRADA"},
        {"edtTaxiValorHoraParada", "cdsConfiguracaoFrota", "NTAXI_VALOR_HORAPADA"},
        {"edtTaxiBISegSexDas", "cdsConfiguracaoFrota", "NTAXI_BI_SEGASEX_DAS"},
        {"edtTaxiBISegSexAte", "cdsConfiguracaoFrota", "NTAXI_BI_SEGASEX_ATE"},
        {"edtTaxiBISabadoDas", "cdsConfiguracaoFrota", "NTAXI_BI_SABADO_DAS"},
        {"edtTaxiBISabadoAte", "cdsConfiguracaoFrota", "NTAXI_BI_SABADO_ATE"},
        {"edtTaxiBIValor", "cdsConfiguracaoFrota", "NTAXI_BI_VALOR"},
        {"edtTaxiBIISegSexDas", "cdsConfiguracaoFrota", "NTAXI_BII_SEGASEX_DAS"},
        {"edtTaxiBIISegSexAte", "cdsConfiguracaoFrota", "NTAXI_BII_SEGASEX_ATE"},
        {"edtTaxiBIISabadoDas", "cdsConfiguracaoFrota", "NTAXI_BII_SABADO_DAS"},
        {"edtTaxiBIISabadoAte", "cdsConfiguracaoFrota", "NTAXI_BII_SABADO_ATE"},
        {"edtTaxiBIIValor", "cdsConfiguracaoFrota", "NTAXI_BII_VALOR"},
        {"cboContaEmailFrota", "cdsConfiguracaoFrota", "NNCHCONTA_EMAIL"},
        {"edtDestEmailManutFrota", "cdsConfiguracaoFrota", "TDEST_EMAIL_MANUT_FROTA"},
        {"cboContaEmailOrcamento", "cdsConfiguracaoFrota", "NNCHCONTA_EMAIL_ORCAMENTO"},
        {"cboContaEmailVouchers", "cdsConfiguracaoFrota", "NCHCONTA_EMAIL_REM_VOUCHERS"},
        {"edtDestEmailControleVoucher", "cdsConfiguracaoFrota", "TDEST_EMAIL_CONTROLE_VOUCHER"},
        {"chkRotaEvitarRodovias", "cdsConfiguracaoFrota", "LROTA_EVITAR_RODOVIAS"},
        {"chkRotaEvitarPedagios", "cdsConfiguracaoFrota", "LROTA_EVITAR_PEDAGIOS"},
        {"chkRotaMenorDistancia", "cdsConfiguracaoFrota", "LROTA_MENOR_DISTANCIA"},
        {"edtEntidadePrecosTabelado", "cdsConfiguracaoFrota", "TENTIDADE_PRECOS_TABELADO"},
        {"edtQtdDiasValidadeOrcViagem", "cdsConfiguracaoFrota", "NQTD_DIAS_VALIDADE_ORC_VIAGEM"},
        {"edtValorMinimoViagemFila", "cdsConfiguracaoFrota", "NVALOR_MINIMO_VIAGEM_FILA"},
        {"chkQuitarContaViagem", "cdsConfiguracaoFrota", "LQUITAR_CONTA_VIAGEM"},
        {"chkLancarFinanceiroMotorista", "cdsConfiguracaoFrota", "LLANCAR_FINANCEIRO_MOTORISTA"},
        {"chkConsiderarPedagioViagem", "cdsConfiguracaoFrota", "LCONSIDERAR_PEDAGIO_VIAGEM"},
        {"chkControlarPeriodoPlanilha", "cdsConfiguracaoFrota", "LCONTROLAR_PERIODO_PLANILHA"},
        {"chkFilaPlanilhaManual", "cdsConfiguracaoFrota", "LFILA_PLANILHA_MANUAL"},
        {"chkInformarUFCidViagem", "cdsConfiguracaoFrota", "LINFORMAR_UF_CID_VIAGEM"},
        {"chkAgendamentoMarcadorManual", "cdsConfiguracaoFrota", "LAGENDAMENTO_MARCADOR_MANUAL"},
        {"chkBaseComissaoVlLiq", "cdsConfiguracaoFrota", "LBASE_COMISSAO_VL_LIQ"},
        {"chkValorLiquidoPlanilha", "cdsConfiguracaoFrota", "LVALOR_LIQUIDO_PLANILHA"},
        {"chkEnviarEmailManutencao", "cdsConfiguracaoFrota", "LENVIAR_EMAIL_MANUTENCAO"},

        {"cboImpComprovanteViagem", "cdsConfiguracaoImpressoras", "NCHIMP_COMPROVANTE_VIAGEM"},
        {"cboImpOrcamentoViagem", "cdsConfiguracaoImpressoras", "NCHIMP_ORCAMENTO_VIAGEM"},
        {"cboImpCupomDesconto", "cdsConfiguracaoImpressoras", "NCHIMP_CUPOM_DESCONTO"},
        {"cboImpCupomBrindes", "cdsConfiguracaoImpressoras", "NCHIMP_CUPOM_BRINDES"},

        {"cboEstoqueEntradaPadrao", "cdsConfiguracaoEstoque", "NCHSUBESTOQUE_PADRAO"},

        {"chkQuitarContaPedidoVenda", "cdsConfiguracaoVendas", "LQUITAR_CONTA_PEDIDO_VENDA"},
        {"chkImprimirPedidoImpCupom", "cdsConfiguracaoVendas", "LIMPRIMIR_PEDIDO_IMP_CUPOM"},
        {"chkDadosVeiculoPedido", "cdsConfiguracaoVendas", "LDADOS_VEICULO_PEDIDO"},
        {"chkInformarInstaladorItem", "cdsConfiguracaoVendas", "LINFORMAR_INSTALADOR_ITEM"},
        {"cboTabelaPrecoPadrao", "cdsConfiguracaoVendas", "NCHTABELA_PRECO_PADRAO"},
        {"cboGrupoContaPadraoVendas", "cdsConfiguracaoVendas", "NCHGRUPOCONTA_VENDAS"},

        {"cboGrupoContaPadraoCompras", "cdsConfiguracaoCompras", "NCHGRUPOCONTA_COMPRAS"},
    };
    return vinculos;
}

// The live form of a DefinicaoLista. Each one is held by a unique_ptr in m_listas, so its address
// stays the same while the vector grows and the buttons can keep plain pointers to it.
struct TfrmConfiguracoes::Lista
{
    // Owned by the form as its parent, not by this struct.
    TOrvikClientDataSet *dados = nullptr;
    QString campoTexto;
    QList<QComboBox *> combos;
};

// The order matters: datasets are created, connected and opened, the boxes are filled, and only
// then are the controls bound, since a box can show a stored key only once it has the matching
// item. The signals are connected near the end, so the setup does not run the handlers.
TfrmConfiguracoes::TfrmConfiguracoes(QWidget *AOwner)
    : QDialog(AOwner), ui(std::make_unique<Ui::TfrmConfiguracoes>()), m_cadastro(std::make_unique<TConsulta>())
{
    ui->setupUi(this);
    // Without a data module or an instance the company is 0.
    const int empresa = dm && dm->Instancia() ? dm->Instancia()->InformacoesEmpresa.Codigo : 0;
    for (const Aba &aba : abas) {
        auto *dados = new TOrvikClientDataSet(this);
        dados->setObjectName(QLatin1String(aba.dataSet));
        dados->SetClasseMetodoServidor(QLatin1String(aba.consulta));
        // Set once for the life of the form; vincularAba later attaches the datasets with an empty
        // parameter list.
        dados->Parametros().ParamByName(QLatin1String(ParametroEmpresa)) =
            AddParamInt(QLatin1String(ParametroEmpresa), empresa);
        m_dados.append(dados);
    }
    // Three tabs have checks. They run inside the save, just before the record is posted, and an
    // exception from them stops it.
    dadosDaAba(abaFinanceiro)->BeforePost = [this](TClientDataSet &d) { validarFinanceiro(d); };
    dadosDaAba(abaFuncionarios)->BeforePost = [this](TClientDataSet &d) { validarFuncionarios(d); };
    dadosDaAba(abaFrota)->BeforePost = [this](TClientDataSet &d) { validarFrota(d); };
    criarListas();
    // Called once the tab and lookup datasets all exist as children of the form, and before the
    // first of them is opened.
    CriarConexoesFormulario(this);

    // The page is set before currentChanged is connected, so the first tab is attached by the
    // direct call below.
    ui->pgcConfiguracoes->setCurrentIndex(0);
    vincularAba();
    for (const auto &lista : m_listas)
        lista->dados->Open();
    // An empty argument fills the boxes from the rows just opened, without asking the server
    // again.
    releerListas({});

    // One binding per tab's record, made once its lists are filled so that
    // the boxes show the record's choices.
    for (TOrvikClientDataSet *dados : std::as_const(m_dados))
        m_vinculos.append(new VinculoEditores(dados, this));
    for (const VinculoConfiguracao &v : VinculosConfiguracoes()) {
        QWidget *controle = findChild<QWidget *>(QLatin1String(v.controle));
        // A name in the table that does not match the form stops the dialog from opening, so a
        // renamed control is noticed at once.
        if (!controle)
            throw Exception(QStringLiteral("O controle '%1' não existe na tela de configurações.").arg(QLatin1String(v.controle)));
        // The position of the dataset name in abas gives the binding to use: cdsConfiguracaoFrota
        // is at 3, so its controls go to m_vinculos[3]. The name must therefore be one of those in
        // abas.
        const int aba = int(std::find_if(std::begin(abas), std::end(abas),
                                         [&](const Aba &a) { return qstrcmp(a.dataSet, v.dataSet) == 0; })
                            - std::begin(abas));
        m_vinculos[aba]->vincular(controle, QLatin1String(v.campo));
    }
    criarBotoes();
    // These three boxes can open a picker when they receive focus; eventFilter handles it.
    for (QComboBox *picker : {ui->cboGrupoContaPadraoVendas, ui->cboGrupoContaPadraoCompras, ui->cboEstoqueEntradaPadrao})
        picker->installEventFilter(this);

    connect(ui->btnAlterar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnAlterarClick(); }); });
    connect(ui->btnGravar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnGravarClick(); }); });
    connect(ui->btnCancelar, &QPushButton::clicked, this, [this] { ExecutarEntrada([this] { btnCancelarClick(); }); });
    // The handler is given the index of the new tab, while m_abaAtual still holds the one being
    // left.
    connect(ui->pgcConfiguracoes, &QTabWidget::currentChanged, this,
            [this](int aba) { ExecutarEntrada([this, aba] { pgcConfiguracoesChange(aba); }); });
    atualizarBotoes(false);
}

// Defined here because both the Ui class and Lista are complete only in this file.
TfrmConfiguracoes::~TfrmConfiguracoes() = default;

// Creates the lookup datasets and finds their boxes, without opening or filling anything. The
// order of definicoesListas becomes the order of m_listas and so the order of opening.
void TfrmConfiguracoes::criarListas()
{
    for (const DefinicaoLista &d : definicoesListas()) {
        auto lista = std::make_unique<Lista>();
        lista->dados = new TOrvikClientDataSet(this);
        lista->dados->setObjectName(QLatin1String(d.dataSet));
        lista->dados->SetClasseMetodoServidor(QLatin1String(d.consulta));
        // Some queries take no parameter, and for them none is added.
        if (d.parametro)
            lista->dados->Parametros().ParamByName(QLatin1String(d.parametro)) =
                AddParamInt(QLatin1String(d.parametro), d.valor);
        lista->campoTexto = QLatin1String(d.campoTexto);
        for (const QString &nome : d.combos) {
            // The names in the table must match combo boxes of the form.
            auto *combo = findChild<QComboBox *>(nome);
            LimparComDelete(combo);
            lista->combos.append(combo);
        }
        m_listas.push_back(std::move(lista));
    }
}

// Refills the boxes of the given lists, reading them from the server first. An empty argument
// means all the lists, refilled from the rows already loaded.
void TfrmConfiguracoes::releerListas(const QList<Lista *> &listas)
{
    QList<Lista *> todas;
    for (const auto &lista : m_listas)
        todas.append(lista.get());
    for (Lista *lista : listas.isEmpty() ? todas : listas) {
        // The given lists may have changed in another form, so their rows are fetched anew before
        // the boxes are filled.
        if (!listas.isEmpty())
            RefreshDataSet(lista->dados, true);
        for (QComboBox *combo : std::as_const(lista->combos))
            PreencherComboLista(combo, *lista->dados, QLatin1String(CampoChave), lista->campoTexto);
    }
    // The refilled boxes show the records' choices again.
    for (VinculoEditores *vinculo : std::as_const(m_vinculos))
        vinculo->atualizarEditores();
}

// Pairs each button with the entry it opens and the lists to read again afterwards. An entry that
// is not available arrives empty, and ligarBotao then disables the button.
void TfrmConfiguracoes::criarBotoes()
{
    // Finds a list by its dataset's name. The result is dereferenced directly, so the name has to
    // be one from definicoesListas.
    const auto lista = [this](const char *nome) {
        return std::find_if(m_listas.begin(), m_listas.end(),
                            [nome](const auto &l) { return l->dados->objectName() == QLatin1String(nome); })
            ->get();
    };
    Lista *tiposCredito = lista("cdsTiposPagamentoCredito");
    Lista *tiposDebito = lista("cdsTiposPagamentoDebito");
    Lista *condicoesCredito = lista("cdsCondicoesPagamentoCredito");
    Lista *condicoesDebito = lista("cdsCondicoesPagamentoDebito");
    Lista *gruposVendas = lista("cdsGrupoContaVendas");
    Lista *gruposCompras = lista("cdsGrupoContaCompras");
    Lista *impressoras = lista("cdsImpressorasNF");

    const auto contasEmail = EntradaDisponivel(&TMetodosCadastros::CadastroContasEMail);
    // The same accounts feed three separate datasets, one for each group of boxes, so all three
    // are read again.
    ligarBotao(ui->btnContasEmail, contasEmail,
               {lista("cdsContasEmailAniversario"), lista("cdsContasEmailFuncionarios"), lista("cdsContasEmailFrota")});
    const auto tiposPagamento = EntradaDisponivel(&TMetodosFinanceiro::AbrirTiposPagamento);
    // The registry holds types of both directions, so the credit and the debit lists are both
    // refreshed.
    ligarBotao(ui->btnAdicionarTipoPagamento, tiposPagamento, {tiposCredito, tiposDebito});
    ligarBotao(ui->btnAdicionarTipoPagamento2, tiposPagamento, {tiposCredito, tiposDebito});
    ligarBotao(ui->btnAdicionarTipoPagamento3, tiposPagamento, {tiposDebito});
    ligarBotao(ui->BitBtn1, tiposPagamento, {tiposDebito});
    const auto condicoes = EntradaDisponivel(&TMetodosFinanceiro::CondicoesPagamento);
    ligarBotao(ui->btnAdicionarCondPagamento, condicoes, {condicoesCredito, condicoesDebito});
    ligarBotao(ui->btnAdicionarCondPagamento2, condicoes, {condicoesCredito, condicoesDebito});
    const auto moedas = EntradaDisponivel(&TMetodosFinanceiro::CadastroMoedas);
    // This entry takes arguments and needs a wrapper. The wrapper is made only when the entry
    // exists; made regardless, it would be a non-empty function and the button would stay enabled.
    ligarBotao(ui->btnCadastroMoedas, moedas ? std::function<void()>([moedas] { moedas(0, true); }) : nullptr, {});
    const auto fornecedores = EntradaDisponivel(&TMetodosCadastros::CadastroFornecedores);
    ligarBotao(ui->btnAdicionarFornecedorMultas, fornecedores, {lista("cdsFornecedores")});
    // This library's own registry, through its own record as any caller.
    const auto perfis = EntradaDisponivel(&TMetodosConfiguracoes::ConfiguracoesImpressorasNF);
    // Four buttons, one beside each printer box, share one entry and one list, so a new profile
    // shows up in all four boxes.
    for (QPushButton *botao : {ui->btnAdicionarImpressoraNF, ui->btnAdicionarImpressoraNF2, ui->btnAdicionarImpressoraNF3,
                               ui->btnAdicionarImpressoraNF4})
        ligarBotao(botao, perfis, {impressoras});
    ligarBotao(ui->btnCadastroEstoque, EntradaDisponivel(&TMetodosEstoque::CadastroEstoques), {});
    ligarBotao(ui->btnTabelasPreco, EntradaDisponivel(&TMetodosVendas::CadastroTabelasPrecos),
               {lista("cdsTabelasPreco")});
    const auto grupos = EntradaDisponivel(&TMetodosFinanceiro::AbrirGrupoContas);
    // One registry serves sales and purchases, so either button refreshes the groups of both tabs.
    ligarBotao(ui->btnGrupoContaVendas, grupos, {gruposVendas, gruposCompras});
    ligarBotao(ui->btnGrupoContaCompras, grupos, {gruposVendas, gruposCompras});
}

// Enables the button when there is something to open, and makes a click open it and then re-read
// the lists.
void TfrmConfiguracoes::ligarBotao(QPushButton *botao, std::function<void()> abrir, const QList<Lista *> &listas)
{
    // A form its module does not offer yet leaves the button off.
    botao->setEnabled(bool(abrir));
    if (!abrir)
        return;
    // The function and the list pointers are copied into the handler, as the arguments are gone by
    // the time of the click. The pointers stay valid because the form owns the lists.
    connect(botao, &QPushButton::clicked, this, [this, abrir = std::move(abrir), listas] {
        ExecutarEntrada([&] {
            // The lists are re-read after this call returns; if it throws, they are left as they
            // were.
            abrir();
            releerListas(listas);
        });
    });
}

TOrvikClientDataSet *TfrmConfiguracoes::dadosDaAba(int aba) const
{
    return m_dados.at(aba);
}

// True while the attached tab's record is being changed or inserted; with no dataset attached yet
// it is false.
bool TfrmConfiguracoes::editando() const
{
    const TOrvikClientDataSet *dados = m_cadastro->CDS();
    return dados && (dados->State() == dsEdit || dados->State() == dsInsert);
}

// Attaches m_cadastro to the dataset of m_abaAtual, so the buttons act on the tab in view.
void TfrmConfiguracoes::vincularAba()
{
    // A record in edit keeps its attachment; otherwise Gravar and Cancelar would act on another
    // tab's record.
    if (m_cadastro->CDS() && editando())
        return;
    const Aba &aba = abas[m_abaAtual];
    // The dataset already carries the company parameter from the constructor, hence the empty list
    // here.
    m_cadastro->ConectarTabela(QLatin1String(aba.consulta), {}, false, false, dadosDaAba(m_abaAtual));
    atualizarBotoes(false);
}

// Sets the three buttons and the panel groups from the edit state of the attached record. With
// releitura set, the record is also read again, but not while it is in edit, where that would
// disturb what the user typed.
void TfrmConfiguracoes::atualizarBotoes(bool releitura)
{
    TOrvikClientDataSet *dados = m_cadastro->CDS();
    if (!dados || !dados->Active())
        return;
    const bool edita = editando();
    // There is nothing to edit without the company's settings row.
    ui->btnAlterar->setEnabled(!edita && !dados->IsEmpty());
    ui->btnGravar->setEnabled(edita);
    ui->btnCancelar->setEnabled(edita);
    if (!edita && releitura)
        m_cadastro->Refresh();
    // A group takes input if its tab is exempt from the rule or is the one in edit. While Frota
    // (3) is edited, its panels are enabled, those of Cadastros (0) are not, and Vendas (6) and
    // Compras (7) stay enabled as they always are.
    for (int i = 0; i < m_dados.size(); ++i) {
        auto *grupo = findChild<GrupoPaineisRecolhiveis *>(QLatin1String(abas[i].grupo));
        grupo->setConteudoHabilitado(!abas[i].soEditando || (edita && i == m_abaAtual));
    }
}

// The record enters edit before the buttons are updated, because atualizarBotoes reads its state.
void TfrmConfiguracoes::btnAlterarClick()
{
    m_cadastro->Alterar();
    atualizarBotoes();
}

void TfrmConfiguracoes::btnCancelarClick()
{
    m_cadastro->Cancelar();
    atualizarBotoes();
}

// Saves the tab and reloads the session. If a check or the server refuses, the exception leaves
// here, the record stays in edit and the session keeps its settings.
void TfrmConfiguracoes::btnGravarClick()
{
    m_cadastro->Gravar();
    atualizarBotoes();
    // Every setting the session keeps is read again.
    const TInformacoesUsuarioLogado *usuario = dm->Instancia() ? dm->Instancia()->InformacoesUsuario() : nullptr;
    // With no user logged in the instance is loaded for user 0.
    TInstancia::CarregarInstancia(usuario ? usuario->Codigo() : 0);
}

// Settles the tab being left before the new one is attached. The widget already shows the new page
// by then, so a failed save has to bring the old page back.
void TfrmConfiguracoes::pgcConfiguracoesChange(int aba)
{
    const int anterior = m_abaAtual;
    // No change of tab means there is nothing to settle or attach.
    if (aba == anterior)
        return;
    if (editando()) {
        // The ampersand in a tab caption marks its shortcut key, so it is removed for the message:
        // &Frota reads Frota.
        const QString titulo = ui->pgcConfiguracoes->tabText(anterior).remove(QLatin1Char('&'));
        if (TMensagens::Questionar(QStringLiteral("Deseja salvar as alterações ocorridas na aba ") + titulo
                                       + QStringLiteral("?"),
                                   QStringLiteral("Gravar"))) {
            // Cleared first, so that a field refused in an earlier save is not given the focus if
            // this one fails for another reason.
            m_campoRecusado = nullptr;
            try {
                btnGravarClick();
            } catch (...) {
                // A record that could not be saved stays in edit on its own
                // tab, with a setting the checks refused in focus.
                const QSignalBlocker bloqueio(ui->pgcConfiguracoes);
                // With signals blocked this does not call the handler again. m_abaAtual has not
                // changed yet, so page and record agree once more.
                ui->pgcConfiguracoes->setCurrentIndex(anterior);
                Foco(m_campoRecusado);
                // Passed on so that the message reaches the user and the two lines that attach the
                // new tab are not run.
                throw;
            }
        } else {
            btnCancelarClick();
        }
    }
    // Set before vincularAba, which picks the dataset by this index, and reached only once the old
    // record is saved or cancelled.
    m_abaAtual = aba;
    vincularAba();
}

// Refuses a value: opens the panels around the control, focuses it and aborts the save with the
// message.
void TfrmConfiguracoes::recusar(QWidget *campo, const QString &mensagem)
{
    // Kept for pgcConfiguracoesChange. When the save was started by leaving the tab, the control
    // is on a hidden page at this point and gets its focus again after the page is back.
    m_campoRecusado = campo;
    // A field of a collapsed panel is hidden: its panel opens first.
    for (QWidget *w = campo->parentWidget(); w; w = w->parentWidget()) {
        // The walk goes up to the top of the form, so nested panels are all expanded.
        if (auto *painel = qobject_cast<PainelRecolhivel *>(w))
            painel->setRecolhido(false);
    }
    Foco(campo);
    TMensagens::Abortar(mensagem);
}

// Checks the decimal places and tidies the two default payment conditions. It changes the record
// being posted, so the cleared fields are saved with it.
void TfrmConfiguracoes::validarFinanceiro(TClientDataSet &dados)
{
    // The lowest accepted value is 2: a 1 is refused and a 2 passes.
    if (dados.FieldByName(QLatin1String(CampoCasasDecimais))->AsInteger() < 2)
        recusar(ui->edtQtdCasasDecimais, QStringLiteral("A quantidade de casas decimais deve ser maior ou igual à 2."));
    // No default condition is null, never 0.
    for (const char *nome : {CampoCondicaoPagar, CampoCondicaoReceber}) {
        TField *campo = dados.FieldByName(QLatin1String(nome));
        // A field that is already null is left alone, so it does not count as changed.
        if (!campo->IsNull() && campo->AsInteger() == 0)
            campo->Clear();
    }
}

// Requires a start day other than 0 and a night bonus that is not negative; a bonus of exactly 0
// is accepted.
void TfrmConfiguracoes::validarFuncionarios(TClientDataSet &dados)
{
    if (dados.FieldByName(QLatin1String(CampoDiaInicioPeriodo))->AsInteger() == 0)
        recusar(ui->edtDiaInicioPeriodo, QStringLiteral("Favor Informar o dia inicial para cálculo de horário de trabalho."));
    if (dados.FieldByName(QLatin1String(CampoAdicionalNoturno))->AsFloat() < 0)
        recusar(ui->edtAdicionalHoraNoturna,
                QStringLiteral("O percentual de adicional noturno não pode ser menor que 0 (zero)."));
}

// Checks the eight taxi hours in table order and stops at the first bad one, since recusar does
// not return.
void TfrmConfiguracoes::validarFrota(TClientDataSet &dados)
{
    for (const auto &[controle, campo] : horasTaxi) {
        const double hora = dados.FieldByName(QLatin1String(campo))->AsFloat();
        // Both ends are accepted and fractions are allowed: 0, 7.5 and 24 pass, while 24.5 and -1
        // are refused.
        if (hora < 0 || hora > 24)
            recusar(findChild<QWidget *>(QLatin1String(controle)), QStringLiteral("Hora inválida. Valor válido: de 0 até 24."));
    }
}

// Opens a picker when one of the three watched boxes gains focus during an edit. Outside an edit
// nothing is opened, because there would be no record to write the choice to.
bool TfrmConfiguracoes::eventFilter(QObject *alvo, QEvent *evento)
{
    if (evento->type() == QEvent::FocusIn && editando()) {
        if (alvo == ui->cboGrupoContaPadraoVendas)
            ExecutarEntrada([this] { selecionarGrupoConta(ui->cboGrupoContaPadraoVendas, "NCHGRUPOCONTA_VENDAS", TCredito); });
        else if (alvo == ui->cboGrupoContaPadraoCompras)
            ExecutarEntrada(
                [this] { selecionarGrupoConta(ui->cboGrupoContaPadraoCompras, "NCHGRUPOCONTA_COMPRAS", TDebito); });
        else if (alvo == ui->cboEstoqueEntradaPadrao)
            ExecutarEntrada([this] { selecionarSubEstoque(); });
    }
    // The event is handed on in every case, so the box still handles its focus as usual.
    return QDialog::eventFilter(alvo, evento);
}

// Lets the user pick an account group of the given operation type, for the given field of the
// attached tab's record.
void TfrmConfiguracoes::selecionarGrupoConta(QComboBox *combo, const char *campo, int tipoOperacao)
{
    // Without the financial module's picker the box is an ordinary list.
    if (!EntradaDisponivel(&TMetodosFinanceiro::ObterGrupoConta))
        return;
    // The field comes from the attached dataset, which is that of the current tab, so the box must
    // be on that page.
    SelecionarGrupoConta(combo, *m_cadastro->CDS()->FieldByName(QLatin1String(campo)),
                         static_cast<TTipoOperacao>(tipoOperacao), true);
}

// Opens the stock picker on the key now stored and writes the answer to the record. Where the
// module does not offer the picker, the box works as a plain list.
void TfrmConfiguracoes::selecionarSubEstoque()
{
    const auto selecionar = EntradaDisponivel(&TMetodosEstoque::SelecionarSubEstoque);
    if (!selecionar)
        return;
    TField *campo = m_cadastro->CDS()->FieldByName(QStringLiteral("NCHSUBESTOQUE_PADRAO"));
    const int chave = selecionar(0, campo->AsInteger(), true);
    // A result of 0 means no substock, and is stored as null instead of as key 0.
    if (chave != 0)
        campo->SetAsInteger(chave);
    else
        campo->Clear();
    // Focus goes to the box's parent, so that entering the box again raises a new focus event and
    // opens the picker again.
    Foco(ui->cboEstoqueEntradaPadrao->parentWidget());
}

// Collapses the panels the first time the dialog is shown. Later shows leave them as the user
// arranged them.
void TfrmConfiguracoes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_mostrado)
        return;
    m_mostrado = true;
    // Goes through indexes 0 to 6, which leaves the group of index 7, cpgCompras, expanded.
    for (int i = 0; i < abasRecolhidas; ++i)
        findChild<GrupoPaineisRecolhiveis *>(QLatin1String(abas[i].grupo))->recolherTodos();
}

// The dialog lives on the stack and exec blocks until it is closed, so the form and the datasets
// it owns are released on return.
void AbrirConfiguracoesGlobais()
{
    ExecutarEntrada([] {
        TfrmConfiguracoes formulario(QApplication::activeWindow());
        formulario.exec();
    });
}
