/*
 * Runs the goods receipt form: the header with supplier, date and invoice numbers, the item grid,
 * and the footer with payment condition and totals. The receipt dataset drives the rest, since the
 * item list follows it and each move or reload refreshes the date, condition, buttons and totals.
 * Amounts are computed by the server, so actions that change a receipt send a request and then
 * pass through relerRecebimento, which reads everything back and returns to the same receipt.
 * Finalizing comes last: it needs a saved receipt with items and a payment condition, and it
 * closes the receipt to further changes here.
 */
#include "tfrmrecebimentoprodutos.h"

#include "tfrmitemrecebimentoprodutos.h"

#include "abrirformulario.h"
#include "acoescadastro.h"
#include "constantes.h"
#include "constanteswire.h"
#include "dinheiro.h"
#include "dmbelvane.h"
#include "excecoes.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "sublistaregistro.h"
#include "tfrmaplicardesconto.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "unttiposfinanceiro.h"
#include "uobjconexaobanco.h"
#include "uobjentidades.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QContextMenuEvent>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

const QString campoChave = Wire::CampoChave;
// Prefix of the server methods called here. The method name is appended directly, so the trailing
// slash has to stay.
const QString classe = QStringLiteral("TdmServerRecebimentoProdutos/");
const QString campoFornecedor = QStringLiteral("NCHFORNECEDOR");
const QString campoCondicao = QStringLiteral("NCHCOND_PAGAMENTO_DOC");
const QString campoData = QStringLiteral("DDHRECEBIMENTO");

// Reads an amount as Dinheiro instead of double, so callers convert to floating point only at the
// point where a double is needed.
Dinheiro dinheiroDe(TClientDataSet *dados, const char *campo)
{
    return dados->FieldByName(QLatin1String(campo))->AsDinheiro();
}

} // namespace

// The order of the steps matters. The three panels create the widgets and m_itens that the later
// lines use, the table is connected before the item list follows it, and the menu entries exist
// before anything can ask habilitarMenu to set them. The closing call to aoMudarRecebimento shows
// the first record, because the two signals that normally trigger it are connected only after the
// table.
TFrmRecebimentoProdutos::TFrmRecebimentoProdutos(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Recebimento de produtos"));
    resize(1280, 700);
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->setText(QStringLiteral("Fornecedor"));

    auto *corpo = new QWidget(pnlCadastro);
    auto *layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(montarCabecalho());
    layout->addWidget(montarItens(), 1);
    layout->addWidget(montarRodape());
    pnlCadastro->layout()->addWidget(corpo);

    Vincular(edtCodFornecedor, campoFornecedor);
    Cadastro().ConectarTabela(QStringLiteral("TBD_RecebimentoProdutos.SQLCadastro"), {}, false, false, cdsCadastro);
    // Shared by the direct call below and by the reload signal. The direct call is needed because
    // the table was connected before the signal, so its first load would otherwise go unformatted.
    const auto formatar = [this] {
        FormatarDinheiro(CamposDe(cdsCadastro, {"NVALOR_RECEBIMENTO", "NVALOR_DESCONTO_PRODUTOS", "NVALOR_DESCONTO",
                                              "NVALOR_TOTAL"}));
    };
    formatar();
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, formatar);
    ColunasGrade({{campoChave, QStringLiteral("Nº Recebimento"), 0},
                  {campoFornecedor, QStringLiteral("Cód. Fornecedor"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Fornecedor"), 260},
                  {campoData, QStringLiteral("Data e hora"), 0},
                  {QStringLiteral("NNUMERO_NOTA_FISCAL"), QStringLiteral("Nº da Nota Fiscal"), 0},
                  {QStringLiteral("NVALOR_TOTAL"), QStringLiteral("Valor total"), 0}});
    // The search may return several keys, but only the first is shown. An empty result leaves the
    // current receipt in place.
    DefinirPesquisa([this] {
        const TMatrizInteiro escolhidos = TPesquisa::PesquisarRecebimentoProdutos(cdsCadastro);
        if (!escolhidos.isEmpty())
            MostrarRegistro(escolhidos.constFirst());
    });
    // Model and series may stay empty; the totals are the server's.
    ObterCamposSemValidarPreenchimento({findChild<QLineEdit *>(QStringLiteral("edtModelo")),
                                        findChild<QLineEdit *>(QStringLiteral("edtSerie")),
                                        findChild<QLineEdit *>(QStringLiteral("edtNumeroNota"))});

    // Formatted from the first read on, which following the record does at once.
    connect(m_itens->Dados(), &TClientDataSet::dadosRecarregados, this, [this] {
        TClientDataSet *itens = m_itens->Dados();
        FormatarDinheiro(CamposDe(itens, {"NVALOR_UNITARIO", "SUBTOTAL", "NVALOR_DESCONTO", "NVALOR_DESCONTO_RECEBIMENTO",
                                        "DESCONTO_TOTAL", "NVALOR_TOTAL"}));
        FormatarCampos(CamposDe(itens, {"NPERC_DESCONTO"}), cfPercentual);
        FormatarCampos(CamposDe(itens, {"NQUANTIDADE"}), cfReal);
        // Finalizar and Editar Item depend on whether the list has a row, so the buttons are set
        // again each time the items are read.
        ControlarEdicao();
    });
    m_itens->Seguir(cdsCadastro, QStringLiteral("RECEBIMENTO"));
    // Moving to another receipt and rereading the same one are separate signals, and both can
    // change the date, condition and state shown, so both lead to the same refresh.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this,
            [this] { executar([this] { aoMudarRecebimento(); }); });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this,
            [this] { executar([this] { aoMudarRecebimento(); }); });
    montarMenu();
    aoMudarRecebimento();
    setWindowState(windowState() | Qt::WindowMaximized);
}

