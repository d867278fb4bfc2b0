/*
 * Walks raw JSON text by position to cut out elements and members in the order they are written.
 * The core is percorrer, which moves over the separators while a callback, built on fimTexto and
 * fimValor, finds where each item ends. The results are views into the caller's text, so that text
 * must outlive them; keys are the exception, copied out as decoded strings. Text that does not
 * open with the expected bracket gives an empty list.
 */
#include "jsonbruto.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace JsonBruto {

namespace {

qsizetype pularEspacos(QByteArrayView t, qsizetype i)
{
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r'))
        ++i;
    return i;
}

// Index just past the string literal that starts at i.
qsizetype fimTexto(QByteArrayView t, qsizetype i)
{
    // Starts one past the opening quote. A backslash skips the character after it, so in "a\"b"
    // the inner quote does not end the literal and the result is 6.
    for (++i; i < t.size(); ++i) {
        if (t[i] == '\\')
            ++i;
        else if (t[i] == '"')
            return i + 1;
    }
    return t.size();
}

// Index just past the value that starts at i.
qsizetype fimValor(QByteArrayView t, qsizetype i)
{
    if (i >= t.size())
        return i;
    if (t[i] == '"')
        return fimTexto(t, i);
    if (t[i] == '[' || t[i] == '{') {
        // One counter serves both kinds of bracket, which is enough because accepted JSON nests
        // them properly.
        int nivel = 0;
        while (i < t.size()) {
            const char c = t[i];
            // Strings are jumped whole, so the bracket inside ["]"] does not change the level.
            if (c == '"') {
                i = fimTexto(t, i);
                continue;
            }
            if (c == '[' || c == '{')
                ++nivel;
            else if (c == ']' || c == '}')
                --nivel;
            ++i;
            if (nivel == 0)
                return i;
        }
        return i;
    }
    while (i < t.size() && t[i] != ',' && t[i] != ']' && t[i] != '}' && t[i] != ' ' && t[i] != '\n'
           && t[i] != '\r' && t[i] != '\t')
        ++i;
    return i;
}

// Visits each member (object) or element (array) of the container at the
// start of `t`; `visitar` gets the start of the key (objects) or element.
template<typename Visitar>
void percorrer(QByteArrayView t, char abertura, Visitar visitar)
{
    qsizetype i = pularEspacos(t, 0);
    if (i >= t.size() || t[i] != abertura)
        return;
    i = pularEspacos(t, i + 1);
    while (i < t.size() && t[i] != ']' && t[i] != '}') {
        // The callback must return the index just past what it consumed; the walk resumes there.
        i = visitar(i);
        i = pularEspacos(t, i);
        if (i < t.size() && t[i] == ',')
            i = pularEspacos(t, i + 1);
        else
            break;
    }
}

} // namespace

QList<QByteArrayView> elementos(QByteArrayView array)
{
    QList<QByteArrayView> lista;
    percorrer(array, '[', [&](qsizetype inicio) {
        const qsizetype fim = fimValor(array, inicio);
        lista.append(array.sliced(inicio, fim - inicio));
        return fim;
    });
    return lista;
}

QList<QPair<QString, QByteArrayView>> membros(QByteArrayView objeto)
{
    QList<QPair<QString, QByteArrayView>> lista;
    percorrer(objeto, '{', [&](qsizetype inicio) {
        const qsizetype fimChave = fimTexto(objeto, inicio);
        // Let Qt undo the escapes of the key.
        const QByteArray comoArray = '[' + objeto.sliced(inicio, fimChave - inicio).toByteArray() + ']';
        const QString chave = QJsonDocument::fromJson(comoArray).array().at(0).toString();
        qsizetype i = pularEspacos(objeto, fimChave);
        if (i < objeto.size() && objeto[i] == ':')
            i = pularEspacos(objeto, i + 1);
        const qsizetype fim = fimValor(objeto, i);
        lista.append({chave, objeto.sliced(i, fim - i)});
        return fim;
    });
    return lista;
}

QStringList chaves(QByteArrayView objeto)
{
    QStringList lista;
    for (const auto &m : membros(objeto))
        lista.append(m.first);
    return lista;
}

QByteArrayView membro(QByteArrayView objeto, const QString &nome)
{
    // The first member with the name wins when the text repeats it. Each call scans the whole
    // object again.
    for (const auto &m : membros(objeto)) {
        if (m.first == nome)
            return m.second;
    }
    return {};
}

} // namespace JsonBruto
