/*
 * Exercises payment conditions, accounts, installments and their reports by inserting rows
 * directly, opening a form on them and then reading back its dataset, its widgets and the messages
 * shown. Changes are often written to the dataset's fields rather than typed, and the form is
 * expected to react to them. Clicks that open a modal window don't return until it closes, so a
 * watcher that answers it is always created before the click. One session is shared by all tests
 * and tells errors apart from questions, which it answers from its respostaPerguntas flag.
 * Inserted rows are not deleted by the tests, so each one works from the keys it has just created.
 */
#include "apoioregistros.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcadastrofinanceiro.h"
#include "tfrmcondicoespagamento.h"
#include "tfrmfiltrorelatoriocontas.h"
#include "tfrmlistacontas.h"
#include "modeloparcelas.h"
#include "tfrmparcelas.h"
#include "uobjfinanceiro.h"
#include "usuariosteste.h"
#include "vigiajanelamodal.h"

#include "constanteswire.h"
#include "filtrocontasrelatorio.h"
#include "pastarelatorios.h"
#include "relatorio.h"
#include "udmrelatorios.h"
#include "dmbelvane.h"
#include "uobjinstancia.h"
#include "untdll.h"
#include "untmetodosconsulta.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

using ApoioRegistros::inserir;

// The errors shown, leaving the questions aside.
QStringList erros(SessaoTeste &sessao)
{
    // Taking the errors also empties the list, so a second call within a test returns only what
    // was shown since the first.
    return sessao.tirarErros();
}

// The texts of a column of a grid, top to bottom.
QStringList coluna(QTableView *grade, const QString &titulo)
{
    QStringList textos;
    // The column is found by its visible title, not its position. A title that isn't in the grid
    // gives an empty list, the same as a grid without rows; a title used twice would give both
    // columns, one after the other.
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        if (grade->model()->headerData(c, Qt::Horizontal).toString() != titulo)
            continue;
        for (int r = 0; r < grade->model()->rowCount(); ++r)
            textos.append(grade->model()->index(r, c).data().toString());
    }
    return textos;
}

// Answers the next one-value prompt (a list or a number) with `texto`.
std::unique_ptr<VigiaJanelaModal> responderPrompt(const QString &texto)
{
    // The caller must hold the result until the window has opened, and can then ask agiu() whether
    // it did. The text is captured by copy because this function has returned by that time.
    return std::make_unique<VigiaJanelaModal>([texto](QWidget *janela) {
        // A prompt has either the list or the number field, so both are looked for and the one
        // found is filled. A text missing from the list gives index -1, which leaves the list with
        // nothing selected.
        if (auto *lista = janela->findChild<QComboBox *>(QStringLiteral("cboLista")))
            lista->setCurrentIndex(lista->findText(texto));
        if (auto *numero = janela->findChild<QLineEdit *>(QStringLiteral("edtRetorno")))
            numero->setText(texto);
        janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
}

// Answers the modal windows that open next, in order, one action each.
class JanelasEmSequencia final
{
public:
    // The first watcher is armed during construction, so the object must exist before the click
    // that opens the first window. Its watchers hold `this`, so it must also stay in place while
    // they live.
    explicit JanelasEmSequencia(QList<std::function<void(QWidget *)>> acoes) : m_acoes(std::move(acoes)) { armar(); }
    // Compared with the number of actions to prove that every expected window did open.
    int atendidas() const { return m_atendidas; }

private:
    void armar()
    {
        // With two actions, the first window raises the count to 1 and arms a second watcher; the
        // second raises it to 2 and arms none. Windows beyond the list are left unanswered.
        if (m_atendidas >= m_acoes.size())
            return;
        m_vigias.push_back(std::make_unique<VigiaJanelaModal>([this](QWidget *janela) {
            // The index is taken before the count moves on, since the nested armar() already
            // relies on the new count.
            const int i = m_atendidas++;
            // The next watcher is armed before the action runs because the action itself may open
            // the next window and block inside it.
            armar();
            m_acoes[i](janela);
        }));
    }
    QList<std::function<void(QWidget *)>> m_acoes;
    // Watchers that have acted are kept until the end: one of them is still running its own
    // function when the next is added. The vector may move the pointers as it grows, but the
    // watchers themselves stay where they are.
    std::vector<std::unique_ptr<VigiaJanelaModal>> m_vigias;
    int m_atendidas = 0;
};

void clicarEm(QWidget *janela, const char *botao)
{
    // The window must have a push button with this object name, as the pointer is used directly.
    janela->findChild<QPushButton *>(QLatin1String(botao))->click();
}

// What an account needs to be saved: a leaf group, a payment type and a
// bank account of the kind.
struct Cadastros
{
    // Keys of the inserted rows, 0 until cadastros() fills them. The parent group is kept as well
    // because saving an account on it must be refused.
    int grupoPai = 0;
    int grupo = 0;
    int tipo = 0;
    int contaBancaria = 0;
};

Cadastros cadastros(int tipoConta)
{
    Cadastros c;
    // The parent goes in first, since the leaf group stores its key. The kind of account is
    // written to both groups and to the payment type, while the bank account has none.
    c.grupoPai = inserir(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TCODIGO"), QStringLiteral("9")},
                                                           {QStringLiteral("TDESCRICAO"), QStringLiteral("Receitas")},
                                                           {QStringLiteral("NTIPO"), tipoConta}});
    c.grupo = inserir(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TCODIGO"), QStringLiteral("9.1")},
                                                        {QStringLiteral("TDESCRICAO"), QStringLiteral("Serviços")},
                                                        {QStringLiteral("NTIPO"), tipoConta},
                                                        {QStringLiteral("NCHGRUPOCONTAPAI"), c.grupoPai}});
    c.tipo = inserir(QStringLiteral("TBD_TiposPagamento"),
                     {{QStringLiteral("TDESCRICAO"), QStringLiteral("Boleto teste")}, {QStringLiteral("NTIPO"), tipoConta}});
    c.contaBancaria = inserir(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Caixa teste")}});
    return c;
}

// A stored account of the kind with this status.
int contaGravada(int tipoConta, int status, const Cadastros &c)
{
    // Any kind other than receivable goes to the payable table. Inserting directly bypasses the
    // form and its save checks, which is how a test gets an account that is already settled or
    // renegotiated.
    return inserir(tipoConta == tcContaReceber ? QStringLiteral("TBD_ContaReceber") : QStringLiteral("TBD_ContaPagar"),
                   {{QStringLiteral("TDESCRICAO"), QStringLiteral("Conta gravada")},
                    {QStringLiteral("NVALOR"), 100.0},
                    {QStringLiteral("NVALORTOTAL"), 100.0},
                    {QStringLiteral("NSTATUS"), status},
                    {QStringLiteral("NGRUPOCONTA"), c.grupo},
                    {QStringLiteral("NTIPOCOBRANCA"), c.tipo},
                    {QStringLiteral("NCONTABANCARIA"), c.contaBancaria},
                    {QStringLiteral("DTVENCIMENTO"), QDate(2030, 1, 10)},
                    {QStringLiteral("DTCOMPETENCIA"), QDate(2030, 1, 1)},
                    {QStringLiteral("NCHEMPRESA"), dm->Instancia()->InformacoesEmpresa.Codigo}});
}

void definir(TfrmCadastroFinanceiro &form, const char *campo, const QVariant &valor)
{
    // Writes to the field, not to the widget, so what the form derives from a field is triggered
    // without typing. An empty QVariant clears the field.
    form.DataSet()->FieldByName(QLatin1String(campo))->SetValue(valor);
}

} // namespace

