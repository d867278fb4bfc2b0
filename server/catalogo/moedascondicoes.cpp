/*
 * Declares one area of the catalogue and hands it over as a static registration whose builder is
 * declararMoedasCondicoes. That builder sets up the read and write rights first, then the tables,
 * the class-to-table map and the queries, which three helper functions return as lists. Plain
 * queries carry their SQL and the right that opens them; three execution entries name C++ handlers
 * instead. Each handler takes its keys from the parameters, makes its own checks before its first
 * write, collects the rows it needs, and then writes through Gravacao as a Delta addressed by
 * class name, so those names must stay in the class map.
 */
#include "areacatalogo.h"
#include "bancodados.h"
#include "errorequisicao.h"
#include "dinheirobanco.h"
#include "financeiro.h"
#include "gravacao.h"
#include "pessoas.h"
#include "sqlrelatorios.h"

// Currencies and their rates, payment conditions with their installment
// lines and the payment types each line accepts, and the payment-condition
// documents that record how a document of another module is paid.

using namespace Declarar;
using SqlRelatorios::comColunas;

namespace {

using DireitosFinanceiro::permissao;

// The permission table behind the three form-style table rights below. The permissao calls in this
// file take only a column, so changing this constant does not move them.
const char *const financeiro = "TPERMISSOES_FINANCEIRO";

// Wraps a key as an integer column of a Delta. The name is read as Latin-1, which suits the plain
// ASCII column names passed here.
ValorTipado campo(const char *nome, qint64 valor)
{
    return {QString::fromLatin1(nome), tdpInteger, 0, qlonglong(valor)};
}

// Stops with a 404 when the installment line does not exist. inserirTodosTiposPagamento needs this
// because a missing line would otherwise look like a line with no default and no accepted types,
// and rows would be inserted for it.
void exigirParcela(qint64 parcela)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT 1 FROM TPARCELAS_CONDICOES_PAGAMENTO WHERE CHAVE = :CHAVE"), {{QStringLiteral("CHAVE"), parcela}});
    if (!q.next())
        throw ErroRequisicao(404, QStringLiteral("A parcela %1 da condição de pagamento não existe.").arg(parcela));
}

// Every active payment type of the kind TIPO that the line does not accept
// yet becomes accepted; the first becomes the default of a line that had
// none.
void inserirTodosTiposPagamento(const Sessao &sessao, const QVariantMap &parametros)
{
    const qint64 parcela = chaveDe(parametros, "PARCELA_COND_PAGAMENTO");
    const qint64 tipo = chaveDe(parametros, "TIPO");
    // Checked before anything is counted or inserted, so a wrong key ends here with nothing
    // written by this handler.
    exigirParcela(parcela);
    const QVariantMap valores{{QStringLiteral("PARCELA"), parcela}, {QStringLiteral("TIPO"), tipo}};
    // Only rows with LPADRAO = 1 count; a null flag is the same as not being the default.
    QSqlQuery padrao = BancoDados::instancia().executar(
        QStringLiteral("SELECT COUNT(*) FROM TTIPOS_PAGAMENTO_CONDICAO WHERE NCHPARCELA_CONDICAO_PAGAMENTO = :PARCELA "
                       "AND LPADRAO = 1"),
        {{QStringLiteral("PARCELA"), parcela}});
    // COUNT answers one row even for a line with no accepted types, so the flag is true exactly
    // when the count read is zero. It is then consumed by the first insertion.
    bool semPadrao = padrao.next() && padrao.value(0).toLongLong() == 0;
    // NOT EXISTS leaves out the types the line already accepts, so running this again adds no
    // duplicates. The order matters beyond display: when the line has no default, the first type
    // by description becomes it, with the key settling equal descriptions.
    QSqlQuery tipos = BancoDados::instancia().executar(
        QStringLiteral("SELECT TP.CHAVE FROM TTIPOSPAGAMENTO TP WHERE TP.NTIPO = :TIPO AND TP.LATIVO = 1 "
                       "AND NOT EXISTS (SELECT 1 FROM TTIPOS_PAGAMENTO_CONDICAO X "
                       "WHERE X.NCHPARCELA_CONDICAO_PAGAMENTO = :PARCELA AND X.NCHTIPO_PAGAMENTO = TP.CHAVE) "
                       "ORDER BY TP.TDESCRICAO, TP.CHAVE"),
        valores);
    // The keys are gathered before the first insertion because the query reads
    // TTIPOS_PAGAMENTO_CONDICAO, the same table the loop writes to.
    QList<qint64> chaves;
    while (tipos.next())
        chaves.append(tipos.value(0).toLongLong());
    // For a line without a default and missing types 7 and 4, in description order, type 7 is
    // inserted with LPADRAO 1 and type 4 with 0. If the line already had a default, both get 0. An
    // empty list writes nothing and is not an error.
    for (qint64 chave : std::as_const(chaves)) {
        Gravacao::inserirNaTransacao(sessao, Delta{QStringLiteral("TBD_TiposPagamentoCondicao"),
                                                   {campo("NCHPARCELA_CONDICAO_PAGAMENTO", parcela),
                                                    campo("NCHTIPO_PAGAMENTO", chave),
                                                    {QStringLiteral("LPADRAO"), tdpBoolean, 0, semPadrao ? 1 : 0}}});
        // Cleared after the first insertion, so one run creates at most one default.
        semPadrao = false;
    }
}

