/*
 * Builds the fleet's area of the catalogue: tables with their rights, client class names, named
 * SQL statements and one server method, which declararFrota gathers into a single AreaCatalogo.
 * Small helpers return SQL fragments that are spliced into the statements with QString::arg, so
 * each fragment relies on the table aliases of the statement it lands in. Two static registrations
 * near the end hand over declararFrota and the rule for posting a fleet entry's accounts. Only
 * atualizarKmVeiculo and contasDoLancamento run SQL themselves; the rest describes what may be
 * run, and by whom.
 */
#include "frota.h"

#include "areacatalogo.h"
#include "bancodados.h"
#include "gravacao.h"
#include "origensdocumento.h"
#include "sqlrelatorios.h"

#include "deltajson.h"
#include "unttiposfrota.h"

// The fleet: vehicles with the reasons of their use, fleet entries (trips
// and uses), parts and services, maintenance, passenger schedulings, their
// records and searches, and the fleet's reports. The trip sheets are in
// planilhas.cpp.

using namespace Declarar;
using namespace SqlRelatorios;

namespace {

// The permission table behind the rights built by permissao and the DireitosTabela calls below. It
// is unrelated to the Frota:: scope that supplies the vehicle's text expression.
const char *const frota = "TPERMISSOES_FROTA";

// Rights made here are joined with | where either permission is enough. A permission kept in
// another table, such as the fine form's LMULTAS_CADASTRO, has to go through Direito::permissao
// with that table's name.
Direito permissao(const char *coluna)
{
    return Direito::permissao(frota, coluna);
}

// Per day of the period, the credits of the fleet entries: how many, with
// how many cars and drivers, and their value.
QString mediasPorDia(const QString &colunas)
{
    // DDATA_INICIAL holds a time as well, so the rows are grouped by its day expression. The same
    // text serves SELECT, GROUP BY and ORDER BY; grouping by the raw column would give one row per
    // moment.
    const QString diaViagem = dia(QStringLiteral("L.DDATA_INICIAL"));
    // The end of the period is exclusive: with DATA_INI on 1 March and DATA_FIM_SEGUINTE on 1
    // April, an entry of 31 March at 23:59 counts and one of 1 April at 00:00 does not. A day
    // without credits yields no row. The columns passed in must use alias L, and their averages
    // divide by NULLIF(count, 0), so a day whose entries name no car has a NULL average per car
    // instead of a division by zero.
    return QStringLiteral("SELECT %1 AS DATA, %2 FROM TLANCAMENTO_FROTA L WHERE L.NTIPO_LANCAMENTO = 1 "
                          "AND L.DDATA_INICIAL >= :DATA_INI AND L.DDATA_INICIAL < :DATA_FIM_SEGUINTE "
                          "GROUP BY %1 ORDER BY %1")
        .arg(diaViagem, colunas);
}

// Where a scheduling picks the passenger up and where it goes.
QString enderecoAgendamento(const char *lado, const char *cidade)
{
    // lado is the column suffix, BUSCAR or DESTINO, and cidade the alias under which the caller
    // has joined that side's city; the scheduling itself must be alias A. In SQL, joining text
    // with NULL gives NULL, so each optional part is tested and drops out together with its
    // separator: street Rua A, number 10 and city Santos give "Rua A, 10 - Santos", and without
    // the number "Rua A - Santos".
    return QStringLiteral("(COALESCE(A.TLOGRADOURO_%1, '') || CASE WHEN A.TNUMERO_%1 IS NULL THEN '' "
                          "ELSE ', ' || A.TNUMERO_%1 END || CASE WHEN %2.TDESCRICAO IS NULL THEN '' "
                          "ELSE ' - ' || %2.TDESCRICAO END)")
        .arg(QLatin1String(lado), QLatin1String(cidade));
}

// Who captured a fleet entry (alias L, its people M and CA).
const QString captadorViagem = QStringLiteral(
    "CASE WHEN COALESCE(L.LCAPTACAO_EXTERNA, 0) = 1 THEN 'Captação externa' ELSE CA.TDESCRICAO END AS CAPTADOR");
// Goes into the same statement as captadorViagem, which reads alias CA from here. Both joins are
// LEFT so that an entry without a registered driver or captor stays in the list; the statements
// then fall back from M.TDESCRICAO to the entry's own TDESCRICAO for the driver's name.
const QString pessoasViagem = QStringLiteral(
    "LEFT JOIN TENTIDADES M ON M.CHAVE = L.NCHFUNCIONARIO LEFT JOIN TENTIDADES CA ON CA.CHAVE = L.NCHFUNCIONARIO_CAPTACAO");

// Supplies the aliases CB and CD for enderecoAgendamento, MO for the driver, V for the vehicle and
// CA for the captor. The joins are LEFT because a scheduling may still lack a driver, a vehicle or
// a city and must be listed all the same. A statement using this text cannot give those aliases to
// other tables.
const QString juncoesAgendamento = QStringLiteral(
    "LEFT JOIN TCIDADES CB ON CB.CHAVE = A.NCHCIDADE_BUSCAR LEFT JOIN TCIDADES CD ON CD.CHAVE = A.NCHCIDADE_DESTINO "
    "LEFT JOIN TENTIDADES MO ON MO.CHAVE = A.NCHMOTORISTA LEFT JOIN TFROTA V ON V.CHAVE = A.NCHVEICULO "
    "LEFT JOIN TENTIDADES CA ON CA.CHAVE = A.NCHFUNCIONARIO_CAPTACAO");

// A search whose client expressions name the columns without the
// statement's alias: each listed one is read as the aliased column.
Consulta comAlias(Consulta c, const QString &alias, std::initializer_list<const char *> colunas)
{
    // Only sql changes; cliente keeps the text it is matched by. The comparison is exact, so a
    // compound expression such as the vehicle's text is left as it is. In the maintenance search,
    // CHAVE and TDESCRICAO exist both in TMANUTENCOES_FROTA and in the joined TFROTA, and the
    // database would reject them as ambiguous without the prefix. List each column once: the inner
    // loop does not stop at a match, so a repeated name would get the alias twice.
    for (ExpressaoPesquisa &e : c.pesquisa) {
        for (const char *coluna : colunas) {
            if (e.cliente == QLatin1String(coluna))
                e.sql = alias + u'.' + e.sql;
        }
    }
    return c;
}

// The searches of the fleet's records; SITUACAO of the vehicles' search
// keeps the ones in those situations ("0" the normal ones).
QList<Consulta> pesquisas()
{
    const Direito ver = Direito::daTabela(Operacao::Ver);
    // arg fills %1 with the situation filter, while {PESQUISA} stays in the text as the place of
    // the search condition. A vehicle whose situation is NULL is treated as 0, so it is found
    // among the normal ones. The last argument lists the expressions a search may use, here the
    // same columns that are selected.
    Consulta veiculos = consulta("TBD_Frota.SQLPesquisa", "TFROTA",
                                 QStringLiteral("SELECT CHAVE, TDESCRICAO, TPLACA, NKM FROM TFROTA WHERE %1 "
                                                "AND {PESQUISA} ORDER BY TDESCRICAO, CHAVE")
                                     .arg(naListaDeChaves("SITUACAO", QStringLiteral("COALESCE(NSITUACAO_VEICULO, 0)"))),
                                 ver, QStringLiteral("CHAVE, TDESCRICAO, TPLACA, NKM"));
    // The situation of a scheduling is the low seven bits of NSTATUS: 2 is
    // cancelled, 1 posted.
    const QString marcador = QStringLiteral(
        "CASE WHEN (A.LMARCADOR_MANUAL IS NULL OR A.LMARCADOR_MANUAL = 0) THEN '' ELSE A.TTEXTO_MARCADOR_MANUAL END");
    // A NULL or 0 in ABERTOS or NAO_LANCADOS_FINANCEIRO switches that filter off. Taking NSTATUS
    // modulo 128 ignores the higher bits: 130 is 128 + 2, leaves 2 and is dropped as cancelled,
    // while 129 leaves 1 and stays. NOT EXISTS keeps the schedulings that have no fleet entry at
    // all as well as those whose entry is not marked as posted. The marker expression appears both
    // as a result column and in the search list, so the two must stay the same text.
    Consulta agendamentos = comColunas(
        consulta("TBD_AgendamentoPassagerio.SQLPesquisa", "TAGENDAMENTO_PASSAGEIRO",
                 QStringLiteral(
                     "SELECT A.CHAVE, %1 AS DATA, A.DDATA_HORA, A.NSTATUS, A.NCHENTIDADE, A.TDESCRICAO, "
                     "%2 AS INFORMACAO_ADICIONAL FROM TAGENDAMENTO_PASSAGEIRO A WHERE A.NCHEMPRESA = :EMPRESA "
                     "AND (COALESCE(:ABERTOS, 0) = 0 OR COALESCE(A.NSTATUS, 0) % 128 <> 2) "
                     "AND (COALESCE(:NAO_LANCADOS_FINANCEIRO, 0) = 0 OR NOT EXISTS (SELECT 1 FROM TLANCAMENTO_FROTA L "
                     "WHERE L.CHAVE = A.NCHLANCAMENTO_FROTA AND COALESCE(L.LLANCADO_FINANCEIRO, 0) = 1)) "
                     "AND {PESQUISA} ORDER BY A.DDATA_HORA, A.CHAVE")
                     .arg(dia(QStringLiteral("A.DDATA_HORA")), marcador),
                 ver,
                 QStringLiteral("A.CHAVE, CAST(A.DDATA_HORA AS DATE), A.DDATA_HORA, NSTATUS, A.NCHENTIDADE, "
                                "A.TDESCRICAO, ")
                     + marcador),
        {data("DATA"), texto("INFORMACAO_ADICIONAL", 100)});
    // Rewrites the SQL side of two client expressions and leaves cliente alone, as comAlias does.
    // The test looks only at the start of the text, so another CAST added to this search would
    // also turn into the scheduling's day and needs a case of its own.
    for (ExpressaoPesquisa &e : agendamentos.pesquisa) {
        // SQLite reads a date-time cast to DATE as its year: the day is its text.
        if (e.cliente.startsWith(u"CAST("))
            e.sql = dia(QStringLiteral("A.DDATA_HORA"));
        else if (e.cliente == u"NSTATUS")
            e.sql = QStringLiteral("A.NSTATUS");
    }
    // The maintenance search is the one that joins a second table, hence comAlias around it; its
    // vehicle expression already carries alias F and is not in the list of columns to prefix.
    // VEICULO is computed, so comColunas gives it a type and a width. The ORDER BY clauses of
    // these searches end in CHAVE, which keeps rows with equal dates or names in a steady order.
    return {
        veiculos,
        consulta("TBD_LancamentosFrota.SQLPesquisa", "TLANCAMENTO_FROTA",
                 QStringLiteral("SELECT CHAVE, DDATA_INICIAL, TDESCRICAO, TDESTINO, NVALOR FROM TLANCAMENTO_FROTA "
                                "WHERE {PESQUISA} ORDER BY CHAVE"),
                 ver, QStringLiteral("CHAVE, DDATA_INICIAL, TDESCRICAO, TDESTINO, NVALOR")),
        consulta("TBD_PecasServicosFrota.SQLPesquisa", "TPECAS_SERVICOS_FROTA",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TPECAS_SERVICOS_FROTA WHERE {PESQUISA} "
                                "ORDER BY TDESCRICAO, CHAVE"),
                 ver, QStringLiteral("CHAVE, TDESCRICAO")),
        comAlias(comColunas(consulta("TBD_ManutencoesFrota.SQLPesquisa", "TMANUTENCOES_FROTA",
                                     QStringLiteral(
                                         "SELECT M.CHAVE, M.DDATA_MANUTENCAO, F.TDESCRICAO || ' - ' || F.TPLACA AS VEICULO, "
                                         "M.NKM_MANUTENCAO, M.NVALOR_MANUTENCAO, M.TDESCRICAO FROM TMANUTENCOES_FROTA M "
                                         "LEFT JOIN TFROTA F ON F.CHAVE = M.NCHVEICULO WHERE {PESQUISA} "
                                         "ORDER BY M.DDATA_MANUTENCAO, M.CHAVE"),
                                     ver,
                                     QStringLiteral("CHAVE, DDATA_MANUTENCAO, F.TDESCRICAO || ' - ' || F.TPLACA, "
                                                    "NKM_MANUTENCAO, NVALOR_MANUTENCAO, TDESCRICAO")),
                            {texto("VEICULO", 120)}),
                 QStringLiteral("M"),
                 {"CHAVE", "DDATA_MANUTENCAO", "NKM_MANUTENCAO", "NVALOR_MANUTENCAO", "TDESCRICAO"}),
        agendamentos,
    };
}

