#pragma once

#include <QtGlobal>

// The demo's fiscal rows: input and output CFOPs, NCM codes (each product
// gets one), two fiscal operations, the São Paulo rate of a product and one
// invoice pending transmission with two items. Runs inside the caller's
// transaction, after the demo company, its state and the products exist.
namespace CargaFiscal {

void executar(qint64 empresa);

} // namespace CargaFiscal
