/*
 * Sells products and services through orders kept in the database, and declares the tables,
 * queries and server methods the sales screens use. The row and discount methods share one path:
 * open a transaction, refuse an order that is not open, write, let PedidoVenda::recalcular redo
 * the totals, and confirm last. finalizarVenda closes an order by moving its stock and posting its
 * receivables, and estornarVendaFinalizada finds those same movements and accounts again by the
 * origin tdPedidoVenda and the order's key. No state is kept in memory between calls, so the
 * order's stored amounts must be recalculated before anything reads them. declararPedidosVenda
 * binds every method to its right, and the constant at the end registers the area during static
 * initialization.
 */
#include "areacatalogo.h"
#include "bancodados.h"
#include "contasservidor.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "gravacao.h"
#include "movimentacaoestoque.h"
#include "origensdocumento.h"
#include "pedidovenda.h"
#include "sqlrelatorios.h"

#include "unttipos.h"
#include "unttiposvendas.h"

#include <QSqlQuery>

// The sales order's rows, the services and costs it sells or that the travel
// packages forecast, and the people of a document (salespeople, installers
// of an item). The client never writes an order's rows or amounts: each
// action is one method of TdmServerPedidoVenda, written with the order's
// totals in one transaction (pedidovenda.h).

using namespace Declarar;
using namespace SqlRelatorios;

namespace {

// The permission table behind the orders, services, costs and installers declared here; only the
// travel package forecasts take their keys from another one.
const char *const vendas = "TPERMISSOES_VENDAS";

// A function rather than a constant, because origemPedidoVenda stores it as a callback and
// declararPedidosVenda calls it for the same right, so the order and its receivables cannot drift
// apart on who may open them.
Direito pedidos()
{
    return Direito::permissao(vendas, "LPEDIDOS_VENDA_ACESSAR");
}

// Builds the bindings of a statement that has a single placeholder. The name goes in without the
// colon it has in the SQL: "CHAVE" here is :CHAVE there.
QVariantMap parametro(const char *nome, const QVariant &valor)
{
    return {{QString::fromLatin1(nome), valor}};
}

// A sale's receivables follow the order's rights; the order keeps no
// posted flag of its own.
const OrigensDocumento::Registro origemPedidoVenda(tdPedidoVenda, {"TPEDIDOS_VENDA", nullptr, pedidos});

bool aberto(qint64 pedido)
{
    // An empty answer counts as not open, so callers need no separate test for an order that
    // cannot be read. This makes false ambiguous: it covers both a finalized order and an unknown
    // one, which is why estornarVendaFinalizada asks PedidoVenda::finalizado directly instead of
    // negating this.
    const std::optional<bool> f = PedidoVenda::finalizado(pedido);
    return f && !*f;
}

bool existe(const char *tabela, qint64 chave)
{
    // Zero and negative keys are refused without a query, so an unset key sent by the client ends
    // here.
    return chave > 0 && BancoDados::instancia().existe(QLatin1String(tabela), chave);
}

// The order a row of `tabela` belongs to; 0 when there is no such row.
qint64 pedidoDaLinha(const char *tabela, qint64 linha)
{
    // A table name cannot be a bound parameter, so it is put into the text; the callers pass
    // literals from this file, never a client's value. The key, which does come from the client,
    // is bound.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT NCHPEDIDO_VENDA FROM %1 WHERE CHAVE = :CHAVE").arg(QLatin1String(tabela)),
        parametro("CHAVE", linha));
    // A row whose order column is NULL also gives 0, as toLongLong turns a null into 0, and
    // callers treat both cases as no order.
    return q.next() ? q.value(0).toLongLong() : 0;
}

QVariant gravavel(const Dinheiro &valor)
{
    // SQLite keeps money as a whole number of units, while the other databases receive the decimal
    // text. Neither path goes through a double, so no cents are lost when writing.
    // DinheiroBanco::doBanco takes the same SQLite flag when reading, and the two must agree.
    return BancoDados::instancia().ehSqlite() ? QVariant(qlonglong(valor.unidades())) : QVariant(valor.texto());
}

const Tabela &tabelaExigida(const char *nome)
{
    return Esquema::instancia().tabelaExigida(QString::fromLatin1(nome));
}

// A new row of an open order (amounts in reais, as inserirLinha takes
// them), with the order's totals.
qint64 inserirLinha(qint64 pedido, const char *tabela, QVariantMap valores, double quantidade)
{
    // These four entries replace anything the caller put under the same names, so a new row starts
    // on the percentage kind at 0, that is, with no discount of its own. The caller must already
    // hold the transaction and have checked that the order is open, since neither is done here.
    valores.insert(QStringLiteral("NCHPEDIDO_VENDA"), pedido);
    valores.insert(QStringLiteral("NQUANTIDADE"), quantidade);
    valores.insert(QStringLiteral("NTIPO_DESCONTO"), int(tdescPercentualSobrePreco));
    valores.insert(QStringLiteral("NPERC_DESCONTO"), 0.0);
    const qint64 chave = Gravacao::inserirLinha(tabelaExigida(tabela), valores);
    // Has to follow the insert: the totals are worked out from the stored rows, and the new one
    // must be among them.
    PedidoVenda::recalcular(pedido);
    return chave;
}

