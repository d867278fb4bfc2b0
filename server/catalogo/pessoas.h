#pragma once

#include "catalogo.h"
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

namespace ConsultasPessoas {

// The rows of one person in a table of its own (addresses, contacts,
// passports): the one of CHAVE, or all of the person of ENTIDADE; read with
// the table's view right.
Consulta daPessoa(const char *nome, const char *tabela);

} // namespace ConsultasPessoas
