#include "uobjusuario.h"

#include "uobjpermissoes.h"

TUsuario::TUsuario(int aChaveUsuario) : TTransacaoBanco(QStringLiteral("TUSUARIOS"), aChaveUsuario)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=TCHAVEACESSO, 3=LATIVO, 4=DDATAHORA_CADASTRO, 5=NCHGRUPOPERMISSOES"));
}

bool TUsuario::ControleTotal() const
{
    const TGruposPermissoes grupo(grupoPermissoes());
    return grupo.controleTotal();
}
