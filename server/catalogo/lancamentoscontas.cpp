/*
 * Turns requests of the finance module into stored accounts, payment conditions and cost-centre
 * apportionments. The catalogue entry at the end publishes the write methods and one calculated
 * query. A write method reads its arguments by position, requires the right of the account kind
 * where one applies, validates rows through Linhas and builds Delta records that Gravacao inserts
 * or updates. Those calls have to sit between the creation of a Transacao and its confirmar(), so
 * an exception thrown on the way leaves the work unconfirmed. No state is kept between calls
 * beyond the database.
 */
#include "areacatalogo.h"
#include "autorizacao.h"
#include "bancodados.h"
#include "conjuntodados.h"
#include "dinheirobanco.h"
#include "errorequisicao.h"
#include "escritorconjuntodados.h"
#include "contasservidor.h"
#include "financeiro.h"
#include "gravacao.h"
#include "jsonbruto.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QMap>

#include <algorithm>

// The writes of the account forms that touch several rows at once: an
// account split into installments, the installments of a payment-condition
// document, the clone of a condition's line and an account's cost-centre
// apportionment. Each runs in one transaction: all its rows or none.

using namespace Declarar;

namespace {

using DireitosFinanceiro::permissao;
using namespace ContasServidor;

// lancamentosdocumentos.cpp declares its methods under this same class name, so a method name
// added here must not repeat one declared there.
const char *const classeMetodos = "TdmServerFinanceiro";

// Reads argument i as a date, trying ISO first and day/month/year second. Only the first 10
// characters count, so "2024-03-05T10:30" gives 5 March 2024, and "05/03/2024" gives the same day.
// Empty or unreadable text is answered with 400, never with an invalid date, so callers can use
// the result unchecked.
QDate dataDoArgumento(const Chamada &c, int i)
{
    const QString t = c.texto(i).trimmed();
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
    // The message quotes at most 40 characters of the argument, so an overlong text is not echoed
    // whole.
    if (!d.isValid())
        throw ErroRequisicao(400, QStringLiteral("A data \"%1\" é inválida.").arg(t.left(40)));
    return d;
}

// One installment's amounts, checked as the installments form checks them.
struct ValoresParcela
{
    // The total is derived, never read from the request: valor 100, juros 2, desconto 5,
    // acrescimos 1 and retencao 3 give 100 + 2 - 5 + 1 - 3 = 95.
    Dinheiro valor, juros, desconto, acrescimos, retencao;
    Dinheiro total() const { return valor + juros - desconto + acrescimos - retencao; }
};

// Row i is an index into the rows as they were sent, not an installment number; NPARCELA serves
// only to name the installment in the messages. Both callers run this inside their open
// transaction, so a refusal at the third installment also discards the first two. After it
// returns, the due date and the payment type of the row can be used without further checks.
ValoresParcela lerParcela(const Linhas &linhas, int i)
{
    const qint64 numero = linhas.inteiro(i, "NPARCELA");
    ValoresParcela v{linhas.dinheiro(i, "NVALOR"), linhas.dinheiro(i, "NJUROS"), linhas.dinheiro(i, "NDESCONTO"),
                     linhas.dinheiro(i, "NACRESCIMOS"), linhas.dinheiro(i, "NRETENCAO_IMPOSTOS")};
    // A default Dinheiro is zero, so this refuses zero and negative amounts alike.
    if (v.valor <= Dinheiro())
        throw ErroRequisicao(400, QStringLiteral("O valor da parcela %1 não pode ser igual ou menor que zero.").arg(numero));
    if (!linhas.data(i, "DATA_VENCIMENTO").isValid())
        throw ErroRequisicao(400, QStringLiteral("A data de vencimento da parcela %1 é inválida.").arg(numero));
    if (linhas.inteiro(i, "NCHTIPO_PAGAMENTO") <= 0)
        throw ErroRequisicao(400, QStringLiteral("Favor informar o tipo de pagamento da parcela nº %1.").arg(numero));
    return v;
}

// One open account per installment row, each with its row's amounts; the
// keys answered in installment order.
QByteArray lancarNovaContaComParcelas(const Chamada &c)
{
    const qint64 empresa = c.chave(0);
    const int tipo = tipoConta(c.inteiro(1));
    // The right declared for the method accepts either kind of account. The kind is known only
    // once the argument is read, so the check is narrowed here: someone who may only register
    // receivables cannot post a payable.
    Autorizacao::exigir(c.sessao(), direitoDoTipo(tipo, "CADASTRAR"), QStringLiteral("lançar novas contas"));
    const qint64 origem = c.inteiro(2);
    const qint64 documento = c.inteiro(3);
    const qint64 entidade = c.chave(4);
    const QString descricao = c.texto(5);
    // This date must be valid even when the next flag is set and each installment takes its
    // competence from its own due date instead.
    const QDate competencia = dataDoArgumento(c, 6);
    const bool competenciaMesAnterior = c.logico(7);
    const bool boletoEmMaos = c.logico(8);
    const qint64 grupo = c.chave(9);
    const qint64 contaBancaria = c.chave(10);
    const QString observacao = c.texto(11);
    const qint64 condicao = c.chave(12);
    const Linhas parcelas(c.json(13), QStringLiteral("As parcelas"));
    if (parcelas.quantidade() == 0)
        throw ErroRequisicao(400, QStringLiteral("Nenhuma parcela foi informada."));

    // Taken once, before the loop, so that all the installments of one posting carry the same
    // registration time.
    const QDateTime agora = QDateTime::currentDateTime();
    QJsonArray chaves;
    BancoDados::Transacao transacao;
    // ordenadas yields row indexes sorted by NPARCELA, so rows sent as 3, 1, 2 are inserted as 1,
    // 2, 3 and the answered keys follow that order.
    for (int i : parcelas.ordenadas("NPARCELA")) {
        const ValoresParcela v = lerParcela(parcelas, i);
        const QDate vencimento = parcelas.data(i, "DATA_VENCIMENTO");
        // The account starts with nothing paid and NSTATUS 1, the only status that
        // desfazerLancamento accepts when it undoes a posting. NQTDPARCELA is the number of rows
        // sent, not the highest NPARCELA. With competenciaMesAnterior the competence is the due
        // date less one month, and addMonths stays within the shorter month: a due date of 31
        // March gives the last day of February.
        const Delta conta{
            classeConta(tipo),
            {{campoTexto("TDESCRICAO"), tdpString, 0, descricao}, dinheiroCampo("NVALOR", v.valor),
             dinheiroCampo("NJUROS", v.juros), dinheiroCampo("NDESCONTO", v.desconto),
             dinheiroCampo("NACRESCIMOS", v.acrescimos), dinheiroCampo("NRETENCAO_IMPOSTOS", v.retencao),
             dinheiroCampo("NVALORTOTAL", v.total()), dinheiroCampo("NVALORPAGO", Dinheiro()),
             inteiroCampo("NSTATUS", 1), {campoTexto("DTCADASTRO"), tdpDateTime, 0, agora},
             {campoTexto("DTVENCIMENTO"), tdpDate, 0, vencimento},
             {campoTexto("DTCOMPETENCIA"), tdpDate, 0, competenciaMesAnterior ? vencimento.addMonths(-1) : competencia},
             inteiroCampo("NPARCELA", parcelas.inteiro(i, "NPARCELA")), inteiroCampo("NQTDPARCELA", parcelas.quantidade()),
             inteiroOuNulo("NGRUPOCONTA", grupo), inteiroOuNulo("NTIPOCOBRANCA", parcelas.inteiro(i, "NCHTIPO_PAGAMENTO")),
             inteiroOuNulo("NCONTABANCARIA", contaBancaria), inteiroCampo("NTIPODOCORIGEM", origem),
             inteiroCampo("NDOCORIGEM", documento), inteiroOuNulo("NCHENTIDADE", entidade),
             inteiroOuNulo("NCHEMPRESA", empresa), {campoTexto("MOBSERVACAO"), tdpMemo, 0, observacao},
             logicoCampo("LBOLETOEMMAOS", boletoEmMaos), inteiroOuNulo("NCHCONDICAO_PAGAMENTO", condicao)}};
        chaves.append(Gravacao::inserirNaTransacao(c.sessao(), conta));
    }
    transacao.confirmar();
    // A list answer is the answer array itself.
    return QJsonDocument(chaves).toJson(QJsonDocument::Compact);
}

// Runs a query and collects its first column as keys, in whatever order the SQL asks for. The
// result is read to the end before returning, so callers can delete or update those same rows
// while walking the list.
QList<qint64> chavesDe(const QString &sql, const QVariantMap &valores)
{
    QSqlQuery q = BancoDados::instancia().executar(sql, valores);
    QList<qint64> chaves;
    while (q.next())
        chaves.append(q.value(0).toLongLong());
    return chaves;
}

// Writes the condition document and its installments: a regenerated list
// replaces every stored row; otherwise rows are updated by CHAVE and new
// ones (CHAVE 0) added. A document of another module (not 0) is bound to it.
QByteArray lancarCondicaoPagtoDocumento(const Chamada &c)
{
    // Zero asks for a new document. The variable is then replaced by the inserted key, which the
    // installments, the binding and the answer all use, so the document has to be written before
    // any of them.
    qint64 chave = c.chave(0);
    const qint64 origem = c.inteiro(1);
    const qint64 documento = c.inteiro(2);
    const bool regeradas = c.logico(3);
    // The views point into this text: it must outlive them.
    const QByteArray dadosDocumento = c.json(4);
    const QList<QByteArrayView> conjuntos = JsonBruto::elementos(dadosDocumento);
    // The argument is an array of exactly two data sets, the condition first and the installments
    // second; the position is what tells them apart.
    if (conjuntos.size() != 2)
        throw ErroRequisicao(400, QStringLiteral("Informe a condição de pagamento do documento e as suas parcelas."));
    const Linhas condicao(conjuntos[0], QStringLiteral("Os dados da condição de pagamento"));
    const Linhas parcelas(conjuntos[1], QStringLiteral("As parcelas"));
    if (condicao.quantidade() != 1)
        throw ErroRequisicao(400, QStringLiteral("Informe a condição de pagamento do documento."));
    // The kind comes from the condition row and not from an argument of its own, so the data must
    // be parsed before the right can be checked.
    const int tipo = tipoConta(condicao.inteiro(0, "TIPO_CONDICAO"));
    Autorizacao::exigir(c.sessao(), direitoDoTipo(tipo, "CADASTRAR"),
                        QStringLiteral("lançar a condição de pagamento de um documento"));

    const QString classeDocumento = QStringLiteral("TBD_CondicaoPagamentoDocumento");
    const QString classeParcela = QStringLiteral("TBD_ParcelasCondicaoPagamentoDoc");
    BancoDados::Transacao transacao;
    // The document's amounts are stored as sent, while each installment's total is recomputed by
    // ValoresParcela::total(). NQTD_PARCELAS is the count of rows in this request.
    const Delta dados{classeDocumento,
                      {inteiroOuNulo("NCHCONDICAO_PAGAMENTO", condicao.inteiro(0, "CONDICAO_PAGAMENTO")),
                       logicoCampo("LAVISTA", condicao.inteiro(0, "AVISTA") != 0), inteiroCampo("NTIPO_CONDICAO", tipo),
                       inteiroCampo("NQTD_PARCELAS", parcelas.quantidade()),
                       dinheiroCampo("NVALOR", condicao.dinheiro(0, "VALOR")),
                       dinheiroCampo("NJUROS", condicao.dinheiro(0, "JUROS")),
                       dinheiroCampo("NACRESCIMOS", condicao.dinheiro(0, "ACRESCIMOS")),
                       dinheiroCampo("NDESCONTO", condicao.dinheiro(0, "DESCONTO")),
                       dinheiroCampo("NVALORTOTAL", condicao.dinheiro(0, "VALORTOTAL"))}};
    if (chave == 0)
        chave = Gravacao::inserirNaTransacao(c.sessao(), dados);
    else
        Gravacao::atualizarNaTransacao(c.sessao(), chave, dados);

    // Keys of the installments this document already has. They tell which rows an update may
    // touch; for a document just inserted the list is empty, so a row that brings a CHAVE is
    // refused unless the list was regenerated.
    const QList<qint64> guardadas =
        chavesDe(QStringLiteral("SELECT CHAVE FROM TPARCELAS_COND_PAGAMENTO_DOC WHERE NCHCOND_PAGAMENTO_DOC = :DOC"),
                 {{QStringLiteral("DOC"), chave}});
    const Tabela &tabelaParcelas = Esquema::instancia().tabelaExigida(u"TPARCELAS_COND_PAGAMENTO_DOC");
    // The old rows go before the new ones are inserted. Their keys remain in guardadas, which does
    // no harm because the loop below never looks there when regeradas is set.
    if (regeradas) {
        for (qint64 guardada : guardadas)
            Gravacao::excluirNaTransacao(c.sessao(), tabelaParcelas, guardada);
    }
    for (int i : parcelas.ordenadas("NPARCELA")) {
        const ValoresParcela v = lerParcela(parcelas, i);
        const Delta parcela{classeParcela,
                            {inteiroCampo("NCHCOND_PAGAMENTO_DOC", chave),
                             inteiroCampo("NPARCELA", parcelas.inteiro(i, "NPARCELA")), dinheiroCampo("NVALOR", v.valor),
                             dinheiroCampo("NJUROS", v.juros), dinheiroCampo("NDESCONTO", v.desconto),
                             dinheiroCampo("NACRESCIMOS", v.acrescimos), dinheiroCampo("NVALORTOTAL", v.total()),
                             {campoTexto("DDATA_VENCIMENTO"), tdpDate, 0, parcelas.data(i, "DATA_VENCIMENTO")},
                             inteiroOuNulo("NCHTIPO_PAGAMENTO", parcelas.inteiro(i, "NCHTIPO_PAGAMENTO"))}};
        const qint64 chaveParcela = parcelas.inteiro(i, "CHAVE");
        // The order of the tests matters: a regenerated row may still carry the CHAVE of a row
        // deleted above, and must be inserted, not updated. Otherwise, with 11 and 12 stored and
        // rows 11 and 0 sent, 11 is updated, 0 is inserted and 12 stays as it was. A row with
        // CHAVE 15 is refused, which keeps a request from changing another document's
        // installments.
        if (regeradas || chaveParcela == 0)
            Gravacao::inserirNaTransacao(c.sessao(), parcela);
        else if (guardadas.contains(chaveParcela))
            Gravacao::atualizarNaTransacao(c.sessao(), chaveParcela, parcela);
        else
            throw ErroRequisicao(400, QStringLiteral("A parcela %1 não pertence à condição de pagamento %2.")
                                          .arg(chaveParcela)
                                          .arg(chave));
    }

    if (documento != 0) {
        // ORDER BY makes the choice repeatable: if several bindings exist for the document, the
        // one with the lowest key is updated. Binding again therefore redirects that row to the
        // new condition and adds no second one.
        const QList<qint64> vinculos = chavesDe(
            QStringLiteral("SELECT CHAVE FROM TVINCULOS_COND_PAGAMENTO_DOC WHERE NTIPO_DOCUMENTO = :ORIGEM "
                           "AND NDOCUMENTO = :DOCUMENTO ORDER BY CHAVE"),
            {{QStringLiteral("ORIGEM"), origem}, {QStringLiteral("DOCUMENTO"), documento}});
        const Delta vinculo{QStringLiteral("TBD_VinculoDocumentosCondicaoPagamentoDoc"),
                            {inteiroCampo("NTIPO_DOCUMENTO", origem), inteiroCampo("NDOCUMENTO", documento),
                             inteiroCampo("NCHCOND_PAGAMENTO_DOC", chave)}};
        if (vinculos.isEmpty())
            Gravacao::inserirNaTransacao(c.sessao(), vinculo);
        else
            Gravacao::atualizarNaTransacao(c.sessao(), vinculos.first(), vinculo);
    }
    transacao.confirmar();
    return MetodosServidor::resposta(chave);
}

// Copies a condition's line and the payment types it accepts, as many
// times as asked; copies and their types take ascending keys in order.
QByteArray clonarParcelaCondicaoPgto(const Chamada &c)
{
    // Unlike the other writes here, this method has no right check of its own and depends on the
    // one given in its declaration. The source line and its payment types are read in full before
    // the transaction opens, so the copies come from one reading of them.
    const qint64 linha = c.chave(0);
    const qint64 copias = c.inteiro(1);
    // Bounds the inserts of one request, since each copy also writes a row for every payment type
    // of the line.
    if (copias < 1 || copias > 360)
        throw ErroRequisicao(400, QStringLiteral("A quantidade de parcelas a ser clonada deve estar entre 1 e 360."));
    BancoDados &banco = BancoDados::instancia();
    QSqlQuery q = banco.executar(QStringLiteral("SELECT NCHCONDICAO_PAGAMENTO, NTIPO_VENCIMENTO, NVENCIMENTO "
                                                "FROM TPARCELAS_CONDICOES_PAGAMENTO WHERE CHAVE = :CHAVE"),
                                 {{QStringLiteral("CHAVE"), linha}});
    if (!q.next())
        throw ErroRequisicao(404, QStringLiteral("A parcela %1 da condição de pagamento não existe.").arg(linha));
    const qint64 condicao = q.value(0).toLongLong();
    const qint64 regra = q.value(1).toLongLong();
    const qint64 numero = q.value(2).toLongLong();
    QSqlQuery t = banco.executar(QStringLiteral("SELECT NCHTIPO_PAGAMENTO, COALESCE(LPADRAO, 0) FROM TTIPOS_PAGAMENTO_CONDICAO "
                                                "WHERE NCHPARCELA_CONDICAO_PAGAMENTO = :LINHA ORDER BY CHAVE"),
                                 {{QStringLiteral("LINHA"), linha}});
    // Kept in memory because the list is walked again for every copy, whereas the query is read
    // only once. A null LPADRAO counts as false.
    QList<QPair<qint64, bool>> tipos;
    while (t.next())
        tipos.append({t.value(0).toLongLong(), t.value(1).toLongLong() != 0});

    QJsonArray novas;
    BancoDados::Transacao transacao;
    for (qint64 i = 0; i < copias; ++i) {
        // The line goes in before its payment types because they refer to its new key. Two copies
        // of a line with three types write 2 lines and 6 type rows.
        const qint64 copia = Gravacao::inserirNaTransacao(
            c.sessao(), Delta{QStringLiteral("TBD_ParcelasCondicoesPagamento"),
                              {inteiroCampo("NCHCONDICAO_PAGAMENTO", condicao), inteiroCampo("NTIPO_VENCIMENTO", regra),
                               inteiroCampo("NVENCIMENTO", numero)}});
        for (const auto &[tipo, padrao] : std::as_const(tipos))
            Gravacao::inserirNaTransacao(c.sessao(), Delta{QStringLiteral("TBD_TiposPagamentoCondicao"),
                                                           {inteiroCampo("NCHPARCELA_CONDICAO_PAGAMENTO", copia),
                                                            inteiroCampo("NCHTIPO_PAGAMENTO", tipo),
                                                            logicoCampo("LPADRAO", padrao)}});
        // Only the keys of the copied lines are answered, not those of their payment types.
        novas.append(copia);
    }
    transacao.confirmar();
    return MetodosServidor::resposta(novas);
}

// An account's apportionment as the dialog leaves it: the stored rows it
// removed go, the rows it keeps are written (CHAVE_RATEIO 0 is new), all in
// one transaction, so a failure keeps the previous apportionment whole.
// The percentages must add up to exactly 100 (decimal, so 10,1 + 89,9 is).
QByteArray gravarRateioCentroCusto(const Chamada &c)
{
    const int tipo = tipoConta(c.inteiro(0));
    const qint64 conta = c.chave(1);
    Autorizacao::exigir(c.sessao(), direitoDoTipo(tipo, "ALTERAR"), QStringLiteral("alterar o rateio da conta"));
    const Linhas linhas(c.json(2), QStringLiteral("Os rateios"));
    QList<qint64> removidas;
    // Held in a variable because the loop walks views into this text; a temporary inside the loop
    // header would be gone before the first element was read.
    const QByteArray textoRemovidas = c.json(3);
    for (const QByteArrayView elemento : JsonBruto::elementos(textoRemovidas)) {
        bool ok = false;
        // An element has to be a bare positive integer: 12 passes, while a quoted "12", 0 or 1.5
        // is refused.
        const qint64 chave = elemento.toByteArray().trimmed().toLongLong(&ok);
        if (!ok || chave <= 0)
            throw ErroRequisicao(400, QStringLiteral("A lista de rateios excluídos não é uma lista de códigos."));
        removidas.append(chave);
    }
    BancoDados &banco = BancoDados::instancia();
    // The account is looked up in the table of its kind, so a receivable's key sent with the
    // payable kind is not accepted merely because the key exists elsewhere.
    if (!banco.existe(tabelaConta(tipo), conta))
        throw ErroRequisicao(404, QStringLiteral("Conta não localizada."));
    // The stored rows and their percentages: those the dialog neither
    // removes nor sends stay, and count in the sum.
    QMap<qint64, Dinheiro> guardadas;
    // Maps each stored row's key to its percentage, restricted to this account and kind. The map
    // first proves that a key belongs to the account, and is then reduced to the rows the request
    // does not mention. A null percentage counts as zero.
    QSqlQuery q = banco.executar(QStringLiteral("SELECT CHAVE, NPERCENTUAL_RATEIO FROM TCENTROCUSTO_CONTA "
                                                "WHERE NTIPOCONTA = :TIPO AND NCHCONTA = :CONTA"),
                                 {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("CONTA"), conta}});
    while (q.next())
        guardadas.insert(q.value(0).toLongLong(), DinheiroBanco::doBanco(q.value(1), banco.ehSqlite()).value_or(Dinheiro()));
    // Only centres of the account's own kind may receive a share.
    const QList<qint64> centros = chavesDe(QStringLiteral("SELECT CHAVE FROM TCENTROCUSTO WHERE NTIPO = :TIPO"),
                                           {{QStringLiteral("TIPO"), tipo}});
    // Adds what the apportionment will hold after the write. With rows 7 (60), 8 (25) and 9 (15)
    // stored, a request that removes 8 and sends one new row of 25 gives 25, plus 60 and 15 from
    // the untouched rows, which is 100.
    Dinheiro soma;
    for (int i = 0; i < linhas.quantidade(); ++i) {
        const Dinheiro percentual = linhas.dinheiro(i, "PERCENTUAL");
        if (percentual <= Dinheiro())
            throw ErroRequisicao(400, QStringLiteral("Favor informar um percentual maior que 0 (zero)."));
        if (!centros.contains(linhas.inteiro(i, "CHAVE_CC")))
            throw ErroRequisicao(400, QStringLiteral("O centro de custo %1 não é do tipo da conta.")
                                          .arg(linhas.inteiro(i, "CHAVE_CC")));
        const qint64 chave = linhas.inteiro(i, "CHAVE_RATEIO");
        // This test needs guardadas still complete, so it must run before the loops below take
        // keys out. It also refuses a row that is both sent and removed.
        if (chave != 0 && (!guardadas.contains(chave) || removidas.contains(chave)))
            throw ErroRequisicao(400, QStringLiteral("O rateio %1 não pertence à conta %2.").arg(chave).arg(conta));
        soma += percentual;
    }
    // Each key leaves the map as it is checked, so a key listed twice is refused at its second
    // appearance.
    for (qint64 chave : std::as_const(removidas)) {
        if (!guardadas.contains(chave))
            throw ErroRequisicao(400, QStringLiteral("O rateio %1 não pertence à conta %2.").arg(chave).arg(conta));
        guardadas.remove(chave);
    }
    // Rows sent with a key are already in soma at their new percentage; dropping them here keeps
    // the old one from being counted too. Key 0 of a new row matches nothing.
    for (int i = 0; i < linhas.quantidade(); ++i)
        guardadas.remove(linhas.inteiro(i, "CHAVE_RATEIO"));
    for (const Dinheiro &percentual : std::as_const(guardadas))
        soma += percentual;
    // The comparison is exact, with no tolerance: three shares of 33.33 make 99.99 and are
    // refused. Removing every row without sending others gives 0 and is refused as well.
    if (soma != Dinheiro::deReais(100))
        throw ErroRequisicao(400, QStringLiteral("A soma dos percentuais do rateio entre os centros de custo deve ser "
                                                 "igual a 100%."));

