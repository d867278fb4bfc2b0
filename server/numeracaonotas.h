#pragma once

#include <QVariant>
#include <QtGlobal>

// The numbers of the company's own invoices: one number per company, model
// and series. Every writer of a number takes the lock first, inside its
// transaction, and reads the highest number after it: the lock holds to the
// transaction's end, so a later writer sees the earlier one's row.
namespace NumeracaoNotas {

// Queues the writers of invoice numbers until the transaction ends. SQLite
// has one writer at a time already; PostgreSQL takes a lock of the
// database, shared by every server process on it. Taken after the new
// invoice's key (Chaves), as the save of an invoice takes them.
void travar();

// One past the highest number of the company's invoices of that model and
// series (1 for the first).
qint64 proximo(const QVariant &empresa, qint64 modelo, qint64 serie);

} // namespace NumeracaoNotas
