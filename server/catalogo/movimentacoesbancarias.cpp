/*
 * Writes bank movements and their reversals to TMOVIMENTACOES_BANCARIAS and declares that table's
 * rights and read queries. A posting goes from lancar straight to gravar. A reversal goes through
 * estornar, which sums what the chosen movements left in each account and hands gravar the
 * opposite amount. Reversal rows keep the document keys of the movements they undo, so later sums
 * include them and a repeated reversal finds nothing left. No transaction is opened here: the
 * caller's must cover both the movement and the document it belongs to.
 */
#include "movimentacoesbancarias.h"

#include "areacatalogo.h"
#include "bancodados.h"
#include "dinheirobanco.h"
#include "financeiro.h"
#include "gravacao.h"
#include "sqlrelatorios.h"

// The bank movements and the viewer's queries: an account's balance, the
// totals of a period and its movements with the balance before and after
// each one.

using namespace Declarar;
using SqlRelatorios::comColunas;

namespace MovimentacoesBancarias {

namespace {

// Used only to look the table up for inserts; the SQL texts below spell the same name out, so the
// two must agree.
const QString tabelaMovimentos = QStringLiteral("TMOVIMENTACOES_BANCARIAS");

// Zero means "no document" in Movimento but must reach the table as NULL: estornarPagamento
// recognises plain payments by IS NULL on the card and cheque columns, and a stored 0 would fail
// that test.
QVariant chaveOuNulo(qint64 chave)
{
    return chave == 0 ? QVariant() : QVariant(chave);
}

// The one insert behind postings and reversals. It stores the amount with the sign it arrives
// with, so the caller decides between credit and debit.
void gravar(const Movimento &m, bool estorno)
{
    // The account goes in as it is, without the zero-to-NULL step, which is why lancar turns away
    // account 0 first. The description is cut to 200 characters, the width declared for TDESCRICAO
    // below.
    Gravacao::inserirLinha(Esquema::instancia().tabelaExigida(tabelaMovimentos),
                           {{QStringLiteral("NCONTABANCARIA"), m.contaBancaria},
                            {QStringLiteral("NOPERACAOBANCARIA"), chaveOuNulo(m.operacao)},
                            {QStringLiteral("DDATAMOVIMENTACAO"), m.data},
                            {QStringLiteral("NVALOR"), m.valor.paraDouble()},
                            {QStringLiteral("NTIPOMOVIMENTACAO"), m.tipo},
                            {QStringLiteral("NCHPAGAMENTO"), chaveOuNulo(m.pagamento)},
                            {QStringLiteral("NCHLANCAMENTO_CARTAO"), chaveOuNulo(m.lancamentoCartao)},
                            {QStringLiteral("NCHCHEQUE"), chaveOuNulo(m.cheque)},
                            {QStringLiteral("LESTORNO"), estorno ? 1 : 0},
                            {QStringLiteral("TDESCRICAO"), m.descricao.left(200)},
                            {QStringLiteral("NCHEMPRESA"), chaveOuNulo(m.empresa)}});
}

// What is left in each bank account of the movements `condicao` chooses,
// reversed.
void estornar(const QString &condicao, const QVariantMap &parametros, qint64 operacaoEstorno, const QDateTime &data)
{
    // `condicao` is pasted into the SQL as text, so it must be a fixed expression, with its values
    // bound through `parametros`.
    BancoDados &banco = BancoDados::instancia();
    // One row per account, so a document that moved two accounts gets two reversals. Movements of
    // 100 and -30 in one account sum to 70 and are undone by a single -70. MAX ignores NULLs, so a
    // document key survives even if only some of the grouped rows carry it.
    QSqlQuery q = banco.executar(
        QStringLiteral("SELECT NCONTABANCARIA, MAX(NOPERACAOBANCARIA), SUM(NVALOR), MAX(NTIPOMOVIMENTACAO), "
                       "MAX(NCHPAGAMENTO), MAX(NCHLANCAMENTO_CARTAO), MAX(NCHCHEQUE), MAX(NCHEMPRESA) "
                       "FROM TMOVIMENTACOES_BANCARIAS WHERE %1 GROUP BY NCONTABANCARIA ORDER BY NCONTABANCARIA")
            .arg(condicao),
        parametros);
    // Collected first and written afterwards, so the inserts do not touch the table while the
    // SELECT on it is still being read.
    QList<Movimento> estornos;
    while (q.next()) {
        // A sum that yields no amount counts as zero and is skipped below.
        const Dinheiro saldo = DinheiroBanco::doBanco(q.value(2), banco.ehSqlite()).value_or(Dinheiro());
        // The values follow the field order of Movimento, so a field added or moved there must be
        // matched here. With operacaoEstorno 0, the highest operation key found in the group is
        // kept.
        estornos.append({q.value(0).toLongLong(), operacaoEstorno != 0 ? operacaoEstorno : q.value(1).toLongLong(), data,
                         -saldo, q.value(3).toInt(), q.value(4).toLongLong(), q.value(5).toLongLong(),
                         q.value(6).toLongLong(), QStringLiteral("Estorno"), q.value(7).toLongLong()});
    }
    for (const Movimento &m : std::as_const(estornos)) {
        // Already undone: 100 and its reversal of -100 sum to 0, so calling again writes no second
        // reversal.
        if (m.valor.ehZero())
            continue;
        gravar(m, true);
    }
}

} // namespace

void lancar(const Movimento &m)
{
    // Checked here so that callers can post without testing first; a zero amount would add a line
    // that leaves the balance unchanged.
    if (m.contaBancaria == 0 || m.valor.ehZero())
        return;
    gravar(m, false);
}

// The kind is part of the match because receipts and payments share the NCHPAGAMENTO column: key
// 12 of kind 1 is not key 12 of kind 2. Movements that carry a card entry or a cheque are left
// out, since estornarCartao and estornarCheque undo those.
void estornarPagamento(int tipo, qint64 pagamento, qint64 operacaoEstorno, const QDateTime &data)
{
    estornar(QStringLiteral("NCHPAGAMENTO = :PAGAMENTO AND NTIPOMOVIMENTACAO = :TIPO AND NCHLANCAMENTO_CARTAO IS NULL "
                            "AND NCHCHEQUE IS NULL"),
             {{QStringLiteral("PAGAMENTO"), pagamento}, {QStringLiteral("TIPO"), tipo}}, operacaoEstorno, data);
}

// Matches by the card entry alone, whatever kind or payment key the movement also carries.
void estornarCartao(qint64 lancamentoCartao, qint64 operacaoEstorno, const QDateTime &data)
{
    estornar(QStringLiteral("NCHLANCAMENTO_CARTAO = :CARTAO"), {{QStringLiteral("CARTAO"), lancamentoCartao}},
             operacaoEstorno, data);
}

// Matches by the cheque alone, as estornarCartao does for card entries.
void estornarCheque(qint64 cheque, qint64 operacaoEstorno, const QDateTime &data)
{
    estornar(QStringLiteral("NCHCHEQUE = :CHEQUE"), {{QStringLiteral("CHEQUE"), cheque}}, operacaoEstorno, data);
}

} // namespace MovimentacoesBancarias

