/*
 * Checks the text reader beneath the invoice reader: cutting groups out of a document level by
 * level, reading typed fields and attributes from the current group, loading text and dropping
 * namespace prefixes. Most tests are driven by a table: a slot ending in _data declares columns
 * and rows, and Qt Test runs the slot of the same name once per row. Field and attribute tests set
 * the current group directly, while extraction tests start from SetArquivo and go through rExtrai,
 * which leaves its answer in Grupo, where rCampo then looks. No reader is shared between tests, so
 * their order does not matter.
 */
#include "leitor.h"

#include "orvikdfeexception.h"
#include "tdatetime.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

// Fields and attributes are read from the current group, so setting it directly leaves rExtrai
// out: a failure in these tests points at the field or attribute reading and not at the
// extraction.
TLeitor leitorComGrupo(const QString &grupo)
{
    TLeitor leitor;
    leitor.SetGrupo(grupo);
    return leitor;
}

} // namespace

// Qt Test pairs a test with its table by name. If one of the two slots is renamed alone, the test
// runs without rows and its first QFETCH aborts the run.
class LeitorTest final : public QObject
{
    Q_OBJECT

private slots:
    void extraiGrupos_data();
    void extraiGrupos();
    void extraiNiveisEncadeados();
    void extraiRepetidosEmSequencia();
    void extraiNivelInvalido();
    void campoTexto_data();
    void campoTexto();
    void campoInteiroEDecimal_data();
    void campoInteiroEDecimal();
    void campoDatas_data();
    void campoDatas();
    void campoDataMalformada_data();
    void campoDataMalformada();
    void campoTiposNaoLegiveis();
    void campoParada();
    void campoCNPJCPF();
    void atributo_data();
    void atributo();
    void posLast();
    void carregarArquivo();
    void retirarPrefixos_data();
    void retirarPrefixos();
};

// An empty fim means that the end tag has the same name as inicio. The item is counted by end
// tags, starting at 1.
void LeitorTest::extraiGrupos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("esperado");

    // The two blanks between the groups belong to neither: the second answer must begin at its own
    // start tag.
    const QString refs = QStringLiteral(
        "<ide><NFref><refNFe>1</refNFe></NFref>  <NFref><refNFe>2</refNFe></NFref></ide>");
    QTest::newRow("first") << refs << "NFref" << "" << 1
                           << "<NFref><refNFe>1</refNFe></NFref>";
    QTest::newRow("second") << refs << "NFref" << "" << 2
                            << "<NFref><refNFe>2</refNFe></NFref>";
    // An item past the last one answers empty text; it does not fall back to the last group.
    QTest::newRow("third of two") << refs << "NFref" << "" << 3 << "";
    QTest::newRow("item zero reads the first") << refs << "NFref" << "" << 0
                                               << "<NFref><refNFe>1</refNFe></NFref>";
    QTest::newRow("negative item reads the first") << refs << "NFref" << "" << -4
                                                   << "<NFref><refNFe>1</refNFe></NFref>";
    // A group's name may be followed by attributes, and the answer keeps the whole start tag so
    // that rAtributo can read them from it.
    QTest::newRow("with attributes") << "<a><infNFe Id=\"NFe1\" versao=\"4.00\"><x/></infNFe></a>"
                                     << "infNFe" << "" << 1
                                     << "<infNFe Id=\"NFe1\" versao=\"4.00\"><x/></infNFe>";
    // The group is looked for before the item-th end tag only.
    const QString dets = QStringLiteral("<det nItem=\"1\"><p>a</p></det><det nItem=\"2\"><p>b</p></det>");
    // The attribute is part of the start text here, so fim has to give the bare name: the closing
    // tag carries no attribute. Item 2 stretches the search to the second closing det.
    QTest::newRow("item start tag") << dets << "det nItem=\"2\"" << "det" << 2
                                    << "<det nItem=\"2\"><p>b</p></det>";
    QTest::newRow("item start tag past its end tag") << dets << "det nItem=\"2\"" << "det" << 1
                                                     << "";
    // Without an end tag of its own an empty group looks the same as a missing one, so callers
    // cannot tell the two apart.
    QTest::newRow("self-closed is absent") << "<a><ide/></a>" << "ide" << "" << 1 << "";
    // A prefixed name is another name to rExtrai. Documents written that way have to pass through
    // RetirarPrefixos first.
    QTest::newRow("prefixed is absent") << "<a><ns:ide>1</ns:ide></a>" << "ide" << "" << 1 << "";
    // Group names must match in case, unlike the field names given to rCampo.
    QTest::newRow("name is case-sensitive") << "<a><Ide>1</Ide></a>" << "ide" << "" << 1 << "";
    QTest::newRow("trailing blanks trimmed") << "<ide>1</ide>" << " ide " << "" << 1
                                             << "<ide>1</ide>";
    // The start text only has to match the beginning of the tag, so attributes after nItem do not
    // hide the item.
    QTest::newRow("item start tag with more attributes")
        << "<det nItem=\"1\"><p>a</p></det><det nItem=\"2\" x=\"y\"><p>b</p></det>"
        << "det nItem=\"2\"" << "det" << 2 << "<det nItem=\"2\" x=\"y\"><p>b</p></det>";
    // The end tag is recognised by its name and the one character after it, a colon included. The
    // answer stops at that character, which leaves "x" and the closing bracket out.
    QTest::newRow("end tag with a colon") << "<a><ide>1</ide:x></a>" << "ide" << "" << 1
                                          << "<ide>1</ide:";
    // A non-empty answer is therefore no proof that the group has an end tag.
    QTest::newRow("unclosed reads as its start tag") << "<ab>xyz" << "ab" << "" << 1 << "<ab>";
    QTest::newRow("end tag only") << "<a>1</ide></a>" << "ide" << "" << 1 << "";
    // The search runs on text whose entities are still encoded. Decoding first would turn the
    // escaped end tag into a real one and cut infCpl short.
    QTest::newRow("escaped markup in a value stays text")
        << "<infAdic><infCpl>ver &lt;/infAdic&gt; e &lt;total&gt;</infCpl></infAdic>"
        << "infAdic" << "" << 1
        << "<infAdic><infCpl>ver &lt;/infAdic&gt; e &lt;total&gt;</infCpl></infAdic>";
}

