#pragma once

#include <QString>

// The time sheet's hour-bank line, from quantities of time in days: the
// period's movement alone, or, when there is a balance before the period,
// "balance (saldo anterior) + movement = sum".
QString TextoBancoHoras(double ASaldoAnterior, double AMovimento);
