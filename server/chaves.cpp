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

} // namespace

qint64 proxima(const Tabela &tabela)
{
    BancoDados &banco = BancoDados::instancia();
    const QVariantMap parametros{{QStringLiteral("TABELA"), tabela.nome},
                                 {QStringLiteral("LIMITE"), std::numeric_limits<qint32>::max()}};
    // The update takes the row's lock, so concurrent callers get distinct
    // keys on both databases.
    const QString incrementar = QStringLiteral("UPDATE TCHAVES SET NULTIMA = NULTIMA + 1 WHERE TTABELA = :TABELA "
                                               "AND NULTIMA < :LIMITE RETURNING NULTIMA");
    QSqlQuery q = banco.executar(incrementar, parametros);
    if (q.next())
        return q.value(0).toLongLong();
    if (banco.executar(QStringLiteral("SELECT 1 FROM TCHAVES WHERE TTABELA = :TABELA"),
                       {{QStringLiteral("TABELA"), tabela.nome}})
            .next())
        throw esgotada(tabela);
    // First key of the table: start after the keys already in it.
    banco.executar(QStringLiteral("INSERT INTO TCHAVES (TTABELA, NULTIMA) VALUES (:TABELA, "
                                  "(SELECT COALESCE(MAX(CHAVE), 0) FROM %1)) ON CONFLICT (TTABELA) DO NOTHING")
                       .arg(tabela.nome),
                   {{QStringLiteral("TABELA"), tabela.nome}});
    q = banco.executar(incrementar, parametros);
    if (!q.next())
        throw esgotada(tabela);
    return q.value(0).toLongLong();
}

void registrarUsada(const Tabela &tabela, qint64 chave)
{
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE TCHAVES SET NULTIMA = :CHAVE WHERE TTABELA = :TABELA AND NULTIMA < :CHAVE"),
        {{QStringLiteral("TABELA"), tabela.nome}, {QStringLiteral("CHAVE"), chave}});
}

} // namespace Chaves
