/*
 * Maps the account group record to its table and offers a search for groups and a server check on
 * whether one may be used, both callable without a loaded group.
 */
#include "uobjgrupoconta.h"

#include "uobjpesquisa.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

TGrupoConta::TGrupoConta(int aChaveGrupoConta) : TTransacaoBanco(QStringLiteral("TGRUPOCONTA"), aChaveGrupoConta)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=TCODIGO, 3=NTIPO, 4=NCHGRUPOCONTAPAI, 5=LATIVO"));
}

bool TGrupoConta::ContaValida(int aChaveGrupoConta)
{
    // The query answers a number, and only 0 makes the group valid; any other answer refuses it.
    return MetodoToInt(QStringLiteral("TBD_GrupoConta.SQLContaValida"),
                       {AddParamInt(QStringLiteral("GRUPO_CONTA"), aChaveGrupoConta)})
           == 0;
}

TMatrizInteiro TGrupoConta::PesquisarGrupoConta(TOrvikClientDataSet *aDataSet)
{
    return TPesquisa::TelaPesquisa(QStringLiteral("TBD_GrupoConta.SQLPesquisa"), {}, aDataSet,
                                   TPesquisa::DividirLista(QStringLiteral("CHAVE, TCODIGO, TDESCRICAO, NTIPO")),
                                   TPesquisa::DividirLista(QStringLiteral("Código, Código da conta, Grupo de conta, Tipo")));
}
