#pragma once

#include <QStringView>

#include <vector>

// Where every tag-like mark ("<" up to the next ">" or "<") of one text
// starts, CDATA sections passed over, so that the tag reader finds
// "<name>", "</name>" and "<name " in a stretch of the text without scanning
// it. The marks are kept grouped by name, each group in document order, so
// a search looks only at marks of the name it wants and its cost does not
// grow with the stretch searched. The text must outlive the index; an index
// serves one reader on one thread.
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

    // The first start tag of element `nome` ("<nome>", "<nome " and its
    // attributes, or "<nome/>"), or with `fechamento` its first end tag
    // ("</nome>"), lying wholly in [de, ate); -1 when there is none. `nome`
    // is as for prefixo().
    qsizetype elemento(QStringView nome, bool fechamento, qsizetype de, qsizetype ate) const;

    // Whether prefixo() can look `nome` up.
    static bool servePrefixo(QStringView nome);

    // Whether an element name carries a namespace prefix ("<nfe:NFe>").
    bool temPrefixo() const { return m_temPrefixo; }

private:
    struct Marca
    {
        qsizetype posicao = 0; // of the "<"
        qint32 tamanho = 0; // of the text after "<", up to ">" or "<"
        qint32 tamanhoNome = 0; // of that text up to its first blank, colon or "/"
        quint32 hashNome = 0;
        bool fechada = false; // ends with ">"
    };

    // A name's marks: m_marcas[inicio, fim), and where the last search in
    // them ended, since a read mostly moves forward through the document.
    struct Grupo
    {
        quint32 hash = 0;
        quint32 inicio = 0;
        quint32 fim = 0;
        mutable quint32 dica = 0;
    };

    // The marks of the name hashing to `hash`, from the first one at or
    // after `de` to the group's end.
    std::pair<const Marca *, const Marca *> desde(quint32 hash, qsizetype de) const;
    const Grupo *grupoDe(quint32 hash) const;
    // The position of the first mark of the name hashing to `hash` that
    // starts at or after `de`, is accepted, and whose first `tamanhoMinimo`
    // characters after "<", and the ">", lie before `ate`; -1 when none.
    template <typename Aceita>
    qsizetype primeira(quint32 hash, qsizetype tamanhoMinimo, qsizetype de, qsizetype ate,
                       Aceita aceita) const;
    bool barraEm(const Marca &m) const;
    void reconstruirTabela();

    QStringView m_texto;
    std::vector<Marca> m_marcas;
    std::vector<Grupo> m_grupos;
    // Open addressing from a name's hash to its group's index + 1 (0: free).
    std::vector<quint32> m_tabela;
    bool m_temPrefixo = false;
};