void LeitorTest::extraiGrupos()
{
    QFETCH(QString, texto);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(int, item);
    QFETCH(QString, esperado);

    TLeitor leitor;
    leitor.SetArquivo(texto);
    // The planted text exposes an extraction that finds nothing and leaves the former group in
    // place: rows that expect an empty answer expect an empty Grupo as well.
    leitor.SetGrupo(QStringLiteral("stale"));
    QCOMPARE(leitor.rExtrai(1, inicio, fim, item), esperado);
    QCOMPARE(leitor.Grupo(), esperado);
}

// Level 1 searches the document and a deeper level searches the text kept by the level above, so
// calls must go from the outer group to the inner one.
void LeitorTest::extraiNiveisEncadeados()
{
    TLeitor leitor;
    leitor.SetArquivo(QStringLiteral(
        "<NFe><transp><vol><qVol>1</qVol><lacres><nLacre>A</nLacre></lacres>"
        "<lacres><nLacre>B</nLacre></lacres></vol><vol><qVol>2</qVol></vol></transp></NFe>"));
    QVERIFY(!leitor.rExtrai(1, QStringLiteral("transp")).isEmpty());
    QVERIFY(!leitor.rExtrai(2, QStringLiteral("vol"), {}, 1).isEmpty());
    // Items are counted inside the vol that level 2 holds at the moment, not across the document.
    QCOMPARE(leitor.rExtrai(3, QStringLiteral("lacres"), {}, 2),
             QStringLiteral("<lacres><nLacre>B</nLacre></lacres>"));
    // rCampo looks in the group extracted last, whatever its level: here the second lacres, hence
    // B and not A.
    QCOMPARE(leitor.rCampo(tcStr, QStringLiteral("nLacre")).toString(), QStringLiteral("B"));

    // A level that finds nothing keeps its old text for the level below.
    QVERIFY(leitor.rExtrai(3, QStringLiteral("lacres"), {}, 3).isEmpty());
    // A miss empties the current group, so later field reads come back empty and cannot pick up
    // values of the group before.
    QVERIFY(leitor.Grupo().isEmpty());
    QCOMPARE(leitor.rExtrai(2, QStringLiteral("vol"), {}, 2),
             QStringLiteral("<vol><qVol>2</qVol></vol>"));
    QCOMPARE(leitor.rCampo(tcInt, QStringLiteral("qVol")).toInt(), 2);
    // Level 3 has to search the new vol, which has no lacres. An answer here would come from the
    // first vol.
    QVERIFY(leitor.rExtrai(3, QStringLiteral("lacres")).isEmpty());
}

