/*
 * Lists and edits issued or received cheques on top of the general registration form, and runs
 * their deposit, discount and return. The radio buttons choose the kind, which becomes the TIPO
 * parameter of the query; ControlarEdicao then derives what is enabled and visible from the state
 * of cdsCadastro and the status of the current row. Acao has a server method change the cheque and
 * reads the list again. When the form was opened for a payment, saving goes to EntregarCheque
 * instead of the base class. The constructor has to create the widgets before binding them, and to
 * choose the kind before building the query parameters.
 */
#include "tfrmcheques.h"

#include "financeiroconstantes.h"

#include "abrirformulario.h"
#include "constanteswire.h"
#include "dmbelvane.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listaconsulta.h"
#include "tfrminformardata.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosglobais.h"
#include "uobjconexaobanco.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace {

const QString campoTipo = QStringLiteral("NTIPO");
const QString campoStatus = QStringLiteral("NSTATUS");
const QString campoValor = QStringLiteral("NVALORCHEQUE");
const QString campoPagamento = QStringLiteral("NCHPAGAMENTO");
const QString campoDeposito = QStringLiteral("DTDEPOSITO");

// Indexed by NSTATUS: status 3 reads "Descontado". The empty entry fills index 0, and
// ControlarEdicao checks for 1 to 4 before it indexes.
const char *const textosStatus[] = {"", "Pendente", "Depositado", "Descontado", "Devolvido"};

// One bank action: the server method and the messages around it. sucesso is shown when the method
// answers true, naoFeito when the user declines the question or cancels the date.
struct TextosAcao
{
    const char *metodo;
    const char *pergunta;
    const char *sucesso;
    const char *naoFeito;
};

// The order must match the buttons made in the constructor and the array from AcoesDoStatus,
// because one index serves all three: 0 deposits, 1 discounts, 2 returns.
const TextosAcao acoes[] = {
    {"TdmServerCheques/DepositarCheque", "Você deseja realmente depositar o cheque?", "O depósito foi efetuado com sucesso.",
     "O depósito não foi efetivado."},
    {"TdmServerCheques/DescontarCheque", "Você deseja realmente descontar o cheque?", "O cheque foi descontado com sucesso.",
     "O cheque não foi descontado."},
    {"TdmServerCheques/DevolverCheque", "Você deseja realmente devolver o cheque?", "O devolução foi efetuada com sucesso.",
     "O cheque não foi devolvido."},
};

// Inserting counts as editing, so a new cheque locks the kind and the bank actions just as a
// changed one does.
bool editando(const TClientDataSet *dados)
{
    return dados->State() == dsEdit || dados->State() == dsInsert;
}

// The parent widget owns the edit, so callers keep the pointer and do not delete it.
QLineEdit *novaEdicao(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

} // namespace

