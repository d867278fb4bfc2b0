/*
 * Asks the configuration library for a permission, keeping the UTF-16 copy alive for the whole
 * call.
 */
#include "permissaomodulo.h"

#include <string>

bool PossuiPermissao(bool (*TMetodosConfiguracoes::*area)(TTexto), const QString &chave)
{
    const std::u16string texto = chave.toStdU16String();
    TMetodosConfiguracoes *configuracoes = DllConfiguracoes();
    return configuracoes && configuracoes->*area && (configuracoes->*area)(texto.c_str());
}
