#pragma once

#include "opcoesservidor.h"

#include <QString>

#include <memory>

// The HTTP side: one I/O thread accepts, reads and times every connection
// (ConexaoHttp), and a fixed set of workers serves the requests that have
// arrived whole (AtendimentoHttp), so that idle or slow peers hold no
// worker. A client address may hold LimitesServidor::conexoesPorEndereco
// connections at once; one more is refused as it arrives (503).
class ServidorHttp final
{
public:
    explicit ServidorHttp(const LimitesServidor &limites = {});
    ~ServidorHttp();
    ServidorHttp(const ServidorHttp &) = delete;
    ServidorHttp &operator=(const ServidorHttp &) = delete;

    // Binds `host`:`porta` (a free port for 0); answers the port or -1.
    int vincular(const QString &host, int porta);
    // Serves until parar() is called from another thread; the requests
    // being served are answered first.
    void servir();
    void parar();

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};
