#include "entradasegura.h"

#include <QtGlobal>

void (*PrepararModulo)() = nullptr;

namespace {
void paraStderr(const std::exception &e)
{
    qCritical("%s", e.what());
}

TTratadorExcecoes &tratador()
{
    static TTratadorExcecoes t = paraStderr;
    return t;
}
}

TTratadorExcecoes DefinirTratadorExcecoes(TTratadorExcecoes novo)
{
    return std::exchange(tratador(), novo ? std::move(novo) : TTratadorExcecoes(paraStderr));
}

void TratarExcecaoNaoTratada(const std::exception &e)
{
    if (dynamic_cast<const EAbort *>(&e))
        return;
    tratador()(e);
}
