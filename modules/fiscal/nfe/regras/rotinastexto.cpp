/*
 * Small stateless text helpers, which return an empty text, zero or false where there is nothing
 * to find. Positions are zero-based inside, and RetornarPosEx converts to and from one-based ones
 * at its edges.
 */
#include "rotinastexto.h"

#include <QStringList>

#include <algorithm>

namespace {

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= u' ';
}

bool isAsciiDigit(QChar c)
{
    // Narrower than QChar::isDigit(), which also accepts the digits of other scripts.
    return c >= u'0' && c <= u'9';
}

} // namespace

QString trimBlanksAndControls(QStringView texto)
{
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && isBlankOrControl(texto[inicio]))
        ++inicio;
    // Stopping at inicio keeps the length at zero, not negative, for a text of blanks only.
    while (fim > inicio && isBlankOrControl(texto[fim - 1]))
        --fim;
    return texto.sliced(inicio, fim - inicio).toString();
}

QString SomenteNumeros(QStringView s)
{
    QString resultado;
    resultado.reserve(s.size());
    for (const QChar c : s) {
        if (isAsciiDigit(c))
            resultado.append(c);
    }
    return resultado;
}

QString IntToStrZero(qint64 numero, int tamanho)
{
    if (tamanho <= 0)
        return {};
    // With tamanho 3, 7 becomes "0007" and then "007"; 12345 becomes "00012345" and then "345".
    const QString texto = QString(tamanho, u'0') + QString::number(numero);
    return texto.right(tamanho);
}

QString ExecutarAjusteTagNro(bool corrigir, const QString &nro)
{
    const QString texto = trimBlanksAndControls(nro);
    if (!corrigir || texto.isEmpty() || !std::all_of(texto.cbegin(), texto.cend(), isAsciiDigit))
        return texto;
    if (texto.size() == 1)
        return QStringLiteral("00") + texto;
    if (texto.size() == 2)
        return QStringLiteral("0") + texto;
    return texto;
}

bool SubStrEmSubStr(const QString &subStr1, const QString &subStr2)
{
    // The leading bar lets the first element match like the later ones: item "c" is found in
    // "|ab|cd".
    const QString alvo = u'|' + subStr1;
    const QStringList itens = subStr2.split(u'|', Qt::SkipEmptyParts);
    return std::any_of(itens.cbegin(), itens.cend(),
                       [&alvo](const QString &item) { return alvo.contains(u'|' + item); });
}

int RetornarPosEx(const QString &subStr, const QString &s, int offset)
{
    if (subStr.isEmpty())
        return 0;
    const qsizetype inicio = qMax(offset, 1) - 1;
    if (inicio + subStr.size() > s.size())
        return 0;
    // A failed search gives -1, which becomes the 0 for "not found".
    return int(s.indexOf(subStr, inicio) + 1);
}

QString RetornarConteudoEntre(const QString &frase, const QString &inicio, const QString &fim)
{
    if (inicio.isEmpty() || fim.isEmpty())
        return {};
    const qsizetype posInicio = frase.indexOf(inicio);
    if (posInicio < 0)
        return {};
    // The search resumes after the opening marker, so both markers may be the same text: "|a|"
    // between bars gives "a".
    const QStringView resto = QStringView(frase).sliced(posInicio + inicio.size());
    const qsizetype posFim = resto.indexOf(fim);
    if (posFim < 0)
        return {};
    return resto.first(posFim).toString();
}
