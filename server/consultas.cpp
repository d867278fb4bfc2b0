/*
 * Builds two tables that tie the names a client uses to the database: class name to table, and
 * query name to SQL text, main table and searchable expressions. Two constant arrays of areas feed
 * both, so one array row yields a class and a query, while the remaining entries are written out
 * by hand. Queries meant for searching hold a {PESQUISA} mark where the filter goes and list the
 * expressions that filter may use. Nothing here runs SQL: what the caller supplies appears as a
 * named parameter, to be bound when the statement is used.
 */
#include "catalogo.h"

// The server classes and queries that the client names. A new query is one
// entry here: its name, its main table, its SQL with :PARAMETERS and, for a
// search, the column expressions the search dialog may filter on.

namespace {

// Pairs the ending shared by a class name and its query name with the table behind them. Both
// pointers refer to string literals, which live as long as the program, so a row owns nothing.
struct Area
{
    const char *sufixo;
    const char *tabela;
};

// The table cannot be worked out from the suffix (Configuracoes goes with TPERMISSOES_CONFIG), so
// both are spelled out. A table named here must have an NCHGRUPOPERMISSOES column, because the SQL
// generated for the row filters on it.
const Area areasPermissoes[] = {
    {"Cadastros", "TPERMISSOES_CADASTROS"},       {"Financeiro", "TPERMISSOES_FINANCEIRO"},
    {"Funcionarios", "TPERMISSOES_FUNCIONARIOS"}, {"Frota", "TPERMISSOES_FROTA"},
    {"Configuracoes", "TPERMISSOES_CONFIG"},      {"Vendas", "TPERMISSOES_VENDAS"},
    {"Compras", "TPERMISSOES_COMPRAS"},           {"Estoque", "TPERMISSOES_ESTOQUE"},
    {"Eventos", "TPERMISSOES_EVENTOS"},           {"Fiscal", "TPERMISSOES_FISCAL"},
    {"Viagens", "TPERMISSOES_VIAGENS"},
};

// These tables are filtered on NCHEMPRESA instead. The suffixes differ from those of the
// permissions: Estoques is plural here and Estoque singular there, and Impressoras has no
// permissions row, so a suffix cannot be carried from one array to the other.
const Area areasConfiguracoes[] = {
    {"Cadastros", "TCONFIGURACOES_CADASTROS"},       {"Financeiro", "TCONFIGURACOES_FINANCEIRO"},
    {"Funcionarios", "TCONFIGURACOES_FUNCIONARIOS"}, {"Frota", "TCONFIGURACOES_FROTA"},
    {"Impressoras", "TCONFIGURACOES_IMPRESSORAS"},   {"Estoques", "TCONFIGURACOES_ESTOQUES"},
    {"Vendas", "TCONFIGURACOES_VENDAS"},             {"Compras", "TCONFIGURACOES_COMPRAS"},
};

// Fills an entry from literals. The SQL comes as a QString because some callers have already
// replaced its %1 marks. Leave `pesquisa` out for a query without {PESQUISA}; give it whenever the
// mark is present.
Consulta consulta(const char *nome, const char *tabela, const QString &sql, const QString &pesquisa = {})
{
    Consulta c;
    c.nome = QString::fromLatin1(nome);
    c.tabela = QString::fromLatin1(tabela);
    c.sql = sql;
    c.pesquisa = expressoes(pesquisa);
    return c;
}


// The addresses of one person. Street and address kinds are enumerations
// here, so the search reads the client's expressions over their text
// tables as the texts of those enumerations. The catalogue search passes
// no table alias, so a filter that never holds names the key bare.
Consulta enderecosDaPessoa()
{
    // The column stores an ordinal, so the CASE turns 2 into 'Comercial'. There is no ELSE: a null
    // or an ordinal outside 0 to 6 gives NULL. The outer parentheses keep the expression whole
    // when a filter puts an operator beside it.
    const QString tipoEndereco = QStringLiteral(
        "(CASE EE.NTIPOENDERECO WHEN 0 THEN 'Nenhum' WHEN 1 THEN 'Residencial' WHEN 2 THEN 'Comercial' "
        "WHEN 3 THEN 'Cobranca' WHEN 4 THEN 'Entrega' WHEN 5 THEN 'Origem de Viagens' "
        "WHEN 6 THEN 'Destino de Viagens' END)");
    // Kind 1 with street 'Central' reads 'Avenida Central'. Concatenation with NULL gives NULL, so
    // an unlisted kind or a null street makes the whole text NULL.
    const QString logradouro = QStringLiteral(
        "((CASE EE.NTIPO_LOGRADOURO WHEN 0 THEN 'Rua' WHEN 1 THEN 'Avenida' WHEN 2 THEN 'Rodovia' "
        "WHEN 3 THEN 'Viaduto' WHEN 4 THEN 'Praça' END) || ' ' || EE.TLOGRADOURO)");
    // The two texts go in through a single arg call, which replaces both marks in one pass and
    // does not scan the inserted text again. The LEFT JOINs keep an address whose district, city,
    // state or country is not filled in. The last argument uses the client's spelling, including
    // the aliases TE and TL, which the FROM clause does not have; the loop below maps them.
    Consulta c = consulta(
        "TBD_EnderecosEntidades.SQLPesquisa", "TENDERECOSENTIDADES",
        QStringLiteral("SELECT EE.CHAVE, %1 AS TTIPOENDERECO, %2 AS TLOGRADOURO, EE.TNUMERO, EE.TCOMPLEMENTO, "
                       "B.TDESCRICAO AS TBAIRRO, C.TDESCRICAO AS TCIDADE, E.TSIGLA AS TUF, P.TDESCRICAO AS TPAIS, "
                       "EE.TCEP, EE.TENDERECO_MAPA, EE.NVALOR_DESTINO_VIAGEM FROM TENDERECOSENTIDADES EE "
                       "LEFT JOIN TBAIRROS B ON B.CHAVE = EE.NCHBAIRRO LEFT JOIN TCIDADES C ON C.CHAVE = EE.NCHCIDADE "
                       "LEFT JOIN TESTADOS E ON E.CHAVE = EE.NCHESTADO LEFT JOIN TPAISES P ON P.CHAVE = EE.NCHPAIS "
                       "WHERE EE.NCHENTIDADE = :ENTIDADE AND {PESQUISA} ORDER BY EE.CHAVE")
            .arg(tipoEndereco, logradouro),
        QStringLiteral("EE.CHAVE, TE.TDESCRICAO, TL.TDESCRICAO || ' ' || EE.TLOGRADOURO, EE.TNUMERO, "
                       "EE.TCOMPLEMENTO, B.TDESCRICAO, C.TDESCRICAO, E.TSIGLA, P.TDESCRICAO, EE.TCEP, "
                       "EE.TENDERECO_MAPA, EE.NVALOR_DESTINO_VIAGEM"));
    // `cliente` stays as the client writes it, since that is what a filter is recognised by, and
    // `sql` becomes the same CASE text the SELECT shows, so a search matches what the user sees.
    // Without the replacement a filter would refer to TE or TL and the statement would fail. The
    // street is matched by its beginning because its expression goes on with the concatenation.
    for (ExpressaoPesquisa &e : c.pesquisa) {
        if (e.cliente == u"TE.TDESCRICAO")
            e.sql = tipoEndereco;
        else if (e.cliente.startsWith(u"TL.TDESCRICAO"))
            e.sql = logradouro;
    }
    // The key needs its alias in the SQL: the joined district, city, state and country tables have
    // a CHAVE too, so the bare name would be ambiguous.
    c.pesquisa.append({QStringLiteral("CHAVE"), QStringLiteral("EE.CHAVE")});
    return c;
}

} // namespace

