#pragma once

#include "errorequisicao.h"
#include "leitorlinhas.h"

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QVariantMap>

#include <functional>

typedef struct pg_conn PGconn;

// Reads on a PostgreSQL connection through libpq: each statement is
// prepared once per connection and kept (at most a bound number), run with
// its values as text, and its rows read as the text PostgreSQL sends, with
// no QVariant made for the common types.
namespace LeitorPostgres {

// A statement that failed with SQLSTATE `estadoSql`: a data exception (class
// 22: a number out of the column's range, a text that is not a number) comes
// from a value the request bound and is ErroRequisicao 400; any other
// failure is a fault of the server, ErroRequisicao::interno(detalhe).
ErroRequisicao falhaDeExecucao(QByteArrayView estadoSql, const QString &detalhe);

// libpq's handle of a connection of Qt's driver; null for another driver.
PGconn *conexaoDe(const QSqlDatabase &conexao);

// Prepares (or reuses), binds the placeholders named in `valores` (a missing
// one is null) and runs `sql` on `conexao`, giving its rows to `usar`. A data
// exception of a bound value is ErroRequisicao 400, any other failure 500.
void ler(const QSqlDatabase &conexao, const QString &sql, const QVariantMap &valores,
         const std::function<void(LeitorLinhas &)> &usar);

} // namespace LeitorPostgres
