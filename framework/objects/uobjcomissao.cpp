/*
 * Ties three commission tables to business objects and offers two searches over them. Each
 * constructor opens the record of its key through ObterCampos and gives the column list behind the
 * numbered accessors of its class. The static searches need no such object: they fill a search
 * definition, hand it to TPesquisa::TelaPesquisa and return its answer.
 */
#include "uobjcomissao.h"

#include "dmbelvane.h"
#include "uobjinstancia.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

TFechamentoComissao::TFechamentoComissao(int AChaveFechamento)
    : TTransacaoBanco(QStringLiteral("TFECHAMENTO_COMISSAO"), AChaveFechamento)
{
    // The accessors depend on the order of this list. Percentual reads index 6, so an entry
    // inserted before NPERCENTUAL would make it read another column.
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHENTIDADE, 2=DDATA_FECHAMENTO, 3=NCHUSUARIO, 4=NVALORTOTAL_BASE, "
                               "5=NVALORTOTAL_COMISSAO, 6=NPERCENTUAL, 7=NTIPOCOMISSAO"));
}

TComissoesCargos::TComissoesCargos(int AChaveComissaoCargo)
    : TTransacaoBanco(QStringLiteral("TCOMISSOES_CARGOS"), AChaveComissaoCargo)
{
    // Columns 1 and 4 are written through SetFK, so a key of 0 leaves them null.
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
    // The name must be the one the function below looks up to store its text.
    d.ACamposCalculados = {{QStringLiteral("CLC_NTIPOCOMISSAO"), tdpString, 200}};
    // Reads the type's ordinal from the current row and stores its description in the calculated
    // column. It captures nothing, so it doesn't depend on this function's locals.
    d.AMetodoCamposCalculados = [](TOrvikClientDataSet &dataSet) {
        dataSet.FieldByName(QStringLiteral("CLC_NTIPOCOMISSAO"))
            ->SetAsString(DescricaoDoOrdinal(dataSet.FieldByName(QStringLiteral("NTIPOCOMISSAO"))->AsInteger(),
                                             DescricaoTipoComissaoCargo));
    };
    return TPesquisa::TelaPesquisa(d);
}

TComissoesAvulsas::TComissoesAvulsas(int AChaveComissaoCargo)
    : TTransacaoBanco(QStringLiteral("TCOMISSOES_AVULSAS"), AChaveComissaoCargo)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHFUNCIONARIO, 2=NCHFECHAMENTO_COMISSAO, 3=DDATA_COMISSAO, "
                               "4=NVALOR_COMISSAO, 5=LAUTORIZADO, 6=NCHUSUARIO_AUTORIZACAO"));
}

TMatrizInteiro TComissoesAvulsas::PesquisarComissoesAvulsas(TOrvikClientDataSet *aDataSet)
{
    TDefinicaoPesquisa d;
    d.AClasse_MetodoPesquisa = QStringLiteral("TBD_ComissoesAvulsas.SQLPesquisa");
    // Without a data module or session instance the company sent is 0, which keeps a null pointer
    // from being followed.
    d.AParametros = {AddParamInt(QStringLiteral("EMPRESA"), dm && dm->Instancia() ? dm->Instancia()->InformacoesEmpresa.Codigo : 0)};
    d.AClientDataSet = aDataSet;
    // Fields and captions pair by position, so both lists must keep the same length and order.
    d.ACamposPesquisa = {QStringLiteral("CA.CHAVE"), QStringLiteral("F.TDESCRICAO"), QStringLiteral("CA.DDATA_COMISSAO"),
                         QStringLiteral("CA.NVALOR_COMISSAO"), QStringLiteral("AUTORIZADA")};
    d.ALegendaCamposPesquisas = {QStringLiteral("Código"), QStringLiteral("Funcionário"), QStringLiteral("Data da comissão"),
                                 QStringLiteral("Valor da comissão"), QStringLiteral("Autorizada")};
    d.ANomeParametroFiltro = QStringLiteral("NAO_AUTORIZADAS");
    d.ALegendaFiltro = QStringLiteral("Apenas não autorizadas");
    // Has to agree with the CA that prefixes the main table's fields above.
    d.AAliasTabela = QStringLiteral("CA");
    return TPesquisa::TelaPesquisa(d);
}
