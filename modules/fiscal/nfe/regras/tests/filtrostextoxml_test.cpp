/*
 * Checks text helpers used around XML: escaping and decoding of entities, removal of accents and
 * line breaks, digit filtering, zero padding and substring searches. Most checks are data-driven:
 * a _data slot fills a table of named inputs and expected results, and the slot it is named after
 * runs once per row and makes one comparison. The round-trip check joins both directions, escaping
 * a text and decoding it again. The slots share no state, so they can run alone or in another
 * order.
 */
#include "filtrostextoxml.h"
#include "rotinastexto.h"

#include <QTest>

#include <stdexcept>

class FiltrosTextoXmlTest final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds a slot's table by the slot's name plus _data, so the two must be renamed
    // together. QFETCH also looks columns up by name and type at run time, so a mismatch is not
    // caught when compiling.
    void filtrarTextoXML_data();
    void filtrarTextoXML();
    void reverterFiltroTextoXML_data();
    void reverterFiltroTextoXML();
    void idaEVoltaPreservaTexto_data();
    void idaEVoltaPreservaTexto();
    void hexToAscii();
    void somenteNumeros();
    void intToStrZero_data();
    void intToStrZero();
    void executarAjusteTagNro_data();
    void executarAjusteTagNro();
    void subStrEmSubStr_data();
    void subStrEmSubStr();
    void retornarPosEx_data();
    void retornarPosEx();
    void retornarConteudoEntre_data();
    void retornarConteudoEntre();
    void iif();
};

void FiltrosTextoXmlTest::filtrarTextoXML_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("retirarEspacos");
    QTest::addColumn<bool>("retirarAcentos");
    QTest::addColumn<bool>("substituirQuebras");
    QTest::addColumn<QString>("esperado");

    // CR and LF together give one separator, not two. The double blank shrinks to one and the
    // outer blanks go.
    QTest::newRow("writer's options")
        << QString::fromUtf8("  Pão & Cia  Ltda\r\nRua Três ") << true << true << true
        << "Pao &amp; Cia Ltda;Rua Tres";
    // Entities already present are not recognised: the & of &amp; is escaped like any other, so
    // the input must be unescaped text.
    QTest::newRow("existing entity escaped again")
        << "A &amp; B" << false << false << false << "A &amp;amp; B";
    QTest::newRow("five escapes") << "<a href=\"x\">'y'</a>" << false << false << false
                                  << "&lt;a href=&quot;x&quot;&gt;&#39;y&#39;&lt;/a&gt;";
    QTest::newRow("accents kept as Unicode")
        << QString::fromUtf8("Ação é útil — 5 €") << false << false << false
        << QString::fromUtf8("Ação é útil — 5 €");
    // A character with no plain equivalent turns into a blank. The dash stands between two blanks,
    // hence the three before the 5. The blanks left by the euro sign are trimmed although
    // retirarEspacos is false.
    QTest::newRow("accents removed, others blank")
        << QString::fromUtf8("Ação ÇÃÕ ü ñ — 5 €") << false << true << false
        << "Acao CAO u n   5";
    QTest::newRow("ordinal indicators become letters")
        << QString::fromUtf8("Nº 1ª") << false << true << false << "No 1a";
    // The character takes two UTF-16 units in a QString but must leave a single blank, so units
    // can't be replaced one by one.
    QTest::newRow("character beyond the basic plane")
        << QString::fromUtf8("a\U0001F600b") << false << true << false << "a b";
    QTest::newRow("lone CR and LF") << "a\rb\nc" << false << false << true << "a;b;c";
    QTest::newRow("breaks kept without the option") << "a\r\nb" << false << false << false
                                                    << "a\r\nb";
    QTest::newRow("tab becomes blank") << "a\tb" << true << true << false << "a b";
    // A single pass that turns two blanks into one would still leave two here.
    QTest::newRow("three blanks reduced") << "a   b" << true << false << false << "a b";
    // A break in an otherwise blank text must not leave a lone separator behind.
    QTest::newRow("blank text") << " \r\n " << false << false << true << "";
}

