/*
 * Checks validators for codes and registration numbers: year and month, country, service item,
 * document model, municipality, and numbers that end in check digits. Rows are chosen so that a
 * single rule decides where possible, for instance a code with the right check digit but a
 * forbidden prefix. The validators answer true or false, except the country one, which has three
 * answers. Table lookups and arithmetic rules overlap, so several rows pin down which of the two
 * wins.
 */
#include "validacaodocumentos.h"
#include "validacoescodigos.h"

#include <QTest>

class ValidacoesCodigosTest final : public QObject
{
    Q_OBJECT

private slots:
    void validarAAMM_data();
    void validarAAMM();
    void validarCodigoPais_data();
    void validarCodigoPais();
    void validarCListServ_data();
    void validarCListServ();
    void validarMod_data();
    void validarMod();
    void validarMunicipio_data();
    void validarMunicipio();
    void validarNumeros_data();
    void validarNumeros();
    void validarISUF_data();
    void validarISUF();
    void validarCNPJ_data();
    void validarCNPJ();
    void validarCPF_data();
    void validarCPF();
};

void ValidacoesCodigosTest::validarAAMM_data()
{
    QTest::addColumn<QString>("aamm");
    QTest::addColumn<bool>("valido");

    QTest::newRow("1812") << "1812" << true;
    QTest::newRow("0001 any year") << "0001" << true;
    QTest::newRow("month 00") << "1800" << false;
    QTest::newRow("month 13") << "1813" << false;
    QTest::newRow("letter") << "18a2" << false;
    QTest::newRow("three characters") << "181" << false;
    QTest::newRow("five characters") << "18120" << false;
    // A plain conversion to a number would read +1 as month 1, so the characters themselves have
    // to be digits.
    QTest::newRow("sign in the month") << "18+1" << false;
}

void ValidacoesCodigosTest::validarAAMM()
{
    QFETCH(QString, aamm);
    QFETCH(bool, valido);
    QCOMPARE(ValidarAAMM(aamm), valido);
}

void ValidacoesCodigosTest::validarCodigoPais_data()
{
    QTest::addColumn<int>("pais");
    QTest::addColumn<int>("resposta");

    // The answers are 1 for a listed code, 0 for an unlisted one whose check digit is right, and
    // -1 for a wrong digit. For 1058, 1 × 4 + 0 × 3 + 5 × 2 = 14, remainder 3, digit 11 - 3 = 8.
    QTest::newRow("1058 Brazil") << 1058 << 1;
    QTest::newRow("132 first of the table, zero-filled") << 132 << 1;
    QTest::newRow("8958 last of the table") << 8958 << 1;
    // Listed although its last digit breaks the check-digit rule.
    QTest::newRow("1504 listed exception") << 1504 << 1;
    // Filled to 0019, the sum is 1 × 2 = 2 and the digit 11 - 2 = 9. The code is well formed but
    // not in the table.
    QTest::newRow("19 unlisted, right digit") << 19 << 0;
    // 0 × 4 + 0 × 3 + 5 × 2 = 10, remainder 10, digit 1.
    QTest::newRow("51 unlisted, right digit") << 51 << 0;
    // 0 × 4 + 3 × 3 + 7 × 2 = 23, remainder 1, digit 0.
    QTest::newRow("370 listed, remainder 1") << 370 << 1;
    QTest::newRow("0 remainder 0 digit 0") << 0 << 0;
    QTest::newRow("18 wrong digit") << 18 << -1;
    QTest::newRow("1059 wrong digit") << 1059 << -1;
    QTest::newRow("negative") << -5 << -1;
}

void ValidacoesCodigosTest::validarCodigoPais()
{
    QFETCH(int, pais);
    QFETCH(int, resposta);
    QCOMPARE(ValidarCodigoPais(pais), resposta);
}

