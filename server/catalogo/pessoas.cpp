#include "pessoas.h"

#include "areacatalogo.h"
#include "financeiro.h"
#include "sqlrelatorios.h"

#include <iterator>

// People and companies that the system deals with (customers, suppliers,
// salespeople, employees...), their kinds and their addresses. Every area
// picks people in its forms, so any session reads them; writing needs the
// matching right of one of the people registries.

using namespace Declarar;

namespace {

// The people registries and their permission keys, by kind ordinal
// (customer, supplier, salesperson, employee, manufacturer, partner,
// self-employed).
struct RegistroPessoas
{
    const char *tabela;
    const char *radical;
};

const RegistroPessoas registros[] = {
    {"TPERMISSOES_CADASTROS", "LCLIENTES"}, {"TPERMISSOES_CADASTROS", "LFORNEC"},
    {"TPERMISSOES_CADASTROS", "LVENDEDORES"}, {"TPERMISSOES_FUNCIONARIOS", "LFUNC"},
    {"TPERMISSOES_CADASTROS", "LFABRIC"}, {"TPERMISSOES_CADASTROS", "LSOCIO"},
    {"TPERMISSOES_CADASTROS", "LAUTONOMO"},
};

Direito doRegistro(const RegistroPessoas &r, const char *acao)
{
    return Direito::permissao(r.tabela, (QByteArray(r.radical) + '_' + acao).constData());
}

// The key of `acao` ("CADASTRAR") in any people registry.
Direito emAlgumRegistro(const char *acao)
{
    Direito d;
    for (const RegistroPessoas &r : registros)
        d = d | doRegistro(r, acao);
    return d;
}

DireitosTabela pessoas()
{
    return {Direito::sessao(), emAlgumRegistro("CADASTRAR"), emAlgumRegistro("ALTERAR"), emAlgumRegistro("EXCLUIR")};
}

// The keys of the registry of one kind; a kind no registry has (a row
// written by hand) is left to Master.
DireitosTabela doTipoDePessoa(qint64 tipo)
{
    if (tipo < 0 || tipo >= qint64(std::size(registros)))
        return DireitosTabela::todas(Direito::somenteMaster());
    return DireitosTabela::formulario(registros[tipo].tabela, registros[tipo].radical);
}

// The addresses of one person. Street and address kinds are enumerations
// here, so the search reads the client's expressions over their text
// tables as the texts of those enumerations. The catalogue search passes
// no table alias, so a filter that never holds names the key bare.
Consulta enderecosDaPessoa()
{
    const QString tipoEndereco = QStringLiteral(
        "(CASE EE.NTIPO_ENDERECO WHEN 0 THEN 'Nenhum' WHEN 1 THEN 'Residencial' WHEN 2 THEN 'Comercial' "
        "WHEN 3 THEN 'Cobranca' WHEN 4 THEN 'Entrega' WHEN 5 THEN 'Origem de Viagens' "
        "WHEN 6 THEN 'Destino de Viagens' END)");
    const QString logradouro =
        SqlRelatorios::logradouro(QStringLiteral("EE.NTIPO_LOGRADOURO"), QStringLiteral("EE.TLOGRADOURO"));
    Consulta c = consulta(
        "TBD_EnderecosEntidades.SQLPesquisa", "TENDERECOSENTIDADES",
        QStringLiteral("SELECT EE.CHAVE, %1 AS TIPO_ENDERECO, %2 AS LOGRADOURO, EE.TNUMERO, EE.TCOMPLEMENTO, "
                       "B.TDESCRICAO AS BAIRRO, C.TDESCRICAO AS CIDADE, E.TSIGLA AS ESTADO, P.TDESCRICAO AS PAIS, "
                       "EE.TCEP, EE.TENDERECO_MAPA, EE.NVALOR_DESTINO_VIAGEM FROM TENDERECOSENTIDADES EE "
                       "LEFT JOIN TBAIRROS B ON B.CHAVE = EE.NCHBAIRRO LEFT JOIN TCIDADES C ON C.CHAVE = EE.NCHCIDADE "
                       "LEFT JOIN TESTADOS E ON E.CHAVE = EE.NCHESTADO LEFT JOIN TPAISES P ON P.CHAVE = EE.NCHPAIS "
                       "WHERE EE.NCHENTIDADE = :ENTIDADE AND {PESQUISA} ORDER BY EE.CHAVE")
            .arg(tipoEndereco, logradouro),
        Direito::daTabela(Operacao::Ver),
        QStringLiteral("EE.CHAVE, TE.TDESCRICAO, TL.TDESCRICAO || ' ' || EE.TLOGRADOURO, EE.TNUMERO, "
                       "EE.TCOMPLEMENTO, B.TDESCRICAO, C.TDESCRICAO, E.TSIGLA, P.TDESCRICAO, EE.TCEP, "
                       "EE.TENDERECO_MAPA, EE.NVALOR_DESTINO_VIAGEM"));
    for (ExpressaoPesquisa &e : c.pesquisa) {
        if (e.cliente == u"TE.TDESCRICAO")
            e.sql = tipoEndereco;
        else if (e.cliente.startsWith(u"TL.TDESCRICAO"))
            e.sql = logradouro;
    }
    c.pesquisa.append({QStringLiteral("CHAVE"), QStringLiteral("EE.CHAVE")});
    return SqlRelatorios::comColunas(c, {texto("TIPO_ENDERECO", 20), texto("LOGRADOURO", 120), texto("BAIRRO", 100),
                                         texto("CIDADE", 100), texto("ESTADO", 2), texto("PAIS", 100)});
}

AreaCatalogo declararPessoas()
{
    AreaCatalogo a;
    Tabela entidades =
        tabela("TENTIDADES",
               {texto("TDESCRICAO", 100), inteiro("NTIPOPESSOA"), inteiro("NSEXO"), texto("TCPF_CNPJ", 18),
                texto("TRG_IE", 20), data("DDATANASCIMENTO"), logico("LBLOQUEADO"), texto("TEMAIL", 100),
                texto("TTELEFONE", 20), texto("TNUMERO_PIS", 20), texto("TNUMERO_CTPS", 20), texto("TSERIE_CTPS", 10),
                data("DDATA_ADMISSAO_FUNCIONARIO"), data("DDATA_DEMISSAO_FUNCIONARIO"), inteiro("NCHCARGO_FUNCIONARIO"),
                inteiro("NCHCOND_PAG_PADRAO_PAGAR"), inteiro("NCHCOND_PAG_PADRAO_RECEBER"), texto("TSITE", 100),
                texto("TNOMEFANTASIA", 100), inteiro("NTIPOENTIDADE_CADASTRO"), memo("MOBSERVACAO"),
                texto("TORGAO_EXPEDIDOR", 20), data("DDATA_EXPEDICAO_RG"), texto("TNACIONALIDADE", 60),
                texto("TNATURALIDADE", 60), referencia("NCHPROFISSAO", "TPROFISSOES_ENTIDADES"),
                referencia("NCHCOMO_CONHECEU_EMPRESA", "TCOMO_CONHECEU_EMPRESA"),
                referencia("NCHESTADO_CTPS", "TESTADOS"), referencia("NCHHORARIO_TRABALHO", "THORARIOS_TRABALHO"),
                logico("LFUNCIONARIO_DEMITIDO"), texto("TCNPJ_AUTONOMO", 18), inteiro("NPONTOS_CNH_INICIAL"),
                referencia("NCHTABELA_PRECO", "TTABELAS_PRECOS"), referencia("NCHGRUPO_CONTA_DEBITO", "TGRUPOCONTA"),
                referencia("NCHGRUPO_CONTA_CREDITO", "TGRUPOCONTA"), referencia("NCHBANCO", "TBANCOS"),
                texto("TAGENCIA_CONTA", 20), texto("TCONTA_CORRENTE", 20), texto("TCOD_OPERACAO_CONTA", 10),
                texto("TNOME_TITULAR_CONTA", 100), texto("TDOCUMENTO_TITULAR_CONTA", 18)},
               pessoas());
    // A person is changed, deleted or given rows (addresses, contacts,
    // kinds...) only with the keys of the registry of each of its kinds.
    entidades.porCategoria = {
        QStringLiteral("SELECT NTIPOENTIDADE FROM TRELACOESENTIDADES WHERE NCHENTIDADE = :CHAVE"), doTipoDePessoa};
    // The lists of a kind of person in the order of their names.
    entidades.indices = {QStringLiteral("TDESCRICAO, CHAVE")};
    // Searched by a part of the name or of the CPF or CNPJ.
    entidades.indicesTexto = {QStringLiteral("TDESCRICAO"), QStringLiteral("TCPF_CNPJ")};
    // The registry of a kind lists its people from here.
    Tabela relacoes =
        tabela("TRELACOESENTIDADES", {dependente("NCHENTIDADE", "TENTIDADES"), inteiro("NTIPOENTIDADE")}, pessoas());
    relacoes.indices = {QStringLiteral("NTIPOENTIDADE, NCHENTIDADE")};
    a.tabelas = {
        entidades,
        relacoes,
        tabela("TENDERECOSENTIDADES",
               {dependente("NCHENTIDADE", "TENTIDADES"), inteiro("NTIPO_ENDERECO"), inteiro("NTIPO_LOGRADOURO"),
                texto("TLOGRADOURO", 100), texto("TNUMERO", 10), texto("TCOMPLEMENTO", 60),
                referencia("NCHBAIRRO", "TBAIRROS"), referencia("NCHCIDADE", "TCIDADES"),
                referencia("NCHESTADO", "TESTADOS"), referencia("NCHPAIS", "TPAISES"), texto("TCEP", 9),
                texto("TENDERECO_MAPA", 255), real("NVALOR_DESTINO_VIAGEM"), logico("LENDERECO_ESTRANGEIRO"),
                referencia("NCHCONTATO", "TCONTATOS")},
               pessoas()),
    };
    a.classes = {{QStringLiteral("TBD_CadastroEntidade"), QStringLiteral("TENTIDADES")},
                 {QStringLiteral("TBD_RelacionamentoEntidades"), QStringLiteral("TRELACOESENTIDADES")},
                 {QStringLiteral("TBD_EnderecosEntidades"), QStringLiteral("TENDERECOSENTIDADES")}};
    const Direito ver = Direito::daTabela(Operacao::Ver);
    a.consultas = {
        // Physical or legal person, by their ordinals.
        SqlRelatorios::listaFixa("TBD_CadastroEntidade.SQLListaTipoPessoa", "TENTIDADES",
                                 SqlRelatorios::ordinais(DescricaoTipoPessoa)),
        // The people of one kind (ENTIDADE, its ordinal), or the one person
        // of CHAVE whatever its kinds. Two branches, not one OR: a condition
        // that ORs the key with a condition no index serves reads the whole
        // table for a single person.
        consulta("TBD_CadastroEntidade.SQLCadastro", "TENTIDADES",
                 QStringLiteral("SELECT {COLUNAS} FROM TENTIDADES WHERE COALESCE(:CHAVE, 0) <> 0 AND CHAVE = :CHAVE "
                                "UNION ALL SELECT {COLUNAS} FROM TENTIDADES WHERE COALESCE(:CHAVE, 0) = 0 "
                                "AND CHAVE IN (SELECT R.NCHENTIDADE FROM TRELACOESENTIDADES R "
                                "WHERE R.NTIPOENTIDADE = :ENTIDADE) ORDER BY CHAVE"),
                 ver),
        // The addresses of one person, or the one address of CHAVE.
        ConsultasPessoas::daPessoa("TBD_EnderecosEntidades.SQLCadastro", "TENDERECOSENTIDADES"),
        // The one-off commissions registry names its people too.
        consulta("TBD_CadastroEntidade.SQLDescricao", "TENTIDADES",
                 QStringLiteral("SELECT TDESCRICAO FROM TENTIDADES WHERE CHAVE = :CHAVE"),
                 ver | DireitosFinanceiro::permissao("LCOMISSAO_AVULSA_ACESSAR")),
        // Kind 6 is the self-employed worker.
        consulta("TBD_CadastroEntidade.SQLEAutonomo", "TENTIDADES",
                 QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM TRELACOESENTIDADES WHERE NCHENTIDADE = "
                                ":ENTIDADE AND NTIPOENTIDADE = 6) THEN 1 ELSE 0 END AS LAUTONOMO"),
                 ver),
        // ENTIDADES is a list of kind ordinals such as "0, 3": it is matched
        // as a bound text, never spliced into the statement.
        consulta("TBD_CadastroEntidade.SQLPesquisa", "TENTIDADES",
                 QStringLiteral(
                     "SELECT ENT.CHAVE, ENT.TDESCRICAO, ENT.NTIPOPESSOA, ENT.NSEXO, ENT.TCPF_CNPJ, ENT.TRG_IE, "
                     "EE.TCEP, EE.NTIPO_LOGRADOURO AS NTIPOENDERECO, EE.TLOGRADOURO, EE.TNUMERO, EE.TCOMPLEMENTO, "
                     "B.TDESCRICAO AS TBAIRRO, C.TDESCRICAO AS TCIDADE, E.TSIGLA AS TESTADO, P.TDESCRICAO AS TPAIS, "
                     "ENT.DDATANASCIMENTO, ENT.TEMAIL, ENT.TTELEFONE "
                     "FROM TENTIDADES ENT "
                     "LEFT JOIN TENDERECOSENTIDADES EE ON EE.CHAVE = (SELECT MIN(X.CHAVE) FROM TENDERECOSENTIDADES X "
                     "WHERE X.NCHENTIDADE = ENT.CHAVE) "
                     "LEFT JOIN TBAIRROS B ON B.CHAVE = EE.NCHBAIRRO LEFT JOIN TCIDADES C ON C.CHAVE = EE.NCHCIDADE "
                     "LEFT JOIN TESTADOS E ON E.CHAVE = EE.NCHESTADO LEFT JOIN TPAISES P ON P.CHAVE = EE.NCHPAIS "
                     "WHERE (COALESCE(:ENTIDADES, '') = '' OR EXISTS (SELECT 1 FROM TRELACOESENTIDADES R "
                     "WHERE R.NCHENTIDADE = ENT.CHAVE AND (',' || REPLACE(:ENTIDADES, ' ', '') || ',') LIKE "
                     "('%,' || CAST(R.NTIPOENTIDADE AS VARCHAR(4)) || ',%'))) "
                     "AND (COALESCE(:DESBLOQUEADO, 0) = 0 OR COALESCE(ENT.LBLOQUEADO, 0) = 0) "
                     "AND (COALESCE(:NAO_DEMITIDOS, 0) = 0 OR ENT.DDATA_DEMISSAO_FUNCIONARIO IS NULL) "
                     "AND {PESQUISA} ORDER BY ENT.CHAVE"),
                 ver,
                 QStringLiteral("ENT.CHAVE, ENT.TDESCRICAO, ENT.NTIPOPESSOA, ENT.NSEXO, ENT.TCPF_CNPJ, ENT.TRG_IE, "
                                "EE.TCEP, EE.NTIPO_LOGRADOURO, EE.TLOGRADOURO, EE.TNUMERO, EE.TCOMPLEMENTO, "
                                "B.TDESCRICAO, C.TDESCRICAO, E.TSIGLA, P.TDESCRICAO, ENT.DDATANASCIMENTO, "
                                "ENT.TEMAIL, ENT.TTELEFONE")),
        consulta("TBD_CadastroEntidade.SQLListaEntidades", "TENTIDADES",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, NTIPOPESSOA, NSEXO, TCPF_CNPJ, TRG_IE, DDATANASCIMENTO, "
                                "LBLOQUEADO, TEMAIL, TTELEFONE, TNUMERO_PIS, TNUMERO_CTPS, TSERIE_CTPS, "
                                "DDATA_ADMISSAO_FUNCIONARIO, NCHCARGO_FUNCIONARIO, NCHCOND_PAG_PADRAO_PAGAR, "
                                "NCHCOND_PAG_PADRAO_RECEBER, TSITE, TNOMEFANTASIA, NTIPOENTIDADE_CADASTRO "
                                "FROM TENTIDADES ORDER BY CHAVE"),
                 ver),
        enderecosDaPessoa(),
        // Kind 1 is the supplier.
        SqlRelatorios::comColunas(consulta("TBD_CadastroEntidade.SQLListaFornecedores", "TENTIDADES",
                            QStringLiteral("SELECT DISTINCT E.CHAVE, E.TDESCRICAO AS DESCRICAO "
                                           "FROM TRELACOESENTIDADES R CROSS JOIN TENTIDADES E "
                                           "WHERE R.NTIPOENTIDADE = 1 AND E.CHAVE = R.NCHENTIDADE "
                                           "ORDER BY E.TDESCRICAO, E.CHAVE"),
                            ver),
                   {texto("DESCRICAO", 100)}),
        consulta("TBD_RelacionamentoEntidades.SQLChaveRelacaoEntidade", "TRELACOESENTIDADES",
                 QStringLiteral("SELECT CHAVE FROM TRELACOESENTIDADES WHERE NCHENTIDADE = :CHAVE_ENTIDADE "
                                "AND NTIPOENTIDADE = :TIPO_ENTIDADE"),
                 ver),

    };
    return a;
}

const AreaCatalogo::Registro registro("pessoas", declararPessoas);

} // namespace

Consulta ConsultasPessoas::daPessoa(const char *nome, const char *tabela)
{
    return consulta(nome, tabela,
                    QStringLiteral("SELECT {COLUNAS} FROM %1 WHERE COALESCE(:CHAVE, 0) <> 0 AND CHAVE = :CHAVE "
                                   "UNION ALL SELECT {COLUNAS} FROM %1 WHERE COALESCE(:CHAVE, 0) = 0 "
                                   "AND NCHENTIDADE = :ENTIDADE ORDER BY CHAVE")
                        .arg(QLatin1String(tabela)),
                    Direito::daTabela(Operacao::Ver));
}

Direito DireitosPessoas::escreverEndereco()
{
    return emAlgumRegistro("CADASTRAR") | emAlgumRegistro("ALTERAR");
}

Direito DireitosPessoas::verPessoas()
{
    return emAlgumRegistro("ACESSAR");
}

Direito DireitosPessoas::doTipo(int tipo, const char *acao)
{
    if (tipo < 0 || tipo >= int(std::size(registros)))
        return Direito::ninguem();
    return doRegistro(registros[tipo], acao);
}
