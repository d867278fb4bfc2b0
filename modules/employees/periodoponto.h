#pragma once

#include <QDate>

// The time-clock period of a reference month: it starts on the configured
// day of the month (NDIAINICIOPERIODO) and ends the day before the next
// month's period starts, so that every day belongs to exactly one period.
// A start day past the end of a month starts on that month's last day; a
// start day below 1 counts as 1.
struct PeriodoPonto
{
    QDate inicio;
    QDate fim;
};

PeriodoPonto PeriodoDoMes(const QDate &mesReferencia, int diaInicioPeriodo);
