/*
 * Checks four client-side functions with tables of inputs and expected results, needing neither a
 * server nor a window. Slots ending in _data supply the rows for the slot of the same name, which
 * runs once per row. The period rules are tested twice: by exact dates for chosen months, and by a
 * walk over consecutive months that looks for gaps and overlaps.
 */
#include "bancohoras.h"
#include "marcacoesplanilha.h"
#include "periodoponto.h"
#include "textoarquivo.h"

#include <QtTest>

// The time sheet's rules kept on the client: the period of a month, the
// hour-bank line, the text of an uploaded file and the day of the marks
// taken from a trip sheet.
class TstRegrasPonto final : public QObject
{
    Q_OBJECT

private slots:
    void periodoDoMes_data();
    void periodoDoMes();
    void periodosContiguos_data();
    void periodosContiguos();
    void bancoHoras_data();
    void bancoHoras();
    void textoDoArquivo_data();
    void textoDoArquivo();
    void marcacoesAtravessandoMeiaNoite_data();
    void marcacoesAtravessandoMeiaNoite();
};

void TstRegrasPonto::periodoDoMes_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<int>("diaInicio");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");
    QTest::newRow("dia 1, mês civil") << QDate(2024, 2, 1) << 1 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
    // The period is named after the month it starts in: December with start day 21 runs from 21
    // December to 20 January of the next year.
    QTest::newRow("dia 21, dezembro") << QDate(2024, 12, 1) << 21 << QDate(2024, 12, 21) << QDate(2025, 1, 20);
    QTest::newRow("dia 21, março") << QDate(2024, 3, 1) << 21 << QDate(2024, 3, 21) << QDate(2024, 4, 20);
    // A start day past the month's end starts on its last day; the period
    // ends the day before the next one starts.
    QTest::newRow("dia 29, janeiro") << QDate(2023, 1, 1) << 29 << QDate(2023, 1, 29) << QDate(2023, 2, 27);
    // February 2023 has 28 days, so day 29 becomes the 28th. The March period starts on the 29th,
    // which puts this end on 28 March.
    QTest::newRow("dia 29, fevereiro") << QDate(2023, 2, 1) << 29 << QDate(2023, 2, 28) << QDate(2023, 3, 28);
    QTest::newRow("dia 29, fevereiro bissexto") << QDate(2024, 2, 1) << 29 << QDate(2024, 2, 29) << QDate(2024, 3, 28);
    QTest::newRow("dia 31, dezembro") << QDate(2024, 12, 1) << 31 << QDate(2024, 12, 31) << QDate(2025, 1, 30);
    // The end is shortened by the next month: February 2025 starts its period on the 28th, so
    // January's ends on the 27th.
    QTest::newRow("dia 31, janeiro") << QDate(2025, 1, 1) << 31 << QDate(2025, 1, 31) << QDate(2025, 2, 27);
    QTest::newRow("dia 31, fevereiro") << QDate(2025, 2, 1) << 31 << QDate(2025, 2, 28) << QDate(2025, 3, 30);
    // A start day of 0 gives the same period as day 1, the calendar month.
    QTest::newRow("sem configuração") << QDate(2024, 2, 1) << 0 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
}

void TstRegrasPonto::periodoDoMes()
{
    QFETCH(QDate, mes);
    QFETCH(int, diaInicio);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    const PeriodoPonto periodo = PeriodoDoMes(mes, diaInicio);
    QCOMPARE(periodo.inicio, inicio);
    QCOMPARE(periodo.fim, fim);
}

void TstRegrasPonto::periodosContiguos_data()
{
    QTest::addColumn<int>("diaInicio");
    // Days 29, 30 and 31 are the ones missing from some months, where a start day has to be moved
    // back.
    for (int dia : {1, 21, 29, 30, 31})
        QTest::newRow(qPrintable(QStringLiteral("dia %1").arg(dia))) << dia;
}

// Over two years, every day belongs to exactly one period.
void TstRegrasPonto::periodosContiguos()
{
    QFETCH(int, diaInicio);
    // Begins one month before the loop, so that December 2023 already has a predecessor to compare
    // with.
    PeriodoPonto anterior = PeriodoDoMes(QDate(2023, 11, 1), diaInicio);
    // `mes` stays on the first of the month, so addMonths never has to shorten a date. The 24
    // months include a leap February (2024) and a common one (2025).
    for (QDate mes(2023, 12, 1); mes < QDate(2025, 12, 1); mes = mes.addMonths(1)) {
        const PeriodoPonto periodo = PeriodoDoMes(mes, diaInicio);
        QCOMPARE(periodo.inicio, anterior.fim.addDays(1));
        QVERIFY(periodo.inicio <= periodo.fim);
        anterior = periodo;
    }
}

