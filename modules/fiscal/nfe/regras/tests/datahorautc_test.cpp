/*
 * Checks how UTC offsets are chosen and written, together with the daylight-saving dates, the
 * time-zone settings and the movable feasts. The functions under test read two process-wide
 * objects, ambienteDFe() and TimeZoneConf(); init() saves both and fixes the machine's offset, and
 * cleanup() restores them, so a test may change either freely. Tests that go through GetUTC set
 * the detection mode first, since the mode decides whether state, machine or stored text answers.
 * Rows that depend on historical rules are skipped where the system has no time-zone database.
 */
#include "ambientedfe.h"
#include "calendariodfe.h"
#include "datahorautc.h"
#include "fusohorariouf.h"

#include <QScopeGuard>
#include <QTest>
#include <QTimeZone>

#include <stdexcept>

namespace {

// Builds a local time, whose spec should not matter to the functions tested. The default of midday
// keeps a date clear of the clock changes around midnight.
QDateTime at(int ano, int mes, int dia, int hora = 12, int minuto = 0, int segundo = 0)
{
    return QDateTime(QDate(ano, mes, dia), QTime(hora, minuto, segundo));
}

QString offsetText(int segundos)
{
    // The sign is taken off before dividing, so hours and minutes both stay positive: -34200
    // seconds are 570 minutes, giving 9 and 30, and the text "-09:30".
    const int minutos = qAbs(segundos) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(QChar(segundos < 0 ? u'-' : u'+'))
        .arg(minutos / 60, 2, 10, QLatin1Char('0'))
        .arg(minutos % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// Qt Test calls init() and cleanup() around each test, and around each row of a table-driven one,
// so no row sees the settings of the one before.
class DataHoraUtcTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dateTimeTodh();
    void regrasUFSeguemBaseDeFusos_data();
    void regrasUFSeguemBaseDeFusos();
    void horarioDeVeraoNosLimites_data();
    void horarioDeVeraoNosLimites();
    void inicioEFimDoHorarioDeVerao_data();
    void inicioEFimDoHorarioDeVerao();
    void utcSistema_data();
    void utcSistema();
    void modoManualRespondeTexto();
    void setTimeZone_data();
    void setTimeZone();
    void setTimeZoneForaDoModoManual();
    void setModoDeteccao();
    void assign();
    void pascoa_data();
    void pascoa();
    void carnavalETerceiroDomingo();

private:
    // The shared environment as it was before the current row, including its replaceable
    // functions.
    AmbienteDFe m_ambienteSalvo;
    // The shared time-zone settings before the current row, filled and written back through
    // Assign().
    TTimeZoneConf m_confSalva;
};

void DataHoraUtcTest::init()
{
    m_ambienteSalvo = ambienteDFe();
    m_confSalva.Assign(TimeZoneConf());
    // A fixed machine offset makes the results independent of the computer running the tests; the
    // blank row of setTimeZone_data() relies on this -03:00.
    ambienteDFe().deslocamentoUtcSistema = [] { return -3 * 3600; };
}

void DataHoraUtcTest::cleanup()
{
    // Also drops the offset function that a test may have installed in place of the one from
    // init().
    ambienteDFe() = m_ambienteSalvo;
    TimeZoneConf().Assign(m_confSalva);
}

void DataHoraUtcTest::dateTimeTodh()
{
    // The 250 milliseconds are cut off, not rounded or written.
    QCOMPARE(DateTimeTodh(QDateTime(QDate(2018, 3, 5), QTime(9, 7, 3, 250))),
             QStringLiteral("2018-03-05T09:07:03"));
    // The year is padded to four digits.
    QCOMPARE(DateTimeTodh(QDateTime(QDate(987, 1, 2), QTime(0, 0))),
             QStringLiteral("0987-01-02T00:00:00"));
    // An invalid date gives an empty text instead of a failure.
    QCOMPARE(DateTimeTodh(QDateTime()), QString());
}

void DataHoraUtcTest::regrasUFSeguemBaseDeFusos_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QDateTime>("dataHora");
    // The zone used to confirm the expected text; empty where the answer does not come from a
    // state's zone.
    QTest::addColumn<QString>("zona");
    QTest::addColumn<QString>("esperado");

    // Brasília time, with daylight-saving time until the 2018/2019 summer.
    QTest::newRow("SP summer 2018") << "SP" << at(2018, 1, 15) << "America/Sao_Paulo" << "-02:00";
    // Same state and year as the row before, but after the February change, so the date and not
    // only the state must decide.
    QTest::newRow("SP March 2018") << "SP" << at(2018, 3, 15) << "America/Sao_Paulo" << "-03:00";
    // The 2018 start moved from the third Sunday of October to 4 November.
    QTest::newRow("SP 25 Oct 2018") << "SP" << at(2018, 10, 25) << "America/Sao_Paulo" << "-03:00";
    // Together with the row before, this brackets the start of 4 November 2018.
    QTest::newRow("SP 10 Nov 2018") << "SP" << at(2018, 11, 10) << "America/Sao_Paulo" << "-02:00";
    QTest::newRow("RS summer 2019") << "RS" << at(2019, 1, 15) << "America/Sao_Paulo" << "-02:00";
    // No daylight-saving time since 2019.
    QTest::newRow("SP 10 Nov 2019") << "SP" << at(2019, 11, 10) << "America/Sao_Paulo" << "-03:00";
    QTest::newRow("SP summer 2020") << "SP" << at(2020, 1, 15) << "America/Sao_Paulo" << "-03:00";
    QTest::newRow("GO summer 2018") << "GO" << at(2018, 1, 15) << "America/Sao_Paulo" << "-02:00";
    // Before 2008 each year's start was decreed: 2007's began on 14 October.
    QTest::newRow("SP 15 Oct 2007") << "SP" << at(2007, 10, 15) << "America/Sao_Paulo" << "-02:00";
    QTest::newRow("MG summer 2005") << "MG" << at(2005, 1, 15) << "America/Sao_Paulo" << "-02:00";
    // "90", "91" and no state stand for the Federal District.
    QTest::newRow("91 summer 2019") << "91" << at(2019, 1, 15) << "America/Sao_Paulo" << "-02:00";
    // Without daylight-saving time in 2024, the national code gives the standard offset.
    QTest::newRow("90 summer 2024") << "90" << at(2024, 1, 15) << "America/Sao_Paulo" << "-03:00";
    QTest::newRow("empty summer 2019") << "" << at(2019, 1, 15) << "America/Sao_Paulo" << "-02:00";
    // The UTC-4 states with daylight-saving time.
    QTest::newRow("MT summer 2018") << "MT" << at(2018, 1, 15) << "America/Cuiaba" << "-03:00";
    QTest::newRow("MT summer 2020") << "MT" << at(2020, 1, 15) << "America/Cuiaba" << "-04:00";
    // Mato Grosso has to be read from its own zone: in that summer it differed from what a rule of
    // "Brasília minus one hour" would give.
    QTest::newRow("MT summer 2004, none kept")
        << "MT" << at(2004, 1, 15) << "America/Cuiaba" << "-04:00";
    QTest::newRow("MS summer 2018")
        << "MS" << at(2018, 1, 15) << "America/Campo_Grande" << "-03:00";
    // The UTC-4 states without it.
    QTest::newRow("AM summer 2018") << "AM" << at(2018, 1, 15) << "America/Manaus" << "-04:00";
    QTest::newRow("RR summer 2018") << "RR" << at(2018, 1, 15) << "America/Boa_Vista" << "-04:00";
    QTest::newRow("RO summer 2018") << "RO" << at(2018, 1, 15) << "America/Porto_Velho" << "-04:00";
    // Acre: UTC-5, but UTC-4 from 2008 to 2013.
    QTest::newRow("AC 2018") << "AC" << at(2018, 1, 15) << "America/Rio_Branco" << "-05:00";
    // One fixed offset for the state would fail either this row or its neighbours.
    QTest::newRow("AC 2010") << "AC" << at(2010, 1, 15) << "America/Rio_Branco" << "-04:00";
    QTest::newRow("AC mid 2020") << "AC" << at(2020, 7, 1) << "America/Rio_Branco" << "-05:00";
    // The UTC-3 states without it, save single summers: Bahia 2011/2012 and
    // Tocantins 2012/2013.
    QTest::newRow("PE summer 2018") << "PE" << at(2018, 1, 15) << "America/Recife" << "-03:00";
    QTest::newRow("CE summer 2018") << "CE" << at(2018, 1, 15) << "America/Fortaleza" << "-03:00";
    QTest::newRow("PA summer 2018") << "PA" << at(2018, 1, 15) << "America/Belem" << "-03:00";
    QTest::newRow("SE summer 2018") << "SE" << at(2018, 1, 15) << "America/Maceio" << "-03:00";
    // This row and the next differ by one year only, so a rule by state alone cannot satisfy both.
    QTest::newRow("BA summer 2012") << "BA" << at(2012, 1, 15) << "America/Bahia" << "-02:00";
    QTest::newRow("BA summer 2013") << "BA" << at(2013, 1, 15) << "America/Bahia" << "-03:00";
    QTest::newRow("TO summer 2013") << "TO" << at(2013, 1, 15) << "America/Araguaina" << "-02:00";
    QTest::newRow("TO summer 2014") << "TO" << at(2014, 1, 15) << "America/Araguaina" << "-03:00";
    // Abroad and unknown texts keep Brasília's standard offset.
    QTest::newRow("EX") << "EX" << at(2018, 1, 15) << "" << "-03:00";
    // The state lookup is case-sensitive, so "sp" counts as unknown: it gets -03:00 in January
    // 2018, when "SP" gets -02:00.
    QTest::newRow("lower-case sp") << "sp" << at(2018, 1, 15) << "" << "-03:00";
}

void DataHoraUtcTest::regrasUFSeguemBaseDeFusos()
{
    QFETCH(QString, uf);
    QFETCH(QDateTime, dataHora);
    QFETCH(QString, zona);
    QFETCH(QString, esperado);

    // Rows without a zone do not depend on the database, so they run on every system.
    if (!zona.isEmpty()) {
        const QTimeZone fuso(zona.toLatin1());
        // Skipped because deslocamentoUtcUF would then answer with standard hours, and the summer
        // rows could not match.
        if (!fuso.isValid())
            QSKIP("The system has no time-zone database");
        // The expected text is what the database itself answers.
        QCOMPARE(offsetText(fuso.offsetFromUtc(
                     QDateTime(dataHora.date(), dataHora.time(), fuso))),
                 esperado);
    }

    // Needed before GetUTC: in the other modes the state and the date would not decide the answer.
    TimeZoneConf().SetModoDeteccao(tzRegrasUF);
    // The comparison above verified the expectation itself, so a mismatch here points at the
    // mapping from state to zone or at the formatting.
    QCOMPARE(GetUTC(uf, dataHora), esperado);
}

void DataHoraUtcTest::horarioDeVeraoNosLimites_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<QDateTime>("dataHora");
    QTest::addColumn<bool>("verao");

