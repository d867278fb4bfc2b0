/*
 * Shows one invoice on a tabbed form and lets the user change it. The constructor binds the
 * editors to cdsCadastro, connects the table and then builds the item and correction letter lists,
 * the lookup combos, the buttons and the menu. ControlarEdicao turns the signed, transmitted and
 * cancelled flags into what is shown and locked, and passes on to ControlarPaginas, which reads
 * the list of the visible tab and ends in HabilitarBotoes. Menu actions run HabilitarMenu again
 * before they act. Transmitting, cancelling, e-mailing and storing the XML are calls to the
 * server; a completed transmission attempt or cancellation is followed by a fresh read of the
 * invoice.
 */
#include "tfrmnotafiscal.h"
#include "ui_tfrmnotafiscal.h"

#include "impressaonotafiscal.h"
#include "tfrmcartacorrecao.h"
#include "tfrmitensnotafiscal.h"

#include "abrirformulario.h"
#include "acoescadastro.h"
#include "constanteswire.h"
#include "dmbelvane.h"
#include "enderecoregistro.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "listaslugares.h"
#include "modeloconjuntodados.h"
#include "sublistaregistro.h"
#include "ufrmfundo.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjentidades.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {

const QString campoChave = Wire::CampoChave;
const QString campoReferenciada = QStringLiteral("TNFE_REFERENCIADA");
const QString campoEmailDestinatario = QStringLiteral("TDEST_EMAIL");

// Used twice: these fields get the money format, and they start at zero on a new invoice. A total
// added here gets both, but still needs its own pair in the editor table of the constructor.
const char *const camposTotais[] = {"NVALOR_TOTAL_PRODUTOS", "NVALOR_DESCONTO",   "NVALOR_FRETE",  "NVALOR_SEGURO",
                                    "NVALOR_OUTROS",         "NBASE_CALCULO_ICMS", "NVALOR_ICMS",  "NBASE_CALCULO_ST",
                                    "NVALOR_ST",             "NVALOR_II",         "NVALOR_IPI",    "NVALOR_PIS",
                                    "NVALOR_COFINS",         "NVALOR_TOTAL_TRIBUTOS", "NVALOR_TOTAL"};

} // namespace