QWidget *TFrmRecebimentoProdutos::montarCabecalho()
{
    auto *cabecalho = new QWidget(this);
    auto *linha = new QHBoxLayout(cabecalho);
    linha->setContentsMargins(0, 0, 0, 0);
    edtCodFornecedor = NovaEdicao(cabecalho, "edtCodFornecedor");
    edtCodFornecedor->setMaximumWidth(90);
    edtCodFornecedor->setReadOnly(true);
    // The supplier code is read-only and cannot be erased by typing. The filter lets eventFilter
    // catch the Delete key on it and clear the supplier instead.
    edtCodFornecedor->installEventFilter(this);
    btnFornecedor = NovoBotao(cabecalho, "btnFornecedor", QStringLiteral("..."));
    btnFornecedor->setMaximumWidth(32);
    auto *btnCadastroFornecedor = NovoBotao(cabecalho, "btnCadastroFornecedor", QStringLiteral("Fornecedores"));
    // The date and time editors are not bound to the dataset as the invoice fields below are.
    // aoMudarRecebimento fills them from the record and cdsCadastroBeforePost writes them back, so
    // a change to one side needs the same change on the other.
    dtpData = new QDateEdit(cabecalho);
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpHora = new QTimeEdit(cabecalho);
    dtpHora->setObjectName(QStringLiteral("dtpHora"));
    dtpHora->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    auto *edtNumeroNota = NovaEdicao(cabecalho, "edtNumeroNota");
    auto *edtModelo = NovaEdicao(cabecalho, "edtModelo");
    auto *edtSerie = NovaEdicao(cabecalho, "edtSerie");
    edtNumeroNota->setMaximumWidth(110);
    edtModelo->setMaximumWidth(50);
    edtSerie->setMaximumWidth(50);
    for (QLineEdit *e : {edtNumeroNota, edtModelo, edtSerie})
        FiltroNumeros::instalar(e, FiltroNumeros::Tipo::Inteiro);
    // Nine digits reach at most 999999999, which still fits a 32-bit integer.
    edtNumeroNota->setMaxLength(9);
    edtModelo->setMaxLength(2);
    edtSerie->setMaxLength(3);
    Vincular(edtNumeroNota, QStringLiteral("NNUMERO_NOTA_FISCAL"));
    Vincular(edtModelo, QStringLiteral("NMODELO_NOTA_FISCAL"));
    Vincular(edtSerie, QStringLiteral("NSERIE_NOTA_FISCAL"));
    linha->addWidget(new QLabel(QStringLiteral("Cód. Fornecedor"), cabecalho));
    linha->addWidget(edtCodFornecedor);
    linha->addWidget(btnFornecedor);
    linha->addWidget(btnCadastroFornecedor);
    linha->addWidget(new QLabel(QStringLiteral("Data"), cabecalho));
    linha->addWidget(dtpData);
    linha->addWidget(dtpHora);
    linha->addWidget(new QLabel(QStringLiteral("Nº da Nota Fiscal"), cabecalho));
    linha->addWidget(edtNumeroNota);
    linha->addWidget(new QLabel(QStringLiteral("Modelo"), cabecalho));
    linha->addWidget(edtModelo);
    linha->addWidget(new QLabel(QStringLiteral("Série"), cabecalho));
    linha->addWidget(edtSerie);
    linha->addStretch(1);
    connect(btnFornecedor, &QPushButton::clicked, this, [this] { executar([this] { escolherFornecedor(); }); });
    connect(btnCadastroFornecedor, &QPushButton::clicked, this, [this] {
        executar([] {
            // Both the module and its function pointer are tested before the call, so the button
            // does nothing when either is absent. The menu entries that open other modules use the
            // same test.
            if (TMetodosCadastros *cadastros = DllCadastros(); cadastros && cadastros->CadastroFornecedores)
                cadastros->CadastroFornecedores();
        });
    });
    return cabecalho;
}

