#include "areacatalogo.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "contasservidor.h"
#include "errorequisicao.h"
#include "financeiro.h"
#include "gravacao.h"
#include "sqlrelatorios.h"

// The control of card entries: their list by kind, bank account, operation
// and date, and the monthly invoice of a company credit card, which marks
// the entries of a payable as debited on its due date.

using namespace Declarar;
using SqlRelatorios::comColunas;
using namespace ContasServidor;

namespace {

// The period on the date of the first ticked filter (launch, deposit,
// due), the due date when none is; one range for each date, so that the
// date's index serves whichever the filter picks.
const QString periodoFiltrado = QStringLiteral(
    "((COALESCE(:FILTRO_DATA_LANCAMENTO, 0) = 1 "
    "AND PC.DTLANCAMENTO >= :DATA_INI AND PC.DTLANCAMENTO < :DATA_FIM_SEGUINTE) "
    "OR (COALESCE(:FILTRO_DATA_LANCAMENTO, 0) <> 1 AND COALESCE(:FILTRO_DATA_DEPOSITO, 0) = 1 "
    "AND PC.DTDEBITO >= :DATA_INI AND PC.DTDEBITO < :DATA_FIM_SEGUINTE) "
    "OR (COALESCE(:FILTRO_DATA_LANCAMENTO, 0) <> 1 AND COALESCE(:FILTRO_DATA_DEPOSITO, 0) <> 1 "
    "AND PC.DTPREVISTADEBITO >= :DATA_INI AND PC.DTPREVISTADEBITO < :DATA_FIM_SEGUINTE))");

// TIPO 1 receivables (a receipt not yet split among them), 2 payables;
// CONTA_BANCARIA and OPERACAO_BANCARIA 0 for all; the two "only" flags;
// the period on the chosen date. NCONTA is the account the entry's
// payment settled.
Consulta pagamentosCartao(const Direito &ver)
{
    return comColunas(
        consulta("TBD_LancamentosCartao.SQLPagamentosCartao", "TPAGAMENTOSCARTAO",
                 QStringLiteral(
                     "SELECT PC.CHAVE, PC.NTIPO, CASE WHEN PC.NTIPO = 2 THEN PE.NCONTA ELSE PR.NCONTA END AS NCONTA, "
                     "PC.NVALORPARCELA, PC.DTLANCAMENTO, PC.DTPREVISTADEBITO, PC.DTDEBITO, PC.NPARCELA, PC.NPARCELAS, "
                     "PC.LDEBITO, PC.LEFETIVADO, PC.NCHPAGAMENTO, PC.NCONTABANCARIA, CB.TDESCRICAO AS CONTABANCARIA, "
                     "CB.TAGENCIA, CB.TCC FROM TPAGAMENTOSCARTAO PC "
                     "LEFT JOIN TCONTABANCARIA CB ON CB.CHAVE = PC.NCONTABANCARIA "
                     "LEFT JOIN TPAGAMENTOSRECEBIDOS PR ON PC.NTIPO <> 2 AND PR.CHAVE = PC.NCHPAGAMENTO "
                     "LEFT JOIN TPAGAMENTOSEFETUADOS PE ON PC.NTIPO = 2 AND PE.CHAVE = PC.NCHPAGAMENTO "
                     "WHERE (PC.NTIPO = :TIPO OR (:TIPO = 1 AND PC.NTIPO = 3)) "
                     "AND (COALESCE(:CONTA_BANCARIA, 0) = 0 OR PC.NCONTABANCARIA = :CONTA_BANCARIA) "
                     "AND (COALESCE(:OPERACAO_BANCARIA, 0) = 0 OR PC.NOPERACAOBANCARIA = :OPERACAO_BANCARIA) "
                     "AND (COALESCE(:LANCAMENTOS_NAO_EFETIVADOS, 0) = 0 OR COALESCE(PC.LEFETIVADO, 0) = 0) "
                     "AND (COALESCE(:SOMENTE_CREDITO, 0) = 0 OR COALESCE(PC.LDEBITO, 0) = 0) "
                     "AND %1 ORDER BY PC.DTPREVISTADEBITO, PC.CHAVE")
                     .arg(periodoFiltrado),
                 ver),
        {inteiro("NCONTA"), texto("CONTABANCARIA", 100), texto("TAGENCIA", 20), texto("TCC", 30)});
}

// MontarFaturaCartao(payable, due date, company, [entry keys]): the entries
// gathered into the payable that is their card's invoice, each marked as
// debited on the due date and linked to it, all or none. An entry that is
// not a payable's, is already posted or already in an invoice refuses the
// whole invoice, so no entry is invoiced twice.
QByteArray montarFaturaCartao(const Chamada &c)
{
    const qint64 conta = c.chave(0);
    const QDate vencimento = c.data(1);
    const qint64 empresa = c.chave(2);
    const QList<qint64> lancamentos =
        c.listaDeChaves(3, QStringLiteral("Os lançamentos da fatura devem ser uma lista de códigos."));
    // Who may add the payable also needs the card control the invoice is built in.
    Autorizacao::exigir(c.sessao(), DireitosFinanceiro::permissao("LPAGAMENTOS_CARTAO"),
                        QStringLiteral("montar a fatura do cartão"));
    if (!vencimento.isValid())
        throw ErroRequisicao(400, QStringLiteral("A data de vencimento da fatura é inválida."));
    if (lancamentos.isEmpty())
        throw ErroRequisicao(400, QStringLiteral("Nenhum lançamento foi informado para a fatura."));
    BancoDados &banco = BancoDados::instancia();
    BancoDados::Transacao transacao;
    QSqlQuery q = banco.executar(QStringLiteral("SELECT COUNT(*) FROM TCONTASPAGAR WHERE CHAVE = :CHAVE"),
                                 {{QStringLiteral("CHAVE"), conta}});
    if (!q.next() || q.value(0).toLongLong() == 0)
        throw ErroRequisicao(404, QStringLiteral("A conta a pagar %1 da fatura não existe.").arg(conta));
    const QDateTime debito(vencimento, QTime(0, 0));
    for (const qint64 lancamento : lancamentos) {
        QSqlQuery l = banco.executar(
            QStringLiteral("SELECT PC.NTIPO, COALESCE(PC.LEFETIVADO, 0), PC.NPARCELA, "
                           "(SELECT MAX(F.NCHCONTA) FROM TLANCAMENTOS_FATURACARTAO F WHERE F.NCHPAGAMENTO_CARTAO = PC.CHAVE) "
                           "FROM TPAGAMENTOSCARTAO PC WHERE PC.CHAVE = :CHAVE"),
            {{QStringLiteral("CHAVE"), lancamento}});
        if (!l.next())
            throw ErroRequisicao(404, QStringLiteral("O lançamento de cartão %1 não existe.").arg(lancamento));
        if (l.value(0).toInt() != 2)
            throw ErroRequisicao(400, QStringLiteral("O lançamento de cartão %1 não é de uma conta a pagar.").arg(lancamento));
        if (!l.value(3).isNull())
            throw ErroRequisicao(409, QStringLiteral("O lançamento de cartão %1 já faz parte da fatura da conta nº %2.")
                                          .arg(lancamento)
                                          .arg(l.value(3).toLongLong()));
        if (l.value(1).toInt() != 0)
            throw ErroRequisicao(409, QStringLiteral("O lançamento de cartão %1 já foi efetivado.").arg(lancamento));
        Gravacao::atualizarNaTransacao(c.sessao(), lancamento,
                                       Delta{QStringLiteral("TBD_LancamentosCartao"),
                                             {logicoCampo("LEFETIVADO", true),
                                              {campoTexto("DTDEBITO"), tdpDateTime, 0, debito},
                                              inteiroOuNulo("NCHEMPRESA", empresa)}});
        Gravacao::inserirNaTransacao(c.sessao(), Delta{QStringLiteral("TBD_LancamentosFaturaCartao"),
                                                       {inteiroCampo("NCHCONTA", conta),
                                                        inteiroCampo("NCHPAGAMENTO_CARTAO", lancamento)}});
    }
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

AreaCatalogo declararPagamentosCartao()
{
    AreaCatalogo a;
    using MetodosServidor::Post;
    const Direito cartoes = DireitosFinanceiro::permissao("LPAGAMENTOS_CARTAO");
    a.consultas = {pagamentosCartao(cartoes)};
    a.metodos = {metodo("TdmServerCartoes", "MontarFaturaCartao", Post, montarFaturaCartao,
                        DireitosFinanceiro::permissao("LCONTASPAG_CADASTRAR"))};
    return a;
}

const AreaCatalogo::Registro registro("pagamentoscartao", declararPagamentosCartao);

} // namespace
