#pragma once

#include <QString>

// The registrations area's permission answer for a key, asked as every
// library asks it: through the configuration library's entry record.
bool PossuiPermissaoCadastros(const QString &chave);
