#pragma once

#include <QtGlobal>

// --demo: the map service's gazetteer (the demo's cities, its fixed-value
// destinations and the company's address), the cities around the company
// with their trip rules and a few fixed-value destinations, so that the
// route map works with no network.
namespace CargaMapa {

void executar(qint64 estado);

} // namespace CargaMapa
