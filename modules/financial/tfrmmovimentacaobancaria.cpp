/*
 * Shows bank movements for a period, account and operation, along with period totals and the
 * balance available in the chosen account. Each change of a filter runs AtualizarConta, which
 * turns the combo positions into the key lists ContaBancaria and OperacaoBancaria and refreshes
 * the account panel, but leaves the grid alone. The grid and totals are loaded by
 * btnVisualizarClick, which builds its parameters from those stored lists and the date editors, so
 * AtualizarConta has to run before it. From a row of the grid the context menu opens the accounts
 * that the movement settled and then reloads the view.
 */
#include "tfrmmovimentacaobancaria.h"

#include "listasmovimentos.h"
#include "tfrmlistacontas.h"
#include "uobjfinanceiro.h"

#include "colunasgrade.h"
#include "entradasegura.h"
#include "funcoesdados.h"
#include "modeloconjuntodados.h"
#include "paineisrecolhiveis.h"
#include "ufrmfundo.h"
#include "unttipos.h"
#include "untmetodosconsulta.h"
#include "uobjconexaobanco.h"
#include "uorvikclientdataset.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// File-level constants shared by the methods below. The list of money fields drives both the cell
// colours and the number format, so a new money column has to be added here to get either.
const QString campoChave = QStringLiteral("CHAVE");
const QStringList camposDinheiro{QStringLiteral("SALDOANTERIOR"), QStringLiteral("VALORMOVIMENTACAO"),
                                 QStringLiteral("SALDOATUAL")};

QString emReais(const Dinheiro &valor)
{
    // The currency sign is put in front of text formatted without one, so it appears once; two
    // decimals are shown whatever the precision of the value.
    return QStringLiteral("R$ ") + valor.formatadoSemSimbolo(2);
}

void Colorir(QLabel *rotulo, double valor)
{
    // Uses the same sign rule as the grid cells, written as a style sheet colour: -0.01 gives
    // #ff0000, while 0 gives #0000ff.
    rotulo->setStyleSheet(QStringLiteral("color: %1").arg(TfrmMovimentacaoBancaria::CorDoValor(valor).name()));
}

// Every key for "all" (item 0), else the chosen one.
TMatrizInteiro Escolhidas(const QComboBox *combo, const TMatrizInteiro &chaves)
{
    const int item = combo->currentIndex();
    // Position 0 of the key list belongs to the "all" item and is no real key, hence mid(1). With
    // keys {0, 7, 9}, item 0 gives {7, 9} and item 2 gives {9}. An index of -1, a combo with no
    // current item, is treated as "all" too.
    if (item <= 0)
        return chaves.mid(1);
    return {chaves.value(item)};
}

} // namespace

