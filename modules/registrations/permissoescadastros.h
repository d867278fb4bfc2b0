#pragma once

#include "untdll.h"

#include <QString>

// A permission answer for a key, asked as every library asks it: through
// the configuration library's entry of the area (PermissoesCadastros,
// PermissoesFuncionarios...); false when that library does not answer.
bool PossuiPermissao(bool (*TMetodosConfiguracoes::*area)(TTexto), const QString &chave);

// The registrations area's answer.
bool PossuiPermissaoCadastros(const QString &chave);