void FiltrosTextoXmlTest::filtrarTextoXML()
{
    QFETCH(QString, texto);
    QFETCH(bool, retirarEspacos);
    QFETCH(bool, retirarAcentos);
    QFETCH(bool, substituirQuebras);
    QFETCH(QString, esperado);

    // The argument order is not the column order: retirarEspacos comes before texto. All three
    // flags are bool, so swapping two of them would still compile.
    QCOMPARE(FiltrarTextoXML(retirarEspacos, texto, retirarAcentos, substituirQuebras,
                             QStringLiteral(";")),
             esperado);
}

void FiltrosTextoXmlTest::reverterFiltroTextoXML_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("lt") << "a &lt; b" << "a < b";
    QTest::newRow("all five") << "&amp;&lt;&gt;&quot;&#39;" << "&<>\"'";
    // Decoding works on its own result: &amp;lt; first becomes &lt; and then <. This holds only if
    // &amp; is decoded before the other entities.
    QTest::newRow("doubly escaped") << "&amp;quot;x&amp;lt;" << "\"x<";
    QTest::newRow("hex reference") << "Jos&#xE9;" << QString::fromUtf8("José");
    QTest::newRow("upper-case hex digits") << "&#xC7;&#xc3;O" << QString::fromUtf8("ÇÃO");
    // Above 255 the whole number names the character.
    QTest::newRow("hex euro") << "5 &#x20AC;" << QString::fromUtf8("5 €");
    QTest::newRow("hex beyond the basic plane") << "&#x1F600;" << QString::fromUtf8("\U0001F600");
    // The same character as E9 in hexadecimal: 14 × 16 + 9 = 233.
    QTest::newRow("decimal reference") << "Jos&#233;" << QString::fromUtf8("José");
    QTest::newRow("decimal euro") << "&#8364;" << QString::fromUtf8("€");
    // Numeric references also have to be decoded after &amp;, or &#xE9; would remain.
    QTest::newRow("escaped hex reference") << "&amp;#xE9;" << QString::fromUtf8("é");
    QTest::newRow("several references") << "&#x41;&#66;&#x43;" << "ABC";
    QTest::newRow("unicode text passes")
        << QString::fromUtf8("Ação") << QString::fromUtf8("Ação");
    QTest::newRow("trimmed") << " \t x \r\n" << "x";
    QTest::newRow("other named entities stay") << "&nbsp;&copy;" << "&nbsp;&copy;";
    // Malformed references stay as written and the rest is still decoded.
    QTest::newRow("no closing semicolon") << "a &#xE9 b &lt;" << "a &#xE9 b <";
    QTest::newRow("not hexadecimal") << "&#xZZ; &#xE9;" << QString::fromUtf8("&#xZZ; é");
    QTest::newRow("no digits") << "&#x;&#;" << "&#x;&#;";
    QTest::newRow("upper-case X") << "&#XE9;" << "&#XE9;";
    // The last Unicode code point is 10FFFF in hexadecimal. The decimal number does not fit in 32
    // bits either, so an overflow must not wrap round to some valid character.
    QTest::newRow("beyond Unicode") << "&#x110000;&#99999999999;" << "&#x110000;&#99999999999;";
    // XML 1.0 excludes 0, the surrogates such as D800, and FFFF, so these references are left as
    // text.
    QTest::newRow("not an XML character") << "&#x0;&#xD800;&#xFFFF;" << "&#x0;&#xD800;&#xFFFF;";
    // The search for digits and a semicolon must stop at the end of the text.
    QTest::newRow("at the end") << "x&#x" << "x&#x";
}

void FiltrosTextoXmlTest::reverterFiltroTextoXML()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(ReverterFiltroTextoXML(texto), esperado);
}

void FiltrosTextoXmlTest::idaEVoltaPreservaTexto_data()
{
    QTest::addColumn<QString>("texto");

    // The text has no outer blanks and no entity of its own, since decoding trims the ends and
    // would also resolve an entity that was there from the start.
    QTest::newRow("accents and symbols")
        << QString::fromUtf8("Çà & \"Ñ\" <ü> 'ß' € \U0001F600");
}

