/*
 * Splits a display format into prefix, digit pattern and suffix, reads the digit counts and
 * grouping off the pattern, then builds the number as text and puts the three back together.
 */
#include "formatfloat.h"

#include "textobrasileiro.h"

#include <cmath>

QString FormatFloat(const QString &aFormato, double aValor)
{
    if (aFormato.isEmpty())
        return TextoBrasileiro::deReal(aValor);
    const auto ehDigito = [](QChar c) { return c == QLatin1Char('#') || c == QLatin1Char('0'); };
    // A "," just before a digit starts the number (",0.00" groups the
    // thousands); anywhere else before the digits it is text.
    const auto iniciaNumero = [&](qsizetype i) {
        return ehDigito(aFormato[i]) || aFormato[i] == QLatin1Char('.') ||
               (aFormato[i] == QLatin1Char(',') && i + 1 < aFormato.size() && ehDigito(aFormato[i + 1]));
    };
    qsizetype inicio = 0;
    // For "R$ ###,###,##0.00" the scan stops at index 3, so "R$ " becomes the prefix and the
    // pattern runs to the end.
    while (inicio < aFormato.size() && !iniciaNumero(inicio))
        ++inicio;
    qsizetype fim = inicio;
    while (fim < aFormato.size() && (ehDigito(aFormato[fim]) || aFormato[fim] == QLatin1Char(',') ||
                                     aFormato[fim] == QLatin1Char('.')))
        ++fim;
    const QString prefixo = aFormato.left(inicio), sufixo = aFormato.mid(fim);
    const QString padrao = aFormato.mid(inicio, fim - inicio);

    const qsizetype ponto = padrao.indexOf(QLatin1Char('.'));
    const QString inteira = ponto < 0 ? padrao : padrao.left(ponto);
    const QString decimal = ponto < 0 ? QString() : padrao.mid(ponto + 1);
    // "0.0#" gives at most 2 and at least 1 decimals, so 1.5 is first written "1.50" and then
    // trimmed to "1,5".
    const int casasMaximas = int(decimal.count(QLatin1Char('0')) + decimal.count(QLatin1Char('#')));
    const int casasMinimas = int(decimal.count(QLatin1Char('0')));
    const int digitosMinimos = int(inteira.count(QLatin1Char('0')));
    const bool agrupar = inteira.contains(QLatin1Char(','));

    const double fator = std::pow(10.0, casasMaximas);
    // Rounding the magnitude makes halves go away from zero for both signs: 2.5 without decimals
    // gives 3, and -2.5 gives -3.
    const double arredondado = std::round(std::fabs(aValor) * fator) / fator;
    QString texto = QString::number(arredondado, 'f', casasMaximas);
    QString parteInteira = texto.section(QLatin1Char('.'), 0, 0);
    QString parteDecimal = casasMaximas > 0 ? texto.section(QLatin1Char('.'), 1, 1) : QString();
    while (parteDecimal.size() > casasMinimas && parteDecimal.endsWith(QLatin1Char('0')))
        parteDecimal.chop(1);
    // QString::number writes a zero before the point, which "#.00" does not ask for: 0.5 comes out
    // as ",50".
    if (parteInteira == QLatin1String("0") && digitosMinimos == 0)
        parteInteira.clear();
    while (parteInteira.size() < digitosMinimos)
        parteInteira.prepend(QLatin1Char('0'));
    if (agrupar) {
        // Going from the right keeps the positions still to visit valid: 1234567 gets a point at
        // 4, then at 1, giving "1.234.567".
        for (qsizetype i = parteInteira.size() - 3; i > 0; i -= 3)
            parteInteira.insert(i, QLatin1Char('.'));
    }
    QString numero = parteInteira;
    if (!parteDecimal.isEmpty())
        numero += QLatin1Char(',') + parteDecimal;
    // A value that rounds to zero loses its sign, so -0.001 in "0.00" is "0,00"; otherwise the
    // sign goes before the prefix, as in "-R$ 5,00".
    const bool negativo = aValor < 0 && arredondado != 0;
    return (negativo ? QStringLiteral("-") : QString()) + prefixo + numero + sufixo;
}
