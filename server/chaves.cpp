#include "chaves.h"

#include "bancodados.h"

namespace Chaves {

qint64 proxima(const Tabela &tabela)
{
    BancoDados &banco = BancoDados::instancia();
    const QVariantMap parametros{{QStringLiteral("TABELA"), tabela.nome}};
    // The update takes the row's lock, so concurrent callers get distinct
    // keys on both databases.
    const QString incrementar = QStringLiteral(
        "UPDATE TCHAVES SET NULTIMA = NULTIMA + 1 WHERE TTABELA = :TABELA RETURNING NULTIMA");
    QSqlQuery q = banco.executar(incrementar, parametros);
    if (q.next())
        return q.value(0).toLongLong();
    // First key of the table: start after the keys already in it.
    banco.executar(QStringLiteral("INSERT INTO TCHAVES (TTABELA, NULTIMA) VALUES (:TABELA, "
                                  "(SELECT COALESCE(MAX(CHAVE), 0) FROM %1)) ON CONFLICT (TTABELA) DO NOTHING")
                       .arg(tabela.nome),
                   parametros);
    q = banco.executar(incrementar, parametros);
    q.next();
    return q.value(0).toLongLong();
}

void registrarUsada(const Tabela &tabela, qint64 chave)
{
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE TCHAVES SET NULTIMA = :CHAVE WHERE TTABELA = :TABELA AND NULTIMA < :CHAVE"),
        {{QStringLiteral("TABELA"), tabela.nome}, {QStringLiteral("CHAVE"), chave}});
}

} // namespace Chaves