// Both flags start from anovoCheque but serve different ends: NovoCheque shapes the query and
// locks the amount, while PagandoConta decides in btnGravarClick where the cheque goes.
TfrmCheques::TfrmCheques(QWidget *AOwner, int localizarCheque, bool anovoCheque, int tipoNovoCheque)
    : TfrmCadastroPadrao(AOwner, localizarCheque, anovoCheque), PagandoConta(anovoCheque), NovoCheque(anovoCheque)
{
    setWindowTitle(QStringLiteral("Cadastro de Cheques"));
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->setText(QStringLiteral("Titular"));
    grpTipo = new QGroupBox(this);
    grpTipo->setObjectName(QStringLiteral("grpTipo"));
    auto *tipos = new QHBoxLayout(grpTipo);
    rdbEmitidos = new QRadioButton(QStringLiteral("Emitidos"), grpTipo);
    rdbEmitidos->setObjectName(QStringLiteral("rdbEmitidos"));
    rdbRecebidos = new QRadioButton(QStringLiteral("Rcebidos"), grpTipo);
    rdbRecebidos->setObjectName(QStringLiteral("rdbRecebidos"));
    tipos->addWidget(rdbEmitidos);
    tipos->addWidget(rdbRecebidos);
    // The group takes a new column at the right end of the header grid and spans its first two
    // rows.
    if (auto *cabecalho = qobject_cast<QGridLayout *>(findChild<QWidget *>(QStringLiteral("pnlCabecalho"))->layout()))
        cabecalho->addWidget(grpTipo, 0, cabecalho->columnCount(), 2, 1);

    auto *corpo = new QWidget(pnlCadastro);
    auto *layout = new QFormLayout(corpo);
    auto *edtNumeroCheque = novaEdicao(corpo, "edtNumeroCheque");
    auto *edtDataLancamento = novaEdicao(corpo, "edtDataLancamento");
    edtDataLancamento->setReadOnly(true);
    dtpDataPrevistaDeposito = new QDateEdit(corpo);
    dtpDataPrevistaDeposito->setObjectName(QStringLiteral("dtpDataPrevistaDeposito"));
    dtpDataPrevistaDeposito->setCalendarPopup(true);
    dtpDataPrevistaDeposito->setDisplayFormat(QStringLiteral("dd/MM/yyyy dddd"));
    dtpDataHoraDeposito = new QDateTimeEdit(corpo);
    dtpDataHoraDeposito->setObjectName(QStringLiteral("dtpDataHoraDeposito"));
    dtpDataHoraDeposito->setDisplayFormat(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    edtContaCorrenteCheque = novaEdicao(corpo, "edtContaCorrenteCheque");
    edtAgenciaCheque = novaEdicao(corpo, "edtAgenciaCheque");
    cbxBancoCheque = new QComboBox(corpo);
    cbxBancoCheque->setObjectName(QStringLiteral("cbxBancoCheque"));
    auto *btnAdicionarBanco = new QPushButton(QStringLiteral("+"), corpo);
    btnAdicionarBanco->setObjectName(QStringLiteral("btnAdicionarBanco"));
    auto *linhaBanco = new QHBoxLayout;
    linhaBanco->addWidget(cbxBancoCheque, 1);
    linhaBanco->addWidget(btnAdicionarBanco);
    edtValorCheque = novaEdicao(corpo, "edtValorCheque");
    edtValorCheque->setAlignment(Qt::AlignRight);
    FiltroNumeros::instalar(edtValorCheque, FiltroNumeros::Tipo::Decimal);
    auto *edtCGCTitular = novaEdicao(corpo, "edtCGCTitular");
    auto *memObservacoes = new QPlainTextEdit(corpo);
    memObservacoes->setObjectName(QStringLiteral("memObservacoes"));
    memObservacoes->setMaximumHeight(70);
    edtStatus = novaEdicao(corpo, "edtStatus");
    edtStatus->setReadOnly(true);
    edtDataDevolucao = novaEdicao(corpo, "edtDataDevolucao");
    edtDataDevolucao->setReadOnly(true);
    cbxContaBancariaDeposito = new QComboBox(corpo);
    cbxContaBancariaDeposito->setObjectName(QStringLiteral("cbxContaBancariaDeposito"));
    lblContaBancariaDeposito = new QLabel(QStringLiteral("Conta bancária do débito"), corpo);
    lblContaBancariaDeposito->setObjectName(QStringLiteral("lblContaBancariaDeposito"));
    lblDataHoraDeposito = new QLabel(QStringLiteral("Data e hora do depósito"), corpo);
    lblDataDevolucao = new QLabel(QStringLiteral("Data da devolução"), corpo);
    layout->addRow(QStringLiteral("Número do cheque"), edtNumeroCheque);
    layout->addRow(QStringLiteral("Data de lançamento"), edtDataLancamento);
    layout->addRow(QStringLiteral("Data prevista para depósito"), dtpDataPrevistaDeposito);
    layout->addRow(lblDataHoraDeposito, dtpDataHoraDeposito);
    layout->addRow(QStringLiteral("C. c. do cheque"), edtContaCorrenteCheque);
    layout->addRow(QStringLiteral("Agência do cheque"), edtAgenciaCheque);
    layout->addRow(QStringLiteral("Banco do cheque"), linhaBanco);
    layout->addRow(QStringLiteral("Valor do cheque"), edtValorCheque);
    layout->addRow(QStringLiteral("CNPJ/CPF do titular"), edtCGCTitular);
    layout->addRow(lblContaBancariaDeposito, cbxContaBancariaDeposito);
    layout->addRow(QStringLiteral("Status"), edtStatus);
    layout->addRow(lblDataDevolucao, edtDataDevolucao);
    layout->addRow(QStringLiteral("Observações"), memObservacoes);
    pnlAcoes = new QWidget(corpo);
    pnlAcoes->setObjectName(QStringLiteral("pnlAcoes"));
    auto *botoes = new QHBoxLayout(pnlAcoes);
    const char *const nomes[] = {"btnDepositar", "btnDescontar", "btnDevolver"};
    const char *const legendas[] = {"&Depositar", "Des&contar", "De&volver"};
    for (int i = 0; i < 3; ++i) {
        m_acoes[i] = new QPushButton(QString::fromUtf8(legendas[i]), pnlAcoes);
        m_acoes[i]->setObjectName(QLatin1String(nomes[i]));
        botoes->addWidget(m_acoes[i]);
        // The index is captured by value, so each button keeps its own number after the loop has
        // ended.
        connect(m_acoes[i], &QPushButton::clicked, this, [this, i] { executar([this, i] { Acao(i); }); });
    }
    botoes->addStretch(1);
    layout->addRow(pnlAcoes);
    pnlCadastro->layout()->addWidget(corpo);

    // NSTATUS and DTDEPOSITO are left out of these bindings. Two date widgets show DTDEPOSITO, so
    // ControlarEdicao fills them by hand and btnGravarClick writes the field back from the
    // expected date.
    Vincular(edtDescricao, QStringLiteral("TTITULAR"));
    Vincular(edtNumeroCheque, QStringLiteral("TNUMEROCHEQUE"));
    Vincular(edtDataLancamento, QStringLiteral("DTLANCAMENTO"));
    Vincular(edtContaCorrenteCheque, QStringLiteral("TCONTACORRENTECHEQUE"));
    Vincular(edtAgenciaCheque, QStringLiteral("TAGENCIACHEQUE"));
    Vincular(cbxBancoCheque, QStringLiteral("NBANCOCHEQUE"));
    Vincular(edtValorCheque, campoValor);
    Vincular(edtCGCTitular, QStringLiteral("TCGCTITULAR"));
    Vincular(memObservacoes, QStringLiteral("MOBSERVACOES"));
    Vincular(edtDataDevolucao, QStringLiteral("DDATADEVOLVIDO"));
    Vincular(cbxContaBancariaDeposito, QStringLiteral("NCONTABANCARIADEPOSITADO"));
    m_bancos = new ListaConsulta(cbxBancoCheque, cdsCadastro, QStringLiteral("NBANCOCHEQUE"),
                                 QString(FinanceiroIds::ListaBancos));
    m_contas = new ListaConsulta(cbxContaBancariaDeposito, cdsCadastro, QStringLiteral("NCONTABANCARIADEPOSITADO"),
                                 QStringLiteral("TBD_ContasBancarias.SQLDadosContasBancarias"),
                                 QStringLiteral("CONTABANCARIA"));

    (tipoNovoCheque == 1 || !NovoCheque ? rdbEmitidos : rdbRecebidos)->setChecked(true);
    cdsCadastro->Parametros().Add(AddParamBln(QStringLiteral("NOVO"), NovoCheque));
    // TIPO is a text because the received side asks for two kinds at once. Emitidos() reads the
    // radio button, so the button must be checked before this line.
    cdsCadastro->Parametros().Add(AddParamStr(QStringLiteral("TIPO"), Emitidos() ? QStringLiteral("1") : QStringLiteral("2, 3")));
    Cadastro().ConectarTabela(QStringLiteral("TBD_Cheques.SQLCadastro"), {}, false, false, cdsCadastro);
    FormatarCampos({cdsCadastro->FieldByName(campoValor)}, cfDinheiro);
    m_bancos->abrir();
    m_contas->abrir({AddParamStr(QStringLiteral("ATIVA"), QStringLiteral("T"))});
    // The amount of a cheque made for a payment is not typed here; ControlarEdicao keeps it locked
    // during the insert as well.
    if (NovoCheque)
        edtValorCheque->setEnabled(false);
    ColunasGrade({{Wire::CampoChave, QStringLiteral("Código"), 0},
                  {QStringLiteral("TNUMEROCHEQUE"), QStringLiteral("Número do cheque"), 0},
                  {QStringLiteral("TTITULAR"), QStringLiteral("Titular"), 220},
                  {campoValor, QStringLiteral("Valor (R$)"), 0},
                  {campoDeposito, QStringLiteral("Data prevista para depósito"), 0}});
    // clicked comes only from the button pressed, where toggled would come from both and read the
    // list twice. A click on the kind already chosen also reads the list again.
    for (QRadioButton *b : {rdbEmitidos, rdbRecebidos})
        connect(b, &QRadioButton::clicked, this, [this] { executar([this] { Reabrir(); }); });
    TMetodosFinanceiro *financeiro = DllFinanceiro();
    // This check is what lets the click handler call AbrirBancos without testing the pointers
    // again: without the library or its bank form the button stays disabled.
    btnAdicionarBanco->setEnabled(financeiro && financeiro->AbrirBancos);
    connect(btnAdicionarBanco, &QPushButton::clicked, this, [this] { executar([] { DllFinanceiro()->AbrirBancos(); }); });
    // Amounts of cheques are typed in money; a cleared amount is 0.
    ObterCamposSemValidarPreenchimento({edtDataLancamento, edtContaCorrenteCheque, edtAgenciaCheque, cbxBancoCheque,
                                        edtCGCTitular, memObservacoes, edtDataDevolucao, edtStatus});
    // Sets the widgets for the first row, now that the kind, the data and the controls are all in
    // place.
    ControlarEdicao();
}

// A pending (1) or returned (4) cheque can be deposited or discounted, so a returned one can be
// presented again. A deposited (2) or discounted (3) one can only be returned: status 2 gives
// {false, false, true}. Any other value, 0 included, allows nothing.
std::array<bool, 3> TfrmCheques::AcoesDoStatus(int status)
{
    switch (status) {
    case 1:
    case 4:
        return {true, true, false};
    case 2:
    case 3:
        return {false, false, true};
    default:
        return {false, false, false};
    }
}

// The radio button, not the row's NTIPO, tells the kind; the query parameter, the labels and the
// kind written on saving all depend on it.
bool TfrmCheques::Emitidos() const
{
    return rdbEmitidos->isChecked();
}

// Shows the list of the other kind. The parameter is replaced while the data set is closed, so
// that the next Open uses it. ControlarEdicao disables the radio buttons during an edit, so a
// click cannot close the list under a half-edited row.
void TfrmCheques::Reabrir()
{
    cdsCadastro->Close();
    cdsCadastro->Parametros().ParamByName(QStringLiteral("TIPO")) =
        AddParamStr(QStringLiteral("TIPO"), Emitidos() ? QStringLiteral("1") : QStringLiteral("2, 3"));
    cdsCadastro->Open();
    ControlarEdicao();
}

// Works in layers: first what depends on the kind and on editing, then an early exit when there is
// no row, then what depends on the status of the row. It has to run after each change of row,
// state or kind.
void TfrmCheques::ControlarEdicao()
{
    // The panel is created after the edits and labels used below, so while it is null the
    // constructor has not come far enough for this method to run.
    if (!pnlAcoes)
        return;
    const bool emEdicao = editando(cdsCadastro);
    const bool inserindo = cdsCadastro->State() == dsInsert;
    const bool vazio = !cdsCadastro->Active() || cdsCadastro->IsEmpty();
    // These three only display results, so they stay disabled even during an edit.
    dtpDataHoraDeposito->setEnabled(false);
    edtDataDevolucao->setEnabled(false);
    edtStatus->setEnabled(false);
    const bool proprio = Emitidos();
    lblContaBancariaDeposito->setText(proprio ? QStringLiteral("Conta bancária do débito")
                                              : QStringLiteral("Conta bancária do depósito"));
    // The account, branch and bank of the cheque are entered for received cheques only; for an
    // issued one the bank account combo names the account to debit.
    for (QWidget *w : std::initializer_list<QWidget *>{edtContaCorrenteCheque, edtAgenciaCheque, cbxBancoCheque})
        w->setEnabled(!proprio);
    // Changing the kind would reopen the list under the row being edited, and a bank action would
    // run on data not saved yet.
    grpTipo->setEnabled(!emEdicao);
    pnlAcoes->setEnabled(!emEdicao);
    dtpDataPrevistaDeposito->setEnabled(emEdicao);
    // Without this exit the fields below would be read with no current row. An insert goes on even
    // when the list was empty, because it has its own row.
    if (vazio && !inserindo) {
        for (QPushButton *b : m_acoes)
            b->setEnabled(false);
        edtStatus->clear();
        return;
    }
    const int status = cdsCadastro->FieldByName(campoStatus)->AsInteger();
    const QDateTime deposito = cdsCadastro->FieldByName(campoDeposito)->AsDateTime();
    dtpDataHoraDeposito->setDateTime(deposito);
    if (inserindo) {
        edtValorCheque->setEnabled(!NovoCheque);
        // A cheque of a payment comes with its expected deposit date.
        dtpDataPrevistaDeposito->setDate(deposito.isValid() ? deposito.date() : QDate::currentDate());
        dtpDataHoraDeposito->setVisible(false);
        lblDataHoraDeposito->setVisible(false);
    } else {
        dtpDataPrevistaDeposito->setDate(deposito.date());
        // Once a saved cheque belongs to a payment (NCHPAGAMENTO is not 0) its amount is locked; a
        // cheque entered on its own stays editable.
        edtValorCheque->setEnabled(cdsCadastro->FieldByName(campoPagamento)->AsInteger() == 0);
    }
    const bool devolvido = status == 4;
    const bool compensado = status == 2 || status == 3;
    edtDataDevolucao->setVisible(devolvido);
    lblDataDevolucao->setVisible(devolvido);
    // While the cheque is pending, DTDEPOSITO is still the expected date, so the deposit date and
    // time appear only from status 2 on.
    if (!inserindo) {
        dtpDataHoraDeposito->setVisible(devolvido || compensado);
        lblDataHoraDeposito->setVisible(devolvido || compensado);
    }
    // A deposited or discounted cheque can be neither changed nor deleted; for these two statuses
    // AcoesDoStatus leaves only the return.
    if (compensado && !emEdicao) {
        btnExcluir->setEnabled(false);
        btnAlterar->setEnabled(false);
    }
    const auto permitidas = AcoesDoStatus(status);
    for (int i = 0; i < 3; ++i)
        m_acoes[i]->setEnabled(!emEdicao && permitidas[i]);
    if (status >= 1 && status <= 4)
        edtStatus->setText(QString::fromUtf8(textosStatus[status]));
}

// Fills in the fields that have no bound widget, then saves in one of two ways: EntregarCheque in
// paying mode, the base class otherwise. The edits are written to the record first, so that the
// null tests below see what the user typed.
void TfrmCheques::btnGravarClick()
{
    EscreverEdicoes();
    const bool proprio = Emitidos();
    // A received cheque saved here is of kind 2, although the received list also shows kind 3.
    cdsCadastro->FieldByName(campoTipo)->SetAsInteger(proprio ? 1 : 2);
    // Saving makes the cheque pending again: a returned one (4) that is edited and saved goes back
    // to 1. Statuses 2 and 3 do not normally get here, as their edit button is disabled.
    cdsCadastro->FieldByName(campoStatus)->SetAsInteger(1);
    cdsCadastro->FieldByName(campoDeposito)->SetAsDateTime(dtpDataPrevistaDeposito->date().startOfDay());
    if (cdsCadastro->State() == dsInsert) {
        // The date edit is read-only, so a missing entry date is filled in here; one that came
        // with the record is kept.
        if (cdsCadastro->FieldByName(QStringLiteral("DTLANCAMENTO"))->IsNull())
            cdsCadastro->FieldByName(QStringLiteral("DTLANCAMENTO"))->SetAsDateTime(DataHoraServidor());
        if (cdsCadastro->FieldByName(campoValor)->IsNull())
            cdsCadastro->FieldByName(campoValor)->SetAsFloat(0);
        // A cheque without a payment takes its payment type from the configuration, with one
        // setting for issued and another for received cheques. One that belongs to a payment keeps
        // the type it came with.
        if (cdsCadastro->FieldByName(campoPagamento)->AsInteger() == 0)
            cdsCadastro->FieldByName(QStringLiteral("NCHTIPOPAGAMENTO"))
                ->SetAsInteger(dm->Instancia()->Configuracoes().Financeiro().AsInteger(
                    proprio ? QStringLiteral("NTIPOPAGAMENTOCHEQUESEMITIDOS")
                            : QStringLiteral("NTIPOPAGAMENTOCHEQUESRECEBIDOS")));
    }
    // The return keeps the base class from saving the record, since this cheque is written
    // together with its payment.
    if (PagandoConta) {
        EntregarCheque();
        return;
    }
    // The check for empty fields is off only for the base class's save. The former value is put
    // back, rather than a plain true, because the check may have been off already.
    const bool validar = validarPreenchimento;
    validarPreenchimento = false;
    TfrmCadastroPadrao::btnGravarClick();
    validarPreenchimento = validar;
    ControlarEdicao();
}

// Runs one bank action, acao being its index in acoes: question, day, server call, fresh list. Key
// 0 means there is no saved cheque to act on, so nothing is asked.
void TfrmCheques::Acao(int acao)
{
    const TextosAcao &t = acoes[acao];
    if (ChaveCadastro() == 0)
        return;
    bool confirmado = TMensagens::Questionar(QString::fromUtf8(t.pergunta));
    QDate dia = QDate::currentDate();
    if (confirmado) {
        TfrmInformarData dialogo(this, QDateTime(dia, QTime(0, 0)));
        // Only the day is wanted, so the time label and time edit of the shared dialog are hidden,
        // each only if it is found.
        for (QWidget *w : std::initializer_list<QWidget *>{dialogo.findChild<QWidget *>(QStringLiteral("lblHora")),
                                                          dialogo.findChild<QWidget *>(QStringLiteral("dtpHora"))})
            if (w)
                w->hide();
        // Cancelling the date counts as declining, so both ways out end in the same naoFeito
        // message.
        confirmado = dialogo.exec() == QDialog::Accepted;
        dia = dialogo.DataHora().date();
    }
    if (!confirmado) {
        TMensagens::Avisar(QString::fromUtf8(t.naoFeito));
        return;
    }
    const int chave = ChaveCadastro();
    // A refusal is shown by the server's own message; the list is read
    // again either way.
    bool feito = false;
    try {
        // The parameters carry no names here, so their order counts: the key of the cheque, then
        // the day.
        feito = TMetodosRest::RestToBln(QString::fromLatin1(t.metodo), {AddParamInt(chave), AddParamDt(dia)});
    } catch (...) {
        // The row is brought up to date before the exception goes on; it is thrown again so that
        // executar, wrapped around the click, still receives it.
        RefreshDataSet(cdsCadastro, false);
        ControlarEdicao();
        throw;
    }
    // An answer of false without an exception gives no message here, but the list is still read
    // again below.
    if (feito)
        TMensagens::Avisar(QString::fromUtf8(t.sucesso));
    RefreshDataSet(cdsCadastro, false);
    ControlarEdicao();
}

// Opens the form on the existing issued cheques; with anovoCheque false it is not in paying mode,
// so saving goes through the base class.
void AbrirCheques()
{
    AbrirFormulario<TfrmCheques>(0, false, 1);
}