// The order of the steps matters. Lists and lookups are given cdsCadastro or the sub-list
// datasets, so those come first, and ControlarEdicao runs last, when everything it touches exists.
TfrmNotaFiscal::TfrmNotaFiscal(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro), ui(std::make_unique<Ui::TfrmNotaFiscalCorpo>())
{
    setWindowTitle(QStringLiteral("Nota Fiscal"));
    // The designed body goes on a child widget placed in the base form's panel, because the form
    // itself already carries the standard layout. The panel is its parent and so deletes it.
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    resize(1100, 720);
    // An invoice has no description: its number and recipient say which it is.
    edtDescricao->hide();
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->hide();
    AdicionarAosBotoes(this, ui->btnImprimirDANFE);
    // font() gives a read-only reference, so a copy is changed and set back on the label.
    QFont situacao = ui->lblSituacao->font();
    situacao.setBold(true);
    situacao.setPointSize(situacao.pointSize() + 2);
    ui->lblSituacao->setFont(situacao);

    // Pairs an editor with the field it shows. The prefix of the field name matters too: the loop
    // below picks the typing filter from it, so a numeric field must start with N.
    const struct
    {
        QWidget *editor;
        const char *campo;
    } vinculos[] = {
        {ui->edtChaveAcesso, "TCHAVE_ACESSO"},
        {ui->cboTipoNotaFiscal, "NTIPO_NOTA_FISCAL"},
        {ui->edtModelo, "NMODELO"},
        {ui->edtSerie, "NSERIE"},
        {ui->edtNumero, "NNUMERO"},
        {ui->edtNaturezaOperacao, "TNATUREZA_OPERACAO"},
        {ui->edtDataHoraEmissao, "DDATA_HORA_EMISSAO"},
        {ui->cboTipoEmissao, "NTIPO_EMISSAO"},
        {ui->cboFinalidade, "NFINALIDADE"},
        {ui->cboUF, "NCHESTADO"},
        {ui->edtCodigoMunicipio, "TCODIGO_MUNICIPIO"},
        {ui->edtValorTotalProdutos, "NVALOR_TOTAL_PRODUTOS"},
        {ui->edtValorDesconto, "NVALOR_DESCONTO"},
        {ui->edtValorFrete, "NVALOR_FRETE"},
        {ui->edtValorSeguro, "NVALOR_SEGURO"},
        {ui->edtValorOutros, "NVALOR_OUTROS"},
        {ui->edtBaseCalculoICMS, "NBASE_CALCULO_ICMS"},
        {ui->edtValorICMS, "NVALOR_ICMS"},
        {ui->edtBaseCalculoST, "NBASE_CALCULO_ST"},
        {ui->edtValorST, "NVALOR_ST"},
        {ui->edtValorII, "NVALOR_II"},
        {ui->edtValorIPI, "NVALOR_IPI"},
        {ui->edtValorPIS, "NVALOR_PIS"},
        {ui->edtValorCOFINS, "NVALOR_COFINS"},
        {ui->edtValorTotalTributos, "NVALOR_TOTAL_TRIBUTOS"},
        {ui->edtValorTotal, "NVALOR_TOTAL"},
        {ui->mmoInfoComplementares, "MINFO_COMPLEMENTARES"},
        {ui->mmoInfoAdicionaisFisco, "MINFO_ADICIONAIS_FISCO"},
        {ui->edtCodEmpresa, "NCHEMPRESA"},
        {ui->edtEmitNome, "TEMIT_NOME"},
        {ui->edtEmitFantasia, "TEMIT_FANTASIA"},
        {ui->edtEmitCNPJ, "TEMIT_CNPJ"},
        {ui->edtEmitIE, "TEMIT_IE"},
        {ui->edtEmitIM, "TEMIT_IM"},
        {ui->edtEmitCNAE, "TEMIT_CNAE"},
        {ui->cboEmitRegime, "NEMIT_REGIME"},
        {ui->edtEmitTelefone, "TEMIT_TELEFONE"},
        {ui->cboEmitTipoLogradouro, "NEMIT_TIPO_LOGRADOURO"},
        {ui->edtEmitLogradouro, "TEMIT_LOGRADOURO"},
        {ui->edtEmitNumero, "TEMIT_NUMERO"},
        {ui->edtEmitComplemento, "TEMIT_COMPLEMENTO"},
        {ui->edtEmitCEP, "TEMIT_CEP"},
        {ui->cboEmitPais, "NCHPAIS_EMIT"},
        {ui->cboEmitEstado, "NCHESTADO_EMIT"},
        {ui->cboEmitCidade, "NCHCIDADE_EMIT"},
        {ui->cboEmitBairro, "NCHBAIRRO_EMIT"},
        {ui->edtEmitCodigoMunicipio, "TEMIT_CODIGO_MUNICIPIO"},
        {ui->edtEmitCodigoPais, "TEMIT_CODIGO_PAIS"},
        {ui->edtDestCodigo, "NCHENTIDADE_DEST"},
        {ui->edtDestNome, "TDEST_NOME"},
        {ui->cboDestTipoPessoa, "NDEST_TIPO_PESSOA"},
        {ui->edtDestCPFCNPJ, "TDEST_CPF_CNPJ"},
        {ui->edtDestIE, "TDEST_IE"},
        {ui->edtDestSuframa, "TDEST_INSCRICAO_SUFRAMA"},
        {ui->edtDestEmail, "TDEST_EMAIL"},
        {ui->edtDestTelefone, "TDEST_TELEFONE"},
        {ui->cboDestTipoLogradouro, "NDEST_TIPO_LOGRADOURO"},
        {ui->edtDestLogradouro, "TDEST_LOGRADOURO"},
        {ui->edtDestNumero, "TDEST_NUMERO"},
        {ui->edtDestComplemento, "TDEST_COMPLEMENTO"},
        {ui->edtDestCEP, "TDEST_CEP"},
        {ui->cboDestPais, "NCHPAIS_DEST"},
        {ui->cboDestEstado, "NCHESTADO_DEST"},
        {ui->cboDestCidade, "NCHCIDADE_DEST"},
        {ui->cboDestBairro, "NCHBAIRRO_DEST"},
        {ui->edtDestCodigoMunicipio, "TDEST_CODIGO_MUNICIPIO"},
        {ui->edtDestCodigoPais, "TDEST_CODIGO_PAIS"},
        {ui->edtNFeReferenciada, "TNFE_REFERENCIADA"},
    };
    for (const auto &v : vinculos) {
        Vincular(v.editor, QLatin1String(v.campo));
        auto *edicao = qobject_cast<QLineEdit *>(v.editor);
        // Typing filters go on line edits the user can write in, when the field is numeric.
        // NVALOR_FRETE and NBASE_CALCULO_ST take decimals, NSERIE takes whole numbers, TEMIT_CEP
        // gets no filter because it starts with T, and combos drop out at the cast.
        if (edicao && !edicao->isReadOnly() && v.campo[0] == 'N')
            FiltroNumeros::instalar(edicao, QByteArray(v.campo).startsWith("NVALOR") || QByteArray(v.campo).startsWith("NBASE")
                                                ? FiltroNumeros::Tipo::Decimal
                                                : FiltroNumeros::Tipo::Inteiro);
    }
    ui->edtValorTotal->setStyleSheet(QStringLiteral("color: #006400; font-weight: bold;"));

    // Comes before the lookups, the place lists and the formatting, which all work on this
    // dataset.
    Cadastro().ConectarTabela(QStringLiteral("TBD_NotaFiscal.SQLCadastro"), {AddParamInt(campoChave, 0)}, false, false,
                              cdsCadastro);
    m_itens = new SubListaRegistro(this, QStringLiteral("TBD_ItensNotaFiscal.SQLListaItensNotaFiscal"), ui->grdItens,
                                      {{QStringLiteral("TCODIGO_PRODUTO"), QStringLiteral("Cód. Produto"), 0},
                                       {QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição do produto"), 280},
                                       {QStringLiteral("NVALOR_UNITARIO"), QStringLiteral("Valor unitário"), 0},
                                       {QStringLiteral("NQUANTIDADE"), QStringLiteral("Qtde."), 0},
                                       {QStringLiteral("TUNIDADE_MEDIDA"), QStringLiteral("Unidade"), 0},
                                       {QStringLiteral("SUBTOTAL"), QStringLiteral("Subtotal"), 0},
                                       {QStringLiteral("NVALOR_DESCONTO"), QStringLiteral("Desc. item"), 0},
                                       {QStringLiteral("NVALOR_TOTAL"), QStringLiteral("Valor total"), 0}});
    // The dataset belongs to the sub-list; this is a second pointer to it. While it or
    // cdsCartasCorrecao is null, ControlarEdicao and HabilitarBotoes return at once, so setting
    // both is what lets them work.
    cdsItensNotaFiscal = m_itens->Dados();
    cdsItensNotaFiscal->setObjectName(QStringLiteral("cdsItensNotaFiscal"));
    m_cartas = new SubListaRegistro(this, QStringLiteral("TBD_CartaCorrecaoNFE.SQLListaCartasCorrecaoNFE"),
                                    ui->grdCartasCorrecao,
                                     {{QStringLiteral("NSEQUENCIA"), QStringLiteral("Seq."), 0},
                                      {QStringLiteral("DDATA_HORA_CORRECAO"), QStringLiteral("Data e Hora da Correção"), 0},
                                      {QStringLiteral("NNUMERO"), QStringLiteral("Nº da NFe"), 0},
                                      {QStringLiteral("TCHAVE_ACESSO"), QStringLiteral("Chave de Acesso"), 0}});
    cdsCartasCorrecao = m_cartas->Dados();
    cdsCartasCorrecao->setObjectName(QStringLiteral("cdsCartasCorrecao"));
    // Formats are put on after a reload, since ControlarPaginas reads this list for an invoice
    // later, when its tab shows. Quantity is a plain real number and the other four are money.
    connect(cdsItensNotaFiscal, &TClientDataSet::dadosRecarregados, this, [this] {
        FormatarCampos(CamposDe(cdsItensNotaFiscal, {"NVALOR_UNITARIO", "NVALOR_DESCONTO", "NVALOR_TOTAL", "SUBTOTAL"}),
                       cfDinheiro);
        FormatarCampos(CamposDe(cdsItensNotaFiscal, {"NQUANTIDADE"}), cfReal);
    });
    // Either event can change whether there is a current row: moving in the grid, or a reload that
    // leaves the list empty or fills it.
    for (TOrvikClientDataSet *lista : {cdsItensNotaFiscal, cdsCartasCorrecao}) {
        connect(lista, &TClientDataSet::registroAtualMudou, this, [this] { HabilitarBotoes(); });
        connect(lista, &TClientDataSet::dadosRecarregados, this, [this] { HabilitarBotoes(); });
    }

    // Left out of the required-field check: what the server writes, what an
    // invoice may lack, and the codes the places give.
    ObterCamposSemValidarPreenchimento(
        {ui->edtChaveAcesso, ui->edtDataHoraEmissao, ui->mmoInfoComplementares, ui->mmoInfoAdicionaisFisco,
         ui->edtEmitIM, ui->edtEmitCNAE, ui->edtEmitComplemento, ui->edtDestComplemento, ui->edtDestIE,
         ui->edtDestSuframa, ui->edtEmitCodigoMunicipio, ui->edtEmitCodigoPais, ui->edtDestCodigoMunicipio,
         ui->edtDestCodigoPais, ui->edtCodigoMunicipio, ui->edtNFeReferenciada});

    // Builds, opens and records one lookup combo. The defaults suit lists keyed by IINDICE_ITEM
    // and shown by TDESCRICAO; the states list replaces both and also passes the company's country
    // as a parameter.
    const auto lista = [this](QComboBox *combo, const char *campo, const char *consulta,
                              const QString &texto = QStringLiteral("TDESCRICAO"),
                              const QString &chave = QStringLiteral("IINDICE_ITEM"), const QList<TParam> &parametros = {}) {
        auto *l = new ListaConsulta(combo, cdsCadastro, QLatin1String(campo), QLatin1String(consulta), texto, chave);
        l->abrir(parametros);
        m_listas.append(l);
    };
    lista(ui->cboTipoNotaFiscal, "NTIPO_NOTA_FISCAL", "TBD_NotaFiscal.SQLListaTipoNotaFiscal");
    lista(ui->cboTipoEmissao, "NTIPO_EMISSAO", "TBD_NotaFiscal.SQLListaTipoEmissao");
    lista(ui->cboFinalidade, "NFINALIDADE", "TBD_NotaFiscal.SQLListaFinalidade");
    lista(ui->cboUF, "NCHESTADO", "TBD_Estados.SQLListaEstados", QStringLiteral("TSIGLA"), campoChave,
          {AddParamInt(QStringLiteral("PAIS"), dm->Instancia()->InformacoesEmpresa.ChavePais)});
    lista(ui->cboEmitRegime, "NEMIT_REGIME", "TBD_Empresa.SQLListaCRT");
    lista(ui->cboDestTipoPessoa, "NDEST_TIPO_PESSOA", "TBD_CadastroEntidade.SQLListaTipoPessoa");
    lista(ui->cboEmitTipoLogradouro, "NEMIT_TIPO_LOGRADOURO", "TBD_Bairros.SQLTiposLogradouro");
    lista(ui->cboDestTipoLogradouro, "NDEST_TIPO_LOGRADOURO", "TBD_Bairros.SQLTiposLogradouro");
    // Issuer and recipient each have their own country, state, city and district lists over the
    // same record. The field names passed here keep the two apart, and must follow the order of
    // the combos.
    m_lugaresEmitente = new ListasLugares(
        cdsCadastro, {ui->cboEmitPais, ui->cboEmitEstado, ui->cboEmitCidade, ui->cboEmitBairro}, true,
        QStringLiteral("TSIGLA"),
        {QStringLiteral("NCHPAIS_EMIT"), QStringLiteral("NCHESTADO_EMIT"), QStringLiteral("NCHCIDADE_EMIT"),
         QStringLiteral("NCHBAIRRO_EMIT")});
    m_lugaresDestinatario = new ListasLugares(
        cdsCadastro, {ui->cboDestPais, ui->cboDestEstado, ui->cboDestCidade, ui->cboDestBairro}, true,
        QStringLiteral("TSIGLA"),
        {QStringLiteral("NCHPAIS_DEST"), QStringLiteral("NCHESTADO_DEST"), QStringLiteral("NCHCIDADE_DEST"),
         QStringLiteral("NCHBAIRRO_DEST")});
    m_lugaresEmitente->abrir();
    m_lugaresDestinatario->abrir();
    // A place registered from either side may serve both.
    const struct
    {
        QPushButton *emitente;
        QPushButton *destinatario;
        int nivel;
    } cadastros[] = {{ui->btnCadastrarPaisEmitente, ui->btnCadastrarPaisDestinatario, 0},
                     {ui->btnCadastrarEstadoEmitente, ui->btnCadastrarEstadoDestinatario, 1},
                     {ui->btnCadastrarCidadeEmitente, ui->btnCadastrarCidadeDestinatario, 2},
                     {ui->btnCadastrarBairroEmitente, ui->btnCadastrarBairroDestinatario, 3}};
    // The level is the position of the place in the combo lists above: 0 country, 1 state, 2 city,
    // 3 district. It is copied into the handler because c no longer exists when the click comes.
    for (const auto &c : cadastros) {
        for (QPushButton *botao : {c.emitente, c.destinatario}) {
            connect(botao, &QPushButton::clicked, this, [this, nivel = c.nivel] {
                executar([this, nivel] {
                    ListasLugares::Cadastrar(nivel);
                    m_lugaresEmitente->reler(nivel);
                    m_lugaresDestinatario->reler(nivel);
                });
            });
        }
    }

    // Looks the fields up on every run instead of keeping pointers to them across a reload.
    const auto formatar = [this] {
        QList<TField *> totais;
        for (const char *c : camposTotais)
            totais += CamposDe(cdsCadastro, {c});
        FormatarCampos(totais, cfDinheiro);
        FormatarCampos(CamposDe(cdsCadastro, {"TEMIT_TELEFONE", "TDEST_TELEFONE"}), cfTelefone);
        FormatarCampos(CamposDe(cdsCadastro, {"TEMIT_CNPJ"}), cfCNPJ);
    };
    // Run once for the record already loaded, then again after each reload through the connection
    // below.
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    ColunasGrade({{campoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("NNUMERO"), QStringLiteral("Nº da NF"), 0},
                  {QStringLiteral("NSERIE"), QStringLiteral("Série"), 0},
                  {QStringLiteral("TDEST_NOME"), QStringLiteral("Destinatário"), 260},
                  {QStringLiteral("NVALOR_TOTAL"), QStringLiteral("Valor Total"), 0},
                  {QStringLiteral("TCHAVE_ACESSO"), QStringLiteral("Chave de Acesso da NFe"), 0}});

    // Connects a button to a member function without arguments. The handlers that need an
    // argument, such as the side of a postal code search or new against change for an item, are
    // connected one by one below.
    const auto ligar = [this](QPushButton *botao, auto acao) {
        connect(botao, &QPushButton::clicked, this, [this, acao] { executar([this, acao] { (this->*acao)(); }); });
    };
    DefinirPesquisa([this] { Localizar(); });
    ligar(ui->btnEscolherDestinatario, &TfrmNotaFiscal::EscolherDestinatario);
    ligar(ui->btnEscolherEndereco, &TfrmNotaFiscal::EscolherEnderecoDestinatario);
    ligar(ui->btnExcluirItem, &TfrmNotaFiscal::ExcluirItem);
    ligar(ui->btnImprimirDANFE, &TfrmNotaFiscal::ImprimirDANFE);
    ligar(ui->btnImprimirCCe, &TfrmNotaFiscal::ImprimirCCe);
    connect(ui->btnConsultarCEPEmitente, &QPushButton::clicked, this, [this] { executar([this] { ConsultarCEP(true); }); });
    connect(ui->btnConsultarCEPDestinatario, &QPushButton::clicked, this,
            [this] { executar([this] { ConsultarCEP(false); }); });
    connect(ui->btnInserirItem, &QPushButton::clicked, this, [this] { executar([this] { EditarItem(true); }); });
    connect(ui->btnAlterarItem, &QPushButton::clicked, this, [this] { executar([this] { EditarItem(false); }); });
    connect(ui->btnCadastrarCliente, &QPushButton::clicked, this, [this] {
        executar([] {
            // Both the table of functions and the entry in it may be null; then the click does
            // nothing.
            if (TMetodosCadastros *registros = DllCadastros(); registros && registros->CadastroClientes)
                registros->CadastroClientes();
        });
    });
    // textEdited is sent for the user's typing and not for setText, so the handler can rewrite the
    // text without calling itself again.
    connect(ui->edtNFeReferenciada, &QLineEdit::textEdited, this, [this] { RemoverEspacosReferenciada(); });
    connect(ui->pgcNotaFiscal, &QTabWidget::currentChanged, this, [this] { executar([this] { ControlarPaginas(); }); });
    // The correction text follows the current letter. The reload is connected as well, so that a
    // list that comes back empty clears the text.
    connect(cdsCartasCorrecao, &TClientDataSet::registroAtualMudou, this, [this] { MostrarCorrecao(); });
    connect(cdsCartasCorrecao, &TClientDataSet::dadosRecarregados, this, [this] { MostrarCorrecao(); });

    // Creates a menu item. With a null action the item is left without a handler; the three e-mail
    // items use this, as their handler needs the QAction itself, which exists only after this
    // returns.
    const auto item = [this](const char *nome, const QString &texto, void (TfrmNotaFiscal::*acao)()) {
        return ItemMenu(nome, texto, acao ? std::function<void()>([this, acao] { (this->*acao)(); }) : nullptr);
    };
    auto *separador = new QAction(this);
    separador->setSeparator(true);
    AdicionarAoMenu(this, separador);
    mnuAssinarTransmitir =
        item("mnuAssinarTransmitir", QStringLiteral("Assinar e Transmitir NF-e"), &TfrmNotaFiscal::AssinarTransmitir);
    mnuEnviarEmailNFe = item("mnuEnviarEmailNFe", QStringLiteral("Enviar a NF-e por e-mail"), nullptr);
    mnuEmitirCartaCorrecao = item("mnuEmitirCartaCorrecao", QStringLiteral("Emitir Carta de Correção (CC-e)"),
                                  &TfrmNotaFiscal::EmitirCartaCorrecao);
    mnuEnviarEmailCCe = item("mnuEnviarEmailCCe", QStringLiteral("Enviar CC-e por E-mail"), nullptr);
    mnuCancelarNFe = item("mnuCancelarNFe", QStringLiteral("Cancelar NF-e"), &TfrmNotaFiscal::CancelarNFe);
    mnuEnviarEmailCancelamento =
        item("mnuEnviarEmailCancelamento", QStringLiteral("Enviar XML de Cancelamento por E-mail"), nullptr);
    mnuGravarXML = item("mnuGravarXML", QStringLiteral("Gravar XML no banco de dados"), &TfrmNotaFiscal::GravarXML);
    // What sets the three e-mails apart: the title of the address box, the server method, and
    // whether the key sent is that of the letter or that of the invoice.
    const struct
    {
        QAction *item;
        QString titulo;
        QString metodo;
        bool daCarta;
    } emails[] = {{mnuEnviarEmailNFe, QStringLiteral("NF-e"), QStringLiteral("EnviarEmailNFe"), false},
                  {mnuEnviarEmailCCe, QStringLiteral("CC-e"), QStringLiteral("EnviarEmailCCe"), true},
                  {mnuEnviarEmailCancelamento, QStringLiteral("NF-e Cancelada"),
                   QStringLiteral("EnviarEmailCancelamentoNFe"), false}};
    // The entry is captured by value because the table ends with the constructor, while the menu
    // items live on.
    for (const auto &e : emails) {
        connect(e.item, &QAction::triggered, this,
                [this, e] { executar([this, e] { EnviarEmail(e.item, e.titulo, e.metodo, e.daCarta); }); });
    }

    // Choosing the first tab sends currentChanged only if another tab was current, so the state is
    // worked out explicitly right after.
    ui->pgcNotaFiscal->setCurrentIndex(0);
    ControlarEdicao();
}

TfrmNotaFiscal::~TfrmNotaFiscal() = default;

// Reads a flag of the current invoice. It answers false when the table is closed or empty or lacks
// the field, so callers can ask without checking first.
bool TfrmNotaFiscal::Marcada(const char *campo) const
{
    const TField *f = ComNota() ? cdsCadastro->FindField(QLatin1String(campo)) : nullptr;
    return f && f->AsBoolean();
}

// Active is tested first, so a closed table is never asked whether it is empty.
bool TfrmNotaFiscal::ComNota() const
{
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty();
}

// Kept apart from EditandoOuInserindo because the two block different things: the item buttons are
// refused during an insert, while the invoice menu is refused during an insert or a change.
bool TfrmNotaFiscal::Inserindo() const
{
    return cdsCadastro->State() == dsInsert;
}

bool TfrmNotaFiscal::EditandoOuInserindo() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

bool TfrmNotaFiscal::ComCarta() const
{
    return cdsCartasCorrecao->Active() && !cdsCartasCorrecao->IsEmpty();
}

// Gives 0 when there is no letter. The print button and the e-mail item that use this key are
// enabled only when ComCarta holds.
int TfrmNotaFiscal::ChaveCarta() const
{
    return ComCarta() ? cdsCartasCorrecao->GetInt(campoChave) : 0;
}

void TfrmNotaFiscal::ControlarEdicao()
{
    // The standard form calls it while it is built, before the body and
    // the lists exist.
    if (!ui || !cdsItensNotaFiscal || !cdsCartasCorrecao)
        return;
    edtDescricao->setReadOnly(true);
    // Either flag is enough to lock the invoice, so one that is signed but not yet transmitted can
    // no longer be changed or deleted. HabilitarBotoes applies the same rule to the items; keep
    // the two in step.
    const bool bloqueada = Marcada("LASSINADA") || Marcada("LTRANSMITIDA");
    if (bloqueada) {
        btnAlterar->setEnabled(false);
        btnExcluir->setEnabled(false);
    }
    // Cancelled is tested before transmitted because a cancelled invoice may carry both flags.
    // With LTRANSMITIDA and LCANCELADA set it reads CANCELADA; signed alone still reads as
    // pending.
    ui->lblSituacao->setText(!ComNota()                 ? QString()
                             : Marcada("LCANCELADA")    ? QStringLiteral("CANCELADA")
                             : Marcada("LTRANSMITIDA")  ? QStringLiteral("TRANSMITIDA")
                                                        : QStringLiteral("PENDENTE DE TRANSMISSÃO"));
    // Follows the same order as the text. With no invoice the last colour is chosen, but the text
    // is empty and nothing shows.
    ui->lblSituacao->setStyleSheet(Marcada("LCANCELADA")     ? QStringLiteral("color: #b00000;")
                                   : Marcada("LTRANSMITIDA") ? QStringLiteral("color: #006400;")
                                                             : QStringLiteral("color: #b06000;"));
    // Goes on to the lists, since another invoice or another state changes both their rows and the
    // buttons.
    ControlarPaginas();
}

// Reads the list of the visible tab for the current invoice. It runs on a change of tab and again
// whenever ControlarEdicao does, so the visible list follows the record.
void TfrmNotaFiscal::ControlarPaginas()
{
    // A new invoice is not stored yet, so the lists are asked for key 0 instead of whatever key
    // the record holds.
    const int nota = ComNota() && !Inserindo() ? ChaveCadastro() : 0;
    // A list is read when its tab shows.
    const QList<TParam> daNota{AddParamInt(QStringLiteral("NOTA_FISCAL"), nota)};
    if (ui->pgcNotaFiscal->currentWidget() == ui->tbsCartasCorrecao)
        m_cartas->Abrir(daNota);
    else if (ui->pgcNotaFiscal->currentWidget() == ui->tbsItens)
        m_itens->Abrir(daNota);
    // Needed even when no list was opened: on the other tabs no list signal arrives to update the
    // buttons.
    HabilitarBotoes();
}

// Works out every button on the body that depends on the flags or on the lists. It changes no
// data, so it can be called as often as needed.
void TfrmNotaFiscal::HabilitarBotoes()
{
    // Opening the invoice while the form is built reaches here before the
    // lists exist.
    if (!ui || !cdsItensNotaFiscal || !cdsCartasCorrecao)
        return;
    const bool bloqueada = Marcada("LASSINADA") || Marcada("LTRANSMITIDA");
    const bool comItem = cdsItensNotaFiscal->Active() && !cdsItensNotaFiscal->IsEmpty();
    // Needs both flags. A cancelled invoice can still be printed, and ImprimirDANFE passes the
    // cancellation on.
    ui->btnImprimirDANFE->setEnabled(ComNota() && Marcada("LASSINADA") && Marcada("LTRANSMITIDA"));
    // An item is added under the key of its invoice, so a new invoice must be saved first.
    // Changing and deleting also need a current item.
    ui->btnInserirItem->setEnabled(!Inserindo() && ComNota() && !bloqueada);
    ui->btnAlterarItem->setEnabled(!Inserindo() && comItem && !bloqueada);
    ui->btnExcluirItem->setEnabled(!Inserindo() && comItem && !bloqueada);
    ui->btnImprimirCCe->setEnabled(ComCarta());
}

void TfrmNotaFiscal::MostrarCorrecao()
{
    // Without a letter the box is cleared, or it would go on showing the text of the one before.
    ui->mmoCorrecao->setPlainText(ComCarta() ? cdsCartasCorrecao->FieldByName(QStringLiteral("MCORRECAO"))->AsString()
                                             : QString());
}

// Fills a new invoice from the company that is logged in, after the base class has done its own
// part. The issuer's data is copied into the invoice's own fields, where the user may still change
// what the form allows.
void TfrmNotaFiscal::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    const auto &empresa = dm->Instancia()->InformacoesEmpresa;
    const auto definir = [this](const char *campo, const QVariant &valor) {
        cdsCadastro->FieldByName(QLatin1String(campo))->SetValue(valor);
    };
    // A key of 0 means the company has no such place, and becomes null so that the field stays
    // empty: 0 gives null, 7 gives 7.
    const auto chaveOuNulo = [](int chave) { return chave == 0 ? QVariant() : QVariant(chave); };
    definir("NMODELO", 55);
    definir("NSERIE", 1);
    // Asks the server for the next number for this company. The 55 and 1 are the same model and
    // series set just above; change them in both places.
    definir("NNUMERO", TMetodosRest::RestToInt(QStringLiteral("TdmServerNotaFiscal\\ProximoNumeroNFe"),
                                               {AddParamInt(empresa.Codigo), AddParamInt(55), AddParamInt(1)}));
    definir("NCHEMPRESA", empresa.Codigo);
    definir("TEMIT_NOME", empresa.RazaoSocial);
    definir("TEMIT_FANTASIA", empresa.NomeFantasia);
    definir("TEMIT_CNPJ", empresa.CNPJ);
    definir("TEMIT_IE", empresa.IE);
    definir("TEMIT_TELEFONE", empresa.Telefone);
    definir("NEMIT_REGIME", int(empresa.Regime));
    definir("NEMIT_TIPO_LOGRADOURO", int(empresa.TipoEndereco));
    definir("TEMIT_LOGRADOURO", empresa.Logradouro);
    definir("TEMIT_NUMERO", empresa.Numero);
    definir("TEMIT_COMPLEMENTO", empresa.Complemento);
    definir("TEMIT_CEP", empresa.CEP);
    definir("NCHPAIS_EMIT", chaveOuNulo(empresa.ChavePais));
    definir("NCHESTADO_EMIT", chaveOuNulo(empresa.ChaveUF));
    definir("NCHCIDADE_EMIT", chaveOuNulo(empresa.ChaveCidade));
    definir("NCHBAIRRO_EMIT", chaveOuNulo(empresa.ChaveBairro));
    definir("TEMIT_CODIGO_MUNICIPIO", empresa.CodigoIBGECidade);
    definir("TEMIT_CODIGO_PAIS", empresa.CodigoBACENPais);
    definir("NCHESTADO", chaveOuNulo(empresa.ChaveUF));
    definir("TCODIGO_MUNICIPIO", empresa.CodigoIBGECidade);
    // The totals are typed by the user, so they start at zero instead of null.
    for (const char *total : camposTotais)
        definir(total, 0.0);
}