    // The 2017/2018 period ran from 15 October 2017 00:00 (the clocks jumped
    // to 01:00) to 18 February 2018 00:00 (back to 17 February 23:00).
    QTest::newRow("eve of the start") << "SP" << at(2017, 10, 14, 23, 59, 59) << false;
    // Midnight to 01:00 did not exist on that day's clocks; a time inside the gap counts as
    // summer.
    QTest::newRow("first Sunday from midnight") << "SP" << at(2017, 10, 15, 0, 0) << true;
    QTest::newRow("first Sunday morning") << "SP" << at(2017, 10, 15, 1, 30) << true;
    // 22:00 is chosen because the hour from 23:00 occurred twice that night and would be
    // ambiguous.
    QTest::newRow("last evening") << "SP" << at(2018, 2, 17, 22, 0) << true;
    QTest::newRow("one second after the end") << "SP" << at(2018, 2, 18, 0, 0, 1) << false;
    QTest::newRow("state without it") << "AM" << at(2018, 1, 15) << false;
    // An empty state is false here, although GetUTC treats it as the Federal District.
    QTest::newRow("no state") << "" << at(2018, 1, 15) << false;
    QTest::newRow("abroad") << "EX" << at(2018, 1, 15) << false;
}

void DataHoraUtcTest::horarioDeVeraoNosLimites()
{
    QFETCH(QString, uf);
    QFETCH(QDateTime, dataHora);
    QFETCH(bool, verao);

    // Without the database IsHorarioDeVerao answers false for each state, which would fail the
    // rows that expect true. One zone is enough to tell whether the database is there.
    if (!QTimeZone("America/Sao_Paulo").isValid())
        QSKIP("The system has no time-zone database");
    QCOMPARE(IsHorarioDeVerao(uf, dataHora), verao);
}

