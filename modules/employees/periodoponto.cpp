/*
 * Computes a month's period from two clamped start days, this month's and the next one's.
 */
#include "periodoponto.h"

#include <algorithm>

namespace {

QDate inicioDoMes(int ano, int mes, int diaInicioPeriodo)
{
    const QDate primeiro(ano, mes, 1);
    return primeiro.addDays(std::clamp(diaInicioPeriodo, 1, primeiro.daysInMonth()) - 1);
}

} // namespace

// With start day 31, February 2024 runs from 29 February to 30 March, because March starts on its
// own day 31.
PeriodoPonto PeriodoDoMes(const QDate &mesReferencia, int diaInicioPeriodo)
{
    const QDate seguinte = mesReferencia.addMonths(1);
    return {inicioDoMes(mesReferencia.year(), mesReferencia.month(), diaInicioPeriodo),
            inicioDoMes(seguinte.year(), seguinte.month(), diaInicioPeriodo).addDays(-1)};
}