QWidget *TFrmRecebimentoProdutos::montarItens()
{
    auto *painel = new QWidget(this);
    auto *layout = new QVBoxLayout(painel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *botoes = new QHBoxLayout;
    btnInserirItem = NovoBotao(painel, "btnInserirItem", QStringLiteral("&Inserir Item"));
    btnEditarItem = NovoBotao(painel, "btnEditarItem", QStringLiteral("E&ditar Item"));
    btnXML = NovoBotao(painel, "btnXML", QStringLiteral("&XML NFSe"));
    botoes->addWidget(btnInserirItem);
    botoes->addWidget(btnEditarItem);
    botoes->addStretch(1);
    botoes->addWidget(btnXML);
    auto *grdItens = new QTableView(painel);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    layout->addLayout(botoes);
    layout->addWidget(grdItens, 1);
    // The list needs the grid it will fill, so it is created after grdItens. Until this line runs
    // m_itens is null, which ControlarEdicao and aoMudarRecebimento test for.
    m_itens = new SubListaRegistro(this, QStringLiteral("TBD_ItensRecebimentoProdutos.SQLListaItensRecebimento"), grdItens,
                                   {{QStringLiteral("TCODIGO_PRODUTO"), QStringLiteral("Cód. Produto"), 0},
                                    {Ids::CampoDescricao, QStringLiteral("Descrição"), 280},
                                    {QStringLiteral("NVALOR_UNITARIO"), QStringLiteral("Valor unitário"), 0},
                                    {QStringLiteral("NQUANTIDADE"), QStringLiteral("Quantidade"), 0},
                                    {QStringLiteral("TUNIDADE_MEDIDA"), QStringLiteral("Unidade"), 0},
                                    {QStringLiteral("SUBTOTAL"), QStringLiteral("Subtotal"), 0},
                                    {QStringLiteral("NPERC_DESCONTO"), QStringLiteral("Perc. desc. item"), 0},
                                    {QStringLiteral("NVALOR_DESCONTO"), QStringLiteral("Desc. item"), 0},
                                    {QStringLiteral("NVALOR_DESCONTO_RECEBIMENTO"), QStringLiteral("Desc. pedido"), 0},
                                    {QStringLiteral("DESCONTO_TOTAL"), QStringLiteral("Desconto total"), 0},
                                    {QStringLiteral("NVALOR_TOTAL"), QStringLiteral("Valor total"), 0}});
    m_itens->Dados()->setObjectName(QStringLiteral("cdsItens"));
    connect(btnInserirItem, &QPushButton::clicked, this, [this] { executar([this] { abrirItem(true); }); });
    connect(btnEditarItem, &QPushButton::clicked, this, [this] { executar([this] { abrirItem(false); }); });
    connect(btnXML, &QPushButton::clicked, this, [this] { executar([this] { importarXML(); }); });
    return painel;
}

QWidget *TFrmRecebimentoProdutos::montarRodape()
{
    auto *rodape = new QWidget(this);
    auto *linha = new QHBoxLayout(rodape);
    linha->setContentsMargins(0, 0, 0, 0);
    edtCondicaoPagamento = NovaEdicao(rodape, "edtCondicaoPagamento");
    edtCondicaoPagamento->setReadOnly(true);
    btnCondicaoPagamento = NovoBotao(rodape, "btnCondicaoPagamento", QStringLiteral("..."));
    btnCondicaoPagamento->setMaximumWidth(32);
    btnFinalizar = NovoBotao(rodape, "btnFinalizar", QStringLiteral("&Finalizar Recebimento"));
    auto *totais = new QVBoxLayout;
    lblSubtotal = new QLabel(rodape);
    lblSubtotal->setObjectName(QStringLiteral("lblSubtotal"));
    lblDescontoItens = new QLabel(rodape);
    lblDescontoItens->setObjectName(QStringLiteral("lblDescontoItens"));
    lblDesconto = new QLabel(rodape);
    lblDesconto->setObjectName(QStringLiteral("lblDesconto"));
    // Together with m_itens, this label tells ControlarEdicao and aoMudarRecebimento that the body
    // is ready. It is the last of the four total labels to be created, so once it is set
    // mostrarTotais can write to all of them.
    lblValorTotal = new QLabel(rodape);
    lblValorTotal->setObjectName(QStringLiteral("lblValorTotal"));
    QFont grande = lblValorTotal->font();
    grande.setBold(true);
    // Sized relative to the label's own font, so the total stays larger than the other three
    // whatever the base size: a 9 point font gives 15.
    grande.setPointSize(grande.pointSize() + 6);
    lblValorTotal->setFont(grande);
    for (QLabel *rotulo : {lblSubtotal, lblDescontoItens, lblDesconto, lblValorTotal}) {
        rotulo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totais->addWidget(rotulo);
    }
    linha->addWidget(new QLabel(QStringLiteral("Condição de pagamento"), rodape));
    linha->addWidget(edtCondicaoPagamento, 1);
    linha->addWidget(btnCondicaoPagamento);
    linha->addWidget(btnFinalizar);
    linha->addLayout(totais, 1);
    connect(btnCondicaoPagamento, &QPushButton::clicked, this, [this] { executar([this] { condicaoPagamento(); }); });
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { executar([this] { finalizar(); }); });
    return rodape;
}

