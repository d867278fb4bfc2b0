#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// The legal time of each state, read from the time-zone database: Brazil's
// offsets and daylight-saving periods changed by decree from year to year
// (and the daylight-saving time ended in 2019), so no fixed rule holds.
// `dataHora` is always the state's wall-clock date and time; whether it is
// marked local or UTC does not matter.

// The offset from UTC in seconds of a state abbreviation at a wall-clock
// date and time; nothing for a text that names no state.
std::optional<int> deslocamentoUtcUF(const QString &UF, const QDateTime &dataHora);

// Whether the state keeps daylight-saving time at that date and time.
bool IsHorarioDeVerao(const QString &UF, const QDateTime &dataHora);

// The Sunday on which the daylight-saving time of the Brasília time zone
// began in `ano`, or ended in `ano`; an invalid date for a year without one.
QDate GetInicioDoHorarioDeVerao(int ano);
QDate GetFimDoHorarioDeVerao(int ano);
