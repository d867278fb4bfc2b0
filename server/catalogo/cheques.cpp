#include "areacatalogo.h"
#include "bancodados.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "financeiro.h"
#include "gravacao.h"
#include "movimentacoesbancarias.h"

#include <QDateTime>

// What happens to a cheque at the bank: deposited or discounted (status 1
// pending or 4 returned to 2 or 3) with the date and a movement of its bank
// account, returned (2 or 3 to 4) with the date and the reversal of that
// movement. Each is one transaction; a status that does not allow it is
// refused and writes nothing. A received cheque credits the account, an own
// cheque debits it.

using namespace Declarar;

namespace {

enum StatusCheque { Pendente = 1, Depositado = 2, Descontado = 3, Devolvido = 4 };

struct Cheque
{
    int tipo = 0;
    int status = 0;
    Dinheiro valor;
    qint64 contaBancaria = 0;
    qint64 operacao = 0;
    qint64 operacaoEstorno = 0;
    QString numero;
};

Cheque lerCheque(qint64 chave)
{
    BancoDados &banco = BancoDados::instancia();
    QSqlQuery q = banco.executar(QStringLiteral("SELECT C.NTIPO, C.NSTATUS, C.NVALORCHEQUE, C.NCONTABANCARIADEPOSITADO, "
                                                "T.NOPERACAOBANCARIA, T.NOPERACAOBANCARIA_ESTORNO, C.TNUMEROCHEQUE "
                                                "FROM TCHEQUES C LEFT JOIN TTIPOSPAGAMENTO T ON T.CHAVE = C.NCHTIPOPAGAMENTO "
                                                "WHERE C.CHAVE = :CHAVE"),
                                 {{QStringLiteral("CHAVE"), chave}});
    if (!q.next())
        throw ErroRequisicao(404, QStringLiteral("O cheque %1 não existe.").arg(chave));
    return {q.value(0).toInt(),
            q.value(1).toInt(),
            DinheiroBanco::doBanco(q.value(2), banco.ehSqlite()).value_or(Dinheiro()),
            q.value(3).toLongLong(),
            q.value(4).toLongLong(),
            q.value(5).toLongLong(),
            q.value(6).toString()};
}

void atualizar(qint64 chave, const QString &coluna, int status, const QDate &data)
{
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE TCHEQUES SET NSTATUS = :STATUS, %1 = :DATA WHERE CHAVE = :CHAVE").arg(coluna),
        {{QStringLiteral("STATUS"), status}, {QStringLiteral("DATA"), data}, {QStringLiteral("CHAVE"), chave}});
}

// Deposit (2) or discount (3).
QByteArray compensar(const Chamada &c, int novo, const QString &acao)
{
    const qint64 chave = c.chave(0);
    const QDate data = c.data(1);
    BancoDados::Transacao transacao;
    const Cheque cheque = lerCheque(chave);
    if (cheque.status != Pendente && cheque.status != Devolvido)
        throw ErroRequisicao(409, QStringLiteral("Só um cheque pendente ou devolvido pode ser %1.").arg(acao));
    if (cheque.contaBancaria == 0)
        throw ErroRequisicao(409, QStringLiteral("Informe a conta bancária do cheque."));
    atualizar(chave, QStringLiteral("DTDEPOSITADO"), novo, data);
    const bool proprio = cheque.tipo == 1;
    MovimentacoesBancarias::lancar({cheque.contaBancaria, cheque.operacao, data.startOfDay(),
                                    proprio ? -cheque.valor : cheque.valor, proprio ? 2 : 1, 0, 0, chave,
                                    QStringLiteral("Cheque %1").arg(cheque.numero), 0});
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

QByteArray depositarCheque(const Chamada &c)
{
    return compensar(c, Depositado, QStringLiteral("depositado"));
}

QByteArray descontarCheque(const Chamada &c)
{
    return compensar(c, Descontado, QStringLiteral("descontado"));
}

QByteArray devolverCheque(const Chamada &c)
{
    const qint64 chave = c.chave(0);
    const QDate data = c.data(1);
    BancoDados::Transacao transacao;
    const Cheque cheque = lerCheque(chave);
    if (cheque.status != Depositado && cheque.status != Descontado)
        throw ErroRequisicao(409, QStringLiteral("Só um cheque depositado ou descontado pode ser devolvido."));
    atualizar(chave, QStringLiteral("DDATADEVOLVIDO"), Devolvido, data);
    MovimentacoesBancarias::estornarCheque(chave, cheque.operacaoEstorno, data.startOfDay());
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

AreaCatalogo declararCheques()
{
    AreaCatalogo a;
    using DireitosFinanceiro::permissao;
    a.metodos = {metodo("TdmServerCheques", "DepositarCheque", MetodosServidor::Get, depositarCheque,
                        permissao("LCHEQUES_DEPOSITAR")),
                 metodo("TdmServerCheques", "DescontarCheque", MetodosServidor::Get, descontarCheque,
                        permissao("LCHEQUES_DESCONTAR")),
                 metodo("TdmServerCheques", "DevolverCheque", MetodosServidor::Get, devolverCheque,
                        permissao("LCHEQUES_DEVOLVER"))};
    return a;
}

const AreaCatalogo::Registro registro("cheques", declararCheques);

} // namespace