// The account forms of the financial library over the stand-in: payment
// conditions, installments, accounts and their lists.
class TstContasFinanceiro final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void tiposAceitosDaLinha();
    void clonarPedeDuasRespostas_data();
    void clonarPedeDuasRespostas();
    void atualizarTela_data();
    void atualizarTela();
    void gravarVerificaNaOrdem_data();
    void gravarVerificaNaOrdem();
    void observacaoDoGrupoUmaVez();
    void duasParcelasVaoAoFormulario();
    void condicaoDefineTipoVencimentoQuantidade();
    void naoFechaEditando();
    void entradaAbrirConta_data();
    void entradaAbrirConta();
    void coresDaLista_data();
    void coresDaLista();
    void listaDoDocumentoPelaEntrada();
    void agrupamentoDoRelatorio_data();
    void agrupamentoDoRelatorio();
    void textoDoFiltro();
    void parcelasSemCondicao();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstContasFinanceiro::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    // The other slots use the session without checking it; Qt Test doesn't run them when this
    // fails.
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstContasFinanceiro::init()
{
    // Leftover boxes would otherwise show up in the next test's comparisons, and a test that
    // answered no must not pass that on.
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstContasFinanceiro::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// The first type a line accepts becomes its default; a type is accepted
// once; the default cannot go while others remain, and goes when alone;
// another row may become the default.
void TstContasFinanceiro::tiposAceitosDaLinha()
{
    // Three levels are involved: the condition, its installment line, and the payment types that
    // line accepts. The first two are inserted here, the accepted types through the form.
    const int condicao = inserir(QStringLiteral("TBD_CondicoesPagamento"),
                                 {{QStringLiteral("TDESCRICAO"), QStringLiteral("Entrada + 30")},
                                  {QStringLiteral("NTIPO_CONDICAO"), 1},
                                  {QStringLiteral("LAVISTA"), 0}});
    inserir(QStringLiteral("TBD_ParcelasCondicoesPagamento"), {{QStringLiteral("NCHCONDICAO_PAGAMENTO"), condicao},
                                                                {QStringLiteral("NTIPO_VENCIMENTO"), 1},
                                                                {QStringLiteral("NVENCIMENTO"), 30}});
    for (const char *tipo : {"Aceito A", "Aceito B"})
        inserir(QStringLiteral("TBD_TiposPagamento"),
                {{QStringLiteral("TDESCRICAO"), QString::fromLatin1(tipo)}, {QStringLiteral("NTIPO"), 1}});
    // Opened after the inserts, so the rows are there when the form loads its data.
    TelaCadastro<TfrmCondicoesPagamento> t(0, false);
    QVERIFY(t.dados()->Locate(Wire::CampoChave, condicao));
    auto *tipos = t.controle<QTableView>("grdTiposPagamentoParcelaCondicao");
    // Moving to the condition may fill the installment grid a little later, so the count is
    // retried while events are processed.
    QTRY_COMPARE(t.controle<QTableView>("grdParcelasCondicao")->model()->rowCount(), 1);
    QCOMPARE(coluna(t.controle<QTableView>("grdParcelasCondicao"), QStringLiteral("Vencimento")),
             QStringList{QStringLiteral("Vence a cada 30 dia(s)")});

    // The third round repeats the first type. Its prompt still opens and is answered; the refusal
    // comes only after the choice.
    for (const char *tipo : {"Aceito A", "Aceito B", "Aceito A"}) {
        // Each round needs a fresh watcher, armed before the click because the click returns only
        // when the prompt has closed.
        const auto prompt = responderPrompt(QString::fromLatin1(tipo));
        t.clicar("btnAdicionarTipoPagamentoParcela");
        QVERIFY(prompt->agiu());
    }
    QCOMPARE(erros(*m_sessao), QStringList{QStringLiteral("Tipo de pagamento já inserido na parcela.")});
    QCOMPARE(coluna(tipos, QStringLiteral("Tipo de pagamento")),
             (QStringList{QStringLiteral("Aceito A"), QStringLiteral("Aceito B")}));
    // Aceito A was added to an empty line and became the default; Aceito B came second and did
    // not.
    QCOMPARE(coluna(tipos, QStringLiteral("Padrão?")), (QStringList{QStringLiteral("Sim"), QStringLiteral("Não")}));

    tipos->selectRow(0);
    t.clicar("btnExcluirTipoPagamentoParcela");
    // Row 0 is the default and Aceito B still remains, so the deletion is refused and both rows
    // stay.
    QCOMPARE(erros(*m_sessao), QStringList{QStringLiteral("O Tipo de pagamento padrão da parcela não pode ser excluído.")});
    QCOMPARE(tipos->model()->rowCount(), 2);

    tipos->selectRow(1);
    t.clicar("btnDefinirTipoPagamentoPadraoParcela");
    // Making row 1 the default also takes the mark from row 0, so the line keeps exactly one
    // default.
    QCOMPARE(coluna(tipos, QStringLiteral("Padrão?")), (QStringList{QStringLiteral("Não"), QStringLiteral("Sim")}));
    // The same row that was refused before can go now, because it is no longer the default.
    tipos->selectRow(0);
    t.clicar("btnExcluirTipoPagamentoParcela");
    QCOMPARE(coluna(tipos, QStringLiteral("Tipo de pagamento")), QStringList{QStringLiteral("Aceito B")});
    // Aceito B is the default too, but nothing else remains, so this deletion passes without an
    // error.
    tipos->selectRow(0);
    t.clicar("btnExcluirTipoPagamentoParcela");
    QCOMPARE(erros(*m_sessao), QStringList());
    QCOMPARE(tipos->model()->rowCount(), 0);
}

void TstContasFinanceiro::clonarPedeDuasRespostas_data()
{
    // An empty quantity stands for cancelling the prompt. The last column counts the lines
    // afterwards, the original included: one line and two copies give 3, and any refusal leaves 1.
    QTest::addColumn<bool>("confirma");
    QTest::addColumn<QString>("quantidade");
    QTest::addColumn<int>("linhas");
    QTest::newRow("duas cópias") << true << QStringLiteral("2") << 3;
    QTest::newRow("pergunta recusada") << false << QStringLiteral("2") << 1;
    QTest::newRow("quantidade cancelada") << true << QString() << 1;
}

// Cloning asks first whether to clone, then how many copies; declining
// either sends nothing to the server.
void TstContasFinanceiro::clonarPedeDuasRespostas()
{
    QFETCH(bool, confirma);
    QFETCH(QString, quantidade);
    QFETCH(int, linhas);
    const int condicao = inserir(QStringLiteral("TBD_CondicoesPagamento"),
                                 {{QStringLiteral("TDESCRICAO"), QStringLiteral("Clonada")},
                                  {QStringLiteral("NTIPO_CONDICAO"), 2},
                                  {QStringLiteral("LAVISTA"), 0}});
    inserir(QStringLiteral("TBD_ParcelasCondicoesPagamento"), {{QStringLiteral("NCHCONDICAO_PAGAMENTO"), condicao},
                                                                {QStringLiteral("NTIPO_VENCIMENTO"), 0},
                                                                {QStringLiteral("NVENCIMENTO"), 10}});
    TelaCadastro<TfrmCondicoesPagamento> t(0, false);
    QVERIFY(t.dados()->Locate(Wire::CampoChave, condicao));
    auto *grade = t.controle<QTableView>("grdParcelasCondicao");
    QTRY_COMPARE(grade->model()->rowCount(), 1);
    // Set only now, so the answer applies to the cloning question and not to anything asked while
    // the form opens.
    m_sessao->respostaPerguntas = confirma;
    std::unique_ptr<VigiaJanelaModal> prompt;
    // The watcher is armed in every row, even when the question is declined, so that its silence
    // can be checked.
    if (quantidade.isEmpty())
        prompt = std::make_unique<VigiaJanelaModal>(
            [](QWidget *janela) { janela->findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click(); });
    else
        prompt = responderPrompt(quantidade);
    t.clicar("btnClonarParcela");
    // The quantity prompt opens exactly when the first question is answered yes. Cancelling it
    // still counts as having acted, which is why the third row also expects true.
    QCOMPARE(prompt->agiu(), confirma);
    QCOMPARE(grade->model()->rowCount(), linhas);
    // The grid shows what the form believes; this count is asked of the server, so copies that
    // exist only on screen would be noticed.
    QCOMPARE(MetodoToInt(QStringLiteral("TBD_CondicoesPagamento.SQLQuantidadeParcelas"),
                         {AddParamInt(QStringLiteral("COND_PAGAMENTO"), condicao)}),
             linhas);
    QCOMPARE(erros(*m_sessao), QStringList());
}

void TstContasFinanceiro::atualizarTela_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("editar");
    QTest::addColumn<QStringList>("permissoes");
    // Enabled: alterar, excluir, pagar, desfazer, nova; visible: quitação, valor pago.
    QTest::addColumn<QList<bool>>("esperado");
    // An empty list doesn't mean a user without rights: the test then creates no user and keeps
    // the session's own login.
    const QStringList todas{};
    // Read against the order above: an open account can be changed, deleted and paid, has no
    // payment to undo, allows a new account and hides both settlement fields.
    QTest::newRow("aberta") << int(scAberta) << false << todas << QList<bool>{true, true, true, false, true, false, false};
    QTest::newRow("quitada") << int(scQuitada) << false << todas << QList<bool>{false, false, false, true, true, true, true};
    // Same buttons as a settled account, but only the amount paid is shown, not the settlement
    // date.
    QTest::newRow("renegociada") << int(scRenegociada) << false << todas
                                 << QList<bool>{false, false, false, true, true, false, true};
    // Editing disables all five buttons whatever the status would allow.
    QTest::newRow("aberta em edição") << int(scAberta) << true << todas
                                      << QList<bool>{false, false, false, false, false, false, false};
    // The two fields stay visible because they follow the status, while the buttons also need the
    // user's keys. Undoing and creating are off here for lack of theirs.
    QTest::newRow("quitada sem desfazer") << int(scQuitada) << false
                                          << QStringList{QStringLiteral("LCONTASREC_ACESSAR"), QStringLiteral("LCONTASREC_ALTERAR")}
                                          << QList<bool>{false, false, false, false, false, true, true};
    // The status would allow deleting and paying as well, but the user has only the keys to open
    // and change.
    QTest::newRow("aberta só alterar") << int(scAberta) << false
                                       << QStringList{QStringLiteral("LCONTASREC_ACESSAR"), QStringLiteral("LCONTASREC_ALTERAR")}
                                       << QList<bool>{true, false, false, false, false, false, false};
}