// The accepted type TIPO_PGTO_CONDICAO becomes the default of its line,
// and no other of that line is.
void definirPadrao(const Sessao &sessao, const QVariantMap &parametros)
{
    // This key is of the row that links a payment type to the line, not of the payment type
    // itself; it is compared with CHAVE of TTIPOS_PAGAMENTO_CONDICAO below.
    const qint64 aceito = chaveDe(parametros, "TIPO_PGTO_CONDICAO");
    const qint64 parcela = chaveDe(parametros, "PARCELA_COND_PAGAMENTO");
    // Reads all accepted types of the line, not just the chosen one, since the old default has to
    // be cleared too. A null LPADRAO is read as 0.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT CHAVE, COALESCE(LPADRAO, 0) FROM TTIPOS_PAGAMENTO_CONDICAO "
                       "WHERE NCHPARCELA_CONDICAO_PAGAMENTO = :PARCELA ORDER BY CHAVE"),
        {{QStringLiteral("PARCELA"), parcela}});
    // Each pair holds a row's key and whether it is the default now. The list is completed before
    // any update touches the table being read.
    QList<QPair<qint64, bool>> linhas;
    bool pertence = false;
    while (q.next()) {
        linhas.append({q.value(0).toLongLong(), q.value(1).toLongLong() != 0});
        pertence = pertence || linhas.last().first == aceito;
    }
    // The check comes after the whole line is read and before the first update, so a type of
    // another line cannot strip this line of its default. A line that does not exist, or accepts
    // nothing, yields no rows and ends here as well.
    if (!pertence)
        throw ErroRequisicao(400, QStringLiteral("O tipo de pagamento %1 não é aceito pela parcela %2.")
                                      .arg(aceito)
                                      .arg(parcela));
    for (const auto &[chave, padrao] : std::as_const(linhas)) {
        // Skips rows whose flag is already right, so only real changes are written. With rows 11
        // (default), 12 and 13 and 12 chosen, 11 is written as 0, 12 as 1, and 13 is left alone.
        // Choosing the type that is already the only default writes nothing.
        if (padrao == (chave == aceito))
            continue;
        Gravacao::atualizarNaTransacao(sessao, chave,
                                       Delta{QStringLiteral("TBD_TiposPagamentoCondicao"),
                                             {{QStringLiteral("LPADRAO"), tdpBoolean, 0, chave == aceito ? 1 : 0}}});
    }
}

