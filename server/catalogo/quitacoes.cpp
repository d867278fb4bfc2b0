#include "areacatalogo.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "contasservidor.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "financeiro.h"

#include <QDateTime>

// The settlement of a group of accounts and its undo. A settlement writes
// its payment lines and settles every account of the group in one
// transaction: refused, it leaves every account as it was.

using namespace Declarar;
using namespace ContasServidor;

namespace {

const char *const classeMetodos = "TdmServerFinanceiro";

QString tabelaPagamentos(int tipo)
{
    return tipo == 1 ? QStringLiteral("TPAGAMENTOSRECEBIDOS") : QStringLiteral("TPAGAMENTOSEFETUADOS");
}

QString classePagamentos(int tipo)
{
    return tipo == 1 ? QStringLiteral("TBD_PagamentosRecebidos") : QStringLiteral("TBD_PagamentosEfetuados");
}

// "1,2,3" as keys; an empty text is none.
QList<qint64> chavesDoTexto(const QString &texto)
{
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
    __int128 soma = 0;
    for (const ContaGrupo &c : contas)
        soma += c.total.unidades();
    QList<Dinheiro> partes;
    Dinheiro distribuido;
    for (int i = 0; i < contas.size(); ++i) {
        if (i == contas.size() - 1) {
            partes.append(pago - distribuido);
            break;
        }
        const __int128 bruto = soma == 0 ? 0 : __int128(pago.unidades()) * contas[i].total.unidades() / soma;
        const qint64 centavos = Dinheiro::Escala / 100;
        const Dinheiro parte = Dinheiro::deUnidades(qint64(bruto) / centavos * centavos);
        partes.append(parte);
        distribuido += parte;
    }
    return partes;
}

// EfetuarPagamento(kind, account, settlement date, payables "1,2",
// receivables "3", total, paid, other charges %, withholding %, renegotiate,
// receivables' bank account, payables' bank account[, payment lines]): every
// account of the group settled through `account` (NSTATUS 2, or 3 when
// renegotiating), each with its share of the amount paid. The POST form
// brings the payment lines ([{CHAVE_PAGAMENTO, TIPO_PAGAMENTO, VALOR}], keys
// the client drew) and writes them in the same transaction; a line already
// written for this account is not written again.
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
    Autorizacao::exigir(c.sessao(), direitoDoTipo(tipo, "QUITAR"), QStringLiteral("quitar a conta"));
    if (renegociar)
        Autorizacao::exigir(c.sessao(), direitoDoTipo(tipo, "RENEG"), QStringLiteral("renegociar a conta"));
    // Within 0,009 either way the amounts are the same to the cent.
    const Dinheiro diferenca = totalGeral - totalPago;
    const Dinheiro tolerancia = Dinheiro::deUnidades(90);
    if (!renegociar && (diferenca > tolerancia || Dinheiro() - diferenca > tolerancia))
        throw ErroRequisicao(400, QStringLiteral("Existe uma diferença entre o valor pago e o valor total."));

    QList<qint64> grupos[2] = {chavesDoTexto(c.texto(4)), chavesDoTexto(c.texto(3))};
    if (!grupos[tipo - 1].contains(conta))
        grupos[tipo - 1].prepend(conta);
    for (int outro : {1, 2}) {
        if (!grupos[outro - 1].isEmpty())
            Autorizacao::exigir(c.sessao(), direitoDoTipo(outro, "QUITAR"), QStringLiteral("quitar a conta"));
    }

    BancoDados &banco = BancoDados::instancia();
    const bool sqlite = banco.ehSqlite();
    BancoDados::Transacao transacao;
    QList<ContaGrupo> contas;
    for (int t : {1, 2}) {
        for (qint64 chave : std::as_const(grupos[t - 1])) {
            QSqlQuery q = banco.executar(QStringLiteral("SELECT NVALORTOTAL, COALESCE(NSTATUS, 1) FROM %1 WHERE CHAVE = :CHAVE")
                                             .arg(tabelaConta(t)),
                                         {{QStringLiteral("CHAVE"), chave}});
            if (!q.next())
                throw ErroRequisicao(404, QStringLiteral("A conta nº %1 não existe.").arg(chave));
            if (q.value(1).toLongLong() != 1)
                throw ErroRequisicao(409, QStringLiteral("A conta nº %1 não está em aberto.").arg(chave));
            contas.append({t, chave, DinheiroBanco::doBanco(q.value(0), sqlite).value_or(Dinheiro())});
        }
    }