void TstRegrasPonto::bancoHoras_data()
{
    QTest::addColumn<double>("saldo");
    QTest::addColumn<double>("movimento");
    QTest::addColumn<QString>("texto");
    // Times are fractions of a day, so 2.5 hours is 2.5 / 24 and prints as 02:30.
    const double hora = 1.0 / 24;
    QTest::newRow("sem saldo anterior") << 0.0 << 2.5 * hora << "Banco de horas = 02:30";
    // 0.000001 of a day is under a tenth of a second. It rounds to 00:00, and the previous balance
    // is then left out of the text.
    QTest::newRow("saldo que arredonda a zero") << 0.000001 << hora << "Banco de horas = 01:00";
    QTest::newRow("com saldo anterior") << 10 * hora << 2.5 * hora
                                        << "Banco de horas = 10:00 (saldo anterior) + 02:30 = 12:30";
    // 1 hour minus 3.25 hours is -2.25 hours, written -02:15: the sign stands in front and the
    // minutes count away from zero.
    QTest::newRow("movimento negativo") << 1 * hora << -3.25 * hora
                                        << "Banco de horas = 01:00 (saldo anterior) + -03:15 = -02:15";
    QTest::newRow("saldo negativo") << -1.5 * hora << 0.0
                                    << "Banco de horas = -01:30 (saldo anterior) + 00:00 = -01:30";
}

void TstRegrasPonto::bancoHoras()
{
    QFETCH(double, saldo);
    QFETCH(double, movimento);
    QFETCH(QString, texto);
    QCOMPARE(TextoBancoHoras(saldo, movimento), texto);
}

void TstRegrasPonto::textoDoArquivo_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("texto");
    const QString esperado = QStringLiteral("Jo\u00e3o\r\nA\u00e7\u00facar\r\n");
    // The literal is split before "car" because the letters c and a are hexadecimal digits and
    // would be taken into the \xBA escape.
    QTest::newRow("UTF-8 com marca") << QByteArray("\xEF\xBB\xBFJo\xC3\xA3o\nA\xC3\xA7\xC3\xBA" "car\n") << esperado;
    // The length is given because the text holds zero bytes, at which the constructor would
    // otherwise stop: 2 bytes of mark plus 11 characters of 2 bytes make 24.
    QTest::newRow("UTF-16 LE com marca")
        << QByteArray("\xFF\xFEJ\0o\0\xE3\0o\0\n\0A\0\xE7\0\xFA\0c\0a\0r\0", 24) << esperado;
    QTest::newRow("UTF-16 BE com marca")
        << QByteArray("\xFE\xFF\0J\0o\0\xE3\0o\0\r\0\n\0A\0\xE7\0\xFA\0c\0a\0r", 26) << esperado;
    QTest::newRow("Windows-1252, CR LF") << QByteArray("Jo\xE3o\r\nA\xE7\xFA" "car\r\n") << esperado;
    QTest::newRow("Windows-1252, euro") << QByteArray("\x80 1,00") << QStringLiteral("\u20ac 1,00\r\n");
    QTest::newRow("byte sem caractere") << QByteArray("a\x81" "b") << QStringLiteral("a\ufffdb\r\n");
    // No bytes means no lines, so not even a CR LF comes out.
    QTest::newRow("vazio") << QByteArray() << QString();
}

void TstRegrasPonto::textoDoArquivo()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, texto);
    QCOMPARE(TextoDoArquivo(bytes), texto);
}

void TstRegrasPonto::marcacoesAtravessandoMeiaNoite_data()
{
    QTest::addColumn<QList<QTime>>("horas");
    // Days to add to the base date for each mark, in the same order as the times.
    QTest::addColumn<QList<int>>("dias");
    const auto h = [](int hora, int minuto) { return QTime(hora, minuto); };
    QTest::newRow("dia comum") << QList<QTime>{h(8, 0), h(12, 0), h(13, 0), h(17, 0)} << QList<int>{0, 0, 0, 0};
    // 02:00 is earlier than the 23:00 before it, so it belongs to the next day and gets offset 1.
    QTest::newRow("saída depois da meia-noite") << QList<QTime>{h(18, 0), h(22, 0), h(23, 0), h(2, 0)}
                                                << QList<int>{0, 0, 0, 1};
    // Crossing at the interval carries the next day to the exit.
    QTest::newRow("intervalo depois da meia-noite") << QList<QTime>{h(20, 0), h(0, 30), h(1, 0), h(5, 0)}
                                                    << QList<int>{0, 1, 1, 1};
    QTest::newRow("duas marcações") << QList<QTime>{h(22, 0), h(6, 0)} << QList<int>{0, 1};
}

void TstRegrasPonto::marcacoesAtravessandoMeiaNoite()
{
    QFETCH(QList<QTime>, horas);
    QFETCH(QList<int>, dias);
    // On the last day of the year a crossing mark must also change month and year, to 1 January
    // 2025.
    const QDate dia(2024, 12, 31);
    const QList<QDateTime> instantes = InstantesDasMarcacoes(dia, horas);
    // Checked before the loop, which indexes both lists with the same `i`.
    QCOMPARE(instantes.size(), horas.size());
    for (qsizetype i = 0; i < horas.size(); ++i)
        QCOMPARE(instantes[i], QDateTime(dia.addDays(dias[i]), horas[i]));
}

QTEST_APPLESS_MAIN(TstRegrasPonto)
#include "tst_regrasponto.moc"
