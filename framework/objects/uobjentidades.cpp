/*
 * Maps people and their kinds to two tables and builds the people search. A set of kinds drives
 * that search: it becomes a text of ordinals for the query and also decides which filter is
 * offered. Stored ordinals are turned into readable texts by a callback that fills the calculated
 * columns. A person's kinds are separate link rows, found by person and kind together.
 */
#include "uobjentidades.h"

#include "untmetodosconsulta.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"
#include "untmetodosglobais.h"

#include <iterator>

namespace {

// One matching kind is enough: a set of customers and employees still counts as an employee
// search.
bool ehPesquisaFuncionarios(TTiposEntidades aTipos)
{
    return aTipos.contem(teFuncionario) || aTipos.contem(teAutonomos);
}

// The text of an ordinal kept in a field, or empty when it is out of the table.
template <std::size_t N>
QString descricaoDe(const TField *campo, const char *const (&descricoes)[N])
{
    // The field may be missing from the dataset or hold null, and both give an empty text. The
    // array's size is deduced from the argument, which lets the out-of-table check work for tables
    // of different lengths.
    return campo && !campo->IsNull() ? DescricaoDoOrdinal(campo->AsInteger(), descricoes) : QString();
}

// Passed to the search as its callback; it reads the raw ordinal columns and writes only the CLC_
// ones.
void preencherCalculados(TOrvikClientDataSet &dataSet)
{
    // A calculated column that the dataset lacks is skipped silently, so a misspelt name shows up
    // as a blank column and not as an error.
    const auto definir = [&](const char *nome, const QString &texto) {
        if (TField *f = dataSet.FindField(QLatin1String(nome)))
            f->SetAsString(texto);
    };
    definir("CLC_NSEXO", descricaoDe(dataSet.FindField(QStringLiteral("NSEXO")), DescricaoTipoSexo));
    definir("CLC_NTIPOPESSOA", descricaoDe(dataSet.FindField(QStringLiteral("NTIPOPESSOA")), DescricaoTipoPessoa));
    definir("CLC_NTIPOENDERECO",
            descricaoDe(dataSet.FindField(QStringLiteral("NTIPOENDERECO")), DescricaoTipoLogradouro));
}

} // namespace

// These names must match the ones preencherCalculados writes to, or the columns stay empty.
const TCamposCalculados TCadastroEntidade::CamposCalculados{
    {QStringLiteral("CLC_NSEXO"), tdpString, 10},
    {QStringLiteral("CLC_NTIPOPESSOA"), tdpString, 10},
    {QStringLiteral("CLC_NTIPOENDERECO"), tdpString, 40},
};

TCadastroEntidade::TCadastroEntidade(int aChaveEntidade) : TTransacaoBanco(QStringLiteral("TENTIDADES"), aChaveEntidade)
{
    // Indexes 2, 3 and 19 hold enumeration ordinals that the accessors cast directly, so
    // reordering those enumerations would change the meaning of stored rows.
    ObterCampos(QStringLiteral(
        "0=CHAVE, 1=TDESCRICAO, 2=NTIPOPESSOA, 3=NSEXO, 4=TCPF_CNPJ, 5=TRG_IE, 6=DDATANASCIMENTO, 7=LBLOQUEADO, "
        "8=TEMAIL, 9=TTELEFONE, 10=TNUMERO_PIS, 11=TNUMERO_CTPS, 12=TSERIE_CTPS, 13=DDATA_ADMISSAO_FUNCIONARIO, "
        "14=NCHCARGO_FUNCIONARIO, 15=NCHCOND_PAG_PADRAO_PAGAR, 16=NCHCOND_PAG_PADRAO_RECEBER, 17=TSITE, "
        "18=TNOMEFANTASIA, 19=NTIPOENTIDADE_CADASTRO"));
}

QStringList TCadastroEntidade::TiposLogradouro() { return DescricoesDosOrdinais(DescricaoTipoLogradouro); }
QStringList TCadastroEntidade::TiposEndereco() { return DescricoesDosOrdinais(DescricaoTipoEndereco); }
QStringList TCadastroEntidade::TiposSexo() { return DescricoesDosOrdinais(DescricaoTipoSexo); }
QStringList TCadastroEntidade::TiposPessoa() { return DescricoesDosOrdinais(DescricaoTipoPessoa); }

// An empty set gives an empty text.
QString TCadastroEntidade::TextoTiposEntidades(TTiposEntidades aTipos)
{
    QStringList ordinais;
    // Walks the enumeration by number, so the kinds must stay contiguous between these two ends;
    // one added after teAutonomos would be left out until the bound is moved. The ordinals come
    // out in ascending order.
    for (int t = teCliente; t <= teAutonomos; ++t) {
        if (aTipos.contem(static_cast<TTipoEntidade>(t)))
            ordinais.append(QString::number(t));
    }
    return ordinais.join(QStringLiteral(", "));
}

