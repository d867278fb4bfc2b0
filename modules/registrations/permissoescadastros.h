#pragma once

#include <QString>

// The registrations area's permission answer for a key.
bool PossuiPermissaoCadastros(const QString &chave);