TfrmMovimentacaoBancaria::TfrmMovimentacaoBancaria(QWidget *AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("frmMovimentacaoBancaria"));
    setWindowTitle(QStringLiteral("Movimentações Bancárias"));
    resize(1200, 660);
    auto *layout = new QHBoxLayout(this);

    auto *cpnContaBancaria = new PainelRecolhivel(this);
    cpnContaBancaria->setObjectName(QStringLiteral("cpnContaBancaria"));
    cpnContaBancaria->setTitulo(QStringLiteral("Conta Bancária"));
    auto *painel = new QFormLayout(cpnContaBancaria->corpo());
    // Creates a label with an object name, so that it can be found by name like the other widgets;
    // the texts left empty here are filled in later by AtualizarConta and btnVisualizarClick.
    const auto rotulo = [this](const QString &texto, const char *nome) {
        auto *r = new QLabel(texto, this);
        r->setObjectName(QLatin1String(nome));
        return r;
    };
    dtpDataInicial = new QDateEdit(this);
    dtpDataInicial->setObjectName(QStringLiteral("dtpDataInicial"));
    dtpDataFinal = new QDateEdit(this);
    dtpDataFinal->setObjectName(QStringLiteral("dtpDataFinal"));
    for (QDateEdit *d : {dtpDataInicial, dtpDataFinal}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    cbxContaBancaria = new QComboBox(this);
    cbxContaBancaria->setObjectName(QStringLiteral("cbxContaBancaria"));
    cbxTipoOperacao = new QComboBox(this);
    cbxTipoOperacao->setObjectName(QStringLiteral("cbxTipoOperacao"));
    lblBanco = rotulo(QString(), "lblBanco");
    lblAgencia = rotulo(QString(), "lblAgencia");
    lblContaCorrente = rotulo(QString(), "lblContaCorrente");
    txtBanco = rotulo(QString(), "txtBanco");
    txtAgencia = rotulo(QString(), "txtAgencia");
    txtContaCorrente = rotulo(QString(), "txtContaCorrente");
    lblValorSaldo = rotulo(QString(), "lblValorSaldo");
    lblValorChequeEspecial = rotulo(QString(), "lblValorChequeEspecial");
    lblValorTotal = rotulo(QString(), "lblValorTotal");
    painel->addRow(QStringLiteral("De:"), dtpDataInicial);
    painel->addRow(QStringLiteral("Até:"), dtpDataFinal);
    painel->addRow(QStringLiteral("Conta bancária:"), cbxContaBancaria);
    painel->addRow(QStringLiteral("Operação:"), cbxTipoOperacao);
    painel->addRow(lblBanco, txtBanco);
    painel->addRow(lblAgencia, txtAgencia);
    painel->addRow(lblContaCorrente, txtContaCorrente);
    painel->addRow(QStringLiteral("Saldo:"), lblValorSaldo);
    painel->addRow(QStringLiteral("Cheque especial:"), lblValorChequeEspecial);
    painel->addRow(QStringLiteral("Total:"), lblValorTotal);
    auto *btnVisualizar = new QPushButton(QStringLiteral("&Visualizar"), this);
    btnVisualizar->setObjectName(QStringLiteral("btnVisualizar"));
    painel->addRow(btnVisualizar);
    cpnContaBancaria->setMaximumWidth(320);
    layout->addWidget(cpnContaBancaria, 0, Qt::AlignTop);

    auto *direita = new QVBoxLayout;
    // Both data sets are children of the dialog and live as long as it does. This one feeds the
    // grid, while cdsContaBancaria only supplies the bank, branch and account number of the side
    // panel.
    cdsMovimentacoes = new TOrvikClientDataSet(this);
    cdsMovimentacoes->setObjectName(QStringLiteral("cdsMovimentacoes"));
    TConexaoBanco::CriarConexaoDinamica(cdsMovimentacoes);
    cdsMovimentacoes->SetClasseMetodoServidor(QStringLiteral("TBD_MovimentacoesBancarias.SQLExibirMovimentacoes"));
    cdsContaBancaria = new TOrvikClientDataSet(this);
    cdsContaBancaria->setObjectName(QStringLiteral("cdsContaBancaria"));
    TConexaoBanco::CriarConexaoDinamica(cdsContaBancaria);
    cdsContaBancaria->SetClasseMetodoServidor(QStringLiteral("TBD_ContasBancarias.SQLDadosContasBancarias"));
    grdMovimentacoesBancarias = new QTableView(this);
    grdMovimentacoesBancarias->setObjectName(QStringLiteral("grdMovimentacoesBancarias"));
    grdMovimentacoesBancarias->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdMovimentacoesBancarias->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdMovimentacoesBancarias->setSelectionMode(QAbstractItemView::SingleSelection);
    grdMovimentacoesBancarias->verticalHeader()->hide();
    m_modelo = new ModeloConjuntoDados(cdsMovimentacoes, this);
    grdMovimentacoesBancarias->setModel(m_modelo);
    // This has to come after setModel, which gives the view a new selection model. The context
    // menu reads the data set's current record, so that record must follow the row selected in the
    // grid.
    m_modelo->sincronizarSelecao(grdMovimentacoesBancarias->selectionModel());
    // The three money columns in red below zero and blue otherwise.
    grdMovimentacoesBancarias->setItemDelegate(
        new DelegadoCorTexto(grdMovimentacoesBancarias, m_modelo, [this](int linha, const TField *campo) {
            // The invalid colour returned for the other columns sets no colour of its own. The
            // value is read by row number, because painting covers many rows while the data set
            // has one current record.
            if (!camposDinheiro.contains(campo->FieldName()))
                return QColor();
            return CorDoValor(cdsMovimentacoes->ValorNoRegistro(linha, campo).toDouble());
        }));
    DefinirColunasGrade(grdMovimentacoesBancarias, m_modelo,
                        {{QStringLiteral("DATAMOVIMENTACAO"), QStringLiteral("Data e hora"), 140},
                         {QStringLiteral("SALDOANTERIOR"), QStringLiteral("Saldo anterior (R$)"), 150},
                         {QStringLiteral("VALORMOVIMENTACAO"), QStringLiteral("Valor da movimentação (R$)"), 200},
                         {QStringLiteral("SALDOATUAL"), QStringLiteral("Saldo atual (R$)"), 120},
                         {QStringLiteral("OPERACAO"), QStringLiteral("Operação"), 140},
                         {QStringLiteral("NCHPAGAMENTO"), QStringLiteral("Nº documento"), 100},
                         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200},
                         {QStringLiteral("NUMEROCHEQUE"), QStringLiteral("Número do cheque"), 120}});
    // With this policy the view builds its context menu from its own actions, so adding the action
    // to the grid is enough and no menu has to be created.
    grdMovimentacoesBancarias->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *mnuExibirContaMovimentacoes = new QAction(QStringLiteral("&Exibir contas da movimentação"), grdMovimentacoesBancarias);
    mnuExibirContaMovimentacoes->setObjectName(QStringLiteral("mnuExibirContaMovimentacoes"));
    grdMovimentacoesBancarias->addAction(mnuExibirContaMovimentacoes);
    direita->addWidget(grdMovimentacoesBancarias, 1);
    auto *totais = new QHBoxLayout;
    lblValorTotalDebitos = rotulo(QString(), "lblValorTotalDebitos");
    lblValorTotalCreditos = rotulo(QString(), "lblValorTotalCreditos");
    lblValorSaldoTotal = rotulo(QString(), "lblValorSaldoTotal");
    totais->addWidget(new QLabel(QStringLiteral("Total de débitos:"), this));
    totais->addWidget(lblValorTotalDebitos);
    totais->addSpacing(20);
    totais->addWidget(new QLabel(QStringLiteral("Total de créditos:"), this));
    totais->addWidget(lblValorTotalCreditos);
    totais->addSpacing(20);
    totais->addWidget(new QLabel(QStringLiteral("Saldo total:"), this));
    totais->addWidget(lblValorSaldoTotal);
    totais->addStretch(1);
    direita->addLayout(totais);
    layout->addLayout(direita, 1);

    // Each call fills a combo and its key list side by side, with the "all" entry at position 0 of
    // both. Escolhidas depends on that alignment. The accounts are asked for with ATIVA set to T,
    // while the operations are not filtered.
    PreencherListaComTodos(cbxContaBancaria, chavesContas, QStringLiteral("(Todas as contas bancárias)"),
                   QStringLiteral("TBD_ContasBancarias.SQLListaContasBancarias"),
                   {AddParamStr(QStringLiteral("ATIVA"), QStringLiteral("T"))});
    PreencherListaComTodos(cbxTipoOperacao, chavesOperacoes, QStringLiteral("(Todas as operações bancárias)"),
                   QStringLiteral("TBD_OperacoesBancarias.SQLListaOperacoesBancarias"), {});
    // The default period follows the server's clock rather than the workstation's. On 31 March it
    // runs from 1 March to 31 March.
    const QDateTime agora = DataHoraServidor();
    dtpDataInicial->setDate(agora.date().addDays(-30));
    dtpDataFinal->setDate(agora.date());

    // Wraps a member function so that a signal runs it inside ExecutarEntrada. The signal's own
    // arguments are dropped, which lets one wrapper serve the combos, the dates, the button and
    // the menu.
    const auto entrada = [this](void (TfrmMovimentacaoBancaria::*acao)()) {
        return [this, acao] { ExecutarEntrada([this, acao] { (this->*acao)(); }); };
    };
    // The filters are connected only after the combos and dates have their first values. Connected
    // earlier, each of those assignments could start a round of server queries on a half-filled
    // form; instead a single direct call at the end does the first refresh.
    const auto atualizar = entrada(&TfrmMovimentacaoBancaria::AtualizarConta);
    for (QComboBox *c : {cbxContaBancaria, cbxTipoOperacao})
        connect(c, &QComboBox::currentIndexChanged, this, atualizar);
    for (QDateEdit *d : {dtpDataInicial, dtpDataFinal})
        connect(d, &QDateEdit::dateChanged, this, atualizar);
    connect(btnVisualizar, &QPushButton::clicked, this, entrada(&TfrmMovimentacaoBancaria::btnVisualizarClick));
    connect(mnuExibirContaMovimentacoes, &QAction::triggered, this,
            entrada(&TfrmMovimentacaoBancaria::mnuExibirContaMovimentacoesClick));
    AtualizarConta();
}

