/*
 * Finds tags in a flat text through an index built once, in the constructor. That pass records the
 * "<" marks outside CDATA, then sorts them by the hash of their name into contiguous groups, with
 * a hash table leading to each group. The searches differ in the test they hand to primeira(),
 * which walks the marks given by desde() and answers the first one accepted. The tests compare the
 * real characters, because different names may share a hash.
 */
#include "indicemarcas.h"

#include <algorithm>
#include <climits>

namespace {

char16_t asciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c;
}

// A name ends at a blank, a colon, or the slash of a self-closed tag.
bool fimDoNome(char16_t c, qsizetype posicao)
{
    // A slash at position 0 belongs to the name, so "/det" and "det" are different names, while
    // "ide/" is named "ide".
    return c == u' ' || c == u':' || (c == u'/' && posicao > 0);
}

// Folds ASCII case, so one hash serves both kinds of comparison.
quint32 hashNome(bool barra, QStringView nome)
{
    quint32 h = 2166136261u;
    const auto somar = [&h](char16_t c) { h = (h ^ asciiUpper(c)) * 16777619u; };
    // Adding the slash first makes hashNome(true, u"det") equal hashNome(false, u"/det"), the form
    // in which the constructor hashes an end tag.
    if (barra)
        somar(u'/');
    for (const QChar c : nome)
        somar(c.unicode());
    return h;
}

// The insensitive branch folds exactly what hashNome() folds, ASCII letters and no others. A wider
// folding would accept names whose hashes differ, which a search would not meet.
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
    while (i < conteudo.size() && !fimDoNome(conteudo[i].unicode(), i))
        ++i;
    return conteudo.first(i);
}

} // namespace

IndiceMarcas::IndiceMarcas(QStringView texto)
    : m_texto(texto)
{
    static constexpr QStringView aberturaCdata = u"<![CDATA[";
    std::vector<Marca> marcas;
    qsizetype p = texto.indexOf(u'<');
    while (p >= 0) {
        // A CDATA section is text: nothing in it is markup.
        if (p + 1 < texto.size() && texto[p + 1] == u'!'
            && texto.sliced(p).startsWith(aberturaCdata)) {
            const qsizetype fim = texto.indexOf(u"]]>", p + aberturaCdata.size());
            p = fim < 0 ? -1 : texto.indexOf(u'<', fim + 3);
            continue;
        }
        Marca marca;
        marca.posicao = p;
        qsizetype q = p + 1;
        while (q < texto.size() && texto[q] != u'<' && texto[q] != u'>')
            ++q;
        // A mark longer than 2^31 characters is no tag any search looks for.
        marca.tamanho = qint32(qMin<qsizetype>(q - p - 1, INT_MAX));
        // A mark cut short by another "<" stays in the list unclosed, as the first one in "a < b
        // <c>"; marca() and elemento() refuse it.
        marca.fechada = q < texto.size() && texto[q] == u'>';
        const QStringView conteudo = texto.sliced(p + 1, q - p - 1);
        const QStringView nome = nomeDe(conteudo);
        marca.tamanhoNome = qint32(qMin<qsizetype>(nome.size(), INT_MAX));
        marca.hashNome = hashNome(false, nome);
        // "<nfe:NFe>" has the name "nfe", a colon at index 3 and "N" after it, so it counts. A
        // colon with no name before it, or with a blank or nothing after it, does not.
        if (nome.size() + 1 < conteudo.size() && conteudo[nome.size()] == u':'
            && nome != u"/" && !nome.isEmpty() && conteudo[nome.size() + 1] != u' ')
            m_temPrefixo = true;
        marcas.push_back(marca);
        p = q < texto.size() && texto[q] == u'<' ? q : texto.indexOf(u'<', q);
    }

    // Group the marks by name: a table from each name's hash to its group,
    // the size of each group, then the marks copied into their group's place.
    std::size_t tamanhoTabela = 64;
    // The size stays a power of two, which the "& (size - 1)" masks rely on: 1000 marks ask for
    // 266 slots and get 512.
    while (tamanhoTabela < marcas.size() / 4 + 16)
        tamanhoTabela *= 2;
    m_tabela.assign(tamanhoTabela, 0);
    std::vector<quint32> grupoDaMarca(marcas.size());
    for (std::size_t i = 0; i < marcas.size(); ++i) {
        const quint32 hash = marcas[i].hashNome;
        std::size_t slot = hash & (m_tabela.size() - 1);
        while (m_tabela[slot] != 0 && m_grupos[m_tabela[slot] - 1].hash != hash)
            slot = (slot + 1) & (m_tabela.size() - 1);
        if (m_tabela[slot] == 0) {
            m_grupos.push_back(Grupo {hash, 0, 0, 0});
            m_tabela[slot] = quint32(m_grupos.size());
        }
        const quint32 grupo = m_tabela[slot] - 1;
        // The group's number is kept, not its slot, because reconstruirTabela() moves slots but
        // leaves the order of m_grupos alone. During this pass `fim` merely counts marks.
        grupoDaMarca[i] = grupo;
        ++m_grupos[grupo].fim;
        // Kept at most half full, so a probe soon meets a free slot.
        if (m_grupos.size() * 2 > m_tabela.size())
            reconstruirTabela();
    }
    // Turns the counts into places: groups of 3, 2 and 4 marks start at 0, 3 and 5. `fim` goes
    // back to the start to serve as the write position below, and finishes one past the group's
    // last mark.
    quint32 inicio = 0;
    for (Grupo &grupo : m_grupos) {
        const quint32 tamanho = grupo.fim;
        grupo.inicio = grupo.dica = inicio;
        grupo.fim = inicio;
        inicio += tamanho;
    }
    m_marcas.resize(marcas.size());
    // Copying in document order leaves each group sorted by position, which the binary searches in
    // desde() need.
    for (std::size_t i = 0; i < marcas.size(); ++i)
        m_marcas[m_grupos[grupoDaMarca[i]].fim++] = marcas[i];
}

