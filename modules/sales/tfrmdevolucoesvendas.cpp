/*
 * Builds the sales return form on top of the standard record form: the return itself is the
 * current row of cdsCadastro and its goods are the sub-list m_itens, tied to that row. Row changes
 * and reloads of either dataset end in ControlarEdicao, which derives the enabled controls and the
 * total from the dataset state. Item changes, a successful save and finalizing go to the server
 * and then through reler, which reads everything back. A return has to be saved before it takes
 * items, and needs an item before it can be finalized; finalizing closes it to further changes and
 * opens up printing.
 */
#include "tfrmdevolucoesvendas.h"

#include "impressaovenda.h"
#include "controlesvendas.h"
#include "permissoesvendas.h"
#include "tfrmitemdevolucaovenda.h"

#include "abrirformulario.h"
#include "acoescadastro.h"
#include "constanteswire.h"
#include "excecoes.h"
#include "funcoesdados.h"
#include "sublistaregistro.h"
#include "ufrmfundo.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjentidades.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Server class prefix, slash included, so a call only appends the method name, as in
// "TdmServerDevolucoes/FinalizarDevolucao".
const QString classe = QStringLiteral("TdmServerDevolucoes/");

} // namespace

TFrmDevolucoesVendas::TFrmDevolucoesVendas(QWidget *AOwner, int aChaveRegistro, bool aNovoRegistro)
    : TfrmCadastroPadrao(AOwner, aChaveRegistro, aNovoRegistro)
{
    setWindowTitle(QStringLiteral("Devolução de venda"));
    resize(1100, 640);
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->setText(QStringLiteral("Cliente"));
    validarPreenchimento = false;

    auto *corpo = new QWidget(pnlCadastro);
    auto *layout = new QVBoxLayout(corpo);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *cabecalho = new QHBoxLayout;
    edtCodCliente = new QLineEdit(corpo);
    edtCodCliente->setObjectName(QStringLiteral("edtCodCliente"));
    edtCodCliente->setMaximumWidth(90);
    // The code is not typed: escolherCliente sets it and limparCliente empties it. The event
    // filter is what lets the Delete key act on a read-only box.
    edtCodCliente->setReadOnly(true);
    edtCodCliente->installEventFilter(this);
    btnCliente = BotaoVendas(corpo, "btnCliente", QStringLiteral("..."));
    btnCliente->setMaximumWidth(32);
    btnCadastroCliente = BotaoVendas(corpo, "btnCadastroCliente", QStringLiteral("Clientes"));
    dtpData = new QDateEdit(corpo);
    dtpData->setObjectName(QStringLiteral("dtpData"));
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpHora = new QTimeEdit(corpo);
    dtpHora->setObjectName(QStringLiteral("dtpHora"));
    dtpHora->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    cabecalho->addWidget(new QLabel(QStringLiteral("Cód. Cliente"), corpo));
    cabecalho->addWidget(edtCodCliente);
    cabecalho->addWidget(btnCliente);
    cabecalho->addWidget(btnCadastroCliente);
    cabecalho->addWidget(new QLabel(QStringLiteral("Data"), corpo));
    cabecalho->addWidget(dtpData);
    cabecalho->addWidget(dtpHora);
    cabecalho->addStretch(1);

    auto *grdItens = new QTableView(corpo);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    m_itens = new SubListaRegistro(this, QStringLiteral("TBD_ItensDevolucao.SQLListaItensDevolucao"), grdItens,
                                   {{QStringLiteral("TCODIGO_PRODUTO"), QStringLiteral("Cód. Produto"), 0},
                                    {QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição do produto"), 320},
                                    {QStringLiteral("NVALOR_UNITARIO_VENDA"), QStringLiteral("Valor unitário na venda"), 0},
                                    {QStringLiteral("NQUANTIDADE"), QStringLiteral("Quantidade"), 0},
                                    {QStringLiteral("TUNIDADE_MEDIDA"), QStringLiteral("Unidade"), 0},
                                    {QStringLiteral("NVALOR_TOTAL"), QStringLiteral("Valor total"), 0}});
    m_itens->Dados()->setObjectName(QStringLiteral("cdsItens"));

    auto *rodape = new QHBoxLayout;
    btnInserirItem = BotaoVendas(corpo, "btnInserirItem", QStringLiteral("&Inserir Item"));
    btnEditarItem = BotaoVendas(corpo, "btnEditarItem", QStringLiteral("E&ditar Item"));
    btnFinalizar = BotaoVendas(corpo, "btnFinalizar", QStringLiteral("&Finalizar Devolução"));
    btnImprimir = BotaoVendas(corpo, "btnImprimir", QStringLiteral("Im&primir"));
    lblValorTotal = new QLabel(corpo);
    lblValorTotal->setObjectName(QStringLiteral("lblValorTotal"));
    QFont grande = lblValorTotal->font();
    grande.setBold(true);
    grande.setPointSize(grande.pointSize() + 6);
    lblValorTotal->setFont(grande);
    lblValorTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QPushButton *b : {btnInserirItem, btnEditarItem, btnFinalizar, btnImprimir})
        rodape->addWidget(b);
    // The stretch of 1 gives the label the rest of the row, so the right-aligned total sits at the
    // far edge from the buttons.
    rodape->addWidget(lblValorTotal, 1);

    layout->addLayout(cabecalho);
    layout->addWidget(grdItens, 1);
    layout->addLayout(rodape);
    pnlCadastro->layout()->addWidget(corpo);

    Vincular(edtCodCliente, QStringLiteral("NCHCLIENTE"));
    Cadastro().ConectarTabela(QStringLiteral("TBD_Devolucoes.SQLCadastro"), {}, false, false, cdsCadastro);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Nº Devolução"), 0},
                  {QStringLiteral("TDESCRICAO"), QStringLiteral("Cliente"), 280},
                  {QStringLiteral("DDATAHORA_DEVOLUCAO"), QStringLiteral("Data e hora"), 0}});
    // An empty choice leaves the current return on screen; otherwise the first chosen key is
    // shown.
    DefinirPesquisa([this] {
        const TMatrizInteiro escolhidos = TPesquisa::PesquisarDevolucoes(cdsCadastro);
        if (!escolhidos.isEmpty())
            MostrarRegistro(escolhidos.constFirst());
    });
    // One permission name fills all three slots, so this form draws no difference between them.
    AplicarPermissoesVendas(this, "LDEVOLUCOES_ACESSAR", "LDEVOLUCOES_ACESSAR", "LDEVOLUCOES_ACESSAR");

    // Must come after ConectarTabela has set up cdsCadastro, whose current return the item list
    // follows through the DEVOLUCAO parameter.
    m_itens->Seguir(cdsCadastro, QStringLiteral("DEVOLUCAO"));
    // Applied once to the fields present now and again after each reload of the items.
    const auto formatarItens = [this] {
        FormatarDinheiro(CamposDe(m_itens->Dados(), {"NVALOR_UNITARIO_VENDA", "NVALOR_TOTAL"}));
        FormatarCampos(CamposDe(m_itens->Dados(), {"NQUANTIDADE"}), cfReal);
    };
    formatarItens();
    // The item buttons and the total depend on the rows, so a reload of the items also has to run
    // ControlarEdicao.
    connect(m_itens->Dados(), &TClientDataSet::dadosRecarregados, this, [this, formatarItens] {
        formatarItens();
        ControlarEdicao();
    });
    // Both signals are needed: one tells of a move to another row, the other of fresh data, and
    // the date and time editors follow neither by themselves.
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { executar([this] { aoMudarDevolucao(); }); });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] { executar([this] { aoMudarDevolucao(); }); });

    mnuExcluirItem = new QAction(QStringLiteral("Excluir Item selecionado"), this);
    mnuExcluirItem->setObjectName(QStringLiteral("mnuExcluirItem"));
    // The enabled state is worked out again at the moment of the click, so an action left enabled
    // from an earlier row cannot delete from a finalized return.
    connect(mnuExcluirItem, &QAction::triggered, this, [this] {
        executar([this] {
            ControlarEdicao();
            if (mnuExcluirItem->isEnabled())
                excluirItem();
        });
    });
    AdicionarAoMenu(this, mnuExcluirItem);

    connect(btnCliente, &QPushButton::clicked, this, [this] { executar([this] { escolherCliente(); }); });
    connect(btnCadastroCliente, &QPushButton::clicked, this, [this] {
        executar([] {
            // The button does nothing when the library or its customer entry is not available.
            if (TMetodosCadastros *cadastros = DllCadastros(); cadastros && cadastros->CadastroClientes)
                cadastros->CadastroClientes();
        });
    });
    // Key 0 makes the item form start a new item; the edit button passes the key of the selected
    // row instead.
    connect(btnInserirItem, &QPushButton::clicked, this, [this] { executar([this] { abrirItem(0); }); });
    connect(btnEditarItem, &QPushButton::clicked, this, [this] { executar([this] { abrirItem(m_itens->Chave()); }); });
    connect(btnFinalizar, &QPushButton::clicked, this, [this] { executar([this] { finalizar(); }); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { executar([this] { imprimir(); }); });
    // The dataset was connected before its signals were, so the first display is made by hand.
    aoMudarDevolucao();
    setWindowState(windowState() | Qt::WindowMaximized);
}

