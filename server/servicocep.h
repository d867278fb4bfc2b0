#pragma once

#include "requisicaohttp.h"

#include <string>
#include <string_view>

// The stand-in's postal-code service: "GET /ws/<8 digits>/xml" answers the
// address of that code from the seeded table TSERVICO_CEP as the public
// service's XML, without credentials (it plays a service outside the
// system). Nothing else is served without credentials: every request this
// service takes is answered by it alone.
namespace ServicoCep {

// Whether the request belongs to this service (a GET under "/ws/").
bool atende(const std::string &metodo, std::string_view alvo);

// The answer: the address; a document without "cep" for a code the table
// does not have; 400 for anything but eight digits and "xml".
RespostaHttp responder(std::string_view alvo);

} // namespace ServicoCep
