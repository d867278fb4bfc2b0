#include "uobjfuncionarios.h"

TCargosFuncionarios::TCargosFuncionarios(int AChaveCargo)
    : TTransacaoBanco(QStringLiteral("TCARGOS_FUNCIONARIOS"), AChaveCargo)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=LPAGAR_COMISSAO, 3=NCHGRUPOCONTA_SALARIO, "
                               "4=NCHTIPO_PAGAMENTO_SALARIO"));
}