// The base class starts the insert first. Only then does the form go back to the first tab and
// move the focus to the invoice type, wherever the user was before.
void TfrmNotaFiscal::btnNovoClick()
{
    TfrmCadastroPadrao::btnNovoClick();
    ui->pgcNotaFiscal->setCurrentIndex(0);
    Foco(ui->cboTipoNotaFiscal);
}

void TfrmNotaFiscal::Localizar()
{
    // The search can return several keys, and the first is the one shown. An empty result leaves
    // the current invoice on screen.
    const TMatrizInteiro escolhidas = TPesquisa::PesquisarNotaFiscal(cdsCadastro);
    if (escolhidas.isEmpty())
        return;
    MostrarRegistro(escolhidas.constFirst());
}

// Copies a chosen customer into the recipient fields. The address is not part of it:
// EscolherEnderecoDestinatario fills that, and needs the key written here.
void TfrmNotaFiscal::EscolherDestinatario()
{
    if (!EditandoOuInserindo())
        return;
    const TMatrizInteiro escolhidos = TCadastroEntidade::PesquisarEntidade(nullptr, TTiposEntidades{teCliente});
    if (escolhidos.isEmpty())
        return;
    // Done before any field is set, so that the values copied below come after what the user had
    // typed. The address and postal code methods keep the same order.
    EscreverEdicoes();
    const int pessoa = escolhidos.constFirst();
    const auto lida = MetodoConsulta(QStringLiteral("TBD_CadastroEntidade.SQLCadastro"), {AddParamInt(campoChave, pessoa)});
    // Written before the result is checked: if the query brings no row, the invoice still gets the
    // customer's key and the other recipient fields keep their values.
    cdsCadastro->FieldByName(QStringLiteral("NCHENTIDADE_DEST"))->SetAsInteger(pessoa);
    if (lida->CDS()->IsEmpty())
        return;
    // Invoice field first, registration field second; the names differ between the two tables, as
    // in TDEST_IE and TRG_IE.
    const std::pair<const char *, const char *> copiados[] = {
        {"TDEST_NOME", "TDESCRICAO"}, {"NDEST_TIPO_PESSOA", "NTIPOPESSOA"}, {"TDEST_CPF_CNPJ", "TCPF_CNPJ"},
        {"TDEST_IE", "TRG_IE"},       {"TDEST_EMAIL", "TEMAIL"},          {"TDEST_TELEFONE", "TTELEFONE"}};
    for (const auto &[destino, origem] : copiados)
        cdsCadastro->FieldByName(QLatin1String(destino))
            ->SetValue(lida->CDS()->FieldByName(QLatin1String(origem))->Value());
}

