#include "acessoconfiguracoes.h"

#include "untdll.h"

#include <string>

bool PossuiPermissaoConfiguracoes(const QString &chave)
{
    const std::u16string texto = chave.toStdU16String();
    return DllConfiguracoes()->PermissoesConfiguracoes(texto.c_str());
}