// Maps each class name to its table. Two names may share one table, as TBD_Empresa and
// TBD_Empresas do, but a name can appear once: inserting it again in the loops below would replace
// its table without notice.
QHash<QString, QString> declararClasses()
{
    QHash<QString, QString> classes{
        {QStringLiteral("TBD_Usuario"), QStringLiteral("TUSUARIOS")},
        {QStringLiteral("TBD_GruposPermissoes"), QStringLiteral("TGRUPOSPERMISSOES")},
        {QStringLiteral("TBD_Empresa"), QStringLiteral("TEMPRESAS")},
        {QStringLiteral("TBD_Empresas"), QStringLiteral("TEMPRESAS")},
        {QStringLiteral("TBD_CadastroEntidade"), QStringLiteral("TENTIDADES")},
        {QStringLiteral("TBD_RelacionamentoEntidades"), QStringLiteral("TRELACOESENTIDADES")},
        {QStringLiteral("TBD_EnderecosEntidades"), QStringLiteral("TENDERECOSENTIDADES")},
        {QStringLiteral("TBD_Paises"), QStringLiteral("TPAISES")},
        {QStringLiteral("TBD_Estados"), QStringLiteral("TESTADOS")},
        {QStringLiteral("TBD_Cidades"), QStringLiteral("TCIDADES")},
        {QStringLiteral("TBD_Bairros"), QStringLiteral("TBAIRROS")},
        {QStringLiteral("TBD_Feriados"), QStringLiteral("TFERIADOS")},
        {QStringLiteral("TBD_Auditoria"), QStringLiteral("TAUDITORIA")},
        {QStringLiteral("TBD_DetalhesAuditoria"), QStringLiteral("TDETALHESAUDITORIA")},
    };
    // The suffix Frota, for example, adds TBD_PermissoesFrota with TPERMISSOES_FROTA.
    for (const Area &a : areasPermissoes)
        classes.insert(QStringLiteral("TBD_Permissoes") + QLatin1String(a.sufixo), QLatin1String(a.tabela));
    for (const Area &a : areasConfiguracoes)
        classes.insert(QStringLiteral("TBD_Configuracoes") + QLatin1String(a.sufixo), QLatin1String(a.tabela));
    return classes;
}