void LeitorTest::extraiRepetidosEmSequencia()
{
    // Repeated groups asked for in order, in a new parent and out of order
    // must all answer the group of that position.
    QString texto = QStringLiteral("<cobr>");
    // The value of nDup equals the group's position, so an answer from a wrong position shows at
    // once.
    for (int i = 1; i <= 50; ++i)
        texto += QStringLiteral("<dup><nDup>%1</nDup></dup>").arg(i);
    texto += QStringLiteral("</cobr>");
    TLeitor leitor;
    leitor.SetArquivo(texto);
    for (int i = 1; i <= 50; ++i) {
        leitor.rExtrai(1, QStringLiteral("dup"), {}, i);
        QCOMPARE(leitor.rCampo(tcInt, QStringLiteral("nDup")).toInt(), i);
    }
    QVERIFY(leitor.rExtrai(1, QStringLiteral("dup"), {}, 51).isEmpty());
    // After running past the end, item 7 must still be counted from the start of the document and
    // not from where the last search stopped.
    leitor.rExtrai(1, QStringLiteral("dup"), {}, 7);
    QCOMPARE(leitor.rCampo(tcInt, QStringLiteral("nDup")).toInt(), 7);

    // A new document in the same reader must drop what was known of the old one: item 2 now holds
    // 91, where the former text held 2.
    leitor.SetArquivo(QStringLiteral("<dup><nDup>90</nDup></dup><dup><nDup>91</nDup></dup>"));
    leitor.rExtrai(1, QStringLiteral("dup"), {}, 2);
    QCOMPARE(leitor.rCampo(tcInt, QStringLiteral("nDup")).toInt(), 91);
}

void LeitorTest::extraiNivelInvalido()
{
    TLeitor leitor;
    leitor.SetArquivo(QStringLiteral("<a><b>1</b></a>"));
    // Group "a" exists in the document, so the exception can only come from the level.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, leitor.rExtrai(0, QStringLiteral("a")));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, leitor.rExtrai(11, QStringLiteral("a")));
    // Level 10 exists only as a parent: storing a group found there fails.
    QVERIFY(leitor.rExtrai(10, QStringLiteral("zz")).isEmpty());
}