// What the buttons and fields allow follows the state, the status and the
// user's keys of the kind.
void TstContasFinanceiro::atualizarTela()
{
    QFETCH(int, status);
    QFETCH(bool, editar);
    QFETCH(QStringList, permissoes);
    QFETCH(QList<bool>, esperado);
    const Cadastros c = cadastros(tcContaReceber);
    const int chave = contaGravada(tcContaReceber, status, c);
    // Stays empty when the login isn't changed, and the guard below tests it before calling.
    std::function<void()> voltar;
    if (!permissoes.isEmpty()) {
        // The login comes from the row name, without its spaces, so each restricted row creates a
        // different user and group.
        const QString login = QStringLiteral("tela%1").arg(QTest::currentDataTag()).remove(u' ');
        CriarUsuario(login, QStringLiteral("senha"), CriarGrupo(login, permissoes, QStringLiteral("Financeiro")));
        QVERIFY(EntrarComo(login, QStringLiteral("senha")));
        voltar = [this] { EntrarComo(m_sessao->servidor().usuario(), m_sessao->servidor().senha()); };
    }
    // Created before the form, so the form is destroyed while its user is still logged in, and the
    // login is restored after that, even if a check fails.
    const auto fim = qScopeGuard([&voltar] {
        if (voltar)
            voltar();
    });
    TfrmContasReceber form(nullptr);
    QVERIFY(form.AbrirConta(chave));
    // A widget counts as visible only when its window is shown, so without this the last two
    // values would be false in every row.
    form.show();
    if (editar)
        form.findChild<QPushButton *>(QStringLiteral("btnAlterar"))->click();
    QList<bool> obtido;
    // The order of the buttons must match the order of the expected list, which is compared by
    // position.
    for (const char *botao : {"btnAlterar", "btnExcluir", "btnPagar", "btnDesfazerPagamento", "btnNovaConta"})
        obtido.append(form.findChild<QPushButton *>(QLatin1String(botao))->isEnabled());
    obtido.append(form.findChild<QDateEdit *>(QStringLiteral("dtpDataQuitacao"))->isVisible());
    obtido.append(form.findChild<QLineEdit *>(QStringLiteral("edtValorPago"))->isVisible());
    QCOMPARE(obtido, esperado);
    QCOMPARE(form.findChild<QPushButton *>(QStringLiteral("btnGravar"))->isEnabled(), editar);
    // The edit is cancelled so the form doesn't end with pending changes, which it refuses to
    // close with.
    if (editar)
        form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
}

