#pragma once

#include <QtGlobal>

// The demo rows the reports print: fleet trips and schedulings, trip
// sheets, accounts, cheques, commissions, an employee's warnings, products
// with stock and prices, and a sales order, all in March 2024. Some values
// are null, many texts carry accents and one description is long, so the
// reports show how they print such data. Runs inside the caller's
// transaction, after the demo company and its people exist.
namespace CargaRelatorios {

void executar(qint64 empresa);

} // namespace CargaRelatorios
