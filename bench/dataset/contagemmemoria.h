#pragma once

// Counts the bytes the process holds on the C heap (every malloc, C++ new
// included), and the most it held since the last mark, by standing in for
// the allocator's entry points in this program.
namespace ContagemMemoria {

long long atual();
// Starts a new peak at what is held now.
void marcar();
// The most held since marcar().
long long pico();

} // namespace ContagemMemoria
