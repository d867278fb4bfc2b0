/*
 * Pins down how Dinheiro reads, shows, rounds, splits and adds amounts. Most tests are data
 * tables: a _data method lists inputs with the expected text, and the method of the same name runs
 * once for each row. Amounts are mostly built from text by d and compared as text, so a failure
 * shows readable numbers. The last test compares amounts directly, where exact sums and strict
 * limits matter.
 */
#include "dinheiro.h"

#include <QDate>
#include <QTest>

Q_DECLARE_METATYPE(Dinheiro)
Q_DECLARE_METATYPE(Arredondamento)

namespace {

// Dereferences the result unchecked, so it is only for text that deTexto can read; anything else
// would be undefined behaviour.
Dinheiro d(const char *texto)
{
    return *Dinheiro::deTexto(QString::fromLatin1(texto));
}

// Shows each share with two decimals, rounding away whatever lies beyond them.
QStringList textos(const QList<Dinheiro> &valores)
{
    QStringList r;
    for (const Dinheiro &v : valores)
        r << v.formatadoSemSimbolo(2);
    return r;
}

} // namespace

class TstDinheiro final : public QObject
{
    Q_OBJECT

private slots:
    void digitado_data();
    void digitado();
    void exibido_data();
    void exibido();
    void arredondamento_data();
    void arredondamento();
    void repartido_data();
    void repartido();
    void fronteiraDouble_data();
    void fronteiraDouble();
    void deValor_data();
    void deValor();
    void somaExataDeDecimos();
};

void TstDinheiro::digitado_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("valor");
    QTest::newRow("grouped with comma") << "1.234,56" << "1234.56";
    QTest::newRow("point only groups") << "1.234" << "1234";
    QTest::newRow("currency sign and blanks") << " R$ 10,5 " << "10.5";
    QTest::newRow("negative") << "-0,01" << "-0.01";
    QTest::newRow("three decimals") << "0,125" << "0.125";
    // Blanks go first, then the remaining letters make deTexto give nothing, which deDigitado
    // turns into 0.
    QTest::newRow("letters are zero") << "dez reais" << "0";
    QTest::newRow("two commas are zero") << "1,2,3" << "0";
    QTest::newRow("empty is zero") << "" << "0";
    // The four decimals kept are 0000, an even count, and what remains is exactly half, so nothing
    // is added.
    QTest::newRow("past four decimals, half to even") << "0,00005" << "0";
    // Here "51" remains, more than half, so the count goes from 0 to 1 ten-thousandth.
    QTest::newRow("past four decimals, above half") << "0,000051" << "0.0001";
}

void TstDinheiro::digitado()
{
    QFETCH(QString, texto);
    QFETCH(QString, valor);
    QCOMPARE(Dinheiro::deDigitado(texto).texto(), valor);
}

void TstDinheiro::exibido_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("texto");
    QTest::newRow("two decimals") << "1234567.891" << 2 << "R$ 1.234.567,89";
    // Asking for more decimals than the amount has fills up with zeros.
    QTest::newRow("three decimals") << "1234.5" << 3 << "R$ 1.234,500";
    // The display never goes below two decimals, whatever is asked; arredondado does accept 0, as
    // its own table shows.
    QTest::newRow("fewer than two asked") << "7" << 0 << "R$ 7,00";
    QTest::newRow("negative") << "-0.5" << 2 << "-R$ 0,50";
    QTest::newRow("shown half to even") << "0.125" << 2 << "R$ 0,12";
    // -0.001 is -10 units, which round to 0 hundredths; the sign is taken after rounding and so
    // disappears.
    QTest::newRow("rounds to zero, no sign") << "-0.001" << 2 << "R$ 0,00";
}

void TstDinheiro::exibido()
{
    QFETCH(QString, valor);
    QFETCH(int, casas);
    QFETCH(QString, texto);
    QCOMPARE(d(valor.toLatin1()).formatado(casas), texto);
}

void TstDinheiro::arredondamento_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<int>("casas");
    QTest::addColumn<Arredondamento>("regra");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("0,125 half to even") << "0.125" << 2 << Arredondamento::MeioParaPar << "0.12";
    // 0.375 is 3750 units: 37 hundredths and exactly half. 37 is odd, so it moves up to 38, while
    // the 12 of 0.125 is even and stays.
    QTest::newRow("0,375 half to even") << "0.375" << 2 << Arredondamento::MeioParaPar << "0.38";
    QTest::newRow("2,5 half to even") << "2.5" << 0 << Arredondamento::MeioParaPar << "2";
    QTest::newRow("-0,125 half to even") << "-0.125" << 2 << Arredondamento::MeioParaPar << "-0.12";
    QTest::newRow("0,125 half away") << "0.125" << 2 << Arredondamento::MeioAfastandoDoZero << "0.13";
    QTest::newRow("-0,125 half away") << "-0.125" << 2 << Arredondamento::MeioAfastandoDoZero << "-0.13";
    QTest::newRow("0,129 cut") << "0.129" << 2 << Arredondamento::Truncar << "0.12";
    // Cutting goes towards zero, so a negative amount becomes smaller in size, not -0.13.
    QTest::newRow("-0,129 cut") << "-0.129" << 2 << Arredondamento::Truncar << "-0.12";
}

void TstDinheiro::arredondamento()
{
    QFETCH(QString, valor);
    QFETCH(int, casas);
    QFETCH(Arredondamento, regra);
    QFETCH(QString, esperado);
    QCOMPARE(d(valor.toLatin1()).arredondado(casas, regra).texto(), esperado);
}