void DataHoraUtcTest::inicioEFimDoHorarioDeVerao_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");

    // Within a calendar year the end comes before the start, because the period spans the new
    // year. The end is one week after the third Sunday, 19 February, which was carnival Sunday.
    QTest::newRow("2012, end after carnival Sunday")
        << 2012 << QDate(2012, 10, 21) << QDate(2012, 2, 26);
    QTest::newRow("2017") << 2017 << QDate(2017, 10, 15) << QDate(2017, 2, 19);
    // The clocks went back to 23:00 on 17 February, yet the end is dated the 18th, the date
    // reached before they were turned.
    QTest::newRow("2018, start in November") << 2018 << QDate(2018, 11, 4) << QDate(2018, 2, 18);
    // A default QDate is invalid and equals the invalid date returned when no transition of that
    // kind is found.
    QTest::newRow("2019, last end and no start") << 2019 << QDate() << QDate(2019, 2, 17);
    QTest::newRow("2020, none") << 2020 << QDate() << QDate();
}

void DataHoraUtcTest::inicioEFimDoHorarioDeVerao()
{
    QFETCH(int, ano);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);

    if (!QTimeZone("America/Sao_Paulo").isValid())
        QSKIP("The system has no time-zone database");
    QCOMPARE(GetInicioDoHorarioDeVerao(ano), inicio);
    QCOMPARE(GetFimDoHorarioDeVerao(ano), fim);
}

