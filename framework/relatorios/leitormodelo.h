#pragma once

#include "modelorelatorio.h"

#include <QString>

// Reads a report template file (the format is in docs/relatorios.md) with
// its base template merged in. The base is named by its file name alone and
// looked up in the template's own folder. Raises ERelatorio naming the file
// and line of the first fault: malformed XML, a DTD (no entity is ever
// resolved), an unknown element or attribute, a bad value, a duplicate name,
// a missing or circular base.
ModeloRelatorio LerModeloRelatorio(const QString &arquivo);