    if (c.quantidade() > 12) {
        const Linhas linhas(c.json(12), QStringLiteral("Os pagamentos"));
        Dinheiro soma;
        for (int i = 0; i < linhas.quantidade(); ++i) {
            const qint64 chave = linhas.inteiro(i, "CHAVE_PAGAMENTO");
            const Dinheiro valor = linhas.dinheiro(i, "VALOR");
            if (linhas.inteiro(i, "TIPO_PAGAMENTO") <= 0)
                throw ErroRequisicao(400, QStringLiteral("O tipo de pagamento não foi informado."));
            if (valor <= Dinheiro())
                throw ErroRequisicao(400, QStringLiteral("O valor pago deve ser maior que zero."));
            soma += valor;
            QSqlQuery q = banco.executar(QStringLiteral("SELECT NCONTA FROM %1 WHERE CHAVE = :CHAVE").arg(tabelaPagamentos(tipo)),
                                         {{QStringLiteral("CHAVE"), chave}});
            if (q.next()) {
                if (q.value(0).toLongLong() != conta)
                    throw ErroRequisicao(409, QStringLiteral("O pagamento %1 pertence a outra conta.").arg(chave));
                continue;
            }
            Gravacao::inserirNaTransacao(
                c.sessao(), Delta{classePagamentos(tipo),
                                  {inteiroCampo("CHAVE", chave), inteiroCampo("NCHTIPO_PAGAMENTO", linhas.inteiro(i, "TIPO_PAGAMENTO")),
                                   dinheiroCampo("NVALOR", valor), inteiroCampo("NCONTA", conta),
                                   {campoTexto("DTPAGAMENTO"), tdpDateTime, 0, QDateTime(quitacao, QTime(0, 0))}}});
        }
        if (soma != totalPago)
            throw ErroRequisicao(400, QStringLiteral("A soma dos pagamentos não é o valor pago."));
    }

    const QList<Dinheiro> partes = partesProporcionais(totalPago, contas);
    for (int i = 0; i < contas.size(); ++i) {
        const ContaGrupo &g = contas[i];
        const qint64 contaBancaria = g.tipo == 1 ? contaBancariaReceber : contaBancariaPagar;
        QList<ValorTipado> campos{inteiroCampo("NSTATUS", renegociar ? 3 : 2), inteiroCampo("NCONTAPAGAMENTO", conta),
                                  inteiroCampo("NTIPOCONTAPAGAMENTO", tipo), dinheiroCampo("NVALORPAGO", partes[i]),
                                  {campoTexto("DTQUITACAO"), tdpDate, 0, quitacao}};
        if (contaBancaria != 0)
            campos.append(inteiroCampo("NCONTABANCARIA", contaBancaria));
        Gravacao::atualizarNaTransacao(c.sessao(), g.chave, Delta{classeConta(g.tipo), campos});
    }
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// DesfazerPagamento(kind, account): reopens every account settled through
// `account` and removes its payment lines; refused with its reason when a
// card entry of those lines is already posted or a cheque is no longer
// pending. False when nothing was settled through it.
QByteArray desfazerPagamento(const Chamada &c)
{
    const int tipo = tipoConta(c.inteiro(0));
    const qint64 conta = c.chave(1);
    Autorizacao::exigir(c.sessao(), direitoDoTipo(tipo, "DESF_PAG"), QStringLiteral("desfazer o pagamento"));
    BancoDados &banco = BancoDados::instancia();
    BancoDados::Transacao transacao;
    const QVariantMap chave{{QStringLiteral("CONTA"), conta}, {QStringLiteral("TIPO"), tipo}};
    QSqlQuery cartao = banco.executar(
        QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSCARTAO PC JOIN %1 P ON P.CHAVE = PC.NCHPAGAMENTO "
                       "WHERE P.NCONTA = :CONTA AND PC.NTIPO = :TIPO AND COALESCE(PC.LEFETIVADO, 0) = 1")
            .arg(tabelaPagamentos(tipo)),
        chave);
    if (cartao.next() && cartao.value(0).toLongLong() > 0)
        throw ErroRequisicao(409, QStringLiteral("O pagamento possui lançamentos de cartão já efetivados e não pode ser "
                                                 "desfeito."));
    QSqlQuery cheque = banco.executar(
        QStringLiteral("SELECT COUNT(*) FROM TCHEQUES CH JOIN %1 P ON P.CHAVE = CH.NCHPAGAMENTO "
                       "WHERE P.NCONTA = :CONTA AND COALESCE(CH.NSTATUS, 1) <> 1")
            .arg(tabelaPagamentos(tipo)),
        {{QStringLiteral("CONTA"), conta}});
    if (cheque.next() && cheque.value(0).toLongLong() > 0)
        throw ErroRequisicao(409, QStringLiteral("O pagamento possui cheques que não estão pendentes e não pode ser "
                                                 "desfeito."));

