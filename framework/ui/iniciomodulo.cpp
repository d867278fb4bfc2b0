#include "iniciomodulo.h"

#include "dmbelvane.h"
#include "entradasegura.h"
#include "interfaceusuario.h"
#include "uobjinstancia.h"
#include "untdll.h"

namespace {
void prepararModulo()
{
    if (dm)
        return;
    InstalarInterfaceUsuario();
    new Tdm(TInstancia::CarregarInstancia);
}
}

void IniciarModulo(TDlls aModulo, void (*carregarMetodos)())
{
    Modulo = aModulo;
    carregarMetodos();
    PrepararModulo = prepararModulo;
}