// The readers passed in open only the currency list, which other forms use to fill a choice. The
// registry and search queries built here with an explicit right keep to the table's own read
// right.
QList<Consulta> consultasMoedas(const Direito &leitores)
{
    const Direito ver = Direito::daTabela(Operacao::Ver);
    // The rates' search: the client names the date and the time of a rate
    // as casts, which SQLite does not read as dates; the server compares
    // their texts.
    const QString diaCotacao = QStringLiteral("SUBSTR(CAST(C.DDATA_HORA_COTACAO AS VARCHAR(19)), 1, 10)");
    // Both cuts rely on the cast giving year-month-day text followed by one separator and the
    // time. From 2024-03-05 14:30:00, characters 1 to 10 give 2024-03-05 and the five from
    // position 12 give 14:30. Seconds are dropped, so a time filter compares to the minute.
    const QString horaCotacao = QStringLiteral("SUBSTR(CAST(C.DDATA_HORA_COTACAO AS VARCHAR(19)), 12, 5)");
    // The left joins keep a rate in the result even when one of its currencies is not found; its
    // symbol is then null. The columns declared after the SQL are the aliases that
    // TCOTACOES_MOEDAS does not have itself, so a new alias in the SELECT needs its entry there.
    // HORA_COTACAO has length 5 to match the cut above.
    Consulta cotacoes = comColunas(
        consulta("TBD_CotacoesMoedas.SQLPesquisa", "TCOTACOES_MOEDAS",
                 QStringLiteral("SELECT C.CHAVE, %1 AS DATA_COTACAO, %2 AS HORA_COTACAO, "
                                "C.NCHMOEDA_BASE AS CHAVE_MOEDA_BASE, MB.TSIMBOLO AS MOEDA_BASE, "
                                "C.NCHMOEDA_COTACAO AS CHAVE_MOEDA_COTACAO, MC.TSIMBOLO AS MOEDA_COTACAO, C.NVALOR "
                                "FROM TCOTACOES_MOEDAS C LEFT JOIN TMOEDAS MB ON MB.CHAVE = C.NCHMOEDA_BASE "
                                "LEFT JOIN TMOEDAS MC ON MC.CHAVE = C.NCHMOEDA_COTACAO WHERE {PESQUISA} "
                                "ORDER BY C.DDATA_HORA_COTACAO DESC, C.CHAVE")
                     .arg(diaCotacao, horaCotacao),
                 ver),
        {data("DATA_COTACAO"), texto("HORA_COTACAO", 5), inteiro("CHAVE_MOEDA_BASE"), texto("MOEDA_BASE", 10),
         inteiro("CHAVE_MOEDA_COTACAO"), texto("MOEDA_COTACAO", 10)});
    // Translates the names a client may filter by into the expressions behind them. This is needed
    // because a select alias cannot be relied on in a WHERE clause, and a bare CHAVE would be
    // ambiguous across the three joined tables. The two CAST entries must match the client's text,
    // since that text is what gets replaced by the string comparisons. The assignment replaces the
    // whole list, so every name meant to work has to appear here.
    cotacoes.pesquisa = {{QStringLiteral("CHAVE"), QStringLiteral("C.CHAVE")},
                         {QStringLiteral("CAST(C.DDATA_HORA_COTACAO AS DATE)"), diaCotacao},
                         {QStringLiteral("CAST(C.DDATA_HORA_COTACAO AS TIME)"), horaCotacao},
                         {QStringLiteral("CHAVE_MOEDA_BASE"), QStringLiteral("C.NCHMOEDA_BASE")},
                         {QStringLiteral("MOEDA_BASE"), QStringLiteral("MB.TSIMBOLO")},
                         {QStringLiteral("CHAVE_MOEDA_COTACAO"), QStringLiteral("C.NCHMOEDA_COTACAO")},
                         {QStringLiteral("MOEDA_COTACAO"), QStringLiteral("MC.TSIMBOLO")},
                         {QStringLiteral("NVALOR"), QStringLiteral("C.NVALOR")}};
    return {
        cadastro("TBD_Moedas", "TMOEDAS"),
        consulta("TBD_Moedas.SQLListaMoedas", "TMOEDAS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, TSIMBOLO FROM TMOEDAS ORDER BY TDESCRICAO, CHAVE"), leitores),
        pesquisaRegistro("TBD_Moedas.SQLPesquisa", "TMOEDAS", "CHAVE, TDESCRICAO, TSIMBOLO"),
        cadastro("TBD_CotacoesMoedas", "TCOTACOES_MOEDAS"),
        cotacoes,
    };
}

