#pragma once

#include "opcoesservidor.h"

#include <QString>

#include <memory>

namespace httplib {
class Server;
}

// The HTTP side: every request is held to the limits (before its body is
// read), authenticated (403 otherwise), checked against the right its server
// method declares, routed to the method and logged in one line on stderr
// (method, class and method, status, time; never a credential or a path
// value).
class ServidorHttp final
{
public:
    explicit ServidorHttp(const LimitesServidor &limites = {});
    ~ServidorHttp();

    // Binds `host`:`porta` (a free port for 0); answers the port or -1.
    int vincular(const QString &host, int porta);
    // Serves until parar() is called from another thread.
    void servir();
    void parar();

private:
    std::unique_ptr<httplib::Server> m_servidor;
};
