#include "areacatalogo.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "cartoesservidor.h"
#include "contasservidor.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "escritorconjuntodados.h"
#include "financeiro.h"
#include "jsonbruto.h"
#include "origensdocumento.h"
#include "quitacoes.h"
#include "respostapagamento.h"

#include "unttipos.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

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

// What the accounts of a posted document share.
struct Lancamento
{
    int tipo;
    qint64 origem, documento, condicaoDocumento, entidade, grupo, contaBancaria, empresa;
    // The competence of the accounts (origins 4 and 5: each due date's
    // month before).
    QDate data;
};

// One open account per installment of the condition document, bound to
// the document; the keys in installment order.
QList<qint64> lancarParcelas(const Sessao &autor, const Lancamento &l)
{
    BancoDados &banco = BancoDados::instancia();
    const bool sqlite = banco.ehSqlite();
    QSqlQuery q = banco.executar(
        QStringLiteral("SELECT D.NCHCONDICAO_PAGAMENTO, P.NPARCELA, P.NVALOR, P.NJUROS, P.NACRESCIMOS, P.NDESCONTO, "
                       "P.NVALORTOTAL, P.DDATA_VENCIMENTO, P.NCHTIPO_PAGAMENTO FROM TPARCELAS_COND_PAGAMENTO_DOC P "
                       "JOIN TCONDICOES_PAGAMENTO_DOC D ON D.CHAVE = P.NCHCOND_PAGAMENTO_DOC "
                       "WHERE P.NCHCOND_PAGAMENTO_DOC = :DOC ORDER BY P.NPARCELA, P.CHAVE"),
        parametros({{"DOC", l.condicaoDocumento}}));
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

    const QString descricao = descricaoDaConta(l.entidade, l.origem, l.contaBancaria);
    const bool competenciaMesAnterior = l.origem == 4 || l.origem == 5;
    const QDateTime agora = QDateTime::currentDateTime();
    QList<qint64> chaves;
    for (const Parcela &p : std::as_const(parcelas)) {
        const QDate vencimento = p.vencimento.isValid() ? p.vencimento : l.data;
        const Delta conta{
            classeConta(l.tipo),
            {{campoTexto("TDESCRICAO"), tdpString, 0, descricao}, dinheiroCampo("NVALOR", p.valor),
             dinheiroCampo("NJUROS", p.juros), dinheiroCampo("NDESCONTO", p.desconto),
             dinheiroCampo("NACRESCIMOS", p.acrescimos), dinheiroCampo("NVALORTOTAL", p.total),
             dinheiroCampo("NVALORPAGO", Dinheiro()), inteiroCampo("NSTATUS", 1),
             {campoTexto("DTCADASTRO"), tdpDateTime, 0, agora}, {campoTexto("DTVENCIMENTO"), tdpDate, 0, vencimento},
             {campoTexto("DTCOMPETENCIA"), tdpDate, 0, competenciaMesAnterior ? vencimento.addMonths(-1) : l.data},
             inteiroCampo("NPARCELA", p.numero), inteiroCampo("NQTDPARCELA", parcelas.size()),
             inteiroOuNulo("NGRUPOCONTA", l.grupo), inteiroOuNulo("NTIPOCOBRANCA", p.tipoPagamento),
             inteiroOuNulo("NCONTABANCARIA", contaBancariaDaParcela(l.contaBancaria, p.tipoPagamento)),
             inteiroCampo("NTIPODOCORIGEM", l.origem), inteiroCampo("NDOCORIGEM", l.documento),
             inteiroOuNulo("NCHENTIDADE", l.entidade), inteiroOuNulo("NCHEMPRESA", l.empresa),
             logicoCampo("LBOLETOEMMAOS", false), inteiroOuNulo("NCHCONDICAO_PAGAMENTO", p.condicao)}};
        chaves.append(Gravacao::inserirNaTransacao(autor, conta));
    }
    vincular(autor, l.origem, l.documento, l.condicaoDocumento);
    return chaves;
}