// The vehicle's odometer becomes the km read; false for a vehicle that is
// not there or a negative reading, which change nothing.
QByteArray atualizarKmVeiculo(const Chamada &c)
{
    // The positions follow the parameter names "VEICULO KM" given where the method is declared;
    // changing the order there means changing these indexes too.
    const qint64 veiculo = c.chave(0);
    const qint64 km = c.inteiro(1);
    QSqlQuery q = BancoDados::instancia().executar(QStringLiteral("SELECT 1 FROM TFROTA WHERE CHAVE = :VEICULO"),
                                                   {{QStringLiteral("VEICULO"), veiculo}});
    // The vehicle must exist before anything is written. Zero is an accepted reading, and this
    // method does not compare the new value with the stored one.
    if (km < 0 || !q.next())
        return MetodosServidor::resposta(false);
    // The change goes through Gravacao under the caller's session instead of a direct UPDATE. The
    // delta carries NKM alone, and its class name TBD_Frota is tied to TFROTA in the classes of
    // declararFrota.
    Gravacao::atualizar(c.sessao(), veiculo,
                        Delta{QStringLiteral("TBD_Frota"), {{QStringLiteral("NKM"), tdpInteger, 0, km}}});
    return MetodosServidor::resposta(true);
}

// Rights come first because the tables and statements below are built with them. Tables and
// columns are tied together by name only, so renaming one means changing it in tabelas, in the
// referencia entries, in classes and inside the SQL texts, where the C++ compiler cannot notice a
// mismatch.
AreaCatalogo declararFrota()
{
    AreaCatalogo a;
    const Direito verFrota = permissao("LFROTA_ACESSAR");
    const Direito planilhas = permissao("LPLANILHA_ACESSAR");
    // Either permission is enough to work with fleet entries. lancarFrota repeats this pair for
    // posting their accounts, so the two should change together.
    const Direito lancar = permissao("LFROTA_LANCAMENTO") | permissao("LFROTA_ACESSAR_VIAGEM");
    const Direito manutencoes = permissao("LMANUTENCAO_FROTA_ACESSAR");
    // The trip sheets pick cars; fleet entries and maintenances pick them too.
    const Direito listarVeiculos = verFrota | lancar | manutencoes | planilhas;
    // Only the right to view is widened. It can be replaced outright because listarVeiculos
    // already contains verFrota; the rights to change vehicles stay as formulario made them from
    // the LFROTA prefix.
    DireitosTabela direitosFrota = DireitosTabela::formulario(frota, "LFROTA");
    direitosFrota.ver = listarVeiculos;
    DireitosTabela direitosPecas = DireitosTabela::formulario(frota, "LPECAS_SERV");
    // Here the form's own viewing right is kept and extended, so users who work with maintenances
    // can read parts and services without being able to edit them through that permission.
    direitosPecas.ver = direitosPecas.ver | manutencoes;
    // Where four rights are written out, viewing comes first. Reasons of use have no form
    // permission of their own: they borrow the vehicle registry's, and either LFROTA_CADASTRAR or
    // LFROTA_ALTERAR serves for both the second and the third right. The index on DDATA_INICIAL,
    // CHAVE matches the filter and order of the trips list, and the one on NCHVEICULO,
    // NTIPO_MANUTENCAO matches the subquery for the last revision in SQLRelacaoCarros.
    // TLANCAMENTO_FROTA.LLANCADO_FINANCEIRO is the flag named in origemUtilizacaoFrota below.
    a.tabelas = {
        tabela("TFROTA",
               {texto("TDESCRICAO", 100), texto("TPLACA", 10), inteiro("NKM"), inteiro("NKM_REVISAO"),
                inteiro("NSITUACAO_VEICULO"), referencia("NCHEMPRESA", "TEMPRESAS"),
                referencia("NCHGRUPOCONTA_MULTAS", "TGRUPOCONTA"), referencia("NCHGRUPOCONTA_DESPESAS", "TGRUPOCONTA"),
                referencia("NCHGRUPOCONTA_RECEITAS", "TGRUPOCONTA"),
                referencia("NCHMOTIVO_UTILIZACAO_PADRAO", "TMOTIVOS_FROTA"),
                referencia("NCHTIPOPAGAMENTO_DESPESAS", "TTIPOSPAGAMENTO"),
                referencia("NCHGRUPOCONTA_MANUTENCOES", "TGRUPOCONTA"),
                referencia("NCHENTIDADE_DESPESAS_PADRAO", "TENTIDADES")},
               direitosFrota),
        // Why a vehicle was used; the vehicle registry keeps them.
        tabela("TMOTIVOS_FROTA", {texto("TDESCRICAO", 100)},
               {verFrota | lancar, permissao("LFROTA_CADASTRAR") | permissao("LFROTA_ALTERAR"),
                permissao("LFROTA_CADASTRAR") | permissao("LFROTA_ALTERAR"), permissao("LFROTA_EXCLUIR")}),
        // The periods of the trips' lists and reports.
        comIndices(tabela("TLANCAMENTO_FROTA",
               {referencia("NCHFUNCIONARIO", "TENTIDADES"), texto("TDESCRICAO", 100), referencia("NCHVEICULO", "TFROTA"),
                referencia("NCHMOTIVO_FROTA", "TMOTIVOS_FROTA"), inteiro("NTIPO_LANCAMENTO"),
                dataHora("DDATAHORA_LANCAMENTO"), dataHora("DDATA_INICIAL"), dataHora("DDATA_FINAL"),
                dinheiro("NVALOR"), inteiro("NKM_INICIAL"), inteiro("NKM_FINAL"), memo("MOBSERVACOES"),
                logico("LLANCADO_FINANCEIRO"), logico("LPOSSUI_COMPROVANTE"), texto("TDESTINO", 100),
                referencia("NCHFUNCIONARIO_CAPTACAO", "TENTIDADES"), inteiro("NCHCOND_PAGAMENTO_DOC"),
                texto("TORIGEM", 100), dinheiro("NVALOR_PEDAGIO"), referencia("NCHCLIENTE", "TENTIDADES"),
                logico("LCAPTACAO_EXTERNA")},
               {verFrota | lancar, lancar, lancar, lancar}),
                   {QStringLiteral("DDATA_INICIAL, CHAVE")}),
        tabela("TPECAS_SERVICOS_FROTA",
               {texto("TDESCRICAO", 100), inteiro("NKM_PERIODO_MANUTENCAO"), inteiro("NTIPO_PERIODO_MANUTENCAO"),
                inteiro("NPERIODO_MANUTENCAO"), inteiro("NTIPO_PERIODO_GARANTIA"), inteiro("NPERIODO_GARANTIA"),
                inteiro("NAVISAR_X_KM_ANTES"), inteiro("NAVISAR_X_DIAS_ANTES"), logico("LNAO_NOTIFICAR")},
               direitosPecas),
        // The search's order; a vehicle's last revision.
        comIndices(tabela("TMANUTENCOES_FROTA",
                          {referencia("NCHEMPRESA", "TEMPRESAS"), referencia("NCHFORNECEDOR", "TENTIDADES"),
                           referencia("NCHVEICULO", "TFROTA"), inteiro("NTIPO_MANUTENCAO"), data("DDATA_MANUTENCAO"),
                           inteiro("NKM_MANUTENCAO"), dinheiro("NVALOR_MANUTENCAO"), texto("TDESCRICAO", 100),
                           memo("MOBSERVACOES"), logico("LLANCADO_FINANCEIRO")},
                          DireitosTabela::unico(frota, "LMANUTENCAO_FROTA_ACESSAR")),
                   {QStringLiteral("DDATA_MANUTENCAO, CHAVE"), QStringLiteral("NCHVEICULO, NTIPO_MANUTENCAO")}),
        tabela("TAGENDAMENTO_PASSAGEIRO",
               {referencia("NCHEMPRESA", "TEMPRESAS"), referencia("NCHENTIDADE", "TENTIDADES"),
                texto("TDESCRICAO", 100), texto("TTELEFONE", 20), texto("TEMAIL", 100), dataHora("DDATA_HORA"),
                inteiro("NSTATUS"), logico("LPAGO"), logico("LTAXIMETRO"), logico("LRECEPTIVO"),
                logico("LMARCADOR_MANUAL"), texto("TTEXTO_MARCADOR_MANUAL", 100), memo("MOBSERVACOES"),
                dinheiro("NVALOR"), referencia("NCHMOTORISTA", "TENTIDADES"), referencia("NCHVEICULO", "TFROTA"),
                referencia("NCHFUNCIONARIO_CAPTACAO", "TENTIDADES"), texto("TLOGRADOURO_BUSCAR", 100),
                texto("TNUMERO_BUSCAR", 10), referencia("NCHCIDADE_BUSCAR", "TCIDADES"),
                texto("TLOGRADOURO_DESTINO", 100), texto("TNUMERO_DESTINO", 10),
                referencia("NCHCIDADE_DESTINO", "TCIDADES"), referencia("NCHLANCAMENTO_FROTA", "TLANCAMENTO_FROTA"),
                // Where the addresses came from, the rest of each address,
                // the fixed-value price, the quote's stamp and why it was
                // cancelled (agendamentospassageiros.cpp).
                logico("LENDERECO_CADASTRO"), logico("LENDERECO_EMPRESA"), inteiro("NTIPOENDERECO_BUSCAR"),
                texto("TCOMPLEMENTO_BUSCAR", 100), texto("TCEP_BUSCAR", 10), referencia("NCHPAIS_BUSCAR", "TPAISES"),
                referencia("NCHESTADO_BUSCAR", "TESTADOS"), referencia("NCHBAIRRO_BUSCAR", "TBAIRROS"),
                logico("LENDERECO_CADASTRO_DESTINO"), logico("LENDERECO_EMPRESA_DESTINO"),
                inteiro("NTIPOENDERECO_DESTINO"), texto("TCOMPLEMENTO_DESTINO", 100), texto("TCEP_DESTINO", 10),
                referencia("NCHPAIS_DESTINO", "TPAISES"), referencia("NCHESTADO_DESTINO", "TESTADOS"),
                referencia("NCHBAIRRO_DESTINO", "TBAIRROS"), logico("LVALOR_FIXO"), logico("LEMAIL_ORCAMENTO_ENVIADO"),
                dataHora("DDT_HORA_ENVIO_EMAIL_ORCAMENTO"), texto("TMOTIVO_CANCELAMENTO", 100)},
               DireitosTabela::unico(frota, "LAGEND_PASSAGEIRO_ACESSAR")),
    };
    // Several class names may lead to one table. Both spellings for the scheduling are in use,
    // Passagerio by the searches and reports here and Passageiro by the object's own query, so
    // neither can be dropped or corrected alone.
    a.classes = {{QStringLiteral("TBD_Frota"), QStringLiteral("TFROTA")},
                 {QStringLiteral("TBD_MotivosFrota"), QStringLiteral("TMOTIVOS_FROTA")},
                 {QStringLiteral("TBD_LancamentosFrota"), QStringLiteral("TLANCAMENTO_FROTA")},
                 {QStringLiteral("TBD_PecasServicosFrota"), QStringLiteral("TPECAS_SERVICOS_FROTA")},
                 {QStringLiteral("TBD_ManutencoesFrota"), QStringLiteral("TMANUTENCOES_FROTA")},
                 {QStringLiteral("TBD_AgendamentoPassagerio"), QStringLiteral("TAGENDAMENTO_PASSAGEIRO")},
                 // The scheduling object's own record query, by its class name.
                 {QStringLiteral("TBD_AgendamentoPassageiro"), QStringLiteral("TAGENDAMENTO_PASSAGEIRO")}};

    // A period without car that ends after midnight ends the next day.
    const QString minutosSemCarro =
        QStringLiteral("(CASE WHEN P.NHORA_FIM >= P.NHORA_INICIO THEN %1 ELSE %1 + 1440 END)")
            .arg(minutos(QStringLiteral("P.NHORA_FIM - P.NHORA_INICIO")));
    // Turns the status number into its description inside the SQL, for the period report. The
    // printed scheduling returns the bare NSTATUS instead.
    const QString statusAgendamento =
        textoDoOrdinal(QStringLiteral("A.NSTATUS"), DescricaoStatusAgendamentoPassageiro);

    // The fine form picks the vehicle and posts to its group for fines.
    const Direito multas = verFrota | Direito::permissao("TPERMISSOES_CADASTROS", "LMULTAS_CADASTRO");
    // Computed columns have no table column to take a type from, so comColunas declares them.
    // Periods over date-times use an exclusive end, DATA_FIM_SEGUINTE; those over due dates and
    // sheet dates include their last day. Time without car from 23:00 to 01:00 differs by -1320
    // minutes, and adding 1440 gives 120. Its running total is ordered like the report itself,
    // down to CHAVE, so it grows row by row. In the trips list, LANCADAS 1 with NAO_LANCADAS 0
    // keeps only posted entries; equal boxes skip the test. Overdue expenses are open ones due
    // before today.
    a.consultas = {
        comColunas(consulta("TBD_Frota.SQLListaVeiculos", "TFROTA",
                            QStringLiteral("SELECT V.CHAVE, %1 AS DESCRICAO FROM TFROTA V ORDER BY V.TDESCRICAO, V.CHAVE")
                                .arg(Frota::veiculo(QStringLiteral("V"))),
                            multas),
                   {texto("DESCRICAO", 120)}),
        consulta("TBD_Frota.SQLGrupoContaPadraoMultas", "TFROTA",
                 QStringLiteral("SELECT NCHGRUPOCONTA_MULTAS FROM TFROTA WHERE CHAVE = :CARRO"), multas),
        // The expenses tab of the vehicle form: payables of its expenses.
        consulta("TBD_Frota.SQLDespesasFrota", "TCONTASPAGAR",
                 selecaoContas(QStringLiteral("TCONTASPAGAR"))
                     + QStringLiteral(
                         "WHERE C.NTIPODOCORIGEM = 2 AND C.NDOCORIGEM = :DOC "
                         "AND C.DTVENCIMENTO >= :DATA_INI AND C.DTVENCIMENTO <= :DATA_FIM "
                         "AND (COALESCE(:QUITADAS, 0) + COALESCE(:ABERTAS, 0) + COALESCE(:VENCIDAS, 0) = 0 "
                         "OR (COALESCE(:QUITADAS, 0) = 1 AND C.NSTATUS = 2) "
                         "OR (COALESCE(:ABERTAS, 0) = 1 AND C.NSTATUS = 1) "
                         "OR (COALESCE(:VENCIDAS, 0) = 1 AND C.NSTATUS = 1 AND C.DTVENCIMENTO < CURRENT_DATE)) "
                         "ORDER BY C.DTVENCIMENTO, C.CHAVE"),
                 verFrota),
        // The receivables of the fleet entries that schedulings posted,
        // with where each went; INFO_ADICIONAL looks into the marker text.
        comEscolhasContas(comColunas(consulta("TBD_AgendamentoPassagerio.SQLRelatorioFinanceiroAgendamento", "TCONTASRECEBER",
                            selecaoContas(QStringLiteral("TCONTASRECEBER"), QStringLiteral("C.TDESCRICAO"),
                                          QStringLiteral(", %1 AS TORIGEM, %2 AS TDESTINO, A.TTEXTO_MARCADOR_MANUAL")
                                              .arg(enderecoAgendamento("BUSCAR", "CB2"),
                                                   enderecoAgendamento("DESTINO", "CD2")),
                                          QStringLiteral(
                                              "JOIN TAGENDAMENTO_PASSAGEIRO A ON C.NTIPODOCORIGEM = 3 "
                                              "AND A.NCHLANCAMENTO_FROTA = C.NDOCORIGEM "
                                              "LEFT JOIN TCIDADES CB2 ON CB2.CHAVE = A.NCHCIDADE_BUSCAR "
                                              "LEFT JOIN TCIDADES CD2 ON CD2.CHAVE = A.NCHCIDADE_DESTINO"))
                                + QStringLiteral(" WHERE ") + filtroRelatorioContas(QStringLiteral("TCONTASRECEBER"))
                                + QStringLiteral(" AND (COALESCE(:INFO_ADICIONAL, '') = '' OR "
                                                 "UPPER(A.TTEXTO_MARCADOR_MANUAL) LIKE '%' || UPPER(:INFO_ADICIONAL) || '%') ")
                                + ordemRelatorioContas(),
                            permissao("LREL_AGEND_PERIODO")),
                   {texto("TORIGEM", 200), texto("TDESTINO", 200)})),
        // The trips tab of the vehicle form and the driver's trips report;
        // of each pair of boxes (posted or not, debit or credit) one ticked
        // narrows the list, none or both leave it whole.
        comColunas(consulta("TBD_LancamentosFrota.SQLFrotaRegistroViagens", "TLANCAMENTO_FROTA",
                            QStringLiteral(
                                "SELECT L.CHAVE, L.NCHFUNCIONARIO, COALESCE(M.TDESCRICAO, L.TDESCRICAO) AS TDESCRICAO, "
                                "L.NVALOR, L.NVALOR_PEDAGIO, %1 AS LANCADO_FINANCEIRO, L.DDATA_INICIAL, L.DDATA_FINAL, "
                                "L.NKM_INICIAL, L.NKM_FINAL, L.TDESTINO, %2, L.NTIPO_LANCAMENTO, MF.TDESCRICAO AS MOTIVO "
                                "FROM TLANCAMENTO_FROTA L %3 LEFT JOIN TMOTIVOS_FROTA MF ON MF.CHAVE = L.NCHMOTIVO_FROTA "
                                "WHERE (COALESCE(:VEICULO, 0) = 0 OR L.NCHVEICULO = :VEICULO) "
                                "AND (COALESCE(:MOTORISTA, 0) = 0 OR L.NCHFUNCIONARIO = :MOTORISTA) "
                                "AND L.DDATA_INICIAL >= :DATA_INI AND L.DDATA_INICIAL < :DATA_FIM_SEGUINTE "
                                "AND (COALESCE(:LANCADAS, 0) = COALESCE(:NAO_LANCADAS, 0) "
                                "OR (COALESCE(:LANCADAS, 0) = 1) = (COALESCE(L.LLANCADO_FINANCEIRO, 0) = 1)) "
                                "AND (COALESCE(:DEBITO, 0) = COALESCE(:CREDITO, 0) "
                                "OR (COALESCE(:DEBITO, 0) = 1 AND L.NTIPO_LANCAMENTO = 2) "
                                "OR (COALESCE(:CREDITO, 0) = 1 AND L.NTIPO_LANCAMENTO = 1)) "
                                "ORDER BY L.DDATA_INICIAL, L.CHAVE")
                                .arg(simNao(QStringLiteral("L.LLANCADO_FINANCEIRO")), captadorViagem, pessoasViagem),
                            verFrota | permissao("LREL_VIAGENS_MOTORISTA")),
                   {texto("LANCADO_FINANCEIRO", 3), texto("CAPTADOR", 100), texto("MOTIVO", 100)}),
        comColunas(consulta("TBD_Frota.SQLImpressaoLancamentoFrota", "TLANCAMENTO_FROTA",
                            QStringLiteral(
                                "SELECT L.CHAVE, L.DDATA_INICIAL, L.DDATA_FINAL, L.TORIGEM, L.TDESTINO, "
                                "COALESCE(M.TDESCRICAO, L.TDESCRICAO) AS MOTORISTA, %1 AS VEICULO, "
                                "%2 AS POSSUI_COMPROVANTE, L.MOBSERVACOES, %3, L.NVALOR, L.NKM_INICIAL, "
                                "L.NKM_FINAL, CL.TDESCRICAO AS TDESCRICAO_CLIENTE FROM TLANCAMENTO_FROTA L %4 "
                                "LEFT JOIN TENTIDADES CL ON CL.CHAVE = L.NCHCLIENTE "
                                "LEFT JOIN TFROTA V ON V.CHAVE = L.NCHVEICULO WHERE L.CHAVE = :LANCAMENTO_FROTA")
                                .arg(Frota::veiculo(QStringLiteral("V")), simNao(QStringLiteral("L.LPOSSUI_COMPROVANTE")),
                                     captadorViagem, pessoasViagem),
                            verFrota | lancar),
                   {texto("MOTORISTA", 100), texto("VEICULO", 120), texto("POSSUI_COMPROVANTE", 3),
                    texto("CAPTADOR", 100), texto("TDESCRICAO_CLIENTE", 100)}),
        comColunas(consulta("TBD_LancamentosFrota.SQLFrotaMediaPorPeriodo", "TLANCAMENTO_FROTA",
                            mediasPorDia(QStringLiteral(
                                "COUNT(*) AS QTD_VIAGENS, COUNT(DISTINCT L.NCHVEICULO) AS QTD_CARROS, "
                                "COUNT(DISTINCT L.NCHFUNCIONARIO) AS QTD_MOTORISTAS, SUM(COALESCE(L.NVALOR, 0)) AS VALOR, "
                                "SUM(COALESCE(L.NVALOR, 0)) / NULLIF(COUNT(DISTINCT L.NCHVEICULO), 0) AS MEDIA_CARRO, "
                                "SUM(COALESCE(L.NVALOR, 0)) / NULLIF(COUNT(DISTINCT L.NCHFUNCIONARIO), 0) "
                                "AS MEDIA_MOTORISTA")),
                            permissao("LREL_MEDIA_PERIODO")),
                   {data("DATA"), inteiro("QTD_VIAGENS"), inteiro("QTD_CARROS"), inteiro("QTD_MOTORISTAS"),
                    dinheiro("VALOR"), dinheiro("MEDIA_CARRO"), dinheiro("MEDIA_MOTORISTA")}),
        comColunas(consulta("TBD_LancamentosFrota.SQLFrotaMediaPorDia", "TLANCAMENTO_FROTA",
                            mediasPorDia(QStringLiteral(
                                "COUNT(DISTINCT L.NCHVEICULO) AS QTD_CARROS, SUM(COALESCE(L.NVALOR, 0)) AS VALOR, "
                                "SUM(COALESCE(L.NVALOR, 0)) / NULLIF(COUNT(DISTINCT L.NCHVEICULO), 0) AS MEDIA_CARROS")),
                            permissao("LREL_MEDIA_DIA")),
                   {data("DATA"), inteiro("QTD_CARROS"), dinheiro("VALOR"), dinheiro("MEDIA_CARROS")}),
        // The last revision is the highest odometer of a revision (kind 1);
        // the next one is that plus the vehicle's revision interval.
        consulta("TBD_Frota.SQLRelacaoCarros", "TFROTA",
                 QStringLiteral("SELECT F.CHAVE, F.TDESCRICAO, F.TPLACA, F.NKM, %2 AS NKM_ULTIMA_REVISAO, "
                                "COALESCE(%2, 0) + F.NKM_REVISAO AS NKM_PROXIMA_REVISAO FROM TFROTA F "
                                "WHERE %1 ORDER BY F.TDESCRICAO, F.CHAVE")
                     .arg(naListaDeChaves("SITUACAO", QStringLiteral("COALESCE(F.NSITUACAO_VEICULO, 0)")),
                          QStringLiteral("(SELECT MAX(M.NKM_MANUTENCAO) FROM TMANUTENCOES_FROTA M "
                                         "WHERE M.NCHVEICULO = F.CHAVE AND M.NTIPO_MANUTENCAO = 1)")),
                 permissao("LREL_RELACAO_VEICULOS")),
        comColunas(consulta("TBD_AgendamentoPassagerio.SQLRelatorioAgendamentoPeriodo", "TAGENDAMENTO_PASSAGEIRO",
                            QStringLiteral(
                                "SELECT A.CHAVE, A.DDATA_HORA, A.TDESCRICAO, %1 AS STATUS, %2 AS ENDERECO_BUSCAR, "
                                "%3 AS ENDERECO_DESTINO, MO.TDESCRICAO AS MOTORISTA, %4 AS VEICULO, A.MOBSERVACOES, "
                                "%5 AS MARCADOR_MANUAL, A.TTEXTO_MARCADOR_MANUAL FROM TAGENDAMENTO_PASSAGEIRO A %6 "
                                "WHERE A.NCHEMPRESA = :EMPRESA AND A.DDATA_HORA >= :DATA_INI "
                                "AND A.DDATA_HORA < :DATA_FIM_SEGUINTE AND %7 ORDER BY A.DDATA_HORA, A.CHAVE")
                                .arg(statusAgendamento, enderecoAgendamento("BUSCAR", "CB"),
                                     enderecoAgendamento("DESTINO", "CD"), Frota::veiculo(QStringLiteral("V")),
                                     simNao(QStringLiteral("A.LMARCADOR_MANUAL")), juncoesAgendamento,
                                     naListaDeChaves("STATUS", QStringLiteral("COALESCE(A.NSTATUS, 0)"))),
                            permissao("LREL_AGEND_PERIODO")),
                   {texto("STATUS", 10), texto("ENDERECO_BUSCAR", 200), texto("ENDERECO_DESTINO", 200),
                    texto("MOTORISTA", 100), texto("VEICULO", 120), texto("MARCADOR_MANUAL", 3)}),
        comColunas(consulta("TBD_AgendamentoPassagerio.SQLImpressaoAgendamento", "TAGENDAMENTO_PASSAGEIRO",
                            QStringLiteral(
                                "SELECT A.CHAVE, A.DDATA_HORA, A.NSTATUS, A.TDESCRICAO, A.TTELEFONE, A.TEMAIL, "
                                "%1 AS ENDERECO_BUSCAR, %2 AS ENDERECO_DESTINO, MO.TDESCRICAO AS MOTORISTA, "
                                "%3 AS VEICULO, %4 AS PAGO, A.MOBSERVACOES, CA.TDESCRICAO AS CAPTADOR, %5 AS TAXIMETRO, "
                                "%6 AS RECEPTIVO, A.NVALOR, %7 AS MARCADOR_MANUAL, A.TTEXTO_MARCADOR_MANUAL "
                                "FROM TAGENDAMENTO_PASSAGEIRO A %8 WHERE A.CHAVE = :AGENDAMENTO")
                                .arg(enderecoAgendamento("BUSCAR", "CB"), enderecoAgendamento("DESTINO", "CD"),
                                     Frota::veiculo(QStringLiteral("V")), simNao(QStringLiteral("A.LPAGO")),
                                     simNao(QStringLiteral("A.LTAXIMETRO")), simNao(QStringLiteral("A.LRECEPTIVO")),
                                     simNao(QStringLiteral("A.LMARCADOR_MANUAL")), juncoesAgendamento),
                            permissao("LAGEND_PASSAGEIRO_ACESSAR")),
                   {texto("ENDERECO_BUSCAR", 200), texto("ENDERECO_DESTINO", 200), texto("MOTORISTA", 100),
                    texto("VEICULO", 120), texto("PAGO", 3), texto("CAPTADOR", 100), texto("TAXIMETRO", 3),
                    texto("RECEPTIVO", 3), texto("MARCADOR_MANUAL", 3)}),
        comColunas(consulta("TBD_PeriodoSemCarro.SQLRelatorioPeriodoSemCarro", "TPERIODO_SEM_CARRO",
                            QStringLiteral(
                                "SELECT P.CHAVE, PL.DDATA_PLANILHA, P.TDESCRICAO, %1 AS HORA_INICIO, %2 AS HORA_FIM, "
                                "%3 AS MINUTOS_SEM_CARRO, SUM(%3) OVER (ORDER BY PL.DDATA_PLANILHA, P.NHORA_INICIO, "
                                "P.CHAVE) AS MINUTOS_ACUMULADO FROM TPERIODO_SEM_CARRO P "
                                "JOIN TPLANILHAS_VIAGENS PL ON PL.CHAVE = P.NCHPLANILHA_VIAGEM "
                                "WHERE PL.NCHEMPRESA = :EMPRESA AND PL.DDATA_PLANILHA >= :DATA_INICIAL "
                                "AND PL.DDATA_PLANILHA <= :DATA_FINAL ORDER BY PL.DDATA_PLANILHA, P.NHORA_INICIO, P.CHAVE")
                                .arg(horaFracao(QStringLiteral("P.NHORA_INICIO")),
                                     horaFracao(QStringLiteral("P.NHORA_FIM")), minutosSemCarro),
                            permissao("LREL_PERIODO_SEM_CARRO")),
                   {texto("HORA_INICIO", 5), texto("HORA_FIM", 5), inteiro("MINUTOS_SEM_CARRO"),
                    inteiro("MINUTOS_ACUMULADO")}),
        comColunas(consulta("TBD_ViagensPlanilhaViagem.SQLRelatorioViagensPerdidas", "TVIAGENS_PLANILHA_VIAGEM",
                            QStringLiteral(
                                "SELECT V.CHAVE, PL.DDATA_PLANILHA, %1 AS HORA, V.TDESTINO, V.MOBSERVACOES, "
                                "COUNT(*) OVER (PARTITION BY PL.DDATA_PLANILHA) AS QTD_PERDAS_DIA "
                                "FROM TVIAGENS_PLANILHA_VIAGEM V JOIN TPLANILHAS_VIAGENS PL "
                                "ON PL.CHAVE = V.NCHPLANILHA_VIAGEM WHERE PL.NCHEMPRESA = :EMPRESA "
                                "AND COALESCE(V.LVIAGEM_PERDIDA, 0) = 1 AND PL.DDATA_PLANILHA >= :DATA_INICIAL "
                                "AND PL.DDATA_PLANILHA <= :DATA_FINAL ORDER BY PL.DDATA_PLANILHA, V.NHORA_INICIAL, V.CHAVE")
                                .arg(horaFracao(QStringLiteral("V.NHORA_INICIAL"))),
                            permissao("LREL_VIAGENS_PERDIDAS")),
                   {texto("HORA", 5), inteiro("QTD_PERDAS_DIA")}),
    };
    // These are appended, so they must follow the assignment above, which would otherwise replace
    // them. The list of reasons asks for the table's own viewing right, so it follows whatever
    // TMOTIVOS_FROTA declares: here verFrota or lancar.
    a.consultas += {
        cadastro("TBD_Frota", "TFROTA"),
        cadastro("TBD_MotivosFrota", "TMOTIVOS_FROTA"),
        cadastro("TBD_LancamentosFrota", "TLANCAMENTO_FROTA"),
        cadastro("TBD_PecasServicosFrota", "TPECAS_SERVICOS_FROTA"),
        consulta("TBD_MotivosFrota.SQLListaMotivosFrota", "TMOTIVOS_FROTA",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TMOTIVOS_FROTA ORDER BY TDESCRICAO, CHAVE"),
                 Direito::daTabela(Operacao::Ver)),
    };
    // The searches also use the viewing right of their tables, so widening a table's ver, as done
    // for vehicles and parts, opens the matching search too.
    a.consultas += pesquisas();
    using MetodosServidor::Get;
    // Posting an expense may first record the odometer read then.
    a.metodos = {
        metodo("TdmServerFrota", "AtualizarKMVeiculo", Get, atualizarKmVeiculo,
               permissao("LFROTA_ALTERAR") | permissao("LFROTA_LANCAMENTO"), "VEICULO KM"),
    };
    return a;
}