void TfrmNotaFiscal::EscolherEnderecoDestinatario()
{
    // The record is looked at only if there is one. A result of 0 means no recipient was chosen,
    // so there are no addresses to offer.
    const int pessoa = ComNota() ? cdsCadastro->FieldByName(QStringLiteral("NCHENTIDADE_DEST"))->AsInteger() : 0;
    if (!EditandoOuInserindo() || pessoa == 0)
        return;
    const TMatrizInteiro escolhidos = TPesquisa::PesquisarEnderecos(nullptr, pessoa);
    if (escolhidos.isEmpty())
        return;
    EscreverEdicoes();
    const auto endereco = MetodoConsulta(QStringLiteral("TBD_EnderecosEntidades.SQLCadastro"),
                                         {AddParamInt(campoChave, escolhidos.constFirst()),
                                          AddParamInt(QStringLiteral("ENTIDADE"), pessoa)});
    // Here nothing has been written yet, so an address that brings no row leaves the invoice's
    // address as it was.
    if (endereco->CDS()->IsEmpty())
        return;
    // Top-down, so that each place's list follows the one above it.
    const std::pair<const char *, const char *> copiados[] = {
        {"NDEST_TIPO_LOGRADOURO", "NTIPO_LOGRADOURO"}, {"TDEST_LOGRADOURO", "TLOGRADOURO"},
        {"TDEST_NUMERO", "TNUMERO"},                   {"TDEST_COMPLEMENTO", "TCOMPLEMENTO"},
        {"TDEST_CEP", "TCEP"},                         {"NCHPAIS_DEST", "NCHPAIS"},
        {"NCHESTADO_DEST", "NCHESTADO"},               {"NCHCIDADE_DEST", "NCHCIDADE"},
        {"NCHBAIRRO_DEST", "NCHBAIRRO"}};
    for (const auto &[destino, origem] : copiados)
        cdsCadastro->FieldByName(QLatin1String(destino))
            ->SetValue(endereco->CDS()->FieldByName(QLatin1String(origem))->Value());
}

