#pragma once

#include "requisicaohttp.h"
#include "rotasmapa.h"

#include <QList>

#include <string>
#include <string_view>

// The stand-in's map service: "GET /maps/api/directions/xml?origin=..&
// destination=..&waypoints=a|via:lat,lng&avoid=highways|tolls" answers the
// routes of the rule in rotasmapa.h over the gazetteer TMAPA_LUGARES. Like
// the postal-code service it plays a service outside the system, so it
// takes no credentials and answers nothing else.
namespace ServicoMapa {

bool atende(const std::string &metodo, std::string_view alvo);

RespostaHttp responder(std::string_view alvo);

// Every row of the gazetteer, by name.
QList<RotasMapa::Lugar> lugares();

} // namespace ServicoMapa