void IndiceMarcas::reconstruirTabela()
{
    m_tabela.assign(m_tabela.size() * 2, 0);
    for (std::size_t g = 0; g < m_grupos.size(); ++g) {
        std::size_t slot = m_grupos[g].hash & (m_tabela.size() - 1);
        while (m_tabela[slot] != 0)
            slot = (slot + 1) & (m_tabela.size() - 1);
        m_tabela[slot] = quint32(g + 1);
    }
}

const IndiceMarcas::Grupo *IndiceMarcas::grupoDe(quint32 hash) const
{
    if (m_tabela.empty())
        return nullptr;
    std::size_t slot = hash & (m_tabela.size() - 1);
    while (m_tabela[slot] != 0) {
        const Grupo &grupo = m_grupos[m_tabela[slot] - 1];
        if (grupo.hash == hash)
            return &grupo;
        slot = (slot + 1) & (m_tabela.size() - 1);
    }
    return nullptr;
}

std::pair<const IndiceMarcas::Marca *, const IndiceMarcas::Marca *>
IndiceMarcas::desde(quint32 hash, qsizetype de) const
{
    const Grupo *grupo = grupoDe(hash);
    if (!grupo)
        return {nullptr, nullptr};
    const Marca *inicio = m_marcas.data() + grupo->inicio;
    const Marca *fim = m_marcas.data() + grupo->fim;
    const Marca *dica = m_marcas.data() + grupo->dica;
    const auto antes = [](const Marca &m, qsizetype pos) { return m.posicao < pos; };
    const Marca *primeira = nullptr;
    // `dica == fim` is tested first, since a hint one past the group must not be read as its mark.
    // With marks at 10, 50 and 90 and the hint on 50, `de` = 30 answers 50 at once and `de` = 5
    // searches back to 10.
    if (dica == fim || dica->posicao >= de) {
        // At or before the last answer: the answer itself, or further back.
        primeira = (dica == inicio || (dica - 1)->posicao < de)
                       ? dica
                       : std::lower_bound(inicio, dica, de, antes);
    } else {
        // Past it: a few steps forward, then a search of the rest.
        primeira = dica;
        for (int passo = 0; passo < 4 && primeira < fim && primeira->posicao < de; ++passo)
            ++primeira;
        if (primeira < fim && primeira->posicao < de)
            primeira = std::lower_bound(primeira, fim, de, antes);
    }
    grupo->dica = quint32(primeira - m_marcas.data());
    return {primeira, fim};
}