// The field type travels through the table as an int and is cast back to TdfTipoCampo by the test.
void LeitorTest::campoTexto_data()
{
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("esperado");

    QTest::newRow("plain") << "<emit><xNome> Loja Um </xNome></emit>" << "xNome" << int(tcStr)
                           << "Loja Um";
    QTest::newRow("field name ignores case") << "<emit><CNPJ>123</CNPJ></emit>" << "cnpj"
                                             << int(tcStr) << "123";
    // Named and numeric references are decoded in the same read.
    QTest::newRow("entities decoded")
        << "<x><infCpl>A &amp; B &lt;total&gt; &quot;c&quot; &#39;d&#39;</infCpl></x>" << "infCpl"
        << int(tcStr) << "A & B <total> \"c\" 'd'";
    // A text holding "&lt;" as typed must come back as typed.
    QTest::newRow("escaped escape decodes once") << "<x><infCpl>&amp;lt; &amp;#x41;</infCpl></x>"
                                                 << "infCpl" << int(tcStr) << "&lt; &#x41;";
    // One pass only: the leading entity becomes "&" and the "amp;" after it is plain text, so the
    // result is not decoded again.
    QTest::newRow("doubled amp") << "<x><infCpl>&amp;amp;</infCpl></x>" << "infCpl" << int(tcStr)
                                 << "&amp;";
    // Hexadecimal 20AC and decimal 8364 are the same code point, so both spellings must give the
    // euro sign.
    QTest::newRow("references above 255") << "<x><infCpl>&#x20AC; &#8364; &#xE9;</infCpl></x>"
                                          << "infCpl" << int(tcStr) << QString::fromUtf8("€ € é");
    QTest::newRow("apostrophe entity") << "<x><xNome>D&apos;Ávila &amp;apos;</xNome></x>" << "xNome"
                                       << int(tcStr) << QString::fromUtf8("D'Ávila &apos;");
    // Accented letters written with HTML names are decoded although XML does not define those
    // names; the nbsp name is left as written.
    QTest::newRow("HTML names of accents") << "<x><xNome>Jos&eacute; &Ccedil;a &nbsp;</xNome></x>"
                                           << "xNome" << int(tcStr)
                                           << QString::fromUtf8("José Ça &nbsp;");
    // Trimming comes after the section is unwrapped: its leading blank goes, while the blank
    // before its end stays because the decoded "&" follows it.
    QTest::newRow("CDATA as written") << "<x><infCpl><![CDATA[ <b>&amp;</b> ]]>&amp;</infCpl></x>"
                                      << "infCpl" << int(tcStr) << "<b>&amp;</b> &";
    // The search for the end tag has to skip CDATA sections. Otherwise this value would end inside
    // the section.
    QTest::newRow("CDATA holding the end tag")
        << "<x><infCpl>a<![CDATA[</infCpl>]]>b</infCpl></x>" << "infCpl" << int(tcStr)
        << "a</infCpl>b";
    // The open section swallows the end tag, so the field has no end and reads as empty.
    QTest::newRow("CDATA never closed") << "<x><infCpl><![CDATA[abc</infCpl></x>" << "infCpl"
                                        << int(tcStr) << "";
    QTest::newRow("accents stay") << QString::fromUtf8("<x><infCpl>Açúcar São João</infCpl></x>")
                                  << "infCpl" << int(tcStr) << QString::fromUtf8("Açúcar São João");
    // tcEsp hands the text over undecoded; a caller that wants the plain character must ask for
    // tcStr.
    QTest::newRow("raw keeps entities") << "<x><CFOP>&amp;5102</CFOP></x>" << "CFOP" << int(tcEsp)
                                        << "&amp;5102";
    // Only the ends are trimmed. The plain blank and the decoded one before "b" both stay, which
    // makes two.
    QTest::newRow("decoded blanks inside kept") << "<x><infCpl>a &amp; &#x20;b&#x20;&amp; c</infCpl></x>"
                                                << "infCpl" << int(tcStr) << "a &  b & c";
    QTest::newRow("blank") << "<x><infCpl>   </infCpl></x>" << "infCpl" << int(tcStr) << "";
    // A field's start tag must close right after its name; this is stricter than the match for
    // groups, which accepts attributes.
    QTest::newRow("with attributes is absent") << "<x><infCpl a=\"1\">t</infCpl></x>" << "infCpl"
                                               << int(tcStr) << "";
    QTest::newRow("self-closed is absent") << "<x><infCpl/></x>" << "infCpl" << int(tcStr) << "";
    QTest::newRow("prefixed is absent") << "<x><a:infCpl>t</a:infCpl></x>" << "infCpl"
                                        << int(tcStr) << "";
    // A field without its end tag gives empty text and no exception.
    QTest::newRow("missing end tag") << "<x><infCpl>t</x>" << "infCpl" << int(tcStr) << "";
}

void LeitorTest::campoTexto()
{
    QFETCH(QString, grupo);
    QFETCH(QString, campo);
    QFETCH(int, tipo);
    QFETCH(QString, esperado);
    QCOMPARE(leitorComGrupo(grupo).rCampo(TdfTipoCampo(tipo), campo).toString(), esperado);
}

// Each text is read both ways because the rules differ: the integer keeps only digits, the decimal
// takes one comma or one point as separator.
void LeitorTest::campoInteiroEDecimal_data()
{
    QTest::addColumn<QString>("conteudo");
    QTest::addColumn<int>("inteiro");
    QTest::addColumn<double>("decimal");

    QTest::newRow("empty") << "" << 0 << 0.0;
    QTest::newRow("blanks") << "   " << 0 << 0.0;
    // The integer read drops the minus sign with the other non-digits, so -15 becomes 15; the
    // decimal read keeps it.
    QTest::newRow("negative") << "-15" << 15 << -15.0;
    QTest::newRow("one point five") << "1.5" << 15 << 1.5;
    QTest::newRow("comma") << "10,5" << 105 << 10.5;
    QTest::newRow("point") << "10.5" << 105 << 10.5;
    // The number is above 2147483647, the largest 32-bit int, and reads as 0 instead of wrapping
    // around. A double holds it exactly.
    QTest::newRow("eleven digits") << "12345678901" << 0 << 12345678901.0;
    QTest::newRow("letters") << "abc" << 0 << 0.0;
    // With two separators the text is no decimal and gives 0.0 without an exception, while its
    // digits still make the integer 123456.
    QTest::newRow("thousands and decimals") << "1.234,56" << 123456 << 0.0;
}

