#include "registromodulo.h"

#include <QFile>

#include <array>

#include <dlfcn.h>

const void *RegistroSemVincular(TDlls aDLL)
{
    if (static_cast<int>(aDLL) >= QuantidadeDlls)
        return nullptr;
    // Opened once and kept: unloading a library that may be bound later
    // would only make the loader map it again.
    static std::array<void *, QuantidadeDlls> abertas{};
    void *&handle = abertas[aDLL];
    if (!handle) {
        handle = HandleDll(aDLL);
        const QString arquivo = PastaPrograma() + QString::fromLatin1(TDescricoesDlls[aDLL]);
        if (!handle && QFile::exists(arquivo))
            handle = dlopen(QFile::encodeName(arquivo).constData(), RTLD_NOW | RTLD_LOCAL);
    }
    return handle ? dlsym(handle, "metodos") : nullptr;
}
