#pragma once

#include "leitorlinhas.h"

#include <QSqlDatabase>
#include <QVariantMap>

#include <functional>

typedef struct pg_conn PGconn;

// Reads on a PostgreSQL connection through libpq: each statement is
// prepared once per connection and kept (at most a bound number), run with
// its values as text, and its rows read as the text PostgreSQL sends, with
// no QVariant made for the common types.
namespace LeitorPostgres {

// libpq's handle of a connection of Qt's driver; null for another driver.
PGconn *conexaoDe(const QSqlDatabase &conexao);

// Prepares (or reuses), binds the placeholders named in `valores` (a missing
// one is null) and runs `sql` on `conexao`, giving its rows to `usar`. A data
// exception of a bound value is ErroRequisicao 400, any other failure 500.
void ler(const QSqlDatabase &conexao, const QString &sql, const QVariantMap &valores,
         const std::function<void(LeitorLinhas &)> &usar);

} // namespace LeitorPostgres
