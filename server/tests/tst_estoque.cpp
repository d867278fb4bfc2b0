/*
 * Drives one server process over HTTP and checks the stock rules from two sides: the answers of
 * the protocol and, through m_direto, the rows the database holds. main builds one test object for
 * each database. initTestCase starts the server and creates the stocks, sub-stocks and products
 * whose keys the tests share as members. Qt Test runs the slots in declaration order against that
 * one database, so what an earlier test writes is still there for the later ones. Tests that need
 * a clean slate therefore make their own inventory, price table or user.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include "conjuntodados.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A body that is not a JSON object, or has no "erro", gives an empty string rather than a failure,
// so callers check for emptiness to require that a refusal explains itself.
QString erroDe(const ClienteHttp::Resposta &r)
{
    return QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString();
}

// Arguments travel as text in the request target, in the order the server method declares them. A
// POST passes an empty list here and sends its arguments in the body instead.
QString metodo(const char *classeMetodo, const QStringList &argumentos)
{
    return ClienteHttp::alvo(QLatin1String(classeMetodo), argumentos);
}

// The value of a field of row `linha`; null when there is no such row.
QVariant valor(const ConjuntoDados &d, int linha, const char *campo)
{
    // The position of a name in `campos` is also the position of its value in each row, so the
    // column is found once by name and then used as an index. The comparison is case-sensitive. An
    // unknown name gives an invalid QVariant, which converts to 0 or an empty text, just as a null
    // would.
    for (int i = 0; i < d.campos.size(); ++i) {
        if (d.campos[i].nome == QLatin1String(campo))
            return d.linhas.value(linha).value(i);
    }
    return {};
}

} // namespace

// The stock through the protocol, against a real orvik-server: the trees of
// sub-stocks, the balances that only the server moves, an inventory counted
// and finished, the lookup of a scanned code, the sale prices the server
// computes, the fiscal operations linked to a product and the labels
// printed. The same suite runs on SQLite and, when ORVIK_TEST_POSTGRES_URL
// is set, on PostgreSQL.
class TesteEstoque final : public QObject
{
    Q_OBJECT

public:
    // An empty URL selects a SQLite file in m_pasta, "-" makes initTestCase skip the whole pass,
    // and anything else is used as the PostgreSQL URL.
    explicit TesteEstoque(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    void subestoquesDeUmEstoqueOuDeTodos_data();
    void subestoquesDeUmEstoqueOuDeTodos();
    // Has to stay before inventarioFinalizadoDefineOsSaldos: it expects no balance row at all for
    // m_caneta, and finishing an inventory creates one.
    void saldosSoPeloServidor();
    void inventarioFinalizadoDefineOsSaldos();
    void contagemRecusada_data();
    void contagemRecusada();
    void codigoDeBarrasEhSoUmValor_data();
    void codigoDeBarrasEhSoUmValor();
    void precoCalculadoAoGravar();
    void operacoesFiscaisVinculadasTodasOuNenhuma();
    void etiquetasImpressasRegistradas();
    void direitosDoInventario_data();
    void direitosDoInventario();

private:
    // A user of a new group holding these stock keys.
    ClienteHttp novoUsuario(const QStringList &chaves);
    qint64 novoInventario(qint64 estoque);
    ClienteHttp::Resposta contar(qint64 inventario, qint64 produto, qint64 subestoque, const QString &quantidade);

    QString m_postgres;
    // Holds the SQLite file. Members are destroyed in reverse order, so declaring the folder
    // before the server and the direct connection keeps it on disk until both are gone.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    std::unique_ptr<BancoDireto> m_direto;
    // The keys below stay 0 until initTestCase fills them in.
    qint64 m_loja = 0;
    qint64 m_deposito = 0;
    // Loja: salão (with the shelf under it) and a corner whose parent is in
    // the other stock.
    qint64 m_salao = 0;
    qint64 m_prateleira = 0;
    qint64 m_canto = 0;
    // Depósito: doca.
    qint64 m_doca = 0;
    // The pen has a bar code and takes the counts and labels; the pencil has none and takes the
    // price and the fiscal operations, so those tests do not disturb each other.
    qint64 m_caneta = 0;
    qint64 m_lapis = 0;
    // Numbers the logins made by novoUsuario, which share one database and must differ.
    int m_usuarios = 0;
};

qint64 TesteEstoque::novoInventario(qint64 estoque)
{
    return inserir(*m_servidor, "TBD_Inventarios", {texto("TDESCRICAO", QStringLiteral("Contagem")), inteiro("NCHESTOQUE", estoque)});
}

// The quantity is text, not a number, so that a test can send forms a double could not carry, such
// as "1,5" or "um". Callers read the key of the counted row from the result, or 0 when nothing was
// counted.
ClienteHttp::Resposta TesteEstoque::contar(qint64 inventario, qint64 produto, qint64 subestoque, const QString &quantidade)
{
    return master(*m_servidor).get(metodo("TdmServerInventario/ContarProdutoInventario",
                               {n(inventario), n(produto), n(subestoque), quantidade}));
}

void TesteEstoque::initTestCase()
{
    // A skip here makes Qt Test pass over every test of the object, while cleanupTestCase still
    // runs.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("estoque.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    // Opens the same database beside the server, so that tests can look at stored rows without
    // relying on what the server says about them.
    m_direto = std::make_unique<BancoDireto>(opcoes.banco, QStringLiteral("estoque"));
    m_loja = inserir(*m_servidor, "TBD_Estoques", {texto("TDESCRICAO", QStringLiteral("Loja do teste"))});
    m_deposito = inserir(*m_servidor, "TBD_Estoques", {texto("TDESCRICAO", QStringLiteral("Depósito do teste"))});
    // A `pai` of 0 leaves the parent field out altogether, which makes a sub-stock at the top of
    // its tree. The names hold accented letters, hence fromUtf8.
    const auto subestoque = [&](const char *nome, qint64 estoque, qint64 pai) {
        QList<ValorTipado> campos{texto("TDESCRICAO", QString::fromUtf8(nome)), inteiro("NCHESTOQUE", estoque)};
        if (pai)
            campos.append(inteiro("NCHSUBESTOQUE_PAI", pai));
        return inserir(*m_servidor, "TBD_Subestoques", campos);
    };
    m_salao = subestoque("Salão", m_loja, 0);
    m_prateleira = subestoque("Prateleira", m_loja, m_salao);
    // Doca comes before Canto although it belongs to the other stock, because Canto needs its key
    // as parent.
    m_doca = subestoque("Doca", m_deposito, 0);
    m_canto = subestoque("Canto", m_loja, m_doca);
    m_caneta = inserir(*m_servidor, "TBD_Produtos", {texto("TDESCRICAO", QStringLiteral("Caneta do teste")),
                                         texto("TCODIGO_BARRAS", QStringLiteral("7890000000017"))});
    m_lapis = inserir(*m_servidor, "TBD_Produtos", {texto("TDESCRICAO", QStringLiteral("Lápis do teste"))});
    // A bar code that looks like a piece of SQL, stored as plain data: codigoDeBarrasEhSoUmValor
    // later looks it up and expects exactly this product.
    QVERIFY(inserir(*m_servidor, "TBD_Produtos", {texto("TDESCRICAO", QStringLiteral("Produto de código estranho")),
                                     texto("TCODIGO_BARRAS", QStringLiteral("1' OR 1=1 --"))}));
    // A key of 0 means the insert gave no row; stopping here keeps the later tests from running
    // with missing records.
    QVERIFY(m_salao && m_prateleira && m_doca && m_canto && m_caneta && m_lapis);
}

// The direct connection goes first, while the server it shares the database with is still up.
// After a skipped pass both pointers are null and the resets do nothing.
void TesteEstoque::cleanupTestCase()
{
    m_direto.reset();
    m_servidor.reset();
}

void TesteEstoque::subestoquesDeUmEstoqueOuDeTodos_data()
{
    QTest::addColumn<bool>("daLoja");
    QTest::newRow("um estoque") << true;
    QTest::newRow("todos (0)") << false;
}

// ESTOQUE 0 lists every stock's sub-stocks; a stock, its own with their
// parents (a parent of another stock stays a key the tree will not find).
void TesteEstoque::subestoquesDeUmEstoqueOuDeTodos()
{
    QFETCH(bool, daLoja);
    const ConjuntoDados lista =
        ler(*m_servidor, QStringLiteral("TBD_Subestoques.SQLListaSubestoques"), {inteiro("ESTOQUE", daLoja ? m_loja : 0)});
    // Maps each sub-stock to its parent. A null parent converts to 0, so 0 stands for the top of a
    // tree.
    QHash<qint64, qint64> paiDe;
    for (int i = 0; i < lista.linhas.size(); ++i) {
        QVERIFY(!valor(lista, i, "DESCRICAO").toString().isEmpty());
        paiDe.insert(valor(lista, i, "CHAVE").toLongLong(), valor(lista, i, "PAI").toLongLong());
    }
    // The default of -1 tells a sub-stock missing from the list apart from one listed with no
    // parent. The next two need no such default, since the parent they expect is never 0.
    QCOMPARE(paiDe.value(m_salao, -1), 0);
    QCOMPARE(paiDe.value(m_prateleira), m_salao);
    QCOMPARE(paiDe.value(m_canto), m_doca);
    // In the shop's own list Canto names Doca as its parent while Doca itself is absent; only the
    // list of all stocks holds both.
    QCOMPARE(paiDe.contains(m_doca), !daLoja);
    // The shop owns three: Salão, Prateleira and Canto. This suite makes four in all, so more than
    // four shows that the full list also reaches stocks it did not create.
    if (daLoja)
        QCOMPARE(paiDe.size(), 3);
    else
        QVERIFY(paiDe.size() > 4);
}

// A balance moves only through the server's movements: nobody writes it
// through the protocol, not even Master.
void TesteEstoque::saldosSoPeloServidor()
{
    ClienteHttp m = master(*m_servidor);
    const auto r = m.put(alvo("InserirDados"), delta("TBD_ProdutosSubestoques", {inteiro("NCHPRODUTO", m_caneta),
                                                                                 inteiro("NCHSUBESTOQUE", m_salao),
                                                                                 {QStringLiteral("NQUANTIDADE"), tdpExtended, 0, 5.0}}));
    QCOMPARE(r.status, 403);
    // The refusal must also leave nothing behind. The count covers every sub-stock, which holds
    // only while no inventory with the pen has been finished.
    QCOMPARE(m_direto->valor(QStringLiteral("SELECT COUNT(*) FROM TPRODUTOS_SUBESTOQUES WHERE NCHPRODUTO = :P"),
                             {{QStringLiteral("P"), m_caneta}})
                 .toInt(),
             0);
}

// Follows one inventory from its first count to its closing, then a second one over the balances
// the first left. Counts add up inside an inventory, but finishing sets the balance to the counted
// total instead of adding to it.
void TesteEstoque::inventarioFinalizadoDefineOsSaldos()
{
    const qint64 inventario = novoInventario(m_loja);
    // Two scans and a correction of the same product and sub-stock add up.
    const auto primeira = contar(inventario, m_caneta, m_prateleira, QStringLiteral("3"));
    QCOMPARE(primeira.status, 200);
    // The key of the counted row. The next two counts must answer this same key, which shows that
    // they changed the row instead of adding another.
    const qint64 linha = primeira.resultado().toInteger();
    QVERIFY(linha > 0);
    QCOMPARE(contar(inventario, m_caneta, m_prateleira, QStringLiteral("2.5")).resultado().toInteger(), linha);
    QCOMPARE(contar(inventario, m_caneta, m_prateleira, QStringLiteral("-0.5")).resultado().toInteger(), linha);
    QVERIFY(contar(inventario, m_lapis, m_salao, QStringLiteral("7")).resultado().toInteger() > linha);
    const ConjuntoDados contados =
        ler(*m_servidor, QStringLiteral("TBD_ProdutosInventario.SQLProdutosInventario"), {inteiro("INVENTARIO", inventario)});
    QCOMPARE(contados.linhas.size(), 2);
    // 3 + 2.5 - 0.5 = 5. Row 0 is expected to be the pen's, so this also depends on the order in
    // which the query lists the products.
    QCOMPARE(valor(contados, 0, "NQUANTIDADE_CONTADA").toDouble(), 5.0);
    QCOMPARE(valor(contados, 0, "SUBESTOQUE").toString(), QStringLiteral("Prateleira"));

    const auto fim = master(*m_servidor).get(metodo("TdmServerInventario/FinalizarInventario", {n(inventario)}));
    QCOMPARE(fim.status, 200);
    QCOMPARE(fim.resultado(), QJsonValue(true));
    // Reads the balance from the table itself. A missing row would read as 0, and none of the
    // balances expected below is 0.
    const auto saldo = [&](qint64 produto, qint64 subestoque) {
        return m_direto
            ->valor(QStringLiteral("SELECT NQUANTIDADE FROM TPRODUTOS_SUBESTOQUES WHERE NCHPRODUTO = :P AND NCHSUBESTOQUE = :S"),
                    {{QStringLiteral("P"), produto}, {QStringLiteral("S"), subestoque}})
            .toDouble();
    };
    QCOMPARE(saldo(m_caneta, m_prateleira), 5.0);
    QCOMPARE(saldo(m_lapis, m_salao), 7.0);
    // Each balance has the movement of the inventory behind it.
    QCOMPARE(m_direto
                 ->valor(QStringLiteral("SELECT COUNT(*) FROM TMOVIMENTACOES_ESTOQUE WHERE NORIGEM_DOCUMENTO = 11 "
                                        "AND NDOCUMENTO = :I AND NSALDO_ANTERIOR = 0"),
                         {{QStringLiteral("I"), inventario}})
                 .toInt(),
             2);
    // The counts never sent who finished the inventory or when; both fields must have been filled
    // in by the finishing call.
    const ConjuntoDados gravado = ler(*m_servidor, QStringLiteral("TBD_Inventarios.SQLCadastro"), {inteiro("CHAVE", inventario)});
    QVERIFY(!valor(gravado, 0, "NCHUSUARIO_TERMINO_INVENTARIO").isNull());
    QVERIFY(!valor(gravado, 0, "DDHTERMINO_INVENTARIO").isNull());

    // Closed: no more counts, no second finish, no change.
    const auto depois = contar(inventario, m_caneta, m_prateleira, QStringLiteral("1"));
    QCOMPARE(depois.status, 409);
    QVERIFY2(erroDe(depois).contains(QStringLiteral("finalizado")), qPrintable(erroDe(depois)));
    QCOMPARE(master(*m_servidor).get(metodo("TdmServerInventario/FinalizarInventario", {n(inventario)})).status, 409);
    QCOMPARE(master(*m_servidor)
                 .post(alvo("AtualizarDados", {n(inventario)}),
                       delta("TBD_Inventarios", {inteiro("CHAVE", inventario), texto("TDESCRICAO", QStringLiteral("Outra"))}))
                 .status,
             409);
    // The refused count of 1 and the refused second finish must not have moved anything.
    QCOMPARE(saldo(m_caneta, m_prateleira), 5.0);

    // A later inventory counts from there: its movement starts at 5.
    const qint64 segundo = novoInventario(m_loja);
    QVERIFY(contar(segundo, m_caneta, m_prateleira, QStringLiteral("4")).resultado().toInteger() > 0);
    QCOMPARE(master(*m_servidor).get(metodo("TdmServerInventario/FinalizarInventario", {n(segundo)})).resultado(), QJsonValue(true));
    // The balance becomes 4, not 5 + 4 = 9. The movement checked next carries the difference, 4 -
    // 5 = -1, with 5 as the balance before it.
    QCOMPARE(saldo(m_caneta, m_prateleira), 4.0);
    QCOMPARE(m_direto
                 ->valor(QStringLiteral("SELECT NQUANTIDADE FROM TMOVIMENTACOES_ESTOQUE WHERE NDOCUMENTO = :I "
                                        "AND NORIGEM_DOCUMENTO = 11 AND NSALDO_ANTERIOR = 5"),
                         {{QStringLiteral("I"), segundo}})
                 .toDouble(),
             -1.0);
}

// Two kinds of refusal: an unknown product or a quantity of zero is answered normally with key 0,
// while the other cases are HTTP errors. `resposta` is compared only for status 200, so in the
// error rows it is just a filler.
void TesteEstoque::contagemRecusada_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("resposta");
    QTest::newRow("produto que não existe") << "produto" << 200 << qint64(0);
    QTest::newRow("quantidade zero") << "zero" << 200 << qint64(0);
    QTest::newRow("subestoque de outro estoque") << "outroEstoque" << 409 << qint64(0);
    QTest::newRow("quantidade com vírgula") << "virgula" << 400 << qint64(0);
    QTest::newRow("quantidade que não é número") << "texto" << 400 << qint64(0);
    QTest::newRow("inventário que não existe") << "inventario" << 404 << qint64(0);
}

// Nothing counted leaves the inventory without rows.
void TesteEstoque::contagemRecusada()
{
    QFETCH(QString, caso);
    QFETCH(int, status);
    QFETCH(qint64, resposta);
    // Each case starts from a count that would be accepted, one pen in Salão of an open inventory
    // of the shop, and changes a single argument, so the refusal can only come from that argument.
    const qint64 inventario = novoInventario(m_loja);
    qint64 produto = m_caneta;
    qint64 subestoque = m_salao;
    QString quantidade = QStringLiteral("1");
    // Kept apart from `inventario` so that the case of the unknown inventory changes only where
    // the count is sent; the row check at the end still looks at the inventory that exists.
    qint64 alvoInventario = inventario;
    if (caso == u"produto")
        produto = 999999;
    else if (caso == u"zero")
        quantidade = QStringLiteral("0");
    else if (caso == u"outroEstoque")
        subestoque = m_doca;
    else if (caso == u"virgula")
        quantidade = QStringLiteral("1,5");
    else if (caso == u"texto")
        quantidade = QStringLiteral("um");
    else if (caso == u"inventario")
        alvoInventario = 999999;
    const auto r = contar(alvoInventario, produto, subestoque, quantidade);
    QCOMPARE(r.status, status);
    if (status == 200)
        QCOMPARE(r.resultado().toInteger(), resposta);
    else
        QVERIFY(!erroDe(r).isEmpty());
    QCOMPARE(m_direto->valor(QStringLiteral("SELECT COUNT(*) FROM TPRODUTOS_INVENTARIO WHERE NCHINVENTARIO = :I"),
                             {{QStringLiteral("I"), inventario}})
                 .toInt(),
             0);
}

void TesteEstoque::codigoDeBarrasEhSoUmValor_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<int>("encontrados");
    // The first code belongs to the pen made in initTestCase and the second to no product there.
    QTest::newRow("código cadastrado") << "7890000000017" << 1;
    QTest::newRow("código que ninguém tem") << "7890000000024" << 0;
    QTest::newRow("texto hostil") << "' OR '1'='1" << 0;
    QTest::newRow("código hostil cadastrado") << "1' OR 1=1 --" << 1;
    // With a pattern match this would find every product that has a code; an exact comparison
    // finds none.
    QTest::newRow("curinga") << "%" << 0;
    QTest::newRow("vazio") << "" << 0;
}

// The scanned text is compared whole, as a bound value.
void TesteEstoque::codigoDeBarrasEhSoUmValor()
{
    QFETCH(QString, codigo);
    QFETCH(int, encontrados);
    const ConjuntoDados achados =
        ler(*m_servidor, QStringLiteral("TBD_Produtos.SQLLocalizaProdutoPorCodigoBarras"), {texto("CODIGO_BARRAS", codigo)});
    QCOMPARE(achados.linhas.size(), encontrados);
    // The number of rows alone would not show that the right product came back, so each row must
    // also carry the very text that was looked up.
    for (int i = 0; i < achados.linhas.size(); ++i)
        QCOMPARE(valor(achados, i, "TCODIGO_BARRAS").toString(), codigo);
}

// The price rows carry the sale price the server computed on each write.
void TesteEstoque::precoCalculadoAoGravar()
{
    const qint64 tabela = inserir(*m_servidor, "TBD_TabelasPrecos", {texto("TDESCRICAO", QStringLiteral("Tabela do teste"))});
    const auto real = [](const char *nome, double v) { return ValorTipado{QString::fromLatin1(nome), tdpExtended, 0, v}; };
    // The first write uses kind 0 for both profit and discount. The base is then the purchase
    // value, 10; a profit of 50% makes 15; a discount of 10% of that is 1.5, leaving 13.5.
    const qint64 preco = inserir(*m_servidor, "TBD_TabelaPrecoProduto",
                                 {inteiro("NCHTABELA_PRECO", tabela), inteiro("NCHPRODUTO", m_lapis),
                                  inteiro("NTIPO_LUCRO", 0), real("NLUCRO", 50), inteiro("NTIPO_DESCONTO", 0),
                                  real("NDESCONTO", 10), real("NVALOR_COMPRA", 10), real("NVALOR_CUSTO", 4)});
    QVERIFY(preco > 0);
    // Reads the four computed figures as text. QString::number keeps up to six significant digits,
    // so 13.5 compares as "13.5" without rounding noise. Row 0 is enough because the pencil gets
    // its single price in this test.
    const auto lido = [&] {
        const ConjuntoDados p =
            ler(*m_servidor, QStringLiteral("TBD_TabelaPrecoProduto.SQLPrecosVendaProduto"), {inteiro("PRODUTO", m_lapis)});
        QStringList valores;
        for (const char *campo : {"BASE_CALCULO", "VALOR_VENDA", "VALOR_DESCONTO", "VALOR_TOTAL"})
            valores.append(QString::number(valor(p, 0, campo).toDouble()));
        return valores;
    };
    QCOMPARE(lido(), (QStringList{"10", "15", "1.5", "13.5"}));
    // A change of the kind computes it again, over the cost now.
    ClienteHttp m = master(*m_servidor);
    // Only the changed fields are sent; the profit of 50 and the cost of 4 come from the stored
    // row. Kind 1 takes the cost as base, so 4 plus 50% is 6, and kind 1 of discount is an amount
    // instead of a percentage: 6 - 0.5 = 5.5.
    QCOMPARE(m.post(alvo("AtualizarDados", {n(preco)}),
                    delta("TBD_TabelaPrecoProduto", {inteiro("CHAVE", preco), inteiro("NTIPO_LUCRO", 1),
                                                     inteiro("NTIPO_DESCONTO", 1), real("NDESCONTO", 0.5)}))
                 .status,
             200);
    QCOMPARE(lido(), (QStringList{"4", "6", "0.5", "5.5"}));
}

void TesteEstoque::operacoesFiscaisVinculadasTodasOuNenhuma()
{
    const qint64 operacao1 = inserir(*m_servidor, "TBD_OperacoesFiscais", {inteiro("NORIGEM_MERCADORIA", 0)});
    const qint64 operacao2 = inserir(*m_servidor, "TBD_OperacoesFiscais", {inteiro("NORIGEM_MERCADORIA", 1)});
    // The operations go as one string argument holding a compact JSON array, after the product's
    // key, and not as an array inside the parameters.
    const auto vincular = [&](const QJsonArray &operacoes) {
        return master(*m_servidor).post(metodo("TdmServerFiscal/VincularOperacaoFiscalProduto", {}),
                             parametrosPost({m_lapis, QString::fromUtf8(QJsonDocument(operacoes).toJson(QJsonDocument::Compact))}));
    };
    const auto vinculadas = [&] {
        const ConjuntoDados v =
            ler(*m_servidor, QStringLiteral("TBD_OperacoesFiscais.SQLOperacoesFiscaisProduto"), {inteiro("PRODUTO", m_lapis)});
        QList<qint64> chaves;
        for (int i = 0; i < v.linhas.size(); ++i)
            chaves.append(valor(v, i, "NCHOPERACAO_FISCAL").toLongLong());
        return chaves;
    };
    // An unknown operation refuses the whole list.
    const auto recusado = vincular({operacao1, 999999});
    QCOMPARE(recusado.status, 404);
    // The first operation of the refused list exists, so an empty result shows that it was not
    // linked before the unknown one was found.
    QCOMPARE(vinculadas(), QList<qint64>());
    // The first operation is listed twice but must be linked once.
    QCOMPARE(vincular({operacao1, operacao2, operacao1}).resultado(), QJsonValue(true));
    QCOMPARE(vinculadas(), (QList<qint64>{operacao1, operacao2}));
    // Linking again adds nothing; an empty list is nothing to link.
    QCOMPARE(vincular({operacao2}).status, 200);
    QCOMPARE(vincular({}).status, 200);
    QCOMPARE(vinculadas().size(), 2);
    // An element that is text instead of a key is refused as a malformed request, unlike the
    // unknown key above, which gives 404.
    QCOMPARE(vincular({QStringLiteral("1; DROP TABLE TPRODUTOS")}).status, 400);
    // The search offers to add only what is not linked yet.
    const ConjuntoDados livres = ler(*m_servidor, QStringLiteral("TBD_OperacoesFiscais.SQLPesquisa"),
                                       {inteiro("PRODUTO", m_lapis), logico("ADICIONAR", true),
                                        texto("PESQUISA", QStringLiteral("O.CHAVE >= '%1'").arg(operacao1))});
    // The condition in PESQUISA narrows the search to keys from operacao1 on, leaving out older
    // operations that are not linked. What remains are the two made here, both linked by now, so
    // there is nothing to offer.
    QCOMPARE(livres.linhas.size(), 0);
    // A linked operation is not deleted.
    QCOMPARE(master(*m_servidor).del(alvo("ExcluirDados", {QStringLiteral("TBD_OperacoesFiscais"), n(operacao1)})).status, 409);
}

void TesteEstoque::etiquetasImpressasRegistradas()
{
    // The arguments are the product, the number of labels and the sub-stock. The sum read below is
    // exact because no other test prints labels for the pen.
    const auto imprimir = [&](qint64 quantidade) {
        return master(*m_servidor).get(
            metodo("TdmServerEstoque/ControlarImpressaoEtiquetas", {n(m_caneta), n(quantidade), n(m_prateleira)}));
    };
    QCOMPARE(imprimir(3).resultado(), QJsonValue(true));
    QCOMPARE(imprimir(0).status, 400);
    QCOMPARE(m_direto
                 ->valor(QStringLiteral("SELECT SUM(NQUANTIDADE) FROM TETIQUETAS_IMPRESSAS WHERE NCHPRODUTO = :P"),
                         {{QStringLiteral("P"), m_caneta}})
                 .toInt(),
             3);
}

// Rights belong to the group, so the order is fixed: the group, its row of stock rights, the user
// in that group and then the password. The client returned logs in as the new user, not as Master.
ClienteHttp TesteEstoque::novoUsuario(const QStringList &chaves)
{
    const QString login = QStringLiteral("estoque%1").arg(++m_usuarios);
    const QString senha = QStringLiteral("Esto#123");
    const qint64 grupo = inserir(*m_servidor, "TBD_GruposPermissoes", {texto("TDESCRICAO", QStringLiteral("Grupo ") + login)});
    QList<ValorTipado> permissoes{inteiro("NCHGRUPOPERMISSOES", grupo)};
    // Each key is the name of a boolean field of the rights row. An empty list still makes the
    // row, only with no right set in it.
    for (const QString &c : chaves)
        permissoes.append({c, tdpBoolean, 0, 1});
    inserir(*m_servidor, "TBD_PermissoesEstoque", permissoes);
    const qint64 usuario = inserir(*m_servidor, "TBD_Usuario", {texto("TDESCRICAO", login), logico("LATIVO", true),
                                                   inteiro("NCHGRUPOPERMISSOES", grupo)});
    ClienteHttp m = master(*m_servidor);
    // The user was inserted without a password, so the current one is passed empty.
    definirSenha(m, usuario, {}, senha);
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), login, senha);
}

// `conta` tells whether the rights in `chaves` are enough to count and to finish; the right over
// products alone is not.
void TesteEstoque::direitosDoInventario_data()
{
    QTest::addColumn<QStringList>("chaves");
    QTest::addColumn<bool>("conta");
    QTest::newRow("inventários") << QStringList{"LINVENTARIOS_ACESSAR"} << true;
    QTest::newRow("só produtos") << QStringList{"LPRODUTOS_ACESSAR"} << false;
    QTest::newRow("nenhuma") << QStringList{} << false;
}

// Who opens the inventories counts and finishes them, and only that user;
// nobody writes a counted row or the end of an inventory by hand.
void TesteEstoque::direitosDoInventario()
{
    QFETCH(QStringList, chaves);
    QFETCH(bool, conta);
    ClienteHttp u = novoUsuario(chaves);
    // Made through the server's helper and not through `u`, so that a user without rights is
    // refused for the call itself and not for lack of an inventory.
    const qint64 inventario = novoInventario(m_loja);
    const auto contado = u.get(metodo("TdmServerInventario/ContarProdutoInventario",
                                      {n(inventario), n(m_caneta), n(m_salao), QStringLiteral("1")}));
    QCOMPARE(contado.status, conta ? 200 : 403);
    QCOMPARE(u.get(metodo("TdmServerInventario/FinalizarInventario", {n(inventario)})).status, conta ? 200 : 403);
    // Refused for all three groups, even the one that has just counted: rows of an inventory come
    // from the counting call, not from a plain insert.
    QCOMPARE(u.put(alvo("InserirDados"), delta("TBD_ProdutosInventario", {inteiro("NCHINVENTARIO", inventario),
                                                                          inteiro("NCHPRODUTO", m_lapis),
                                                                          inteiro("NCHSUBESTOQUE", m_salao)}))
                 .status,
             403);
    // A fresh inventory is needed because the allowed user has already finished the first one, and
    // a change to a finished inventory answers 409, which would hide the 403 expected here.
    const qint64 outro = novoInventario(m_loja);
    const auto termino = u.post(alvo("AtualizarDados", {n(outro)}),
                                delta("TBD_Inventarios", {inteiro("CHAVE", outro), inteiro("NCHUSUARIO_TERMINO_INVENTARIO", 1)}));
    QCOMPARE(termino.status, 403);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // qExec returns the number of failed tests, and the sum of both passes is the exit code, so 0
    // means that neither failed. A skipped PostgreSQL pass adds nothing to it.
    int falhas = 0;
    {
        // The inner block destroys the SQLite object, with its server and temporary folder, before
        // the second pass begins.
        TesteEstoque sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // Without the variable the pass still runs, as "-", so the report shows it as skipped instead
    // of leaving it out.
    TesteEstoque postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_estoque.moc"
