#pragma once

#include "directionsservice.h"

// Reads and writes the map service's XML.
namespace LeitorDirecoes {

// The answer's status and routes; nothing but an empty status for a text
// that is not a DirectionsResponse.
ResultadoDirecoes Ler(const QByteArray &xml);

// The answer with route `indice` alone (the route a user keeps); empty for
// an index the answer does not have.
QString XmlDaRota(const QByteArray &xml, int indice);

// The points of every "via_waypoints" (with both "lat" and "lng") of every
// leg of every route, in order; texts read with "." as the decimal mark.
QList<CoordenadaMapa> PontosVia(const QString &xml);

} // namespace LeitorDirecoes
