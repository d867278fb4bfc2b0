/*
 * Looks up a permission key among the financial module's permissions.
 */
#include "permissoesfinanceiro.h"

#include "permissaomodulo.h"

bool PossuiPermissaoFinanceiro(const QString &chave)
{
    return PossuiPermissao(&TMetodosConfiguracoes::PermissoesFinanceiro, chave);
}