// The readers passed in are wider than the registry's own, because account and people forms need
// the condition list, the installment count and the lines. The accepted types of a line stay with
// the table's own read right.
QList<Consulta> consultasCondicoes(const Direito &leitores)
{
    const Direito ver = Direito::daTabela(Operacao::Ver);
    // Either right is enough for the two handlers that change a line's accepted types.
    const Direito escrever = permissao("LCOND_PGTO_CADASTRAR") | permissao("LCOND_PGTO_ALTERAR");
    // In the registry queries a null parameter makes COALESCE compare the column with itself,
    // which lifts that filter; rows where the column is null still drop out. An installment count
    // is 0 for a term condition without lines, and no row at all for an unknown condition. In the
    // default-type query the LAVISTA tests keep the two halves of the union apart, so a condition
    // answers from one half only. There, a line without a default answers type 0, and MIN settles
    // on the lowest type key if several are marked. ORDER BY 4 sorts by ORDEM, the line's key.
    return {
        cadastro("TBD_CondicoesPagamento", "TCONDICOES_PAGAMENTO"),
        consulta("TBD_CondicoesPagamento.SQLListaCondicoesPagamento", "TCONDICOES_PAGAMENTO",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO, LAVISTA FROM TCONDICOES_PAGAMENTO "
                                "WHERE NTIPO_CONDICAO = :TIPO ORDER BY TDESCRICAO, CHAVE"),
                 leitores),
        // A cash condition is paid in one installment.
        comColunas(consulta("TBD_CondicoesPagamento.SQLQuantidadeParcelas", "TCONDICOES_PAGAMENTO",
                            QStringLiteral("SELECT CASE WHEN COALESCE(C.LAVISTA, 0) = 1 THEN 1 ELSE "
                                           "(SELECT COUNT(*) FROM TPARCELAS_CONDICOES_PAGAMENTO P "
                                           "WHERE P.NCHCONDICAO_PAGAMENTO = C.CHAVE) END AS QUANTIDADE "
                                           "FROM TCONDICOES_PAGAMENTO C WHERE C.CHAVE = :COND_PAGAMENTO"),
                            leitores),
                   {inteiro("QUANTIDADE")}),
        // The lines of a condition, in the order of their keys (a line's
        // place is its installment number).
        consulta("TBD_ParcelasCondicoesPagamento.SQLCadastro", "TPARCELAS_CONDICOES_PAGAMENTO",
                 QStringLiteral("SELECT {COLUNAS} FROM TPARCELAS_CONDICOES_PAGAMENTO WHERE CHAVE = COALESCE(:CHAVE, CHAVE) "
                                "AND NCHCONDICAO_PAGAMENTO = COALESCE(:COND_PAGAMENTO, NCHCONDICAO_PAGAMENTO) "
                                "ORDER BY CHAVE"),
                 ver | leitores),
        // Per line, its default payment type and due rule; a cash condition
        // answers its cash type, due the same day (rule 1, 0 days).
        comColunas(consulta("TBD_ParcelasCondicoesPagamento.SQLTipoPagamentoPadrao", "TPARCELAS_CONDICOES_PAGAMENTO",
                            QStringLiteral("SELECT COALESCE((SELECT MIN(X.NCHTIPO_PAGAMENTO) FROM TTIPOS_PAGAMENTO_CONDICAO X "
                                           "WHERE X.NCHPARCELA_CONDICAO_PAGAMENTO = P.CHAVE AND X.LPADRAO = 1), 0) "
                                           "AS TIPO_PAGAMENTO, P.NTIPO_VENCIMENTO, P.NVENCIMENTO, P.CHAVE AS ORDEM "
                                           "FROM TPARCELAS_CONDICOES_PAGAMENTO P "
                                           "JOIN TCONDICOES_PAGAMENTO C ON C.CHAVE = P.NCHCONDICAO_PAGAMENTO "
                                           "WHERE P.NCHCONDICAO_PAGAMENTO = :COND_PAGAMENTO AND COALESCE(C.LAVISTA, 0) = 0 "
                                           "UNION ALL SELECT COALESCE(C.NCHTIPO_PAGAMENTO_AVISTA, 0), 1, 0, 0 "
                                           "FROM TCONDICOES_PAGAMENTO C WHERE C.CHAVE = :COND_PAGAMENTO AND C.LAVISTA = 1 "
                                           "ORDER BY 4"),
                            ver | leitores),
                   {inteiro("TIPO_PAGAMENTO"), inteiro("NTIPO_VENCIMENTO"), inteiro("NVENCIMENTO"), inteiro("ORDEM")}),
        consulta("TBD_TiposPagamentoCondicao.SQLCadastro", "TTIPOS_PAGAMENTO_CONDICAO",
                 QStringLiteral("SELECT {COLUNAS} FROM TTIPOS_PAGAMENTO_CONDICAO WHERE CHAVE = COALESCE(:CHAVE, CHAVE) "
                                "AND NCHPARCELA_CONDICAO_PAGAMENTO = COALESCE(:PARCELA_COND_PAGAMENTO, "
                                "NCHPARCELA_CONDICAO_PAGAMENTO) ORDER BY CHAVE"),
                 ver),
        comColunas(consulta("TBD_TiposPagamentoCondicao.SQLTipoPagamentoParcelaJaInserido", "TTIPOS_PAGAMENTO_CONDICAO",
                            QStringLiteral("SELECT COUNT(*) AS QUANTIDADE FROM TTIPOS_PAGAMENTO_CONDICAO "
                                           "WHERE NCHPARCELA_CONDICAO_PAGAMENTO = :PARCELA_COND_PAGAMENTO "
                                           "AND NCHTIPO_PAGAMENTO = :TIPO_PAGAMENTO"),
                            ver),
                   {inteiro("QUANTIDADE")}),
        execucao("TBD_TiposPagamentoCondicao.SQLInserirTodosTiposPagamento", "TTIPOS_PAGAMENTO_CONDICAO", escrever,
                 inserirTodosTiposPagamento),
        execucao("TBD_TiposPagamentoCondicao.SQLDefinirPadrao", "TTIPOS_PAGAMENTO_CONDICAO", escrever, definirPadrao),
    };
}

