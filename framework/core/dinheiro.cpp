/*
 * Converts, rounds, divides and prints amounts kept as whole ten-thousandths. Text and doubles
 * come in through lerDecimal, the one parser, so both get the same digit limit and the same
 * rounding past the fourth decimal. Arithmetic that can lose decimals widens to 128 bits, goes
 * through dividir with the caller's rule and comes back through limitado. Output starts from
 * digitos, which knows nothing of signs, so each caller puts the minus back itself.
 */
#include "dinheiro.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// For n of 0 or less the result is 1, which makes a rounding step of 1 leave the amount as it is.
constexpr qint64 potencia10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// a / b by the rule (b > 0), in 128 bits so that products never overflow
// on the way.
__int128 dividir(__int128 a, __int128 b, Arredondamento regra)
{
    // The division runs on the magnitude and the sign returns at the end, so every rule treats -x
    // as the mirror of x. With a = -1250 and b = 100, q is 12 and resto 50: half to even keeps
    // -12, half away gives -13.
    const bool negativo = a < 0;
    const __int128 absoluto = negativo ? -a : a;
    __int128 q = absoluto / b;
    const __int128 resto = absoluto % b;
    switch (regra) {
    case Arredondamento::Truncar:
        break;
    case Arredondamento::MeioAfastandoDoZero:
        if (resto * 2 >= b)
            ++q;
        break;
    case Arredondamento::MeioParaPar:
        if (resto * 2 > b || (resto * 2 == b && q % 2 != 0))
            ++q;
        break;
    }
    return negativo ? -q : q;
}

// Out-of-range results stick at the limit instead of wrapping. The lower limit is -maximo, one
// above the smallest qint64, so a limited value can be negated without overflow.
qint64 limitado(__int128 v)
{
    constexpr __int128 maximo = std::numeric_limits<qint64>::max();
    return qint64(v > maximo ? maximo : (v < -maximo ? -maximo : v));
}

// "[-]digits[(.|,)digits]", at most 14 integer digits (about 10^14 reais,
// far beyond any amount while leaving room for sums).
std::optional<qint64> lerDecimal(QStringView texto)
{
    texto = texto.trimmed();
    bool negativo = false;
    if (!texto.isEmpty() && (texto.front() == u'-' || texto.front() == u'+')) {
        negativo = texto.front() == u'-';
        texto = texto.mid(1);
    }
    // The position of the one decimal mark, or -1 while none was seen; a second mark makes the
    // whole text unreadable.
    qsizetype marca = -1;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == u'.' || texto[i] == u',') {
            if (marca >= 0)
                return std::nullopt;
            marca = i;
        } else if (texto[i] < u'0' || texto[i] > u'9') {
            return std::nullopt;
        }
    }
    const QStringView inteira = marca < 0 ? texto : texto.left(marca);
    const QStringView fracao = marca < 0 ? QStringView() : texto.mid(marca + 1);
    // One side of the mark may be empty (",5" or "5,"), but not both, which also turns away a lone
    // sign. Fourteen integer digits plus four decimals make 18 digits, which fit a qint64.
    if ((inteira.isEmpty() && fracao.isEmpty()) || inteira.size() > 14)
        return std::nullopt;
    qint64 unidades = 0;
    for (QChar c : inteira)
        unidades = unidades * 10 + (c.unicode() - u'0');
    // Missing decimals count as zeros, so "1,5" goes 1, 15, 150, 1500, 15000.
    for (int i = 0; i < Dinheiro::Casas; ++i)
        unidades = unidades * 10 + (i < fracao.size() ? fracao[i].unicode() - u'0' : 0);
    // Half to even on what lies past the fourth decimal.
    const QStringView resto = fracao.size() > Dinheiro::Casas ? fracao.mid(Dinheiro::Casas) : QStringView();
    // "0,00005" leaves resto "5" on an even 0 and stays 0; "0,000051" leaves "51", which is past
    // the half, and becomes 1 unit.
    if (!resto.isEmpty()) {
        const int primeiro = resto.front().unicode() - u'0';
        const bool alemDaMetade = primeiro > 5
            || (primeiro == 5 && std::any_of(resto.begin() + 1, resto.end(), [](QChar c) { return c != u'0'; }));
        if (alemDaMetade || (primeiro == 5 && unidades % 2 != 0))
            ++unidades;
    }
    return negativo ? -unidades : unidades;
}

