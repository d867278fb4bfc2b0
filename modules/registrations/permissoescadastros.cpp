#include "permissoescadastros.h"

#include "permissaomodulo.h"

bool PossuiPermissaoCadastros(const QString &chave)
{
    return PossuiPermissao(&TMetodosConfiguracoes::PermissoesCadastros, chave);
}
