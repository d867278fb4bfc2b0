/*
 * Gathers the areas that register themselves into one catalogue ordered by name, and supplies the
 * builders that their declarations use. A Registro notes a name and a function; todas calls those
 * functions on first use and keeps the result, and repetidas reports names declared more than once
 * in a list of areas. The Declarar builders either write SQL templates, whose marks in braces are
 * left for the reading of the query to expand, or wrap C++ functions that compute the answer.
 */
#include "areacatalogo.h"

#include "bancodados.h"
#include "errorequisicao.h"

#include "escritorconjuntodados.h"
#include "valortipado.h"

#include <QHash>
#include <QPair>

#include <algorithm>
#include <limits>

namespace {

struct Declarada
{
    QString nome;
    // Kept as a function so that registering an area does not build it; todas does that later.
    AreaCatalogo (*declarar)() = nullptr;
};

QList<Declarada> &registradas()
{
    // Local to the function so that the list exists whichever Registro is constructed first, since
    // the order across source files is not fixed.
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
    // Built once, on the first call; an area registered after that does not appear.
    static const QList<AreaCatalogo> areas = [] {
        // Registration order depends on the link; names give a fixed one.
        QList<Declarada> ordem = registradas();
        std::sort(ordem.begin(), ordem.end(), [](const Declarada &a, const Declarada &b) { return a.nome < b.nome; });
        QList<AreaCatalogo> lista;
        for (const Declarada &d : ordem) {
            AreaCatalogo area = d.declarar();
            // Set after declarar returns, so the registered name overrides one the area gave
            // itself.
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
        // The kind is part of the key, so a table and a query may share a name, while names
        // differing only in case clash. The report shows the first spelling.
        const QString chave = tipo + u' ' + nome.toUpper();
        const auto it = indice.constFind(chave);
        if (it == indice.constEnd()) {
            // The index holds positions in declaracoes, which keeps the first-seen order that a
            // hash would lose. It must be inserted before the append, while size() is still the
            // position of the new entry.
            indice.insert(chave, declaracoes.size());
            declaracoes.append({tipo + u' ' + nome, {area}});
        } else {
            // An area that repeats its own declaration is listed twice, so this case is reported
            // as well.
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
        // The class is part of the name: equal method names in different classes do not clash.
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

// The base of the other query builders here; execucao reaches it through calculada. The SQL is
// kept as given, with its marks unexpanded.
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

// A null parameter gives the range 0 to 2147483647 and a key 7 gives 7 to 7, so one condition
// serves both cases. Rows with a null in the column match neither.
QString chaveOuTodas(const char *parametro, const QString &coluna)
{
    // Keys are never negative and fit the client's 32 bits.
    return QStringLiteral("%2 BETWEEN COALESCE(:%1, 0) AND COALESCE(:%1, %3)")
        .arg(QLatin1String(parametro), coluna)
        .arg(std::numeric_limits<qint32>::max());
}

// With a CHAVE, the first branch finds that row, checked against the record if one is given, and
// the second is empty. With CHAVE null or -1 the first finds nothing and the second lists the
// record's rows, or those of all records when the parameter is null. The branches exclude each
// other, so UNION ALL repeats no row. A record of -1 counts as unset only in the first branch; in
// the second it matches nothing.
Consulta itensPorChaveOuDoRegistro(const char *nome, const char *tabela, const char *parametro, const char *coluna,
                                   const char *ordem, const QString &outras)
{
    const QString registro = QLatin1String(coluna);
    // outras is pasted after an AND in both branches, so a condition with OR needs its own
    // parentheses. ordem sorts the whole union and must name result columns.
    return consulta(nome, tabela,
                    QStringLiteral("SELECT {COLUNAS} FROM %1 WHERE CHAVE = :CHAVE "
                                   "AND (COALESCE(:%2, -1) = -1 OR %3 = :%2) AND %4 UNION ALL "
                                   "SELECT {COLUNAS} FROM %1 WHERE COALESCE(:CHAVE, -1) = -1 AND %5 AND %4 ORDER BY %6")
                        .arg(QLatin1String(tabela), QLatin1String(parametro), registro, outras,
                             chaveOuTodas(parametro, registro), QLatin1String(ordem)),
                    Direito::daTabela(Operacao::Ver));
}

Consulta cadastro(const char *classe, const char *tabela)
{
    // The joined name is a temporary that lives until the end of this statement, long enough for
    // consulta to copy it.
    return consulta((QByteArray(classe) + ".SQLCadastro").constData(), tabela,
                    QStringLiteral("SELECT {COLUNAS} FROM %1 WHERE %2 ORDER BY CHAVE")
                        .arg(QLatin1String(tabela), chaveOuTodas("CHAVE", QStringLiteral("CHAVE"))),
                    Direito::daTabela(Operacao::Ver));
}

Consulta pesquisaRegistro(const char *nome, const char *tabela, const char *colunas, const char *ordem)
{
    const QString lista = QString::fromLatin1(colunas);
    // The column list is used twice, for the SELECT and as the source of the search expressions,
    // so the two stay in step.
    return consulta(nome, tabela,
                    QStringLiteral("SELECT %1 FROM %2 WHERE {PESQUISA} ORDER BY %3")
                        .arg(lista, QLatin1String(tabela), QLatin1String(ordem)),
                    Direito::daTabela(Operacao::Ver), lista);
}

namespace {
// "{CHAVES:NOME IN COLUNA}" is written out by the reading of the query
// (leitura.cpp).
QString listaDeChaves(const char *parametro, const QString &coluna, const char *operador)
{
    // The operator is the third argument but stands in the middle: IDS, X and NOT IN give
    // {CHAVES:IDS NOT IN X}.
    return QStringLiteral("{CHAVES:%1 %3 %2}").arg(QLatin1String(parametro), coluna, QLatin1String(operador));
}
} // namespace

QString naListaDeChaves(const char *parametro, const QString &coluna)
{
    return listaDeChaves(parametro, coluna, "IN");
}

QString foraDaListaDeChaves(const char *parametro, const QString &coluna)
{
    return listaDeChaves(parametro, coluna, "NOT IN");
}

Consulta calculada(const char *nome, const char *tabela, const Direito &direito,
                   std::function<QByteArray(const Sessao &sessao, const QVariantMap &parametros)> responder)
{
    Consulta c = consulta(nome, tabela, QString(), direito);
    c.responder = [responder = std::move(responder)](const Sessao &sessao, const QList<ValorTipado> &parametros) {
        QVariantMap valores;
        // Names are upper-cased, so responder must look them up in capitals, through chaveDe too.
        // Of two names differing only in case, the later value stays.
        for (const ValorTipado &p : parametros)
            valores.insert(p.nome.toUpper(), p.valor);
        return responder(sessao, valores);
    };
    return c;
}

Consulta execucao(const char *nome, const char *tabela, const Direito &direito,
                  std::function<void(const Sessao &sessao, const QVariantMap &parametros)> executar)
{
    return calculada(nome, tabela, direito, [executar = std::move(executar)](const Sessao &sessao, const QVariantMap &valores) {
        // Committed only if executar returns normally; an exception skips confirmar and reaches
        // the caller.
        BancoDados::Transacao transacao;
        executar(sessao, valores);
        transacao.confirmar();
        // The work yields no rows, but a query must answer with a data set, so one with nothing
        // added is sent.
        return EscritorConjuntoDados().finalizar();
    });
}

qint64 chaveDe(const QVariantMap &parametros, const char *nome)
{
    const QVariant v = parametros.value(QString::fromLatin1(nome));
    bool ok = false;
    const qint64 chave = v.toLongLong(&ok);
    // Zero is accepted as a key. The null test is separate because a typed null can convert to 0
    // with ok set; a missing parameter is caught by it too.
    if (v.isNull() || !ok || chave < 0 || chave > std::numeric_limits<qint32>::max())
        throw ErroRequisicao(400, QStringLiteral("Informe o código %1.").arg(QLatin1String(nome)));
    return chave;
}

MetodosServidor::Metodo metodo(const char *classe, const char *nome, int verbos,
                               std::function<QByteArray(const Chamada &)> executar, const Direito &direito,
                               const char *argumentos)
{
    // argumentos holds names separated by spaces. Skipping empty parts makes an empty text an
    // empty list instead of one blank name.
    return {QString::fromLatin1(classe), QString::fromLatin1(nome), verbos, std::move(executar), direito,
            QString::fromLatin1(argumentos).split(u' ', Qt::SkipEmptyParts)};
}

} // namespace Declarar
