#include "indicemarcas.h"

#include <algorithm>
#include <climits>

namespace {

char16_t asciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

bool fimDoNome(char16_t c)
{
    return c == u' ' || c == u':';
}

// Folds ASCII case, so one hash serves both kinds of comparison.
quint32 hashNome(bool barra, QStringView nome)
{
    quint32 h = 2166136261u;
    const auto somar = [&h](char16_t c) { h = (h ^ asciiUpper(c)) * 16777619u; };
    if (barra)
        somar(u'/');
    for (const QChar c : nome)
        somar(c.unicode());
    return h;
}

bool iguais(QStringView a, QStringView b, Qt::CaseSensitivity cs)
{
    if (cs == Qt::CaseSensitive)
        return a == b;
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiUpper(a[i].unicode()) != asciiUpper(b[i].unicode()))
            return false;
    }
    return true;
}

QStringView nomeDe(QStringView conteudo)
{
    qsizetype i = 0;
    while (i < conteudo.size() && !fimDoNome(conteudo[i].unicode()))
        ++i;
    return conteudo.first(i);
}

} // namespace

IndiceMarcas::IndiceMarcas(QStringView texto)
    : m_texto(texto)
{
    qsizetype p = texto.indexOf(u'<');
    while (p >= 0) {
        Marca marca;
        marca.posicao = p;
        qsizetype q = p + 1;
        while (q < texto.size() && texto[q] != u'<' && texto[q] != u'>')
            ++q;
        // A mark longer than 2^31 characters is no tag any search looks for.
        marca.tamanho = qint32(qMin<qsizetype>(q - p - 1, INT_MAX));
        marca.fechada = q < texto.size() && texto[q] == u'>';
        const QStringView conteudo = texto.sliced(p + 1, q - p - 1);
        const QStringView nome = nomeDe(conteudo);
        marca.tamanhoNome = qint32(qMin<qsizetype>(nome.size(), INT_MAX));
        marca.hashNome = hashNome(false, nome);
        m_marcas.push_back(marca);
        p = q < texto.size() && texto[q] == u'<' ? q : texto.indexOf(u'<', q);
    }
}

std::vector<IndiceMarcas::Marca>::const_iterator IndiceMarcas::primeiraEm(qsizetype de) const
{
    return std::lower_bound(m_marcas.cbegin(), m_marcas.cend(), de,
                            [](const Marca &m, qsizetype pos) { return m.posicao < pos; });
}

qsizetype IndiceMarcas::marca(QStringView conteudo, bool barra, qsizetype de, qsizetype ate,
                              Qt::CaseSensitivity cs) const
{
    const qsizetype tamanho = conteudo.size() + (barra ? 1 : 0);
    const qsizetype deslocamento = barra ? 2 : 1;
    const QStringView nome = nomeDe(conteudo);
    const quint32 h = hashNome(barra, nome);
    for (auto it = primeiraEm(de); it != m_marcas.cend(); ++it) {
        if (it->posicao + tamanho + 2 > ate)
            break;
        if (it->hashNome != h || !it->fechada || it->tamanho != tamanho)
            continue;
        if (barra && m_texto[it->posicao + 1] != u'/')
            continue;
        if (iguais(m_texto.sliced(it->posicao + deslocamento, conteudo.size()), conteudo, cs))
            return it->posicao;
    }
    return -1;
}

qsizetype IndiceMarcas::prefixo(QStringView nome, bool barra, QChar separador, qsizetype de,
                                qsizetype ate) const
{
    const qsizetype tamanhoNome = nome.size() + (barra ? 1 : 0);
    const qsizetype deslocamento = barra ? 2 : 1;
    const quint32 h = hashNome(barra, nome);
    for (auto it = primeiraEm(de); it != m_marcas.cend(); ++it) {
        if (it->posicao + tamanhoNome + 2 > ate)
            break;
        if (it->hashNome != h || it->tamanhoNome != tamanhoNome || it->tamanho <= tamanhoNome)
            continue;
        if (m_texto[it->posicao + 1 + tamanhoNome] != separador)
            continue;
        if (barra && m_texto[it->posicao + 1] != u'/')
            continue;
        if (m_texto.sliced(it->posicao + deslocamento, nome.size()) == nome)
            return it->posicao;
    }
    return -1;
}

bool IndiceMarcas::servePrefixo(QStringView nome)
{
    return std::none_of(nome.cbegin(), nome.cend(),
                        [](QChar c) { return fimDoNome(c.unicode()) || c == u'<' || c == u'>'; });
}
