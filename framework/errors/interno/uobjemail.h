#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// How the SMTP connection uses TLS.
enum TIdUseTLS : std::uint8_t {
    utNoTLSSupport,
    // TLS from the first byte (smtps).
    utUseImplicitTLS,
    // STARTTLS, and the message is not sent when the server refuses it.
    utUseRequireTLS,
    // STARTTLS when the server offers it.
    utUseExplicitTLS,
};

// Sends e-mail over SMTP. The server's certificate is always verified
// (against the system's certificates, or against AArquivoCA when given).
class TEmail final
{
public:
    // Answers true when the server took the message. With AvisarTela the
    // outcome is shown in message boxes; otherwise, with ALog, it is added
    // there as lines (never the password). Credentials are refused on a
    // connection that is not sure to be encrypted.
    static bool EnviarEmail(const QString &ASMTP, int APorta, const QString &AUsuario, const QString &ASenha,
                            const QString &AEmailOrigem, const QString &ANomeOrigem, const QString &AEmailDestino,
                            const QString &AAssunto, const QString &AMensagem, const QStringList *AAnexos,
                            bool AUsaSSL, TIdUseTLS ATipoTLS, bool AvisarTela, QStringList *ALog,
                            bool ARequerAutenticacao, const QString &AArquivoCA = QString());
};
