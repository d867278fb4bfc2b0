#pragma once

#include <QList>
#include <QPair>
#include <QString>

// A small INI file reader and writer. Keys are kept exactly as written
// ("porta http" keeps its blank) and in their order; lookups ignore case.
class TArquivoIni final
{
public:
    // Reads the file; answers false when it does not exist or cannot be read.
    bool Ler(const QString &caminho);
    // Writes the file; answers false and fills `erro` when it cannot be written.
    bool Gravar(const QString &caminho, QString *erro) const;

    QString LerTexto(const QString &secao, const QString &chave, const QString &padrao) const;
    int LerInteiro(const QString &secao, const QString &chave, int padrao) const;
    void EscreverTexto(const QString &secao, const QString &chave, const QString &valor);
    // The keys and values of a section in their order; empty when it is missing.
    QList<QPair<QString, QString>> Valores(const QString &secao) const;

private:
    struct Secao
    {
        QString nome;
        QList<QPair<QString, QString>> valores;
    };
    const Secao *acharSecao(const QString &nome) const;
    QList<Secao> m_secoes;
};
