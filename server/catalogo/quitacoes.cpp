/*
 * Settles groups of receivable and payable accounts through one paying account, and undoes such
 * settlements. The server methods check rights and arguments, open the transaction and write the
 * payment lines, cheques and card entries; Quitacoes::quitar then shares the paid amount over the
 * group, marks the accounts and posts bank movements from the lines stored by then. Each settled
 * account keeps the key and kind of its paying account, and that link is how desfazerPagamento
 * finds the group again. The functions of the Quitacoes namespace open no transaction themselves,
 * so their caller must hold one. Throughout, kind 1 is a receivable and 2 a payable.
 */
#include "quitacoes.h"

#include "areacatalogo.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "cartoesservidor.h"
#include "contasservidor.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "financeiro.h"
#include "jsonbruto.h"
#include "movimentacoesbancarias.h"

#include <QDateTime>

// The settlement of a group of accounts and its undo. A settlement writes
// its payment lines with their cheques and card entries, settles every
// account of the group and posts the bank movements in one transaction:
// refused, it leaves every account as it was.

using namespace Declarar;
using namespace ContasServidor;

namespace {

const char *const classeMetodos = "TdmServerFinanceiro";

// "1,2,3" as keys; an empty text is none.
QList<qint64> chavesDoTexto(const QString &texto)
{
    // Blanks around a key and empty parts are ignored, so "4, 5,,4" gives 4 and 5. A repeated key
    // is kept once, as otherwise the account would take two shares of the payment. Zero, a
    // negative number or a word refuses the whole list.
    QList<qint64> chaves;
    for (const QString &parte : texto.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 chave = parte.trimmed().toLongLong(&ok);
        if (!ok || chave <= 0)
            throw ErroRequisicao(400, QStringLiteral("A lista de contas \"%1\" é inválida.").arg(texto.left(80)));
        if (!chaves.contains(chave))
            chaves.append(chave);
    }
    return chaves;
}

// Receivables and payables live in different tables, so a key says which account is meant only
// together with its kind.
struct ContaGrupo
{
    int tipo;
    qint64 chave;
    Dinheiro total;
};

// The paid amount spread over the accounts by their totals: each share
// cut to the cent, the last account taking what is left, so that the shares
// add up to exactly the amount paid.
QList<Dinheiro> partesProporcionais(const Dinheiro &pago, const QList<ContaGrupo> &contas)
{
    // The sum and the products below are kept in 128 bits. Amounts count ten-thousandths, so two
    // amounts of 1,000,000.00 are 10^10 units each and their product, 10^20, does not fit in 64
    // bits.
    __int128 soma = 0;
    for (const ContaGrupo &c : contas)
        soma += c.total.unidades();
    QList<Dinheiro> partes;
    Dinheiro distribuido;
    for (int i = 0; i < contas.size(); ++i) {
        // The last account is not computed but given the remainder. 100.00 paid for three accounts
        // of 50.00 gives 33.33, 33.33 and then 33.34. A group of one account gets the whole amount
        // this way.
        if (i == contas.size() - 1) {
            partes.append(pago - distribuido);
            break;
        }
        // Multiplying before dividing keeps the precision: 1,000,000 units times 500,000 over
        // 1,500,000 is 333,333. When the totals add up to zero the shares are zero, which avoids
        // the division, and the last account takes everything.
        const __int128 bruto = soma == 0 ? 0 : __int128(pago.unidades()) * contas[i].total.unidades() / soma;
        const qint64 centavos = Dinheiro::Escala / 100;
        // Integer division drops what is below a cent: 333,333 units become 333,300, or 33.33.
        // Shares of positive accounts are thus cut down, and the remainder falls to the last
        // account.
        const Dinheiro parte = Dinheiro::deUnidades(qint64(bruto) / centavos * centavos);
        partes.append(parte);
        distribuido += parte;
    }
    return partes;
}

// A payment line's modality (1 cheque, 2 card) and the bank movement it
// makes when it is neither.
struct LinhaPagamento
{
    // The operations and the bank account come from the payment's type, not from the line itself;
    // zero stands for one the type does not have.
    qint64 chave;
    Dinheiro valor;
    int modalidade;
    qint64 operacao, operacaoEstorno, contaBancaria;
};

QList<LinhaPagamento> linhasDaConta(int tipo, qint64 conta)
{
    BancoDados &banco = BancoDados::instancia();
    // The left join keeps a line whose payment type is missing, with zero for modality, operations
    // and bank account. An inner join would drop that line from the bank postings and from the
    // undo. The table name is put in with arg() because SQL cannot bind one; it is one of the two
    // fixed names of tabelaPagamentos.
    QSqlQuery q = banco.executar(
        QStringLiteral("SELECT P.CHAVE, P.NVALOR, COALESCE(TP.NMODALIDADE, 0), COALESCE(TP.NOPERACAOBANCARIA, 0), "
                       "COALESCE(TP.NOPERACAOBANCARIA_ESTORNO, 0), COALESCE(TP.NCONTABANCARIA, 0) FROM %1 P "
                       "LEFT JOIN TTIPOSPAGAMENTO TP ON TP.CHAVE = P.NCHTIPO_PAGAMENTO WHERE P.NCONTA = :CONTA ORDER BY P.CHAVE")
            .arg(Quitacoes::tabelaPagamentos(tipo)),
        {{QStringLiteral("CONTA"), conta}});
    // How an amount is read depends on the database, hence the ehSqlite() argument. An amount that
    // cannot be read counts as zero.
    QList<LinhaPagamento> linhas;
    while (q.next())
        linhas.append({q.value(0).toLongLong(), DinheiroBanco::doBanco(q.value(1), banco.ehSqlite()).value_or(Dinheiro()),
                       q.value(2).toInt(), q.value(3).toLongLong(), q.value(4).toLongLong(), q.value(5).toLongLong()});
    return linhas;
}

// The payment lines of a request ([{CHAVE_PAGAMENTO, TIPO_PAGAMENTO,
// VALOR}], keys the client drew) written for `conta`; answers their sum.
Dinheiro gravarLinhas(const Sessao &sessao, int tipo, qint64 conta, const QDate &data, const Linhas &linhas,
                      qint64 contaBancaria)
{
    // A bad line throws when the ones before it have been written already, so the caller must hold
    // an open transaction that is then not confirmed.
    Dinheiro soma;
    for (int i = 0; i < linhas.quantidade(); ++i) {
        const Dinheiro valor = linhas.dinheiro(i, "VALOR");
        if (linhas.inteiro(i, "TIPO_PAGAMENTO") <= 0)
            throw ErroRequisicao(400, QStringLiteral("O tipo de pagamento não foi informado."));
        if (valor <= Dinheiro())
            throw ErroRequisicao(400, QStringLiteral("O valor pago deve ser maior que zero."));
        // gravarPagamento would accept a key of zero and let a new one be drawn. A line of a
        // request needs its own key, because cheque and card rows name the line by it and a
        // repeated request is recognised by it.
        if (linhas.inteiro(i, "CHAVE_PAGAMENTO") <= 0)
            throw ErroRequisicao(400, QStringLiteral("A chave do pagamento não foi informada."));
        soma += valor;
        Quitacoes::gravarPagamento(sessao, tipo, conta, linhas.inteiro(i, "CHAVE_PAGAMENTO"), linhas.inteiro(i, "TIPO_PAGAMENTO"),
                                   valor, data, contaBancaria);
    }
    return soma;
}

// The payment line a cheque or card row names; it must be one of `conta`'s.
LinhaPagamento linhaDaConta(const QList<LinhaPagamento> &linhas, qint64 pagamento)
{
    for (const LinhaPagamento &l : linhas) {
        if (l.chave == pagamento)
            return l;
    }
    throw ErroRequisicao(400, QStringLiteral("O pagamento %1 não é um pagamento desta conta.").arg(pagamento));
}

// Gives 0 both when the account has no company and when there is no such account.
qint64 empresaDaConta(int tipo, qint64 conta)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COALESCE(NCHEMPRESA, 0) FROM %1 WHERE CHAVE = :CHAVE").arg(tabelaConta(tipo)),
        {{QStringLiteral("CHAVE"), conta}});
    return q.next() ? q.value(0).toLongLong() : 0;
}

