#pragma once

#include "excecoes.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The server could not be reached (refused, unknown host, time-out); the
// message says so in Portuguese, the HTTP library's words are the detail.
ORVIK_EXCECAO(EIdSocketError, Exception);

// The server answered with an HTTP error status; the body is kept because it
// is often the server's own explanation.
class EIdHTTPProtocolException : public Exception
{
public:
    EIdHTTPProtocolException(int codigo, QString corpo)
        : Exception(QStringLiteral("HTTP/1.1 %1").arg(codigo) + (corpo.isEmpty() ? QString() : QStringLiteral(" - ") + corpo))
        , m_codigo(codigo)
        , m_corpo(std::move(corpo)) {}
    QString ClassName() const override { return QStringLiteral("EIdHTTPProtocolException"); }
    int ErrorCode() const { return m_codigo; }
    // The server refused this user what was asked (403).
    bool AcessoNegado() const { return m_codigo == 403; }
    const QString &ErrorMessage() const { return m_corpo; }
    // What the server said: the first member of a JSON object body (the
    // server's {"erro": "..."}) as text, else the body itself.
    QString TextoServidor() const;
    // A 4xx status with the server's reason is a refusal; a 5xx, or a
    // status without a reason, a fault.
    QString TextoRecusa() const override;

private:
    int m_codigo;
    QString m_corpo;
};

// An HTTP client over libcurl holding the settings that every request of the
// session copies: content type, basic credentials, time-out and target. It
// keeps its connection open between requests until disconnected.
class THTTPCliente final
{
public:
    THTTPCliente();
    ~THTTPCliente();
    THTTPCliente(const THTTPCliente &) = delete;
    THTTPCliente &operator=(const THTTPCliente &) = delete;

    QString ContentType = QStringLiteral("application/json");
    bool BasicAuthentication = false;
    QString Username;
    QString Password;
    // Milliseconds allowed to connect; 0 takes the default below.
    int ConnectTimeout = 0;
    bool HandleRedirects = true;
    QString Host;
    QString Port;

    // A server that sends nothing for this long is taken as gone, so a dead
    // server never hangs a call for minutes.
    int ReadTimeout = 60000;

    // A server that has not taken the connection by then is unreachable:
    // plenty for a server on the network, and the login with two servers
    // waits at most twice this before it says so.
    static constexpr int TempoConexaoPadraoMs = 3000;

    // Copies content type, basic-authentication flag, user, password and
    // time-outs from another client.
    void CopiarAutenticacao(const THTTPCliente &origem);

    QByteArray Get(const QString &url);
    QByteArray Post(const QString &url, const QByteArray &corpo);
    QByteArray Put(const QString &url, const QByteArray &corpo);
    QByteArray Delete(const QString &url);

    bool Connected() const;
    void Disconnect();

private:
    QByteArray executar(const char *metodo, const QString &url, const QByteArray *corpo);

    struct Sessao;
    std::unique_ptr<Sessao> m_sessao;
};
