/*
 * Expands a printf-like pattern in a single pass from left to right. Each complete specifier takes
 * the next value from the list, is converted by its type letter, padded by preencher and appended
 * to the result. Inserted text is not scanned again, so a "%" inside a value stays plain text.
 * Decimal numbers come out in Brazilian form, through numeroBrasileiro or by swapping the point
 * for a comma.
 */
#include "formatar.h"

#include <QLocale>

namespace {
// The width is a minimum: longer text is kept whole, and shorter text gets blanks on the right
// when aEsquerda is set, otherwise on the left.
QString preencher(QString texto, int largura, bool aEsquerda)
{
    if (largura > texto.size())
        texto = aEsquerda ? texto.leftJustified(largura) : texto.rightJustified(largura);
    return texto;
}

// Numbers in messages use the Brazilian separators, whatever the machine's locale.
QString numeroBrasileiro(double v, int casas, bool milhares)
{
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    if (!milhares)
        br.setNumberOptions(QLocale::OmitGroupSeparator);
    return br.toString(v, 'f', casas);
}
}

QString Formatar(const QString &formato, const QVariantList &valores)
{
    QString r;
    r.reserve(formato.size());
    // Index of the next unused value; it moves on only when a specifier is complete and
    // recognized.
    int proximo = 0;
    const qsizetype n = formato.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = formato.at(i);
        if (c != QLatin1Char('%')) {
            r += c;
            continue;
        }
        if (i + 1 < n && formato.at(i + 1) == QLatin1Char('%')) {
            r += QLatin1Char('%');
            ++i;
            continue;
        }
        // j reads ahead while i stays on the "%", so a specifier that turns out unusable can still
        // be copied as plain text.
        qsizetype j = i + 1;
        const bool aEsquerda = j < n && formato.at(j) == QLatin1Char('-');
        if (aEsquerda)
            ++j;
        int largura = 0;
        while (j < n && formato.at(j).isDigit())
            largura = largura * 10 + formato.at(j++).digitValue();
        // -1 means that no precision was given. A "." without digits after it gives 0, so "%.f"
        // shows no decimals while "%f" shows two.
        int precisao = -1;
        if (j < n && formato.at(j) == QLatin1Char('.')) {
            ++j;
            precisao = 0;
            while (j < n && formato.at(j).isDigit())
                precisao = precisao * 10 + formato.at(j++).digitValue();
        }
        // Case does not matter, so "%D" works as "%d". A pattern that ends inside a specifier
        // leaves a null character here.
        const QChar tipo = j < n ? formato.at(j).toLower() : QChar();
        static const QString tipos = QStringLiteral("sduxfngem");
        if (tipo.isNull() || !tipos.contains(tipo) || proximo >= valores.size()) {
            // Only the "%" is copied; the loop then goes on with the following character, so the
            // rest of the specifier appears as written and no value is used up.
            r += c;
            continue;
        }
        const QVariant &v = valores.at(proximo++);
        QString texto;
        switch (tipo.toLatin1()) {
        case 's':
            texto = v.toString();
            // For text the precision is a maximum length: "%.3s" with "abcdef" gives "abc".
            if (precisao >= 0)
                texto = texto.left(precisao);
            break;
        case 'd':
        case 'u':
            texto = QString::number(v.toLongLong());
            // For integers the precision is a minimum number of digits: "%.3d" with 7 gives "007".
            if (precisao > texto.size())
                texto = texto.rightJustified(precisao, QLatin1Char('0'));
            break;
        case 'x':
            texto = QString::number(v.toLongLong(), 16).toUpper();
            break;
        case 'f':
            texto = numeroBrasileiro(v.toDouble(), precisao < 0 ? 2 : precisao, false);
            break;
        case 'n':
        case 'm':
            texto = numeroBrasileiro(v.toDouble(), precisao < 0 ? 2 : precisao, true);
            break;
        case 'g':
        case 'e':
            // QString::number writes a point whatever the locale, so the decimal mark is changed
            // afterwards.
            texto = QString::number(v.toDouble(), tipo.toLatin1(), precisao < 0 ? 15 : precisao)
                        .replace(QLatin1Char('.'), QLatin1Char(','));
            break;
        }
        r += preencher(texto, largura, aEsquerda);
        // j stands on the type letter, and the loop's own increment steps past it.
        i = j;
    }
    return r;
}
