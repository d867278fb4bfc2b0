#pragma once

// Reference rows every database gets on start, whatever else it holds: the
// printer brands, models and speeds the client knows, and the addresses of
// the stand-in's postal-code service. Each table is filled only while empty.
// Runs inside the caller's transaction.
namespace CargaReferencias {

void executar();

} // namespace CargaReferencias
