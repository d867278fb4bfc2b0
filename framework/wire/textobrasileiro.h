#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

#include <optional>

// The Brazilian value texts that datasets, parameters and deltas carry inside
// JSON: decimal comma, dd/MM/yyyy, dd/MM/yyyy HH:mm:ss and HH:mm:ss. Both sides
// must agree whatever the machine's locale, so nothing here reads the system
// locale.
namespace TextoBrasileiro {

QString deInteiro(qint64 valor);
// Shortest text that reads back to the same double, with a decimal comma.
QString deReal(double valor);
QString deData(const QDate &data);
QString deDataHora(const QDateTime &dataHora);
QString deHora(const QTime &hora);

// Each reader answers nothing when the text is not in its format. Blanks
// around the text are ignored.
std::optional<qint64> paraInteiro(QStringView texto);
// Decimal comma only: "12,5" reads, "12.5" does not (the point would be a
// thousands separator in this format, which the format never writes).
std::optional<double> paraReal(QStringView texto);
std::optional<QDate> paraData(QStringView texto);
// A date alone, or a date with HH:mm or HH:mm:ss.
std::optional<QDateTime> paraDataHora(QStringView texto);
// HH:mm or HH:mm:ss.
std::optional<QTime> paraHora(QStringView texto);
// "1", "T", "S" or "TRUE" and "0", "F", "N" or "FALSE", in any case.
std::optional<bool> paraLogico(QStringView texto);

} // namespace TextoBrasileiro