void ValidacoesCodigosTest::validarCListServ_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<bool>("valido");

    // Valid items form runs with gaps between them, so the rows test both sides of a run's edge
    // rather than only the lowest and highest values.
    QTest::newRow("101 first") << 101 << true;
    QTest::newRow("108 end of a run") << 108 << true;
    QTest::newRow("109 after a run") << 109 << false;
    QTest::newRow("301 before a run") << 301 << false;
    QTest::newRow("714 gap") << 714 << false;
    QTest::newRow("716 after the gap") << 716 << true;
    QTest::newRow("1401") << 1401 << true;
    QTest::newRow("1707 gap") << 1707 << false;
    QTest::newRow("4001 last") << 4001 << true;
    QTest::newRow("4002") << 4002 << false;
    QTest::newRow("0") << 0 << false;
}

void ValidacoesCodigosTest::validarCListServ()
{
    QFETCH(int, item);
    QFETCH(bool, valido);
    QCOMPARE(ValidarCListServ(item), valido);
}

void ValidacoesCodigosTest::validarMod_data()
{
    QTest::addColumn<int>("modelo");
    QTest::addColumn<double>("versao");
    QTest::addColumn<bool>("valido");

    QTest::newRow("1 in 4.00") << 1 << 4.00 << true;
    // The answer depends on the version: model 2 passes in 4.00 but not in 3.10.
    QTest::newRow("2 in 4.00") << 2 << 4.00 << true;
    QTest::newRow("4 in 4.00") << 4 << 4.00 << false;
    QTest::newRow("1 in 3.10") << 1 << 3.10 << true;
    QTest::newRow("2 in 3.10") << 2 << 3.10 << false;
}

void ValidacoesCodigosTest::validarMod()
{
    QFETCH(int, modelo);
    QFETCH(double, versao);
    QFETCH(bool, valido);
    QCOMPARE(ValidarMod(modelo, versao), valido);
}

void ValidacoesCodigosTest::validarMunicipio_data()
{
    QTest::addColumn<int>("municipio");
    QTest::addColumn<bool>("valido");

    // Accepted as a special value: the digit rule would give 6, since the six nines add to 54.
    QTest::newRow("abroad") << 9999999 << true;
    // 3, 10, 5, 0, 3, 0 add to 3 + 1 + 5 + 0 + 3 + 0 = 12: digit 10 - 2 = 8.
    QTest::newRow("3550308") << 3550308 << true;
    // This and the next row are the neighbours of a valid code, one below and one above the right
    // digit.
    QTest::newRow("3550307 wrong digit") << 3550307 << false;
    QTest::newRow("3550309 wrong digit") << 3550309 << false;
    // 5, 6, 0, 0, 1, 0 add to 12, so the digit is 8.
    QTest::newRow("5300108") << 5300108 << true;
    QTest::newRow("1302603") << 1302603 << true;
    // Published codes that break the rule are taken as they are.
    QTest::newRow("2201919 exception") << 2201919 << true;
    QTest::newRow("5203962 exception") << 5203962 << true;
    // Same first six digits as an exception: only the listed code passes,
    // even with the digit the rule gives.
    QTest::newRow("2201911 beside an exception") << 2201911 << false;
    // The digit 7 is right for 100001, so only the state prefix causes the rejection.
    QTest::newRow("state 10") << 1000017 << false;
    // The digit 6 is right here too: 3 + 1 + 0 + 0 + 0 + 0 = 4. The zeros in the municipality part
    // decide.
    QTest::newRow("digits 3-6 zero") << 3500006 << false;
    // This is 3550308 without its check digit, a form that is not accepted.
    QTest::newRow("six digits") << 355030 << false;
    QTest::newRow("eight digits") << 35503080 << false;
    QTest::newRow("negative") << -355030 << false;
}

void ValidacoesCodigosTest::validarMunicipio()
{
    QFETCH(int, municipio);
    QFETCH(bool, valido);
    QCOMPARE(ValidarMunicipio(municipio), valido);
}

void ValidacoesCodigosTest::validarNumeros_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valido");

    QTest::newRow("digits") << "0123" << true;
    // An empty text holds no wrong character, yet it does not count as a number.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blank inside") << "01 23" << false;
    QTest::newRow("Arabic-Indic digit") << QString::fromUtf8("12\u0663") << false;
}