void TstContasFinanceiro::gravarVerificaNaOrdem_data()
{
    // The number says how many of the fields are filled, so each row fails at the first one left
    // out. Numbers 3 and 4 both concern the group: first the parent, then the leaf in its place.
    QTest::addColumn<int>("preenchidos");
    QTest::addColumn<QString>("mensagem");
    // Fields filled in this order: name, value, a parent group, the leaf
    // group, the payment type, the bank account.
    QTest::newRow("nome") << 0 << QStringLiteral("Favor informar um nome para a conta.");
    QTest::newRow("valor") << 1 << QStringLiteral("O valor deve ser maior que R$0,00 (zero reais).");
    QTest::newRow("grupo") << 2 << QStringLiteral("Favor informar um grupo para a conta.");
    QTest::newRow("grupo pai") << 3 << QStringLiteral("Você selecionou um grupo de conta, favor selecionar uma conta.");
    QTest::newRow("tipo de cobrança") << 4 << QStringLiteral("Favor informar o tipo de cobrança.");
    QTest::newRow("conta bancária") << 5 << QStringLiteral("Favor informar a conta bancária.");
    QTest::newRow("tudo") << 6 << QString();
}

// The save checks come in a fixed order, each with its message; a refused
// save keeps the account being inserted.
void TstContasFinanceiro::gravarVerificaNaOrdem()
{
    QFETCH(int, preenchidos);
    QFETCH(QString, mensagem);
    const Cadastros c = cadastros(tcContaPagar);
    TfrmContasPagar form(nullptr);
    form.show();
    form.findChild<QPushButton *>(QStringLiteral("btnNovaConta"))->click();
    if (preenchidos > 0)
        definir(form, "TDESCRICAO", QStringLiteral("Luz"));
    if (preenchidos > 1)
        definir(form, "NVALOR", 80.5);
    // Only at exactly 3 is the parent group used; from 4 on the leaf group lets the save reach the
    // next check.
    if (preenchidos > 2)
        definir(form, "NGRUPOCONTA", preenchidos == 3 ? c.grupoPai : c.grupo);
    if (preenchidos > 4)
        definir(form, "NTIPOCOBRANCA", c.tipo);
    // At 5 the bank account is cleared explicitly, so the check finds it empty whatever the form
    // had put there. With fewer fields an earlier check refuses the save first, so it is left
    // alone.
    if (preenchidos > 5)
        definir(form, "NCONTABANCARIA", c.contaBancaria);
    else if (preenchidos > 4)
        definir(form, "NCONTABANCARIA", QVariant());
    form.findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
    QCOMPARE(erros(*m_sessao), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // One comparison covers both results: a refused save must stay in insertion and an accepted
    // one must leave it.
    QCOMPARE(form.DataSet()->State() == dsInsert, !mensagem.isEmpty());
    if (mensagem.isEmpty()) {
        QVERIFY(form.FChaveContaGravada > 0);
        // After saving, the dataset stands on the very account whose key the form recorded.
        QCOMPARE(form.DataSet()->GetInt(QStringLiteral("CHAVE")), form.FChaveContaGravada);
    } else {
        form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    }
}

// A group that requires a note asks it of a new account; saving twice with
// the same note leaves the note's line once.
void TstContasFinanceiro::observacaoDoGrupoUmaVez()
{
    Cadastros c = cadastros(tcContaReceber);
    // This group replaces the usual leaf group. Its legend, Contrato, becomes the label in front
    // of the note that the user types.
    const int exige = inserir(QStringLiteral("TBD_GrupoConta"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Com nota")},
                                                                {QStringLiteral("NTIPO"), 1},
                                                                {QStringLiteral("LEXIGIR_OBSERVACAO"), 1},
                                                                {QStringLiteral("TLEGENDA_OBSERVACAO"), QStringLiteral("Contrato")}});
    TfrmContasReceber form(nullptr);
    form.show();
    form.findChild<QPushButton *>(QStringLiteral("btnNovaConta"))->click();
    definir(form, "TDESCRICAO", QStringLiteral("Mensalidade"));
    definir(form, "NVALOR", 10.0);
    definir(form, "NGRUPOCONTA", exige);
    definir(form, "NTIPOCOBRANCA", c.tipo);
    definir(form, "NCONTABANCARIA", c.contaBancaria);
    // More than one installment makes the save continue to the installments form after the note,
    // so each attempt opens two windows.
    definir(form, "NQTDPARCELA", 2);
    definir(form, "MOBSERVACAO", QStringLiteral("Primeira linha"));
    const auto nota = [](QWidget *janela) {
        janela->findChild<QLineEdit *>(QStringLiteral("edtRetorno"))->setText(QStringLiteral("c-12"));
        clicarEm(janela, "btnOK");
    };
    // The installments form is cancelled, so the account stays new.
    const auto cancelar = [](QWidget *janela) { clicarEm(janela, "btnCancelar"); };
    // The observation isn't reset between attempts, so a note appended twice would show up as a
    // third line in the text.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        // A new sequence for each attempt starts again at the note; the count of 2 shows that the
        // note was asked the second time as well.
        JanelasEmSequencia janelas({nota, cancelar});
        form.findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
        QCOMPARE(janelas.atendidas(), 2);
    }
    // The note goes on a line of its own below the text already there, as legend, colon and
    // answer.
    QCOMPARE(form.DataSet()->GetStr(QStringLiteral("MOBSERVACAO")), QStringLiteral("Primeira linha\nContrato: c-12"));
    // Cancelling the note does not save.
    JanelasEmSequencia cancelarNota({cancelar});
    form.findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
    // This is the first reading of errors in the test, so it also shows that the two earlier
    // attempts, cancelled at the installments form, reported none.
    QCOMPARE(erros(*m_sessao), QStringList{QStringLiteral("A conta não foi gravada.")});
    QCOMPARE(form.DataSet()->State(), dsInsert);
    form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
}

