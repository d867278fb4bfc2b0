#pragma once

#include "opcoesservidor.h"
#include "requisicaohttp.h"

#include <QString>

#include <optional>
#include <string_view>

// What the server does with a request once the transport has read it: the
// limits checked before its body is read, the credentials (403 otherwise),
// the server method and the right it declares. Every request is logged in
// one line on stderr (method, class and method, status, time; never a
// credential or a path value). Every refusal carries a Portuguese text.
namespace AtendimentoHttp {

// The refusal of a request by its head alone (sizes, verb, credentials),
// before its body is read; nothing when it may go on. The refusal is logged.
std::optional<RespostaHttp> recusarAntesDoCorpo(const RequisicaoHttp &req, const LimitesServidor &limites);

// The answer to a whole request, logged.
RespostaHttp atender(const RequisicaoHttp &req, const LimitesServidor &limites);

// A refusal: {"erro": mensagem}.
RespostaHttp erro(int status, const QString &mensagem);

// One line of the request log; `alvo` is reduced to its class and method.
void registrar(std::string_view metodo, std::string_view alvo, int status, qint64 ms);

} // namespace AtendimentoHttp
