/*
 * Keeps an INI file in memory as ordered sections of ordered key and value pairs. Ler replaces the
 * content, lookups and EscreverTexto work on memory, and changes reach the disk only through
 * Gravar, which writes everything again. Comments and blank lines are not stored, so reading and
 * then writing a file drops them.
 */
#include "arquivoini.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

bool TArquivoIni::Ler(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Cleared only once the file is open, so a failed read keeps the previous content.
    m_secoes.clear();
    QTextStream entrada(&arquivo);
    while (!entrada.atEnd()) {
        const QString linha = entrada.readLine().trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')) || linha.startsWith(QLatin1Char('#')))
            continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            // A repeated section name becomes a second entry; lookups stop at the first.
            m_secoes.append({linha.mid(1, linha.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Drops lines without "=", with nothing before it, or ahead of the first section.
        if (igual <= 0 || m_secoes.isEmpty())
            continue;
        // Splits at the first "=" only: "a=b=c" gives key "a" and value "b=c".
        m_secoes.last().valores.append({linha.left(igual).trimmed(), linha.mid(igual + 1).trimmed()});
    }
    return true;
}

bool TArquivoIni::Gravar(const QString &caminho, QString *erro) const
{
    // The existing file stays in place until commit() succeeds.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (erro)
            *erro = arquivo.errorString();
        return false;
    }
    QTextStream saida(&arquivo);
    for (const Secao &s : m_secoes) {
        saida << '[' << s.nome << "]\n";
        for (const auto &[chave, valor] : s.valores)
            saida << chave << '=' << valor << '\n';
    }
    // Without this, text still in the stream's buffer would be missing from the committed file.
    saida.flush();
    if (!arquivo.commit()) {
        if (erro)
            *erro = arquivo.errorString();
        return false;
    }
    return true;
}

const TArquivoIni::Secao *TArquivoIni::acharSecao(const QString &nome) const
{
    for (const Secao &s : m_secoes) {
        if (s.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

QString TArquivoIni::LerTexto(const QString &secao, const QString &chave, const QString &padrao) const
{
    if (const Secao *s = acharSecao(secao)) {
        for (const auto &[k, v] : s->valores) {
            if (k.compare(chave, Qt::CaseInsensitive) == 0)
                return v;
        }
    }
    return padrao;
}

int TArquivoIni::LerInteiro(const QString &secao, const QString &chave, int padrao) const
{
    bool ok = false;
    const int v = LerTexto(secao, chave, QString::number(padrao)).toInt(&ok);
    // The default serves only a missing key; a value that is present but not an integer, such as
    // "abc" or an empty one, gives 0.
    return ok ? v : 0;
}

void TArquivoIni::EscreverTexto(const QString &secao, const QString &chave, const QString &valor)
{
    Secao *s = const_cast<Secao *>(acharSecao(secao));
    if (!s) {
        m_secoes.append({secao, {}});
        // The pointer stays valid because no section is appended after this point.
        s = &m_secoes.last();
    }
    for (auto &par : s->valores) {
        if (par.first.compare(chave, Qt::CaseInsensitive) == 0) {
            par.second = valor;
            return;
        }
    }
    s->valores.append({chave, valor});
}

QList<QPair<QString, QString>> TArquivoIni::Valores(const QString &secao) const
{
    const Secao *s = acharSecao(secao);
    return s ? s->valores : QList<QPair<QString, QString>>();
}
