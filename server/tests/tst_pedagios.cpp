/*
 * Raises city tolls over HTTP and reads them back, to check the amounts, the rounding and that
 * refused calls leave the values alone. main runs the suite for SQLite and then for PostgreSQL, or
 * skips the second pass. initTestCase starts the server and registers the extra user that cliente
 * later logs in as. The tests create their own cities with novaCidade, so they do not depend on
 * one another's data. The number of money decimals is shared by the whole database; atualizar
 * changes it by direct SQL and puts it back after each data row.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Used both to register the "cidades" user and to log it in, so the two cannot drift apart.
const QString senhaComum = QStringLiteral("Comum#123");

ValorTipado real(const char *nome, double valor)
{
    return {QString::fromLatin1(nome), tdpExtended, 0, valor};
}

} // namespace

// The toll update on a real orvik-server: the cities it lists, the
// percentage and keys it accepts, one transaction for all cities, and who
// may run it. The same suite runs on SQLite and, when
// ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TestePedagios final : public QObject
{
    Q_OBJECT

public:
    explicit TestePedagios(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listaSoCidadesComPedagio();
    void atualizar_data();
    void atualizar();

private:
    ClienteHttp cliente(const QString &usuario);
    qint64 novaCidade(double pedagio);
    double pedagio(qint64 cidade);

    QString m_postgres;
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
};

// Picks the password by user name. A name other than Master or demo gets senhaComum, so a new test
// user has to be registered with that password.
ClienteHttp TestePedagios::cliente(const QString &usuario)
{
    const QString senha = usuario == u"Master" ? m_servidor->senha()
                          : usuario == u"demo" ? m_servidor->senhaDemo()
                                               : senhaComum;
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), usuario, senha);
}

// Returns the key of the new city. It logs in as Master, so the city can be created whichever user
// the test is about.
qint64 TestePedagios::novaCidade(double valor)
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    return inserirRegistro(master, delta("TBD_Cidades", {texto("TDESCRICAO", QStringLiteral("Cidade")),
                                                         real("NVALOR_PEDAGIO", valor)}));
}

// Finds the column by name, so the order of the query's columns does not matter. -1 means the
// column is absent; if the query returns no row, value(0) yields an empty list and the result is
// 0, the same as for a city without a toll.
double TestePedagios::pedagio(qint64 cidade)
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const ConjuntoDados d = lerConsulta(master, QStringLiteral("TBD_Cidades.SQLCadastro"), {inteiro("CHAVE", cidade)});
    for (int i = 0; i < d.campos.size(); ++i) {
        if (d.campos[i].nome == u"NVALOR_PEDAGIO")
            return d.linhas.value(0).value(i).toDouble();
    }
    return -1;
}

void TestePedagios::initTestCase()
{
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    // The tests log in as demo to check that a user without the right is refused.
    opcoes.demo = true;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("pedagios.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    ClienteHttp master = cliente(QStringLiteral("Master"));
    // The group comes first because its key goes into both the permissions record and the user.
    // LCIDADES_CADASTRO is the only right sent, so the "cidades" row of atualizar checks that it
    // is enough for the update.
    const qint64 grupo = inserirRegistro(master, delta("TBD_GruposPermissoes", {texto("TDESCRICAO", QStringLiteral("Cidades"))}));
    inserirRegistro(master, delta("TBD_PermissoesCadastros",
                                  {inteiro("NCHGRUPOPERMISSOES", grupo), logico("LCIDADES_CADASTRO", true)}));
    QVERIFY(inserirRegistro(master, delta("TBD_Usuario", {texto("TDESCRICAO", QStringLiteral("cidades")),
                                                          texto("TCHAVEACESSO", senhaComum), logico("LATIVO", true),
                                                          inteiro("NCHGRUPOPERMISSOES", grupo)}))
            > 0);
}

void TestePedagios::cleanupTestCase()
{
    // After a skipped pass the pointer is still empty and this does nothing.
    m_servidor.reset();
}

void TestePedagios::listaSoCidadesComPedagio()
{
    const qint64 com = novaCidade(7.5);
    const qint64 sem = novaCidade(0);
    ClienteHttp master = cliente(QStringLiteral("Master"));
    QList<qint64> listadas;
    for (const QVariantList &linha :
         lerConsulta(master, QStringLiteral("TBD_AtualizacoesPedagio.SQLListaCidadesPedagio"), {}).linhas)
        listadas.append(linha.value(0).toLongLong());
    // Checks membership and not the exact list, since the database may hold cities from elsewhere.
    QVERIFY(listadas.contains(com));
    QVERIFY(!listadas.contains(sem));
    ClienteHttp demo = cliente(QStringLiteral("demo"));
    // Sends the raw request, because the status is what is compared here and not the rows.
    QCOMPARE(demo.get(alvoGetDados(QStringLiteral("TBD_AtualizacoesPedagio.SQLListaCidadesPedagio"), {})).status, 403);
}

void TestePedagios::atualizar_data()
{
    QTest::addColumn<QString>("usuario");
    // "A" and "B" stand for two new cities with tolls of 100,00 and 12,50.
    QTest::addColumn<QString>("cidades");
    // A QJsonValue and not a double, so that a row can also send text as the percentage.
    QTest::addColumn<QJsonValue>("percentual");
    QTest::addColumn<int>("status");
    QTest::addColumn<double>("valorA");
    QTest::addColumn<double>("valorB");
    // The money decimals of the financial settings (2 unless a row says).
    QTest::addColumn<int>("casas");
    // "Z": a city whose toll was taken away since the simulation.
    QTest::newRow("10% de 100,00") << "Master" << "[A]" << QJsonValue(10) << 200 << 110.0 << 12.5 << 2;
    // 12,50 plus 7% is 13,375, which two decimals round up to 13,38.
    QTest::newRow("em centavos") << "cidades" << "[A, B]" << QJsonValue(7) << 200 << 107.0 << 13.38 << 2;
    // With three decimals the same 13,375 is kept whole.
    QTest::newRow("três casas nas configurações") << "Master" << "[A, B]" << QJsonValue(7) << 200 << 107.0 << 13.375
                                                  << 3;
    // Rounding to 0 decimals would give 13; the expected 13,38 shows that two is the floor. A is
    // not in the list and keeps its 100,00.
    QTest::newRow("nunca menos de duas casas") << "Master" << "[B]" << QJsonValue(7) << 200 << 100.0 << 13.38 << 0;
    // 12,50 times 1,033333 is 12,9166625, stored as 12,92; a percentage cut down to 3 would give
    // 12,88.
    QTest::newRow("percentual com mais casas") << "Master" << "[B]" << QJsonValue(3.3333) << 200 << 100.0 << 12.92 << 2;
    // The one accepted call that changes nothing, so its result must be false.
    QTest::newRow("só cidades sem pedágio: nada atualizado") << "Master" << "[Z]" << QJsonValue(10) << 200 << 100.0
                                                             << 12.5 << 2;
    QTest::newRow("com uma sem pedágio") << "Master" << "[Z, A]" << QJsonValue(10) << 200 << 110.0 << 12.5 << 2;
    // Applying the increase once per mention would give 121,00.
    QTest::newRow("repetida conta uma vez") << "Master" << "[A, A]" << QJsonValue(10) << 200 << 110.0 << 12.5 << 2;
    QTest::newRow("zero") << "Master" << "[A]" << QJsonValue(0) << 400 << 100.0 << 12.5 << 2;
    QTest::newRow("negativo") << "Master" << "[A]" << QJsonValue(-5) << 400 << 100.0 << 12.5 << 2;
    QTest::newRow("não é número") << "Master" << "[A]" << QJsonValue(QStringLiteral(",")) << 400 << 100.0 << 12.5 << 2;
    QTest::newRow("lista vazia") << "Master" << "[]" << QJsonValue(10) << 400 << 100.0 << 12.5 << 2;
    QTest::newRow("chave que não é número") << "Master" << "[A, \"x\"]" << QJsonValue(10) << 400 << 100.0 << 12.5 << 2;
    // One transaction: the city that exists is not changed either.
    QTest::newRow("cidade que não existe") << "Master" << "[A, 987654]" << QJsonValue(10) << 404 << 100.0 << 12.5 << 2;
    QTest::newRow("sem o direito das cidades") << "demo" << "[A]" << QJsonValue(10) << 403 << 100.0 << 12.5 << 2;
}

void TestePedagios::atualizar()
{
    QFETCH(QString, usuario);
    QFETCH(QString, cidades);
    QFETCH(QJsonValue, percentual);
    QFETCH(int, status);
    QFETCH(double, valorA);
    QFETCH(double, valorB);
    QFETCH(int, casas);
    // Has to name the same database as initTestCase, or the decimals would be changed where the
    // server does not read them.
    const BancoDireto banco(m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("pedagios.sqlite")) : m_postgres);
    // Returns how many rows were updated. A row that already holds the value still counts in both
    // databases, so setting 2 over 2 passes the check below.
    const auto definirCasas = [&](int n) {
        return banco.executar(QStringLiteral("UPDATE TCONFIGURACOES_FINANCEIRO SET NQTDCASASDECIMAIS = :CASAS"),
                              {{QStringLiteral("CASAS"), n}})
            .numRowsAffected();
    };
    QVERIFY(definirCasas(casas) > 0);
    // A failed check returns from the method early, and the guard still puts back 2 for the next
    // row. It is declared after banco, so it runs before the connection is destroyed.
    const auto restaurar = qScopeGuard([&] { definirCasas(2); });
    const qint64 a = novaCidade(100);
    const qint64 b = novaCidade(12.5);
    const qint64 z = novaCidade(0);
    // The placeholders are upper case and the keys are digits, so no replacement can hit another
    // or the "x" of the bad key. With keys 4 and 5, "[A, B]" becomes "[4, 5]".
    cidades.replace(u'A', QString::number(a)).replace(u'B', QString::number(b)).replace(u'Z', QString::number(z));
    // Parameters go by position: the list of keys, then the percentage.
    const QJsonArray parametros{QJsonDocument::fromJson(cidades.toUtf8()).array(), percentual};
    const auto r = cliente(usuario).post(
        ClienteHttp::alvo(QStringLiteral("TdmServerEnderecos/AtulizarPedagioCidades")),
        QJsonDocument(QJsonObject{{QStringLiteral("_parameters"), parametros}}).toJson(QJsonDocument::Compact));
    QVERIFY2(r.status == status, r.corpo.constData());
    // The call must return true just when a toll is expected to change. Comparing the doubles
    // exactly works here because the starting values come straight from the table's literals.
    if (status == 200)
        QCOMPARE(r.resultado().toBool(), valorA != 100.0 || valorB != 12.5);
    // Holds for every row, including those that list this city: a percentage of no toll is still
    // no toll.
    QCOMPARE(pedagio(z), 0.0);
    // QCOMPARE allows doubles a tiny relative error, so 13.38, which has no exact binary form, can
    // be compared directly. In the refused rows the expected values are the starting ones, which
    // shows that nothing was kept.
    QCOMPARE(pedagio(a), valorA);
    QCOMPARE(pedagio(b), valorB);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        TestePedagios sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // The marker must not be empty, because an empty string would run the SQLite pass again.
    TestePedagios postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_pedagios.moc"
