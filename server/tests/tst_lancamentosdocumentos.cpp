/*
 * Drives a test server over HTTP to post, settle and undo the accounts of documents, then compares
 * the answers with the stored rows. The class starts one server per pass, registers the payment
 * types, bank account and limited user that the tests share, and leaves their keys in members. A
 * typical test creates a payment condition, posts a document with it through lancar or
 * lancarEQuitar, and reads the result back through ListaContasDocumento or straight from the
 * database. Rows stay between tests, so counts are taken as differences or tied to one document.
 * main runs the whole class twice, once per database.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "escritorconjuntodados.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Password given to each user that criarUsuario creates; cliente() logs in with it for any name
// other than Master, so the two must keep using the same constant.
const QString senhaComum = QStringLiteral("Comum#123");

// The payment-condition document of `tipo` with one installment per value,
// a month apart from 2026-04-10.
QByteArray condicaoDocumento(int tipo, const QList<double> &valores, qint64 tipoPagamento)
{
    // Builds a JSON array of two datasets, the condition header and its installments. Values have
    // no names when they are added, so their order must follow the order in which the fields were
    // declared.
    EscritorConjuntoDados c;
    // Comparing with a QByteArray compares the characters; two plain const char pointers would be
    // compared by address.
    for (const char *nome : {"CONDICAO_PAGAMENTO", "AVISTA", "TIPO_CONDICAO", "QTD_PARCELAS"})
        c.adicionarCampo(QString::fromLatin1(nome), nome == QByteArray("AVISTA") ? tdpBoolean : tdpInteger, 0);
    for (const char *nome : {"JUROS", "ACRESCIMOS", "DESCONTO", "VALOR", "VALORTOTAL"})
        c.adicionarCampo(QString::fromLatin1(nome), tdpExtended, 0);
    double soma = 0;
    for (double v : valores)
        soma += v;
    // The single header row. For the values {60, 40} it holds key 0, not at sight, the given kind,
    // 2 installments, zero interest, surcharge and discount, and 100 in both VALOR and VALORTOTAL.
    c.novaLinha();
    c.adicionarInteiro(0);
    c.adicionarLogico(false);
    c.adicionarInteiro(tipo);
    c.adicionarInteiro(valores.size());
    // With the first three amounts at zero, the total equals the plain sum, so both last columns
    // take the same number.
    for (double v : {0.0, 0.0, 0.0, soma, soma})
        c.adicionarReal(v);

    EscritorConjuntoDados p;
    p.adicionarCampo(QStringLiteral("CHAVE"), tdpInteger, 0);
    p.adicionarCampo(QStringLiteral("NPARCELA"), tdpInteger, 0);
    p.adicionarCampo(QStringLiteral("NVALOR"), tdpExtended, 0);
    p.adicionarCampo(QStringLiteral("DATA_VENCIMENTO"), tdpDate, 0);
    p.adicionarCampo(QStringLiteral("NCHTIPO_PAGAMENTO"), tdpInteger, 0);
    for (int i = 0; i < valores.size(); ++i) {
        p.novaLinha();
        p.adicionarInteiro(0);
        p.adicionarInteiro(i + 1);
        p.adicionarReal(valores[i]);
        // Months are counted from the fixed base date and not from the previous row: three
        // installments fall due on 2026-04-10, 2026-05-10 and 2026-06-10. The tests repeat this
        // formula for the expected dates.
        p.adicionarValor(QDate(2026, 4, 10).addMonths(i));
        p.adicionarInteiro(tipoPagamento);
    }
    return "[" + c.finalizar() + "," + p.finalizar() + "]";
}

} // namespace

// The accounts that other areas' documents post: one per installment of
// the document's payment condition, in one transaction with the document's
// posted flag; never twice; undone whole or not at all. The same suite runs
// on SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TesteLancamentosDocumentos final : public QObject
{
    Q_OBJECT

public:
    // The argument picks the pass: an empty string means SQLite in the temporary folder, "-" means
    // skip, anything else is the PostgreSQL address.
    explicit TesteLancamentosDocumentos(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    // Qt Test runs the slots in the order declared here, with initTestCase before the tests and
    // cleanupTestCase after them. A slot ending in _data fills the table for the slot of the same
    // name, which then runs once per row.
    void initTestCase();
    void cleanupTestCase();
    void lancarUmaVezEDesfazer();
    void desfazerRecusadoComParcelaQuitada();
    void descricaoECompetencia_data();
    void descricaoECompetencia();
    void pagamentoRegistradoAntes();
    void direitoDaOrigem_data();
    void direitoDaOrigem();
    void lancarEQuitarViagens();
    void segundoDocumentoRecusadoNaoGravaNada();
    void lancarEQuitarEmQuatroPartes();
    void lancarEQuitarPedeDireito_data();
    void lancarEQuitarPedeDireito();
    void contasDaViagemNomeiamAPessoa_data();
    void contasDaViagemNomeiamAPessoa();

private:
    ClienteHttp cliente(const QString &usuario = QStringLiteral("Master"));
    qint64 inserir(const char *classe, const QList<ValorTipado> &campos);
    qint64 novaCondicaoDocumento(int tipo, const QList<double> &valores);
    qint64 novoLancamentoFrota();
    ClienteHttp::Resposta lancar(const QString &usuario, qint64 condicao, int tipo, qint64 origem, qint64 documento,
                                 qint64 entidade = 0, qint64 contaBancaria = 0);
    ClienteHttp::Resposta desfazer(qint64 origem, qint64 documento, int tipo);
    ConjuntoDados contasDoDocumento(qint64 origem, qint64 documento);
    int lancadoFrota(qint64 documento);
    // The map is taken by value because the method adds its own entries; the caller's map stays as
    // it was and can be used for a second request.
    ClienteHttp::Resposta lancarEQuitar(const QString &usuario, const char *arquivo, QMap<QString, QString> trocas);
    qint64 contar(const QString &sql);
    void criarUsuario(const char *login, const char *classe, const QList<ValorTipado> &permissoes);

    QString m_postgres;
    // Holds the SQLite file and is deleted with the object. It is declared before the server so
    // that, with members destroyed in reverse order, the server goes first.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    // The same file path or address that the server was given, kept so that BancoDireto can look
    // at the data behind the server's back.
    QString m_banco;
    // These four keys are 0 until initTestCase fills them; the request helpers put them into
    // documents, so no helper that uses them may run earlier.
    qint64 m_tipoPagamento = 0;
    qint64 m_contaBancaria = 0;
    qint64 m_tipoCartao = 0;
    qint64 m_tipoCheque = 0;
};

// Makes a new client on each call, so requests in one test can come from different users. Master's
// password comes from the server object, since it is not one of the users created here.
ClienteHttp TesteLancamentosDocumentos::cliente(const QString &usuario)
{
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), usuario,
                       usuario == u"Master" ? m_servidor->senha() : senhaComum);
}

// Writes through the server as Master and returns the new key. Tests take a value above 0 as
// success.
qint64 TesteLancamentosDocumentos::inserir(const char *classe, const QList<ValorTipado> &campos)
{
    ClienteHttp c = cliente();
    return inserirRegistro(c, delta(classe, campos));
}

qint64 TesteLancamentosDocumentos::novaCondicaoDocumento(int tipo, const QList<double> &valores)
{
    ClienteHttp c = cliente();
    // The condition is stored in a request of its own and its key is handed to lancar afterwards.
    // It is always created as Master, so a test of a limited user measures the right to post and
    // not the right to create a condition.
    const auto r = c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/LancarCondicaoPagtoDocumento")),
                          "{\"_parameters\":[0,0,0,true," + condicaoDocumento(tipo, valores, m_tipoPagamento) + "]}");
    // QVERIFY leaves the enclosing function without a value, so it cannot be used in a helper that
    // returns one; a failed request is logged here and shows up in the caller's checks.
    if (r.status != 200)
        qWarning() << r.corpo;
    return r.resultado().toInteger();
}

qint64 TesteLancamentosDocumentos::novoLancamentoFrota()
{
    // The posted flag is written as false on purpose: a later 1 in lancadoFrota can then come only
    // from the posting.
    return inserir("TBD_LancamentosFrota", {texto("TDESCRICAO", QStringLiteral("Viagem")), logico("LLANCADO_FINANCEIRO", false)});
}

ClienteHttp::Resposta TesteLancamentosDocumentos::lancar(const QString &usuario, qint64 condicao, int tipo, qint64 origem,
                                                         qint64 documento, qint64 entidade, qint64 contaBancaria)
{
    // The arguments are positional, so their order is part of the call. The date 2026-03-31 is the
    // one descricaoECompetencia expects back for two of its origins, and the last argument stays
    // at 100 even when the installments add up to 50 or 10.
    ClienteHttp c = cliente(usuario);
    return c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/LancarDocumentoFinanceiro"),
                      {QStringLiteral("0"), QString::number(condicao), QString::number(tipo), QString::number(origem),
                       QString::number(documento), QString::number(entidade), QStringLiteral("0"),
                       QString::number(contaBancaria), QStringLiteral("2026-03-31"), QStringLiteral("100")}));
}

ClienteHttp::Resposta TesteLancamentosDocumentos::desfazer(qint64 origem, qint64 documento, int tipo)
{
    // Undoes as Master, so a refusal seen by a test comes from the state of the accounts and not
    // from a lacking right.
    ClienteHttp c = cliente();
    return c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/DesfazerLancamentoFinanceiro"),
                      {QString::number(origem), QString::number(documento), QString::number(tipo)}));
}

ConjuntoDados TesteLancamentosDocumentos::contasDoDocumento(qint64 origem, qint64 documento)
{
    // Lists as Master too, which lets a test count the accounts after a request by a user who may
    // not be allowed to see them.
    ClienteHttp c = cliente();
    const auto r = c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/ListaContasDocumento"), {QString::number(origem), QString::number(documento)}));
    QString erro;
    auto d = ConjuntoDados::ler(r.corpo, &erro);
    // An answer that cannot be read as a dataset is logged and replaced by an empty one, which a
    // caller sees as zero rows.
    if (!d)
        qWarning() << r.corpo << erro;
    return d.value_or(ConjuntoDados{});
}

int TesteLancamentosDocumentos::lancadoFrota(qint64 documento)
{
    // Reads the table directly, so the check does not depend on what the server reports. A NULL
    // flag counts as 0, the same as not posted.
    BancoDireto banco(m_banco);
    return banco.valor(QStringLiteral("SELECT COALESCE(LLANCADO_FINANCEIRO, 0) FROM TLANCAMENTO_FROTA WHERE CHAVE = :C"),
                       {{QStringLiteral("C"), documento}})
        .toInt();
}

// POST InserirLancarEQuitarDocumentos with a request kept in dados/ as the
// client writes it, its @NAMES@ replaced by this database's keys.
ClienteHttp::Resposta TesteLancamentosDocumentos::lancarEQuitar(const QString &usuario, const char *arquivo,
                                                                QMap<QString, QString> trocas)
{
    // QFINDTESTDATA looks for the file in the places Qt Test knows, so the test does not depend on
    // the folder it is started from. A file that cannot be opened is logged and the request goes
    // out with an empty body.
    QFile f(QFINDTESTDATA(QStringLiteral("dados/") + QLatin1String(arquivo)));
    if (!f.open(QIODevice::ReadOnly))
        qWarning() << "sem" << arquivo;
    QString corpo = QString::fromUtf8(f.readAll());
    // The four shared keys are inserted last and replace entries of the same name from the caller.
    // The payment type registered as Boleto is the one that fills @DINHEIRO@.
    trocas.insert(QStringLiteral("DINHEIRO"), QString::number(m_tipoPagamento));
    trocas.insert(QStringLiteral("CARTAO"), QString::number(m_tipoCartao));
    trocas.insert(QStringLiteral("CHEQUE"), QString::number(m_tipoCheque));
    trocas.insert(QStringLiteral("CONTA_BANCARIA"), QString::number(m_contaBancaria));
    // The @ on both sides makes a name match whole, so one name that is part of another cannot
    // damage it. The value goes in as raw text without JSON escaping: that lets a caller pass the
    // word null, but a quote or backslash in a value would break the request.
    for (auto it = trocas.constBegin(); it != trocas.constEnd(); ++it)
        corpo.replace(u'@' + it.key() + u'@', it.value());
    ClienteHttp c = cliente(usuario);
    return c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/InserirLancarEQuitarDocumentos")), corpo.toUtf8());
}

qint64 TesteLancamentosDocumentos::contar(const QString &sql)
{
    BancoDireto banco(m_banco);
    return banco.valor(sql, {}).toLongLong();
}

// The group comes first because both the permission row and the user point to its key. A failing
// QVERIFY here marks the running test as failed but returns only from this method, so the caller
// goes on.
void TesteLancamentosDocumentos::criarUsuario(const char *login, const char *classe, const QList<ValorTipado> &permissoes)
{
    const qint64 grupo = inserir("TBD_GruposPermissoes", {texto("TDESCRICAO", QString::fromLatin1(login))});
    inserir(classe, QList<ValorTipado>{inteiro("NCHGRUPOPERMISSOES", grupo)} + permissoes);
    QVERIFY(inserir("TBD_Usuario", {texto("TDESCRICAO", QString::fromLatin1(login)), texto("TCHAVEACESSO", senhaComum),
                                    logico("LATIVO", true), inteiro("NCHGRUPOPERMISSOES", grupo)})
            > 0);
}

void TesteLancamentosDocumentos::initTestCase()
{
    // A skip inside initTestCase makes Qt Test pass over all the tests, so a machine without
    // PostgreSQL reports a skipped pass instead of a failed one. It must come before the server is
    // created, since "-" is not a database.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("documentos.sqlite")) : m_postgres;
    // Server and direct reads must use the same database, or the checks would look at rows the
    // server never wrote.
    m_banco = opcoes.banco;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    // The bank account is created before the payment type that refers to it. That link is what
    // descricaoECompetencia relies on when it sends no account of its own.
    m_contaBancaria = inserir("TBD_ContasBancarias", {texto("TDESCRICAO", QStringLiteral("Cartão empresa"))});
    m_tipoPagamento = inserir("TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Boleto")), inteiro("NTIPO", 1),
                                                     inteiro("NCONTABANCARIA", m_contaBancaria)});
    QVERIFY(m_tipoPagamento > 0 && m_contaBancaria > 0);
    // The card and cheque types differ from the first one by NMODALIDADE and carry no bank
    // account.
    m_tipoCartao = inserir("TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Cartão")), inteiro("NTIPO", 1),
                                                  inteiro("NMODALIDADE", 2)});
    m_tipoCheque = inserir("TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Cheque")), inteiro("NTIPO", 1),
                                                  inteiro("NMODALIDADE", 1)});
    // This user gets the fleet posting right and no account right. The permission tests rest on
    // that difference, so granting it more would turn their expected 403 into something else.
    criarUsuario("frotista", "TBD_PermissoesFrota", {logico("LFROTA_LANCAMENTO", true)});
}

void TesteLancamentosDocumentos::cleanupTestCase()
{
    // Destroys the server before the temporary folder that holds its file. Resetting an empty
    // pointer does nothing, which covers the skipped pass, where no server was created.
    m_servidor.reset();
}

// 100 in three installments posts three accounts that add up to 100, marks
// the fleet entry as posted, refuses a second posting without writing, and
// the undo removes every installment and clears the mark.
void TesteLancamentosDocumentos::lancarUmaVezEDesfazer()
{
    const qint64 documento = novoLancamentoFrota();
    // The values do not divide evenly: 33.33 + 33.33 + 33.34 gives exactly 100, so a posting that
    // split the total by itself or lost a cent would show.
    const qint64 condicao = novaCondicaoDocumento(1, {33.33, 33.33, 33.34});
    QVERIFY(documento > 0 && condicao > 0);
    auto r = lancar(QStringLiteral("Master"), condicao, 1, 3, documento);
    QVERIFY2(r.status == 200, r.corpo.constData());
    QCOMPARE(r.resultado().toBool(), true);
    QCOMPARE(lancadoFrota(documento), 1);

    ConjuntoDados contas = contasDoDocumento(3, documento);
    QCOMPARE(contas.linhas.size(), 3);
    // Added up as Dinheiro to compare exact money amounts, not rounded doubles. A value that
    // cannot be converted counts as zero and makes the total miss 100.
    Dinheiro total;
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(valorCampo(contas, i, QStringLiteral("NPARCELA")).toInt(), i + 1);
        QCOMPARE(valorCampo(contas, i, QStringLiteral("TIPO")).toInt(), 1);
        QCOMPARE(valorCampo(contas, i, QStringLiteral("DTVENCIMENTO")).toDate(), QDate(2026, 4, 10).addMonths(i));
        total += Dinheiro::deValor(valorCampo(contas, i, QStringLiteral("NVALORTOTAL"))).value_or(Dinheiro());
    }
    QCOMPARE(total, Dinheiro::deReais(100));

    // The second attempt brings a new condition with one installment of 50, so accounts written by
    // mistake would raise the count from 3 to 4. The refusal is a normal 200 answer with false,
    // not an error status.
    r = lancar(QStringLiteral("Master"), novaCondicaoDocumento(1, {50}), 1, 3, documento);
    QVERIFY2(r.status == 200, r.corpo.constData());
    QCOMPARE(r.resultado().toBool(), false);
    QCOMPARE(contasDoDocumento(3, documento).linhas.size(), 3);

    r = desfazer(3, documento, 1);
    QVERIFY2(r.status == 200, r.corpo.constData());
    QCOMPARE(r.resultado().toBool(), true);
    QCOMPARE(contasDoDocumento(3, documento).linhas.size(), 0);
    QCOMPARE(lancadoFrota(documento), 0);
    // Nothing is left to undo, so a repeated undo answers false.
    QCOMPARE(desfazer(3, documento, 1).resultado().toBool(), false);
}

// One settled installment refuses the undo with its reason; every
// installment and the posted mark stay.
void TesteLancamentosDocumentos::desfazerRecusadoComParcelaQuitada()
{
    const qint64 documento = novoLancamentoFrota();
    QCOMPARE(lancar(QStringLiteral("Master"), novaCondicaoDocumento(2, {60, 40}), 2, 3, documento).resultado().toBool(), true);
    // Row index 1 is the second installment, the one of 40; the refusal message below must name it
    // as number 2.
    const qint64 segunda = valorCampo(contasDoDocumento(3, documento), 1, QStringLiteral("CHAVE")).toLongLong();
    {
        // Settles the account directly in the table, without a payment. The block ends the life of
        // the direct access object before the server handles the undo.
        BancoDireto banco(m_banco);
        banco.executar(QStringLiteral("UPDATE TCONTASPAGAR SET NSTATUS = 2 WHERE CHAVE = :C"), {{QStringLiteral("C"), segunda}});
    }
    const auto r = desfazer(3, documento, 2);
    QCOMPARE(r.status, 409);
    QVERIFY2(mensagemErro(r).contains(QStringLiteral("parcela 2")), r.corpo.constData());
    // The first installment of 60 is still open and could be removed alone; finding both rows
    // proves that the undo checks the whole document before it deletes.
    QCOMPARE(contasDoDocumento(3, documento).linhas.size(), 2);
    QCOMPARE(lancadoFrota(documento), 1);
}

void TesteLancamentosDocumentos::descricaoECompetencia_data()
{
    QTest::addColumn<qint64>("origem");
    QTest::addColumn<bool>("comPessoa");
    QTest::addColumn<QString>("descricao");
    QTest::addColumn<QDate>("competencia");
    // Date argument 2026-03-31, the installment due 2026-04-10.
    QTest::newRow("pessoa") << qint64(14) << true << QStringLiteral("Fornecedor Silva") << QDate(2026, 3, 31);
    QTest::newRow("fatura do cartão") << qint64(7) << false << QStringLiteral("Fatura do cartão (Cartão empresa)")
                                      << QDate(2026, 3, 31);
    // No person and no card account, so the description is expected empty. The due date 2026-04-10
    // less one month gives 2026-03-10, while the date argument would have given 2026-03-31.
    QTest::newRow("despesa de funcionário") << qint64(4) << false << QString() << QDate(2026, 3, 10);
    QTest::newRow("comissão") << qint64(5) << false << QString() << QDate(2026, 3, 10);
}

// The description comes from the person, else a card invoice names its
// bank account; employee expenses and commissions are of the month before
// the due date; the payment type's bank account fills in for a missing one.
void TesteLancamentosDocumentos::descricaoECompetencia()
{
    QFETCH(qint64, origem);
    QFETCH(bool, comPessoa);
    QFETCH(QString, descricao);
    QFETCH(QDate, competencia);
    // The person is registered under the expected description, so finding that text in the account
    // shows it was taken from the register.
    const qint64 pessoa = comPessoa ? inserir("TBD_CadastroEntidade", {texto("TDESCRICAO", descricao)}) : 0;
    // Gives each row its own document number from the first letter of its name: "pessoa" starts
    // with p, code 112, so the number is 9112. These origins need no stored document behind the
    // number.
    const qint64 documento = 9000 + QTest::currentDataTag()[0];
    // Just the card invoice sends a bank account. The other rows send 0 and still expect
    // m_contaBancaria at the end, which must then come from the payment type.
    const auto r = lancar(QStringLiteral("Master"), novaCondicaoDocumento(2, {100}), 2, origem, documento, pessoa,
                          origem == 7 ? m_contaBancaria : 0);
    QVERIFY2(r.status == 200 && r.resultado().toBool(), r.corpo.constData());
    BancoDireto banco(m_banco);
    // COALESCE turns a missing description into an empty string, so the rows without one compare
    // equal either way.
    QSqlQuery q = banco.executar(QStringLiteral("SELECT COALESCE(TDESCRICAO, ''), DTCOMPETENCIA, NCONTABANCARIA FROM TCONTASPAGAR "
                                                "WHERE NTIPODOCORIGEM = :O AND NDOCORIGEM = :D"),
                                 {{QStringLiteral("O"), origem}, {QStringLiteral("D"), documento}});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), descricao);
    QCOMPARE(q.value(1).toDate(), competencia);
    QCOMPARE(q.value(2).toLongLong(), m_contaBancaria);
}

// A document's payment is answered as it was stored, its four members in
// order (the client reads them by position); a document without one
// answers an empty object.
void TesteLancamentosDocumentos::pagamentoRegistradoAntes()
{
    ClienteHttp c = cliente();
    // The same request is made before and after the payment is stored, so the two answers differ
    // by that one step.
    const auto ler = [&] {
        return c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/GetDadosCondPagamentoDoc"),
                                       {QStringLiteral("12"), QStringLiteral("4321")}));
    };
    // Must run before the post below, while origin 12 with document 4321 has no payment yet.
    QCOMPARE(ler().corpo, QByteArray("[{}]"));
    EscritorConjuntoDados condicao;
    condicao.adicionarCampo(QStringLiteral("NCHCONDICAO_PAGAMENTO"), tdpInteger, 0);
    condicao.adicionarCampo(QStringLiteral("NTIPO_CONDICAO"), tdpInteger, 0);
    condicao.novaLinha();
    condicao.adicionarInteiro(0);
    condicao.adicionarInteiro(1);
    EscritorConjuntoDados parcelas;
    parcelas.adicionarCampo(QStringLiteral("NPARCELA"), tdpInteger, 0);
    parcelas.adicionarCampo(QStringLiteral("NVALOR"), tdpExtended, 0);
    for (int i = 1; i <= 2; ++i) {
        parcelas.novaLinha();
        parcelas.adicionarInteiro(i);
        parcelas.adicionarReal(50);
    }
    // Written by hand as text because QJsonObject sorts its keys and would lose the order under
    // test. The card and cheque lists have two entries each, one per installment.
    const QByteArray pagamento = "{\"CONDICAO\":" + condicao.finalizar() + ",\"PARCELA\":" + parcelas.finalizar()
                                 + ",\"CARTOES\":[null,null],\"CHEQUES\":[null,null]}";
    const auto r = c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/LancarCondicaoPagtoDocPre")),
                          "{\"_parameters\":[12,4321," + pagamento + "]}");
    QVERIFY2(r.status == 200 && r.resultado().toBool(), r.corpo.constData());
    // Compares bytes and not parsed JSON; a parsed comparison would accept members in another
    // order.
    QCOMPARE(ler().corpo, "[" + pagamento + "]");
}

void TesteLancamentosDocumentos::direitoDaOrigem_data()
{
    QTest::addColumn<qint64>("origem");
    QTest::addColumn<int>("status");
    QTest::newRow("lançamento de frota") << qint64(3) << 200;
    QTest::newRow("documento sem direito próprio") << qint64(14) << 403;
}

// A document whose origin declares its own right is posted with that right
// alone; any other origin needs the account right of the kind.
void TesteLancamentosDocumentos::direitoDaOrigem()
{
    QFETCH(qint64, origem);
    QFETCH(int, status);
    // Origin 3 needs a real fleet entry to mark as posted; for the other origin a free number is
    // enough.
    const qint64 documento = origem == 3 ? novoLancamentoFrota() : 8800;
    const auto r = lancar(QStringLiteral("frotista"), novaCondicaoDocumento(1, {10}), 1, origem, documento);
    QVERIFY2(r.status == status, r.corpo.constData());
    // A refused posting must also leave no account behind, so the status alone is not taken as
    // proof.
    QCOMPARE(contasDoDocumento(origem, documento).linhas.size(), status == 200 ? 1 : 0);
}

// Two trips posted and settled in one go by the fleet user: each trip
// written (its posted flag set by the posting, not by the request), its
// receivables settled as their payment types say: the cash installment
// with a bank movement, the card one with its card installments, the
// cheque one with its received cheque.
void TesteLancamentosDocumentos::lancarEQuitarViagens()
{
    // Earlier tests share this database, so the movements are counted before and compared as a
    // difference.
    const qint64 movimentos = contar(QStringLiteral("SELECT COUNT(*) FROM TMOVIMENTACOES_BANCARIAS"));
    const auto r = lancarEQuitar(QStringLiteral("frotista"), "lancar-e-quitar-viagens.json",
                                 {{QStringLiteral("VALOR_SEGUNDA"), QStringLiteral("80")}});
    QVERIFY2(r.status == 200 && r.resultado().toBool(), r.corpo.constData());
    QList<qint64> viagens;
    {
        BancoDireto banco(m_banco);
        // The trips are found by the destinations written in the request file. The count of 2
        // holds as long as no earlier test stores trips to the same places, and ordering by key
        // puts the first trip at index 0.
        QSqlQuery q = banco.executar(QStringLiteral("SELECT CHAVE, LLANCADO_FINANCEIRO FROM TLANCAMENTO_FROTA "
                                                    "WHERE TDESTINO IN ('Curitiba', 'Araucária') ORDER BY CHAVE"));
        while (q.next()) {
            QCOMPARE(q.value(1).toInt(), 1);
            viagens.append(q.value(0).toLongLong());
        }
    }
    QCOMPARE(viagens.size(), 2);
    const ConjuntoDados primeira = contasDoDocumento(3, viagens[0]);
    QCOMPARE(primeira.linhas.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(valorCampo(primeira, i, QStringLiteral("NSTATUS")).toInt(), 2);
    // Row 1 of the first trip is the card installment, row 0 the cash one. Its account key leads
    // through the received payment to the two card installments.
    const qint64 contaCartao = valorCampo(primeira, 1, QStringLiteral("CHAVE")).toLongLong();
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSCARTAO PC JOIN TPAGAMENTOSRECEBIDOS P "
                                   "ON P.CHAVE = PC.NCHPAGAMENTO WHERE PC.NTIPO = 1 AND P.NCONTA = %1")
                        .arg(contaCartao)),
             2);
    // The second trip has one account, paid by cheque; the cheque hangs on the received payment,
    // not on the account itself, hence the join.
    const ConjuntoDados segunda = contasDoDocumento(3, viagens[1]);
    QCOMPARE(segunda.linhas.size(), 1);
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM TCHEQUES CH JOIN TPAGAMENTOSRECEBIDOS P ON P.CHAVE = CH.NCHPAGAMENTO "
                                   "WHERE CH.NTIPO = 4 AND P.NCONTA = %1")
                        .arg(valorCampo(segunda, 0, QStringLiteral("CHAVE")).toLongLong())),
             1);
    // Only the cash installment moves the bank account now.
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM TMOVIMENTACOES_BANCARIAS")), movimentos + 1);
}

// The second document's installment of 0 is refused: neither trip, nor
// condition, nor account, nor payment was written.
void TesteLancamentosDocumentos::segundoDocumentoRecusadoNaoGravaNada()
{
    // One table for each kind of row that the request writes when it succeeds; counting them
    // before and after shows a partial write in any of these.
    const QStringList tabelas{QStringLiteral("TLANCAMENTO_FROTA"), QStringLiteral("TCONDICOES_PAGAMENTO_DOC"),
                              QStringLiteral("TCONTASRECEBER"), QStringLiteral("TPAGAMENTOSRECEBIDOS"),
                              QStringLiteral("TPAGAMENTOSCARTAO"), QStringLiteral("TCHEQUES")};
    QList<qint64> antes;
    for (const QString &t : tabelas)
        antes.append(contar(QStringLiteral("SELECT COUNT(*) FROM ") + t));
    // The same file as in lancarEQuitarViagens, with 0 in place of 80 for the second trip. The
    // first trip is still valid, so its rows would remain if each document were saved on its own.
    const auto r = lancarEQuitar(QStringLiteral("Master"), "lancar-e-quitar-viagens.json",
                                 {{QStringLiteral("VALOR_SEGUNDA"), QStringLiteral("0")}});
    QCOMPARE(r.status, 400);
    QCOMPARE(mensagemErro(r), QStringLiteral("O valor da parcela 1 não pode ser igual ou menor que zero."));
    for (int i = 0; i < tabelas.size(); ++i)
        QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM ") + tabelas[i]), antes[i]);
}

// The four-part form posts and settles an existing trip named in its
// second part; a second attempt for that trip is refused.
void TesteLancamentosDocumentos::lancarEQuitarEmQuatroPartes()
{
    const qint64 documento = novoLancamentoFrota();
    // Used for both requests, so the second attempt differs from the first in nothing but the
    // state of the trip.
    const QMap<QString, QString> trocas{{QStringLiteral("DOCUMENTO"), QString::number(documento)},
                                        {QStringLiteral("ORIGEM"), QStringLiteral("3")}};
    const auto r = lancarEQuitar(QStringLiteral("Master"), "lancar-e-quitar-abcd.json", trocas);
    QVERIFY2(r.status == 200 && r.resultado().toBool(), r.corpo.constData());
    QCOMPARE(lancadoFrota(documento), 1);
    const ConjuntoDados contas = contasDoDocumento(3, documento);
    QCOMPARE(contas.linhas.size(), 1);
    QCOMPARE(valorCampo(contas, 0, QStringLiteral("NSTATUS")).toInt(), 2);
    // Here a repeated posting is an error with status 409, unlike LancarDocumentoFinanceiro, which
    // answers 200 with false.
    QCOMPARE(lancarEQuitar(QStringLiteral("Master"), "lancar-e-quitar-abcd.json", trocas).status, 409);
}

void TesteLancamentosDocumentos::lancarEQuitarPedeDireito_data()
{
    QTest::addColumn<qint64>("origem");
    QTest::addColumn<int>("status");
    QTest::newRow("viagem: o direito da frota basta") << qint64(3) << 200;
    QTest::newRow("origem sem direito próprio: o das contas") << qint64(14) << 403;
}

// The fleet user posts and settles a trip with the fleet's right, but a
// document of an origin that declares no right of its own needs the
// accounts' keys, which it does not hold: refused, nothing written.
void TesteLancamentosDocumentos::lancarEQuitarPedeDireito()
{
    QFETCH(qint64, origem);
    QFETCH(int, status);
    // Both rows create a fleet entry and send its key, so the origin number is the one thing that
    // changes between the accepted and the refused request.
    const qint64 documento = novoLancamentoFrota();
    const qint64 antes = contar(QStringLiteral("SELECT COUNT(*) FROM TCONTASRECEBER"));
    const auto r = lancarEQuitar(QStringLiteral("frotista"), "lancar-e-quitar-abcd.json",
                                 {{QStringLiteral("DOCUMENTO"), QString::number(documento)},
                                  {QStringLiteral("ORIGEM"), QString::number(origem)}});
    QVERIFY2(r.status == status, r.corpo.constData());
    // The accepted request adds one receivable and the refused one adds none.
    QCOMPARE(contar(QStringLiteral("SELECT COUNT(*) FROM TCONTASRECEBER")), antes + (status == 200 ? 1 : 0));
}

void TesteLancamentosDocumentos::contasDaViagemNomeiamAPessoa_data()
{
    // The expected person follows from the other two flags: the driver if lancarAoMotorista is set
    // or comCliente is not. The last row sets both, which shows that the company's setting wins
    // over a customer that was sent.
    QTest::addColumn<bool>("comCliente");
    QTest::addColumn<bool>("lancarAoMotorista");
    QTest::addColumn<bool>("doMotorista");
    QTest::newRow("viagem sem cliente: o motorista") << false << false << true;
    QTest::newRow("com cliente: o cliente") << true << false << false;
    QTest::newRow("configurada para o motorista") << true << true << true;
}

// A fleet entry written by the one-go posting (the quick trip entry sends no
// customer) names the person of its accounts as the fleet entry form does:
// the driver when the car's company posts to the driver or there is no
// customer, else the customer; the accounts are that company's and go to
// the car's revenue group.
void TesteLancamentosDocumentos::contasDaViagemNomeiamAPessoa()
{
    QFETCH(bool, comCliente);
    QFETCH(bool, lancarAoMotorista);
    QFETCH(bool, doMotorista);
    // Each data row builds its own company, car and people, so the setting changed below for one
    // company does not reach the next row.
    const qint64 empresa = inserir("TBD_Empresa", {texto("TDESCRICAO", QStringLiteral("Táxis do Centro"))});
    const qint64 grupo = inserir("TBD_GrupoConta", {texto("TDESCRICAO", QStringLiteral("Corridas")), inteiro("NTIPO", 1)});
    const qint64 carro = inserir("TBD_Frota", {texto("TDESCRICAO", QStringLiteral("Spin")), inteiro("NCHEMPRESA", empresa),
                                               inteiro("NCHGRUPOCONTA_RECEITAS", grupo)});
    const qint64 motorista = inserir("TBD_CadastroEntidade", {texto("TDESCRICAO", QStringLiteral("Motorista Paulo"))});
    // This local name hides the cliente() method within the test; the helpers called here still
    // use the method.
    const qint64 cliente = inserir("TBD_CadastroEntidade", {texto("TDESCRICAO", QStringLiteral("Cliente Vera"))});
    QVERIFY(empresa > 0 && grupo > 0 && carro > 0 && motorista > 0 && cliente > 0);
    {
        BancoDireto banco(m_banco);
        // An UPDATE changes nothing when no row matches, so the test depends on the settings row
        // already existing once the company has been inserted.
        banco.executar(QStringLiteral("UPDATE TCONFIGURACOES_FROTA SET LLANCAR_FINANCEIRO_MOTORISTA = :M WHERE NCHEMPRESA = :E"),
                       {{QStringLiteral("M"), lancarAoMotorista ? 1 : 0}, {QStringLiteral("E"), empresa}});
    }
    // The row's name doubles as the trip's destination and so marks the accounts of this run in
    // the query below. It enters the JSON as raw text, so row names must hold no quotes or
    // backslashes.
    const QString destino = QString::fromLatin1(QTest::currentDataTag());
    const auto r = lancarEQuitar(QStringLiteral("frotista"), "lancar-e-quitar-viagem-pessoa.json",
                                 {{QStringLiteral("MOTORISTA"), QString::number(motorista)},
                                  {QStringLiteral("CARRO"), QString::number(carro)},
                                  {QStringLiteral("CLIENTE"), comCliente ? QString::number(cliente) : QStringLiteral("null")},
                                  {QStringLiteral("DESTINO"), destino}});
    QVERIFY2(r.status == 200 && r.resultado().toBool(), r.corpo.constData());
    BancoDireto banco(m_banco);
    QSqlQuery q = banco.executar(QStringLiteral("SELECT C.NCHENTIDADE, C.TDESCRICAO, C.NCHEMPRESA, C.NGRUPOCONTA "
                                                "FROM TCONTASRECEBER C JOIN TLANCAMENTO_FROTA L ON L.CHAVE = C.NDOCORIGEM "
                                                "WHERE C.NTIPODOCORIGEM = 3 AND L.TDESTINO = :D"),
                                 {{QStringLiteral("D"), destino}});
    QVERIFY(q.next());
    // Earlier rows registered people with the same names, so the key is what proves the account
    // points to the person of this run.
    QCOMPARE(q.value(0).toLongLong(), doMotorista ? motorista : cliente);
    QCOMPARE(q.value(1).toString(), doMotorista ? QStringLiteral("Motorista Paulo") : QStringLiteral("Cliente Vera"));
    QCOMPARE(q.value(2).toLongLong(), empresa);
    QCOMPARE(q.value(3).toLongLong(), grupo);
    // No further row means the trip produced exactly one account, not one for the driver and
    // another for the customer.
    QVERIFY(!q.next());
}

int main(int argc, char *argv[])
{
    // A hand-written main is needed because the class runs twice with different arguments;
    // QTEST_MAIN would run one object built without any.
    QCoreApplication app(argc, argv);
    // qExec returns the number of failed tests. Adding both passes lets a failure in SQLite count
    // even when PostgreSQL passes or is skipped.
    int falhas = 0;
    {
        // The block destroys the SQLite object, with its server and folder, before the second pass
        // starts.
        TesteLancamentosDocumentos sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // An unset variable is turned into "-" because an empty string would select SQLite and repeat
    // the first pass.
    TesteLancamentosDocumentos postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_lancamentosdocumentos.moc"
