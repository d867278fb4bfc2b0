#pragma once

#include "esquema.h"
#include "sessao.h"

#include <QVariantMap>

// Writes of users and permission groups that the tables' rights alone cannot
// judge: the master user's record, a user's own group, unique logins, the
// password (changed only through the password method, which checks the
// current one), the full-control flag and what a new group's permission rows
// grant. Each check throws ErroRequisicao (403, or 409 for a
// repeated login) and ignores the other tables. `valores` holds the columns
// written (upper-case names) as the database will store them.
namespace RegrasUsuarios {

void conferirInsercao(const Sessao &sessao, const Tabela &tabela, const QVariantMap &valores);
void conferirAlteracao(const Sessao &sessao, const Tabela &tabela, qint64 chave, const QVariantMap &valores);
void conferirExclusao(const Sessao &sessao, const Tabela &tabela, qint64 chave);

} // namespace RegrasUsuarios