// True only with an open dataset that holds a row. The methods below test it before they read a
// field.
bool TFrmDevolucoesVendas::comDevolucao() const
{
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty();
}

bool TFrmDevolucoesVendas::emEdicao() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

// The field is read only after comDevolucao has confirmed a row; without one the answer is false.
bool TFrmDevolucoesVendas::finalizada() const
{
    return comDevolucao() && cdsCadastro->FieldByName(QStringLiteral("LDEVOLUCAO_FINALIZADA"))->AsBoolean();
}

// Key of the saved return, or 0 when there is no row or the row is still being inserted. A return
// 57 under edit still gives 57, so callers that need a settled record must test emEdicao as well.
int TFrmDevolucoesVendas::chaveDevolucao() const
{
    return comDevolucao() && cdsCadastro->State() != dsInsert ? ChaveCadastro() : 0;
}

// Recomputes every control from the current state, so it can be called at any moment and as often
// as needed. With a saved return each call also queries the server for the total.
void TFrmDevolucoesVendas::ControlarEdicao()
{
    // The standard form calls it while it is built, before the body exists.
    if (!lblValorTotal || !m_itens || !mnuExcluirItem)
        return;
    // A key alone is not enough, because a return being edited has one too: key 57 in dsEdit gives
    // false, and in browse state true.
    const bool salva = chaveDevolucao() != 0 && !emEdicao();
    const bool fim = finalizada();
    const bool comItens = m_itens->TemLinha();
    // Only ever switches the button off. Turning it on is left to the standard form and its
    // permissions, which is why reler applies those before it ends here.
    if (fim)
        btnAlterar->setEnabled(false);
    btnFinalizar->setEnabled(salva && comItens && !fim);
    btnImprimir->setEnabled(salva && fim);
    dtpData->setEnabled(emEdicao());
    dtpHora->setEnabled(emEdicao());
    btnInserirItem->setEnabled(salva && !fim);
    btnEditarItem->setEnabled(btnInserirItem->isEnabled() && comItens);
    // Looser than the buttons: it does not ask for a selected item, which excluirItem checks for
    // itself.
    mnuExcluirItem->setEnabled(comDevolucao() && !fim);
    btnCliente->setEnabled(emEdicao());
    // The name is typed only when no customer was chosen.
    edtDescricao->setReadOnly(!emEdicao() || !cdsCadastro->FieldByName(QStringLiteral("NCHCLIENTE"))->IsNull());
    // Key 0 skips the query and shows a zero total, as on a new return that cannot have items yet.
    const int chave = chaveDevolucao();
    const Dinheiro total = chave == 0 ? Dinheiro()
                                      : Dinheiro::deDouble(MetodoToExt(QStringLiteral("TBD_ItensDevolucao.SQLValoresTotaisItens"),
                                                                       {AddParamInt(QStringLiteral("DEVOLUCAO"), chave)}));
    lblValorTotal->setText(QStringLiteral("Valor Total R$ ") + total.formatadoSemSimbolo());
}

