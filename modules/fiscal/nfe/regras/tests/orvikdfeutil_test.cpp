/*
 * Checks the formatting and validation of fiscal document numbers, the building of the XML
 * signature block, and the extraction of a quoted attribute from XML. Several validators judge the
 * year inside a number against the current date, which they take from the shared object behind
 * ambienteDFe(). Before a test function runs, init saves that object and replaces its clock with a
 * fixed date, and cleanup puts the saved copy back. The expected results therefore don't change as
 * real time passes.
 */
#include "ambientedfe.h"
#include "orvikdfeexception.h"
#include "orvikdfeutil.h"

#include <QScopeGuard>
#include <QTest>

class OrvikDFeUtilTest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formatarChaveAcesso_data();
    void formatarChaveAcesso();
    void validaDIDSI_data();
    void validaDIDSI();
    void validaDIRE_data();
    void validaDIRE();
    void validaRE_data();
    void validaRE();
    void validaDrawback_data();
    void validaDrawback();
    void validaRECOPI_data();
    void validaRECOPI();
    void validaNVE();
    void xmlEstaAssinado_data();
    void xmlEstaAssinado();
    void signatureElement();
    void signatureElementSha1SemCertificado();
    void extraiURI_data();
    void extraiURI();
    void extraiURISemAspas_data();
    void extraiURISemAspas();

private:
    // Copy of the shared environment as it was before the running test; it is filled by init and
    // read by cleanup.
    AmbienteDFe m_ambienteSalvo;
};

// Qt Test calls this before each test function, and for data-driven ones before each row.
void OrvikDFeUtilTest::init()
{
    // The copy must be taken before the clock is replaced, or cleanup would restore the fixed
    // clock.
    m_ambienteSalvo = ambienteDFe();
    // The import and export numbers are judged against the year 2024.
    ambienteDFe().agora = [] { return QDateTime(QDate(2024, 6, 10), QTime(9, 0)); };
}

// Qt Test runs this after a failed test as well, so the replaced clock does not leak into the next
// one.
void OrvikDFeUtilTest::cleanup()
{
    ambienteDFe() = m_ambienteSalvo;
}

void OrvikDFeUtilTest::formatarChaveAcesso_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("esperado");

    // Letters and separators are dropped first and the digits then grouped by four: 44 digits give
    // 11 groups, with no blank at the end.
    QTest::newRow("44 digits with separators")
        << "NFe3518.0311-2223.3300-0181.5500-1000.0001-2311.2345.6787"
        << "3518 0311 2223 3300 0181 5500 1000 0001 2311 2345 6787";
    QTest::newRow("45 digits") << "351803112223330001815500100000012311234567879"
                               << "3518 0311 2223 3300 0181 5500 1000 0001 2311 2345 6787 9";
    QTest::newRow("one digit") << "7" << "7";
    QTest::newRow("no digits") << "abc" << "";
}

void OrvikDFeUtilTest::formatarChaveAcesso()
{
    QFETCH(QString, valor);
    QFETCH(QString, esperado);
    QCOMPARE(FormatarChaveAcesso(valor), esperado);
}

void OrvikDFeUtilTest::validaDIDSI_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("valido");

    // The year is the second and third digits, here 24. Weights 2 to 9 from the right, starting
    // again at 2, give the sum 123 for the first ten digits; the remainder by 11 is 2, so the
    // check digit is 11 - 2 = 9.
    QTest::newRow("11 digits") << "22401234569" << true;
    // Separators are ignored. The sum is 140, remainder 8, digit 3, and the year 23 is still
    // accepted.
    QTest::newRow("12 digits formatted") << "42/3012345-673" << true;
    QTest::newRow("wrong check digit") << "22401234568" << false;
    QTest::newRow("10 digits") << "2240123456" << false;
    // The check digit 7 and the year 23 are both right, so only the leading 3 can cause the
    // rejection.
    QTest::newRow("begins with 3") << "323012345677" << false;
    // The check digit 5 is right for these digits, which leaves the year 22 as the only reason to
    // reject.
    QTest::newRow("two years ago") << "22201234565" << false;
}

