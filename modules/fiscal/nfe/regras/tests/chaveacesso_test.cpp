/*
 * Pins the access-key functions to worked keys: building a key, its check digit, validation,
 * reading parts back, and the state codes. Most tests are table-driven, with a _data slot
 * supplying rows to the slot of the same name. The keys share one issuer, one emission date and
 * one reference key, so an expected value can be compared with its neighbours part by part. The
 * single test that changes the shared environment puts it back through a scope guard.
 */
#include "ambientedfe.h"
#include "chaveacesso.h"
#include "codigosuf.h"

#include <QScopeGuard>
#include <QTest>

#include <stdexcept>

namespace {

// A fictitious issuer whose CNPJ check digits are right.
const QString cnpjFicticio = QStringLiteral("11.222.333/0001-81");
// Contributes "1803", year and month, to the keys; the day and the time do not appear in them.
const QDateTime marco2018(QDate(2018, 3, 5), QTime(10, 0));

// 35 1803 11222333000181 55 001 000000123 1 12345678: the weighted sum of
// these 43 digits leaves 4 by 11, so the check digit is 7.
const QString chaveSP = QStringLiteral("35180311222333000181550010000001231123456787");

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in order of declaration. A
// slot ending in _data is not run as a test itself; it fills the table for its partner.
class ChaveAcessoTest final : public QObject
{
    Q_OBJECT

private slots:
    void gerarChave_data();
    void gerarChave();
    void gerarChaveSorteiaCodigoNumericoZero();
    void gerarChaveFalhaSemDeixarChave_data();
    void gerarChaveFalhaSemDeixarChave();
    void gerarChaveCTe();
    void gerarCodigoNumerico();
    void gerarDigito_data();
    void gerarDigito();
    void validarChave_data();
    void validarChave();
    void retornarCodigoNumerico();
    void retornarDigito();
    void extratores();
    void codigosUF_data();
    void codigosUF();
    void siglasUF_data();
    void siglasUF();
};

void ChaveAcessoTest::gerarChave_data()
{
    // The column names and types must match the QFETCH calls in gerarChave(), which look them up
    // by name at run time.
    QTest::addColumn<int>("codigoNumerico");
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<QString>("esperada");

    QTest::newRow("numeric code given") << 12345678 << cnpjFicticio << QString("NFe" + chaveSP);
    // Remainder 2 by 11 gives 9.
    QTest::newRow("-2 writes zeros") << -2 << cnpjFicticio
                                     << "NFe35180311222333000181550010000001231000000009";
    // The digits of 123 repeated and folded nine times give 81837610.
    QTest::newRow("-1 derives from the number")
        << -1 << cnpjFicticio << "NFe35180311222333000181550010000001231818376102";
    // A CPF lands in positions 7-20 followed by three zeros.
    QTest::newRow("CPF filled on the right")
        << -2 << "123.456.789-09" << "NFe35180312345678909000550010000001231000000008";
    // The nine-digit code loses its leading 9 and becomes 12345678, so the reference key comes out
    // again.
    QTest::newRow("wide numbers keep their rightmost digits")
        << 912345678 << cnpjFicticio << QString("NFe" + chaveSP);
}

void ChaveAcessoTest::gerarChave()
{
    QFETCH(int, codigoNumerico);
    QFETCH(QString, cnpj);
    QFETCH(QString, esperada);

    QString chave;
    // The arguments after the key are state, numeric code, model, series, number and emission
    // type, then the date and the issuer. Series and emission type are both 1 here, so swapping
    // them would go unnoticed.
    QVERIFY(GerarChave(chave, 35, codigoNumerico, 55, 1, 123, 1, marco2018, cnpj));
    QCOMPARE(chave, esperada);
    // Three letters of prefix and 44 digits.
    QCOMPARE(chave.size(), 47);
}

void ChaveAcessoTest::gerarChaveSorteiaCodigoNumericoZero()
{
    // The environment is shared by the whole process. The copy is declared before the guard, so it
    // is still alive when the guard runs, also when a failed QVERIFY returns early.
    const AmbienteDFe salvo = ambienteDFe();
    const auto restaura = qScopeGuard([&salvo] { ambienteDFe() = salvo; });
    // A draw of 0 is not a code: the key draws again.
    QList<quint32> sorteios{0, 0, 12345678};
    quint32 maximoPedido = 0;
    ambienteDFe().sortear = [&](quint32 maximo) {
        // The list holds exactly the draws expected; a further draw would find it empty.
        maximoPedido = maximo;
        return sorteios.takeFirst();
    };

    QString chave;
    QVERIFY(GerarChave(chave, 35, 0, 55, 1, 123, 1, marco2018, cnpjFicticio));
    QCOMPARE(chave, "NFe" + chaveSP);
    // All three values were consumed: two zeros refused, then the code accepted.
    QVERIFY(sorteios.isEmpty());
    // This bound keeps a drawn code within the eight digits that the key has for it.
    QCOMPARE(maximoPedido, 99'999'998u);
}

void ChaveAcessoTest::gerarChaveFalhaSemDeixarChave_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<int>("codigoNumerico");
    QTest::addColumn<QDateTime>("emissao");