int TfrmMovimentacaoBancaria::ChaveEnviada(const TMatrizInteiro &chaves)
{
    // {7} sends 7, while {7, 9} and an empty list both send 0.
    return chaves.size() == 1 ? chaves.first() : 0;
}

Dinheiro TfrmMovimentacaoBancaria::TotalDisponivel(const Dinheiro &saldo, const Dinheiro &chequeEspecial, int casas)
{
    // The sum is exact money first and is rounded once at the end. At two decimals, 100.125
    // becomes 100.12 and 100.135 becomes 100.14.
    return (saldo + chequeEspecial).arredondado(CasasDecimaisExibidas(casas), Arredondamento::MeioParaPar);
}

QColor TfrmMovimentacaoBancaria::CorDoValor(double valor)
{
    return valor < 0 ? QColor(Qt::red) : QColor(Qt::blue);
}

int TfrmMovimentacaoBancaria::TipoContaDaMovimentacao(int tipoMovimentacao, bool estorno)
{
    if (!estorno)
        return tipoMovimentacao;
    // A reversed receivable (1) is looked up as payable (2). Whatever else arrives with the
    // reversal flag set becomes receivable.
    return tipoMovimentacao == tcContaReceber ? tcContaPagar : tcContaReceber;
}

QList<TParam> TfrmMovimentacaoBancaria::ParametrosMovimentacoes() const
{
    // The dates come straight from the editors, but the keys come from the lists that
    // AtualizarConta stored last. The grid and the totals query both use this list, which keeps
    // them on the same filter.
    return {AddParamDt(QStringLiteral("DATA_INICIAL"), dtpDataInicial->date()),
            AddParamDt(QStringLiteral("DATA_FINAL"), dtpDataFinal->date()),
            AddParamInt(QStringLiteral("CONTA_BANCARIA"), ChaveEnviada(ContaBancaria)),
            AddParamInt(QStringLiteral("OPERACAO_BANCARIA"), ChaveEnviada(OperacaoBancaria))};
}

