#include "entradasegura.h"

#include "uobjmensagens.h"

void TratarExcecaoNaoTratada(const std::exception &e)
{
    const auto *erro = dynamic_cast<const Exception *>(&e);
    TMensagens::Erro(erro ? erro->Message() : QString::fromUtf8(e.what()));
}
