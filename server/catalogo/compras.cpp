/*
 * Purchases are written along two paths that share one calculation. The remote methods open a
 * transaction, check that the receipt is open, make their change, call recalcular and confirm
 * last, so an early return or an exception leaves before the confirmation. Ordinary record writes
 * reach the same rules through the hooks set on the receipt and item tables: conferirRegistro and
 * conferirGravacao guard finalized receipts, and derivar runs recalcular. The database row is the
 * only state shared between calls, so each step reads what the previous one stored. The
 * registration at the end hands all of it to the catalogue.
 */
#include "areacatalogo.h"
#include "bancodados.h"
#include "contasservidor.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "gravacao.h"
#include "importacaorecebimento.h"
#include "movimentacaoestoque.h"
#include "origensdocumento.h"
#include "pedidovenda.h"
#include "sqlrelatorios.h"

#include "unttipos.h"
#include "unttiposvendas.h"

#include <QDateTime>
#include <QSqlQuery>

// The purchases area: goods receipts and their items, and the breakdown of
// a received item by grid (sizes, colours), written with the goods
// receipt's key. A receipt's amounts are the server's, in whole cents,
// computed again after every write; its discount, payment condition and
// finalizing are methods of TdmServerRecebimentoProdutos, each one
// transaction. Only finalizing posts the payables and moves the goods into
// stock, once.

using namespace Declarar;
using namespace SqlRelatorios;

namespace {

// Decimal places kept by emCentavos, which every computed or entered amount passes through before
// it is stored or compared.
constexpr int centavos = 2;

// The same right guards the remote methods and, passed as a function to origemRecebimento, the
// posting of payables. The table rights in declararCompras name the same permission separately, so
// a change here must be made there too.
Direito recebimentos()
{
    return Direito::permissao("TPERMISSOES_COMPRAS", "LRECEBIMENTO_PRODUTOS_ACESSAR");
}

// A receipt's payables follow the receipt's own right: posting one is
// guarded by nothing more, as the screen offers it to whoever opens it.
const OrigensDocumento::Registro origemRecebimento(tdRecebimento,
                                                  {"TRECEBIMENTO_PRODUTOS", "LLANCADA", recebimentos,
                                                   "TBD_RecebimentoProdutos"});

// DinheiroBanco needs to know the database in both directions, so lerDinheiro and gravavel must
// pass the same answer or amounts would not survive a round trip.
bool sqlite()
{
    return BancoDados::instancia().ehSqlite();
}

// A column that yields no amount counts as zero, so the sums and comparisons below need no null
// handling.
Dinheiro lerDinheiro(const QVariant &valor)
{
    return DinheiroBanco::doBanco(valor, sqlite()).value_or(Dinheiro());
}

// The counterpart of lerDinheiro: an amount bound to a statement goes through here and not as a
// plain double.
QVariant gravavel(const Dinheiro &valor)
{
    return DinheiroBanco::paraBanco(valor, sqlite());
}

// Halves move away from zero on both sides: 2.345 becomes 2.35 and -2.345 becomes -2.35.
Dinheiro emCentavos(const Dinheiro &valor)
{
    return valor.arredondado(centavos, Arredondamento::MeioAfastandoDoZero);
}

// The name is given without the colon it has in the SQL: "R" fills :R. Statements with several
// parameters write out the whole map instead.
QVariantMap parametro(const char *nome, const QVariant &valor)
{
    return {{QString::fromLatin1(nome), valor}};
}

// The receipt's finalized flag; nothing when there is no such receipt.
std::optional<bool> finalizado(qint64 recebimento)
{
    // A null flag counts as not finalized. The missing row is kept apart from it because aberto
    // and conferirAberto treat that case in opposite ways.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COALESCE(LRECEBIMENTO_FINALIZADO, 0) FROM TRECEBIMENTO_PRODUTOS WHERE CHAVE = :R"),
        parametro("R", recebimento));
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt() != 0;
}

// A receipt that does not exist is not open either, so the methods answer false to both cases with
// one test.
bool aberto(qint64 recebimento)
{
    const std::optional<bool> f = finalizado(recebimento);
    return f && !*f;
}

