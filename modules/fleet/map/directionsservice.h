#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The map service as the route window uses it: a directions request
// (origin, destination, ordered waypoints, avoid flags) gives routes with
// their legs, distances in metres, durations in seconds and step texts, and
// the raw XML of the answer (DirectionsResponse -> route -> leg ->
// via_waypoints -> lat/lng).

struct CoordenadaMapa
{
    double latitude = 0;
    double longitude = 0;
};

// A waypoint: an address or a point; a via point bends a leg without
// ending it.
struct PontoPassagem
{
    QString endereco;
    std::optional<CoordenadaMapa> coordenada;
    bool via = false;

    // As the service reads it: "via:" and the address or "lat,lng".
    QString texto() const;
};

struct PedidoDirecoes
{
    QString origem;
    QString destino;
    QList<PontoPassagem> pontos;
    bool evitarRodovias = false;
    bool evitarPedagios = false;
};

struct TrechoRota
{
    qint64 metros = 0;
    qint64 segundos = 0;
    QStringList instrucoes;
    QString inicio;
    QString fim;
    QList<CoordenadaMapa> vias;
    // Start, via points and end, for drawing.
    QList<CoordenadaMapa> caminho;
};

struct RotaDirecoes
{
    QString resumo;
    QList<TrechoRota> trechos;
};

struct ResultadoDirecoes
{
    // "OK", "NOT_FOUND"...; empty when the service did not answer.
    QString situacao;
    QList<RotaDirecoes> rotas;
    QByteArray xml;
};

class DirectionsService
{
public:
    virtual ~DirectionsService() = default;
    // Synchronous: the answer is there when the call returns. A service
    // that cannot be reached answers a result without routes.
    virtual ResultadoDirecoes Executar(const PedidoDirecoes &pedido) = 0;
};
