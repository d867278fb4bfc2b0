#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace httplib {
class Client;
}

// A small HTTP client for the server tests: one request at a time, the raw
// target sent exactly as written (no re-encoding).
class ClienteHttp final
{
public:
    struct Resposta
    {
        int status = 0;
        QByteArray corpo;
        // The body as a JSON array (empty when it is not one).
        QJsonArray array() const;
        // Element 0 of the array.
        QJsonValue resultado() const { return array().at(0); }
    };

    ClienteHttp(const QString &host, int porta, const QString &usuario, const QString &senha);
    ~ClienteHttp();

    // Without credentials when both are empty.
    void credenciais(const QString &usuario, const QString &senha);

    Resposta get(const QString &alvo);
    Resposta post(const QString &alvo, const QByteArray &corpo);
    Resposta put(const QString &alvo, const QByteArray &corpo);
    Resposta del(const QString &alvo);
    // Any verb, with extra headers ("Nome", "valor").
    Resposta enviar(const QString &verbo, const QString &alvo, const QByteArray &corpo,
                    const QList<QPair<QByteArray, QByteArray>> &cabecalhos = {});

    // "/orvik/rest/TServerMethods/" + método + "/" + each argument encoded
    // as a path segment (percent-encoded, "/" as "%2F").
    static QString alvo(const QString &classeMetodo, const QStringList &argumentos = {});

private:
    std::unique_ptr<httplib::Client> m_cliente;
};