void DataHoraUtcTest::utcSistema_data()
{
    QTest::addColumn<int>("segundos");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("Brasília") << -3 * 3600 << "-03:00";
    QTest::newRow("Acre") << -5 * 3600 << "-05:00";
    QTest::newRow("Greenwich") << 0 << "+00:00";
    // 19800 seconds are 330 minutes, or 5 hours and 30 minutes; a formatter that wrote whole hours
    // would fail here.
    QTest::newRow("India") << 5 * 3600 + 1800 << "+05:30";
    // Negative with a half hour: the sign must appear once, in front, and the minutes must not
    // turn negative.
    QTest::newRow("Marquesas") << -(9 * 3600 + 1800) << "-09:30";
}

void DataHoraUtcTest::utcSistema()
{
    QFETCH(int, segundos);
    QFETCH(QString, esperado);

    // The value is captured by copy, and this function replaces the -03:00 installed by init().
    ambienteDFe().deslocamentoUtcSistema = [segundos] { return segundos; };
    QCOMPARE(GetUTCSistema(), esperado);
    TimeZoneConf().SetModoDeteccao(tzSistema);
    // In system mode the state is ignored: by its own rules AM would give "-04:00" in each row.
    QCOMPARE(GetUTC(QStringLiteral("AM"), at(2018, 1, 15)), esperado);
}

void DataHoraUtcTest::modoManualRespondeTexto()
{
    TimeZoneConf().SetModoDeteccao(tzManual);
    // The mode has to be manual already, because SetTimeZone ignores its text in the other modes.
    TimeZoneConf().SetTimeZone(QStringLiteral("-04:00"));
    // By the state rules SP would be at "-02:00" on this date, so the stored text is clearly what
    // answers.
    QCOMPARE(GetUTC(QStringLiteral("SP"), at(2018, 1, 15)), QStringLiteral("-04:00"));
}