void TFrmRecebimentoProdutos::montarMenu()
{
    // Gives each entry habilitarMenu as its callback, so the rules for when an entry is enabled
    // stay in that one method and not beside each action.
    const auto item = [this](const char *nome, const QString &texto, std::function<void()> acao) {
        return ItemMenu(nome, texto, std::move(acao), [this] { habilitarMenu(); });
    };
    auto *separador = new QAction(this);
    separador->setSeparator(true);
    AdicionarAoMenu(this, separador);
    mnuVisualizarLancamento = item("mnuVisualizarLancamento", QStringLiteral("Visualizar lançamento no financeiro"), [this] {
        if (TMetodosFinanceiro *financeiro = DllFinanceiro(); financeiro && financeiro->ListaContasDocumento)
            financeiro->ListaContasDocumento(tdRecebimento, chaveRecebimento());
    });
    mnuDescontoRecebimento =
        item("mnuDescontoRecebimento", QStringLiteral("Aplicar desconto no recebimento"), [this] { aplicarDesconto(); });
    mnuExcluirItem = item("mnuExcluirItem", QStringLiteral("Excluir Item selecionado"), [this] { excluirItem(); });
    mnuCadastroProduto = item("mnuCadastroProduto", QStringLiteral("Acessar o cadastro do produto"), [this] {
        // The registry is opened by the product's key, taken from the selected item row, whereas
        // the grid entry below passes the key of the item itself. The list is reread afterwards
        // because the product data it displays may have been edited there.
        if (TMetodosEstoque *estoque = DllEstoque(); estoque && estoque->CadastroProdutos)
            estoque->CadastroProdutos(m_itens->Dados()->GetInt(QStringLiteral("NCHPRODUTO")));
        m_itens->Atualizar();
    });
    mnuGradeItem = item("mnuGradeItem", QStringLiteral("Grade do item"), [this] {
        if (TMetodosEstoque *estoque = DllEstoque(); estoque && estoque->GradeItemRecebimento)
            estoque->GradeItemRecebimento(m_itens->Chave());
    });
}

// The basic test before reading a field of the receipt: the dataset must be open and hold a row. A
// row still being inserted may count too, so callers that need a saved receipt also check
// inserindo or use chaveRecebimento.
bool TFrmRecebimentoProdutos::comRecebimento() const
{
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty();
}

bool TFrmRecebimentoProdutos::inserindo() const
{
    return cdsCadastro->State() == dsInsert;
}

bool TFrmRecebimentoProdutos::editando() const
{
    return cdsCadastro->State() == dsEdit;
}

// False when there is no receipt. The field is read only after comRecebimento has passed, so this
// can be called on an empty dataset.
bool TFrmRecebimentoProdutos::finalizado() const
{
    return comRecebimento() && cdsCadastro->FieldByName(QStringLiteral("LRECEBIMENTO_FINALIZADO"))->AsBoolean();
}

