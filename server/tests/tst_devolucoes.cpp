/*
 * Builds returns, credits, orders and invoices over HTTP on a live server, then checks each answer
 * against values read back through the protocol or straight from the same database. The setup step
 * starts the server and creates one product, price table and substock that every test uses, so it
 * has to succeed first. Tests make their own returns and orders from that base with the small
 * helpers, but stock is common to them, which is why it is compared with a balance taken
 * beforehand. The program runs the whole class twice, once per database, and adds up the failures.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include "conjuntodados.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Sales returns, the credit they give and the invoice of an order's items,
// through the protocol against a real orvik-server: finalizing a return
// moves the stock and makes the credit together or not at all; credit rows
// never add up to more than the order or the return; an order item goes
// into one invoice only. Runs on SQLite and, when ORVIK_TEST_POSTGRES_URL is
// set, on PostgreSQL.
class TesteDevolucoes final : public QObject
{
    Q_OBJECT

public:
    // `postgres` carries three cases: empty picks a SQLite file in the temporary folder, "-" makes
    // initTestCase skip the run, and other text is the database string given to the server.
    explicit TesteDevolucoes(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    // Qt Test calls this before the other slots; if it fails or skips, no test runs, so the tests
    // can count on the shared keys being set.
    void initTestCase();
    void cleanupTestCase();

    void finalizarMoveEstoqueECredito();
    void falhaNaFinalizacaoNaoMudaNada();
    void devolucaoFinalizadaNaoMuda();
    // Qt Test pairs this with the test by the _data suffix, so the two have to be renamed
    // together.
    void itemComValorOuQuantidadeZero_data();
    void itemComValorOuQuantidadeZero();
    void abatimentosDoPedido();
    void abatimentoAcimaDoSaldo();
    void itemNaoEntraEmDuasNotas();

private:
    ClienteHttp::Resposta chamar(const char *metodo, const QStringList &argumentos);
    qint64 novaDevolucao();
    // Returns the key of the new item; a refused insert shows as 0, which
    // devolucaoFinalizadaNaoMuda relies on.
    qint64 novoItem(qint64 devolucao, double preco, double quantidade);
    // A finalized return of `valor` in one row.
    qint64 devolucaoFinalizada(double valor);
    // An open order of one pen (10,00).
    qint64 pedidoDeDez();
    // A `linha` of 0 inserts a credit row; another value updates the row with that key.
    ClienteHttp::Resposta abater(qint64 linha, qint64 devolucao, qint64 pedido, double valor);
    // Gives money as whole centavos, 10,00 as 1000, so amounts compare as integers and not as
    // doubles.
    qint64 pedidoCampoCentavos(qint64 pedido, const char *campo);
    double saldoEstoque();
    bool finalizada(qint64 devolucao);
    ClienteHttp::Resposta gerarNota(qint64 pedido, const QList<qint64> &itens);

    QString m_postgres;
    // Declared before the server and the connection, so if they are still open they are destroyed
    // before the folder that holds the SQLite file.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    std::unique_ptr<BancoDireto> m_direto;
    qint64 m_subestoque = 0;
    qint64 m_produto = 0;
    qint64 m_tabela = 0;
};

// Makes a new Master client for each call and sends a GET with the arguments in the target, so the
// tests reach server methods with every right and differ only in the data.
ClienteHttp::Resposta TesteDevolucoes::chamar(const char *metodo, const QStringList &argumentos)
{
    return master(*m_servidor).get(ClienteHttp::alvo(QLatin1String(metodo), argumentos));
}

qint64 TesteDevolucoes::novaDevolucao()
{
    return inserir(*m_servidor, "TBD_Devolucoes", {texto("TDESCRICAO", QStringLiteral("Cliente que devolveu"))});
}

// Books the item into m_subestoque, where finalizing the return should add `quantidade`. The value
// of the item is price times quantity: 3,33 and 3 give 9,99.
qint64 TesteDevolucoes::novoItem(qint64 devolucao, double preco, double quantidade)
{
    return inserir(*m_servidor, "TBD_ItensDevolucao",
                   {inteiro("NCHDEVOLUCAO", devolucao), inteiro("NCHPRODUTO", m_produto),
                    texto("TDESCRICAO", QStringLiteral("Caneta")), numero("NVALOR_UNITARIO_VENDA", preco),
                    numero("NQUANTIDADE", quantidade), inteiro("NCHSUBESTOQUE", m_subestoque)});
}

// Uses a quantity of 1, so the unit price is the whole value of the return. Gives 0 unless the
// server answers 200 with true, which lets callers check the key alone.
qint64 TesteDevolucoes::devolucaoFinalizada(double valor)
{
    const qint64 d = novaDevolucao();
    novoItem(d, valor, 1);
    const auto r = chamar("TdmServerDevolucoes/FinalizarDevolucao", {n(d)});
    return r.status == 200 && r.resultado().toBool() ? d : 0;
}

// No price is sent: the item takes it from m_tabela, where initTestCase set 10,00 for the product.
// The order stays open.
qint64 TesteDevolucoes::pedidoDeDez()
{
    const qint64 p = inserir(*m_servidor, "TBD_PedidosVenda", {texto("TDESCRICAO", QStringLiteral("Consumidor"))});
    chamar("TdmServerPedidoVenda/InserirItemPedido", {n(p), n(m_produto), n(m_tabela), QStringLiteral("1")});
    return p;
}

// The order is pointed to by NTIPODOCORIGEM and NDOCORIGEM together, so the 12 written here has to
// stay equal to the 12 passed to the credit queries in abatimentosDoPedido.
ClienteHttp::Resposta TesteDevolucoes::abater(qint64 linha, qint64 devolucao, qint64 pedido, double valor)
{
    const QByteArray corpo = delta("TBD_AbatimentoDevolucaoDocumento",
                                   {inteiro("NCHDEVOLUCAO", devolucao), numero("NVALOR_ABATIDO", valor),
                                    inteiro("NTIPODOCORIGEM", 12), inteiro("NDOCORIGEM", pedido)});
    ClienteHttp m = master(*m_servidor);
    // The same full body serves both verbs; only the target of the update carries the row key.
    return linha == 0 ? m.put(alvo("InserirDados"), corpo) : m.post(alvo("AtualizarDados", {n(linha)}), corpo);
}

qint64 TesteDevolucoes::pedidoCampoCentavos(qint64 pedido, const char *campo)
{
    ClienteHttp m = master(*m_servidor);
    const ConjuntoDados d = lerConsulta(m, QStringLiteral("TBD_PedidosVenda.SQLCadastro"), {inteiro("CHAVE", pedido)});
    return centavos(valorCampo(d, 0, QString::fromLatin1(campo)));
}

// Reads the table directly, so the check doesn't depend on the server's own reports. The sum
// covers all substocks of the product, and COALESCE turns "no rows yet" into 0.
double TesteDevolucoes::saldoEstoque()
{
    return m_direto
        ->valor(QStringLiteral("SELECT COALESCE(SUM(NQUANTIDADE), 0) FROM TPRODUTOS_SUBESTOQUES WHERE NCHPRODUTO = :P"),
                {{QStringLiteral("P"), m_produto}})
        .toDouble();
}

bool TesteDevolucoes::finalizada(qint64 devolucao)
{
    ClienteHttp m = master(*m_servidor);
    const ConjuntoDados d = lerConsulta(m, QStringLiteral("TBD_Devolucoes.SQLCadastro"), {inteiro("CHAVE", devolucao)});
    return valorCampo(d, 0, QStringLiteral("LDEVOLUCAO_FINALIZADA")).toBool();
}

// Sends the selected items as the invoice dialog would: a dataset with one row per item, always 2
// units at 10,00 less 1,00. Those amounts differ on purpose from the order's single unit, so the
// test can tell whether the invoice took the dialog's figures.
ClienteHttp::Resposta TesteDevolucoes::gerarNota(qint64 pedido, const QList<qint64> &itens)
{
    EscritorConjuntoDados c;
    c.adicionarCampo(QStringLiteral("SELECIONADO"), tdpInteger, 0);
    c.adicionarCampo(QStringLiteral("CHAVE"), tdpInteger, 0);
    c.adicionarCampo(QStringLiteral("NVALOR_UNITARIO"), tdpExtended, 0);
    c.adicionarCampo(QStringLiteral("NQUANTIDADE"), tdpExtended, 0);
    c.adicionarCampo(QStringLiteral("DESCONTO_TOTAL"), tdpExtended, 0);
    for (const qint64 item : itens) {
        // Values go in by position, so the five calls have to follow the order in which the fields
        // were added above.
        c.novaLinha();
        c.adicionarInteiro(1);
        c.adicionarInteiro(item);
        c.adicionarReal(10.0);
        c.adicionarReal(2.0);
        c.adicionarReal(1.0);
    }
    // The dataset is spliced in without quotes, so it travels as a JSON value inside the parameter
    // array. With no items it still has its fields, but no rows.
    const QByteArray corpo = "{\"_parameters\":[" + QByteArray::number(pedido) + "," + c.finalizar() + ",false,false]}";
    return master(*m_servidor).post(ClienteHttp::alvo(QStringLiteral("TdmServerNotaFiscal/GerarNotaFiscalPedidoVenda")), corpo);
}

void TesteDevolucoes::initTestCase()
{
    // QSKIP leaves this method at once, with no server started; Qt Test then goes straight to
    // cleanupTestCase.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("devolucoes.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    // Opened once the server is known to be up, on the same database. The connection name is used
    // again in falhaNaFinalizacaoNaoMudaNada, so both have to change together.
    m_direto = std::make_unique<BancoDireto>(opcoes.banco, QStringLiteral("devolucoes"));

    const qint64 estoque = inserir(*m_servidor, "TBD_Estoques", {texto("TDESCRICAO", QStringLiteral("Loja das devoluções"))});
    m_subestoque = inserir(*m_servidor, "TBD_Subestoques", {texto("TDESCRICAO", QStringLiteral("Trocas")), inteiro("NCHESTOQUE", estoque)});
    m_tabela = inserir(*m_servidor, "TBD_TabelasPrecos", {texto("TDESCRICAO", QStringLiteral("Tabela das devoluções"))});
    m_produto = inserir(*m_servidor, "TBD_Produtos", {texto("TDESCRICAO", QStringLiteral("Caneta das devoluções"))});
    // This row is what makes an order item cost 10,00; the totals of 1000 centavos in the tests
    // come from it. Its key isn't kept, so it is checked on the spot.
    QVERIFY(inserir(*m_servidor, "TBD_TabelaPrecoProduto", {inteiro("NCHTABELA_PRECO", m_tabela), inteiro("NCHPRODUTO", m_produto),
                                                inteiro("NTIPO_LUCRO", 2), numero("NVALOR_VENDA_MANUAL", 10.0)}));
    // There is no WHERE, so each settings row gets this suite's substock as its default.
    m_direto->executar(QStringLiteral("UPDATE TCONFIGURACOES_ESTOQUES SET NCHSUBESTOQUE_PADRAO = :S"),
                       {{QStringLiteral("S"), m_subestoque}});
    QVERIFY(m_subestoque && m_produto && m_tabela);
}

// After a skipped run both pointers are still null, and reset() then does nothing.
void TesteDevolucoes::cleanupTestCase()
{
    m_direto.reset();
    m_servidor.reset();
}

void TesteDevolucoes::finalizarMoveEstoqueECredito()
{
    const qint64 d = novaDevolucao();
    // A return without items can't be finalized: the answer is false, and it stays open for the
    // item added next.
    QCOMPARE(chamar("TdmServerDevolucoes/FinalizarDevolucao", {n(d)}).resultado(), QJsonValue(false));
    QVERIFY(novoItem(d, 3.33, 3) > 0);
    const double antes = saldoEstoque();
    // Recalculating settles the total at 3 x 3,33 = 9,99, yet the credit read below must still be
    // 0.
    QCOMPARE(chamar("TdmServerDevolucoes/RecalcularTotaisDevolucao", {n(d)}).resultado(), QJsonValue(true));
    ClienteHttp m = master(*m_servidor);
    QCOMPARE(centavos(valorCampo(lerConsulta(m, QStringLiteral("TBD_ItensDevolucao.SQLValoresTotaisItens"),
                                             {inteiro("DEVOLUCAO", d)}),
                                 0, QStringLiteral("NVALOR_TOTAL"))),
             999);
    // No credit before it is finalized.
    const auto saldoCredito = [&] {
        return centavos(valorCampo(lerConsulta(m, QStringLiteral("TBD_Devolucoes.SQLSaldoDevolucao"),
                                               {inteiro("DEVOLUCAO", d)}),
                                   0, QStringLiteral("SALDO")));
    };
    QCOMPARE(saldoCredito(), 0);
    QCOMPARE(chamar("TdmServerDevolucoes/FinalizarDevolucao", {n(d)}).resultado(), QJsonValue(true));
    QCOMPARE(saldoEstoque(), antes + 3);
    QVERIFY(finalizada(d));
    QCOMPARE(saldoCredito(), 999);
    // A second finalization answers false and must not add the 3 units again, so the balance is
    // compared once more.
    QCOMPARE(chamar("TdmServerDevolucoes/FinalizarDevolucao", {n(d)}).resultado(), QJsonValue(false));
    QCOMPARE(saldoEstoque(), antes + 3);
}

// The last write of the finalization is refused by the database: neither
// the stock nor the credit moved.
void TesteDevolucoes::falhaNaFinalizacaoNaoMudaNada()
{
    // Two units at 5,00: if the server kept the writes made before the refused one, the stock
    // would be 2 higher at the end.
    const qint64 d = novaDevolucao();
    QVERIFY(novoItem(d, 5, 2) > 0);
    const double antes = saldoEstoque();
    const bool sqlite = m_postgres.isEmpty();
    // Runs on the connection opened by initTestCase and hands back success or failure, so each
    // statement can be checked in the test body.
    const auto ddl = [](const QString &sql) {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("devolucoes")));
        return q.exec(sql);
    };
    if (sqlite) {
        // The trigger fires just for an UPDATE that names the finalized flag. The earlier writes
        // of the finalization go through, and what is tested is that they are undone.
        QVERIFY(ddl(QStringLiteral("CREATE TRIGGER TESTE_DEVOLUCAO BEFORE UPDATE OF LDEVOLUCAO_FINALIZADA ON "
                                   "TDEVOLUCOES BEGIN SELECT RAISE(ABORT, 'recusado'); END")));
    } else {
        // PostgreSQL needs the body in a function. OR REPLACE lets the test run again on a
        // database that already holds it.
        QVERIFY(ddl(QStringLiteral("CREATE OR REPLACE FUNCTION TESTE_DEVOLUCAO() RETURNS trigger AS $$ BEGIN "
                                   "RAISE EXCEPTION 'recusado'; END $$ LANGUAGE plpgsql")));
        QVERIFY(ddl(QStringLiteral("CREATE TRIGGER TESTE_DEVOLUCAO BEFORE UPDATE OF LDEVOLUCAO_FINALIZADA ON "
                                   "TDEVOLUCOES FOR EACH ROW EXECUTE FUNCTION TESTE_DEVOLUCAO()")));
    }
    const auto r = chamar("TdmServerDevolucoes/FinalizarDevolucao", {n(d)});
    // The trigger goes before the reply is checked: a failed check returns from the test and would
    // leave it behind, refusing the finalizations of the tests that follow.
    QVERIFY(ddl(sqlite ? QStringLiteral("DROP TRIGGER TESTE_DEVOLUCAO")
                       : QStringLiteral("DROP TRIGGER TESTE_DEVOLUCAO ON TDEVOLUCOES")));
    QVERIFY(r.status >= 400);
    QCOMPARE(saldoEstoque(), antes);
    QVERIFY(!finalizada(d));
    // The balance alone could hide two movements that cancel out, so the movement rows of this
    // return are counted as well.
    QCOMPARE(m_direto
                 ->valor(QStringLiteral("SELECT COUNT(*) FROM TMOVIMENTACOES_ESTOQUE WHERE NORIGEM_DOCUMENTO = 15 "
                                        "AND NDOCUMENTO = :D"),
                         {{QStringLiteral("D"), d}})
                 .toInt(),
             0);
    // A credit from it is refused: it has no balance.
    QCOMPARE(abater(0, d, pedidoDeDez(), 1).status, 409);
}

void TesteDevolucoes::devolucaoFinalizadaNaoMuda()
{
    const qint64 d = novaDevolucao();
    const qint64 item = novoItem(d, 2, 1);
    QCOMPARE(chamar("TdmServerDevolucoes/FinalizarDevolucao", {n(d)}).resultado(), QJsonValue(true));
    ClienteHttp m = master(*m_servidor);
    QCOMPARE(m.post(alvo("AtualizarDados", {n(d)}),
                    delta("TBD_Devolucoes", {texto("TDESCRICAO", QStringLiteral("Outro"))}))
                 .status,
             409);
    // The item is guarded by the state of the return it belongs to, not by a flag of its own.
    QCOMPARE(m.post(alvo("AtualizarDados", {n(item)}), delta("TBD_ItensDevolucao", {numero("NQUANTIDADE", 5)})).status,
             409);
    // The refusal shows as key 0, while ExcluirItemDevolucao below tells it by a false result and
    // the generic calls by 409.
    QCOMPARE(novoItem(d, 2, 1), 0);
    QCOMPARE(chamar("TdmServerDevolucoes/ExcluirItemDevolucao", {n(item)}).resultado(), QJsonValue(false));
    QCOMPARE(m.del(alvo("ExcluirDados", {QStringLiteral("TBD_Devolucoes"), n(d)})).status, 409);
    // Only the finalization finalizes.
    const qint64 aberta = novaDevolucao();
    QCOMPARE(m.post(alvo("AtualizarDados", {n(aberta)}), delta("TBD_Devolucoes", {logico("LDEVOLUCAO_FINALIZADA", true)}))
                 .status,
             409);
    // The same call works on an open return, which shows that the false above came from the
    // finalization and not from the call.
    const qint64 outro = novoItem(aberta, 4, 1);
    QCOMPARE(chamar("TdmServerDevolucoes/ExcluirItemDevolucao", {n(outro)}).resultado(), QJsonValue(true));
}

// Only one value is wrong in each row, so the expected message shows which check refused it.
void TesteDevolucoes::itemComValorOuQuantidadeZero_data()
{
    QTest::addColumn<double>("preco");
    QTest::addColumn<double>("quantidade");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("preço zero") << 0.0 << 1.0 << QStringLiteral("O valor unitário não pode ser menor ou igual a zero.");
    QTest::newRow("quantidade zero") << 5.0 << 0.0 << QStringLiteral("A quantidade não pode ser menor ou igual a zero.");
}

void TesteDevolucoes::itemComValorOuQuantidadeZero()
{
    QFETCH(double, preco);
    QFETCH(double, quantidade);
    QFETCH(QString, mensagem);
    const qint64 d = novaDevolucao();
    ClienteHttp m = master(*m_servidor);
    // Sent by hand and not through novoItem, which gives back just a key, because the status and
    // the message are under test.
    const auto r = m.put(alvo("InserirDados"),
                         delta("TBD_ItensDevolucao", {inteiro("NCHDEVOLUCAO", d), inteiro("NCHPRODUTO", m_produto),
                                                      numero("NVALOR_UNITARIO_VENDA", preco),
                                                      numero("NQUANTIDADE", quantidade)}));
    QCOMPARE(r.status, 400);
    QCOMPARE(mensagemErro(r), mensagem);
}

// Two returns of 8,00 against an order of 10,00: the rows together never
// pass the order, a row may be raised up to what the others leave, and the
// order's credit and total follow every write.
void TesteDevolucoes::abatimentosDoPedido()
{
    // Each return holds 8,00 and no row asks for more than 7,01, so the limit that refuses a row
    // in this test is the order's and not the return's.
    const qint64 a = devolucaoFinalizada(8);
    const qint64 b = devolucaoFinalizada(8);
    const qint64 p = pedidoDeDez();
    QVERIFY(a && b && p);
    QCOMPARE(pedidoCampoCentavos(p, "NVALOR_TOTAL"), 1000);
    auto r = abater(0, a, p, 6);
    QCOMPARE(r.status, 200);
    const qint64 primeira = r.resultado().toInteger();
    QCOMPARE(pedidoCampoCentavos(p, "NVALOR_DEVOLUCAO_ABATIDO"), 600);
    QCOMPARE(pedidoCampoCentavos(p, "NVALOR_TOTAL"), 400);

    // One centavo too much: 10,00 less the 6,00 already credited leaves 4,00. The refusal names
    // that limit, and exactly 4,00 is then taken.
    r = abater(0, b, p, 4.01);
    QCOMPARE(r.status, 409);
    QCOMPARE(mensagemErro(r), QStringLiteral("O valor a ser abatido não pode ser maior que R$ 4,00."));
    r = abater(0, b, p, 4);
    QCOMPARE(r.status, 200);
    const qint64 segunda = r.resultado().toInteger();
    QCOMPARE(pedidoCampoCentavos(p, "NVALOR_TOTAL"), 0);

    // Raising the first row: its own earlier value does not count against it.
    QCOMPARE(abater(segunda, b, p, 3).status, 200);
    // With the second row lowered to 3,00, the first may reach 10,00 - 3,00 = 7,00. Counting its
    // own 6,00 as used would leave it just 1,00.
    r = abater(primeira, a, p, 7.01);
    QCOMPARE(r.status, 409);
    QCOMPARE(mensagemErro(r), QStringLiteral("O valor a ser abatido não pode ser maior que R$ 7,00."));
    QCOMPARE(abater(primeira, a, p, 7).status, 200);
    QCOMPARE(pedidoCampoCentavos(p, "NVALOR_DEVOLUCAO_ABATIDO"), 1000);

    ClienteHttp m = master(*m_servidor);
    QCOMPARE(lerConsulta(m, QStringLiteral("TBD_AbatimentoDevolucaoDocumento.SQLCadastro"),
                         {inteiro("TIDO_DOC", 12), inteiro("DOCUMENTO", p)})
                 .linhas.size(),
             2);
    QCOMPARE(centavos(valorCampo(lerConsulta(m, QStringLiteral("TBD_AbatimentoDevolucaoDocumento.SQLValorAbatidoDocumento"),
                                             {inteiro("TIPO_DOC", 12), inteiro("DOCUMENTO", p)}),
                                 0, QStringLiteral("NVALOR_ABATIDO"))),
             1000);
    // Deleting the row of 3,00 has to give it back: the credit falls from 10,00 to 7,00 and the
    // total rises from 0 to 3,00.
    QCOMPARE(m.del(alvo("ExcluirDados", {QStringLiteral("TBD_AbatimentoDevolucaoDocumento"), n(segunda)})).status, 200);
    QCOMPARE(pedidoCampoCentavos(p, "NVALOR_DEVOLUCAO_ABATIDO"), 700);
    QCOMPARE(pedidoCampoCentavos(p, "NVALOR_TOTAL"), 300);
}

void TesteDevolucoes::abatimentoAcimaDoSaldo()
{
    // Each attempt gets a new order, so the order's limit stays at 10,00 and the balance of the
    // return, shared by all its orders, is what refuses.
    const qint64 d = devolucaoFinalizada(5);
    QCOMPARE(abater(0, d, pedidoDeDez(), 3).status, 200);
    // 2,00 left: below the new order's limit, above the balance.
    const auto r = abater(0, d, pedidoDeDez(), 2.01);
    QCOMPARE(r.status, 409);
    QCOMPARE(mensagemErro(r), QStringLiteral("O valor a ser abatido não pode ser maior que o valor do saldo."));
    // The exact remainder is accepted and brings the balance to 5,00 - 3,00 - 2,00 = 0.
    QCOMPARE(abater(0, d, pedidoDeDez(), 2).status, 200);
}

void TesteDevolucoes::itemNaoEntraEmDuasNotas()
{
    const qint64 p = pedidoDeDez();
    // A second item leaves one pending after the first is invoiced; the refusals at the end need
    // both kinds.
    const qint64 segundo = chamar("TdmServerPedidoVenda/InserirItemPedido", {n(p), n(m_produto), n(m_tabela),
                                                                            QStringLiteral("1")})
                               .resultado()
                               .toInteger();
    QVERIFY(segundo > 0);
    ClienteHttp m = master(*m_servidor);
    const auto itens = [&] {
        return lerConsulta(m, QStringLiteral("TBD_ItensPedidoVenda.SQLListaItensPedido"), {inteiro("PEDIDO", p)});
    };
    // pedidoDeDez gives back only the order, so the key of its item is read from the list, where
    // row 0 is the item added first.
    const qint64 primeiro = valorCampo(itens(), 0, QStringLiteral("CHAVE")).toLongLong();
    // An open order makes no invoice.
    QCOMPARE(gerarNota(p, {primeiro}).status, 409);
    QCOMPARE(chamar("TdmServerPedidoVenda/FinalizarVenda", {n(p)}).resultado(), QJsonValue(true));
    const auto pendentes = [&] {
        return valorCampo(lerConsulta(m, QStringLiteral("TBD_PedidosVenda.SQLQtdItensPendentesNotaFiscal"),
                                      {inteiro("PEDIDO", p)}),
                          0, QStringLiteral("QTD"))
            .toInt();
    };
    QCOMPARE(pendentes(), 2);
    // An empty selection gives 0 in place of an invoice key.
    QCOMPARE(gerarNota(p, {}).resultado().toInteger(), 0);

    auto r = gerarNota(p, {primeiro});
    QCOMPARE(r.status, 200);
    const qint64 nota = r.resultado().toInteger();
    QVERIFY(nota > 0);
    // 2 x 10,00 less 1,00, as the dialog sent it.
    const ConjuntoDados linhas = lerConsulta(m, QStringLiteral("TBD_ItensNotaFiscal.SQLCadastro"), {});
    // The query takes no parameter, so its rows are narrowed to this invoice before they are
    // counted.
    QList<int> daNota;
    for (int i = 0; i < linhas.linhas.size(); ++i) {
        if (valorCampo(linhas, i, QStringLiteral("NCHNOTA_FISCAL")).toLongLong() == nota)
            daNota.append(i);
    }
    QCOMPARE(daNota.size(), 1);
    QCOMPARE(centavos(valorCampo(linhas, daNota[0], QStringLiteral("NVALOR_UNITARIO"))), 1000);
    QCOMPARE(valorCampo(linhas, daNota[0], QStringLiteral("NQUANTIDADE")).toDouble(), 2.0);
    QCOMPARE(centavos(valorCampo(linhas, daNota[0], QStringLiteral("NVALOR_DESCONTO"))), 100);
    QCOMPARE(valorCampo(linhas, daNota[0], QStringLiteral("NCHPRODUTO")).toLongLong(), m_produto);
    const ConjuntoDados cabecalho = lerConsulta(m, QStringLiteral("TBD_NotaFiscal.SQLCadastro"), {inteiro("CHAVE", nota)});
    // 2 x 10,00 - 1,00 = 19,00, although the order item itself is one unit.
    QCOMPARE(centavos(valorCampo(cabecalho, 0, QStringLiteral("NVALOR_TOTAL"))), 1900);
    // The invoiced item is no longer offered for selection, while the other one still is.
    QCOMPARE(valorCampo(itens(), 0, QStringLiteral("SELECIONADO")).toInt(), 0);
    QCOMPARE(valorCampo(itens(), 1, QStringLiteral("SELECIONADO")).toInt(), 1);
    QCOMPARE(pendentes(), 1);

    // Once more, alone or with the other item: refused, nothing written.
    const auto notas = [&] {
        return m_direto->valor(QStringLiteral("SELECT COUNT(*) FROM TNOTAS_FISCAIS")).toInt();
    };
    const int antes = notas();
    // The pending item comes first, so a server that wrote each item as it checked it would leave
    // a trace. The next call names one pending item twice, which must be refused too.
    QCOMPARE(gerarNota(p, {segundo, primeiro}).status, 409);
    QCOMPARE(gerarNota(p, {segundo, segundo}).status, 409);
    QCOMPARE(notas(), antes);
    QCOMPARE(pendentes(), 1);
    QCOMPARE(lerConsulta(m, QStringLiteral("TBD_PedidosVenda.SQLNotasFiscaisPedido"), {inteiro("PEDIDO", p)}).linhas.size(),
             1);
}

// Returns the sum of both runs, so a failure in either makes the program exit with a nonzero code.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The inner block ends the SQLite object, and with it the temporary folder, before the
        // PostgreSQL run starts.
        TesteDevolucoes sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // Without the variable the object is still made, with "-", so the report shows a skipped run
    // and not a missing one.
    TesteDevolucoes postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_devolucoes.moc"
