#include "areacatalogo.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "contasservidor.h"
#include "errorequisicao.h"
#include "financeiro.h"
#include "origensdocumento.h"
#include "respostapagamento.h"

// How a document of another area will be paid, recorded before it is
// posted: the payment entry's answer (condition, installments, card and
// cheque data per installment) kept whole per document, so that the entry
// can be reopened on it.

using namespace Declarar;
using namespace ContasServidor;

namespace {

const char *const classeMetodos = "TdmServerFinanceiro";

QVariantMap documento(qint64 origem, qint64 chave)
{
    return {{QStringLiteral("ORIGEM"), origem}, {QStringLiteral("DOCUMENTO"), chave}};
}

// LancarCondicaoPagtoDocPre(origin, document, payment answer): stores the
// answer for the document, replacing the one stored before.
QByteArray lancarCondicaoPagtoDocPre(const Chamada &c)
{
    const qint64 origem = c.inteiro(0);
    const qint64 chave = c.inteiro(1);
    const QByteArray dados = c.json(2);
    QString erro;
    const std::optional<RespostaPagamento> resposta = RespostaPagamento::ler(dados, &erro);
    if (!resposta)
        throw ErroRequisicao(400, erro);
    if (resposta->condicao.linhas.size() != 1)
        throw ErroRequisicao(400, QStringLiteral("Informe a condição de pagamento do documento."));
    int tipo = 1;
    for (int i = 0; i < resposta->condicao.campos.size(); ++i) {
        if (resposta->condicao.campos[i].nome == u"NTIPO_CONDICAO" && resposta->condicao.linhas[0].value(i).toInt() == 2)
            tipo = 2;
    }
    Autorizacao::exigir(c.sessao(), direitoDaOrigem(origem, tipo, "CADASTRAR"),
                        QStringLiteral("registrar o pagamento do documento"));
    BancoDados &banco = BancoDados::instancia();
    BancoDados::Transacao transacao;
    banco.executar(QStringLiteral("DELETE FROM TPAGAMENTOS_DOC_PRE WHERE NTIPO_DOCUMENTO = :ORIGEM AND NDOCUMENTO = :DOCUMENTO"),
                   documento(origem, chave));
    Gravacao::inserirLinha(Esquema::instancia().tabelaExigida(u"TPAGAMENTOS_DOC_PRE"),
                           {{QStringLiteral("NTIPO_DOCUMENTO"), origem},
                            {QStringLiteral("NDOCUMENTO"), chave},
                            {QStringLiteral("MDADOS"), QString::fromUtf8(resposta->escrever())}});
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// GetDadosCondPagamentoDoc(origin, document): [{CONDICAO, PARCELA, CARTOES,
// CHEQUES}] as stored, in that order, or [{}] when nothing is.
QByteArray getDadosCondPagamentoDoc(const Chamada &c)
{
    const qint64 origem = c.inteiro(0);
    const qint64 chave = c.inteiro(1);
    const auto dados = OrigensDocumento::procurar(origem);
    Autorizacao::exigir(c.sessao(), dados ? dados->direito() : DireitosFinanceiro::contas() | DireitosFinanceiro::quitar(),
                        QStringLiteral("ver o pagamento do documento"));
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT MDADOS FROM TPAGAMENTOS_DOC_PRE WHERE NTIPO_DOCUMENTO = :ORIGEM AND NDOCUMENTO = :DOCUMENTO "
                       "ORDER BY CHAVE DESC"),
        documento(origem, chave));
    if (!q.next())
        return QByteArrayLiteral("[{}]");
    return "[" + q.value(0).toString().toUtf8() + "]";
}

AreaCatalogo declararPagamentosDocumento()
{
    AreaCatalogo a;
    Direito escrever = direitoDoTipo(1, "CADASTRAR") | direitoDoTipo(2, "CADASTRAR");
    Direito ler = DireitosFinanceiro::contas() | DireitosFinanceiro::quitar() | escrever;
    for (const Direito &d : OrigensDocumento::direitos()) {
        escrever = escrever | d;
        ler = ler | d;
    }
    // Only the two methods below write it.
    a.tabelas = {tabela("TPAGAMENTOS_DOC_PRE", {inteiro("NTIPO_DOCUMENTO"), inteiro("NDOCUMENTO"), memo("MDADOS")},
                        {ler, Direito::ninguem(), Direito::ninguem(), Direito::ninguem()})};
    using MetodosServidor::Get;
    using MetodosServidor::Post;
    a.metodos = {
        metodo(classeMetodos, "LancarCondicaoPagtoDocPre", Post, lancarCondicaoPagtoDocPre, escrever),
        metodo(classeMetodos, "GetDadosCondPagamentoDoc", Get, getDadosCondPagamentoDoc, ler),
    };
    return a;
}

const AreaCatalogo::Registro registro("pagamentosdocumento", declararPagamentosDocumento);

} // namespace