// TdmServerPedidoVenda/InserirItemPedido(order, product, price table,
// quantity): the key of the new item; 0 when the order is not open, the
// quantity is zero or no price table prices the product.
QByteArray inserirItemPedido(const Chamada &c)
{
    const qint64 pedido = c.chave(0);
    const qint64 produto = c.chave(1);
    const qint64 tabela = c.chave(2);
    const double quantidade = c.real(3);
    // The transaction opens before the checks, so the state they see and the insert belong to the
    // same unit of work. All the refusals below come before the first write.
    BancoDados::Transacao transacao;
    if (quantidade == 0 || !aberto(pedido) || !existe("TPRODUTOS", produto))
        return MetodosServidor::resposta(0);
    // The price is found on the server from the order, product and price table, and the client
    // sends no amount. An empty result means no price at all, which refuses the item; it is not
    // treated as a price of zero.
    const std::optional<Dinheiro> preco = PedidoVenda::precoProduto(pedido, produto, tabela);
    if (!preco)
        return MetodosServidor::resposta(0);
    const qint64 chave = inserirLinha(pedido, "TITENS_PEDIDO_VENDA",
                                      {{QStringLiteral("NCHPRODUTO"), produto},
                                       {QStringLiteral("NVALOR_UNITARIO"), preco->paraDouble()}},
                                      quantidade);
    transacao.confirmar();
    return MetodosServidor::resposta(chave);
}

// TdmServerPedidoVenda/InserirServicoPedido(order, service, executor,
// quantity): priced at the service's NVALOR_SERVICO.
QByteArray inserirServicoPedido(const Chamada &c)
{
    const qint64 pedido = c.chave(0);
    const qint64 servico = c.chave(1);
    const qint64 executor = c.chave(2);
    const double quantidade = c.real(3);
    BancoDados::Transacao transacao;
    // Only the executor is checked here. The service needs no existe call, because the price query
    // below returns no row for an unknown one and the method then answers 0.
    if (quantidade == 0 || !aberto(pedido) || !existe("TENTIDADES", executor))
        return MetodosServidor::resposta(0);
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT NVALOR_SERVICO FROM TSERVICOS WHERE CHAVE = :SERVICO"), parametro("SERVICO", servico));
    if (!q.next())
        return MetodosServidor::resposta(0);
    // A service with a NULL price is still sold, at zero. This differs from a product, where a
    // missing price refuses the row.
    const Dinheiro preco =
        DinheiroBanco::doBanco(q.value(0), BancoDados::instancia().ehSqlite()).value_or(Dinheiro());
    const qint64 chave = inserirLinha(pedido, "TSERVICOS_PEDIDO_VENDA",
                                      {{QStringLiteral("NCHSERVICO"), servico},
                                       {QStringLiteral("NCHEXECUTOR"), executor},
                                       {QStringLiteral("NVALOR_UNITARIO"), preco.paraDouble()}},
                                      quantidade);
    transacao.confirmar();
    return MetodosServidor::resposta(chave);
}

// Deletes a row of an open order; false when there is none or the order is
// finalized.
QByteArray excluirLinha(const Chamada &c, const char *tabela)
{
    const qint64 linha = c.chave(0);
    BancoDados::Transacao transacao;
    // The order is read from the row itself, so the client cannot name a different one. It must be
    // read before the delete, because afterwards nothing links the row's key to the order whose
    // totals need redoing.
    const qint64 pedido = pedidoDaLinha(tabela, linha);
    if (pedido == 0 || !aberto(pedido))
        return MetodosServidor::resposta(false);
    Gravacao::excluirNaTransacao(c.sessao(), tabelaExigida(tabela), linha);
    PedidoVenda::recalcular(pedido);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// A discount request: kind 0 a percentage from 0 to 100, kind 1 a value not
// below zero.
std::optional<TTipoDesconto> tipoDesconto(const Chamada &c)
{
    // Argument 0 is the key of the row or order, so the kind and the amount are arguments 1 and 2.
    // Both limits of the percentage are accepted: kind 0 with 100 passes, kind 0 with 100.5 gives
    // nullopt. A value discount has no upper limit here, since that depends on the record, and the
    // callers compare it with the subtotal or the order's net amount.
    const qint64 tipo = c.inteiro(1);
    const double valor = c.real(2);
    if (tipo == tdescPercentualSobrePreco && valor >= 0 && valor <= 100)
        return tdescPercentualSobrePreco;
    if (tipo == tdescValorManual && valor >= 0)
        return tdescValorManual;
    return std::nullopt;
}

// Writes the kind and the percentage or value given on the record `chave`
// of `tabela`; the other one follows from the totals.
void gravarDesconto(const char *tabela, qint64 chave, TTipoDesconto tipo, double valor)
{
    // Rounded to cents with halves going away from zero, so 12.125 is stored as 12.13. Only the
    // value kind uses the result.
    const Dinheiro dinheiro = Dinheiro::deDouble(valor).arredondado(2, Arredondamento::MeioAfastandoDoZero);
    // All three columns are written together so that nothing survives from an earlier discount of
    // the other kind. Going from a value of 30.00 to 10 percent stores kind 0, percentage 10 and
    // value 0. The callers must run PedidoVenda::recalcular next, as the row's amounts do not yet
    // reflect the new discount.
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE %1 SET NTIPO_DESCONTO = :TIPO, NPERC_DESCONTO = :PERC, NVALOR_DESCONTO = :VALOR "
                       "WHERE CHAVE = :CHAVE")
            .arg(QLatin1String(tabela)),
        {{QStringLiteral("TIPO"), int(tipo)},
         {QStringLiteral("PERC"), tipo == tdescPercentualSobrePreco ? valor : 0.0},
         {QStringLiteral("VALOR"), gravavel(tipo == tdescValorManual ? dinheiro : Dinheiro())},
         {QStringLiteral("CHAVE"), chave}});
}

