#pragma once

#include <QString>

#include <stdexcept>

// A request the server refuses: the HTTP status and the Portuguese text the
// client shows. Thrown anywhere while a request is served and turned into the
// answer by the HTTP layer.
class ErroRequisicao final : public std::runtime_error
{
public:
    ErroRequisicao(int status, const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_status(status), m_mensagem(mensagem) {}

    // A fault of the server itself (a database error, a bug): the detail goes
    // to stderr under a reference number, and the answer (500) gives the
    // number only. The detail must hold no secret.
    static ErroRequisicao interno(const QString &detalhe);

    int status() const { return m_status; }
    const QString &mensagem() const { return m_mensagem; }

private:
    int m_status = 400;
    QString m_mensagem;
};
