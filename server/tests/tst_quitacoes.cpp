/*
 * Starts a test server on a real database and drives it over HTTP, then checks the outcome twice:
 * through the protocol's own queries and through SQL run directly on the same database.
 * initTestCase has to succeed first, because it creates the server, the shared cash payment type
 * and the bank operation that the helpers rely on. The tests create their own accounts, and those
 * that check movements also create a bank account, so balances start at zero and no test depends
 * on another. Datasets are written as JSON text and pasted into the request bodies. The program
 * runs the suite once for each database engine.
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

// Amounts travel as doubles, so a test that needs an exact comparison turns the answer into
// Dinheiro first.
ValorTipado real(const char *nome, double valor)
{
    return {QString::fromLatin1(nome), tdpExtended, 0, valor};
}

// Payment lines: client key, payment type, value.
QByteArray linhas(const QList<std::tuple<qint64, qint64, double>> &pagamentos)
{
    // Values are matched to columns by position, so the three calls inside the loop must keep the
    // order in which the columns are declared here.
    EscritorConjuntoDados e;
    e.adicionarCampo(QStringLiteral("CHAVE_PAGAMENTO"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("TIPO_PAGAMENTO"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("VALOR"), tdpExtended, 0);
    for (const auto &[chave, tipo, valor] : pagamentos) {
        e.novaLinha();
        e.adicionarInteiro(chave);
        e.adicionarInteiro(tipo);
        e.adicionarReal(valor);
    }
    // The bytes go unchanged into the JSON array that quitar and efetuar build, or under PARCELAS
    // when the lines are created beforehand.
    return e.finalizar();
}

// An installment option of an operator: interest %, minimum installment.
using Opcoes = QList<std::pair<double, double>>;

// Card data rows: NTIPO, NPARCELAS, NPARCELA, value, interest %, payment
// line, bank account, expected date, debit.
struct LinhaCartao
{
    // Tests fill this struct by position, and several neighbours share a type, so swapping two
    // fields would still compile while changing what is sent. A row {3, 2, 1, 55, 10, ...} reads
    // as installment 1 of 2, worth 55, at 10% interest.
    qint64 tipo, parcelas, parcela;
    double valor, juros;
    // The key of a payment line, normally one sent in the same request; a row naming a line that
    // is not there makes the whole settlement fail.
    qint64 pagamento, contaBancaria;
    QDate previsto;
    bool debito;
};

// Builds the card rows that follow the payment lines in a request. The column order here and the
// order of the values in the loop have to change together.
QByteArray cartoes(const QList<LinhaCartao> &linhas)
{
    EscritorConjuntoDados e;
    for (const char *nome : {"NTIPO", "NPARCELAS", "NPARCELA"})
        e.adicionarCampo(QString::fromLatin1(nome), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("NVALORPARCELA"), tdpExtended, 0);
    e.adicionarCampo(QStringLiteral("NTAXA_JUROS"), tdpExtended, 0);
    e.adicionarCampo(QStringLiteral("NCHPAGAMENTO"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("NCONTABANCARIA"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("DTPREVISTADEBITO"), tdpDateTime, 0);
    e.adicionarCampo(QStringLiteral("LDEBITO"), tdpBoolean, 0);
    for (const LinhaCartao &l : linhas) {
        e.novaLinha();
        e.adicionarInteiro(l.tipo);
        e.adicionarInteiro(l.parcelas);
        e.adicionarInteiro(l.parcela);
        e.adicionarReal(l.valor);
        e.adicionarReal(l.juros);
        e.adicionarInteiro(l.pagamento);
        e.adicionarInteiro(l.contaBancaria);
        // The column is declared as a date and time, so the plain date is sent as midnight of that
        // day.
        e.adicionarValor(QDateTime(l.previsto, QTime(0, 0)));
        e.adicionarLogico(l.debito);
    }
    return e.finalizar();
}

} // namespace

// Settling a group of accounts writes its payment lines and settles every
// account in one transaction, each with its exact share of what was paid;
// the undo reopens them and removes the lines. The same suite runs on
// SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TesteQuitacoes final : public QObject
{
    Q_OBJECT

public:
    // An empty string selects SQLite in a temporary folder, "-" makes the suite skip itself, and
    // anything else is used as the PostgreSQL URL.
    explicit TesteQuitacoes(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void diferencaRecusada_data();
    void diferencaRecusada();
    void partesDoValorPago_data();
    void partesDoValorPago();
    void repetidaGravaUmaVezEDesfazer();
    void clonarOpcaoDeOperadora();
    void movimentacoesComSaldos();
    void cartaoRecusadoNaoGravaNada();
    void recebimentoEmCartaoGravaUmaVez();
    void debitoEmCartaoLancadoNaHora();
    void jurosDoCartaoNoPagamento();
    void linhasCriadasAntesQuitadasPorGet();
    void chequeDepositadoEDevolvido();
    void parcelasCalculadas_data();
    void parcelasCalculadas();

private:
    qint64 novaConta(double total);
    ClienteHttp::Resposta quitar(qint64 conta, const QList<qint64> &grupo, double total, double pago, bool renegociar,
                                 const QByteArray &pagamentos);
    QVariant valorDe(const QString &sql, qint64 chave);
    qint64 novaChavePagamento();
    qint64 novaConta(int tipo, double total);
    ClienteHttp::Resposta efetuar(int tipo, qint64 conta, double total, const QByteArray &extras);
    ClienteHttp::Resposta desfazer(int tipo, qint64 conta);
    qint64 novaContaBancaria();
    qint64 novoTipo(int tipo, int modalidade, qint64 contaBancaria);
    QList<QVariantList> movimentos(qint64 contaBancaria);
    Dinheiro dinheiroDireto(const QVariant &valor) const;

    // Read after startup as well: dinheiroDireto uses it to decide how a raw money column is
    // stored.
    QString m_postgres;
    // Declared before the server so that it is destroyed after it; the folder holds the SQLite
    // file the server works on.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    // The same file or URL the server was started with, kept so that BancoDireto can look at the
    // tables without going through the protocol.
    QString m_banco;
    // A cash type with no bank account, for the tests that look at account status and payment
    // lines but not at bank movements.
    qint64 m_tipoPagamento = 0;
    // The bank operation that novoTipo puts in its payment types, so it must exist before that
    // helper is called.
    qint64 m_operacao = 0;
    // Incremented before use, so the first key handed out is 900001. It is not reset between
    // tests, which keeps the line keys distinct within one run of the suite.
    qint64 m_proximaChave = 900000;
};

// Creates an open receivable whose final total equals its value, with no interest or discount in
// between. In the checks below NSTATUS 1 is open, 2 is settled and 3 is settled by renegotiation.
qint64 TesteQuitacoes::novaConta(double total)
{
    ClienteHttp c = master(*m_servidor);
    return inserirRegistro(c, delta("TBD_ContaReceber", {texto("TDESCRICAO", QStringLiteral("Venda")), real("NVALOR", total),
                                                         real("NVALORTOTAL", total), inteiro("NSTATUS", 1)}));
}

// The client chooses the key of a payment line and the server stores the line under it. That is
// how a test can find its line again, and how a repeated request is seen to carry the same line.
qint64 TesteQuitacoes::novaChavePagamento()
{
    return ++m_proximaChave;
}

// Settles receivables only, since the first parameter is fixed at 1. The group lists the other
// accounts settled along with the main one and is empty for a single account; total and paid are
// separate so that a test can make them differ.
ClienteHttp::Resposta TesteQuitacoes::quitar(qint64 conta, const QList<qint64> &grupo, double total, double pago,
                                             bool renegociar, const QByteArray &pagamentos)
{
    QStringList receber;
    for (qint64 k : grupo)
        receber.append(QString::number(k));
    // Parameters are positional: kind, account, date, an empty text, the other accounts as
    // comma-separated keys, total, amount paid, two zeros, the renegotiation flag and two more
    // zeros. The payment lines come after these twelve.
    const QJsonArray inicio{1, conta, QStringLiteral("2026-05-02"), QString(), receber.join(u','), total, pago, 0, 0,
                            renegociar, 0, 0};
    QByteArray corpo = QJsonDocument(inicio).toJson(QJsonDocument::Compact);
    // Dropping the closing bracket leaves the array open, so the lines can be added as one more
    // element: [1,17,...,0 becomes [1,17,...,0,lines]. This keeps the dataset as JSON inside the
    // body instead of a quoted string.
    corpo.chop(1);
    ClienteHttp c = master(*m_servidor);
    return c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/EfetuarPagamento")),
                  "{\"_parameters\":" + corpo + "," + pagamentos + "]}");
}

// Kind 1 creates a receivable and any other value a payable. The same kind must then be passed to
// efetuar and desfazer, because the key alone does not say which table it belongs to.
qint64 TesteQuitacoes::novaConta(int tipo, double total)
{
    ClienteHttp c = master(*m_servidor);
    return inserirRegistro(c, delta(tipo == 1 ? "TBD_ContaReceber" : "TBD_ContaPagar",
                                    {texto("TDESCRICAO", QStringLiteral("Conta")), real("NVALOR", total),
                                     real("NVALORTOTAL", total), inteiro("NSTATUS", 1)}));
}

// EfetuarPagamento by POST for `conta` alone, paying its total, with the
// payment lines and whatever follows them.
ClienteHttp::Resposta TesteQuitacoes::efetuar(int tipo, qint64 conta, double total, const QByteArray &extras)
{
    // Total and paid are the same number, so no difference can cause a refusal here. The extras
    // may hold more than one parameter: payment lines alone make thirteen, while lines, an empty
    // array and card rows make fifteen.
    const QJsonArray inicio{tipo, conta, QStringLiteral("2026-05-02"), QString(), QString(), total, total, 0, 0, false, 0, 0};
    QByteArray corpo = QJsonDocument(inicio).toJson(QJsonDocument::Compact);
    corpo.chop(1);
    ClienteHttp c = master(*m_servidor);
    return c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/EfetuarPagamento")),
                  "{\"_parameters\":" + corpo + "," + extras + "]}");
}

// Callers judge the answer in two ways: a successful undo returns true as its result, and a
// blocked one answers with status 409.
ClienteHttp::Resposta TesteQuitacoes::desfazer(int tipo, qint64 conta)
{
    ClienteHttp c = master(*m_servidor);
    return c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/DesfazerPagamento"),
                                   {QString::number(tipo), QString::number(conta)}));
}

// A new bank account has no movements, which is why the first row of every expected list starts
// from a previous balance of 0.
qint64 TesteQuitacoes::novaContaBancaria()
{
    ClienteHttp c = master(*m_servidor);
    return inserirRegistro(c, delta("TBD_ContasBancarias", {texto("TDESCRICAO", QStringLiteral("Conta movimento"))}));
}

// The kind here follows that of the account being settled, 1 for receivables and 2 for payables.
// The bank account given is the one whose balance moves.
qint64 TesteQuitacoes::novoTipo(int tipo, int modalidade, qint64 contaBancaria)
{
    ClienteHttp c = master(*m_servidor);
    QList<ValorTipado> campos{texto("TDESCRICAO", QStringLiteral("Tipo")), inteiro("NTIPO", tipo),
                              inteiro("NMODALIDADE", modalidade), inteiro("NOPERACAOBANCARIA", m_operacao)};
    // With 0 the column is left out of the insert, so the type has no bank account rather than one
    // with key 0.
    if (contaBancaria != 0)
        campos.append(inteiro("NCONTABANCARIA", contaBancaria));
    return inserirRegistro(c, delta("TBD_TiposPagamento", campos));
}

// The viewer's rows of a bank account over 2026: previous balance, amount,
// balance after, reversal.
QList<QVariantList> TesteQuitacoes::movimentos(qint64 contaBancaria)
{
    ClienteHttp c = master(*m_servidor);
    // The range covers 2026-05-02 and 2026-05-04, the dates the tests send. Zero as the operation
    // does not narrow the result to an operation with that key, since the tests expect rows back
    // with it.
    const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_MovimentacoesBancarias.SQLExibirMovimentacoes"),
                                        {{QStringLiteral("DATA_INICIAL"), tdpDate, 0, QDate(2026, 1, 1)},
                                         {QStringLiteral("DATA_FINAL"), tdpDate, 0, QDate(2026, 12, 31)},
                                         inteiro("CONTA_BANCARIA", contaBancaria), inteiro("OPERACAO_BANCARIA", 0)});
    QList<QVariantList> linhas;
    for (int i = 0; i < d.linhas.size(); ++i) {
        QVariantList l;
        // The order of these names fixes the positions in the expected rows: {100.0, -30.0, 70.0,
        // false} is a balance of 100, a debit of 30 and a balance of 70. Going through Dinheiro
        // first gives the same double whichever engine supplied the value.
        for (const char *campo : {"SALDOANTERIOR", "VALORMOVIMENTACAO", "SALDOATUAL"})
            l.append(Dinheiro::deValor(valorCampo(d, i, QString::fromLatin1(campo))).value_or(Dinheiro()).paraDouble());
        l.append(valorCampo(d, i, QStringLiteral("ESTORNO")).toBool());
        linhas.append(l);
    }
    return linhas;
}

// A money column read straight from the database: SQLite keeps
// ten-thousandths, PostgreSQL a decimal.
Dinheiro TesteQuitacoes::dinheiroDireto(const QVariant &valor) const
{
    // An amount of 55 is read as 550000 from SQLite and as a decimal 55 from PostgreSQL. Without
    // this split the direct comparisons could hold on one engine only.
    return m_postgres.isEmpty() ? Dinheiro::deUnidades(valor.toLongLong())
                                : Dinheiro::deTexto(valor.toString()).value_or(Dinheiro());
}

// The statement must name its parameter :C. The read bypasses the server, so it checks what
// reached the tables and not what the server reports.
QVariant TesteQuitacoes::valorDe(const QString &sql, qint64 chave)
{
    BancoDireto banco(m_banco);
    return banco.valor(sql, {{QStringLiteral("C"), chave}});
}

void TesteQuitacoes::initTestCase()
{
    // Skipping inside initTestCase makes Qt Test skip every test of the class, so none of them
    // runs without a server.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("quitacoes.sqlite")) : m_postgres;
    m_banco = opcoes.banco;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    // A failed check in this function stops the remaining tests from running, so they can use the
    // server and the shared keys without testing them again.
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    ClienteHttp c = master(*m_servidor);
    m_tipoPagamento = inserirRegistro(c, delta("TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Dinheiro")),
                                                                       inteiro("NTIPO", 1), inteiro("NMODALIDADE", 1)}));
    QVERIFY(m_tipoPagamento > 0);
    // Must be stored before any test calls novoTipo, which would otherwise write an operation of
    // 0.
    m_operacao = inserirRegistro(c, delta("TBD_OperacoesBancarias", {texto("TDESCRICAO", QStringLiteral("Pagamento")),
                                                                      inteiro("NTIPO", 1)}));
    QVERIFY(m_operacao > 0);
}

void TesteQuitacoes::cleanupTestCase()
{
    // Stops the server while the temporary folder still exists. Qt Test calls this after a skipped
    // start too, and resetting an empty pointer does nothing.
    m_servidor.reset();
}

// The first line is fixed at 60 in the test; the column holds the second one and whether the sum
// should settle the account.
void TesteQuitacoes::diferencaRecusada_data()
{
    QTest::addColumn<double>("segunda");
    QTest::addColumn<bool>("quita");
    QTest::newRow("60 + 40") << 40.0 << true;
    QTest::newRow("60 + 39,99") << 39.99 << false;
}

// 100 paid with 60 + 40 settles; 60 + 39,99 is refused with the form's
// message and leaves the account open without payment lines.
void TesteQuitacoes::diferencaRecusada()
{
    QFETCH(double, segunda);
    QFETCH(bool, quita);
    const qint64 conta = novaConta(100);
    // The lines add up to the amount declared as paid in both rows, so the refusal comes from
    // 99.99 against a total of 100 and not from the lines themselves. Renegotiation is off, and
    // that flag is what lets partesDoValorPago pay less than the total.
    const auto r = quitar(conta, {}, 100, 60 + segunda, false,
                          linhas({{novaChavePagamento(), m_tipoPagamento, 60}, {novaChavePagamento(), m_tipoPagamento, segunda}}));
    QVERIFY2(r.status == (quita ? 200 : 400), r.corpo.constData());
    if (!quita)
        QCOMPARE(mensagemErro(r), QStringLiteral("Existe uma diferença entre o valor pago e o valor total."));
    // A refusal must leave the account at 1, as it was created.
    QCOMPARE(valorDe(QStringLiteral("SELECT NSTATUS FROM TCONTASRECEBER WHERE CHAVE = :C"), conta).toInt(), quita ? 2 : 1);
    QCOMPARE(valorDe(QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSRECEBIDOS WHERE NCONTA = :C"), conta).toInt(),
             quita ? 2 : 0);
}

void TesteQuitacoes::partesDoValorPago_data()
{
    QTest::addColumn<QList<double>>("totais");
    QTest::addColumn<double>("pago");
    QTest::addColumn<QList<double>>("partes");
    // Each share is paid × total of the account / total of the group: 20 × 10 / 30 is 6.666, cut
    // to 6.66. The last account takes 20 − 13.32 = 6.68.
    QTest::newRow("iguais") << QList<double>{10, 10, 10} << 20.0 << QList<double>{6.66, 6.66, 6.68};
    // 50 × 33.33 / 100 is 16.665, cut and not rounded to 16.66; the last account gets 50 − 33.32 =
    // 16.68.
    QTest::newRow("desiguais") << QList<double>{33.33, 33.33, 33.34} << 50.0 << QList<double>{16.66, 16.66, 16.68};
    // Nothing is left over here, and the amount paid equals the total, yet the accounts still end
    // as renegotiated because the flag decides that.
    QTest::newRow("inteiro") << QList<double>{75, 25} << 100.0 << QList<double>{75, 25};
}

// A renegotiated group: every account gets its share of the amount paid,
// cut to the cent, the last one taking the rest, so they add up exactly.
void TesteQuitacoes::partesDoValorPago()
{
    QFETCH(QList<double>, totais);
    QFETCH(double, pago);
    QFETCH(QList<double>, partes);
    QList<qint64> contas;
    double total = 0;
    for (double t : totais) {
        contas.append(novaConta(t));
        total += t;
    }
    // The first account is the one being settled and the rest form its group, so it must not
    // appear in the list a second time.
    const auto r = quitar(contas.first(), contas.mid(1), total, pago, true,
                          linhas({{novaChavePagamento(), m_tipoPagamento, pago}}));
    QVERIFY2(r.status == 200, r.corpo.constData());
    for (int i = 0; i < contas.size(); ++i) {
        QCOMPARE(valorDe(QStringLiteral("SELECT NSTATUS FROM TCONTASRECEBER WHERE CHAVE = :C"), contas[i]).toInt(), 3);
        ClienteHttp c = master(*m_servidor);
        const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_ContaReceber.SQLCadastro"), {inteiro("CHAVE", contas[i])});
        // Compared as Dinheiro, because shares such as 6.66 have no exact double.
        QCOMPARE(Dinheiro::deValor(valorCampo(d, 0, QStringLiteral("NVALORPAGO"))).value_or(Dinheiro()),
                 Dinheiro::deDouble(partes[i]));
        // Every account of the group, the first one included, points to the account that received
        // the payment.
        QCOMPARE(valorDe(QStringLiteral("SELECT NCONTAPAGAMENTO FROM TCONTASRECEBER WHERE CHAVE = :C"), contas[i]).toLongLong(),
                 contas.first());
    }
}

// The same request sent twice writes its lines once (the second finds the
// account settled); the undo reopens the account and removes them.
void TesteQuitacoes::repetidaGravaUmaVezEDesfazer()
{
    const qint64 conta = novaConta(80);
    // The bytes are kept and sent twice, so the second request carries the same line key, as a
    // client retrying after a lost answer would.
    const QByteArray pagamentos = linhas({{novaChavePagamento(), m_tipoPagamento, 80}});
    QCOMPARE(quitar(conta, {}, 80, 80, false, pagamentos).status, 200);
    const auto repetida = quitar(conta, {}, 80, 80, false, pagamentos);
    // The repeat is answered with a conflict rather than a success, and the count below shows that
    // it added no line.
    QCOMPARE(repetida.status, 409);
    QCOMPARE(valorDe(QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSRECEBIDOS WHERE NCONTA = :C"), conta).toInt(), 1);

    ClienteHttp c = master(*m_servidor);
    const auto r = c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/DesfazerPagamento"),
                                           {QStringLiteral("1"), QString::number(conta)}));
    QVERIFY2(r.status == 200 && r.resultado().toBool(), r.corpo.constData());
    QCOMPARE(valorDe(QStringLiteral("SELECT NSTATUS FROM TCONTASRECEBER WHERE CHAVE = :C"), conta).toInt(), 1);
    QCOMPARE(valorDe(QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSRECEBIDOS WHERE NCONTA = :C"), conta).toInt(), 0);
}

// Each copy of a card operator's option keeps its rates and minimum and
// comes after the previous one; a bad count writes nothing.
void TesteQuitacoes::clonarOpcaoDeOperadora()
{
    ClienteHttp c = master(*m_servidor);
    const qint64 operadora = inserirRegistro(c, delta("TBD_OperadorasCartao", {texto("TDESCRICAO", QStringLiteral("Visa"))}));
    const qint64 opcao = inserirRegistro(c, delta("TBD_ParcelasOperadoraCartao",
                                                  {inteiro("NCHOPERADORA_CARTAO", operadora), real("NTAXA_JUROS", 2.5),
                                                   real("NVALOR_MINIMO_PARCELA", 10.1)}));
    const auto clonar = [&](const QString &copias) {
        return c.get(ClienteHttp::alvo(QStringLiteral("TdmServerCartoes/ClonarParcelasOperadorasCartao"),
                                       {QString::number(opcao), copias}));
    };
    // A count of 0 is refused. The check for three rows further down also proves that this call
    // left no copy behind.
    QCOMPARE(clonar(QStringLiteral("0")).status, 400);
    const auto r = clonar(QStringLiteral("2"));
    QVERIFY2(r.status == 200, r.corpo.constData());
    const ConjuntoDados opcoes =
        lerConsulta(c, QStringLiteral("TBD_ParcelasOperadoraCartao.SQLCadastro"), {inteiro("OPERADORA", operadora)});
    // The original option plus two copies.
    QCOMPARE(opcoes.linhas.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Dinheiro::deValor(valorCampo(opcoes, i, QStringLiteral("NVALOR_MINIMO_PARCELA"))).value_or(Dinheiro()),
                 Dinheiro::deUnidades(101000));
}

// A receipt credits the bank account, a payment debits it, the undo posts
// the reversal: the viewer shows each movement between the balances before
// and after it, and the totals and the balance agree. Nobody writes a
// movement through the protocol.
void TesteQuitacoes::movimentacoesComSaldos()
{
    const qint64 banco = novaContaBancaria();
    const qint64 recebida = novaConta(1, 100);
    const qint64 paga = novaConta(2, 30);
    QVERIFY(efetuar(1, recebida, 100, linhas({{novaChavePagamento(), novoTipo(1, 0, banco), 100}})).status == 200);
    QVERIFY(efetuar(2, paga, 30, linhas({{novaChavePagamento(), novoTipo(2, 3, banco), 30}})).status == 200);
    // The receipt takes the balance from 0 to 100 and the payment from 100 to 70, with debits
    // shown as negative amounts. The parentheses around the list are needed because the macro
    // would split its arguments at the commas inside the braces.
    QCOMPARE(movimentos(banco), (QList<QVariantList>{{0.0, 100.0, 100.0, false}, {100.0, -30.0, 70.0, false}}));

    const auto d = desfazer(2, paga);
    QVERIFY2(d.status == 200 && d.resultado().toBool(), d.corpo.constData());
    // Undoing the payment adds a row of +30 flagged as a reversal, so the balance goes from 70
    // back to 100.
    QCOMPARE(movimentos(banco).last(), (QVariantList{70.0, 30.0, 100.0, true}));
    ClienteHttp c = master(*m_servidor);
    const ConjuntoDados totais = lerConsulta(c, QStringLiteral("TBD_MovimentacoesBancarias.SQLMovimentacoes"),
                                             {{QStringLiteral("DATA_INICIAL"), tdpDate, 0, QDate(2026, 1, 1)},
                                              {QStringLiteral("DATA_FINAL"), tdpDate, 0, QDate(2026, 12, 31)},
                                              inteiro("CONTA_BANCARIA", banco), inteiro("OPERACAO_BANCARIA", 0)});
    const auto dinheiro = [](const ConjuntoDados &dados, const char *campo) {
        return Dinheiro::deValor(valorCampo(dados, 0, QString::fromLatin1(campo))).value_or(Dinheiro());
    };
    QCOMPARE(dinheiro(totais, "TOTALDEBITO"), Dinheiro::deReais(30));
    // The original debit stays in the history and its reversal counts as a credit: 100 + 30 = 130.
    // With the 30 of debits the balance is again 100.
    QCOMPARE(dinheiro(totais, "TOTALCREDITO"), Dinheiro::deReais(130));
    QCOMPARE(dinheiro(totais, "SALDOTOTAL"), Dinheiro::deReais(100));
    const ConjuntoDados saldo = lerConsulta(c, QStringLiteral("TBD_MovimentacoesBancarias.SQLSaldoContaBancaria"),
                                            {inteiro("CONTA_BANCARIA", banco)});
    QCOMPARE(dinheiro(saldo, "SALDO"), Dinheiro::deReais(100));
    const auto escrita = c.put(alvo("InserirDados"), delta("TBD_MovimentacoesBancarias",
                                                           {inteiro("NCONTABANCARIA", banco), real("NVALOR", 1)}));
    // The same kind of client that inserts accounts and payment types is refused here.
    QCOMPARE(escrita.status, 403);
}

// A settlement whose card data cannot be written (a row naming a line the
// request does not bring) writes nothing: no line, no entry, no movement,
// the account still open.
void TesteQuitacoes::cartaoRecusadoNaoGravaNada()
{
    const qint64 banco = novaContaBancaria();
    const qint64 conta = novaConta(1, 90);
    const qint64 linha = novaChavePagamento();
    // The card row names a key 1000 ahead of the line just created. Keys grow one at a time and
    // this suite uses far fewer than that, so no line answers to it.
    const auto r = efetuar(1, conta, 90,
                           linhas({{linha, novoTipo(1, 2, banco), 90}}) + ",[]," +
                               cartoes({{3, 2, 1, 45, 0, linha + 1000, banco, QDate(2026, 6, 1), false}}));
    QCOMPARE(r.status, 400);
    QCOMPARE(mensagemErro(r), QStringLiteral("O pagamento %1 não é um pagamento desta conta.").arg(linha + 1000));
    QCOMPARE(valorDe(QStringLiteral("SELECT NSTATUS FROM TCONTASRECEBER WHERE CHAVE = :C"), conta).toInt(), 1);
    QCOMPARE(valorDe(QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSRECEBIDOS WHERE NCONTA = :C"), conta).toInt(), 0);
    QCOMPARE(valorDe(QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSCARTAO WHERE NCHPAGAMENTO = :C"), linha).toInt(), 0);
    // The payment type does have a bank account, so an empty list means the movement was not
    // written, not that there was nowhere to post it.
    QCOMPARE(movimentos(banco).size(), 0);
}

// A card receipt of 100 in 3 becomes three monthly entries of exact shares
// and no bank movement; sending the receipt again, or posting an entry
// twice, writes once. A posted entry blocks the undo until it is reversed.
void TesteQuitacoes::recebimentoEmCartaoGravaUmaVez()
{
    const qint64 banco = novaContaBancaria();
    const qint64 conta = novaConta(1, 100);
    const qint64 linha = novaChavePagamento();
    // Only installment 1 of 3 is sent; the server works out the other two from it, from the number
    // of installments and from the value of the line.
    const QByteArray recibo = cartoes({{3, 3, 1, 33.33, 0, linha, banco, QDate(2026, 6, 10), false}});
    const auto r = efetuar(1, conta, 100, linhas({{linha, novoTipo(1, 2, banco), 100}}) + ",[]," + recibo);
    QVERIFY2(r.status == 200, r.corpo.constData());
    ClienteHttp c = master(*m_servidor);
    // Sends the same card row for the same line through the separate card method. Unlike a
    // repeated settlement this one answers 200, so the proof that nothing was doubled is the list
    // of three entries read below.
    const auto repetido = c.post(ClienteHttp::alvo(QStringLiteral("TdmServerCartoes/LancarRecebimentoCartao")),
                                 "{\"_parameters\":[0," + QByteArray::number(linha) + ",30," + recibo + "]}");
    QVERIFY2(repetido.status == 200, repetido.corpo.constData());
    QList<std::pair<double, QDate>> parcelas;
    qint64 primeira = 0;
    {
        // The block closes the query and its connection before the calls below write. An open read
        // can hold a lock on an SQLite file.
        BancoDireto direto(m_banco);
        QSqlQuery q = direto.executar(QStringLiteral("SELECT CHAVE, NTIPO, NVALORPARCELA, DTPREVISTADEBITO "
                                                     "FROM TPAGAMENTOSCARTAO WHERE NCHPAGAMENTO = :P ORDER BY NPARCELA"),
                                      {{QStringLiteral("P"), linha}});
        while (q.next()) {
            // The stored kind is 1 although the card row was sent with 3, so this column is not a
            // copy of the one in the request.
            QCOMPARE(q.value(1).toInt(), 1);
            // Rows come ordered by installment, so this keeps the key of installment 1, the entry
            // posted and reversed below.
            if (primeira == 0)
                primeira = q.value(0).toLongLong();
            parcelas.append({dinheiroDireto(q.value(2)).paraDouble(), q.value(3).toDateTime().date()});
        }
    }
    // 33.33 + 33.33 + 33.34 is exactly 100: the last installment takes the leftover cent. The
    // dates move one month at a time from the one sent.
    QCOMPARE(parcelas, (QList<std::pair<double, QDate>>{
                           {33.33, QDate(2026, 6, 10)}, {33.33, QDate(2026, 7, 10)}, {33.34, QDate(2026, 8, 10)}}));
    QCOMPARE(movimentos(banco).size(), 0);

    // Posting and reversing take the same parameters, so the method name is the only thing that
    // changes.
    const auto lancar = [&](const char *metodo) {
        return c.get(ClienteHttp::alvo(QStringLiteral("TdmServerMovimentacoesBancarias/") + QLatin1String(metodo),
                                       {QStringLiteral("1"), QString::number(primeira), QStringLiteral("0")}));
    };
    QCOMPARE(lancar("LancarMovimentacaoCartao").status, 200);
    // The second posting also answers 200, but the movement list still has a single row.
    QCOMPARE(lancar("LancarMovimentacaoCartao").status, 200);
    QCOMPARE(movimentos(banco), (QList<QVariantList>{{0.0, 33.33, 33.33, false}}));
    const auto recusado = desfazer(1, conta);
    QCOMPARE(recusado.status, 409);
    QCOMPARE(mensagemErro(recusado),
             QStringLiteral("O pagamento possui lançamentos de cartão já efetivados e não pode ser desfeito."));
    QCOMPARE(lancar("EstornarMovimentacaoCartao").status, 200);
    // The reversal brings the balance from 33.33 to 0 and is flagged; after it the undo is
    // accepted and removes the card entries as well.
    QCOMPARE(movimentos(banco).last(), (QVariantList{33.33, -33.33, 0.0, true}));
    QVERIFY(desfazer(1, conta).resultado().toBool());
    QCOMPARE(valorDe(QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSCARTAO WHERE NCHPAGAMENTO = :C"), linha).toInt(), 0);
}

// A payable of 250 paid by debit card: its entry is posted to the bank
// account with the settlement (a debit of 250), a second row of the same
// installment is not written, and the undo waits for the entry's reversal.
void TesteQuitacoes::debitoEmCartaoLancadoNaHora()
{
    const qint64 banco = novaContaBancaria();
    const qint64 conta = novaConta(2, 250);
    const qint64 linha = novaChavePagamento();
    // The expected date is the settlement date that efetuar sends, and the debit flag is on. Both
    // the receipt in three and this row use the same payment modality, yet only this one reaches
    // the bank account at once.
    const LinhaCartao debito{2, 1, 1, 250, 0, linha, banco, QDate(2026, 5, 2), true};
    const auto r = efetuar(2, conta, 250, linhas({{linha, novoTipo(2, 2, banco), 250}}) + ",[]," + cartoes({debito, debito}));
    QVERIFY2(r.status == 200, r.corpo.constData());
    // Counts posted entries only; the movement list that follows shows that the duplicate row did
    // not debit the account a second time.
    QCOMPARE(valorDe(QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSCARTAO WHERE NCHPAGAMENTO = :C AND LEFETIVADO = 1"), linha)
                 .toInt(),
             1);
    QCOMPARE(movimentos(banco), (QList<QVariantList>{{0.0, -250.0, -250.0, false}}));
    // As with the posted receipt entry, the undo is refused while this movement has not been
    // reversed.
    QCOMPARE(desfazer(2, conta).status, 409);
}

// The staged form: CriarParcelasPagamento writes the lines (twice sent,
// written once), the GET settlement settles them and moves the bank account.
void TesteQuitacoes::linhasCriadasAntesQuitadasPorGet()
{
    const qint64 banco = novaContaBancaria();
    const qint64 conta = novaConta(1, 40);
    const QByteArray pagamentos = linhas({{novaChavePagamento(), novoTipo(1, 0, banco), 40}});
    ClienteHttp c = master(*m_servidor);
    for (int vez = 0; vez < 2; ++vez) {
        // Here the lines travel inside an object under PARCELAS, not as a bare parameter. Both
        // passes send the same key and both must answer 200.
        const auto r = c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/CriarParcelasPagamento")),
                              "{\"_parameters\":[1," + QByteArray::number(conta) + ",0,{\"PARCELAS\":" + pagamentos + "}]}");
        QVERIFY2(r.status == 200, r.corpo.constData());
    }
    QCOMPARE(valorDe(QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSRECEBIDOS WHERE NCONTA = :C"), conta).toInt(), 1);
    // The same twelve parameters as in efetuar but without payment lines, so the settlement has to
    // use those already stored for the account. Everything is text in this form, including the
    // False of the renegotiation flag.
    const auto r = c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/EfetuarPagamento"),
                                           {QStringLiteral("1"), QString::number(conta), QStringLiteral("2026-05-02"),
                                            QString(), QString(), QStringLiteral("40"), QStringLiteral("40"),
                                            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("False"),
                                            QStringLiteral("0"), QStringLiteral("0")}));
    QVERIFY2(r.status == 200 && r.resultado().toBool(), r.corpo.constData());
    QCOMPARE(valorDe(QStringLiteral("SELECT NSTATUS FROM TCONTASRECEBER WHERE CHAVE = :C"), conta).toInt(), 2);
    QCOMPARE(movimentos(banco), (QList<QVariantList>{{0.0, 40.0, 40.0, false}}));
}

// A receipt of 100 in 2 with 10% interest: two entries of 55 and the
// payment line's interest of 10.
void TesteQuitacoes::jurosDoCartaoNoPagamento()
{
    const qint64 banco = novaContaBancaria();
    const qint64 conta = novaConta(1, 100);
    const qint64 linha = novaChavePagamento();
    // 100 plus 10% is 110, and half of that is 55. Only the first of the two installments is sent.
    const auto r = efetuar(1, conta, 100, linhas({{linha, novoTipo(1, 2, banco), 100}}) + ",[],"
                                              + cartoes({{3, 2, 1, 55, 10, linha, banco, QDate(2026, 6, 10), false}}));
    QVERIFY2(r.status == 200, r.corpo.constData());
    // The line itself was sent as 100; its interest is the difference 110 − 100.
    QCOMPARE(dinheiroDireto(valorDe(QStringLiteral("SELECT NJUROS FROM TPAGAMENTOSRECEBIDOS WHERE CHAVE = :C"), linha)),
             Dinheiro::deReais(10));
    // The maximum shows that no entry went above 55, as would happen if interest were added again
    // to the value already sent.
    QCOMPARE(dinheiroDireto(valorDe(QStringLiteral("SELECT MAX(NVALORPARCELA) FROM TPAGAMENTOSCARTAO WHERE NCHPAGAMENTO = :C"), linha)),
             Dinheiro::deReais(55));
}

// A received cheque of 70 deposited credits its bank account once; its
// return takes the 70 back; each action only from the status it needs.
void TesteQuitacoes::chequeDepositadoEDevolvido()
{
    const qint64 banco = novaContaBancaria();
    ClienteHttp c = master(*m_servidor);
    // The cheque starts at status 1 and already carries the bank account where it will be
    // deposited, since the actions below send only its key and a date.
    const qint64 cheque = inserirRegistro(c, delta("TBD_Cheques", {texto("TNUMEROCHEQUE", QStringLiteral("000777")),
                                                                   real("NVALORCHEQUE", 70), inteiro("NTIPO", 2),
                                                                   inteiro("NSTATUS", 1),
                                                                   inteiro("NCONTABANCARIADEPOSITADO", banco)}));
    const auto acao = [&](const char *metodo) {
        return c.get(ClienteHttp::alvo(QStringLiteral("TdmServerCheques/") + QLatin1String(metodo),
                                       {QString::number(cheque), QStringLiteral("2026-05-04")}));
    };
    // The path checked is 1, then 2 after the deposit, then 4 after the return. Returning before
    // the deposit and discounting after it are both conflicts.
    QCOMPARE(acao("DevolverCheque").status, 409);
    QCOMPARE(acao("DepositarCheque").status, 200);
    QCOMPARE(acao("DescontarCheque").status, 409);
    QCOMPARE(valorDe(QStringLiteral("SELECT NSTATUS FROM TCHEQUES WHERE CHAVE = :C"), cheque).toInt(), 2);
    QCOMPARE(movimentos(banco), (QList<QVariantList>{{0.0, 70.0, 70.0, false}}));
    QCOMPARE(acao("DevolverCheque").status, 200);
    QCOMPARE(valorDe(QStringLiteral("SELECT NSTATUS FROM TCHEQUES WHERE CHAVE = :C"), cheque).toInt(), 4);
    // The return is posted as a flagged movement of −70, which takes the balance back to 0.
    QCOMPARE(movimentos(banco).last(), (QVariantList{70.0, -70.0, 0.0, true}));
}

void TesteQuitacoes::parcelasCalculadas_data()
{
    QTest::addColumn<bool>("debito");
    QTest::addColumn<Opcoes>("opcoes");
    QTest::addColumn<QList<double>>("parcelas");
    // Two options are stored, but a debit operator gives a single row with the full value.
    QTest::newRow("débito: só à vista") << true << Opcoes{{0, 0}, {0, 0}} << QList<double>{100};
    // The position in the list is the number of installments: 100 / 1 = 100, 105 / 2 = 52.50 and
    // 110 / 3 = 36.666, cut to 36.66.
    QTest::newRow("juros sobre o total") << false << Opcoes{{0, 0}, {5, 0}, {10, 0}}
                                         << QList<double>{100, 52.5, 36.66};
    // Three installments would be 33.33, below that option's minimum of 40, and the list ends
    // there. The fourth option has no minimum but is not offered either, although its 25 would
    // pass by itself.
    QTest::newRow("para abaixo do mínimo") << false << Opcoes{{0, 0}, {0, 0}, {0, 40}, {0, 0}}
                                           << QList<double>{100, 50};
}

// An operator's options for 100: k installments of the value with the
// option's interest, the smallest exact share shown; a debit operator offers
// the single payment only.
void TesteQuitacoes::parcelasCalculadas()
{
    QFETCH(bool, debito);
    QFETCH(Opcoes, opcoes);
    QFETCH(QList<double>, parcelas);
    ClienteHttp c = master(*m_servidor);
    const qint64 operadora = inserirRegistro(c, delta("TBD_OperadorasCartao", {texto("TDESCRICAO", QStringLiteral("Rede")),
                                                                               logico("LDEBITO", debito)}));
    // Insertion order matters: the options carry no number, and the first one stored becomes the
    // single payment, the second the one in two, and so on.
    for (const auto &[juros, minimo] : opcoes)
        inserirRegistro(c, delta("TBD_ParcelasOperadoraCartao", {inteiro("NCHOPERADORA_CARTAO", operadora),
                                                                 real("NTAXA_JUROS", juros),
                                                                 real("NVALOR_MINIMO_PARCELA", minimo)}));
    const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_ParcelasOperadoraCartao.SQLParcelasCalculadas"),
                                        {inteiro("OPERADORA", operadora), real("VALOR", 100)});
    QList<double> lidas;
    for (int i = 0; i < d.linhas.size(); ++i)
        lidas.append(Dinheiro::deValor(valorCampo(d, i, QStringLiteral("NVALOR_PARCELA"))).value_or(Dinheiro()).paraDouble());
    // Comparing whole lists also checks how many installments were offered, not just their values.
    QCOMPARE(lidas, parcelas);
    // The single payment of a debit operator has key 0, as it is not one of the stored options;
    // otherwise the first row carries the key of a real option. Row 0 exists because the list just
    // compared is not empty.
    QCOMPARE(valorCampo(d, 0, QStringLiteral("CHAVE")).toLongLong() == 0, debito);
}

// Written by hand because the suite takes a constructor argument and runs twice, which the Qt Test
// main macros do not provide for.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The braces matter: with QString() this line would declare a function. The block destroys
        // this suite, and its folder, before the second one begins.
        TesteQuitacoes sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // Without a URL the suite still runs with "-", so the report shows it as skipped. Passing the
    // empty string would run SQLite a second time.
    TesteQuitacoes postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    // The sum is 0 only when both runs had no failures; a skipped run adds nothing.
    return falhas;
}

#include "tst_quitacoes.moc"
