/*
 * Starts a real server on a fresh SQLite file or on a PostgreSQL database and checks its time
 * clock rules over HTTP. initTestCase builds the shared fixture: a company, a weekday schedule,
 * one employee, and that employee's marks and absences for 4 to 12 March 2024. The sheet, totals
 * and report tests read that fixture, while tests that write create employees, schedules or
 * positions of their own. Writes go through the server as a client would send them, and a direct
 * database connection then confirms what was or was not stored. main runs the suite twice, once
 * for each database, and adds up the failures.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include "jsonbruto.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// cliente() sends this password for every user name other than Master.
const QString senhaComum = QStringLiteral("Comum#123");
// Stored in the registry with its punctuation; a time clock's file carries bare digits instead.
const QString pisFuncionario = QStringLiteral("123.45678.90-1");

// data, dataHora and real pair a field name with its wire type, so the server receives a date, an
// instant or a number and not loose text.
ValorTipado data(const char *nome, const QDate &valor)
{
    return {QString::fromLatin1(nome), tdpDate, 0, valor};
}

ValorTipado dataHora(const char *nome, const QDateTime &valor)
{
    return {QString::fromLatin1(nome), tdpDateTime, 0, valor};
}

ValorTipado real(const char *nome, double valor)
{
    return {QString::fromLatin1(nome), tdpExtended, 0, valor};
}

// Times of day travel as a fraction of a day: 13:00 is 780 / 1440 = 0.5417. The divisor has to
// stay a double, because an integer division would turn each time before midnight into 0.
double fracao(int hora, int minuto)
{
    return (hora * 60 + minuto) / 1440.0;
}

QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// The column of a dataset's row by name.
QVariant valor(const ConjuntoDados &d, int linha, const QString &campo)
{
    // A field that is not in the dataset, or a row out of range, gives an invalid QVariant, which
    // reads as 0 or empty text. Callers that expect such a value should check the number of rows
    // first.
    for (int i = 0; i < d.campos.size(); ++i) {
        if (d.campos[i].nome == campo)
            return d.linhas.value(linha).value(i);
    }
    return QVariant();
}

// A GetDados on the execute path.
QString alvoExecutar(const QString &consulta, const QList<ValorTipado> &parametros)
{
    // umCicloAtual sends its command through this target and shows that the same command sent
    // through alvoGetDados is refused with 400.
    return ClienteHttp::alvo(QStringLiteral("TServerMethods/GetDados"),
                             {consulta, QString::fromUtf8(ParametrosJson::escrever(parametros)), QStringLiteral("True"),
                              QStringLiteral("0"), QStringLiteral("False")});
}

// A line of a time clock's file (AFD): the type-3 record of a mark.
QString registroMarcacao(int nsr, const QDateTime &instante, const QString &pis)
{
    // The columns are fixed: nine digits of sequence number, the type digit, twelve of date and
    // time, twelve of PIS. Mark 10 on 3 June 2024 at 08:00 begins 000000010, 3, 030620240800. A
    // shorter PIS is filled with zeros on the left; a longer one would not be cut and would
    // lengthen the record.
    return QStringLiteral("%1").arg(nsr, 9, 10, QLatin1Char('0')) + u'3' + instante.toString(QStringLiteral("ddMMyyyyHHmm"))
           + pis.rightJustified(12, u'0');
}

} // namespace

// The employees' time clock on a real orvik-server: the sheet the server
// computes for a small fixture of days, the closing of a period and the
// writes it refuses afterwards, the upload of a time clock's file, the
// current cycle of a schedule, the swap of stretches, the absences of a
// launch, the marks of one request and who may read them. The same suite
// runs on SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TestePonto final : public QObject
{
    Q_OBJECT

public:
    // Takes an empty text for SQLite, a PostgreSQL URL, or "-" to have the whole pass skipped.
    explicit TestePonto(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    // Qt Test runs these slots in the order declared, with initTestCase first and cleanupTestCase
    // last. A slot ending in _data supplies the rows for the slot of the same name.
    void initTestCase();
    void cleanupTestCase();
    void folhaDoPeriodo_data();
    void folhaDoPeriodo();
    void totaisDoPeriodo();
    void cargaHoraria_data();
    void cargaHoraria();
    void fechamentoTravaAsMarcacoes();
    void importacaoDeArquivo_data();
    void importacaoDeArquivo();
    void arquivoSemMarcacoes();
    void umCicloAtual();
    void trocaDeSequencia_data();
    void trocaDeSequencia();
    void faltasDasDatas();
    void marcacoesDeUmaRequisicao();
    void documentosDoCargo();
    void relatorioDeHoras();
    void soQuemVeOsFuncionarios();
    void marcacoesDaPlanilha_data();
    void marcacoesDaPlanilha();

private:
    ClienteHttp cliente(const QString &usuario = QStringLiteral("Master"));
    qint64 inserir(const QByteArray &corpo);
    qint64 novoFuncionario(const QString &nome, const QString &pis, qint64 horario);
    qint64 novoHorario(const QString &nome, const QList<QList<int>> &trechos);
    qint64 novoMotivo(const QString &nome, bool justificada, bool folga);
    qint64 novaMarcacao(qint64 funcionario, const QDateTime &instante, const QDate &dia);
    // Returns the whole response, so a test can check the status of a refused mark; novaMarcacao
    // wraps it for marks that should be accepted.
    ClienteHttp::Resposta gravarMarcacao(qint64 funcionario, const QDateTime &instante, const QDate &dia);
    QList<ConjuntoDados> registrosPonto(qint64 funcionario, qint64 horario, const QDate &inicio, const QDate &fim);
    ClienteHttp::Resposta postar(const char *metodo, const QJsonArray &parametros, const QString &usuario = {});

    // Empty, "-" or a URL, as the constructor received it.
    QString m_postgres;
    // Holds the SQLite file. It is declared before the server and the direct connection, so it is
    // destroyed after them and the folder is removed once nothing uses the file.
    QTemporaryDir m_pasta;
    // The server and the direct connection both open this same database, which is what lets a test
    // compare an answer with the stored rows.
    QString m_banco;
    std::unique_ptr<ServidorTeste> m_servidor;
    std::unique_ptr<BancoDireto> m_direto;
    // The three keys below are filled by initTestCase and only read afterwards, so tests can share
    // them without depending on each other.
    qint64 m_empresa = 0;
    qint64 m_horario = 0;
    qint64 m_funcionario = 0;
};

ClienteHttp TestePonto::cliente(const QString &usuario)
{
    // Each call builds a new client, so no connection or login state passes from one call to the
    // next through this object.
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), usuario,
                       usuario == u"Master" ? m_servidor->senha() : senhaComum);
}

qint64 TestePonto::inserir(const QByteArray &corpo)
{
    // Inserts as Master and hands back the new record's key, which callers use as the foreign key
    // of the records that follow.
    ClienteHttp c = cliente();
    return inserirRegistro(c, corpo);
}

ClienteHttp::Resposta TestePonto::postar(const char *metodo, const QJsonArray &parametros, const QString &usuario)
{
    // An empty user means Master. The parameters are wrapped by parametrosPost, so callers pass
    // just the method's arguments in order.
    return cliente(usuario.isEmpty() ? QStringLiteral("Master") : usuario)
        .post(ClienteHttp::alvo(QStringLiteral("TdmServerFuncionarios/") + QLatin1String(metodo)), parametrosPost(parametros));
}

qint64 TestePonto::novoFuncionario(const QString &nome, const QString &pis, qint64 horario)
{
    // An employee takes two records: the person with PIS and schedule, then a relationship of type
    // 3 that points to it. The key returned is the person's, and it is the one marks and absences
    // carry in NCHFUNCIONARIO.
    const qint64 pessoa = inserir(delta("TBD_CadastroEntidade", {texto("TDESCRICAO", nome), texto("TNUMERO_PIS", pis),
                                                                 inteiro("NCHHORARIO_TRABALHO", horario)}));
    inserir(delta("TBD_RelacionamentoEntidades", {inteiro("NCHENTIDADE", pessoa), inteiro("NTIPOENTIDADE", 3)}));
    return pessoa;
}

// Each stretch: start weekday, hour, minute, end weekday, hour, minute.
qint64 TestePonto::novoHorario(const QString &nome, const QList<QList<int>> &trechos)
{
    // The tolerance of 10 minutes decides expected values elsewhere: arriving 5 minutes late on 6
    // March costs nothing, while 90 minutes more on the 5th count in full as overtime.
    const qint64 horario = inserir(delta("TBD_HorariosTrabalho", {texto("TDESCRICAO", nome), inteiro("NMINUTOS_TOLERANCIA", 10)}));
    // The schedule gets one cycle, already current. An empty list of stretches still leaves this
    // cycle, which umCicloAtual relies on.
    const qint64 ciclo = inserir(delta("TBD_CiclosHorarios", {inteiro("NCHHORARIOS", horario),
                                                              texto("TDESCRICAO", QStringLiteral("Semana")), logico("LATUAL", true)}));
    // Sequences start at 1 and follow the order of the list; trocaDeSequencia looks for neighbours
    // by these numbers.
    int sequencia = 0;
    // Each inner list must have six numbers, since they are read by index without a check.
    // Weekdays count from Sunday as 1, so {2, 8, 0, 2, 12, 0} is Monday from 0.3333 to 0.5.
    for (const QList<int> &t : trechos)
        inserir(delta("TBD_EventosCiclosHorarios",
                      {inteiro("NCHCICLOS_HORARIOS", ciclo), inteiro("NSEQUENCIA", ++sequencia),
                       inteiro("NDIASEMANA_INICIO", t[0]), real("NHORARIO_INICIO", fracao(t[1], t[2])),
                       inteiro("NDIASEMANA_TERMINO", t[3]), real("NHORARIO_TERMINO", fracao(t[4], t[5]))}));
    return horario;
}

qint64 TestePonto::novoMotivo(const QString &nome, bool justificada, bool folga)
{
    // The name is also written as the text for the sheet, so folhaDoPeriodo can expect the same
    // word in TMOTIVO_FALTA. The type is 1 for a justified absence and 0 otherwise.
    return inserir(delta("TBD_MotivosFalta", {texto("TDESCRICAO", nome), inteiro("NTIPOFALTA", justificada ? 1 : 0),
                                              texto("TDESCRICAO_PONTO", nome), logico("LFOLGA", folga)}));
}

ClienteHttp::Resposta TestePonto::gravarMarcacao(qint64 funcionario, const QDateTime &instante, const QDate &dia)
{
    return cliente().put(alvo("InserirDados"),
                         delta("TBD_RegistroPonto",
                               {inteiro("NCHUSUARIO", 1), inteiro("NCHFUNCIONARIO", funcionario),
                                dataHora("DDATAHORAPONTO", instante), logico("LDESCONSIDERADO", false),
                                texto("NTIPO_REGISTRO", QStringLiteral("I")), data("DDATA_EFETIVA", dia),
                                texto("TMOTIVO", QStringLiteral("Teste")), inteiro("NCHEMPRESA", m_empresa)}));
}

qint64 TestePonto::novaMarcacao(qint64 funcionario, const QDateTime &instante, const QDate &dia)
{
    const auto r = gravarMarcacao(funcionario, instante, dia);
    // A refusal is logged here, since the caller sees only a number that is not above 0 and would
    // lose the server's reason.
    if (r.status != 200)
        qWarning() << r.status << r.corpo;
    return r.resultado().toInteger();
}

// Asks for an employee's sheet and splits the answer into its datasets: the first has one row for
// each day, the second a single row of totals.
QList<ConjuntoDados> TestePonto::registrosPonto(qint64 funcionario, qint64 horario, const QDate &inicio, const QDate &fim)
{
    const auto r = cliente().get(ClienteHttp::alvo(
        QStringLiteral("TdmServerFuncionarios/GetRegistrosPonto"),
        {QString::number(funcionario), QString::number(horario), QString::number(m_empresa), iso(inicio), iso(fim)}));
    QList<ConjuntoDados> lista;
    // A refused request gives an empty list, so callers check the size or read with value(0)
    // before they use a dataset.
    if (r.status != 200) {
        qWarning() << r.status << r.corpo;
        return lista;
    }
    // An element that cannot be read becomes an empty dataset instead of being dropped, which
    // keeps the days at position 0 and the totals at position 1.
    for (QByteArrayView elemento : JsonBruto::elementos(r.corpo))
        lista.append(ConjuntoDados::ler(elemento, nullptr).value_or(ConjuntoDados{}));
    return lista;
}

void TestePonto::initTestCase()
{
    // A skip inside initTestCase skips the remaining tests as well. The server and the connection
    // stay null then, and resetting null pointers in cleanupTestCase does nothing.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    // On SQLite the file lies in the temporary folder, so that pass starts with no data of an
    // earlier run.
    m_banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("ponto.sqlite")) : m_postgres;
    opcoes.banco = m_banco;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    // Everything after this needs a running server; a failure here ends the pass and shows the
    // server's own error text.
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    m_direto = std::make_unique<BancoDireto>(m_banco);
    ClienteHttp c = cliente();
    // The key is the first column of the first row. If the query finds nothing, value(0) falls
    // back to 0, and the check below stops the setup before records are tied to a company that
    // does not exist.
    m_empresa = lerConsulta(c, QStringLiteral("TBD_Empresa.SQLEmpresaPadrao"), {}).linhas.value(0).value(0).toLongLong();
    const qint64 configuracao = lerConsulta(c, QStringLiteral("TBD_ConfiguracoesFuncionarios.SQLCadastro"),
                                            {inteiro("EMPRESA", m_empresa)})
                                    .linhas.value(0)
                                    .value(0)
                                    .toLongLong();
    QVERIFY(m_empresa > 0 && configuracao > 0);
    // A night hour is worth 52 minutes.
    QCOMPARE(c.post(alvo("AtualizarDados", {QString::number(configuracao)}),
                    delta("TBD_ConfiguracoesFuncionarios", {inteiro("NHORA_NOTURNA_EQUIVALENTE", 52)}))
                 .status,
             200);
    // Monday to Friday, 08:00 to 12:00 and 13:00 to 17:00.
    QList<QList<int>> trechos;
    // Weekday 2 is Monday and 6 is Friday, so the loop makes ten stretches, two a day, for a load
    // of 8 hours.
    for (int dia = 2; dia <= 6; ++dia)
        trechos += QList<QList<int>>{{dia, 8, 0, dia, 12, 0}, {dia, 13, 0, dia, 17, 0}};
    m_horario = novoHorario(QStringLiteral("Comercial"), trechos);
    m_funcionario = novoFuncionario(QStringLiteral("Carlos Souza"), pisFuncionario, m_horario);

    // 4 to 12 March 2024, Monday to the next Tuesday.
    const auto marcar = [this](int dia, const QList<QPair<int, int>> &horas) {
        // The effective day stays fixed for all the marks of one call; only the calendar day of
        // the instant may move on.
        const QDate efetivo(2024, 3, dia);
        QDate calendario = efetivo;
        for (qsizetype i = 0; i < horas.size(); ++i) {
            // An hour lower than the one before means midnight has passed. With 22:00 and 06:00 on
            // the 7th, the second mark is stored for 8 March at 06:00 with the 7th as its
            // effective day. Times must therefore be given in the order worked.
            if (i > 0 && horas[i].first < horas[i - 1].first)
                calendario = calendario.addDays(1);
            // A failed QVERIFY leaves only this lambda: the test is marked as failed, but the
            // remaining calls of the setup still run.
            QVERIFY(novaMarcacao(m_funcionario, QDateTime(calendario, QTime(horas[i].first, horas[i].second)), efetivo) > 0);
        }
    };
    marcar(4, {{8, 0}, {12, 0}, {13, 0}, {17, 0}});
    // Four hours in the morning and five and a half in the afternoon make 9:30, which is 1:30 over
    // the load.
    marcar(5, {{8, 0}, {12, 0}, {13, 0}, {18, 30}});
    marcar(6, {{8, 5}, {12, 0}, {13, 0}, {17, 0}});
    marcar(7, {{22, 0}, {6, 0}});
    // First and last day are the same, so each call covers exactly one day.
    const auto faltar = [this](int dia, qint64 motivo) {
        inserir(delta("TBD_FaltasFuncionarios",
                      {inteiro("NCHFUNCIONARIO", m_funcionario), inteiro("NCHMOTIVO_FALTA", motivo),
                       inteiro("NCHEMPRESA", m_empresa), data("DDATAFALTA_INICIAL", QDate(2024, 3, dia)),
                       data("DDATAFALTA_FINAL", QDate(2024, 3, dia))}));
    };
    // The 8th is a day off and the 11th a justified absence. The 12th, a Tuesday, gets neither
    // marks nor an absence, which makes it the unexcused day of the fixture.
    faltar(8, novoMotivo(QStringLiteral("Folga"), true, true));
    faltar(11, novoMotivo(QStringLiteral("Atestado"), true, false));
}

void TestePonto::cleanupTestCase()
{
    // The direct connection is closed before the server goes, and both are gone before the
    // temporary folder is removed with the object.
    m_direto.reset();
    m_servidor.reset();
}

void TestePonto::folhaDoPeriodo_data()
{
    QTest::addColumn<int>("dia");
    // The six texts must stand in the order in which folhaDoPeriodo reads the fields, since the
    // two lists are compared by position.
    QTest::addColumn<QStringList>("horas");
    QTest::addColumn<QString>("motivo");
    // Normal, missing, overtime, night, total, bank.
    QTest::newRow("dia comum") << 4 << QStringList{"08:00", "00:00", "00:00", "00:00", "08:00", "00:00"} << "";
    // 9:30 worked against a load of 8:00 leaves 1:30. That is beyond the 10 minutes of tolerance,
    // so all of it is overtime and goes to the bank.
    QTest::newRow("hora extra além da tolerância") << 5 << QStringList{"08:00", "00:00", "01:30", "00:00", "09:30", "01:30"}
                                                   << "";
    // From 08:05 to 12:00 and 13:00 to 17:00 is 7:55. The 5 minutes short are within the
    // tolerance, so neither the missing hours nor the bank show them, yet the normal hours are not
    // rounded up to 8:00.
    QTest::newRow("atraso dentro da tolerância") << 6 << QStringList{"07:55", "00:00", "00:00", "00:00", "07:55", "00:00"}
                                                 << "";
    // The eight hours fill the day's load although none of them fall inside the 08:00 to 17:00
    // stretches. The 07:00 of night is in clock hours; the 52-minute rule shows only in the
    // period's totals.
    QTest::newRow("noite atravessando a meia-noite")
        << 7 << QStringList{"08:00", "00:00", "00:00", "07:00", "08:00", "00:00"} << "";
    // This Friday has 8 hours in the schedule, but the day off keeps them out of the missing hours
    // and the bank.
    QTest::newRow("folga") << 8 << QStringList{"00:00", "00:00", "00:00", "00:00", "00:00", "00:00"} << "Folga";
    // Nothing is missing because the schedule has no stretch on a Saturday.
    QTest::newRow("sábado") << 9 << QStringList{"00:00", "00:00", "00:00", "00:00", "00:00", "00:00"} << "";
    QTest::newRow("falta justificada") << 11 << QStringList{"00:00", "00:00", "00:00", "00:00", "00:00", "00:00"}
                                       << "Atestado";
    // With no marks and no absence, the whole load of 8 hours is missing and is taken from the
    // bank.
    QTest::newRow("falta sem justificativa") << 12 << QStringList{"00:00", "08:00", "00:00", "00:00", "00:00", "-08:00"}
                                             << "";
}

void TestePonto::folhaDoPeriodo()
{
    QFETCH(int, dia);
    QFETCH(QStringList, horas);
    QFETCH(QString, motivo);
    // Each row of data asks for the full period again, so the day under test is always computed
    // together with its neighbours.
    const QList<ConjuntoDados> folha = registrosPonto(m_funcionario, m_horario, QDate(2024, 3, 4), QDate(2024, 3, 12));
    QCOMPARE(folha.size(), 2);
    const ConjuntoDados &dias = folha[0];
    // One row for each calendar day from the 4th to the 12th, the weekend included.
    QCOMPARE(dias.linhas.size(), 9);
    // Rows follow the calendar, so the 4th is row 0 and the 12th is row 8. This holds only while
    // the period asked for starts on the 4th.
    const int linha = dia - 4;
    // Only the beginning of the text is checked, which confirms that the row belongs to the
    // expected date whatever follows it.
    QVERIFY(valor(dias, linha, QStringLiteral("TDIASEMANA")).toString().startsWith(QDate(2024, 3, dia).toString(u"dd/MM/yyyy")));
    QStringList lidas;
    for (const char *campo : {"THORAS_NORMAIS", "THORAS_FALTAS", "THORAS_EXTRAS", "THORAS_NOTURNAS", "THORAS_TOTAL",
                              "THORAS_BANCO"})
        lidas.append(valor(dias, linha, QLatin1String(campo)).toString());
    QCOMPARE(lidas, horas);
    QCOMPARE(valor(dias, linha, QStringLiteral("TMOTIVO_FALTA")).toString(), motivo);
    QCOMPARE(valor(dias, linha, QStringLiteral("DDATA_EFETIVA")).toDate(), QDate(2024, 3, dia));
}

void TestePonto::totaisDoPeriodo()
{
    const QList<ConjuntoDados> folha = registrosPonto(m_funcionario, m_horario, QDate(2024, 3, 4), QDate(2024, 3, 12));
    QCOMPARE(folha.size(), 2);
    const ConjuntoDados &dias = folha[0];
    const ConjuntoDados &totais = folha[1];
    // Totals arrive as fractions of a day. Multiplying by 24 gives hours, and the checks round to
    // whole minutes or seconds so that floating-point error cannot fail them.
    const auto horas = [&](const char *campo) { return valor(totais, 0, QLatin1String(campo)).toDouble() * 24; };
    // The 4th, 5th and 6th have two pairs of entry and exit each, the most of the period.
    QCOMPARE(valor(totais, 0, QStringLiteral("QTDMAXIMACICLOS")).toInt(), 2);
    // 8:00 + 8:00 + 7:55 + 8:00 for the 4th to the 7th, which is 31:55.
    QCOMPARE(qRound(horas("QTDHORASNORMAIS") * 60), 31 * 60 + 55);
    QCOMPARE(qRound(horas("QTDHORASEXTRAS") * 60), 90);
    QCOMPARE(qRound(horas("QTDHORASFALTANTES") * 60), 8 * 60);
    // The check after this one is for the surplus alone: 7 × 60 / 52 is 8.077 hours, less the 7
    // already counted, or 7 × 8 / 52 hours, about 3877 seconds.
    QCOMPARE(qRound(horas("QTDHORASNOTURNAS") * 60), 7 * 60);
    // Seven night hours are worth 7 × 60 / 52 hours.
    QCOMPARE(qRound(horas("QTDHORASNOTURNASADICIONAIS") * 3600), qRound(7 * 3600 * 8 / 52.0));
    // 31:55 of normal hours and 1:30 of overtime; the night hours are already part of the normal
    // ones and are not added again.
    QCOMPARE(qRound(horas("QTDHORASTRABALHADAS") * 60), 33 * 60 + 25);
    // 1:30 of overtime less the 8:00 missing on the 12th. The 5 minutes of the 6th stay out
    // because of the tolerance.
    QCOMPARE(qRound(horas("QTDHORASBANCO") * 60), -(6 * 60 + 30));
    // Seven weekdays of 8 hours would make 56, so one weekday's load is left out of the total.
    QCOMPARE(qRound(horas("CARGAHORARIATOTAL") * 60), 48 * 60);
    // The balance comes from an earlier closing, and this employee has none. Closing a period
    // before March for the same employee would change this value.
    QCOMPARE(horas("SALDOBANCOHORAS"), 0.0);
    // The night's exit is the next calendar day, and counts on the day it
    // entered.
    QCOMPARE(valor(dias, 3, QStringLiteral("DDATAHORAPONTO_S1")).toDateTime(), QDateTime(QDate(2024, 3, 8), QTime(6, 0)));
    // Row 3 is the 7th. A mark from another calendar day carries its date before the time, while
    // marks of the effective day show the time alone.
    QCOMPARE(valor(dias, 3, QStringLiteral("TMARCACOES")).toString(), QStringLiteral("22:00 (I) 08/03 06:00 (I)"));
    QVERIFY(valor(dias, 0, QStringLiteral("CHAVE_MARCACAO_E1")).toLongLong() > 0);
}

void TestePonto::cargaHoraria_data()
{
    QTest::addColumn<int>("diaSemana");
    QTest::addColumn<double>("horas");
    QTest::newRow("segunda") << 2 << 8.0;
    // A weekday without stretches has a load of 0.
    QTest::newRow("domingo, sem trechos") << 1 << 0.0;
}

void TestePonto::cargaHoraria()
{
    QFETCH(int, diaSemana);
    QFETCH(double, horas);
    ClienteHttp c = cliente();
    // The query answers in hours, not in a fraction of a day as the sheet's totals do.
    const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_HorariosTrabalho.SQLObterCargaHoraria"),
                                        {inteiro("HORARIO", m_horario), inteiro("DIA_SEMANA", diaSemana)});
    QCOMPARE(d.linhas.value(0).value(0).toDouble(), horas);
    // A stretch across midnight counts for the day it starts.
    const qint64 noturno = novoHorario(QStringLiteral("Noturno"), {{6, 22, 0, 7, 6, 0}});
    // The stretch ends at fraction 0.25, below its start of 0.9167, so the 8 hours come out only
    // when the end is taken on the next day: 1.25 - 0.9167 = 0.3333 of a day. Asking for weekday 6
    // and not 7 shows which day gets them.
    QCOMPARE(lerConsulta(c, QStringLiteral("TBD_HorariosTrabalho.SQLObterCargaHoraria"),
                         {inteiro("HORARIO", noturno), inteiro("DIA_SEMANA", 6)})
                 .linhas.value(0)
                 .value(0)
                 .toDouble(),
             8.0);
}

// After a closing, no mark of the period is written, changed or moved into
// it, and the closing's bank is the next period's balance.
void TestePonto::fechamentoTravaAsMarcacoes()
{
    // The closing is done on an employee of its own, so the shared one keeps a period open to
    // marks and a balance of 0.
    const qint64 funcionario = novoFuncionario(QStringLiteral("Fechamento"), QStringLiteral("999.99999.99-9"), m_horario);
    const QDate dentro(2024, 4, 1);
    const QDate depois(2024, 5, 1);
    const qint64 marcacao = novaMarcacao(funcionario, QDateTime(dentro, QTime(8, 0)), dentro);
    // Lies one day after the closed period. It is the mark the test later tries to move back into
    // April.
    const qint64 posterior = novaMarcacao(funcionario, QDateTime(depois, QTime(8, 0)), depois);
    QVERIFY(marcacao > 0 && posterior > 0);
    ClienteHttp c = cliente();
    // The balance checked at the end is -176 hours, which neither of the last two arguments, 0 and
    // 0.125, would give: the server works it out from the sheet.
    const auto fechar = [&] {
        return c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFuncionarios/FecharPontoFuncionario"),
                                       {QString::number(m_empresa), QString::number(funcionario), iso(dentro),
                                        iso(QDate(2024, 4, 30)), QStringLiteral("0"), QStringLiteral("0.125")}));
    };
    auto r = fechar();
    QVERIFY2(r.status == 200, r.corpo.constData());
    QCOMPARE(r.resultado().toBool(), true);
    // Closing the same period twice answers false and closes nothing more.
    QCOMPARE(fechar().resultado().toBool(), false);
    // Asks for a single day in the middle of April, so the closed period has to be found by
    // overlap and not by equal dates.
    QCOMPARE(lerConsulta(c, QStringLiteral("TBD_RegistroPonto.SQlPeriodoFechado"),
                         {inteiro("FUNCIONARIO", funcionario), inteiro("EMPRESA", m_empresa),
                          data("DATA_INICIO", QDate(2024, 4, 15)), data("DATA_FIM", QDate(2024, 4, 15))})
                 .linhas.value(0)
                 .value(0)
                 .toInt(),
             1);

    // Taken before the refused writes and compared after them, so a 409 that had still stored a
    // row would show.
    const int antes = m_direto->valor(QStringLiteral("SELECT COUNT(*) FROM TPONTOS_FUNCIONARIOS")).toInt();
    QCOMPARE(gravarMarcacao(funcionario, QDateTime(dentro, QTime(12, 0)), dentro).status, 409);
    // Even marking it as disregarded counts as a change to a closed mark.
    QCOMPARE(c.post(alvo("AtualizarDados", {QString::number(marcacao)}),
                    delta("TBD_RegistroPonto", {logico("LDESCONSIDERADO", true), texto("NTIPO_REGISTRO", QStringLiteral("D"))}))
                 .status,
             409);
    // The day after the period moved back into it.
    QCOMPARE(c.post(alvo("AtualizarDados", {QString::number(posterior)}),
                    delta("TBD_RegistroPonto", {data("DDATA_EFETIVA", QDate(2024, 4, 30))}))
                 .status,
             409);
    QCOMPARE(m_direto->valor(QStringLiteral("SELECT COUNT(*) FROM TPONTOS_FUNCIONARIOS")).toInt(), antes);
    // The refused move must leave the stored day as it was. Taking ten characters drops a time
    // part, so the comparison is the same on both databases.
    QCOMPARE(m_direto->valor(QStringLiteral("SELECT DDATA_EFETIVA FROM TPONTOS_FUNCIONARIOS WHERE CHAVE = :C"),
                             {{QStringLiteral("C"), posterior}})
                 .toString()
                 .left(10),
             QStringLiteral("2024-05-01"));
    // The closing ties the marks it covers to itself, including the one that existed before it.
    QVERIFY(!m_direto->valor(QStringLiteral("SELECT NCHFECHAMENTO_PONTO FROM TPONTOS_FUNCIONARIOS WHERE CHAVE = :C"),
                             {{QStringLiteral("C"), marcacao}})
                 .isNull());
    // Only the server writes a closing, and a mark's.
    QCOMPARE(c.post(alvo("AtualizarDados", {QString::number(posterior)}),
                    delta("TBD_RegistroPonto", {inteiro("NCHFECHAMENTO_PONTO", 1)}))
                 .status,
             403);

    // April's 22 working days of 8 hours went unworked (a lone entry counts
    // nothing): the bank it closed with is May's balance.
    const QList<ConjuntoDados> maio = registrosPonto(funcionario, m_horario, depois, QDate(2024, 5, 31));
    // The balance is read from the totals, so both datasets must be there before position 1 is
    // used.
    QCOMPARE(maio.size(), 2);
    const double saldo = valor(maio[1], 0, QStringLiteral("SALDOBANCOHORAS")).toDouble();
    // 22 days of 8 hours are 176 hours, or 10560 minutes; as a fraction of a day the field holds
    // about -7.33.
    QCOMPARE(qRound(saldo * 24 * 60), -(22 * 8 * 60));
}

void TestePonto::importacaoDeArquivo_data()
{
    QTest::addColumn<QString>("quebra");
    QTest::newRow("LF") << "\n";
    QTest::newRow("CR LF") << "\r\n";
}

// Type-3 records of the period for known PIS numbers become original
// marks; other records, other days and unknown PIS numbers are left; a
// second upload of the same file adds nothing.
void TestePonto::importacaoDeArquivo()
{
    // Both rows run on the same database. The length of the line break, 1 or 2, goes into the PIS,
    // the employee's name and the file's label, so the second row cannot find marks left by the
    // first.
    QFETCH(QString, quebra);
    // The file writes 12 digits; the registry keeps 11 with dots and a dash.
    const QString digitos = QStringLiteral("9876543%1").arg(quebra.size()) + QStringLiteral("0");
    const qint64 funcionario = novoFuncionario(QStringLiteral("Relógio %1").arg(quebra.size()),
                                               digitos.left(3) + u'.' + digitos.mid(3, 5) + u'-' + digitos.mid(8),
                                               m_horario);
    // The same digits without punctuation and with zeros on the left, so the server can match the
    // employee only by comparing the number and not the text as stored.
    const QString pisArquivo = digitos.rightJustified(12, u'0');
    // Holds the length of the line break and not a PIS; it labels the file AFD1.txt or AFD2.txt.
    const QString pis = QString::number(quebra.size());
    const QDate dia(2024, 6, 3);
    // The tenth character gives the type of record. Only records 10 and 11 should become marks: 12
    // has a PIS nobody was registered with, 13 falls 40 days later and outside the period, and the
    // others are not of type 3.
    const QStringList linhas{
        QStringLiteral("0000000001") + QStringLiteral("Orvik Demonstração Comércio Ltda"),
        QStringLiteral("0000000024") + dia.toString(u"ddMMyyyy") + QStringLiteral("0755"),
        registroMarcacao(10, QDateTime(dia, QTime(8, 0)), pisArquivo),
        registroMarcacao(11, QDateTime(dia, QTime(12, 0)), pisArquivo),
        registroMarcacao(12, QDateTime(dia, QTime(13, 0)), QStringLiteral("555555555555")),
        registroMarcacao(13, QDateTime(dia.addDays(40), QTime(8, 0)), pisArquivo),
        QStringLiteral("999999999000000002000000003000000000000000001"),
    };
    const QString arquivo = linhas.join(quebra) + quebra;
    // The period runs from 3 to 8 June. The content travels in the request under ARQUIVO, and the
    // path is sent only as text.
    const auto importar = [&] {
        return postar("ImportarArquivoPortaria1510",
                      {m_empresa, iso(dia), iso(dia.addDays(5)), QStringLiteral("C:\\Relogio\\AFD%1.txt").arg(pis),
                       QJsonObject{{QStringLiteral("ARQUIVO"), arquivo}}});
    };
    // Counts just the original marks of this row's employee, so marks from other tests do not
    // matter.
    const auto contar = [&] {
        return m_direto
            ->valor(QStringLiteral("SELECT COUNT(*) FROM TPONTOS_FUNCIONARIOS WHERE NCHFUNCIONARIO = :F AND NTIPO_REGISTRO = 'O'"),
                    {{QStringLiteral("F"), funcionario}})
            .toInt();
    };
    auto r = importar();
    QVERIFY2(r.status == 200, r.corpo.constData());
    QCOMPARE(r.resultado().toBool(), true);
    QCOMPARE(contar(), 2);
    // The second upload is still accepted with 200; it is the unchanged count below that shows the
    // repeated records were recognised.
    QCOMPARE(importar().status, 200);
    QCOMPARE(contar(), 2);
    const QList<ConjuntoDados> folha = registrosPonto(funcionario, m_horario, dia, dia);
    QCOMPARE(valor(folha.value(0), 0, QStringLiteral("TMARCACOES")).toString(), QStringLiteral("08:00 (O) 12:00 (O)"));
    // The file name is only a label: the audit names the file, never its folder.
    QVERIFY(m_direto->valor(QStringLiteral("SELECT COUNT(*) FROM TAUDITORIA WHERE TDESCRICAO LIKE :D"),
                            {{QStringLiteral("D"), QStringLiteral("%AFD%1.txt").arg(pis)}})
                .toInt()
            >= 1);
    // The employee's name is written Relógio, with an accent, so an audit entry that mentions it
    // does not match this pattern and only the folder's name would.
    QCOMPARE(m_direto->valor(QStringLiteral("SELECT COUNT(*) FROM TAUDITORIA WHERE TDESCRICAO LIKE '%Relogio%'")).toInt(), 0);
}

void TestePonto::arquivoSemMarcacoes()
{
    // Content without a single record of a time clock is refused as a whole, unlike a valid file,
    // where records that do not apply are passed over.
    const auto r = postar("ImportarArquivoPortaria1510",
                          {m_empresa, QStringLiteral("2024-06-01"), QStringLiteral("2024-06-30"), QStringLiteral("x.txt"),
                           QJsonObject{{QStringLiteral("ARQUIVO"), QStringLiteral("não é um arquivo de ponto\r\n")}}});
    QCOMPARE(r.status, 400);
}

void TestePonto::umCicloAtual()
{
    const qint64 horario = novoHorario(QStringLiteral("Dois ciclos"), {});
    const qint64 outro = novoHorario(QStringLiteral("Outro"), {});
    const auto ciclo = [this](qint64 h, const QString &nome) {
        // LATUAL is not sent, so the new cycle does not become current by being inserted; the
        // check on "Semana" below confirms it.
        return inserir(delta("TBD_CiclosHorarios", {inteiro("NCHHORARIOS", h), texto("TDESCRICAO", nome)}));
    };
    const qint64 segundo = ciclo(horario, QStringLiteral("Segundo"));
    const qint64 alheio = ciclo(outro, QStringLiteral("Alheio"));
    ClienteHttp c = cliente();
    // Collects every current cycle instead of stopping at the first, so two current cycles at once
    // would also fail the comparisons.
    const auto atuais = [&](qint64 h) {
        QStringList lista;
        const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_CiclosHorarios.SQLListaCiclosHorarios"), {inteiro("HORARIO", h)});
        for (int i = 0; i < d.linhas.size(); ++i) {
            // Read as a number, so it works whether the database returns a boolean or an integer.
            if (valor(d, i, QStringLiteral("LATUAL")).toInt() == 1)
                lista.append(valor(d, i, QStringLiteral("TDESCRICAO")).toString());
        }
        return lista;
    };
    QCOMPARE(atuais(horario), QStringList{"Semana"});
    // The cycle and the schedule are sent together, and the command succeeds only when the cycle
    // belongs to that schedule.
    const auto tornarAtual = [&](qint64 cicloAtual, qint64 h) {
        return c.get(alvoExecutar(QStringLiteral("TBD_CiclosHorarios.SQLUpdateCicloAtual"),
                                  {inteiro("CICLO", cicloAtual), inteiro("HORARIO", h)}));
    };
    // One command has to do both things: set the new cycle and clear the old one.
    QCOMPARE(tornarAtual(segundo, horario).status, 200);
    QCOMPARE(atuais(horario), QStringList{"Segundo"});
    // A cycle of another schedule changes neither.
    QCOMPARE(tornarAtual(alheio, horario).status, 404);
    QCOMPARE(atuais(horario), QStringList{"Segundo"});
    // The other schedule keeps its own current cycle, so neither the accepted command nor the
    // refused one reached beyond the schedule it named.
    QCOMPARE(atuais(outro), QStringList{"Semana"});
    // A command is never read as a query.
    QCOMPARE(c.get(alvoGetDados(QStringLiteral("TBD_CiclosHorarios.SQLUpdateCicloAtual"),
                                {inteiro("CICLO", segundo), inteiro("HORARIO", horario)}))
                 .status,
             400);
}

void TestePonto::trocaDeSequencia_data()
{
    QTest::addColumn<int>("sequencia");
    QTest::addColumn<bool>("subir");
    QTest::addColumn<QString>("operador");
    // The sequence expected in the answer, with 0 meaning that there is no neighbour on that side.
    QTest::addColumn<int>("vizinha");
    QTest::newRow("subir a segunda") << 2 << true << "<" << 1;
    QTest::newRow("descer a segunda") << 2 << false << ">" << 3;
    // The direction comes from SUBIR; the operator the client sends is
    // never part of the statement.
    QTest::newRow("operador trocado") << 2 << true << ">" << 1;
    QTest::newRow("operador malicioso") << 2 << false << "> 0 OR 1 = 1 --" << 3;
    // Sequences run from 1 to 3, so nothing lies before the first or after the last and the answer
    // is empty instead of wrapping round.
    QTest::newRow("subir a primeira") << 1 << true << "<" << 0;
    QTest::newRow("descer a última") << 3 << false << ">" << 0;
}

void TestePonto::trocaDeSequencia()
{
    QFETCH(int, sequencia);
    QFETCH(bool, subir);
    QFETCH(QString, operador);
    QFETCH(int, vizinha);
    // A new schedule for each row of data, always with sequences 1, 2 and 3.
    const qint64 horario = novoHorario(QStringLiteral("Três trechos"),
                                       {{2, 8, 0, 2, 12, 0}, {2, 13, 0, 2, 17, 0}, {3, 8, 0, 3, 12, 0}});
    ClienteHttp c = cliente();
    // The schedule has just been made with a single cycle, so the first row's key is the right
    // one.
    const qint64 ciclo = lerConsulta(c, QStringLiteral("TBD_CiclosHorarios.SQLListaCiclosHorarios"), {inteiro("HORARIO", horario)})
                             .linhas.value(0)
                             .value(0)
                             .toLongLong();
    const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_EventosCiclosHorarios.SQLTrocarSequencia"),
                                        {inteiro("CICLO_HORARIO", ciclo), texto("OPERADOR", operador),
                                         inteiro("SEQUENCIA", sequencia), logico("SUBIR", subir)});
    // One row at most: moving up from 3 would have to give the nearest neighbour, 2, and not every
    // lower sequence.
    QCOMPARE(d.linhas.size(), vizinha == 0 ? 0 : 1);
    if (vizinha != 0)
        QCOMPARE(valor(d, 0, QStringLiteral("NSEQUENCIA")).toInt(), vizinha);
}

// One absence per day of the serials, whole days since 1899-12-30.
void TestePonto::faltasDasDatas()
{
    const qint64 funcionario = novoFuncionario(QStringLiteral("Faltas"), QString(), m_horario);
    const qint64 motivo = novoMotivo(QStringLiteral("Doença"), true, false);
    // 45355 is 4 March 2024 and 45356 the day after. The repeated 45355 must not create a second
    // absence, so three serials give two records.
    auto r = postar("LancarFaltaFuncionario", {m_empresa, funcionario, motivo, QJsonArray{45355, 45356, 45355}});
    QVERIFY2(r.status == 200, r.corpo.constData());
    QCOMPARE(r.resultado().toBool(), true);
    QSqlQuery q = m_direto->executar(QStringLiteral("SELECT DDATAFALTA_INICIAL, DDATAFALTA_FINAL FROM TFALTAS_FUNCIONARIOS "
                                                    "WHERE NCHFUNCIONARIO = :F ORDER BY DDATAFALTA_INICIAL"),
                                     {{QStringLiteral("F"), funcionario}});
    QStringList dias;
    // Joins first and last day, so the comparison also shows that each absence covers one day and
    // does not stretch over the pair.
    while (q.next())
        dias.append(q.value(0).toString().left(10) + u'/' + q.value(1).toString().left(10));
    QCOMPARE(dias, (QStringList{"2024-03-04/2024-03-04", "2024-03-05/2024-03-05"}));
    // A serial with a time of day is not a day.
    QCOMPARE(postar("LancarFaltaFuncionario", {m_empresa, funcionario, motivo, QJsonArray{45355.5}}).status, 400);
    // An empty list is not an error: the answer is false and there is nothing to record.
    QCOMPARE(postar("LancarFaltaFuncionario", {m_empresa, funcionario, motivo, QJsonArray{}}).resultado().toBool(), false);
}

// The marks of one request, sent as a dataset whose fields are not in
// alphabetical order, all or none.
void TestePonto::marcacoesDeUmaRequisicao()
{
    const qint64 funcionario = novoFuncionario(QStringLiteral("Planilha"), QString(), m_horario);
    const QDate dia(2024, 7, 1);
    const QDate fechado = dia.addDays(1);
    // Closes 2 July alone, with the same first and last day, and leaves the 1st open. The mixed
    // request further down needs one day of each kind.
    QCOMPARE(postar("FecharPontoFuncionario", {m_empresa, funcionario, iso(fechado), iso(fechado), 0, 0}).resultado().toBool(),
             true);
    // Built as the client writes it: the dataset travels as it stands.
    const auto enviar = [&](const QList<QDateTime> &instantes) {
        ConjuntoDados d;
        // Values are matched to fields by position, so each row appended below must keep exactly
        // this order.
        d.campos = {{QStringLiteral("TMOTIVO"), tdpString, 100},        {QStringLiteral("NCHFUNCIONARIO"), tdpInteger, 0},
                    {QStringLiteral("DDATAHORAPONTO"), tdpDateTime, 0}, {QStringLiteral("NTIPO_REGISTRO"), tdpString, 1},
                    {QStringLiteral("DDATA_EFETIVA"), tdpDate, 0},      {QStringLiteral("NCHEMPRESA"), tdpInteger, 0}};
        for (const QDateTime &h : instantes)
            d.linhas.append({QStringLiteral("Planilha"), funcionario, h, QStringLiteral("I"), h.date(), m_empresa});
        // The body is joined as text because a QJsonObject keeps its keys in alphabetical order
        // and would lose the order of the fields being tested.
        return cliente().post(ClienteHttp::alvo(QStringLiteral("TdmServerFuncionarios/InserirRegistrosPonto")),
                              "{\"_parameters\":[" + d.escrever() + "]}");
    };
    // Counts by the reason text that enviar writes, so only marks from these requests are
    // included.
    const auto contar = [&] {
        return m_direto
            ->valor(QStringLiteral("SELECT COUNT(*) FROM TPONTOS_FUNCIONARIOS WHERE NCHFUNCIONARIO = :F "
                                   "AND TMOTIVO = 'Planilha'"),
                    {{QStringLiteral("F"), funcionario}})
            .toInt();
    };
    auto r = enviar({QDateTime(dia, QTime(7, 0)), QDateTime(dia, QTime(11, 0))});
    QVERIFY2(r.status == 200, r.corpo.constData());
    QCOMPARE(r.resultado().toBool(), true);
    const QList<ConjuntoDados> folha = registrosPonto(funcionario, m_horario, dia, dia);
    QCOMPARE(valor(folha.value(0), 0, QStringLiteral("TMARCACOES")).toString(), QStringLiteral("07:00 (I) 11:00 (I)"));
    QCOMPARE(contar(), 2);
    // A row of a closed day takes the others with it.
    QCOMPARE(enviar({QDateTime(dia, QTime(13, 0)), QDateTime(fechado, QTime(8, 0))}).status, 409);
    // The 13:00 mark fell on an open day and would have been accepted alone; a count of 3 would
    // mean the request had been stored in part.
    QCOMPARE(contar(), 2);
}

// The documents a position requires become exactly the list sent; [] none.
void TestePonto::documentosDoCargo()
{
    const qint64 cargo = inserir(delta("TBD_CargosFuncionarios", {texto("TDESCRICAO", QStringLiteral("Motorista"))}));
    const qint64 cnh = inserir(delta("TBD_TiposDocPessoa", {texto("TDESCRICAO", QStringLiteral("CNH"))}));
    const qint64 aso = inserir(delta("TBD_TiposDocPessoa", {texto("TDESCRICAO", QStringLiteral("ASO"))}));
    // Reads the list back through the server each time, so the checks compare what is stored and
    // not what was sent.
    const auto documentos = [&] {
        ClienteHttp c = cliente();
        QList<qint64> lista;
        const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_TiposDocCargoObrigatorios.SQLDocsObrigatorioCargo"),
                                            {inteiro("CARGO", cargo)});
        for (int i = 0; i < d.linhas.size(); ++i)
            lista.append(valor(d, i, QStringLiteral("NCHTIPO_DOC_PESSOA")).toLongLong());
        return lista;
    };
    QCOMPARE(postar("RelacionarTiposDocFuncionarioCargoObrigatorio", {cargo, QJsonArray{cnh, aso}}).resultado().toBool(),
             true);
    // The comparison includes the order, which here is also the order in which the two types were
    // created.
    QCOMPARE(documentos(), (QList<qint64>{cnh, aso}));
    QCOMPARE(postar("RelacionarTiposDocFuncionarioCargoObrigatorio", {cargo, QJsonArray{}}).resultado().toBool(), true);
    QCOMPARE(documentos(), QList<qint64>{});
    // A document type that does not exist is answered with 404 and is not skipped.
    QCOMPARE(postar("RelacionarTiposDocFuncionarioCargoObrigatorio", {cargo, QJsonArray{999999}}).status, 404);
}

void TestePonto::relatorioDeHoras()
{
    const auto r = cliente().get(ClienteHttp::alvo(QStringLiteral("TdmServerFuncionarios/RelatorioTotaisHorasTrabalhadas"),
                                                   {QString::number(m_empresa), QStringLiteral("2024-03-04"),
                                                    QStringLiteral("2024-03-12")}));
    QVERIFY2(r.status == 200, r.corpo.constData());
    // Here the body is the dataset itself, not an array of datasets as in GetRegistrosPonto.
    const auto d = ConjuntoDados::ler(r.corpo, nullptr);
    QVERIFY(d);
    // Only the shared employee has marks in this period. The one from faltasDasDatas has absences
    // on the 4th and 5th but no marks, and so gets no row. A new test that writes marks in these
    // days for someone else would break this count.
    QCOMPARE(d->linhas.size(), 1);
    QCOMPARE(valor(*d, 0, QStringLiteral("COD_FUNCIONARIO")).toLongLong(), m_funcionario);
    // Must agree with totaisDoPeriodo, which reads the same period from the sheet; here the hours
    // come as text, with a minus sign before a negative bank.
    QCOMPARE(valor(*d, 0, QStringLiteral("HORAS_NORMAIS")).toString(), QStringLiteral("31:55"));
    QCOMPARE(valor(*d, 0, QStringLiteral("HORAS_BANCO")).toString(), QStringLiteral("-06:30"));
    // A period without marks has no row.
    const auto vazio = cliente().get(ClienteHttp::alvo(QStringLiteral("TdmServerFuncionarios/RelatorioTotaisHorasTrabalhadas"),
                                                       {QString::number(m_empresa), QStringLiteral("2023-01-01"),
                                                        QStringLiteral("2023-01-31")}));
    QCOMPARE(ConjuntoDados::ler(vazio.corpo, nullptr).value_or(ConjuntoDados{}).linhas.size(), 0);
}

// The marks are read and written by whoever opens the employees; the demo
// salesperson does neither.
void TestePonto::soQuemVeOsFuncionarios()
{
    const auto folha = [&](const QString &usuario) {
        return cliente(usuario).get(ClienteHttp::alvo(
            QStringLiteral("TdmServerFuncionarios/GetRegistrosPonto"),
            {QString::number(m_funcionario), QString::number(m_horario), QString::number(m_empresa),
             QStringLiteral("2024-03-04"), QStringLiteral("2024-03-04")}));
    };
    // Built by hand because cliente() knows only Master's password and the common one, not the
    // demo user's.
    ClienteHttp demo(m_servidor->host(), m_servidor->porta(), m_servidor->usuarioDemo(), m_servidor->senhaDemo());
    QCOMPARE(demo.get(ClienteHttp::alvo(QStringLiteral("TdmServerFuncionarios/GetRegistrosPonto"),
                                        {QString::number(m_funcionario), QString::number(m_horario),
                                         QString::number(m_empresa), QStringLiteral("2024-03-04"),
                                         QStringLiteral("2024-03-04")}))
                 .status,
             403);
    QCOMPARE(demo.put(alvo("InserirDados"),
                      delta("TBD_RegistroPonto", {inteiro("NCHFUNCIONARIO", m_funcionario),
                                                  data("DDATA_EFETIVA", QDate(2024, 8, 1))}))
                 .status,
             403);
    // The same request succeeds for Master, so the 403 above comes from the user and not from the
    // parameters.
    QCOMPARE(folha(QStringLiteral("Master")).status, 200);
    // Original marks come only from a time clock's file.
    QCOMPARE(cliente().put(alvo("InserirDados"),
                           delta("TBD_RegistroPonto", {inteiro("NCHFUNCIONARIO", m_funcionario),
                                                       texto("NTIPO_REGISTRO", QStringLiteral("O")),
                                                       data("DDATA_EFETIVA", QDate(2024, 8, 1))}))
                 .status,
             403);
}

void TestePonto::marcacoesDaPlanilha_data()
{
    QTest::addColumn<int>("dia");
    QTest::addColumn<bool>("doMotorista");
    // Empty means that no row is expected.
    QTest::addColumn<QString>("entrada");
    // The driver worked the night and the morning sheets of the 6th: the
    // morning's row comes first.
    QTest::newRow("primeiro turno do dia") << 6 << true << "06:00";
    QTest::newRow("dia sem planilha") << 7 << true << "";
    // The shared employee has time clock marks on the 6th but no trip sheet, and the query must
    // answer only from the sheets.
    QTest::newRow("outro funcionário") << 6 << false << "";
}

void TestePonto::marcacoesDaPlanilha()
{
    QFETCH(int, dia);
    QFETCH(bool, doMotorista);
    QFETCH(QString, entrada);
    // A new driver for each row of data, so sheets written for earlier rows belong to someone else
    // and cannot add to the answer.
    const qint64 motorista = novoFuncionario(QStringLiteral("Motorista"), QString(), m_horario);
    // The night sheet, period 2 at 18:00, is inserted before the morning one, period 0 at 06:00.
    // Returning the rows in order of insertion would give 18:00 and fail.
    for (const auto &[periodo, hora] : {std::pair{2, 18}, std::pair{0, 6}}) {
        const qint64 planilha = inserir(delta("TBD_PlanilhasViagens", {texto("TDESCRICAO", QStringLiteral("Turno")),
                                                                       data("DDATA_PLANILHA", QDate(2024, 3, 6)),
                                                                       inteiro("NTIPO_PERIODO_VIAGEM", periodo),
                                                                       inteiro("NCHEMPRESA", m_empresa)}));
        // The exit is eight hours after the entry, wrapped at midnight: 18 + 8 = 26 becomes 2,
        // stored as 2 / 24. The remainder is taken on integers before the division by 24.0.
        inserir(delta("TBD_VeiculosMotoristasPlanilhaViagem",
                      {inteiro("NCHPLANILHA_VIAGEM", planilha), inteiro("NCHFUNCIONARIO", motorista),
                       real("NHORA_ENTRADA_REAL", hora / 24.0), real("NHORA_SAIDA_REAL", (hora + 8) % 24 / 24.0)}));
    }
    ClienteHttp c = cliente();
    const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_VeiculosMotoristasPlanilhaViagem.SQLGetMarcacoesPontoPlanilha"),
                                        {data("DATA", QDate(2024, 3, dia)),
                                         inteiro("FUNCIONARIO", doMotorista ? motorista : m_funcionario),
                                         inteiro("EMPRESA", m_empresa)});
    // The driver has two sheets on the 6th, yet a single row comes back.
    QCOMPARE(d.linhas.size(), entrada.isEmpty() ? 0 : 1);
    if (!entrada.isEmpty()) {
        // The fraction 0.25 becomes 360 minutes and then 06:00. Rounding matters because a
        // fraction slightly below its true value would otherwise lose a minute.
        const int minutos = qRound(valor(d, 0, QStringLiteral("NHORA_ENTRADA_REAL")).toDouble() * 1440);
        QCOMPARE(QTime(0, 0).addSecs(minutos * 60).toString(QStringLiteral("HH:mm")), entrada);
    }
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // qExec returns the number of failed tests, so the sum is 0 only when both passes succeed; a
    // skipped pass adds nothing.
    int falhas = 0;
    {
        // The block destroys the SQLite suite, along with its temporary folder, before the second
        // pass begins.
        TestePonto sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // Without a URL the suite still runs with "-", so the PostgreSQL pass appears in the output as
    // skipped instead of being absent.
    TestePonto postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_ponto.moc"