// The row's subtotal, for a value discount that may not pass it.
Dinheiro subtotal(const char *tabela, qint64 linha)
{
    // A missing row or a NULL subtotal gives zero, and against zero the caller refuses any
    // positive value discount.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT NSUBTOTAL FROM %1 WHERE CHAVE = :CHAVE").arg(QLatin1String(tabela)),
        parametro("CHAVE", linha));
    return q.next() ? DinheiroBanco::doBanco(q.value(0), BancoDados::instancia().ehSqlite()).value_or(Dinheiro())
                    : Dinheiro();
}

QByteArray aplicarDescontoLinha(const Chamada &c, const char *tabela)
{
    const qint64 linha = c.chave(0);
    const std::optional<TTipoDesconto> tipo = tipoDesconto(c);
    BancoDados::Transacao transacao;
    const qint64 pedido = pedidoDaLinha(tabela, linha);
    // The order of the tests matters: *tipo may be read only once !tipo has been ruled out, and
    // the subtotal is queried only for a value discount. The comparison is strict, so on a
    // subtotal of 50.00 a discount of 50.00 is accepted, leaving the row free, and 50.01 is
    // refused.
    if (!tipo || pedido == 0 || !aberto(pedido)
        || (*tipo == tdescValorManual && Dinheiro::deDouble(c.real(2)) > subtotal(tabela, linha)))
        return MetodosServidor::resposta(false);
    gravarDesconto(tabela, linha, *tipo, c.real(2));
    PedidoVenda::recalcular(pedido);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// What the order's rows add up to after their own discounts: the most a
// value discount of the whole order may take.
Dinheiro liquidoDasLinhas(qint64 pedido)
{
    // Works from the totals stored on the order, which the row methods refresh after each change.
    // With sales of 200.00, product discounts of 15.00 and service discounts of 5.00 the limit is
    // 180.00. The order's own discount is left out of the subtraction, so replacing one does not
    // shrink the limit for the next. A NULL in any of the three columns makes the result NULL,
    // read here as zero.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT NVALOR_VENDA - NVALOR_DESCONTO_PRODUTOS - NVALOR_DESCONTO_SERVICOS FROM TPEDIDOS_VENDA "
                       "WHERE CHAVE = :PEDIDO"),
        parametro("PEDIDO", pedido));
    return q.next() ? DinheiroBanco::doBanco(q.value(0), BancoDados::instancia().ehSqlite()).value_or(Dinheiro())
                    : Dinheiro();
}

QByteArray aplicarDescontoPedido(const Chamada &c)
{
    const qint64 pedido = c.chave(0);
    const std::optional<TTipoDesconto> tipo = tipoDesconto(c);
    BancoDados::Transacao transacao;
    // Follows the same pattern as aplicarDescontoLinha, with the net of the rows as the limit in
    // place of one row's subtotal. The key given is the order itself, so aberto alone settles
    // whether it exists.
    if (!tipo || !aberto(pedido)
        || (*tipo == tdescValorManual && Dinheiro::deDouble(c.real(2)) > liquidoDasLinhas(pedido)))
        return MetodosServidor::resposta(false);
    gravarDesconto("TPEDIDOS_VENDA", pedido, *tipo, c.real(2));
    PedidoVenda::recalcular(pedido);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

QByteArray recalcularTotais(const Chamada &c)
{
    // Runs by itself the step that the other methods run after their own change; no row or
    // discount is touched before it.
    const qint64 pedido = c.chave(0);
    BancoDados::Transacao transacao;
    PedidoVenda::recalcular(pedido);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// The sub-stock a sale takes its goods from: the default one of the
// order's company, else the first company's.
qint64 subestoqueDaVenda(qint64 pedido)
{
    // The order's key sits in the join condition, not in WHERE, so settings of other companies
    // stay in the result with P.CHAVE null and sort last. Suppose the order is of company 2, and
    // settings 1 (company 1) and 2 (company 2) name sub-stocks 10 and 20: setting 2 sorts first
    // and gives 20. If company 2 names none, WHERE drops its row and 10 is used. The result is 0
    // when no company names one, which stops finalizarVenda.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT C.NCHSUBESTOQUE_PADRAO FROM TCONFIGURACOES_ESTOQUES C "
                       "LEFT JOIN TPEDIDOS_VENDA P ON P.CHAVE = :PEDIDO AND P.NCHEMPRESA = C.NCHEMPRESA "
                       "WHERE C.NCHSUBESTOQUE_PADRAO IS NOT NULL ORDER BY CASE WHEN P.CHAVE IS NULL THEN 1 ELSE 0 END, "
                       "C.CHAVE"),
        parametro("PEDIDO", pedido));
    return q.next() ? q.value(0).toLongLong() : 0;
}

void gravarFinalizado(qint64 pedido, bool finalizado)
{
    // Changes the flag and nothing else. Stock and receivables are the caller's work, in the same
    // transaction, or the flag would contradict them.
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE TPEDIDOS_VENDA SET LVENDA_FINALIZADA = :FINALIZADA WHERE CHAVE = :PEDIDO"),
        {{QStringLiteral("FINALIZADA"), finalizado ? 1 : 0}, {QStringLiteral("PEDIDO"), pedido}});
}

