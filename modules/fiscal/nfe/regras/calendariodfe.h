#pragma once

#include <QDate>

// Movable dates of the calendar.

// The third Sunday of the month.
QDate GetTerceiroDomingoDoMes(int ano, int mes);

// Carnival Tuesday: Easter Sunday minus 47 days.
QDate GetDataDoCarnaval(int ano);

// Easter Sunday of the Gregorian calendar.
QDate GetDataDaPascoa(int ano);
