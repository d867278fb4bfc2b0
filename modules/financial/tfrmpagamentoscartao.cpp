/*
 * Shows card entries, payable or receivable, in a filtered grid and lets the user post them to the
 * bank account, reverse them, open the account behind one, or gather payables into an invoice. The
 * filter controls feed Atualizar, which reopens a single client data set; the grid, its calculated
 * columns and the actions read from that set. Rows picked in the grid are used as record numbers
 * in it, so they hold only until the next reload. Posting, reversing and invoicing run inside
 * AtualizarDepois, which reloads whether they succeed or throw. Queries are held back by
 * PodeConsultar until the constructor has filled the lists and set the defaults.
 */
#include "tfrmpagamentoscartao.h"

#include "listasmovimentos.h"
#include "servicolancamentos.h"
#include "tfrmlistacontas.h"
#include "uobjbancos.h"
#include "uobjfinanceiro.h"

#include "colunasgrade.h"
#include "dinheiro.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "funcoesdados.h"
#include "modeloconjuntodados.h"
#include "ufrmfundo.h"
#include "unttipos.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Also the key column of the bank accounts list, where the invoice step locates the account by it.
// For card entries it goes to the server together with NTIPO when posting and reversing, but alone
// when invoicing.
const QString campoChave = QStringLiteral("CHAVE");
const QString campoTipo = QStringLiteral("NTIPO");
const QString campoConta = QStringLiteral("NCONTA");
const QString campoValor = QStringLiteral("NVALORPARCELA");
const QString campoEfetivado = QStringLiteral("LEFETIVADO");
const QString campoParcela = QStringLiteral("NPARCELA");
const QString campoContaBancaria = QStringLiteral("NCONTABANCARIA");

// Quotes the check box's own caption, so a message naming the option follows any change to its
// text. A caption with a mnemonic would carry its ampersand into the message, as text() keeps it.
QString entreAspas(const QCheckBox *caixa)
{
    return u'\'' + caixa->text() + u'\'';
}

} // namespace

