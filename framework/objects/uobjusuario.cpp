/*
 * Maps a user record onto its table by column number, tells whether a user has full control, and
 * opens the user search.
 */
#include "uobjusuario.h"

#include "uobjpermissoes.h"
#include "uobjpesquisa.h"

TUsuario::TUsuario(int aChaveUsuario) : TTransacaoBanco(QStringLiteral("TUSUARIOS"), aChaveUsuario)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=TCHAVEACESSO, 3=LATIVO, 4=DDATAHORA_CADASTRO, 5=NCHGRUPOPERMISSOES"));
}

// Builds the group anew from the key in column 5 on each call; the user object keeps no copy of
// the answer.
bool TUsuario::ControleTotal() const
{
    const TGruposPermissoes grupo(grupoPermissoes());
    return grupo.controleTotal();
}

TMatrizInteiro TUsuario::PesquisarUsuarios(TOrvikClientDataSet *aDataSet)
{
    return TPesquisa::TelaPesquisa(QStringLiteral("TBD_Usuario.SQLPesquisa"), {}, aDataSet,
                                   TPesquisa::DividirLista(QStringLiteral("U.CHAVE, U.TDESCRICAO, G.TDESCRICAO")),
                                   TPesquisa::DividirLista(QStringLiteral("Código, Usuário, Grupo de usuário")),
                                   QStringLiteral("ATIVO"), QStringLiteral("Apenas usuários ativos"));
}
