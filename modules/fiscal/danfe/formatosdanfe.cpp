/*
 * Writes amounts, document numbers, phones, postal codes and dates as the printed text. Amounts
 * pass through FormatarDecimal, which rounds in exact decimal units before FormatFloat sees a
 * double. Documents and phones are first reduced to their digits and then share aplicarMascara,
 * which never drops a digit.
 */
#include "formatosdanfe.h"

#include "dinheiro.h"
#include "formatfloat.h"
#include "rotinastexto.h"
#include "textobrasileiro.h"

namespace {

// Fills the "*" of the mask with the digits from the left; the mask ends
// where the digits do.
QString aplicarMascara(const QString &mascara, const QString &digitos)
{
    // Stopping with the digits leaves no dangling sign: "1234" in "****-****" gives "1234", and
    // "12345" gives "1234-5". Digits beyond the mask are appended, so twelve digits in the CPF
    // mask give "123.456.789-012".
    QString texto;
    qsizetype d = 0;
    for (const QChar c : mascara) {
        if (d >= digitos.size())
            break;
        texto += c == u'*' ? digitos[d++] : c;
    }
    return texto + digitos.mid(d);
}

} // namespace

QString MascaraCasasDecimais(int casas)
{
    return casas <= 0 ? QStringLiteral("0") : QStringLiteral(",0.") + QString(casas, u'0');
}

QString FormatarDecimal(Currency valor, int casas)
{
    // Rounded exactly on the model's ten-thousandths, not on a double.
    const Dinheiro exato = Dinheiro::deUnidades(valor.raw());
    // Rounding is needed only when fewer decimals are asked for than the value holds. 1,005 with
    // two gives 1,01, whereas the nearest double lies just under the half and could give 1,00.
    const Dinheiro arredondado = casas < Dinheiro::Casas
                                     ? exato.arredondado(qMax(casas, 0), Arredondamento::MeioAfastandoDoZero)
                                     : exato;
    return FormatFloat(MascaraCasasDecimais(casas), arredondado.paraDouble());
}

QString FormatarMoeda(Currency valor)
{
    return FormatarDecimal(valor, 2);
}

QString FormatarCNPJouCPF(const QString &documento)
{
    QString digitos = SomenteNumeros(documento);
    if (digitos.isEmpty())
        return {};
    if (digitos.size() == 14)
        return aplicarMascara(QStringLiteral("**.***.***/****-**"), digitos);
    // Eight digits, "12345678", become "00012345678" and print "000.123.456-78".
    if (digitos.size() < 11)
        digitos = digitos.rightJustified(11, u'0');
    return aplicarMascara(QStringLiteral("***.***.***-**"), digitos);
}

QString FormatarFone(const QString &fone)
{
    const QString escritos = SomenteNumeros(fone);
    qsizetype zeros = 0;
    while (zeros < escritos.size() && escritos[zeros] == u'0')
        ++zeros;
    const QString digitos = escritos.mid(zeros);
    if (digitos.isEmpty())
        return {};
    switch (digitos.size()) {
    case 9:
        return aplicarMascara(QStringLiteral("*****-****"), digitos);
    case 10:
        // "08001234567" loses its zero and leaves ten digits with "00" after the 8; the zero is
        // put back and it prints "0800-123-4567". Written without the zero, the same digits take
        // the area code mask.
        if (zeros > 0 && digitos.mid(1, 2) == u"00")
            return aplicarMascara(QStringLiteral("****-***-****"), u'0' + digitos);
        return aplicarMascara(QStringLiteral("(**)****-****"), digitos);
    case 11:
        return aplicarMascara(QStringLiteral("(**)*****-****"), digitos);
    case 12:
        return aplicarMascara(QStringLiteral("+**(**)****-****"), digitos);
    default:
        break;
    }
    if (digitos.size() > 12)
        return aplicarMascara(QStringLiteral("+**(**)*****-****"), digitos);
    return aplicarMascara(QStringLiteral("****-****"), digitos);
}

QString FormatarCEP(int cep)
{
    // 1310100 is padded to "01310100" and prints "01310-100"; a number can't hold the leading
    // zero.
    const QString digitos = QString::number(cep).rightJustified(8, u'0');
    return digitos.left(5) + u'-' + digitos.mid(5);
}

QString FormatarData(TDateTime data)
{
    return data == 0 ? QString() : TextoBrasileiro::deData(DateTimeToQDateTime(data).date());
}

QString FormatarDataHora(TDateTime dataHora)
{
    return dataHora == 0 ? QString() : TextoBrasileiro::deDataHora(DateTimeToQDateTime(dataHora));
}

QString FormatarHora(TDateTime hora)
{
    return TextoBrasileiro::deHora(DateTimeToQDateTime(hora).time());
}