void DataHoraUtcTest::setTimeZone_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("erro");
    QTest::addColumn<QString>("guardado");

    // The messages are compared word for word, so rewording one in the settings class breaks these
    // rows.
    const QString tamanho = QStringLiteral("Tamanho de TimeZone deve ser 6. Ex: -03:00");
    const QString primeiro = QStringLiteral("Primeiro caractere deve ser \"+,-\". Ex: -03:00");
    const QString quarto = QStringLiteral("Quarto caractere deve ser \":\". Ex: -03:00");
    const QString hora = QStringLiteral("Hora deve estar entre -11 a +14. Ex: -03:00");
    const QString minuto = QStringLiteral("Minuto deve estar entre 0 a 59. Ex: -03:00");
    // The value that setTimeZone() stores first, and which a refused text must leave in place.
    const QString anterior = QStringLiteral("-02:00");

    QTest::newRow("-03:00") << "-03:00" << "" << "-03:00";
    QTest::newRow("+14:00") << "+14:00" << "" << "+14:00";
    QTest::newRow("+05:45") << "+05:45" << "" << "+05:45";
    // Three blanks are not six characters, yet they pass: a blank text is replaced by the
    // machine's offset before the format is checked.
    QTest::newRow("blank gives the machine's") << "   " << "" << "-03:00";
    QTest::newRow("without colon") << "-0300" << tamanho << anterior;
    // Seven characters: the text is not trimmed before it is measured.
    QTest::newRow("padded") << " -03:00" << tamanho << anterior;
    QTest::newRow("no sign") << "003:00" << primeiro << anterior;
    QTest::newRow("hyphen in fourth place") << "-03-00" << quarto << anterior;
    QTest::newRow("hours 15") << "+15:00" << hora << anterior;
    QTest::newRow("hours in letters") << "-ab:00" << hora << anterior;
    // Six characters with sign and colon in place, and "-1" would convert to a number within the
    // range; it is refused because both hour characters must be digits.
    QTest::newRow("signed hour digits") << "+-1:00" << hora << anterior;
    QTest::newRow("minutes 60") << "-03:60" << minuto << anterior;
    QTest::newRow("minutes in letters") << "-03:xy" << minuto << anterior;
}

void DataHoraUtcTest::setTimeZone()
{
    QFETCH(QString, valor);
    QFETCH(QString, erro);
    QFETCH(QString, guardado);

    // A separate object, so the shared settings play no part.
    TTimeZoneConf conf;
    conf.SetModoDeteccao(tzManual);
    conf.SetTimeZone(QStringLiteral("-02:00"));
    try {
        conf.SetTimeZone(valor);
        // Reached when nothing was thrown, which is right only for rows without an expected
        // message.
        QVERIFY2(erro.isEmpty(), "expected a failure");
    } catch (const std::invalid_argument &e) {
        // A row that expects success fails here if something is thrown, since its expected message
        // is empty.
        QCOMPARE(QString::fromUtf8(e.what()), erro);
    }
    // Checked on both paths: the new text after success, the previous one after a failure.
    QCOMPARE(conf.TimeZoneStr(), guardado);
}

void DataHoraUtcTest::setTimeZoneForaDoModoManual()
{
    TTimeZoneConf conf;
    // A new object starts in system mode with no stored text, which is why the next call has no
    // effect.
    QCOMPARE(conf.ModoDeteccao(), tzSistema);
    conf.SetTimeZone(QStringLiteral("-04:00"));
    QCOMPARE(conf.TimeZoneStr(), QString());
    // Not even checked outside manual mode.
    conf.SetTimeZone(QStringLiteral("nonsense"));
    QCOMPARE(conf.TimeZoneStr(), QString());
}

