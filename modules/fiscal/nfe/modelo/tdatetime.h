#pragma once

#include <QDateTime>

// Dates and times of the model: days since 30 December 1899, the time of day
// as the fraction; 0 stands for an absent date.
using TDateTime = double;

// Throws EOrvikDFeException for a date or time that does not exist.
TDateTime EncodeDate(int ano, int mes, int dia);
TDateTime EncodeTime(int hora, int minuto, int segundo);

// The wall-clock date and time a value stands for; invalid for 0.
QDateTime DateTimeToQDateTime(TDateTime valor);

// 0 for an invalid date-time.
TDateTime QDateTimeToDateTime(const QDateTime &dataHora);