// Writes the magnitude only, without a sign. Short numbers get leading zeros so that a digit
// stands before the point: 5 with four decimals becomes "00005" and then "0.0005".
QString digitos(qint64 valor, int casas)
{
    QString s = QString::number(valor < 0 ? -valor : valor);
    if (casas > 0) {
        if (s.size() <= casas)
            s = QString(casas + 1 - s.size(), u'0') + s;
        s.insert(s.size() - casas, u'.');
    }
    return s;
}

// The shortest text that reads back to the same double (0.1 gives "0.1"),
// read as a decimal; nothing when not finite or too large.
std::optional<qint64> lerDouble(double valor)
{
    if (!std::isfinite(valor))
        return std::nullopt;
    // Fixed notation spells out every digit, over 300 of them for the largest and the smallest
    // doubles, hence the large buffer.
    char texto[400];
    const auto r = std::to_chars(texto, texto + sizeof texto, valor, std::chars_format::fixed);
    if (r.ec != std::errc())
        return std::nullopt;
    return lerDecimal(QString::fromLatin1(texto, r.ptr - texto));
}

} // namespace

Dinheiro Dinheiro::deDouble(double valor)
{
    const auto lido = lerDouble(valor);
    return lido ? Dinheiro(*lido) : Dinheiro();
}

