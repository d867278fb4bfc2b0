#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The directions rule of the stand-in's map service (docs/rotas.md): places
// are found in a gazetteer, routes are great-circle distances times a road
// factor, and the same request always gets the same answer. Plain logic, so
// that the rule can be tested without a server.
namespace RotasMapa {

struct Ponto
{
    double latitude = 0;
    double longitude = 0;
};

// A row of the gazetteer: a named point and the city it lies in.
struct Lugar
{
    QString nome;
    QString cidade;
    Ponto ponto;
};

// Upper case, accents and repeated blanks dropped: how names are compared.
QString normalizar(const QString &texto);

// The point of a typed place: "lat,lng"; a gazetteer name; else the first
// piece (split at "," and "-") naming a gazetteer place, moved by a stable
// offset of 0.5 to 5 km that the whole text decides. Nothing when no piece
// is known.
std::optional<Lugar> localizar(const QString &texto, const QList<Lugar> &lugares);

// Metres between two points over the earth's surface.
double distanciaMetros(const Ponto &a, const Ponto &b);

struct Pedido
{
    QString origem;
    QString destino;
    // In order; "via:" before one makes it a point the route passes
    // through without ending a leg.
    QStringList paradas;
    bool evitarRodovias = false;
    bool evitarPedagios = false;
};

// The service's XML answer (DirectionsResponse). `pedagio` tells whether a
// city charges a toll on entry.
QByteArray responder(const Pedido &pedido, const QList<Lugar> &lugares,
                     const std::function<bool(const QString &cidade)> &pedagio);

} // namespace RotasMapa
