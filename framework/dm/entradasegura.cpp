/*
 * Sorts errors that nothing handled: a silent abort is dropped, a refusal is shown with its own
 * text, and the rest goes to the installed handler.
 */
#include "entradasegura.h"

#include "uobjmensagens.h"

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
    // An empty function brings back the stderr handler, so the stored one can always be called.
    return std::exchange(tratador(), novo ? std::move(novo) : TTratadorExcecoes(paraStderr));
}

void TratarExcecaoNaoTratada(const std::exception &e)
{
    if (dynamic_cast<const EAbort *>(&e))
        return;
    // A refusal is read, not reported: the user sees the server's reason.
    if (const auto *excecao = dynamic_cast<const Exception *>(&e)) {
        if (const QString recusa = excecao->TextoRecusa(); !recusa.isEmpty()) {
            TMensagens::Erro(recusa);
            return;
        }
    }
    tratador()(e);
}