// Returns 0 both when there is no receipt and while a new one is being inserted, since the server
// has no saved record to act on yet. Callers can treat 0 as nothing to work with, as abrirItem
// does.
int TFrmRecebimentoProdutos::chaveRecebimento() const
{
    return comRecebimento() && !inserindo() ? ChaveCadastro() : 0;
}

// Derives every button from three facts: being edited, saved, finished. For an open, saved receipt
// with one item, Finalizar, the condition button and both item buttons are on, while date, time
// and supplier are off. Once it is finished, all of these go off.
void TFrmRecebimentoProdutos::ControlarEdicao()
{
    // The standard form calls it while it is built, before the body exists.
    if (!lblValorTotal || !m_itens)
        return;
    const bool emEdicao = inserindo() || editando();
    const bool salvo = comRecebimento() && !emEdicao;
    const bool fim = finalizado();
    // Only switches the button off. Enabling it is not done here, so this has to run after
    // whatever may have enabled it.
    if (fim)
        btnAlterar->setEnabled(false);
    btnFinalizar->setEnabled(salvo && m_itens->TemLinha() && !fim);
    btnCondicaoPagamento->setEnabled(comRecebimento() && !fim && !inserindo());
    dtpData->setEnabled(emEdicao);
    dtpHora->setEnabled(emEdicao);
    btnFornecedor->setEnabled(emEdicao);
    btnInserirItem->setEnabled(comRecebimento() && !fim && !inserindo());
    // Builds on the state just given to btnInserirItem, so it must stay after that line. Editing
    // needs the same conditions plus a selected row.
    btnEditarItem->setEnabled(btnInserirItem->isEnabled() && m_itens->TemLinha());
    // The supplier's name is typed only when no registered supplier is chosen.
    edtDescricao->setReadOnly(!emEdicao || !cdsCadastro->FieldByName(campoFornecedor)->IsNull());
    mostrarTotais();
}

// Shows the totals stored in the receipt and does not add up the grid, so after an item changes
// they are right only once the receipt has been reread. Without a receipt the labels show default
// amounts, which keeps the previous receipt's figures from staying on screen.
void TFrmRecebimentoProdutos::mostrarTotais()
{
    const auto texto = [](const Dinheiro &valor) { return FormatarCampoMonetario(valor.paraDouble(), false); };
    Dinheiro subtotal, itens, desconto, total;
    if (comRecebimento()) {
        subtotal = dinheiroDe(cdsCadastro, "NVALOR_RECEBIMENTO");
        itens = dinheiroDe(cdsCadastro, "NVALOR_DESCONTO_PRODUTOS");
        desconto = dinheiroDe(cdsCadastro, "NVALOR_DESCONTO");
        total = dinheiroDe(cdsCadastro, "NVALOR_TOTAL");
    }
    lblSubtotal->setText(QStringLiteral("Subtotal R$ ") + texto(subtotal));
    lblDescontoItens->setText(QStringLiteral("Desconto dos itens R$ ") + texto(itens));
    lblDesconto->setText(QStringLiteral("Desconto do recebimento R$ ") + texto(desconto));
    lblValorTotal->setText(QStringLiteral("Valor total R$ ") + texto(total));
}

// Sets the entries from the current receipt and item. The financial entry is the reverse of the
// others: it opens only once the receipt is finished, whereas discount, item removal and grid are
// for an open one. The product registry is available in both cases.
void TFrmRecebimentoProdutos::habilitarMenu()
{
    const bool com = comRecebimento();
    const bool fim = finalizado();
    const bool comItens = m_itens->TemLinha();
    mnuVisualizarLancamento->setEnabled(fim);
    mnuDescontoRecebimento->setEnabled(com && !fim && !inserindo());
    // Reuses the discount entry's state, so the line above must run first.
    mnuExcluirItem->setEnabled(mnuDescontoRecebimento->isEnabled() && comItens);
    mnuCadastroProduto->setEnabled(com && comItens);
    // The field belongs to the selected item, and the earlier conditions keep it from being read
    // when the list has no row.
    mnuGradeItem->setEnabled(com && comItens && !fim
                             && m_itens->Dados()->FieldByName(QStringLiteral("LCONTROLA_GRADE"))->AsBoolean());
}

void TFrmRecebimentoProdutos::contextMenuEvent(QContextMenuEvent *event)
{
    // The entries are set before the base class handles the event, so the menu reflects the
    // receipt as it is at that moment.
    habilitarMenu();
    TfrmCadastroPadrao::contextMenuEvent(event);
}