// Shows the date and time of the current return in the two editors, which are not bound to the
// field, and then refreshes the controls.
void TFrmDevolucoesVendas::aoMudarDevolucao()
{
    if (!lblValorTotal)
        return;
    // A saved row with no date counts as new too, so the editors never receive a null date.
    const bool nova = !comDevolucao() || cdsCadastro->State() == dsInsert
                      || cdsCadastro->FieldByName(QStringLiteral("DDATAHORA_DEVOLUCAO"))->IsNull();
    // The server clock is used for a new return, so the time does not depend on this computer's
    // clock.
    const QDateTime quando =
        nova ? DataHoraServidor() : cdsCadastro->FieldByName(QStringLiteral("DDATAHORA_DEVOLUCAO"))->AsDateTime();
    dtpData->setDate(quando.date());
    dtpHora->setTime(quando.time());
    ControlarEdicao();
}

// Reads the return and its items again after a server change and keeps the user on the same
// return. The order matters: ControlarEdicao, reached through aoMudarDevolucao, must run after
// AplicarPermissoes, or a finalized return could be left with its edit button enabled.
void TFrmDevolucoesVendas::reler()
{
    // Taken before the refresh, which can leave another row current; Locate then goes back to it.
    // With key 0 there is no row to return to.
    const int chave = chaveDevolucao();
    RefreshDataSet(cdsCadastro, true);
    if (chave != 0 && ChaveCadastro() != chave)
        cdsCadastro->Locate(Wire::CampoChave, chave);
    m_itens->Atualizar();
    AplicarPermissoes(permissaoNovo, permissaoAlterar, permissaoExcluir);
    aoMudarDevolucao();
}

