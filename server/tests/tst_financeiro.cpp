/*
 * Exercises a running server over HTTP and checks its answers about accounts, payment types,
 * installment lines and money. One ServidorTeste, started in initTestCase and dropped in
 * cleanupTestCase, serves nearly every test, so rows written by one test stay in the database for
 * the next; lookups therefore go by returned keys or a random mark. The usual path is to write
 * rows with inserir, run a named query through ler or a ClienteHttp, and compare status, columns,
 * rows or raw body. The test of old amounts starts servers of its own on another file. main runs
 * the suite twice, with the database chosen by the constructor's string.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <memory>

namespace {

// The amount leaves the test as a double tagged tdpExtended, so exactness has to be restored on
// the server's side; somasExatas checks that.
ValorTipado real(const char *nome, double valor)
{
    return {QString::fromLatin1(nome), tdpExtended, 0, valor};
}

ValorTipado dataHora(const char *nome, const QDateTime &valor)
{
    return {QString::fromLatin1(nome), tdpDateTime, 0, valor};
}

// Keeps the order of the reply, so a comparison with the result checks the order of the columns as
// well as their names.
QStringList nomesDosCampos(const ConjuntoDados &d)
{
    QStringList nomes;
    for (const CampoConjuntoDados &c : d.campos)
        nomes.append(c.nome);
    return nomes;
}

// The first column with exactly this name wins. An unknown name or a row out of range gives an
// invalid QVariant, not a crash, and that reads as null, 0 or an empty string.
QVariant campo(const ConjuntoDados &d, int linha, const QString &nome)
{
    for (int i = 0; i < d.campos.size(); ++i) {
        if (d.campos[i].nome == nome)
            return d.linhas.value(linha).value(i);
    }
    return {};
}

// A body that is not a JSON object gives an empty string, so a check that looks for a word in the
// message fails instead of crashing.
QString erroDe(const ClienteHttp::Resposta &r)
{
    return QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString();
}

} // namespace

// The financial area of a real orvik-server: what its queries answer, how
// lists of keys are taken, who may write, and that money is added and
// carried as the exact decimal. The same suite runs on SQLite and, when
// ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TesteFinanceiro final : public QObject
{
    Q_OBJECT

public:
    // The string selects the database: empty means a SQLite file in the temporary folder, "-"
    // means skip the whole run, and anything else is passed to the server as its database.
    explicit TesteFinanceiro(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    // Qt Test finds these slots by name and runs the tests in the order declared, with
    // initTestCase first and cleanupTestCase last. A slot ending in _data is not a test; it fills
    // the table for the test of the same name, which then runs once per row.
    void initTestCase();
    void cleanupTestCase();
    void colunasDasConsultas_data();
    void colunasDasConsultas();
    void listaDeChaves_data();
    void listaDeChaves();
    void escritaSemDireito_data();
    void escritaSemDireito();
    void somasExatas_data();
    void somasExatas();
    void dinheiroNaPesquisa_data();
    void dinheiroNaPesquisa();
    void tipoPagamentoPadrao();
    void tiposAceitosDaParcela();
    void dataZeroEhNula();
    void valoresAntigosViramDinheiro();

private:
    ClienteHttp demo();

    QString m_postgres;
    // Declared before m_servidor, so it is destroyed after it: the folder and its SQLite files
    // outlive the server that uses them.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
};

// Logs in as the demo user, so it needs the server that initTestCase starts with the demo option
// on.
ClienteHttp TesteFinanceiro::demo()
{
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), m_servidor->usuarioDemo(), m_servidor->senhaDemo());
}

void TesteFinanceiro::initTestCase()
{
    // A skip here makes Qt Test pass over every test of this object, while cleanupTestCase still
    // runs. It must come before the server is created, or "-" would be taken for a database.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("financeiro.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    // A failure here also stops the tests from running, which is why they use m_servidor without
    // checking it.
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
}

void TesteFinanceiro::cleanupTestCase()
{
    // After a skipped run the pointer is still null, and reset does nothing.
    m_servidor.reset();
}

// Each row holds a query, its parameters and the columns expected, in order. The list is split at
// a comma followed by one space, so a literal continued on the next line must end with both, or
// two names would merge into one.
void TesteFinanceiro::colunasDasConsultas_data()
{
    QTest::addColumn<QString>("consulta");
    QTest::addColumn<QList<ValorTipado>>("parametros");
    QTest::addColumn<QStringList>("colunas");
    const auto linha = [](const char *consulta, const QList<ValorTipado> &parametros, const char *colunas) {
        QTest::newRow(consulta) << QString::fromLatin1(consulta) << parametros
                                << QString::fromLatin1(colunas).split(QStringLiteral(", "));
    };
    linha("TBD_GrupoConta.SQLListaGrupoConta", {inteiro("TIPO", 1)},
          "CHAVE, GRUPOCONTA, PAI, LEXIGIR_OBSERVACAO, TLEGENDA_OBSERVACAO");
    linha("TBD_GrupoConta.SQLDadosGruposContasFilhos", {}, "CHAVE, GRUPOCONTA, NTIPO");
    linha("TBD_GrupoConta.SQLPesquisa", {texto("PESQUISA", QString())}, "CHAVE, TCODIGO, TDESCRICAO, NTIPO");
    linha("TBD_ContaPagar.SQLPesquisa", {texto("PESQUISA", QString())},
          "CHAVE, TDESCRICAO, NVALORTOTAL, DTVENCIMENTO, DTQUITACAO, DTCOMPETENCIA, DTCADASTRO, NPARCELA, "
          "NQTDPARCELA, NTIPODOCORIGEM, NDOCORIGEM, TIPO_COBRANCA, GRUPO_CONTA");
    linha("TBD_ContaReceber.SQlCalcularTotaisPagamento", {texto("CONTAS", QStringLiteral("0"))},
          "VALOR, JUROS, ACRESCIMOS, DESCONTO, RETENCAO_IMPOSTOS");
    linha("TBD_ParcelasCondicoesPagamento.SQLTipoPagamentoPadrao", {inteiro("COND_PAGAMENTO", 0)},
          "TIPO_PAGAMENTO, NTIPO_VENCIMENTO, NVENCIMENTO, ORDEM");
    linha("TBD_ContasBancarias.SQLListaContasBancarias", {texto("ATIVA", QStringLiteral("T"))},
          "CHAVE, TDESCRICAO, DESC_COMPLETA, NDIA_VENCIMENTO_FATURA, NQTD_DIAS_FECHAMENTO_FATURA");
    linha("TBD_ContasBancarias.SQLDadosContasBancarias", {texto("CONTAS", QStringLiteral("1"))},
          "CHAVE, CONTABANCARIA, NOMEBANCO, AGENCIA, CC, CHAVE_BANCO, DESC_COMPLETA");
    linha("TBD_CotacoesMoedas.SQLPesquisa", {texto("PESQUISA", QString())},
          "CHAVE, DATA_COTACAO, HORA_COTACAO, CHAVE_MOEDA_BASE, MOEDA_BASE, CHAVE_MOEDA_COTACAO, MOEDA_COTACAO, NVALOR");
    linha("TBD_Financeiro.SQLListaContasDocumento", {inteiro("TIPODOC", 3), inteiro("DOCUMENTO", 1)},
          "TIPO, CHAVE, TDESCRICAO, NPARCELA, NQTDPARCELA, NVALORTOTAL, NVALORPAGO, NSTATUS, DTVENCIMENTO, DTQUITACAO");
    // Key 0 answers the record's columns and no row: a new record's form.
    linha("TBD_TiposPagamento.SQLCadastro", {inteiro("CHAVE", 0)},
          "CHAVE, TDESCRICAO, NTIPO, NMODALIDADE, LATIVO, NOPERACAOBANCARIA, NOPERACAOBANCARIA_ESTORNO, "
          "NCONTABANCARIA, NCHOPERADORA_CARTAO_PADRAO, LCARTAO_DEBITO, LCARTAO_CREDITO, NTIPO_TAXA, NTAXA, "
          "LOBRIGAR_PREENCHER_N_VOUCHER, NQTD_DIAS_PAG_RECEB_VOUCHER, NQTD_MIN_CARACTERES_VOUCHER");
}

void TesteFinanceiro::colunasDasConsultas()
{
    QFETCH(QString, consulta);
    QFETCH(QList<ValorTipado>, parametros);
    QFETCH(QStringList, colunas);
    ClienteHttp c = master(*m_servidor);
    const auto r = c.get(alvoGetDados(consulta, parametros));
    // Checked before parsing, so that a refusal shows the server's own message in the test log.
    QVERIFY2(r.status == 200, r.corpo.constData());
    const auto d = ConjuntoDados::ler(r.corpo, nullptr);
    // QVERIFY leaves the test on failure, which guards the dereferences below.
    QVERIFY(d);
    QCOMPARE(nomesDosCampos(*d), colunas);
    // value(0) gives a default entry when a query has no parameters, where an index would be out
    // of range. Only the row that asks for CHAVE 0 passes this condition; the other queries may
    // answer any number of rows.
    if (parametros.value(0).nome == u"CHAVE")
        QCOMPARE(d->linhas.size(), 0);
}

// %1 and %2 stand for the keys of the first two accounts, filled in by the test. The last column
// counts the accounts still found: listing two of three leaves 1. For the refused lists it is not
// read.
void TesteFinanceiro::listaDeChaves_data()
{
    QTest::addColumn<QString>("excecoes");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("linhas");
    // Of the three accounts made below, those the list leaves out.
    QTest::newRow("nenhuma") << QString() << 200 << 3;
    QTest::newRow("duas") << QStringLiteral("%1,%2") << 200 << 1;
    QTest::newRow("com brancos") << QStringLiteral(" %1 , %2 ") << 200 << 1;
    // Pasted unread into a parenthesised key list, this text would close the parenthesis and add a
    // condition that is true for every row.
    QTest::newRow("SQL") << QStringLiteral("%1) OR (1=1") << 400 << 0;
    QTest::newRow("comando") << QStringLiteral("%1; DELETE FROM TCONTASPAGAR") << 400 << 0;
    QTest::newRow("texto") << QStringLiteral("abc") << 400 << 0;
    QTest::newRow("negativa") << QStringLiteral("-1") << 400 << 0;
    QTest::newRow("vazia no meio") << QStringLiteral("%1,,%2") << 400 << 0;
    // The value is above 4294967295, so it fits no 32-bit integer, though it would fit a 64-bit
    // one.
    QTest::newRow("além de 32 bits") << QStringLiteral("99999999999") << 400 << 0;
}

// The accounts search leaves out the keys of EXCECOES, read as integers;
// anything else is refused before it reaches SQL.
void TesteFinanceiro::listaDeChaves()
{
    QFETCH(QString, excecoes);
    QFETCH(int, status);
    QFETCH(int, linhas);
    // Eight hexadecimal digits shared by this row's three accounts. The search below filters on
    // them, so accounts left by other rows and tests do not enter the count; having no quotes,
    // they also fit inside the SQL literal.
    const QString marca = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
    QList<qint64> contas;
    for (int i = 0; i < 3; ++i)
        contas.append(inserir(*m_servidor, "TBD_ContaPagar", {texto("TDESCRICAO", marca), real("NVALOR", 10), inteiro("NSTATUS", 1)}));
    // Each arg call fills the lowest marker left, so %1 must go first. With keys 7 and 8, "%1,,%2"
    // becomes "7,,8". The contains checks avoid calling arg on a text with no marker, such as
    // "abc", for which Qt prints a warning.
    QString lista = excecoes;
    if (lista.contains(u"%1"))
        lista = lista.arg(contas[0]);
    if (lista.contains(u"%2"))
        lista = lista.arg(contas[1]);
    ClienteHttp c = master(*m_servidor);
    const auto r = c.get(alvoGetDados(QStringLiteral("TBD_ContaPagar.SQLPesquisa"),
                                      {texto("EXCECOES", lista),
                                       texto("PESQUISA", QStringLiteral("UPPER(C.TDESCRICAO) CONTAINING UPPER('%1')").arg(marca))}));
    QCOMPARE(r.status, status);
    if (status != 200) {
        // The message has to name EXCECOES, which shows that the list was refused and not the
        // PESQUISA text sent along with it.
        QVERIFY2(erroDe(r).contains(QStringLiteral("EXCECOES")), r.corpo.constData());
        // The third account is never named in a list, so finding it shows that the refused text,
        // the DELETE among them, removed nothing.
        QCOMPARE(ler(*m_servidor, QStringLiteral("TBD_ContaPagar.SQLCadastro"), {inteiro("CHAVE", contas[2])}).linhas.size(), 1);
        return;
    }
    QCOMPARE(ConjuntoDados::ler(r.corpo, nullptr)->linhas.size(), linhas);
}

// One row per class, each with a small set of fields to insert. The class name also serves as the
// row's name in the log.
void TesteFinanceiro::escritaSemDireito_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QList<ValorTipado>>("campos");
    const auto linha = [](const char *classe, const QList<ValorTipado> &campos) {
        QTest::newRow(classe) << QString::fromLatin1(classe) << campos;
    };
    linha("TBD_GrupoConta", {texto("TDESCRICAO", QStringLiteral("Grupo")), inteiro("NTIPO", 1)});
    linha("TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Tipo")), inteiro("NTIPO", 1)});
    linha("TBD_Bancos", {texto("TDESCRICAO", QStringLiteral("Banco"))});
    linha("TBD_ContasBancarias", {texto("TDESCRICAO", QStringLiteral("Conta"))});
    linha("TBD_OperacoesBancarias", {texto("TDESCRICAO", QStringLiteral("Operação"))});
    linha("TBD_Moedas", {texto("TDESCRICAO", QStringLiteral("Euro")), texto("TSIMBOLO", QStringLiteral("€"))});
    linha("TBD_CotacoesMoedas", {real("NVALOR", 5.5)});
    linha("TBD_ContaReceber", {texto("TDESCRICAO", QStringLiteral("Conta")), real("NVALOR", 1)});
    linha("TBD_OperadorasCartao", {texto("TDESCRICAO", QStringLiteral("Operadora"))});
    linha("TBD_CentroCusto", {texto("TDESCRICAO", QStringLiteral("Centro"))});
}

// The demo salesperson opens the receivables but holds no key of these
// registries: every write is refused.
void TesteFinanceiro::escritaSemDireito()
{
    QFETCH(QString, classe);
    QFETCH(QList<ValorTipado>, campos);
    ClienteHttp c = demo();
    // The insert travels as a Delta in the body of a PUT, under the demo login and not the master
    // one used elsewhere.
    const auto r = c.put(alvo("InserirDados"), Delta{classe, campos}.escrever());
    QCOMPARE(r.status, 403);
    // The word in the message ties the 403 to a missing permission.
    QVERIFY2(erroDe(r).contains(QStringLiteral("permissão")), r.corpo.constData());
    // Nor may it run what writes through a query.
    const auto execucao = c.get(alvoGetDados(QStringLiteral("TBD_TiposPagamentoCondicao.SQLDefinirPadrao"),
                                             {inteiro("TIPO_PGTO_CONDICAO", 1), inteiro("PARCELA_COND_PAGAMENTO", 1)}));
    // The keys 1 and 1 are not created here. A pair that does not match answers 400 to the master
    // login in tiposAceitosDaParcela, so 403 here means that the right is checked first.
    QCOMPARE(execucao.status, 403);
}

// The expected sum is kept as the bytes of the reply, without trailing zeros: 0.0001 + 0.3333 +
// 0.6666 is 1.0000 and must be written as 1.
void TesteFinanceiro::somasExatas_data()
{
    QTest::addColumn<QList<double>>("valores");
    QTest::addColumn<QByteArray>("soma");
    // As doubles these add up to 0.30000000000000004 and 12345678.929999998.
    QTest::newRow("três de dez centavos") << QList<double>{0.1, 0.1, 0.1} << QByteArray("0.3");
    QTest::newRow("grandes e pequenos") << QList<double>{12345678.91, 0.01, 0.01} << QByteArray("12345678.93");
    QTest::newRow("quatro casas") << QList<double>{0.0001, 0.3333, 0.6666} << QByteArray("1");
    QTest::newRow("negativos") << QList<double>{-0.1, -0.2, 0.05} << QByteArray("-0.25");
}

// The totals of a payment are the exact sums of the accounts' amounts, and
// travel as the exact decimal.
void TesteFinanceiro::somasExatas()
{
    QFETCH(QList<double>, valores);
    QFETCH(QByteArray, soma);
    QStringList contas;
    // Each value goes into both NVALOR and NJUROS, so two totals must come out equal to the same
    // sum. The keys are collected as text for the comma-separated CONTAS.
    for (double v : valores)
        contas.append(QString::number(inserir(*m_servidor, "TBD_ContaPagar", {texto("TDESCRICAO", QStringLiteral("Soma")),
                                                                 real("NVALOR", v), real("NJUROS", v)})));
    ClienteHttp c = master(*m_servidor);
    const auto r = c.get(alvoGetDados(QStringLiteral("TBD_ContaPagar.SQlCalcularTotaisPagamento"),
                                      {texto("CONTAS", contas.join(u','))}));
    QCOMPARE(r.status, 200);
    // Looks at the raw bytes, since reading the numbers back as doubles could hide a wrong last
    // digit. For three times 0.1 the row must be [[0.3,0.3,0,0,0]]; the three zeros are the totals
    // for which no amount was given.
    QVERIFY2(r.corpo.contains("[[" + soma + ',' + soma + ",0,0,0]]"), r.corpo.constData());
    // Each amount reads back as it was written.
    const auto uma = c.get(alvoGetDados(QStringLiteral("TBD_ContaPagar.SQLCadastro"), {inteiro("CHAVE", contas[0].toLongLong())}));
    const auto d = ConjuntoDados::ler(uma.corpo, nullptr);
    // QCOMPARE on doubles allows a tiny relative difference, so this checks the amount and not its
    // exact digits; the check on the raw body does that.
    QCOMPARE(campo(*d, 0, QStringLiteral("NVALOR")).toDouble(), valores[0]);
}

// The limit equals the stored amount, so >= must find the account and > must not. If an amount
// kept as, say, 432175 were compared unscaled, the strict filter would find it too. The last row
// searches the amount as text.
void TesteFinanceiro::dinheiroNaPesquisa_data()
{
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<bool>("achada");
    QTest::newRow("maior ou igual") << QStringLiteral("C.NVALORTOTAL >= 4321.75") << true;
    QTest::newRow("maior") << QStringLiteral("C.NVALORTOTAL > 4321.75") << false;
    QTest::newRow("contendo") << QStringLiteral("UPPER(C.NVALORTOTAL) CONTAINING UPPER('4321')") << true;
}

// A money column compares in reais, whatever the database keeps.
void TesteFinanceiro::dinheiroNaPesquisa()
{
    QFETCH(QString, filtro);
    QFETCH(bool, achada);
    const qint64 conta = inserir(*m_servidor, "TBD_ContaReceber", {texto("TDESCRICAO", QStringLiteral("Valor pesquisado")),
                                                       real("NVALOR", 4321.75), real("NVALORTOTAL", 4321.75)});
    // The key added to the filter limits the answer to this account, whatever else the shared
    // database holds, so the count can only be 1 or 0.
    const ConjuntoDados d = ler(*m_servidor, QStringLiteral("TBD_ContaReceber.SQLPesquisa"),
                                {texto("PESQUISA", filtro + QStringLiteral(" AND C.CHAVE = %1").arg(conta))});
    QCOMPARE(d.linhas.size(), achada ? 1 : 0);
}

// The default payment type and due rule of each installment line; a cash
// condition answers its cash type, due the same day.
void TesteFinanceiro::tipoPagamentoPadrao()
{
    const qint64 dinheiro = inserir(*m_servidor, "TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Espécie")), inteiro("NTIPO", 1)});
    const qint64 boleto = inserir(*m_servidor, "TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Título")), inteiro("NTIPO", 1)});
    // This condition gets no installment lines; its payment type comes from
    // NCHTIPO_PAGAMENTO_AVISTA.
    const qint64 avista = inserir(*m_servidor, "TBD_CondicoesPagamento", {texto("TDESCRICAO", QStringLiteral("Na hora")), inteiro("NTIPO_CONDICAO", 1),
                                                              logico("LAVISTA", true), inteiro("NCHTIPO_PAGAMENTO_AVISTA", dinheiro)});
    ConjuntoDados d = ler(*m_servidor, QStringLiteral("TBD_ParcelasCondicoesPagamento.SQLTipoPagamentoPadrao"), {inteiro("COND_PAGAMENTO", avista)});
    QCOMPARE(d.linhas.size(), 1);
    // Compares TIPO_PAGAMENTO, NTIPO_VENCIMENTO and NVENCIMENTO, leaving out ORDEM. QVariant
    // compares numbers by value, so a 64-bit key and a plain int can stand in the same list.
    QCOMPARE(d.linhas[0].mid(0, 3), (QVariantList{dinheiro, 1, 0}));

    const qint64 prazo = inserir(*m_servidor, "TBD_CondicoesPagamento", {texto("TDESCRICAO", QStringLiteral("15 e 45")), inteiro("NTIPO_CONDICAO", 1)});
    const qint64 primeira = inserir(*m_servidor, "TBD_ParcelasCondicoesPagamento", {inteiro("NCHCONDICAO_PAGAMENTO", prazo),
                                                                       inteiro("NTIPO_VENCIMENTO", 1), inteiro("NVENCIMENTO", 15)});
    const qint64 segunda = inserir(*m_servidor, "TBD_ParcelasCondicoesPagamento", {inteiro("NCHCONDICAO_PAGAMENTO", prazo),
                                                                      inteiro("NTIPO_VENCIMENTO", 0), inteiro("NVENCIMENTO", 10)});
    // The first line accepts two types, and the default is the one inserted last. An answer that
    // took the first type and ignored LPADRAO would give dinheiro and fail below.
    inserir(*m_servidor, "TBD_TiposPagamentoCondicao", {inteiro("NCHPARCELA_CONDICAO_PAGAMENTO", primeira), inteiro("NCHTIPO_PAGAMENTO", dinheiro),
                                           logico("LPADRAO", false)});
    inserir(*m_servidor, "TBD_TiposPagamentoCondicao", {inteiro("NCHPARCELA_CONDICAO_PAGAMENTO", primeira), inteiro("NCHTIPO_PAGAMENTO", boleto),
                                           logico("LPADRAO", true)});
    d = ler(*m_servidor, QStringLiteral("TBD_ParcelasCondicoesPagamento.SQLTipoPagamentoPadrao"), {inteiro("COND_PAGAMENTO", prazo)});
    QCOMPARE(d.linhas.size(), 2);
    QCOMPARE(d.linhas[0].mid(0, 3), (QVariantList{boleto, 1, 15}));
    // The second line has no accepted type. It must still appear, with 0 as its type, and not drop
    // out of the result.
    QCOMPARE(d.linhas[1].mid(0, 3), (QVariantList{0, 0, 10}));
    QCOMPARE(ler(*m_servidor, QStringLiteral("TBD_CondicoesPagamento.SQLQuantidadeParcelas"), {inteiro("COND_PAGAMENTO", prazo)}).linhas[0][0], 2);
    // The cash condition counts as one installment although no line was inserted for it.
    QCOMPARE(ler(*m_servidor, QStringLiteral("TBD_CondicoesPagamento.SQLQuantidadeParcelas"), {inteiro("COND_PAGAMENTO", avista)}).linhas[0][0], 1);
    // Only the insertion matters; the key is never read, and this keeps the compiler from warning
    // about it.
    Q_UNUSED(segunda);
}

// Every active type of the kind joins a line at once, the first as its
// default; the default then moves to the row chosen, and only it is one.
void TesteFinanceiro::tiposAceitosDaParcela()
{
    const qint64 condicao = inserir(*m_servidor, "TBD_CondicoesPagamento", {texto("TDESCRICAO", QStringLiteral("Todos")), inteiro("NTIPO_CONDICAO", 2)});
    const qint64 linha = inserir(*m_servidor, "TBD_ParcelasCondicoesPagamento", {inteiro("NCHCONDICAO_PAGAMENTO", condicao),
                                                                    inteiro("NTIPO_VENCIMENTO", 1), inteiro("NVENCIMENTO", 30)});
    ClienteHttp c = master(*m_servidor);
    // The query writes although it is sent as a GET. It is given the line to fill and the kind of
    // types to add, here 2.
    const auto todos = c.get(alvoGetDados(QStringLiteral("TBD_TiposPagamentoCondicao.SQLInserirTodosTiposPagamento"),
                                          {inteiro("PARCELA_COND_PAGAMENTO", linha), inteiro("TIPO", 2)}));
    QVERIFY2(todos.status == 200, todos.corpo.constData());
    // The number of types of kind 2 depends on what the database holds, so the active list is read
    // and used as the measure.
    const ConjuntoDados ativos = ler(*m_servidor, QStringLiteral("TBD_TiposPagamento.SQLListaTiposPagamentos"), {inteiro("TIPO", 2)});
    ConjuntoDados aceitos = ler(*m_servidor, QStringLiteral("TBD_TiposPagamentoCondicao.SQLCadastro"), {inteiro("PARCELA_COND_PAGAMENTO", linha)});
    QCOMPARE(aceitos.linhas.size(), ativos.linhas.size());
    // With a single row the last would already be the default, and moving it would prove nothing.
    // This test inserts no type of kind 2, so at least two must be there beforehand.
    QVERIFY(aceitos.linhas.size() >= 2);
    // LPADRAO reads as 1 or 0, so the sum counts the defaults.
    int padroes = 0;
    for (int i = 0; i < aceitos.linhas.size(); ++i)
        padroes += campo(aceitos, i, QStringLiteral("LPADRAO")).toInt();
    QCOMPARE(padroes, 1);
    // Asked again, nothing is added twice.
    QCOMPARE(c.get(alvoGetDados(QStringLiteral("TBD_TiposPagamentoCondicao.SQLInserirTodosTiposPagamento"),
                                {inteiro("PARCELA_COND_PAGAMENTO", linha), inteiro("TIPO", 2)}))
                 .status,
             200);
    QCOMPARE(ler(*m_servidor, QStringLiteral("TBD_TiposPagamentoCondicao.SQLCadastro"), {inteiro("PARCELA_COND_PAGAMENTO", linha)}).linhas.size(),
             aceitos.linhas.size());

    // Takes the last row, as the first is expected to be the default and the change must be
    // visible. This is the key of the row joining type and line, not of the payment type.
    const qint64 ultimo = campo(aceitos, int(aceitos.linhas.size()) - 1, QStringLiteral("CHAVE")).toLongLong();
    QCOMPARE(c.get(alvoGetDados(QStringLiteral("TBD_TiposPagamentoCondicao.SQLDefinirPadrao"),
                                {inteiro("TIPO_PGTO_CONDICAO", ultimo), inteiro("PARCELA_COND_PAGAMENTO", linha)}))
                 .status,
             200);
    aceitos = ler(*m_servidor, QStringLiteral("TBD_TiposPagamentoCondicao.SQLCadastro"), {inteiro("PARCELA_COND_PAGAMENTO", linha)});
    // Checks every row and not just the chosen one: the old default has to be cleared as the new
    // one is set.
    for (int i = 0; i < aceitos.linhas.size(); ++i) {
        const bool padrao = campo(aceitos, i, QStringLiteral("CHAVE")).toLongLong() == ultimo;
        QCOMPARE(campo(aceitos, i, QStringLiteral("LPADRAO")).toInt(), padrao ? 1 : 0);
    }
    // A row of another line is not this line's to choose.
    const auto alheia = c.get(alvoGetDados(QStringLiteral("TBD_TiposPagamentoCondicao.SQLDefinirPadrao"),
                                           {inteiro("TIPO_PGTO_CONDICAO", ultimo), inteiro("PARCELA_COND_PAGAMENTO", linha + 1000)}));
    // The row exists but belongs to another line than the one named. The master login may run this
    // query, as shown above, so the refusal is 400 and not 403.
    QCOMPARE(alheia.status, 400);
}

// The platform's zero date-time is "no date".
void TesteFinanceiro::dataZeroEhNula()
{
    // Midnight of 30 December 1899 is the day from which such date-times are counted, so its value
    // is 0.
    const qint64 conta = inserir(*m_servidor, "TBD_ContaPagar", {texto("TDESCRICAO", QStringLiteral("Sem quitação")),
                                                     dataHora("DTQUITACAO", QDateTime(QDate(1899, 12, 30), QTime(0, 0)))});
    const ConjuntoDados d = ler(*m_servidor, QStringLiteral("TBD_ContaPagar.SQLCadastro"), {inteiro("CHAVE", conta)});
    QVERIFY(campo(d, 0, QStringLiteral("DTQUITACAO")).isNull());
}

// A database whose accounts kept amounts as reals keeps them, as money,
// when the server starts on it.
void TesteFinanceiro::valoresAntigosViramDinheiro()
{
    if (!m_postgres.isEmpty())
        QSKIP("Um banco PostgreSQL de teste é esvaziado quando o servidor parte.");
    // A file apart from financeiro.sqlite, which the shared server is still using.
    const QString arquivo = m_pasta.filePath(QStringLiteral("antigo.sqlite"));
    {
        // The inner block destroys banco before a server is started on the same file.
        BancoDireto banco(arquivo, QStringLiteral("antigo"));
        // NVALOR is a floating-point column and the table's only amount, though the totals query
        // below answers five.
        banco.executar(QStringLiteral("CREATE TABLE TCONTASRECEBER (CHAVE INTEGER NOT NULL PRIMARY KEY, "
                                      "TDESCRICAO VARCHAR(120), NVALOR DOUBLE PRECISION)"));
        banco.executar(QStringLiteral("INSERT INTO TCONTASRECEBER (CHAVE, TDESCRICAO, NVALOR) VALUES (1, 'Antiga', 150.25)"));
        // 1.005 has no exact binary form and has three decimal places. Rounding it to cents would
        // turn the sum of 151.255 into 151.25 or 151.26, so the check below notices a lost digit.
        banco.executar(QStringLiteral("INSERT INTO TCONTASRECEBER (CHAVE, TDESCRICAO, NVALOR) VALUES (2, 'Antiga', 1.005)"));
    }
    ServidorTeste::Opcoes opcoes;
    opcoes.banco = arquivo;
    // Both passes use the same file, and each server is destroyed at the end of its pass.
    // Converting the amounts a second time would change the sum read in the second pass.
    for (int partida = 0; partida < 2; ++partida) {
        // A second start finds money already and changes nothing.
        ServidorTeste servidor(opcoes);
        QVERIFY2(servidor.iniciado(), qPrintable(servidor.erro()));
        ClienteHttp c(servidor.host(), servidor.porta(), servidor.usuario(), servidor.senha());
        const auto r = c.get(alvoGetDados(QStringLiteral("TBD_ContaReceber.SQlCalcularTotaisPagamento"),
                                          {texto("CONTAS", QStringLiteral("1,2"))}));
        // The match ends at the comma after the first total, VALOR, and leaves the others
        // unchecked.
        QVERIFY2(r.corpo.contains("[[151.255,"), r.corpo.constData());
    }
}

// Written out because QTEST_MAIN would build the test object without an argument. qExec returns
// the number of failed tests, so the exit code is 0 only if neither run had a failure; a skipped
// run adds none.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The braces matter: with QString() this line would declare a function. The block destroys
        // the object and its temporary folder before the second run.
        TesteFinanceiro sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // An unset or empty variable becomes "-", because an empty string would run the SQLite suite a
    // second time.
    TesteFinanceiro postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_financeiro.moc"
