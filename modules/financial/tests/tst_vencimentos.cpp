/*
 * Checks due dates, card invoice dates, status texts and class names by calling static functions
 * of TFinanceiro and TContasBancarias with fixed inputs. Qt Test runs each slot ending in _data
 * first, then calls the slot of the same name once per row, which fetches the columns by name and
 * compares the result. Dates are literals, so results do not depend on the day the tests run.
 */
#include "uobjbancos.h"
#include "uobjfinanceiro.h"

#include <QDate>
#include <QTest>

// Qt Test stores column values as QVariant, so these enums must be known metatypes before
// addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(TIntervaloVencimento)
Q_DECLARE_METATYPE(TTiposVencimento)

// The date rules of accounts and card invoices, which need no server.
class TstVencimentos final : public QObject
{
    Q_OBJECT

private slots:
    void porIntervalo_data();
    void porIntervalo();
    void porQuantidadeDias_data();
    void porQuantidadeDias();
    void porRegra_data();
    void porRegra();
    void faturaCartao_data();
    void faturaCartao();
    void status_data();
    void status();
    void classeConta();
};

// Each row streams its values in the order of the addColumn calls, and the types must match the
// columns. With TDiario the day argument is the number of days to add; with TMensal it is the
// wanted day of the month, and 0 keeps the day of the date.
void TstVencimentos::porIntervalo_data()
{
    QTest::addColumn<TIntervaloVencimento>("intervalo");
    QTest::addColumn<int>("dia");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QDate>("proximo");
    QTest::newRow("diário de 0 é um dia") << TDiario << 0 << QDate(2024, 2, 28) << QDate(2024, 2, 29);
    QTest::newRow("diário de 10") << TDiario << 10 << QDate(2024, 2, 25) << QDate(2024, 3, 6);
    QTest::newRow("semanal") << TSemanal << 0 << QDate(2024, 12, 28) << QDate(2025, 1, 4);
    QTest::newRow("quinzenal") << TQuinzenal << 0 << QDate(2024, 2, 20) << QDate(2024, 3, 6);
    // February 2024 has no day 31, so the result is cut to the 29th rather than running into
    // March.
    QTest::newRow("mensal no dia 31 de fevereiro") << TMensal << 31 << QDate(2024, 1, 15) << QDate(2024, 2, 29);
    QTest::newRow("mensal sem dia mantém o dia") << TMensal << 0 << QDate(2024, 3, 20) << QDate(2024, 4, 20);
    QTest::newRow("mensal de 31 de março") << TMensal << 0 << QDate(2024, 3, 31) << QDate(2024, 4, 30);
    QTest::newRow("dezembro vira janeiro") << TMensal << 0 << QDate(2023, 12, 10) << QDate(2024, 1, 10);
    // The month moves on first and the day is set afterwards: 20 June becomes July, then day 5.
    QTest::newRow("dia dado antes do dia da data") << TMensal << 5 << QDate(2024, 6, 20) << QDate(2024, 7, 5);
    // The length of the date's own year: 2024 has 366 days.
    QTest::newRow("anual de ano bissexto") << TAnual << 0 << QDate(2024, 3, 1) << QDate(2025, 3, 2);
    // Adding the 365 days of 2023 to 1 March crosses 29 February 2024 and so lands on it, one day
    // short of the same calendar date.
    QTest::newRow("anual de ano comum") << TAnual << 0 << QDate(2023, 3, 1) << QDate(2024, 2, 29);
}

void TstVencimentos::porIntervalo()
{
    QFETCH(TIntervaloVencimento, intervalo);
    QFETCH(int, dia);
    QFETCH(QDate, data);
    QFETCH(QDate, proximo);
    QCOMPARE(TFinanceiro::ProximoVencimento(intervalo, dia, data), proximo);
}

