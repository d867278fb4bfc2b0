#pragma once

#include "sessao.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

// HTTP basic authentication of every request. The client sends the typed
// password; TUSUARIOS.TCHAVEACESSO keeps a salted Argon2id hash of its
// scramble (TCriptografia), so neither the password nor the scramble is
// stored. Verified pairs are remembered for a short while, keyed by a hash,
// because Argon2id is deliberately slow.
namespace Autenticacao {

// Must run once before anything else here (libsodium start-up).
bool iniciar();

// The user of an "Authorization: Basic …" header; nothing for a missing or
// malformed header, a wrong pair or an inactive user.
std::optional<Sessao> autenticar(const std::string &cabecalho);

// What TCHAVEACESSO stores for a scramble.
QString hashDaChave(const QString &scramble);

// Forgets every verified pair; called whenever users change.
void esquecerVerificados();

} // namespace Autenticacao
