/*
 * Moves a cheque between its statuses and keeps the bank account in step. Each of the three remote
 * methods reads the row with lerCheque, refuses a status it cannot start from, posts or reverses
 * the bank entry and then stores status and dates through gravarSituacao. Status goes from 1 to 2
 * or 3, from there to 4, and from 4 to 2 or 3 again. A refusal throws before confirmar(), so
 * nothing is confirmed.
 */
#include "areacatalogo.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "contasservidor.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "financeiro.h"
#include "movimentacoesbancarias.h"

// A cheque deposited, discounted or returned, with what it does to the bank
// account, in one transaction.

using namespace Declarar;
using namespace ContasServidor;

namespace {

// Filled by position in lerCheque, so a field moved or inserted here must move in that return list
// too. In the account, payment and operation keys, 0 stands for none.
struct Cheque
{
    qint64 chave = 0;
    int tipo = 0;
    int status = 1;
    Dinheiro valor;
    qint64 contaBancaria = 0, pagamento = 0, operacao = 0, operacaoEstorno = 0;
    QString numero;
};

// Both operations come from the cheque's payment type; the LEFT JOIN still finds a cheque without
// one and leaves them 0. A null status reads as 1, so that cheque counts as pending.
Cheque lerCheque(qint64 chave)
{
    BancoDados &banco = BancoDados::instancia();
    QSqlQuery q = banco.executar(
        QStringLiteral("SELECT CH.NTIPO, COALESCE(CH.NSTATUS, 1), CH.NVALORCHEQUE, COALESCE(CH.NCONTABANCARIADEPOSITADO, 0), "
                       "COALESCE(CH.NCHPAGAMENTO, 0), COALESCE(TP.NOPERACAOBANCARIA, 0), "
                       "COALESCE(TP.NOPERACAOBANCARIA_ESTORNO, 0), CH.TNUMEROCHEQUE FROM TCHEQUES CH "
                       "LEFT JOIN TTIPOSPAGAMENTO TP ON TP.CHAVE = CH.NCHTIPOPAGAMENTO WHERE CH.CHAVE = :CHAVE"),
        {{QStringLiteral("CHAVE"), chave}});
    if (!q.next())
        throw ErroRequisicao(404, QStringLiteral("O cheque %1 não existe.").arg(chave));
    return {chave, q.value(0).toInt(), q.value(1).toInt(),
            DinheiroBanco::doBanco(q.value(2), banco.ehSqlite()).value_or(Dinheiro()), q.value(3).toLongLong(),
            q.value(4).toLongLong(), q.value(5).toLongLong(), q.value(6).toLongLong(), q.value(7).toString()};
}

// Callers hold a Transacao open around this, so the new status and the bank entry are confirmed
// together.
void gravarSituacao(const Sessao &sessao, qint64 chave, QList<ValorTipado> campos)
{
    Gravacao::atualizarNaTransacao(sessao, chave, Delta{QStringLiteral("TBD_Cheques"), campos});
}

// A pending or returned cheque paid into its bank account (status 2) or
// discounted (3) on `data`: a received cheque credits the account, an own
// cheque debits it.
QByteArray compensar(const Chamada &c, int status, const QString &oQue)
{
    const qint64 chave = c.chave(0);
    const QDate data = c.data(1);
    BancoDados::Transacao transacao;
    const Cheque ch = lerCheque(chave);
    // Under status 2 or 3 the amount is already posted; going on would post it a second time.
    if (ch.status != 1 && ch.status != 4)
        throw ErroRequisicao(409, QStringLiteral("O cheque %1 já foi depositado ou descontado.").arg(chave));
    if (ch.contaBancaria == 0)
        throw ErroRequisicao(400, QStringLiteral("Informe a conta bancária do cheque %1.").arg(chave));
    const bool proprio = ch.tipo == 1;
    // A received cheque of 150 posts 150 with kind 1, an own cheque of 150 posts -150 with kind 2;
    // sign and kind must change together.
    MovimentacoesBancarias::lancar({ch.contaBancaria, ch.operacao, QDateTime(data, QTime(0, 0)),
                                    proprio ? -ch.valor : ch.valor, proprio ? 2 : 1, ch.pagamento, 0, chave,
                                    QStringLiteral("%1 do cheque nº %2").arg(oQue, ch.numero), 0});
    // Discounting fills DTDEPOSITADO as well. The null clears the return date left on a cheque
    // that had come back with status 4.
    gravarSituacao(c.sessao(), chave,
                   {inteiroCampo("NSTATUS", status), {campoTexto("DTDEPOSITADO"), tdpDate, 0, data},
                    {campoTexto("DDATADEVOLVIDO"), tdpDate, 0, QVariant()}});
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// DepositarCheque(cheque, date).
QByteArray depositarCheque(const Chamada &c)
{
    return compensar(c, 2, QStringLiteral("Depósito"));
}

// DescontarCheque(cheque, date).
QByteArray descontarCheque(const Chamada &c)
{
    return compensar(c, 3, QStringLiteral("Desconto"));
}

// DevolverCheque(cheque, date): a deposited or discounted cheque comes back
// (status 4); what it put in the bank account is reversed.
QByteArray devolverCheque(const Chamada &c)
{
    const qint64 chave = c.chave(0);
    const QDate data = c.data(1);
    BancoDados::Transacao transacao;
    const Cheque ch = lerCheque(chave);
    if (ch.status != 2 && ch.status != 3)
        throw ErroRequisicao(409, QStringLiteral("Só um cheque depositado ou descontado pode ser devolvido."));
    MovimentacoesBancarias::estornarCheque(chave, ch.operacaoEstorno, QDateTime(data, QTime(0, 0)));
    // DTDEPOSITADO is not among the fields sent; status 4 is what lets compensar take the cheque
    // again.
    gravarSituacao(c.sessao(), chave, {inteiroCampo("NSTATUS", 4), {campoTexto("DDATADEVOLVIDO"), tdpDate, 0, data}});
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

AreaCatalogo declararCheques()
{
    AreaCatalogo a;
    using MetodosServidor::Get;
    using MetodosServidor::Post;
    using DireitosFinanceiro::permissao;
    a.metodos = {
        metodo("TdmServerCheques", "DepositarCheque", Get | Post, depositarCheque, permissao("LCHEQUES_DEPOSITAR")),
        metodo("TdmServerCheques", "DescontarCheque", Get | Post, descontarCheque, permissao("LCHEQUES_DESCONTAR")),
        metodo("TdmServerCheques", "DevolverCheque", Get | Post, devolverCheque, permissao("LCHEQUES_DEVOLVER")),
    };
    return a;
}

const AreaCatalogo::Registro registro("cheques", declararCheques);

} // namespace
