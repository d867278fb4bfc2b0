#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// A file attached from memory, under the name the recipient sees.
struct TAnexoEmail
{
    QString nome;
    QByteArray conteudo;
};

// One e-mail as it goes over SMTP: UTF-8 throughout, header texts beyond
// plain ASCII as encoded words, and every part in Base64, so that no line of
// a report (a lone "." or a line longer than SMTP allows) can break the
// dialogue with the server.
struct TMensagemEmail
{
    QString emailOrigem;
    QString nomeOrigem;
    // Several addresses may be separated by "," or ";".
    QString emailDestino;
    QString assunto;
    // Sent as HTML when it holds an <html> tag (any case, attributes
    // allowed), as plain text otherwise.
    QString texto;
    // Files attached by path, then files attached from memory.
    QStringList anexos;
    QList<TAnexoEmail> anexosConteudo;

    // The recipients' addresses, one each.
    QStringList Destinatarios() const;
    bool EHtml() const;

    // The whole message with CRLF line ends. Raises Exception for an address
    // that holds a line break or angle brackets (it could forge headers) and
    // for an attachment that cannot be read.
    QByteArray Montar() const;
};

// A header text as RFC 2047 encoded words when it is not plain printable
// ASCII; each word stays within 75 characters and never splits a character.
QByteArray CodificarCabecalho(const QString &texto);
