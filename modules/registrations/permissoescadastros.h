#pragma once

#include "unttiposcadastro.h"

#include <QString>

// The registrations area's permission answer for a key.
bool PossuiPermissaoCadastros(const QString &chave);

// The key of an action ("CADASTRAR", "ALTERAR", "EXCLUIR", "ACESSAR") in the
// registry of the people of a kind (employees answer in their own area).
bool PossuiPermissaoTipoEntidade(TTipoEntidade tipo, const char *acao);

// Whether the user may write a person's addresses and contacts: the insert
// or change key of any people registry.
bool PossuiPermissaoEscreverPessoa();

// Whether the user may add a place (country, state, city, district) from
// the registry of that key: the registry's own key, or the right to write
// the address of a person or a company, which names places that may not
// exist yet. Changing and deleting one are the registry key's alone.
bool PossuiPermissaoNovoLugar(const QString &chaveRegistro);
