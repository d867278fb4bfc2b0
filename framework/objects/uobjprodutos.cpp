/*
 * Binds a product record to its table by numbering the columns, and opens the product search. The
 * numbers in the field list are the ones the class's getters and setters pass on, so both must
 * change together.
 */
#include "uobjprodutos.h"

#include "uobjpesquisa.h"

TProdutos::TProdutos(int AChaveProduto) : TTransacaoBanco(QStringLiteral("TPRODUTOS"), AChaveProduto)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=TCODIGO_PRODUTO, 3=TCODIGO_BARRAS, 4=NCOMPRIMENTO, "
                               "5=NALTURA, 6=NLARGURA, 7=TDESCRICAO_ETIQUETA, 8=LATIVO, 9=LFORA_LINHA, "
                               "10=NTIPO_PRODUTO, 11=MOBSERVACOES, 12=NDIAMETRO, 13=NPESO"));
}

TMatrizInteiro TProdutos::PesquisarProdutos(TOrvikClientDataSet *aDataSet)
{
    // Columns, captions and widths pair by position: the fourth entry of each describes
    // TDESCRICAO, shown as "Descrição" with a width of 1000.
    return TPesquisa::TelaPesquisa(QStringLiteral("TBD_Produtos.SQLPesquisa"), {}, aDataSet,
                                   TPesquisa::DividirLista(QStringLiteral("CHAVE, TCODIGO_PRODUTO, TCODIGO_BARRAS, "
                                                                          "TDESCRICAO")),
                                   TPesquisa::DividirLista(QStringLiteral("Cód. sistema, Cód. produto, "
                                                                          "Cód. de barras, Descrição")),
                                   QStringLiteral("INATIVOS"), QStringLiteral("Exibir inativos"), {80, 80, 100, 1000},
                                   2);
}
