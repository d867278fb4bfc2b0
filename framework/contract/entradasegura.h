#pragma once

#include "excecoes.h"

#include <exception>
#include <type_traits>
#include <utility>

// Creates the library's data modules before its first entry runs; null in
// the launcher, which has none.
extern void (*PrepararModulo)();

// Reports an error that reached a library entry or an event handler without
// being handled, through this library's own error handling.
void TratarExcecaoNaoTratada(const std::exception &e);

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
