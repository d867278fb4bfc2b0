#pragma once

#include "direito.h"

namespace DireitosPessoas {

// Who may write a person's address: the insert or change key of any people
// registry.
Direito escreverEndereco();

// Who opens any people registry: its lists of choices are read by them.
Direito verPessoas();

// The key of `acao` ("ALTERAR") in the registry of the people of kind
// `tipo` (0 customers ... 6 self-employed); none for another ordinal.
Direito doTipo(int tipo, const char *acao);

} // namespace DireitosPessoas