void TfrmMovimentacaoBancaria::AtualizarConta()
{
    const bool todas = cbxContaBancaria->currentIndex() <= 0;
    lblBanco->setText(todas ? QStringLiteral("Banco: (Todos)") : QStringLiteral("Banco:"));
    lblAgencia->setText(todas ? QStringLiteral("Agência: (Todas)") : QStringLiteral("Agência:"));
    lblContaCorrente->setText(todas ? QStringLiteral("Conta Corrente: (Todas)") : QStringLiteral("Conta Corrente:"));
    // With "all" chosen, the data set may hold several accounts and its current record would
    // describe just one of them, so the detail texts are hidden.
    for (QLabel *texto : {txtBanco, txtAgencia, txtContaCorrente})
        texto->setVisible(!todas);
    ContaBancaria = Escolhidas(cbxContaBancaria, chavesContas);
    OperacaoBancaria = Escolhidas(cbxTipoOperacao, chavesOperacoes);
    // An empty list chooses no account rather than all of them.
    cdsContaBancaria->Reabrir(
        {AddParamStr(QStringLiteral("CONTAS"), MatrizInteiroToStr(ContaBancaria, QStringLiteral(","), QStringLiteral("0")))});
    txtBanco->setText(cdsContaBancaria->FieldByName(QStringLiteral("NOMEBANCO"))->AsString());
    txtAgencia->setText(cdsContaBancaria->FieldByName(QStringLiteral("AGENCIA"))->AsString());
    txtContaCorrente->setText(cdsContaBancaria->FieldByName(QStringLiteral("CC"))->AsString());

    // Several accounts, or none returned by the server, give key 0 for the balance queries. When
    // "all" covers a single account, that account's key is used, so its balance appears even
    // though its details stay hidden.
    const int conta = ContaBancaria.size() > 1 || cdsContaBancaria->IsEmpty()
                          ? 0
                          : cdsContaBancaria->FieldByName(campoChave)->AsInteger();
    const QList<TParam> daConta{AddParamInt(QStringLiteral("CONTA_BANCARIA"), conta)};
    const Dinheiro saldo =
        Dinheiro::deDouble(MetodoToExt(QStringLiteral("TBD_MovimentacoesBancarias.SQLSaldoContaBancaria"), daConta));
    const Dinheiro chequeEspecial =
        Dinheiro::deDouble(MetodoToExt(QStringLiteral("TBD_ContasBancarias.SQLValorChequeEspecial"), daConta));
    lblValorSaldo->setText(emReais(saldo));
    Colorir(lblValorSaldo, saldo.paraDouble());
    lblValorChequeEspecial->setText(emReais(chequeEspecial));
    // The total is worked out from the money values, not from the two texts above, so the rounding
    // of the display does not enter into it.
    lblValorTotal->setText(emReais(TotalDisponivel(saldo, chequeEspecial, CasasDecimaisMoeda())));
}