// Builds the controls, then the data set and its grid, then the connections, and only then fills
// the lists and defaults. The order matters: the selection model exists only after the model is
// set, and the first query needs every filter in place.
TfrmPagamentosCartao::TfrmPagamentosCartao(QWidget *AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmPagamentosCartao"));
    setWindowTitle(QStringLiteral("Pagamentos com Cartão"));
    resize(1180, 640);
    auto *layout = new QVBoxLayout(this);

    auto *filtros = new QHBoxLayout;
    auto *grpTipo = new QGroupBox(QStringLiteral("Tipo"), this);
    grpTipo->setObjectName(QStringLiteral("grpTipo"));
    auto *tipos = new QVBoxLayout(grpTipo);
    rdbReceber = new QRadioButton(QStringLiteral("A Receber"), grpTipo);
    rdbReceber->setObjectName(QStringLiteral("rdbReceber"));
    rdbPagar = new QRadioButton(QStringLiteral("A pagar"), grpTipo);
    rdbPagar->setObjectName(QStringLiteral("rdbPagar"));
    tipos->addWidget(rdbReceber);
    tipos->addWidget(rdbPagar);
    filtros->addWidget(grpTipo);

    // The date options have this box as parent and the type options have the other, so Qt's
    // automatic exclusivity works per box: choosing a date kind leaves "A Receber" or "A pagar" as
    // it was.
    auto *grpData = new QGroupBox(this);
    auto *datas = new QGridLayout(grpData);
    // Names the control and returns it with its own type, so creation and naming fit in one
    // assignment. The name is read as Latin-1, so keep it plain ASCII.
    const auto criar = [this](auto *controle, const char *nome) {
        controle->setObjectName(QLatin1String(nome));
        return controle;
    };
    chkFiltrarData = criar(new QCheckBox(QStringLiteral("Filtrar por data"), grpData), "chkFiltrarData");
    rdbDataVencimento = criar(new QRadioButton(QStringLiteral("Data de vencimento"), grpData), "rdbDataVencimento");
    rdbDataDeposito = criar(new QRadioButton(QStringLiteral("Data de depósito"), grpData), "rdbDataDeposito");
    rdbDataLancamento = criar(new QRadioButton(QStringLiteral("Data de lançamento"), grpData), "rdbDataLancamento");
    dtpDatainicial = criar(new QDateEdit(grpData), "dtpDatainicial");
    dtpDataFinal = criar(new QDateEdit(grpData), "dtpDataFinal");
    for (QDateEdit *d : {dtpDatainicial, dtpDataFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    datas->addWidget(chkFiltrarData, 0, 0);
    datas->addWidget(rdbDataVencimento, 1, 0);
    datas->addWidget(rdbDataDeposito, 1, 1);
    datas->addWidget(rdbDataLancamento, 1, 2);
    datas->addWidget(new QLabel(QStringLiteral("De:"), grpData), 2, 0);
    datas->addWidget(dtpDatainicial, 2, 1);
    datas->addWidget(new QLabel(QStringLiteral("Até:"), grpData), 3, 0);
    datas->addWidget(dtpDataFinal, 3, 1);
    filtros->addWidget(grpData);

    auto *outros = new QGridLayout;
    cbxContaBancaria = criar(new QComboBox(this), "cbxContaBancaria");
    cbxOperacao = criar(new QComboBox(this), "cbxOperacao");
    chkSomenteLancamentosNaoEfetivados = criar(new QCheckBox(QStringLiteral("Somente lançamentos não efetivados"), this),
                                               "chkSomenteLancamentosNaoEfetivados");
    chkSomenteCredito = criar(new QCheckBox(QStringLiteral("Somente crédito"), this), "chkSomenteCredito");
    auto *btnPesquisar = criar(new QPushButton(QStringLiteral("&Pesquisar"), this), "btnPesquisar");
    outros->addWidget(new QLabel(QStringLiteral("Conta bancária:"), this), 0, 0);
    outros->addWidget(cbxContaBancaria, 0, 1);
    outros->addWidget(new QLabel(QStringLiteral("Operação:"), this), 1, 0);
    outros->addWidget(cbxOperacao, 1, 1);
    outros->addWidget(chkSomenteLancamentosNaoEfetivados, 2, 0, 1, 2);
    outros->addWidget(chkSomenteCredito, 3, 0);
    outros->addWidget(btnPesquisar, 3, 1, Qt::AlignRight);
    filtros->addLayout(outros, 1);
    layout->addLayout(filtros);

    cdsPagamentosCartao = new TOrvikClientDataSet(this);
    cdsPagamentosCartao->setObjectName(QStringLiteral("cdsPagamentosCartao"));
    TConexaoBanco::CriarConexaoDinamica(cdsPagamentosCartao);
    cdsPagamentosCartao->SetClasseMetodoServidor(QStringLiteral("TBD_LancamentosCartao.SQLPagamentosCartao"));
    // Calculated fields are added before the first Reabrir, and the column list further down
    // refers to them by these names. A width of 3 is just enough for "Sim" and "Não".
    CriarCampoCalculado(cdsPagamentosCartao, QStringLiteral("calcParcelas"), ftString, 20);
    CriarCampoCalculado(cdsPagamentosCartao, QStringLiteral("calcCredito"), ftString, 3);
    CriarCampoCalculado(cdsPagamentosCartao, QStringLiteral("calcEfetivado"), ftString, 3);
    // Fills the three display texts from the record's raw fields. LDEBITO is inverted, since the
    // column tells whether the entry is credit: 0 gives "Sim", anything else "Não". With NPARCELA
    // 3 and NPARCELAS 12 the instalment reads "3 de 12".
    cdsPagamentosCartao->OnCalcFields = [](TClientDataSet &d) {
        d.FieldByName(QStringLiteral("calcCredito"))
            ->SetAsString(d.FieldByName(QStringLiteral("LDEBITO"))->AsInteger() != 0 ? QStringLiteral("Não")
                                                                                     : QStringLiteral("Sim"));
        d.FieldByName(QStringLiteral("calcEfetivado"))
            ->SetAsString(d.FieldByName(campoEfetivado)->AsBoolean() ? QStringLiteral("Sim") : QStringLiteral("Não"));
        d.FieldByName(QStringLiteral("calcParcelas"))
            ->SetAsString(d.FieldByName(campoParcela)->AsString() + QStringLiteral(" de ")
                          + d.FieldByName(QStringLiteral("NPARCELAS"))->AsString());
    };
    grdPagamentosCartao = criar(new QTableView(this), "grdPagamentosCartao");
    grdPagamentosCartao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdPagamentosCartao->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Each click toggles a row without clearing the others, so several entries can be marked for
    // posting or reversal without holding a key.
    grdPagamentosCartao->setSelectionMode(QAbstractItemView::MultiSelection);
    grdPagamentosCartao->verticalHeader()->hide();
    m_modelo = new ModeloConjuntoDados(cdsPagamentosCartao, this);
    // Must come before the selection model is used: the view creates that model here, and would
    // create another one if a model were set again, leaving the synchronisation below tied to the
    // old one.
    grdPagamentosCartao->setModel(m_modelo);
    m_modelo->sincronizarSelecao(grdPagamentosCartao->selectionModel());
    // "Nº Conta" and "Conta bancária" in the colour of the entry's kind.
    grdPagamentosCartao->setItemDelegate(
        new DelegadoCorTexto(grdPagamentosCartao, m_modelo, [this](int linha, const TField *campo) {
            if (campo->FieldName() != campoConta && campo->FieldName() != QStringLiteral("CONTABANCARIA"))
                return QColor();
            // Type 2 is red and any other type blue, matching the two legend labels in the footer.
            // The invalid colour returned above for the remaining columns means no colour of their
            // own.
            return Valor(linha, campoTipo).toInt() == 2 ? QColor(Qt::red) : QColor(Qt::blue);
        }));
    DefinirColunasGrade(grdPagamentosCartao, m_modelo,
                        {{campoConta, QStringLiteral("Nº Conta"), 80},
                         {campoValor, QStringLiteral("Valor (R$)"), 100},
                         {QStringLiteral("DTLANCAMENTO"), QStringLiteral("Data do lançamento"), 140},
                         {QStringLiteral("DTPREVISTADEBITO"), QStringLiteral("Vencimento"), 140},
                         {QStringLiteral("calcParcelas"), QStringLiteral("Parcela"), 80},
                         {QStringLiteral("CONTABANCARIA"), QStringLiteral("Conta bancária"), 160},
                         {QStringLiteral("TAGENCIA"), QStringLiteral("Agência"), 80},
                         {QStringLiteral("TCC"), QStringLiteral("Conta corrente"), 110},
                         {QStringLiteral("DTDEBITO"), QStringLiteral("Data do débito"), 140},
                         {QStringLiteral("calcCredito"), QStringLiteral("Crédito"), 60},
                         {QStringLiteral("calcEfetivado"), QStringLiteral("Efetivado"), 70}});
    // With this policy Qt builds the context menu from the actions added to the grid, so adding an
    // action there is enough to list it. Their shortcuts keep the default window context and work
    // while focus is elsewhere in the dialog.
    grdPagamentosCartao->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *selecionarTodos = new QAction(QStringLiteral("Selecionar todos"), grdPagamentosCartao);
    selecionarTodos->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    auto *desmarcarTodos = new QAction(QStringLiteral("Desmarcar todos"), grdPagamentosCartao);
    desmarcarTodos->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    grdPagamentosCartao->addActions({selecionarTodos, desmarcarTodos});
    connect(selecionarTodos, &QAction::triggered, grdPagamentosCartao, &QTableView::selectAll);
    connect(desmarcarTodos, &QAction::triggered, grdPagamentosCartao, &QTableView::clearSelection);
    layout->addWidget(grdPagamentosCartao, 1);

    auto *rodape = new QHBoxLayout;
    auto *legendaPagar = new QLabel(QStringLiteral("Contas a pagar"), this);
    legendaPagar->setStyleSheet(QStringLiteral("color: red"));
    auto *legendaReceber = new QLabel(QStringLiteral("Contas a receber"), this);
    legendaReceber->setStyleSheet(QStringLiteral("color: blue"));
    rodape->addWidget(legendaPagar);
    rodape->addWidget(legendaReceber);
    rodape->addStretch(1);
    auto *btnEfetivar = criar(new QPushButton(QStringLiteral("&Efetivar lançamento"), this), "btnEfetivar");
    auto *btnEstornar = criar(new QPushButton(QStringLiteral("E&stornar lançamento"), this), "btnEstornar");
    auto *btnVisualizarConta = criar(new QPushButton(QStringLiteral("&Visualizar conta"), this), "btnVisualizarConta");
    btnMontarFatura = criar(new QPushButton(QStringLiteral("&Montar fatura"), this), "btnMontarFatura");
    for (QPushButton *b : {btnEfetivar, btnEstornar, btnVisualizarConta, btnMontarFatura})
        rodape->addWidget(b);
    layout->addLayout(rodape);

    // Turns a member function into a slot that runs it through ExecutarEntrada. Qt does not
    // support exceptions leaving a slot, and these methods stop by throwing, so connect new
    // handlers through this as well.
    const auto entrada = [this](void (TfrmPagamentosCartao::*acao)()) {
        return [this, acao] { ExecutarEntrada([this, acao] { (this->*acao)(); }); };
    };
    const auto atualizar = entrada(&TfrmPagamentosCartao::Atualizar);
    // Uses clicked rather than toggled: setChecked in the defaults below does not emit it, and
    // switching radio buttons queries once instead of once for the button going off and again for
    // the one going on.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{rdbReceber, rdbPagar, chkFiltrarData, rdbDataVencimento,
                                                                       rdbDataDeposito, rdbDataLancamento,
                                                                       chkSomenteLancamentosNaoEfetivados, chkSomenteCredito})
        connect(b, &QAbstractButton::clicked, this, atualizar);
    // Unlike clicked, this signal also fires when code changes the index, so filling the lists
    // below reaches Atualizar; PodeConsultar is still false then and stops the query.
    for (QComboBox *c : {cbxContaBancaria, cbxOperacao})
        connect(c, &QComboBox::currentIndexChanged, this, atualizar);
    // Waits for Enter or loss of focus, so a date being typed does not query the server at every
    // digit.
    for (QDateEdit *d : {dtpDatainicial, dtpDataFinal})
        connect(d, &QDateEdit::editingFinished, this, atualizar);
    connect(btnPesquisar, &QPushButton::clicked, this, atualizar);
    connect(btnEfetivar, &QPushButton::clicked, this, entrada(&TfrmPagamentosCartao::btnEfetivarClick));
    connect(btnEstornar, &QPushButton::clicked, this, entrada(&TfrmPagamentosCartao::btnEstornarClick));
    connect(btnVisualizarConta, &QPushButton::clicked, this, entrada(&TfrmPagamentosCartao::btnVisualizarContaClick));
    connect(grdPagamentosCartao, &QTableView::doubleClicked, this, entrada(&TfrmPagamentosCartao::btnVisualizarContaClick));
    connect(btnMontarFatura, &QPushButton::clicked, this, entrada(&TfrmPagamentosCartao::btnMontarFaturaClick));

    // The keys go into contasBancarias in step with the combo's items, and the current index later
    // looks the key up there. Sorting or inserting items in the combo alone would make the filter
    // send another account's key.
    PreencherListaComTodos(cbxContaBancaria, contasBancarias, QStringLiteral("(Todas as contas bancárias)"),
                   QStringLiteral("TBD_ContasBancarias.SQLListaContasBancarias"),
                   {AddParamStr(QStringLiteral("ATIVA"), QStringLiteral("T"))});
    PreencherListaComTodos(cbxOperacao, operacoes, QStringLiteral("(Todas as operações)"),
                   QStringLiteral("TBD_OperacoesBancarias.SQLListaOperacoesBancarias"), {});
    rdbReceber->setChecked(true);
    chkFiltrarData->setChecked(true);
    rdbDataVencimento->setChecked(true);
    // The range follows the server's date, not the workstation's clock. With 31 March as today,
    // the filter starts at 1 March.
    const QDate hoje = DataHoraServidor().date();
    dtpDataFinal->setDate(hoje);
    dtpDatainicial->setDate(hoje.addDays(-30));
    chkSomenteLancamentosNaoEfetivados->setChecked(true);
    chkSomenteCredito->setChecked(true);
    // From here on changes to the filters query the server. Setting it earlier would send queries
    // with half-filled filters while the lists load.
    PodeConsultar = true;
    Atualizar();
}