// Gives 0 when the item does not exist or its receipt column is null. Callers rely on 0 matching
// no receipt: recalcular then does nothing and conferirAberto lets it pass.
qint64 recebimentoDoItem(qint64 item)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT NCHRECEBIMENTO_PRODUTOS FROM TITENS_RECEBIMENTO_PRODUTOS WHERE CHAVE = :ITEM"),
        parametro("ITEM", item));
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Unlike aberto, this accepts a receipt that does not exist, since it refuses only what is known
// to be finalized. It serves the table hooks, where an exception is the way to stop a write; the
// methods use aberto and return false.
void conferirAberto(qint64 recebimento)
{
    if (finalizado(recebimento).value_or(false))
        throw ErroRequisicao(409, QStringLiteral("Um recebimento finalizado não pode ser alterado."));
}

// Every amount of the receipt and of its items: an item's subtotal is its
// unit price times its quantity, its own discount a value whose percentage
// follows (0 % on a zero subtotal); the receipt's discount (a percentage of
// the subtotal or a value) is spread over the items in proportion to their
// subtotals.
void recalcular(qint64 recebimento)
{
    // Opens no transaction of its own: the methods call it inside theirs, so that the change and
    // the new amounts are confirmed together. It does not look at the finalized flag either;
    // callers check that first.
    BancoDados &banco = BancoDados::instancia();
    QSqlQuery q = banco.executar(QStringLiteral("SELECT NTIPO_DESCONTO, NPERC_DESCONTO, NVALOR_DESCONTO "
                                                "FROM TRECEBIMENTO_PRODUTOS WHERE CHAVE = :R"),
                                 parametro("R", recebimento));
    // Also the way out for key 0, which recebimentoDoItem gives for an item it cannot find.
    if (!q.next())
        return;
    // Only one of the two figures read next is an input, and this flag picks it; the other is
    // overwritten further down. Any kind other than tdescValorManual, null included, is taken as a
    // percentage.
    const bool porValor = q.value(0).toInt() == tdescValorManual;
    double percentual = q.value(1).toDouble();
    Dinheiro desconto = lerDinheiro(q.value(2));

    struct Item
    {
        qint64 chave;
        Dinheiro subtotal, desconto;
    };
    // All items are read before any is updated, because each one's share of the receipt's discount
    // depends on the subtotal of them all.
    QList<Item> itens;
    QSqlQuery l = banco.executar(QStringLiteral("SELECT CHAVE, NVALOR_UNITARIO, NQUANTIDADE, NVALOR_DESCONTO "
                                                "FROM TITENS_RECEBIMENTO_PRODUTOS "
                                                "WHERE NCHRECEBIMENTO_PRODUTOS = :R ORDER BY CHAVE"),
                                 parametro("R", recebimento));
    while (l.next()) {
        // The quantity is turned into a decimal so that the product is not computed in binary
        // floating point. Rounding to cents comes after the multiplication: 1.25 times 0.5 is
        // 0.625, stored as 0.63.
        const Dinheiro quantidade = Dinheiro::deDouble(l.value(2).toDouble());
        itens.append({l.value(0).toLongLong(),
                      emCentavos(lerDinheiro(l.value(1)).multiplicado(quantidade, Arredondamento::Truncar)),
                      emCentavos(lerDinheiro(l.value(3)))});
    }
    // The weights are appended in the order of itens, and the update loop pairs shares with items
    // by position, so neither list may be filtered or sorted alone.
    Dinheiro subtotal, descontoItens;
    QList<Dinheiro> pesos;
    for (const Item &i : std::as_const(itens)) {
        subtotal += i.subtotal;
        descontoItens += i.desconto;
        pesos.append(i.subtotal);
    }
    // By value, 10.00 on a subtotal of 80.00 gives 12.5 %, and the zero test avoids dividing by an
    // empty receipt's subtotal. By percentage, the base is the subtotal before the items' own
    // discounts: 10 % on 100.00 is 10.00 even when the items already carry 20.00 of discount,
    // leaving a total of 70.00.
    if (porValor)
        percentual = subtotal.ehZero() ? 0 : desconto.paraDouble() * 100.0 / subtotal.paraDouble();
    else
        desconto = emCentavos(subtotal.percentual(Dinheiro::deDouble(percentual), Arredondamento::Truncar));
    // With subtotals of 30.00 and 10.00, a discount of 10.00 splits into 7.50 and 2.50. The
    // receipt's total below subtracts the whole discount, so it equals the sum of the item totals
    // only while the shares add up to it.
    const QList<Dinheiro> partes = PedidoVenda::repartir(desconto, pesos);
    for (qsizetype n = 0; n < itens.size(); ++n) {
        const Item &i = itens[n];
        // An item of 30.00 with 3.00 off and a share of 7.50 is stored with 10 % and a total of
        // 19.50. The percentage covers the item's own discount alone, never the share.
        banco.executar(QStringLiteral("UPDATE TITENS_RECEBIMENTO_PRODUTOS SET NSUBTOTAL = :SUBTOTAL, "
                                      "NPERC_DESCONTO = :PERC, NVALOR_DESCONTO = :DESCONTO, "
                                      "NVALOR_DESCONTO_RECEBIMENTO = :PARTE, NVALOR_TOTAL = :TOTAL WHERE CHAVE = :CHAVE"),
                       {{QStringLiteral("SUBTOTAL"), gravavel(i.subtotal)},
                        {QStringLiteral("PERC"), i.subtotal.ehZero()
                                                     ? 0.0
                                                     : i.desconto.paraDouble() * 100.0 / i.subtotal.paraDouble()},
                        {QStringLiteral("DESCONTO"), gravavel(i.desconto)},
                        {QStringLiteral("PARTE"), gravavel(partes[n])},
                        {QStringLiteral("TOTAL"), gravavel(i.subtotal - i.desconto - partes[n])},
                        {QStringLiteral("CHAVE"), i.chave}});
    }
    // The unit's abbreviation follows the unit chosen.
    banco.executar(QStringLiteral("UPDATE TITENS_RECEBIMENTO_PRODUTOS SET TUNIDADE_MEDIDA = (SELECT U.TUNIDADE FROM "
                                  "TUNIDADES_MEDIDA U WHERE U.CHAVE = TITENS_RECEBIMENTO_PRODUTOS.NCHUNIDADE_MEDIDA) "
                                  "WHERE NCHRECEBIMENTO_PRODUTOS = :R AND NCHUNIDADE_MEDIDA IS NOT NULL"),
                   parametro("R", recebimento));
    // The discount kind is left untouched, so the next run starts from the same input figure and
    // gives the same result if nothing else changed. A discount by percentage writes its
    // percentage back as it was read.
    banco.executar(QStringLiteral("UPDATE TRECEBIMENTO_PRODUTOS SET NVALOR_RECEBIMENTO = :SUBTOTAL, "
                                  "NVALOR_DESCONTO_PRODUTOS = :ITENS, NVALOR_DESCONTO = :DESCONTO, NPERC_DESCONTO = :PERC, "
                                  "NVALOR_TOTAL = :TOTAL WHERE CHAVE = :R"),
                   {{QStringLiteral("SUBTOTAL"), gravavel(subtotal)},
                    {QStringLiteral("ITENS"), gravavel(descontoItens)},
                    {QStringLiteral("DESCONTO"), gravavel(desconto)},
                    {QStringLiteral("PERC"), percentual},
                    {QStringLiteral("TOTAL"), gravavel(subtotal - descontoItens - desconto)},
                    {QStringLiteral("R"), recebimento}});
}

