#include "uobjcomissao.h"

TFechamentoComissao::TFechamentoComissao(int AChaveFechamento)
    : TTransacaoBanco(QStringLiteral("TFECHAMENTO_COMISSAO"), AChaveFechamento)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHENTIDADE, 2=DDATA_FECHAMENTO, 3=NCHUSUARIO, 4=NVALORTOTAL_BASE, "
                               "5=NVALORTOTAL_COMISSAO, 6=NPERCENTUAL, 7=NTIPOCOMISSAO"));
}
