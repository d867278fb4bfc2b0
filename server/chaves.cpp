#include "chaves.h"

#include "bancodados.h"
#include "errorequisicao.h"

#include <limits>

namespace Chaves {

namespace {

// The client holds keys in 32 bits: a key past that is never handed out.
ErroRequisicao esgotada(const Tabela &tabela)
{
    return ErroRequisicao(409, QStringLiteral("A tabela %1 não tem mais chaves livres para novos registros.")
                                   .arg(tabela.nome));
}

// The TCHAVES row of the table's counter.
QString contador(const Tabela &tabela)
{
    return tabela.chavesComuns.isEmpty() ? tabela.nome : tabela.chavesComuns.constFirst();
}

// The highest key in the tables of the counter (table names come from the
// code's declarations).
QString maiorChave(const Tabela &tabela)
{
    const QStringList tabelas = tabela.chavesComuns.isEmpty() ? QStringList{tabela.nome} : tabela.chavesComuns;
    QStringList maiores;
    for (const QString &t : tabelas)
        maiores.append(QStringLiteral("SELECT MAX(CHAVE) AS M FROM %1").arg(t));
    return QStringLiteral("SELECT COALESCE(MAX(M), 0) FROM (%1) X").arg(maiores.join(QStringLiteral(" UNION ALL ")));
}

} // namespace

qint64 proxima(const Tabela &tabela)
{
    BancoDados &banco = BancoDados::instancia();
    const QVariantMap parametros{{QStringLiteral("TABELA"), contador(tabela)},
                                 {QStringLiteral("LIMITE"), std::numeric_limits<qint32>::max()}};
    // The update takes the row's lock, so concurrent callers get distinct
    // keys on both databases.
    const QString incrementar = QStringLiteral("UPDATE TCHAVES SET NULTIMA = NULTIMA + 1 WHERE TTABELA = :TABELA "
                                               "AND NULTIMA < :LIMITE RETURNING NULTIMA");
    // A counter that tables came to share starts past the keys any of them
    // took with a counter of its own.
    if (!tabela.chavesComuns.isEmpty())
        banco.executar(QStringLiteral("UPDATE TCHAVES SET NULTIMA = (%1) WHERE TTABELA = :TABELA AND NULTIMA < (%1)")
                           .arg(maiorChave(tabela)),
                       {{QStringLiteral("TABELA"), contador(tabela)}});
    QSqlQuery q = banco.executar(incrementar, parametros);
    if (q.next())
        return q.value(0).toLongLong();
    // First key of the table: start after the keys already in it. Another
    // writer may have made the row since the update looked (two first
    // writes at once on PostgreSQL): the insert then waits for it and does
    // nothing, and the update takes the next key. A row already at the
    // limit stays as it was, and the update finds no key.
    banco.executar(QStringLiteral("INSERT INTO TCHAVES (TTABELA, NULTIMA) VALUES (:TABELA, (%1)) "
                                  "ON CONFLICT (TTABELA) DO NOTHING")
                       .arg(maiorChave(tabela)),
                   {{QStringLiteral("TABELA"), contador(tabela)}});
    q = banco.executar(incrementar, parametros);
    if (!q.next())
        throw esgotada(tabela);
    return q.value(0).toLongLong();
}

void registrarUsada(const Tabela &tabela, qint64 chave)
{
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE TCHAVES SET NULTIMA = :CHAVE WHERE TTABELA = :TABELA AND NULTIMA < :CHAVE"),
        {{QStringLiteral("TABELA"), contador(tabela)}, {QStringLiteral("CHAVE"), chave}});
}

} // namespace Chaves
