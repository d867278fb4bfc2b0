#pragma once

#include "direito.h"

// The rights of the financial area that its other files (banks and cards,
// currencies and conditions) grant too.
namespace DireitosFinanceiro {

// A key of TPERMISSOES_FINANCEIRO.
Direito permissao(const char *coluna);

// Who opens the receivables or the payables.
Direito contas();

// Who settles an account of either kind (its payment forms read the lists).
Direito quitar();

} // namespace DireitosFinanceiro
