#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// A GET of an address outside the system (a public web service), with the
// limits such a peer needs: plain HTTP or HTTPS only, redirections followed
// up to a limit and only to those schemes, a time-out to connect and one for
// the whole request, a cap on the answer's size, and the program's own name
// as the user agent. Any status but 2xx is a failure.
struct TRequisicaoWeb
{
    int TempoConexaoMs = 5000;
    int TempoTotalMs = 15000;
    int MaximoRedirecionamentos = 10;
    qint64 TamanhoMaximo = 1024 * 1024;

    // The body of the answer, or nothing; `erro` then says why (for the
    // error report, not for the user).
    std::optional<QByteArray> Get(const QString &endereco, QString *erro = nullptr) const;

    // "Corvexa/<version>"
    static QByteArray AgenteUsuario();
};
