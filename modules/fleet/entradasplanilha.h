#pragma once

#include <cstdint>

// Chooses a trip sheet of the day (or adds one) and shows it.
void PlanilhaCaixa(double AData);
