/*
 * Ties a company record to its table through one numbered field map and opens the company search,
 * which returns the keys the user picked.
 */
#include "uobjempresa.h"

#include "uobjpesquisa.h"

TEmpresa::TEmpresa(int aChaveEmpresa) : TTransacaoBanco(QStringLiteral("TEMPRESAS"), aChaveEmpresa)
{
    // The numbers are the indexes the getters pass, so CEP() reads 17=TCEP; renumber both
    // together.
    ObterCampos(QStringLiteral("0=CHAVE, 1=TENDERECO_GOOGLE_MAPS, 2=TDESCRICAO, 3=TNOMEFANTASIA, 4=LPADRAO, 5=TCNPJ, "
                               "6=TIE, 7=NTIPOENDERECO, 8=TLOGRADOURO, 9=TNUMERO, 10=TCOMPLEMENTO, 11=NCHBAIRRO, "
                               "12=NCHCIDADE, 13=NCHESTADO, 14=NCHPAIS, 15=TTELEFONE, 16=MLOGO, 17=TCEP, 18=TSITE, "
                               "19=TIM, 20=NREGIME"));
}

TMatrizInteiro TEmpresa::PesquisarEmpresas(TOrvikClientDataSet *aDataSet)
{
    // Columns and captions pair by position: TCNPJ, second, appears under "CNPJ".
    return TPesquisa::TelaPesquisa(QStringLiteral("TBD_Empresas.SQLPesquisa"), {}, aDataSet,
                                   TPesquisa::DividirLista(QStringLiteral("CHAVE, TCNPJ, TNOMEFANTASIA, TTELEFONE")),
                                   TPesquisa::DividirLista(QStringLiteral("Código, CNPJ, Nome fantasia, Telefone")));
}
