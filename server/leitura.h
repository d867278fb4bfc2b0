#pragma once

#include "sessao.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

struct Consulta;
class EscritorConjuntoDados;
class LeitorLinhas;

// GetDados: runs a catalogue query with the client's parameter JSON and
// answers the JSON dataset. `quantidade` > 0 keeps only the first rows;
// `inverter` answers the rows in reverse order. A query opened with
// START_PESQUISA = 1 answers its columns and no rows. The session must hold
// the query's right. A command runs only when `executar` (the dataset's
// execute path) asks for it, and answers an empty dataset.
namespace Leitura {

// The statement a query runs and the values bound to its placeholders.
struct Instrucao
{
    QString sql;
    QVariantMap valores;
};
// What GetDados runs for `consulta` with the request's values (upper-case
// names, each date with its parts): the search filter of PESQUISA and the
// key lists written out as bound conditions, every placeholder of the
// statement bound (null when the request has no value for it).
// ErroRequisicao 400 for a filter or a list the query does not accept.
Instrucao instrucaoDaConsulta(const Consulta &consulta, QVariantMap valores);

// The fields of `consulta`'s answer and every row of `linhas` into `escritor`.
void escreverLinhas(EscritorConjuntoDados &escritor, LeitorLinhas &linhas, const Consulta &consulta);

QByteArray getDados(const Sessao &sessao, const QString &consulta, const QByteArray &parametrosJson, qint64 quantidade,
                    bool inverter, bool executar = false);

} // namespace Leitura