void TFrmDevolucoesVendas::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Joins the two editors into the single date-and-time field; without this step a change made
    // in them would not reach the record.
    cdsCadastro->FieldByName(QStringLiteral("DDATAHORA_DEVOLUCAO"))->SetValue(QDateTime(dtpData->date(), dtpHora->time()));
}

void TFrmDevolucoesVendas::btnNovoClick()
{
    TfrmCadastroPadrao::btnNovoClick();
    // Set after the standard step has started the new record, so both editors show one and the
    // same reading of the server clock.
    const QDateTime agora = DataHoraServidor();
    dtpData->setDate(agora.date());
    dtpHora->setTime(agora.time());
    Foco(btnCliente);
}

// Saves through the standard form, then has the server recalculate the totals and rereads the
// record, since the row held here does not yet show them.
void TFrmDevolucoesVendas::btnGravarClick()
{
    TfrmCadastroPadrao::btnGravarClick();
    // A refused save keeps what was typed.
    if (!comDevolucao() || emEdicao())
        return;
    TMetodosRest::ExecRest(classe + QStringLiteral("RecalcularTotaisDevolucao"), {AddParamInt(ChaveCadastro())});
    reler();
}

void TFrmDevolucoesVendas::escolherCliente()
{
    if (!emEdicao())
        return;
    const TMatrizInteiro escolhidos = TCadastroEntidade::PesquisarEntidade(nullptr, TTiposEntidades{teCliente});
    const int cliente = escolhidos.isEmpty() ? 0 : escolhidos.constFirst();
    if (cliente == 0)
        return;
    // Moves typed text into the fields first, so that writing the customer does not lose what is
    // still in the edit boxes.
    EscreverEdicoes();
    cdsCadastro->FieldByName(QStringLiteral("NCHCLIENTE"))->SetAsInteger(cliente);
    // The name is copied into the return itself; ControlarEdicao then locks the name box because a
    // customer key is set.
    cdsCadastro->FieldByName(QStringLiteral("TDESCRICAO"))
        ->SetAsString(MetodoToStr(QStringLiteral("TBD_CadastroEntidade.SQLDescricao"), {AddParamInt(Wire::CampoChave, cliente)}));
    ControlarEdicao();
}