// Gives the type code sent as the TIPO filter, the same coding the grid tests in NTIPO: 2 for
// payable, 1 for receivable. Receivable is also the answer if neither button is checked.
int TfrmPagamentosCartao::TipoEscolhido() const
{
    return rdbPagar->isChecked() ? 2 : 1;
}

// Reloads the grid from the current state of the filters. The invoice button is set before the
// PodeConsultar test, so it follows the chosen type even when no query runs.
void TfrmPagamentosCartao::Atualizar()
{
    btnMontarFatura->setEnabled(rdbPagar->isChecked());
    if (!PodeConsultar)
        return;
    // Reopening replaces the records, so row numbers collected earlier must not be used
    // afterwards. For both combos the "all" item stands for key 0, and value() also yields 0 when
    // nothing is selected (index -1).
    cdsPagamentosCartao->Reabrir(
        {AddParamInt(QStringLiteral("TIPO"), TipoEscolhido()),
         AddParamInt(QStringLiteral("CONTA_BANCARIA"), contasBancarias.value(cbxContaBancaria->currentIndex())),
         AddParamInt(QStringLiteral("OPERACAO_BANCARIA"), operacoes.value(cbxOperacao->currentIndex())),
         AddParamBln(QStringLiteral("LANCAMENTOS_NAO_EFETIVADOS"), chkSomenteLancamentosNaoEfetivados->isChecked()),
         AddParamBln(QStringLiteral("SOMENTE_CREDITO"), chkSomenteCredito->isChecked()),
         AddParamBln(QStringLiteral("FILTRO_DATA_LANCAMENTO"), rdbDataLancamento->isChecked()),
         AddParamBln(QStringLiteral("FILTRO_DATA_DEPOSITO"), rdbDataDeposito->isChecked()),
         AddParamBln(QStringLiteral("FILTRO_DATA_VENCIMENTO"), rdbDataVencimento->isChecked()),
         AddParamDt(QStringLiteral("DATA_INI"), dtpDatainicial->date()),
         AddParamDt(QStringLiteral("DATA_FIM"), dtpDataFinal->date())});
    // Done after each reopening because the constructor creates only the calculated fields; this
    // one is looked up once the set has been opened.
    FormatarCampos({cdsPagamentosCartao->FieldByName(campoValor)}, cfDinheiro);
}

