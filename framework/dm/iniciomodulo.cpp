#include "iniciomodulo.h"

TDlls Modulo = TDllFinanceiro;

void IniciarModulo(TDlls aModulo, void (*carregarMetodos)())
{
    Modulo = aModulo;
    carregarMetodos();
}
