/*
 * Drives sales orders over HTTP on a server started for the run and checks the results, most of
 * them in integer cents. Setup inserts one set of price tables, products, services and a payment
 * type, and the tests share it, while each test that needs an order opens its own. Actions go
 * through chamar, rows are read back with the server's own queries, and stock and receivables are
 * read straight from the database through m_direto. Because stock is shared between tests,
 * balances are compared with a figure taken earlier in the same test. The main function runs the
 * class twice, with the database chosen by the constructor's string.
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

namespace {

// Scans the field list for the name and reads the same index in the row. An unknown column or a
// row past the end gives an invalid QVariant, which converts to 0, false or an empty string.
QVariant valor(const ConjuntoDados &d, int linha, const char *campo)
{
    for (int i = 0; i < d.campos.size(); ++i) {
        if (d.campos[i].nome == QLatin1String(campo))
            return d.linhas.value(linha).value(i);
    }
    return {};
}

} // namespace

// Sales orders through the protocol, against a real orvik-server: the price
// an item takes, the amounts the server computes after every insertion,
// deletion and discount, finalizing and reversing a sale as one step each.
// The same suite runs on SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on
// PostgreSQL.
class TestePedidosVenda final : public QObject
{
    Q_OBJECT

public:
    // The string picks the database: empty means a SQLite file in the temporary folder, "-" means
    // skip the whole class, and anything else is passed on as the PostgreSQL address.
    explicit TestePedidosVenda(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    // QtTest runs these slots in the order they are declared, after initTestCase and before
    // cleanupTestCase. They share one server, so a test has to undo whatever would disturb a later
    // one.
    void initTestCase();
    void cleanupTestCase();

    void precoDoItem_data();
    void precoDoItem();
    void totaisAposCadaAcao();
    void descontoSobreSubtotalZero();
    void finalizarEEstornar();
    void estornoQueFalhaNaoMudaNada();
    void pedidoSoDeServicosNaoFinaliza();
    void clienteNaoFinalizaNemAlteraFinalizado();
    void recalcularParcelasDaCondicao();

private:
    // Gives the method's result, or the text "HTTP nnn" when the status is not 200. A refusal by
    // false and a refusal by error status therefore compare as different values.
    QJsonValue chamar(const char *metodo, const QStringList &argumentos);
    // Records the order's payment in cash installments of these values.
    void registrarPagamento(qint64 pedido, const QList<double> &valores);
    qint64 novoPedido();
    // Passing 0 as tabelaLoja creates a product without a price table of its own.
    qint64 produto(const char *descricao, qint64 tabelaLoja);
    void precificar(qint64 produto, qint64 tabela, double preco);
    ConjuntoDados pedido(qint64 chave);
    ConjuntoDados itens(qint64 pedido);
    ConjuntoDados servicos(qint64 pedido);
    // Quantity of the product summed over its substocks.
    double saldo(qint64 produto);
    // Number of receivables tied to the order, whatever their status.
    int contasDoPedido(qint64 pedido);

    QString m_postgres;
    // Declared before the server and the connection, so it is destroyed after them and the SQLite
    // file outlives its users.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    // A second connection to the server's database, used for what the tests read or change without
    // going through the protocol.
    std::unique_ptr<BancoDireto> m_direto;
    // Made the default substock by initTestCase.
    qint64 m_subestoque = 0;
    // The table the tests pass when they insert an item, as opposed to m_tabelaLoja, which is
    // recorded on the product itself.
    qint64 m_tabelaCliente = 0;
    qint64 m_tabelaLoja = 0;
    qint64 m_tabelaPadrao = 0;
    // Priced in the customer's table (10,00) and in its own (12,00).
    qint64 m_caneta = 0;
    // Priced only in its own table (7,00).
    qint64 m_lapis = 0;
    // Priced only in the company's default table (3,33).
    qint64 m_borracha = 0;
    // Priced nowhere.
    qint64 m_cola = 0;
    qint64 m_dinheiro = 0;
    // Costs 50,00, while m_cortesia costs 0,00 and exists for the test of a zero subtotal.
    qint64 m_instalacao = 0;
    qint64 m_cortesia = 0;
    // The executor passed with each service; the insertion is refused when 0 is sent in its place.
    qint64 m_tecnico = 0;
};

QJsonValue TestePedidosVenda::chamar(const char *metodo, const QStringList &argumentos)
{
    // Dereferences m_servidor, so it works only once initTestCase has started the server.
    const auto r = master(*m_servidor).get(ClienteHttp::alvo(QLatin1String(metodo), argumentos));
    // toInteger() on this text gives 0, so a test that expects a new row's key also fails on an
    // error status.
    if (r.status != 200)
        return QJsonValue(QStringLiteral("HTTP %1").arg(r.status));
    return r.resultado();
}

void TestePedidosVenda::registrarPagamento(qint64 pedido, const QList<double> &valores)
{
    // The 12 sent before the order's key is the same number contasDoPedido filters on as
    // NTIPODOCORIGEM, which is how the receivables are later found by order.
    const auto r = master(*m_servidor).post(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/LancarCondicaoPagtoDocPre")),
                                 "{\"_parameters\":[12," + QByteArray::number(pedido) + ","
                                     + pagamentoEmParcelas(m_dinheiro, valores) + "]}");
    // QVERIFY2 returns from this helper only: the test is marked as failed, but its caller goes on
    // with the next line.
    QVERIFY2(r.status == 200 && r.resultado().toBool(), r.corpo.constData());
}

qint64 TestePedidosVenda::novoPedido()
{
    // Only a description is sent, so the order starts without rows and its amounts come from the
    // actions that follow.
    return inserir(*m_servidor, "TBD_PedidosVenda", {texto("TDESCRICAO", QStringLiteral("Consumidor do teste"))});
}

qint64 TestePedidosVenda::produto(const char *descricao, qint64 tabelaLoja)
{
    QList<ValorTipado> campos{texto("TDESCRICAO", QString::fromUtf8(descricao))};
    // With 0 the column is left out of the insertion altogether rather than sent as a zero key.
    if (tabelaLoja)
        campos.append(inteiro("NCHTABELA_PRECO_LOJA", tabelaLoja));
    return inserir(*m_servidor, "TBD_Produtos", campos);
}

void TestePedidosVenda::precificar(qint64 produto, qint64 tabela, double preco)
{
    // The new row's key is used as a truth value, so 0 counts as a failed insertion. As in
    // registrarPagamento, a failure leaves only this helper.
    QVERIFY(inserir(*m_servidor, "TBD_TabelaPrecoProduto", {inteiro("NCHTABELA_PRECO", tabela), inteiro("NCHPRODUTO", produto),
                                                inteiro("NTIPO_LUCRO", 2), numero("NVALOR_VENDA_MANUAL", preco)}));
}

ConjuntoDados TestePedidosVenda::pedido(qint64 chave)
{
    // Read through the server rather than through m_direto, so the checks see the amounts a client
    // would see.
    ClienteHttp m = master(*m_servidor);
    return lerConsulta(m, QStringLiteral("TBD_PedidosVenda.SQLCadastro"), {inteiro("CHAVE", chave)});
}

ConjuntoDados TestePedidosVenda::itens(qint64 pedido)
{
    ClienteHttp m = master(*m_servidor);
    return lerConsulta(m, QStringLiteral("TBD_ItensPedidoVenda.SQLListaItensPedido"), {inteiro("PEDIDO", pedido)});
}

ConjuntoDados TestePedidosVenda::servicos(qint64 pedido)
{
    ClienteHttp m = master(*m_servidor);
    return lerConsulta(m, QStringLiteral("TBD_ServicosPedidoVenda.SQLListaServicosPedido"), {inteiro("PEDIDO", pedido)});
}

double TestePedidosVenda::saldo(qint64 produto)
{
    // SUM over no rows is NULL and COALESCE turns it into 0, so a product that has not moved yet
    // reads as a zero balance.
    return m_direto
        ->valor(QStringLiteral("SELECT COALESCE(SUM(NQUANTIDADE), 0) FROM TPRODUTOS_SUBESTOQUES WHERE NCHPRODUTO = :P"),
                {{QStringLiteral("P"), produto}})
        .toDouble();
}

int TestePedidosVenda::contasDoPedido(qint64 pedido)
{
    return m_direto
        ->valor(QStringLiteral("SELECT COUNT(*) FROM TCONTASRECEBER WHERE NTIPODOCORIGEM = 12 AND NDOCORIGEM = :P"),
                {{QStringLiteral("P"), pedido}})
        .toInt();
}

void TestePedidosVenda::initTestCase()
{
    // A QSKIP inside initTestCase skips all the tests of the class, and the skip shows in the
    // report.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    // The SQLite file does not exist yet, because the temporary folder is new for each object of
    // this class.
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("pedidos.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    // Opened after the server has reported its start. The name "pedidos" matters:
    // estornoQueFalhaNaoMudaNada looks the connection up by it to create its trigger.
    m_direto = std::make_unique<BancoDireto>(opcoes.banco, QStringLiteral("pedidos"));

    // The stock comes first because the substock on the next line refers to its key, just as the
    // price tables must exist before the products that point to them.
    const qint64 estoque = inserir(*m_servidor, "TBD_Estoques", {texto("TDESCRICAO", QStringLiteral("Loja das vendas"))});
    m_subestoque = inserir(*m_servidor, "TBD_Subestoques", {texto("TDESCRICAO", QStringLiteral("Balcão")), inteiro("NCHESTOQUE", estoque)});
    m_tabelaCliente = inserir(*m_servidor, "TBD_TabelasPrecos", {texto("TDESCRICAO", QStringLiteral("Atacado do teste"))});
    m_tabelaLoja = inserir(*m_servidor, "TBD_TabelasPrecos", {texto("TDESCRICAO", QStringLiteral("Varejo do teste"))});
    m_tabelaPadrao = inserir(*m_servidor, "TBD_TabelasPrecos", {texto("TDESCRICAO", QStringLiteral("Padrão do teste"))});
    m_caneta = produto("Caneta", m_tabelaLoja);
    m_lapis = produto("Lápis", m_tabelaLoja);
    m_borracha = produto("Borracha", 0);
    m_cola = produto("Cola", 0);
    // Each product stands for one step of the price search: the pen is in the table asked for, the
    // pencil only in its own, the eraser only in the default one, and the glue gets no price.
    precificar(m_caneta, m_tabelaCliente, 10.0);
    precificar(m_caneta, m_tabelaLoja, 12.0);
    precificar(m_lapis, m_tabelaLoja, 7.0);
    precificar(m_borracha, m_tabelaPadrao, 3.33);
    m_dinheiro = inserir(*m_servidor, "TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Dinheiro")), inteiro("NTIPO", 1)});
    // Written directly to the database and without a WHERE, so each settings row gets the default
    // table. It has to be in place before an eraser is inserted, or no price would be found for
    // it.
    m_direto->executar(QStringLiteral("UPDATE TCONFIGURACOES_VENDAS SET NCHTABELA_PRECO_PADRAO = :T"),
                       {{QStringLiteral("T"), m_tabelaPadrao}});
    // Names the substock that sales draw on by default, the fixture's new one.
    m_direto->executar(QStringLiteral("UPDATE TCONFIGURACOES_ESTOQUES SET NCHSUBESTOQUE_PADRAO = :S"),
                       {{QStringLiteral("S"), m_subestoque}});
    m_instalacao = inserir(*m_servidor, "TBD_Servicos", {texto("TDESCRICAO", QStringLiteral("Instalação")),
                                            texto("TCODIGO_SERVICO", QStringLiteral("INST")),
                                            numero("NVALOR_SERVICO", 50.0), logico("LATIVO", true)});
    m_cortesia = inserir(*m_servidor, "TBD_Servicos", {texto("TDESCRICAO", QStringLiteral("Cortesia")),
                                          numero("NVALOR_SERVICO", 0.0), logico("LATIVO", true)});
    m_tecnico = inserir(*m_servidor, "TBD_CadastroEntidade", {texto("TDESCRICAO", QStringLiteral("Técnico do teste"))});
    // A zero key among these fails the setup, and QtTest then runs none of the tests, which is
    // clearer than a series of failures about prices and totals.
    QVERIFY(m_subestoque && m_tabelaPadrao && m_caneta && m_lapis && m_borracha && m_cola && m_instalacao
            && m_cortesia && m_tecnico);
}

void TestePedidosVenda::cleanupTestCase()
{
    // The direct connection closes before the server goes away. Resetting an empty pointer does
    // nothing, so this also works when the setup stopped early.
    m_direto.reset();
    m_servidor.reset();
}

void TestePedidosVenda::precoDoItem_data()
{
    // An index into the product array of precoDoItem, not a key: 0 pen, 1 pencil, 2 eraser, 3
    // glue.
    QTest::addColumn<int>("qual");
    QTest::addColumn<bool>("tabelaDoCliente");
    // The unit price in cents, with -1 meaning that the server must refuse the item.
    QTest::addColumn<qint64>("esperado");
    QTest::newRow("na tabela pedida") << 0 << true << qint64(1000);
    // Without a table the pen takes 12,00 from its own, although the customer's table also prices
    // it.
    QTest::newRow("sem tabela: a do produto") << 0 << false << qint64(1200);
    QTest::newRow("fora da tabela pedida: a do produto") << 1 << true << qint64(700);
    // The eraser has no table of its own, so after the one asked for only the company default is
    // left, with 3,33.
    QTest::newRow("só na tabela padrão da empresa") << 2 << true << qint64(333);
    QTest::newRow("em nenhuma tabela: não inserido") << 3 << true << qint64(-1);
}

void TestePedidosVenda::precoDoItem()
{
    QFETCH(int, qual);
    QFETCH(bool, tabelaDoCliente);
    QFETCH(qint64, esperado);
    // The order must match the indexes used in precoDoItem_data.
    const qint64 produtos[] = {m_caneta, m_lapis, m_borracha, m_cola};
    const qint64 p = novoPedido();
    // The arguments are order, product, price table and quantity. A table of 0 stands for none
    // asked for.
    const qint64 item = chamar("TdmServerPedidoVenda/InserirItemPedido",
                               {n(p), n(produtos[qual]), n(tabelaDoCliente ? m_tabelaCliente : 0), QStringLiteral("2")})
                            .toInteger();
    const ConjuntoDados linhas = itens(p);
    // A refusal shows twice: the returned key is 0 and the order has no row. The return skips the
    // checks below, which need a row to read.
    if (esperado < 0) {
        QCOMPARE(item, 0);
        QCOMPARE(linhas.linhas.size(), 0);
        return;
    }
    QVERIFY(item > 0);
    QCOMPARE(valor(linhas, 0, "CHAVE").toLongLong(), item);
    QCOMPARE(valor(linhas, 0, "NCHPRODUTO").toLongLong(), produtos[qual]);
    QCOMPARE(centavos(valor(linhas, 0, "NVALOR_UNITARIO")), esperado);
    // The quantity is 2, so the pen at 1000 cents gives 2000 here and again as the order's total,
    // with no separate call to compute it.
    QCOMPARE(centavos(valor(linhas, 0, "SUBTOTAL")), esperado * 2);
    QCOMPARE(centavos(valor(pedido(p), 0, "NVALOR_TOTAL")), esperado * 2);
}

// Each action leaves the rows and the order's amounts as the rules give
// them: own discounts by % or value, the order's discount spread by
// subtotal to the exact cent (the remainder on the largest row), services
// included, a return credit taken off the total.
void TestePedidosVenda::totaisAposCadaAcao()
{
    const qint64 p = novoPedido();
    // The customer's table is passed for each product, yet the pencil and the eraser are not in it
    // and fall back to 7,00 and 3,33.
    const auto inserirItem = [&](qint64 produto, const char *quantidade) {
        return chamar("TdmServerPedidoVenda/InserirItemPedido",
                      {n(p), n(produto), n(m_tabelaCliente), QString::fromLatin1(quantidade)})
            .toInteger();
    };
    const qint64 caneta = inserirItem(m_caneta, "3");
    const qint64 lapis = inserirItem(m_lapis, "1");
    const qint64 borracha = inserirItem(m_borracha, "3");
    const qint64 servico = chamar("TdmServerPedidoVenda/InserirServicoPedido",
                                  {n(p), n(m_instalacao), n(m_tecnico), QStringLiteral("1")})
                               .toInteger();
    QVERIFY(caneta && lapis && borracha && servico);
    // 3 x 10,00 + 7,00 + 3 x 3,33 + 50,00 = 96,99, in cents.
    QCOMPARE(centavos(valor(pedido(p), 0, "NVALOR_VENDA")), 9699);

    // The second argument is the kind of discount: 0 for a percentage, 1 for a value. Here 10% of
    // 30,00 takes 3,00 off the pens.
    QCOMPARE(chamar("TdmServerPedidoVenda/AplicarDescontoItem", {n(caneta), QStringLiteral("0"), QStringLiteral("10")}),
             QJsonValue(true));
    // A value of 2,00 off the pencil's 7,00. The refused calls that follow must leave this
    // discount standing, as the later check of 200 cents shows.
    QCOMPARE(chamar("TdmServerPedidoVenda/AplicarDescontoItem", {n(lapis), QStringLiteral("1"), QStringLiteral("2")}),
             QJsonValue(true));
    // A value above the row's subtotal, a % above 100 and an unknown kind are refused.
    QCOMPARE(chamar("TdmServerPedidoVenda/AplicarDescontoItem", {n(lapis), QStringLiteral("1"), QStringLiteral("7.01")}),
             QJsonValue(false));
    QCOMPARE(chamar("TdmServerPedidoVenda/AplicarDescontoItem", {n(lapis), QStringLiteral("0"), QStringLiteral("100.5")}),
             QJsonValue(false));
    QCOMPARE(chamar("TdmServerPedidoVenda/AplicarDescontoItem", {n(lapis), QStringLiteral("2"), QStringLiteral("1")}),
             QJsonValue(false));
    // More than the rows are left with after their own discounts is refused.
    QCOMPARE(chamar("TdmServerPedidoVenda/AplicarDescontoPedido", {n(p), QStringLiteral("1"), QStringLiteral("92")}),
             QJsonValue(false));
    // After their own discounts the rows are worth 96,99 - 3,00 - 2,00 = 91,99, so 92 was one cent
    // too much, while 10,00 fits.
    QCOMPARE(chamar("TdmServerPedidoVenda/AplicarDescontoPedido", {n(p), QStringLiteral("1"), QStringLiteral("10")}),
             QJsonValue(true));

    // What one row must show, in cents: its own discount, its share of the order's discount and
    // what is left to pay.
    struct Esperado
    {
        qint64 desconto;
        qint64 parte;
        qint64 total;
    };
    // Compares the rows and services of the order with the expected ones by key, so their order in
    // the lists does not matter. A failed QCOMPARE returns from this lambda only.
    const auto conferir = [&](const QHash<qint64, Esperado> &esperados, qint64 venda, qint64 descontoProdutos,
                              qint64 total) {
        const ConjuntoDados linhas = itens(p);
        const ConjuntoDados deServicos = servicos(p);
        for (const ConjuntoDados *d : {&linhas, &deServicos}) {
            for (int i = 0; i < d->linhas.size(); ++i) {
                // A row that is not expected gets -1 in all three fields and fails the next
                // comparison, as no real amount here is negative.
                const Esperado e = esperados.value(valor(*d, i, "CHAVE").toLongLong(), {-1, -1, -1});
                QCOMPARE(centavos(valor(*d, i, "NVALOR_DESCONTO")), e.desconto);
                QCOMPARE(centavos(valor(*d, i, "NVALOR_DESCONTO_PEDIDO")), e.parte);
                QCOMPARE(centavos(valor(*d, i, "DESCONTO_TOTAL")), e.desconto + e.parte);
                QCOMPARE(centavos(valor(*d, i, "NVALOR_TOTAL")), e.total);
            }
        }
        // The loop can't notice an expected row that is absent, so the count does.
        QCOMPARE(linhas.linhas.size() + deServicos.linhas.size(), esperados.size());
        const ConjuntoDados o = pedido(p);
        QCOMPARE(centavos(valor(o, 0, "NVALOR_VENDA")), venda);
        // Counts the rows' own discounts only: 3,00 + 2,00 = 500 cents, without the shares of the
        // order's discount. For the same reason the services' figure below is 0 although the
        // service carries a share.
        QCOMPARE(centavos(valor(o, 0, "NVALOR_DESCONTO_PRODUTOS")), descontoProdutos);
        QCOMPARE(centavos(valor(o, 0, "NVALOR_DESCONTO_SERVICOS")), 0);
        // The order's discount stays at 10,00 through all the steps; only its division among the
        // rows changes.
        QCOMPARE(centavos(valor(o, 0, "NVALOR_DESCONTO")), 1000);
        // Sales less own discounts less the order's discount: 9699 - 500 - 1000 = 8199 at the
        // first check.
        QCOMPARE(centavos(valor(o, 0, "NVALOR_TOTAL")), total);
    };
    // 10,00 over 30,00 + 7,00 + 9,99 + 50,00: 3,09 + 0,72 + 1,03 + 5,15 =
    // 9,99, the cent left on the service.
    conferir({{caneta, {300, 309, 2391}}, {lapis, {200, 72, 428}}, {borracha, {0, 103, 896}},
              {servico, {0, 516, 4484}}},
             9699, 500, 8199);
    const ConjuntoDados comDescontoEmValor = itens(p);
    // The 2,00 given as a value is also stored as a percentage: 2 / 7 = 28,57%. Row 1 is the
    // pencil, inserted second, and rounding to hundredths avoids comparing doubles.
    QCOMPARE(qRound(valor(comDescontoEmValor, 1, "NPERC_DESCONTO").toDouble() * 100), 2857);

    // No discount call follows the deletion: the server itself must spread the 10,00 again over
    // the rows that remain.
    QCOMPARE(chamar("TdmServerPedidoVenda/ExcluirItemPedido", {n(lapis)}), QJsonValue(true));
    // 10,00 over 30,00 + 9,99 + 50,00: 3,33 + 1,11 + 5,55, the cent on the service.
    conferir({{caneta, {300, 333, 2367}}, {borracha, {0, 111, 888}}, {servico, {0, 556, 4444}}}, 8999, 300, 7699);

    ClienteHttp m = master(*m_servidor);
    // The client sends a total of 1,00 along with the credit. The write is accepted, but the total
    // is computed again: 76,99 - 5,00 = 71,99, with the rows' shares unchanged.
    QCOMPARE(m.post(alvo("AtualizarDados", {n(p)}),
                    delta("TBD_PedidosVenda", {numero("NVALOR_DEVOLUCAO_ABATIDO", 5.0),
                                               numero("NVALOR_TOTAL", 1.0)}))
                 .status,
             200);
    conferir({{caneta, {300, 333, 2367}}, {borracha, {0, 111, 888}}, {servico, {0, 556, 4444}}}, 8999, 300, 7199);
}

// A value discount on a row whose subtotal is zero leaves its % at zero.
void TestePedidosVenda::descontoSobreSubtotalZero()
{
    const qint64 p = novoPedido();
    const qint64 linha =
        chamar("TdmServerPedidoVenda/InserirServicoPedido", {n(p), n(m_cortesia), n(m_tecnico), QStringLiteral("1")})
            .toInteger();
    QVERIFY(linha > 0);
    // A value of 0 is accepted because it does not exceed the subtotal of 0. Its percentage would
    // be 0 / 0, which must not reach the row.
    QCOMPARE(chamar("TdmServerPedidoVenda/AplicarDescontoServico", {n(linha), QStringLiteral("1"), QStringLiteral("0")}),
             QJsonValue(true));
    // The order's discount is spread in proportion to the subtotals, and here their sum is 0 too.
    QCOMPARE(chamar("TdmServerPedidoVenda/AplicarDescontoPedido", {n(p), QStringLiteral("0"), QStringLiteral("10")}),
             QJsonValue(true));
    const ConjuntoDados s = servicos(p);
    // A NaN left by a division by zero would fail this comparison, as it would differ from 0.0.
    QCOMPARE(valor(s, 0, "NPERC_DESCONTO").toDouble(), 0.0);
    QCOMPARE(centavos(valor(s, 0, "NVALOR_TOTAL")), 0);
    QCOMPARE(centavos(valor(pedido(p), 0, "NVALOR_TOTAL")), 0);
    // A service without its executor is not inserted.
    QCOMPARE(chamar("TdmServerPedidoVenda/InserirServicoPedido", {n(p), n(m_cortesia), QStringLiteral("0"),
                                                                  QStringLiteral("1")})
                 .toInteger(),
             0);
}

void TestePedidosVenda::finalizarEEstornar()
{
    const qint64 p = novoPedido();
    // Taken before the item is inserted, so the comparison after the refused sale also shows that
    // inserting an item moves no stock.
    const double antes = saldo(m_caneta);
    const qint64 item = chamar("TdmServerPedidoVenda/InserirItemPedido",
                               {n(p), n(m_caneta), n(m_tabelaCliente), QStringLiteral("2")})
                            .toInteger();
    QVERIFY(item > 0);
    // 2 x 10,00: a payment of another total refuses the sale and changes
    // nothing; one that adds up is posted with it.
    registrarPagamento(p, {12, 7.99});
    // 12,00 + 7,99 = 19,99 against a total of 20,00. The refusal is an error status, unlike the
    // plain false for an order that is already finalized.
    QCOMPARE(chamar("TdmServerPedidoVenda/FinalizarVenda", {n(p)}), QJsonValue(QStringLiteral("HTTP 409")));
    QCOMPARE(saldo(m_caneta), antes);
    QCOMPARE(valor(pedido(p), 0, "LVENDA_FINALIZADA").toBool(), false);
    QCOMPARE(contasDoPedido(p), 0);
    // Recording again replaces the first payment: 12 + 8 makes 20,00, and two receivables appear
    // later, not four.
    registrarPagamento(p, {12, 8});
    QCOMPARE(chamar("TdmServerPedidoVenda/FinalizarVenda", {n(p)}), QJsonValue(true));
    QCOMPARE(saldo(m_caneta), antes - 2);
    QCOMPARE(valor(pedido(p), 0, "LVENDA_FINALIZADA").toBool(), true);
    // A second attempt answers false, and the order keeps the single sale.
    QCOMPARE(chamar("TdmServerPedidoVenda/FinalizarVenda", {n(p)}), QJsonValue(false));

    // A finalized order takes no new rows, deletions or discounts.
    QCOMPARE(chamar("TdmServerPedidoVenda/InserirItemPedido", {n(p), n(m_caneta), n(m_tabelaCliente), QStringLiteral("1")})
                 .toInteger(),
             0);
    QCOMPARE(chamar("TdmServerPedidoVenda/ExcluirItemPedido", {n(item)}), QJsonValue(false));
    QCOMPARE(chamar("TdmServerPedidoVenda/AplicarDescontoItem", {n(item), QStringLiteral("0"), QStringLiteral("5")}),
             QJsonValue(false));
    QCOMPARE(chamar("TdmServerPedidoVenda/AplicarDescontoPedido", {n(p), QStringLiteral("0"), QStringLiteral("5")}),
             QJsonValue(false));
    QCOMPARE(itens(p).linhas.size(), 1);

    // The payment recorded for the order became its open receivables.
    QCOMPARE(contasDoPedido(p), 2);
    // Both receivables are in status 1, not only present; contasDoPedido does not look at the
    // status.
    QCOMPARE(m_direto->valor(QStringLiteral("SELECT COUNT(*) FROM TCONTASRECEBER WHERE NTIPODOCORIGEM = 12 "
                                            "AND NDOCORIGEM = :P AND NSTATUS = 1"),
                             {{QStringLiteral("P"), p}})
                 .toInt(),
             2);

    // One call has to give back the goods, remove the receivables and clear the flag, which the
    // next three lines check one by one.
    QCOMPARE(chamar("TdmServerPedidoVenda/EstornarVendaFinalizada", {n(p)}), QJsonValue(true));
    QCOMPARE(saldo(m_caneta), antes);
    QCOMPARE(contasDoPedido(p), 0);
    QCOMPARE(valor(pedido(p), 0, "LVENDA_FINALIZADA").toBool(), false);
    // The order is open again, so there is nothing to reverse and the answer is false. It takes
    // new rows once more, as the next line shows.
    QCOMPARE(chamar("TdmServerPedidoVenda/EstornarVendaFinalizada", {n(p)}), QJsonValue(false));
    QCOMPARE(chamar("TdmServerPedidoVenda/InserirItemPedido", {n(p), n(m_lapis), n(0), QStringLiteral("1")}).toInteger() > 0,
             true);
}

// A reversal that fails after the stock went back changes nothing: the
// goods, the receivable and the finalized flag stay as the sale left them.
void TestePedidosVenda::estornoQueFalhaNaoMudaNada()
{
    const qint64 p = novoPedido();
    QVERIFY(chamar("TdmServerPedidoVenda/InserirItemPedido", {n(p), n(m_lapis), n(0), QStringLiteral("4")}).toInteger()
            > 0);
    // No payment was recorded for this order and it still finalizes, so the only receivable
    // counted later is the one inserted below.
    QCOMPARE(chamar("TdmServerPedidoVenda/FinalizarVenda", {n(p)}), QJsonValue(true));
    const double vendido = saldo(m_lapis);
    // Written directly, with a key of 900000 plus the order's, to stay clear of keys given out by
    // the server.
    m_direto->executar(QStringLiteral("INSERT INTO TCONTASRECEBER (CHAVE, TDESCRICAO, NTIPODOCORIGEM, NDOCORIGEM) "
                                      "VALUES (:C, 'Venda do teste', 12, :P)"),
                       {{QStringLiteral("C"), 900000 + p}, {QStringLiteral("P"), p}});
    // The two databases differ in how a trigger is written and dropped.
    const bool sqlite = m_postgres.isEmpty();
    // The last write of the reversal is refused by the database.
    // Statements run as they stand: PostgreSQL does not prepare a function's body.
    const auto ddl = [](const QString &sql) {
        // Uses the connection m_direto opened, which is separate from the server's. The trigger
        // still acts on the server's own writes, because it belongs to the database.
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("pedidos")));
        return q.exec(sql);
    };
    if (sqlite) {
        // BEFORE UPDATE OF fires only when a statement sets LVENDA_FINALIZADA, so the stock and
        // receivable writes pass and the reversal fails at the flag.
        QVERIFY(ddl(QStringLiteral("CREATE TRIGGER TESTE_ESTORNO BEFORE UPDATE OF LVENDA_FINALIZADA ON "
                                   "TPEDIDOS_VENDA BEGIN SELECT RAISE(ABORT, 'recusado'); END")));
    } else {
        // PostgreSQL triggers call a function, which has to exist first. OR REPLACE lets this
        // succeed on a database that already has it.
        QVERIFY(ddl(QStringLiteral("CREATE OR REPLACE FUNCTION TESTE_ESTORNO() RETURNS trigger AS $$ BEGIN "
                                   "RAISE EXCEPTION 'recusado'; END $$ LANGUAGE plpgsql")));
        QVERIFY(ddl(QStringLiteral("CREATE TRIGGER TESTE_ESTORNO BEFORE UPDATE OF LVENDA_FINALIZADA ON "
                                   "TPEDIDOS_VENDA FOR EACH ROW EXECUTE FUNCTION TESTE_ESTORNO()")));
    }
    // Called without chamar because the status is checked as a number. The answer is kept while
    // the trigger is dropped.
    const auto r = master(*m_servidor).get(ClienteHttp::alvo(QStringLiteral("TdmServerPedidoVenda/EstornarVendaFinalizada"), {n(p)}));
    // Dropped before the checks: a failed check returns from the test, and a trigger left behind
    // would stop later tests from finalizing a sale.
    QVERIFY(ddl(sqlite ? QStringLiteral("DROP TRIGGER TESTE_ESTORNO")
                       : QStringLiteral("DROP TRIGGER TESTE_ESTORNO ON TPEDIDOS_VENDA")));
    QVERIFY(r.status >= 400);
    // The balance must be the one after the sale, so goods put back before the failure were taken
    // out again.
    QCOMPARE(saldo(m_lapis), vendido);
    QCOMPARE(contasDoPedido(p), 1);
    QCOMPARE(valor(pedido(p), 0, "LVENDA_FINALIZADA").toBool(), true);
}

void TestePedidosVenda::pedidoSoDeServicosNaoFinaliza()
{
    const qint64 p = novoPedido();
    QVERIFY(chamar("TdmServerPedidoVenda/InserirServicoPedido", {n(p), n(m_instalacao), n(m_tecnico), QStringLiteral("1")})
                .toInteger()
            > 0);
    // The refusal is a plain false rather than an error status, and the flag stays clear.
    QCOMPARE(chamar("TdmServerPedidoVenda/FinalizarVenda", {n(p)}), QJsonValue(false));
    QCOMPARE(valor(pedido(p), 0, "LVENDA_FINALIZADA").toBool(), false);
}

// Only FinalizarVenda finalizes an order: a client's own write of the flag
// is refused, and a finalized order is neither changed nor deleted.
void TestePedidosVenda::clienteNaoFinalizaNemAlteraFinalizado()
{
    ClienteHttp m = master(*m_servidor);
    const qint64 p = novoPedido();
    // The same endpoint takes the remarks further down, so it is the flag that brings the 409.
    QCOMPARE(m.post(alvo("AtualizarDados", {n(p)}), delta("TBD_PedidosVenda", {logico("LVENDA_FINALIZADA", true)})).status,
             409);
    QCOMPARE(valor(pedido(p), 0, "LVENDA_FINALIZADA").toBool(), false);
    // Creating an order that is finalized from the start is refused as well; no key comes back.
    QCOMPARE(inserirRegistro(m, delta("TBD_PedidosVenda", {texto("TDESCRICAO", QStringLiteral("Já vendido")),
                                                           logico("LVENDA_FINALIZADA", true)})),
             0);
    // Still open: the client writes its remarks.
    QCOMPARE(m.post(alvo("AtualizarDados", {n(p)}),
                    delta("TBD_PedidosVenda", {texto("MOBSERVACOES", QStringLiteral("Entregar à tarde"))}))
                 .status,
             200);

    QVERIFY(chamar("TdmServerPedidoVenda/InserirItemPedido", {n(p), n(m_caneta), n(m_tabelaCliente), QStringLiteral("1")})
                .toInteger()
            > 0);
    QCOMPARE(chamar("TdmServerPedidoVenda/FinalizarVenda", {n(p)}), QJsonValue(true));
    // The whole write is refused, not only the flag: the remarks checked below are still the
    // earlier ones.
    QCOMPARE(m.post(alvo("AtualizarDados", {n(p)}),
                    delta("TBD_PedidosVenda", {texto("MOBSERVACOES", QStringLiteral("Outra coisa")), logico("LVENDA_FINALIZADA", false)}))
                 .status,
             409);
    QCOMPARE(m.del(alvo("ExcluirDados", {QStringLiteral("TBD_PedidosVenda"), n(p)})).status, 409);
    QCOMPARE(valor(pedido(p), 0, "LVENDA_FINALIZADA").toBool(), true);
    QCOMPARE(valor(pedido(p), 0, "MOBSERVACOES").toString(), QStringLiteral("Entregar à tarde"));
    // The order was still finalized after the refused write and deletion, so the reversal has
    // something to undo.
    QCOMPARE(chamar("TdmServerPedidoVenda/EstornarVendaFinalizada", {n(p)}), QJsonValue(true));
}

// A document's condition takes the order's new total: 100,00 over three
// installments is 33,33 + 33,33 + 33,34, each keeping its interest.
void TestePedidosVenda::recalcularParcelasDaCondicao()
{
    // Starts at 90,00 with 1,00 of interest. The three installments below hold 30,00 each, and the
    // second carries all the interest.
    const qint64 documento = inserir(*m_servidor, "TBD_CondicaoPagamentoDocumento",
                                     {inteiro("NTIPO_CONDICAO", 1), inteiro("NQTD_PARCELAS", 3), numero("NVALOR", 90.0),
                                      numero("NJUROS", 1.0), numero("NVALORTOTAL", 91.0)});
    QList<qint64> parcelas;
    for (int i = 1; i <= 3; ++i)
        parcelas.append(inserir(*m_servidor, "TBD_ParcelasCondicaoPagamentoDoc",
                                {inteiro("NCHCOND_PAGAMENTO_DOC", documento), inteiro("NPARCELA", i),
                                 numero("NVALOR", 30.0), numero("NJUROS", i == 2 ? 1.0 : 0.0),
                                 numero("NVALORTOTAL", i == 2 ? 31.0 : 30.0)}));
    ClienteHttp m = master(*m_servidor);
    // The recalculation is reached as a named query, with the document's key and the new total as
    // parameters.
    const auto r = m.get(alvoGetDados(QStringLiteral("TBD_CondicaoPagamentoDocumento.SQLRecalcularCondicaoParcelas"),
                                      {inteiro("COND_PAGAMENTO_DOC", documento), numero("VALOR", 100.0)}));
    QVERIFY2(r.status == 200, r.corpo.constData());
    const ConjuntoDados linhas = lerConsulta(m, QStringLiteral("TBD_ParcelasCondicaoPagamentoDoc.SQLCadastro"),
                                             {inteiro("COND_PAGAMENTO_DOC", documento)});
    QCOMPARE(linhas.linhas.size(), 3);
    // Value and value with interest, in cents. 100,00 / 3 leaves one cent for the last
    // installment, and the second adds its 1,00 of interest to 33,33, giving 34,33.
    const QList<std::pair<qint64, qint64>> esperadas{{3333, 3333}, {3333, 3433}, {3334, 3334}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(centavos(valor(linhas, i, "NVALOR")), esperadas[i].first);
        QCOMPARE(centavos(valor(linhas, i, "NVALORTOTAL")), esperadas[i].second);
    }
    const ConjuntoDados condicao = lerConsulta(m, QStringLiteral("TBD_CondicaoPagamentoDocumento.SQLCadastro"),
                                               {inteiro("CHAVE", documento)});
    QCOMPARE(centavos(valor(condicao, 0, "NVALOR")), 10000);
    // 100,00 plus the 1,00 of interest, which is also the sum of the installments: 33,33 + 34,33 +
    // 33,34.
    QCOMPARE(centavos(valor(condicao, 0, "NVALORTOTAL")), 10100);
    const ConjuntoDados descricao =
        lerConsulta(m, QStringLiteral("TBD_CondicaoPagamentoDocumento.SQLDescricaoCondicaoPagamentoDoc2"),
                    {inteiro("COND_PAGAMENTO_DOC", documento)});
    QCOMPARE(valor(descricao, 0, "DESCRICAO").toString(), QStringLiteral("A prazo - 3x"));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // qExec returns the number of failed tests, so the sum of both runs is the exit code and 0
    // means success.
    int falhas = 0;
    {
        // The inner block destroys this object, and its temporary folder with it, before the
        // second run starts. The braces in QString{} keep the line from being read as a function
        // declaration.
        TestePedidosVenda sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // Without an address the run still takes place, with "-", so that the report shows it as
    // skipped rather than leaving it out.
    TestePedidosVenda postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_pedidosvenda.moc"