// Collects the editors, field names and place lists of one side of the invoice and hands them to
// the free function of the same name. That call needs its leading colons, since the member would
// otherwise hide the function.
void TfrmNotaFiscal::ConsultarCEP(bool emitente)
{
    if (!EditandoOuInserindo())
        return;
    EscreverEdicoes();
    EnderecoRegistro endereco;
    endereco.registro = cdsCadastro;
    // Every choice below must be for the same side; a mixed one would write the issuer's address
    // into the recipient, or the reverse.
    endereco.lugares = emitente ? m_lugaresEmitente : m_lugaresDestinatario;
    endereco.cboTipoLogradouro = emitente ? ui->cboEmitTipoLogradouro : ui->cboDestTipoLogradouro;
    endereco.campoTipoLogradouro = emitente ? QStringLiteral("NEMIT_TIPO_LOGRADOURO") : QStringLiteral("NDEST_TIPO_LOGRADOURO");
    endereco.edtCEP = emitente ? ui->edtEmitCEP : ui->edtDestCEP;
    endereco.edtNumero = emitente ? ui->edtEmitNumero : ui->edtDestNumero;
    endereco.campoCEP = emitente ? QStringLiteral("TEMIT_CEP") : QStringLiteral("TDEST_CEP");
    endereco.campoLogradouro = emitente ? QStringLiteral("TEMIT_LOGRADOURO") : QStringLiteral("TDEST_LOGRADOURO");
    ::ConsultarCEP(endereco);
}

