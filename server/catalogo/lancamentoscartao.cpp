/*
 * Creates card entries in TPAGAMENTOSCARTAO, posts them to a bank account or reverses that, and
 * calculates an operator's installment offers. Kind 1 is a receivable, 2 a payable and 3 a receipt
 * still to be split, which gravar turns into kind 1 installments. gravar and atualizarJuros work
 * inside a transaction their caller has opened; the three server methods open their own.
 * LEFETIVADO is the state that posting and reversal share: it makes a repeated posting or a
 * repeated reversal do nothing. After new entries, the interest of the payment is derived again
 * from the sum of its installments.
 */
#include "cartoesservidor.h"

#include "areacatalogo.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "dinheirobanco.h"
#include "dinheiroservidor.h"
#include "errorequisicao.h"
#include "escritorconjuntodados.h"
#include "financeiro.h"
#include "movimentacoesbancarias.h"
#include "quitacoes.h"

// Card entries: a receipt split into its installments, an entry posted to
// its bank account or reversed, and the installment options an operator
// offers for an amount.

using namespace Declarar;
using namespace ContasServidor;

namespace {

const QString classeCartoes = QStringLiteral("TBD_LancamentosCartao");

// Either right is enough: settling accounts of this kind, or the general permission for card
// payments.
Direito direitoCartoes(int tipo)
{
    return direitoDoTipo(tipo, "QUITAR") | DireitosFinanceiro::permissao("LPAGAMENTOS_CARTAO");
}

QVariantMap chave(qint64 valor)
{
    return {{QStringLiteral("CHAVE"), valor}};
}

// A date and time as the client writes it; none for its "no date" (0 or
// 1899-12-30).
QDateTime dataHoraDe(const Chamada &c, int i)
{
    const QString t = c.texto(i).trimmed();
    if (t.isEmpty() || t == u"0" || t.startsWith(u"1899-12-30"))
        return {};
    // The first 19 characters hold "yyyy-MM-dd HH:mm:ss"; cutting there drops fractions of a
    // second, and the space becomes the "T" that the ISO format expects.
    QDateTime d = QDateTime::fromString(t.left(19).replace(u' ', u'T'), Qt::ISODate);
    // Text that does not parse as a date and time is read as a plain date and taken at midnight.
    if (!d.isValid())
        d = QDateTime(c.data(i), QTime(0, 0));
    return d;
}

// lerLancamento fills this by position, so the order of the fields must follow the columns of its
// SELECT; a field added in the middle has to be added at the same place there.
struct Lancamento
{
    int tipo = 0;
    Dinheiro valor;
    // In these keys 0 means none, as null columns are read as 0.
    qint64 contaBancaria = 0, operacao = 0, operacaoEstorno = 0, pagamento = 0, empresa = 0;
    QDateTime previsto;
    bool efetivado = false;
    // A percentage of the installment, not an amount.
    double taxaOperadora = 0;
    qint64 parcela = 0, parcelas = 0;
};

Lancamento lerLancamento(qint64 lancamento)
{
    BancoDados &banco = BancoDados::instancia();
    QSqlQuery q = banco.executar(
        QStringLiteral("SELECT NTIPO, NVALORPARCELA, COALESCE(NCONTABANCARIA, 0), COALESCE(NOPERACAOBANCARIA, 0), "
                       "COALESCE(NOPERACAOBANCARIA_ESTORNO, 0), COALESCE(NCHPAGAMENTO, 0), COALESCE(NCHEMPRESA, 0), "
                       "DTPREVISTADEBITO, COALESCE(LEFETIVADO, 0), COALESCE(NTAXA_OPERADORA, 0), NPARCELA, NPARCELAS "
                       "FROM TPAGAMENTOSCARTAO WHERE CHAVE = :CHAVE"),
        chave(lancamento));
    if (!q.next())
        throw ErroRequisicao(404, QStringLiteral("O lançamento de cartão %1 não existe.").arg(lancamento));
    // Built in the order in which Lancamento declares its fields. A null amount becomes zero
    // money.
    return {q.value(0).toInt(), DinheiroBanco::doBanco(q.value(1), banco.ehSqlite()).value_or(Dinheiro()),
            q.value(2).toLongLong(), q.value(3).toLongLong(), q.value(4).toLongLong(), q.value(5).toLongLong(),
            q.value(6).toLongLong(), q.value(7).toDateTime(), q.value(8).toInt() != 0, q.value(9).toDouble(),
            q.value(10).toLongLong(), q.value(11).toLongLong()};
}

// Posts a card entry to its bank account on `data` (none: its expected
// date): a receivable's installment less the operator's fee is credited, a
// payable's installment debited. An entry already posted stays as it is.
void efetivar(const Sessao &sessao, qint64 lancamento, QDateTime data)
{
    const Lancamento l = lerLancamento(lancamento);
    // The check that makes posting repeatable: a second call for the same entry must not move the
    // bank balance again.
    if (l.efetivado)
        return;
    if (l.contaBancaria == 0)
        throw ErroRequisicao(400, QStringLiteral("O lançamento de cartão %1 não tem conta bancária.").arg(lancamento));
    if (!data.isValid())
        data = l.previsto;
    const int casas = DinheiroServidor::casasDecimais(l.empresa);
    // The fee is a percentage of the installment, rounded to the company's decimals before it is
    // subtracted, so the credited amount needs no rounding of its own. An installment of 100.00
    // with a fee of 2.5 gives a fee of 2.50 and a credit of 97.50.
    const Dinheiro taxa = l.valor.percentual(Dinheiro::deDouble(l.taxaOperadora), DinheiroServidor::Regra)
                              .arredondado(casas, DinheiroServidor::Regra);
    // A kind 3 receipt that was not split counts as received as well, in agreement with
    // lancamentoDoTipo.
    const bool recebido = l.tipo != 2;
    // The sign carries the direction: a payable of 100.00 is posted as -100.00, without the fee.
    // The entry's key goes with the movement, and the reversal later names the entry by that same
    // key.
    MovimentacoesBancarias::lancar({l.contaBancaria, l.operacao, data, recebido ? l.valor - taxa : -l.valor,
                                    recebido ? 1 : 2, l.pagamento, lancamento, 0,
                                    QStringLiteral("Cartão: parcela %1 de %2").arg(l.parcela).arg(l.parcelas), l.empresa});
    // The mark is written in the same transaction as the movement. If one could be kept without
    // the other, the entry could be posted twice or appear posted with nothing in the account.
    Gravacao::atualizarNaTransacao(sessao, lancamento,
                                   Delta{classeCartoes,
                                         {logicoCampo("LEFETIVADO", true),
                                          {campoTexto("DTDEBITO"), tdpDateTime, 0, data}}});
}

// The condition becomes part of the statement's text, so callers must pass fixed text only and
// hand every value over in the parameters.
bool jaGravado(const QString &condicao, const QVariantMap &parametros)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSCARTAO WHERE %1").arg(condicao), parametros);
    return q.next() && q.value(0).toLongLong() > 0;
}