// Reads an amount column, whose stored form depends on whether the database is SQLite. Where no
// amount can be obtained the result is zero, so the sums below need no special case.
Dinheiro dinheiroLido(const QVariant &valor)
{
    return DinheiroBanco::doBanco(valor, BancoDados::instancia().ehSqlite()).value_or(Dinheiro());
}

// Wraps an amount as a Delta column. It travels as a double, so do the arithmetic in Dinheiro
// first and convert only here.
ValorTipado dinheiroCampo(const char *nome, const Dinheiro &valor)
{
    return {QString::fromLatin1(nome), tdpExtended, 0, valor.paraDouble()};
}

// A document's condition takes a new VALOR (its document's total changed):
// the installments share it to the cent, the last taking the remainder,
// each keeping its interest, additions and discount; the totals follow.
void recalcularCondicaoParcelas(const Sessao &sessao, const QVariantMap &parametros)
{
    const qint64 documento = chaveDe(parametros, "COND_PAGAMENTO_DOC");
    // The new value is the base amount, before interest, additions and discount. Zero is accepted;
    // a negative value or one that gives no amount is refused.
    const std::optional<Dinheiro> valor = Dinheiro::deValor(parametros.value(QStringLiteral("VALOR")));
    if (!valor || *valor < Dinheiro())
        throw ErroRequisicao(400, QStringLiteral("Informe o valor da condição de pagamento."));
    // One binding map serves both queries below, so both must name their parameter DOC.
    const QVariantMap chave{{QStringLiteral("DOC"), documento}};
    QSqlQuery condicao = BancoDados::instancia().executar(
        QStringLiteral("SELECT NJUROS, NACRESCIMOS, NDESCONTO FROM TCONDICOES_PAGAMENTO_DOC WHERE CHAVE = :DOC"), chave);
    // Besides the existence check, this call places the query on the row that total reads further
    // down; it cannot be dropped or moved after the update.
    if (!condicao.next())
        throw ErroRequisicao(404, QStringLiteral("A condição de pagamento %1 não existe.").arg(documento));
    // Adds the interest and additions to the base and subtracts the discount. It reads them by
    // position, so any query passed in must be on a row and select NJUROS, NACRESCIMOS and
    // NDESCONTO first, in that order. A base of 100.00 with 2.00, 0.00 and 5.00 gives 97.00.
    const auto total = [](const Dinheiro &base, const QSqlQuery &q) {
        return base + dinheiroLido(q.value(0)) + dinheiroLido(q.value(1)) - dinheiroLido(q.value(2));
    };
    // The document's total is worked out from its own interest, additions and discount, which stay
    // as stored; those of the installments play no part in it.
    Gravacao::atualizarNaTransacao(sessao, documento,
                                   Delta{QStringLiteral("TBD_CondicaoPagamentoDocumento"),
                                         {dinheiroCampo("NVALOR", *valor), dinheiroCampo("NVALORTOTAL", total(*valor, condicao))}});
    // The order decides which installment comes last and so takes the remainder of the division.
    // CHAVE stands fourth so that the three amounts keep the positions total expects.
    QSqlQuery parcelas = BancoDados::instancia().executar(
        QStringLiteral("SELECT NJUROS, NACRESCIMOS, NDESCONTO, CHAVE FROM TPARCELAS_COND_PAGAMENTO_DOC "
                       "WHERE NCHCOND_PAGAMENTO_DOC = :DOC ORDER BY NPARCELA, CHAVE"),
        chave);
    // For each installment, its key and the net of its extras over a zero base, which may be
    // negative: interest of 1.50 and a discount of 2.00 give -0.50. All rows are read before the
    // updates begin on the same table.
    QList<std::pair<qint64, Dinheiro>> extras;
    while (parcelas.next())
        extras.append({parcelas.value(3).toLongLong(), total(Dinheiro(), parcelas)});
    // The division uses the number of installment rows found, not NQTD_PARCELAS. 100.00 over three
    // rows gives 33.33, 33.33 and 33.34, so the parts add up to the value again.
    const QList<Dinheiro> partes = valor->repartido(int(extras.size()));
    // Parts and extras are matched by index, so both lists must keep the query's order. A part of
    // 33.33 with extras of -0.50 is stored as NVALOR 33.33 and NVALORTOTAL 32.83. With no
    // installments the loop writes nothing and only the document has changed.
    for (int i = 0; i < extras.size(); ++i)
        Gravacao::atualizarNaTransacao(sessao, extras[i].first,
                                       Delta{QStringLiteral("TBD_ParcelasCondicaoPagamentoDoc"),
                                             {dinheiroCampo("NVALOR", partes[i]),
                                              dinheiroCampo("NVALORTOTAL", partes[i] + extras[i].second)}});
}

