#pragma once

#include <QString>

#include <optional>

// Where the error reports are mailed to, and through which account. The
// settings hold the account's password, so they live in a file that only
// its owner may read and are never written to a log or to a report.
//
// The file is ORVIK_EMAIL_ERROS_INI when that is set, otherwise
// "orvik/email-erros.ini" under the user's configuration folder
// (~/.config), with mode 0600 and one section:
//
//   [SMTP]
//   servidor=smtp.example.com.br
//   porta=587
//   usuario=erros@example.com.br
//   senha=...
//   remetente=erros@example.com.br
//   nome remetente=Orvik
//   destinatario=erros@example.com.br
//   ; optional: certificates trusted instead of the system's (a private CA)
//   arquivo ca=/etc/orvik/ca.pem
struct TConfiguracoesEmail
{
    QString servidor;
    int porta = 587;
    QString usuario;
    QString senha;
    QString remetente;
    QString nomeRemetente;
    QString destinatario;
    QString arquivoCA;

    static QString Caminho();

    // Nothing when the file is missing, unreadable, not a plain file of the
    // user, or readable by anyone else; `motivo` then says why (without any
    // of the file's values).
    static std::optional<TConfiguracoesEmail> Ler(QString *motivo = nullptr);
};
