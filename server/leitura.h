#pragma once

#include "sessao.h"

#include <QByteArray>
#include <QString>

// GetDados: runs a catalogue query with the client's parameter JSON and
// answers the JSON dataset. `quantidade` > 0 keeps only the first rows;
// `inverter` answers the rows in reverse order. A query opened with
// START_PESQUISA = 1 answers its columns and no rows. The session must hold
// the query's right. A command runs only when `executar` (the dataset's
// execute path) asks for it, and answers an empty dataset.
namespace Leitura {

QByteArray getDados(const Sessao &sessao, const QString &consulta, const QByteArray &parametrosJson, qint64 quantidade,
                    bool inverter, bool executar = false);

} // namespace Leitura
