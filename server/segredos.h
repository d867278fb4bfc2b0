#pragma once

#include <QString>

#include <optional>

// The secrets the server must read back (a certificate PIN, the password of
// a mail account) are kept sealed with libsodium's secretbox under a key
// that lives in a file outside the database: a copy of the database alone
// opens none of them. The key file is created (32 random bytes, mode 0600)
// on the first start; a file that others may read is refused. Sealed values
// are never answered, searched or audited; only the server's own code opens
// them, where it uses them.
namespace Segredos {

// Loads the key, creating its file when missing. Throws std::runtime_error
// with a Portuguese text when the file cannot be made or used. Call once,
// after libsodium's start-up.
void iniciar(const QString &arquivoChave);

// The key file's default place: beside a SQLite database file; none for a
// PostgreSQL URL (the option must then be given).
QString arquivoPadrao(const QString &banco);

// "selado:" and the Base64 of a random nonce and the sealed text.
QString selar(const QString &texto);
// The text of a sealed value; nothing when it was not sealed under this
// key or is not a sealed value at all.
std::optional<QString> abrir(const QString &selado);

} // namespace Segredos