// Takes out white space as the user types or pastes the referenced key, so a key copied in groups
// of digits fits the field.
void TfrmNotaFiscal::RemoverEspacosReferenciada()
{
    if (!EditandoOuInserindo())
        return;
    QLineEdit *edicao = ui->edtNFeReferenciada;
    const QString texto = edicao->text();
    QString semEspacos = texto;
    semEspacos.remove(QRegularExpression(QStringLiteral("\\s")));
    // Nothing to remove: the text is left alone, which keeps the caret and the undo history.
    if (semEspacos == texto)
        return;
    // The caret stays after the same digit.
    const int antes = int(texto.left(edicao->cursorPosition()).remove(QRegularExpression(QStringLiteral("\\s"))).size());
    // setText sends the caret to the end, so the place counted beforehand is put back. With 35 24
    // 1 and the caret at 5, after the 24, the part to its left has 4 characters without the space;
    // the text becomes 35241 and the caret goes to 4.
    edicao->setText(semEspacos);
    edicao->setCursorPosition(antes);
}

void TfrmNotaFiscal::EditarItem(bool novo)
{
    // A new item goes as key 0, as the item form expects. For a change the current row is read,
    // and the button is enabled only when there is one.
    const int item = novo ? 0 : cdsItensNotaFiscal->GetInt(campoChave);
    {
        // The inner block destroys the item form before the list is read again.
        TfrmItensNotaFiscal itens(this, ChaveCadastro(), item, novo);
        itens.exec();
    }
    // Done whatever the result of the dialog, which is not looked at. The buttons follow, because
    // the first item added is what allows change and delete.
    RefreshDataSet(cdsItensNotaFiscal, true);
    HabilitarBotoes();
}

