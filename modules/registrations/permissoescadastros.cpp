#include "permissoescadastros.h"

#include "untdll.h"

#include <string>

bool PossuiPermissaoCadastros(const QString &chave)
{
    const std::u16string texto = chave.toStdU16String();
    TMetodosConfiguracoes *configuracoes = DllConfiguracoes();
    return configuracoes && configuracoes->PermissoesCadastros && configuracoes->PermissoesCadastros(texto.c_str());
}