// Copies the selected rows out as plain numbers, so the loops do not depend on the selection while
// they show dialogs or call the server. The list is empty when nothing is selected, and its order
// need not be the grid's.
QList<int> TfrmPagamentosCartao::LinhasSelecionadas() const
{
    QList<int> linhas;
    for (const QModelIndex &i : grdPagamentosCartao->selectionModel()->selectedRows())
        linhas.append(i.row());
    return linhas;
}

// Reads a field by zero-based row instead of from the current record, which lets the loops and the
// colour delegate look at any row. The row must come from the data as currently loaded.
QVariant TfrmPagamentosCartao::Valor(int linha, const QString &campo) const
{
    return cdsPagamentosCartao->ValorNoRegistro(linha, cdsPagamentosCartao->FieldByName(campo));
}

// Runs an action that changes entries on the server and reloads on every way out, because a
// failure halfway may have left some entries already changed. The original exception then goes on
// to the caller. A plain return inside the action ends only the action, so the reload still
// happens.
void TfrmPagamentosCartao::AtualizarDepois(const std::function<void()> &acao)
{
    try {
        acao();
    } catch (...) {
        Atualizar();
        throw;
    }
    Atualizar();
}

// Posts the selected entries one request at a time. Both the filter check and the confirmation
// come before AtualizarDepois, so a refusal leaves the list and the selection untouched.
void TfrmPagamentosCartao::btnEfetivarClick()
{
    if (!chkSomenteLancamentosNaoEfetivados->isChecked())
        TMensagens::Abortar(QStringLiteral("Para efetivar os lançamentos, a opção %s tem que estar marcada."),
                            {entreAspas(chkSomenteLancamentosNaoEfetivados)});
    if (!TMensagens::Questionar(QStringLiteral("Você realmente deseja efetivar os lançamentos em conta bancária?"),
                                QStringLiteral("Efetivar lançamento")))
        return;
    AtualizarDepois([this] {
        // No date: each entry on its expected deposit date.
        TParam dataLancamento = AddParamInt(0);
        // Asked once for the whole batch: "yes" keeps the 0 that stands for each entry's expected
        // date, "no" gives all selected entries the one date and time entered, starting from the
        // server's.
        if (!TMensagens::Questionar(QStringLiteral("Você deseja lançar as parcelas considerando a data prevista de depósito?"))) {
            QDateTime escolhida = DataHoraServidor();
            InformarDataHora(escolhida);
            dataLancamento = AddParamDtH(escolhida);
        }
        for (const int linha : LinhasSelecionadas()) {
            // Entries already posted are passed over without an error, so a mixed selection still
            // goes through.
            if (Valor(linha, campoEfetivado).toBool())
                continue;
            // Each entry is its own request, so a refusal at the third of five leaves the first
            // two posted and the last two untried. The message names the instalment and account
            // where it stopped, and the reload shows what was done.
            if (!TMetodosRest::RestToBln(QStringLiteral("TdmServerMovimentacoesBancarias/LancarMovimentacaoCartao"),
                                         {AddParamInt(Valor(linha, campoTipo).toInt()),
                                          AddParamInt(Valor(linha, campoChave).toInt()), dataLancamento}))
                TMensagens::Abortar(QStringLiteral("Não foi possível efetuar o lançamento da parcela %d da conta nº %d"),
                                    {Valor(linha, campoParcela).toInt(), Valor(linha, campoConta).toInt()});
        }
        TMensagens::Avisar(QStringLiteral("Lançamento realizado com sucesso."));
    });
}