// A new account of three installments goes to the installments form, which
// posts one account per installment; the form keeps the first one's key and
// shows the last.
void TstContasFinanceiro::duasParcelasVaoAoFormulario()
{
    const Cadastros c = cadastros(tcContaReceber);
    TfrmContasReceber form(nullptr);
    form.show();
    form.findChild<QPushButton *>(QStringLiteral("btnNovaConta"))->click();
    definir(form, "TDESCRICAO", QStringLiteral("Parcelada no formulário"));
    // The value is that of one installment, not a total to be divided by three.
    definir(form, "NVALOR", 33.34);
    definir(form, "NRETENCAO_IMPOSTOS", 1.0);
    definir(form, "NGRUPOCONTA", c.grupo);
    definir(form, "NTIPOCOBRANCA", c.tipo);
    definir(form, "NCONTABANCARIA", c.contaBancaria);
    definir(form, "NQTDPARCELA", 3);
    QString titulo;
    // Clicking btnGerarContas should close the window by itself. The title is noted first, since
    // it is compared after the window has gone.
    JanelasEmSequencia janelas({[&titulo](QWidget *janela) {
        titulo = janela->windowTitle();
        clicarEm(janela, "btnGerarContas");
        // A refused save would leave it open.
        if (janela->isVisible())
            clicarEm(janela, "btnCancelar");
    }});
    form.findChild<QPushButton *>(QStringLiteral("btnGravar"))->click();
    QCOMPARE(titulo, QStringLiteral("Parcelas"));
    QCOMPARE(erros(*m_sessao), QStringList());
    QVERIFY(form.FChaveContaGravada > 0);
    QCOMPARE(form.DataSet()->State(), dsBrowse);
    // The dataset ends on the last installment, while FChaveContaGravada holds the first, so the
    // two keys delimit the accounts created.
    const int ultima = form.DataSet()->GetInt(QStringLiteral("CHAVE"));
    QVERIFY(ultima > form.FChaveContaGravada);
    QCOMPARE(form.DataSet()->GetInt(QStringLiteral("NPARCELA")), 3);
    Dinheiro total;
    // The loop relies on the three accounts having consecutive keys; the name check fails if
    // another account lies between them.
    for (int chave = form.FChaveContaGravada; chave <= ultima; ++chave) {
        TContaReceber conta(chave);
        QCOMPARE(conta.GetStr(TFinanceiro::NomeConta), QStringLiteral("Parcelada no formulário"));
        total += conta.GetDin(TFinanceiro::Total);
    }
    // Three installments of 33,34 less 1,00 withheld each.
    QCOMPARE(total, *Dinheiro::deTexto(u"97.02"));
}

