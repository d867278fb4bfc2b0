/*
 * Drives a test server over HTTP and checks card entries in two ways: by the rows the list query
 * returns and by what the invoice call leaves in the tables. main builds the suite once for SQLite
 * and once for PostgreSQL, and only the constructor string tells the passes apart. initTestCase
 * has to come first, since it sets up the server, the database location and the bank account that
 * the other methods share. Entries are inserted over HTTP, while montarFatura counts its results
 * through a direct database connection.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The card entries control: its list's filters, and the card invoice that
// marks and links every entry of a payable in one transaction or none. On
// SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TestePagamentosCartao final : public QObject
{
    Q_OBJECT

public:
    explicit TestePagamentosCartao(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void filtrosDaLista_data();
    void filtrosDaLista();
    void montarFatura_data();
    void montarFatura();

private:
    ClienteHttp master();
    qint64 novoLancamento(int tipo, bool debito, bool efetivado, const QDate &vencimento);
    int contar(const QString &sql, const QList<qint64> &chaves);

    // Empty selects SQLite inside m_pasta, "-" skips the pass, and other text is used as the
    // PostgreSQL address.
    QString m_postgres;
    QTemporaryDir m_pasta;
    // Declared after m_pasta, so it is destroyed first and the server is gone before the folder
    // with its SQLite file is removed.
    std::unique_ptr<ServidorTeste> m_servidor;
    // The same string the server was started with, so contar reads the rows the server wrote.
    QString m_banco;
    qint64 m_conta = 0;
    // Qt Test calls filtrosDaLista once per data row on the same object, so the flag has to
    // outlive the method.
    bool m_listaCriada = false;
};

ClienteHttp TestePagamentosCartao::master()
{
    // Dereferences m_servidor, so it can be called only after initTestCase has created the server.
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), m_servidor->usuario(), m_servidor->senha());
}

// Returns the key of the new entry. It falls due on vencimento and is dated 20 days earlier: due
// 2030-03-10 gives 2030-02-18 at 10:00.
qint64 TestePagamentosCartao::novoLancamento(int tipo, bool debito, bool efetivado, const QDate &vencimento)
{
    ClienteHttp c = master();
    return inserirRegistro(
        c, delta("TBD_LancamentosCartao",
                 {inteiro("NTIPO", tipo), inteiro("NCONTABANCARIA", m_conta), inteiro("NPARCELA", 1),
                  inteiro("NPARCELAS", 1), logico("LDEBITO", debito), logico("LEFETIVADO", efetivado),
                  {QStringLiteral("NVALORPARCELA"), tdpExtended, 0, 40.0},
                  {QStringLiteral("DTLANCAMENTO"), tdpDateTime, 0, QDateTime(vencimento.addDays(-20), QTime(10, 0))},
                  {QStringLiteral("DTPREVISTADEBITO"), tdpDateTime, 0, QDateTime(vencimento, QTime(0, 0))}}));
}

// Runs a counting query. Keys replace %1 as a comma list, so 4 and 7 give "IN (4,7)"; they need no
// quoting because they are integers. Without keys the text is sent untouched, so a query holding
// %1 must not come with an empty list.
int TestePagamentosCartao::contar(const QString &sql, const QList<qint64> &chaves)
{
    QStringList lista;
    for (const qint64 c : chaves)
        lista.append(QString::number(c));
    BancoDireto banco(m_banco);
    return banco.valor(chaves.isEmpty() ? sql : sql.arg(lista.join(u',')), {}).toInt();
}

void TestePagamentosCartao::initTestCase()
{
    // A skip here also passes over the data tests and is not counted as a failure, so this pass
    // adds 0 to the exit code.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("cartoes.sqlite")) : m_postgres;
    m_banco = opcoes.banco;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    ClienteHttp c = master();
    m_conta = inserirRegistro(c, delta("TBD_ContasBancarias", {texto("TDESCRICAO", QStringLiteral("Cartão empresa"))}));
    QVERIFY(m_conta > 0);
}

void TestePagamentosCartao::cleanupTestCase()
{
    // Also runs after a skipped pass, where the pointer is still empty and reset does nothing.
    m_servidor.reset();
}

void TestePagamentosCartao::filtrosDaLista_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("naoEfetivados");
    QTest::addColumn<bool>("somenteCredito");
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<int>("linhas");
    // Rows of 2030: a payable's credit, debit and posted credit, a receivable.
    QTest::newRow("a pagar, todos") << 2 << false << false << QDate(2030, 12, 31) << 3;
    // The posted credit drops out of the three, which leaves the open credit and the open debit.
    QTest::newRow("a pagar, não efetivados") << 2 << true << false << QDate(2030, 12, 31) << 2;
    QTest::newRow("a pagar, só crédito") << 2 << true << true << QDate(2030, 12, 31) << 1;
    QTest::newRow("a receber") << 1 << false << false << QDate(2030, 12, 31) << 1;
    // Ends one day before the shared due date of 10 March; the next row ends on that very day and
    // must get the three back, which checks that the upper bound is inclusive.
    QTest::newRow("fora do período") << 2 << false << false << QDate(2030, 3, 9) << 0;
    QTest::newRow("último dia incluído") << 2 << false << false << QDate(2030, 3, 10) << 3;
}

void TestePagamentosCartao::filtrosDaLista()
{
    QFETCH(int, tipo);
    QFETCH(bool, naoEfetivados);
    QFETCH(bool, somenteCredito);
    QFETCH(QDate, ate);
    QFETCH(int, linhas);
    // Inserted for the first row only. Repeating it would add two open payables per row, and the
    // second row would find 4 instead of 2.
    if (!m_listaCriada) {
        m_listaCriada = true;
        const QDate vencimento(2030, 3, 10);
        novoLancamento(2, false, false, vencimento);
        novoLancamento(2, true, false, vencimento);
        novoLancamento(2, false, true, vencimento);
        novoLancamento(1, false, false, vencimento);
    }
    ClienteHttp c = master();
    // Only the due date filter is switched on, so the entry dates in February play no part in the
    // counts.
    const ConjuntoDados lista = lerConsulta(
        c, QStringLiteral("TBD_LancamentosCartao.SQLPagamentosCartao"),
        {inteiro("TIPO", tipo), inteiro("CONTA_BANCARIA", m_conta), inteiro("OPERACAO_BANCARIA", 0),
         logico("LANCAMENTOS_NAO_EFETIVADOS", naoEfetivados), logico("SOMENTE_CREDITO", somenteCredito),
         logico("FILTRO_DATA_LANCAMENTO", false), logico("FILTRO_DATA_DEPOSITO", false),
         logico("FILTRO_DATA_VENCIMENTO", true), {QStringLiteral("DATA_INI"), tdpDate, 0, QDate(2030, 1, 1)},
         {QStringLiteral("DATA_FIM"), tdpDate, 0, ate}});
    QCOMPARE(lista.linhas.size(), linhas);
}

void TestePagamentosCartao::montarFatura_data()
{
    QTest::addColumn<int>("ultimo");
    QTest::addColumn<int>("status");
    QTest::newRow("todos em aberto") << 0 << 200;
    // The last entry spoils the invoice: nothing of the others is kept.
    QTest::newRow("último já efetivado") << 1 << 409;
    QTest::newRow("último a receber") << 2 << 400;
    QTest::newRow("último já faturado") << 3 << 409;
}

void TestePagamentosCartao::montarFatura()
{
    QFETCH(int, ultimo);
    QFETCH(int, status);
    ClienteHttp c = master();
    const qint64 conta = inserirRegistro(c, delta("TBD_ContaPagar", {texto("TDESCRICAO", QStringLiteral("Fatura")),
                                                                    inteiro("NSTATUS", 1)}));
    QVERIFY(conta > 0);
    // Outside the 2030 window of the list test, so these entries cannot change its counts although
    // they use the same bank account.
    const QDate vencimento(2031, 5, 10);
    QList<qint64> lancamentos{novoLancamento(2, false, false, vencimento), novoLancamento(2, false, false, vencimento)};
    // For ultimo 3 this begins as an ordinary open payable and is billed only by the separate call
    // below.
    const qint64 faltante = ultimo == 1   ? novoLancamento(2, false, true, vencimento)
                            : ultimo == 2 ? novoLancamento(1, false, false, vencimento)
                                          : novoLancamento(2, false, false, vencimento);
    const auto montar = [&](const QList<qint64> &chaves) {
        QJsonArray lista;
        for (const qint64 k : chaves)
            lista.append(k);
        return c.post(ClienteHttp::alvo(QStringLiteral("TdmServerCartoes/MontarFaturaCartao")),
                      parametrosPost({conta, QStringLiteral("2031-05-10"), 1, lista}));
    };
    if (ultimo == 3)
        QCOMPARE(montar({faltante}).status, 200);
    // Taken after the preliminary invoice of ultimo 3, whose link would otherwise look like
    // something the refused call left behind.
    const qint64 marcadosAntes = contar(QStringLiteral("SELECT COUNT(*) FROM TLANCAMENTOS_FATURACARTAO"), {});
    lancamentos.append(faltante);
    const auto r = montar(lancamentos);
    QVERIFY2(r.status == status, r.corpo.constData());
    const int esperados = status == 200 ? 3 : 0;
    // A refused call is judged by the first two entries, because the last one may already be
    // posted (ultimo 1 or 3) and would blur the expected 0. On success it goes back in and 3 are
    // expected.
    lancamentos.removeLast();
    if (status == 200)
        lancamentos.append(faltante);
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSCARTAO WHERE LEFETIVADO = 1 AND DTDEBITO IS NOT NULL "
                                   "AND CHAVE IN (%1)"),
                    lancamentos),
             esperados);
    // Compared as a difference, because links from earlier data rows stay in the table: the
    // successful row alone adds 3.
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM TLANCAMENTOS_FATURACARTAO"), {}) - marcadosAntes, esperados);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The inner block destroys the first suite, and with it the temporary folder, before the
        // second pass begins.
        TestePagamentosCartao sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    TestePagamentosCartao postgres(url.isEmpty() ? QStringLiteral("-") : url);
    // Failures of both passes add up, so 0 is returned only when neither had one.
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_pagamentoscartao.moc"
