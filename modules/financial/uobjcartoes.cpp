#include "uobjcartoes.h"

TOperadorasCartao::TOperadorasCartao(int aChaveOperadora) : TTransacaoBanco(QStringLiteral("TOPERADORAS_CARTAO"), aChaveOperadora)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=NCHFORNECEDOR, 3=NDIAPAGAMENTO, 4=LDEBITO, 5=LATIVO, 6=NCHTIPO_PAGAMENTO"));
}
