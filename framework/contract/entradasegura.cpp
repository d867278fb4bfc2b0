/*
 * Hands exceptions that nobody caught to the library's error handling, dropping EAbort silently.
 */
#include "entradasegura.h"

#include "uobjtratamentoexcecoes.h"

void (*PrepararModulo)() = nullptr;

void TratarExcecaoNaoTratada(const std::exception &e)
{
    if (dynamic_cast<const EAbort *>(&e))
        return;
    TratamentoExcecoes().OnException(e);
}