void TfrmMovimentacaoBancaria::btnVisualizarClick()
{
    // The rows are reopened first, and the money fields are then looked up in the open data set to
    // receive their format.
    cdsMovimentacoes->Reabrir(ParametrosMovimentacoes());
    QList<TField *> valores;
    for (const QString &campo : camposDinheiro)
        valores.append(cdsMovimentacoes->FieldByName(campo));
    FormatarCampos(valores, cfDinheiro);

    // The totals come from a separate server query with the same parameters, not from adding up
    // the rows in the grid.
    const auto totais = MetodoConsulta(QStringLiteral("TBD_MovimentacoesBancarias.SQLMovimentacoes"), ParametrosMovimentacoes());
    const auto total = [&](const char *campo) {
        return Dinheiro::deDouble(totais->CDS()->FieldByName(QLatin1String(campo))->AsFloat());
    };
    lblValorTotalDebitos->setText(emReais(total("TOTALDEBITO")));
    lblValorTotalCreditos->setText(emReais(total("TOTALCREDITO")));
    lblValorSaldoTotal->setText(emReais(total("SALDOTOTAL")));
    Colorir(lblValorSaldoTotal, total("SALDOTOTAL").paraDouble());
    AtualizarConta();
}

void TfrmMovimentacaoBancaria::mnuExibirContaMovimentacoesClick()
{
    // The menu action stays available before the first load and on an empty result, when there is
    // no current movement to read.
    if (!cdsMovimentacoes->Active() || cdsMovimentacoes->IsEmpty())
        return;
    const int tipo = TipoContaDaMovimentacao(cdsMovimentacoes->FieldByName(QStringLiteral("TIPOMOVIMENTACAO"))->AsInteger(),
                                             cdsMovimentacoes->FieldByName(QStringLiteral("ESTORNO"))->AsBoolean());
    // The kind decides which server class is asked for the paying account of this payment, so the
    // reversal swap has to be applied before this call. The same kind is then passed on to the
    // list.
    const int conta = MetodoToInt(TFinanceiro::ClasseConta(tipo, QStringLiteral("SQLContaPagamento")),
                                  {AddParamInt(QStringLiteral("PAGAMENTO"),
                                               cdsMovimentacoes->FieldByName(QStringLiteral("NCHPAGAMENTO"))->AsInteger())});
    ListaContas(tipo, conta);
    // Accounts can be opened from that list, so the rows, totals and balance are read again once
    // it returns.
    btnVisualizarClick();
}

void AbrirMovimentacaoBancaria()
{
    ExecutarEntrada([] {
        auto *tela = new TfrmMovimentacaoBancaria(QApplication::activeWindow());
        // The state is set before the dialog is handed to Fundo, so it is already maximized when
        // shown.
        tela->setWindowState(Qt::WindowMaximized);
        TfrmFundo::Fundo(tela, true);
    });
}
