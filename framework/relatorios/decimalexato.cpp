/*
 * Turns integers, floating-point numbers and Brazilian-format text into a 128-bit count of
 * billionths, then adds, divides and rounds on that count alone. Floating-point values pass
 * through decimal text, which lerTextoDecimal reads digit by digit. Division and rounding share
 * one helper, so halves are treated alike in both. The way back to a double also goes through
 * text.
 */
#include "decimalexato.h"

#include "textobrasileiro.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr int Casas = 9;
// Must stay equal to 10 raised to Casas: the parser, the rounding and the text output use both as
// one scale.
constexpr __int128 Escala = 1000000000;

__int128 potencia10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Rounds a / b half away from zero (b > 0).
__int128 dividirArredondando(__int128 a, __int128 b)
{
    const bool negativo = a < 0;
    const __int128 absoluto = negativo ? -a : a;
    // Integer division drops the remainder, so the work is done on the magnitude and the sign put
    // back: -5 / 2 gives 2 with remainder 1, rounds to 3 and returns -3.
    __int128 q = absoluto / b;
    if ((absoluto % b) * 2 >= b)
        ++q;
    return negativo ? -q : q;
}

// Reads "[-]digits[.digits]"; nothing for anything else.
std::optional<__int128> lerTextoDecimal(std::string_view texto)
{
    bool negativo = false;
    if (!texto.empty() && texto.front() == '-') {
        negativo = true;
        texto.remove_prefix(1);
    }
    const auto ponto = texto.find('.');
    const std::string_view inteira = texto.substr(0, ponto);
    std::string_view fracao = ponto == std::string_view::npos ? std::string_view() : texto.substr(ponto + 1);
    if (inteira.empty() && fracao.empty())
        return std::nullopt;
    // 10^27 and more do not fit once scaled; the limit keeps room for sums.
    if (inteira.size() > 27)
        return std::nullopt;
    __int128 unidades = 0;
    for (char c : inteira) {
        if (c < '0' || c > '9')
            return std::nullopt;
        unidades = unidades * 10 + (c - '0');
    }
    // Every digit is checked before the cut below, so a stray character past the ninth decimal
    // still refuses the text.
    for (char c : fracao) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    // The tenth decimal alone decides the rounding of the magnitude, half upwards.
    const bool arredondarParaCima = fracao.size() > Casas && fracao[Casas] >= '5';
    if (fracao.size() > Casas)
        fracao = fracao.substr(0, Casas);
    __int128 parteFracao = 0;
    for (char c : fracao)
        parteFracao = parteFracao * 10 + (c - '0');
    // Fills the fraction up to nine places: for "1234.5" the 5 becomes 500000000 and the total
    // 1234500000000.
    parteFracao *= potencia10(Casas - int(fracao.size()));
    // The rounding unit is added to the whole count so that it can carry: 0.9999999999 becomes
    // 999999999 + 1, exactly 1.
    unidades = unidades * Escala + parteFracao + (arredondarParaCima ? 1 : 0);
    return negativo ? -unidades : unidades;
}

} // namespace

DecimalExato DecimalExato::deInteiro(qint64 valor)
{
    return DecimalExato(__int128(valor) * Escala);
}

std::optional<DecimalExato> DecimalExato::deValor(const QVariant &valor)
{
    if (valor.isNull())
        return std::nullopt;
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
        return deInteiro(valor.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return DecimalExato(__int128(valor.toULongLong()) * Escala);
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = valor.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        // The shortest text that reads back to the same double: 0.1 gives
        // "0.1", so the decimal is the one the user typed and sees.
        char texto[400];
        // Fixed notation avoids an exponent, which lerTextoDecimal would refuse; the buffer has
        // room for the 309 digits of the largest double.
        const auto r = std::to_chars(texto, texto + sizeof texto, d, std::chars_format::fixed);
        if (r.ec != std::errc())
            return std::nullopt;
        if (const auto unidades = lerTextoDecimal(std::string_view(texto, size_t(r.ptr - texto))))
            return DecimalExato(*unidades);
        return std::nullopt;
    }
    case QMetaType::QString: {
        const auto real = TextoBrasileiro::paraReal(valor.toString());
        if (!real)
            return std::nullopt;
        return deValor(*real);
    }
    default:
        return std::nullopt;
    }
}

DecimalExato DecimalExato::operator+(const DecimalExato &outro) const
{
    return DecimalExato(m_unidades + outro.m_unidades);
}

DecimalExato &DecimalExato::operator+=(const DecimalExato &outro)
{
    m_unidades += outro.m_unidades;
    return *this;
}

DecimalExato DecimalExato::divididoPor(qint64 divisor) const
{
    // The helper needs a positive divisor, so the sign moves to the dividend. The divisor must not
    // be zero.
    if (divisor < 0)
        return DecimalExato(-m_unidades).divididoPor(-divisor);
    return DecimalExato(dividirArredondando(m_unidades, divisor));
}

DecimalExato DecimalExato::arredondado(int casas) const
{
    // For two decimals the step is 10^7: 1.005 is 1005000000 units, 100.5 steps, rounded to 101
    // and so to 1.01.
    const __int128 passo = potencia10(Casas - std::clamp(casas, 0, Casas));
    return DecimalExato(dividirArredondando(m_unidades, passo) * passo);
}

QString DecimalExato::texto() const
{
    const bool negativo = m_unidades < 0;
    __int128 absoluto = negativo ? -m_unidades : m_unidades;
    __int128 inteira = absoluto / Escala;
    __int128 fracao = absoluto % Escala;
    QString digitos;
    // Runs at least once, so zero gives "0" and 0.5 keeps its leading digit.
    do {
        digitos.prepend(QChar(u'0' + int(inteira % 10)));
        inteira /= 10;
    } while (inteira > 0);
    if (fracao > 0) {
        QString f;
        // All nine digits are produced so that leading zeros survive: 50000000 units give
        // "050000000", then "05" after the trim.
        for (int i = 0; i < Casas; ++i) {
            f.prepend(QChar(u'0' + int(fracao % 10)));
            fracao /= 10;
        }
        while (f.endsWith(u'0'))
            f.chop(1);
        digitos += u'.' + f;
    }
    return negativo ? u'-' + digitos : digitos;
}

double DecimalExato::paraDouble() const
{
    // Reading the exact text rounds once, to the nearest double.
    return texto().toDouble();
}
