/*
 * Fills trip sheets on a server started for the run and checks the queue, the weekly copy, the
 * closing of the cash and the vehicle search as a client would see them. The helpers insert
 * people, sheets, cars with drivers and trips, then read them back through the server's named
 * queries. All the tests use one company, one fleet settings row and one car, and keep apart by
 * giving their sheets different dates. The manual queue setting and the demo group's permissions
 * outlast the test that changes them, so each test sets what it depends on or puts it back. Only
 * the copy test goes to the database directly, to make it refuse a row.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Tags the value as tdpExtended. The hours of the sheets travel this way too, as fractions of a
// day.
ValorTipado real(const char *nome, double valor)
{
    return {QString::fromLatin1(nome), tdpExtended, 0, valor};
}

ValorTipado data(const char *nome, const QDate &valor)
{
    return {QString::fromLatin1(nome), tdpDate, 0, valor};
}

// A time of day as the sheets keep it.
double hora(int h, int m)
{
    // Midnight is 0 and a whole day is 1, so 7:30 gives 450 / 1440 = 0.3125.
    return (h * 60 + m) / 1440.0;
}

// Finds the column by name and reads that index in the row. An unknown name or a row past the end
// gives an invalid QVariant, so positions and keys then read as 0.
QVariant coluna(const ConjuntoDados &d, int linha, const char *nome)
{
    for (int i = 0; i < d.campos.size(); ++i) {
        if (d.campos[i].nome == QLatin1String(nome))
            return d.linhas.value(linha).value(i);
    }
    return QVariant();
}

QString erroDe(const ClienteHttp::Resposta &r)
{
    // A body that is not JSON, or has no "erro", gives an empty string, so a check for a word in
    // the message fails instead of crashing.
    return QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString();
}

} // namespace

// The trip sheets on a real orvik-server: the drivers' queue, the copy of
// last week's cars and drivers, the cash that only the server closes, and
// the vehicles' search by a list of situations. The same suite runs on
// SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TestePlanilhas final : public QObject
{
    Q_OBJECT

public:
    // Empty selects a SQLite file in the temporary folder, "-" skips the class and other text is
    // the PostgreSQL address.
    explicit TestePlanilhas(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    // Run in this order by QtTest, all against the one server that initTestCase starts.
    void initTestCase();
    void cleanupTestCase();
    void filaDaPlanilha();
    void filaMantidaAMao();
    void copiaDaSemanaPassada();
    void copiaTudoOuNada();
    void caixaSoPeloServidor();
    void desfazerPedeSuaPermissao();
    void situacoesDosVeiculos_data();
    void situacoesDosVeiculos();

private:
    // A client logged in as the demo user, whose rights depend on its group, for the test of
    // permissions.
    ClienteHttp demo();
    qint64 novaPessoa(const QString &nome);
    // The shift is part of what the weekly copy matches on, so the copy tests choose it with care.
    qint64 novaPlanilha(const QDate &dia, int periodo = 3);
    // A car and driver of the sheet; `campos` adds flags and times.
    qint64 novoMotorista(qint64 planilha, qint64 pessoa, const QList<ValorTipado> &campos);
    qint64 novaViagem(qint64 planilha, qint64 pessoa, const QList<ValorTipado> &campos);
    ConjuntoDados fila(qint64 planilha);
    QList<qint64> motoristasDaPlanilha(qint64 planilha);
    // Switches a setting that is stored on the server, so it stays as it is for the tests that
    // follow.
    void filaManual(bool manual);
    // Returns the whole response, as the callers check the status and the error text as well as
    // the result.
    ClienteHttp::Resposta chamar(ClienteHttp &c, const char *metodo, const QStringList &argumentos);

    QString m_postgres;
    // Destroyed after m_servidor, which is declared below it, so the database file is still there
    // when the server stops.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    qint64 m_empresa = 0;
    // The key of the company's fleet settings row, which filaManual updates.
    qint64 m_configuracao = 0;
    // The one car given to each driver; the tests tell drivers apart by person or by row.
    qint64 m_carro = 0;
};

ClienteHttp TestePlanilhas::demo()
{
    // The password comes from the server object, which was started with the demo option on.
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), QStringLiteral("demo"), m_servidor->senhaDemo());
}

qint64 TestePlanilhas::novaPessoa(const QString &nome)
{
    return inserir(*m_servidor, delta("TBD_CadastroEntidade", {texto("TDESCRICAO", nome)}));
}

qint64 TestePlanilhas::novaPlanilha(const QDate &dia, int periodo)
{
    // The date and the shift go into the description as well, so sheets of the same day but
    // different shifts have different names.
    return inserir(*m_servidor, delta("TBD_PlanilhasViagens",
                         {texto("TDESCRICAO", QStringLiteral("Caixa ") + dia.toString(QStringLiteral("dd/MM/yyyy"))
                                                  + QString::number(periodo)),
                          data("DDATA_PLANILHA", dia), inteiro("NTIPO_PERIODO_VIAGEM", periodo),
                          inteiro("NCHEMPRESA", m_empresa)}));
}

qint64 TestePlanilhas::novoMotorista(qint64 planilha, qint64 pessoa, const QList<ValorTipado> &campos)
{
    // The caller's fields are added after the three fixed keys. With an empty list the driver is
    // assigned to the sheet but has not entered yet.
    return inserir(*m_servidor, delta("TBD_VeiculosMotoristasPlanilhaViagem",
                         QList<ValorTipado>{inteiro("NCHPLANILHA_VIAGEM", planilha), inteiro("NCHFUNCIONARIO", pessoa),
                                            inteiro("NCHVEICULO", m_carro)}
                             + campos));
}

qint64 TestePlanilhas::novaViagem(qint64 planilha, qint64 pessoa, const QList<ValorTipado> &campos)
{
    // A trip names the sheet and the person, not the row of the car and driver. The queue
    // therefore has to match trips to drivers by both.
    return inserir(*m_servidor, delta("TBD_ViagensPlanilhaViagem",
                         QList<ValorTipado>{inteiro("NCHPLANILHA_VIAGEM", planilha), inteiro("NCHFUNCIONARIO", pessoa),
                                            texto("TDESTINO", QStringLiteral("Centro"))}
                             + campos));
}

ConjuntoDados TestePlanilhas::fila(qint64 planilha)
{
    ClienteHttp c = master(*m_servidor);
    // The server works out the order and the position, so the tests only read the rows in the
    // sequence they arrive.
    return lerConsulta(c, QStringLiteral("TBD_ViagensPlanilhaViagem.SQLGetFila"), {inteiro("PLANILHA", planilha)});
}

QList<qint64> TestePlanilhas::motoristasDaPlanilha(qint64 planilha)
{
    ClienteHttp c = master(*m_servidor);
    const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_VeiculosMotoristasPlanilhaViagem.SQLCadastro"),
                                        {inteiro("PLANILHA", planilha)});
    // Keeps the order in which the query returns the rows, and the copy tests compare it as part
    // of the result.
    QList<qint64> pessoas;
    for (int i = 0; i < d.linhas.size(); ++i)
        pessoas.append(coluna(d, i, "NCHFUNCIONARIO").toLongLong());
    return pessoas;
}

void TestePlanilhas::filaManual(bool manual)
{
    ClienteHttp c = master(*m_servidor);
    // A status other than 200 marks the test as failed, but QCOMPARE returns from this helper only
    // and the caller goes on.
    QCOMPARE(c.post(alvo("AtualizarDados", {QString::number(m_configuracao)}),
                    delta("TBD_ConfiguracoesFrota", {logico("LFILA_PLANILHA_MANUAL", manual)}))
                 .status,
             200);
}

ClienteHttp::Resposta TestePlanilhas::chamar(ClienteHttp &c, const char *metodo, const QStringList &argumentos)
{
    // Adds the fleet module's prefix, so the tests pass the bare method name.
    return c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/") + QLatin1String(metodo), argumentos));
}

void TestePlanilhas::initTestCase()
{
    // QSKIP in the setup skips all the tests of the class.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    // copiaTudoOuNada builds the same path again to open the database itself, so the two must be
    // kept equal.
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("planilhas.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    ClienteHttp c = master(*m_servidor);
    // The key is the first column of the first row. An empty answer gives 0, which the check below
    // catches.
    m_empresa = lerConsulta(c, QStringLiteral("TBD_Empresa.SQLEmpresaPadrao"), {}).linhas.value(0).value(0).toLongLong();
    m_configuracao =
        lerConsulta(c, QStringLiteral("TBD_ConfiguracoesFrota.SQLCadastro"), {inteiro("EMPRESA", m_empresa)})
            .linhas.value(0)
            .value(0)
            .toLongLong();
    m_carro = inserir(*m_servidor, delta("TBD_Frota", {texto("TDESCRICAO", QStringLiteral("Spin")),
                                          texto("TPLACA", QStringLiteral("FRT-2024"))}));
    // The tests insert rows with these keys, so a zero stops the run here; after a failed setup
    // QtTest runs none of them.
    QVERIFY(m_empresa > 0 && m_configuracao > 0 && m_carro > 0);
    // The vehicles of the search by situation, apart by their plate.
    const QList<QPair<const char *, int>> veiculos{{"Normal", 0}, {"Vendido", 1}, {"Sinistrado", 3}};
    // They share the plate "SIT", which situacoesDosVeiculos filters on. The car above has another
    // plate and so stays out of its results.
    for (const auto &[descricao, situacao] : veiculos)
        inserir(*m_servidor, delta("TBD_Frota", {texto("TDESCRICAO", QLatin1String(descricao)), texto("TPLACA", QStringLiteral("SIT")),
                                    inteiro("NSITUACAO_VEICULO", situacao)}));
}

void TestePlanilhas::cleanupTestCase()
{
    // Does nothing when the setup was skipped and no server was started.
    m_servidor.reset();
}

// Who entered and has not left, in the order they last came back: a break
// and a trip under way keep the place and are flagged; a lost trip neither
// holds nor sends the driver back; a finished trip does.
void TestePlanilhas::filaDaPlanilha()
{
    // A stored manual order would take precedence over the times, so the setting is turned off
    // before the queue is read.
    filaManual(false);
    const qint64 planilha = novaPlanilha(QDate(2031, 3, 10));
    const auto pessoa = [&](const char *nome) { return novaPessoa(QString::fromUtf8(nome)); };
    // Fields of a driver who has really come in: the flag and the actual time. Tests that need
    // more add to this list.
    const auto entrou = [](int h, int m) {
        return QList<ValorTipado>{logico("LENTRADA", true), real("NHORA_ENTRADA_REAL", hora(h, m))};
    };
    const qint64 ana = pessoa("Ana"), bia = pessoa("Bia"), caio = pessoa("Caio"), davi = pessoa("Davi"),
                 eva = pessoa("Eva"), fabio = pessoa("Fábio"), gil = pessoa("Gil"), hugo = pessoa("Hugo");
    // Ana only came in, so her entry at 8:00 is her place.
    const qint64 linhaAna = novoMotorista(planilha, ana, entrou(8, 0));
    // Bia is on a break since 10:00 and has not returned. She keeps the place of her 7:00 entry,
    // ahead of Ana.
    const qint64 linhaBia = novoMotorista(planilha, bia,
                                          entrou(7, 0) + QList<ValorTipado>{logico("LSAIU_INTERVALO", true),
                                                                            real("NHORA_SAIDA_INTERVALO", hora(10, 0))});
    const qint64 linhaCaio = novoMotorista(planilha, caio, entrou(7, 30));
    // The end of this trip at 9:00 replaces the entry at 7:30 and puts Caio last.
    novaViagem(planilha, caio, {logico("LTERMINOU_VIAGEM", true), real("NHORA_FINAL", hora(9, 0))});
    const qint64 linhaDavi = novoMotorista(planilha, davi, entrou(6, 0));
    // A trip not yet finished leaves Davi at his 6:00 entry, first in the queue, with the flag for
    // a trip under way.
    novaViagem(planilha, davi, {logico("LTERMINOU_VIAGEM", false)});
    const qint64 linhaEva = novoMotorista(planilha, eva, entrou(6, 30));
    // This trip is both lost and finished at 11:00. If the finish counted, Eva would drop to the
    // end instead of staying at 6:30.
    novaViagem(planilha, eva, {logico("LVIAGEM_PERDIDA", true), logico("LTERMINOU_VIAGEM", true),
                               real("NHORA_FINAL", hora(11, 0))});
    // Lost and not finished: it must not mark Eva as being on a trip.
    novaViagem(planilha, eva, {logico("LVIAGEM_PERDIDA", true)});
    // Fábio has not entered and Gil, below, has already left, so neither appears. Their row keys
    // are not kept because nothing looks for them.
    novoMotorista(planilha, fabio, {});
    novoMotorista(planilha, gil, entrou(5, 0) + QList<ValorTipado>{logico("LSAIDA", true)});
    // Hugo came back from his break at 8:30, and that time, not the entry at 6:45, decides his
    // place.
    const qint64 linhaHugo =
        novoMotorista(planilha, hugo,
                      entrou(6, 45) + QList<ValorTipado>{logico("LSAIU_INTERVALO", true),
                                                         real("NHORA_SAIDA_INTERVALO", hora(7, 0)),
                                                         logico("LRETORNOU_INTERVALO", true),
                                                         real("NHORA_VOLTA_INTERVALO", hora(8, 30))});
    // Another sheet's trip of Ana changes nothing here.
    novaViagem(novaPlanilha(QDate(2031, 3, 11)), ana, {logico("LTERMINOU_VIAGEM", false)});

    const ConjuntoDados d = fila(planilha);
    // By the times that count: Davi 6:00, Eva 6:30, Bia 7:00, Ana 8:00, Hugo 8:30, Caio 9:00.
    const QList<qint64> ordem{linhaDavi, linhaEva, linhaBia, linhaAna, linhaHugo, linhaCaio};
    // The size is compared first, so that a driver too many or too few shows as such and not as a
    // wrong row.
    QCOMPARE(d.linhas.size(), ordem.size());
    const QStringList detalhes{QStringLiteral("Em viagem"), QStringLiteral("Na fila desde 06:30"),
                               QStringLiteral("Em intervalo desde 10:00"), QStringLiteral("Na fila desde 08:00"),
                               QStringLiteral("Na fila desde 08:30"), QStringLiteral("Na fila desde 09:00")};
    // Positions start at 1. Davi alone may be flagged as on a trip and Bia alone as on a break;
    // the others must have both flags clear.
    for (int i = 0; i < ordem.size(); ++i) {
        QCOMPARE(coluna(d, i, "CHAVE").toLongLong(), ordem[i]);
        QCOMPARE(coluna(d, i, "POSICAO").toInt(), i + 1);
        QCOMPARE(coluna(d, i, "OBSERVACOES").toString(), detalhes[i]);
        QCOMPARE(coluna(d, i, "EM_VIAGEM").toBool(), ordem[i] == linhaDavi);
        QCOMPARE(coluna(d, i, "EM_INTERVALO").toBool(), ordem[i] == linhaBia);
        QCOMPARE(coluna(d, i, "NCHVEICULO").toLongLong(), m_carro);
    }
    QCOMPARE(coluna(d, 0, "FUNCIONARIO").toString(), QStringLiteral("Davi"));
    QCOMPARE(coluna(d, 0, "VEICULO").toString(), QStringLiteral("Spin - FRT-2024"));
}

// With the setting on, a move swaps two drivers and the queue keeps that
// order; a driver who comes later goes after the placed ones. Without it,
// or at an end of the queue, nothing moves.
void TestePlanilhas::filaMantidaAMao()
{
    // Three drivers enter at 7:00, 7:01 and 7:02, so the order by time is the order of the list.
    const qint64 planilha = novaPlanilha(QDate(2031, 3, 12));
    QList<qint64> linhas;
    for (int i = 0; i < 3; ++i)
        linhas.append(novoMotorista(planilha, novaPessoa(QStringLiteral("Motorista %1").arg(i)),
                                    {logico("LENTRADA", true), real("NHORA_ENTRADA_REAL", hora(7, i))}));
    // Reads the queue again on each call and reduces it to row keys, for comparison after each
    // move.
    const auto ordem = [&] {
        QList<qint64> chaves;
        const ConjuntoDados d = fila(planilha);
        for (int i = 0; i < d.linhas.size(); ++i)
            chaves.append(coluna(d, i, "CHAVE").toLongLong());
        return chaves;
    };
    // Moves the driver's row one place up or down; anything but a true result counts as not moved.
    const auto mover = [&](qint64 linha, bool subir) {
        ClienteHttp c = master(*m_servidor);
        return chamar(c, "AlterarPosicaoFilaPlanilha",
                      {QString::number(linha), subir ? QStringLiteral("true") : QStringLiteral("false")})
            .resultado()
            .toBool();
    };
    // With the setting off the move is refused and the order by time stands.
    filaManual(false);
    QVERIFY(!mover(linhas[2], true));
    QCOMPARE(ordem(), linhas);

    filaManual(true);
    // The first can't go up and the last can't go down. The check after the next move shows that
    // neither attempt changed the order.
    QVERIFY(!mover(linhas[0], true));
    QVERIFY(!mover(linhas[2], false));
    // The third driver trades places with the second, so 0, 1, 2 becomes 0, 2, 1. Another move up
    // gives 2, 0, 1.
    QVERIFY(mover(linhas[2], true));
    QCOMPARE(ordem(), (QList<qint64>{linhas[0], linhas[2], linhas[1]}));
    QVERIFY(mover(linhas[2], true));
    QCOMPARE(ordem(), (QList<qint64>{linhas[2], linhas[0], linhas[1]}));
    // The earliest return of all, yet after the placed drivers.
    const qint64 novo = novoMotorista(planilha, novaPessoa(QStringLiteral("Recém-chegado")),
                                      {logico("LENTRADA", true), real("NHORA_ENTRADA_REAL", hora(5, 0))});
    // By time the new driver, in at 5:00, would be first. With no place of his own yet, he goes
    // last.
    QCOMPARE(ordem(), (QList<qint64>{linhas[2], linhas[0], linhas[1], novo}));
    // The stored order counts only while the setting is on.
    filaManual(false);
    // Back to the order by time: 5:00, 7:00, 7:01 and 7:02. The setting is left off at the end of
    // the test.
    QCOMPARE(ordem(), (QList<qint64>{novo, linhas[0], linhas[1], linhas[2]}));
}

// The cars and drivers of the sheet of the same shift a week before join a
// new sheet with their scheduled times and nothing of that day; a driver
// already there is not added twice, and other days and shifts give none.
void TestePlanilhas::copiaDaSemanaPassada()
{
    const QDate dia(2031, 4, 14);
    // The source of the copy: 7 April in shift 1, exactly seven days before the 14th.
    const qint64 anterior = novaPlanilha(dia.addDays(-7), 1);
    // Same day but another shift, and empty; choosing it by mistake would copy nobody.
    novaPlanilha(dia.addDays(-7), 2);
    const qint64 ana = novaPessoa(QStringLiteral("Ana")), bia = novaPessoa(QStringLiteral("Bia"));
    // Ana has both scheduled and actual values, so the test can tell what is carried over from
    // what is left behind.
    novoMotorista(anterior, ana,
                  {real("NHORA_ENTRADA_TABELA", hora(7, 0)), real("NHORA_SAIDA_TABELA", hora(15, 0)),
                   logico("LENTRADA", true), real("NHORA_ENTRADA_REAL", hora(7, 10)), logico("LDEVOLVEU_CHAVE", true)});
    novoMotorista(anterior, bia, {});
    // Six days before and the same shift. Its driver would show up in the new sheet if the day
    // were not matched exactly.
    novoMotorista(novaPlanilha(dia.addDays(-6), 1), novaPessoa(QStringLiteral("Outro dia")), {});

    const qint64 nova = novaPlanilha(dia, 1);
    // Bia is already in the new sheet before the copy, so only Ana is left to add.
    novoMotorista(nova, bia, {});
    ClienteHttp c = master(*m_servidor);
    // Sent as a POST with the key of the sheet to fill. The server finds the earlier sheet by
    // itself.
    const auto copiar = [&](qint64 planilha) {
        return c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/InserirVeiculosMotoristasSemanaPassada")),
                      parametrosPost({planilha}));
    };
    const auto r = copiar(nova);
    QCOMPARE(r.status, 200);
    QVERIFY(r.resultado().toBool());
    // Bia keeps her row and Ana's follows, which is why the checks below read row 1.
    QCOMPARE(motoristasDaPlanilha(nova), (QList<qint64>{bia, ana}));
    const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_VeiculosMotoristasPlanilhaViagem.SQLCadastro"),
                                        {inteiro("PLANILHA", nova)});
    QCOMPARE(coluna(d, 1, "NCHVEICULO").toLongLong(), m_carro);
    QCOMPARE(coluna(d, 1, "NHORA_ENTRADA_TABELA").toDouble(), hora(7, 0));
    QCOMPARE(coluna(d, 1, "NHORA_SAIDA_TABELA").toDouble(), hora(15, 0));
    // The actual time must be null, not 0, since 0 is midnight as a time of day.
    QVERIFY(coluna(d, 1, "NHORA_ENTRADA_REAL").isNull());
    QCOMPARE(coluna(d, 1, "LENTRADA").toBool(), false);
    QCOMPARE(coluna(d, 1, "LDEVOLVEU_CHAVE").toBool(), false);

    // Again: nothing doubles.
    QVERIFY(copiar(nova).resultado().toBool());
    // Still Bia and Ana: the second call finds both there, answers true all the same and adds no
    // one.
    QCOMPARE(motoristasDaPlanilha(nova).size(), 2);
    // Nothing a week before in that shift: nothing to copy, and no fault.
    const qint64 semAnterior = novaPlanilha(dia, 3);
    // Shift 3 has no sheet on the 7th, and that counts as success with no rows. A sheet that does
    // not exist is different and gives a 404.
    QVERIFY(copiar(semAnterior).resultado().toBool());
    QVERIFY(motoristasDaPlanilha(semAnterior).isEmpty());
    QCOMPARE(copiar(987654).status, 404);
}

// A row that cannot be written stops the copy, and none of the rows before
// it stays.
void TestePlanilhas::copiaTudoOuNada()
{
    const QDate dia(2031, 5, 19);
    const qint64 anterior = novaPlanilha(dia.addDays(-7));
    // Ana is inserted before the driver to be refused, so her row is copied first and there is
    // something to take back.
    const qint64 ana = novaPessoa(QStringLiteral("Ana")), recusada = novaPessoa(QStringLiteral("Recusada"));
    novoMotorista(anterior, ana, {});
    novoMotorista(anterior, recusada, {});
    const qint64 nova = novaPlanilha(dia);
    // The database itself refuses the second row. Statements that make
    // objects are not prepared on PostgreSQL.
    const QString banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("planilhas.sqlite")) : m_postgres;
    // Each statement opens its own connection, found under the name "direto", and closes it at the
    // end. The query is declared after the connection, so it is destroyed first.
    const auto ddl = [&](const QString &sql) {
        BancoDireto direto(banco);
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("direto")));
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    };
    if (m_postgres.isEmpty()) {
        // The condition is on the person, so Ana's row passes and only the second one is stopped.
        // The trigger is created after the original sheet has been filled, as it would have
        // refused that row too.
        ddl(QStringLiteral("CREATE TRIGGER TESTE_RECUSA BEFORE INSERT ON TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM "
                           "WHEN NEW.NCHFUNCIONARIO = %1 BEGIN SELECT RAISE(ABORT, 'recusada'); END")
                .arg(recusada));
    } else {
        // The function must exist before the trigger that calls it. Its body is a quoted string
        // here, hence the doubled quotes inside.
        ddl(QStringLiteral("CREATE OR REPLACE FUNCTION TESTE_RECUSA() RETURNS trigger LANGUAGE plpgsql AS "
                           "'BEGIN RAISE EXCEPTION ''recusada''; END'"));
        ddl(QStringLiteral("CREATE TRIGGER TESTE_RECUSA BEFORE INSERT ON TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM "
                           "FOR EACH ROW WHEN (NEW.NCHFUNCIONARIO = %1) EXECUTE FUNCTION TESTE_RECUSA()")
                .arg(recusada));
    }
    ClienteHttp c = master(*m_servidor);
    const auto r = c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/InserirVeiculosMotoristasSemanaPassada")),
                          parametrosPost({nova}));
    // A refusal by the database is an error of the server, not a false result.
    QCOMPARE(r.status, 500);
    // Ana's row was accepted before the failure, so an empty sheet shows that it was taken back.
    QVERIFY(motoristasDaPlanilha(nova).isEmpty());
    // PostgreSQL needs the table's name to drop a trigger, while SQLite takes only the trigger's
    // name.
    ddl(QStringLiteral("DROP TRIGGER TESTE_RECUSA%1")
            .arg(m_postgres.isEmpty() ? QString() : QStringLiteral(" ON TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM")));
    // After the trigger, because PostgreSQL does not drop a function that a trigger still uses.
    if (!m_postgres.isEmpty())
        ddl(QStringLiteral("DROP FUNCTION TESTE_RECUSA()"));
    // The same call succeeds once the trigger is gone, so the failure came from it alone and left
    // nothing that blocks another attempt.
    QVERIFY(c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/InserirVeiculosMotoristasSemanaPassada")),
                   parametrosPost({nova}))
                .resultado()
                .toBool());
    QCOMPARE(motoristasDaPlanilha(nova), (QList<qint64>{ana, recusada}));
}

// Only the two methods mark the cash; a closed sheet and its cars and
// drivers, auxiliaries and periods without car stay as they are, its trips
// do not.
void TestePlanilhas::caixaSoPeloServidor()
{
    ClienteHttp c = master(*m_servidor);
    const qint64 planilha = novaPlanilha(QDate(2031, 6, 2));
    const QString chave = QString::number(planilha);
    // Reads the flag from the server again on each call, as the sheet is closed and reopened
    // during the test.
    const auto fechado = [&] {
        return coluna(lerConsulta(c, QStringLiteral("TBD_PlanilhasViagens.SQLCadastro"), {inteiro("CHAVE", planilha)}), 0,
                      "LCAIXA_FECHADO")
            .toBool();
    };
    // Writing the flag is forbidden even to the master user, and the message has to point to the
    // action that does it.
    const auto r = c.post(alvo("AtualizarDados", {chave}), delta("TBD_PlanilhasViagens", {logico("LCAIXA_FECHADO", true)}));
    QCOMPARE(r.status, 403);
    QVERIFY(erroDe(r).contains(QStringLiteral("Fechar Caixa")));
    // An insertion with the flag already set is refused in the same way as an update.
    QCOMPARE(c.put(alvo("InserirDados"), delta("TBD_PlanilhasViagens", {texto("TDESCRICAO", QStringLiteral("Fechada")),
                                                                        logico("LCAIXA_FECHADO", true)}))
                 .status,
             403);
    // The driver and the trip are added while the sheet is open, to be changed once it is closed.
    const qint64 motorista = novoMotorista(planilha, novaPessoa(QStringLiteral("Ana")), {});
    const qint64 viagem = novaViagem(planilha, novaPessoa(QStringLiteral("Bia")), {});

    QVERIFY(chamar(c, "FecharCaixaPLanilha", {chave}).resultado().toBool());
    QVERIFY(fechado());
    // Closing a closed sheet answers false instead of an error.
    QVERIFY(!chamar(c, "FecharCaixaPLanilha", {chave}).resultado().toBool());
    // The status is 409 here because the sheet is closed; the 403 above was for the flag itself on
    // an open one.
    QCOMPARE(c.post(alvo("AtualizarDados", {chave}),
                    delta("TBD_PlanilhasViagens", {real("NVALOR_CAIXA_FINAL", 250.5)}))
                 .status,
             409);
    QCOMPARE(c.del(alvo("ExcluirDados", {QStringLiteral("TBD_PlanilhasViagens"), chave})).status, 409);
    QCOMPARE(c.post(alvo("AtualizarDados", {QString::number(motorista)}),
                    delta("TBD_VeiculosMotoristasPlanilhaViagem", {logico("LENTRADA", true)}))
                 .status,
             409);
    // Adding a row to the closed sheet is refused as well, not only changing one that was there.
    QCOMPARE(c.put(alvo("InserirDados"), delta("TBD_PeriodoSemCarro", {inteiro("NCHPLANILHA_VIAGEM", planilha),
                                                                       texto("TDESCRICAO", QStringLiteral("Sem carro"))}))
                 .status,
             409);
    // Trips are still completed for their check after the closing.
    QCOMPARE(c.post(alvo("AtualizarDados", {QString::number(viagem)}),
                    delta("TBD_ViagensPlanilhaViagem", {texto("TDESTINO", QStringLiteral("Rodoviária"))}))
                 .status,
             200);

    QVERIFY(chamar(c, "DesfazerFechamentoCaixaPLanilha", {chave}).resultado().toBool());
    QVERIFY(!fechado());
    QVERIFY(!chamar(c, "DesfazerFechamentoCaixaPLanilha", {chave}).resultado().toBool());
    // The very write that gave 409 above passes now, so the refusal depended on the closed cash
    // and not on the data.
    QCOMPARE(c.post(alvo("AtualizarDados", {QString::number(motorista)}),
                    delta("TBD_VeiculosMotoristasPlanilhaViagem", {logico("LENTRADA", true)}))
                 .status,
             200);
    // A key without a sheet gives a 404, unlike the false for a sheet in the wrong state.
    QCOMPARE(chamar(c, "FecharCaixaPLanilha", {QStringLiteral("987654")}).status, 404);
}

// A group that keeps the sheets closes a cash but does not reopen it
// without the key of the undo.
void TestePlanilhas::desfazerPedeSuaPermissao()
{
    ClienteHttp c = master(*m_servidor);
    // The way to the permissions takes three reads: the user's key, that user's group and the key
    // of the group's row of fleet permissions.
    const qint64 usuario = lerConsulta(c, QStringLiteral("TBD_Usuario.SQLObterChaveUsuario"),
                                       {texto("USUARIO", QStringLiteral("demo"))})
                               .linhas.value(0)
                               .value(0)
                               .toLongLong();
    const qint64 grupo =
        coluna(lerConsulta(c, QStringLiteral("TBD_Usuario.SQLCadastro"), {inteiro("CHAVE", usuario)}), 0,
               "NCHGRUPOPERMISSOES")
            .toLongLong();
    const QString permissoes = QString::number(
        lerConsulta(c, QStringLiteral("TBD_PermissoesFrota.SQLObterPermissoesGrupo"), {inteiro("GRUPO", grupo)})
            .linhas.value(0)
            .value(0)
            .toLongLong());
    // Runs as master and changes only the keys it is given; the others keep their values. The demo
    // user's next call already has to feel the change.
    const auto conceder = [&](const QList<ValorTipado> &chaves) {
        QCOMPARE(c.post(alvo("AtualizarDados", {permissoes}), delta("TBD_PermissoesFrota", chaves)).status, 200);
    };
    const QString planilha = QString::number(novaPlanilha(QDate(2031, 6, 9)));
    ClienteHttp vendas = demo();
    // Before the group is given anything, closing is refused too.
    QCOMPARE(chamar(vendas, "FecharCaixaPLanilha", {planilha}).status, 403);
    // These two keys are enough to close the cash, but not to reopen it.
    conceder({logico("LPLANILHA_ACESSAR", true), logico("LPLANILHA_CADASTRAR_ALTERAR", true)});
    QVERIFY(chamar(vendas, "FecharCaixaPLanilha", {planilha}).resultado().toBool());
    const auto recusa = chamar(vendas, "DesfazerFechamentoCaixaPLanilha", {planilha});
    QCOMPARE(recusa.status, 403);
    // The message names the missing key, so the test also fails if the refusal comes from some
    // other permission.
    QVERIFY(erroDe(recusa).contains(QStringLiteral("LDESFAZER_FECHAMENTO_CAIXA")));
    conceder({logico("LDESFAZER_FECHAMENTO_CAIXA", true)});
    QVERIFY(chamar(vendas, "DesfazerFechamentoCaixaPLanilha", {planilha}).resultado().toBool());
    // Takes back the three keys granted above, since the group belongs to the server all the tests
    // share.
    conceder({logico("LPLANILHA_ACESSAR", false), logico("LPLANILHA_CADASTRAR_ALTERAR", false),
              logico("LDESFAZER_FECHAMENTO_CAIXA", false)});
}

// SITUACAO is a list of situation ordinals; anything else is refused
// before the database is asked.
void TestePlanilhas::situacoesDosVeiculos_data()
{
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("carros");
    const QStringList normal{QStringLiteral("Normal")};
    QTest::newRow("normais") << "0" << 200 << normal;
    // Spaces around the numbers and the comma are accepted. Situation 1, the sold car, is left
    // out.
    QTest::newRow("normais e sinistrados") << " 0, 3 " << 200
                                           << QStringList{QStringLiteral("Normal"), QStringLiteral("Sinistrado")};
    // An empty text is no filter at all, so the three cars come back. They are expected by name,
    // not in the order of their insertion.
    QTest::newRow("sem lista, todos") << "" << 200
                                      << QStringList{QStringLiteral("Normal"), QStringLiteral("Sinistrado"),
                                                     QStringLiteral("Vendido")};
    QTest::newRow("ponto e vírgula") << "0;3" << 400 << QStringList();
    // An empty text as a whole is allowed, but an empty item between two commas is not.
    QTest::newRow("vazio no meio") << "0,,3" << 400 << QStringList();
    QTest::newRow("texto") << "normal" << 400 << QStringList();
    QTest::newRow("SQL") << "0) OR (1=1" << 400 << QStringList();
    // 4294967296 is 2^32. Cut to 32 bits it would become 0 and pass for the normal situation, so
    // it must be refused before such a cut.
    QTest::newRow("fora de 32 bits") << "4294967296" << 400 << QStringList();
}

void TestePlanilhas::situacoesDosVeiculos()
{
    QFETCH(QString, situacao);
    QFETCH(int, status);
    QFETCH(QStringList, carros);
    ClienteHttp c = master(*m_servidor);
    // The plate limits the search to the three cars of the setup, whatever other vehicles the
    // database holds.
    const auto r = c.get(alvoGetDados(QStringLiteral("TBD_Frota.SQLPesquisa"),
                                      {texto("SITUACAO", situacao), texto("PESQUISA", QStringLiteral("TPLACA = 'SIT'"))}));
    QCOMPARE(r.status, status);
    if (status != 200) {
        // The error must name the parameter, so that a 400 for some other reason does not pass.
        // There are no rows to read after it.
        QVERIFY(erroDe(r).contains(QStringLiteral("SITUACAO")));
        return;
    }
    const auto d = ConjuntoDados::ler(r.corpo, nullptr);
    // The body may fail to parse, so the result is checked before the loop uses it.
    QVERIFY(d);
    QStringList lidos;
    for (int i = 0; i < d->linhas.size(); ++i)
        lidos.append(coluna(*d, i, "TDESCRICAO").toString());
    // Compares the lists as they are, so the order of the rows is part of what is tested.
    QCOMPARE(lidos, carros);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Adds up the failed tests of both runs and becomes the exit code.
    int falhas = 0;
    {
        // Destroyed at the end of the block, which also removes its temporary folder before the
        // PostgreSQL run. QString{} with braces avoids a line that would declare a function.
        TestePlanilhas sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // The "-" makes initTestCase skip the class, so the missing run still shows in the report.
    TestePlanilhas postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_planilhas.moc"