// The accounts of the condition document and the document marked as
// posted, inside the caller's transaction; false, writing nothing, when the
// document already has accounts of that kind, so a document posts once.
bool lancarCondicao(const Sessao &sessao, const Lancamento &l)
{
    if (contarContas(l.tipo, l.origem, l.documento) > 0)
        return false;
    lancarParcelas(autorDosLancamentos(sessao, l.origem), l);
    OrigensDocumento::marcarLancado(l.origem, l.documento, true);
    return true;
}

// LancarDocumentoFinanceiro(company, payment-condition document, kind,
// origin, document, person, account group, bank account, date, value): one
// open account per installment of the condition document, bound to the
// document, and the document marked as posted. False, writing nothing, when
// the document already has accounts of that kind.
QByteArray lancarDocumentoFinanceiro(const Chamada &c)
{
    const qint64 empresa = c.chave(0);
    const qint64 condicaoDocumento = c.chave(1);
    const int tipo = tipoConta(c.inteiro(2));
    const qint64 origem = c.inteiro(3);
    const qint64 documento = c.inteiro(4);
    const qint64 entidade = c.chave(5);
    const qint64 grupo = c.chave(6);
    const qint64 contaBancaria = c.chave(7);
    const QDate data = c.data(8);
    Autorizacao::exigir(c.sessao(), direitoDaOrigem(origem, tipo, "CADASTRAR"),
                        QStringLiteral("lançar o documento no financeiro"));
    if (tipoDaCondicaoDocumento(condicaoDocumento) != tipo)
        throw ErroRequisicao(400, QStringLiteral("A condição de pagamento do documento não é do tipo da conta."));

    BancoDados::Transacao transacao;
    if (!lancarCondicao(c.sessao(), {tipo, origem, documento, condicaoDocumento, entidade, grupo, contaBancaria, empresa,
                                     data}))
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

// The document whose account `conta` of kind `tipo` an origin undone by
// account names; refused unless the account is that origin's and its
// document still exists.
qint64 documentoDaConta(int tipo, qint64 origem, qint64 conta, const OrigensDocumento::Origem &dados)
{
    BancoDados &banco = BancoDados::instancia();
    QSqlQuery q = banco.executar(QStringLiteral("SELECT COALESCE(NTIPODOCORIGEM, 0), COALESCE(NDOCORIGEM, 0) FROM %1 "
                                                "WHERE CHAVE = :CONTA")
                                     .arg(tabelaConta(tipo)),
                                 parametros({{"CONTA", conta}}));
    const bool daOrigem = q.next() && q.value(0).toLongLong() == origem;
    const qint64 documento = daOrigem ? q.value(1).toLongLong() : 0;
    // The table comes from the origin's registration, never from the request.
    const bool existe = documento != 0 && banco.existe(QLatin1String(dados.tabela), documento);
    if (!existe)
        throw ErroRequisicao(409, QStringLiteral("A conta %1 não é um lançamento de um documento da origem \"%2\".")
                                      .arg(conta)
                                      .arg(QString::fromUtf8(DescricaoOrigemDocumento[origem])));
    return documento;
}

// DesfazerLancamentoFinanceiro(origin, document, kind): see
// ContasServidor::desfazerLancamento. False when there is nothing to undo.
QByteArray desfazerLancamentoFinanceiro(const Chamada &c)
{
    const qint64 origem = c.inteiro(0);
    const qint64 chave = c.inteiro(1);
    const int tipo = tipoConta(c.inteiro(2));
    Autorizacao::exigir(c.sessao(), direitoDaOrigem(origem, tipo, "EXCLUIR"),
                        QStringLiteral("desfazer o lançamento do documento"));
    BancoDados::Transacao transacao;
    if (!desfazerLancamento(c.sessao(), origem, chave, tipo))
        return MetodosServidor::resposta(false);
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

QList<QByteArray> copias(QByteArrayView array)
{
    QList<QByteArray> lista;
    for (const QByteArrayView e : JsonBruto::elementos(array))
        lista.append(e.toByteArray());
    return lista;
}

bool jsonValido(const QByteArray &json, bool (QJsonValue::*tipo)() const)
{
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson("[" + json + "]", &erro);
    return erro.error == QJsonParseError::NoError && (d.array().first().*tipo)();
}

// The documents of either form of the request: (origin, [{DOCUMENTO,
// CONDICAO, PARCELA, CARTOES, CHEQUES}]), or (origin, A, B, C, D) with A the
// condition and installments of each document in turn, B the keys of
// documents that exist already (empty: none), C and D the card and cheque
// data of each document.
QList<DocumentoUmaVez> documentosDaChamada(const Chamada &c)
{
    const auto invalido = [] {
        return ErroRequisicao(400, QStringLiteral("Os documentos a lançar não estão no formato esperado."));
    };
    QList<DocumentoUmaVez> documentos;
    if (c.quantidade() == 2) {
        const QByteArray lista = c.json(1);
        if (!jsonValido(lista, &QJsonValue::isArray))
            throw invalido();
        for (const QByteArray &objeto : copias(lista)) {
            if (!jsonValido(objeto, &QJsonValue::isObject))
                throw invalido();
            DocumentoUmaVez d;
            d.documento = JsonBruto::membro(objeto, QStringLiteral("DOCUMENTO")).toByteArray();
            d.condicao = JsonBruto::membro(objeto, QStringLiteral("CONDICAO")).toByteArray();
            d.parcelas = JsonBruto::membro(objeto, QStringLiteral("PARCELA")).toByteArray();
            d.cartoes = copias(JsonBruto::membro(objeto, QStringLiteral("CARTOES")));
            d.cheques = copias(JsonBruto::membro(objeto, QStringLiteral("CHEQUES")));
            documentos.append(d);
        }
        return documentos;
    }
    if (c.quantidade() != 5)
        throw invalido();
    for (int i = 1; i < 5; ++i) {
        if (!jsonValido(c.json(i), &QJsonValue::isArray))
            throw invalido();
    }
    const QList<QByteArray> a = copias(c.json(1));
    const QList<QByteArray> b = copias(c.json(2));
    const QList<QByteArray> cartoes = copias(c.json(3));
    const QList<QByteArray> cheques = copias(c.json(4));
    if (a.size() % 2 != 0 || cartoes.size() * 2 != a.size() || cheques.size() * 2 != a.size()
        || (!b.isEmpty() && b.size() * 2 != a.size()))
        throw invalido();
    for (int i = 0; i * 2 < a.size(); ++i) {
        DocumentoUmaVez d;
        d.condicao = a[i * 2];
        d.parcelas = a[i * 2 + 1];
        if (!b.isEmpty()) {
            bool ok = false;
            d.chave = b[i].trimmed().toLongLong(&ok);
            if (!ok || d.chave < 0)
                throw invalido();
        }
        d.cartoes = copias(cartoes[i]);
        d.cheques = copias(cheques[i]);
        documentos.append(d);
    }
    return documentos;
}

// Writes the document's row as its origin's class, the posted flag left to
// the posting; answers its key.
qint64 gravarDocumento(const Sessao &sessao, qint64 origem, const QByteArray &json)
{
    const auto dados = OrigensDocumento::procurar(origem);
    if (!dados || !dados->classe)
        throw ErroRequisicao(400, QStringLiteral("A origem %1 não recebe documentos por este lançamento.").arg(origem));
    const Linhas linha(json, QStringLiteral("O documento"));
    if (linha.quantidade() != 1)
        throw ErroRequisicao(400, QStringLiteral("Informe um registro por documento."));
    QList<ValorTipado> campos;
    for (const CampoConjuntoDados &campo : linha.campos()) {
        if (campo.nome == u"CHAVE" || campo.nome == QLatin1String(dados->colunaLancado))
            continue;
        campos.append({campo.nome, campo.tipo, campo.tamanho, linha.valor(0, campo.nome.toLatin1().constData())});
    }
    return Gravacao::inserirNaTransacao(sessao, Delta{QString::fromLatin1(dados->classe), campos});
}

// What the accounts of a document just written carry: as its origin reads
// them from the stored row, else the person and company the row was sent
// with.
OrigensDocumento::DadosContas dadosContasDoDocumento(qint64 origem, qint64 documento, const QByteArray &json)
{
    const auto dados = OrigensDocumento::procurar(origem);
    if (dados && dados->dadosContas)
        return dados->dadosContas(documento);
    const Linhas linha(json, QStringLiteral("O documento"));
    const qint64 cliente = linha.inteiro(0, "NCHCLIENTE");
    return {cliente != 0 ? cliente : linha.inteiro(0, "NCHENTIDADE"), linha.inteiro(0, "NCHEMPRESA"), 0};
}

// The condition document of the payment entry's answer (its
// TBD_CondicaoPagamentoDocumento row and installment rows).
qint64 gravarCondicao(const Sessao &autor, int tipo, const Linhas &condicao, const Linhas &parcelas)
{
    const qint64 chave = Gravacao::inserirNaTransacao(
        autor, Delta{QStringLiteral("TBD_CondicaoPagamentoDocumento"),
                     {inteiroOuNulo("NCHCONDICAO_PAGAMENTO", condicao.inteiro(0, "NCHCONDICAO_PAGAMENTO")),
                      logicoCampo("LAVISTA", condicao.valor(0, "LAVISTA").toBool()), inteiroCampo("NTIPO_CONDICAO", tipo),
                      inteiroCampo("NQTD_PARCELAS", parcelas.quantidade()),
                      dinheiroCampo("NVALOR", condicao.dinheiro(0, "NVALOR")),
                      dinheiroCampo("NJUROS", condicao.dinheiro(0, "NJUROS")),
                      dinheiroCampo("NACRESCIMOS", condicao.dinheiro(0, "NACRESCIMOS")),
                      dinheiroCampo("NDESCONTO", condicao.dinheiro(0, "NDESCONTO")),
                      dinheiroCampo("NVALORTOTAL", condicao.dinheiro(0, "NVALORTOTAL"))}});
    for (int i : parcelas.ordenadas("NPARCELA")) {
        const qint64 numero = parcelas.inteiro(i, "NPARCELA");
        const Dinheiro valor = parcelas.dinheiro(i, "NVALOR");
        if (valor <= Dinheiro())
            throw ErroRequisicao(400, QStringLiteral("O valor da parcela %1 não pode ser igual ou menor que zero.").arg(numero));
        if (parcelas.inteiro(i, "NCHTIPO_PAGAMENTO") <= 0)
            throw ErroRequisicao(400, QStringLiteral("Favor informar o tipo de pagamento da parcela nº %1.").arg(numero));
        if (!parcelas.data(i, "DDATA_VENCIMENTO").isValid())
            throw ErroRequisicao(400, QStringLiteral("A data de vencimento da parcela %1 é inválida.").arg(numero));
        const Dinheiro juros = parcelas.dinheiro(i, "NJUROS");
        const Dinheiro acrescimos = parcelas.dinheiro(i, "NACRESCIMOS");
        const Dinheiro desconto = parcelas.dinheiro(i, "NDESCONTO");
        Gravacao::inserirNaTransacao(
            autor, Delta{QStringLiteral("TBD_ParcelasCondicaoPagamentoDoc"),
                         {inteiroCampo("NCHCOND_PAGAMENTO_DOC", chave), inteiroCampo("NPARCELA", numero),
                          dinheiroCampo("NVALOR", valor), dinheiroCampo("NJUROS", juros),
                          dinheiroCampo("NACRESCIMOS", acrescimos), dinheiroCampo("NDESCONTO", desconto),
                          dinheiroCampo("NVALORTOTAL", valor + juros + acrescimos - desconto),
                          {campoTexto("DDATA_VENCIMENTO"), tdpDate, 0, parcelas.data(i, "DDATA_VENCIMENTO")},
                          inteiroCampo("NCHTIPO_PAGAMENTO", parcelas.inteiro(i, "NCHTIPO_PAGAMENTO")),
                          {campoTexto("TNUMERO_VOUCHER"), tdpString, 0, parcelas.valor(i, "TNUMERO_VOUCHER")}}});
    }
    return chave;
}

// The card or cheque data of installment `numero`: none when the list has
// no such element or it is null or has no row.
std::optional<Linhas> dadosDaParcela(const QList<QByteArray> &lista, qint64 numero, const QString &oQue)
{
    if (numero < 1 || numero > lista.size() || semDados(lista[numero - 1]))
        return std::nullopt;
    Linhas linhas(lista[numero - 1], oQue);
    if (linhas.quantidade() == 0)
        return std::nullopt;
    return linhas;
}

// Settles account `conta` (installment `numero`) whole, today, by one
// payment line of its payment type: with its card entries, its received
// cheque, or a bank movement, as the type's modality says.
void quitarParcela(const Sessao &autor, int tipo, qint64 conta, qint64 numero, const DocumentoUmaVez &d, qint64 empresa)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT C.NVALORTOTAL, COALESCE(C.NTIPOCOBRANCA, 0), COALESCE(TP.NMODALIDADE, 0) FROM %1 C "
                       "LEFT JOIN TTIPOSPAGAMENTO TP ON TP.CHAVE = C.NTIPOCOBRANCA WHERE C.CHAVE = :CHAVE")
            .arg(tabelaConta(tipo)),
        parametros({{"CHAVE", conta}}));
    q.next();
    const Dinheiro total = DinheiroBanco::doBanco(q.value(0), BancoDados::instancia().ehSqlite()).value_or(Dinheiro());
    const int modalidade = q.value(2).toInt();
    const QDate hoje = QDate::currentDate();
    const qint64 pagamento = Quitacoes::gravarPagamento(autor, tipo, conta, 0, q.value(1).toLongLong(), total, hoje);
    if (modalidade == 2) {
        const auto cartao = dadosDaParcela(d.cartoes, numero, QStringLiteral("Os dados do cartão"));
        if (!cartao)
            throw ErroRequisicao(400, QStringLiteral("Favor informar os dados do cartão da parcela nº %1.").arg(numero));
        for (int i = 0; i < cartao->quantidade(); ++i)
            CartoesServidor::gravar(autor, tipo, pagamento, total, empresa, *cartao, i);
    } else if (modalidade == 1) {
        const auto cheque = dadosDaParcela(d.cheques, numero, QStringLiteral("Os dados do cheque"));
        if (!cheque)
            throw ErroRequisicao(400, QStringLiteral("Favor informar os dados do cheque da parcela nº %1.").arg(numero));
        for (int i = 0; i < cheque->quantidade(); ++i)
            Quitacoes::gravarCheque(autor, *cheque, i, pagamento);
    }
    Quitacoes::quitar(autor, tipo, conta, hoje, {}, {}, total, false, 0, 0);
}