// Each query name is a class from declararClasses, a dot and the query's own name, and its table
// is the one that class maps to; keep the two functions in step when adding or renaming. Optional
// filters follow one pattern: COALESCE(:ATIVO, 0) = 0 is true when the parameter is null or 0,
// which switches the condition off. COALESCE(:CHAVE, CHAVE) does the same for a key, comparing the
// column with itself when the parameter is null.
QList<Consulta> declararConsultas()
{
    // In the people search, '0, 3' becomes ',0,3,' and kind 3 looks for ',3,' in it; the commas on
    // both sides keep kind 3 from matching a 13. Its address join takes the lowest address key, so
    // a person with several addresses still gives one row. A fixed holiday matches its day and
    // month in any year, while another also needs the year. The audit period includes DATA_INI but
    // excludes DATA_FIM_SEGUINTE, so a record stamped exactly at the latter is left out.
    QList<Consulta> lista{
        consulta("TBD_Usuario.SQLObterChaveUsuario", "TUSUARIOS",
                 QStringLiteral("SELECT CHAVE FROM TUSUARIOS WHERE TDESCRICAO = :USUARIO")),
        consulta("TBD_Usuario.SQLListaUsuarios", "TUSUARIOS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TUSUARIOS ORDER BY TDESCRICAO")),
        consulta("TBD_Usuario.SQLPesquisa", "TUSUARIOS",
                 QStringLiteral("SELECT U.CHAVE, U.TDESCRICAO, G.TDESCRICAO AS TGRUPO, U.LATIVO AS ATIVO "
                                "FROM TUSUARIOS U LEFT JOIN TGRUPOSPERMISSOES G ON G.CHAVE = U.NCHGRUPOPERMISSOES "
                                "WHERE (COALESCE(:ATIVO, 0) = 0 OR U.LATIVO = 1) AND {PESQUISA} ORDER BY U.CHAVE"),
                 QStringLiteral("U.CHAVE, U.TDESCRICAO, G.TDESCRICAO")),

        consulta("TBD_GruposPermissoes.SQLListaGrupoPermissoes", "TGRUPOSPERMISSOES",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, LCONTROLE_TOTAL FROM TGRUPOSPERMISSOES ORDER BY TDESCRICAO")),

        consulta("TBD_Empresa.SQLEmpresaPadrao", "TEMPRESAS",
                 QStringLiteral("SELECT CHAVE FROM TEMPRESAS WHERE LPADRAO = 1 ORDER BY CHAVE LIMIT 1")),
        consulta("TBD_Empresas.SQLPesquisa", "TEMPRESAS",
                 QStringLiteral("SELECT CHAVE, TCNPJ, TNOMEFANTASIA, TTELEFONE FROM TEMPRESAS WHERE {PESQUISA} "
                                "ORDER BY CHAVE"),
                 QStringLiteral("CHAVE, TCNPJ, TNOMEFANTASIA, TTELEFONE")),

        consulta("TBD_Bairros.SQLDescricaoBairro", "TBAIRROS",
                 QStringLiteral("SELECT TDESCRICAO FROM TBAIRROS WHERE CHAVE = :CHAVE")),
        consulta("TBD_Bairros.SQLPesquisa", "TBAIRROS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TBAIRROS WHERE {PESQUISA} ORDER BY TDESCRICAO"),
                 QStringLiteral("CHAVE, TDESCRICAO")),
        consulta("TBD_Estados.SQLSiglaUF", "TESTADOS",
                 QStringLiteral("SELECT TSIGLA FROM TESTADOS WHERE CHAVE = :CHAVE")),

        consulta("TBD_CadastroEntidade.SQLDescricao", "TENTIDADES",
                 QStringLiteral("SELECT TDESCRICAO FROM TENTIDADES WHERE CHAVE = :CHAVE")),
        // Kind 6 is the self-employed worker.
        consulta("TBD_CadastroEntidade.SQLEAutonomo", "TENTIDADES",
                 QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM TRELACOESENTIDADES WHERE NCHENTIDADE = "
                                ":ENTIDADE AND NTIPOENTIDADE = 6) THEN 1 ELSE 0 END AS LAUTONOMO")),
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
                 QStringLiteral("ENT.CHAVE, ENT.TDESCRICAO, ENT.NTIPOPESSOA, ENT.NSEXO, ENT.TCPF_CNPJ, ENT.TRG_IE, "
                                "EE.TCEP, EE.NTIPO_LOGRADOURO, EE.TLOGRADOURO, EE.TNUMERO, EE.TCOMPLEMENTO, "
                                "B.TDESCRICAO, C.TDESCRICAO, E.TSIGLA, P.TDESCRICAO, ENT.DDATANASCIMENTO, "
                                "ENT.TEMAIL, ENT.TTELEFONE")),
        consulta("TBD_CadastroEntidade.SQLListaEntidades", "TENTIDADES",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, NTIPOPESSOA, NSEXO, TCPF_CNPJ, TRG_IE, DDATANASCIMENTO, "
                                "LBLOQUEADO, TEMAIL, TTELEFONE, TNUMERO_PIS, TNUMERO_CTPS, TSERIE_CTPS, "
                                "DDATA_ADMISSAO_FUNCIONARIO, NCHCARGO_FUNCIONARIO, NCHCOND_PAG_PADRAO_PAGAR, "
                                "NCHCOND_PAG_PADRAO_RECEBER, TSITE, TNOMEFANTASIA, NTIPOENTIDADE_CADASTRO "
                                "FROM TENTIDADES ORDER BY CHAVE")),
        enderecosDaPessoa(),
        consulta("TBD_RelacionamentoEntidades.SQLChaveRelacaoEntidade", "TRELACOESENTIDADES",
                 QStringLiteral("SELECT CHAVE FROM TRELACOESENTIDADES WHERE NCHENTIDADE = :CHAVE_ENTIDADE "
                                "AND NTIPOENTIDADE = :TIPO_ENTIDADE")),

        // The holidays registry lists every holiday; the holiday record
        // object reads one by its key.
        consulta("TBD_Feriados.SQLCadastro", "TFERIADOS",
                 QStringLiteral("SELECT %1 FROM TFERIADOS WHERE CHAVE = COALESCE(:CHAVE, CHAVE) ORDER BY CHAVE")
                     .arg(colunasDe(QStringLiteral("TFERIADOS")))),
        consulta("TBD_Feriados.SQLDataEFeriado", "TFERIADOS",
                 QStringLiteral("SELECT TDESCRICAO FROM TFERIADOS WHERE NDIAFERIADO = :DATA_DIA AND "
                                "NMESFERIADO = :DATA_MES AND (COALESCE(LFIXO, 0) = 1 OR NANOFERIADO = :DATA_ANO)")),
        consulta("TBD_Feriados.SQLPesquisa", "TFERIADOS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, NDIAFERIADO || '/' || NMESFERIADO AS TDATA FROM TFERIADOS "
                                "WHERE {PESQUISA} ORDER BY NMESFERIADO, NDIAFERIADO"),
                 QStringLiteral("CHAVE, TDESCRICAO, NDIAFERIADO || '/' || NMESFERIADO")),

        consulta("TBD_Auditoria.SQLAuditoriaRegistro", "TAUDITORIA",
                 QStringLiteral("SELECT A.CHAVE, A.DDATAHORA, U.TDESCRICAO AS USUARIO, A.TDESCRICAO FROM TAUDITORIA A "
                                "LEFT JOIN TUSUARIOS U ON U.CHAVE = A.NCHUSUARIO WHERE A.TTABELA = :TABELA "
                                "AND A.NCHAVETABELA = :CHAVE_REGISTRO AND A.DDATAHORA >= :DATA_INI "
                                "AND A.DDATAHORA < :DATA_FIM_SEGUINTE ORDER BY A.DDATAHORA, A.CHAVE")),
        consulta("TBD_DetalhesAuditoria.SQLDetalheAuditoriaRegistro", "TDETALHESAUDITORIA",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, MVALOR FROM TDETALHESAUDITORIA "
                                "WHERE NCHAUDITORIA = :CHAVE_AUDITORIA ORDER BY CHAVE")),
    };
    // These entries are filled directly, without consulta(), and leave `pesquisa` untouched, since
    // their SQL has no {PESQUISA}.
    for (const Area &a : areasPermissoes) {
        const QString tabela = QLatin1String(a.tabela);
        Consulta c;
        c.nome = QStringLiteral("TBD_Permissoes%1.SQLObterPermissoesGrupo").arg(QLatin1String(a.sufixo));
        c.tabela = tabela;
        // A table or column name cannot be a bound parameter, so both are put into the text, the
        // table coming from the constant array; the group key stays a parameter.
        c.sql = QStringLiteral("SELECT %1 FROM %2 WHERE NCHGRUPOPERMISSOES = :GRUPO").arg(colunasDe(tabela), tabela);
        lista.append(c);
    }
    // Same construction as for the permissions, but the rows belong to a company:
    // TBD_ConfiguracoesVendas.SQLCadastro reads TCONFIGURACOES_VENDAS by :EMPRESA.
    for (const Area &a : areasConfiguracoes) {
        const QString tabela = QLatin1String(a.tabela);
        Consulta c;
        c.nome = QStringLiteral("TBD_Configuracoes%1.SQLCadastro").arg(QLatin1String(a.sufixo));
        c.tabela = tabela;
        c.sql = QStringLiteral("SELECT %1 FROM %2 WHERE NCHEMPRESA = :EMPRESA").arg(colunasDe(tabela), tabela);
        lista.append(c);
    }
    return lista;
}
