/*
 * Drives a live server over HTTP through the life of a trip and compares its answers with direct
 * reads of the same database. Data flows one way: initTestCase starts the server and creates the
 * company, car, driver and payment type, then the tests create their own sheets and trips on top
 * of them. A successful check needs the trip's payment registered and the sheet's cash closed
 * first. Records pile up in one database across the tests, so row counts are compared before and
 * after a step instead of with fixed totals. main runs the class twice, once for each database
 * engine.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

ValorTipado real(const char *nome, double valor)
{
    return {QString::fromLatin1(nome), tdpExtended, 0, valor};
}

ValorTipado data(const char *nome, const QDate &valor)
{
    return {QString::fromLatin1(nome), tdpDate, 0, valor};
}

// Hours travel as fractions of a day: 23:40 is 1420 / 1440 = 0.98611 and 00:20 is 20 / 1440 =
// 0.01389. The divisor is a double because an integer division would turn every hour of the day
// into 0.
double hora(int h, int m)
{
    return (h * 60 + m) / 1440.0;
}

} // namespace

// Checking and posting the trips of a closed sheet on a real orvik-server:
// a trip's fleet entry and its receivables are written once, in the
// request's transaction; the undo of the fleet entry's posting returns the
// trip to unchecked and a new check reuses the entry; a checked trip is
// neither changed nor deleted; the lists the sheet form reads. The same
// suite runs on SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on
// PostgreSQL.
class TesteViagensPlanilha final : public QObject
{
    Q_OBJECT

public:
    explicit TesteViagensPlanilha(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    // Qt Test calls the private slots in the order declared here, with initTestCase before and
    // cleanupTestCase after them. A slot ending in _data is not a test of its own: it fills the
    // rows that the slot of the same name runs on.
    void initTestCase();
    void cleanupTestCase();
    void conferirLancarEDesfazer();
    void conferenciaRecusada_data();
    void conferenciaRecusada();
    void loteTudoOuNada();
    void listaDeViagensEPeriodos();
    void chaveDepoisDasDuasTabelas();
    void localizarPeloVoucher();
    void controleVouchers();
    void vouchersParametrosRecusados_data();
    void vouchersParametrosRecusados();
    void conferirPedeSuaPermissao();
    void taxasENomeDasContas();
    void excluirDepoisDoDesfazer();

private:
    qint64 novaPlanilha(const QDate &dia);
    qint64 novaViagem(qint64 planilha, double valor, const QList<ValorTipado> &campos = {});
    void registrarPagamento(qint64 viagem, const QByteArray &dados);
    // The checks return the whole response, since many tests look for a refusal's status and
    // message and not just for a True.
    ClienteHttp::Resposta conferir(ClienteHttp &c, qint64 viagem);
    ClienteHttp::Resposta conferirLote(const QList<qint64> &viagens);
    ClienteHttp::Resposta informarEntrega(ClienteHttp &c, const QList<qint64> &viagens, const QString &quando);
    bool fecharCaixa(qint64 planilha);
    QVariant daViagem(qint64 viagem, const char *coluna);
    qint64 contasDoLancamento(qint64 lancamento);
    // The trip's payment in cash installments of these values.
    QByteArray emDinheiro(const QList<double> &valores, const QString &voucher = {}) const
    {
        return pagamentoEmParcelas(m_tipoPagamento, valores, voucher);
    }
    // Undoes the settlement of the fleet entry's accounts, then their posting.
    ClienteHttp::Resposta desfazerLancamento(qint64 lancamento);
    qint64 quantos(const char *tabela);

    // One string chooses the run: empty means a SQLite file in m_pasta, "-" means skip the whole
    // suite, and other text is passed on as the PostgreSQL address.
    QString m_postgres;
    // Declared ahead of the server and the connection so that it is destroyed after them: members
    // go in reverse order, and the folder must outlive whatever holds the SQLite file open.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    std::unique_ptr<BancoDireto> m_banco;
    // Keys of the records shared by the tests, written once by initTestCase. Zero stands for not
    // created, which is what its last line rules out.
    qint64 m_empresa = 0;
    qint64 m_carro = 0;
    qint64 m_motorista = 0;
    qint64 m_tipoPagamento = 0;
};

// Returns the key of a new sheet, whose cash is still open. The day matters to callers: the dates
// of the fleet entries and the filters by date are expected to follow it.
qint64 TesteViagensPlanilha::novaPlanilha(const QDate &dia)
{
    return inserir(*m_servidor, delta("TBD_PlanilhasViagens", {texto("TDESCRICAO", QStringLiteral("Caixa ") + dia.toString(Qt::ISODate)),
                                                  data("DDATA_PLANILHA", dia), inteiro("NTIPO_PERIODO_VIAGEM", 3),
                                                  inteiro("NCHEMPRESA", m_empresa)}));
}

// Creates a trip that is finished and, unless campos says otherwise, crosses midnight, from 23:40
// to 00:20. It has no payment yet, so it cannot be checked until registrarPagamento has run for
// it.
qint64 TesteViagensPlanilha::novaViagem(qint64 planilha, double valor, const QList<ValorTipado> &campos)
{
    QList<ValorTipado> todos{inteiro("NCHPLANILHA_VIAGEM", planilha), inteiro("NCHFUNCIONARIO", m_motorista),
                             inteiro("NCHVEICULO", m_carro), texto("TDESTINO", QStringLiteral("Aeroporto")),
                             real("NVALOR", valor), real("NHORA_INICIAL", hora(23, 40)), real("NHORA_FINAL", hora(0, 20)),
                             logico("LTERMINOU_VIAGEM", true), inteiro("NKM_INICIAL", 1000), inteiro("NKM_FINAL", 1030)};
    // The fields given take the place of the defaults.
    todos.removeIf([&](const ValorTipado &v) {
        // A default is dropped when campos holds a field of the same name, so the request carries
        // each of them once. Giving just NHORA_INICIAL = 8:00 replaces the start and leaves the
        // default end of 00:20 in place.
        return std::any_of(campos.begin(), campos.end(), [&](const ValorTipado &c) { return c.nome == v.nome; });
    });
    return inserir(*m_servidor, delta("TBD_ViagensPlanilhaViagem", todos + campos));
}

// Records the payment under document type 16 and the trip's key, the pair that taxasENomeDasContas
// later queries as TIPODOC and DOCUMENTO. The data is pasted into the body as it is, so it must
// already be JSON text.
void TesteViagensPlanilha::registrarPagamento(qint64 viagem, const QByteArray &dados)
{
    ClienteHttp c = master(*m_servidor);
    const auto r = c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/LancarCondicaoPagtoDocPre")),
                          "{\"_parameters\":[16," + QByteArray::number(viagem) + "," + dados + "]}");
    // A failed QVERIFY2 leaves just this helper: the test is marked as failed, yet the calling
    // slot goes on with its next line.
    QVERIFY2(r.status == 200 && r.resultado().toBool(), r.corpo.constData());
}

// The client comes from the caller so that the same request can be sent as another user, as
// conferirPedeSuaPermissao does.
ClienteHttp::Resposta TesteViagensPlanilha::conferir(ClienteHttp &c, qint64 viagem)
{
    return c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/ConferirLancarViagemPlanilha"), {QString::number(viagem)}));
}

ClienteHttp::Resposta TesteViagensPlanilha::conferirLote(const QList<qint64> &viagens)
{
    QJsonArray chaves;
    for (qint64 v : viagens)
        chaves.append(v);
    QJsonArray argumentos;
    // The list of keys is one argument, so it is nested in the list of arguments: trips 7 and 8 go
    // out as [[7,8]], and an empty list as [[]], not as a call without arguments.
    argumentos.append(chaves);
    ClienteHttp c = master(*m_servidor);
    return c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/ConferirLancarViagensPlanilhaLote")),
                  parametrosPost(argumentos));
}

// Takes the date as text, not as a QDateTime, so that a test can also send a format the server
// must refuse.
ClienteHttp::Resposta TesteViagensPlanilha::informarEntrega(ClienteHttp &c, const QList<qint64> &viagens,
                                                            const QString &quando)
{
    QJsonArray chaves;
    for (qint64 v : viagens)
        chaves.append(v);
    return c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/InformarDataEntregaVouchers")),
                  parametrosPost({chaves, quando}));
}

bool TesteViagensPlanilha::fecharCaixa(qint64 planilha)
{
    ClienteHttp c = master(*m_servidor);
    return c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/FecharCaixaPLanilha"), {QString::number(planilha)}))
        .resultado()
        .toBool();
}

// Reads the trip's row past the server, so a test sees what was stored and not what an answer
// claims. The column name is spliced into the SQL because a placeholder can bind values but not
// identifiers; pass it fixed names. A NULL column comes back as a null QVariant, which
// conferenciaRecusada relies on.
QVariant TesteViagensPlanilha::daViagem(qint64 viagem, const char *coluna)
{
    return m_banco->valor(QStringLiteral("SELECT %1 FROM TVIAGENS_PLANILHA_VIAGEM WHERE CHAVE = :V").arg(QLatin1String(coluna)),
                          {{QStringLiteral("V"), viagem}});
}

// Receivables point to their source by a type and a key; type 3 with the fleet entry's key is the
// same pair that desfazerLancamento sends when it undoes the posting.
qint64 TesteViagensPlanilha::contasDoLancamento(qint64 lancamento)
{
    return m_banco
        ->valor(QStringLiteral("SELECT COUNT(*) FROM TCONTASRECEBER WHERE NTIPODOCORIGEM = 3 AND NDOCORIGEM = :L"),
                {{QStringLiteral("L"), lancamento}})
        .toLongLong();
}

// Counts the whole table, rows of earlier tests included. The number means something only as the
// difference between two calls around the step under test.
qint64 TesteViagensPlanilha::quantos(const char *tabela)
{
    return m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toLongLong();
}

// Returns the first refused response, so the caller sees why the undo stopped; otherwise it
// returns the answer to the undo of the posting itself.
ClienteHttp::Resposta TesteViagensPlanilha::desfazerLancamento(qint64 lancamento)
{
    ClienteHttp c = master(*m_servidor);
    QSqlQuery contas = m_banco->executar(
        QStringLiteral("SELECT CHAVE FROM TCONTASRECEBER WHERE NTIPODOCORIGEM = 3 AND NDOCORIGEM = :L"),
        {{QStringLiteral("L"), lancamento}});
    while (contas.next()) {
        const auto r = c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/DesfazerPagamento"),
                                               {QStringLiteral("1"), contas.value(0).toString()}));
        if (r.status != 200)
            return r;
    }
    // Comes after the loop because accounts that are still paid block the undo of the posting. The
    // check leaves them settled, so the payments have to be reversed one by one first.
    return c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/DesfazerLancamentoFinanceiro"),
                                   {QStringLiteral("3"), QString::number(lancamento), QStringLiteral("1")}));
}

void TesteViagensPlanilha::initTestCase()
{
    // A skip in initTestCase keeps the other tests of the run from starting, so none of them meets
    // a null m_servidor or m_banco.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("viagens.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    // A second connection to the database the server was given, opened once the server is known to
    // be up. What the requests write can then be read without passing through the server.
    m_banco = std::make_unique<BancoDireto>(opcoes.banco);
    ClienteHttp c = master(*m_servidor);
    // An empty answer ends as key 0 here, and the check at the end of this function stops the
    // suite.
    m_empresa = lerConsulta(c, QStringLiteral("TBD_Empresa.SQLEmpresaPadrao"), {}).linhas.value(0).value(0).toLongLong();
    // The car's own 900 km lies below the 1000 to 1030 km of the default trip, so
    // listaDeViagensEPeriodos can tell that the highest mileage was taken from the trips.
    m_carro = inserir(*m_servidor, delta("TBD_Frota", {texto("TDESCRICAO", QStringLiteral("Spin")),
                                          texto("TPLACA", QStringLiteral("VGM-2031")), inteiro("NKM", 900)}));
    m_motorista = inserir(*m_servidor, delta("TBD_CadastroEntidade", {texto("TDESCRICAO", QStringLiteral("Caio Motorista"))}));
    const qint64 conta = inserir(*m_servidor, delta("TBD_ContasBancarias", {texto("TDESCRICAO", QStringLiteral("Caixa da frota"))}));
    m_tipoPagamento = inserir(*m_servidor, delta("TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Dinheiro")),
                                                            inteiro("NTIPO", 1), inteiro("NCONTABANCARIA", conta)}));
    QVERIFY(m_empresa > 0 && m_carro > 0 && m_motorista > 0 && m_tipoPagamento > 0);
}

void TesteViagensPlanilha::cleanupTestCase()
{
    // Both pointers are still null when initTestCase skipped the run, and resetting a null
    // unique_ptr does nothing. The direct connection is closed before the server is stopped.
    m_banco.reset();
    m_servidor.reset();
}

// Check, undo, check again: one fleet entry throughout, its receivables
// written and removed with it, and the trip's flag following the entry's.
void TesteViagensPlanilha::conferirLancarEDesfazer()
{
    ClienteHttp c = master(*m_servidor);
    const qint64 planilha = novaPlanilha(QDate(2031, 8, 4));
    // The toll is there to be kept apart: the installments add up to 100, not 107.5, and the fleet
    // entry below is expected to carry 100 as well.
    const qint64 viagem = novaViagem(planilha, 100, {real("NVALOR_PEDAGIO", 7.5)});
    registrarPagamento(viagem, emDinheiro({60, 40}));
    // Paid but with the cash still open, the trip is refused. The same call succeeds after
    // fecharCaixa, so the open cash was the one obstacle.
    QCOMPARE(conferir(c, viagem).status, 409);
    QVERIFY(fecharCaixa(planilha));
    // Counted after the refused check and just before the accepted one, so the growth by one
    // belongs to the latter.
    const qint64 entradasAntes = quantos("TLANCAMENTO_FROTA");

    const auto r = conferir(c, viagem);
    QVERIFY2(r.status == 200 && r.resultado().toBool(), r.corpo.constData());
    QCOMPARE(daViagem(viagem, "LCONFERIDA").toInt(), 1);
    const qint64 entrada = daViagem(viagem, "NCHLANCAMENTO_FROTA").toLongLong();
    QVERIFY(entrada > 0);
    QCOMPARE(quantos("TLANCAMENTO_FROTA"), entradasAntes + 1);
    // One receivable for each installment, 60 and 40.
    QCOMPARE(contasDoLancamento(entrada), 2);
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT LLANCADO_FINANCEIRO FROM TLANCAMENTO_FROTA WHERE CHAVE = :L"),
                            {{QStringLiteral("L"), entrada}})
                 .toInt(),
             1);
    // The trip ends after midnight: its fleet entry ends the next day.
    const ConjuntoDados lancamento = lerConsulta(c, QStringLiteral("TBD_LancamentosFrota.SQLCadastro"), {inteiro("CHAVE", entrada)});
    QCOMPARE(valorCampo(lancamento, 0, QStringLiteral("DDATA_INICIAL")).toDateTime(),
             QDateTime(QDate(2031, 8, 4), QTime(23, 40)));
    QCOMPARE(valorCampo(lancamento, 0, QStringLiteral("DDATA_FINAL")).toDateTime(), QDateTime(QDate(2031, 8, 5), QTime(0, 20)));
    QCOMPARE(valorCampo(lancamento, 0, QStringLiteral("NVALOR")).toDouble(), 100.0);
    QCOMPARE(valorCampo(lancamento, 0, QStringLiteral("NCHVEICULO")).toLongLong(), m_carro);

    // Checked: not again, not changed, not deleted.
    const auto deNovo = conferir(c, viagem);
    QCOMPARE(deNovo.status, 409);
    QVERIFY(mensagemErro(deNovo).contains(QStringLiteral("já foi conferida")));
    QCOMPARE(c.post(alvo("AtualizarDados", {QString::number(viagem)}),
                    delta("TBD_ViagensPlanilhaViagem", {texto("TDESTINO", QStringLiteral("Rodoviária"))}))
                 .status,
             409);
    const auto exclusao = c.del(alvo("ExcluirDados", {QStringLiteral("TBD_ViagensPlanilhaViagem"), QString::number(viagem)}));
    QCOMPARE(exclusao.status, 409);
    QVERIFY(mensagemErro(exclusao).contains(QStringLiteral("Desfaça o lançamento")));
    // The three refused requests above must not have added or removed an account.
    QCOMPARE(contasDoLancamento(entrada), 2);

    // The undo of the fleet entry's posting unchecks the trip.
    // Settled by the check: paid accounts are not undone.
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT MIN(NSTATUS) FROM TCONTASRECEBER WHERE NTIPODOCORIGEM = 3 "
                                           "AND NDOCORIGEM = :L"),
                            {{QStringLiteral("L"), entrada}})
                 .toInt(),
             2);
    const auto desfazer = desfazerLancamento(entrada);
    QVERIFY2(desfazer.status == 200 && desfazer.resultado().toBool(), desfazer.corpo.constData());
    QCOMPARE(daViagem(viagem, "LCONFERIDA").toInt(), 0);
    QCOMPARE(contasDoLancamento(entrada), 0);

    // Checked again: the same fleet entry, its accounts once.
    QVERIFY(conferir(c, viagem).resultado().toBool());
    // The trip kept its link to the entry while unchecked, so the new check fills the same row.
    // The count therefore stays at one more than before the first check, not two.
    QCOMPARE(daViagem(viagem, "NCHLANCAMENTO_FROTA").toLongLong(), entrada);
    QCOMPARE(quantos("TLANCAMENTO_FROTA"), entradasAntes + 1);
    QCOMPARE(contasDoLancamento(entrada), 2);
    QCOMPARE(daViagem(viagem, "LCONFERIDA").toInt(), 1);
}

// Apart from the zero value, each row departs from a checkable trip in a single point, so the
// expected piece of the message tells which rule refused it. The column types must match those of
// the QFETCH lines exactly.
void TesteViagensPlanilha::conferenciaRecusada_data()
{
    QTest::addColumn<bool>("fechar");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QList<ValorTipado>>("campos");
    QTest::addColumn<QByteArray>("dados");
    QTest::addColumn<QString>("mensagem");
    // A named empty list, because the stream operator takes the column's type from its operand and
    // a bare pair of braces has none.
    const QList<ValorTipado> nada;
    QTest::newRow("caixa aberto") << false << 100.0 << nada << emDinheiro({100}) << "caixa da planilha";
    QTest::newRow("viagem perdida") << true << 100.0 << QList<ValorTipado>{logico("LVIAGEM_PERDIDA", true)}
                                    << emDinheiro({100}) << "perdida";
    // The empty bytes tell the test not to call registrarPagamento at all, so the trip has no
    // payment, not an empty one.
    QTest::newRow("sem condição de pagamento") << true << 100.0 << nada << QByteArray() << "condição de pagamento";
    // 60 + 39.99 = 99.99, one cent short of the trip's 100: the sum must match to the cent.
    QTest::newRow("parcelas de outro valor") << true << 100.0 << nada << emDinheiro({60, 39.99}) << "somam";
    // The installments do not match the value here either, 100 against 0, yet the refusal is
    // expected to speak of the value.
    QTest::newRow("valor zero") << true << 0.0 << nada << emDinheiro({100}) << "menor ou igual a zero";
}

// A refused check writes nothing: no fleet entry, no account, the trip
// unchecked.
void TesteViagensPlanilha::conferenciaRecusada()
{
    QFETCH(bool, fechar);
    QFETCH(double, valor);
    QFETCH(QList<ValorTipado>, campos);
    QFETCH(QByteArray, dados);
    QFETCH(QString, mensagem);
    ClienteHttp c = master(*m_servidor);
    const qint64 planilha = novaPlanilha(QDate(2031, 8, 11));
    const qint64 viagem = novaViagem(planilha, valor, campos);
    if (!dados.isEmpty())
        registrarPagamento(viagem, dados);
    if (fechar)
        QVERIFY(fecharCaixa(planilha));
    // Taken after the sheet, the trip and the payment exist, so that the comparison below covers
    // the check alone.
    const qint64 entradas = quantos("TLANCAMENTO_FROTA");
    const qint64 contas = quantos("TCONTASRECEBER");
    const auto r = conferir(c, viagem);
    QCOMPARE(r.status, 409);
    QVERIFY2(mensagemErro(r).contains(mensagem), qPrintable(mensagemErro(r)));
    QCOMPARE(quantos("TLANCAMENTO_FROTA"), entradas);
    QCOMPARE(quantos("TCONTASRECEBER"), contas);
    QCOMPARE(daViagem(viagem, "LCONFERIDA").toInt(), 0);
    // Null and not merely zero: no entry was ever linked. A trip whose check was undone differs,
    // as it keeps the key of its entry.
    QVERIFY(daViagem(viagem, "NCHLANCAMENTO_FROTA").isNull());
}

// The batch posts every trip or none, in one transaction; an empty list
// answers True and changes nothing.
void TesteViagensPlanilha::loteTudoOuNada()
{
    const qint64 planilha = novaPlanilha(QDate(2031, 8, 18));
    const qint64 primeira = novaViagem(planilha, 50);
    const qint64 segunda = novaViagem(planilha, 80);
    // Only the first trip is paid. It also comes first in the batch, so a server that posted trip
    // by trip without going back would leave its entry behind when the second one is refused.
    registrarPagamento(primeira, emDinheiro({50}));
    QVERIFY(fecharCaixa(planilha));
    const qint64 entradas = quantos("TLANCAMENTO_FROTA");
    const qint64 contas = quantos("TCONTASRECEBER");

    const auto vazia = conferirLote({});
    QVERIFY2(vazia.status == 200 && vazia.resultado().toBool(), vazia.corpo.constData());
    QCOMPARE(conferirLote({primeira, segunda}).status, 409);
    QCOMPARE(quantos("TLANCAMENTO_FROTA"), entradas);
    QCOMPARE(quantos("TCONTASRECEBER"), contas);
    QCOMPARE(daViagem(primeira, "LCONFERIDA").toInt(), 0);

    // The cash is already closed at this point, so a payment may still be registered afterwards;
    // what counts is that both are done before the check.
    registrarPagamento(segunda, emDinheiro({30, 50}));
    const auto r = conferirLote({primeira, segunda});
    QVERIFY2(r.status == 200 && r.resultado().toBool(), r.corpo.constData());
    QCOMPARE(quantos("TLANCAMENTO_FROTA"), entradas + 2);
    // One account for the single installment of 50 and two for 30 + 50 = 80, three in all.
    QCOMPARE(quantos("TCONTASRECEBER"), contas + 3);
    QCOMPARE(daViagem(primeira, "LCONFERIDA").toInt(), 1);
    QCOMPARE(daViagem(segunda, "LCONFERIDA").toInt(), 1);
    QCOMPARE(conferirLote({primeira}).status, 409);
    // The condition the check bound to the trip names it in the sheet's list.
    ClienteHttp c = master(*m_servidor);
    const ConjuntoDados lista =
        lerConsulta(c, QStringLiteral("TBD_ViagensPlanilhaViagem.SQLGetViagensPlanilha"), {inteiro("PLANILHA", planilha)});
    // Row 1 has to be segunda, whose two installments read as 2x. Both trips start at the default
    // 23:40, so the start alone does not settle their order.
    QCOMPARE(valorCampo(lista, 1, QStringLiteral("COND_PAGAMENTO")).toString(), QStringLiteral("2x"));
    QCOMPARE(valorCampo(lista, 1, QStringLiteral("CONFERIDA")).toString(), QStringLiteral("Sim"));
}

// Trips and periods without car in one list by their start, keys apart
// (one counter serves both tables), each row's key its own record's.
void TesteViagensPlanilha::listaDeViagensEPeriodos()
{
    ClienteHttp c = master(*m_servidor);
    const qint64 planilha = novaPlanilha(QDate(2031, 8, 25));
    // Created before both trips although it starts between them, so the expected order of 8:00,
    // 12:00 and 15:00 cannot come from the order of insertion.
    const qint64 periodo = inserir(*m_servidor, delta("TBD_PeriodoSemCarro", {inteiro("NCHPLANILHA_VIAGEM", planilha),
                                                                  texto("TDESCRICAO", QStringLiteral("Almoço")),
                                                                  real("NHORA_INICIO", hora(12, 0)),
                                                                  real("NHORA_FIM", hora(13, 0))}));
    const qint64 cedo = novaViagem(planilha, 20, {real("NHORA_INICIAL", hora(8, 0))});
    const qint64 tarde = novaViagem(planilha, 30, {real("NHORA_INICIAL", hora(15, 0))});
    QVERIFY(periodo > 0 && cedo > 0 && tarde > 0);
    // The mixed list identifies a row by CHAVE, so a period and a trip with the same key could be
    // taken for each other.
    QVERIFY(periodo != cedo && periodo != tarde);
    const ConjuntoDados lista =
        lerConsulta(c, QStringLiteral("TBD_ViagensPlanilhaViagem.SQLGetViagensPlanilha"), {inteiro("PLANILHA", planilha)});
    QCOMPARE(lista.linhas.size(), 3);
    // TIPO tells the two tables apart in the list: 1 marks a trip and 2 a period without car.
    const QList<QPair<qint64, int>> esperadas{{cedo, 1}, {periodo, 2}, {tarde, 1}};
    for (int i = 0; i < esperadas.size(); ++i) {
        QCOMPARE(valorCampo(lista, i, QStringLiteral("CHAVE")).toLongLong(), esperadas[i].first);
        QCOMPARE(valorCampo(lista, i, QStringLiteral("TIPO")).toInt(), esperadas[i].second);
    }
    QCOMPARE(valorCampo(lista, 0, QStringLiteral("VEICULO")).toString(), QStringLiteral("Spin - VGM-2031"));
    QCOMPARE(valorCampo(lista, 0, QStringLiteral("MOTORISTA")).toString(), QStringLiteral("Caio Motorista"));
    QCOMPARE(valorCampo(lista, 0, QStringLiteral("CONFERIDA")).toString(), QStringLiteral("Não"));
    // No payment was registered for this trip, so there is no condition to name.
    QVERIFY(valorCampo(lista, 0, QStringLiteral("COND_PAGAMENTO")).isNull());
    // A car's list keeps its trips (and the periods without car).
    const ConjuntoDados doOutroCarro = lerConsulta(c, QStringLiteral("TBD_ViagensPlanilhaViagem.SQLGetViagensPlanilha"),
                                                   {inteiro("PLANILHA", planilha), inteiro("VEICULO", m_carro + 1000)});
    // No trip of this sheet belongs to that car key, so both trips drop out and the period alone
    // remains.
    QCOMPARE(doOutroCarro.linhas.size(), 1);
    const ConjuntoDados km =
        lerConsulta(c, QStringLiteral("TBD_ViagensPlanilhaViagem.SQLGetMaxKMPlanilha"), {inteiro("CARRO", m_carro)});
    // A lower bound, because other tests add trips for the same car to the same database.
    QVERIFY(valorCampo(km, 0, QStringLiteral("KM")).toLongLong() >= 1030);
    const ConjuntoDados dia =
        lerConsulta(c, QStringLiteral("TBD_PlanilhasViagens.SQLGetPlanilhasDia"), {data("DATA", QDate(2031, 8, 25))});
    // Exactly one sheet is expected, so no other test may create one on 25 August 2031.
    QCOMPARE(dia.linhas.size(), 1);
    const ConjuntoDados dados =
        lerConsulta(c, QStringLiteral("TBD_PlanilhasViagens.SQLGetDadosPlanilha"), {inteiro("PLANILHA", planilha)});
    // 20 + 30 from the two trips; the period without car adds nothing.
    QCOMPARE(valorCampo(dados, 0, QStringLiteral("VALOR_TOTAL")).toDouble(), 50.0);
}

// Keys the period table took before the counter was shared (written here
// behind the server's back) are skipped by the next trip.
void TesteViagensPlanilha::chaveDepoisDasDuasTabelas()
{
    const qint64 planilha = novaPlanilha(QDate(2031, 8, 26));
    const qint64 antes = novaViagem(planilha, 10);
    // Leaves a wide gap ahead of the counter. If antes is 40, the period takes 540 and a counter
    // that looked at trips alone would hand out 41; the test asks for a key above 540.
    const qint64 periodo = antes + 500;
    m_banco->executar(QStringLiteral("INSERT INTO TPERIODO_SEM_CARRO (CHAVE, NCHPLANILHA_VIAGEM, TDESCRICAO) "
                                     "VALUES (:CHAVE, :PLANILHA, 'Antigo')"),
                      {{QStringLiteral("CHAVE"), periodo}, {QStringLiteral("PLANILHA"), planilha}});
    QVERIFY(novaViagem(planilha, 10) > periodo);
}

// A voucher names the fleet entries of the checked trips it paid, in the
// trips' order.
void TesteViagensPlanilha::localizarPeloVoucher()
{
    ClienteHttp c = master(*m_servidor);
    const qint64 planilha = novaPlanilha(QDate(2031, 9, 1));
    // The later trip is created first and also leads the batch below, so finding primeira first
    // shows that the rows follow the hour of the trip and not the key or the order of checking.
    const qint64 segunda = novaViagem(planilha, 40, {real("NHORA_INICIAL", hora(10, 0))});
    const qint64 primeira = novaViagem(planilha, 40, {real("NHORA_INICIAL", hora(9, 0))});
    const qint64 outra = novaViagem(planilha, 40, {real("NHORA_INICIAL", hora(11, 0))});
    registrarPagamento(primeira, emDinheiro({40}, QStringLiteral("VC-77")));
    registrarPagamento(segunda, emDinheiro({40}, QStringLiteral("VC-77")));
    registrarPagamento(outra, emDinheiro({40}, QStringLiteral("VC-78")));
    QVERIFY(fecharCaixa(planilha));
    QVERIFY(conferirLote({segunda, primeira, outra}).resultado().toBool());
    const ConjuntoDados achadas = lerConsulta(c, QStringLiteral("TBD_ViagensPlanilhaViagem.SQLLocalizarViagemPorNumeroVoucher"),
                                              {texto("NUMERO_VOUCHER", QStringLiteral("VC-77"))});
    QCOMPARE(achadas.linhas.size(), 2);
    QCOMPARE(valorCampo(achadas, 0, QStringLiteral("NCHLANCAMENTO_FROTA")).toLongLong(),
             daViagem(primeira, "NCHLANCAMENTO_FROTA").toLongLong());
    QCOMPARE(valorCampo(achadas, 1, QStringLiteral("NCHLANCAMENTO_FROTA")).toLongLong(),
             daViagem(segunda, "NCHLANCAMENTO_FROTA").toLongLong());
    // An unknown number gives an empty list, not an error.
    QCOMPARE(lerConsulta(c, QStringLiteral("TBD_ViagensPlanilhaViagem.SQLLocalizarViagemPorNumeroVoucher"),
                         {texto("NUMERO_VOUCHER", QStringLiteral("VC-79"))})
                 .linhas.size(),
             0);
    const ConjuntoDados entrada = lerConsulta(c, QStringLiteral("TBD_LancamentosFrota.SQLLocalizarLancamentoViagem"),
                                              {inteiro("CHAVE_LANCAMENTO", daViagem(outra, "NCHLANCAMENTO_FROTA").toLongLong())});
    QCOMPARE(valorCampo(entrada, 0, QStringLiteral("NCHVEICULO")).toLongLong(), m_carro);
}

// The vouchers of checked trips by each kind of date, by number and by
// delivery; a delivery is recorded for all the trips asked or for none; the
// list and the delivery need their key.
void TesteViagensPlanilha::controleVouchers()
{
    ClienteHttp c = master(*m_servidor);
    const qint64 planilha = novaPlanilha(QDate(2031, 10, 1));
    const qint64 segunda = novaViagem(planilha, 30, {real("NHORA_INICIAL", hora(10, 0))});
    const qint64 primeira = novaViagem(planilha, 40, {real("NHORA_INICIAL", hora(9, 0))});
    // Checked and paid like the others but without a voucher number: it must stay out of the
    // lists, and further down it makes a delivery fail.
    const qint64 semVoucher = novaViagem(planilha, 20, {real("NHORA_INICIAL", hora(11, 0))});
    registrarPagamento(primeira, emDinheiro({40}, QStringLiteral("VC-90")));
    registrarPagamento(segunda, emDinheiro({30}, QStringLiteral("VC-91")));
    registrarPagamento(semVoucher, emDinheiro({20}));
    QVERIFY(fecharCaixa(planilha));
    QVERIFY(conferirLote({primeira, segunda, semVoucher}).resultado().toBool());
    // The extra filters are appended without removing a default of the same name, unlike in
    // novaViagem. The call for undelivered vouchers thus gives SOMENTE_N_ENTREGUES twice and
    // expects the later true to prevail.
    const auto vouchers = [&](int tipoData, const QDate &de, const QDate &ate, const QList<ValorTipado> &mais = {}) {
        return lerConsulta(c, QStringLiteral("TBD_ViagensPlanilhaViagem.SQLVouchersViagens"),
                           QList<ValorTipado>{inteiro("TIPO_DATA", tipoData), data("DATA_INICIO", de), data("DATA_FIM", ate),
                                              logico("SOMENTE_N_ENTREGUES", false)}
                               + mais);
    };
    const QDate dia(2031, 10, 1);
    ConjuntoDados doDia = vouchers(0, dia, dia);
    // Three trips were checked on this day, but the one without a voucher is not listed.
    QCOMPARE(doDia.linhas.size(), 2);
    QCOMPARE(valorCampo(doDia, 0, QStringLiteral("CHAVE")).toLongLong(), primeira);
    QCOMPARE(valorCampo(doDia, 0, QStringLiteral("TNUMERO_VOUCHER")).toString(), QStringLiteral("VC-90"));
    QCOMPARE(valorCampo(doDia, 0, QStringLiteral("MOTORISTA")).toString(), QStringLiteral("Caio Motorista"));
    QCOMPARE(valorCampo(doDia, 0, QStringLiteral("VALOR")).toDouble(), 40.0);
    QCOMPARE(valorCampo(doDia, 1, QStringLiteral("CHAVE")).toLongLong(), segunda);
    QVERIFY(valorCampo(doDia, 1, QStringLiteral("DATA_VOUCHER_ENTREGUE")).isNull());
    // A voucher number is enough by itself: neither a kind of date nor a period is sent.
    QCOMPARE(lerConsulta(c, QStringLiteral("TBD_ViagensPlanilhaViagem.SQLVouchersViagens"),
                         {texto("NUMERO_VOUCHER", QStringLiteral("VC-91")), logico("SOMENTE_N_ENTREGUES", false)})
                 .linhas.size(),
             1);

    QVERIFY(informarEntrega(c, {segunda}, QStringLiteral("2031-10-05 14:30:00")).resultado().toBool());
    doDia = vouchers(0, dia, dia);
    // The first 16 characters end at the minutes, so the comparison does not depend on how seconds
    // are written.
    QCOMPARE(valorCampo(doDia, 1, QStringLiteral("DATA_VOUCHER_ENTREGUE")).toString().left(16),
             QStringLiteral("2031-10-05T14:30"));
    // 4 November is 30 days after the delivery on 5 October: 26 days to the end of October and 4
    // more.
    QCOMPARE(valorCampo(doDia, 1, QStringLiteral("PREVISAO_RECEBIMENTO")).toString(), QStringLiteral("2031-11-04"));
    const ConjuntoDados naoEntregues = vouchers(0, dia, dia, {logico("SOMENTE_N_ENTREGUES", true)});
    QCOMPARE(naoEntregues.linhas.size(), 1);
    QCOMPARE(valorCampo(naoEntregues, 0, QStringLiteral("CHAVE")).toLongLong(), primeira);
    // Kind 1 filters by the delivery. Start and end are the same day, yet a delivery at 14:30 is
    // found, so the final date counts to its end.
    const ConjuntoDados entregues = vouchers(1, QDate(2031, 10, 5), QDate(2031, 10, 5));
    QCOMPARE(entregues.linhas.size(), 1);
    QCOMPARE(valorCampo(entregues, 0, QStringLiteral("CHAVE")).toLongLong(), segunda);
    // The credit is the installment's due date (1 Sep 2031 in these payments).
    const ConjuntoDados creditados =
        vouchers(2, QDate(2031, 9, 1), QDate(2031, 9, 1), {texto("NUMERO_VOUCHER", QStringLiteral("VC-90"))});
    QCOMPARE(creditados.linhas.size(), 1);
    QCOMPARE(valorCampo(creditados, 0, QStringLiteral("CHAVE")).toLongLong(), primeira);

    // The day-first format is refused as a malformed request, status 400, whereas the well-formed
    // request below fails on the state of a trip, status 409.
    QCOMPARE(informarEntrega(c, {primeira}, QStringLiteral("06/10/2031 09:00")).status, 400);
    const auto recusada = informarEntrega(c, {primeira, semVoucher}, QStringLiteral("2031-10-06 09:00:00"));
    QCOMPARE(recusada.status, 409);
    // The voucher of primeira could have been delivered on its own. It still counts as
    // undelivered, so the refusal of the other trip held back both.
    QVERIFY(vouchers(0, dia, dia, {logico("SOMENTE_N_ENTREGUES", true)}).linhas.size() == 1);

    ClienteHttp demo(m_servidor->host(), m_servidor->porta(), QStringLiteral("demo"), m_servidor->senhaDemo());
    // The same delivery would be acceptable from a user with the key, so the 403 comes from the
    // missing permission alone. The list is closed to this user in the same way.
    QCOMPARE(informarEntrega(demo, {primeira}, QStringLiteral("2031-10-06 09:00:00")).status, 403);
    QCOMPARE(demo.get(alvoGetDados(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLVouchersViagens"),
                                   {logico("SOMENTE_N_ENTREGUES", false)}))
                 .status,
             403);
}

void TesteViagensPlanilha::vouchersParametrosRecusados_data()
{
    QTest::addColumn<QList<ValorTipado>>("parametros");
    const ValorTipado de = data("DATA_INICIO", QDate(2031, 10, 1));
    const ValorTipado ate = data("DATA_FIM", QDate(2031, 10, 31));
    // controleVouchers uses kinds 0, 1 and 2; the rows take the values just outside that range on
    // either side, then a valid kind whose period lacks its end.
    QTest::newRow("tipo de data 3") << QList<ValorTipado>{inteiro("TIPO_DATA", 3), de, ate};
    QTest::newRow("tipo de data -1") << QList<ValorTipado>{inteiro("TIPO_DATA", -1), de, ate};
    QTest::newRow("tipo de data sem o período") << QList<ValorTipado>{inteiro("TIPO_DATA", 0), de};
}

// A kind of date the form does not offer is refused, never read as
// another filter or as none.
void TesteViagensPlanilha::vouchersParametrosRecusados()
{
    QFETCH(QList<ValorTipado>, parametros);
    ClienteHttp c = master(*m_servidor);
    // Sent as a plain request instead of through lerConsulta, because here the status is the
    // result and there are no rows to read.
    const auto r = c.get(alvoGetDados(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLVouchersViagens"), parametros));
    QVERIFY2(r.status == 400, r.corpo.constData());
}

// The check needs its own key; the trip's flags are the server's alone.
void TesteViagensPlanilha::conferirPedeSuaPermissao()
{
    const qint64 planilha = novaPlanilha(QDate(2031, 9, 8));
    const qint64 viagem = novaViagem(planilha, 25);
    registrarPagamento(viagem, emDinheiro({25}));
    QVERIFY(fecharCaixa(planilha));
    ClienteHttp demo(m_servidor->host(), m_servidor->porta(), QStringLiteral("demo"), m_servidor->senhaDemo());
    // The trip is paid and its cash closed, so nothing but the permission stands in the way:
    // another obstacle would answer 409.
    QCOMPARE(conferir(demo, viagem).status, 403);
    QCOMPARE(daViagem(viagem, "LCONFERIDA").toInt(), 0);
    ClienteHttp c = master(*m_servidor);
    // Even the master user, who may check trips, cannot set the flag by an ordinary update.
    // Otherwise a trip could count as checked without a fleet entry or receivables.
    const auto r = c.post(alvo("AtualizarDados", {QString::number(viagem)}),
                          delta("TBD_ViagensPlanilhaViagem", {logico("LCONFERIDA", true)}));
    QCOMPARE(r.status, 403);
    QVERIFY(mensagemErro(r).contains(QStringLiteral("Conferido")));
}

// The fees of a trip's payment come from its payment types, from the
// recorded payment before the check and from the bound condition after it;
// the check names the accounts after the trip's driver.
void TesteViagensPlanilha::taxasENomeDasContas()
{
    ClienteHttp c = master(*m_servidor);
    const qint64 conta = inserir(*m_servidor, delta("TBD_ContasBancarias", {texto("TDESCRICAO", QStringLiteral("Cartões"))}));
    // A fee of 2.5 percent on installments of 60 and 40 gives 1.50 + 1.00 = 2.50. A flat 2.5 for
    // each installment would give 5, so the total also shows how the rate is applied.
    const qint64 percentual = inserir(*m_servidor, delta("TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Crédito")),
                                                                   inteiro("NTIPO", 1), inteiro("NCONTABANCARIA", conta),
                                                                   inteiro("NTIPO_TAXA", 1), real("NTAXA", 2.5)}));
    const qint64 planilha = novaPlanilha(QDate(2031, 8, 20));
    const qint64 viagem = novaViagem(planilha, 100);
    registrarPagamento(viagem, pagamentoEmParcelas(percentual, {60, 40}));
    // The question stays the same before and after the check, document type 16 with the trip's
    // key, although the answer then comes from another record. Callers need not know whether the
    // trip was checked.
    const auto taxas = [&] {
        return valorCampo(lerConsulta(c, QStringLiteral("TBD_CondicaoPagamentoDocumento.SQLValorTotalTaxas"),
                                      {inteiro("TIPODOC", 16), inteiro("DOCUMENTO", viagem)}),
                          0, QStringLiteral("TAXAS"))
            .toDouble();
    };
    QCOMPARE(taxas(), 2.5);
    QVERIFY(fecharCaixa(planilha));
    QVERIFY(conferir(c, viagem).resultado().toBool());
    QCOMPARE(taxas(), 2.5);
    const qint64 entrada = daViagem(viagem, "NCHLANCAMENTO_FROTA").toLongLong();
    // The trip has two accounts; the minimum reduces their descriptions to one value that can be
    // compared with the driver's.
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT MIN(TDESCRICAO) FROM TCONTASRECEBER WHERE NTIPODOCORIGEM = 3 "
                                           "AND NDOCORIGEM = :L"),
                            {{QStringLiteral("L"), entrada}})
                 .toString(),
             QStringLiteral("Caio Motorista"));
}

// An unchecked trip that keeps the fleet entry of an undone check takes it
// along when deleted.
void TesteViagensPlanilha::excluirDepoisDoDesfazer()
{
    ClienteHttp c = master(*m_servidor);
    const qint64 planilha = novaPlanilha(QDate(2031, 8, 21));
    const qint64 viagem = novaViagem(planilha, 50);
    registrarPagamento(viagem, emDinheiro({50}));
    QVERIFY(fecharCaixa(planilha));
    QVERIFY(conferir(c, viagem).resultado().toBool());
    // The key must be read now: after the deletion the trip's row is gone, and with it the link to
    // the entry.
    const qint64 entrada = daViagem(viagem, "NCHLANCAMENTO_FROTA").toLongLong();
    QVERIFY(desfazerLancamento(entrada).resultado().toBool());
    // The same request answers 409 while the trip is checked, as conferirLancarEDesfazer shows;
    // the undo just before it is what opens the way.
    const auto exclusao = c.del(alvo("ExcluirDados", {QStringLiteral("TBD_ViagensPlanilhaViagem"), QString::number(viagem)}));
    QVERIFY2(exclusao.status == 200, exclusao.corpo.constData());
    QCOMPARE(m_banco->valor(QStringLiteral("SELECT COUNT(*) FROM TLANCAMENTO_FROTA WHERE CHAVE = :L"),
                            {{QStringLiteral("L"), entrada}})
                 .toInt(),
             0);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The braces matter: with QString() this line would declare a function instead of an
        // object. The block around it ends the SQLite run completely, temporary folder included,
        // before the next one begins.
        TesteViagensPlanilha sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // Without an address the suite still runs and is skipped in initTestCase, so the report shows
    // that the PostgreSQL pass did not take place.
    TesteViagensPlanilha postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    // qExec returns the number of failed tests, so the sum is zero, and the program succeeds, when
    // neither run had a failure. A skipped run adds nothing.
    return falhas;
}

#include "tst_viagensplanilha.moc"