void TfrmNotaFiscal::ExcluirItem()
{
    // Checked again here, so that the deletion does not depend on the state of the button alone.
    if (!cdsItensNotaFiscal->Active() || cdsItensNotaFiscal->IsEmpty())
        return;
    if (!TMensagens::Questionar(QStringLiteral("Você deseja realmente excluir o item da nota fiscal?")))
        return;
    cdsItensNotaFiscal->Delete();
    TMensagens::Avisar(QStringLiteral("Item excluido com sucesso."));
    // Reads the whole invoice again, not just the list of items.
    RelerRegistro();
}

void TfrmNotaFiscal::ImprimirDANFE()
{
    // The print routine receives the cancelled flag and the protocol with it, so both must come
    // from a record that is up to date. AssinarTransmitir calls this only after its own reread.
    ImprimirDANFENotaFiscal(ChaveCadastro(), Marcada("LCANCELADA"),
                            cdsCadastro->FieldByName(QStringLiteral("TPROTOCOLO_CANCELAMENTO"))->AsString());
}

void TfrmNotaFiscal::ImprimirCCe()
{
    ImprimirCCeNotaFiscal(ChaveCadastro(), ChaveCarta());
}

// Decides each menu item from the state of the invoice. With signed and transmitted set and
// cancelled clear, the invoice e-mail, cancelling and the correction letter are available, while
// transmitting and the cancellation e-mail are not.
void TfrmNotaFiscal::HabilitarMenu()
{
    // An invoice being inserted or changed is not the one the server keeps.
    const bool R = ComNota() && !EditandoOuInserindo();
    const bool S = Marcada("LASSINADA");
    const bool T = Marcada("LTRANSMITIDA");
    const bool C = Marcada("LCANCELADA");
    // The signed flag is not asked for, so an invoice that was signed but failed to transmit can
    // be sent again.
    mnuAssinarTransmitir->setEnabled(R && !T && !C);
    mnuEnviarEmailNFe->setEnabled(R && S && T);
    mnuCancelarNFe->setEnabled(R && S && T && !C);
    // The one item that requires a cancelled invoice, and so never available together with
    // cancelling.
    mnuEnviarEmailCancelamento->setEnabled(R && S && T && C);
    mnuEmitirCartaCorrecao->setEnabled(R && S && T && !C);
    // Also requires the letters tab, since the letter sent is the current row of the list that is
    // read there.
    mnuEnviarEmailCCe->setEnabled(R && S && T && !C && ui->pgcNotaFiscal->currentWidget() == ui->tbsCartasCorrecao
                                  && ComCarta());
    // Depends on who is logged in, not on the flags of the invoice.
    mnuGravarXML->setEnabled(dm->Instancia()->UsuarioMasterLogado());
}

