#pragma once

#include "esquema.h"

// New record keys, one counter per table in TCHAVES, shared by ObterChave and
// by inserts that come without a key. Call inside a BancoDados::Transacao.
namespace Chaves {

qint64 proxima(const Tabela &tabela);
// An insert that brought its own key moves the counter past it.
void registrarUsada(const Tabela &tabela, qint64 chave);

} // namespace Chaves