    QTest::newRow("negative number") << -123 << 12345678 << marco2018;
    // -5 is used because -1 and -2 are accepted as special requests in gerarChave_data().
    QTest::newRow("negative numeric code") << 123 << -5 << marco2018;
    QTest::newRow("no emission date") << 123 << 12345678 << QDateTime();
}

void ChaveAcessoTest::gerarChaveFalhaSemDeixarChave()
{
    QFETCH(int, numero);
    QFETCH(int, codigoNumerico);
    QFETCH(QDateTime, emissao);

    // Starting from a filled text proves that a failure clears the output instead of leaving the
    // old value.
    QString chave = QStringLiteral("left over");
    QVERIFY(!GerarChave(chave, 35, codigoNumerico, 55, 1, numero, 1, emissao, cnpjFicticio));
    QVERIFY(chave.isEmpty());
}

void ChaveAcessoTest::gerarChaveCTe()
{
    // 35 1803 11222333000181 57 001 000000123 123456789: remainder 7, digit 4.
    QString chave;
    // This layout has no emission-type digit and a nine-digit code instead of eight, so the total
    // is still 44 digits.
    QVERIFY(GerarChaveCTe(chave, 35, 123456789, 57, 1, 123, marco2018, cnpjFicticio));
    QCOMPARE(chave, "CTe35180311222333000181570010000001231234567894");
    // The version argument selects the code's width: 1.10 reads nine digits here, while 4.00 and
    // 2.00 read eight in retornarCodigoNumerico().
    QCOMPARE(RetornarCodigoNumerico(chave, 1.10), 123456789);
}

void ChaveAcessoTest::gerarCodigoNumerico()
{
    // The same code that the "-1" row of gerarChave_data() expects inside its key.
    QCOMPARE(GerarCodigoNumerico(123), 81837610);
    QCOMPARE(GerarCodigoNumerico(1), 17204277);
    QCOMPARE(GerarCodigoNumerico(0), 0);
}

void ChaveAcessoTest::gerarDigito_data()
{
    QTest::addColumn<QString>("chave");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("digito");

    // 39 digits, so each row appends four more to reach the 43 that the check digit is computed
    // from.
    const QString base = QStringLiteral("351803112223330001815500100000012310000");
    QTest::newRow("remainder 0 gives 0") << base + "0013" << true << 0;
    QTest::newRow("remainder 1 gives 0") << base + "0005" << true << 0;
    QTest::newRow("remainder 2 gives 9") << base + "0014" << true << 9;
    QTest::newRow("separators are ignored")
        << "3518 0311 2223 3300 0181 5500 1000 0001 2311 2345 678" << true << 7;
    // Even a failure writes the output: 0 replaces the -1 that gerarDigito() starts from.
    QTest::newRow("42 digits fail with 0") << base + "001" << false << 0;
    QTest::newRow("44 digits fail but still compute") << base + "00140" << false << 9;
}

void ChaveAcessoTest::gerarDigito()
{
    QFETCH(QString, chave);
    QFETCH(bool, ok);
    QFETCH(int, digito);

    // -1 cannot be a check digit, so an output left unwritten would show.
    int calculado = -1;
    QCOMPARE(GerarDigito(calculado, chave), ok);
    QCOMPARE(calculado, digito);
}

void ChaveAcessoTest::validarChave_data()
{
    QTest::addColumn<QString>("chave");
    QTest::addColumn<bool>("valida");

    QTest::newRow("plain digits") << chaveSP << true;
    QTest::newRow("with prefix") << "NFe" + chaveSP << true;
    QTest::newRow("groups with blanks and dots")
        << "3518.0311 2223-3300 0181 5500 1000 0001 2311 2345 6787" << true;
    // The reference key with its last digit raised from 7 to 8.
    QTest::newRow("wrong check digit") << "35180311222333000181550010000001231123456788" << false;
    QTest::newRow("43 digits") << chaveSP.left(43) << false;
    QTest::newRow("45 digits") << chaveSP + "0" << false;
    // Each of these has its check digit recomputed, so only the named part is wrong.
    QTest::newRow("month 13") << "35181311222333000181550010000001231123456780" << false;
    QTest::newRow("state 10") << "10180311222333000181550010000001231123456788" << false;
    QTest::newRow("CNPJ check digits wrong")
        << "35180311222333000182550010000001231123456789" << false;
    QTest::newRow("empty") << QString() << false;
}

