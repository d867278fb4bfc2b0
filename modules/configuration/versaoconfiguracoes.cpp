/*
 * Wraps the global download function; the leading :: keeps it from calling itself.
 */
#include "versaoconfiguracoes.h"

#include "baixarversao.h"
#include "entradasegura.h"

namespace VersaoConfiguracoes {

TTexto BaixarVersao()
{
    return ExecutarEntrada([] { return TextoRetornado(::BaixarVersao()); });
}

} // namespace VersaoConfiguracoes