void OrvikDFeUtilTest::validaDIDSI()
{
    QFETCH(QString, valor);
    QFETCH(bool, valido);
    QCOMPARE(ValidaDIDSI(valor), valido);
}

void OrvikDFeUtilTest::validaDIRE_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("valido");

    QTest::newRow("this year") << "240000000010" << true;
    // The accepted window runs from one year before the current year to one year after it, here 23
    // to 25.
    QTest::newRow("next year") << "250000000010" << true;
    QTest::newRow("last year") << "230000000010" << true;
    QTest::newRow("two years ago") << "220000000010" << false;
    // The text has 12 characters but only 11 digits. Unlike ValidaDIDSI, this validator does not
    // accept separators.
    QTest::newRow("with a separator") << "24/000000001" << false;
    QTest::newRow("11 digits") << "24000000001" << false;
}

void OrvikDFeUtilTest::validaDIRE()
{
    QFETCH(QString, valor);
    QFETCH(bool, valido);
    QCOMPARE(ValidaDIRE(valor), valido);
}

void OrvikDFeUtilTest::validaRE_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("valido");

    QTest::newRow("series 001") << "240000000001" << true;
    QTest::newRow("series 999") << "240000000999" << true;
    // The last three digits are the series, which must be from 001 to 999.
    QTest::newRow("series 000") << "240000000000" << false;
    QTest::newRow("old year") << "200000000001" << false;
}

void OrvikDFeUtilTest::validaRE()
{
    QFETCH(QString, valor);
    QFETCH(bool, valido);
    QCOMPARE(ValidaRE(valor), valido);
}

void OrvikDFeUtilTest::validaDrawback_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("valido");

    // Weights 2 to 9 from the right over 24012345 give 100, remainder 1. As 11 - 1 = 10 is not a
    // single digit, the check digit is 0.
    QTest::newRow("9 digits") << "240123450" << true;
    // The leading 99 takes no part in the year or the check digit; the rest is the number of the
    // row above.
    QTest::newRow("11 digits judged on the last nine") << "99240123450" << true;
    QTest::newRow("wrong check digit") << "240123451" << false;
    // The check digit 1 is right here, so the year 21 alone decides.
    QTest::newRow("old year") << "210123451" << false;
    // The last nine digits are valid, but only lengths of 9 and 11 are accepted.
    QTest::newRow("10 digits") << "9240123450" << false;
}

void OrvikDFeUtilTest::validaDrawback()
{
    QFETCH(QString, valor);
    QFETCH(bool, valido);
    QCOMPARE(ValidaDrawback(valor), valido);
}

void OrvikDFeUtilTest::validaRECOPI_data()
{
    QTest::addColumn<QString>("valor");
    QTest::addColumn<bool>("valido");

    // Weights 1 to 18 from the right over the first 18 digits give 274, remainder 10, digit 1.
    // With that digit included, weights 1 to 19 give 321, remainder 2, digit 9.
    QTest::newRow("20 digits") << "20151100001234567819" << true;
    QTest::newRow("formatted") << "20151100.0012345678-19" << true;
    QTest::newRow("first digit wrong") << "20151100001234567829" << false;
    QTest::newRow("second digit wrong") << "20151100001234567818" << false;
    QTest::newRow("19 digits") << "2015110000123456781" << false;
    QTest::newRow("21 digits") << "201511000012345678190" << false;
}

void OrvikDFeUtilTest::validaRECOPI()
{
    QFETCH(QString, valor);
    QFETCH(bool, valido);
    QCOMPARE(ValidaRECOPI(valor), valido);
}

void OrvikDFeUtilTest::validaNVE()
{
    QVERIFY(ValidaNVE(QString()));
    QVERIFY(ValidaNVE(QStringLiteral("anything")));
}

void OrvikDFeUtilTest::xmlEstaAssinado_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("assinado");

    // The tag name is followed by a blank here and by a slash in the next row, so a search for the
    // name with > attached would miss both.
    QTest::newRow("Signature") << "<NFe><Signature xmlns=\"x\"/></NFe>" << true;
    QTest::newRow("upper case") << "<NFe><SIGNATURE/></NFe>" << true;
    QTest::newRow("unsigned") << "<NFe><infNFe/></NFe>" << false;
    QTest::newRow("empty") << "" << false;
}