void LeitorTest::campoInteiroEDecimal()
{
    QFETCH(QString, conteudo);
    QFETCH(int, inteiro);
    QFETCH(double, decimal);
    const TLeitor leitor = leitorComGrupo(QStringLiteral("<g><v>%1</v></g>").arg(conteudo));
    QCOMPARE(leitor.rCampo(tcInt, QStringLiteral("v")).toInt(), inteiro);
    // One expected value serves these types because a number with a single decimal place comes
    // back unchanged from each of them.
    for (const TdfTipoCampo tipo : {tcDe2, tcDe3, tcDe4, tcDe6, tcDe10})
        QCOMPARE(leitor.rCampo(tipo, QStringLiteral("v")).toDouble(), decimal);
}

void LeitorTest::campoDatas_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("conteudo");
    QTest::addColumn<QDateTime>("esperado");

    // An invalid QDateTime marks the row that must read as no date.
    const QDateTime semData;
    QTest::newRow("date") << int(tcDat) << "2024-03-15" << QDateTime(QDate(2024, 3, 15), QTime(0, 0));
    QTest::newRow("empty date") << int(tcDat) << "" << semData;
    // The offset is dropped without converting: the clock time stays 10:20:30 on a machine in any
    // time zone.
    QTest::newRow("date-time with offset kept as written")
        << int(tcDatHor) << "2024-03-15T10:20:30-03:00"
        << QDateTime(QDate(2024, 3, 15), QTime(10, 20, 30));
    // A time alone is a fraction of a day counted from 30 December 1899, day zero of TDateTime.
    QTest::newRow("time") << int(tcHor) << "23:59:58"
                          << QDateTime(QDate(1899, 12, 30), QTime(23, 59, 58));
    QTest::newRow("compact date") << int(tcDatCFe) << "20240229"
                                  << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
    QTest::newRow("compact time") << int(tcHorCFe) << "071500"
                                  << QDateTime(QDate(1899, 12, 30), QTime(7, 15));
    // The day comes first: 5 November, not 11 May.
    QTest::newRow("due date") << int(tcDatVcto) << "05/11/2023"
                              << QDateTime(QDate(2023, 11, 5), QTime(0, 0));
    QTest::newRow("compact date-time") << int(tcDatHorCFe) << "20231105134500"
                                       << QDateTime(QDate(2023, 11, 5), QTime(13, 45));
}

void LeitorTest::campoDatas()
{
    QFETCH(int, tipo);
    QFETCH(QString, conteudo);
    QFETCH(QDateTime, esperado);
    const TLeitor leitor = leitorComGrupo(QStringLiteral("<g><d>%1</d></g>").arg(conteudo));
    const double valor = leitor.rCampo(TdfTipoCampo(tipo), QStringLiteral("d")).toDouble();
    // No date is compared as the number 0.0, since converted to a date it would be midnight of 30
    // December 1899.
    if (!esperado.isValid())
        QCOMPARE(valor, 0.0);
    else
        QCOMPARE(DateTimeToQDateTime(valor), esperado);
}

// Unlike an empty date, which reads as zero, a text that is not a real date must throw.
void LeitorTest::campoDataMalformada_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("conteudo");

    QTest::newRow("letters") << int(tcDat) << "2024-AB-15";
    QTest::newRow("month 13") << int(tcDat) << "2024-13-01";
    // A date-time field holding only a date is refused; midnight is not assumed.
    QTest::newRow("too short") << int(tcDatHor) << "2024-03-15";
    QTest::newRow("hour 25") << int(tcHor) << "25:00:00";
}