// The fields that both paths of gravar share. An entry starts as not posted whatever the client's
// row says, since efetivar alone sets the mark together with its bank movement.
QList<ValorTipado> camposDaOperadora(const Linhas &linhas, int linha)
{
    QList<ValorTipado> campos{inteiroOuNulo("NCONTABANCARIA", linhas.inteiro(linha, "NCONTABANCARIA")),
                              inteiroOuNulo("NCHOPERADORA_CARTAO", linhas.inteiro(linha, "NCHOPERADORA_CARTAO")),
                              inteiroOuNulo("NOPERACAOBANCARIA", linhas.inteiro(linha, "NOPERACAOBANCARIA")),
                              inteiroOuNulo("NOPERACAOBANCARIA_ESTORNO", linhas.inteiro(linha, "NOPERACAOBANCARIA_ESTORNO")),
                              logicoCampo("LDEBITO", linhas.valor(linha, "LDEBITO").toBool()),
                              {campoTexto("NTAXA_OPERADORA"), tdpExtended, 0, linhas.valor(linha, "NTAXA_OPERADORA").toDouble()},
                              {campoTexto("NTAXA_JUROS"), tdpExtended, 0, linhas.valor(linha, "NTAXA_JUROS").toDouble()},
                              logicoCampo("LEFETIVADO", false)};
    // A row without an entry date gets the current moment.
    const QVariant lancado = linhas.valor(linha, "DTLANCAMENTO");
    campos.append({campoTexto("DTLANCAMENTO"), tdpDateTime, 0,
                   lancado.isNull() ? QVariant(QDateTime::currentDateTime()) : lancado});
    return campos;
}

} // namespace