// The sale's receivables, inside the caller's transaction: one open account
// per installment of the payment recorded for the order (its "..."), in the
// sales settings' account group; none when no payment was recorded.
void lancarReceber(const Sessao &sessao, qint64 pedido)
{
    BancoDados &banco = BancoDados::instancia();
    QSqlQuery q = banco.executar(
        QStringLiteral("SELECT P.NVALOR_TOTAL, COALESCE(P.NCHCLIENTE, 0), COALESCE(P.NCHEMPRESA, 0), "
                       "COALESCE(C.NCHGRUPOCONTA_VENDAS, 0) FROM TPEDIDOS_VENDA P "
                       "LEFT JOIN TCONFIGURACOES_VENDAS C ON C.NCHEMPRESA = P.NCHEMPRESA WHERE P.CHAVE = :PEDIDO"),
        parametro("PEDIDO", pedido));
    // Only the first row is used. The settings come through a LEFT JOIN, so an order whose company
    // has none is still found, with account group 0; a missing customer or company also becomes 0.
    if (!q.next())
        return;
    // This is the stored total, so finalizarVenda has to recalculate the order before calling
    // here, or the installments would be based on an old amount.
    const Dinheiro total = DinheiroBanco::doBanco(q.value(0), banco.ehSqlite()).value_or(Dinheiro());
    std::optional<ContasServidor::DocumentoUmaVez> pagamento = ContasServidor::pagamentoRegistrado(
        tdPedidoVenda, pedido, total, QStringLiteral("do pedido %1").arg(pedido));
    if (!pagamento)
        return;
    // The order's key and the origin tdPedidoVenda identify the document. estornarVendaFinalizada
    // searches the receivables by this same pair, so changing one side means changing the other.
    pagamento->chave = pedido;
    pagamento->entidade = q.value(1).toLongLong();
    pagamento->empresa = q.value(2).toLongLong();
    pagamento->grupo = q.value(3).toLongLong();
    ContasServidor::lancarDocumentoEmAberto(sessao, tdPedidoVenda, *pagamento);
}