// Counterpart of btnEfetivarClick, and it demands the opposite state of the same filter: with only
// unposted entries listed there would be nothing to reverse.
void TfrmPagamentosCartao::btnEstornarClick()
{
    if (chkSomenteLancamentosNaoEfetivados->isChecked())
        TMensagens::Abortar(QStringLiteral("Para estornar os lançamentos, a opção %s não pode estar marcada."),
                            {entreAspas(chkSomenteLancamentosNaoEfetivados)});
    if (!TMensagens::Questionar(QStringLiteral("Você realmente deseja estornar o lançamento na conta bancária?"),
                                QStringLiteral("Estornar lançamento")))
        return;
    AtualizarDepois([this] {
        // Read once before the loop so that all entries reversed together carry the same moment.
        const QDateTime agora = DataHoraServidor();
        for (const int linha : LinhasSelecionadas()) {
            if (!TMetodosRest::RestToBln(QStringLiteral("TdmServerMovimentacoesBancarias/EstornarMovimentacaoCartao"),
                                         {AddParamInt(Valor(linha, campoTipo).toInt()),
                                          AddParamInt(Valor(linha, campoChave).toInt()), AddParamDtH(agora)}))
                TMensagens::Abortar(QStringLiteral("Não foi possível estornar o lançamento da parcela %d da conta nº %d"),
                                    {Valor(linha, campoParcela).toInt(), Valor(linha, campoConta).toInt()});
        }
        TMensagens::Avisar(QStringLiteral("Estorno realizado com sucesso."));
    });
}