// For a caller that wants the stored amounts brought up to date without changing anything else.
// False means the receipt is finalized or does not exist.
QByteArray recalcularTotais(const Chamada &c)
{
    const qint64 recebimento = c.chave(0);
    // Opened before the check, so that the test for an open receipt and the writes that depend on
    // it belong to one transaction.
    BancoDados::Transacao transacao;
    if (!aberto(recebimento))
        return MetodosServidor::resposta(false);
    recalcular(recebimento);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// Deleting an item changes the other items too, since the receipt's discount is spread again over
// those that remain.
QByteArray excluirItem(const Chamada &c)
{
    const qint64 item = c.chave(0);
    BancoDados::Transacao transacao;
    // Must be read before the deletion: afterwards the item's row is gone and its receipt could no
    // longer be found.
    const qint64 recebimento = recebimentoDoItem(item);
    if (recebimento == 0 || !aberto(recebimento))
        return MetodosServidor::resposta(false);
    // The variant that works in the caller's transaction, so the deletion and the recalculated
    // totals are confirmed as one.
    Gravacao::excluirNaTransacao(c.sessao(), Esquema::instancia().tabelaExigida(u"TITENS_RECEBIMENTO_PRODUTOS"),
                                 item);
    recalcular(recebimento);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// AplicarDescontoRecebimento(receipt, kind, percentage or value): kind 0 a
// percentage from 0 to 100, kind 1 a value no larger than what the items
// add up to after their own discounts.
QByteArray aplicarDesconto(const Chamada &c)
{
    const qint64 recebimento = c.chave(0);
    const qint64 tipo = c.inteiro(1);
    const double valor = c.real(2);
    BancoDados::Transacao transacao;
    // The percentage limit is tested here on the raw number; the limit for a value needs the
    // stored totals and is tested below.
    if (!aberto(recebimento) || valor < 0 || (tipo != tdescPercentualSobrePreco && tipo != tdescValorManual)
        || (tipo == tdescPercentualSobrePreco && valor > 100))
        return MetodosServidor::resposta(false);
    // Rounded before the comparison, so the limit is applied to the amount that will be stored.
    const Dinheiro dinheiro = emCentavos(Dinheiro::deDouble(valor));
    // With 100.00 of items and 20.00 of their own discounts, 80.00 is accepted and 80.01 refused.
    // The two totals are those the last recalcular stored.
    if (tipo == tdescValorManual) {
        QSqlQuery q = BancoDados::instancia().executar(
            QStringLiteral("SELECT NVALOR_RECEBIMENTO, NVALOR_DESCONTO_PRODUTOS FROM TRECEBIMENTO_PRODUTOS WHERE CHAVE = :R"),
            parametro("R", recebimento));
        if (!q.next() || dinheiro > lerDinheiro(q.value(0)) - lerDinheiro(q.value(1)))
            return MetodosServidor::resposta(false);
    }
    // Only the figure that matches the kind is written and the other is set to zero; recalcular
    // then derives it from the new input and spreads the discount over the items.
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE TRECEBIMENTO_PRODUTOS SET NTIPO_DESCONTO = :TIPO, NPERC_DESCONTO = :PERC, "
                       "NVALOR_DESCONTO = :VALOR WHERE CHAVE = :R"),
        {{QStringLiteral("TIPO"), int(tipo)},
         {QStringLiteral("PERC"), tipo == tdescPercentualSobrePreco ? valor : 0.0},
         {QStringLiteral("VALOR"), gravavel(tipo == tdescValorManual ? dinheiro : Dinheiro())},
         {QStringLiteral("R"), recebimento}});
    recalcular(recebimento);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// VincularCondicaoPagamento(receipt, payment-condition document): the
// condition of an open receipt.
QByteArray vincularCondicao(const Chamada &c)
{
    // No recalculation is needed here, as no amount of the receipt depends on its payment
    // condition. Whether the installments match the total is checked only when the receipt is
    // finalized.
    const qint64 recebimento = c.chave(0);
    const qint64 condicao = c.chave(1);
    BancoDados::Transacao transacao;
    if (!aberto(recebimento))
        return MetodosServidor::resposta(false);
    // Tested before either write. An unknown condition raises an error, while a receipt that is
    // not open just answers false.
    if (!BancoDados::instancia()
             .executar(QStringLiteral("SELECT 1 FROM TCONDICOES_PAGAMENTO_DOC WHERE CHAVE = :C"), parametro("C", condicao))
             .next())
        throw ErroRequisicao(404, QStringLiteral("A condição de pagamento do documento %1 não existe.").arg(condicao));
    // Written by direct SQL because the table's conferirGravacao refuses a non-zero condition. The
    // link on the accounts side follows in the same transaction, so the two cannot disagree.
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE TRECEBIMENTO_PRODUTOS SET NCHCOND_PAGAMENTO_DOC = :C WHERE CHAVE = :R"),
        {{QStringLiteral("C"), condicao}, {QStringLiteral("R"), recebimento}});
    ContasServidor::vincularCondicao(c.sessao(), tdRecebimento, recebimento, condicao);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// A setting of the receipt's company, else of the first company that has
// it; 0 when none has.
qint64 configuracao(const char *tabela, const char *coluna, qint64 recebimento)
{
    // The join finds R only on the row of the receipt's own company, and the CASE sorts that row
    // first. For a receipt of company 2, its row wins if the column is filled; if it is null, the
    // WHERE drops it and the lowest key among the other companies answers. Table and column names
    // cannot be bound as parameters, so they are inserted into the text and must come from
    // constants in the code.
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT C.%2 FROM %1 C LEFT JOIN TRECEBIMENTO_PRODUTOS R ON R.CHAVE = :R "
                       "AND R.NCHEMPRESA = C.NCHEMPRESA WHERE C.%2 IS NOT NULL "
                       "ORDER BY CASE WHEN R.CHAVE IS NULL THEN 1 ELSE 0 END, C.CHAVE")
            .arg(QLatin1String(tabela), QLatin1String(coluna)),
        parametro("R", recebimento));
    return q.next() ? q.value(0).toLongLong() : 0;
}

