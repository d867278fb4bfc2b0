/*
 * Turns the rows of a search form into one SQL condition. EscreverFiltroPesquisa walks the rows
 * and condicao writes each one by its data type: text, date, real number or, for the remaining
 * types, digits.
 */
#include "escritorfiltro.h"

#include "constanteswire.h"
#include "untmetodosglobais.h"

#include <QStringList>

namespace {

QString literal(QString texto)
{
    texto.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + texto + QLatin1Char('\'');
}

bool ehTexto(TFieldType tipo)
{
    return tipo == ftString || tipo == ftWideString;
}

bool ehData(TFieldType tipo)
{
    return tipo == ftDate || tipo == ftDateTime || tipo == ftTimeStamp;
}

QString condicao(const CondicaoFiltro &c, const QString &nuncaVale)
{
    // Text ignores the chosen operator. Passing both values in one arg call matters: a "%1" typed
    // by the user is not replaced.
    if (ehTexto(c.tipo))
        return QStringLiteral("UPPER(%1) CONTAINING UPPER(%2)").arg(c.expressao.toUpper(), literal(c.texto));
    if (ehData(c.tipo)) {
        if (!DataValida(c.texto))
            return nuncaVale;
        QString data = c.texto;
        // Firebird reads dotted dates as day first: 31/12/2024 becomes '31.12.2024'.
        data.replace(QLatin1Char('/'), QLatin1Char('.'));
        return c.expressao + QLatin1Char(' ') + c.operador + QLatin1Char(' ') + literal(data);
    }
    if (EhTipoReal(c.tipo)) {
        QString numero = c.texto;
        numero.replace(QLatin1Char(','), QLatin1Char('.'));
        // A lone comma passes the digit check but is no number.
        bool ok = false;
        numero.toDouble(&ok);
        if (!RealValido(c.texto) || !ok)
            return nuncaVale;
        return c.expressao + QLatin1Char(' ') + c.operador + QLatin1Char(' ') + numero;
    }
    // Text without digits looks for rows where the column is null.
    const QString digitos = Numeros(c.texto);
    if (digitos.isEmpty())
        return c.expressao + QStringLiteral(" IS NULL");
    return c.expressao + QLatin1Char(' ') + c.operador + QLatin1Char(' ') + literal(digitos);
}

} // namespace

QString EscreverFiltroPesquisa(const QList<CondicaoFiltro> &condicoes, const QString &aliasTabela)
{
    // The alias avoids an ambiguous CHAVE in joined queries.
    const QString chave = aliasTabela.trimmed().isEmpty() ? Wire::CampoChave
                                                          : aliasTabela.trimmed() + QStringLiteral(".CHAVE");
    const QString nuncaVale = chave + QStringLiteral(" IS NULL");
    QStringList partes;
    for (const CondicaoFiltro &c : condicoes) {
        // With no filled row the result is an empty string.
        if (!c.texto.isEmpty())
            partes.append(condicao(c, nuncaVale));
    }
    return partes.join(QStringLiteral(" AND "));
}