void TFrmDevolucoesVendas::limparCliente()
{
    if (!emEdicao())
        return;
    EscreverEdicoes();
    // Must become null and not 0: ControlarEdicao tests IsNull to decide whether the name may be
    // typed. The focus moves to the name box only after that call has unlocked it.
    cdsCadastro->FieldByName(QStringLiteral("NCHCLIENTE"))->Clear();
    cdsCadastro->FieldByName(QStringLiteral("TDESCRICAO"))->SetAsString(QString());
    ControlarEdicao();
    Foco(edtDescricao);
}

bool TFrmDevolucoesVendas::eventFilter(QObject *objeto, QEvent *evento)
{
    // Delete is consumed in this box even outside editing, when limparCliente returns without a
    // change.
    if (objeto == edtCodCliente && evento->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(evento)->key() == Qt::Key_Delete) {
        executar([this] { limparCliente(); });
        return true;
    }
    return TfrmCadastroPadrao::eventFilter(objeto, evento);
}

void TFrmDevolucoesVendas::contextMenuEvent(QContextMenuEvent *event)
{
    // Brings the delete action up to date before the menu shows it.
    ControlarEdicao();
    TfrmCadastroPadrao::contextMenuEvent(event);
}

void TFrmDevolucoesVendas::abrirItem(int item)
{
    // The guard rereads on the way out, including when an exception leaves the method, so the list
    // and the total follow whatever the item form saved.
    const auto depois = qScopeGuard([this] { reler(); });
    auto *dialogo = new TfrmItemDevolucaoVenda(this, chaveDevolucao(), item);
    FundoPreto(dialogo);
}

void TFrmDevolucoesVendas::excluirItem()
{
    if (!m_itens->TemLinha())
        return;
    // Placed after the row check and before the question, so even a "no" rereads the return.
    const auto depois = qScopeGuard([this] { reler(); });
    if (!TMensagens::Questionar(QStringLiteral("Você deseja realmente excluir o item da devolução?")))
        return;
    if (TMetodosRest::RestToBln(classe + QStringLiteral("ExcluirItemDevolucao"), {AddParamInt(m_itens->Chave())}))
        TMensagens::Avisar(QStringLiteral("Item excluido com sucesso."));
}

// Recalculates, finalizes, rereads and prints, in that order. A false answer from the server at
// either of the first two steps ends the chain, so nothing is printed for a return that was not
// finalized.
void TFrmDevolucoesVendas::finalizar()
{
    if (!TMensagens::Questionar(QStringLiteral("Você deseja finalizar a devolução?")))
        return;
    // Kept in a local because the same key serves both server calls and, after reler, the receipt.
    const int chave = chaveDevolucao();
    if (!TMetodosRest::RestToBln(classe + QStringLiteral("RecalcularTotaisDevolucao"), {AddParamInt(chave)}))
        return;
    if (!TMetodosRest::RestToBln(classe + QStringLiteral("FinalizarDevolucao"), {AddParamInt(chave)}))
        return;
    reler();
    ImpressaoVenda::imprimirDevolucao(chave);
}

// Makes no check of its own; it relies on ControlarEdicao enabling the button for a saved and
// finalized return only.
void TFrmDevolucoesVendas::imprimir()
{
    ImpressaoVenda::imprimirDevolucao(chaveDevolucao());
}

void DevolucoesVenda()
{
    AbrirFormulario<TFrmDevolucoesVendas>(0, false);
}
