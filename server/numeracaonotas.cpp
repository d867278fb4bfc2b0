#include "numeracaonotas.h"

#include "bancodados.h"

#include <QSqlQuery>

namespace NumeracaoNotas {

void travar()
{
    BancoDados &banco = BancoDados::instancia();
    if (!banco.ehSqlite())
        banco.executar(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext('TNOTAS_FISCAIS.NNUMERO'))"));
}

qint64 proximo(const QVariant &empresa, qint64 modelo, qint64 serie)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COALESCE(MAX(NNUMERO), 0) + 1 FROM TNOTAS_FISCAIS WHERE NCHEMPRESA = :EMPRESA "
                       "AND NMODELO = :MODELO AND NSERIE = :SERIE"),
        {{QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("MODELO"), modelo}, {QStringLiteral("SERIE"), serie}});
    return q.next() ? q.value(0).toLongLong() : 1;
}

} // namespace NumeracaoNotas