void LeitorTest::campoDataMalformada()
{
    QFETCH(int, tipo);
    QFETCH(QString, conteudo);
    const TLeitor leitor = leitorComGrupo(QStringLiteral("<g><d>%1</d></g>").arg(conteudo));
    QVERIFY_THROWS_EXCEPTION(EOrvikDFeException,
                             leitor.rCampo(TdfTipoCampo(tipo), QStringLiteral("d")));
}

void LeitorTest::campoTiposNaoLegiveis()
{
    const TLeitor leitor = leitorComGrupo(QStringLiteral("<g><ok>S</ok></g>"));
    // A field of these types is found, but its content cannot be converted, so the read ends in an
    // exception.
    for (const TdfTipoCampo tipo : {tcBoolStr, tcStrOrig}) {
        try {
            leitor.rCampo(tipo, QStringLiteral("ok"));
            QFAIL("tcBoolStr and tcStrOrig cannot be read");
        } catch (const EOrvikDFeException &e) {
            // The message gives the field name in upper case, although it was asked for as "ok",
            // followed by the content found.
            QCOMPARE(e.message(), QString::fromUtf8("Tag <OK> com conteúdo inválido. S"));
        }
    }
}

// The third argument is a stop: the field counts only if it stands before that group's start tag.
// This keeps a field from being taken out of a later group that uses the same name.
void LeitorTest::campoParada()
{
    const TLeitor leitor = leitorComGrupo(QStringLiteral(
        "<NFe><avulsa><CNPJ>111</CNPJ></avulsa><emit><CNPJ>222</CNPJ></emit></NFe>"));
    // The first CNPJ stands after the start of avulsa, so nothing is found before the stop.
    QCOMPARE(leitor.rCampo(tcStr, QStringLiteral("CNPJ"), QStringLiteral("avulsa")).toString(),
             QString());
    QCOMPARE(leitor.rCampo(tcStr, QStringLiteral("CNPJ"), QStringLiteral("emit")).toString(),
             QStringLiteral("111"));
    // A stop that does not occur in the text sets no limit.
    QCOMPARE(leitor.rCampo(tcStr, QStringLiteral("CNPJ"), QStringLiteral("nada")).toString(),
             QStringLiteral("111"));
}

// One call serves both kinds of document: CNPJ has precedence, and CPF is taken when CNPJ is
// missing or blank.
void LeitorTest::campoCNPJCPF()
{
    QCOMPARE(leitorComGrupo(QStringLiteral("<d><CNPJ>12</CNPJ><CPF>34</CPF></d>")).rCampoCNPJCPF(),
             QStringLiteral("12"));
    QCOMPARE(leitorComGrupo(QStringLiteral("<d><CNPJ> </CNPJ><CPF>34</CPF></d>")).rCampoCNPJCPF(),
             QStringLiteral("34"));
    QCOMPARE(leitorComGrupo(QStringLiteral("<d><xNome>x</xNome></d>")).rCampoCNPJCPF(), QString());
}

void LeitorTest::atributo_data()
{
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("atributo");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("esperado");

    const QString proc = QStringLiteral(
        "<nfeProc versao=\"1.00\"><NFe><infNFe Id=\"NFe35\" versao=\"4.00\"></infNFe></NFe></nfeProc>");
    // The search begins at the infNFe tag. From the start of the text it would find the wrapper's
    // 1.00, as the next row shows. The name may be given with or without its equals sign.
    QTest::newRow("enclosing version skipped") << proc << "versao=" << "infNFe" << "4.00";
    QTest::newRow("without tag takes the first") << proc << "versao" << "" << "1.00";
    QTest::newRow("id") << proc << "Id=" << "infNFe" << "NFe35";
    // A missing attribute and one with an empty value both answer empty text.
    QTest::newRow("missing") << proc << "xCampo" << "" << "";
    QTest::newRow("apostrophes") << "<obsCont xCampo='Pedido'>" << "xCampo" << "" << "Pedido";
    // The value ends at the same kind of quote that opened it, so the other kind is ordinary
    // content.
    QTest::newRow("apostrophe first") << "<obsCont xCampo='a\"b'>" << "xCampo" << "" << "a\"b";
    QTest::newRow("empty value") << "<obsCont xCampo=\"\">" << "xCampo" << "" << "";
    // An unquoted value is not read, so the 5 is not returned.
    QTest::newRow("no quote") << "<forDia dia=5>" << "dia" << "" << "";
    QTest::newRow("entities decoded") << "<obsCont xCampo=\"A&amp;B &#x20AC;\">" << "xCampo" << ""
                                      << QString::fromUtf8("A&B €");
    // The text is full of blanks, so a blank name has to be refused before it is searched for.
    QTest::newRow("blank attribute name") << proc << " " << "" << "";
}

