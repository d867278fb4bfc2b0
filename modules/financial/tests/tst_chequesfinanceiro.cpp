/*
 * Checks the cheques form, its deposit action and the filter of its report. A test inserts its own
 * cheques, works the form's buttons through TelaCadastro, and reads the stored kind and status
 * again with chequeDe, so screen and database are checked apart. Modal windows are answered by a
 * watcher set before the click that opens them. The session in m_sessao is shared by the tests,
 * and init and cleanup empty its boxes and errors around each one.
 */
#include "principalteste.h"
#include "registrosteste.h"
#include "sessaoteste.h"
#include "telacadastro.h"
#include "tfrmcheques.h"
#include "tfrmfiltrorelatoriocheques.h"
#include "vigiajanelamodal.h"

#include "untdll.h"
#include "untmetodosconsulta.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

namespace {

// Reads one field of the stored cheque by running the registry query afresh. All four kinds are
// passed because a save can change the kind, and the cheque must be found either way.
int chequeDe(int chave, const QString &campo)
{
    const auto c = MetodoConsulta(QStringLiteral("TBD_Cheques.SQLCadastro"),
                                  {AddParamInt(QStringLiteral("CHAVE"), chave), AddParamStr(QStringLiteral("TIPO"), QStringLiteral("1, 2, 3, 4"))});
    return c->CDS()->FieldByName(campo)->AsInteger();
}

} // namespace

// The cheques registry, its bank actions and its report, through the
// library's entries and forms against the stand-in server.
class TstChequesFinanceiro final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void acoesDoStatus_data();
    void acoesDoStatus();
    void entradasAbremTelas_data();
    void entradasAbremTelas();
    void gravarEscreveTipoEStatus_data();
    void gravarEscreveTipoEStatus();
    void depositarPeloBotao();
    void filtroDoRelatorio();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
};

void TstChequesFinanceiro::initTestCase()
{
    // Created once and kept for the whole class, so rows inserted by one test are still there for
    // the next.
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstChequesFinanceiro::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

void TstChequesFinanceiro::cleanup()
{
    // The list is emptied before the check, because a failed QVERIFY2 returns at once and the
    // errors would otherwise be blamed on the next test too.
    const QStringList erros = std::exchange(m_sessao->errosInesperados, {});
    QVERIFY2(erros.isEmpty(), qPrintable(erros.join('\n')));
}

void TstChequesFinanceiro::acoesDoStatus_data()
{
    QTest::addColumn<int>("status");
    // The flags stand in the order deposit, discount, return.
    QTest::addColumn<QList<bool>>("acoes");
    QTest::newRow("pendente") << 1 << QList<bool>{true, true, false};
    QTest::newRow("depositado") << 2 << QList<bool>{false, false, true};
    QTest::newRow("descontado") << 3 << QList<bool>{false, false, true};
    QTest::newRow("devolvido") << 4 << QList<bool>{true, true, false};
    // A status outside 1 to 4 offers no action at all.
    QTest::newRow("sem status") << 0 << QList<bool>{false, false, false};
}

// "Depositar", "Descontar" and "Devolver" by the cheque's status.
void TstChequesFinanceiro::acoesDoStatus()
{
    QFETCH(int, status);
    QFETCH(QList<bool>, acoes);
    const auto a = TfrmCheques::AcoesDoStatus(status);
    // The three flags are copied into a list so they compare in one go. The extra parentheses keep
    // the macro from splitting the braces at their commas.
    QCOMPARE((QList<bool>{a[0], a[1], a[2]}), acoes);
}

void TstChequesFinanceiro::entradasAbremTelas_data()
{
    QTest::addColumn<QString>("titulo");
    QTest::newRow("AbrirCheques") << QStringLiteral("Cadastro de Cheques");
    QTest::newRow("RelatorioCheques") << QStringLiteral("Relatório de Cheques");
}

void TstChequesFinanceiro::entradasAbremTelas()
{
    TMetodosFinanceiro *f = DllFinanceiro();
    // The keys must equal the row tags of the data function, since the tag of the running row
    // selects the entry to call.
    const QHash<QByteArray, std::function<void()>> entradas{{"AbrirCheques", [f] { f->AbrirCheques(); }},
                                                            {"RelatorioCheques", [f] { f->RelatorioCheques(); }}};
    // The entry opens a modal window, whose title is compared with the row's "titulo" column.
    QTEST(TituloDaJanelaModal(entradas.value(QTest::currentDataTag())), "titulo");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

void TstChequesFinanceiro::gravarEscreveTipoEStatus_data()
{
    QTest::addColumn<bool>("emitidos");
    QTest::addColumn<int>("tipoGuardado");
    QTest::addColumn<int>("statusGuardado");
    QTest::addColumn<int>("tipo");
    QTest::newRow("emitido devolvido") << true << 1 << 4 << 1;
    QTest::newRow("de terceiro devolvido") << false << 3 << 4 << 2;
    // Deposited: only the return, no change.
    QTest::newRow("recebido depositado") << false << 2 << 2 << 2;
}

// A save writes the kind from "Emitidos" (a third party's cheque becomes a
// received one) and makes the cheque pending.
void TstChequesFinanceiro::gravarEscreveTipoEStatus()
{
    QFETCH(bool, emitidos);
    QFETCH(int, tipoGuardado);
    QFETCH(int, statusGuardado);
    QFETCH(int, tipo);
    const int cheque = InserirRegistro(QStringLiteral("TBD_Cheques"), {{QStringLiteral("TTITULAR"), QStringLiteral("Titular")},
                                                                       {QStringLiteral("TNUMEROCHEQUE"), QStringLiteral("77")},
                                                                       {QStringLiteral("NTIPO"), tipoGuardado},
                                                                       {QStringLiteral("NSTATUS"), statusGuardado},
                                                                       {QStringLiteral("NVALORCHEQUE"), 50}});
    TelaCadastro<TfrmCheques> t(0, false, 1);
    // The form is left on issued cheques unless the row says otherwise. The switch comes before
    // Locate, so a third party's cheque must turn up among the received ones.
    if (!emitidos)
        t.controle<QRadioButton>("rdbRecebidos")->click();
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), cheque));
    // Deposited and discounted cheques cannot be altered, so the test checks the buttons and ends
    // before the save.
    if (statusGuardado == 2 || statusGuardado == 3) {
        QVERIFY(!t.controle("btnAlterar")->isEnabled());
        QVERIFY(t.controle("btnDevolver")->isEnabled());
        return;
    }
    // No field is edited between the two clicks, so any change comes from the save itself: a
    // cheque stored with kind 3 and status 4 ends with kind 2 and status 1.
    t.clicar("btnAlterar");
    t.clicar("btnGravar");
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(chequeDe(cheque, QStringLiteral("NTIPO")), tipo);
    QCOMPARE(chequeDe(cheque, QStringLiteral("NSTATUS")), 1);
}