QString TCadastroEntidade::ParametroFiltroEntidades(TTiposEntidades aTipos)
{
    // Uses the same test as LegendaFiltroEntidades, so the parameter sent and the caption shown
    // describe the same filter. A mixed set of customers and employees gets NAO_DEMITIDOS.
    return ehPesquisaFuncionarios(aTipos) ? QStringLiteral("NAO_DEMITIDOS") : QStringLiteral("DESBLOQUEADO");
}

QString TCadastroEntidade::LegendaFiltroEntidades(TTiposEntidades aTipos)
{
    return ehPesquisaFuncionarios(aTipos) ? QStringLiteral("Não exibir demitidos") : QStringLiteral("Apenas desbloqueados");
}

TMatrizInteiro TCadastroEntidade::PesquisarEntidade(TOrvikClientDataSet *aDataSet, TTiposEntidades aTipos)
{
    TDefinicaoPesquisa d;
    d.AClasse_MetodoPesquisa = QStringLiteral("TBD_CadastroEntidade.SQLPesquisa");
    // The set travels as one string parameter, for example "0, 3", not as one parameter per kind.
    d.AParametros = {AddParamStr(QStringLiteral("ENTIDADES"), TextoTiposEntidades(aTipos))};
    d.AClientDataSet = aDataSet;
    // The eighteen columns pair by position with the eighteen captions below; adding or moving one
    // here requires the same change there. The prefixes tell apart the four TDESCRICAO columns of
    // person, district, city and country.
    d.ACamposPesquisa = {QStringLiteral("ENT.CHAVE"),       QStringLiteral("ENT.TDESCRICAO"),
                         QStringLiteral("ENT.NTIPOPESSOA"), QStringLiteral("ENT.NSEXO"),
                         QStringLiteral("ENT.TCPF_CNPJ"),   QStringLiteral("ENT.TRG_IE"),
                         QStringLiteral("EE.TCEP"),         QStringLiteral("EE.NTIPO_LOGRADOURO"),
                         QStringLiteral("EE.TLOGRADOURO"),  QStringLiteral("EE.TNUMERO"),
                         QStringLiteral("EE.TCOMPLEMENTO"), QStringLiteral("B.TDESCRICAO"),
                         QStringLiteral("C.TDESCRICAO"),    QStringLiteral("E.TSIGLA"),
                         QStringLiteral("P.TDESCRICAO"),    QStringLiteral("ENT.DDATANASCIMENTO"),
                         QStringLiteral("ENT.TEMAIL"),      QStringLiteral("ENT.TTELEFONE")};
    d.ALegendaCamposPesquisas = {QStringLiteral("Código"),   QStringLiteral("Descrição"),
                                 QStringLiteral("Tipo pessoa"), QStringLiteral("Sexo"),
                                 QStringLiteral("CPF/CNPJ"), QStringLiteral("RG/IE"),
                                 QStringLiteral("CEP"),      QStringLiteral("Tipo de endereço"),
                                 QStringLiteral("Endereço"), QStringLiteral("Nº"),
                                 QStringLiteral("Complemento"), QStringLiteral("Bairro"),
                                 QStringLiteral("Cidade"),   QStringLiteral("Estado"),
                                 QStringLiteral("País"),     QStringLiteral("Data de nascimento"),
                                 QStringLiteral("E-mail"),   QStringLiteral("Telefone")};
    d.ANomeParametroFiltro = ParametroFiltroEntidades(aTipos);
    d.ALegendaFiltro = LegendaFiltroEntidades(aTipos);
    // The column definitions and the callback that fills them go together: without the callback
    // the columns would have no text.
    d.ACamposCalculados = CamposCalculados;
    d.AMetodoCamposCalculados = preencherCalculados;
    // Must be the same alias that prefixes the person's own columns in the list above.
    d.AAliasTabela = QStringLiteral("ENT");
    return TPesquisa::TelaPesquisa(d);
}

TRelacionamentoEntidades::TRelacionamentoEntidades(int aChaveRelacionamento)
    : TTransacaoBanco(QStringLiteral("TRELACOESENTIDADES"), aChaveRelacionamento)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHENTIDADE, 2=NTIPOENTIDADE"));
}

// The result can go straight to the constructor: an existing key opens that link, while 0 starts a
// new one.
int TRelacionamentoEntidades::LocalizarRelacaoEntidade(int aChaveEntidade, TTipoEntidade tipoEntidade)
{
    return MetodoToInt(QStringLiteral("TBD_RelacionamentoEntidades.SQLChaveRelacaoEntidade"),
                       {AddParamInt(QStringLiteral("CHAVE_ENTIDADE"), aChaveEntidade),
                        AddParamInt(QStringLiteral("TIPO_ENTIDADE"), tipoEntidade)});
}
