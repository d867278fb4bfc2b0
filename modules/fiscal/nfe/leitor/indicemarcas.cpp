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
    return c == u' ' || c == u':' || (c == u'/' && posicao > 0);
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
    while (i < conteudo.size() && !fimDoNome(conteudo[i].unicode(), i))
        ++i;
    return conteudo.first(i);
}

} // namespace

IndiceMarcas::IndiceMarcas(QStringView texto)
    : m_texto(texto)
{
    static constexpr QStringView aberturaCdata = u"<![CDATA[";
    qsizetype p = texto.indexOf(u'<');
    while (p >= 0) {
        // A CDATA section is text: nothing in it is markup.
        if (texto.sliced(p).startsWith(aberturaCdata)) {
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
        marca.fechada = q < texto.size() && texto[q] == u'>';
        const QStringView conteudo = texto.sliced(p + 1, q - p - 1);
        const QStringView nome = nomeDe(conteudo);
        marca.tamanhoNome = qint32(qMin<qsizetype>(nome.size(), INT_MAX));
        marca.hashNome = hashNome(false, nome);
        m_marcas.push_back(marca);
        p = q < texto.size() && texto[q] == u'<' ? q : texto.indexOf(u'<', q);
    }

    // Group the marks by name: a table from each name's hash to its group,
    // the size of each group, then each mark's index in its group's place.
    std::size_t tamanhoTabela = 64;
    while (tamanhoTabela < m_marcas.size() / 4 + 16)
        tamanhoTabela *= 2;
    m_tabela.resize(tamanhoTabela);
    std::vector<quint32> grupoDaMarca(m_marcas.size());
    std::vector<quint32> contagem;
    for (std::size_t i = 0; i < m_marcas.size(); ++i) {
        const quint32 hash = m_marcas[i].hashNome;
        std::size_t slot = hash & (m_tabela.size() - 1);
        while (m_tabela[slot].grupoMaisUm != 0 && m_tabela[slot].hash != hash)
            slot = (slot + 1) & (m_tabela.size() - 1);
        if (m_tabela[slot].grupoMaisUm == 0) {
            contagem.push_back(0);
            m_tabela[slot] = {hash, quint32(contagem.size())};
            // Kept at most half full, so a probe soon meets a free slot.
            if (contagem.size() * 2 > m_tabela.size())
                reconstruirTabela();
        }
        const quint32 grupo = entradaDe(hash)->grupoMaisUm - 1;
        grupoDaMarca[i] = grupo;
        ++contagem[grupo];
    }
    m_inicioGrupo.assign(contagem.size() + 1, 0);
    for (std::size_t g = 0; g < contagem.size(); ++g)
        m_inicioGrupo[g + 1] = m_inicioGrupo[g] + contagem[g];
    m_porNome.resize(m_marcas.size());
    std::vector<quint32> proximo(m_inicioGrupo.begin(), m_inicioGrupo.end() - 1);
    for (std::size_t i = 0; i < m_marcas.size(); ++i)
        m_porNome[proximo[grupoDaMarca[i]]++] = quint32(i);
}

void IndiceMarcas::reconstruirTabela()
{
    std::vector<Entrada> antiga(m_tabela.size() * 2);
    antiga.swap(m_tabela);
    for (const Entrada &entrada : antiga) {
        if (entrada.grupoMaisUm == 0)
            continue;
        std::size_t slot = entrada.hash & (m_tabela.size() - 1);
        while (m_tabela[slot].grupoMaisUm != 0)
            slot = (slot + 1) & (m_tabela.size() - 1);
        m_tabela[slot] = entrada;
    }
}

const IndiceMarcas::Entrada *IndiceMarcas::entradaDe(quint32 hash) const
{
    if (m_tabela.empty())
        return nullptr;
    std::size_t slot = hash & (m_tabela.size() - 1);
    while (m_tabela[slot].grupoMaisUm != 0) {
        if (m_tabela[slot].hash == hash)
            return &m_tabela[slot];
        slot = (slot + 1) & (m_tabela.size() - 1);
    }
    return nullptr;
}

const quint32 *IndiceMarcas::primeiraEm(quint32 hash, qsizetype de, const quint32 *&fim) const
{
    const Entrada *entrada = entradaDe(hash);
    if (!entrada) {
        fim = nullptr;
        return nullptr;
    }
    const quint32 grupo = entrada->grupoMaisUm - 1;
    const quint32 *inicio = m_porNome.data() + m_inicioGrupo[grupo];
    fim = m_porNome.data() + m_inicioGrupo[grupo + 1];
    return std::lower_bound(inicio, fim, de, [this](quint32 indice, qsizetype pos) {
        return m_marcas[indice].posicao < pos;
    });
}

qsizetype IndiceMarcas::marca(QStringView conteudo, bool barra, qsizetype de, qsizetype ate,
                              Qt::CaseSensitivity cs) const
{
    const qsizetype tamanho = conteudo.size() + (barra ? 1 : 0);
    const qsizetype deslocamento = barra ? 2 : 1;
    const QStringView nome = nomeDe(conteudo);
    const quint32 *fim = nullptr;
    for (const quint32 *it = primeiraEm(hashNome(barra, nome), de, fim); it != fim; ++it) {
        const Marca &m = m_marcas[*it];
        if (m.posicao + tamanho + 2 > ate)
            break;
        if (!m.fechada || m.tamanho != tamanho)
            continue;
        if (barra && m_texto[m.posicao + 1] != u'/')
            continue;
        if (iguais(m_texto.sliced(m.posicao + deslocamento, conteudo.size()), conteudo, cs))
            return m.posicao;
    }
    return -1;
}

qsizetype IndiceMarcas::prefixo(QStringView nome, bool barra, QChar separador, qsizetype de,
                                qsizetype ate) const
{
    const qsizetype tamanhoNome = nome.size() + (barra ? 1 : 0);
    const qsizetype deslocamento = barra ? 2 : 1;
    const quint32 *fim = nullptr;
    for (const quint32 *it = primeiraEm(hashNome(barra, nome), de, fim); it != fim; ++it) {
        const Marca &m = m_marcas[*it];
        if (m.posicao + tamanhoNome + 2 > ate)
            break;
        if (m.tamanhoNome != tamanhoNome || m.tamanho <= tamanhoNome)
            continue;
        if (m_texto[m.posicao + 1 + tamanhoNome] != separador)
            continue;
        if (barra && m_texto[m.posicao + 1] != u'/')
            continue;
        if (m_texto.sliced(m.posicao + deslocamento, nome.size()) == nome)
            return m.posicao;
    }
    return -1;
}

bool IndiceMarcas::servePrefixo(QStringView nome)
{
    return std::none_of(nome.cbegin(), nome.cend(),
                        [](QChar c) { return fimDoNome(c.unicode(), 1) || c == u'<' || c == u'>'; });
}