// Takes the function itself, not a finished area. It stands below the QString constants because
// objects at namespace scope in one source file are constructed in order of definition, and
// declararFrota reads captadorViagem, pessoasViagem and juncoesAgendamento.
const AreaCatalogo::Registro registro("frota", declararFrota);

// A fleet entry posts its accounts from the fleet entry form; it is marked
// as posted with them.
Direito lancarFrota()
{
    // A function and not a constant, since the registration of the document origin below takes it
    // as one; the local lancar of declararFrota is out of reach there.
    return permissao("LFROTA_LANCAMENTO") | permissao("LFROTA_ACESSAR_VIAGEM");
}

// The accounts of a fleet entry name its driver when the fleet settings of
// the car's company post to the driver or when the entry has no customer (a
// quick trip has none), else its customer; they belong to the car's
// company and go to its revenue group for a credit, its expense group for a
// debit.
OrigensDocumento::DadosContas contasDoLancamento(qint64 lancamento)
{
    // The settings are found through the car's company. With driver 3 and customer 7, the flag at
    // 1 gives 3 and at 0 gives 7; a company without a settings row counts as 0, and a customer of
    // NULL or 0 leads back to the driver. The joins are LEFT, so an entry without a car still
    // returns a row, with company and group NULL. Any kind other than 1 takes the expense group.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT CASE WHEN COALESCE(CF.LLANCAR_FINANCEIRO_MOTORISTA, 0) = 1 OR COALESCE(L.NCHCLIENTE, 0) = 0 "
                       "THEN L.NCHFUNCIONARIO ELSE L.NCHCLIENTE END, F.NCHEMPRESA, "
                       "CASE WHEN L.NTIPO_LANCAMENTO = 1 THEN F.NCHGRUPOCONTA_RECEITAS ELSE F.NCHGRUPOCONTA_DESPESAS END "
                       "FROM TLANCAMENTO_FROTA L LEFT JOIN TFROTA F ON F.CHAVE = L.NCHVEICULO "
                       "LEFT JOIN TCONFIGURACOES_FROTA CF ON CF.NCHEMPRESA = F.NCHEMPRESA WHERE L.CHAVE = :LANCAMENTO"),
        {{QStringLiteral("LANCAMENTO"), lancamento}});
    // A key that matches no entry gives a default DadosContas instead of an error.
    if (!q.next())
        return {};
    // Filled by position: person, company, account group, in the order of the SELECT above. A NULL
    // column becomes 0 through toLongLong, so 0 here means that the entry, its car or the car's
    // setup has no such value.
    return {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong()};
}

// Ties document origin 3 to the fleet entries: their table, the flag that marks them as posted,
// the right to post, their class and the function that fills in the accounts. The same 3 is
// written out in SQLRelatorioFinanceiroAgendamento, which joins receivables with NTIPODOCORIGEM =
// 3 to the scheduling whose NCHLANCAMENTO_FROTA equals NDOCORIGEM; a different number here would
// leave that report without its rows. Expenses of the vehicle itself are looked up under origin 2,
// with the vehicle form's document key in NDOCORIGEM.
const OrigensDocumento::Registro origemUtilizacaoFrota(3, {"TLANCAMENTO_FROTA", "LLANCADO_FINANCEIRO", lancarFrota,
                                                          "TBD_LancamentosFrota", contasDoLancamento});

} // namespace