    bool algum = false;
    for (int t : {1, 2}) {
        QSqlQuery q = banco.executar(QStringLiteral("SELECT CHAVE FROM %1 WHERE NCONTAPAGAMENTO = :CONTA "
                                                    "AND NTIPOCONTAPAGAMENTO = :TIPO AND COALESCE(NSTATUS, 1) IN (2, 3)")
                                         .arg(tabelaConta(t)),
                                     chave);
        QList<qint64> chaves;
        while (q.next())
            chaves.append(q.value(0).toLongLong());
        for (qint64 k : std::as_const(chaves)) {
            Gravacao::atualizarNaTransacao(c.sessao(), k,
                                           Delta{classeConta(t),
                                                 {inteiroCampo("NSTATUS", 1), inteiroOuNulo("NCONTAPAGAMENTO", 0),
                                                  inteiroOuNulo("NTIPOCONTAPAGAMENTO", 0),
                                                  dinheiroCampo("NVALORPAGO", Dinheiro()),
                                                  {campoTexto("DTQUITACAO"), tdpDate, 0, QVariant()}}});
            algum = true;
        }
    }
    if (!algum)
        return MetodosServidor::resposta(false);
    const Tabela &pagamentos = Esquema::instancia().tabelaExigida(tabelaPagamentos(tipo));
    QSqlQuery p = banco.executar(QStringLiteral("SELECT CHAVE FROM %1 WHERE NCONTA = :CONTA").arg(tabelaPagamentos(tipo)),
                                 {{QStringLiteral("CONTA"), conta}});
    QList<qint64> linhas;
    while (p.next())
        linhas.append(p.value(0).toLongLong());
    for (qint64 k : std::as_const(linhas)) {
        banco.executar(QStringLiteral("DELETE FROM TPAGAMENTOSCARTAO WHERE NCHPAGAMENTO = :P AND NTIPO = :TIPO"),
                       {{QStringLiteral("P"), k}, {QStringLiteral("TIPO"), tipo}});
        banco.executar(QStringLiteral("DELETE FROM TCHEQUES WHERE NCHPAGAMENTO = :P"), {{QStringLiteral("P"), k}});
        Gravacao::excluirNaTransacao(c.sessao(), pagamentos, k);
    }
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

AreaCatalogo declararQuitacoes()
{
    AreaCatalogo a;
    using MetodosServidor::Get;
    using MetodosServidor::Post;
    a.metodos = {
        metodo(classeMetodos, "EfetuarPagamento", Get | Post, efetuarPagamento, DireitosFinanceiro::quitar()),
        metodo(classeMetodos, "DesfazerPagamento", Get | Post, desfazerPagamento,
               direitoDoTipo(1, "DESF_PAG") | direitoDoTipo(2, "DESF_PAG")),
    };
    return a;
}

const AreaCatalogo::Registro registro("quitacoes", declararQuitacoes);

} // namespace