namespace {

// CONTA_BANCARIA and OPERACAO_BANCARIA: 0 or none is every one.
const QString daConta = QStringLiteral("(COALESCE(:CONTA_BANCARIA, 0) = 0 OR %1NCONTABANCARIA = :CONTA_BANCARIA)");
// %1 is the table prefix: empty, or an alias with its dot such as "M.". Once an operation is
// chosen, movements without one drop out, because NULL equals no key.
const QString daOperacao = QStringLiteral("(COALESCE(:OPERACAO_BANCARIA, 0) = 0 OR %1NOPERACAOBANCARIA = :OPERACAO_BANCARIA)");
// The upper bound is excluded, so a period through 31 March needs 1 April at midnight; that keeps
// movements made at any hour of the last day.
const QString doPeriodo = QStringLiteral("%1DDATAMOVIMENTACAO >= :DATA_INICIAL AND %1DDATAMOVIMENTACAO < :DATA_FINAL_SEGUINTE");

AreaCatalogo declararMovimentacoesBancarias()
{
    AreaCatalogo a;
    // The same right opens the table for reading and all three queries; the table's other three
    // rights go to nobody.
    const Direito ver = DireitosFinanceiro::permissao("LMOVIMENTACOES_BANCARIAS");
    a.tabelas = {
        // NVALOR is signed (credit positive); NTIPOMOVIMENTACAO 1 a receipt,
        // 2 a payment; a reversal (LESTORNO) carries the opposite amount.
        // The documents are plain numbers: an undone payment's line is
        // deleted, its movements and their reversal stay.
        // A period's statement.
        comIndices(tabela("TMOVIMENTACOES_BANCARIAS",
               {referencia("NCONTABANCARIA", "TCONTABANCARIA"), referencia("NOPERACAOBANCARIA", "TOPERACAOBANCARIA"),
                dataHora("DDATAMOVIMENTACAO"), dinheiro("NVALOR"), inteiro("NTIPOMOVIMENTACAO"), inteiro("NCHPAGAMENTO"),
                inteiro("NCHLANCAMENTO_CARTAO"), inteiro("NCHCHEQUE"), logico("LESTORNO"), texto("TDESCRICAO", 200),
                referencia("NCHEMPRESA", "TEMPRESAS")},
               {ver, Direito::ninguem(), Direito::ninguem(), Direito::ninguem()}),
                   {QStringLiteral("DDATAMOVIMENTACAO, CHAVE")}),
    };
    a.classes = {{QStringLiteral("TBD_MovimentacoesBancarias"), QStringLiteral("TMOVIMENTACOES_BANCARIAS")}};
    // comColunas gives the types of computed or renamed columns. For movements of 100, -30 and 50,
    // SQLMovimentacoes gives debit 30, credit 150 and total 120. In SQLExibirMovimentacoes the
    // second row shows 100 before and 70 after, and a period holding only the third still shows 70
    // and 120, because the sum is taken inside the subquery, before the period filter. CHAVE in
    // the window's order separates movements of the same instant, which would otherwise share one
    // balance.
    a.consultas = {
        comColunas(consulta("TBD_MovimentacoesBancarias.SQLSaldoContaBancaria", "TMOVIMENTACOES_BANCARIAS",
                            QStringLiteral("SELECT COALESCE(SUM(NVALOR), 0) AS SALDO FROM TMOVIMENTACOES_BANCARIAS WHERE %1")
                                .arg(daConta.arg(QString())),
                            ver),
                   {dinheiro("SALDO")}),
        // TOTALDEBITO is the debits' total as a positive amount; SALDOTOTAL
        // the credits less the debits.
        comColunas(consulta("TBD_MovimentacoesBancarias.SQLMovimentacoes", "TMOVIMENTACOES_BANCARIAS",
                            QStringLiteral("SELECT COALESCE(SUM(CASE WHEN NVALOR < 0 THEN -NVALOR ELSE 0 END), 0) AS TOTALDEBITO, "
                                           "COALESCE(SUM(CASE WHEN NVALOR > 0 THEN NVALOR ELSE 0 END), 0) AS TOTALCREDITO, "
                                           "COALESCE(SUM(NVALOR), 0) AS SALDOTOTAL FROM TMOVIMENTACOES_BANCARIAS "
                                           "WHERE %1 AND %2 AND %3")
                                .arg(daConta.arg(QString()), daOperacao.arg(QString()), doPeriodo.arg(QString())),
                            ver),
                   {dinheiro("TOTALDEBITO"), dinheiro("TOTALCREDITO"), dinheiro("SALDOTOTAL")}),
        // The balance runs over every movement of the chosen accounts, by
        // date and key; the operation and the period only choose the rows
        // shown, so each row's balances are the account's own.
        comColunas(consulta("TBD_MovimentacoesBancarias.SQLExibirMovimentacoes", "TMOVIMENTACOES_BANCARIAS",
                            QStringLiteral("SELECT M.CHAVE, M.NCONTABANCARIA, M.DDATAMOVIMENTACAO AS DATAMOVIMENTACAO, "
                                           "M.SALDOATUAL - M.NVALOR AS SALDOANTERIOR, M.NVALOR AS VALORMOVIMENTACAO, "
                                           "M.SALDOATUAL, O.TDESCRICAO AS OPERACAO, M.NCHPAGAMENTO, "
                                           "M.TDESCRICAO AS DESCRICAO, CH.TNUMEROCHEQUE AS NUMEROCHEQUE, "
                                           "M.NTIPOMOVIMENTACAO AS TIPOMOVIMENTACAO, M.LESTORNO AS ESTORNO "
                                           "FROM (SELECT X.CHAVE, X.NCONTABANCARIA, X.NOPERACAOBANCARIA, X.DDATAMOVIMENTACAO, "
                                           "X.NVALOR, X.NCHPAGAMENTO, X.TDESCRICAO, X.NCHCHEQUE, X.NTIPOMOVIMENTACAO, "
                                           "X.LESTORNO, SUM(X.NVALOR) OVER (ORDER BY X.DDATAMOVIMENTACAO, X.CHAVE) AS SALDOATUAL "
                                           "FROM TMOVIMENTACOES_BANCARIAS X WHERE %1) M "
                                           "LEFT JOIN TOPERACAOBANCARIA O ON O.CHAVE = M.NOPERACAOBANCARIA "
                                           "LEFT JOIN TCHEQUES CH ON CH.CHAVE = M.NCHCHEQUE "
                                           "WHERE %2 AND %3 ORDER BY M.DDATAMOVIMENTACAO, M.CHAVE")
                                .arg(daConta.arg(QStringLiteral("X.")), daOperacao.arg(QStringLiteral("M.")),
                                     doPeriodo.arg(QStringLiteral("M."))),
                            ver),
                   {dataHora("DATAMOVIMENTACAO"), dinheiro("SALDOANTERIOR"), dinheiro("VALORMOVIMENTACAO"),
                    dinheiro("SALDOATUAL"), texto("OPERACAO", 100), texto("DESCRICAO", 200), texto("NUMEROCHEQUE", 20),
                    inteiro("TIPOMOVIMENTACAO"), logico("ESTORNO")}),
    };
    return a;
}

// Defined after the strings that the declaring function uses: objects in one source file are built
// in order, so they are ready even if the function runs during start-up.
const AreaCatalogo::Registro registro("movimentacoesbancarias", declararMovimentacoesBancarias);

} // namespace