void ValidacoesCodigosTest::validarNumeros()
{
    QFETCH(QString, texto);
    QFETCH(bool, valido);
    QCOMPARE(ValidarNumeros(texto), valido);
}

void ValidacoesCodigosTest::validarISUF_data()
{
    QTest::addColumn<QString>("isuf");
    QTest::addColumn<bool>("valida");

    // 1×9 + 0×8 + 1×7 + 2×6 + 3×5 + 4×4 + 5×3 + 6×2 = 86, remainder 9: digit 2.
    // The ninth digit stays out of its own sum, or only a 0 could ever pass.
    QTest::newRow("101234562") << "101234562" << true;
    QTest::newRow("formatted") << "10.1234.56-2" << true;
    // The weighted sum is 149, remainder 6, digit 11 - 6 = 5.
    QTest::newRow("203456785") << "203456785" << true;
    // 6×9 + 1×2 = 56, remainder 1: 10 is no digit, so 0.
    QTest::newRow("600000010 remainder gives 0") << "600000010" << true;
    QTest::newRow("wrong digit") << "101234563" << false;
    QTest::newRow("eight digits") << "10123456" << false;
    QTest::newRow("empty") << "" << false;
}

void ValidacoesCodigosTest::validarISUF()
{
    QFETCH(QString, isuf);
    QFETCH(bool, valida);
    QCOMPARE(ValidarISUF(isuf), valida);
}

void ValidacoesCodigosTest::validarCNPJ_data()
{
    QTest::addColumn<QString>("cnpj");
    QTest::addColumn<bool>("valido");

    // Weights 5 4 3 2 9 8 7 6 5 4 3 2 give 102, remainder 3, digit 8. With that digit added and a
    // 6 put before the weights, the sum is 120, remainder 10, digit 1.
    QTest::newRow("digits") << "11222333000181" << true;
    QTest::newRow("formatted") << "11.222.333/0001-81" << true;
    QTest::newRow("another") << "98765432000198" << true;
    QTest::newRow("first digit wrong") << "11222333000191" << false;
    QTest::newRow("second digit wrong") << "11222333000182" << false;
    QTest::newRow("13 digits") << "1122233300018" << false;
    QTest::newRow("letters") << "11.222.333/0001-8A" << false;
    // Zeros satisfy the arithmetic, since both sums are 0 and give the digit 0. They need a
    // rejection of their own.
    QTest::newRow("all zeros") << "00000000000000" << false;
    QTest::newRow("one digit repeated") << "11111111111111" << false;
    QTest::newRow("empty") << "" << false;
}

void ValidacoesCodigosTest::validarCNPJ()
{
    QFETCH(QString, cnpj);
    QFETCH(bool, valido);
    QCOMPARE(ValidarCNPJ(cnpj), valido);
}

void ValidacoesCodigosTest::validarCPF_data()
{
    QTest::addColumn<QString>("cpf");
    QTest::addColumn<bool>("valido");

    // Weights 10 to 2 give 210, remainder 1, digit 0. Weights 11 to 2 with that digit included
    // give 255, remainder 2, digit 9.
    QTest::newRow("digits") << "12345678909" << true;
    QTest::newRow("formatted") << "123.456.789-09" << true;
    // Remainders 0 and 1 both give the digit 0.
    QTest::newRow("remainders 0 and 1") << "98765432100" << true;
    QTest::newRow("first digit wrong") << "12345678919" << false;
    QTest::newRow("second digit wrong") << "12345678900" << false;
    // The arithmetic alone would accept this: the sums 54 and 65 both leave 10, which gives the
    // digit 1 twice. Repeated digits must be rejected separately.
    QTest::newRow("one digit repeated") << "111.111.111-11" << false;
    QTest::newRow("CNPJ length") << "11222333000181" << false;
}

void ValidacoesCodigosTest::validarCPF()
{
    QFETCH(QString, cpf);
    QFETCH(bool, valido);
    QCOMPARE(ValidarCPF(cpf), valido);
}

QTEST_GUILESS_MAIN(ValidacoesCodigosTest)
#include "validacoescodigos_test.moc"
