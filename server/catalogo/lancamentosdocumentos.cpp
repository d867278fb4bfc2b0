#include "areacatalogo.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "contasservidor.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "escritorconjuntodados.h"
#include "financeiro.h"
#include "origensdocumento.h"

#include <QDateTime>

// The accounts that other areas' documents post: a payment-condition
// document bound to a document, the accounts made from its installments
// (one per installment), the list of a document's accounts and the undo of
// a posting. Each method is one transaction, the posted flag of the
// document's own table included: the posting is whole or absent.

using namespace Declarar;
using namespace ContasServidor;

namespace {

const char *const classeMetodos = "TdmServerFinanceiro";

// Who writes the accounts of a document: the user, who already holds the
// document's own right when its origin declares one; that right stands for
// the account rights of the rows written (audited under the same user).
Sessao autorDosLancamentos(const Sessao &sessao, qint64 origem)
{
    Sessao autor = sessao;
    if (OrigensDocumento::procurar(origem))
        autor.controleTotal = true;
    return autor;
}

Direito todosOsDireitos(const char *acao)
{
    Direito todos = direitoDoTipo(1, acao) | direitoDoTipo(2, acao);
    for (const Direito &d : OrigensDocumento::direitos())
        todos = todos | d;
    return todos;
}

QVariantMap parametros(std::initializer_list<std::pair<const char *, QVariant>> lista)
{
    QVariantMap m;
    for (const auto &[nome, valor] : lista)
        m.insert(QString::fromLatin1(nome), valor);
    return m;
}

void vincular(const Sessao &sessao, qint64 origem, qint64 documento, qint64 condicaoDocumento)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT CHAVE FROM TVINCULOS_COND_PAGAMENTO_DOC WHERE NTIPO_DOCUMENTO = :ORIGEM "
                       "AND NDOCUMENTO = :DOCUMENTO ORDER BY CHAVE"),
        parametros({{"ORIGEM", origem}, {"DOCUMENTO", documento}}));
    const Delta vinculo{QStringLiteral("TBD_VinculoDocumentosCondicaoPagamentoDoc"),
                        {inteiroCampo("NTIPO_DOCUMENTO", origem), inteiroCampo("NDOCUMENTO", documento),
                         inteiroCampo("NCHCOND_PAGAMENTO_DOC", condicaoDocumento)}};
    if (q.next())
        Gravacao::atualizarNaTransacao(sessao, q.value(0).toLongLong(), vinculo);
    else
        Gravacao::inserirNaTransacao(sessao, vinculo);
}

// The kind of a payment-condition document (1 or 2); 404 when it does not exist.
int tipoDaCondicaoDocumento(qint64 condicaoDocumento)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT NTIPO_CONDICAO FROM TCONDICOES_PAGAMENTO_DOC WHERE CHAVE = :CHAVE"),
        parametros({{"CHAVE", condicaoDocumento}}));
    if (!q.next())
        throw ErroRequisicao(404, QStringLiteral("A condição de pagamento do documento %1 não existe.").arg(condicaoDocumento));
    return tipoConta(q.value(0).toLongLong());
}

// VincularCondicaoDocumento(origin, document, payment-condition document):
// binds the condition to the document (one binding per document).
QByteArray vincularCondicaoDocumento(const Chamada &c)
{
    const qint64 origem = c.inteiro(0);
    const qint64 documento = c.inteiro(1);
    const qint64 condicaoDocumento = c.chave(2);
    const int tipo = tipoDaCondicaoDocumento(condicaoDocumento);
    Autorizacao::exigir(c.sessao(), direitoDaOrigem(origem, tipo, "CADASTRAR"),
                        QStringLiteral("vincular a condição de pagamento ao documento"));
    BancoDados::Transacao transacao;
    vincular(autorDosLancamentos(c.sessao(), origem), origem, documento, condicaoDocumento);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

qint64 contarContas(int tipo, qint64 origem, qint64 documento)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NTIPODOCORIGEM = :ORIGEM AND NDOCORIGEM = :DOCUMENTO")
            .arg(tabelaConta(tipo)),
        parametros({{"ORIGEM", origem}, {"DOCUMENTO", documento}}));
    return q.next() ? q.value(0).toLongLong() : 0;
}

