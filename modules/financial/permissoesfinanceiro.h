#pragma once

#include <QString>

// The financial area's permission answer for a key.
bool PossuiPermissaoFinanceiro(const QString &chave);