// What a one-go posting wrote: its author, kind and company, the condition
// document and the accounts in installment order.
struct Lancado
{
    Sessao autor;
    int tipo;
    qint64 empresa, condicaoDocumento;
    QList<qint64> contas;
};

// The document (written when sent), its condition document and an open
// account per installment, the document marked as posted. A settled
// posting of an origin nobody registered also needs the settle right.
Lancado lancar(const Sessao &sessao, qint64 origem, const DocumentoUmaVez &d, bool quitar)
{
    const Linhas condicao(d.condicao, QStringLiteral("A condição de pagamento"));
    const Linhas parcelas(d.parcelas, QStringLiteral("As parcelas"));
    if (condicao.quantidade() != 1 || parcelas.quantidade() == 0)
        throw ErroRequisicao(400, QStringLiteral("Informe a condição de pagamento do documento e as suas parcelas."));
    const int tipo = tipoConta(condicao.inteiro(0, "NTIPO_CONDICAO"));
    if (OrigensDocumento::procurar(origem)) {
        Autorizacao::exigir(sessao, direitoDaOrigem(origem, tipo, "CADASTRAR"),
                            quitar ? QStringLiteral("lançar e quitar o documento") : QStringLiteral("lançar o documento"));
    } else {
        Autorizacao::exigir(sessao, direitoDoTipo(tipo, "CADASTRAR"), QStringLiteral("lançar a conta"));
        if (quitar)
            Autorizacao::exigir(sessao, direitoDoTipo(tipo, "QUITAR"), QStringLiteral("quitar a conta"));
    }
    const Sessao autor = autorDosLancamentos(sessao, origem);
    qint64 documento = d.chave;
    OrigensDocumento::DadosContas dados{d.entidade, d.empresa, d.grupo};
    if (!semDados(d.documento)) {
        documento = gravarDocumento(sessao, origem, d.documento);
        dados = dadosContasDoDocumento(origem, documento, d.documento);
    }
    if (documento != 0 && contarContas(tipo, origem, documento) > 0)
        throw ErroRequisicao(409, QStringLiteral("O documento %1 já foi lançado no financeiro.").arg(documento));
    const qint64 condicaoDocumento = gravarCondicao(autor, tipo, condicao, parcelas);
    const QList<qint64> contas = lancarParcelas(autor, {tipo, origem, documento, condicaoDocumento, dados.entidade,
                                                        dados.grupo, 0, dados.empresa, QDate::currentDate()});
    if (documento != 0)
        OrigensDocumento::marcarLancado(origem, documento, true);
    return {autor, tipo, dados.empresa, condicaoDocumento, contas};
}

