/*
 * Describes the employee part of the catalogue as data: tables with their fields and rights, the
 * classes mapped to them, named SQL queries and one server method. A single builder function
 * assembles these pieces into an AreaCatalogo, and a static object at the end registers that
 * function under the area's name. The longer queries come from small functions that fill SQL
 * templates and add the result columns that are not plain table fields. Only the server method
 * runs SQL by itself; it replaces a position's required documents inside one transaction. Query
 * names, parameter names and column names are plain text here, so a renamed field has to be
 * changed in the table declaration and in each SQL text that uses it.
 */
#include "areacatalogo.h"
#include "sqlrelatorios.h"

#include "auditoria.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "gravacao.h"

// The employees' registries: positions with the commissions they pay and
// the documents they require, labour-law articles, warning reasons, the
// warnings of an employee and the documents, exams and vaccines of an
// employee or self-employed worker, absence reasons and absences, and
// breast-feeding periods.

using namespace Declarar;
using namespace SqlRelatorios;

namespace {

// Handed to Direito and DireitosTabela together with a column or a column prefix. The rights over
// self-employed workers sit in TPERMISSOES_CADASTROS instead, so those are written out with their
// own table name.
const char *const funcionarios = "TPERMISSOES_FUNCIONARIOS";

// Fixes the permission table, so callers give just the column. The Direito:: qualifier in the body
// selects the two-argument function of the class; the unqualified name would find this
// one-argument function.
Direito permissao(const char *coluna)
{
    return Direito::permissao(funcionarios, coluna);
}

// The letter of a warning: the company and the employee with their
// addresses, the reason with its wording, the infraction and the place and
// date in words. `mais` adds the columns of a suspension.
Consulta cartaAdvertencia(const char *nome, const QString &mais)
{
    // Used twice in the template: as ISO text it becomes %4, from which SUBSTR cuts day and year,
    // and mesPorExtenso turns it into the month of %5. For 2024-03-15, positions 9 to 10 give 15
    // and positions 1 to 4 give 2024, so the text has to keep the yyyy-mm-dd layout.
    const QString dataAdvertencia = QStringLiteral("A.DDATA_ADVERTENCIA");
    // The six values go into one arg() call, which replaces the markers in a single pass, so a
    // percent sign inside a value is not taken for a marker. `mais` lands right after "AS ANO" and
    // therefore has to begin with a comma or be empty. The employee's address is the one with the
    // lowest key, and LIMIT 1 keeps the subselect to a single value. Left joins keep the letter
    // when the reason, article or company is absent; without an article MOTIVO has no parentheses.
    // The column list serves both letters, so it also names columns that only the suspension's
    // `mais` selects.
    return comColunas(
        consulta(nome, "TADVERTENCIAS_FUNCIONARIOS",
                 QStringLiteral(
                     "SELECT A.CHAVE, EM.TDESCRICAO AS NOME_EMPRESA, EM.TCNPJ AS CNPJ_EMPRESA, %1 AS ENDERECO_EMPRESA, "
                     "F.TDESCRICAO AS NOME_FUNCIONARIO, F.TCPF_CNPJ AS CPF_FUNCIONARIO, "
                     "(SELECT %2 FROM TENDERECOSENTIDADES EE LEFT JOIN TBAIRROS B ON B.CHAVE = EE.NCHBAIRRO "
                     "LEFT JOIN TCIDADES CI ON CI.CHAVE = EE.NCHCIDADE LEFT JOIN TESTADOS ES ON ES.CHAVE = EE.NCHESTADO "
                     "WHERE EE.NCHENTIDADE = F.CHAVE ORDER BY EE.CHAVE LIMIT 1) AS ENDERECO_FUNCIONARIO, "
                     "M.TDESCRICAO || CASE WHEN AR.TDESCRICAO IS NULL THEN '' ELSE ' (' || AR.TDESCRICAO || ')' END "
                     "AS MOTIVO, M.TADVERTIDO_QUANTO, M.TFATO_GERADOR, A.DDATA_INICIO_INFRACAO, A.DDATA_FIM_INFRACAO, "
                     "%3 AS NHORA_INFRACAO, CE.TDESCRICAO AS CIDADE, SUBSTR(%4, 9, 2) AS DIA, %5 AS MES, "
                     "SUBSTR(%4, 1, 4) AS ANO%6 FROM TADVERTENCIAS_FUNCIONARIOS A "
                     "JOIN TENTIDADES F ON F.CHAVE = A.NCHFUNCIONARIO "
                     "LEFT JOIN TMOTIVOS_ADVERTENCIA M ON M.CHAVE = A.NCHMOTIVO_ADVERTENCIA "
                     "LEFT JOIN TARTIGOS_CLT AR ON AR.CHAVE = M.NCHARTIGO_CLT "
                     "LEFT JOIN TEMPRESAS EM ON EM.CHAVE = A.NCHEMPRESA LEFT JOIN TBAIRROS BE ON BE.CHAVE = EM.NCHBAIRRO "
                     "LEFT JOIN TCIDADES CE ON CE.CHAVE = EM.NCHCIDADE LEFT JOIN TESTADOS EE2 ON EE2.CHAVE = EM.NCHESTADO "
                     "WHERE A.CHAVE = :ADVERTENCIA")
                     .arg(endereco(QStringLiteral("EM"), QStringLiteral("NTIPOENDERECO"), QStringLiteral("BE"),
                                   QStringLiteral("CE"), QStringLiteral("EE2")),
                          endereco(QStringLiteral("EE"), QStringLiteral("NTIPO_LOGRADOURO"), QStringLiteral("B"),
                                   QStringLiteral("CI"), QStringLiteral("ES")),
                          horaFracao(QStringLiteral("A.NHORA_INFRACAO")), textoIso(dataAdvertencia), mesPorExtenso(dataAdvertencia), mais),
                 permissao("LFUNC_ACESSAR")),
        {texto("NOME_EMPRESA", 100), texto("ENDERECO_EMPRESA", 255), texto("NOME_FUNCIONARIO", 100),
         texto("ENDERECO_FUNCIONARIO", 255), texto("MOTIVO", 255), texto("NHORA_INFRACAO", 5), texto("DIA", 2),
         texto("MES", 10), texto("ANO", 4), data("DATA_RETORNO"), texto("DETALHES_SUSPENSAO", 1000),
         inteiro("QTD_ADVERTENCIAS"), inteiro("QTD_DIAS_SUSPENSAO")});
}

// How many warnings of the reason the employee already has at the company,
// and after how many a warning turns into a suspension: the employees
// setting, or the reason's own count when the setting is 0. A saved
// warning counts only those recorded before it.
Consulta quantidadeAdvertencias()
{
    // NULLIF turns a setting of 0 into NULL, so COALESCE moves on: setting 5 and reason 3 give 5,
    // setting 0 or no settings row gives 3, and with neither the result is 0. A warning without a
    // company counts for whichever company is asked about. "Before" is judged by key and not by
    // date: with ADVERTENCIA = 12 only keys below 12 count, while NULL or 0, a warning not yet
    // saved, counts them all.
    return comColunas(
        consulta("TBD_AdvertenciasFuncionarios.SQLQtdAdvertencias", "TADVERTENCIAS_FUNCIONARIOS",
                 QStringLiteral(
                     "SELECT (SELECT COUNT(*) FROM TADVERTENCIAS_FUNCIONARIOS X WHERE X.NCHFUNCIONARIO = :FUNCIONARIO "
                     "AND X.NCHMOTIVO_ADVERTENCIA = :MOTIVO_ADVERTENCIA AND COALESCE(X.NCHEMPRESA, :EMPRESA) = :EMPRESA "
                     "AND (COALESCE(:ADVERTENCIA, 0) = 0 OR X.CHAVE < :ADVERTENCIA)) AS QTD_ADVERTENCIAS, "
                     "COALESCE(NULLIF((SELECT CF.NSUSPENDER_APOS_ADVERTENCIAS FROM TCONFIGURACOES_FUNCIONARIOS CF "
                     "WHERE CF.NCHEMPRESA = :EMPRESA), 0), (SELECT M.NSUSPENDER_APOS_ADVERTENCIAS "
                     "FROM TMOTIVOS_ADVERTENCIA M WHERE M.CHAVE = :MOTIVO_ADVERTENCIA), 0) "
                     "AS NSUSPENDER_APOS_ADVERTENCIAS"),
                 Direito::daTabela(Operacao::Ver)),
        {inteiro("QTD_ADVERTENCIAS")});
}

// TdmServerFuncionarios/RelacionarTiposDocFuncionarioCargoObrigatorio
// (position, [document type keys]): the documents the position requires
// become exactly those, in one transaction; [] requires none.
QByteArray relacionarDocumentosCargo(const Chamada &c)
{
    // The argument positions follow the "CARGO TIPOS" text in the method's declaration at the end
    // of the builder; changing the order in one place requires changing it in the other.
    const qint64 cargo = c.chave(0);
    const QList<qint64> tipos = c.listaDeChaves(1, QStringLiteral("Os tipos de documento devem ser uma lista de códigos."));
    BancoDados &banco = BancoDados::instancia();
    // Opened before the first check and confirmed only at the end, so that the checks, the delete,
    // the inserts and the audit entry belong together. An exception thrown on the way leaves the
    // function before confirmar(), and the position's earlier list is not replaced by half of a
    // new one.
    BancoDados::Transacao transacao;
    // Needed above all for an empty list: without this check an unknown position would delete
    // nothing, insert nothing and still be answered with true.
    if (!banco.executar(QStringLiteral("SELECT 1 FROM TCARGOS_FUNCIONARIOS WHERE CHAVE = :CARGO"),
                        {{QStringLiteral("CARGO"), cargo}})
             .next())
        throw ErroRequisicao(404, QStringLiteral("O cargo %1 não existe.").arg(cargo));
    // The whole set is replaced instead of compared. If the position required types 4 and 7 and
    // the list is 7 and 9, both old rows go and then 7 and 9 are inserted, so the row for 7 is a
    // new one as well. With an empty list the work on the table ends here.
    banco.executar(QStringLiteral("DELETE FROM TTIPOS_DOC_CARGO_OBRIG WHERE NCHCARGO_FUNCIONARIO = :CARGO"),
                   {{QStringLiteral("CARGO"), cargo}});
    // The table's definition is fetched once for all the inserts; it has to carry the two field
    // names used below, as declared in this area.
    const Tabela &obrigatorios = Esquema::instancia().tabelaExigida(u"TTIPOS_DOC_CARGO_OBRIG");
    // Gathers the inserted types as text for the audit entry, for example "7, 9"; it stays empty
    // when the position requires nothing.
    QStringList marcados;
    for (const qint64 tipo : tipos) {
        // Checked type by type so that the 404 can name the offending key. The first unknown type
        // ends the call, and the delete and the inserts already made are then left unconfirmed.
        if (!banco.executar(QStringLiteral("SELECT 1 FROM TTIPOS_DOC_PESSOA WHERE CHAVE = :TIPO"),
                            {{QStringLiteral("TIPO"), tipo}})
                 .next())
            throw ErroRequisicao(404, QStringLiteral("O tipo de documento %1 não existe.").arg(tipo));
        Gravacao::inserirLinha(obrigatorios, {{QStringLiteral("NCHCARGO_FUNCIONARIO"), cargo},
                                              {QStringLiteral("NCHTIPO_DOC_PESSOA"), tipo}});
        marcados.append(QString::number(tipo));
    }
    // The entry is filed under the position and its key, because the link rows are deleted and
    // recreated on each call and their own keys would not lead back to a lasting record. The table
    // that really changed is added to the description. Only the new set is written; the previous
    // one is not read before the delete.
    Auditoria::registrar(c.sessao(), {laAlteracao, c.sessao().endereco, QStringLiteral("TCARGOS_FUNCIONARIOS"), cargo,
                                      Auditoria::descricaoTipo(laAlteracao) + QStringLiteral(" TTIPOS_DOC_CARGO_OBRIG"),
                                      {},
                                      {{QStringLiteral("NCHTIPO_DOC_PESSOA"), marcados.join(QStringLiteral(", "))}}});
    // Must stay after the last insert and the audit entry: whatever is written later would fall
    // outside the confirmed work.
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// The search of the absences of a company's employees.
Consulta pesquisaFaltas()
{
    // An absence recorded without a company shows up for every company, since COALESCE replaces
    // the missing key by the one asked for. The employee is required by an inner join, while an
    // absence without a reason still appears, with MOTIVO null. The final argument lists the
    // expressions a search may use in place of {PESQUISA}; the order is the one the second index
    // of the table serves. Only the aliased columns need describing at the end, as the two dates
    // keep their field names.
    return comColunas(
        consulta("TBD_FaltasFuncionarios.SQLPesquisa", "TFALTAS_FUNCIONARIOS",
                 QStringLiteral("SELECT F.CHAVE, E.CHAVE AS CHAVE_FUNCIONARIO, E.TDESCRICAO AS FUNCIONARIO, "
                                "M.TDESCRICAO AS MOTIVO, F.DDATAFALTA_INICIAL, F.DDATAFALTA_FINAL "
                                "FROM TFALTAS_FUNCIONARIOS F JOIN TENTIDADES E ON E.CHAVE = F.NCHFUNCIONARIO "
                                "LEFT JOIN TMOTIVOS_FALTA M ON M.CHAVE = F.NCHMOTIVO_FALTA "
                                "WHERE COALESCE(F.NCHEMPRESA, :EMPRESA) = :EMPRESA AND {PESQUISA} "
                                "ORDER BY F.DDATAFALTA_INICIAL, F.CHAVE"),
                 Direito::daTabela(Operacao::Ver),
                 QStringLiteral("F.CHAVE, E.CHAVE, E.TDESCRICAO, M.TDESCRICAO, F.DDATAFALTA_INICIAL, "
                                "F.DDATAFALTA_FINAL")),
        {inteiro("CHAVE_FUNCIONARIO"), texto("FUNCIONARIO", 100), texto("MOTIVO", 100)});
}

// The search of the breast-feeding periods: a start and an end are a date
// with its time of day.
Consulta pesquisaAmamentacao()
{
    // Day, space and time make one text: 10 + 1 + 8 characters give the 19 declared for INICIO,
    // with the time written like 08:30:00. If the date or the time is null, the joined text is
    // null too.
    const QString inicio = QStringLiteral("(%1 || ' ' || %2)").arg(SqlRelatorios::dia(QStringLiteral("A.DDATA_INICIAL")),
                                                                   QStringLiteral("CAST(A.HHORA_INICIAL AS VARCHAR(8))"));
    // Built in the same way as the start. Both texts serve twice, as selected columns and as
    // search expressions, so that a search compares with the very text the list shows.
    const QString fim = QStringLiteral("(%1 || ' ' || %2)").arg(SqlRelatorios::dia(QStringLiteral("A.DDATA_FINAL")),
                                                                QStringLiteral("CAST(A.HHORA_FINAL AS VARCHAR(8))"));
    // The search list names start and end as sums of date and time, which is how the client writes
    // them; the loop below gives those two another SQL form. Rows are ordered by the start date
    // and then by key, so periods starting on the same day are not sorted by their time.
    Consulta c = comColunas(
        consulta("TBD_PeriodoAmamentacao.SQLPesquisa", "TPERIODO_AMAMENTACAO",
                 QStringLiteral("SELECT A.CHAVE, E.CHAVE AS CHAVE_FUNCIONARIO, E.TDESCRICAO AS FUNCIONARIO, "
                                "%1 AS INICIO, %2 AS FIM FROM TPERIODO_AMAMENTACAO A "
                                "JOIN TENTIDADES E ON E.CHAVE = A.NCHFUNCIONARIO WHERE {PESQUISA} "
                                "ORDER BY A.DDATA_INICIAL, A.CHAVE")
                     .arg(inicio, fim),
                 Direito::daTabela(Operacao::Ver),
                 QStringLiteral("A.CHAVE, E.CHAVE, E.TDESCRICAO, (A.DDATA_INICIAL + A.HHORA_INICIAL), "
                                "(A.DDATA_FINAL + A.HHORA_FINAL)")),
        {inteiro("CHAVE_FUNCIONARIO"), texto("FUNCIONARIO", 100), texto("INICIO", 19), texto("FIM", 19)});
    // Only `sql` is changed; `cliente` keeps the expression the client knows. Looking for the time
    // field is enough to tell the entries apart, because HHORA_INICIAL occurs in the start
    // expression alone and HHORA_FINAL in the end expression alone. The entry for
    // "(A.DDATA_INICIAL + A.HHORA_INICIAL)" thus gets the text of `inicio`, and the key and name
    // entries stay as they are. A new search expression that mentions either time field would be
    // caught here too.
    for (ExpressaoPesquisa &e : c.pesquisa) {
        if (e.cliente.contains(u"HHORA_INICIAL"))
            e.sql = inicio;
        else if (e.cliente.contains(u"HHORA_FINAL"))
            e.sql = fim;
    }
    return c;
}

// Fills the area in one go: first the rights that several entries share, then tables, classes,
// queries and the method. It reads no data and runs no SQL, so it only depends on the helpers it
// calls.
AreaCatalogo declararFuncionarios()
{
    AreaCatalogo a;
    const Direito verFuncionarios = permissao("LFUNC_ACESSAR");
    // The warnings table takes this one right three times, for each of its writing operations:
    // whoever may change employees may also add, change and delete their warnings.
    const Direito alterarFuncionarios = permissao("LFUNC_ALTERAR");
    // Self-employed workers keep their documents too.
    const Direito verDocumentos = verFuncionarios | Direito::permissao("TPERMISSOES_CADASTROS", "LAUTONOMO_ACESSAR");
    // Documents of employees and of self-employed workers lie in the same table, so its rights
    // join the columns of both permission tables. They are not split by the kind of person a row
    // belongs to.
    const Direito alterarDocumentos =
        alterarFuncionarios | Direito::permissao("TPERMISSOES_CADASTROS", "LAUTONOMO_ALTERAR");
    // Shared by the positions and the two tables that hang from them, so commissions and required
    // documents ask for the same rights as the position itself.
    const DireitosTabela cargos = DireitosTabela::formulario(funcionarios, "LCARGO");
    // Built apart from the list because its indices are assigned afterwards. As a fraction of a
    // day, noon is 0.5 and 08:30 is 8.5 / 24, about 0.354.
    Tabela faltas = tabela("TFALTAS_FUNCIONARIOS",
                           {referencia("NCHFUNCIONARIO", "TENTIDADES"), referencia("NCHMOTIVO_FALTA", "TMOTIVOS_FALTA"),
                            referencia("NCHEMPRESA", "TEMPRESAS"), data("DDATAFALTA_INICIAL"), data("DDATAFALTA_FINAL"),
                            // Times of day as fractions of a day.
                            logico("LPOR_PERIDO_HORAS"), real("NHORA_INICIAL"), real("NHORA_FINAL")},
                           DireitosTabela::formulario(funcionarios, "LFALTAS"));
    // The first index serves reading one employee's absences by date, the second matches the ORDER
    // BY of pesquisaFaltas. Both must be set before the table is placed in the list below, which
    // takes a copy; a later change to `faltas` would not reach it.
    faltas.indices = {QStringLiteral("NCHFUNCIONARIO, DDATAFALTA_INICIAL"), QStringLiteral("DDATAFALTA_INICIAL, CHAVE")};
    // Within the list a table stands before those that refer to it: positions before their
    // commissions, articles before warning reasons, reasons before warnings and absences. The
    // field names are the exact ones the SQL texts use, TDETAHLES_SUSPENSAO in the suspension
    // letter among them, so a spelling must be changed in both places or in neither.
    a.tabelas = {
        // The people registry posts a salary with the position's account
        // group and payment type.
        tabela("TCARGOS_FUNCIONARIOS",
               {texto("TDESCRICAO", 100), logico("LPAGAR_COMISSAO"), referencia("NCHGRUPOCONTA_SALARIO", "TGRUPOCONTA"),
                referencia("NCHTIPO_PAGAMENTO_SALARIO", "TTIPOSPAGAMENTO"), inteiro("NTIPOCOMISSAO")},
               cargos),
        // A percentage, not an amount of money.
        tabela("TCOMISSOES_CARGOS",
               {dependente("NCHCARGO_FUNCIONARIO", "TCARGOS_FUNCIONARIOS"), inteiro("NTIPOCOMISSAO"),
                real("NPERC_FIXO_COMISSAO"), referencia("NCHGRUPO_CONTA", "TGRUPOCONTA")},
               cargos),
        tabela("TTIPOS_DOC_CARGO_OBRIG",
               {dependente("NCHCARGO_FUNCIONARIO", "TCARGOS_FUNCIONARIOS"),
                dependente("NCHTIPO_DOC_PESSOA", "TTIPOS_DOC_PESSOA")},
               cargos),
        tabela("TARTIGOS_CLT", {texto("TDESCRICAO", 100), texto("TDESCRICAO_ARTIGO", 4000)},
               DireitosTabela::unico(funcionarios, "LART_CLT_CADASTRAR")),
        tabela("TMOTIVOS_ADVERTENCIA",
               {texto("TDESCRICAO", 100), referencia("NCHARTIGO_CLT", "TARTIGOS_CLT"), texto("TADVERTIDO_QUANTO", 255),
                texto("TFATO_GERADOR", 255), inteiro("NSUSPENDER_APOS_ADVERTENCIAS"), inteiro("NQTD_DIAS_SUSPENSAO"),
                texto("TEXTENSO_DIAS_SUSPENSAO", 60)},
               DireitosTabela::unico(funcionarios, "LMOTIVOS_ADVERT_CADASTRAR")),
        // Kept from the people registry, while an employee is edited.
        tabela("TADVERTENCIAS_FUNCIONARIOS",
               {texto("TDESCRICAO", 100), referencia("NCHFUNCIONARIO", "TENTIDADES"),
                referencia("NCHEMPRESA", "TEMPRESAS"), data("DDATA_ADVERTENCIA"),
                referencia("NCHMOTIVO_ADVERTENCIA", "TMOTIVOS_ADVERTENCIA"), data("DDATA_INICIO_INFRACAO"),
                data("DDATA_FIM_INFRACAO"), real("NHORA_INFRACAO"), inteiro("NNUMERO_ADVERTENCIA"),
                logico("LGEROU_SUSPENSAO"), data("DDATA_INICIO_SUSPENSAO"), data("DDATA_FIM_SUSPENSAO"),
                data("DDATA_RETORNO_SUSPENSAO"), texto("TDETAHLES_SUSPENSAO", 1000),
                texto("TOBSERVACOES_DIAS_SUSPENSAO", 255)},
               {verFuncionarios, alterarFuncionarios, alterarFuncionarios, alterarFuncionarios}),
        // Kept from the people registry too; NTIPO: 0 document, 1 exam, 2 vaccine.
        tabela("TDOCS_EXAMES_FUNCIONARIOS",
               {texto("TDESCRICAO", 100), dependente("NCHFUNCIONARIO", "TENTIDADES"), inteiro("NTIPO"),
                data("DDATA_DOCUMENTO"), logico("LCONTROLAR_VENCIMENTO"), data("DDATA_VENCIMENTO"),
                referencia("NCHTIPO_DOC_PESSOA", "TTIPOS_DOC_PESSOA"), texto("TNUMERO_DOCUMENTO", 40)},
               {verDocumentos, alterarDocumentos, alterarDocumentos, alterarDocumentos}),
        // A reason that is a day off expects no work on its days.
        tabela("TMOTIVOS_FALTA",
               {texto("TDESCRICAO", 100), inteiro("NTIPOFALTA"), texto("TDESCRICAO_PONTO", 100), logico("LFOLGA")},
               DireitosTabela::formulario(funcionarios, "LMOTIVOSFALTA")),
        faltas,
        // The search's order.
        comIndices(tabela("TPERIODO_AMAMENTACAO",
                          {referencia("NCHFUNCIONARIO", "TENTIDADES"), data("DDATA_INICIAL"), hora("HHORA_INICIAL"),
                           data("DDATA_FINAL"), hora("HHORA_FINAL")},
                          DireitosTabela::unico(funcionarios, "LPERIODO_AMAMENT_CADASTRO")),
                   {QStringLiteral("DDATA_INICIAL, CHAVE")}),
    };
    // The class names are also the part before the dot in the query names, and the cadastro()
    // calls below repeat the same pairs. Each table declared above has one class here.
    a.classes = {{QStringLiteral("TBD_CargosFuncionarios"), QStringLiteral("TCARGOS_FUNCIONARIOS")},
                 {QStringLiteral("TBD_ComissoesCargos"), QStringLiteral("TCOMISSOES_CARGOS")},
                 {QStringLiteral("TBD_TiposDocCargoObrigatorios"), QStringLiteral("TTIPOS_DOC_CARGO_OBRIG")},
                 {QStringLiteral("TBD_ArtigosCLT"), QStringLiteral("TARTIGOS_CLT")},
                 {QStringLiteral("TBD_MotivosAdvertencia"), QStringLiteral("TMOTIVOS_ADVERTENCIA")},
                 {QStringLiteral("TBD_AdvertenciasFuncionarios"), QStringLiteral("TADVERTENCIAS_FUNCIONARIOS")},
                 {QStringLiteral("TBD_DocsExamesFuncionarios"), QStringLiteral("TDOCS_EXAMES_FUNCIONARIOS")},
                 {QStringLiteral("TBD_MotivosFalta"), QStringLiteral("TMOTIVOS_FALTA")},
                 {QStringLiteral("TBD_FaltasFuncionarios"), QStringLiteral("TFALTAS_FUNCIONARIOS")},
                 {QStringLiteral("TBD_PeriodoAmamentacao"), QStringLiteral("TPERIODO_AMAMENTACAO")}};
    // Names an operation but no table, so a query using it depends on the table given as its
    // second argument. That argument therefore matters for access and not just as a label.
    const Direito ver = Direito::daTabela(Operacao::Ver);
    const Direito pessoas = Direito::permissao(funcionarios, "LFUNC_ACESSAR");
    // A position, or every one: the people registry reads an employee's
    // position to post a salary.
    const Direito verCargos = ver | pessoas | Direito::permissao("TPERMISSOES_CADASTROS", "LAUTONOMO_ACESSAR");
    // COALESCE(:CHAVE, CHAVE) compares a row with itself when the parameter is null, so null
    // returns every row and 7 only row 7. The commissions query instead treats null and 0 alike:
    // CHAVE 0 with CARGO 5 lists position 5, while CHAVE 12 returns row 12 whatever CARGO says.
    // DISTINCT lists a person with several employee relations once. The suspension letter counts
    // other warnings of the same employee and reason dated up to its own date, same day included,
    // across companies. Sorting by CHAVE last keeps equal names in a stable order.
    a.consultas = {
        consulta("TBD_CargosFuncionarios.SQLCadastro", "TCARGOS_FUNCIONARIOS",
                 QStringLiteral("SELECT {COLUNAS} FROM TCARGOS_FUNCIONARIOS WHERE CHAVE = COALESCE(:CHAVE, CHAVE) "
                                "ORDER BY CHAVE"),
                 verCargos),
        // The commission types of a position, or the one of CHAVE.
        consulta("TBD_ComissoesCargos.SQLCadastro", "TCOMISSOES_CARGOS",
                 QStringLiteral("SELECT {COLUNAS} FROM TCOMISSOES_CARGOS WHERE (COALESCE(:CHAVE, 0) <> 0 "
                                "AND CHAVE = :CHAVE) OR (COALESCE(:CHAVE, 0) = 0 AND NCHCARGO_FUNCIONARIO = :CARGO) "
                                "ORDER BY CHAVE"),
                 ver),
        consulta("TBD_CargosFuncionarios.SQLTiposComissoes", "TCOMISSOES_CARGOS",
                 QStringLiteral("SELECT CHAVE, NTIPOCOMISSAO, NCHCARGO_FUNCIONARIO FROM TCOMISSOES_CARGOS "
                                "WHERE NCHCARGO_FUNCIONARIO = :CARGO AND {PESQUISA} ORDER BY CHAVE"),
                 ver, QStringLiteral("CHAVE, NTIPOCOMISSAO, NCHCARGO_FUNCIONARIO")),
        consulta("TBD_TiposDocCargoObrigatorios.SQLDocsObrigatorioCargo", "TTIPOS_DOC_CARGO_OBRIG",
                 QStringLiteral("SELECT CHAVE, NCHTIPO_DOC_PESSOA FROM TTIPOS_DOC_CARGO_OBRIG "
                                "WHERE NCHCARGO_FUNCIONARIO = :CARGO ORDER BY CHAVE"),
                 ver),
        cadastro("TBD_ArtigosCLT", "TARTIGOS_CLT"),
        consulta("TBD_ArtigosCLT.SQLListaArtigosCLT", "TARTIGOS_CLT",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TARTIGOS_CLT ORDER BY TDESCRICAO, CHAVE"),
                 ver | permissao("LMOTIVOS_ADVERT_CADASTRAR")),
        cadastro("TBD_MotivosAdvertencia", "TMOTIVOS_ADVERTENCIA"),
        cadastro("TBD_MotivosFalta", "TMOTIVOS_FALTA"),
        // The absence form and the time sheet choose a reason.
        consulta("TBD_MotivosFalta.SQLListaMotivosFalta", "TMOTIVOS_FALTA",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TMOTIVOS_FALTA ORDER BY TDESCRICAO, CHAVE"),
                 ver | permissao("LFALTAS_ACESSAR") | pessoas),
        cadastro("TBD_FaltasFuncionarios", "TFALTAS_FUNCIONARIOS"),
        pesquisaFaltas(),
        cadastro("TBD_PeriodoAmamentacao", "TPERIODO_AMAMENTACAO"),
        pesquisaAmamentacao(),
        // The people of the employee kind (3); with TODOS = 0 only those not
        // dismissed. The users registry sends no TODOS: a user stays tied to
        // the employee it was, dismissed or not.
        comColunas(consulta("TBD_CadastroEntidade.SQLListaFuncionarios", "TENTIDADES",
                            QStringLiteral("SELECT DISTINCT E.CHAVE, E.TDESCRICAO AS DESCRICAO "
                                           "FROM TRELACOESENTIDADES R CROSS JOIN TENTIDADES E "
                                           "WHERE R.NTIPOENTIDADE = 3 AND E.CHAVE = R.NCHENTIDADE "
                                           "AND (COALESCE(:TODOS, 1) = 1 OR E.DDATA_DEMISSAO_FUNCIONARIO IS NULL) "
                                           "ORDER BY E.TDESCRICAO, E.CHAVE"),
                            ver),
                   {texto("DESCRICAO", 100)}),
        consulta("TBD_MotivosAdvertencia.SQLListaMotivosAdvertencia", "TMOTIVOS_ADVERTENCIA",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TMOTIVOS_ADVERTENCIA ORDER BY TDESCRICAO, CHAVE"),
                 ver | verFuncionarios),
        // The warnings of one employee.
        consulta("TBD_AdvertenciasFuncionarios.SQLCadastro", "TADVERTENCIAS_FUNCIONARIOS",
                 QStringLiteral("SELECT {COLUNAS} FROM TADVERTENCIAS_FUNCIONARIOS WHERE NCHFUNCIONARIO = :FUNCIONARIO "
                                "AND CHAVE = COALESCE(:CHAVE, CHAVE) ORDER BY DDATA_ADVERTENCIA, CHAVE"),
                 ver),
        quantidadeAdvertencias(),
        // The documents, exams and vaccines of one person.
        consulta("TBD_DocsExamesFuncionarios.SQLCadastro", "TDOCS_EXAMES_FUNCIONARIOS",
                 QStringLiteral("SELECT {COLUNAS} FROM TDOCS_EXAMES_FUNCIONARIOS WHERE NCHFUNCIONARIO = :FUNCIONARIO "
                                "AND CHAVE = COALESCE(:CHAVE, CHAVE) ORDER BY DDATA_DOCUMENTO, CHAVE"),
                 ver),
        cartaAdvertencia("TBD_AdvertenciasFuncionarios.SQLRelatorioAdvertencia", {}),
        // A suspension also tells how many warnings of the reason led to it.
        cartaAdvertencia(
            "TBD_AdvertenciasFuncionarios.SQLRelatorioSuspensao",
            QStringLiteral(", A.DDATA_RETORNO_SUSPENSAO AS DATA_RETORNO, A.TDETAHLES_SUSPENSAO AS DETALHES_SUSPENSAO, "
                           "M.TEXTENSO_DIAS_SUSPENSAO AS EXTENSO_DIAS_SUSPENSAO, "
                           "A.TOBSERVACOES_DIAS_SUSPENSAO AS OBS_DIAS_SUSPENSAO, "
                           "M.NQTD_DIAS_SUSPENSAO AS QTD_DIAS_SUSPENSAO, (SELECT COUNT(*) FROM "
                           "TADVERTENCIAS_FUNCIONARIOS X WHERE X.NCHFUNCIONARIO = A.NCHFUNCIONARIO "
                           "AND X.NCHMOTIVO_ADVERTENCIA = A.NCHMOTIVO_ADVERTENCIA AND X.CHAVE <> A.CHAVE "
                           "AND X.DDATA_ADVERTENCIA <= A.DDATA_ADVERTENCIA) AS QTD_ADVERTENCIAS")),
    };
    // Declared as Post because it writes. It names the position's insert and change rights itself,
    // since the link rows are handled by its own SQL and the change belongs to the position being
    // edited.
    a.metodos = {metodo("TdmServerFuncionarios", "RelacionarTiposDocFuncionarioCargoObrigatorio", MetodosServidor::Post,
                        relacionarDocumentosCargo, permissao("LCARGO_CADASTRAR") | permissao("LCARGO_ALTERAR"),
                        "CARGO TIPOS")};
    return a;
}

// Constructed during static initialisation, it hands over the function and not a finished area.
// Everything else here is in an unnamed namespace, so this object is the only tie to the rest of
// the program; if the file were linked through a static library, the linker could leave it out,
// and the area with it.
const AreaCatalogo::Registro registro("funcionarios", declararFuncionarios);

} // namespace