// Takes no extra readers, because the document tables are already readable by any session.
QList<Consulta> consultasDocumentos()
{
    const Direito ver = Direito::daTabela(Operacao::Ver);
    // MAX turns a missing link into a row holding 0, so the caller gets an answer either way, and
    // picks the highest condition key if a document has several links. The description falls back
    // to the cash or term wording when the condition has no name or is gone, as in "À vista - 1x";
    // a null installment count shows as 0x. Recalculating also accepts the right to open sales
    // orders, so those users need no right to post accounts.
    return {
        itensPorChaveOuDoRegistro("TBD_ParcelasCondicaoPagamentoDoc.SQLCadastro", "TPARCELAS_COND_PAGAMENTO_DOC",
                                  "COND_PAGAMENTO_DOC", "NCHCOND_PAGAMENTO_DOC", "NPARCELA, CHAVE"),
        comColunas(consulta("TBD_VinculoDocumentosCondicaoPagamentoDoc.SQLCondicaoPagamentoDocumento",
                            "TVINCULOS_COND_PAGAMENTO_DOC",
                            QStringLiteral("SELECT COALESCE(MAX(NCHCOND_PAGAMENTO_DOC), 0) AS NCHCOND_PAGAMENTO_DOC "
                                           "FROM TVINCULOS_COND_PAGAMENTO_DOC WHERE NTIPO_DOCUMENTO = :TIPODOC "
                                           "AND NDOCUMENTO = :DOCUMENTO"),
                            ver),
                   {inteiro("NCHCOND_PAGAMENTO_DOC")}),
        // How a document is paid, in a few words: the condition and its
        // number of installments.
        comColunas(consulta("TBD_CondicaoPagamentoDocumento.SQLDescricaoCondicaoPagamentoDoc2", "TCONDICOES_PAGAMENTO_DOC",
                            QStringLiteral("SELECT COALESCE(C.TDESCRICAO, CASE WHEN D.LAVISTA = 1 THEN 'À vista' "
                                           "ELSE 'A prazo' END) || ' - ' || CAST(COALESCE(D.NQTD_PARCELAS, 0) AS VARCHAR(10)) "
                                           "|| 'x' AS DESCRICAO FROM TCONDICOES_PAGAMENTO_DOC D "
                                           "LEFT JOIN TCONDICOES_PAGAMENTO C ON C.CHAVE = D.NCHCONDICAO_PAGAMENTO "
                                           "WHERE D.CHAVE = :COND_PAGAMENTO_DOC"),
                            ver),
                   {texto("DESCRICAO", 120)}),
        execucao("TBD_CondicaoPagamentoDocumento.SQLRecalcularCondicaoParcelas", "TCONDICOES_PAGAMENTO_DOC",
                 Direito::daTabela(Operacao::Alterar) | Direito::permissao("TPERMISSOES_VENDAS", "LPEDIDOS_VENDA_ACESSAR"),
                 recalcularCondicaoParcelas),
    };
}

