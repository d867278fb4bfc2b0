/*
 * Drives cheque actions over HTTP against a test server and then reads the outcome straight from
 * its database. The server and one bank account are set up once per pass and shared by the data
 * rows. Each row inserts its own cheque and counts only that cheque's movements, so rows do not
 * disturb each other. The main function runs the same class twice, once for each database.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// A cheque's deposit, discount and return: the status moves and the bank
// account gets a movement or its reversal, or the move is refused and
// writes nothing. On SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on
// PostgreSQL.
class TesteCheques final : public QObject
{
    Q_OBJECT

public:
    explicit TesteCheques(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void transicoes_data();
    void transicoes();

private:
    int valor(const QString &sql, qint64 cheque);

    // Selects the pass: empty for SQLite, "-" to skip, anything else is the PostgreSQL address.
    QString m_postgres;
    // Declared before m_servidor, so it is destroyed after it and the SQLite file outlasts the
    // server.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    QString m_banco;
    qint64 m_conta = 0;
};

// Opens its own connection for each read and binds the cheque's key to :C, so the SQL passed in
// must use that placeholder.
int TesteCheques::valor(const QString &sql, qint64 cheque)
{
    BancoDireto banco(m_banco);
    return banco.valor(sql, {{QStringLiteral("C"), cheque}}).toInt();
}

void TesteCheques::initTestCase()
{
    // A skip in initTestCase keeps the data rows from running, and the pass does not count as a
    // failure.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("cheques.sqlite")) : m_postgres;
    m_banco = opcoes.banco;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    ClienteHttp c = master(*m_servidor);
    m_conta = inserirRegistro(c, delta("TBD_ContasBancarias", {texto("TDESCRICAO", QStringLiteral("Conta movimento"))}));
    QVERIFY(m_conta > 0);
}

void TesteCheques::cleanupTestCase()
{
    // Does nothing when the pass was skipped, since the pointer is then still empty.
    m_servidor.reset();
}

void TesteCheques::transicoes_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("acoes");
    QTest::addColumn<int>("recusada");
    QTest::addColumn<int>("final");
    // Credits and debits are numbers of movements with a positive or a negative value, not
    // amounts.
    QTest::addColumn<int>("creditos");
    QTest::addColumn<int>("debitos");
    const QString depositar = QStringLiteral("DepositarCheque");
    const QString descontar = QStringLiteral("DescontarCheque");
    const QString devolver = QStringLiteral("DevolverCheque");
    // The index of the refused action, or -1.
    QTest::newRow("recebido depositado") << 2 << 1 << QStringList{depositar} << -1 << 2 << 1 << 0;
    QTest::newRow("devolvido descontado") << 2 << 4 << QStringList{descontar} << -1 << 3 << 1 << 0;
    // Type 1 turns the sign around: the same deposit action that credits a type 2 cheque writes a
    // debit here.
    QTest::newRow("próprio compensado") << 1 << 1 << QStringList{depositar} << -1 << 2 << 0 << 1;
    // Status goes from 1 to 2 with a credit, then to 4 with a debit. The reversal is a second
    // movement and the first one stays, hence one of each.
    QTest::newRow("depositado e devolvido") << 2 << 1 << QStringList{depositar, devolver} << -1 << 4 << 1 << 1;
    // The second deposit, index 1, gets a 409; status 2 and the single credit of the first remain.
    QTest::newRow("depositado duas vezes") << 2 << 1 << QStringList{depositar, depositar} << 1 << 2 << 1 << 0;
    QTest::newRow("pendente devolvido") << 2 << 1 << QStringList{devolver} << 0 << 1 << 0 << 0;
    // The cheque is inserted with status 3 already, without going through the action, so no
    // movement exists before or after the refusal.
    QTest::newRow("descontado e descontado") << 2 << 3 << QStringList{descontar} << 0 << 3 << 0 << 0;
}

void TesteCheques::transicoes()
{
    QFETCH(int, tipo);
    QFETCH(int, status);
    QFETCH(QStringList, acoes);
    QFETCH(int, recusada);
    QFETCH(int, final);
    QFETCH(int, creditos);
    QFETCH(int, debitos);
    ClienteHttp c = master(*m_servidor);
    // The starting status is written directly, which lets a row begin at any point without
    // replaying earlier actions.
    const qint64 cheque = inserirRegistro(
        c, delta("TBD_Cheques", {texto("TNUMEROCHEQUE", QStringLiteral("000123")), inteiro("NTIPO", tipo),
                                 inteiro("NSTATUS", status), {QStringLiteral("NVALORCHEQUE"), tdpExtended, 0, 100.0},
                                 inteiro("NCONTABANCARIADEPOSITADO", m_conta)}));
    QVERIFY(cheque > 0);
    for (int i = 0; i < acoes.size(); ++i) {
        const auto r = c.get(ClienteHttp::alvo(QStringLiteral("TdmServerCheques/") + acoes[i],
                                               {QString::number(cheque), QStringLiteral("2026-04-10")}));
        // Only the action at the refused index may answer 409; with -1 no index matches and each
        // must answer 200. The loop goes on after an expected refusal.
        QVERIFY2(r.status == (i == recusada ? 409 : 200), r.corpo.constData());
    }
    QCOMPARE(valor(QStringLiteral("SELECT NSTATUS FROM TCHEQUES WHERE CHAVE = :C"), cheque), final);
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM TMOVIMENTACOES_BANCARIAS WHERE NCHCHEQUE = :C AND NVALOR > 0"),
                   cheque),
             creditos);
    QCOMPARE(valor(QStringLiteral("SELECT COUNT(*) FROM TMOVIMENTACOES_BANCARIAS WHERE NCHCHEQUE = :C AND NVALOR < 0"),
                   cheque),
             debitos);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The braces matter: with QString() this line would declare a function instead of an
        // object. The enclosing block destroys this pass before the next begins.
        TesteCheques sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // An unset address becomes "-", because an empty one would repeat the SQLite pass.
    TesteCheques postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    // The sum of failed tests in both passes, so the exit code is zero only when neither had a
    // failure.
    return falhas;
}

#include "tst_cheques.moc"