template <typename Aceita>
qsizetype IndiceMarcas::primeira(quint32 hash, qsizetype tamanhoMinimo, qsizetype de, qsizetype ate,
                                 Aceita aceita) const
{
    const auto [inicio, fim] = desde(hash, de);
    // The 2 stands for "<" and ">": "<det>" at 10 has a minimum of 3 and needs `ate` to be at
    // least 15. Marks are in order, so the first that does not fit ends the search.
    for (const Marca *it = inicio; it != fim && it->posicao + tamanhoMinimo + 2 <= ate; ++it) {
        if (aceita(*it))
            return it->posicao;
    }
    return -1;
}

bool IndiceMarcas::barraEm(const Marca &m) const
{
    return m_texto[m.posicao + 1] == u'/';
}

qsizetype IndiceMarcas::marca(QStringView conteudo, bool barra, qsizetype de, qsizetype ate,
                              Qt::CaseSensitivity cs) const
{
    const qsizetype tamanho = conteudo.size() + (barra ? 1 : 0);
    const qsizetype deslocamento = barra ? 2 : 1;
    // Content with attributes is looked up by its name alone: `det nItem="3"` goes to the group of
    // "det", then the whole content must match.
    return primeira(hashNome(barra, nomeDe(conteudo)), tamanho, de, ate, [&](const Marca &m) {
        return m.fechada && m.tamanho == tamanho && (!barra || barraEm(m))
               && iguais(m_texto.sliced(m.posicao + deslocamento, conteudo.size()), conteudo, cs);
    });
}

qsizetype IndiceMarcas::prefixo(QStringView nome, bool barra, QChar separador, qsizetype de,
                                qsizetype ate) const
{
    const qsizetype tamanhoNome = nome.size() + (barra ? 1 : 0);
    const qsizetype deslocamento = barra ? 2 : 1;
    return primeira(hashNome(barra, nome), tamanhoNome, de, ate, [&](const Marca &m) {
        return m.tamanhoNome == tamanhoNome && m.tamanho > tamanhoNome
               && m_texto[m.posicao + 1 + tamanhoNome] == separador && (!barra || barraEm(m))
               && m_texto.sliced(m.posicao + deslocamento, nome.size()) == nome;
    });
}

qsizetype IndiceMarcas::elemento(QStringView nome, bool fechamento, qsizetype de,
                                 qsizetype ate) const
{
    const qsizetype tamanhoNome = nome.size() + (fechamento ? 1 : 0);
    const qsizetype deslocamento = fechamento ? 2 : 1;
    return primeira(hashNome(fechamento, nome), tamanhoNome, de, ate, [&](const Marca &m) {
        if (!m.fechada || m.tamanhoNome != tamanhoNome)
            return false;
        // An end tag is "</nome>" alone; a start tag is not "<nome:…".
        if (fechamento ? !barraEm(m) || m.tamanho != tamanhoNome
                       : m_texto[m.posicao + 1 + tamanhoNome] == u':')
            return false;
        return m_texto.sliced(m.posicao + deslocamento, nome.size()) == nome;
    });
}

bool IndiceMarcas::servePrefixo(QStringView nome)
{
    // Position 1 makes a slash count even as the first character. `det nItem="3"` is refused for
    // its blank; the empty name passes.
    return std::none_of(nome.cbegin(), nome.cend(),
                        [](QChar c) { return fimDoNome(c.unicode(), 1) || c == u'<' || c == u'>'; });
}
