/*
 * Builds the catalogue entry for users, permission groups and two families of area tables, one
 * holding permissions and one holding settings. declararConfiguracoes fills one AreaCatalogo in
 * steps: the tables with their columns and rights, the class names that map to them, the named
 * queries and one server method. The helpers permissoes and configuracoes give each family its
 * owner column and its rights, so a call lists only a table and its own columns. The two Area
 * arrays drive the loops that derive class names and queries, while the tables are written out by
 * hand, so arrays and tables must be kept in step.
 */
#include "areacatalogo.h"

// Users, permission groups, the permission rows of every area and the
// settings of every area.

using namespace Declarar;

namespace {

// The table whose columns guard the permission groups, the permission rows and the changes to
// settings. It is itself declared through permissoes below, so its own column LPERMISSOES_ACESSAR
// decides who reads and changes its rows.
const char *const config = "TPERMISSOES_CONFIG";

// Lets a rule name only the column. The name is plain text that the compiler cannot check, so it
// has to match a column in the TPERMISSOES_CONFIG list below letter by letter; renaming a column
// there means changing every rule here that uses it.
Direito permissaoConfig(const char *coluna)
{
    return Direito::permissao(config, coluna);
}

// A permission table of an area: one row per permission group, one logical
// column per permission key (0 unless granted). The permission matrix edits
// them; a new group's rows come from the group form, the users form or the
// matrix, and whoever may create a group may create them with nothing
// granted (RegrasUsuarios).
Tabela permissoes(const char *nome, const char *colunas)
{
    // The four rights are in the order read, create, change, delete, and | joins alternatives of
    // which one is enough. Creating is the only one that also accepts LPERMISSOES_CRIAR_GRUPO. The
    // text in colunas holds column names separated by blanks, and C++ joins adjacent string pieces
    // with nothing in between, so every piece of a list except its last must end in a blank:
    // without it, LCLIENTES_EXCLUIR and LFORNEC_ACESSAR would become a single name.
    Tabela t = tabela(nome, QList<Coluna>{dependente("NCHGRUPOPERMISSOES", "TGRUPOSPERMISSOES")} + logicos(colunas),
                      {permissaoConfig("LPERMISSOES_ACESSAR"),
                       permissaoConfig("LPERMISSOES_CRIAR_GRUPO") | permissaoConfig("LPERMISSOES_ACESSAR"),
                       permissaoConfig("LPERMISSOES_ACESSAR"), permissaoConfig("LPERMISSOES_ACESSAR")});
    // Names the column that identifies a row, so a group has one row in each permission table. The
    // query by :GRUPO further down relies on this to answer with a single row; it has no ORDER BY
    // to choose between several.
    t.umaLinhaPor = QStringLiteral("NCHGRUPOPERMISSOES");
    return t;
}

// The settings of an area: one row per company, which comes with the
// company. Every session reads them; the global settings form writes them.
Tabela configuracoes(const char *nome, QList<Coluna> colunas)
{
    // The single right given here covers writing, as leituraLivre leaves reading open. Callers
    // that append logicos(...) must spell out QList<Coluna>{...}, because a bare braced list
    // cannot be an operand of +; callers with only a braced list can pass it directly.
    Tabela t = tabela(nome, QList<Coluna>{dependente("NCHEMPRESA", "TEMPRESAS")} + colunas,
                      DireitosTabela::leituraLivre(permissaoConfig("LCONFIG_ACESSAR")));
    // The company takes the place that the group has in permissoes: one row for each, found
    // through this column by the query with :EMPRESA.
    t.umaLinhaPor = QStringLiteral("NCHEMPRESA");
    // Set for settings only. permissoes leaves this flag at its default because a group's rows are
    // sent by the forms, whereas here no form has to create the row before the settings form can
    // change it.
    t.criadaComReferido = true;
    return t;
}

// Ties the ending of a class name to its table. Both are stored because one cannot be derived from
// the other: Configuracoes belongs to TPERMISSOES_CONFIG, not to a table ending in CONFIGURACOES.
// The pointers refer to string literals, so they stay valid for the whole run.
struct Area
{
    const char *sufixo;
    const char *tabela;
};

// Each entry yields a class name and a group query, but not the table. A new permission area
// therefore needs two edits, an entry here and a permissoes(...) call in a.tabelas with the same
// table name; with the entry alone, the class and the query would point at a table this area does
// not declare.
const Area areasPermissoes[] = {
    {"Cadastros", "TPERMISSOES_CADASTROS"},       {"Financeiro", "TPERMISSOES_FINANCEIRO"},
    {"Funcionarios", "TPERMISSOES_FUNCIONARIOS"}, {"Frota", "TPERMISSOES_FROTA"},
    {"Configuracoes", "TPERMISSOES_CONFIG"},      {"Vendas", "TPERMISSOES_VENDAS"},
    {"Compras", "TPERMISSOES_COMPRAS"},           {"Estoque", "TPERMISSOES_ESTOQUE"},
    {"Eventos", "TPERMISSOES_EVENTOS"},           {"Fiscal", "TPERMISSOES_FISCAL"},
    {"Viagens", "TPERMISSOES_VIAGENS"},
};

// Kept apart from the array above because the areas differ: Impressoras has settings but no
// permission table, while Configuracoes, Eventos, Fiscal and Viagens have permissions but no
// settings. The endings differ too, Estoques here and Estoque there, so an ending from one array
// must not be used with the other. A new entry needs its configuracoes(...) call in a.tabelas.
const Area areasConfiguracoes[] = {
    {"Cadastros", "TCONFIGURACOES_CADASTROS"},       {"Financeiro", "TCONFIGURACOES_FINANCEIRO"},
    {"Funcionarios", "TCONFIGURACOES_FUNCIONARIOS"}, {"Frota", "TCONFIGURACOES_FROTA"},
    {"Impressoras", "TCONFIGURACOES_IMPRESSORAS"},   {"Estoques", "TCONFIGURACOES_ESTOQUES"},
    {"Vendas", "TCONFIGURACOES_VENDAS"},             {"Compras", "TCONFIGURACOES_COMPRAS"},
};

// The order of the steps matters. a.classes and a.consultas are first assigned as whole lists and
// then extended by the loops over the areas; an assignment placed after its loops would discard
// what they added.
AreaCatalogo declararConfiguracoes()
{
    AreaCatalogo a;
    // The rights over users are columns of this permission table and not of TPERMISSOES_CONFIG, so
    // permissaoConfig cannot express them and they are built with Direito::permissao directly.
    const char *const cadastros = "TPERMISSOES_CADASTROS";
    // A session reads its own user and group; the users form reads the
    // others' and lists the groups to choose from.
    const Direito verUsuarios = Direito::permissao(cadastros, "LUSUARIOS_ACESSAR");
    // Rights are again listed as read, create, change, delete. Groups split them unevenly:
    // creating and changing a group take LPERMISSOES_CRIAR_GRUPO, while deleting one takes
    // LPERMISSOES_ACESSAR. The proprioGrupo and proprioUsuario alternatives name CHAVE, the column
    // that holds the record's own key, and appear only under read, so they give a session no way
    // to change its own user or group. TCHAVEACESSO is declared with textoSecreto, unlike the
    // other texts, and none of the queries below selects it; keep it out of new ones.
    a.tabelas = {
        tabela("TGRUPOSPERMISSOES", {texto("TDESCRICAO", 60), logico("LCONTROLE_TOTAL")},
               {permissaoConfig("LPERMISSOES_ACESSAR") | permissaoConfig("LPERMISSOES_CRIAR_GRUPO") | verUsuarios
                    | Direito::proprioGrupo("CHAVE"),
                permissaoConfig("LPERMISSOES_CRIAR_GRUPO"), permissaoConfig("LPERMISSOES_CRIAR_GRUPO"),
                permissaoConfig("LPERMISSOES_ACESSAR")}),
        tabela("TUSUARIOS",
               {texto("TDESCRICAO", 60), textoSecreto("TCHAVEACESSO", 255), logico("LATIVO"),
                dataHora("DDATAHORA_CADASTRO"), referencia("NCHGRUPOPERMISSOES", "TGRUPOSPERMISSOES"),
                referencia("NCHFUNCIONARIO", "TENTIDADES")},
               {verUsuarios | Direito::proprioUsuario("CHAVE"), Direito::permissao(cadastros, "LUSUARIOS_CADASTRAR"),
                Direito::permissao(cadastros, "LUSUARIOS_ALTERAR"), Direito::permissao(cadastros, "LUSUARIOS_EXCLUIR")}),

        permissoes("TPERMISSOES_CADASTROS",
                   "LCLIENTES_ACESSAR LCLIENTES_CADASTRAR LCLIENTES_ALTERAR LCLIENTES_EXCLUIR "
                   "LFORNEC_ACESSAR LFORNEC_CADASTRAR LFORNEC_ALTERAR LFORNEC_EXCLUIR "
                   "LVENDEDORES_ACESSAR LVENDEDORES_CADASTRAR LVENDEDORES_ALTERAR LVENDEDORES_EXCLUIR "
                   "LFABRIC_ACESSAR LFABRIC_CADASTRAR LFABRIC_ALTERAR LFABRIC_EXCLUIR "
                   "LSOCIO_ACESSAR LSOCIO_CADASTRAR LSOCIO_ALTERAR LSOCIO_EXCLUIR "
                   "LAUTONOMO_ACESSAR LAUTONOMO_CADASTRAR LAUTONOMO_ALTERAR LAUTONOMO_EXCLUIR "
                   "LUSUARIOS_ACESSAR LUSUARIOS_CADASTRAR LUSUARIOS_ALTERAR LUSUARIOS_EXCLUIR "
                   "LCONTAS_EMAIL_ACESSAR LCONTAS_EMAIL_CADASTRAR LCONTAS_EMAIL_ALTERAR LCONTAS_EMAIL_EXCLUIR "
                   "LPROFISSOES_ACESSAR LPROFISSOES_CADASTRAR LPROFISSOES_ALTERAR LPROFISSOES_EXCLUIR "
                   "LPASSAPORTES_ACESSAR LPASSAPORTES_CADASTRAR LPASSAPORTES_ALTERAR LPASSAPORTES_EXCLUIR "
                   "LBAIRROS_CADASTRO LCIDADES_CADASTRO LESTADOS_CADASTRO LPAISES_CADASTRO LPERIODOS_CADASTRO "
                   "LDESPESAS_VISUALIZAR LANEXOS_EXCLUIR LANEXOS_INSERIR LANEXOS_SALVAR LEMPRESAS_ACESSAR "
                   "LFERIADOS_CADASTRO LTIPOS_DOC_CADASTRO LCOMPL_END_CADASTRO LTIPOS_MULTA_CADASTRO "
                   "LMULTAS_CADASTRO LMARCAS_VEIC_ACESSAR LMARCAS_VEIC_CADASTRAR LMARCAS_VEIC_ALTERAR "
                   "LMARCAS_VEIC_EXCLUIR LMODELOS_VEIC_ACESSAR LMODELOS_VEIC_CADASTRAR LMODELOS_VEIC_ALTERAR "
                   "LMODELOS_VEIC_EXCLUIR"),
        permissoes("TPERMISSOES_FINANCEIRO",
                   "LCONTASPAG_ACESSAR LCONTASPAG_CADASTRAR LCONTASPAG_ALTERAR LCONTASPAG_EXCLUIR "
                   "LCONTASPAG_QUITAR LCONTASPAG_DESF_PAG LCONTASPAG_RENEG LCP_ALTERAR_DT_VENC "
                   "LCONTASREC_ACESSAR LCONTASREC_CADASTRAR LCONTASREC_ALTERAR LCONTASREC_EXCLUIR "
                   "LCONTASREC_QUITAR LCONTASREC_DESF_PAG LCONTASREC_RENEG LCR_ALTERAR_DT_VENC "
                   "LBANCOS_ACESSAR LCONTASBANCARIAS_ACESSAR LOPERACOESBANCARIAS_ACESSAR "
                   "LMOVIMENTACOES_BANCARIAS LPAGAMENTOS_CARTAO LCHEQUES_ACESSAR LCHEQUES_EXCLUIR "
                   "LCHEQUES_DEPOSITAR LCHEQUES_DESCONTAR LCHEQUES_DEVOLVER LRELATORIO_CONTAS "
                   "LRELATORIO_FAIXA_COMISSAO LRELATORIO_COMISSAO_CAPTACAO LREL_COMISSAO_FIXA_MOT "
                   "LRELATORIO_CHEQUES LCOND_PGTO_ACESSAR LCOND_PGTO_CADASTRAR LCOND_PGTO_ALTERAR "
                   "LCOND_PGTO_EXCLUIR LCOMISSAO_AVULSA_ACESSAR LCOMISSAO_AVULSA_CADASTRAR "
                   "LCOMISSAO_AVULSA_ALTERAR LCOMISSAO_AVULSA_EXCLUIR LCOMISSAO_AVULSA_APROVAR "
                   "LCENTROCUSTO_ACESSAR LGRUPOCONTAS_ACESSAR LTIPOSPAG_ACESSAR LFAIXASCOMISSAO_ACESSAR "
                   "LCOMISSAO_VERIFICAR LCOMISSAO_FECHAR LOPERCARTAO_ACESSAR LOPERCARTAO_CADASTRAR "
                   "LOPERCARTAO_ALTERAR LOPERCARTAO_EXCLUIR LMOEDAS_ACESSAR LMOEDAS_CADASTRAR "
                   "LMOEDAS_ALTERAR LMOEDAS_EXCLUIR LCOT_MOEDAS_ACESSAR LCOT_MOEDAS_CADASTRAR "
                   "LCOT_MOEDAS_ALTERAR LCOT_MOEDAS_EXCLUIR"),
        permissoes("TPERMISSOES_FUNCIONARIOS",
                   "LFUNC_ACESSAR LFUNC_CADASTRAR LFUNC_ALTERAR LFUNC_EXCLUIR LHORARIOSTRABALHO_ACESSAR "
                   "LART_CLT_CADASTRAR LMOTIVOS_ADVERT_CADASTRAR LPERIODO_AMAMENT_CADASTRO "
                   "LCARGO_ACESSAR LCARGO_CADASTRAR LCARGO_ALTERAR LCARGO_EXCLUIR "
                   "LMOTIVOSFALTA_ACESSAR LMOTIVOSFALTA_CADASTRAR LMOTIVOSFALTA_ALTERAR LMOTIVOSFALTA_EXCLUIR "
                   "LFALTAS_ACESSAR LFALTAS_CADASTRAR LFALTAS_ALTERAR LFALTAS_EXCLUIR "
                   "LIMPORT_PONTO_ACESSAR LIMPORT_PONTO_CADASTRAR LIMPORT_PONTO_EXCLUIR LREL_HORAS_TRABALHADAS"),
        permissoes("TPERMISSOES_FROTA",
                   "LFROTA_ACESSAR LFROTA_CADASTRAR LFROTA_ALTERAR LFROTA_EXCLUIR LFROTA_LANCAMENTO "
                   "LDESTINO_ACESSAR LDESTINO_CADASTRAR_ALTERAR LDESTINO_EXCLUIR LREL_RELACAO_VEICULOS "
                   "LREL_MEDIA_PERIODO LREL_MEDIA_DIA LREL_AGEND_PERIODO LREL_PERIODO_SEM_CARRO "
                   "LREL_VIAGENS_PERDIDAS LREL_VIAGENS_MOTORISTA LPECAS_SERV_ACESSAR LPECAS_SERV_CADASTRAR "
                   "LPECAS_SERV_ALTERAR LPECAS_SERV_EXCLUIR LMANUTENCAO_FROTA_ACESSAR LFROTA_ACESSAR_VIAGEM "
                   "LTIPOS_APURACAO_VIAGEM_CAD LCONFERIR_VIAGEM_LANCAR LMAPA LAGEND_PASSAGEIRO_ACESSAR "
                   "LLOCALIZAR_VIAGEM LDESTINOS_FIXOS_CADASTRO LVER_CONTATOS_AGENDAMENTO LCONTROLE_VOUCHERS "
                   "LPLANILHA_ACESSAR LPLANILHA_CADASTRAR_ALTERAR LPLANILHA_EXCLUIR LDESFAZER_FECHAMENTO_CAIXA"),
        permissoes("TPERMISSOES_CONFIG",
                   "LCONFIG_ACESSAR LPERMISSOES_ACESSAR LPERMISSOES_CRIAR_GRUPO LSCRIPTS_ACESSAR "
                   "LCONSULTASQL_ACESSAR LRELATORIOBI_ACESSAR LCONSULTAAUDITORIA_ACESSAR "
                   "LATUALIZAR_SISTEMA LCONFIG_IMP_TEXTO_ACESSAR"),
        permissoes("TPERMISSOES_VENDAS",
                   "LTABELAS_PRECO_ACESSAR LPEDIDOS_VENDA_ACESSAR LDEVOLUCOES_ACESSAR LSERVICOS_ACESSAR "
                   "LSERVICOS_CADASTRAR LSERVICOS_ALTERAR LSERVICOS_EXCLUIR LCUSTOS_ACESSAR "
                   "LCUSTOS_CADASTRAR LCUSTOS_ALTERAR LCUSTOS_EXCLUIR"),
        permissoes("TPERMISSOES_COMPRAS", "LRECEBIMENTO_PRODUTOS_ACESSAR"),
        permissoes("TPERMISSOES_ESTOQUE",
                   "LESTOQUES_CADASTRAR LUNID_MEDIDAS_CADASTRAR LMARCAR_CADASTRAR LINVENTARIOS_ACESSAR "
                   "LPRODUTOS_ACESSAR LGRUPO_PRODUTOS_ACESSAR"),
        permissoes("TPERMISSOES_EVENTOS", "LPARTICIPANTES_ACESSAR"),
        permissoes("TPERMISSOES_FISCAL",
                   "LCFOP_ACESSAR LCFOP_CADASTRAR_ALTERAR LCFOP_EXCLUIR LNCM_ACESSAR LNCM_CADASTRAR_ALTERAR "
                   "LNCM_EXCLUIR LOP_FISCAIS_ACESSAR LOP_FISCAIS_CADASTRAR_ALTERAR LOP_FISCAIS_EXCLUIR "
                   "LCNAE_ACESSAR LCNAE_CADASTRAR_ALTERAR LCNAE_EXCLUIR LNOTA_FISCAL_ACESSAR"),
        permissoes("TPERMISSOES_VIAGENS",
                   "LPACOTES_ACESSAR LPACOTES_CADASTRAR LPACOTES_ALTERAR LPACOTES_EXCLUIR "
                   "LPACOTES_ITENS_INSERIR LPACOTES_ITENS_ALTERAR LPACOTES_ITENS_EXCLUIR "
                   "LITENS_PACOTES_ACESSAR LITENS_PACOTES_CADASTRAR LITENS_PACOTES_ALTERAR "
                   "LITENS_PACOTES_EXCLUIR LVENDA_PACOTES_ACESSAR LVENDA_PACOTES_CADASTRAR "
                   "LVENDA_PACOTES_ALTERAR LVENDA_PACOTES_EXCLUIR LDESPESAS_PACOTES_CADASTRAR "
                   "LDESPESAS_PACOTES_ALTERAR LDESPESAS_PACOTES_EXCLUIR LFIN_PACOTES_CADASTRAR "
                   "LFIN_PACOTES_ALTERAR LFIN_PACOTES_EXCLUIR LPREV_CUSTOS_PACOTES_CADASTRAR "
                   "LPREV_CUSTOS_PACOTES_ALTERAR LPREV_CUSTOS_PACOTES_EXCLUIR"),

        configuracoes("TCONFIGURACOES_CADASTROS",
                      QList<Coluna>{inteiro("NNCHCONTA_EMAIL_RELAC_CLIENTE"), memo("MEMAIL_ANIVERSARIO_CLIENTE")}
                          + logicos("LCPF_CNPJ_OBRIGATORIO LRG_IE_OBRIGATORIO LTELEFONE_OBRIGATORIO "
                                    "LEMAIL_OBRIGATORIO")),
        configuracoes("TCONFIGURACOES_FINANCEIRO",
                      {inteiro("NCHCOND_PAG_PADRAO_RECEBER"), inteiro("NTIPOPAGAMENTOCHEQUESRECEBIDOS"),
                       logico("LCR_COMPETENCIA_MES_ANTERIOR"), logico("LCR_SELECIONAR_CB_PAGAMENTO"),
                       inteiro("NCHCOND_PAG_PADRAO_PAGAR"), inteiro("NTIPOPAGAMENTOCHEQUESEMITIDOS"),
                       inteiro("NTIPOPAGAMENTOPADRAO_COMISSAO"), logico("LCP_COMPETENCIA_MES_ANTERIOR"),
                       logico("LCP_SELECIONAR_CB_PAGAMENTO"),
                       // Money shows at least two decimals everywhere.
                       comPadrao(inteiro("NQTDCASASDECIMAIS"), 2),
                       inteiro("NTIPOPAGAMENTOTAXAOP_BANCARIAS"), inteiro("NCHMOEDA_PADRAO")}),
        configuracoes("TCONFIGURACOES_FUNCIONARIOS",
                      {inteiro("NHORA_NOTURNA_EQUIVALENTE"), real("NADICIONAL_HORA_NOTURNA"),
                       inteiro("NDIAINICIOPERIODO"), logico("LCONTROLAR_HORAEXTRA_INTERVALO"),
                       inteiro("NQTD_MESES_BANCO_HORAS"), inteiro("NANO_INICIO_BANCO_HORAS"),
                       inteiro("NMESES_INICIO_BANCO_HORAS"), texto("TMOTIVO_MARCACAO_SAIDA_INT", 100),
                       texto("TMOTIVO_MARCACAO_RETORNO_INT", 100), texto("TMOTIVO_MARCACAO_ENTRADA", 100),
                       texto("TMOTIVO_MARCACAO_SAIDA", 100), logico("LUSAR_MARCACAO_PLANILHA_VIAGEM"),
                       logico("LFECHAMENTOCOMISSAO_MENSAL"), logico("LCOMISSAO_ABATERFALTAS"),
                       inteiro("NNCHCONTA_EMAIL"), texto("TDEST_EMAIL_DOCS_VENC_FUNC", 255),
                       inteiro("NSUSPENDER_APOS_ADVERTENCIAS"), logico("LCOMPENSACAO_HORAS")}),
        configuracoes("TCONFIGURACOES_FROTA",
                      QList<Coluna>{logico("LINFORMAR_KM_LANC_DESPESA"), inteiro("NCHENTIDADE_MULTAS"),
                                    logico("LTAXI"), real("NTAXI_VALOR_BANDEIRADA"), real("NTAXI_VALOR_HORAPADA"),
                                    real("NTAXI_BI_SEGASEX_DAS"), real("NTAXI_BI_SEGASEX_ATE"),
                                    real("NTAXI_BI_SABADO_DAS"), real("NTAXI_BI_SABADO_ATE"), real("NTAXI_BI_VALOR"),
                                    real("NTAXI_BII_SEGASEX_DAS"), real("NTAXI_BII_SEGASEX_ATE"),
                                    real("NTAXI_BII_SABADO_DAS"), real("NTAXI_BII_SABADO_ATE"),
                                    real("NTAXI_BII_VALOR"), inteiro("NNCHCONTA_EMAIL"),
                                    texto("TDEST_EMAIL_MANUT_FROTA", 255), inteiro("NNCHCONTA_EMAIL_ORCAMENTO"),
                                    inteiro("NCHCONTA_EMAIL_REM_VOUCHERS"), texto("TDEST_EMAIL_CONTROLE_VOUCHER", 255),
                                    texto("TENTIDADE_PRECOS_TABELADO", 100), inteiro("NQTD_DIAS_VALIDADE_ORC_VIAGEM"),
                                    real("NVALOR_MINIMO_VIAGEM_FILA")}
                          + logicos("LROTA_EVITAR_RODOVIAS LROTA_EVITAR_PEDAGIOS LROTA_MENOR_DISTANCIA "
                                    "LQUITAR_CONTA_VIAGEM LLANCAR_FINANCEIRO_MOTORISTA LCONSIDERAR_PEDAGIO_VIAGEM "
                                    "LCONTROLAR_PERIODO_PLANILHA LFILA_PLANILHA_MANUAL LINFORMAR_UF_CID_VIAGEM "
                                    "LAGENDAMENTO_MARCADOR_MANUAL LBASE_COMISSAO_VL_LIQ LVALOR_LIQUIDO_PLANILHA "
                                    "LENVIAR_EMAIL_MANUTENCAO")),
        configuracoes("TCONFIGURACOES_IMPRESSORAS",
                      {inteiro("NCHIMP_COMPROVANTE_VIAGEM"), inteiro("NCHIMP_ORCAMENTO_VIAGEM"),
                       inteiro("NCHIMP_CUPOM_DESCONTO"), inteiro("NCHIMP_CUPOM_BRINDES")}),
        configuracoes("TCONFIGURACOES_ESTOQUES", {inteiro("NCHSUBESTOQUE_PADRAO")}),
        configuracoes("TCONFIGURACOES_VENDAS",
                      QList<Coluna>{inteiro("NCHTABELA_PRECO_PADRAO"), inteiro("NCHGRUPOCONTA_VENDAS")}
                          + logicos("LQUITAR_CONTA_PEDIDO_VENDA LIMPRIMIR_PEDIDO_IMP_CUPOM LDADOS_VEICULO_PEDIDO "
                                    "LINFORMAR_INSTALADOR_ITEM")),
        configuracoes("TCONFIGURACOES_COMPRAS", {inteiro("NCHGRUPOCONTA_COMPRAS")}),
    };
    // These two classes do not follow the pattern of a prefix plus an area ending, so they are
    // written out. This assignment has to stay ahead of the loops that insert the others.
    a.classes = {{QStringLiteral("TBD_Usuario"), QStringLiteral("TUSUARIOS")},
                 {QStringLiteral("TBD_GruposPermissoes"), QStringLiteral("TGRUPOSPERMISSOES")}};
    // For the entry Frota this maps TBD_PermissoesFrota to TPERMISSOES_FROTA. The same class name
    // is the part before the dot in the query built further down, so the prefix has to change in
    // both places together.
    for (const Area &area : areasPermissoes)
        a.classes.insert(QStringLiteral("TBD_Permissoes") + QLatin1String(area.sufixo), QLatin1String(area.tabela));
    // The different prefix keeps the two families apart where they share an ending: Cadastros
    // gives TBD_PermissoesCadastros above and TBD_ConfiguracoesCadastros here.
    for (const Area &area : areasConfiguracoes)
        a.classes.insert(QStringLiteral("TBD_Configuracoes") + QLatin1String(area.sufixo), QLatin1String(area.tabela));

    // Refers to the read right of whichever table a query is declared on, so one value serves both
    // loops below: permission rows need LPERMISSOES_ACESSAR, and settings are open to every
    // session. A change to a table's read right then reaches its query without an edit here.
    const Direito verTabela = Direito::daTabela(Operacao::Ver);
    // The user queries name verUsuarios themselves, because the table's read right also admits a
    // session to its own record. In the login check, COALESCE turns a missing :CHAVE into 0;
    // comparing with null would match no row and make every login look free. If user 7 has the
    // login, a null :CHAVE returns 7 and :CHAVE = 7 returns nothing. In SQLPesquisa, :ATIVO null
    // or 0 lists all users and other values only active ones, and the LEFT JOIN keeps users
    // without a group.
    a.consultas = {
        // Another user of that login (blanks around it aside) than the
        // record of CHAVE; no row when the login is free.
        consulta("TBD_Usuario.SQLObterChaveUsuario", "TUSUARIOS",
                 QStringLiteral("SELECT CHAVE FROM TUSUARIOS WHERE TRIM(TDESCRICAO) = TRIM(:USUARIO) "
                                "AND CHAVE <> COALESCE(:CHAVE, 0) ORDER BY CHAVE"),
                 verUsuarios),
        // The users' names also fill the user box of the general audit and
        // name who started and finished an inventory.
        consulta("TBD_Usuario.SQLListaUsuarios", "TUSUARIOS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TUSUARIOS ORDER BY TDESCRICAO"),
                 verUsuarios | permissaoConfig("LCONSULTAAUDITORIA_ACESSAR")
                     | Direito::permissao("TPERMISSOES_ESTOQUE", "LINVENTARIOS_ACESSAR")),
        consulta("TBD_Usuario.SQLPesquisa", "TUSUARIOS",
                 QStringLiteral("SELECT U.CHAVE, U.TDESCRICAO, G.TDESCRICAO AS TGRUPO, U.LATIVO AS ATIVO "
                                "FROM TUSUARIOS U LEFT JOIN TGRUPOSPERMISSOES G ON G.CHAVE = U.NCHGRUPOPERMISSOES "
                                "WHERE (COALESCE(:ATIVO, 0) = 0 OR U.LATIVO = 1) AND {PESQUISA} ORDER BY U.CHAVE"),
                 verUsuarios, QStringLiteral("U.CHAVE, U.TDESCRICAO, G.TDESCRICAO")),
        consulta("TBD_GruposPermissoes.SQLListaGrupoPermissoes", "TGRUPOSPERMISSOES",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, LCONTROLE_TOTAL FROM TGRUPOSPERMISSOES ORDER BY TDESCRICAO"),
                 verTabela),
    };
    // Adds one query per permission table, which reads the row of a given group. It runs after
    // a.consultas has received its fixed list, since append only extends what is there.
    for (const Area &area : areasPermissoes) {
        // The name is passed empty and set just below, because it depends on the area. arg
        // replaces %1 with the table name and leaves {COLUNAS} and :GRUPO as they are. No column
        // is named in the text apart from the filter, so a permission added to a table's list
        // needs no change here. The table name comes from the array above and never from a
        // request, which is why it can be put into the SQL text.
        Consulta c = consulta("", area.tabela,
                              QStringLiteral("SELECT {COLUNAS} FROM %1 WHERE NCHGRUPOPERMISSOES = :GRUPO")
                                  .arg(QLatin1String(area.tabela)),
                              verTabela);
        // For Frota the result is TBD_PermissoesFrota.SQLObterPermissoesGrupo. Callers ask for a
        // query by this text, so changing an ending in areasPermissoes renames the query as well
        // as the class.
        c.nome = QStringLiteral("TBD_Permissoes%1.SQLObterPermissoesGrupo").arg(QLatin1String(area.sufixo));
        a.consultas.append(c);
    }
    // The counterpart for settings: the same construction with the company as the key. The filter
    // column must be the one that configuracoes declares as owner, just as the loop above uses the
    // owner column of permissoes.
    for (const Area &area : areasConfiguracoes) {
        Consulta c = consulta("", area.tabela,
                              QStringLiteral("SELECT {COLUNAS} FROM %1 WHERE NCHEMPRESA = :EMPRESA")
                                  .arg(QLatin1String(area.tabela)),
                              verTabela);
        // For Estoques the result is TBD_ConfiguracoesEstoques.SQLCadastro, with the plural ending
        // of the settings array.
        c.nome = QStringLiteral("TBD_Configuracoes%1.SQLCadastro").arg(QLatin1String(area.sufixo));
        a.consultas.append(c);
    }
    // Every session's settings readers ask it.
    a.metodos = {metodo("TdmServerConfiguracoes", "GetConfiguracao", MetodosServidor::Get | MetodosServidor::Post,
                        MetodosServidor::getConfiguracao, Direito::sessao(), "EMPRESA CLASSE COLUNA")};
    return a;
}

// Hands over the function itself, not its result; nothing else here refers to
// declararConfiguracoes, so without this constant the area would not be offered. The unnamed
// namespace lets other catalogue files use the name registro too. The arrays and config hold only
// literals and are initialised at compile time, so they are ready even if the function is called
// while other globals are still being constructed.
const AreaCatalogo::Registro registro("configuracoes", declararConfiguracoes);

} // namespace