// This overload gets only a number of days. Some numbers stand for calendar intervals and the
// others are added as plain days, with 0 counted as 1.
void TstVencimentos::porQuantidadeDias_data()
{
    QTest::addColumn<int>("dias");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QDate>("proximo");
    QTest::newRow("7 é semanal") << 7 << QDate(2024, 5, 30) << QDate(2024, 6, 6);
    QTest::newRow("15 é quinzenal") << 15 << QDate(2024, 5, 30) << QDate(2024, 6, 14);
    // Plain addition of 30 days to 31 January would give 1 March; the monthly rule gives 29
    // February.
    QTest::newRow("30 mantém o dia do mês") << 30 << QDate(2024, 1, 31) << QDate(2024, 2, 29);
    // Shows that 31 is monthly too: 31 plain days from 15 April would end on 16 May.
    QTest::newRow("31 mantém o dia do mês") << 31 << QDate(2024, 4, 15) << QDate(2024, 5, 15);
    // From 1 January 2024, 365 plain days would end on 31 December; the annual rule adds the 366
    // days of that leap year.
    QTest::newRow("365 é anual") << 365 << QDate(2024, 1, 1) << QDate(2025, 1, 1);
    QTest::newRow("10 são dez dias") << 10 << QDate(2024, 5, 30) << QDate(2024, 6, 9);
    QTest::newRow("0 é um dia") << 0 << QDate(2024, 5, 31) << QDate(2024, 6, 1);
}

void TstVencimentos::porQuantidadeDias()
{
    QFETCH(int, dias);
    QFETCH(QDate, data);
    QFETCH(QDate, proximo);
    QCOMPARE(TFinanceiro::ProximoVencimento(dias, data), proximo);
}

void TstVencimentos::porRegra_data()
{
    QTest::addColumn<TTiposVencimento>("regra");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QDate>("proximo");
    // 45 days from 20 January: 11 reach the 31st, 29 more use up February, and the last 5 give 5
    // March.
    QTest::newRow("quantidade de dias") << tvQuantidadeDias << 45 << QDate(2024, 1, 20) << QDate(2024, 3, 5);
    QTest::newRow("dia determinado") << tvDiaDetermido << 10 << QDate(2024, 1, 20) << QDate(2024, 2, 10);
    // After the 15th the count starts at the month's last day (31 May),
    // carried to the same day of June and clamped.
    QTest::newRow("quinzena, segunda metade") << tvQuinzenaMais << 30 << QDate(2024, 5, 20) << QDate(2024, 6, 30);
    // The 15th still belongs to the first half, so the count starts on 15 May and 30 again acts as
    // one month.
    QTest::newRow("quinzena, primeira metade") << tvQuinzenaMais << 30 << QDate(2024, 5, 15) << QDate(2024, 6, 15);
    // In the first half the count starts on the 15th, not on the date given: 3 February moves to
    // the 15th, plus 10 days is the 25th.
    QTest::newRow("quinzena mais dez dias") << tvQuinzenaMais << 10 << QDate(2024, 2, 3) << QDate(2024, 2, 25);
}

void TstVencimentos::porRegra()
{
    QFETCH(TTiposVencimento, regra);
    QFETCH(int, numero);
    QFETCH(QDate, data);
    QFETCH(QDate, proximo);
    QCOMPARE(TFinanceiro::ProximoVencimento(regra, numero, data), proximo);
}

