#pragma once

#include "chamada.h"

#include <QByteArray>
#include <QString>

// Mail sent by the server through the mail accounts (TCONTAS_EMAIL): the
// account's server, port, login, TLS mode and SSL flag, and its password
// opened from its seal only here. Delivery waits a bounded time.
namespace EmailServidor {

// Certificates (PEM) trusted for the accounts' SMTP servers besides the
// system's; empty for the system's only.
void configurar(const QString &certificados);

// Sends one plain-text message through the account; false when it was not
// sent, with the reason (never a secret) in `detalhe`.
bool enviar(qint64 conta, const QString &destinatario, const QString &assunto, const QString &texto,
            QString *detalhe);

// TdmServerEmail/TestarEmail(account key, recipient): a test message
// through the account as stored; answers whether it was sent.
QByteArray testarEmail(const Chamada &c);

} // namespace EmailServidor