// Choosing a condition sets the payment type, the due date from the
// competence date and the count, and locks the count.
void TstContasFinanceiro::condicaoDefineTipoVencimentoQuantidade()
{
    const Cadastros c = cadastros(tcContaPagar);
    const int condicao = inserir(QStringLiteral("TBD_CondicoesPagamento"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("15/45")},
                                                                          {QStringLiteral("NTIPO_CONDICAO"), 2},
                                                                          {QStringLiteral("LAVISTA"), 0}});
    int primeira = 0;
    for (int dias : {15, 30})
        primeira = primeira ? primeira
                            : inserir(QStringLiteral("TBD_ParcelasCondicoesPagamento"),
                                      {{QStringLiteral("NCHCONDICAO_PAGAMENTO"), condicao},
                                       {QStringLiteral("NTIPO_VENCIMENTO"), 1},
                                       {QStringLiteral("NVENCIMENTO"), dias}});
    // Together with the first line this gives the condition two installments, the count expected
    // in the form.
    inserir(QStringLiteral("TBD_ParcelasCondicoesPagamento"), {{QStringLiteral("NCHCONDICAO_PAGAMENTO"), condicao},
                                                                {QStringLiteral("NTIPO_VENCIMENTO"), 1},
                                                                {QStringLiteral("NVENCIMENTO"), 30}});
    // The default type is attached to the first line, and that is the one the form must pick up.
    inserir(QStringLiteral("TBD_TiposPagamentoCondicao"), {{QStringLiteral("NCHPARCELA_CONDICAO_PAGAMENTO"), primeira},
                                                            {QStringLiteral("NCHTIPO_PAGAMENTO"), c.tipo},
                                                            {QStringLiteral("LPADRAO"), 1}});
    TfrmContasPagar form(nullptr);
    form.show();
    form.findChild<QPushButton *>(QStringLiteral("btnNovaConta"))->click();
    // The competence date is set before the condition, because the due date is worked out from it
    // at the moment the condition is chosen.
    form.findChild<QDateEdit *>(QStringLiteral("dtpDataCompetencia"))->setDate(QDate(2031, 3, 10));
    definir(form, "NCHCONDICAO_PAGAMENTO", condicao);
    QCOMPARE(form.DataSet()->GetInt(QStringLiteral("NTIPOCOBRANCA")), c.tipo);
    // The first line falls due after 15 days: 10 March plus 15 gives 25 March. The field is
    // checked here and the widget next, since the user sees only the widget.
    QCOMPARE(form.DataSet()->GetData(QStringLiteral("DTVENCIMENTO")), QDate(2031, 3, 25));
    QCOMPARE(form.findChild<QDateEdit *>(QStringLiteral("dtpDataVencimento"))->date(), QDate(2031, 3, 25));
    QCOMPARE(form.DataSet()->GetInt(QStringLiteral("NQTDPARCELA")), 2);
    QVERIFY(form.findChild<QLineEdit *>(QStringLiteral("edtParcelas"))->isReadOnly());
    QCOMPARE(erros(*m_sessao), QStringList());
    form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
}

// Escape or closing while an account is inserted is refused.
void TstContasFinanceiro::naoFechaEditando()
{
    TfrmContasReceber form(nullptr);
    form.show();
    // The key press below is sent to a window, so the test waits until it is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.findChild<QPushButton *>(QStringLiteral("btnNovaConta"))->click();
    QTest::keyClick(&form, Qt::Key_Escape);
    form.close();
    QVERIFY(form.isVisible());
    // Escape and close() are two separate attempts, and each one gives the message once.
    QCOMPARE(erros(*m_sessao), (QStringList{QStringLiteral("Antes de sair salve ou cancele as alterações do registro."),
                                            QStringLiteral("Antes de sair salve ou cancele as alterações do registro.")}));
    // Once the insertion is cancelled the same close() succeeds, so it was the pending record that
    // kept the form open.
    form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    form.close();
    QVERIFY(!form.isVisible());
}

void TstContasFinanceiro::entradaAbrirConta_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("caixas");
    // The account exists in this row and the next, so only the unknown kind can explain why
    // nothing opens.
    QTest::newRow("tipo 0") << 0 << true << QString() << QStringList();
    QTest::newRow("tipo 3") << 3 << true << QString() << QStringList();
    QTest::newRow("receber") << 1 << true << QStringLiteral("Contas a Receber") << QStringList();
    // The library's own message box.
    QTest::newRow("pagar inexistente") << 2 << false << QStringLiteral("Ops! | Conta não localizada.") << QStringList();
}