AreaCatalogo declararMoedasCondicoes()
{
    AreaCatalogo a;
    // Besides the conditions registry, whoever works with accounts or settles them may read the
    // lines and their accepted types.
    const Direito condicoes = permissao("LCOND_PGTO_ACESSAR") | DireitosFinanceiro::contas() | DireitosFinanceiro::quitar();
    // Used for inserting, changing and deleting lines and accepted types alike, so either of the
    // two rights covers all three operations.
    const Direito escreverCondicoes = permissao("LCOND_PGTO_CADASTRAR") | permissao("LCOND_PGTO_ALTERAR");
    // Documents of every module are paid through a condition document: any
    // session reads them; posting an account writes them.
    const Direito lancar = permissao("LCONTASREC_CADASTRAR") | permissao("LCONTASPAG_CADASTRAR");
    // The first right is for reading and the other three are for inserting, changing and deleting.
    const DireitosTabela documentos{Direito::sessao(), lancar, lancar, lancar};
    // Each string in an index list is one index, and a comma inside it makes a composite one. The
    // link table's index covers the two columns its lookup filters by, origin and key; the first
    // index on the rates follows the date order of their search. If those queries change their
    // filter or order, revisit the indexes too.
    a.tabelas = {
        tabela("TMOEDAS", {texto("TDESCRICAO", 60), texto("TSIMBOLO", 10), comPadrao(logico("LATIVA"), 1)},
               DireitosTabela::formulario(financeiro, "LMOEDAS")),
        // NVALOR: how much of the quoted currency one unit of the base buys.
        // The search's order, the latest first; a currency's latest rate.
        comIndices(tabela("TCOTACOES_MOEDAS",
                          {dataHora("DDATA_HORA_COTACAO"), referencia("NCHMOEDA_BASE", "TMOEDAS"),
                           referencia("NCHMOEDA_COTACAO", "TMOEDAS"), real("NVALOR")},
                          DireitosTabela::formulario(financeiro, "LCOT_MOEDAS")),
                   {QStringLiteral("DDATA_HORA_COTACAO"), QStringLiteral("NCHMOEDA_BASE, DDATA_HORA_COTACAO")}),
        // NTIPO_CONDICAO: 1 receivables, 2 payables.
        tabela("TCONDICOES_PAGAMENTO",
               {texto("TDESCRICAO", 100), inteiro("NTIPO_CONDICAO"), logico("LAVISTA"),
                referencia("NCHTIPO_PAGAMENTO_AVISTA", "TTIPOSPAGAMENTO"), comPadrao(logico("LATIVO"), 1)},
               DireitosTabela::formulario(financeiro, "LCOND_PGTO")),
        // NTIPO_VENCIMENTO: 0 a given day, 1 a number of days, 2 the
        // fortnight plus NVENCIMENTO days.
        tabela("TPARCELAS_CONDICOES_PAGAMENTO",
               {dependente("NCHCONDICAO_PAGAMENTO", "TCONDICOES_PAGAMENTO"), inteiro("NTIPO_VENCIMENTO"),
                inteiro("NVENCIMENTO")},
               {condicoes, escreverCondicoes, escreverCondicoes, escreverCondicoes}),
        tabela("TTIPOS_PAGAMENTO_CONDICAO",
               {dependente("NCHPARCELA_CONDICAO_PAGAMENTO", "TPARCELAS_CONDICOES_PAGAMENTO"),
                referencia("NCHTIPO_PAGAMENTO", "TTIPOSPAGAMENTO"), logico("LPADRAO")},
               {condicoes, escreverCondicoes, escreverCondicoes, escreverCondicoes}),
        tabela("TCONDICOES_PAGAMENTO_DOC",
               {referencia("NCHCONDICAO_PAGAMENTO", "TCONDICOES_PAGAMENTO"), logico("LAVISTA"), inteiro("NTIPO_CONDICAO"),
                inteiro("NQTD_PARCELAS"), dinheiro("NVALOR"), dinheiro("NJUROS"), dinheiro("NACRESCIMOS"),
                dinheiro("NDESCONTO"), dinheiro("NVALORTOTAL")},
               documentos),
        // A trip found by its voucher.
        comIndices(tabela("TPARCELAS_COND_PAGAMENTO_DOC",
               {dependente("NCHCOND_PAGAMENTO_DOC", "TCONDICOES_PAGAMENTO_DOC"), inteiro("NPARCELA"), dinheiro("NVALOR"),
                dinheiro("NJUROS"), dinheiro("NACRESCIMOS"), dinheiro("NDESCONTO"), dinheiro("NVALORTOTAL"),
                data("DDATA_VENCIMENTO"), referencia("NCHTIPO_PAGAMENTO", "TTIPOSPAGAMENTO"), texto("TNUMERO_VOUCHER", 60),
                // A voucher's delivery to its operator and the payment then expected.
                dataHora("DDATA_VOUCHER_ENTREGUE"), data("DDATA_PREVISAO_RECEBIMENTO")},
               documentos),
                   {QStringLiteral("TNUMERO_VOUCHER")}),
        // The condition document bound to a document (origin and key) of
        // another module.
        comIndices(tabela("TVINCULOS_COND_PAGAMENTO_DOC",
                          {inteiro("NTIPO_DOCUMENTO"), inteiro("NDOCUMENTO"),
                           dependente("NCHCOND_PAGAMENTO_DOC", "TCONDICOES_PAGAMENTO_DOC")},
                          documentos),
                   {QStringLiteral("NTIPO_DOCUMENTO, NDOCUMENTO")}),
    };
    // Ties each class name to its table. The handlers above write through three of these names,
    // for accepted types, condition documents and their installments, so renaming an entry means
    // changing the Delta that uses it as well.
    a.classes = {{QStringLiteral("TBD_Moedas"), QStringLiteral("TMOEDAS")},
                 {QStringLiteral("TBD_CotacoesMoedas"), QStringLiteral("TCOTACOES_MOEDAS")},
                 {QStringLiteral("TBD_CondicoesPagamento"), QStringLiteral("TCONDICOES_PAGAMENTO")},
                 {QStringLiteral("TBD_ParcelasCondicoesPagamento"), QStringLiteral("TPARCELAS_CONDICOES_PAGAMENTO")},
                 {QStringLiteral("TBD_TiposPagamentoCondicao"), QStringLiteral("TTIPOS_PAGAMENTO_CONDICAO")},
                 {QStringLiteral("TBD_CondicaoPagamentoDocumento"), QStringLiteral("TCONDICOES_PAGAMENTO_DOC")},
                 {QStringLiteral("TBD_ParcelasCondicaoPagamentoDoc"), QStringLiteral("TPARCELAS_COND_PAGAMENTO_DOC")},
                 {QStringLiteral("TBD_VinculoDocumentosCondicaoPagamentoDoc"),
                  QStringLiteral("TVINCULOS_COND_PAGAMENTO_DOC")}};
    // The settings form offers a currency and conditions as defaults; the
    // people registry offers a person's conditions; the rates registry and
    // the account forms read their lists.
    const Direito verOuConfigurar =
        Direito::daTabela(Operacao::Ver) | Direito::permissao("TPERMISSOES_CONFIG", "LCONFIG_ACESSAR");
    // The travel forms price their packages, items and sales in a currency.
    Direito viagens = Direito::permissao("TPERMISSOES_VIAGENS", "LITENS_PACOTES_ACESSAR");
    // Each pass widens the right by one alternative, so any one of the three travel permissions is
    // enough.
    for (const char *acesso : {"LPACOTES_ACESSAR", "LVENDA_PACOTES_ACESSAR"})
        viagens = viagens | Direito::permissao("TPERMISSOES_VIAGENS", acesso);
    // Each group gets its own set of readers: currencies add the rates registry and the travel
    // forms, conditions add the account and people forms. Widening one group leaves the others as
    // they are.
    a.consultas = consultasMoedas(verOuConfigurar | permissao("LCOT_MOEDAS_ACESSAR") | viagens)
                  + consultasCondicoes(verOuConfigurar | condicoes | DireitosPessoas::verPessoas())
                  + consultasDocumentos();
    return a;
}

// Constructed during static initialization, so the area is registered without any explicit call.
// The builder is passed as a function and is referred to nowhere else here.
const AreaCatalogo::Registro registro("moedascondicoes", declararMoedasCondicoes);

} // namespace