void FiltrosTextoXmlTest::idaEVoltaPreservaTexto()
{
    QFETCH(QString, texto);
    // The options stay off because removed blanks, accents and breaks could not be restored by
    // decoding.
    QCOMPARE(ReverterFiltroTextoXML(FiltrarTextoXML(false, texto, false, false, QString())),
             texto);
}

void FiltrosTextoXmlTest::hexToAscii()
{
    // A pair of digits is a character code up to 255: E9 is 233, which is é in Latin-1 and Unicode
    // alike.
    QCOMPARE(HexToAscii(QStringLiteral("E9")), QString::fromUtf8("é"));
    QCOMPARE(HexToAscii(QStringLiteral("414243")), QStringLiteral("ABC"));
    // Pairs only: four digits are two characters.
    QCOMPARE(HexToAscii(QStringLiteral("20AC")), QString::fromUtf8(" \u00AC"));
    // An odd digit at the end is read by itself: 41 gives A and the remaining 4 gives control
    // character 4.
    QCOMPARE(HexToAscii(QStringLiteral("414")), QStringLiteral("A\u0004"));
    QCOMPARE(HexToAscii(QString()), QString());
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, HexToAscii(QStringLiteral("4G")));
}

void FiltrosTextoXmlTest::somenteNumeros()
{
    QCOMPARE(SomenteNumeros(u"11.222.333/0001-81"), QStringLiteral("11222333000181"));
    QCOMPARE(SomenteNumeros(u"sem digitos"), QString());
    // U+0663 counts as a digit for QChar::isDigit, but only the characters 0 to 9 may be kept.
    QCOMPARE(SomenteNumeros(QString::fromUtf8("1\u0663 2")), QStringLiteral("12"));
}

void FiltrosTextoXmlTest::intToStrZero_data()
{
    QTest::addColumn<qint64>("numero");
    QTest::addColumn<int>("tamanho");
    QTest::addColumn<QString>("esperado");

    // The cast makes the value's type match the qint64 column, which Qt Test checks when the row
    // is filled.
    QTest::newRow("123 in 9") << qint64(123) << 9 << "000000123";
    // A number wider than the field loses its leading digits, so 1234 becomes 234 without an
    // error.
    QTest::newRow("1234 in 3") << qint64(1234) << 3 << "234";
    QTest::newRow("5 in 1") << qint64(5) << 1 << "5";
    QTest::newRow("0 in 2") << qint64(0) << 2 << "00";
    QTest::newRow("width 0") << qint64(12) << 0 << "";
}

void FiltrosTextoXmlTest::intToStrZero()
{
    QFETCH(qint64, numero);
    QFETCH(int, tamanho);
    QFETCH(QString, esperado);
    QCOMPARE(IntToStrZero(numero, tamanho), esperado);
}

void FiltrosTextoXmlTest::executarAjusteTagNro_data()
{
    QTest::addColumn<bool>("corrigir");
    QTest::addColumn<QString>("nro");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("7") << true << "7" << "007";
    QTest::newRow("12") << true << "12" << "012";
    QTest::newRow("123") << true << "123" << "123";
    // Three digits are a minimum width, so longer numbers are not cut.
    QTest::newRow("1234") << true << "1234" << "1234";
    QTest::newRow("S/N") << true << "S/N" << "S/N";
    QTest::newRow("padded 5") << true << " 5 " << "005";
    QTest::newRow("12A") << true << "12A" << "12A";
    QTest::newRow("empty") << true << "" << "";
    // Blanks are trimmed even when the correction is off; only the zero filling depends on the
    // flag.
    QTest::newRow("without correction") << false << " 5 " << "5";
}

void FiltrosTextoXmlTest::executarAjusteTagNro()
{
    QFETCH(bool, corrigir);
    QFETCH(QString, nro);
    QFETCH(QString, esperado);
    QCOMPARE(ExecutarAjusteTagNro(corrigir, nro), esperado);
}