// Works on the data set's current record, not on the set of marked rows, so it opens one account
// even when several are selected. The entry holds only its payment's key; the server method of the
// matching account class turns that into the account's key.
void TfrmPagamentosCartao::btnVisualizarContaClick()
{
    if (!cdsPagamentosCartao->Active() || cdsPagamentosCartao->IsEmpty())
        return;
    // A receipt not yet split is a receivable's.
    const int tipo = cdsPagamentosCartao->FieldByName(campoTipo)->AsInteger() == 2 ? tcContaPagar : tcContaReceber;
    const int conta = MetodoToInt(TFinanceiro::ClasseConta(tipo, QStringLiteral("SQLContaPagamento")),
                                  {AddParamInt(QStringLiteral("PAGAMENTO"),
                                               cdsPagamentosCartao->FieldByName(QStringLiteral("NCHPAGAMENTO"))->AsInteger())});
    ListaContas(tipo, conta);
}

// Creates one payable for the entries listed and links them to it. It takes every loaded row,
// whatever is selected, which is why the filters are checked so strictly first. Each failed check
// moves the focus to the control at fault before the message ends the method.
void TfrmPagamentosCartao::btnMontarFaturaClick()
{
    if (!cdsPagamentosCartao->Active() || cdsPagamentosCartao->IsEmpty())
        TMensagens::Abortar(QStringLiteral("Nenhum lançamento foi exibido."));
    if (!rdbPagar->isChecked()) {
        Foco(rdbPagar);
        TMensagens::Abortar(QStringLiteral("Para gerar a fatura, você deve selecionar a opção \"A pagar\"."));
    }
    for (QCheckBox *marcada : {chkSomenteLancamentosNaoEfetivados, chkSomenteCredito}) {
        if (!marcada->isChecked()) {
            Foco(marcada);
            TMensagens::Abortar(QStringLiteral("A opção %s tem que estar marcada."), {entreAspas(marcada)});
        }
    }
    // Key 0 is the "all accounts" item. An invoice belongs to a single bank account, so one must
    // be chosen.
    if (contasBancarias.value(cbxContaBancaria->currentIndex()) == 0) {
        Foco(cbxContaBancaria);
        TMensagens::Abortar(QStringLiteral("Selecione uma conta bancária."));
    }
    if (!TMensagens::Questionar(QStringLiteral("Você realmente deseja gerar uma fatura para os lançamentos?"),
                                QStringLiteral("Gerar Fatura")))
        return;
    AtualizarDepois([this] {
        // Any record would do here: the check above requires the list to be filtered by one bank
        // account, so the current record speaks for all of them.
        const int contaBancaria = cdsPagamentosCartao->FieldByName(campoContaBancaria)->AsInteger();
        // The invoice days come with the accounts list, which the card
        // control's right reads (the accounts registry may be closed to it).
        const auto contas = MetodoConsulta(QStringLiteral("TBD_ContasBancarias.SQLListaContasBancarias"));
        TClientDataSet *dadosConta = contas->CDS();
        if (!dadosConta->Locate(campoChave, contaBancaria))
            TMensagens::Abortar(QStringLiteral("A conta bancária %d não foi encontrada."), {contaBancaria});
        Dinheiro total;
        QJsonArray lancamentos;
        // Total and keys are gathered in the same pass over the same rows, so the payable's value
        // matches exactly the entries linked to it. Amounts are added as Dinheiro rather than
        // double, where 0.10 + 0.20 already misses 0.30.
        for (int linha = 0; linha < cdsPagamentosCartao->RecordCount(); ++linha) {
            total += Dinheiro::deDouble(Valor(linha, campoValor).toDouble());
            lancamentos.append(Valor(linha, campoChave).toInt());
        }
        // The search for the due date starts from the final date of the filter, not from today,
        // and uses the due day and closing days of the bank account. Changing that filter can
        // therefore move the invoice to another month.
        const QDate vencimento = TContasBancarias::ProximoVencimentoFatura(
            dtpDataFinal->date(), dadosConta->FieldByName(QStringLiteral("NDIA_VENCIMENTO_FATURA"))->AsInteger(),
            dadosConta->FieldByName(QStringLiteral("NQTD_DIAS_FECHAMENTO_FATURA"))->AsInteger());
        // The payable has to exist first, because the linking request below needs its key. From
        // here until that request succeeds, a failure must also remove the payable.
        const int conta = LancarNovaConta(tcContaPagar, tdFaturaCartao, 0, total.paraDouble(), 0, 0, 0, contaBancaria,
                                          DataParaSerial(vencimento), false);
        // No account was created, so there is nothing to link or undo; the method ends without the
        // success message and the list is still reloaded.
        if (conta == 0)
            return;
        // The marks and links go in one request: when it fails, the new
        // payable goes too, so no entry is ever invoiced twice.
        try {
            TMetodosRest::RestToBln(QStringLiteral("TdmServerCartoes/MontarFaturaCartao"),
                                    {AddParamInt(conta), AddParamDt(vencimento),
                                     AddParamInt(dm->Instancia()->InformacoesEmpresa.Codigo), AddParamJSon(lancamentos)},
                                    true);
        } catch (...) {
            // The invoice's own refusal is the message that matters; a
            // payable that could not go is named so the user removes it.
            try {
                // Has its own try so that a failed removal cannot replace the exception being
                // handled. Once the inner handler ends, the outer exception is current again and
                // is the one the throw below passes on.
                TFinanceiro::ClasseConta(tcContaPagar, conta)->Excluir(false, true);
            } catch (...) {
                TMensagens::Erro(QStringLiteral("A fatura não foi montada e a conta nº %d não pôde ser excluída; "
                                                "exclua-a em Contas a Pagar."),
                                 {conta});
            }
            throw;
        }
        TMensagens::Avisar(QStringLiteral("Fatura montada com sucesso."));
    });
}

// The constructor already queries the server and may throw, so the form is created inside
// ExecutarEntrada too, not just shown there.
void AbrirPagamentosCartao()
{
    ExecutarEntrada([] { TfrmFundo::Fundo(new TfrmPagamentosCartao(QApplication::activeWindow()), true); });
}
