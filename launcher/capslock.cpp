#include "capslock.h"

#include <QGuiApplication>

// After the Qt headers: X11's headers define macros (KeyPress, None, Bool)
// that clash with Qt's names. Only their types and prototypes are used; the
// library is opened at run time.
#include <X11/XKBlib.h>

#include <dlfcn.h>

namespace CapsLock {

namespace {

struct FuncoesXkb
{
    decltype(&XkbGetState) obterEstado = nullptr;
    decltype(&XkbLockModifiers) travarModificadores = nullptr;
    decltype(&XFlush) enviar = nullptr;
};

template <typename F>
void resolver(void *biblioteca, const char *nome, F &funcao)
{
    funcao = reinterpret_cast<F>(dlsym(biblioteca, nome));
}

Display *telaX11()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
}

// Null where there is no X11 display or libX11 lacks XKB; looked up once.
const FuncoesXkb *xkb()
{
    if (!telaX11())
        return nullptr;
    static const FuncoesXkb funcoes = [] {
        FuncoesXkb f;
        // Kept open for the rest of the process, as Qt keeps it.
        if (void *biblioteca = dlopen("libX11.so.6", RTLD_LAZY | RTLD_LOCAL)) {
            resolver(biblioteca, "XkbGetState", f.obterEstado);
            resolver(biblioteca, "XkbLockModifiers", f.travarModificadores);
            resolver(biblioteca, "XFlush", f.enviar);
        }
        return f;
    }();
    return funcoes.obterEstado && funcoes.travarModificadores && funcoes.enviar ? &funcoes : nullptr;
}

} // namespace

std::optional<bool> Ligado()
{
    const FuncoesXkb *f = xkb();
    XkbStateRec estado{};
    if (!f || f->obterEstado(telaX11(), XkbUseCoreKbd, &estado) != Success)
        return std::nullopt;
    return (estado.locked_mods & LockMask) != 0;
}

bool Definir(bool ligado)
{
    const FuncoesXkb *f = xkb();
    if (!f || !f->travarModificadores(telaX11(), XkbUseCoreKbd, LockMask, ligado ? LockMask : 0))
        return false;
    f->enviar(telaX11());
    return true;
}

} // namespace CapsLock