std::optional<Dinheiro> Dinheiro::deValor(const QVariant &valor)
{
    // Null is told apart from zero: the caller gets no value, not an amount of 0.
    if (valor.isNull())
        return std::nullopt;
    // 10^14 reais, the integer digits lerDecimal takes.
    constexpr qint64 limite = 100000000000000;
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long: {
        const qint64 v = valor.toLongLong();
        // Checked before deReais multiplies by 10000, so that the product stays within a qint64.
        if (v >= limite || v <= -limite)
            return std::nullopt;
        return deReais(v);
    }
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        // Compared while still unsigned, because a huge value cast to qint64 first could turn
        // negative and pass.
        if (valor.toULongLong() >= quint64(limite))
            return std::nullopt;
        return deReais(qint64(valor.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        if (const auto lido = lerDouble(valor.toDouble()))
            return Dinheiro(*lido);
        return std::nullopt;
    case QMetaType::QString:
        return deTexto(valor.toString());
    default:
        return std::nullopt;
    }
}

std::optional<Dinheiro> Dinheiro::deTexto(QStringView texto)
{
    const auto lido = lerDecimal(texto);
    if (!lido)
        return std::nullopt;
    return Dinheiro(*lido);
}

Dinheiro Dinheiro::deDigitado(QStringView texto)
{
    // Points, blanks, "R" and "$" are dropped wherever they stand, so "R$ 1.234,56" reaches
    // deTexto as "1234,56". Only a comma can then act as decimal mark, and "1.234" means 1234.
    QString limpo;
    limpo.reserve(texto.size());
    for (QChar c : texto) {
        if (c == u'.' || c.isSpace() || c == u'R' || c == u'$')
            continue;
        limpo += c;
    }
    return deTexto(limpo).value_or(Dinheiro());
}

double Dinheiro::paraDouble() const
{
    // Going through the decimal text yields the double nearest to the written number, the one a
    // literal such as 1.005 gives.
    return texto().toDouble();
}

QString Dinheiro::texto() const
{
    QString s = digitos(m_unidades, Casas);
    // digitos wrote four decimals here, so the loop stops at the point at the latest: "100.0000"
    // becomes "100." and keeps the zeros of the hundred.
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return m_unidades < 0 ? u'-' + s : s;
}

QString Dinheiro::formatado(int casas) const
{
    // The sign goes before the symbol, as the screens' number formats put it.
    const QString numero = formatadoSemSimbolo(casas);
    if (numero.startsWith(u'-'))
        return QStringLiteral("-R$ ") + numero.mid(1);
    return QStringLiteral("R$ ") + numero;
}

QString Dinheiro::formatadoSemSimbolo(int casas) const
{
    casas = CasasDecimaisExibidas(casas);
    // With two decimals the step is 100, so 12345678910 units become 123456789 hundredths, later
    // shown as "1.234.567,89".
    const qint64 arredondadas = limitado(dividir(m_unidades, potencia10(Casas - casas), Arredondamento::MeioParaPar));
    static const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QString texto = digitos(arredondadas, casas);
    const qsizetype ponto = texto.indexOf(u'.');
    // Only the integer part goes through the locale, for its grouping, and it does so as an
    // integer, so no digit passes through a double.
    const QString inteira = brasil.toString(texto.left(ponto).toLongLong());
    const QString resultado = inteira + brasil.decimalPoint() + texto.mid(ponto + 1);
    // The sign comes from the rounded amount, so -0.001 shows as "0,00" without a minus.
    return arredondadas < 0 ? u'-' + resultado : resultado;
}

Dinheiro Dinheiro::arredondado(int casas, Arredondamento regra) const
{
    // Dividing by the step and multiplying back clears the unwanted decimals. Unlike the display
    // methods this accepts 0 decimals: 2.5 is 25000 units, the step is 10000, and half to even
    // gives 2.
    const qint64 passo = potencia10(Casas - std::clamp(casas, 0, Casas));
    return Dinheiro(limitado(dividir(m_unidades, passo, regra) * passo));
}

Dinheiro Dinheiro::multiplicado(const Dinheiro &fator, Arredondamento regra) const
{
    // Both factors carry the scale, so the product carries it twice and one division takes it off:
    // 25000 * 100000 / 10000 is 250000, that is 2.5 * 10 = 25.
    return Dinheiro(limitado(dividir(__int128(m_unidades) * fator.m_unidades, Escala, regra)));
}

Dinheiro Dinheiro::percentual(const Dinheiro &percentual, Arredondamento regra) const
{
    return Dinheiro(limitado(dividir(__int128(m_unidades) * percentual.m_unidades, __int128(Escala) * 100, regra)));
}

Dinheiro Dinheiro::dividido(qint64 divisor, Arredondamento regra) const
{
    if (divisor == 0)
        return {};
    // dividir needs a positive divisor, so a negative one hands its sign to the numerator.
    // Widening comes before the negation, which would overflow for the smallest qint64.
    const __int128 numerador = divisor < 0 ? -__int128(m_unidades) : __int128(m_unidades);
    return Dinheiro(limitado(dividir(numerador, divisor < 0 ? -__int128(divisor) : __int128(divisor), regra)));
}

Dinheiro Dinheiro::razao(const Dinheiro &divisor, Arredondamento regra) const
{
    if (divisor.m_unidades == 0)
        return {};
    // Two scaled amounts cancel their scales when divided, so the numerator is scaled once more to
    // keep four decimals: 1 / 3 is 100000000 / 30000, giving 3333 units.
    __int128 numerador = __int128(m_unidades) * Escala;
    __int128 d = divisor.m_unidades;
    if (d < 0) {
        numerador = -numerador;
        d = -d;
    }
    return Dinheiro(limitado(dividir(numerador, d, regra)));
}

QList<Dinheiro> Dinheiro::repartido(int partes, int casas) const
{
    QList<Dinheiro> cotas;
    if (partes < 1)
        return cotas;
    casas = CasasDecimaisExibidas(casas);
    const Dinheiro cota = dividido(partes, Arredondamento::Truncar).arredondado(casas, Arredondamento::Truncar);
    cotas.fill(cota, partes);
    // The last share takes everything the cut left over, including decimals beyond casas. For 100
    // in 3, two shares of 33.33 leave 33.34.
    cotas.last() = *this - cota * (partes - 1);
    return cotas;
}
