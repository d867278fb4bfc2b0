#pragma once

#include "directionsservice.h"

// The map service over HTTP: a GET of the address in the connection
// settings ("servico mapa" of [CONEXAO]; by default the stand-in's own
// service on the active server), with a short time-out, since the
// operator waits on the telephone.
class ServicoDirecoesHttp final : public DirectionsService
{
public:
    ResultadoDirecoes Executar(const PedidoDirecoes &pedido) override;

    // The address the request goes to, with its query.
    static QString Endereco(const PedidoDirecoes &pedido);
};