void TstDinheiro::repartido_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("partes");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QStringList>("cotas");
    QTest::newRow("100 in 3") << "100" << 3 << 2 << QStringList{"33,33", "33,33", "33,34"};
    QTest::newRow("withholding 10 in 3") << "10" << 3 << 2 << QStringList{"3,33", "3,33", "3,34"};
    // A third of a cent cuts to 0, so the whole cent lands in the last share.
    QTest::newRow("one cent in 3") << "0.01" << 3 << 2 << QStringList{"0,00", "0,00", "0,01"};
    // 2 / 3 is cut to 0.66, and the last share is 2 - 1.32 = 0.68. Rounding to 0.67 would have
    // left 0.66 for the last.
    QTest::newRow("2/3 cut, not rounded") << "2" << 3 << 2 << QStringList{"0,66", "0,66", "0,68"};
    // The cut goes towards zero here too, so the last share is again the largest in size.
    QTest::newRow("negative") << "-100" << 3 << 2 << QStringList{"-33,33", "-33,33", "-33,34"};
    QTest::newRow("one share") << "12.34" << 1 << 2 << QStringList{"12,34"};
    QTest::newRow("no share") << "12.34" << 0 << 2 << QStringList{};
}

void TstDinheiro::repartido()
{
    QFETCH(QString, total);
    QFETCH(int, partes);
    QFETCH(int, casas);
    QFETCH(QStringList, cotas);
    const Dinheiro inteiro = d(total.toLatin1());
    const QList<Dinheiro> r = inteiro.repartido(partes, casas);
    // The texts show only two decimals; the exact sum below would also catch a difference hidden
    // beyond them.
    QCOMPARE(textos(r), cotas);
    // Without shares the sum would be 0 and could not match the total of 12.34.
    if (!r.isEmpty()) {
        Dinheiro soma;
        for (const Dinheiro &c : r)
            soma += c;
        QCOMPARE(soma, inteiro);
    }
}

void TstDinheiro::fronteiraDouble_data()
{
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("0,1 as typed") << 0.1 << "0.1";
    // The double lies slightly off 1.005, but its shortest text is "1.005", and that text is what
    // gets read.
    QTest::newRow("binary neighbour of 1,005") << 1.005 << "1.005";
    // Exactly half a unit past 20000, which is even, so the amount stays 2.
    QTest::newRow("many decimals") << 2.00005 << "2";
    QTest::newRow("not a number") << std::nan("") << "0";
    // Written out it has 301 integer digits, far past the 14 that are accepted, so deDouble falls
    // back to 0.
    QTest::newRow("too large") << 1e300 << "0";
}

void TstDinheiro::fronteiraDouble()
{
    QFETCH(double, valor);
    QFETCH(QString, texto);
    const Dinheiro v = Dinheiro::deDouble(valor);
    QCOMPARE(v.texto(), texto);
    // A converted amount must survive the way to a double and back unchanged.
    QCOMPARE(Dinheiro::deDouble(v.paraDouble()), v);
}

void TstDinheiro::deValor_data()
{
    QTest::addColumn<QVariant>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("double as shown") << QVariant(0.1) << "0.1";
    QTest::newRow("integer") << QVariant(qlonglong(7)) << "7";
    QTest::newRow("Brazilian text") << QVariant(QStringLiteral("1234,5")) << "1234.5";
    // An empty expected text stands for no value at all; a real zero would read "0".
    QTest::newRow("null") << QVariant() << "";
    QTest::newRow("text that is not a number") << QVariant(QStringLiteral("a combinar")) << "";
    // The limit itself is already refused; the largest whole number accepted is one less.
    QTest::newRow("integer too large") << QVariant(qlonglong(100000000000000)) << "";
    QTest::newRow("double too large") << QVariant(1e15) << "";
    QTest::newRow("not a number") << QVariant(std::nan("")) << "";
    // A date holds a value but is of no type that deValor handles, so it gives nothing instead of
    // 0.
    QTest::newRow("date") << QVariant(QDate(2024, 3, 1)) << "";
}

// What the report engine sums: numbers of any kind, nothing for the rest.
void TstDinheiro::deValor()
{
    QFETCH(QVariant, valor);
    QFETCH(QString, texto);
    const auto v = Dinheiro::deValor(valor);
    // No value becomes a null QString, which compares equal to the empty text in the table.
    QCOMPARE(v ? v->texto() : QString(), texto);
}

void TstDinheiro::somaExataDeDecimos()
{
    // 0,1 + 0,2 is 0,3 here, and a one-cent gap is "> 0,009", not "> 0,01".
    QCOMPARE(Dinheiro::deDouble(0.1) + Dinheiro::deDouble(0.2), d("0.3"));
    // The gap is exactly 100 units: more than the 90 of 0.009, but not more than the 100 of 0.01.
    // In doubles, 100 - 99.99 comes out slightly above 0.01 and the second check would fail.
    const Dinheiro gap = d("100") - d("99.99");
    QVERIFY(gap > d("0.009"));
    QVERIFY(!(gap > d("0.01")));
    QCOMPARE(d("10.1") + d("89.9"), d("100"));
    QCOMPARE(d("2.5").multiplicado(d("10"), Arredondamento::MeioParaPar), d("25"));
    QCOMPARE(d("200").percentual(d("2.5"), Arredondamento::MeioParaPar), d("5"));
    // The quotient is 3333.33 units, rounded to four decimals; a zero divisor on the next line
    // gives zero instead of failing.
    QCOMPARE(d("1").razao(d("3"), Arredondamento::MeioParaPar), d("0.3333"));
    QCOMPARE(d("1").razao(Dinheiro(), Arredondamento::MeioParaPar), Dinheiro());
}

QTEST_GUILESS_MAIN(TstDinheiro)
#include "tst_dinheiro.moc"