void OrvikDFeUtilTest::xmlEstaAssinado()
{
    QFETCH(QString, xml);
    QFETCH(bool, assinado);
    QCOMPARE(XmlEstaAssinado(xml), assinado);
}

void OrvikDFeUtilTest::signatureElement()
{
    // The whole text is compared, so attribute order and even the blank before the first />
    // matter. The extra attribute brings its own leading blank because it is placed right after
    // the namespace. The value elements stay empty.
    QCOMPARE(SignatureElement(QStringLiteral("NFe3518"), true, QStringLiteral(" Id=\"Ass1\""),
                              dgstSHA256),
             QStringLiteral(
                 "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"Ass1\">"
                 "<SignedInfo>"
                 "<CanonicalizationMethod "
                 "Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
                 "<SignatureMethod "
                 "Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/>"
                 "<Reference URI=\"#NFe3518\">"
                 "<Transforms>"
                 "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
                 "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
                 "</Transforms>"
                 "<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/>"
                 "<DigestValue></DigestValue></Reference></SignedInfo>"
                 "<SignatureValue></SignatureValue>"
                 "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo>"
                 "</Signature>"));
}

void OrvikDFeUtilTest::signatureElementSha1SemCertificado()
{
    // dgstMD5 yields the SHA-1 algorithm identifiers, and false leaves KeyInfo without its
    // certificate elements.
    const QString xml = SignatureElement(QString(), false, QString(), dgstMD5);
    QVERIFY(xml.startsWith(
        u"<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"));
    // An empty URI gets no # in front; in an XML signature it refers to the whole document.
    QVERIFY(xml.contains(u"<Reference URI=\"\">"));
    QVERIFY(xml.contains(
        u"<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"));
    QVERIFY(xml.contains(u"<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"));
    QVERIFY(xml.endsWith(u"<KeyInfo></KeyInfo></Signature>"));
}

void OrvikDFeUtilTest::extraiURI_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("atributo");
    QTest::addColumn<QString>("uri");

    // An empty attribute name stands for Id.
    QTest::newRow("Id by default") << "<infNFe versao=\"4.00\" Id=\"NFe3518\">" << "" << "NFe3518";
    QTest::newRow("named attribute") << "<infEvento Id=\"ID1\" versao=\"1.00\">" << "versao"
                                     << "1.00";
    QTest::newRow("first of several") << "<a Id=\"A\"/><b Id=\"B\"/>" << "Id" << "A";
    // A missing attribute gives an empty result, whereas an attribute with a missing quote raises
    // an exception.
    QTest::newRow("no attribute") << "<infNFe versao=\"4.00\">" << "" << "";
}

void OrvikDFeUtilTest::extraiURI()
{
    QFETCH(QString, xml);
    QFETCH(QString, atributo);
    QFETCH(QString, uri);
    QCOMPARE(ExtraiURI(xml, atributo), uri);
}

void OrvikDFeUtilTest::extraiURISemAspas_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("mensagem");

    QTest::newRow("no opening quote")
        << "<infNFe Id=NFe3518>" << QString::fromUtf8("Não encontrei inicio do URI: aspas inicial");
    QTest::newRow("no closing quote")
        << "<infNFe Id=\"NFe3518>" << QString::fromUtf8("Não encontrei inicio do URI: aspas final");
}

void OrvikDFeUtilTest::extraiURISemAspas()
{
    QFETCH(QString, xml);
    QFETCH(QString, mensagem);
    // QFAIL is reached only if no exception was thrown. An exception of an unrelated type is not
    // caught here and fails the test through Qt Test.
    try {
        ExtraiURI(xml, QString());
        QFAIL("expected a failure");
    } catch (const EOrvikDFeException &e) {
        QCOMPARE(e.message(), mensagem);
        // what() must carry the same message in UTF-8; the ã in the text would reveal another
        // encoding.
        QCOMPARE(QString::fromUtf8(e.what()), mensagem);
    }
}

QTEST_GUILESS_MAIN(OrvikDFeUtilTest)
#include "orvikdfeutil_test.moc"
