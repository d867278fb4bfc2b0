#pragma once

#include <QStringView>

#include <vector>

// Where every tag-like mark ("<" up to the next ">" or "<") of one text
// starts, CDATA sections passed over, so that the tag reader finds
// "<name>", "</name>" and "<name " in a stretch of the text without scanning
// it. The marks of each name are kept apart in document order, so a search
// looks only at marks of the name it wants: its cost does not grow with the
// stretch searched. The text must outlive the index.
class IndiceMarcas final
{
public:
    explicit IndiceMarcas(QStringView texto);

    // The first "<" + conteudo + ">" ("</" + conteudo + ">" with `barra`)
    // lying wholly in [de, ate); -1 when there is none. Case-insensitive
    // comparison folds ASCII letters only.
    qsizetype marca(QStringView conteudo, bool barra, qsizetype de, qsizetype ate,
                    Qt::CaseSensitivity cs) const;

    // The first "<" + nome + separador ("</" … with `barra`) lying wholly in
    // [de, ate), compared case-sensitively; -1 when there is none. `nome`
    // holds no blank, colon or slash.
    qsizetype prefixo(QStringView nome, bool barra, QChar separador, qsizetype de,
                      qsizetype ate) const;

    // Whether prefixo() can look `nome` up.
    static bool servePrefixo(QStringView nome);

private:
    struct Marca
    {
        qsizetype posicao = 0; // of the "<"
        qint32 tamanho = 0; // of the text after "<", up to ">" or "<"
        qint32 tamanhoNome = 0; // of that text up to its first blank, colon or "/"
        quint32 hashNome = 0;
        bool fechada = false; // ends with ">"
    };

    // The marks whose name hashes to `hash`, in document order, from the
    // first one at or after `de`.
    const quint32 *primeiraEm(quint32 hash, qsizetype de, const quint32 *&fim) const;

    QStringView m_texto;
    std::vector<Marca> m_marcas;
    // Indices of m_marcas grouped by name: the group of a name runs from
    // m_inicioGrupo[g] to m_inicioGrupo[g + 1].
    std::vector<quint32> m_porNome;
    std::vector<quint32> m_inicioGrupo;
    // Open addressing from a name's hash to its group.
    struct Entrada
    {
        quint32 hash = 0;
        quint32 grupoMaisUm = 0; // 0: a free slot
    };
    std::vector<Entrada> m_tabela;

    const Entrada *entradaDe(quint32 hash) const;
    void reconstruirTabela();
};
