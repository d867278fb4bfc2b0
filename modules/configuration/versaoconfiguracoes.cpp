#include "versaoconfiguracoes.h"

#include "baixarinstalador.h"
#include "entradasegura.h"

namespace VersaoConfiguracoes {

TTexto BaixarVersao()
{
    return ExecutarEntrada([] { return TextoRetornado(TBaixarInstalador::BaixarVersao()); });
}

} // namespace VersaoConfiguracoes
