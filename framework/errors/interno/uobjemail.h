#pragma once

#include "enviosmtp.h"

#include <QString>
#include <QStringList>

// Sends e-mail over SMTP (enviosmtp.h), telling the user or a log how it
// went.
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
