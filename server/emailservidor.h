#pragma once

#include "chamada.h"

#include "mensagememail.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Mail sent by the server through the mail accounts (TCONTAS_EMAIL): the
// account's server, port, login, TLS mode and SSL flag, and its password
// opened from its seal only here. Delivery waits a bounded time.
namespace EmailServidor {

// Certificates (PEM) trusted for the accounts' SMTP servers besides the
// system's; empty for the system's only.
void configurar(const QString &certificados);
// The folder of the messages kept instead of sent (guardarNaCaixaSaida).
void definirCaixaSaida(const QString &pasta);

// What the server sends: a text (HTML when it holds "<html>", as
// TMensagemEmail decides) and files attached from memory.
struct Mensagem
{
    // One address, or several separated by "," or ";".
    QString destinatarios;
    QString assunto;
    QString texto;
    QList<TAnexoEmail> anexos;
};

// Each address of the text is a plain address (nothing that could add a
// header), and there is at least one.
bool enderecosValidos(const QString &destinatarios);

// Sends the message through the account; false when it was not sent, with
// the reason (never a secret) in `detalhe`.
bool enviar(qint64 conta, const Mensagem &mensagem, QString *detalhe);
// One plain-text message, no attachment.
bool enviar(qint64 conta, const QString &destinatario, const QString &assunto, const QString &texto,
            QString *detalhe);

// Writes the message, as it would go over SMTP, into the outbox folder
// (created when missing), for a company that has no mail account to send
// it with; answers the file's name. Raises ErroRequisicao when it cannot.
QString guardarNaCaixaSaida(const QString &remetente, const Mensagem &mensagem);

// TdmServerEmail/TestarEmail(account key, recipient): a test message
// through the account as stored; answers whether it was sent.
QByteArray testarEmail(const Chamada &c);

} // namespace EmailServidor