bool TFrmRecebimentoProdutos::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == edtCodFornecedor && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
        executar([this] { limparFornecedor(); });
        // Returning true ends the event here, so the field itself never receives the Delete key.
        return true;
    }
    return TfrmCadastroPadrao::eventFilter(objeto, evento);
}

void TFrmRecebimentoProdutos::aoMudarRecebimento()
{
    // The standard form moves to a record while it is built.
    if (!lblValorTotal || !m_itens)
        return;
    // A receipt being inserted, one without a date, or no receipt at all shows the server's
    // current time. The tests run in this order so the date field is read only when a row exists.
    const bool novo = !comRecebimento() || inserindo() || cdsCadastro->FieldByName(campoData)->IsNull();
    const QDateTime quando = novo ? DataHoraServidor() : cdsCadastro->FieldByName(campoData)->AsDateTime();
    dtpData->setDate(quando.date());
    dtpHora->setTime(quando.time());
    // A condition of 0 means none is linked. The text is then left empty and no query is sent for
    // its description.
    const int condicao = comRecebimento() ? cdsCadastro->FieldByName(campoCondicao)->AsInteger() : 0;
    edtCondicaoPagamento->setText(
        condicao == 0 ? QString()
                      : MetodoToStr(QStringLiteral("TBD_CondicaoPagamentoDocumento.SQLDescricaoCondicaoPagamentoDoc2"),
                                    {AddParamInt(QStringLiteral("COND_PAGAMENTO_DOC"), condicao)}));
    ControlarEdicao();
}

// Common ending of the actions that change a receipt. The key is taken before the refresh because
// the dataset may come back on another row; for example, if receipt 42 was open and the refresh
// lands on 57, Locate returns to 42. A key of 0 means there was no saved receipt to go back to.
void TFrmRecebimentoProdutos::relerRecebimento()
{
    const int chave = chaveRecebimento();
    RefreshDataSet(cdsCadastro, true);
    if (chave != 0 && ChaveCadastro() != chave)
        cdsCadastro->Locate(campoChave, chave);
    m_itens->Atualizar();
    // Permissions are applied before aoMudarRecebimento, whose call to ControlarEdicao then has
    // the last word and keeps a finished receipt locked.
    AplicarPermissoes(permissaoNovo, permissaoAlterar, permissaoExcluir);
    aoMudarRecebimento();
}

void TFrmRecebimentoProdutos::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Every save takes the date and time from the editors, even if the user did not touch them, so
    // they must be showing this record's values by then.
    cdsCadastro->FieldByName(campoData)->SetValue(QDateTime(dtpData->date(), dtpHora->time()));
    // The company is filled in only for a new receipt that has none, and only when the session has
    // a positive company code. Editing an existing receipt never moves it to another company.
    if (inserindo() && cdsCadastro->FieldByName(QStringLiteral("NCHEMPRESA"))->IsNull()
        && dm->Instancia()->InformacoesEmpresa.Codigo > 0)
        cdsCadastro->FieldByName(QStringLiteral("NCHEMPRESA"))->SetAsInteger(dm->Instancia()->InformacoesEmpresa.Codigo);
}

void TFrmRecebimentoProdutos::btnNovoClick()
{
    TfrmCadastroPadrao::btnNovoClick();
    // Taken from the server and not from the workstation's clock. It stays only in the editors
    // until the record is posted.
    const QDateTime agora = DataHoraServidor();
    dtpData->setDate(agora.date());
    dtpHora->setTime(agora.time());
    Foco(btnFornecedor);
}

void TFrmRecebimentoProdutos::btnGravarClick()
{
    TfrmCadastroPadrao::btnGravarClick();
    // A refused save keeps what was typed.
    if (!comRecebimento() || inserindo() || editando())
        return;
    // Reached only when the base class really saved, as a refused save leaves the dataset
    // inserting or editing. The server recalculates the totals, and the reread that follows brings
    // them to the form.
    TMetodosRest::ExecRest(classe + QStringLiteral("RecalcularTotaisRecebimento"), {AddParamInt(ChaveCadastro())});
    relerRecebimento();
}