namespace CartoesServidor {

// Records one row of card data for a payment. A kind 3 row is split here into equal monthly
// installments; a row of another kind is one installment that the client has already calculated.
// Both paths return without writing when the entries are already there, so a repeated request is
// harmless. The caller must have opened the transaction and must confirm it.
void gravar(const Sessao &sessao, int tipo, qint64 pagamento, const Dinheiro &valorPago, qint64 empresa,
            const Linhas &linhas, int linha, qint64 diasPagamento)
{
    const QVariantMap doPagamento{{QStringLiteral("PAGAMENTO"), pagamento}, {QStringLiteral("TIPO"), tipo}};
    const QVariant previsto = linhas.valor(linha, "DTPREVISTADEBITO");
    // The value may arrive as a date and time or as a date, which is taken at midnight. A missing
    // one leaves this invalid: the split then falls back on the operator's days, while a single
    // installment is refused.
    QDateTime primeiro = previsto.typeId() == QMetaType::QDateTime ? previsto.toDateTime()
                                                                    : QDateTime(previsto.toDate(), QTime(0, 0));
    if (linhas.inteiro(linha, "NTIPO") == 3) {
        if (tipo != 1)
            throw ErroRequisicao(400, QStringLiteral("Um recebimento em cartão só quita uma conta a receber."));
        // A payment that already has installments is not split again; this is what lets a client
        // repeat the call.
        if (jaGravado(QStringLiteral("NCHPAGAMENTO = :PAGAMENTO AND NTIPO = :TIPO"), doPagamento))
            return;
        // The count is held between 1 and 360, so a missing or zero count gives one installment
        // and a huge one cannot flood the table.
        const int quantidade = int(std::clamp<qint64>(linhas.inteiro(linha, "NPARCELAS"), 1, 360));
        const int casas = DinheiroServidor::casasDecimais(empresa);
        const Dinheiro juros = Dinheiro::deDouble(linhas.valor(linha, "NTAXA_JUROS").toDouble());
        // Interest is applied once to the whole amount, not per month: 100.00 with 5 percent is
        // 105 percent of it, 105.00, which in 3 installments gives 35.00 each. Rounding comes
        // before the split, so the shares add up to an amount in whole cents when the company uses
        // two decimals.
        const Dinheiro total = valorPago.percentual(Dinheiro::deReais(100) + juros, DinheiroServidor::Regra)
                                   .arredondado(casas, DinheiroServidor::Regra);
        if (!primeiro.isValid())
            primeiro = QDateTime(QDate::currentDate().addDays(diasPagamento), QTime(0, 0));
        const QList<Dinheiro> partes = total.repartido(quantidade, casas);
        for (int i = 0; i < quantidade; ++i) {
            QList<ValorTipado> campos = camposDaOperadora(linhas, linha);
            // Installment numbers start at 1 while i starts at 0, so the first one falls on the
            // first date itself. Months are added to that first date rather than to the previous
            // installment: a series starting on the 31st uses the last day of a shorter month and
            // then returns to the 31st.
            campos += {inteiroCampo("NTIPO", 1), inteiroCampo("NPARCELAS", quantidade), inteiroCampo("NPARCELA", i + 1),
                       dinheiroCampo("NVALORPARCELA", partes[i]), inteiroCampo("NCHPAGAMENTO", pagamento),
                       {campoTexto("DTPREVISTADEBITO"), tdpDateTime, 0, primeiro.addMonths(i)},
                       inteiroOuNulo("NCHEMPRESA", empresa)};
            Gravacao::inserirNaTransacao(sessao, Delta{classeCartoes, campos});
        }
        // Runs after the loop because it sums the installments just inserted.
        atualizarJuros(sessao, tipo, pagamento);
        return;
    }
    const qint64 tipoLinha = linhas.inteiro(linha, "NTIPO");
    // A row without a kind takes the kind of the account; only a different one is refused.
    if (tipoLinha != 0 && tipoLinha != tipo)
        throw ErroRequisicao(400, QStringLiteral("O lançamento de cartão não é do tipo da conta."));
    const qint64 chaveLinha = linhas.inteiro(linha, "CHAVE");
    // A row may bring its own key. If that key exists under this payment, the row was already
    // recorded and nothing is done; under another payment it is a conflict. An unknown key goes on
    // to the insert, which then uses it.
    if (chaveLinha > 0) {
        QSqlQuery q = BancoDados::instancia().executar(
            QStringLiteral("SELECT COALESCE(NCHPAGAMENTO, 0) FROM TPAGAMENTOSCARTAO WHERE CHAVE = :CHAVE"), chave(chaveLinha));
        if (q.next()) {
            if (q.value(0).toLongLong() != pagamento)
                throw ErroRequisicao(409, QStringLiteral("O lançamento de cartão %1 pertence a outro pagamento.").arg(chaveLinha));
            return;
        }
    }
    // Covers a repeated row that brings no key or a new one: the same payment, kind and
    // installment number count as the same entry.
    QVariantMap mesmaParcela = doPagamento;
    mesmaParcela.insert(QStringLiteral("PARCELA"), linhas.inteiro(linha, "NPARCELA"));
    if (jaGravado(QStringLiteral("NCHPAGAMENTO = :PAGAMENTO AND NTIPO = :TIPO AND NPARCELA = :PARCELA"), mesmaParcela))
        return;
    if (linhas.dinheiro(linha, "NVALORPARCELA") <= Dinheiro())
        throw ErroRequisicao(400, QStringLiteral("O valor da parcela %1 não pode ser igual ou menor que zero.")
                                      .arg(linhas.inteiro(linha, "NPARCELA")));
    if (!primeiro.isValid())
        throw ErroRequisicao(400, QStringLiteral("A data de vencimento da parcela %1 é inválida.")
                                      .arg(linhas.inteiro(linha, "NPARCELA")));
    QList<ValorTipado> campos = camposDaOperadora(linhas, linha);
    campos += {inteiroCampo("NTIPO", tipo), inteiroCampo("NPARCELAS", linhas.inteiro(linha, "NPARCELAS")),
               inteiroCampo("NPARCELA", linhas.inteiro(linha, "NPARCELA")),
               dinheiroCampo("NVALORPARCELA", linhas.dinheiro(linha, "NVALORPARCELA")),
               inteiroCampo("NCHPAGAMENTO", pagamento), {campoTexto("DTPREVISTADEBITO"), tdpDateTime, 0, primeiro},
               inteiroOuNulo("NCHEMPRESA", empresa)};
    if (chaveLinha > 0)
        campos.prepend(inteiroCampo("CHAVE", chaveLinha));
    const qint64 nova = Gravacao::inserirNaTransacao(sessao, Delta{classeCartoes, campos});
    // A debit payable leaves the account at once, on its due date, instead of waiting for a
    // separate posting. The insert has to come first, because efetivar reads the entry back from
    // the table by its key.
    if (tipo == 2 && linhas.valor(linha, "LDEBITO").toBool())
        efetivar(sessao, nova, primeiro);
    atualizarJuros(sessao, tipo, pagamento);
}

// Sets the payment's interest to what its installments exceed its amount by: installments of
// 105.00 on a payment of 100.00 give 5.00. A smaller sum gives zero, never a negative value. The
// whole sum is taken anew each time, so calling it after each row of a series ends with the right
// result.
void atualizarJuros(const Sessao &sessao, int tipo, qint64 pagamento)
{
    BancoDados &banco = BancoDados::instancia();
    // The payments table depends on the kind and is put into the text by name. Without entries the
    // sum is null and is read below as zero.
    QSqlQuery q = banco.executar(
        QStringLiteral("SELECT (SELECT SUM(NVALORPARCELA) FROM TPAGAMENTOSCARTAO WHERE NCHPAGAMENTO = :PAGAMENTO "
                       "AND NTIPO = :TIPO), P.NVALOR FROM %1 P WHERE P.CHAVE = :PAGAMENTO")
            .arg(Quitacoes::tabelaPagamentos(tipo)),
        {{QStringLiteral("PAGAMENTO"), pagamento}, {QStringLiteral("TIPO"), tipo}});
    if (!q.next())
        return;
    const Dinheiro parcelas = DinheiroBanco::doBanco(q.value(0), banco.ehSqlite()).value_or(Dinheiro());
    const Dinheiro valor = DinheiroBanco::doBanco(q.value(1), banco.ehSqlite()).value_or(Dinheiro());
    Gravacao::atualizarNaTransacao(sessao, pagamento,
                                   Delta{Quitacoes::classePagamentos(tipo),
                                         {dinheiroCampo("NJUROS", parcelas > valor ? parcelas - valor : Dinheiro())}});
}

} // namespace CartoesServidor