// FinalizarRecebimento(receipt): in one transaction the totals again, the
// payables of the receipt's payment condition (origin 14, the supplier, the
// purchases' account group), the goods into their sub-stocks and the
// receipt closed. False and nothing written for a receipt that is not open,
// has no item or no condition, or has been posted already; refused (409)
// when the condition's installments no longer add up to the total or an
// item has nowhere to go.
QByteArray finalizarRecebimento(const Chamada &c)
{
    const qint64 recebimento = c.chave(0);
    BancoDados &banco = BancoDados::instancia();
    BancoDados::Transacao transacao;
    if (!aberto(recebimento))
        return MetodosServidor::resposta(false);
    // Has to come before the total is read back, because that total is compared with the
    // installments and must reflect the items as they stand now.
    recalcular(recebimento);
    QSqlQuery r = banco.executar(
        QStringLiteral("SELECT COALESCE(NCHCOND_PAGAMENTO_DOC, 0), COALESCE(NCHFORNECEDOR, 0), COALESCE(NCHEMPRESA, 0), "
                       "DDHRECEBIMENTO, NVALOR_TOTAL FROM TRECEBIMENTO_PRODUTOS WHERE CHAVE = :R"),
        parametro("R", recebimento));
    // The row is sure to be there: aberto found it earlier in this same transaction.
    r.next();
    ContasServidor::LancamentoCondicao lancamento;
    lancamento.tipo = 2;
    lancamento.origem = tdRecebimento;
    lancamento.documento = recebimento;
    lancamento.condicaoDocumento = r.value(0).toLongLong();
    lancamento.entidade = r.value(1).toLongLong();
    lancamento.empresa = r.value(2).toLongLong();
    lancamento.data = r.value(3).toDateTime().date();
    // A receipt without a usable date is posted with today's date.
    if (!lancamento.data.isValid())
        lancamento.data = QDate::currentDate();
    const Dinheiro total = lerDinheiro(r.value(4));
    // Stays 0 when no company has an account group set; nothing here refuses that.
    lancamento.grupo = configuracao("TCONFIGURACOES_COMPRAS", "NCHGRUPOCONTA_COMPRAS", recebimento);

    // The items are gathered first and moved later, so that every check that can answer false runs
    // before any stock is touched. A subestoque of 0 means the item names none.
    struct Entrada
    {
        qint64 produto, subestoque;
        double quantidade;
    };
    QList<Entrada> entradas;
    // Looked up once for the whole receipt and used only by items without a sub-stock of their
    // own. A 0 here matters only if such an item exists.
    const qint64 padrao = configuracao("TCONFIGURACOES_ESTOQUES", "NCHSUBESTOQUE_PADRAO", recebimento);
    QSqlQuery itens = banco.executar(QStringLiteral("SELECT NCHPRODUTO, COALESCE(NCHSUBESTOQUE, 0), NQUANTIDADE "
                                                    "FROM TITENS_RECEBIMENTO_PRODUTOS "
                                                    "WHERE NCHRECEBIMENTO_PRODUTOS = :R ORDER BY CHAVE"),
                                     parametro("R", recebimento));
    while (itens.next())
        entradas.append({itens.value(0).toLongLong(), itens.value(1).toLongLong(), itens.value(2).toDouble()});
    // Key 0 stands for no payment condition, from the COALESCE above. The recalculated amounts are
    // not confirmed on this way out.
    if (entradas.isEmpty() || lancamento.condicaoDocumento == 0)
        return MetodosServidor::resposta(false);

    // Summed from the stored installments because items or discounts may have changed since the
    // condition was made.
    Dinheiro parcelas;
    QSqlQuery p = banco.executar(QStringLiteral("SELECT NVALOR FROM TPARCELAS_COND_PAGAMENTO_DOC "
                                                "WHERE NCHCOND_PAGAMENTO_DOC = :C"),
                                 parametro("C", lancamento.condicaoDocumento));
    while (p.next())
        parcelas += lerDinheiro(p.value(0));
    // The comparison is exact: three installments of 33.33 make 99.99 and are refused against a
    // total of 100.00. Without it, the payables could differ from the receipt.
    if (parcelas != total)
        throw ErroRequisicao(409, QStringLiteral("As parcelas da condição de pagamento somam %1, mas o valor total do "
                                                 "recebimento é %2. Refaça a condição de pagamento.")
                                      .arg(parcelas.formatado(), total.formatado()));
    // Posted before the goods move, so a refusal returns with no stock changed.
    if (!ContasServidor::lancarCondicaoDocumento(c.sessao(), lancamento))
        return MetodosServidor::resposta(false);
    for (const Entrada &e : std::as_const(entradas)) {
        const qint64 subestoque = e.subestoque != 0 ? e.subestoque : padrao;
        // By now the payables are posted and earlier items may have moved. The exception leaves
        // before confirmar, so this step depends on everything being in the one transaction.
        if (subestoque == 0)
            throw ErroRequisicao(409, QStringLiteral("Não há subestoque para receber os produtos: informe o subestoque "
                                                     "padrão nas configurações de estoque."));
        MovimentacaoEstoque::movimentar(c.sessao(), e.produto, subestoque, e.quantidade, tdRecebimento, recebimento);
    }
    // From here on aberto answers false, which stops a second finalizing, and conferirAberto
    // refuses further edits. It is direct SQL because the table's own write check rejects this
    // flag.
    banco.executar(QStringLiteral("UPDATE TRECEBIMENTO_PRODUTOS SET LRECEBIMENTO_FINALIZADO = 1 WHERE CHAVE = :R"),
                   parametro("R", recebimento));
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// ImportarXML(company, XML): the receipt the supplier's NF-e describes.
QByteArray importarXML(const Chamada &c)
{
    // Answers with the new receipt's key, or 0 when the XML cannot be read or no receipt was
    // stored.
    const qint64 empresa = c.chave(0);
    const QString xml = c.texto(1);
    BancoDados::Transacao transacao;
    const std::optional<ImportacaoRecebimento::Recebimento> lido = ImportacaoRecebimento::ler(xml);
    if (!lido)
        return MetodosServidor::resposta(0);
    const qint64 chave = ImportacaoRecebimento::gravar(*lido, empresa);
    if (chave == 0)
        return MetodosServidor::resposta(0);
    // The amounts are computed by the same rules as for a receipt typed by hand, from the prices,
    // quantities and discounts just stored.
    recalcular(chave);
    transacao.confirmar();
    return MetodosServidor::resposta(chave);
}

// The hooks set here apply the rules of the methods above to ordinary writes. Amount columns can
// be part of such a write, but recalcular derives the totals again from the items.
Tabela tabelaRecebimentos(const DireitosTabela &direitos)
{
    Tabela t = tabela("TRECEBIMENTO_PRODUTOS",
                      {referencia("NCHEMPRESA", "TEMPRESAS"), referencia("NCHFORNECEDOR", "TENTIDADES"),
                       texto("TDESCRICAO", 100), dataHora("DDHRECEBIMENTO"), inteiro("NNUMERO_NOTA_FISCAL"),
                       inteiro("NMODELO_NOTA_FISCAL"), inteiro("NSERIE_NOTA_FISCAL"), dinheiro("NVALOR_RECEBIMENTO"),
                       dinheiro("NVALOR_DESCONTO_PRODUTOS"), inteiro("NTIPO_DESCONTO"), real("NPERC_DESCONTO"),
                       dinheiro("NVALOR_DESCONTO"), dinheiro("NVALOR_TOTAL"),
                       referencia("NCHCOND_PAGAMENTO_DOC", "TCONDICOES_PAGAMENTO_DOC"),
                       logico("LRECEBIMENTO_FINALIZADO"), logico("LLANCADA")},
                      direitos);
    t.derivar = recalcular;
    // The operation is ignored, so the rule is the same for whichever one is checked. A key with
    // no row yet passes, as conferirAberto accepts a missing receipt.
    t.conferirRegistro = [](Operacao, qint64 chave) { conferirAberto(chave); };
    // Only the methods finalize, post or discount a receipt.
    t.conferirGravacao = [](qint64, const QVariantMap &valores) {
        // Only a non-zero value is refused. A client that sends the whole record back with these
        // columns null or 0 can still save it, and a column left out reads as null.
        for (const char *coluna : {"LRECEBIMENTO_FINALIZADO", "LLANCADA", "NCHCOND_PAGAMENTO_DOC"}) {
            const QVariant v = valores.value(QString::fromLatin1(coluna));
            if (!v.isNull() && v.toLongLong() != 0)
                throw ErroRequisicao(409, QStringLiteral("O recebimento só é finalizado, lançado ou ligado a uma "
                                                         "condição de pagamento pelas suas próprias ações."));
        }
    };
    t.indices = {QStringLiteral("NCHFORNECEDOR, NNUMERO_NOTA_FISCAL")};
    return t;
}

// An item has no finalized flag, so its hooks first find its receipt and apply that receipt's
// state.
Tabela tabelaItens(const DireitosTabela &direitos)
{
    Tabela t = tabela("TITENS_RECEBIMENTO_PRODUTOS",
                      {dependente("NCHRECEBIMENTO_PRODUTOS", "TRECEBIMENTO_PRODUTOS"),
                       referencia("NCHPRODUTO", "TPRODUTOS"), texto("TCODIGO_PRODUTO", 60), texto("TDESCRICAO", 120),
                       real("NQUANTIDADE"), referencia("NCHSUBESTOQUE", "TSUBESTOQUES"), dinheiro("NVALOR_UNITARIO"),
                       referencia("NCHUNIDADE_MEDIDA", "TUNIDADES_MEDIDA"), texto("TUNIDADE_MEDIDA", 6),
                       dinheiro("NSUBTOTAL"), real("NPERC_DESCONTO"), dinheiro("NVALOR_DESCONTO"),
                       dinheiro("NVALOR_DESCONTO_RECEBIMENTO"), dinheiro("NVALOR_TOTAL")},
                      direitos);
    // The whole receipt is recalculated, not just this item, because one changed subtotal shifts
    // every item's share of the discount.
    t.derivar = [](qint64 item) { recalcular(recebimentoDoItem(item)); };
    // This checks the receipt the item is stored under, and conferirGravacao below checks the one
    // named in the values being written. Moving an item from one receipt to another therefore
    // needs both to be open.
    t.conferirRegistro = [](Operacao, qint64 item) { conferirAberto(recebimentoDoItem(item)); };
    t.conferirGravacao = [](qint64, const QVariantMap &valores) {
        const QVariant recebimento = valores.value(QStringLiteral("NCHRECEBIMENTO_PRODUTOS"));
        if (!recebimento.isNull())
            conferirAberto(recebimento.toLongLong());
    };
    return t;
}

// The methods take the right itself, the tables take it as table rights, and the queries declared
// with ver follow the right to see their own table.
AreaCatalogo declararCompras()
{
    AreaCatalogo a;
    const Direito recebimento = recebimentos();
    const DireitosTabela direitos = DireitosTabela::unico("TPERMISSOES_COMPRAS", "LRECEBIMENTO_PRODUTOS_ACESSAR");
    const Direito ver = Direito::daTabela(Operacao::Ver);
    a.tabelas = {
        tabelaRecebimentos(direitos),
        tabelaItens(direitos),
        tabela("TGRADE_ITENS_RECEBIMENTO",
               {dependente("NCHITEM_RECEBIMENTO", "TITENS_RECEBIMENTO_PRODUTOS"),
                referencia("NCHGRADE_PRODUTOS", "TGRADE_PRODUTOS"), real("NQUANTIDADE")},
               direitos),
    };
    a.classes = {{QStringLiteral("TBD_RecebimentoProdutos"), QStringLiteral("TRECEBIMENTO_PRODUTOS")},
                 {QStringLiteral("TBD_ItensRecebimentoProdutos"), QStringLiteral("TITENS_RECEBIMENTO_PRODUTOS")},
                 {QStringLiteral("TBD_GradeItensRecebimento"), QStringLiteral("TGRADE_ITENS_RECEBIMENTO")}};
    // The item's own product code wins over the product's, and the left join keeps items whose
    // product is not found. The trailing space matters, since the ORDER BY is appended straight
    // after it.
    const QString listaItens = QStringLiteral(
        "SELECT I.CHAVE, I.NCHRECEBIMENTO_PRODUTOS, I.NCHPRODUTO, COALESCE(I.TCODIGO_PRODUTO, P.TCODIGO_PRODUTO) "
        "AS TCODIGO_PRODUTO, I.TDESCRICAO, I.NVALOR_UNITARIO, I.NQUANTIDADE, I.NCHUNIDADE_MEDIDA, I.TUNIDADE_MEDIDA, "
        "I.NSUBTOTAL AS SUBTOTAL, I.NPERC_DESCONTO, I.NVALOR_DESCONTO, I.NVALOR_DESCONTO_RECEBIMENTO, "
        "I.NVALOR_DESCONTO + I.NVALOR_DESCONTO_RECEBIMENTO AS DESCONTO_TOTAL, I.NVALOR_TOTAL, I.NCHSUBESTOQUE, "
        "COALESCE(P.LCONTROLA_GRADE, 0) AS LCONTROLA_GRADE FROM TITENS_RECEBIMENTO_PRODUTOS I "
        "LEFT JOIN TPRODUTOS P ON P.CHAVE = I.NCHPRODUTO WHERE I.NCHRECEBIMENTO_PRODUTOS = :RECEBIMENTO ");
    // SUBTOTAL, DESCONTO_TOTAL and LCONTROLA_GRADE are aliases or computed, not columns of the
    // item table, so comColunas declares their types. The searches that contain {PESQUISA} also
    // pass the list of columns it works on.
    a.consultas = {
        cadastro("TBD_RecebimentoProdutos", "TRECEBIMENTO_PRODUTOS"),
        // An item by its key, or every item of a receipt.
        itensPorChaveOuDoRegistro("TBD_ItensRecebimentoProdutos.SQLCadastro", "TITENS_RECEBIMENTO_PRODUTOS",
                                  "RECEBIMENTO", "NCHRECEBIMENTO_PRODUTOS"),
        comColunas(consulta("TBD_ItensRecebimentoProdutos.SQLListaItensRecebimento", "TITENS_RECEBIMENTO_PRODUTOS",
                            listaItens + QStringLiteral("ORDER BY I.CHAVE"), ver),
                   {dinheiro("SUBTOTAL"), dinheiro("DESCONTO_TOTAL"), logico("LCONTROLA_GRADE")}),
        // Every receipt, or the open ones when NAO_FINALIZADOS asks; the newest first.
        consulta("TBD_RecebimentoProdutos.SQLPesquisa", "TRECEBIMENTO_PRODUTOS",
                 QStringLiteral("SELECT CHAVE, NCHFORNECEDOR, TDESCRICAO, DDHRECEBIMENTO, NVALOR_TOTAL "
                                "FROM TRECEBIMENTO_PRODUTOS WHERE (COALESCE(:NAO_FINALIZADOS, 0) = 0 "
                                "OR COALESCE(LRECEBIMENTO_FINALIZADO, 0) = 0) AND {PESQUISA} ORDER BY CHAVE DESC"),
                 ver, QStringLiteral("CHAVE, NCHFORNECEDOR, TDESCRICAO")),
        consulta("TBD_ItensRecebimentoProdutos.SQLPesquisa", "TITENS_RECEBIMENTO_PRODUTOS",
                 QStringLiteral("SELECT CHAVE, NCHPRODUTO, TCODIGO_PRODUTO, TDESCRICAO, NQUANTIDADE, TUNIDADE_MEDIDA, "
                                "NVALOR_TOTAL FROM TITENS_RECEBIMENTO_PRODUTOS "
                                "WHERE NCHRECEBIMENTO_PRODUTOS = :RECEBIMENTO AND {PESQUISA} ORDER BY CHAVE"),
                 ver, QStringLiteral("CHAVE, NCHPRODUTO, TCODIGO_PRODUTO, TDESCRICAO")),
        cadastro("TBD_GradeItensRecebimento", "TGRADE_ITENS_RECEBIMENTO"),
        consulta("TBD_GradeItensRecebimento.SQLVisualizacaoGradeItemRecebimento", "TGRADE_ITENS_RECEBIMENTO",
                 QStringLiteral("SELECT GI.CHAVE, G.TDESCRICAO, GI.NQUANTIDADE FROM TGRADE_ITENS_RECEBIMENTO GI "
                                "JOIN TGRADE_PRODUTOS G ON G.CHAVE = GI.NCHGRADE_PRODUTOS "
                                "WHERE GI.NCHITEM_RECEBIMENTO = :ITEM_RECEBIMENTO ORDER BY G.TDESCRICAO, GI.CHAVE"),
                 ver),
    };
    const char *const classe = "TdmServerRecebimentoProdutos";
    const int verbos = MetodosServidor::Get | MetodosServidor::Post;
    // The functions read their arguments by position, so the order in which a client sends them is
    // part of the contract. ImportarXML, which receives a whole document as an argument, accepts
    // Post alone.
    a.metodos = {
        metodo(classe, "RecalcularTotaisRecebimento", verbos, recalcularTotais, recebimento),
        metodo(classe, "FinalizarRecebimento", verbos, finalizarRecebimento, recebimento),
        metodo(classe, "ExcluirItemRecebimento", verbos, excluirItem, recebimento),
        metodo(classe, "AplicarDescontoRecebimento", verbos, aplicarDesconto, recebimento),
        metodo(classe, "VincularCondicaoPagamento", verbos, vincularCondicao, recebimento),
        metodo(classe, "ImportarXML", MetodosServidor::Post, importarXML, recebimento),
    };
    return a;
}

// Constructing this object registers the area under its name. It is given the function and not its
// result, and nothing else in the code refers to declararCompras.
const AreaCatalogo::Registro registro("compras", declararCompras);

} // namespace
