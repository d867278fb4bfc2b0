/*
 * Adds a catalogue area with one server method that duplicates a row of
 * TPARCELAS_OPERADORA_CARTAO. A call checks the count, reads the source row once, builds a single
 * field list from it and inserts that same list for each copy, gathering the results in a JSON
 * array. The checks and the read come before the transaction opens, so a refused request has
 * written nothing.
 */
#include "areacatalogo.h"
#include "bancodados.h"
#include "contasservidor.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "financeiro.h"

// The copies of a card operator's installment option, made in one
// transaction.

using namespace Declarar;
using namespace ContasServidor;

namespace {

// ClonarParcelasOperadorasCartao(option, copies): copies the option (its
// rates and minimum installment) that many times; the copies take ascending
// keys. Answers their keys.
QByteArray clonarParcelasOperadorasCartao(const Chamada &c)
{
    const qint64 opcao = c.chave(0);
    const qint64 copias = c.inteiro(1);
    // Both ends are accepted: 1 and 360 pass, while 0 and 361 are answered with 400 before any
    // query runs.
    if (copias < 1 || copias > 360)
        throw ErroRequisicao(400, QStringLiteral("A quantidade de parcelas a ser clonada deve estar entre 1 e 360."));
    BancoDados &banco = BancoDados::instancia();
    QSqlQuery q = banco.executar(QStringLiteral("SELECT NCHOPERADORA_CARTAO, NTAXA_OPERADORA, NTAXA_JUROS, NVALOR_MINIMO_PARCELA "
                                                "FROM TPARCELAS_OPERADORA_CARTAO WHERE CHAVE = :CHAVE"),
                                 {{QStringLiteral("CHAVE"), opcao}});
    if (!q.next())
        throw ErroRequisicao(404, QStringLiteral("A parcela %1 da operadora de cartão não existe.").arg(opcao));
    // CHAVE is left out on purpose of the list, since a copy must not carry the source's key. The
    // rates go through as read; a minimum installment that doBanco gives no value for becomes a
    // default Dinheiro.
    const QList<ValorTipado> campos{inteiroCampo("NCHOPERADORA_CARTAO", q.value(0).toLongLong()),
                                    {campoTexto("NTAXA_OPERADORA"), tdpExtended, 0, q.value(1)},
                                    {campoTexto("NTAXA_JUROS"), tdpExtended, 0, q.value(2)},
                                    {campoTexto("NVALOR_MINIMO_PARCELA"), tdpExtended, 0,
                                     DinheiroBanco::doBanco(q.value(3), banco.ehSqlite()).value_or(Dinheiro()).paraDouble()}};
    QJsonArray novas;
    BancoDados::Transacao transacao;
    for (qint64 i = 0; i < copias; ++i)
        novas.append(Gravacao::inserirNaTransacao(c.sessao(), Delta{QStringLiteral("TBD_ParcelasOperadoraCartao"), campos}));
    // Reached only after the last insert, because an exception from any of them skips it.
    transacao.confirmar();
    return MetodosServidor::resposta(novas);
}

AreaCatalogo declararOperadorasCartao()
{
    AreaCatalogo a;
    a.metodos = {metodo("TdmServerCartoes", "ClonarParcelasOperadorasCartao", MetodosServidor::Get,
                        clonarParcelasOperadorasCartao,
                        DireitosFinanceiro::permissao("LOPERCARTAO_CADASTRAR")
                            | DireitosFinanceiro::permissao("LOPERCARTAO_ALTERAR"))};
    return a;
}

const AreaCatalogo::Registro registro("operadorascartao", declararOperadorasCartao);

} // namespace
