#pragma once

#include <QByteArray>
#include <QString>

// The last check before a downloaded installer runs: its detached Ed25519
// signature (saved beside it by the download) must verify against the
// publisher's public key configured for this deployment.
class TInstaladorAssinado final
{
public:
    // The publisher's public key, Base64: the environment variable
    // ORVIK_CHAVE_PUBLICA_INSTALADOR, else the key "chave publica
    // instalador" of the [CONEXAO] section of conexao.ini. Empty when
    // neither is set.
    static QString ChavePublicaBase64();

    // Empty when the file verifies; otherwise why it must not run.
    static QString Conferir(const QString &ACaminho, const QString &AChavePublicaBase64);

    // Checks the installer and starts it as a separate process, with an
    // argument list and no shell. Refused: tells the user and answers false.
    static bool Iniciar(const QString &ACaminho);
};