namespace {

// LancarRecebimentoCartao(company, payment, operator's days to pay, card
// data): the receipt of a received payment line split into its card
// installments, in one transaction; a receipt already split is not split
// again.
QByteArray lancarRecebimentoCartao(const Chamada &c)
{
    const qint64 empresa = c.chave(0);
    const qint64 pagamento = c.chave(1);
    const qint64 dias = c.inteiro(2);
    const Linhas linhas(c.json(3), QStringLiteral("Os dados do cartão"));
    Autorizacao::exigir(c.sessao(), direitoDoTipo(1, "QUITAR"), QStringLiteral("lançar o recebimento em cartão"));
    BancoDados &banco = BancoDados::instancia();
    BancoDados::Transacao transacao;
    // The amount to split is the one stored with the payment, not one sent by the client.
    QSqlQuery q = banco.executar(QStringLiteral("SELECT NVALOR FROM TPAGAMENTOSRECEBIDOS WHERE CHAVE = :CHAVE"),
                                 chave(pagamento));
    if (!q.next())
        throw ErroRequisicao(404, QStringLiteral("O pagamento %1 não existe.").arg(pagamento));
    const Dinheiro valor = DinheiroBanco::doBanco(q.value(0), banco.ehSqlite()).value_or(Dinheiro());
    // All rows share one transaction, so a row that is refused also undoes the ones recorded
    // before it.
    for (int i = 0; i < linhas.quantidade(); ++i)
        CartoesServidor::gravar(c.sessao(), 1, pagamento, valor, empresa, linhas, i, dias);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// Checks the right for the kind the client names, then that the entry really is of that kind. Both
// are needed: the methods are declared open to whoever holds the card right of either kind, and
// this keeps a user with only one of them from reaching the other kind's entries.
Lancamento lancamentoDoTipo(const Chamada &c)
{
    const int tipo = tipoConta(c.inteiro(0));
    Autorizacao::exigir(c.sessao(), direitoCartoes(tipo), QStringLiteral("lançar o cartão na conta bancária"));
    Lancamento l = lerLancamento(c.chave(1));
    // A receipt not yet split counts as a receivable.
    if ((l.tipo == 3 ? 1 : l.tipo) != tipo)
        throw ErroRequisicao(400, QStringLiteral("O lançamento de cartão %1 não é do tipo informado.").arg(c.chave(1)));
    return l;
}

// LancarMovimentacaoCartao(kind, entry, date and time; 0: its expected
// date): the entry posted to its bank account.
QByteArray lancarMovimentacaoCartao(const Chamada &c)
{
    BancoDados::Transacao transacao;
    // Called for its checks alone; efetivar reads the entry again.
    lancamentoDoTipo(c);
    efetivar(c.sessao(), c.chave(1), dataHoraDe(c, 2));
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// EstornarMovimentacaoCartao(kind, entry, date and time): what the posting
// put in the bank account taken back and the entry open again; refused for
// an entry that a card invoice holds. An entry not posted stays as it is.
QByteArray estornarMovimentacaoCartao(const Chamada &c)
{
    const qint64 lancamento = c.chave(1);
    BancoDados &banco = BancoDados::instancia();
    BancoDados::Transacao transacao;
    const Lancamento l = lancamentoDoTipo(c);
    // Answers success without confirming the transaction, as nothing was written.
    if (!l.efetivado)
        return MetodosServidor::resposta(true);
    // MAX gives one row even when no invoice holds the entry, with a null value, so the test below
    // has to look at the value and not just at the row.
    QSqlQuery fatura = banco.executar(QStringLiteral("SELECT MAX(NCHCONTA) FROM TLANCAMENTOS_FATURACARTAO "
                                                     "WHERE NCHPAGAMENTO_CARTAO = :CHAVE"),
                                      chave(lancamento));
    if (fatura.next() && !fatura.value(0).isNull())
        throw ErroRequisicao(409, QStringLiteral("O lançamento de cartão faz parte da fatura da conta nº %1 e não pode ser "
                                                 "estornado.")
                                      .arg(fatura.value(0).toLongLong()));
    QDateTime data = dataHoraDe(c, 2);
    // Without a date the reversal takes the current moment, whereas a posting falls back on the
    // entry's expected date.
    if (!data.isValid())
        data = QDateTime::currentDateTime();
    MovimentacoesBancarias::estornarCartao(lancamento, l.operacaoEstorno, data);
    // Clearing the mark and the debit date together opens the entry again, so efetivar will accept
    // it for a new posting.
    Gravacao::atualizarNaTransacao(c.sessao(), lancamento,
                                   Delta{classeCartoes,
                                         {logicoCampo("LEFETIVADO", false),
                                          {campoTexto("DTDEBITO"), tdpDateTime, 0, QVariant()}}});
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// The options of an operator for an amount: a debit operator's single
// payment (CHAVE 0, its debit fee); else one row per installment option in
// order, row k being k installments of VALOR with the option's interest in
// exact shares (NVALOR_PARCELA the smallest, NVALOR_TOTAL the whole),
// ending before the first option whose share is below its minimum.
QByteArray parcelasCalculadas(const Sessao &, const QVariantMap &valores)
{
    const qint64 operadora = valores.value(QStringLiteral("OPERADORA")).toLongLong();
    const Dinheiro valor = Dinheiro::deDouble(valores.value(QStringLiteral("VALOR")).toDouble());
    BancoDados &banco = BancoDados::instancia();
    const bool sqlite = banco.ehSqlite();
    // The fields are declared in the order in which the lambda below writes its values; a change
    // in one has to be made in the other.
    EscritorConjuntoDados e;
    e.adicionarCampo(QStringLiteral("CHAVE"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("NVALOR_PARCELA"), tdpExtended, 0);
    e.adicionarCampo(QStringLiteral("NTAXA_JUROS"), tdpExtended, 0);
    e.adicionarCampo(QStringLiteral("NTAXA_OPERADORA"), tdpExtended, 0);
    e.adicionarCampo(QStringLiteral("NDIAPAGAMENTO"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("LDEBITO"), tdpBoolean, 0);
    e.adicionarCampo(QStringLiteral("NVALOR_TOTAL"), tdpExtended, 0);
    const auto linha = [&](qint64 chaveOpcao, const Dinheiro &parcela, double juros, double taxa, qint64 dias, bool debito,
                           const Dinheiro &total) {
        e.novaLinha();
        e.adicionarInteiro(chaveOpcao);
        e.adicionarDinheiro(parcela);
        e.adicionarReal(juros);
        e.adicionarReal(taxa);
        e.adicionarInteiro(dias);
        e.adicionarLogico(debito);
        e.adicionarDinheiro(total);
    };
    QSqlQuery o = banco.executar(QStringLiteral("SELECT COALESCE(LDEBITO, 0), COALESCE(NTAXA_DEBITO_OPERADORA, 0), "
                                                "COALESCE(NDIAPAGAMENTO, 0) FROM TOPERADORAS_CARTAO WHERE CHAVE = :CHAVE"),
                                 chave(operadora));
    // An unknown operator gives an empty data set that still has its columns.
    if (!o.next())
        return e.finalizar();
    const qint64 dias = o.value(2).toLongLong();
    if (o.value(0).toInt() != 0) {
        // A single payment has no interest, so its share and its total are both the amount asked
        // for.
        linha(0, valor, 0, o.value(1).toDouble(), dias, true, valor);
        return e.finalizar();
    }
    const int casas = DinheiroServidor::casasDecimais();
    QSqlQuery q = banco.executar(QStringLiteral("SELECT CHAVE, COALESCE(NTAXA_JUROS, 0), COALESCE(NTAXA_OPERADORA, 0), "
                                                "NVALOR_MINIMO_PARCELA FROM TPARCELAS_OPERADORA_CARTAO "
                                                "WHERE NCHOPERADORA_CARTAO = :OPERADORA ORDER BY CHAVE"),
                                 {{QStringLiteral("OPERADORA"), operadora}});
    // k is the position of the option in key order and also its number of installments; the
    // table's row does not state that number. The order of the query therefore decides the result.
    for (int k = 1; q.next(); ++k) {
        const double juros = q.value(1).toDouble();
        const Dinheiro total = valor.percentual(Dinheiro::deReais(100) + Dinheiro::deDouble(juros), DinheiroServidor::Regra)
                                   .arredondado(casas, DinheiroServidor::Regra);
        // The first share is compared and shown. An amount of 100.00 with 5 percent interest makes
        // a total of 105.00, and option 3 has a share of 35.00.
        const Dinheiro parcela = total.repartido(k, casas).first();
        // With a minimum of 40.00 that share of 35.00 ends the list, and later options are not
        // looked at even if their own minimum is lower. A null minimum counts as zero.
        if (parcela < DinheiroBanco::doBanco(q.value(3), sqlite).value_or(Dinheiro()))
            break;
        linha(q.value(0).toLongLong(), parcela, juros, q.value(2).toDouble(), dias, false, total);
    }
    return e.finalizar();
}

AreaCatalogo declararLancamentosCartao()
{
    AreaCatalogo a;
    using MetodosServidor::Get;
    using MetodosServidor::Post;
    // Wider than a single call needs, because the kind is only known from the call's arguments;
    // lancamentoDoTipo then requires the right for that kind.
    const Direito cartoes = direitoCartoes(1) | direitoCartoes(2);
    a.metodos = {
        metodo("TdmServerCartoes", "LancarRecebimentoCartao", Post, lancarRecebimentoCartao, direitoDoTipo(1, "QUITAR")),
        metodo("TdmServerMovimentacoesBancarias", "LancarMovimentacaoCartao", Get | Post, lancarMovimentacaoCartao, cartoes),
        metodo("TdmServerMovimentacoesBancarias", "EstornarMovimentacaoCartao", Get | Post, estornarMovimentacaoCartao,
               cartoes),
    };
    // This query has no statement of its own: parcelasCalculadas builds the answer from the
    // operator and amount it receives.
    a.consultas = {calculada("TBD_ParcelasOperadoraCartao.SQLParcelasCalculadas", "TPARCELAS_OPERADORA_CARTAO",
                             DireitosFinanceiro::quitar() | DireitosFinanceiro::permissao("LOPERCARTAO_ACESSAR"),
                             parcelasCalculadas)};
    return a;
}

// Constructing this object at program start registers the area under its name; nothing here calls
// the declaring function directly.
const AreaCatalogo::Registro registro("lancamentoscartao", declararLancamentosCartao);

} // namespace
