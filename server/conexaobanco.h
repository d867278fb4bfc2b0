#pragma once

#include <QSqlDatabase>
#include <QString>

// A connection named `nome` to a database destination: a SQLite file, or a
// postgresql://user:password@host:port/database URL. Added, not opened.
QSqlDatabase AdicionarConexaoBanco(const QString &destino, const QString &nome);

// Whether the destination is a PostgreSQL URL rather than a SQLite file.
bool DestinoPostgres(const QString &destino);
