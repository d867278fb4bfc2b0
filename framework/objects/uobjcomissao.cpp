#include "uobjcomissao.h"

#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

TFechamentoComissao::TFechamentoComissao(int AChaveFechamento)
    : TTransacaoBanco(QStringLiteral("TFECHAMENTO_COMISSAO"), AChaveFechamento)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHENTIDADE, 2=DDATA_FECHAMENTO, 3=NCHUSUARIO, 4=NVALORTOTAL_BASE, "
                               "5=NVALORTOTAL_COMISSAO, 6=NPERCENTUAL, 7=NTIPOCOMISSAO"));
}

TComissoesCargos::TComissoesCargos(int AChaveComissaoCargo)
    : TTransacaoBanco(QStringLiteral("TCOMISSOES_CARGOS"), AChaveComissaoCargo)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHCARGO_FUNCIONARIO, 2=NTIPOCOMISSAO, 3=NPERC_FIXO_COMISSAO, "
                               "4=NCHGRUPO_CONTA"));
}

TMatrizInteiro TComissoesCargos::PesquisarTiposComissoesCargo(TOrvikClientDataSet *ADataSet, int AChaveCargo)
{
    TDefinicaoPesquisa d;
    d.AClasse_MetodoPesquisa = QStringLiteral("TBD_CargosFuncionarios.SQLTiposComissoes");
    d.AParametros = {AddParamInt(QStringLiteral("CARGO"), AChaveCargo)};
    d.AClientDataSet = ADataSet;
    d.ACamposPesquisa = {QStringLiteral("CHAVE"), QStringLiteral("NTIPOCOMISSAO"), QStringLiteral("NCHCARGO_FUNCIONARIO")};
    d.ALegendaCamposPesquisas = {QStringLiteral("Código"), QStringLiteral("Descrição do tipo de comssão"),
                                 QStringLiteral("Cód. Cargo")};
    d.ACamposCalculados = {{QStringLiteral("CLC_NTIPOCOMISSAO"), tdpString, 200}};
    d.AMetodoCamposCalculados = [](TOrvikClientDataSet &dataSet) {
        dataSet.FieldByName(QStringLiteral("CLC_NTIPOCOMISSAO"))
            ->SetAsString(DescricaoDoOrdinal(dataSet.FieldByName(QStringLiteral("NTIPOCOMISSAO"))->AsInteger(),
                                             DescricaoTipoComissaoCargo));
    };
    return TPesquisa::TelaPesquisa(d);
}
