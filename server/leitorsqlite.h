#pragma once

#include "leitorlinhas.h"

#include <QSqlDatabase>
#include <QVariantMap>

#include <functional>

struct sqlite3;

// Reads on a SQLite connection through SQLite's own interface: each
// statement is prepared once per connection and kept, and rows are read as
// SQLite holds them. Statements are reset as soon as their reader is done,
// so no read keeps an old snapshot of the database open.
namespace LeitorSqlite {

// Before the first connection: SQLite's memory statistics take one lock for
// the whole process on every allocation, which serialises all workers.
void configurarProcesso();

// SQLite's own handle of a connection of Qt's driver; null for another driver.
sqlite3 *bancoDe(const QSqlDatabase &conexao);

// Prepares (or reuses), binds the placeholders named in `valores` and runs
// `sql` on `conexao`, giving its rows to `usar`. A database failure is
// logged and thrown as ErroRequisicao 500.
void ler(const QSqlDatabase &conexao, const QString &sql, const QVariantMap &valores,
         const std::function<void(LeitorLinhas &)> &usar);

} // namespace LeitorSqlite
