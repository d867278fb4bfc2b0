/*
 * Starts a server, changes data through its HTTP calls, then checks the result from two sides: the
 * server's own list queries and a separate connection to the same database. initTestCase must run
 * first, because it starts the server, opens that connection and inserts the currencies, rates,
 * supplier and customer whose keys the tests share as members. The tests add their own packages,
 * expenses and sales and filter by the new keys, so rows left by an earlier test do not disturb
 * the counts. The values passed between data rows and checks are whole centavos, which keeps
 * floating point out of the comparisons.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include "conjuntodados.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Travel packages through the protocol, against a real orvik-server: the
// current values the lists answer, an expense's payables posted and
// reversed each as one step, and the undo of a package sale's receivable,
// which names the receivable itself. The same suite runs on SQLite and,
// when ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TesteViagens final : public QObject
{
    Q_OBJECT

public:
    // The string carries three states: empty selects a SQLite file, "-" skips the run, and other
    // text is the PostgreSQL database to open.
    explicit TesteViagens(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test pairs a slot ending in _data with the slot of the same name and runs that slot once
    // per row.
    void valoresAtuais_data();
    void valoresAtuais();
    void itensCopiadosDoCatalogo();
    void lancarEEstornarDespesaUmaVez();
    void falhaNoLancamentoOuNoEstornoNaoMudaNada();
    void desfazerContaDaVenda_data();
    void desfazerContaDaVenda();
    void vendaComContasNaoEhExcluida();

private:
    ClienteHttp::Resposta chamar(const QString &metodo, const QStringList &argumentos);
    qint64 novoPacote(qint64 moeda, double valor, qint64 clientes);
    qint64 novaDespesa(qint64 pacote, const QList<double> &parcelas);
    qint64 novaContaReceber(qint64 origem, qint64 documento);
    bool lancada(qint64 despesa);
    int contasPagar(qint64 despesa);
    int contas(const char *tabela, qint64 chave);
    // A trigger that refuses every change of the expenses' posted flag
    // while it lives.
    void recusarMarcacao(bool recusar);

    QString m_postgres;
    // Declared before the server and the direct connection, so it is destroyed after them: the
    // folder must outlive whatever still has the SQLite file open.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    std::unique_ptr<BancoDireto> m_direto;
    // Keys shared by the tests, filled in by initTestCase, which takes a 0 left here as a failed
    // insert.
    qint64 m_dolar = 0;
    qint64 m_fornecedor = 0;
    qint64 m_cliente = 0;
};

// Sends the call as a GET, with its arguments in the target, and returns the whole response, so a
// test can check the status of a refusal as well as the result of a success.
ClienteHttp::Resposta TesteViagens::chamar(const QString &metodo, const QStringList &argumentos)
{
    return master(*m_servidor).get(ClienteHttp::alvo(metodo, argumentos));
}

// A moeda of 0 leaves the currency field out instead of sending 0; such a package is valued in
// local currency.
qint64 TesteViagens::novoPacote(qint64 moeda, double valor, qint64 clientes)
{
    QList<ValorTipado> campos{texto("TDESCRICAO", QStringLiteral("Pacote")), numero("NVALOR_PACOTE", valor),
                              inteiro("NPREVISAO_QTD_CLIENTES", clientes)};
    if (moeda)
        campos.append(inteiro("NCHMOEDA", moeda));
    return inserir(*m_servidor, "TBD_PacotesViagens", campos);
}

// An expense of 300,00 with a payables condition of these installments.
qint64 TesteViagens::novaDespesa(qint64 pacote, const QList<double> &parcelas)
{
    // The order of the inserts follows the keys: the installments need the condition's key, and
    // the link at the end needs both the expense's and the condition's.
    const qint64 despesa = inserir(*m_servidor, "TBD_DespesasPacoteViagem",
                                   {inteiro("NCHPACOTE_VIAGEM", pacote), inteiro("NCHFORNECEDOR", m_fornecedor),
                                    texto("TDESCRICAO", QStringLiteral("Hotel")), numero("NVALOR", 300)});
    const qint64 documento = inserir(*m_servidor, "TBD_CondicaoPagamentoDocumento",
                                     {inteiro("NTIPO_CONDICAO", 2), inteiro("NQTD_PARCELAS", parcelas.size()),
                                      numero("NVALOR", 300), numero("NVALORTOTAL", 300)});
    // Installments count from 1: {100, 200} gives number 1 with 100 and number 2 with 200. The
    // list should add up to the fixed 300 of the expense and its condition.
    for (int i = 0; i < parcelas.size(); ++i)
        inserir(*m_servidor, "TBD_ParcelasCondicaoPagamentoDoc",
                {inteiro("NCHCOND_PAGAMENTO_DOC", documento), inteiro("NPARCELA", i + 1), numero("NVALOR", parcelas[i]),
                 numero("NVALORTOTAL", parcelas[i])});
    // The 20 marks the document as a package expense; contasPagar finds the payables by the same
    // number.
    const auto r = chamar(QStringLiteral("TdmServerFinanceiro/VincularCondicaoDocumento"),
                          {QStringLiteral("20"), n(despesa), n(documento)});
    // A refused link is logged and the key is still returned, so it is the caller's check on the
    // posting that reports the failure.
    if (r.resultado() != QJsonValue(true))
        qWarning() << "condição não vinculada" << r.corpo;
    return despesa;
}

// The origin and document are stored as given, which lets a test build a receivable of another
// origin or one that points to a sale that does not exist. The fixed 150 is what the sale's
// financial list later shows as 15000 centavos.
qint64 TesteViagens::novaContaReceber(qint64 origem, qint64 documento)
{
    return inserir(*m_servidor, "TBD_ContaReceber",
                   {texto("TDESCRICAO", QStringLiteral("Parcela")), numero("NVALOR", 150), numero("NVALORTOTAL", 150),
                    inteiro("NSTATUS", 1), inteiro("NTIPODOCORIGEM", origem), inteiro("NDOCORIGEM", documento),
                    inteiro("NCHENTIDADE", m_cliente)});
}

// Reads the mark through the server's own query, so the tests see what a client would see.
bool TesteViagens::lancada(qint64 despesa)
{
    const ConjuntoDados d = ler(*m_servidor, QStringLiteral("TBD_DespesasPacoteViagem.SQLCadastro"),
                                {inteiro("CHAVE", despesa)});
    return valorCampo(d, 0, QStringLiteral("LLANCADA")).toBool();
}

// Counts in the database itself, past the server, so a payable left behind by a failed call shows
// even if no list would return it. After a posting the count should equal the number of
// installments.
int TesteViagens::contasPagar(qint64 despesa)
{
    return m_direto
        ->valor(QStringLiteral("SELECT COUNT(*) FROM TCONTASPAGAR WHERE NTIPODOCORIGEM = 20 AND NDOCORIGEM = :D"),
                {{QStringLiteral("D"), despesa}})
        .toInt();
}

// A table name cannot be a bound parameter, so it goes into the SQL text while the key is bound.
// It takes the physical name, such as TCONTASRECEBER, not the TBD_ name used in the protocol.
int TesteViagens::contas(const char *tabela, qint64 chave)
{
    return m_direto
        ->valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CHAVE = :C").arg(QLatin1String(tabela)),
                {{QStringLiteral("C"), chave}})
        .toInt();
}

// Calls come in pairs, true then false. A trigger left in place would make later postings fail,
// and a second creation would clash with the first.
void TesteViagens::recusarMarcacao(bool recusar)
{
    const bool sqlite = m_postgres.isEmpty();
    // Uses the connection name given to BancoDireto in initTestCase, so the trigger lands in the
    // database the server is using. A failed statement is just logged; the test's status check
    // then shows that the trigger was not there.
    const auto ddl = [](const QString &sql) {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("viagens")));
        if (!q.exec(sql))
            qWarning() << sql;
    };
    if (!recusar) {
        // SQLite trigger names belong to the whole schema, while PostgreSQL ones belong to a
        // table, which its DROP must therefore name.
        ddl(sqlite ? QStringLiteral("DROP TRIGGER TESTE_DESPESA")
                   : QStringLiteral("DROP TRIGGER TESTE_DESPESA ON TDESPESAS_PACOTES_VIAGENS"));
    } else if (sqlite) {
        // ABORT undoes the failing statement but leaves the transaction open with its earlier
        // changes, so payables already written disappear only if the server rolls back. The
        // trigger fires on updates that set LLANCADA, so inserting an expense still works.
        ddl(QStringLiteral("CREATE TRIGGER TESTE_DESPESA BEFORE UPDATE OF LLANCADA ON TDESPESAS_PACOTES_VIAGENS "
                           "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    } else {
        // Dropping the trigger leaves its function behind, so the second refusal in a test finds
        // it already there; OR REPLACE lets that creation succeed.
        ddl(QStringLiteral("CREATE OR REPLACE FUNCTION TESTE_DESPESA() RETURNS trigger AS $$ BEGIN "
                           "RAISE EXCEPTION 'recusado'; END $$ LANGUAGE plpgsql"));
        ddl(QStringLiteral("CREATE TRIGGER TESTE_DESPESA BEFORE UPDATE OF LLANCADA ON TDESPESAS_PACOTES_VIAGENS "
                           "FOR EACH ROW EXECUTE FUNCTION TESTE_DESPESA()"));
    }
}

void TesteViagens::initTestCase()
{
    // A skip here, in initTestCase, skips the whole suite and does not count as a failure.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    // SQLite starts from a new file in the temporary folder; PostgreSQL uses the database it is
    // given, which may already hold rows.
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("viagens.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    // On failure this returns at once, before the direct connection is opened on a database whose
    // server did not start.
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    m_direto = std::make_unique<BancoDireto>(opcoes.banco, QStringLiteral("viagens"));

    const qint64 real = inserir(*m_servidor, "TBD_Moedas", {texto("TDESCRICAO", QStringLiteral("Real")),
                                                            texto("TSIMBOLO", QStringLiteral("R$"))});
    m_dolar = inserir(*m_servidor, "TBD_Moedas", {texto("TDESCRICAO", QStringLiteral("Dólar")),
                                                  texto("TSIMBOLO", QStringLiteral("US$"))});
    // The latest rate counts, whatever the order the rates were entered in.
    const auto cotacao = [&](const char *quando, double valor) {
        return inserir(*m_servidor, "TBD_CotacoesMoedas",
                       {{QStringLiteral("DDATA_HORA_COTACAO"), tdpDateTime, 0,
                         QDateTime::fromString(QLatin1String(quando), Qt::ISODate)},
                        inteiro("NCHMOEDA_BASE", m_dolar), inteiro("NCHMOEDA_COTACAO", real), numero("NVALOR", valor)});
    };
    // The newer rate, 5, goes in first and the older, 4, second. A server that took the last row
    // entered would value 100 dollars at 40000 centavos, not the 50000 the tests expect.
    QVERIFY(cotacao("2026-03-02T10:00:00", 5.0));
    QVERIFY(cotacao("2026-03-01T10:00:00", 4.0));
    m_fornecedor = inserir(*m_servidor, "TBD_CadastroEntidade", {texto("TDESCRICAO", QStringLiteral("Hotel Fictício"))});
    m_cliente = inserir(*m_servidor, "TBD_CadastroEntidade", {texto("TDESCRICAO", QStringLiteral("Cliente Fictício"))});
    QVERIFY(real && m_dolar && m_fornecedor && m_cliente);
}

// The direct connection closes before the server stops. Resetting an empty pointer does nothing,
// so this also holds after a skipped or failed start.
void TesteViagens::cleanupTestCase()
{
    m_direto.reset();
    m_servidor.reset();
}

void TesteViagens::valoresAtuais_data()
{
    QTest::addColumn<bool>("emDolar");
    QTest::addColumn<double>("valor");
    QTest::addColumn<qint64>("clientes");
    QTest::addColumn<qint64>("atual");
    QTest::addColumn<qint64>("porPessoa");
    QTest::addColumn<qint64>("atualPorPessoa");
    // With no currency the value stands as it is: 1000,00 is 100000 centavos, and shared by 4 it
    // is 25000 in both per-person columns.
    QTest::newRow("moeda local por 4") << false << 1000.0 << qint64(4) << qint64(100000) << qint64(25000) << qint64(25000);
    // 100 dollars at 5 are 500,00. The per-person value stays in dollars, 100 / 3 = 33,33, while
    // the current one is converted before it is shared: 500 / 3 = 166,67. Converting the rounded
    // 33,33 instead would give 166,65.
    QTest::newRow("dólar pela última cotação, por 3")
        << true << 100.0 << qint64(3) << qint64(50000) << qint64(3333) << qint64(16667);
    // With no customers the total is still converted; the per-person columns answer 0 where a
    // plain division would divide by zero.
    QTest::newRow("sem clientes previstos") << true << 100.0 << qint64(0) << qint64(50000) << qint64(0) << qint64(0);
}

// A forecast's current value is its value by its currency's latest rate;
// per person, both are shared by the expected customers, 0 when none is
// expected. The package's own current value follows the same rate.
void TesteViagens::valoresAtuais()
{
    QFETCH(bool, emDolar);
    QFETCH(double, valor);
    QFETCH(qint64, clientes);
    QFETCH(qint64, atual);
    QFETCH(qint64, porPessoa);
    QFETCH(qint64, atualPorPessoa);
    const qint64 moeda = emDolar ? m_dolar : 0;
    // The package and its forecast get the same currency and value, so the one expected figure,
    // atual, serves for both queries.
    const qint64 pacote = novoPacote(moeda, valor, clientes);
    QList<ValorTipado> campos{inteiro("NCHPACOTE_VIAGEM", pacote), texto("TDESCRICAO", QStringLiteral("Ônibus")),
                              numero("NVALOR", valor)};
    if (moeda)
        campos.append(inteiro("NCHMOEDA", moeda));
    QVERIFY(inserir(*m_servidor, "TBD_PrevisaoCustosPacoteViagem", campos));

    const ConjuntoDados lista = ler(*m_servidor, QStringLiteral("TBD_PrevisaoCustosPacoteViagem.SQLListaPrevisaoCustos"),
                                    {inteiro("PACOTE", pacote)});
    // The row count is checked first because the reads below take row 0.
    QCOMPARE(lista.linhas.size(), 1);
    QVERIFY(valorCampo(lista, 0, QStringLiteral("CHAVE")).toLongLong() > 0);
    QCOMPARE(centavos(valorCampo(lista, 0, QStringLiteral("VALOR_ATUAL"))), atual);
    QCOMPARE(centavos(valorCampo(lista, 0, QStringLiteral("VALOR_PESSOA"))), porPessoa);
    QCOMPARE(centavos(valorCampo(lista, 0, QStringLiteral("VALOR_ATUAL_PESSOA"))), atualPorPessoa);

    const ConjuntoDados doPacote = ler(*m_servidor, QStringLiteral("TBD_PacotesViagens.SQLValorAtualPacote"),
                                       {inteiro("PACOTE", pacote)});
    QCOMPARE(centavos(valorCampo(doPacote, 0, QStringLiteral("VALOR_ATUAL"))), atual);
}

// Catalogue items join a package at their price; the package's items join a
// sale the same way; each copy's value changes on its own.
void TesteViagens::itensCopiadosDoCatalogo()
{
    const qint64 pacote = novoPacote(0, 500, 2);
    // The item is priced in dollars though the package has no currency, so its current value in
    // the package is 20 x 5 = 100,00, or 10000 centavos.
    const qint64 item = inserir(*m_servidor, "TBD_ItensPacotesViagens",
                                {texto("TDESCRICAO", QStringLiteral("Passeio de barco")), inteiro("NCHMOEDA", m_dolar),
                                 numero("NVALOR", 20)});
    const auto adicionado =
        chamar(QStringLiteral("TdmServerViagens/AdicionarItemPacoteViagem"), {n(pacote), n(item), QStringLiteral("true")});
    QCOMPARE(adicionado.status, 200);
    // The call answers the key of the package's copy, not of the catalogue item. The sale and the
    // price change below work on that copy.
    const qint64 doPacote = adicionado.resultado().toInteger();
    ConjuntoDados itens = ler(*m_servidor, QStringLiteral("TBD_PacotesViagensItens.SQLPacoteItens"), {inteiro("PACOTE", pacote)});
    QCOMPARE(itens.linhas.size(), 1);
    QCOMPARE(valorCampo(itens, 0, QStringLiteral("CHAVE")).toLongLong(), doPacote);
    QCOMPARE(valorCampo(itens, 0, QStringLiteral("TDESCRICAO")).toString(), QStringLiteral("Passeio de barco"));
    QCOMPARE(centavos(valorCampo(itens, 0, QStringLiteral("VALOR_ATUAL"))), 10000);

    const qint64 venda = inserir(*m_servidor, "TBD_VendasPacotesViagens",
                                 {inteiro("NCHPACOTE_VIAGEM", pacote), inteiro("NCHCLIENTE", m_cliente)});
    // The sale takes its copy while the price is still 20, before the package's item goes to
    // 25,50. That order is what makes 2550 in the package and 2000 in the sale prove that the
    // copies are separate.
    QCOMPARE(chamar(QStringLiteral("TdmServerViagens/AdicionarItemVendaPacoteViagem"), {n(venda), n(doPacote)}).status, 200);
    QCOMPARE(chamar(QStringLiteral("TdmServerViagens/AlterarPacoteItem"), {n(doPacote), QStringLiteral("25.5")}).status, 200);
    itens = ler(*m_servidor, QStringLiteral("TBD_PacotesViagensItens.SQLPacoteItens"), {inteiro("PACOTE", pacote)});
    QCOMPARE(centavos(valorCampo(itens, 0, QStringLiteral("NVALOR"))), 2550);
    const ConjuntoDados daVenda = ler(*m_servidor, QStringLiteral("TBD_ItensVendasPacotesViagens.SQLItensVendaPacote"),
                                      {inteiro("VENDA_PACOTE", venda)});
    QCOMPARE(daVenda.linhas.size(), 1);
    QCOMPARE(centavos(valorCampo(daVenda, 0, QStringLiteral("NVALOR"))), 2000);

    // An unknown catalogue key must be refused without leaving a row; a new package makes the
    // expected count 0.
    const qint64 outroPacote = novoPacote(0, 100, 1);
    QVERIFY(chamar(QStringLiteral("TdmServerViagens/AdicionarItemPacoteViagem"),
                   {n(outroPacote), QStringLiteral("999999"), QStringLiteral("true")})
                .status
            >= 400);
    QCOMPARE(ler(*m_servidor, QStringLiteral("TBD_PacotesViagensItens.SQLPacoteItens"), {inteiro("PACOTE", outroPacote)})
                 .linhas.size(),
             0);
}

// A posting writes a payable per installment and marks the expense; a
// second posting writes nothing; the reversal removes them and opens the
// expense again, once.
void TesteViagens::lancarEEstornarDespesaUmaVez()
{
    const qint64 pacote = novoPacote(0, 1000, 2);
    const qint64 despesa = novaDespesa(pacote, {100, 200});
    const QString lancar = QStringLiteral("TdmServerViagens/LancarDespesaPacoteViagem");
    const QString estornar = QStringLiteral("TdmServerViagens/EstornarLancamentoDespesaPacoteViagem");

    QCOMPARE(chamar(lancar, {n(despesa)}).resultado(), QJsonValue(true));
    QCOMPARE(contasPagar(despesa), 2);
    QVERIFY(lancada(despesa));
    // The same two payables, counted again with the supplier, show that the posting carried the
    // expense's supplier over to them.
    QCOMPARE(m_direto
                 ->valor(QStringLiteral("SELECT COUNT(*) FROM TCONTASPAGAR WHERE NTIPODOCORIGEM = 20 AND NDOCORIGEM = :D "
                                        "AND NCHENTIDADE = :F"),
                         {{QStringLiteral("D"), despesa}, {QStringLiteral("F"), m_fornecedor}})
                 .toInt(),
             2);
    // A repeated posting answers false rather than an error, and the count stays at 2 instead of
    // growing to 4.
    QCOMPARE(chamar(lancar, {n(despesa)}).resultado(), QJsonValue(false));
    QCOMPARE(contasPagar(despesa), 2);

    // A posted expense is the financial module's: the client changes it no more.
    ClienteHttp m = master(*m_servidor);
    const auto alterada =
        m.post(alvo("AtualizarDados", {n(despesa)}), delta("TBD_DespesasPacoteViagem", {numero("NVALOR", 1)}));
    QCOMPARE(alterada.status, 409);
    // Nor does its package go, taking it along.
    QCOMPARE(m.del(alvo("ExcluirDados", {QStringLiteral("TBD_PacotesViagens"), n(pacote)})).status, 409);
    // Counted in the table itself, because a refused package deletion must not have removed the
    // expense first.
    QCOMPARE(contas("TDESPESAS_PACOTES_VIAGENS", despesa), 1);

    QCOMPARE(chamar(estornar, {n(despesa)}).resultado(), QJsonValue(true));
    QCOMPARE(contasPagar(despesa), 0);
    QVERIFY(!lancada(despesa));
    // With nothing left to reverse, the second reversal answers false, just as the second posting
    // did.
    QCOMPARE(chamar(estornar, {n(despesa)}).resultado(), QJsonValue(false));

    // Without a payment condition there is nothing to post.
    const qint64 semCondicao = inserir(*m_servidor, "TBD_DespesasPacoteViagem",
                                       {inteiro("NCHPACOTE_VIAGEM", novoPacote(0, 10, 1)), numero("NVALOR", 10)});
    QCOMPARE(chamar(lancar, {n(semCondicao)}).resultado(), QJsonValue(false));
    QCOMPARE(contasPagar(semCondicao), 0);
}

// The database refuses the mark that ends a posting, then the one that ends
// a reversal: each leaves the payables and the mark as they were.
void TesteViagens::falhaNoLancamentoOuNoEstornoNaoMudaNada()
{
    const qint64 despesa = novaDespesa(novoPacote(0, 1000, 2), {150, 150});
    // The trigger is dropped before the first check, since a failing QVERIFY or QCOMPARE returns
    // from the test at once and would leave it in place for the tests that follow.
    recusarMarcacao(true);
    const auto recusado = chamar(QStringLiteral("TdmServerViagens/LancarDespesaPacoteViagem"), {n(despesa)});
    recusarMarcacao(false);
    QVERIFY(recusado.status >= 400);
    // The payables and the mark are checked together: a posting split into two steps would leave 2
    // payables on an expense not marked as posted.
    QCOMPARE(contasPagar(despesa), 0);
    QVERIFY(!lancada(despesa));

    // The same expense posts normally once the trigger is gone, so the refusal left nothing in the
    // way. It also gives the reversal below something to undo.
    QCOMPARE(chamar(QStringLiteral("TdmServerViagens/LancarDespesaPacoteViagem"), {n(despesa)}).resultado(),
             QJsonValue(true));
    recusarMarcacao(true);
    const auto estorno = chamar(QStringLiteral("TdmServerViagens/EstornarLancamentoDespesaPacoteViagem"), {n(despesa)});
    recusarMarcacao(false);
    QVERIFY(estorno.status >= 400);
    // The reversal removes payables and clears the mark, so when clearing is refused both payables
    // must be back and the expense still posted.
    QCOMPARE(contasPagar(despesa), 2);
    QVERIFY(lancada(despesa));
}

void TesteViagens::desfazerContaDaVenda_data()
{
    QTest::addColumn<qint64>("origem");
    QTest::addColumn<bool>("vendaExiste");
    QTest::addColumn<bool>("desfeita");
    // Origin 22 is a package sale's receivable, the one kind this undo accepts. The next two rows
    // change the origin while the sale exists; the last keeps 22 but points to a missing sale, so
    // each refusal has a single cause.
    QTest::newRow("receber da venda") << qint64(22) << true << true;
    QTest::newRow("receber de outra origem") << qint64(4) << true << false;
    QTest::newRow("receber avulsa") << qint64(0) << true << false;
    QTest::newRow("venda que não existe") << qint64(22) << false << false;
}

// The undo of a sale's receivable names the receivable: it removes that
// one, and only when it is a package sale's, of a sale that exists.
void TesteViagens::desfazerContaDaVenda()
{
    QFETCH(qint64, origem);
    QFETCH(bool, vendaExiste);
    QFETCH(bool, desfeita);
    const qint64 venda = inserir(*m_servidor, "TBD_VendasPacotesViagens",
                                 {inteiro("NCHPACOTE_VIAGEM", novoPacote(0, 100, 1)), inteiro("NCHCLIENTE", m_cliente)});
    // Adding 100000 to the new sale's key gives a key far beyond the sales inserted here, which
    // stands for a sale that does not exist.
    const qint64 conta = novaContaReceber(origem, vendaExiste ? venda : venda + 100000);
    // A second receivable of the same sale. It must survive in every row, which shows that the
    // undo goes by the receivable's key and does not clear the whole sale.
    const qint64 outra = novaContaReceber(22, venda);
    const auto r = chamar(QStringLiteral("TdmServerFinanceiro/DesfazerLancamentoFinanceiro"),
                          {QStringLiteral("22"), n(conta), QStringLiteral("1")});
    if (desfeita) {
        QCOMPARE(r.resultado(), QJsonValue(true));
    } else {
        // The status alone could come from another conflict, so the message must also name the
        // kind of document.
        QCOMPARE(r.status, 409);
        QVERIFY2(mensagemErro(r).contains(QStringLiteral("Venda de pacote de viagem")), r.corpo.constData());
    }
    QCOMPARE(contas("TCONTASRECEBER", conta), desfeita ? 0 : 1);
    QCOMPARE(contas("TCONTASRECEBER", outra), 1);
}

void TesteViagens::vendaComContasNaoEhExcluida()
{
    const qint64 venda = inserir(*m_servidor, "TBD_VendasPacotesViagens",
                                 {inteiro("NCHPACOTE_VIAGEM", novoPacote(0, 100, 1)), inteiro("NCHCLIENTE", m_cliente)});
    const qint64 conta = novaContaReceber(22, venda);
    ClienteHttp m = master(*m_servidor);
    // The same deletion runs before and after the undo, so the receivable is the one thing that
    // can explain the change from 409 to 200.
    const auto excluir = [&] {
        return m.del(alvo("ExcluirDados", {QStringLiteral("TBD_VendasPacotesViagens"), n(venda)}));
    };
    QCOMPARE(excluir().status, 409);
    QCOMPARE(contas("TVENDAS_PACOTES_VIAGENS", venda), 1);
    const ConjuntoDados financeiro = ler(*m_servidor, QStringLiteral("TBD_VendasPacotesViagens.SQLFinanceiroCliente"),
                                         {inteiro("PACOTE_VIAGEM", venda)});
    QCOMPARE(financeiro.linhas.size(), 1);
    QCOMPARE(valorCampo(financeiro, 0, QStringLiteral("CHAVE")).toLongLong(), conta);
    // The sale's list shows the receivable's full 150,00 as the amount set against the package.
    QCOMPARE(centavos(valorCampo(financeiro, 0, QStringLiteral("VALOR_ABATIDO_PACOTE"))), 15000);

    // Undoing the receivable comes first, since it is what blocks the deletion; after it the sale
    // can go.
    QCOMPARE(chamar(QStringLiteral("TdmServerFinanceiro/DesfazerLancamentoFinanceiro"),
                    {QStringLiteral("22"), n(conta), QStringLiteral("1")})
                 .resultado(),
             QJsonValue(true));
    QCOMPARE(excluir().status, 200);
    QCOMPARE(contas("TVENDAS_PACOTES_VIAGENS", venda), 0);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // qExec returns the number of failed tests, so the sum is the exit code, and a skipped
    // PostgreSQL run adds nothing to it.
    int falhas = 0;
    {
        // The block destroys the SQLite suite, with its temporary folder, before the PostgreSQL
        // one begins. Both use the same connection name, so the first must have let go of it.
        TesteViagens sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // An unset URL becomes "-", because an empty string would select SQLite and run that pass a
    // second time.
    TesteViagens postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_viagens.moc"
