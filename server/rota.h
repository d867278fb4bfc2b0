#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

// A request target under "/orvik/rest/": class, "/" or "\" (also written
// "%5C"), method, then the path segments. The segments are split on the raw
// target before percent-decoding, so an encoded "/" ("%2F") stays inside
// its segment, and empty segments are kept.
struct Rota
{
    QString classe;
    QString metodo;
    QStringList segmentos;

    // Nothing when the target is not under "/orvik/rest/" or names no method.
    static std::optional<Rota> interpretar(std::string_view alvo);
    // Percent-decoding of one segment ("+" is a blank, as in a query value).
    static QString decodificar(std::string_view segmento);
};
