#pragma once

#include <QString>

// The configuration area's permission answer for a key, asked as every
// library asks it: through this library's own entry record.
bool PossuiPermissaoConfiguracoes(const QString &chave);