void FiltrosTextoXmlTest::subStrEmSubStr_data()
{
    QTest::addColumn<QString>("subStr1");
    QTest::addColumn<QString>("subStr2");
    QTest::addColumn<bool>("esperado");

    QTest::newRow("item begins the text") << "5102" << "|51|52|" << true;
    QTest::newRow("second item") << "5202" << "|51|52|" << true;
    // 51 does occur inside 6510, but only a match at the beginning counts.
    QTest::newRow("not at the start") << "6510" << "|51|52|" << false;
    // The first argument may be a list too. 6101 does not begin with 51 but 5102 does, and one
    // match is enough.
    QTest::newRow("element of a list") << "6101|5102" << "|51|" << true;
    // Every text begins with an empty string, so an empty item would match anything if it were not
    // skipped.
    QTest::newRow("empty items skipped") << "7" << "||" << false;
    QTest::newRow("empty list") << "5102" << "" << false;
}

void FiltrosTextoXmlTest::subStrEmSubStr()
{
    QFETCH(QString, subStr1);
    QFETCH(QString, subStr2);
    QFETCH(bool, esperado);
    QCOMPARE(SubStrEmSubStr(subStr1, subStr2), esperado);
}

void FiltrosTextoXmlTest::retornarPosEx_data()
{
    QTest::addColumn<QString>("subStr");
    QTest::addColumn<QString>("s");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("posicao");

    // Positions count from 1, and 0 means not found. The first <det> starts at 1 and the second at
    // 16; the last </det> starts at 25 in a text of 30 characters.
    const QString xml = QStringLiteral("<det><x/></det><det><y/></det>");
    QTest::newRow("plain search") << "<det>" << xml << 1 << 1;
    QTest::newRow("from an offset") << "<det>" << xml << 2 << 16;
    QTest::newRow("offset at the match") << "<det>" << xml << 16 << 16;
    // </det> has 6 characters, so it can start no later than 30 - 6 + 1 = 25.
    QTest::newRow("last possible start") << "</det>" << xml << 25 << 25;
    QTest::newRow("beyond the last start") << "</det>" << xml << 26 << 0;
    QTest::newRow("beyond the text") << "<det>" << xml << 100 << 0;
    QTest::newRow("missing") << "<prod>" << xml << 1 << 0;
    QTest::newRow("empty subStr") << "" << xml << 1 << 0;
    QTest::newRow("case-sensitive") << "<DET>" << xml << 1 << 0;
}

void FiltrosTextoXmlTest::retornarPosEx()
{
    QFETCH(QString, subStr);
    QFETCH(QString, s);
    QFETCH(int, offset);
    QFETCH(int, posicao);
    QCOMPARE(RetornarPosEx(subStr, s, offset), posicao);
}

void FiltrosTextoXmlTest::retornarConteudoEntre_data()
{
    QTest::addColumn<QString>("frase");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QString>("esperado");

    const QString xml = QStringLiteral("<a><cStat>100</cStat><cStat>135</cStat></a>");
    QTest::newRow("first element") << xml << "<cStat>" << "</cStat>" << "100";
    QTest::newRow("no opening") << xml << "<xMotivo>" << "</xMotivo>" << "";
    QTest::newRow("no closing after it") << "<cStat>100" << "<cStat>" << "</cStat>" << "";
    // The closing mark is searched for only after the opening one, so an earlier one does not
    // count.
    QTest::newRow("closing only before it") << "</cStat><cStat>1" << "<cStat>" << "</cStat>"
                                            << "";
    // Empty content gives the same result as a missing mark, so callers cannot tell the two apart
    // by the return value.
    QTest::newRow("empty content") << "<x></x>" << "<x>" << "</x>" << "";
}

void FiltrosTextoXmlTest::retornarConteudoEntre()
{
    QFETCH(QString, frase);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(QString, esperado);
    QCOMPARE(RetornarConteudoEntre(frase, inicio, fim), esperado);
}

void FiltrosTextoXmlTest::iif()
{
    QCOMPARE(IIf(true, QStringLiteral("S"), QStringLiteral("N")), QStringLiteral("S"));
    // With QVariant the two branches may hold different types, here a number and a text.
    QCOMPARE(IIf(false, QVariant(1), QVariant(QStringLiteral("x"))), QVariant(QStringLiteral("x")));
}

// The guiless main creates a QCoreApplication, so no display is needed. The .moc include has to
// follow because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(FiltrosTextoXmlTest)
#include "filtrostextoxml_test.moc"