// An account without a status counts as open. A missing account is a 404, while one that quitar
// has set to 2 (settled) or 3 (renegotiated) is a 409.
void exigirAberta(int tipo, qint64 conta)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COALESCE(NSTATUS, 1) FROM %1 WHERE CHAVE = :CHAVE").arg(tabelaConta(tipo)),
        {{QStringLiteral("CHAVE"), conta}});
    if (!q.next())
        throw ErroRequisicao(404, QStringLiteral("A conta nº %1 não existe.").arg(conta));
    if (q.value(0).toLongLong() != 1)
        throw ErroRequisicao(409, QStringLiteral("A conta nº %1 não está em aberto.").arg(conta));
}

// EfetuarPagamento(kind, account, settlement date, payables "1,2",
// receivables "3", total, paid, other charges %, withholding %, renegotiate,
// receivables' bank account, payables' bank account[, payment lines[,
// cheques[, card data]]]): every account of the group settled through
// `account`, each with its share of the amount paid, in one transaction.
// The GET form settles the lines CriarParcelasPagamento wrote; the POST form
// brings them ([{CHAVE_PAGAMENTO, TIPO_PAGAMENTO, VALOR}]), the cheques
// (TCHEQUES rows) and the card data (TPAGAMENTOSCARTAO rows) of its lines,
// each row naming its line in NCHPAGAMENTO, all under keys the client drew.
QByteArray efetuarPagamento(const Chamada &c)
{
    const int tipo = tipoConta(c.inteiro(0));
    const qint64 conta = c.chave(1);
    const QDate quitacao = c.data(2);
    const Dinheiro totalGeral = Dinheiro::deDouble(c.real(5));
    const Dinheiro totalPago = Dinheiro::deDouble(c.real(6));
    const bool renegociar = c.logico(9);
    const qint64 contaBancariaReceber = c.chave(10);
    const qint64 contaBancariaPagar = c.chave(11);
    // The method's declared right covers settling in general; the right for this kind of account
    // is known only once the first argument has been read.
    Autorizacao::exigir(c.sessao(), direitoDoTipo(tipo, "QUITAR"), QStringLiteral("quitar a conta"));
    if (renegociar)
        Autorizacao::exigir(c.sessao(), direitoDoTipo(tipo, "RENEG"), QStringLiteral("renegociar a conta"));
    // Within 0,009 either way the amounts are the same to the cent.
    const Dinheiro diferenca = totalGeral - totalPago;
    // Amounts count ten-thousandths, so 90 units are 0.0090. A difference of one cent is 100 units
    // and is refused.
    const Dinheiro tolerancia = Dinheiro::deUnidades(90);
    // The difference is tested in both directions, so paying too much is refused like paying too
    // little. A renegotiation may differ by any amount.
    if (!renegociar && (diferenca > tolerancia || Dinheiro() - diferenca > tolerancia))
        throw ErroRequisicao(400, QStringLiteral("Existe uma diferença entre o valor pago e o valor total."));
    // Receivables are argument 4 and payables argument 3, the reverse of the order in which quitar
    // takes the lists.
    const QList<qint64> receber = chavesDoTexto(c.texto(4));
    const QList<qint64> pagar = chavesDoTexto(c.texto(3));
    // A payable can be settled together with receivables, and the other way round, so each kind
    // present in the lists needs its own right. An empty list asks for none.
    for (int outro : {1, 2}) {
        if (!(outro == 1 ? receber : pagar).isEmpty())
            Autorizacao::exigir(c.sessao(), direitoDoTipo(outro, "QUITAR"), QStringLiteral("quitar a conta"));
    }

    BancoDados::Transacao transacao;
    // The paying account is checked before any line is written for it; quitar checks it again
    // along with the rest of the group.
    exigirAberta(tipo, conta);
    // The last three arguments are optional and found by count: more than 12 brings payment lines,
    // more than 13 cheques, more than 14 card data. With exactly 12, the lines must already be
    // stored for the account.
    if (c.quantidade() > 12) {
        const Linhas linhas(c.json(12), QStringLiteral("Os pagamentos"));
        // The sum must match exactly here, without the tolerance used above: 60.00 and 39.99 do
        // not make 100.00. The lines are already written when this throws, and leaving without
        // confirming drops them. The bank account of 0 is stored as null.
        if (gravarLinhas(c.sessao(), tipo, conta, quitacao, linhas, 0) != totalPago)
            throw ErroRequisicao(400, QStringLiteral("A soma dos pagamentos não é o valor pago."));
        // The lines are read back from the database so that cheque and card rows are matched
        // against what is stored for this account, and not against what the request claims.
        const QList<LinhaPagamento> daConta = linhasDaConta(tipo, conta);
        if (c.quantidade() > 13 && !semDados(c.json(13))) {
            const Linhas cheques(c.json(13), QStringLiteral("Os cheques"));
            // linhaDaConta throws for a cheque that names a payment of another account, so no
            // cheque can be hung on a foreign line.
            for (int i = 0; i < cheques.quantidade(); ++i)
                Quitacoes::gravarCheque(c.sessao(), cheques, i, linhaDaConta(daConta, cheques.inteiro(i, "NCHPAGAMENTO")).chave);
        }
        if (c.quantidade() > 14 && !semDados(c.json(14))) {
            const Linhas cartoes(c.json(14), QStringLiteral("Os dados do cartão"));
            const qint64 empresa = empresaDaConta(tipo, conta);
            for (int i = 0; i < cartoes.quantidade(); ++i) {
                // The card entry gets the amount of the stored payment line, so it cannot differ
                // from what the line says was paid.
                const LinhaPagamento l = linhaDaConta(daConta, cartoes.inteiro(i, "NCHPAGAMENTO"));
                CartoesServidor::gravar(c.sessao(), tipo, l.chave, l.valor, empresa, cartoes, i);
            }
        }
    }
    // This has to come after the lines, since quitar reads them from the database to post their
    // bank movements.
    Quitacoes::quitar(c.sessao(), tipo, conta, quitacao, receber, pagar, totalPago, renegociar, contaBancariaReceber,
                      contaBancariaPagar);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// CriarParcelasPagamento(kind, account, bank account, payment lines): the
// lines of a settlement still to be confirmed, written for the open account
// under the client's keys (once each), for the GET form of EfetuarPagamento.
QByteArray criarParcelasPagamento(const Chamada &c)
{
    const int tipo = tipoConta(c.inteiro(0));
    const qint64 conta = c.chave(1);
    const qint64 contaBancaria = c.chave(2);
    Autorizacao::exigir(c.sessao(), direitoDoTipo(tipo, "QUITAR"), QStringLiteral("quitar a conta"));
    // The lines may come as a bare array or inside a member PARCELAS. The member is a view into
    // the bytes of dados, so toByteArray() copies it before the assignment replaces them.
    QByteArray dados = c.json(3);
    if (const QByteArrayView nomeado = JsonBruto::membro(dados, QStringLiteral("PARCELAS")); !nomeado.isEmpty())
        dados = nomeado.toByteArray();
    const Linhas linhas(dados, QStringLiteral("Os pagamentos"));
    BancoDados::Transacao transacao;
    exigirAberta(tipo, conta);
    // The lines are dated today, as the settlement date is given only later, to EfetuarPagamento.
    // Their sum is not compared with anything, since no total is part of this request.
    gravarLinhas(c.sessao(), tipo, conta, QDate::currentDate(), linhas, contaBancaria);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// DesfazerPagamento(kind, account): reopens every account settled through
// `account`, reverses the bank movements of its payment lines and removes
// the lines with their cheques and card entries; refused with its reason
// when a card entry of those lines is already posted or a cheque is no
// longer pending. False when nothing was settled through it.
QByteArray desfazerPagamento(const Chamada &c)
{
    const int tipo = tipoConta(c.inteiro(0));
    const qint64 conta = c.chave(1);
    Autorizacao::exigir(c.sessao(), direitoDoTipo(tipo, "DESF_PAG"), QStringLiteral("desfazer o pagamento"));
    BancoDados &banco = BancoDados::instancia();
    BancoDados::Transacao transacao;
    // Both values are bound in the card query and in the search for settled accounts, where they
    // mean the paying account and its kind.
    const QVariantMap chave{{QStringLiteral("CONTA"), conta}, {QStringLiteral("TIPO"), tipo}};
    // Card entries of received and made payments share one table while the payments have two, so a
    // payment key alone could match a line of the other kind. The entry's NTIPO tells them apart.
    QSqlQuery cartao = banco.executar(
        QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSCARTAO PC JOIN %1 P ON P.CHAVE = PC.NCHPAGAMENTO "
                       "WHERE P.NCONTA = :CONTA AND PC.NTIPO = :TIPO AND COALESCE(PC.LEFETIVADO, 0) = 1")
            .arg(Quitacoes::tabelaPagamentos(tipo)),
        chave);
    // Both refusals come before the first write.
    if (cartao.next() && cartao.value(0).toLongLong() > 0)
        throw ErroRequisicao(409, QStringLiteral("O pagamento possui lançamentos de cartão já efetivados e não pode ser "
                                                 "desfeito."));
    // Status 1, the one gravarCheque writes, is pending, and a cheque without status counts as
    // pending too. Any other value blocks the undo.
    QSqlQuery cheque = banco.executar(
        QStringLiteral("SELECT COUNT(*) FROM TCHEQUES CH JOIN %1 P ON P.CHAVE = CH.NCHPAGAMENTO "
                       "WHERE P.NCONTA = :CONTA AND COALESCE(CH.NSTATUS, 1) <> 1")
            .arg(Quitacoes::tabelaPagamentos(tipo)),
        {{QStringLiteral("CONTA"), conta}});
    if (cheque.next() && cheque.value(0).toLongLong() > 0)
        throw ErroRequisicao(409, QStringLiteral("O pagamento possui cheques que não estão pendentes e não pode ser "
                                                 "desfeito."));

    bool algum = false;
    // One settlement can hold accounts of both kinds, so both tables are searched for the link to
    // the paying account. Status 2 is settled and 3 renegotiated; both are reopened.
    for (int t : {1, 2}) {
        QSqlQuery q = banco.executar(QStringLiteral("SELECT CHAVE FROM %1 WHERE NCONTAPAGAMENTO = :CONTA "
                                                    "AND NTIPOCONTAPAGAMENTO = :TIPO AND COALESCE(NSTATUS, 1) IN (2, 3)")
                                         .arg(tabelaConta(t)),
                                     chave);
        // The keys are collected first and updated afterwards, because the updates change the very
        // columns the query selects by.
        QList<qint64> chaves;
        while (q.next())
            chaves.append(q.value(0).toLongLong());
        for (qint64 k : std::as_const(chaves)) {
            // This takes back what quitar wrote: the status returns to open, the link to the
            // paying account and the settlement date become null, and the paid amount goes to
            // zero.
            Gravacao::atualizarNaTransacao(c.sessao(), k,
                                           Delta{classeConta(t),
                                                 {inteiroCampo("NSTATUS", 1), inteiroOuNulo("NCONTAPAGAMENTO", 0),
                                                  inteiroOuNulo("NTIPOCONTAPAGAMENTO", 0),
                                                  dinheiroCampo("NVALORPAGO", Dinheiro()),
                                                  {campoTexto("DTQUITACAO"), tdpDate, 0, QVariant()}}});
            algum = true;
        }
    }
    // No account was updated when this is reached with false, so leaving without confirming loses
    // nothing. Lines of CriarParcelasPagamento not yet confirmed stay, as they are deleted further
    // down.
    if (!algum)
        return MetodosServidor::resposta(false);
    const Tabela &pagamentos = Esquema::instancia().tabelaExigida(Quitacoes::tabelaPagamentos(tipo));
    // One moment is taken for the whole undo, so the reversals of all lines carry the same time.
    const QDateTime agora = QDateTime::currentDateTime();
    for (const LinhaPagamento &l : linhasDaConta(tipo, conta)) {
        // The reversal is posted while the payment line still exists, with the reversal operation
        // of the payment's type. Cards and cheques are deleted next and the line last, because
        // their rows refer to it by NCHPAGAMENTO.
        MovimentacoesBancarias::estornarPagamento(tipo, l.chave, l.operacaoEstorno, agora);
        // A receipt not yet split (NTIPO 3) belongs to a received line too.
        banco.executar(QStringLiteral("DELETE FROM TPAGAMENTOSCARTAO WHERE NCHPAGAMENTO = :P "
                                      "AND (NTIPO = :TIPO OR (:TIPO = 1 AND NTIPO = 3))"),
                       {{QStringLiteral("P"), l.chave}, {QStringLiteral("TIPO"), tipo}});
        banco.executar(QStringLiteral("DELETE FROM TCHEQUES WHERE NCHPAGAMENTO = :P"), {{QStringLiteral("P"), l.chave}});
        Gravacao::excluirNaTransacao(c.sessao(), pagamentos, l.chave);
    }
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

} // namespace

namespace Quitacoes {

// Any kind other than 1 gives the table of payments made. The name goes straight into SQL text, so
// it must remain one of these fixed names.
QString tabelaPagamentos(int tipo)
{
    return tipo == 1 ? QStringLiteral("TPAGAMENTOSRECEBIDOS") : QStringLiteral("TPAGAMENTOSEFETUADOS");
}

// Must choose the same way as tabelaPagamentos: gravarPagamento looks a key up in the table and
// inserts through the class.
QString classePagamentos(int tipo)
{
    return tipo == 1 ? QStringLiteral("TBD_PagamentosRecebidos") : QStringLiteral("TBD_PagamentosEfetuados");
}

// Writes one payment line and returns its key. A key that is already stored for the same account
// is returned without writing, so a repeated request does not double the payment; stored for
// another account, it is a 409. With a key of zero the line is inserted without CHAVE and the key
// comes from the insertion.
qint64 gravarPagamento(const Sessao &sessao, int tipo, qint64 conta, qint64 chave, qint64 tipoPagamento,
                       const Dinheiro &valor, const QDate &data, qint64 contaBancaria)
{
    if (chave > 0) {
        QSqlQuery q = BancoDados::instancia().executar(
            QStringLiteral("SELECT NCONTA FROM %1 WHERE CHAVE = :CHAVE").arg(tabelaPagamentos(tipo)),
            {{QStringLiteral("CHAVE"), chave}});
        if (q.next()) {
            if (q.value(0).toLongLong() != conta)
                throw ErroRequisicao(409, QStringLiteral("O pagamento %1 pertence a outra conta.").arg(chave));
            return chave;
        }
    }
    // The date is stored as midnight because the column holds a date and time. A bank account of
    // zero becomes null.
    QList<ValorTipado> campos{inteiroCampo("NCHTIPO_PAGAMENTO", tipoPagamento), dinheiroCampo("NVALOR", valor),
                              inteiroCampo("NCONTA", conta), inteiroOuNulo("NCONTABANCARIA", contaBancaria),
                              {campoTexto("DTPAGAMENTO"), tdpDateTime, 0, QDateTime(data, QTime(0, 0))}};
    if (chave > 0)
        campos.prepend(inteiroCampo("CHAVE", chave));
    return Gravacao::inserirNaTransacao(sessao, Delta{classePagamentos(tipo), campos});
}

// Stores row i of the request as a cheque of the given payment. A key already stored for that
// payment is left as it is, which lets a request be repeated, while a key of another payment is a
// 409. The caller must first make sure that the payment belongs to the account.
void gravarCheque(const Sessao &sessao, const Linhas &cheques, int i, qint64 pagamento)
{
    const qint64 chave = cheques.inteiro(i, "CHAVE");
    if (chave > 0) {
        QSqlQuery q = BancoDados::instancia().executar(
            QStringLiteral("SELECT COALESCE(NCHPAGAMENTO, 0) FROM TCHEQUES WHERE CHAVE = :CHAVE"), {{QStringLiteral("CHAVE"), chave}});
        if (q.next()) {
            if (q.value(0).toLongLong() != pagamento)
                throw ErroRequisicao(409, QStringLiteral("O cheque %1 pertence a outro pagamento.").arg(chave));
            return;
        }
    }
    if (cheques.dinheiro(i, "NVALORCHEQUE") <= Dinheiro())
        throw ErroRequisicao(400, QStringLiteral("O valor do cheque deve ser maior que zero."));
    QList<ValorTipado> campos;
    // The names serve twice, as the member read from the request and as the column written, so
    // both must stay the same.
    for (const char *texto : {"TTITULAR", "TNUMEROCHEQUE", "TCONTACORRENTECHEQUE", "TAGENCIACHEQUE", "TCGCTITULAR"})
        campos.append({campoTexto(texto), tdpString, 0, cheques.valor(i, texto)});
    // A missing kind (NTIPO 0) becomes 2. Status and entry time are set by the server whatever the
    // row says, and a new cheque starts as pending, which the undo depends on.
    campos += {{campoTexto("MOBSERVACOES"), tdpMemo, 0, cheques.valor(i, "MOBSERVACOES")},
               {campoTexto("DTLANCAMENTO"), tdpDateTime, 0, QDateTime::currentDateTime()},
               {campoTexto("DTDEPOSITO"), tdpDate, 0, cheques.data(i, "DTDEPOSITO")},
               dinheiroCampo("NVALORCHEQUE", cheques.dinheiro(i, "NVALORCHEQUE")),
               inteiroOuNulo("NCONTABANCARIADEPOSITADO", cheques.inteiro(i, "NCONTABANCARIADEPOSITADO")),
               inteiroOuNulo("NBANCOCHEQUE", cheques.inteiro(i, "NBANCOCHEQUE")),
               inteiroOuNulo("NCHTIPOPAGAMENTO", cheques.inteiro(i, "NCHTIPOPAGAMENTO")),
               inteiroCampo("NTIPO", cheques.inteiro(i, "NTIPO") == 0 ? 2 : cheques.inteiro(i, "NTIPO")),
               inteiroCampo("NSTATUS", 1), inteiroCampo("NCHPAGAMENTO", pagamento)};
    if (chave > 0)
        campos.prepend(inteiroCampo("CHAVE", chave));
    Gravacao::inserirNaTransacao(sessao, Delta{QStringLiteral("TBD_Cheques"), campos});
}

// Settles the group and posts the movements of the paying account's lines. The caller holds the
// transaction and has written the lines beforehand. The lists are taken by value because the
// paying account may be added to one of them.
void quitar(const Sessao &sessao, int tipo, qint64 conta, const QDate &quitacao, QList<qint64> receber,
            QList<qint64> pagar, const Dinheiro &pago, bool renegociar, qint64 contaBancariaReceber,
            qint64 contaBancariaPagar)
{
    // The paying account belongs to the group even when the lists leave it out. With kind 2,
    // account 7 and payables 8 and 9, the list becomes 7, 8, 9, and the amount is shared among the
    // three.
    QList<qint64> &proprio = tipo == 1 ? receber : pagar;
    if (!proprio.contains(conta))
        proprio.prepend(conta);
    BancoDados &banco = BancoDados::instancia();
    QList<ContaGrupo> contas;
    // Receivables come before payables, and this order decides who takes the rounding remainder:
    // the last payable, or the last receivable when there are no payables.
    for (int t : {1, 2}) {
        for (qint64 chave : std::as_const(t == 1 ? receber : pagar)) {
            QSqlQuery q = banco.executar(QStringLiteral("SELECT NVALORTOTAL, COALESCE(NSTATUS, 1) FROM %1 WHERE CHAVE = :CHAVE")
                                             .arg(tabelaConta(t)),
                                         {{QStringLiteral("CHAVE"), chave}});
            if (!q.next())
                throw ErroRequisicao(404, QStringLiteral("A conta nº %1 não existe.").arg(chave));
            // The whole group is read and checked before the first account is changed, and the
            // totals are needed together to work out the shares.
            if (q.value(1).toLongLong() != 1)
                throw ErroRequisicao(409, QStringLiteral("A conta nº %1 não está em aberto.").arg(chave));
            contas.append({t, chave, DinheiroBanco::doBanco(q.value(0), banco.ehSqlite()).value_or(Dinheiro())});
        }
    }
    // The shares come in the order of the accounts, so the same index serves both lists below.
    const QList<Dinheiro> partes = partesProporcionais(pago, contas);
    for (int i = 0; i < contas.size(); ++i) {
        const ContaGrupo &g = contas[i];
        const qint64 contaBancaria = g.tipo == 1 ? contaBancariaReceber : contaBancariaPagar;
        // NCONTAPAGAMENTO and NTIPOCONTAPAGAMENTO are written on every account, the paying one
        // included; desfazerPagamento finds the group by these two columns.
        QList<ValorTipado> campos{inteiroCampo("NSTATUS", renegociar ? 3 : 2), inteiroCampo("NCONTAPAGAMENTO", conta),
                                  inteiroCampo("NTIPOCONTAPAGAMENTO", tipo), dinheiroCampo("NVALORPAGO", partes[i]),
                                  {campoTexto("DTQUITACAO"), tdpDate, 0, quitacao}};
        // With no bank account chosen, the column is left out of the update and the account keeps
        // the one it has.
        if (contaBancaria != 0)
            campos.append(inteiroCampo("NCONTABANCARIA", contaBancaria));
        Gravacao::atualizarNaTransacao(sessao, g.chave, Delta{classeConta(g.tipo), campos});
    }

    // The bank account of a line's movement: the one chosen for the kind,
    // else the paying account's, else the payment type's own.
    QSqlQuery q = banco.executar(QStringLiteral("SELECT COALESCE(NCONTABANCARIA, 0), COALESCE(NCHEMPRESA, 0), TDESCRICAO "
                                                "FROM %1 WHERE CHAVE = :CHAVE")
                                     .arg(tabelaConta(tipo)),
                                 {{QStringLiteral("CHAVE"), conta}});
    // The row exists, since the paying account is in the group and was found above.
    q.next();
    const qint64 daConta = tipo == 1 ? contaBancariaReceber : contaBancariaPagar;
    const qint64 bancariaConta = daConta != 0 ? daConta : q.value(0).toLongLong();
    const qint64 empresa = q.value(1).toLongLong();
    const QString descricao = q.value(2).toString();
    for (const LinhaPagamento &l : linhasDaConta(tipo, conta)) {
        // Cheques (1) and cards (2) make no bank movement at settlement; they have rows of their
        // own in TCHEQUES and TPAGAMENTOSCARTAO.
        if (l.modalidade == 1 || l.modalidade == 2)
            continue;
        // Money received is posted as positive and money paid as negative, so a payable's line of
        // 150.00 becomes -150.00. The kind and the line's key go along, the same pair
        // estornarPagamento is later given.
        MovimentacoesBancarias::lancar({bancariaConta != 0 ? bancariaConta : l.contaBancaria, l.operacao,
                                        QDateTime(quitacao, QTime(0, 0)), tipo == 1 ? l.valor : -l.valor, tipo, l.chave,
                                        0, 0, descricao, empresa});
    }
}

} // namespace Quitacoes

namespace {

AreaCatalogo declararQuitacoes()
{
    AreaCatalogo a;
    using MetodosServidor::Get;
    using MetodosServidor::Post;
    // Undoing is open to whoever may undo either kind; desfazerPagamento then asks for the right
    // of the kind in the request.
    a.metodos = {
        metodo(classeMetodos, "EfetuarPagamento", Get | Post, efetuarPagamento, DireitosFinanceiro::quitar()),
        metodo(classeMetodos, "CriarParcelasPagamento", Post, criarParcelasPagamento, DireitosFinanceiro::quitar()),
        metodo(classeMetodos, "DesfazerPagamento", Get | Post, desfazerPagamento,
               direitoDoTipo(1, "DESF_PAG") | direitoDoTipo(2, "DESF_PAG")),
    };
    return a;
}

// Building this static object adds the methods to the catalogue; nothing calls declararQuitacoes
// by name.
const AreaCatalogo::Registro registro("quitacoes", declararQuitacoes);

} // namespace
