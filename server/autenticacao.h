#pragma once

#include "sessao.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

// HTTP basic authentication of every request. The client sends the typed
// password; TUSUARIOS.TCHAVEACESSO keeps a salted Argon2id hash of it,
// marked "senha:". A value without the mark was written by earlier versions:
// the Argon2id hash of the password's scramble (TCriptografia), which many
// passwords share; it is accepted once, when the typed password's scramble
// matches, and replaced at once by the hash of the typed password. Verified
// pairs are remembered for a short while, keyed by a hash, because Argon2id
// is deliberately slow; a remembered pair holds only while the user is
// active and the stored key is the one it opened, so that several server
// processes of one database agree on every login.
namespace Autenticacao {

// Must run once before anything else here (libsodium start-up).
bool iniciar();

// The user of an "Authorization: Basic …" header; nothing for a missing or
// malformed header, a wrong pair or an inactive user.
std::optional<Sessao> autenticar(const std::string &cabecalho);

// What TCHAVEACESSO stores for a typed password.
QString hashDaSenha(const QString &senha);

// Whether a typed password opens a stored key, as a login checks it (a key
// of earlier versions included, which is not replaced here).
enum class Conferencia { SemSenha, Confere, NaoConfere };
Conferencia conferirSenha(const QString &guardada, const QString &senha);

// Forgets every verified pair; called whenever users change.
void esquecerVerificados();

} // namespace Autenticacao
