#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>

// The instants of the trip-sheet marks taken as time marks, in the sheet's
// order (entry, leaving for the interval, return, exit): each on the
// sheet's day, one day later for every time that is earlier than the one
// before it, so that a shift across midnight carries the change of day to
// the marks after it.
QList<QDateTime> InstantesDasMarcacoes(const QDate &ADia, const QList<QTime> &AHoras);
