/*
 * Binds a destination's record to numbered fields and runs the search that picks destinations.
 */
#include "tdestinosvalorfixo.h"

#include "uobjpesquisa.h"

TDestinosValorFixo::TDestinosValorFixo(int AChaveDestino)
    : TTransacaoBanco(QStringLiteral("TDESTINOS_VALOR_FIXO"), AChaveDestino)
{
    // These numbers are the indexes the header's accessors use, so both change together: ValorFixo
    // reads 6 through GetDin(6).
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=TENDERECO_MAPA, 3=NTIPO_VALOR, 4=NVALOR_BANDEIRAI, "
                               "5=NVALOR_BANDEIRAII, 6=NVALOR_FIXO, 7=NDISTANCIA, 8=LCONSIDERAR_VALOR_TABELADO"));
}

TMatrizInteiro TDestinosValorFixo::PesquisarDestinoValorFixo(TOrvikClientDataSet *aDataSet)
{
    // Columns and captions pair by position, NDISTANCIA with "Distância (Km)", so both lists must
    // keep the same length and order.
    return TPesquisa::TelaPesquisa(QStringLiteral("TBD_DestinosValorFixo.SQLPesquisa"), {}, aDataSet,
                                   {QStringLiteral("CHAVE"), QStringLiteral("TDESCRICAO"), QStringLiteral("NDISTANCIA"),
                                    QStringLiteral("NVALOR_BANDEIRAI"), QStringLiteral("NVALOR")},
                                   {QStringLiteral("Cód. Destino"), QStringLiteral("Destino"),
                                    QStringLiteral("Distância (Km)"), QStringLiteral("Valor Bandeira I"),
                                    QStringLiteral("Valor")});
}