// TDESCRICAO of a new account: the person's name; without a person, for a
// card invoice (origin 7), "Fatura do cartão (<bank account>)".
QString descricaoDaConta(qint64 entidade, qint64 origem, qint64 contaBancaria)
{
    BancoDados &banco = BancoDados::instancia();
    if (entidade != 0) {
        QSqlQuery q = banco.executar(QStringLiteral("SELECT TDESCRICAO FROM TENTIDADES WHERE CHAVE = :CHAVE"),
                                     parametros({{"CHAVE", entidade}}));
        return q.next() ? q.value(0).toString() : QString();
    }
    if (origem == 7) {
        QSqlQuery q = banco.executar(QStringLiteral("SELECT %1 FROM TCONTABANCARIA CB LEFT JOIN TBANCOS B ON B.CHAVE = CB.NBANCO "
                                                    "WHERE CB.CHAVE = :CHAVE")
                                         .arg(descricaoCompletaContaBancaria()),
                                     parametros({{"CHAVE", contaBancaria}}));
        return QStringLiteral("Fatura do cartão (%1)").arg(q.next() ? q.value(0).toString() : QString());
    }
    return {};
}

// The bank account of an installment: the one given wins, else the default
// of its payment type (none: 0).
qint64 contaBancariaDaParcela(qint64 dada, qint64 tipoPagamento)
{
    if (dada != 0 || tipoPagamento == 0)
        return dada;
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT COALESCE(NCONTABANCARIA, 0) FROM TTIPOSPAGAMENTO WHERE CHAVE = :TIPO"),
        parametros({{"TIPO", tipoPagamento}}));
    return q.next() ? q.value(0).toLongLong() : 0;
}

