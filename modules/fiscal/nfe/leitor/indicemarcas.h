#pragma once

#include <QStringView>

#include <vector>

// Where every tag-like mark ("<" up to the next ">" or "<") of one text
// starts, so that the tag reader finds "<name>", "</name>" and "<name " in a
// stretch of the text without scanning it again for each field. The text
// must outlive the index.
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
    // holds neither a blank nor a colon.
    qsizetype prefixo(QStringView nome, bool barra, QChar separador, qsizetype de,
                      qsizetype ate) const;

    // Whether prefixo() can look `nome` up.
    static bool servePrefixo(QStringView nome);

private:
    struct Marca
    {
        qsizetype posicao = 0; // of the "<"
        qint32 tamanho = 0; // of the text after "<", up to ">" or "<"
        qint32 tamanhoNome = 0; // of that text up to its first blank or colon
        quint32 hashNome = 0;
        bool fechada = false; // ends with ">"
    };

    std::vector<Marca>::const_iterator primeiraEm(qsizetype de) const;

    QStringView m_texto;
    std::vector<Marca> m_marcas;
};
