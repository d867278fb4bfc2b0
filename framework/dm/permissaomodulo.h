#pragma once

#include "untdll.h"

#include <QString>

// A permission answer for a key, asked as every library asks it: through
// the configuration library's entry of the area (PermissoesCadastros,
// PermissoesConfiguracoes...); false when that library or entry does not
// answer.
bool PossuiPermissao(bool (*TMetodosConfiguracoes::*area)(TTexto), const QString &chave);
