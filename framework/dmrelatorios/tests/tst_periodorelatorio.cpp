/*
 * Checks two functions that turn one date into a first and last day: one ends the range at the
 * date itself, the other at the end of its month.
 */
#include "relatorioperiodo.h"

#include <QTest>

class TstPeriodoRelatorio final : public QObject
{
    Q_OBJECT

private slots:
    void periodoPadrao_data();
    void periodoPadrao();
    void mesInteiro_data();
    void mesInteiro();
};

// The current day is passed in as an argument, so the rows give the same result whenever they run.
void TstPeriodoRelatorio::periodoPadrao_data()
{
    QTest::addColumn<QDate>("hoje");
    QTest::addColumn<QDate>("de");
    QTest::newRow("meio do mês") << QDate(2025, 7, 16) << QDate(2025, 7, 1);
    QTest::newRow("primeiro dia do mês: um dia") << QDate(2025, 7, 1) << QDate(2025, 7, 1);
    QTest::newRow("dia 31") << QDate(2025, 8, 31) << QDate(2025, 8, 1);
    QTest::newRow("29 de fevereiro") << QDate(2028, 2, 29) << QDate(2028, 2, 1);
    // Both ends are 1 January 2026, a range of one day.
    QTest::newRow("primeiro dia do ano: não volta a dezembro") << QDate(2026, 1, 1) << QDate(2026, 1, 1);
    QTest::newRow("último dia do ano") << QDate(2025, 12, 31) << QDate(2025, 12, 1);
}

// The month so far, never a day of another month or year.
void TstPeriodoRelatorio::periodoPadrao()
{
    QFETCH(QDate, hoje);
    QFETCH(QDate, de);
    QCOMPARE(PeriodoPadraoRelatorio(hoje), std::make_pair(de, hoje));
}

void TstPeriodoRelatorio::mesInteiro_data()
{
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QDate>("ate");
    QTest::newRow("mês de 31 dias") << QDate(2025, 7, 16) << QDate(2025, 7, 31);
    // 2028 is a leap year, so a range asked for on 1 February ends on the 29th; in 2027 it ends on
    // the 28th.
    QTest::newRow("fevereiro bissexto") << QDate(2028, 2, 1) << QDate(2028, 2, 29);
    QTest::newRow("fevereiro comum") << QDate(2027, 2, 28) << QDate(2027, 2, 28);
    QTest::newRow("dezembro: não passa ao ano seguinte") << QDate(2025, 12, 31) << QDate(2025, 12, 31);
}

// From the first day of the month to its last, whatever day is given.
void TstPeriodoRelatorio::mesInteiro()
{
    QFETCH(QDate, dia);
    QFETCH(QDate, ate);
    // The expected start is built from the row's own year and month, so the rows list just the
    // end.
    QCOMPARE(MesDe(dia), std::make_pair(QDate(dia.year(), dia.month(), 1), ate));
}

QTEST_GUILESS_MAIN(TstPeriodoRelatorio)
#include "tst_periodorelatorio.moc"