// Deposit: the question, the date, the success box, and the refreshed row
// offers only the return.
void TstChequesFinanceiro::depositarPeloBotao()
{
    // The bank account is inserted first because the cheque stores its key as the place of
    // deposit.
    const int conta = InserirRegistro(QStringLiteral("TBD_ContasBancarias"), {{QStringLiteral("TDESCRICAO"), QStringLiteral("Conta dos cheques")}});
    const int cheque = InserirRegistro(QStringLiteral("TBD_Cheques"), {{QStringLiteral("TTITULAR"), QStringLiteral("Empresa")},
                                                                       {QStringLiteral("TNUMEROCHEQUE"), QStringLiteral("88")},
                                                                       {QStringLiteral("NTIPO"), 1},
                                                                       {QStringLiteral("NSTATUS"), 1},
                                                                       {QStringLiteral("NVALORCHEQUE"), 120},
                                                                       {QStringLiteral("NCONTABANCARIADEPOSITADO"), conta}});
    TelaCadastro<TfrmCheques> t(0, false, 1);
    QVERIFY(t.dados()->Locate(QStringLiteral("CHAVE"), cheque));
    QVERIFY(t.controle("btnDepositar")->isEnabled());
    QVERIFY(!t.controle("btnDevolver")->isEnabled());
    // Must exist before the deposit click, which does not return until the date window is closed.
    const VigiaJanelaModal vigia([](QWidget *w) {
        w->findChild<QDateEdit *>(QStringLiteral("dtpData"))->setDate(QDate(2026, 4, 10));
        w->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    t.clicar("btnDepositar");
    QVERIFY(vigia.agiu());
    QCOMPARE(m_sessao->tirarCaixas().size(), 2);
    // The stored status goes from 1 to 2. The checks after it look at the form, which must show
    // the new status without being reopened.
    QCOMPARE(chequeDe(cheque, QStringLiteral("NSTATUS")), 2);
    QCOMPARE(t.controle<QLineEdit>("edtStatus")->text(), QStringLiteral("Depositado"));
    QVERIFY(!t.controle("btnDepositar")->isEnabled());
    QVERIFY(t.controle("btnDevolver")->isEnabled());
}

// The report's filter line names the date, the pending flag and the period.
void TstChequesFinanceiro::filtroDoRelatorio()
{
    // The form is never shown: TextoFiltro builds its line from the state of the widgets, so
    // setting them is enough.
    TfrmFiltroRelatorioCheques filtro(nullptr);
    filtro.findChild<QRadioButton *>(QStringLiteral("rdbDataDeposito"))->setChecked(true);
    filtro.findChild<QCheckBox *>(QStringLiteral("chkSomentePendentes"))->setChecked(true);
    filtro.findChild<QDateEdit *>(QStringLiteral("dtpDe"))->setDate(QDate(2026, 4, 1));
    filtro.findChild<QDateEdit *>(QStringLiteral("dtpAte"))->setDate(QDate(2026, 4, 30));
    QCOMPARE(filtro.TextoFiltro(), QStringLiteral("(Data de depósito (somente pendentes) - De 01/04/2026 até 30/04/2026)"));
}

int main(int argc, char *argv[])
{
    // Uses the same runner as the card and cheque settlement tests in place of QTEST_MAIN.
    return ExecutarTambemEmPostgres<TstChequesFinanceiro>(argc, argv);
}

#include "tst_chequesfinanceiro.moc"
