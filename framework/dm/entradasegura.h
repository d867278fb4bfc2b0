#pragma once

#include "excecoes.h"

#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

// Creates the library's data modules before its first entry runs; null in
// the launcher, which has none.
extern void (*PrepararModulo)();

// Reports an error that reached a library entry or an event handler without
// being handled. The silent abort is never reported; a refusal (a text in
// TextoRecusa) is shown as a plain error message with that text.
void TratarExcecaoNaoTratada(const std::exception &e);

// Who reports such an error: the widgets layer installs the error window
// (InstalarInterfaceUsuario); until then the error goes to stderr. Answers
// the handler it replaces.
using TTratadorExcecoes = std::function<void(const std::exception &e)>;
TTratadorExcecoes DefinirTratadorExcecoes(TTratadorExcecoes tratador);

// Runs the body of a library entry: no exception ever crosses the library
// boundary. The silent abort ends the action quietly; anything else is
// reported here, and the entry answers its neutral value.
template <typename F>
auto ExecutarEntrada(F &&corpo) -> std::invoke_result_t<F>
{
    using R = std::invoke_result_t<F>;
    try {
        if (PrepararModulo)
            PrepararModulo();
        return std::forward<F>(corpo)();
    } catch (const EAbort &) {
    } catch (const std::exception &e) {
        TratarExcecaoNaoTratada(e);
    } catch (...) {
        TratarExcecaoNaoTratada(Exception(QStringLiteral("Erro desconhecido.")));
    }
    if constexpr (!std::is_void_v<R>)
        return R{};
}
