#pragma once

#include "direito.h"

namespace DireitosPessoas {

// Who may write a person's address: the insert or change key of any people
// registry.
Direito escreverEndereco();

} // namespace DireitosPessoas