// Works only while the receipt is being inserted or edited. The search may return several
// suppliers but the first is used, and no choice, or a key of 0, changes nothing.
void TFrmRecebimentoProdutos::escolherFornecedor()
{
    if (!inserindo() && !editando())
        return;
    const TMatrizInteiro escolhidos = TCadastroEntidade::PesquisarEntidade(nullptr, TTiposEntidades{teFornecedor});
    const int fornecedor = escolhidos.isEmpty() ? 0 : escolhidos.constFirst();
    if (fornecedor == 0)
        return;
    // Runs before the fields are set, so nothing it writes can replace the supplier chosen here.
    // limparFornecedor keeps the same order.
    EscreverEdicoes();
    cdsCadastro->FieldByName(campoFornecedor)->SetAsInteger(fornecedor);
    cdsCadastro->FieldByName(Ids::CampoDescricao)
        ->SetAsString(MetodoToStr(QStringLiteral("TBD_CadastroEntidade.SQLDescricao"),
                                  {AddParamInt(campoChave, fornecedor)}));
    // With the supplier's code now filled in, this makes the name read-only. After
    // limparFornecedor the same call opens the name for typing again.
    ControlarEdicao();
}

void TFrmRecebimentoProdutos::limparFornecedor()
{
    if (!inserindo() && !editando())
        return;
    EscreverEdicoes();
    cdsCadastro->FieldByName(campoFornecedor)->Clear();
    cdsCadastro->FieldByName(Ids::CampoDescricao)->Clear();
    ControlarEdicao();
}

void TFrmRecebimentoProdutos::abrirItem(bool novo)
{
    const int recebimento = chaveRecebimento();
    if (recebimento == 0 || finalizado() || (!novo && !m_itens->TemLinha()))
        return;
    // Declared after the early returns, so a refused call rereads nothing, and before the dialog,
    // so the dialog is destroyed first and the reread comes after it. It runs however the dialog
    // was closed.
    const auto reler = qScopeGuard([this] { relerRecebimento(); });
    // A key of 0 asks the dialog for a new item; otherwise it receives the key of the selected
    // row.
    TfrmItemRecebimentoProdutos item(this, recebimento, novo ? 0 : m_itens->Chave());
    item.exec();
}

void TFrmRecebimentoProdutos::excluirItem()
{
    if (!m_itens->TemLinha())
        return;
    // The receipt is reread on each way out from here, including when the user answers no or the
    // server refuses.
    const auto reler = qScopeGuard([this] { relerRecebimento(); });
    if (!TMensagens::Questionar(QStringLiteral("Você deseja realmente excluir o item do recebimento?")))
        return;
    if (TMetodosRest::RestToBln(classe + QStringLiteral("ExcluirItemRecebimento"), {AddParamInt(m_itens->Chave())}))
        TMensagens::Avisar(QStringLiteral("Item excluido com sucesso."));
}

// Does not check the receipt itself. It relies on habilitarMenu, which enables the entry only for
// a saved receipt that is not finished.
void TFrmRecebimentoProdutos::aplicarDesconto()
{
    const auto reler = qScopeGuard([this] { relerRecebimento(); });
    TfrmAplicarDesconto dialogo(this, tdescPercentualSobrePreco, dinheiroDe(cdsCadastro, "NVALOR_RECEBIMENTO").paraDouble(),
                                cdsCadastro->FieldByName(QStringLiteral("NPERC_DESCONTO"))->AsFloat());
    if (dialogo.exec() != QDialog::Accepted)
        return;
    const TTipoDesconto tipo = dialogo.TipoDesconto();
    // The number sent depends on the type sent with it: a 10 percent discount sends 10, while a
    // discount of 25.00 by value sends 25. The two must be changed together, or the server would
    // read an amount as a percentage.
    const double valor = tipo == tdescPercentualSobrePreco ? dialogo.FPercentualDesconto : dialogo.FValorDesconto;
    if (TMetodosRest::RestToBln(classe + QStringLiteral("AplicarDescontoRecebimento"),
                                {AddParamInt(chaveRecebimento()), AddParamInt(int(tipo)), AddParamExt(valor)}))
        TMensagens::Avisar(QStringLiteral("Desconto aplicado com sucesso."));
    else
        TMensagens::Erro(QStringLiteral("Desconto não aplicado."));
}