// The entry opens an account of a known kind in its form; another kind does
// nothing, a missing account is said.
void TstContasFinanceiro::entradaAbrirConta()
{
    QFETCH(int, tipo);
    QFETCH(bool, existe);
    QFETCH(QString, titulo);
    QFETCH(QStringList, caixas);
    // Existing accounts are always receivable here; the payable row is the one that uses a key
    // without an account.
    const Cadastros c = cadastros(tcContaReceber);
    const int chave = existe ? contaGravada(tcContaReceber, scAberta, c) : 99999999;
    TMetodosFinanceiro *f = DllFinanceiro();
    // Both the table of entries and this entry in it are pointers, checked before the call.
    QVERIFY(f && f->AbrirConta);
    QString aberta;
    {
        // The inner block limits the watcher to the duration of the call. It closes whatever
        // opens, because the entry doesn't return while a modal window is up.
        const VigiaJanelaModal vigia([&aberta](QWidget *janela) {
            aberta = janela->windowTitle();
            // For a message box the text is added to the title, which gives the "Ops! | Conta não
            // localizada." of the last row; a form contributes its title alone.
            if (auto *caixa = qobject_cast<QMessageBox *>(janela))
                aberta += QStringLiteral(" | ") + caixa->text();
            janela->close();
        });
        f->AbrirConta(TTipoConta(tipo), chave);
    }
    QCOMPARE(aberta, titulo);
    // The list is empty in every row: the library's box reached the watcher above, not the
    // session's record of messages.
    QCOMPARE(erros(*m_sessao), caixas);
}

Q_DECLARE_METATYPE(QColor)

void TstContasFinanceiro::coresDaLista_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("status");
    // Days from the list's date to the due date: negative is overdue, 0 falls due that very day.
    QTest::addColumn<int>("diasVencimento");
    QTest::addColumn<bool>("selecionada");
    QTest::addColumn<QColor>("fundo");
    QTest::addColumn<QColor>("texto");
    const QColor branco(Qt::white), vermelho(255, 210, 210), amarelo(238, 241, 126);
    const QColor azul(30, 144, 255), pagar(205, 92, 92);
    // Due on the day itself is not overdue yet, so the background stays white; one day earlier it
    // turns red.
    QTest::newRow("vence hoje") << 1 << 1 << 0 << false << branco << azul;
    QTest::newRow("venceu ontem") << 1 << 1 << -1 << false << vermelho << azul;
    // Status 0 is treated as open, so an overdue account with it is red as well.
    QTest::newRow("status 0 vencida") << 2 << 0 << -10 << false << vermelho << pagar;
    QTest::newRow("quitada vencida") << 2 << 2 << -30 << false << branco << pagar;
    // The selection wins over the overdue red, while the text keeps the colour of its kind.
    QTest::newRow("selecionada") << 1 << 1 << -1 << true << amarelo << azul;
    // A kind that is neither 1 nor 2 gets invalid colours, not white.
    QTest::newRow("outro tipo") << 0 << 1 << -1 << false << QColor() << QColor();
}

// Open accounts overdue on the list's date are light red, settled ones
// white whatever their due date; the text follows the kind.
void TstContasFinanceiro::coresDaLista()
{
    QFETCH(int, tipo);
    QFETCH(int, status);
    QFETCH(int, diasVencimento);
    QFETCH(bool, selecionada);
    QFETCH(QColor, fundo);
    QFETCH(QColor, texto);
    // A fixed date is passed in, so the rows don't depend on the day of the run: -1 gives 19 May
    // 2030.
    const QDate referencia(2030, 5, 20);
    const CoresListaContas cores = CoresDaConta(tipo, status, referencia.addDays(diasVencimento), referencia, selecionada);
    QCOMPARE(cores.fundo, fundo);
    QCOMPARE(cores.texto, texto);
}

// The document's accounts of both kinds, through the library's entry.
void TstContasFinanceiro::listaDoDocumentoPelaEntrada()
{
    const Cadastros c = cadastros(tcContaPagar);
    // The list is expected to hold exactly two accounts, so no other account may be linked to this
    // number.
    const int documento = 424242;
    for (const int tipo : {int(tcContaReceber), int(tcContaPagar)}) {
        const int chave = contaGravada(tipo, scAberta, c);
        // The account is inserted without an origin, then loaded through the class of its kind to
        // receive the document. Gravar() must follow, or the link would exist only in this object.
        auto conta = TFinanceiro::ClasseConta(tipo, chave);
        conta->SetInt(TFinanceiro::TipoDocumentoOrigem, tdUtilizacaoFrota);
        conta->SetInt(TFinanceiro::DocumentoOrigem, documento);
        conta->Gravar();
    }
    QString titulo;
    // Starts at -1, so a window without the grid can't be mistaken for an empty list.
    int linhas = -1;
    {
        // The library's own form: seen through its widgets.
        const VigiaJanelaModal vigia([&](QWidget *janela) {
            titulo = janela->windowTitle();
            if (auto *grade = janela->findChild<QTableView *>(QStringLiteral("grdListaContas")))
                linhas = grade->model()->rowCount();
            janela->close();
        });
        // The entry takes the kind of document before its number; the form's constructor further
        // down takes them the other way round.
        DllFinanceiro()->ListaContasDocumento(tdUtilizacaoFrota, documento);
    }
    QCOMPARE(titulo, QStringLiteral("Lista de contas"));
    QCOMPARE(linhas, 2);
    // The same list is built again directly, since its dataset can be read here and shows which
    // kinds the two rows are.
    TfrmListaContas lista(nullptr, documento, tdUtilizacaoFrota);
    QList<int> tipos;
    for (lista.DataSet()->First(); !lista.DataSet()->Eof(); lista.DataSet()->Next())
        tipos.append(lista.DataSet()->GetInt(QStringLiteral("TIPO")));
    // The order counts too: the receivable account comes before the payable one.
    QCOMPARE(tipos, (QList<int>{1, 2}));
    QCOMPARE(erros(*m_sessao), QStringList());
}

void TstContasFinanceiro::agrupamentoDoRelatorio_data()
{
    // The first column is the grouping option, 0 being none. The second is the bare field name, to
    // which the test adds the dataset's prefix.
    QTest::addColumn<int>("agrupar");
    QTest::addColumn<QString>("campo");
    QTest::newRow("nenhum") << 0 << QString();
    QTest::newRow("descrição") << 1 << QStringLiteral("TDESCRICAO");
    QTest::newRow("tipo de cobrança") << 2 << QStringLiteral("TIPO_COBRANCA");
    QTest::newRow("conta bancária") << 3 << QStringLiteral("CONTA_BANCARIA");
    QTest::newRow("grupo e conta") << 4 << QStringLiteral("GRUPO_CONTA");
}

