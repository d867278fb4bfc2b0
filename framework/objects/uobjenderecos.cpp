/*
 * Maps the four place tables to record objects and finds their keys by running named query
 * methods. The lookups depend on each other from the top down: a state's key is needed to find a
 * city, and a city's key to find a district.
 */
#include "uobjenderecos.h"

#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"

namespace {
TDataPacket listaCompleta(const QString &AClasse_Metodo)
{
    // The query object is a temporary that lives only until this statement ends, so the packet is
    // taken from it in the same expression.
    return MetodoConsulta(AClasse_Metodo)->CDS()->Data();
}
}

TBairros::TBairros(int AChaveBairro) : TTransacaoBanco(QStringLiteral("TBAIRROS"), AChaveBairro)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=NCHCIDADE"));
}

int TBairros::LocalizarChaveBairro(int AChaveCidade, const QString &ABairro)
{
    // The city key narrows the search, because two cities can have districts of the same name.
    return MetodoToInt(QStringLiteral("TBD_Bairros.SQLLocalizarBairro"),
                       {AddParamInt(QStringLiteral("CHAVE_CIDADE"), AChaveCidade),
                        AddParamStr(QStringLiteral("BAIRRO"), ABairro)});
}

TCidades::TCidades(int AChaveCidade) : TTransacaoBanco(QStringLiteral("TCIDADES"), AChaveCidade)
{
    // Indexes shared with the accessors: the toll is read as a floating-point number at 4 and the
    // flag as a boolean at 5.
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=NCHESTADO, 3=TCODIGOIBGE, 4=NVALOR_PEDAGIO, "
                               "5=LTAXI_ACEITA_BANDEIRAI"));
}

int TCidades::LocalizarChaveCidade(int AChaveEstado, const QString &ACidade)
{
    return MetodoToInt(QStringLiteral("TBD_Cidades.SQLLocalizarCidade"),
                       {AddParamInt(QStringLiteral("CHAVE_ESTADO"), AChaveEstado),
                        AddParamStr(QStringLiteral("CIDADE"), ACidade)});
}

TMatrizInteiro TCidades::PesquisarCidades(TOrvikClientDataSet *AReceptor)
{
    // The aliases are needed because cities and states both have a TDESCRICAO column.
    return TPesquisa::TelaPesquisa(QStringLiteral("TBD_Cidades.SQLPesquisa"), {}, AReceptor,
                                   {QStringLiteral("C.CHAVE"), QStringLiteral("C.TDESCRICAO"), QStringLiteral("E.TSIGLA")},
                                   {QStringLiteral("Código"), QStringLiteral("Cidade"), QStringLiteral("UF")});
}

TDataPacket TCidades::CriarListaCidadeTemp()
{
    return listaCompleta(QStringLiteral("TBD_Cidades.SQLCadastro"));
}

TEstados::TEstados(int AChaveEstado) : TTransacaoBanco(QStringLiteral("TESTADOS"), AChaveEstado)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=NCHPAIS, 3=TSIGLA"));
}

int TEstados::LocalizarChaveEstado(const QString &ASigla)
{
    // Searches by abbreviation alone; no country key takes part, unlike the parent keys of cities
    // and districts.
    return MetodoToInt(QStringLiteral("TBD_Estados.SQLLocalizarEstado"), {AddParamStr(QStringLiteral("SIGLA"), ASigla)});
}

TDataPacket TEstados::CriarListaUFTemp()
{
    return listaCompleta(QStringLiteral("TBD_Estados.SQLCadastro"));
}

TPaises::TPaises(int AChavePais) : TTransacaoBanco(QStringLiteral("TPAISES"), AChavePais)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=TCODIGOBACEN"));
}

int TPaises::LocalizarChaveBrasil()
{
    return MetodoToInt(QStringLiteral("TBD_Paises.SQLLocalizarBrasil"));
}