// Opens the condition already linked to the receipt or, when there is none, creates one and links
// it. A finished receipt, or one whose LLANCADA field is true, is left alone.
void TFrmRecebimentoProdutos::condicaoPagamento()
{
    if (!comRecebimento() || finalizado() || cdsCadastro->FieldByName(QStringLiteral("LLANCADA"))->AsBoolean())
        return;
    // finalizar depends on this reread: it calls this method and then looks at the condition field
    // again, which holds the new key only once the receipt has been read back.
    const auto reler = qScopeGuard([this] { relerRecebimento(); });
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    // Both functions are required up front, although each run uses just one. Abortar must not
    // return, because the lines below use the pointer without testing it again.
    if (!financeiro || !financeiro->CondicaoPagamentoDocumento || !financeiro->CondicaoPagamentoDocumentoEx)
        TMensagens::Abortar(QStringLiteral("O módulo financeiro não está disponível."));
    const double total = dinheiroDe(cdsCadastro, "NVALOR_TOTAL").paraDouble();
    const int condicao = cdsCadastro->FieldByName(campoCondicao)->AsInteger();
    // An existing condition is already linked, so it is only opened with the current total and no
    // link request follows.
    if (condicao != 0) {
        financeiro->CondicaoPagamentoDocumento(condicao, tcContaPagar, total);
        return;
    }
    const int nova = financeiro->CondicaoPagamentoDocumentoEx(
        total, DataParaSerial(cdsCadastro->FieldByName(campoData)->AsDateTime().date()), tcContaPagar);
    // A result of 0 means no condition was created, so there is nothing to link.
    if (nova != 0)
        TMetodosRest::ExecRest(classe + QStringLiteral("VincularCondicaoPagamento"),
                               {AddParamInt(chaveRecebimento()), AddParamInt(nova)});
}

// One request posts, moves the goods and closes the receipt: finalizing
// again, or a failure half-way, can no longer leave payables on an open
// receipt.
void TFrmRecebimentoProdutos::finalizar()
{
    if (!TMensagens::Questionar(QStringLiteral("Você deseja finalizar o recebimento?")))
        return;
    const auto reler = qScopeGuard([this] { relerRecebimento(); });
    // A receipt without a condition is asked one first.
    if (cdsCadastro->FieldByName(campoCondicao)->AsInteger() == 0) {
        condicaoPagamento();
        // Still 0 after the reread means the user gave up or no condition could be linked. The
        // receipt then stays open and no finalizing request is sent.
        if (cdsCadastro->FieldByName(campoCondicao)->AsInteger() == 0)
            return;
    }
    if (TMetodosRest::RestToBln(classe + QStringLiteral("FinalizarRecebimento"), {AddParamInt(chaveRecebimento())})) {
        // Reread before the message, so the form behind it already shows the receipt as closed.
        // The guard reads it once more on the way out.
        relerRecebimento();
        TMensagens::Avisar(QStringLiteral("Recebimento Finalizado com sucesso."));
    } else {
        TMensagens::Erro(QStringLiteral("Não foi possível finalizar o recebimento."));
    }
}

void TFrmRecebimentoProdutos::importarXML()
{
    const QString caminho =
        QFileDialog::getOpenFileName(this, QStringLiteral("Abrir"), QString(), QStringLiteral("XML (*.xml)"));
    if (caminho.isEmpty())
        return;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        TMensagens::Abortar(QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho));
    // Sent as the text the file holds, its lines joined again with CR LF.
    static const QRegularExpression quebra(QStringLiteral("\r?\n"));
    // Both line endings come out the same: a file with LF and one with CR LF each give CR LF. A
    // final line break is kept too, because the split leaves an empty last part that join puts
    // back after it.
    const QString xml = QString::fromUtf8(arquivo.readAll()).split(quebra).join(QStringLiteral("\r\n"));
    // The server creates the receipt from the text, for the current company, and returns its key.
    // A result of 0 is taken as failure and leaves the form as it was.
    const int chave = TMetodosRest::RestToInt(classe + QStringLiteral("ImportarXML"),
                                              {AddParamInt(dm->Instancia()->InformacoesEmpresa.Codigo), AddParamStr(xml)},
                                              true);
    if (chave == 0) {
        TMensagens::Erro(QStringLiteral("Não foi possível importar o XML."));
        return;
    }
    RefreshDataSet(cdsCadastro, true);
    // Must come before relerRecebimento, which returns to whichever receipt is current when it
    // starts. Without this step it would keep the receipt shown before the import.
    cdsCadastro->Locate(campoChave, chave);
    relerRecebimento();
    TMensagens::Avisar(QStringLiteral("O arquivo XML foi importado com sucesso."));
}

void RecebimentoProdutos()
{
    // Opens the form without a starting record: no key, and no new receipt begun.
    AbrirFormulario<TFrmRecebimentoProdutos>(0, false);
}
