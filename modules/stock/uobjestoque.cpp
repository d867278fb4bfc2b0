/*
 * Describes two tables as records whose columns are reached by number, and opens the search
 * screens of the registries. The numbers given to ObterCampos are the ones the accessors in the
 * header use.
 */
#include "uobjestoque.h"

#include "uobjpesquisa.h"

TUnidadesMedida::TUnidadesMedida(int AChaveUnidade) : TTransacaoBanco(QStringLiteral("TUNIDADES_MEDIDA"), AChaveUnidade)
{
    // Renumbering a column here means changing its accessors too: CasasDecimais reads position 3.
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=TUNIDADE, 3=NQTD_CASAS_DECIMAIS"));
}

TMatrizInteiro TUnidadesMedida::PesquisarUnidadesMedida(TOrvikClientDataSet *aDataSet)
{
    // Fields and titles pair up by position, so TUNIDADE is shown under "Unidade".
    return TPesquisa::TelaPesquisa(QStringLiteral("TBD_UnidadesMedida.SQLPesquisa"), {}, aDataSet,
                                   TPesquisa::DividirLista(QStringLiteral("CHAVE, TUNIDADE, TDESCRICAO")),
                                   TPesquisa::DividirLista(QStringLiteral("Código, Unidade, Descrição")));
}

TMatrizInteiro PesquisarPorDescricao(TOrvikClientDataSet *aDataSet, const QString &consulta)
{
    return TPesquisa::TelaPesquisa(consulta, {}, aDataSet, TPesquisa::DividirLista(QStringLiteral("CHAVE, TDESCRICAO")),
                                   TPesquisa::DividirLista(QStringLiteral("Código, Descrição")));
}

TEstoques::TEstoques(int AChaveEstoque) : TTransacaoBanco(QStringLiteral("TESTOQUES"), AChaveEstoque)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=NCHEMPRESA, 3=LATIVO, 4=NTIPO_ESTOQUE"));
}

TMatrizInteiro TEstoques::PesquisarEstoques(TOrvikClientDataSet *aDataSet)
{
    return PesquisarPorDescricao(aDataSet, QStringLiteral("TBD_Estoques.SQLPesquisa"));
}
