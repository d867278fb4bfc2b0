/*
 * Rewrites named SQL parameters as numbered ones and turns bound values into text for PostgreSQL.
 * The scan walks the text once from left to right; each turn recognizes the piece at the current
 * position and copies it whole, so a colon inside a string, comment or quoted name is not taken
 * for a parameter. Only a parameter is replaced instead of copied. Along the way it notes whether
 * there was any code and whether more came after a semicolon. An unclosed string, comment or
 * dollar quote runs to the end of the text.
 */
#include "sqlposicional.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace {

bool letraDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Where a quoted text that starts at `inicio` ends (just past the quote).
qsizetype fimDoCitado(const QString &sql, qsizetype inicio, QChar aspa, bool barraEscapa)
{
    // For 'a''b' the doubled quote in the middle is stepped over as a pair, and the result is 6,
    // just past the last quote.
    qsizetype j = inicio + 1;
    while (j < sql.size()) {
        if (barraEscapa && sql[j] == u'\\') {
            j += 2;
            continue;
        }
        if (sql[j] == aspa) {
            if (j + 1 < sql.size() && sql[j + 1] == aspa) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    // Also reached when a final backslash moved j beyond the end, so the result stays within the
    // text.
    return sql.size();
}

// Where a comment that starts at `inicio` ends; -1 when none starts there.
qsizetype fimDoComentario(const QString &sql, qsizetype inicio)
{
    const qsizetype n = sql.size();
    if (inicio + 1 >= n)
        return -1;
    if (sql[inicio] == u'-' && sql[inicio + 1] == u'-') {
        // The newline is left out of the comment, and the main loop copies it as a blank.
        const qsizetype fim = sql.indexOf(u'\n', inicio);
        return fim < 0 ? n : fim;
    }
    if (sql[inicio] != u'/' || sql[inicio + 1] != u'*')
        return -1;
    // PostgreSQL's block comments nest.
    int nivel = 0;
    for (qsizetype j = inicio; j + 1 < n; ++j) {
        if (sql[j] == u'/' && sql[j + 1] == u'*') {
            ++nivel;
            ++j;
        } else if (sql[j] == u'*' && sql[j + 1] == u'/') {
            ++j;
            if (--nivel == 0)
                return j + 1;
        }
    }
    return n;
}

} // namespace

TextoPosicional paraPosicional(const QString &sql)
{
    TextoPosicional r;
    const qsizetype n = sql.size();
    bool depoisDoFim = false;
    qsizetype i = 0;
    const auto copiarAte = [&](qsizetype fim) {
        // Copies from the current position and only then moves it, so the text passes through
        // unchanged.
        r.sql += QStringView(sql).mid(i, fim - i);
        i = fim;
    };
    while (i < n) {
        const QChar c = sql[i];
        // Comments and blanks come before the flags are set: "SELECT 1; -- fim" is still one
        // statement, and a text with only comments stays empty.
        if (const qsizetype fim = fimDoComentario(sql, i); fim >= 0) {
            copiarAte(fim);
            continue;
        }
        if (c.isSpace()) {
            copiarAte(i + 1);
            continue;
        }
        if (c == u';') {
            depoisDoFim = true;
            copiarAte(i + 1);
            continue;
        }
        r.vazio = false;
        r.varias = r.varias || depoisDoFim;
        if (c == u'\'') {
            // E'...' strings take backslash escapes.
            const bool barra = i > 0 && (sql[i - 1] == u'E' || sql[i - 1] == u'e') && (i < 2 || !letraDeNome(sql[i - 2]));
            // The E was already copied as a word, so it is sought behind the quote, and it counts
            // only when it stands alone: in nome'...' the e ends a longer name.
            copiarAte(fimDoCitado(sql, i, c, barra));
        } else if (c == u'"') {
            copiarAte(fimDoCitado(sql, i, c, false));
        } else if (c == u'$') {
            qsizetype j = i + 1;
            while (j < n && letraDeNome(sql[j]))
                ++j;
            // $$ and $x$ open a quote, while $1 or a tag that begins with a digit does not.
            const bool etiqueta = j < n && sql[j] == u'$' && !(j > i + 1 && sql[i + 1].isDigit());
            if (etiqueta) {
                const QString marca = sql.mid(i, j - i + 1);
                // Only the same mark closes the quote, so $b$ inside $a$...$a$ is plain content.
                const qsizetype fecha = sql.indexOf(marca, j + 1);
                copiarAte(fecha < 0 ? n : fecha + marca.size());
            } else {
                copiarAte(j);
            }
        } else if (c == u':' && i + 1 < n && sql[i + 1] == u':') {
            // Both colons go together; otherwise the second one in x::date would start a parameter
            // named DATE.
            copiarAte(i + 2);
        } else if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < n && letraDeNome(sql[j]))
                ++j;
            const QString nome = sql.mid(i + 1, j - i - 1).toUpper();
            // A repeated name keeps its position: ":x, :X, :y" becomes "$1, $1, $2" with the names
            // X and Y, so values must be sent in the order of nomes.
            qsizetype k = r.nomes.indexOf(nome);
            if (k < 0) {
                r.nomes.append(nome);
                k = r.nomes.size() - 1;
            }
            r.sql += u'$' + QString::number(k + 1);
            i = j;
        } else if (letraDeNome(c)) {
            qsizetype j = i + 1;
            while (j < n && letraDeNome(sql[j]))
                ++j;
            copiarAte(j);
        } else {
            copiarAte(i + 1);
        }
    }
    return r;
}

QByteArray textoDoValor(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::Double:
        // The fewest digits that still read back as the same double, so 0.1 goes as 0.1.
        return QByteArray::number(valor.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::QDate:
        return valor.toDate().toString(Qt::ISODate).toUtf8();
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss").toUtf8();
    case QMetaType::QTime:
        return valor.toTime().toString(u"HH:mm:ss").toUtf8();
    case QMetaType::QByteArray:
        // The bytes 01 FF become \x01ff, the hex form that PostgreSQL reads as bytea.
        return QByteArrayLiteral("\\x") + valor.toByteArray().toHex();
    default:
        return valor.toString().toUtf8();
    }
}
