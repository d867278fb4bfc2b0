/*
 * Ties the general permission lookup to the fleet's own permission method.
 */
#include "permissoesfrota.h"

#include "permissaomodulo.h"

bool PossuiPermissaoFrota(const QString &chave)
{
    return PossuiPermissao(&TMetodosConfiguracoes::PermissoesFrota, chave);
}
