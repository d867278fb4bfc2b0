#include "areacatalogo.h"

#include <QHash>
#include <QPair>

#include <algorithm>

namespace {

struct Declarada
{
    QString nome;
    AreaCatalogo (*declarar)() = nullptr;
};

QList<Declarada> &registradas()
{
    static QList<Declarada> lista;
    return lista;
}

} // namespace

AreaCatalogo::Registro::Registro(const char *nome, AreaCatalogo (*declarar)())
{
    registradas().append({QString::fromLatin1(nome), declarar});
}

const QList<AreaCatalogo> &AreaCatalogo::todas()
{
    static const QList<AreaCatalogo> areas = [] {
        // Registration order depends on the link; names give a fixed one.
        QList<Declarada> ordem = registradas();
        std::sort(ordem.begin(), ordem.end(), [](const Declarada &a, const Declarada &b) { return a.nome < b.nome; });
        QList<AreaCatalogo> lista;
        for (const Declarada &d : ordem) {
            AreaCatalogo area = d.declarar();
            area.nome = d.nome;
            lista.append(std::move(area));
        }
        return lista;
    }();
    return areas;
}

QStringList AreaCatalogo::repetidas(const QList<AreaCatalogo> &areas)
{
    // Kind and upper-cased name to the areas that declare it, in the order
    // first seen.
    QList<QPair<QString, QStringList>> declaracoes;
    QHash<QString, qsizetype> indice;
    const auto anotar = [&](const QString &tipo, const QString &nome, const QString &area) {
        const QString chave = tipo + u' ' + nome.toUpper();
        const auto it = indice.constFind(chave);
        if (it == indice.constEnd()) {
            indice.insert(chave, declaracoes.size());
            declaracoes.append({tipo + u' ' + nome, {area}});
        } else {
            declaracoes[*it].second.append(area);
        }
    };
    for (const AreaCatalogo &area : areas) {
        for (const Tabela &t : area.tabelas)
            anotar(QStringLiteral("tabela"), t.nome, area.nome);
        for (auto it = area.classes.constBegin(); it != area.classes.constEnd(); ++it)
            anotar(QStringLiteral("classe"), it.key(), area.nome);
        for (const Consulta &c : area.consultas)
            anotar(QStringLiteral("consulta"), c.nome, area.nome);
        for (const MetodosServidor::Metodo &m : area.metodos)
            anotar(QStringLiteral("método"), m.classe + u'/' + m.nome, area.nome);
    }
    QStringList repetidas;
    for (const auto &[nome, onde] : declaracoes) {
        if (onde.size() > 1)
            repetidas.append(QStringLiteral("declaração repetida: %1 (áreas %2)").arg(nome, onde.join(QStringLiteral(", "))));
    }
    return repetidas;
}

namespace Declarar {

Consulta consulta(const char *nome, const char *tabela, const QString &sql, const Direito &direito,
                  const QString &pesquisa)
{
    Consulta c;
    c.nome = QString::fromLatin1(nome);
    c.tabela = QString::fromLatin1(tabela);
    c.sql = sql;
    c.direito = direito;
    c.pesquisa = expressoes(pesquisa);
    return c;
}

Consulta cadastro(const char *classe, const char *tabela)
{
    return consulta((QByteArray(classe) + ".SQLCadastro").constData(), tabela,
                    QStringLiteral("SELECT {COLUNAS} FROM %1 WHERE CHAVE = COALESCE(:CHAVE, CHAVE) ORDER BY CHAVE")
                        .arg(QLatin1String(tabela)),
                    Direito::daTabela(Operacao::Ver));
}

MetodosServidor::Metodo metodo(const char *classe, const char *nome, int verbos,
                               std::function<QByteArray(const Chamada &)> executar, const Direito &direito,
                               const char *argumentos)
{
    return {QString::fromLatin1(classe), QString::fromLatin1(nome), verbos, std::move(executar), direito,
            QString::fromLatin1(argumentos).split(u' ', Qt::SkipEmptyParts)};
}

} // namespace Declarar
