#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// How the SMTP connection uses TLS (the order of the mail accounts' modes).
enum TIdUseTLS : std::uint8_t {
    utNoTLSSupport,
    // TLS from the first byte (smtps).
    utUseImplicitTLS,
    // STARTTLS, and the message is not sent when the server refuses it.
    utUseRequireTLS,
    // STARTTLS when the server offers it.
    utUseExplicitTLS,
};

// One message handed to an SMTP server over libcurl. The server's
// certificate is always verified (against the system's certificates, or
// against arquivoCA when given), and credentials are refused on a connection
// that is not sure to be encrypted.
struct TEnvioSmtp
{
    QString servidor;
    int porta = 0;
    QString usuario;
    QString senha;
    QString remetente;
    QStringList destinatarios;
    // The whole message (TMensagemEmail::Montar).
    QByteArray mensagem;
    TIdUseTLS tls = utNoTLSSupport;
    QString arquivoCA;
    long segundosConexao = 15;
    long segundosTotal = 120;
};

struct TResultadoSmtp
{
    bool enviado = false;
    // The dialogue got past connection, TLS and authentication: the server
    // was asked to take a message.
    bool conectado = false;
    // What went wrong (never the password); empty when sent.
    QString detalhe;
};

// Blocks until the server took the message, refused it or the time ran out.
// Raises Exception when libcurl cannot be loaded or credentials would go
// over a connection that may not be encrypted.
TResultadoSmtp EnviarSmtp(const TEnvioSmtp &envio);