// The group bands show only with a grouping, on the chosen field.
void TstContasFinanceiro::agrupamentoDoRelatorio()
{
    QFETCH(int, agrupar);
    QFETCH(QString, campo);
    // Declared before the module that reads from it, so the folder is removed only after the
    // module has gone.
    QTemporaryDir pasta;
    // The new folder is empty; the models must be written to it before the module can load one.
    GravarModelosAusentes(pasta.path());
    TDMRelatorios modulo(pasta.path());
    Relatorio r;
    modulo.CarregarRelatorioPadrao(r, QStringLiteral("rptRelatorioContas.fr3"));
    QVERIFY(r.carregado());
    FiltroContasRelatorio::PrepararRelatorio(r, QStringLiteral("frxDSRelatorioContas"), agrupar);
    // The group's header and footer bands appear and disappear together.
    QCOMPARE(r.banda(QStringLiteral("bndAgrupamento"))->visivel, agrupar != 0);
    QCOMPARE(r.banda(QStringLiteral("bndRodaPeAgrupamento"))->visivel, agrupar != 0);
    // The grouping field needs the dataset's name in front, as in frxDSRelatorioContas.TDESCRICAO.
    // Without a grouping it must be empty.
    QCOMPARE(r.grupo(QStringLiteral("grpAgrupamento"))->campo,
             campo.isEmpty() ? QString() : QStringLiteral("frxDSRelatorioContas.") + campo);
    if (!campo.isEmpty())
        QCOMPARE(r.elemento(QStringLiteral("txtAgrupamento"))->texto, QStringLiteral("[frxDSRelatorioContas.%1]").arg(campo));
}

void TstContasFinanceiro::textoDoFiltro()
{
    // The dates arrive as ready text, and the final true is what adds "(Somente vencidas)" after
    // the status.
    QCOMPARE(FiltroContasRelatorio::TextoFiltro(QStringLiteral("Data de vencimento"), QStringLiteral("01/03/2030"),
                                                QStringLiteral("31/03/2030"), QStringLiteral("Em aberto"), true),
             QStringLiteral("(Data de vencimento - De 01/03/2030 até 31/03/2030, Em aberto (Somente vencidas))"));
}

// Without a condition the count is typed or stepped (never below 1, 0 is
// refused); a typed amount moves its percentage; cancelling asks first.
void TstContasFinanceiro::parcelasSemCondicao()
{
    const Cadastros c = cadastros(tcContaReceber);
    ContaParcelada conta;
    conta.Descricao = QStringLiteral("Sem condição");
    // The 31st is chosen because February has no such day: the second installment must fall on its
    // last day, the 28th.
    conta.Vencimento = QDate(2030, 1, 31);
    conta.TipoCobranca = c.tipo;
    conta.Quantidade = 2;
    // The amount is per installment, so two of 100 make an account of 200.
    conta.PorParcela.Valor = *Dinheiro::deTexto(u"100");
    TfrmParcelas form(nullptr, conta);
    form.show();
    auto *grade = form.findChild<QTableView *>(QStringLiteral("ctgParcelas"));
    auto *modelo = grade->model();
    QCOMPARE(modelo->rowCount(), 2);
    QCOMPARE(modelo->index(1, ModeloParcelas::ColVencimento).data().toString(), QStringLiteral("28/02/2030"));
    QCOMPARE(modelo->index(1, ModeloParcelas::ColTipoPagamento).data().toString(), QStringLiteral("Boleto teste"));
    // Two clicks from a count of 2: the first leaves 1, and the second must change nothing.
    form.findChild<QToolButton *>(QStringLiteral("btnMenosParcelas"))->click();
    form.findChild<QToolButton *>(QStringLiteral("btnMenosParcelas"))->click();
    QCOMPARE(modelo->rowCount(), 1);
    // Changing the count keeps the account's total: the single installment left carries the whole
    // 200,00.
    QCOMPARE(modelo->index(0, ModeloParcelas::ColValor).data().toString(), QStringLiteral("200,00"));
    auto *quantidade = form.findChild<QLineEdit *>(QStringLiteral("edtQtdParcelas"));
    quantidade->setText(QStringLiteral("0"));
    // setText() doesn't emit this signal, so the end of typing is signalled by hand for the form
    // to check the value.
    emit quantidade->editingFinished();
    QCOMPARE(erros(*m_sessao), QStringList{QStringLiteral("Quantidade de parcelas inválida.")});
    // Interest of 10 on 200 is 5 % and brings the total to 210. The percentage cell is never
    // written by the test, so it must follow from the amount.
    QVERIFY(modelo->setData(modelo->index(0, ModeloParcelas::ColJuros), QStringLiteral("10")));
    QCOMPARE(modelo->index(0, ModeloParcelas::ColPercJuros).data().toString(), QStringLiteral("5,00 %"));
    QCOMPARE(modelo->index(0, ModeloParcelas::ColTotal).data().toString(), QStringLiteral("210,00"));
    // With the answer no, cancelling leaves the form open; the same click with yes closes it.
    m_sessao->respostaPerguntas = false;
    form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    QVERIFY(form.isVisible());
    m_sessao->respostaPerguntas = true;
    form.findChild<QPushButton *>(QStringLiteral("btnCancelar"))->click();
    QVERIFY(!form.isVisible());
}

int main(int argc, char *argv[])
{
    // The helper receives the class, not an object, and its result becomes the exit code of the
    // program.
    return ExecutarTambemEmPostgres<TstContasFinanceiro>(argc, argv);
}

#include "tst_contasfinanceiro.moc"