// LancarDocumentoFinanceiro(company, payment-condition document, kind,
// origin, document, person, account group, bank account, date, value): the
// posting of ContasServidor::lancarDocumento, as one transaction.
QByteArray lancarDocumentoFinanceiro(const Chamada &c)
{
    const DocumentoALancar d{c.chave(0), c.chave(1), tipoConta(c.inteiro(2)), c.inteiro(3), c.inteiro(4),
                             c.chave(5), c.chave(6), c.chave(7), c.data(8), {}};
    Autorizacao::exigir(c.sessao(), direitoDaOrigem(d.origem, d.tipo, "CADASTRAR"),
                        QStringLiteral("lançar o documento no financeiro"));
    BancoDados::Transacao transacao;
    if (!lancarDocumento(c.sessao(), d))
        return MetodosServidor::resposta(false);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// ListaContasDocumento(origin, document): the accounts of both kinds that
// the document posted, receivables first, by installment.
QByteArray listaContasDocumento(const Chamada &c)
{
    const qint64 origem = c.inteiro(0);
    const qint64 documento = c.inteiro(1);
    const auto dados = OrigensDocumento::procurar(origem);
    Autorizacao::exigir(c.sessao(), dados ? dados->direito() : DireitosFinanceiro::contas(),
                        QStringLiteral("ver as contas do documento"));
    BancoDados &banco = BancoDados::instancia();
    EscritorConjuntoDados e;
    e.adicionarCampo(QStringLiteral("CHAVE"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("TIPO"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("NPARCELA"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("DTVENCIMENTO"), tdpDate, 0);
    e.adicionarCampo(QStringLiteral("NVALORTOTAL"), tdpExtended, 0);
    e.adicionarCampo(QStringLiteral("NSTATUS"), tdpInteger, 0);
    for (int tipo : {1, 2}) {
        QSqlQuery q = banco.executar(QStringLiteral("SELECT CHAVE, NPARCELA, DTVENCIMENTO, NVALORTOTAL, NSTATUS FROM %1 "
                                                    "WHERE NTIPODOCORIGEM = :ORIGEM AND NDOCORIGEM = :DOCUMENTO "
                                                    "ORDER BY NPARCELA, CHAVE")
                                         .arg(tabelaConta(tipo)),
                                     parametros({{"ORIGEM", origem}, {"DOCUMENTO", documento}}));
        while (q.next()) {
            e.novaLinha();
            e.adicionarInteiro(q.value(0).toLongLong());
            e.adicionarInteiro(tipo);
            e.adicionarInteiro(q.value(1).toLongLong());
            e.adicionarValor(q.value(2).toDate());
            e.adicionarDinheiro(DinheiroBanco::doBanco(q.value(3), banco.ehSqlite()).value_or(Dinheiro()));
            e.adicionarInteiro(q.value(4).toLongLong());
        }
    }
    return e.finalizar();
}

// DesfazerLancamentoFinanceiro(origin, document, kind): removes every
// account of that kind the document posted and clears its posted flag;
// refused, removing nothing, when one of them is no longer open. False when
// the document has no such account.
QByteArray desfazerLancamentoFinanceiro(const Chamada &c)
{
    const qint64 origem = c.inteiro(0);
    const qint64 documento = c.inteiro(1);
    const int tipo = tipoConta(c.inteiro(2));
    Autorizacao::exigir(c.sessao(), direitoDaOrigem(origem, tipo, "EXCLUIR"),
                        QStringLiteral("desfazer o lançamento do documento"));
    BancoDados &banco = BancoDados::instancia();
    BancoDados::Transacao transacao;
    QSqlQuery q = banco.executar(QStringLiteral("SELECT CHAVE, NPARCELA, COALESCE(NSTATUS, 1) FROM %1 "
                                                "WHERE NTIPODOCORIGEM = :ORIGEM AND NDOCORIGEM = :DOCUMENTO ORDER BY CHAVE")
                                     .arg(tabelaConta(tipo)),
                                 parametros({{"ORIGEM", origem}, {"DOCUMENTO", documento}}));
    QList<qint64> chaves;
    while (q.next()) {
        if (q.value(2).toLongLong() != 1)
            throw ErroRequisicao(409, QStringLiteral("A parcela %1 do lançamento já foi quitada ou renegociada. "
                                                     "Desfaça o pagamento antes de desfazer o lançamento.")
                                          .arg(q.value(1).toLongLong()));
        chaves.append(q.value(0).toLongLong());
    }
    if (chaves.isEmpty())
        return MetodosServidor::resposta(false);
    const Tabela &tabela = Esquema::instancia().tabelaExigida(tabelaConta(tipo));
    const Sessao autor = autorDosLancamentos(c.sessao(), origem);
    for (qint64 chave : std::as_const(chaves))
        Gravacao::excluirNaTransacao(autor, tabela, chave);
    OrigensDocumento::marcarLancado(origem, documento, false);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

AreaCatalogo declararLancamentosDocumentos()
{
    AreaCatalogo a;
    using MetodosServidor::Get;
    using MetodosServidor::Post;
    a.metodos = {
        metodo(classeMetodos, "VincularCondicaoDocumento", Get | Post, vincularCondicaoDocumento,
               todosOsDireitos("CADASTRAR")),
        metodo(classeMetodos, "LancarDocumentoFinanceiro", Get | Post, lancarDocumentoFinanceiro,
               todosOsDireitos("CADASTRAR")),
        metodo(classeMetodos, "ListaContasDocumento", Get, listaContasDocumento,
               DireitosFinanceiro::contas() | todosOsDireitos("CADASTRAR")),
        metodo(classeMetodos, "DesfazerLancamentoFinanceiro", Get | Post, desfazerLancamentoFinanceiro,
               todosOsDireitos("EXCLUIR")),
    };
    return a;
}

const AreaCatalogo::Registro registro("lancamentosdocumentos", declararLancamentosDocumentos);

} // namespace

namespace ContasServidor {

void vincularCondicao(const Sessao &sessao, qint64 origem, qint64 documento, qint64 condicaoDocumento)
{
    vincular(sessao, origem, documento, condicaoDocumento);
}

bool lancarDocumento(const Sessao &sessao, const DocumentoALancar &d)
{
    if (tipoDaCondicaoDocumento(d.condicaoDocumento) != d.tipo)
        throw ErroRequisicao(400, QStringLiteral("A condição de pagamento do documento não é do tipo da conta."));
    BancoDados &banco = BancoDados::instancia();
    const bool sqlite = banco.ehSqlite();
    if (contarContas(d.tipo, d.origem, d.documento) > 0)
        return false;
    QSqlQuery q = banco.executar(
        QStringLiteral("SELECT D.NCHCONDICAO_PAGAMENTO, P.NPARCELA, P.NVALOR, P.NJUROS, P.NACRESCIMOS, P.NDESCONTO, "
                       "P.NVALORTOTAL, P.DDATA_VENCIMENTO, P.NCHTIPO_PAGAMENTO FROM TPARCELAS_COND_PAGAMENTO_DOC P "
                       "JOIN TCONDICOES_PAGAMENTO_DOC D ON D.CHAVE = P.NCHCOND_PAGAMENTO_DOC "
                       "WHERE P.NCHCOND_PAGAMENTO_DOC = :DOC ORDER BY P.NPARCELA, P.CHAVE"),
        parametros({{"DOC", d.condicaoDocumento}}));
    struct Parcela
    {
        qint64 condicao, numero, tipoPagamento;
        Dinheiro valor, juros, acrescimos, desconto, total;
        QDate vencimento;
    };
    QList<Parcela> parcelas;
    const auto dinheiro = [&](int i) { return DinheiroBanco::doBanco(q.value(i), sqlite).value_or(Dinheiro()); };
    while (q.next())
        parcelas.append({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(8).toLongLong(), dinheiro(2), dinheiro(3),
                         dinheiro(4), dinheiro(5), dinheiro(6), q.value(7).toDate()});
    if (parcelas.isEmpty())
        throw ErroRequisicao(400, QStringLiteral("Não é possível efetuar o lançamento no financeiro, pois nenhuma parcela "
                                                 "foi encontrada."));

    const QString descricao = d.descricao.isEmpty() ? descricaoDaConta(d.entidade, d.origem, d.contaBancaria) : d.descricao;
    const Sessao autor = autorDosLancamentos(sessao, d.origem);
    const bool competenciaMesAnterior = d.origem == 4 || d.origem == 5;
    const QDateTime agora = QDateTime::currentDateTime();
    for (const Parcela &p : std::as_const(parcelas)) {
        const QDate vencimento = p.vencimento.isValid() ? p.vencimento : d.data;
        const Delta conta{
            classeConta(d.tipo),
            {{campoTexto("TDESCRICAO"), tdpString, 0, descricao}, dinheiroCampo("NVALOR", p.valor),
             dinheiroCampo("NJUROS", p.juros), dinheiroCampo("NDESCONTO", p.desconto),
             dinheiroCampo("NACRESCIMOS", p.acrescimos), dinheiroCampo("NVALORTOTAL", p.total),
             dinheiroCampo("NVALORPAGO", Dinheiro()), inteiroCampo("NSTATUS", 1),
             {campoTexto("DTCADASTRO"), tdpDateTime, 0, agora}, {campoTexto("DTVENCIMENTO"), tdpDate, 0, vencimento},
             {campoTexto("DTCOMPETENCIA"), tdpDate, 0, competenciaMesAnterior ? vencimento.addMonths(-1) : d.data},
             inteiroCampo("NPARCELA", p.numero), inteiroCampo("NQTDPARCELA", parcelas.size()),
             inteiroOuNulo("NGRUPOCONTA", d.grupo), inteiroOuNulo("NTIPOCOBRANCA", p.tipoPagamento),
             inteiroOuNulo("NCONTABANCARIA", contaBancariaDaParcela(d.contaBancaria, p.tipoPagamento)),
             inteiroCampo("NTIPODOCORIGEM", d.origem), inteiroCampo("NDOCORIGEM", d.documento),
             inteiroOuNulo("NCHENTIDADE", d.entidade), inteiroOuNulo("NCHEMPRESA", d.empresa),
             logicoCampo("LBOLETOEMMAOS", false), inteiroOuNulo("NCHCONDICAO_PAGAMENTO", p.condicao)}};
        Gravacao::inserirNaTransacao(autor, conta);
    }
    vincular(autor, d.origem, d.documento, d.condicaoDocumento);
    OrigensDocumento::marcarLancado(d.origem, d.documento, true);
    return true;
}

} // namespace ContasServidor
