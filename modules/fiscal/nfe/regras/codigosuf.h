#pragma once

#include <QString>

// State codes and abbreviations of the layout: the 27 IBGE state codes plus
// the national codes 90 and 91, and the 27 abbreviations plus "EX" (abroad).

bool ValidarCodigoUF(int codigo);

// Exact, case-sensitive comparison.
bool ValidarUF(const QString &UF);

// The abbreviation of a state code, "DF" for 90 and 91; empty for a code
// that ValidarCodigoUF rejects.
QString CodigoParaUF(int codigo);

// The IBGE code of an abbreviation; 0 for "EX" and for every text that
// ValidarUF rejects.
int UFparaCodigo(const QString &UF);
