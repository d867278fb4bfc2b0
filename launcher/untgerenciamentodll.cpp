#include "untgerenciamentodll.h"

#include "uobjmensagens.h"

TProcedureHandleDll handleDLL = {nullptr, nullptr};

THandleModulo ObterHandleDll(TDlls aDLL)
{
    if (static_cast<int>(aDLL) >= QuantidadeDlls) {
        TMensagens::Erro(QStringLiteral("Erro ao obter a posição de memória da DLL.\rDLL inválida."));
        return nullptr;
    }
    return HandleDll(aDLL);
}

void GerenciarHandleDLLs()
{
    handleDLL.hdlDLL = ObterHandleDll;
    pHandleDLL = &handleDLL;
}

namespace {
// The service is ready before any library can be loaded into the process.
[[maybe_unused]] const bool servicoPronto = (GerenciarHandleDLLs(), true);
}
