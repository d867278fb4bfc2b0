#include "catalogo.h"

#include "errorequisicao.h"


namespace {

QStringList placeholders(const QString &sql)
{
    QStringList nomes;
    bool emTexto = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'') {
            emTexto = !emTexto;
        } else if (!emTexto && c == u':' && i + 1 < sql.size() && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype fim = i + 1;
            while (fim < sql.size() && (sql[fim].isLetterOrNumber() || sql[fim] == u'_'))
                ++fim;
            const QString nome = sql.mid(i + 1, fim - i - 1).toUpper();
            if (!nomes.contains(nome))
                nomes.append(nome);
            i = fim - 1;
        }
    }
    return nomes;
}

} // namespace

QString colunasDe(const QString &tabela)
{
    QStringList nomes;
    for (const Tabela &t : Esquema::instancia().tabelas()) {
        if (t.nome == tabela) {
            for (const Coluna &c : t.colunas)
                nomes.append(c.nome);
        }
    }
    return nomes.join(QStringLiteral(", "));
}

QList<ExpressaoPesquisa> expressoes(const QString &lista)
{
    QList<ExpressaoPesquisa> resultado;
    int nivel = 0;
    QString atual;
    auto fechar = [&]() {
        const QString e = atual.trimmed();
        if (!e.isEmpty())
            resultado.append({e, e});
        atual.clear();
    };
    for (const QChar c : lista) {
        if (c == u'(')
            ++nivel;
        else if (c == u')')
            --nivel;
        if (c == u',' && nivel == 0)
            fechar();
        else
            atual += c;
    }
    fechar();
    return resultado;
}

const Catalogo &Catalogo::instancia()
{
    static const Catalogo catalogo;
    return catalogo;
}

Catalogo::Catalogo()
{
    const auto classes = declararClasses();
    for (auto it = classes.constBegin(); it != classes.constEnd(); ++it)
        m_classes.insert(it.key().toUpper(), it.value());
    // Every class reads one record of its table through SQLCadastro unless
    // the catalogue says otherwise.
    for (auto it = classes.constBegin(); it != classes.constEnd(); ++it) {
        Consulta c;
        c.nome = it.key() + QStringLiteral(".SQLCadastro");
        c.tabela = it.value();
        c.sql = QStringLiteral("SELECT %1 FROM %2 WHERE CHAVE = :CHAVE").arg(colunasDe(it.value()), it.value());
        m_consultas.insert(c.nome.toUpper(), c);
    }
    for (Consulta c : declararConsultas())
        m_consultas.insert(c.nome.toUpper(), c);
    for (Consulta &c : m_consultas)
        c.parametros = placeholders(c.sql);
}

const Consulta &Catalogo::consulta(QStringView nome) const
{
    const auto it = m_consultas.constFind(nome.toString().toUpper());
    if (it == m_consultas.constEnd())
        throw ErroRequisicao(404, QStringLiteral("A consulta \"%1\" não existe no servidor.").arg(nome));
    return *it;
}

const Tabela &Catalogo::tabelaDaClasse(QStringView classe) const
{
    const auto it = m_classes.constFind(classe.toString().toUpper());
    if (it == m_classes.constEnd())
        throw ErroRequisicao(404, QStringLiteral("A classe \"%1\" não existe no servidor.").arg(classe));
    return Esquema::instancia().tabelaExigida(*it);
}
