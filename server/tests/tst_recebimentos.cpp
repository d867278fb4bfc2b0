/*
 * Drives goods receipts over HTTP against a server it starts itself, then checks the result both
 * through the server's own queries and by SQL on the same database. Set-up inserts one stock
 * location, one supplier and two products, whose keys the tests share; receipts pile up in the
 * database as the tests run, so stock and whole tables are compared before and after. Test order
 * matters in one place: the unknown-product test counts on the sample invoice having been imported
 * already. The whole class runs twice, once per database.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include "conjuntodados.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Reads a test document as UTF-8 text. A file that can't be opened gives a warning and an empty
// string, so the caller carries on and its own checks have to notice.
QString fixture(const char *arquivo)
{
    QFile f(QFINDTESTDATA(QStringLiteral("dados/") + QLatin1String(arquivo)));
    if (!f.open(QIODevice::ReadOnly))
        qWarning() << "sem a fixture" << arquivo;
    return QString::fromUtf8(f.readAll());
}

} // namespace

// Goods receipts through the protocol, against a real orvik-server: the
// amounts the server keeps, finalizing as one step that posts the payables
// and moves the goods once, and the receipt made from the supplier's NF-e
// XML. The same suite runs on SQLite and, when ORVIK_TEST_POSTGRES_URL is
// set, on PostgreSQL.
class TesteRecebimentos final : public QObject
{
    Q_OBJECT

public:
    explicit TesteRecebimentos(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    void totaisDoItem_data();
    void totaisDoItem();
    void descontoDoRecebimentoRepartido();
    void finalizarUmaVez();
    void parcelasQueNaoSomamRecusadas();
    void clienteNaoFinalizaNemAlteraFinalizado();
    void importarXML();
    void xmlComEntidadeExternaRecusado();
    void xmlDeProdutoDesconhecidoNaoGravaNada();

private:
    // A result that works for successes and refusals alike: the method's own value on HTTP 200,
    // otherwise the text "HTTP 409" or whatever the status was.
    QJsonValue chamar(const char *metodo, const QStringList &argumentos);
    QJsonValue importar(const QString &xml);
    qint64 novoRecebimento();
    qint64 novoItem(qint64 recebimento, qint64 produto, double unitario, double quantidade, double desconto,
                    qint64 subestoque);
    // A payables condition document of these installments, linked to the receipt.
    void vincularCondicao(qint64 recebimento, const QList<double> &parcelas);
    ConjuntoDados recebimento(qint64 chave);
    ConjuntoDados itens(qint64 recebimento);
    double saldo(qint64 produto);
    int contasPagar(qint64 recebimento);
    int contar(const char *tabela);

    // Selects the pass: empty means an SQLite file in m_pasta, "-" means skip everything, and
    // other text is the PostgreSQL database to use.
    QString m_postgres;
    // Declared before the server and the direct connection, so it is destroyed after them and the
    // SQLite file's folder outlives both.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    std::unique_ptr<BancoDireto> m_direto;
    // Keys filled by initTestCase. Zero means the record was not created, and set-up fails on it.
    qint64 m_subestoque = 0;
    qint64 m_fornecedor = 0;
    qint64 m_caderno = 0;
    qint64 m_caneta = 0;
};

// Folding the status into the returned value lets one QCOMPARE tell a method that answered false
// from a request the server rejected.
QJsonValue TesteRecebimentos::chamar(const char *metodo, const QStringList &argumentos)
{
    const auto r = master(*m_servidor).get(ClienteHttp::alvo(QStringLiteral("TdmServerRecebimentoProdutos/") + QLatin1String(metodo),
                                                  argumentos));
    if (r.status != 200)
        return QJsonValue(QStringLiteral("HTTP %1").arg(r.status));
    return r.resultado();
}

// The XML travels in the POST body, while chamar puts its arguments in the request target. The
// result is the key of the new receipt, or 0 when nothing was imported.
QJsonValue TesteRecebimentos::importar(const QString &xml)
{
    const auto r = master(*m_servidor).post(ClienteHttp::alvo(QStringLiteral("TdmServerRecebimentoProdutos/ImportarXML")),
                                 parametrosPost({1, xml}));
    if (r.status != 200)
        return QJsonValue(QStringLiteral("HTTP %1").arg(r.status));
    return r.resultado();
}

// The receipt belongs to the shared supplier and starts without items or payment condition; the
// tests add those as they need them.
qint64 TesteRecebimentos::novoRecebimento()
{
    return inserir(*m_servidor, "TBD_RecebimentoProdutos",
                   {inteiro("NCHFORNECEDOR", m_fornecedor), texto("TDESCRICAO", QStringLiteral("Distribuidora"))});
}

// Passing 0 as sub-stock leaves the field out, so the item depends on the default sub-stock in the
// stock settings when the receipt is finalized. Returns the new item's key, or 0 when the server
// refuses the insert.
qint64 TesteRecebimentos::novoItem(qint64 recebimento, qint64 produto, double unitario, double quantidade,
                                   double desconto, qint64 subestoque)
{
    QList<ValorTipado> campos{inteiro("NCHRECEBIMENTO_PRODUTOS", recebimento), inteiro("NCHPRODUTO", produto),
                              texto("TDESCRICAO", QStringLiteral("Item")), numero("NVALOR_UNITARIO", unitario),
                              numero("NQUANTIDADE", quantidade), numero("NVALOR_DESCONTO", desconto)};
    if (subestoque)
        campos.append(inteiro("NCHSUBESTOQUE", subestoque));
    return inserir(*m_servidor, "TBD_ItensRecebimentoProdutos", campos);
}

// The document's value is the sum of the installments, not the receipt's total, so a test can link
// a condition that disagrees with the receipt. A failed check in here returns from this helper
// alone: the test is marked as failed but its remaining lines still run.
void TesteRecebimentos::vincularCondicao(qint64 recebimento, const QList<double> &parcelas)
{
    double total = 0;
    for (double p : parcelas)
        total += p;
    const qint64 documento = inserir(*m_servidor, "TBD_CondicaoPagamentoDocumento",
                                     {inteiro("NTIPO_CONDICAO", 2), inteiro("NQTD_PARCELAS", parcelas.size()),
                                      numero("NVALOR", total), numero("NVALORTOTAL", total)});
    // Installments are numbered from 1 and carry the document's key, so the document has to be
    // inserted first.
    for (int i = 0; i < parcelas.size(); ++i)
        QVERIFY(inserir(*m_servidor, "TBD_ParcelasCondicaoPagamentoDoc",
                        {inteiro("NCHCOND_PAGAMENTO_DOC", documento), inteiro("NPARCELA", i + 1),
                         numero("NVALOR", parcelas[i]), numero("NVALORTOTAL", parcelas[i])}));
    QCOMPARE(chamar("VincularCondicaoPagamento", {n(recebimento), n(documento)}), QJsonValue(true));
}

// Each call queries the server again. A ConjuntoDados kept in a variable is a snapshot and won't
// show later changes.
ConjuntoDados TesteRecebimentos::recebimento(qint64 chave)
{
    ClienteHttp m = master(*m_servidor);
    return lerConsulta(m, QStringLiteral("TBD_RecebimentoProdutos.SQLCadastro"), {inteiro("CHAVE", chave)});
}

// Tests read the rows by position and expect them in the order the items were added.
ConjuntoDados TesteRecebimentos::itens(qint64 recebimento)
{
    ClienteHttp m = master(*m_servidor);
    return lerConsulta(m, QStringLiteral("TBD_ItensRecebimentoProdutos.SQLListaItensRecebimento"),
                       {inteiro("RECEBIMENTO", recebimento)});
}

// Adds up the product over all sub-stocks, reading the table directly so that the check doesn't
// rest on the server's own report. COALESCE turns "no rows yet" into 0.
double TesteRecebimentos::saldo(qint64 produto)
{
    return m_direto
        ->valor(QStringLiteral("SELECT COALESCE(SUM(NQUANTIDADE), 0) FROM TPRODUTOS_SUBESTOQUES WHERE NCHPRODUTO = :P"),
                {{QStringLiteral("P"), produto}})
        .toDouble();
}

// Counts one row per installment posted. Origin type 14 together with the receipt's key is the
// same pair that finalizarUmaVez hands to LancarDocumentoFinanceiro.
int TesteRecebimentos::contasPagar(qint64 recebimento)
{
    return m_direto
        ->valor(QStringLiteral("SELECT COUNT(*) FROM TCONTASPAGAR WHERE NTIPODOCORIGEM = 14 AND NDOCORIGEM = :R"),
                {{QStringLiteral("R"), recebimento}})
        .toInt();
}

// A table name can't be a bound parameter, so it is put into the SQL text; callers pass fixed
// names.
int TesteRecebimentos::contar(const char *tabela)
{
    return m_direto->valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela)), {}).toInt();
}

void TesteRecebimentos::initTestCase()
{
    // A skip in initTestCase skips all the tests of this pass, and it comes before a server is
    // started.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    // The same string later opens the direct connection, which is what makes both sides look at
    // one database.
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("recebimentos.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    m_direto = std::make_unique<BancoDireto>(opcoes.banco, QStringLiteral("recebimentos"));

    // Order matters: the sub-stock refers to the stock, and the pen further down refers to the
    // supplier.
    const qint64 estoque = inserir(*m_servidor, "TBD_Estoques", {texto("TDESCRICAO", QStringLiteral("Depósito das compras"))});
    m_subestoque = inserir(*m_servidor, "TBD_Subestoques", {texto("TDESCRICAO", QStringLiteral("Prateleira")), inteiro("NCHESTOQUE", estoque)});
    // The CNPJ is stored with punctuation while the invoice XML carries bare digits
    // (45723174000110), so the import has to match the two forms.
    m_fornecedor = inserir(*m_servidor, "TBD_CadastroEntidade", {texto("TDESCRICAO", QStringLiteral("Distribuidora Fictícia")),
                                                    texto("TCPF_CNPJ", QStringLiteral("45.723.174/0001-10"))});
    // The notebook is given a barcode and no supplier code; the pen is the reverse. Each product
    // can thus be found in one way, and the import test covers both lookups.
    m_caderno = inserir(*m_servidor, "TBD_Produtos", {texto("TDESCRICAO", QStringLiteral("Caderno")),
                                         texto("TCODIGO_BARRAS", QStringLiteral("7891000100103"))});
    m_caneta = inserir(*m_servidor, "TBD_Produtos", {texto("TDESCRICAO", QStringLiteral("Caneta azul")),
                                        texto("TCODIGO_PRODUTO", QStringLiteral("FORN-22")),
                                        inteiro("NCHFORNECEDOR", m_fornecedor)});
    // Default sub-stock for items that name none. finalizarUmaVez clears it and puts it back.
    m_direto->executar(QStringLiteral("UPDATE TCONFIGURACOES_ESTOQUES SET NCHSUBESTOQUE_PADRAO = :S"),
                       {{QStringLiteral("S"), m_subestoque}});
    QVERIFY(m_subestoque && m_fornecedor && m_caderno && m_caneta);
}

void TesteRecebimentos::cleanupTestCase()
{
    // The direct connection is closed before the server that shares its database goes away. After
    // a skipped set-up both pointers are empty and reset does nothing.
    m_direto.reset();
    m_servidor.reset();
}

// Totals are whole cents, which avoids comparing fractions.
void TesteRecebimentos::totaisDoItem_data()
{
    QTest::addColumn<double>("unitario");
    QTest::addColumn<double>("quantidade");
    QTest::addColumn<double>("desconto");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<double>("percentual");
    // Gross 10 x 3 = 30.00, less 3.00 gives 27.00, and 3.00 of 30.00 is 10 %.
    QTest::newRow("10 x 3 com 3,00") << 10.0 << 3.0 << 3.0 << qint64(2700) << 10.0;
    // With a gross of zero the percentage has no divisor; the expected answer is 0.
    QTest::newRow("bruto zero") << 0.0 << 3.0 << 0.0 << qint64(0) << 0.0;
    // 0.335 x 3 = 1.005, expected as 1.01. The double nearest to 1.005 lies slightly below it, so
    // plainly rounding that binary value would give 1.00.
    QTest::newRow("meio centavo para cima") << 0.335 << 3.0 << 0.0 << qint64(101) << 0.0;
}

// An item's total and discount percentage as the server keeps them.
void TesteRecebimentos::totaisDoItem()
{
    QFETCH(double, unitario);
    QFETCH(double, quantidade);
    QFETCH(double, desconto);
    QFETCH(qint64, total);
    QFETCH(double, percentual);
    // A fresh receipt for each data row, so that its header total can be compared with this one
    // item.
    const qint64 r = novoRecebimento();
    QVERIFY(novoItem(r, m_caderno, unitario, quantidade, desconto, m_subestoque) > 0);
    const ConjuntoDados i = itens(r);
    QCOMPARE(i.linhas.size(), 1);
    QCOMPARE(centavos(valorCampo(i, 0, QStringLiteral("NVALOR_TOTAL"))), total);
    QCOMPARE(valorCampo(i, 0, QStringLiteral("NPERC_DESCONTO")).toDouble(), percentual);
    // The header follows the item at once, without a separate call to recalculate it.
    QCOMPARE(centavos(valorCampo(recebimento(r), 0, QStringLiteral("NVALOR_TOTAL"))), total);
}

// 10 % of a receipt of 30,00 and 70,00 is 3,00 and 7,00 on the items; a
// value discount over what the items hold is refused.
void TesteRecebimentos::descontoDoRecebimentoRepartido()
{
    const qint64 r = novoRecebimento();
    novoItem(r, m_caderno, 10, 3, 0, m_subestoque);
    novoItem(r, m_caneta, 7, 10, 0, m_subestoque);
    // The second argument chooses the kind of discount: "0" applies the number as a percentage,
    // "1" as an amount.
    QCOMPARE(chamar("AplicarDescontoRecebimento", {n(r), QStringLiteral("0"), QStringLiteral("10")}), QJsonValue(true));
    const ConjuntoDados i = itens(r);
    QCOMPARE(centavos(valorCampo(i, 0, QStringLiteral("NVALOR_DESCONTO_RECEBIMENTO"))), 300);
    QCOMPARE(centavos(valorCampo(i, 1, QStringLiteral("NVALOR_DESCONTO_RECEBIMENTO"))), 700);
    QCOMPARE(centavos(valorCampo(recebimento(r), 0, QStringLiteral("NVALOR_TOTAL"))), 9000);
    // One cent more than the 100.00 the items add up to.
    QCOMPARE(chamar("AplicarDescontoRecebimento", {n(r), QStringLiteral("1"), QStringLiteral("100.01")}),
             QJsonValue(false));
    // The new discount replaces the earlier 10 % instead of adding to it: 100.00 - 25.00 = 75.00,
    // not 90.00 - 25.00 = 65.00.
    QCOMPARE(chamar("AplicarDescontoRecebimento", {n(r), QStringLiteral("1"), QStringLiteral("25")}), QJsonValue(true));
    const ConjuntoDados cabecalho = recebimento(r);
    QCOMPARE(centavos(valorCampo(cabecalho, 0, QStringLiteral("NVALOR_TOTAL"))), 7500);
    QCOMPARE(valorCampo(cabecalho, 0, QStringLiteral("NPERC_DESCONTO")).toDouble(), 25.0);
}

// Finalizing posts the payables and moves the goods once: a failure after
// the posting (no sub-stock to receive into) leaves neither payables nor
// stock and the receipt open; a second finalizing is refused.
void TesteRecebimentos::finalizarUmaVez()
{
    const qint64 r = novoRecebimento();
    // 10 x 3 - 3 = 27.00, which the two installments of 13.50 match exactly. No sub-stock is
    // given, so the default decides whether the goods have somewhere to go.
    novoItem(r, m_caderno, 10, 3, 3, 0);
    vincularCondicao(r, {13.50, 13.50});
    const double antes = saldo(m_caderno);

    m_direto->executar(QStringLiteral("UPDATE TCONFIGURACOES_ESTOQUES SET NCHSUBESTOQUE_PADRAO = NULL"), {});
    // The failure must come from the missing sub-stock alone, since the installments are right;
    // the checks after it show that the payables were undone as well.
    QCOMPARE(chamar("FinalizarRecebimento", {n(r)}), QJsonValue(QStringLiteral("HTTP 409")));
    QCOMPARE(contasPagar(r), 0);
    QCOMPARE(saldo(m_caderno), antes);
    QCOMPARE(valorCampo(recebimento(r), 0, QStringLiteral("LRECEBIMENTO_FINALIZADO")).toBool(), false);
    QCOMPARE(valorCampo(recebimento(r), 0, QStringLiteral("LLANCADA")).toBool(), false);

    // Restored for the second attempt on the same receipt, and for later tests that share the
    // setting.
    m_direto->executar(QStringLiteral("UPDATE TCONFIGURACOES_ESTOQUES SET NCHSUBESTOQUE_PADRAO = :S"),
                       {{QStringLiteral("S"), m_subestoque}});
    QCOMPARE(chamar("FinalizarRecebimento", {n(r)}), QJsonValue(true));
    QCOMPARE(contasPagar(r), 2);
    QCOMPARE(saldo(m_caderno), antes + 3);
    const ConjuntoDados fechado = recebimento(r);
    QCOMPARE(valorCampo(fechado, 0, QStringLiteral("LRECEBIMENTO_FINALIZADO")).toBool(), true);
    QCOMPARE(valorCampo(fechado, 0, QStringLiteral("LLANCADA")).toBool(), true);

    // Finalizing again is answered with false, unlike the 409 of the failed attempt above.
    QCOMPARE(chamar("FinalizarRecebimento", {n(r)}), QJsonValue(false));
    QCOMPARE(contasPagar(r), 2);
    QCOMPARE(saldo(m_caderno), antes + 3);
    // Nor is the posting repeated through the financial method.
    const auto repetido = master(*m_servidor).get(ClienteHttp::alvo(
        QStringLiteral("TdmServerFinanceiro/LancarDocumentoFinanceiro"),
        {QStringLiteral("1"), valorCampo(fechado, 0, QStringLiteral("NCHCOND_PAGAMENTO_DOC")).toString(),
         QStringLiteral("2"), QStringLiteral("14"), n(r), n(m_fornecedor), QStringLiteral("0"), QStringLiteral("0"),
         QStringLiteral("2024-12-02"), QStringLiteral("27")}));
    // The request named the payment document linked to this receipt, with the same origin type and
    // key, and is refused because that document has already been posted.
    QCOMPARE(repetido.resultado(), QJsonValue(false));
    QCOMPARE(contasPagar(r), 2);
}

void TesteRecebimentos::parcelasQueNaoSomamRecusadas()
{
    const qint64 r = novoRecebimento();
    novoItem(r, m_caneta, 10, 2, 0, m_subestoque);
    // The item is worth 20.00 and the installments add up to 19.99; a single cent is enough for
    // refusal.
    vincularCondicao(r, {10, 9.99});
    // Sent without chamar because the error text is checked too, and chamar keeps nothing but the
    // status.
    const auto resposta = master(*m_servidor).get(ClienteHttp::alvo(
        QStringLiteral("TdmServerRecebimentoProdutos/FinalizarRecebimento"), {n(r)}));
    QCOMPARE(resposta.status, 409);
    QVERIFY2(mensagemErro(resposta).contains(QStringLiteral("Refaça a condição de pagamento")), resposta.corpo.constData());
    QCOMPARE(contasPagar(r), 0);
    // An unknown receipt gives false, not an HTTP error.
    QCOMPARE(chamar("FinalizarRecebimento", {QStringLiteral("999999")}), QJsonValue(false));
}

// Only the methods finalize a receipt; a finalized one and its items stay
// as they are.
void TesteRecebimentos::clienteNaoFinalizaNemAlteraFinalizado()
{
    ClienteHttp m = master(*m_servidor);
    const qint64 r = novoRecebimento();
    const qint64 item = novoItem(r, m_caneta, 5, 2, 0, m_subestoque);
    // Setting the flag through an ordinary record update would close the receipt without payables
    // or stock movement, so the server answers 409.
    QCOMPARE(m.post(alvo("AtualizarDados", {n(r)}),
                    delta("TBD_RecebimentoProdutos", {logico("LRECEBIMENTO_FINALIZADO", true)}))
                 .status,
             409);
    // One installment equal to 5 x 2 = 10.00, so that finalizing succeeds and the rest of the test
    // has a closed receipt to work on.
    vincularCondicao(r, {10});
    QCOMPARE(chamar("FinalizarRecebimento", {n(r)}), QJsonValue(true));
    QCOMPARE(m.post(alvo("AtualizarDados", {n(r)}), delta("TBD_RecebimentoProdutos", {texto("TDESCRICAO", QStringLiteral("X"))}))
                 .status,
             409);
    QCOMPARE(m.post(alvo("AtualizarDados", {n(item)}), delta("TBD_ItensRecebimentoProdutos", {numero("NQUANTIDADE", 9)}))
                 .status,
             409);
    // An insert refused by the server comes back as key 0.
    QCOMPARE(novoItem(r, m_caneta, 5, 1, 0, m_subestoque), 0);
    // The receipt methods report the refusal as false, where the record updates above answer 409.
    QCOMPARE(chamar("ExcluirItemRecebimento", {n(item)}), QJsonValue(false));
    QCOMPARE(chamar("AplicarDescontoRecebimento", {n(r), QStringLiteral("0"), QStringLiteral("5")}), QJsonValue(false));
}

// The supplier by the issuer's CNPJ, the products by barcode and by the
// supplier's code, the number, model and series from ide; the same invoice
// again imports nothing.
void TesteRecebimentos::importarXML()
{
    // As the client sends it: the file's lines joined with CR LF.
    const QString xml = fixture("nfe-recebimento.xml").split(u'\n').join(QStringLiteral("\r\n"));
    // An "HTTP ..." text is not an integer and becomes 0 here, so a rejected request also fails
    // the next check.
    const qint64 r = importar(xml).toInteger();
    QVERIFY(r > 0);
    const ConjuntoDados cabecalho = recebimento(r);
    QCOMPARE(valorCampo(cabecalho, 0, QStringLiteral("NCHFORNECEDOR")).toLongLong(), m_fornecedor);
    QCOMPARE(valorCampo(cabecalho, 0, QStringLiteral("NNUMERO_NOTA_FISCAL")).toInt(), 4567);
    QCOMPARE(valorCampo(cabecalho, 0, QStringLiteral("NMODELO_NOTA_FISCAL")).toInt(), 55);
    QCOMPARE(valorCampo(cabecalho, 0, QStringLiteral("NSERIE_NOTA_FISCAL")).toInt(), 3);
    QCOMPARE(centavos(valorCampo(cabecalho, 0, QStringLiteral("NVALOR_TOTAL"))), 5800);
    const ConjuntoDados i = itens(r);
    QCOMPARE(i.linhas.size(), 2);
    // Rows follow the invoice: the notebook, found by barcode, comes first and the pen, found by
    // supplier code, second.
    QCOMPARE(valorCampo(i, 0, QStringLiteral("NCHPRODUTO")).toLongLong(), m_caderno);
    QCOMPARE(valorCampo(i, 1, QStringLiteral("NCHPRODUTO")).toLongLong(), m_caneta);
    QCOMPARE(valorCampo(i, 1, QStringLiteral("NQUANTIDADE")).toDouble(), 2.0);
    QCOMPARE(valorCampo(i, 1, QStringLiteral("TUNIDADE_MEDIDA")).toString(), QStringLiteral("CX"));

    // Counted after the first import, so the repeated one must leave the number unchanged.
    const int recebimentos = contar("TRECEBIMENTO_PRODUTOS");
    QCOMPARE(importar(xml), QJsonValue(0));
    QCOMPARE(contar("TRECEBIMENTO_PRODUTOS"), recebimentos);
}

// A DOCTYPE with an external entity is refused as it stands: nothing is
// resolved and nothing is written.
void TesteRecebimentos::xmlComEntidadeExternaRecusado()
{
    const int recebimentos = contar("TRECEBIMENTO_PRODUTOS");
    QCOMPARE(importar(fixture("nfe-recebimento-entidade.xml")), QJsonValue(0));
    QCOMPARE(contar("TRECEBIMENTO_PRODUTOS"), recebimentos);
}

// Three refusals in turn: an unknown product, an unknown issuer, and XML that is not an invoice.
// Items are counted as well as receipts, because the notebook still resolves when the pen doesn't
// and a half-written import would leave its row behind.
void TesteRecebimentos::xmlDeProdutoDesconhecidoNaoGravaNada()
{
    const int recebimentos = contar("TRECEBIMENTO_PRODUTOS");
    const int linhas = contar("TITENS_RECEBIMENTO_PRODUTOS");
    QString xml = fixture("nfe-recebimento.xml");
    // importarXML has already brought in invoice 4567, which would be turned down as a repeat. The
    // new number makes the unknown product code the reason for refusal.
    xml.replace(QStringLiteral("<nNF>4567</nNF>"), QStringLiteral("<nNF>4569</nNF>"))
        .replace(QStringLiteral("FORN-22"), QStringLiteral("FORN-99"));
    QCOMPARE(importar(xml), QJsonValue(0));
    // The valid product code goes back in before the issuer is changed, leaving one wrong thing at
    // a time.
    xml.replace(QStringLiteral("FORN-99"), QStringLiteral("FORN-22"))
        .replace(QStringLiteral("<CNPJ>45723174000110</CNPJ>"), QStringLiteral("<CNPJ>44555666000181</CNPJ>"));
    QCOMPARE(importar(xml), QJsonValue(0));
    QCOMPARE(importar(QStringLiteral("<NFe>não é uma nota</NFe>")), QJsonValue(0));
    QCOMPARE(contar("TRECEBIMENTO_PRODUTOS"), recebimentos);
    QCOMPARE(contar("TITENS_RECEBIMENTO_PRODUTOS"), linhas);
}

// Runs both passes and returns the sum of their failures, so the exit code is 0 when neither
// fails. A skipped PostgreSQL pass adds nothing to it.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The enclosing block destroys this object, and with it any server and temporary folder it
        // still holds, before the second pass begins.
        TesteRecebimentos sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // An unset URL has to become "-", because an empty string would run the SQLite pass a second
    // time.
    TesteRecebimentos postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_recebimentos.moc"
