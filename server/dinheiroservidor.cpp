/*
 * Finds how many decimals a company stores money with and rounds to that number, by one path for
 * an amount in memory and another for an expression inside a query.
 */
#include "dinheiroservidor.h"

#include "bancodados.h"

int DinheiroServidor::casasDecimais(qint64 empresa)
{
    // For 0 the row with LPADRAO = 1 answers; the order and LIMIT 1 pick the lowest key when
    // several match.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT CF.NQTDCASASDECIMAIS FROM TCONFIGURACOES_FINANCEIRO CF "
                       "JOIN TEMPRESAS E ON E.CHAVE = CF.NCHEMPRESA "
                       "WHERE (:EMPRESA = 0 AND E.LPADRAO = 1) OR E.CHAVE = :EMPRESA ORDER BY E.CHAVE LIMIT 1"),
        {{QStringLiteral("EMPRESA"), empresa}});
    // No settings row, or a null count, gives 2.
    return CasasDecimaisExibidas(q.next() && !q.value(0).isNull() ? q.value(0).toInt() : 2);
}

Dinheiro DinheiroServidor::paraGravar(const Dinheiro &valor, int casas)
{
    return valor.arredondado(CasasDecimaisExibidas(casas), Regra);
}

// The caller's query must bind :EMPRESA. A null count fails both comparisons and falls to ELSE 2,
// and a missing row gets 2 from COALESCE.
QString DinheiroServidor::arredondadoEmSql(const QString &expressao)
{
    // The same bounds as CasasDecimaisExibidas, read in the query.
    const QString casas = QStringLiteral(
        "COALESCE((SELECT CAST(CASE WHEN CF.NQTDCASASDECIMAIS > %1 THEN %1 WHEN CF.NQTDCASASDECIMAIS > 2 "
        "THEN CF.NQTDCASASDECIMAIS ELSE 2 END AS INTEGER) FROM TCONFIGURACOES_FINANCEIRO CF "
        "WHERE CF.NCHEMPRESA = :EMPRESA), 2)")
                              .arg(Dinheiro::Casas);
    // PostgreSQL rounds a NUMERIC, not a DOUBLE PRECISION, to decimals.
    return QStringLiteral("CAST(ROUND(CAST(%1 AS NUMERIC), %2) AS DOUBLE PRECISION)").arg(expressao, casas);
}
