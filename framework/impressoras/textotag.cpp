/*
 * Splits a tagged text into stretches that each have one style, and escapes values so that they
 * pass through that split unchanged. Interpretar scans once from left to right with a running
 * style: lerTag recognises a tag, the text gathered so far is closed with the old style, and
 * aplicar then changes the style for what follows. Escapar adds the backslashes that Interpretar
 * takes away.
 */
#include "textotag.h"

#include <array>

namespace TextoTag {

namespace {

enum class Marca { Negrito, Sublinhado, Expandido, Condensado, Centro, Direita };

struct Tag
{
    Marca marca;
    const char *nome;
};

constexpr std::array<Tag, 6> tags{{
    {Marca::Negrito, "negrito"},
    {Marca::Sublinhado, "sublinhado"},
    {Marca::Expandido, "expandido"},
    {Marca::Condensado, "condensado"},
    {Marca::Centro, "centro"},
    {Marca::Direita, "direita"},
}};

// The tag that starts at `i` ("<negrito>" or "</negrito>"): its length, or 0.
qsizetype lerTag(const QString &texto, qsizetype i, Marca *marca, bool *fecha)
{
    qsizetype j = i + 1;
    *fecha = j < texto.size() && texto[j] == u'/';
    if (*fecha)
        ++j;
    for (const Tag &t : tags) {
        const QLatin1String nome(t.nome);
        if (QStringView(texto).mid(j, nome.size()).compare(nome, Qt::CaseInsensitive) == 0
            && j + nome.size() < texto.size() && texto[j + nome.size()] == u'>') {
            *marca = t.marca;
            // Counts from the "<" through the ">": for "</negrito>" at i = 0, j is 2 and the
            // result is 2 + 7 + 1 - 0 = 10.
            return j + nome.size() + 1 - i;
        }
    }
    return 0;
}

void aplicar(TEstiloTexto &estilo, Marca marca, bool fecha)
{
    const bool ligar = !fecha;
    switch (marca) {
    case Marca::Negrito: estilo.Negrito = ligar; break;
    case Marca::Sublinhado: estilo.Sublinhado = ligar; break;
    case Marca::Expandido: estilo.Expandido = ligar; break;
    case Marca::Condensado: estilo.Condensado = ligar; break;
    case Marca::Centro:
    case Marca::Direita: {
        const TAlinhamento alinhamento = marca == Marca::Centro ? TAlinhamento::Centro : TAlinhamento::Direita;
        // A closing tag undoes only its own alignment: in "<centro>a<direita>b</centro>c" the c
        // stays at the right.
        if (ligar)
            estilo.Alinhamento = alinhamento;
        else if (estilo.Alinhamento == alinhamento)
            estilo.Alinhamento = TAlinhamento::Esquerda;
        break;
    }
    }
}

} // namespace

QList<TTrecho> Interpretar(const QString &texto)
{
    QList<TTrecho> trechos;
    TEstiloTexto estilo;
    QString atual;
    const auto fechar = [&] {
        if (!atual.isEmpty())
            trechos.append({estilo, atual});
        atual.clear();
    };
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A backslash at the very end has nothing to escape and is kept as text.
        if (c == u'\\' && i + 1 < texto.size()) {
            atual += texto[++i];
            continue;
        }
        Marca marca{};
        bool fecha = false;
        const qsizetype tamanho = c == u'<' ? lerTag(texto, i, &marca, &fecha) : 0;
        if (tamanho == 0) {
            atual += c;
            continue;
        }
        fechar();
        aplicar(estilo, marca, fecha);
        // The loop's own ++i makes the last step: "<negrito>" at 0 has length 9, so i becomes 8
        // here and 9 on the next round.
        i += tamanho - 1;
    }
    fechar();
    return trechos;
}

QString Escapar(const QString &valor)
{
    QString r;
    r.reserve(valor.size());
    for (const QChar c : valor) {
        // A ">" needs no backslash, since only "<" can start a tag: "a<b" becomes "a\<b".
        if (c == u'\\' || c == u'<')
            r += u'\\';
        r += c;
    }
    return r;
}

} // namespace TextoTag
