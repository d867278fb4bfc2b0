/*
 * Describes the card operator record and the field layout shared by card entry rows.
 */
#include "uobjcartoes.h"

TOperadorasCartao::TOperadorasCartao(int aChaveOperadora) : TTransacaoBanco(QStringLiteral("TOPERADORAS_CARTAO"), aChaveOperadora)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=NCHFORNECEDOR, 3=NDIAPAGAMENTO, 4=LDEBITO, 5=LATIVO, 6=NCHTIPO_PAGAMENTO"));
}

QList<CampoConjuntoDados> CamposLancamentoCartao()
{
    // The order is part of the contract: the card receipt dialog appends its values by position
    // and adds three fields of its own after these. Inserting or moving a field here means
    // changing that row too.
    return {{QStringLiteral("NCHEMPRESA"), tdpInteger},
            {QStringLiteral("NCONTABANCARIA"), tdpInteger},
            {QStringLiteral("NPARCELAS"), tdpInteger},
            {QStringLiteral("NPARCELA"), tdpInteger},
            {QStringLiteral("LDEBITO"), tdpBoolean},
            {QStringLiteral("NVALORPARCELA"), tdpExtended},
            {QStringLiteral("DTLANCAMENTO"), tdpDateTime},
            {QStringLiteral("DTPREVISTADEBITO"), tdpDateTime},
            {QStringLiteral("LEFETIVADO"), tdpBoolean},
            {QStringLiteral("NCHPAGAMENTO"), tdpInteger},
            {QStringLiteral("NTIPO"), tdpInteger},
            {QStringLiteral("NOPERACAOBANCARIA"), tdpInteger},
            {QStringLiteral("NOPERACAOBANCARIA_ESTORNO"), tdpInteger}};
}
