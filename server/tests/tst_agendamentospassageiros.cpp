/*
 * Tests the passenger scheduling methods of a running server, with an SMTP test server standing by
 * to receive the quote mails. Each slot creates its own schedulings through novoAgendamento, calls
 * a TdmServerFrota method over HTTP and then checks what was stored, either through the server's
 * queries or by reading the database directly. The company, its fleet settings row and the
 * holidays are prepared once in initTestCase and shared. The quote slots must first call
 * contaDeOrcamento, which decides the mail server the company's quotes go to. main runs the suite
 * once per database and adds up the failures.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorsmtpteste.h"
#include "servidorteste.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

ValorTipado dataHora(const char *nome, const QDateTime &valor)
{
    return {QString::fromLatin1(nome), tdpDateTime, 0, valor};
}

ValorTipado real(const char *nome, double valor)
{
    return {QString::fromLatin1(nome), tdpExtended, 0, valor};
}

// Gives the form the method calls take in their address, for example 2031-06-08.
QString dia(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

// Flags travel as the words true and false in the request address, not as 1 and 0.
QString sim(bool v)
{
    return v ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// The passenger schedulings' methods on a real orvik-server: the clone over
// a period by week days and holidays, the cancellation, the undo of a
// posting and the quote e-mailed to the scheduling's own address. The same
// suite runs on SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on
// PostgreSQL.
class TesteAgendamentos final : public QObject
{
    Q_OBJECT

public:
    explicit TesteAgendamentos(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void clonarPorDiasDaSemana_data();
    void clonarPorDiasDaSemana();
    void cancelarComMotivo();
    void desfazerLancamento_data();
    void desfazerLancamento();
    void orcamentoPorEmail();
    void orcamentoRecusadoNaoMarca();
    void destinosDoValorFixo();

private:
    qint64 novoAgendamento(const QList<ValorTipado> &mais = {});
    QVariant campo(qint64 agendamento, const char *nome);
    QList<QDateTime> copias(qint64 original, const QString &descricao);
    ClienteHttp::Resposta chamar(const char *metodo, const QStringList &argumentos);
    ClienteHttp::Resposta enviarOrcamento(qint64 agendamento);
    void contaDeOrcamento(int porta);

    // Empty means SQLite in a temporary file, "-" means skip this pass, anything else is the
    // PostgreSQL address.
    QString m_postgres;
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    std::unique_ptr<ServidorSmtpTeste> m_smtp;
    // Default options, read for the user name and password of the mail account. initTestCase
    // builds the SMTP server without options of its own; giving it others there would make the
    // account's login differ from these.
    const ServidorSmtpTeste::Opcoes m_smtpOpcoes;
    // Key of the default company, given to each new scheduling and needed again to read it back.
    qint64 m_empresa = 0;
    // Key of that company's fleet settings row, where the account for quotes is chosen.
    qint64 m_configuracao = 0;
};

qint64 TesteAgendamentos::novoAgendamento(const QList<ValorTipado> &mais)
{
    // Defaults of an open scheduling: status 0, 2 June 2031 at 07:30. The clone test counts on
    // that time, and the mail test on the address.
    QList<ValorTipado> campos{inteiro("NCHEMPRESA", m_empresa), texto("TDESCRICAO", QStringLiteral("Ana Lima")),
                              texto("TEMAIL", QStringLiteral("ana@cliente.test")),
                              dataHora("DDATA_HORA", QDateTime(QDate(2031, 6, 2), QTime(7, 30))), inteiro("NSTATUS", 0),
                              real("NVALOR", 120.0)};
    // Drops each default that the caller overrides, so no field is sent twice. With NSTATUS 2 in
    // mais, the default NSTATUS 0 is removed here and the 2 is appended below.
    for (const ValorTipado &v : mais)
        campos.removeIf([&](const ValorTipado &padrao) { return padrao.nome == v.nome; });
    return inserir(*m_servidor, delta("TBD_AgendamentoPassagerio", campos + mais));
}

QVariant TesteAgendamentos::campo(qint64 agendamento, const char *nome)
{
    // Reads back through the server's own query, which wants both the scheduling's key and its
    // company, and takes the field from the first row.
    ClienteHttp c = master(*m_servidor);
    const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_AgendamentoPassagerio.SQLCadastro"),
                                        {inteiro("CHAVE", agendamento), inteiro("EMPRESA", m_empresa)});
    return valorCampo(d, 0, QLatin1String(nome));
}

// When the copies of a scheduling fall, open and without its cancellation.
QList<QDateTime> TesteAgendamentos::copias(qint64 original, const QString &descricao)
{
    // Reads the table directly, so the server's queries cannot hide a copy. The original is left
    // out by its key and the description ties the copies to it, so a test must give each original
    // a description of its own. Rows come sorted by time, ready for comparison with a list.
    BancoDireto banco(m_servidor->banco());
    QSqlQuery q = banco.executar(QStringLiteral("SELECT DDATA_HORA FROM TAGENDAMENTO_PASSAGEIRO WHERE CHAVE <> :ORIGINAL "
                                                "AND TDESCRICAO = :DESCRICAO AND NSTATUS = 0 "
                                                "AND TMOTIVO_CANCELAMENTO IS NULL ORDER BY DDATA_HORA"),
                                 {{QStringLiteral("ORIGINAL"), original}, {QStringLiteral("DESCRICAO"), descricao}});
    QList<QDateTime> quando;
    while (q.next())
        quando.append(q.value(0).toDateTime());
    return quando;
}

// The arguments become part of the address and are matched by position, so their order must be the
// method's.
ClienteHttp::Resposta TesteAgendamentos::chamar(const char *metodo, const QStringList &argumentos)
{
    ClienteHttp c = master(*m_servidor);
    return c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/") + QLatin1String(metodo), argumentos));
}

// Sends the scheduling's key and an object with the HTML body. The address in that object is there
// as a decoy: orcamentoPorEmail checks that the mail went to the one stored in the scheduling.
ClienteHttp::Resposta TesteAgendamentos::enviarOrcamento(qint64 agendamento)
{
    ClienteHttp c = master(*m_servidor);
    // The request names another address: only the scheduling's counts.
    return c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/EnviarEmailOrcamentoViagem")),
                  parametrosPost({agendamento, QJsonObject{{QStringLiteral("html"),
                                                            QStringLiteral("<html><body>Orçamento</body></html>")},
                                                           {QStringLiteral("email"), QStringLiteral("outro@x.test")}}}));
}

// Inserts a new mail account for the given port and makes the fleet settings point to it. Each
// call adds an account and the latest one counts, so a slot that sends mail should call this first
// and not depend on an earlier slot.
void TesteAgendamentos::contaDeOrcamento(int porta)
{
    const qint64 conta = inserir(*m_servidor, delta("TBD_ContasEMail", {texto("TDESCRICAO", QStringLiteral("Orçamentos")),
                                                          texto("TEMAIL", QStringLiteral("frota@orvik.test")),
                                                          texto("TSERVIDOR_SMTP", QStringLiteral("127.0.0.1")),
                                                          inteiro("NPORTA", porta), logico("LSSL", true),
                                                          // STARTTLS required.
                                                          inteiro("NTIPO_TLS", 2),
                                                          texto("TNOME_USUARIO", m_smtpOpcoes.usuario),
                                                          texto("TSENHA_USUARIO", m_smtpOpcoes.senha)}));
    ClienteHttp c = master(*m_servidor);
    // A failed comparison here returns from this helper only; the calling slot is marked as failed
    // but continues.
    QCOMPARE(c.post(alvo("AtualizarDados", {QString::number(m_configuracao)}),
                    delta("TBD_ConfiguracoesFrota", {inteiro("NNCHCONTA_EMAIL_ORCAMENTO", conta)}))
                 .status,
             200);
}

void TesteAgendamentos::initTestCase()
{
    // Skipping here skips the other slots as well, so neither the SMTP server nor the main one is
    // started.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    // Has to exist before the main server: the path of its certificate is a start argument of that
    // server, which needs it to accept the STARTTLS connection.
    m_smtp = std::make_unique<ServidorSmtpTeste>();
    QVERIFY(m_smtp->iniciado());
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    opcoes.argumentos = {QStringLiteral("--smtp-ca"), m_smtp->arquivoCertificado()};
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("agendamentos.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    ClienteHttp c = master(*m_servidor);
    // First column of the first row; an empty answer becomes 0 and is caught by the check below.
    m_empresa = lerConsulta(c, QStringLiteral("TBD_Empresa.SQLEmpresaPadrao"), {}).linhas.value(0).value(0).toLongLong();
    m_configuracao =
        lerConsulta(c, QStringLiteral("TBD_ConfiguracoesFrota.SQLCadastro"), {inteiro("EMPRESA", m_empresa)})
            .linhas.value(0)
            .value(0)
            .toLongLong();
    QVERIFY(m_empresa > 0 && m_configuracao > 0);
    // Christmas every year; 2031-06-12 (a Thursday) that year only.
    inserir(*m_servidor, delta("TBD_Feriados", {texto("TDESCRICAO", QStringLiteral("Natal")), inteiro("NDIAFERIADO", 25),
                                   inteiro("NMESFERIADO", 12), logico("LFIXO", true)}));
    // Carries its year and LFIXO false. It falls inside the June 2031 periods of the clone test
    // and is what removes the 12th there.
    inserir(*m_servidor, delta("TBD_Feriados", {texto("TDESCRICAO", QStringLiteral("Corpus Christi")), inteiro("NDIAFERIADO", 12),
                                   inteiro("NMESFERIADO", 6), inteiro("NANOFERIADO", 2031), logico("LFIXO", false)}));
}

void TesteAgendamentos::cleanupTestCase()
{
    // Members are destroyed in reverse order of declaration, which would take the SMTP server away
    // before the main server. Resetting here ends the main server first. After a skipped start the
    // pointer is empty and this does nothing.
    m_servidor.reset();
}

void TesteAgendamentos::clonarPorDiasDaSemana_data()
{
    // 2031-06-08 is a Sunday.
    QTest::addColumn<QDate>("de");
    // Both ends of the period are included: the first row runs from the 8th to the 14th and
    // expects seven copies.
    QTest::addColumn<QDate>("ate");
    QTest::addColumn<QList<bool>>("dias");
    QTest::addColumn<bool>("excetoFeriados");
    QTest::addColumn<QList<QDate>>("criados");
    const QList<bool> todos{true, true, true, true, true, true, true};
    // The 12th is a holiday, yet it is in the list, because the flag that leaves holidays out is
    // false in this row.
    QTest::newRow("semana inteira") << QDate(2031, 6, 8) << QDate(2031, 6, 14) << todos << false
                                    << QList<QDate>{QDate(2031, 6, 8), QDate(2031, 6, 9), QDate(2031, 6, 10),
                                                    QDate(2031, 6, 11), QDate(2031, 6, 12), QDate(2031, 6, 13),
                                                    QDate(2031, 6, 14)};
    // Sunday is the first flag, Saturday the last.
    QTest::newRow("domingo e sábado") << QDate(2031, 6, 8) << QDate(2031, 6, 14)
                                      << QList<bool>{true, false, false, false, false, false, true} << false
                                      << QList<QDate>{QDate(2031, 6, 8), QDate(2031, 6, 14)};
    // The fortnight has two Thursdays, the 12th and the 19th. The 12th is the holiday of that
    // year, so only the 19th remains.
    QTest::newRow("quinta, exceto feriados") << QDate(2031, 6, 8) << QDate(2031, 6, 21)
                                             << QList<bool>{false, false, false, false, true, false, false} << true
                                             << QList<QDate>{QDate(2031, 6, 19)};
    // The 9th and 10th are a Monday and a Tuesday while only Sunday and Saturday are ticked: no
    // copies, and the call still has to answer 200 with 0.
    QTest::newRow("só dias não escolhidos") << QDate(2031, 6, 9) << QDate(2031, 6, 10)
                                            << QList<bool>{true, false, false, false, false, false, true} << false
                                            << QList<QDate>();
    // A period of a single day, with every week day ticked, so only the yearly holiday can rule it
    // out.
    QTest::newRow("só feriados") << QDate(2032, 12, 25) << QDate(2032, 12, 25) << todos << true << QList<QDate>();
}

// The copies fall on the ticked week days of the period, at the original's
// time, open and without its posting; nothing when no day qualifies.
void TesteAgendamentos::clonarPorDiasDaSemana()
{
    QFETCH(QDate, de);
    QFETCH(QDate, ate);
    QFETCH(QList<bool>, dias);
    QFETCH(bool, excetoFeriados);
    QFETCH(QList<QDate>, criados);
    // The row's name becomes the description, which keeps the copies made by one row apart from
    // those of the others. It holds accents, hence UTF-8.
    const QString descricao = QString::fromUtf8(QTest::currentDataTag());
    // The original is cancelled, with status 2 and a reason. copias only finds rows with status 0
    // and no reason, so a copy that inherited either would be missing from the result.
    const qint64 original = novoAgendamento({texto("TDESCRICAO", descricao), inteiro("NSTATUS", 2),
                                             texto("TMOTIVO_CANCELAMENTO", QStringLiteral("Desistiu"))});
    // Positional order: key, first day, last day, seven week day flags from Sunday to Saturday,
    // and last the flag for holidays.
    QStringList argumentos{QString::number(original), dia(de), dia(ate)};
    for (bool d : dias)
        argumentos.append(sim(d));
    argumentos.append(sim(excetoFeriados));
    const auto r = chamar("ClonarAgendamento", argumentos);
    QCOMPARE(r.status, 200);
    // The method's result is the number of copies created, 0 included.
    QCOMPARE(r.resultado().toInt(), int(criados.size()));
    // Expected times join each listed day with 07:30, the time novoAgendamento gave the original.
    QList<QDateTime> esperadas;
    for (const QDate &d : std::as_const(criados))
        esperadas.append(QDateTime(d, QTime(7, 30)));
    // Comparing whole lists also catches a copy too many or a duplicate day, which looking up each
    // date would not.
    QCOMPARE(copias(original, descricao), esperadas);
}

void TesteAgendamentos::cancelarComMotivo()
{
    const qint64 agendamento = novoAgendamento();
    // A reason of 101 characters is refused with 400, and the check of NSTATUS shows that the
    // scheduling stays open: the text is neither cut short nor half saved.
    const auto longo = chamar("CancelarAgendamentoViagem", {QString::number(agendamento), QString(101, u'x')});
    QCOMPARE(longo.status, 400);
    QCOMPARE(campo(agendamento, "NSTATUS").toInt(), 0);
    const auto r = chamar("CancelarAgendamentoViagem", {QString::number(agendamento), QStringLiteral("Desistiu")});
    QCOMPARE(r.resultado(), QJsonValue(true));
    // Status 2 is the cancelled state, the same one the clone test gives its original.
    QCOMPARE(campo(agendamento, "NSTATUS").toInt(), 2);
    QCOMPARE(campo(agendamento, "TMOTIVO_CANCELAMENTO").toString(), QStringLiteral("Desistiu"));
    // Already cancelled: nothing to cancel.
    QCOMPARE(chamar("CancelarAgendamentoViagem", {QString::number(agendamento), QStringLiteral("De novo")}).resultado(),
             QJsonValue(false));
}

void TesteAgendamentos::desfazerLancamento_data()
{
    QTest::addColumn<int>("statusConta");
    QTest::addColumn<bool>("desfeito");
    // The only difference between the two rows is the account's status: 1 lets the posting be
    // undone, 2 blocks it.
    QTest::newRow("conta em aberto") << 1 << true;
    QTest::newRow("conta quitada") << 2 << false;
}

// Undone, the scheduling is open again and neither its fleet entry nor the
// entry's accounts remain; a settled account keeps everything.
void TesteAgendamentos::desfazerLancamento()
{
    QFETCH(int, statusConta);
    QFETCH(bool, desfeito);
    // Builds by hand the chain that a posting leaves behind: a fleet entry, an account that names
    // the entry as its origin, and a scheduling that points to the entry.
    const qint64 lancamento =
        inserir(*m_servidor, delta("TBD_LancamentosFrota", {texto("TDESCRICAO", QStringLiteral("Ana Lima")), inteiro("NTIPO_LANCAMENTO", 1),
                                               real("NVALOR", 120.0), logico("LLANCADO_FINANCEIRO", true)}));
    // The account is tied to the entry by NTIPODOCORIGEM 3 together with NDOCORIGEM, the entry's
    // key. Without that pair the undo would have nothing to find the account by.
    const qint64 conta = inserir(*m_servidor, delta("TBD_ContaReceber", {texto("TDESCRICAO", QStringLiteral("Viagem")),
                                                           real("NVALOR", 120.0), inteiro("NSTATUS", statusConta),
                                                           inteiro("NTIPODOCORIGEM", 3),
                                                           inteiro("NDOCORIGEM", lancamento)}));
    const qint64 agendamento = novoAgendamento({inteiro("NSTATUS", 1), inteiro("NCHLANCAMENTO_FROTA", lancamento)});
    const auto r = chamar("DesfazerLancamentoAgendamento", {QString::number(agendamento)});
    // Being blocked is not an error of the request: both rows expect 200 and the answer lies in
    // the boolean result.
    QCOMPARE(r.status, 200);
    QCOMPARE(r.resultado(), QJsonValue(desfeito));
    BancoDireto banco(m_servidor->banco());
    // Counts by key in the table itself. In the blocked case entry and account must both still be
    // there, so a partial undo fails the test.
    QCOMPARE(banco.valor(QStringLiteral("SELECT COUNT(*) FROM TLANCAMENTO_FROTA WHERE CHAVE = :C"),
                         {{QStringLiteral("C"), lancamento}})
                 .toInt(),
             desfeito ? 0 : 1);
    QCOMPARE(banco.valor(QStringLiteral("SELECT COUNT(*) FROM TCONTASRECEBER WHERE CHAVE = :C"),
                         {{QStringLiteral("C"), conta}})
                 .toInt(),
             desfeito ? 0 : 1);
    QCOMPARE(campo(agendamento, "NSTATUS").toInt(), desfeito ? 0 : 1);
    // The link must be null once undone, and must remain when the account is settled.
    QCOMPARE(campo(agendamento, "NCHLANCAMENTO_FROTA").isNull(), desfeito);
}

// The quote reaches the mail server addressed to the scheduling's e-mail,
// as HTML, and only then is the scheduling stamped.
void TesteAgendamentos::orcamentoPorEmail()
{
    // Sets the account again, pointing to the listening SMTP server, so this slot does not depend
    // on which port another slot left in the settings.
    contaDeOrcamento(m_smtp->porta());
    const qint64 agendamento = novoAgendamento();
    // Conversations from earlier mails may already be recorded; the checks below count from here
    // and look only at the last one.
    const int antes = m_smtp->conversas().size();
    const auto r = enviarOrcamento(agendamento);
    QCOMPARE(r.status, 200);
    // On failure the last 600 characters of the server's log are shown, as the result itself is
    // only true or false.
    QVERIFY2(r.resultado() == QJsonValue(true), qPrintable(m_servidor->log().right(600)));
    const auto conversas = m_smtp->conversas(antes + 1);
    QCOMPARE(conversas.size(), antes + 1);
    // The recipient appears in angle brackets, as in the SMTP envelope. It is the scheduling's
    // address alone; the one from the request must not be in the list.
    QCOMPARE(conversas.constLast().destinatarios, QStringList{QStringLiteral("<ana@cliente.test>")});
    QVERIFY(conversas.constLast().mensagem.contains("text/html"));
    QCOMPARE(campo(agendamento, "LEMAIL_ORCAMENTO_ENVIADO").toInt(), 1);
    QVERIFY(!campo(agendamento, "DDT_HORA_ENVIO_EMAIL_ORCAMENTO").isNull());
}

void TesteAgendamentos::orcamentoRecusadoNaoMarca()
{
    // A port nothing listens on: the delivery is refused at once.
    int porta = 0;
    {
        // Exists only to obtain a port number. It is destroyed at the end of the block, so the
        // port is closed again before the account is pointed at it.
        const ServidorSmtpTeste fechado;
        porta = fechado.porta();
    }
    contaDeOrcamento(porta);
    const qint64 agendamento = novoAgendamento();
    const auto r = enviarOrcamento(agendamento);
    // A delivery that fails still answers 200, with false as the result, and the scheduling keeps
    // its flag at 0 and no sending time.
    QCOMPARE(r.status, 200);
    QCOMPARE(r.resultado(), QJsonValue(false));
    QCOMPARE(campo(agendamento, "LEMAIL_ORCAMENTO_ENVIADO").toInt(), 0);
    QVERIFY(campo(agendamento, "DDT_HORA_ENVIO_EMAIL_ORCAMENTO").isNull());
}

// A fixed-value scheduling shows the fixed-value destinations named in its
// addresses; other kinds and other schedulings show none.
void TesteAgendamentos::destinosDoValorFixo()
{
    // The first two destinations have NTIPO_VALOR 2 and the third has 0. All three names occur in
    // the addresses below, so the kind is what must leave "Shopping" out.
    for (const auto &[descricao, tipo] : QList<std::pair<QString, int>>{{QStringLiteral("Aeroporto"), 2},
                                                                       {QStringLiteral("Rodoviária"), 2},
                                                                       {QStringLiteral("Shopping"), 0}})
        inserir(*m_servidor, delta("TBD_DestinosValorFixo", {texto("TDESCRICAO", descricao), inteiro("NTIPO_VALOR", tipo),
                                                real("NVALOR_FIXO", 50.0)}));
    // A name may be only part of the address, and case does not count: "Rodoviária Central"
    // contains one destination, and "aeroporto" in small letters must match "Aeroporto".
    const QList<ValorTipado> enderecos{texto("TLOGRADOURO_BUSCAR", QStringLiteral("Rodoviária Central")),
                                       texto("TLOGRADOURO_DESTINO", QStringLiteral("aeroporto, terminal 2 - Shopping"))};
    // The list type is spelled out because a bare braced list cannot be an operand of the plus
    // sign.
    const qint64 fixo = novoAgendamento(QList<ValorTipado>{logico("LVALOR_FIXO", true)} + enderecos);
    // Same addresses without LVALOR_FIXO, so an empty answer for this one can only come from the
    // missing flag.
    const qint64 livre = novoAgendamento(enderecos);
    ClienteHttp c = master(*m_servidor);
    const auto destinos = [&](qint64 agendamento) {
        const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_AgendamentoPassagerio.SQLDestinosValorFixo"),
                                            {inteiro("AGENDAMENTO", agendamento)});
        QStringList nomes;
        for (int i = 0; i < d.linhas.size(); ++i)
            nomes.append(valorCampo(d, i, QStringLiteral("TDESCRICAO_DESTINO")).toString());
        return nomes;
    };
    // The order is part of the check: "Aeroporto" comes first although it stands in the
    // destination address and the other in the pick-up one.
    QCOMPARE(destinos(fixo), (QStringList{QStringLiteral("Aeroporto"), QStringLiteral("Rodoviária")}));
    QCOMPARE(destinos(livre), QStringList());
    // The complement an address picks is read by its key.
    const qint64 complemento = inserir(*m_servidor, delta("TBD_ComplementosEnderecos", {texto("TDESCRICAO", QStringLiteral("Bloco B"))}));
    const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_ComplementosEnderecos.SQLDescricaoComplemento"),
                                        {inteiro("COMPLEMENTO", complemento)});
    QCOMPARE(valorCampo(d, 0, QStringLiteral("TDESCRICAO")).toString(), QStringLiteral("Bloco B"));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Failures of both passes are added and returned as the exit code; zero means that neither
    // pass failed.
    int falhas = 0;
    {
        // Braces keep this from being read as a function declaration. The block ends the SQLite
        // pass, its folder included, before the other suite is created.
        TesteAgendamentos sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // With no address set, "-" makes initTestCase report the pass as skipped.
    TesteAgendamentos postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_agendamentospassageiros.moc"