void DataHoraUtcTest::setModoDeteccao()
{
    // -04:00 differs from the -03:00 of init(), so the next check shows that the text came from
    // this function.
    ambienteDFe().deslocamentoUtcSistema = [] { return -4 * 3600; };
    TTimeZoneConf conf;
    conf.SetModoDeteccao(tzManual);
    // Entering manual mode without a stored text takes over the machine's offset.
    QCOMPARE(conf.TimeZoneStr(), QStringLiteral("-04:00"));
    conf.SetTimeZone(QStringLiteral("-05:00"));
    // Choosing the mode that is already set must not overwrite the text with the machine's offset
    // again.
    conf.SetModoDeteccao(tzManual);
    QCOMPARE(conf.TimeZoneStr(), QStringLiteral("-05:00"));
    conf.SetModoDeteccao(tzRegrasUF);
    QCOMPARE(conf.ModoDeteccao(), tzRegrasUF);
    // Leaving manual mode clears the text, so a later return to it would not bring back "-05:00".
    QCOMPARE(conf.TimeZoneStr(), QString());
}

void DataHoraUtcTest::assign()
{
    TTimeZoneConf origem;
    // The mode goes first, or the text on the next line would be ignored.
    origem.SetModoDeteccao(tzManual);
    origem.SetTimeZone(QStringLiteral("+01:00"));

    TimeZoneConf().Assign(origem);
    QCOMPARE(TimeZoneConf().ModoDeteccao(), tzManual);
    QCOMPARE(TimeZoneConf().TimeZoneStr(), QStringLiteral("+01:00"));
    // The copy reaches the shared object that GetUTC reads: SP answers with the text and not with
    // its own rules.
    QCOMPARE(GetUTC(QStringLiteral("SP"), at(2018, 1, 15)), QStringLiteral("+01:00"));
}

void DataHoraUtcTest::pascoa_data()
{
    QTest::addColumn<int>("ano");
    QTest::addColumn<QDate>("pascoa");

    // The expected dates are fixed calendar facts and not recomputed here, so an error in the rule
    // cannot hide in the test.
    QTest::newRow("2018") << 2018 << QDate(2018, 4, 1);
    QTest::newRow("2019") << 2019 << QDate(2019, 4, 21);
    // Years a short Gauss rule gets a week late.
    QTest::newRow("1954") << 1954 << QDate(1954, 4, 18);
    QTest::newRow("1981") << 1981 << QDate(1981, 4, 19);
    QTest::newRow("2049") << 2049 << QDate(2049, 4, 18);
    QTest::newRow("2076") << 2076 << QDate(2076, 4, 19);
    // Outside the 1900-2099 range of the short rule.
    QTest::newRow("1818 earliest date") << 1818 << QDate(1818, 3, 22);
    QTest::newRow("1886 latest date") << 1886 << QDate(1886, 4, 25);
    QTest::newRow("2160") << 2160 << QDate(2160, 3, 23);
    QTest::newRow("2000") << 2000 << QDate(2000, 4, 23);
    QTest::newRow("2008") << 2008 << QDate(2008, 3, 23);
    // 25 April is the last date on which Easter can fall, as in 1886.
    QTest::newRow("2038 latest date") << 2038 << QDate(2038, 4, 25);
}

void DataHoraUtcTest::pascoa()
{
    QFETCH(int, ano);
    QFETCH(QDate, pascoa);
    QCOMPARE(GetDataDaPascoa(ano), pascoa);
}

void DataHoraUtcTest::carnavalETerceiroDomingo()
{
    // Carnival Tuesday is 47 days before Easter: 1 April 2018 less 47 days is 13 February.
    QCOMPARE(GetDataDoCarnaval(2018), QDate(2018, 2, 13));
    // The count crosses 29 February here: from Easter, 8 April 2012, back to 21 February.
    QCOMPARE(GetDataDoCarnaval(2012), QDate(2012, 2, 21));
    QCOMPARE(GetTerceiroDomingoDoMes(2017, 10), QDate(2017, 10, 15));
    // That February began on a Thursday, so its Sundays were the 4th, 11th and 18th.
    QCOMPARE(GetTerceiroDomingoDoMes(2018, 2), QDate(2018, 2, 18));
    // A month that starts on a Sunday.
    QCOMPARE(GetTerceiroDomingoDoMes(2012, 1), QDate(2012, 1, 15));
}

// Starts without a GUI; the moc file included after it supplies the meta-object of the class
// above.
QTEST_GUILESS_MAIN(DataHoraUtcTest)
#include "datahorautc_test.moc"
