#pragma once

#include <QString>

// The report of a run that ended by a fatal signal (a crash) or by an error
// that escaped everything (std::terminate). It is written to a file only
// the user can read, as plain UTF-8 text, and the next start offers it.
//
// The file is ORVIK_RELATORIO_QUEDA when that is set, otherwise
// "orvik/queda-pendente.txt" under the user's data folder (~/.local/share).
namespace RegistroQueda {

// Installs the handlers; each library does so when it is loaded (they all
// write the same file, and the first to run ends the process).
void Instalar();

QString Caminho();
// The pending report, or empty.
QString LerPendente();
void DescartarPendente();

} // namespace RegistroQueda
