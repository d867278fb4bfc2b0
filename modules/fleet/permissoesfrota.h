#pragma once

#include <QString>

// The fleet area's permission answer for a key.
bool PossuiPermissaoFrota(const QString &chave);