void LeitorTest::atributo()
{
    QFETCH(QString, grupo);
    QFETCH(QString, atributo);
    QFETCH(QString, tag);
    QFETCH(QString, esperado);
    QCOMPARE(leitorComGrupo(grupo).rAtributo(atributo, tag), esperado);
}

// Positions are counted from 1 and 0 means not found: the last "ab" of "xabyab" begins at index 4
// and gives 5.
void LeitorTest::posLast()
{
    QCOMPARE(TLeitor::PosLast(u"ab", u"xabyab"), 5);
    QCOMPARE(TLeitor::PosLast(u"ab", u"xyz"), 0);
    // Overlapping matches count, so the last "aa" begins at the second letter.
    QCOMPARE(TLeitor::PosLast(u"aa", u"aaa"), 2);
}

void LeitorTest::carregarArquivo()
{
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("nota.xml"));
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    // The file mixes both kinds of line break to show what loading does with each of them.
    arquivo.write(QString::fromUtf8("<a>\n<b>Ação</b>\r\n</a>").toUtf8());
    arquivo.close();

    TLeitor leitor;
    QVERIFY(leitor.CarregarArquivo(caminho));
    // Loading by name ends each line with CRLF, the last one included, which had no break in the
    // file.
    QCOMPARE(leitor.Arquivo(), QString::fromUtf8("<a>\r\n<b>Ação</b>\r\n</a>\r\n"));

    QBuffer buffer;
    buffer.setData(QString::fromUtf8("<b>Ünï</b>").toUtf8());
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(leitor.CarregarArquivo(buffer));
    // Loading from a device keeps the text as it is: no line break is added at the end.
    QCOMPARE(leitor.Arquivo(), QString::fromUtf8("<b>Ünï</b>"));

    // A file that cannot be found is reported by an exception, not by a false answer.
    QVERIFY_THROWS_EXCEPTION(EOrvikDFeException,
                             leitor.CarregarArquivo(pasta.filePath(QStringLiteral("nada.xml"))));
}

void LeitorTest::retirarPrefixos_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    // Prefixes leave element names only. Attribute names such as xmlns:nfe and x:y keep theirs.
    QTest::newRow("start, end and self-closed tags")
        << R"(<nfe:NFe xmlns:nfe="u"><nfe:a x:y="1">t</nfe:a><nfe:b/></nfe:NFe>)"
        << R"(<NFe xmlns:nfe="u"><a x:y="1">t</a><b/></NFe>)";
    QTest::newRow("a prefix of each namespace")
        << "<n:x><ds:Signature><ds:DigestValue>d</ds:DigestValue></ds:Signature></n:x>"
        << "<x><Signature><DigestValue>d</DigestValue></Signature></x>";
    // Text inside CDATA and comments only looks like a tag and must come out unchanged.
    QTest::newRow("CDATA, comments and the declaration stay")
        << R"(<?xml version="1.0"?><n:a><![CDATA[<p:b>]]><!-- <p:c> --></n:a>)"
        << R"(<?xml version="1.0"?><a><![CDATA[<p:b>]]><!-- <p:c> --></a>)";
    // A null expected text means that nothing is removed: the call answers false and the text
    // stays the same.
    QTest::newRow("no prefix") << "<a><b>x:y</b></a>" << QString();
    // Dropping this prefix would leave a tag without a name, so it is kept.
    QTest::newRow("a colon with no name after it") << "<a: b>" << QString();
}

void LeitorTest::retirarPrefixos()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    // The text is edited in place, so a copy is needed for the rows that expect no change.
    const QString original = texto;
    QCOMPARE(RetirarPrefixos(texto), !esperado.isNull());
    QCOMPARE(texto, esperado.isNull() ? original : esperado);
}

// The reader needs no application object or event loop, so this main creates none. A test that
// needs one must use another macro.
QTEST_APPLESS_MAIN(LeitorTest)
#include "leitor_test.moc"