// The closing date is the due date less the closing days, and a purchase made on the closing date
// still enters that invoice.
void TstVencimentos::faturaCartao_data()
{
    QTest::addColumn<QDate>("compra");
    QTest::addColumn<int>("dia");
    QTest::addColumn<int>("fechamento");
    QTest::addColumn<QDate>("vencimento");
    // Due day 10 and 10 closing days close each invoice on the last day of
    // the month before: every purchase of March is due on 10 April.
    QTest::newRow("início de março") << QDate(2024, 3, 1) << 10 << 10 << QDate(2024, 4, 10);
    QTest::newRow("antes do vencimento de março") << QDate(2024, 3, 9) << 10 << 10 << QDate(2024, 4, 10);
    QTest::newRow("no dia do vencimento") << QDate(2024, 3, 10) << 10 << 10 << QDate(2024, 4, 10);
    QTest::newRow("fim de março") << QDate(2024, 3, 31) << 10 << 10 << QDate(2024, 4, 10);
    QTest::newRow("primeiro de abril") << QDate(2024, 4, 1) << 10 << 10 << QDate(2024, 5, 10);
    // Closing 5 days before: a purchase after the 5th misses the month's.
    QTest::newRow("antes do fechamento") << QDate(2024, 3, 5) << 10 << 5 << QDate(2024, 3, 10);
    QTest::newRow("depois do fechamento") << QDate(2024, 3, 6) << 10 << 5 << QDate(2024, 4, 10);
    // Day 31 of a 30-day month runs into the next month's first day.
    QTest::newRow("dia 31 em abril") << QDate(2024, 4, 1) << 31 << 0 << QDate(2024, 5, 1);
    // Due on 31 December and closing on the 21st, so a purchase on the 15th is still in time.
    QTest::newRow("dia 31 em dezembro") << QDate(2024, 12, 15) << 31 << 10 << QDate(2024, 12, 31);
}

void TstVencimentos::faturaCartao()
{
    QFETCH(QDate, compra);
    QFETCH(int, dia);
    QFETCH(int, fechamento);
    QFETCH(QDate, vencimento);
    QCOMPARE(TContasBancarias::ProximoVencimentoFatura(compra, dia, fechamento), vencimento);
}

void TstVencimentos::status_data()
{
    QTest::addColumn<int>("situacao");
    QTest::addColumn<QDate>("vencimento");
    QTest::addColumn<QString>("texto");
    // Must stay equal to the reference date that status() passes to AtualizarStatus, or the first
    // two rows lose their meaning.
    const QDate hoje(2024, 6, 10);
    // The due day itself is not overdue yet; the next row shows that one day later it is. The text
    // literals are stored as QString, matching the column.
    QTest::newRow("aberta vence hoje") << 1 << hoje << "A vencer";
    QTest::newRow("aberta venceu ontem") << 1 << hoje.addDays(-1) << "Vencida";
    QTest::newRow("quitada") << 2 << hoje.addDays(-30) << "Quitada";
    QTest::newRow("renegociada") << 3 << hoje << "Renegociada";
    QTest::newRow("outra fica como estava") << 4 << hoje << "como estava";
}

void TstVencimentos::status()
{
    QFETCH(int, situacao);
    QFETCH(QDate, vencimento);
    QFETCH(QString, texto);
    // A text that no status produces, so the row with status 4 can prove that the argument is left
    // untouched.
    QString obtido = QStringLiteral("como estava");
    TFinanceiro::AtualizarStatus(situacao, obtido, vencimento, QDate(2024, 6, 10));
    QCOMPARE(obtido, texto);
}

// Without a second argument the bare class name comes back; with one, a dot and the query name are
// appended. The unmatched code 3 gives an empty string, even with a query name. Having no data
// rows, the slot ends at its first failed comparison.
void TstVencimentos::classeConta()
{
    QCOMPARE(TFinanceiro::ClasseConta(tcContaPagar, QStringLiteral("SQLPesquisa")), QStringLiteral("TBD_ContaPagar.SQLPesquisa"));
    QCOMPARE(TFinanceiro::ClasseConta(tcContaReceber), QStringLiteral("TBD_ContaReceber"));
    QCOMPARE(TFinanceiro::ClasseConta(3, QStringLiteral("SQLPesquisa")), QString());
    QVERIFY(!TFinanceiro::ClasseConta(0, 0));
}

// Runs on a QCoreApplication, so no display is needed. The .moc include below is required because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TstVencimentos)
#include "tst_vencimentos.moc"