void ChaveAcessoTest::validarChave()
{
    QFETCH(QString, chave);
    QFETCH(bool, valida);

    QCOMPARE(ValidarChave(chave), valida);
}

void ChaveAcessoTest::retornarCodigoNumerico()
{
    QCOMPARE(RetornarCodigoNumerico(chaveSP, 4.00), 12345678);
    QCOMPARE(RetornarCodigoNumerico("NFe" + chaveSP, 2.00), 12345678);
    // A code cut short by the end of the key reads as what it holds.
    QCOMPARE(RetornarCodigoNumerico(chaveSP.left(38), 4.00), 123);
    // The code starts at digit 36, so a key of 35 digits leaves nothing to convert, and that is an
    // error instead of a zero.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RetornarCodigoNumerico(chaveSP.left(35), 4.00));
}

void ChaveAcessoTest::retornarDigito()
{
    QCOMPARE(RetornarDigito(chaveSP), 7);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RetornarDigito(QString()));
    // A trailing blank is refused, not skipped: the last character itself must be the digit.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, RetornarDigito(chaveSP + " "));
}

void ChaveAcessoTest::extratores()
{
    // The model is digits 21 and 22, after state, year and month, and issuer; the prefix does not
    // shift them.
    QCOMPARE(ExtrairModeloChaveAcesso("NFe" + chaveSP), QStringLiteral("55"));
    // With 8 in place of the check digit 7 the key is invalid, and the model comes back empty.
    QCOMPARE(ExtrairModeloChaveAcesso(chaveSP.left(43) + "8"), QString());
    QCOMPARE(ExtrairUFChaveAcesso(chaveSP), 35);
    // Not validated: any text that starts with digits gives them.
    QCOMPARE(ExtrairUFChaveAcesso(QStringLiteral("NFe52xyz")), 52);
    QCOMPARE(ExtrairUFChaveAcesso(QStringLiteral("no digits at all")), 0);
}

void ChaveAcessoTest::codigosUF_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<bool>("valido");
    QTest::addColumn<QString>("sigla");

    QTest::newRow("35") << 35 << true << "SP";
    // The two ends of the table catch a lookup that misses its first or last entry.
    QTest::newRow("12 first of the table") << 12 << true << "AC";
    QTest::newRow("17 last of the table") << 17 << true << "TO";
    // 90 and 91 count as valid and share DF, so turning a code into an abbreviation and back need
    // not return the same code.
    QTest::newRow("90 national") << 90 << true << "DF";
    QTest::newRow("91 national") << 91 << true << "DF";
    QTest::newRow("10") << 10 << false << "";
    QTest::newRow("0") << 0 << false << "";
}

void ChaveAcessoTest::codigosUF()
{
    QFETCH(int, codigo);
    QFETCH(bool, valido);
    QFETCH(QString, sigla);

    QCOMPARE(ValidarCodigoUF(codigo), valido);
    QCOMPARE(CodigoParaUF(codigo), sigla);
}

void ChaveAcessoTest::siglasUF_data()
{
    QTest::addColumn<QString>("uf");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<int>("codigo");

    QTest::newRow("SP") << "SP" << true << 35;
    QTest::newRow("RS") << "RS" << true << 43;
    // Valid but without a code: a result of 0 from UFparaCodigo does not by itself mean that
    // ValidarUF refuses the text.
    QTest::newRow("EX abroad") << "EX" << true << 0;
    // The lookup neither folds case nor trims, as this row and the next show.
    QTest::newRow("lower case") << "sp" << false << 0;
    QTest::newRow("padded") << " SP" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void ChaveAcessoTest::siglasUF()
{
    QFETCH(QString, uf);
    QFETCH(bool, valida);
    QFETCH(int, codigo);

    QCOMPARE(ValidarUF(uf), valida);
    QCOMPARE(UFparaCodigo(uf), codigo);
}

// Runs on a QCoreApplication, so no display is needed. The moc file must be included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(ChaveAcessoTest)
#include "chaveacesso_test.moc"