void TfrmNotaFiscal::contextMenuEvent(QContextMenuEvent *event)
{
    // The states are worked out just before the menu opens, so it shows the invoice as it is now.
    HabilitarMenu();
    TfrmCadastroPadrao::contextMenuEvent(event);
}

void TfrmNotaFiscal::AssinarTransmitir()
{
    // The state is worked out again, because the action may be triggered without the menu having
    // been opened since the invoice last changed.
    HabilitarMenu();
    if (!mnuAssinarTransmitir->isEnabled())
        return;
    // Declared outside the block so that the answer outlives the guard. The guard rereads the
    // invoice when the block ends, also if the call throws, and before any message is shown.
    bool transmitida = false;
    {
        // Whatever the answer, the invoice is read again.
        const auto reler = qScopeGuard([this] { RelerRegistro(); });
        transmitida = TMetodosRest::RestToBln(QStringLiteral("TdmServerNotaFiscal\\TransmitirNotaFiscal"),
                                              {AddParamInt(ChaveCadastro())}, true);
    }
    if (!transmitida) {
        TMensagens::Erro(QStringLiteral("Não foi possível transmitir a NFe."));
        return;
    }
    // By now the invoice has been read again, so the print uses the flags left by the
    // transmission.
    if (TMensagens::Questionar(QStringLiteral("Nota transmittida com sucesso. Deseja imprimir o DANFE?")))
        ImprimirDANFE();
}

// Serves the three e-mail items. The item is passed in so that its own enabled state can be
// checked, as each has different conditions.
void TfrmNotaFiscal::EnviarEmail(QAction *item, const QString &titulo, const QString &metodo, bool daCarta)
{
    HabilitarMenu();
    if (!item->isEnabled())
        return;
    const int chave = daCarta ? ChaveCarta() : ChaveCadastro();
    // The recipient's address is only a starting value. The user may change it for this sending,
    // and the change is not written to the invoice.
    QString email = cdsCadastro->FieldByName(campoEmailDestinatario)->AsString();
    if (!BoxTexto(titulo, QStringLiteral("E-mail destinatário"), email, 500))
        return;
    // The method name is joined to the server class: EnviarEmailCCe is called with the key of the
    // letter, the other two with the key of the invoice.
    if (TMetodosRest::RestToBln(QStringLiteral("TdmServerNotaFiscal\\") + metodo,
                                {AddParamInt(chave), AddParamStr(email)}))
        TMensagens::Avisar(QStringLiteral("E-mail enviado com sucesso."));
}

void TfrmNotaFiscal::EmitirCartaCorrecao()
{
    HabilitarMenu();
    if (!mnuEmitirCartaCorrecao->isEnabled())
        return;
    FundoPreto(new TfrmCartaCorrecao(this, ChaveCadastro()));
    // Reads the letters again if their tab is showing, so that a new one appears; on another tab
    // they are read when the user goes there.
    ControlarPaginas();
}

void TfrmNotaFiscal::CancelarNFe()
{
    HabilitarMenu();
    if (!mnuCancelarNFe->isEnabled())
        return;
    // Two steps can still stop the cancellation, this question and the reason below. Nothing
    // reaches the server until both are accepted.
    if (!TMensagens::Questionar(QStringLiteral("Você tem certeza que deseja cancelar a NF-e?\n"
                                               "Essa operação não poderá ser revertida.")))
        return;
    QString justificativa;
    if (!BoxTexto(QStringLiteral("Cancelar NF-e"), QStringLiteral("Justificativa"), justificativa, 500))
        return;
    // On a false answer the method ends here, without the success message and without a reread.
    if (!TMetodosRest::RestToBln(QStringLiteral("TdmServerNotaFiscal\\CancelarNotaFiscal"),
                                 {AddParamInt(ChaveCadastro()), AddParamStr(justificativa)}, true))
        return;
    TMensagens::Avisar(QStringLiteral("NF-e cancelada com sucesso."));
    // Brings in the cancelled flag, on which the label, the menu and the printed document depend.
    RelerRegistro();
}

void TfrmNotaFiscal::GravarXML()
{
    HabilitarMenu();
    if (!mnuGravarXML->isEnabled())
        return;
    if (TMetodosRest::RestToBln(QStringLiteral("TdmServerNotaFiscal\\GravarXMLBD"), {AddParamInt(ChaveCadastro())}))
        TMensagens::Avisar(QStringLiteral("XML amazenado com sucesso."));
}

// Entry point for opening the form from outside: it passes the key and the new record flag on, so
// callers need not know the form class.
void AbrirNotaFiscal(std::int32_t AChaveNotaFiscal, bool ANovoRegistro)
{
    AbrirFormulario<TfrmNotaFiscal>(int(AChaveNotaFiscal), ANovoRegistro);
}
