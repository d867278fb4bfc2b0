/*
 * Registering a code takes two keys together, the one to open the registry and the one to add or
 * change, both asked through PossuiPermissaoFiscal.
 */
#include "permissoesfiscal.h"

#include "fiscalconstantes.h"

#include "permissaomodulo.h"

bool PossuiPermissaoFiscal(const QString &chave)
{
    return PossuiPermissao(&TMetodosConfiguracoes::PermissoesFiscal, chave);
}

bool PodeCadastrarCfop()
{
    return PossuiPermissaoFiscal(FiscalIds::CfopAcessar) && PossuiPermissaoFiscal(FiscalIds::CfopCadastrarAlterar);
}

bool PodeCadastrarNcm()
{
    return PossuiPermissaoFiscal(FiscalIds::NcmAcessar) && PossuiPermissaoFiscal(FiscalIds::NcmCadastrarAlterar);
}