    const Tabela &tabela = Esquema::instancia().tabelaExigida(u"TCENTROCUSTO_CONTA");
    // Every check of the request's rows is done by now, so a refused apportionment never reaches a
    // write.
    BancoDados::Transacao transacao;
    for (qint64 chave : std::as_const(removidas))
        Gravacao::excluirNaTransacao(c.sessao(), tabela, chave);
    for (int i = 0; i < linhas.quantidade(); ++i) {
        const Delta rateio{QStringLiteral("TBD_RateioCentroCustoConta"),
                           {inteiroCampo("NCHCENTROCUSTO", linhas.inteiro(i, "CHAVE_CC")), inteiroCampo("NTIPOCONTA", tipo),
                            inteiroCampo("NCHCONTA", conta),
                            dinheiroCampo("NPERCENTUAL_RATEIO", linhas.dinheiro(i, "PERCENTUAL"))}};
        // A non-zero key was confirmed above as a stored row of this account, so the update cannot
        // move a share over from another one.
        const qint64 chave = linhas.inteiro(i, "CHAVE_RATEIO");
        if (chave == 0)
            Gravacao::inserirNaTransacao(c.sessao(), rateio);
        else
            Gravacao::atualizarNaTransacao(c.sessao(), chave, rateio);
    }
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// An account's apportionment with each centre's share of VALORTOTAL:
// percentage × total / 100, computed on the exact decimals.
QByteArray rateioDaConta(const Sessao &, const QVariantMap &valores)
{
    const Dinheiro total = Dinheiro::deValor(valores.value(QStringLiteral("VALORTOTAL"))).value_or(Dinheiro());
    const bool sqlite = BancoDados::instancia().ehSqlite();
    // A centre without a code has no prefix: joining a null with ' - ' gives null, which COALESCE
    // turns into empty text. Code 10 and description Vendas give "10 - Vendas", and without the
    // code just "Vendas".
    QSqlQuery q = BancoDados::instancia().executar(
        QStringLiteral("SELECT R.CHAVE, R.NCHCENTROCUSTO, COALESCE(CC.TCODIGO || ' - ', '') || CC.TDESCRICAO, "
                       "R.NPERCENTUAL_RATEIO FROM TCENTROCUSTO_CONTA R JOIN TCENTROCUSTO CC ON CC.CHAVE = R.NCHCENTROCUSTO "
                       "WHERE R.NTIPOCONTA = :TIPO AND R.NCHCONTA = :CONTA ORDER BY R.CHAVE"),
        {{QStringLiteral("TIPO"), valores.value(QStringLiteral("TIPO")).toLongLong()},
         {QStringLiteral("CONTA"), valores.value(QStringLiteral("CONTA")).toLongLong()}});
    EscritorConjuntoDados e;
    // Values are added by position, so the order of these fields must match the order of the calls
    // in the loop below.
    e.adicionarCampo(QStringLiteral("CHAVE"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("NCHCENTROCUSTO"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("DESCRICAO_CC"), tdpString, 140);
    e.adicionarCampo(QStringLiteral("NPERCENTUAL_RATEIO"), tdpExtended, 0);
    e.adicionarCampo(QStringLiteral("CC"), tdpString, 140);
    e.adicionarCampo(QStringLiteral("VALOR_RATEIO"), tdpExtended, 0);
    while (q.next()) {
        const Dinheiro percentual = DinheiroBanco::doBanco(q.value(3), sqlite).value_or(Dinheiro());
        e.novaLinha();
        e.adicionarInteiro(q.value(0).toLongLong());
        e.adicionarInteiro(q.value(1).toLongLong());
        e.adicionarValor(q.value(2).toString());
        e.adicionarDinheiro(percentual);
        // The same description goes out a second time, under the field CC.
        e.adicionarValor(q.value(2).toString());
        // A share of 25 on a total of 80 gives 80 × 25 / 100 = 20.
        e.adicionarDinheiro(total.percentual(percentual, Arredondamento::MeioParaPar));
    }
    return e.finalizar();
}

// Builds the catalogue entry of this area. The rights for posting and apportioning are unions over
// both kinds of account, because the kind is inside the request; the methods narrow them with
// exigir, so a new method for both kinds needs that inner check as well.
AreaCatalogo declararLancamentosContas()
{
    AreaCatalogo a;
    const Direito cadastrar = permissao("LCONTASREC_CADASTRAR") | permissao("LCONTASPAG_CADASTRAR");
    const Direito alterar = permissao("LCONTASREC_ALTERAR") | permissao("LCONTASPAG_ALTERAR");
    using MetodosServidor::Get;
    using MetodosServidor::Post;
    a.metodos = {
        metodo(classeMetodos, "LancarNovaContaComParcelas", Post, lancarNovaContaComParcelas, cadastrar),
        metodo(classeMetodos, "LancarCondicaoPagtoDocumento", Post, lancarCondicaoPagtoDocumento, cadastrar),
        metodo(classeMetodos, "ClonarParcelaCondicaoPgto", Get, clonarParcelaCondicaoPgto, permissao("LCOND_PGTO_ALTERAR")),
        metodo(classeMetodos, "GravarRateioCentroCusto", Post, gravarRateioCentroCusto, alterar),
    };
    // The query is computed by rateioDaConta, so its columns are the ones that function writes.
    // Holders of the account, settlement or cost-centre rights may read it, a wider circle than
    // those who may change the apportionment.
    a.consultas = {calculada("TBD_RateioCentroCustoConta.SQLCCconta", "TCENTROCUSTO_CONTA",
                             Direito::daTabela(Operacao::Ver) | DireitosFinanceiro::contas() | DireitosFinanceiro::quitar()
                                 | permissao("LCENTROCUSTO_ACESSAR"),
                             rateioDaConta)};
    return a;
}

// Constructing this object at program start is what hands the area to the catalogue; nothing else
// in the file refers to declararLancamentosContas.
const AreaCatalogo::Registro registro("lancamentoscontas", declararLancamentosContas);

} // namespace