// InserirLancarEQuitarDocumentos(origin, documents...): per document, its
// row (when sent), its condition document, an account per installment and
// the settlement of each, the document bound and marked as posted; all the
// documents in one transaction, so a refusal of any writes nothing.
QByteArray inserirLancarEQuitarDocumentos(const Chamada &c)
{
    const qint64 origem = c.inteiro(0);
    const QList<DocumentoUmaVez> documentos = documentosDaChamada(c);
    if (documentos.isEmpty())
        throw ErroRequisicao(400, QStringLiteral("Nenhum documento foi informado."));
    BancoDados::Transacao transacao;
    for (const DocumentoUmaVez &d : documentos)
        lancarEQuitarDocumento(c.sessao(), origem, d);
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
        metodo(classeMetodos, "InserirLancarEQuitarDocumentos", Post, inserirLancarEQuitarDocumentos,
               todosOsDireitos("CADASTRAR")),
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

qint64 lancarEQuitarDocumento(const Sessao &sessao, qint64 origem, const DocumentoUmaVez &d)
{
    const Lancado l = lancar(sessao, origem, d, true);
    for (int i = 0; i < l.contas.size(); ++i)
        quitarParcela(l.autor, l.tipo, l.contas[i], i + 1, d, l.empresa);
    return l.condicaoDocumento;
}

qint64 lancarDocumentoEmAberto(const Sessao &sessao, qint64 origem, const DocumentoUmaVez &d)
{
    return lancar(sessao, origem, d, false).condicaoDocumento;
}

bool lancarCondicaoDocumento(const Sessao &sessao, const LancamentoCondicao &l)
{
    if (tipoDaCondicaoDocumento(l.condicaoDocumento) != l.tipo)
        throw ErroRequisicao(400, QStringLiteral("A condição de pagamento do documento não é do tipo da conta."));
    return lancarCondicao(sessao, {l.tipo, l.origem, l.documento, l.condicaoDocumento, l.entidade, l.grupo, 0, l.empresa,
                                   l.data});
}

bool desfazerLancamento(const Sessao &sessao, qint64 origem, qint64 chave, int tipo)
{
    BancoDados &banco = BancoDados::instancia();
    const auto dados = OrigensDocumento::procurar(origem);
    qint64 documento = chave;
    QString contas = QStringLiteral("NTIPODOCORIGEM = :ORIGEM AND NDOCORIGEM = :DOCUMENTO");
    QVariantMap valores = parametros({{"ORIGEM", origem}, {"DOCUMENTO", documento}});
    if (dados && dados->desfeitoPorConta) {
        documento = documentoDaConta(tipo, origem, chave, *dados);
        contas = QStringLiteral("CHAVE = :CONTA");
        valores = parametros({{"CONTA", chave}});
    }
    QSqlQuery q = banco.executar(QStringLiteral("SELECT CHAVE, NPARCELA, COALESCE(NSTATUS, 1) FROM %1 WHERE %2 ORDER BY CHAVE")
                                     .arg(tabelaConta(tipo), contas),
                                 valores);
    QList<qint64> chaves;
    while (q.next()) {
        if (q.value(2).toLongLong() != 1)
            throw ErroRequisicao(409, QStringLiteral("A parcela %1 do lançamento já foi quitada ou renegociada. "
                                                     "Desfaça o pagamento antes de desfazer o lançamento.")
                                          .arg(q.value(1).toLongLong()));
        chaves.append(q.value(0).toLongLong());
    }
    if (chaves.isEmpty())
        return false;
    const Tabela &tabela = Esquema::instancia().tabelaExigida(tabelaConta(tipo));
    const Sessao autor = autorDosLancamentos(sessao, origem);
    for (qint64 conta : std::as_const(chaves))
        Gravacao::excluirNaTransacao(autor, tabela, conta);
    if (!dados || !dados->desfeitoPorConta || contarContas(tipo, origem, documento) == 0)
        OrigensDocumento::marcarLancado(origem, documento, false);
    return true;
}

std::optional<DocumentoUmaVez> pagamentoRegistrado(qint64 origem, qint64 documento, const Dinheiro &valor,
                                                   const QString &doDocumento)
{
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT MDADOS FROM TPAGAMENTOS_DOC_PRE WHERE NTIPO_DOCUMENTO = :ORIGEM AND NDOCUMENTO = :DOCUMENTO "
                       "ORDER BY CHAVE DESC"),
        parametros({{"ORIGEM", origem}, {"DOCUMENTO", documento}}));
    if (!q.next())
        return std::nullopt;
    const std::optional<RespostaPagamento> pagamento = RespostaPagamento::ler(q.value(0).toString().toUtf8(), nullptr);
    if (!pagamento || pagamento->condicao.linhas.size() != 1 || pagamento->parcelas.linhas.isEmpty())
        return std::nullopt;
    DocumentoUmaVez d;
    d.condicao = pagamento->condicao.escrever();
    d.parcelas = pagamento->parcelas.escrever();
    const Linhas parcelas(d.parcelas, QStringLiteral("As parcelas"));
    Dinheiro soma;
    for (int i = 0; i < parcelas.quantidade(); ++i)
        soma += parcelas.dinheiro(i, "NVALOR");
    if (soma != valor)
        throw ErroRequisicao(409, QStringLiteral("As parcelas da condição de pagamento %1 somam %2, mas o valor %1 é %3. "
                                                 "Refaça a condição de pagamento.")
                                      .arg(doDocumento, soma.formatado(), valor.formatado()));
    d.cartoes = copias(RespostaPagamento::dadosPorParcela(pagamento->cartoes));
    d.cheques = copias(RespostaPagamento::dadosPorParcela(pagamento->cheques));
    return d;
}

} // namespace ContasServidor