// TdmServerPedidoVenda/FinalizarVenda(order): an open order with at least
// one product leaves its goods' stock, posts its receivables and becomes a
// sale; false and nothing changed otherwise.
QByteArray finalizarVenda(const Chamada &c)
{
    const qint64 pedido = c.chave(0);
    BancoDados::Transacao transacao;
    if (!aberto(pedido))
        return MetodosServidor::resposta(false);
    // Rows of the same product are added up, so each product leaves stock in one movement: rows of
    // 2 and 3 units of product 7 give a single exit of 5. Services are not read, and an order that
    // has only services is therefore refused below.
    QSqlQuery itens = BancoDados::instancia().executar(
        QStringLiteral("SELECT NCHPRODUTO, SUM(NQUANTIDADE) FROM TITENS_PEDIDO_VENDA WHERE NCHPEDIDO_VENDA = :PEDIDO "
                       "GROUP BY NCHPRODUTO ORDER BY NCHPRODUTO"),
        parametro("PEDIDO", pedido));
    // The result is copied to a list first, so the query has been read to its end before the stock
    // is written.
    QList<std::pair<qint64, double>> saidas;
    while (itens.next())
        saidas.append({itens.value(0).toLongLong(), itens.value(1).toDouble()});
    // Both conditions are tested before the first write: without goods there is no movement to
    // make, and without a sub-stock there is nowhere to take them from.
    const qint64 subestoque = subestoqueDaVenda(pedido);
    if (saidas.isEmpty() || subestoque == 0)
        return MetodosServidor::resposta(false);
    // The steps depend on each other: the totals are redone first because lancarReceber reads
    // NVALOR_TOTAL, and the order is marked as finalized only after stock and receivables went
    // through. The minus sign below makes each movement an exit.
    PedidoVenda::recalcular(pedido);
    for (const auto &[produto, quantidade] : saidas)
        MovimentacaoEstoque::movimentar(c.sessao(), produto, subestoque, -quantidade, tdPedidoVenda, pedido);
    lancarReceber(c.sessao(), pedido);
    gravarFinalizado(pedido, true);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// TdmServerPedidoVenda/EstornarVendaFinalizada(order): the goods go back to
// the sub-stocks they left, the order's receivables are undone and the
// order is open again, all or nothing. Receivables already paid, in whole
// or in part, keep the sale finalized.
QByteArray estornarVendaFinalizada(const Chamada &c)
{
    const qint64 pedido = c.chave(0);
    BancoDados::Transacao transacao;
    // Tested in full rather than with !aberto, which would also let an unknown order through.
    const std::optional<bool> f = PedidoVenda::finalizado(pedido);
    if (!f || !*f)
        return MetodosServidor::resposta(false);
    // One set of bindings serves the three queries below, so the movements and the accounts are
    // searched for by the same origin and order.
    const QVariantMap documento{{QStringLiteral("ORIGEM"), int(tdPedidoVenda)}, {QStringLiteral("PEDIDO"), pedido}};
    // Comes before any write, since a single receivable with an amount paid blocks the whole
    // reversal. A NULL paid amount counts as zero, that is, as unpaid.
    QSqlQuery pagas = BancoDados::instancia().executar(
        QStringLiteral("SELECT 1 FROM TCONTASRECEBER WHERE NTIPODOCORIGEM = :ORIGEM AND NDOCORIGEM = :PEDIDO "
                       "AND COALESCE(REAIS(NVALORPAGO), 0) <> 0"),
        documento);
    if (pagas.next())
        return MetodosServidor::resposta(false);
    // Uses the movements recorded for the order and not its items, so the goods return to the
    // sub-stock they left even if the default has changed since. The sums are net, which keeps
    // repeated cycles right: a sale of 5 that was finalized, reversed and finalized again adds up
    // to -5 + 5 - 5 = -5, and 5 units go back.
    QSqlQuery movimentos = BancoDados::instancia().executar(
        QStringLiteral("SELECT NCHPRODUTO, NCHSUBESTOQUE, SUM(NQUANTIDADE) FROM TMOVIMENTACOES_ESTOQUE "
                       "WHERE NORIGEM_DOCUMENTO = :ORIGEM AND NDOCUMENTO = :PEDIDO "
                       "GROUP BY NCHPRODUTO, NCHSUBESTOQUE ORDER BY NCHPRODUTO, NCHSUBESTOQUE"),
        documento);
    struct Movimento
    {
        qint64 produto;
        qint64 subestoque;
        double quantidade;
    };
    QList<Movimento> devolver;
    while (movimentos.next())
        devolver.append({movimentos.value(0).toLongLong(), movimentos.value(1).toLongLong(),
                         movimentos.value(2).toDouble()});
    for (const Movimento &m : devolver) {
        // A net of zero means that the product already returned to that sub-stock, so no empty
        // movement is made. Otherwise the sign is inverted: -5 recorded becomes an entry of 5. The
        // entry carries the same origin and order, so it counts in the net of a later reversal.
        if (m.quantidade != 0)
            MovimentacaoEstoque::movimentar(c.sessao(), m.produto, m.subestoque, -m.quantidade, tdPedidoVenda, pedido);
    }
    QSqlQuery contas = BancoDados::instancia().executar(
        QStringLiteral("SELECT CHAVE FROM TCONTASRECEBER WHERE NTIPODOCORIGEM = :ORIGEM AND NDOCORIGEM = :PEDIDO "
                       "ORDER BY CHAVE"),
        documento);
    // The keys are collected before deleting, so that the query is not still being read while its
    // own table loses rows. Each account is then deleted by key through Gravacao, with the
    // session, rather than by one SQL statement.
    QList<qint64> chavesContas;
    while (contas.next())
        chavesContas.append(contas.value(0).toLongLong());
    for (const qint64 conta : chavesContas)
        Gravacao::excluirNaTransacao(c.sessao(), tabelaExigida("TCONTASRECEBER"), conta);
    gravarFinalizado(pedido, false);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// A person named on a document: (origin, document or item key, person).
QByteArray adicionarPessoaDocumento(const Chamada &c, const char *tabela, const char *colunaDocumento,
                                    const char *colunaPessoa)
{
    const qint64 origem = c.inteiro(0);
    const qint64 documento = c.chave(1);
    const qint64 pessoa = c.chave(2);
    BancoDados::Transacao transacao;
    // Unlike the order methods, which answer 0 or false, this one reports an unknown person as a
    // request error. It is thrown before anything is written.
    if (!existe("TENTIDADES", pessoa))
        throw ErroRequisicao(404, QStringLiteral("A pessoa %1 não existe.").arg(pessoa));
    const QVariantMap chaves{{QStringLiteral("ORIGEM"), origem},
                             {QStringLiteral("DOCUMENTO"), documento},
                             {QStringLiteral("PESSOA"), pessoa}};
    // The same person once per document.
    if (!BancoDados::instancia()
             .executar(QStringLiteral("SELECT 1 FROM %1 WHERE NORIGEM_DOCUMENTO = :ORIGEM AND %2 = :DOCUMENTO "
                                      "AND %3 = :PESSOA")
                           .arg(QLatin1String(tabela), QLatin1String(colunaDocumento), QLatin1String(colunaPessoa)),
                       chaves)
             .next())
        Gravacao::inserirLinha(tabelaExigida(tabela), {{QStringLiteral("NORIGEM_DOCUMENTO"), origem},
                                                       {QString::fromLatin1(colunaDocumento), documento},
                                                       {QString::fromLatin1(colunaPessoa), pessoa}});
    // Reached whether the person was just added or was already there, so repeating the call gives
    // the same answer and no second row.
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// The rows of an order as the sales screen lists them; `extra` are the
// row kind's own columns.
QString linhasPedido(const char *tabela, const QString &colunas, const QString &juncoes)
{
    // `colunas` follows the row's key and `juncoes` follows the table, and both must refer to the
    // row as L. The arg overload with several texts replaces all the markers in one pass, so a
    // percent sign inside an inserted piece is not taken for a marker. DESCONTO_TOTAL adds the
    // row's own discount to the part charged to it by the order: 5.00 and 3.00 show as 8.00.
    return QStringLiteral("SELECT L.CHAVE, %2, L.NVALOR_UNITARIO, L.NQUANTIDADE, L.NSUBTOTAL AS SUBTOTAL, "
                          "L.NPERC_DESCONTO, L.NVALOR_DESCONTO, L.NVALOR_DESCONTO_PEDIDO, "
                          "L.NVALOR_DESCONTO + L.NVALOR_DESCONTO_PEDIDO AS DESCONTO_TOTAL, L.NVALOR_TOTAL "
                          "FROM %1 L %3 WHERE L.NCHPEDIDO_VENDA = :PEDIDO ORDER BY L.CHAVE")
        .arg(QLatin1String(tabela), colunas, juncoes);
}

QList<Coluna> colunasLinha()
{
    // These are names that linhasPedido gives in its SELECT and the row tables do not have, so
    // their money type has to be declared separately.
    return {dinheiro("SUBTOTAL"), dinheiro("DESCONTO_TOTAL")};
}

// The columns every row of an order keeps: the amounts are the server's.
QList<Coluna> valoresLinha()
{
    return {real("NQUANTIDADE"),       dinheiro("NVALOR_UNITARIO"),        dinheiro("NSUBTOTAL"),
            inteiro("NTIPO_DESCONTO"), real("NPERC_DESCONTO"),             dinheiro("NVALOR_DESCONTO"),
            dinheiro("NVALOR_DESCONTO_PEDIDO"), dinheiro("NVALOR_TOTAL")};
}

// An order item (alias L) already on an invoice that still exists.
QString faturado()
{
    // A piece of SQL, not a query: it works only inside a statement that names the item L. An item
    // never invoiced has a NULL link, which equals no key, and one whose invoice line was deleted
    // points to nothing, so both count as not invoiced without the link having to be cleared.
    return QStringLiteral("EXISTS (SELECT 1 FROM TITENS_NOTA_FISCAL NI WHERE NI.CHAVE = L.NITEM_NOTA_FISCAL)");
}

AreaCatalogo declararPedidosVenda()
{
    AreaCatalogo a;
    // The four rights of a table are, in order, to see, insert, change and delete. `ver` defers to
    // the right of the table that a query names, while `pedido` asks for access to the orders
    // whatever the table.
    const Direito pedido = pedidos();
    const Direito ver = Direito::daTabela(Operacao::Ver);
    // Written by the methods alone; deleting an order takes its rows with it.
    const DireitosTabela linhas{pedido, Direito::ninguem(), Direito::ninguem(), pedido};
    DireitosTabela servicos = DireitosTabela::formulario(vendas, "LSERVICOS");
    // A travel package's cost forecast is picked from the costs.
    DireitosTabela custos = DireitosTabela::formulario(vendas, "LCUSTOS");
    for (const char *previsao : {"LPREV_CUSTOS_PACOTES_CADASTRAR", "LPREV_CUSTOS_PACOTES_ALTERAR"})
        custos.ver = custos.ver | Direito::permissao("TPERMISSOES_VIAGENS", previsao);
    // Whoever works on orders has to pick services, so the orders' right also opens their reading.
    // Inserting, changing and deleting services still need the keys of the services form.
    servicos.ver = servicos.ver | pedido;

    // The two row tables share valoresLinha on purpose: inserirLinha, gravarDesconto, subtotal and
    // linhasPedido take either table by name and count on the same column names in both.
    a.tabelas = {
        tabela("TSERVICOS",
               {texto("TDESCRICAO", 100), texto("TCODIGO_SERVICO", 20), referencia("NCHCNAE", "TCNAES"),
                dinheiro("NVALOR_SERVICO"), memo("MOBSERVACOES"), logico("LATIVO")},
               servicos),
        tabela("TCUSTOS", {texto("TDESCRICAO", 100), logico("LATIVO")}, custos),
        // NITEM_NOTA_FISCAL: the invoice line that took the item (GerarNotaFiscalPedidoVenda); an item
        // whose invoice was deleted may be invoiced again.
        tabela("TITENS_PEDIDO_VENDA",
               QList<Coluna>{dependente("NCHPEDIDO_VENDA", "TPEDIDOS_VENDA"), referencia("NCHPRODUTO", "TPRODUTOS")}
                   + valoresLinha() + QList<Coluna>{inteiro("NITEM_NOTA_FISCAL")},
               linhas),
        tabela("TSERVICOS_PEDIDO_VENDA",
               QList<Coluna>{dependente("NCHPEDIDO_VENDA", "TPEDIDOS_VENDA"), referencia("NCHSERVICO", "TSERVICOS"),
                             referencia("NCHEXECUTOR", "TENTIDADES")}
                   + valoresLinha(),
               linhas),
        // Installers of an item of any kind of document (origin and item).
        comIndices(tabela("TINSTALADORES_ITEM_DOCUMENTO",
                          {inteiro("NORIGEM_DOCUMENTO"), inteiro("NITEM_DOCUMENTO"),
                           referencia("NCHINSTALADOR", "TENTIDADES")},
                          DireitosTabela::unico(vendas, "LPEDIDOS_VENDA_ACESSAR")),
                   {QStringLiteral("NORIGEM_DOCUMENTO, NITEM_DOCUMENTO")}),
    };
    // Links each class name the client uses to its table; the same names prefix the queries below.
    a.classes = {{QStringLiteral("TBD_Servicos"), QStringLiteral("TSERVICOS")},
                 {QStringLiteral("TBD_Custos"), QStringLiteral("TCUSTOS")},
                 {QStringLiteral("TBD_ItensPedidoVenda"), QStringLiteral("TITENS_PEDIDO_VENDA")},
                 {QStringLiteral("TBD_ServicosPedidoVenda"), QStringLiteral("TSERVICOS_PEDIDO_VENDA")},
                 {QStringLiteral("TBD_InstaladoresItemDocumento"), QStringLiteral("TINSTALADORES_ITEM_DOCUMENTO")}};
    // Ends in a space because the WHERE of each query is joined straight onto it.
    const QString servicoCodigo = QStringLiteral("SELECT CHAVE, TCODIGO_SERVICO, TDESCRICAO FROM TSERVICOS ");
    // Optional filters are written as COALESCE(:NAME, 0), so a parameter left null acts as
    // switched off. Flags stored as NULL are read the same way: a service without LATIVO counts as
    // active, an order without LVENDA_FINALIZADA as open. comColunas gives types to computed or
    // renamed columns, such as SELECIONADO, which is 1 for an item still to be invoiced, and QTD,
    // which counts those same items.
    a.consultas = {
        cadastro("TBD_Servicos", "TSERVICOS"),
        cadastro("TBD_Custos", "TCUSTOS"),
        cadastro("TBD_PedidosVenda", "TPEDIDOS_VENDA"),
        cadastro("TBD_TabelasPrecos", "TTABELAS_PRECOS"),
        // Active services only, unless INATIVOS asks for every one.
        consulta("TBD_Servicos.SQLPesquisa", "TSERVICOS",
                 QStringLiteral("SELECT CHAVE, TCODIGO_SERVICO, TDESCRICAO, NVALOR_SERVICO FROM TSERVICOS "
                                "WHERE (COALESCE(:INATIVOS, 0) = 1 OR COALESCE(LATIVO, 1) = 1) AND {PESQUISA} "
                                "ORDER BY TDESCRICAO, CHAVE"),
                 ver, QStringLiteral("CHAVE, TCODIGO_SERVICO, TDESCRICAO")),
        pesquisaRegistro("TBD_Custos.SQLPesquisa", "TCUSTOS"),
        consulta("TBD_Custos.SQLDescricaoCusto", "TCUSTOS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TCUSTOS WHERE CHAVE = :CUSTO"), ver),
        // Every order, or the open ones when NAO_FINALIZADOS asks; the newest first.
        consulta("TBD_PedidosVenda.SQLPesquisa", "TPEDIDOS_VENDA",
                 QStringLiteral("SELECT CHAVE, NCHCLIENTE, TDESCRICAO, DDHPEDIDO_VENDA, NVALOR_TOTAL FROM TPEDIDOS_VENDA "
                                "WHERE (COALESCE(:NAO_FINALIZADOS, 0) = 0 OR COALESCE(LVENDA_FINALIZADA, 0) = 0) "
                                "AND {PESQUISA} ORDER BY CHAVE DESC"),
                 ver, QStringLiteral("CHAVE, NCHCLIENTE, TDESCRICAO")),
        consulta("TBD_Servicos.SQLLocalizaServicoPorCodigo", "TSERVICOS",
                 servicoCodigo + QStringLiteral("WHERE TCODIGO_SERVICO = :CODIGO_SERVICO AND COALESCE(LATIVO, 1) = 1 "
                                                "ORDER BY CHAVE"),
                 ver),
        consulta("TBD_Servicos.SQLCodigoDescricaoServico", "TSERVICOS",
                 servicoCodigo + QStringLiteral("WHERE CHAVE = :SERVICO"), ver),
        // Who may execute a service: the employees (kind 3) not dismissed.
        consulta("TBD_Servicos.SQLFuncionariosServico", "TENTIDADES",
                 QStringLiteral("SELECT DISTINCT E.CHAVE, E.TDESCRICAO FROM TRELACOESENTIDADES R "
                                "CROSS JOIN TENTIDADES E WHERE R.NTIPOENTIDADE = 3 AND E.CHAVE = R.NCHENTIDADE "
                                "AND E.DDATA_DEMISSAO_FUNCIONARIO IS NULL ORDER BY E.TDESCRICAO, E.CHAVE"),
                 pedido),
        comColunas(consulta("TBD_ItensPedidoVenda.SQLListaItensPedido", "TITENS_PEDIDO_VENDA",
                            linhasPedido("TITENS_PEDIDO_VENDA",
                                         QStringLiteral("L.NCHPRODUTO, P.TCODIGO_PRODUTO, P.TDESCRICAO, "
                                                        "U.TUNIDADE AS TUNIDADE_MEDIDA, CASE WHEN ")
                                             + faturado() + QStringLiteral(" THEN 0 ELSE 1 END AS SELECIONADO"),
                                         QStringLiteral("JOIN TPRODUTOS P ON P.CHAVE = L.NCHPRODUTO "
                                                        "LEFT JOIN TUNIDADES_MEDIDA U ON U.CHAVE = P.NCHUNIDADE_MEDIDA")),
                            ver),
                   colunasLinha() + QList<Coluna>{texto("TUNIDADE_MEDIDA", 6), logico("SELECIONADO")}),
        comColunas(consulta("TBD_PedidosVenda.SQLQtdItensPendentesNotaFiscal", "TITENS_PEDIDO_VENDA",
                            QStringLiteral("SELECT COUNT(*) AS QTD FROM TITENS_PEDIDO_VENDA L "
                                           "WHERE L.NCHPEDIDO_VENDA = :PEDIDO AND NOT ")
                                + faturado(),
                            pedido),
                   {inteiro("QTD")}),
        comColunas(consulta("TBD_PedidosVenda.SQLNotasFiscaisPedido", "TNOTAS_FISCAIS",
                            QStringLiteral("SELECT N.CHAVE, N.NNUMERO, N.NSERIE, N.DDATA_HORA_EMISSAO, N.NVALOR_TOTAL "
                                           "FROM TNOTAS_FISCAIS N WHERE N.CHAVE IN (SELECT NI.NCHNOTA_FISCAL "
                                           "FROM TITENS_PEDIDO_VENDA L "
                                           "JOIN TITENS_NOTA_FISCAL NI ON NI.CHAVE = L.NITEM_NOTA_FISCAL "
                                           "WHERE L.NCHPEDIDO_VENDA = :PEDIDO) "
                                           "ORDER BY N.CHAVE"),
                            pedido),
                   {}),
        // The installments of a document's payment condition, as an order prints them.
        comColunas(consulta("TBD_ParcelasCondicaoPagamentoDoc.SQLParcelasCondicaoPagamentoDoc",
                            "TPARCELAS_COND_PAGAMENTO_DOC",
                            QStringLiteral("SELECT P.CHAVE, P.NPARCELA, T.TDESCRICAO AS TIPO_PAGAMENTO, P.DDATA_VENCIMENTO, "
                                           "P.NVALORTOTAL FROM TPARCELAS_COND_PAGAMENTO_DOC P "
                                           "LEFT JOIN TTIPOSPAGAMENTO T ON T.CHAVE = P.NCHTIPO_PAGAMENTO "
                                           "WHERE P.NCHCOND_PAGAMENTO_DOC = :COND_PAG_DOC ORDER BY P.NPARCELA, P.CHAVE"),
                            pedido),
                   {texto("TIPO_PAGAMENTO", 100)}),
        comColunas(consulta("TBD_ServicosPedidoVenda.SQLListaServicosPedido", "TSERVICOS_PEDIDO_VENDA",
                            linhasPedido("TSERVICOS_PEDIDO_VENDA",
                                         QStringLiteral("L.NCHSERVICO, S.TCODIGO_SERVICO, S.TDESCRICAO, "
                                                        "E.TDESCRICAO AS EXECUTOR"),
                                         QStringLiteral("JOIN TSERVICOS S ON S.CHAVE = L.NCHSERVICO "
                                                        "LEFT JOIN TENTIDADES E ON E.CHAVE = L.NCHEXECUTOR")),
                            ver),
                   colunasLinha() + QList<Coluna>{texto("EXECUTOR", 100)}),
        comColunas(consulta("TBD_InstaladoresItemDocumento.SQLListaInstaladoresItemDocumento",
                            "TINSTALADORES_ITEM_DOCUMENTO",
                            QStringLiteral("SELECT I.CHAVE, I.NCHINSTALADOR AS NCHInstalador, E.TDESCRICAO AS INSTALADOR "
                                           "FROM TINSTALADORES_ITEM_DOCUMENTO I "
                                           "JOIN TENTIDADES E ON E.CHAVE = I.NCHINSTALADOR "
                                           "WHERE I.NORIGEM_DOCUMENTO = :ORIGEM_DOCUMENTO "
                                           "AND I.NITEM_DOCUMENTO = :ITEM_DOCUMENTO ORDER BY I.CHAVE"),
                            ver),
                   {inteiro("NCHInstalador"), texto("INSTALADOR", 100)}),
    };

    const char *const classe = "TdmServerPedidoVenda";
    const int verbos = MetodosServidor::Get | MetodosServidor::Post;
    // The methods for items and for services are one implementation each, and the lambda fixes the
    // table. The client therefore chooses between two method names and never sends a table name.
    a.metodos = {
        metodo(classe, "InserirItemPedido", verbos, inserirItemPedido, pedido),
        metodo(classe, "InserirServicoPedido", verbos, inserirServicoPedido, pedido),
        metodo(classe, "ExcluirItemPedido", verbos,
               [](const Chamada &c) { return excluirLinha(c, "TITENS_PEDIDO_VENDA"); }, pedido),
        metodo(classe, "ExcluirServicoPedido", verbos,
               [](const Chamada &c) { return excluirLinha(c, "TSERVICOS_PEDIDO_VENDA"); }, pedido),
        metodo(classe, "AplicarDescontoItem", verbos,
               [](const Chamada &c) { return aplicarDescontoLinha(c, "TITENS_PEDIDO_VENDA"); }, pedido),
        metodo(classe, "AplicarDescontoServico", verbos,
               [](const Chamada &c) { return aplicarDescontoLinha(c, "TSERVICOS_PEDIDO_VENDA"); }, pedido),
        metodo(classe, "AplicarDescontoPedido", verbos, aplicarDescontoPedido, pedido),
        metodo(classe, "RecalcularTotaisPedidoVenda", verbos, recalcularTotais, pedido),
        metodo(classe, "FinalizarVenda", verbos, finalizarVenda, pedido),
        // Unguarded beyond the orders' own right, as the screen offers it.
        metodo(classe, "EstornarVendaFinalizada", verbos, estornarVendaFinalizada, pedido),
        metodo("TdmServerVendedores", "AdicionarVendedorDocumento", verbos,
               [](const Chamada &c) {
                   // Here the key is that of the whole document, so a salesperson is recorded once
                   // per document.
                   return adicionarPessoaDocumento(c, "TVENDEDORES_DOCUMENTO", "NDOCUMENTO", "NCHVENDEDOR");
               },
               pedido),
        metodo("TdmServerInstaladores", "AdicionarInstaladorItemDocumento", verbos,
               [](const Chamada &c) {
                   // Here the key is that of an item, so the same installer may appear on several
                   // items of one document, but once on each.
                   return adicionarPessoaDocumento(c, "TINSTALADORES_ITEM_DOCUMENTO", "NITEM_DOCUMENTO",
                                                   "NCHINSTALADOR");
               },
               pedido),
    };
    return a;
}

// Constructed during static initialization, before main runs, so including the area in the program
// is enough to register it under this name. It receives the function itself, not a finished
// AreaCatalogo.
const AreaCatalogo::Registro registro("pedidosvenda", declararPedidosVenda);

} // namespace
