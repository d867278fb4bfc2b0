/*
 * Passes the key on, paired with this library's own PermissoesConfiguracoes member.
 */
#include "acessoconfiguracoes.h"

#include "permissaomodulo.h"

bool PossuiPermissaoConfiguracoes(const QString &chave)
{
    return PossuiPermissao(&TMetodosConfiguracoes::PermissoesConfiguracoes, chave);
}
