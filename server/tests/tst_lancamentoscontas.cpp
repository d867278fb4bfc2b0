/*
 * Posts the financial operations that write several rows in one call, then reads the rows back to
 * see that they were stored completely or not at all. Request bodies are put together as text:
 * dataset writers and json() make the elements and corpo() joins them in the order the server
 * method expects. One server per pass holds the database, with a payment type and an account group
 * made in initTestCase for the slots to use. Slots find their own rows by returned keys or by a
 * distinct description, because nothing is cleared between them. The last slot checks the limits
 * of a report's filter, and main repeats the class for each database.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "escritorconjuntodados.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Complements the shared helpers for text, integers and booleans with a real number, for use in
// row changes and query parameters alike.
ValorTipado real(const char *nome, double valor)
{
    return {QString::fromLatin1(nome), tdpExtended, 0, valor};
}

// Finds a column by name, so the tests do not depend on the order in which a query returns its
// columns. An unknown name or a row past the end gives an empty QVariant, which reads as 0 or as
// an invalid date.
QVariant campo(const ConjuntoDados &d, int linha, const QString &nome)
{
    for (int i = 0; i < d.campos.size(); ++i) {
        if (d.campos[i].nome == nome)
            return d.linhas.value(linha).value(i);
    }
    return {};
}

// Gives an empty string when the body is not a JSON object, so a comparison with the expected
// message then fails.
QString erroDe(const ClienteHttp::Resposta &r)
{
    return QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString();
}

// {"_parameters":[...]} with each element as written, so that a JSON
// dataset keeps its field order.
QByteArray corpo(const QByteArrayList &elementos)
{
    // Elements must already be valid JSON. They are joined as text because QJsonObject keeps its
    // keys sorted, which would lose the column order of a dataset.
    return "{\"_parameters\":[" + elementos.join(',') + "]}";
}

// QJsonDocument holds an array or an object, not a bare value, so the value is wrapped in an array
// and the brackets are cut off.
QByteArray json(const QJsonValue &v)
{
    const QByteArray a = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    // For the number 14 the text is [14]; skipping one character and taking two fewer than the
    // size leaves 14. Compact output matters, since indentation would add characters around the
    // value.
    return a.mid(1, a.size() - 2);
}

// One installment row: number, value, interest, discount, additions,
// withholding, due date, payment type; CHAVE first.
struct Parcela
{
    // Zero stands for a row not stored yet; an edit sends the key of the row it updates.
    qint64 chave;
    int numero;
    // The tests fill these by position: 33.33, 1.5, 0.5, 0, 3.33 means 1.50 of interest, 0.50 of
    // discount, no additions and 3.33 withheld.
    double valor, juros, desconto, acrescimos, retencao;
    // An invalid date is sent as null, which is how a test leaves out the due date.
    QDate vencimento;
    qint64 tipo;
};

// Writes the list as a dataset in the order given, without sorting or checking it, so that
// out-of-order and invalid rows reach the server unchanged.
QByteArray parcelas(const QList<Parcela> &lista)
{
    EscritorConjuntoDados e;
    // Values are added below by position, not by name, so the order of these columns and the order
    // of the calls in the loop have to change together.
    e.adicionarCampo(QStringLiteral("CHAVE"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("NPARCELA"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("NVALOR"), tdpExtended, 0);
    e.adicionarCampo(QStringLiteral("NJUROS"), tdpExtended, 0);
    e.adicionarCampo(QStringLiteral("NDESCONTO"), tdpExtended, 0);
    e.adicionarCampo(QStringLiteral("NACRESCIMOS"), tdpExtended, 0);
    e.adicionarCampo(QStringLiteral("NRETENCAO_IMPOSTOS"), tdpExtended, 0);
    e.adicionarCampo(QStringLiteral("DATA_VENCIMENTO"), tdpDate, 0);
    e.adicionarCampo(QStringLiteral("NCHTIPO_PAGAMENTO"), tdpInteger, 0);
    for (const Parcela &p : lista) {
        e.novaLinha();
        e.adicionarInteiro(p.chave);
        e.adicionarInteiro(p.numero);
        e.adicionarReal(p.valor);
        e.adicionarReal(p.juros);
        e.adicionarReal(p.desconto);
        e.adicionarReal(p.acrescimos);
        e.adicionarReal(p.retencao);
        // The null still takes the column's place; leaving it out would shift the payment type
        // into the due date.
        if (p.vencimento.isValid())
            e.adicionarValor(p.vencimento);
        else
            e.adicionarNulo();
        e.adicionarInteiro(p.tipo);
    }
    // An empty list still gives a dataset with its columns and no rows, which the "nenhuma" case
    // sends.
    return e.finalizar();
}

} // namespace

// The stand-in's writes of several rows at once for the account forms:
// each is one transaction, adds up to the cent, and keeps the order the
// client relies on. The same suite runs on SQLite and, when
// ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TesteLancamentosContas final : public QObject
{
    Q_OBJECT

public:
    // Takes an empty string for SQLite, "-" to skip the pass, or the PostgreSQL URL.
    explicit TesteLancamentosContas(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void contaComParcelasSomaAConta();
    void parcelaInvalidaNaoGravaNada_data();
    void parcelaInvalidaNaoGravaNada();
    void condicaoDocumentoRegeradaOuAtualizada();
    void clonarParcelaEmOrdem();
    void rateioGravadoOuIntacto_data();
    void rateioGravadoOuIntacto();
    void relatorioContasForaDaFaixa_data();
    void relatorioContasForaDaFaixa();

private:
    ClienteHttp::Resposta lancarConta(int tipo, const QString &descricao, bool mesAnterior, const QByteArray &linhas);
    int contarContas(const QString &descricao);

    QString m_postgres;
    // Holds the SQLite file; being declared before m_servidor, it is removed after the server is
    // destroyed.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    // The file path or URL given to the server, kept so that slots can open a direct connection of
    // their own when they need one.
    QString m_banco;
    // Also stands in for the zero that the data rows of parcelaInvalidaNaoGravaNada use to mean a
    // valid type.
    qint64 m_tipoPagamento = 0;
    // Sent by lancarConta with each account, so it must exist before any slot posts one.
    qint64 m_grupo = 0;
};

// Exposes only what the tests vary and fixes the rest. The server reads the fourteen elements by
// position, so none may be dropped or moved; linhas is already JSON and goes in without json().
ClienteHttp::Resposta TesteLancamentosContas::lancarConta(int tipo, const QString &descricao, bool mesAnterior,
                                                          const QByteArray &linhas)
{
    ClienteHttp c = master(*m_servidor);
    return c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/LancarNovaContaComParcelas")),
                  corpo({json(0), json(tipo), json(0), json(0), json(0), json(descricao), json(QStringLiteral("2026-03-15")),
                         json(mesAnterior), json(false), json(m_grupo), json(0), json(QStringLiteral("Obs.")), json(0),
                         linhas}));
}

// Counts by exact description straight in the table of receivable accounts, so the answer does not
// pass through the server being tested. Each test therefore needs a description of its own.
int TesteLancamentosContas::contarContas(const QString &descricao)
{
    BancoDireto banco(m_banco);
    return banco.valor(QStringLiteral("SELECT COUNT(*) FROM TCONTASRECEBER WHERE TDESCRICAO = :D"),
                       {{QStringLiteral("D"), descricao}})
        .toInt();
}

void TesteLancamentosContas::initTestCase()
{
    // Skipping here also skips the test slots, so no server is started for a pass without a URL.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("lancamentos.sqlite")) : m_postgres;
    // Saved before the server starts, since contarContas and the document test open the same
    // database later.
    m_banco = opcoes.banco;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    m_tipoPagamento = inserir(*m_servidor, "TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Boleto")), inteiro("NTIPO", 1)});
    m_grupo = inserir(*m_servidor, "TBD_GrupoConta", {texto("TDESCRICAO", QStringLiteral("Vendas")), inteiro("NTIPO", 1)});
    QVERIFY(m_tipoPagamento > 0 && m_grupo > 0);
}

void TesteLancamentosContas::cleanupTestCase()
{
    // Direct connections are local to the functions that open them, so the server is the one thing
    // left to release.
    m_servidor.reset();
}

// 100,00 with 10,00 withheld in three installments (sent out of order):
// every row keeps its shares, the accounts add up to exactly the account
// entered, the keys come back in installment order, and each competence is
// a month before its due date when asked.
void TesteLancamentosContas::contaComParcelasSomaAConta()
{
    // The odd cent sits in installment 3, which is sent first: 33.34 + 33.33 + 33.33 is 100.00,
    // and 3.34 + 3.33 + 3.33 is 10.00 withheld.
    const QList<Parcela> linhas{{0, 3, 33.34, 0, 0, 0, 3.34, QDate(2026, 6, 15), m_tipoPagamento},
                                {0, 1, 33.33, 1.5, 0.5, 0, 3.33, QDate(2026, 4, 15), m_tipoPagamento},
                                {0, 2, 33.33, 0, 0, 0, 3.33, QDate(2026, 5, 15), m_tipoPagamento}};
    const auto r = lancarConta(1, QStringLiteral("Parcelada"), true, parcelas(linhas));
    QVERIFY2(r.status == 200, r.corpo.constData());
    const QJsonArray chaves = r.array();
    QCOMPARE(chaves.size(), 3);
    // Rising keys follow the installment numbers and not the sending order, which was 3, 1, 2.
    QVERIFY(chaves[0].toInteger() < chaves[1].toInteger() && chaves[1].toInteger() < chaves[2].toInteger());
    const QList<QDate> vencimentos{QDate(2026, 4, 15), QDate(2026, 5, 15), QDate(2026, 6, 15)};
    Dinheiro total;
    // Position i of the answer is installment i + 1, so position 0 must be the one due on April
    // 15, with its competence on March 15.
    for (int i = 0; i < 3; ++i) {
        const ConjuntoDados d = ler(*m_servidor, QStringLiteral("TBD_ContaReceber.SQLCadastro"), {inteiro("CHAVE", chaves[i].toInteger())});
        QCOMPARE(campo(d, 0, QStringLiteral("NPARCELA")).toInt(), i + 1);
        // The number of installments is not in the rows sent; it has to be taken from how many
        // there are.
        QCOMPARE(campo(d, 0, QStringLiteral("NQTDPARCELA")).toInt(), 3);
        QCOMPARE(campo(d, 0, QStringLiteral("NTIPOCOBRANCA")).toLongLong(), m_tipoPagamento);
        QCOMPARE(campo(d, 0, QStringLiteral("DTVENCIMENTO")).toDate(), vencimentos[i]);
        QCOMPARE(campo(d, 0, QStringLiteral("DTCOMPETENCIA")).toDate(), vencimentos[i].addMonths(-1));
        QCOMPARE(campo(d, 0, QStringLiteral("NSTATUS")).toInt(), 1);
        // Summed as Dinheiro and not as double, so the comparison below is exact to the cent. A
        // value that cannot be read counts as zero and leaves the total short, which fails the
        // test.
        total += Dinheiro::deValor(campo(d, 0, QStringLiteral("NVALORTOTAL"))).value_or(Dinheiro());
    }
    // 100 + 1,50 - 0,50 - 10 withheld.
    QCOMPARE(total, Dinheiro::deReais(91));
    // This query takes the keys as one comma-separated text and must give back the amounts before
    // interest, discount and withholding.
    const ConjuntoDados totais = ler(*m_servidor, QStringLiteral("TBD_ContaReceber.SQlCalcularTotaisPagamento"),
                                     {texto("CONTAS", QStringLiteral("%1,%2,%3")
                                                          .arg(chaves[0].toInteger())
                                                          .arg(chaves[1].toInteger())
                                                          .arg(chaves[2].toInteger()))});
    QCOMPARE(campo(totais, 0, QStringLiteral("VALOR")).toDouble(), 100.0);
    QCOMPARE(campo(totais, 0, QStringLiteral("RETENCAO_IMPOSTOS")).toDouble(), 10.0);
}

// Except for "nenhuma", the first installment is valid and the second is not, so the error must
// name number 2 and a partial write would leave the first behind. In the type column 0 asks for a
// valid type and -1 for none.
void TesteLancamentosContas::parcelaInvalidaNaoGravaNada_data()
{
    QTest::addColumn<QList<Parcela>>("linhas");
    QTest::addColumn<QString>("erro");
    const QDate d(2026, 4, 10);
    QTest::newRow("valor zero") << QList<Parcela>{{0, 1, 50, 0, 0, 0, 0, d, 0}, {0, 2, 0, 0, 0, 0, 0, d, 0}}
                                << QStringLiteral("O valor da parcela 2 não pode ser igual ou menor que zero.");
    QTest::newRow("sem data") << QList<Parcela>{{0, 1, 50, 0, 0, 0, 0, d, 0}, {0, 2, 50, 0, 0, 0, 0, QDate(), 0}}
                              << QStringLiteral("A data de vencimento da parcela 2 é inválida.");
    QTest::newRow("sem tipo") << QList<Parcela>{{0, 1, 50, 0, 0, 0, 0, d, 0}, {0, 2, 50, 0, 0, 0, 0, d, -1}}
                              << QStringLiteral("Favor informar o tipo de pagamento da parcela nº 2.");
    QTest::newRow("nenhuma") << QList<Parcela>{} << QStringLiteral("Nenhuma parcela foi informada.");
}

// A bad row anywhere refuses the whole account: not even the rows before
// it are written.
void TesteLancamentosContas::parcelaInvalidaNaoGravaNada()
{
    QFETCH(QList<Parcela>, linhas);
    QFETCH(QString, erro);
    // Turns the markers into what is sent. The else matters: a -1 that has just become 0 must not
    // then be replaced by the valid type.
    for (Parcela &p : linhas) {
        if (p.tipo == 0)
            p.tipo = m_tipoPagamento;
        else if (p.tipo < 0)
            p.tipo = 0;
    }
    // The data row's name makes the description unique, so each case counts its own account and
    // not one left by another.
    const QString descricao = QStringLiteral("Recusada %1").arg(QTest::currentDataTag());
    const auto r = lancarConta(1, descricao, false, parcelas(linhas));
    QCOMPARE(r.status, 400);
    QCOMPARE(erroDe(r), erro);
    // This is the check that matters most: the valid first installment must not have been stored
    // either.
    QCOMPARE(contarContas(descricao), 0);
}

// A new document's installments are stored and bound to the document; an
// edit without regeneration updates the same rows by key; a regenerated
// list replaces them all; the document stays bound once.
void TesteLancamentosContas::condicaoDocumentoRegeradaOuAtualizada()
{
    // Builds the header dataset that goes before the installments, with a single row. Values are
    // added by position, so they must follow the two column loops.
    const auto condicao = [](double valor) {
        EscritorConjuntoDados e;
        // Comparing with a QByteArray compares the characters; two plain char pointers would
        // compare addresses.
        for (const char *nome : {"CONDICAO_PAGAMENTO", "AVISTA", "TIPO_CONDICAO", "QTD_PARCELAS"})
            e.adicionarCampo(QString::fromLatin1(nome), nome == QByteArray("AVISTA") ? tdpBoolean : tdpInteger, 0);
        for (const char *nome : {"JUROS", "ACRESCIMOS", "DESCONTO", "VALOR", "VALORTOTAL"})
            e.adicionarCampo(QString::fromLatin1(nome), tdpExtended, 0);
        e.novaLinha();
        e.adicionarInteiro(0);
        e.adicionarLogico(false);
        e.adicionarInteiro(2);
        e.adicionarInteiro(2);
        // Interest, additions and discount are zero, so the value and the total value are the
        // same.
        for (double v : {0.0, 0.0, 0.0, valor, valor})
            e.adicionarReal(v);
        return e.finalizar();
    };
    const qint64 tipo = inserir(*m_servidor, "TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Dinheiro")), inteiro("NTIPO", 2)});
    // A chave of 0 creates the document and any other edits it. The pair 14 and 777 is the
    // document type and number used again to look up the binding, and the last element is an array
    // with the condition first and the installments second. The condition is for 100, so the lists
    // meant to succeed add up to 100.
    const auto lancar = [&](qint64 chave, bool regeradas, const QList<Parcela> &linhas) {
        ClienteHttp c = master(*m_servidor);
        return c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/LancarCondicaoPagtoDocumento")),
                      corpo({json(chave), json(14), json(777), json(regeradas),
                             "[" + condicao(100) + "," + parcelas(linhas) + "]"}));
    };
    const QDate d(2026, 2, 1);
    auto r = lancar(0, true, {{0, 1, 50, 0, 0, 0, 0, d, tipo}, {0, 2, 50, 0, 0, 0, 0, d.addMonths(1), tipo}});
    QVERIFY2(r.status == 200, r.corpo.constData());
    const qint64 documento = r.resultado().toInteger();
    // Reads by the document's key at the moment of the call, so each use sees the state left by
    // the last write.
    const auto linhasDoDocumento = [&] {
        return ler(*m_servidor, QStringLiteral("TBD_ParcelasCondicaoPagamentoDoc.SQLCadastro"), {inteiro("COND_PAGAMENTO_DOC", documento)});
    };
    ConjuntoDados guardadas = linhasDoDocumento();
    QCOMPARE(guardadas.linhas.size(), 2);
    // Kept to tell an update from a replacement: the edit must preserve these keys and the
    // regeneration must not.
    const qint64 primeira = campo(guardadas, 0, QStringLiteral("CHAVE")).toLongLong();
    const qint64 segunda = campo(guardadas, 1, QStringLiteral("CHAVE")).toLongLong();

    // Sent without regeneration and with the stored keys, so 40 and 60 must land in the same two
    // rows.
    r = lancar(documento, false, {{primeira, 1, 40, 0, 0, 0, 0, d, tipo}, {segunda, 2, 60, 0, 0, 0, 0, d, tipo}});
    QVERIFY2(r.status == 200, r.corpo.constData());
    QCOMPARE(r.resultado().toInteger(), documento);
    guardadas = linhasDoDocumento();
    QCOMPARE(guardadas.linhas.size(), 2);
    QCOMPARE(campo(guardadas, 0, QStringLiteral("CHAVE")).toLongLong(), primeira);
    QCOMPARE(campo(guardadas, 1, QStringLiteral("NVALOR")).toDouble(), 60.0);

    // Regenerated rows go with key 0, as in a new document, and their number may change, here from
    // two to three.
    r = lancar(documento, true,
               {{0, 1, 33.33, 0, 0, 0, 0, d, tipo}, {0, 2, 33.33, 0, 0, 0, 0, d, tipo}, {0, 3, 33.34, 0, 0, 0, 0, d, tipo}});
    QVERIFY2(r.status == 200, r.corpo.constData());
    guardadas = linhasDoDocumento();
    QCOMPARE(guardadas.linhas.size(), 3);
    // A key above the last old one shows that the first row is new and not the old row with
    // another value.
    QVERIFY(campo(guardadas, 0, QStringLiteral("CHAVE")).toLongLong() > segunda);
    QCOMPARE(campo(guardadas, 2, QStringLiteral("NVALOR")).toDouble(), 33.34);

    // The document has been written three times by now; the lookup must still lead to it, and the
    // count below must find one binding and not three.
    const ConjuntoDados vinculo = ler(*m_servidor, QStringLiteral("TBD_VinculoDocumentosCondicaoPagamentoDoc.SQLCondicaoPagamentoDocumento"),
                                      {inteiro("TIPODOC", 14), inteiro("DOCUMENTO", 777)});
    QCOMPARE(campo(vinculo, 0, QStringLiteral("NCHCOND_PAGAMENTO_DOC")).toLongLong(), documento);
    BancoDireto banco(m_banco);
    QCOMPARE(banco.valor(QStringLiteral("SELECT COUNT(*) FROM TVINCULOS_COND_PAGAMENTO_DOC WHERE NDOCUMENTO = 777")).toInt(), 1);

    // A row of another document is refused and nothing changes.
    r = lancar(documento, false, {{primeira, 1, 100, 0, 0, 0, 0, d, tipo}});
    // primeira left the document when the list was regenerated, so its key no longer belongs here
    // although its value of 100 would match the condition.
    QCOMPARE(r.status, 400);
    // Still the three regenerated rows, so the refused edit removed none of them.
    QCOMPARE(linhasDoDocumento().linhas.size(), 3);
}

// Each copy of a line comes after the previous one, with the line's
// accepted types in their order and the same default.
void TesteLancamentosContas::clonarParcelaEmOrdem()
{
    const qint64 cond = inserir(*m_servidor, "TBD_CondicoesPagamento", {texto("TDESCRICAO", QStringLiteral("30/60")), inteiro("NTIPO_CONDICAO", 1)});
    // The line to copy, due in 30; the copies must carry the same value.
    const qint64 linha = inserir(*m_servidor, "TBD_ParcelasCondicoesPagamento",
                                 {inteiro("NCHCONDICAO_PAGAMENTO", cond), inteiro("NTIPO_VENCIMENTO", 1), inteiro("NVENCIMENTO", 30)});
    const qint64 outro = inserir(*m_servidor, "TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Pix")), inteiro("NTIPO", 1)});
    // outro is accepted first and is not the default. m_tipoPagamento was created earlier but is
    // accepted second, so the check on the copies tells the order of acceptance from the order in
    // which the types were made.
    inserir(*m_servidor, "TBD_TiposPagamentoCondicao",
            {inteiro("NCHPARCELA_CONDICAO_PAGAMENTO", linha), inteiro("NCHTIPO_PAGAMENTO", outro), logico("LPADRAO", false)});
    inserir(*m_servidor, "TBD_TiposPagamentoCondicao", {inteiro("NCHPARCELA_CONDICAO_PAGAMENTO", linha),
                                           inteiro("NCHTIPO_PAGAMENTO", m_tipoPagamento), logico("LPADRAO", true)});
    ClienteHttp c = master(*m_servidor);
    // Zero copies is refused. The count of three further down also shows that this call added
    // nothing.
    QCOMPARE(c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/ClonarParcelaCondicaoPgto"),
                                     {QString::number(linha), QStringLiteral("0")}))
                 .status,
             400);
    const auto r = c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/ClonarParcelaCondicaoPgto"),
                                           {QString::number(linha), QStringLiteral("2")}));
    QVERIFY2(r.status == 200, r.corpo.constData());
    const ConjuntoDados linhas = ler(*m_servidor, QStringLiteral("TBD_ParcelasCondicoesPagamento.SQLCadastro"), {inteiro("COND_PAGAMENTO", cond)});
    // One original line and the two copies asked for.
    QCOMPARE(linhas.linhas.size(), 3);
    // Row 0 is the original, so the loop starts at 1 and looks at the copies alone.
    for (int i = 1; i < 3; ++i) {
        QCOMPARE(campo(linhas, i, QStringLiteral("NVENCIMENTO")).toInt(), 30);
        // Each copy must have accepted types of its own, found by the copy's key and not by the
        // original's.
        const ConjuntoDados tipos = ler(*m_servidor, QStringLiteral("TBD_TiposPagamentoCondicao.SQLCadastro"),
                                        {inteiro("PARCELA_COND_PAGAMENTO", campo(linhas, i, QStringLiteral("CHAVE")).toLongLong())});
        QCOMPARE(tipos.linhas.size(), 2);
        QCOMPARE(campo(tipos, 0, QStringLiteral("NCHTIPO_PAGAMENTO")).toLongLong(), outro);
        QCOMPARE(campo(tipos, 0, QStringLiteral("LPADRAO")).toInt(), 0);
        QCOMPARE(campo(tipos, 1, QStringLiteral("NCHTIPO_PAGAMENTO")).toLongLong(), m_tipoPagamento);
        QCOMPARE(campo(tipos, 1, QStringLiteral("LPADRAO")).toInt(), 1);
    }
}

// The account is worth 100, so a percentage and its value are the same number; refused cases
// expect the stored 25 and 75.
void TesteLancamentosContas::rateioGravadoOuIntacto_data()
{
    QTest::addColumn<QList<double>>("percentuais");
    QTest::addColumn<bool>("removerGuardados");
    QTest::addColumn<bool>("centroDeOutroTipo");
    QTest::addColumn<int>("status");
    QTest::addColumn<QList<double>>("valores");
    // Values of an account of 100,00 after the write.
    QTest::newRow("10,1 + 89,9") << QList<double>{10.1, 89.9} << true << false << 200 << QList<double>{10.1, 89.9};
    // Three times 33.33 is 99.99, one cent short, and near enough is not accepted.
    QTest::newRow("33,33 × 3 não soma 100") << QList<double>{33.33, 33.33, 33.33} << true << false << 400
                                              << QList<double>{25, 75};
    // Removing both stored rows without sending new ones would leave the account with no
    // apportionment.
    QTest::newRow("todos removidos") << QList<double>{} << true << false << 400 << QList<double>{25, 75};
    // 40 and 60 do add up to 100, so what refuses this case is the cost center's type.
    QTest::newRow("centro de débito") << QList<double>{40, 60} << true << true << 400 << QList<double>{25, 75};
    // The new rows add up to 100 by themselves, but the stored 25 and 75 are not removed and would
    // bring the total to 200.
    QTest::newRow("33,34 + 33,33 × 2") << QList<double>{33.34, 33.33, 33.33} << false << false << 400
                                         << QList<double>{25, 75};
}

// The dialog's whole apportionment is written in one transaction: a refused
// one leaves the stored rows as they were.
void TesteLancamentosContas::rateioGravadoOuIntacto()
{
    QFETCH(QList<double>, percentuais);
    QFETCH(bool, removerGuardados);
    QFETCH(bool, centroDeOutroTipo);
    QFETCH(int, status);
    QFETCH(QList<double>, valores);
    // Each data row gets an account of its own, so rows kept by a refused case do not count in the
    // next.
    const qint64 conta = inserir(*m_servidor, "TBD_ContaReceber", {texto("TDESCRICAO", QStringLiteral("Rateada")), real("NVALOR", 100),
                                                      real("NVALORTOTAL", 100), inteiro("NSTATUS", 1)});
    const qint64 credito = inserir(*m_servidor, "TBD_CentroCusto", {texto("TDESCRICAO", QStringLiteral("Loja")), inteiro("NTIPO", 1)});
    // NTIPO differs from that of the credit center, and the account is of type 1; this is the
    // mismatch the server has to notice.
    const qint64 debito = inserir(*m_servidor, "TBD_CentroCusto", {texto("TDESCRICAO", QStringLiteral("Frota")), inteiro("NTIPO", 2)});
    QList<qint64> guardados;
    // Stored one at a time through the ordinary insert; their keys are what the request later
    // lists as removed.
    for (double p : {25.0, 75.0})
        guardados.append(inserir(*m_servidor, "TBD_RateioCentroCustoConta", {inteiro("NCHCENTROCUSTO", credito), inteiro("NTIPOCONTA", 1),
                                                                inteiro("NCHCONTA", conta), real("NPERCENTUAL_RATEIO", p)}));
    EscritorConjuntoDados e;
    e.adicionarCampo(QStringLiteral("CHAVE_RATEIO"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("CHAVE_CC"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("PERCENTUAL"), tdpExtended, 0);
    for (double p : std::as_const(percentuais)) {
        e.novaLinha();
        // Zero marks a new apportionment row, as in the installment dataset.
        e.adicionarInteiro(0);
        e.adicionarInteiro(centroDeOutroTipo ? debito : credito);
        e.adicionarReal(p);
    }
    QJsonArray removidos;
    // Otherwise the list stays empty and is still sent, because the server method reads its
    // parameters by position.
    if (removerGuardados)
        removidos = {guardados[0], guardados[1]};
    ClienteHttp c = master(*m_servidor);
    const auto r = c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/GravarRateioCentroCusto")),
                          corpo({json(1), json(conta), e.finalizar(), json(removidos)}));
    // Written with QVERIFY2 so that a wrong status shows the server's answer and not just two
    // numbers.
    QVERIFY2(r.status == status, r.corpo.constData());
    // The query works out the values from the total it is given: with 100, a stored 10.1 per cent
    // comes back as 10.1.
    const ConjuntoDados d = ler(*m_servidor, QStringLiteral("TBD_RateioCentroCustoConta.SQLCCconta"),
                                {inteiro("TIPO", 1), inteiro("CONTA", conta), real("VALORTOTAL", 100)});
    // Checked before the loop, so that a leftover or missing row is caught and not just a wrong
    // value.
    QCOMPARE(d.linhas.size(), valores.size());
    for (int i = 0; i < valores.size(); ++i)
        QCOMPARE(campo(d, i, QStringLiteral("VALOR_RATEIO")).toDouble(), valores[i]);
}

// The pairs stand on both sides of the upper limit: 4 and 5 for AGRUPAR, 8 and 9 for ORDENAR. The
// value -1 covers the lower side.
void TesteLancamentosContas::relatorioContasForaDaFaixa_data()
{
    QTest::addColumn<QString>("parametro");
    QTest::addColumn<int>("valor");
    QTest::addColumn<int>("status");
    QTest::newRow("AGRUPAR 4") << QStringLiteral("AGRUPAR") << 4 << 200;
    QTest::newRow("AGRUPAR 5") << QStringLiteral("AGRUPAR") << 5 << 400;
    QTest::newRow("AGRUPAR -1") << QStringLiteral("AGRUPAR") << -1 << 400;
    QTest::newRow("ORDENAR 8") << QStringLiteral("ORDENAR") << 8 << 200;
    QTest::newRow("ORDENAR 9") << QStringLiteral("ORDENAR") << 9 << 400;
    QTest::newRow("CONSIDERAR_CONTAS 4") << QStringLiteral("CONSIDERAR_CONTAS") << 4 << 400;
}

// The report's grouping and order are item indexes of the filter form:
// one that no item gives is refused, not read as another choice.
void TesteLancamentosContas::relatorioContasForaDaFaixa()
{
    QFETCH(QString, parametro);
    QFETCH(int, valor);
    QFETCH(int, status);
    // A valid period and date choice make the request acceptable by itself, so the parameter added
    // next decides the status.
    QList<ValorTipado> parametros{{QStringLiteral("DATA_DE"), tdpDate, 0, QDate(2026, 1, 1)},
                                  {QStringLiteral("DATA_ATE"), tdpDate, 0, QDate(2026, 12, 31)},
                                  logico("DATA_VENCIMENTO", true)};
    parametros.append({parametro, tdpInteger, 0, qlonglong(valor)});
    ClienteHttp c = master(*m_servidor);
    const auto r = c.get(alvoGetDados(QStringLiteral("TBD_ContaReceber.SQLRelatorioContas"), parametros));
    QVERIFY2(r.status == status, r.corpo.constData());
    // The refusal must name the parameter, for example AGRUPAR, which rules out a 400 caused by
    // the dates.
    if (status != 200)
        QVERIFY2(erroDe(r).contains(parametro), r.corpo.constData());
}

// Adds up the failures of both passes, so the process ends with zero only when neither pass has
// any.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The block ends this object's life, and its temporary folder with it, before the
        // PostgreSQL pass; the braces in QString{} keep the line from being read as a function
        // declaration.
        TesteLancamentosContas sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // An unset or empty variable becomes "-", which makes initTestCase report the pass as skipped;
    // an empty string here would run SQLite a second time.
    TesteLancamentosContas postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_lancamentoscontas.moc"
