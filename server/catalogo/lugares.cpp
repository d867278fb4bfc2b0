#include "areacatalogo.h"
#include "pessoas.h"
#include "sqlrelatorios.h"

// Countries, states, cities and districts. Every address of the system
// names them, so any session reads them. The postal-code lookup creates the
// places an address needs, so whoever may write the address of a person or
// a company may add them; changing or deleting one is the registry's.

using namespace Declarar;

namespace {

DireitosTabela lugar(const char *coluna)
{
    const Direito registro = Direito::permissao("TPERMISSOES_CADASTROS", coluna);
    const Direito endereco = DireitosPessoas::escreverEndereco()
                             | Direito::permissao("TPERMISSOES_CADASTROS", "LEMPRESAS_ACESSAR");
    return {Direito::sessao(), registro | endereco, registro, registro};
}

// A city's country and a district's state and country may be missing from
// rows written before those columns (and by the postal-code lookup, which
// names only the state or the city): they are read from the place above.
Consulta cadastroCidades()
{
    return consulta("TBD_Cidades.SQLCadastro", "TCIDADES",
                    QStringLiteral("SELECT C.CHAVE, C.TDESCRICAO, C.TCODIGOIBGE, C.NCHESTADO, C.NVALOR_PEDAGIO, "
                                   "C.LVIAGENS_APENAS_VALOR_FIXO, C.LVIAGENS_CONS_VALOR_PEDAGIO, C.LTAXI_ACEITA_BANDEIRAI, "
                                   "C.LVIAGENS_IMPEDIR_DESCONTO, C.NVALOR_MINIMO_CONCESSAO_DESC, "
                                   "COALESCE(C.NCHPAIS, E.NCHPAIS) AS NCHPAIS FROM TCIDADES C "
                                   "LEFT JOIN TESTADOS E ON E.CHAVE = C.NCHESTADO "
                                   "WHERE C.CHAVE = COALESCE(:CHAVE, C.CHAVE) ORDER BY C.CHAVE"),
                    Direito::daTabela(Operacao::Ver));
}

Consulta cadastroBairros()
{
    return consulta("TBD_Bairros.SQLCadastro", "TBAIRROS",
                    QStringLiteral("SELECT B.CHAVE, B.TDESCRICAO, B.NCHCIDADE, "
                                   "COALESCE(B.NCHPAIS, C.NCHPAIS, E.NCHPAIS) AS NCHPAIS, "
                                   "COALESCE(B.NCHESTADO, C.NCHESTADO) AS NCHESTADO FROM TBAIRROS B "
                                   "LEFT JOIN TCIDADES C ON C.CHAVE = B.NCHCIDADE "
                                   "LEFT JOIN TESTADOS E ON E.CHAVE = COALESCE(B.NCHESTADO, C.NCHESTADO) "
                                   "WHERE B.CHAVE = COALESCE(:CHAVE, B.CHAVE) ORDER BY B.CHAVE"),
                    Direito::daTabela(Operacao::Ver));
}

Consulta lista(const char *nome, const char *tabela, const QString &sql)
{
    return SqlRelatorios::comColunas(consulta(nome, tabela, sql, Direito::daTabela(Operacao::Ver)),
                                     {inteiro("IINDICE_ITEM")});
}

// The catalogue search passes no table alias, so a filter that never holds
// names the key bare.
Consulta pesquisaCidades()
{
    Consulta c = consulta("TBD_Cidades.SQLPesquisa", "TCIDADES",
                          QStringLiteral("SELECT C.CHAVE, C.TDESCRICAO, E.TSIGLA FROM TCIDADES C LEFT JOIN TESTADOS E "
                                         "ON E.CHAVE = C.NCHESTADO WHERE {PESQUISA} ORDER BY C.TDESCRICAO"),
                          Direito::daTabela(Operacao::Ver), QStringLiteral("C.CHAVE, C.TDESCRICAO, E.TSIGLA"));
    c.pesquisa.append({QStringLiteral("CHAVE"), QStringLiteral("C.CHAVE")});
    return c;
}

AreaCatalogo declararLugares()
{
    AreaCatalogo a;
    a.tabelas = {
        tabela("TPAISES", {texto("TDESCRICAO", 60), texto("TSIGLA", 3), texto("TCODIGOBACEN", 10)},
               lugar("LPAISES_CADASTRO")),
        tabela("TESTADOS",
               {texto("TDESCRICAO", 60), texto("TSIGLA", 2), texto("TCODIGOIBGE", 10), referencia("NCHPAIS", "TPAISES")},
               lugar("LESTADOS_CADASTRO")),
        tabela("TCIDADES",
               {texto("TDESCRICAO", 60), texto("TCODIGOIBGE", 10), referencia("NCHESTADO", "TESTADOS"),
                real("NVALOR_PEDAGIO"), logico("LVIAGENS_APENAS_VALOR_FIXO"), logico("LVIAGENS_CONS_VALOR_PEDAGIO"),
                logico("LTAXI_ACEITA_BANDEIRAI"), logico("LVIAGENS_IMPEDIR_DESCONTO"),
                real("NVALOR_MINIMO_CONCESSAO_DESC"), referencia("NCHPAIS", "TPAISES")},
               lugar("LCIDADES_CADASTRO")),
        // A district keeps its state and country, which narrow the choice of
        // its city.
        tabela("TBAIRROS",
               {texto("TDESCRICAO", 60), referencia("NCHCIDADE", "TCIDADES"), referencia("NCHPAIS", "TPAISES"),
                referencia("NCHESTADO", "TESTADOS")},
               lugar("LBAIRROS_CADASTRO")),
    };
    a.classes = {{QStringLiteral("TBD_Paises"), QStringLiteral("TPAISES")},
                 {QStringLiteral("TBD_Estados"), QStringLiteral("TESTADOS")},
                 {QStringLiteral("TBD_Cidades"), QStringLiteral("TCIDADES")},
                 {QStringLiteral("TBD_Bairros"), QStringLiteral("TBAIRROS")}};
    const Direito ver = Direito::daTabela(Operacao::Ver);
    // Names are found whatever their letter case: the postal-code service
    // and the users do not write them alike.
    a.consultas = {
        cadastro("TBD_Paises", "TPAISES"),
        cadastro("TBD_Estados", "TESTADOS"),
        cadastroCidades(),
        cadastroBairros(),
        // The lookups of the place forms: each level narrowed by the one
        // above (no row for an empty parameter). Each key is answered as
        // CHAVE and as IINDICE_ITEM, the key column of other forms' lists.
        lista("TBD_Paises.SQLListaPaises", "TPAISES",
              QStringLiteral("SELECT CHAVE, CHAVE AS IINDICE_ITEM, TDESCRICAO, TCODIGOBACEN FROM TPAISES "
                             "ORDER BY TDESCRICAO, CHAVE")),
        lista("TBD_Estados.SQLListaEstados", "TESTADOS",
              QStringLiteral("SELECT CHAVE, CHAVE AS IINDICE_ITEM, TDESCRICAO, TSIGLA FROM TESTADOS "
                             "WHERE NCHPAIS = :PAIS ORDER BY TSIGLA, CHAVE")),
        lista("TBD_Cidades.SQLListaCidades", "TCIDADES",
              QStringLiteral("SELECT CHAVE, CHAVE AS IINDICE_ITEM, TDESCRICAO, TCODIGOIBGE FROM TCIDADES "
                             "WHERE NCHESTADO = :ESTADO ORDER BY TDESCRICAO, CHAVE")),
        lista("TBD_Bairros.SQLListaBairros", "TBAIRROS",
              QStringLiteral("SELECT CHAVE, CHAVE AS IINDICE_ITEM, TDESCRICAO FROM TBAIRROS WHERE NCHCIDADE = :CIDADE "
                             "ORDER BY TDESCRICAO, CHAVE")),
        // The street types of an address, by their ordinals.
        SqlRelatorios::listaFixa("TBD_Bairros.SQLTiposLogradouro", "TBAIRROS",
                                 SqlRelatorios::ordinais(DescricaoTipoLogradouro)),
        consulta("TBD_Bairros.SQLDescricaoBairro", "TBAIRROS",
                 QStringLiteral("SELECT TDESCRICAO FROM TBAIRROS WHERE CHAVE = :CHAVE"), ver),
        consulta("TBD_Bairros.SQLPesquisa", "TBAIRROS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TBAIRROS WHERE {PESQUISA} ORDER BY TDESCRICAO"), ver,
                 QStringLiteral("CHAVE, TDESCRICAO")),
        consulta("TBD_Bairros.SQLLocalizarBairro", "TBAIRROS",
                 QStringLiteral("SELECT CHAVE FROM TBAIRROS WHERE NCHCIDADE = :CHAVE_CIDADE "
                                "AND UPPER(TDESCRICAO) = UPPER(:BAIRRO) ORDER BY CHAVE"),
                 ver),
        consulta("TBD_Cidades.SQLLocalizarCidade", "TCIDADES",
                 QStringLiteral("SELECT CHAVE FROM TCIDADES WHERE NCHESTADO = :CHAVE_ESTADO "
                                "AND UPPER(TDESCRICAO) = UPPER(:CIDADE) ORDER BY CHAVE"),
                 ver),
        pesquisaCidades(),
        consulta("TBD_Estados.SQLLocalizarEstado", "TESTADOS",
                 QStringLiteral("SELECT CHAVE FROM TESTADOS WHERE UPPER(TSIGLA) = UPPER(:SIGLA) ORDER BY CHAVE"), ver),
        consulta("TBD_Estados.SQLSiglaUF", "TESTADOS",
                 QStringLiteral("SELECT TSIGLA FROM TESTADOS WHERE CHAVE = :CHAVE"), ver),
        consulta("TBD_Paises.SQLLocalizarBrasil", "TPAISES",
                 QStringLiteral("SELECT CHAVE FROM TPAISES WHERE UPPER(TDESCRICAO) = 'BRASIL' ORDER BY CHAVE"), ver),
    };
    return a;
}

const AreaCatalogo::Registro registro("lugares", declararLugares);

} // namespace
