/*
 * Runs filtered searches on a dataset and passes dialog requests to an installable function.
 * Pesquisar turns parallel lists into conditions, sends them as one query parameter and reopens
 * the dataset; PesquisaCache replays the remembered lists through it. The dialog function is
 * shared by all callers and does not depend on a TPesquisa instance.
 */
#include "uobjpesquisa.h"

#include "constanteswire.h"
#include "dmbelvane.h"
#include "escritorfiltro.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"


namespace {

// Looks in the field definitions first, ignoring case, then among the dataset's fields; a name
// found in neither gives ftUnknown.
TFieldType tipoDoCampo(const TOrvikClientDataSet &dataSet, const QString &nome)
{
    for (const TFieldDef &d : dataSet.FieldDefs()) {
        if (d.Name.compare(nome, Qt::CaseInsensitive) == 0)
            return d.DataType;
    }
    if (const TField *campo = dataSet.FindField(nome))
        return campo->DataType();
    return ftUnknown;
}

} // namespace

TPesquisa::TPesquisa() : conexaoPesquisa(std::make_unique<TConsulta>()) {}

TPesquisa::~TPesquisa() = default;

bool TPesquisa::Pesquisar(TOrvikClientDataSet *aDataSet, const TMatrizTexto &campoPesquisa,
                          const TMatrizTexto &textoPesquisa, const TMatrizTexto &tabelaCampoPesquisa,
                          const TMatrizTexto &OperadorPesquisa, bool filtrar, bool filtrar2)
{
    // Stores the CachePesquisa member, not the arguments, so the caller must fill it before
    // calling. As this precedes Open, a search that finds nothing is remembered too.
    dm->SetCachePesquisa(aDataSet->ClasseMetodoServidor(), CachePesquisa);
    if (aDataSet->Active())
        aDataSet->Close();

    QList<CondicaoFiltro> condicoes;
    // campoPesquisa sets the number of rows. Shorter lists are padded: with two fields and the
    // single operator ">", the second row compares with "=" .
    for (qsizetype i = 0; i < campoPesquisa.size(); ++i) {
        condicoes.append({tabelaCampoPesquisa.value(i), OperadorPesquisa.value(i, QStringLiteral("=")),
                          textoPesquisa.value(i), tipoDoCampo(*aDataSet, campoPesquisa[i])});
    }
    const QString pesquisa = Wire::ParametroPesquisa;
    // Assigned on every search, even without conditions, so the filter of the previous search does
    // not linger.
    aDataSet->Parametros().ParamByName(pesquisa) = AddParamStr(pesquisa, EscreverFiltroPesquisa(condicoes, AliasTabela));
    // An empty name means there is no such parameter to send, and the state in filtrar is then
    // ignored.
    if (!ParametroFiltro.isEmpty())
        aDataSet->Parametros().ParamByName(ParametroFiltro) = AddParamBln(ParametroFiltro, filtrar);
    if (!ParametroFiltro2.isEmpty())
        aDataSet->Parametros().ParamByName(ParametroFiltro2) = AddParamBln(ParametroFiltro2, filtrar2);
    aDataSet->Open();
    return !aDataSet->IsEmpty();
}

bool TPesquisa::PesquisaCache(TOrvikClientDataSet *ADataSet)
{
    // Loaded into the member first because Pesquisar stores that member again under the same
    // query.
    CachePesquisa = dm->GetCachePesquisa(ADataSet->ClasseMetodoServidor());
    // False here means nothing was remembered and the dataset is left untouched; false from
    // Pesquisar means the search ran without finding rows.
    if (CachePesquisa.MatrizCampo.isEmpty())
        return false;
    return Pesquisar(ADataSet, CachePesquisa.MatrizCampo, CachePesquisa.MatrizPesquisa,
                     CachePesquisa.MatrizCampoPesquisa, CachePesquisa.MatrizOperadorPesquisa, CachePesquisa.Filtro1,
                     CachePesquisa.Filtro2);
}

int TPesquisa::IndiceCampoInicial(int quantidadeCampos, int AIndiceCampoInicialPesquisa)
{
    // With five columns, 3 stays 3, while -1 or 7 gives 1; a single column always gives 0, since
    // position 1 would not exist.
    if (quantidadeCampos < 2)
        return 0;
    if (AIndiceCampoInicialPesquisa >= 0 && AIndiceCampoInicialPesquisa < quantidadeCampos)
        return AIndiceCampoInicialPesquisa;
    return 1;
}

namespace {
// Without a user interface nobody can choose.
TMatrizInteiro semInterface(const TDefinicaoPesquisa &)
{
    return {};
}

TPesquisa::TTelaPesquisa &telaPesquisa()
{
    // Created on first use and starting with semInterface, so there is something to call before
    // any dialog is installed.
    static TPesquisa::TTelaPesquisa tela = semInterface;
    return tela;
}
}

TMatrizInteiro TPesquisa::TelaPesquisa(const TDefinicaoPesquisa &ADefinicao)
{
    return telaPesquisa()(ADefinicao);
}

TPesquisa::TTelaPesquisa TPesquisa::DefinirTelaPesquisa(TTelaPesquisa tela)
{
    // An empty function is replaced by semInterface, because calling an empty std::function
    // throws. The previous one is returned so that the caller can restore it.
    return std::exchange(telaPesquisa(), tela ? std::move(tela) : TTelaPesquisa(semInterface));
}

TMatrizInteiro TPesquisa::TelaPesquisa(const QString &AClasse_MetodoPesquisa, const QList<TParam> &AParametros,
                                       TOrvikClientDataSet *AClientDataSet, const TMatrizTexto &ACamposPesquisa,
                                       const TMatrizTexto &ALegendaCamposPesquisas, const QString &ANomeParametroFiltro,
                                       const QString &ALegendaFiltro, const TMatrizInteiro &ATamanhoCampos,
                                       int AIndiceCampoInicialPesquisa)
{
    // The second filter, the calculated fields and the table alias keep their defaults; a caller
    // that needs them fills TDefinicaoPesquisa itself.
    TDefinicaoPesquisa d;
    d.AClasse_MetodoPesquisa = AClasse_MetodoPesquisa;
    d.AParametros = AParametros;
    d.AClientDataSet = AClientDataSet;
    d.ACamposPesquisa = ACamposPesquisa;
    d.ALegendaCamposPesquisas = ALegendaCamposPesquisas;
    d.ANomeParametroFiltro = ANomeParametroFiltro;
    d.ALegendaFiltro = ALegendaFiltro;
    d.ATamanhoCampos = ATamanhoCampos;
    d.AIndiceCampoInicialPesquisa = AIndiceCampoInicialPesquisa;
    return TelaPesquisa(d);
}
