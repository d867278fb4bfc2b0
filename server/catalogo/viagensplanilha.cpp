/*
 * Two request handlers open a transaction and hand each trip to one routine, which reads the trip
 * with its sheet, car, driver and fleet entry in a single query, refuses it at the first rule it
 * fails, and only then writes. The writes keep a fixed order: fleet entry, link from the trip to
 * the entry, accounts, then the payment condition on both documents. That routine does not set
 * LCONFERIDA itself; a follower registered for the fleet entry's origin does, finding the trip
 * through the link. The rest is read-only: SQL for the screens and a fee sum computed here from
 * installments. Objects at namespace scope register all this as they are constructed at start-up.
 */
#include "frota.h"

#include "areacatalogo.h"
#include "bancodados.h"
#include "contasservidor.h"
#include "dinheirobanco.h"
#include "dinheiroservidor.h"
#include "errorequisicao.h"
#include "escritorconjuntodados.h"
#include "origensdocumento.h"
#include "respostapagamento.h"
#include "sqlrelatorios.h"

#include <QDateTime>

// The trip sheet's working screen on the server: the lists of the sheet
// form and of the trip form, the searches of a trip by its fleet entry or
// its voucher, and the check of trips. Checking a trip posts it: its fleet
// entry (origin 3, written once and reused by a later check) and one
// receivable per installment of the payment the trip form recorded for it
// (origin 16), all in the request's one transaction. The trip stays checked
// exactly while its fleet entry is posted: the undo of the fleet entry's
// posting returns it to unchecked.

using namespace Declarar;
using namespace SqlRelatorios;
using namespace ContasServidor;

namespace {

// The table whose columns name the rights asked for through permissao.
const char *const frota = "TPERMISSOES_FROTA";
// Both numbers are stored as document types in the payment bindings. The trip list below writes 16
// directly in its SQL, so a change to origemViagem has to be made there too.
constexpr qint64 origemFrota = 3;
constexpr qint64 origemViagem = 16;

// Fixes the table, so that callers name only the column holding the right.
Direito permissao(const char *coluna)
{
    return Direito::permissao(frota, coluna);
}

// A bind map with one entry. The name goes without the colon it has in the SQL text.
QVariantMap parametro(const char *nome, const QVariant &valor)
{
    return {{QString::fromLatin1(nome), valor}};
}

// A time of day kept as a fraction of a day, on the sheet's date; an end
// before the start is on the next day.
QDateTime naData(const QDate &dia, const QVariant &fracao, int diasDepois = 0)
{
    // Works in whole minutes: 0.0625 * 1440 = 90, so 01:30. Rounding matters because a fraction
    // such as 1/3 has no exact double, and cutting it off could lose a minute. A null fraction
    // reads as 0 and gives midnight.
    const qint64 minutos = qRound64(fracao.toDouble() * 1440);
    return QDateTime(dia.addDays(diasDepois), QTime(0, 0)).addSecs(minutos * 60);
}

// Checks and posts one trip inside the caller's transaction.
void conferirLancar(const Sessao &sessao, qint64 viagem)
{
    // Every refusal below is thrown before the first write of this trip. The order of the checks
    // decides which message the user sees when several rules fail at once.
    BancoDados &banco = BancoDados::instancia();
    // The values are read by position from 0 (NHORA_INICIAL) to 22 (the driver's name), so a new
    // column belongs at the end; one put in the middle shifts every index after it. The sheet is
    // an inner join, since its date, company and cash state are needed; entry, car and driver are
    // left joins, so that a trip lacking them still gives a row and gets its own message.
    QSqlQuery q = banco.executar(
        QStringLiteral(
            "SELECT V.NHORA_INICIAL, V.NHORA_FINAL, V.NCHFUNCIONARIO, V.NCHVEICULO, V.NKM_INICIAL, V.NKM_FINAL, "
            "V.TDESTINO, V.NVALOR_PEDAGIO, V.NVALOR, V.NCHFUNCIONARIO_CAPTACAO, V.LCAPTACAO_EXTERNA, "
            "V.LPOSSUI_COMPROVANTE, V.MOBSERVACOES, COALESCE(V.LCONFERIDA, 0), COALESCE(V.LVIAGEM_PERDIDA, 0), "
            "COALESCE(L.CHAVE, 0), COALESCE(L.LLANCADO_FINANCEIRO, 0), P.DDATA_PLANILHA, COALESCE(P.LCAIXA_FECHADO, 0), "
            "P.NCHEMPRESA, F.NCHGRUPOCONTA_RECEITAS, F.NCHMOTIVO_UTILIZACAO_PADRAO, M.TDESCRICAO "
            "FROM TVIAGENS_PLANILHA_VIAGEM V JOIN TPLANILHAS_VIAGENS P ON P.CHAVE = V.NCHPLANILHA_VIAGEM "
            "LEFT JOIN TLANCAMENTO_FROTA L ON L.CHAVE = V.NCHLANCAMENTO_FROTA "
            "LEFT JOIN TFROTA F ON F.CHAVE = V.NCHVEICULO LEFT JOIN TENTIDADES M ON M.CHAVE = V.NCHFUNCIONARIO "
            "WHERE V.CHAVE = :VIAGEM"),
        parametro("VIAGEM", viagem));
    // A trip whose sheet row is missing also ends here, because of the inner join.
    if (!q.next())
        throw ErroRequisicao(404, QStringLiteral("A viagem %1 não existe.").arg(viagem));
    // Column 18 is the sheet's LCAIXA_FECHADO, with null counted as open.
    if (q.value(18).toInt() == 0)
        throw ErroRequisicao(409, QStringLiteral("O caixa da planilha da viagem %1 ainda está aberto. Feche o caixa antes "
                                                 "de conferir a viagem.")
                                      .arg(viagem));
    // The trip's own flag is checked here; the flag of its fleet entry is checked separately
    // further down, as the two sit in different tables.
    if (q.value(13).toInt() != 0)
        throw ErroRequisicao(409, QStringLiteral("A viagem %1 já foi conferida e lançada.").arg(viagem));
    // A lost trip keeps its row and may still hold an amount, but the sheet's revenue sum leaves
    // it out as well.
    if (q.value(14).toInt() != 0)
        throw ErroRequisicao(409, QStringLiteral("A viagem %1 foi perdida: não há o que lançar.").arg(viagem));
    // Tests the trip's own columns for null, not the joined rows. The car supplies the account
    // group and the motive, the driver the name on the accounts.
    if (q.value(3).isNull() || q.value(2).isNull())
        throw ErroRequisicao(409, QStringLiteral("Informe o carro e o motorista da viagem %1 antes de conferi-la.").arg(viagem));
    const bool sqlite = banco.ehSqlite();
    // An amount that cannot be had from the column becomes zero, so the next test refuses it
    // together with zero and negative amounts.
    const Dinheiro valor = DinheiroBanco::doBanco(q.value(8), sqlite).value_or(Dinheiro());
    if (valor <= Dinheiro())
        throw ErroRequisicao(409, QStringLiteral("O valor da viagem %1 não pode ser menor ou igual a zero.").arg(viagem));
    // The payment was recorded while the trip had no fleet entry, so it is looked up under origin
    // 16 and the trip's key. It comes before the writes because the accounts cannot be posted
    // without it.
    const std::optional<DocumentoUmaVez> pagamento =
        pagamentoRegistrado(origemViagem, viagem, valor, QStringLiteral("da viagem %1").arg(viagem));
    if (!pagamento)
        throw ErroRequisicao(409, QStringLiteral("Informe a condição de pagamento da viagem %1 antes de conferi-la.")
                                      .arg(viagem));

    // The method's right stands for the rights of the rows it writes
    // (audited under the user).
    Sessao autor = sessao;
    // Set on the local copy only; the caller's session keeps its own rights, also for the next
    // trip of a batch.
    autor.controleTotal = true;
    // The trip's times are fractions without a day, so the sheet's date, not today's, is what they
    // are laid on.
    const QDate dia = BancoDados::doBanco(q.value(17), TipoColuna::Data).toDate();
    // A start of 0.9375 (22:30) with an end of 0.0625 (01:30) compares as smaller, so the end is
    // put on the day after the sheet's date. Equal times stay on the same day, and a trip without
    // an end leaves this false and DDATA_FINAL null.
    const bool passaDaMeiaNoite = !q.value(1).isNull() && q.value(1).toDouble() < q.value(0).toDouble();
    // Reads the current row of q, so it must be used while q still stands on the trip. A null
    // column arrives in inteiroOuNulo as 0.
    const auto inteiroOuNuloDe = [&](const char *nome, int i) { return inteiroOuNulo(nome, q.value(i).toLongLong()); };
    // One set of fields serves both the insert and the update, so a repeated check rewrites the
    // entry with the trip's present values and a new DDATAHORA_LANCAMENTO. The payment condition
    // is not among them, because its key exists only after the accounts are posted.
    const Delta lancamento{
        QStringLiteral("TBD_LancamentosFrota"),
        {inteiroOuNuloDe("NCHFUNCIONARIO", 2),
         {campoTexto("TDESCRICAO"), tdpString, 0, q.value(22)},
         inteiroOuNuloDe("NCHVEICULO", 3),
         inteiroOuNuloDe("NCHMOTIVO_FROTA", 21),
         inteiroCampo("NTIPO_LANCAMENTO", 1),
         {campoTexto("DDATAHORA_LANCAMENTO"), tdpDateTime, 0, QDateTime::currentDateTime()},
         {campoTexto("DDATA_INICIAL"), tdpDateTime, 0, naData(dia, q.value(0))},
         {campoTexto("DDATA_FINAL"), tdpDateTime, 0,
          q.value(1).isNull() ? QVariant() : QVariant(naData(dia, q.value(1), passaDaMeiaNoite ? 1 : 0))},
         dinheiroCampo("NVALOR", valor),
         {campoTexto("NKM_INICIAL"), tdpInteger, 0, q.value(4)},
         {campoTexto("NKM_FINAL"), tdpInteger, 0, q.value(5)},
         {campoTexto("MOBSERVACOES"), tdpString, 0, q.value(12)},
         logicoCampo("LPOSSUI_COMPROVANTE", q.value(11).toInt() != 0),
         {campoTexto("TDESTINO"), tdpString, 0, q.value(6)},
         inteiroOuNuloDe("NCHFUNCIONARIO_CAPTACAO", 9),
         dinheiroCampo("NVALOR_PEDAGIO", DinheiroBanco::doBanco(q.value(7), sqlite).value_or(Dinheiro())),
         logicoCampo("LCAPTACAO_EXTERNA", q.value(10).toInt() != 0)}};
    // A check after an undo reuses the trip's fleet entry.
    qint64 entrada = q.value(15).toLongLong();
    // Reached when the trip is unchecked while its entry is still marked as posted. Going on would
    // post accounts a second time for the same entry. The key comes from the joined entry, not
    // from the trip's column, so a link to an entry that no longer exists reads as 0 and leads to
    // a new one.
    if (entrada != 0 && q.value(16).toInt() != 0)
        throw ErroRequisicao(409, QStringLiteral("O lançamento de frota %1 da viagem %2 já está lançado no financeiro.")
                                      .arg(entrada)
                                      .arg(viagem));
    // The update keeps the entry's key, so whatever refers to it stays valid; the insert yields
    // the key used in all the steps below.
    if (entrada != 0)
        Gravacao::atualizarNaTransacao(autor, entrada, lancamento);
    else
        entrada = Gravacao::inserirNaTransacao(autor, lancamento);
    // Has to come before the posting: acompanharLancamentoFrota looks for the trip by
    // NCHLANCAMENTO_FROTA, and with the link still empty its update would match no row and leave
    // the trip unchecked. For a reused entry this writes the same key again.
    banco.executar(QStringLiteral("UPDATE TVIAGENS_PLANILHA_VIAGEM SET NCHLANCAMENTO_FROTA = :ENTRADA WHERE CHAVE = :VIAGEM"),
                   {{QStringLiteral("ENTRADA"), entrada}, {QStringLiteral("VIAGEM"), viagem}});
    // The accounts of the fleet entry, settled as the payment says; the
    // entry marked posted, and with it the trip checked.
    DocumentoUmaVez documento = *pagamento;
    // The payment was read as the trip's; from here on the document is the fleet entry, so its key
    // must match the origemFrota passed to the posting. Fields not replaced here stay as the
    // recorded payment gave them.
    documento.chave = entrada;
    // The driver who earned the trip names its accounts (a trip has no
    // customer); without a person they would have no description.
    documento.entidade = q.value(2).toLongLong();
    // The company comes from the sheet and the revenue account group from the car. A null in
    // either is passed on as 0.
    documento.empresa = q.value(19).toLongLong();
    documento.grupo = q.value(20).toLongLong();
    // The key it returns is stored twice below, once on the fleet entry and once for the trip.
    const qint64 condicao = lancarEQuitarDocumento(autor, origemFrota, documento);
    banco.executar(QStringLiteral("UPDATE TLANCAMENTO_FROTA SET NCHCOND_PAGAMENTO_DOC = :CONDICAO WHERE CHAVE = :ENTRADA"),
                   {{QStringLiteral("CONDICAO"), condicao}, {QStringLiteral("ENTRADA"), entrada}});
    // The posting ran under the fleet entry's origin, but the trip list looks for the condition
    // under type 16 with the trip's key. Without this binding a checked trip would show no payment
    // condition there.
    vincularCondicao(autor, origemViagem, viagem, condicao);
}

// ConferirLancarViagemPlanilha(trip).
QByteArray conferirLancarViagem(const Chamada &c)
{
    // The argument is read before the transaction opens.
    const qint64 viagem = c.chave(0);
    BancoDados::Transacao transacao;
    conferirLancar(c.sessao(), viagem);
    // Reached only if nothing was thrown; a refusal leaves the block with the transaction
    // unconfirmed.
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// ConferirLancarViagensPlanilhaLote([trips]): every trip or none; an empty
// list changes nothing.
QByteArray conferirLancarViagens(const Chamada &c)
{
    // A malformed list is refused here, before the transaction opens.
    const QList<qint64> viagens = c.listaDeChaves(0, QStringLiteral("As viagens devem ser uma lista de códigos."));
    // Opened once around the whole loop. One transaction per trip would leave the earlier trips
    // posted when a later one is refused.
    BancoDados::Transacao transacao;
    for (qint64 viagem : viagens)
        conferirLancar(c.sessao(), viagem);
    // If the third of five trips is refused, the exception skips this line, so the first two are
    // not kept either.
    transacao.confirmar();
    return MetodosServidor::resposta(true);
}

// The posted flag of a fleet entry is the checked flag of its trip.
void acompanharLancamentoFrota(qint64 entrada, bool lancado)
{
    // Serves both directions: lancado sets 1 on posting and 0 on undoing. An entry that belongs to
    // no trip matches no row, and nothing changes.
    BancoDados::instancia().executar(
        QStringLiteral("UPDATE TVIAGENS_PLANILHA_VIAGEM SET LCONFERIDA = :LANCADO WHERE NCHLANCAMENTO_FROTA = :ENTRADA"),
        {{QStringLiteral("LANCADO"), lancado ? 1 : 0}, {QStringLiteral("ENTRADA"), entrada}});
}

// The payment of a trip is recorded by the trip form's writers; its
// accounts are posted under the fleet entry.
Direito escreverViagens()
{
    // Given to the registration as a function rather than a value, so the rights are put together
    // when it is called.
    return permissao("LTIPOS_APURACAO_VIAGEM_CAD") | permissao("LCONFERIR_VIAGEM_LANCAR");
}

// The constructor does the work here and below; no other code in this unit refers to these objects
// by name.
const OrigensDocumento::Registro origemViagemPlanilha(origemViagem,
                                                      {"TVIAGENS_PLANILHA_VIAGEM", nullptr, escreverViagens});
// Registered for the fleet entry's origin, not the trip's, because the fleet entry is what gets
// posted and undone.
const OrigensDocumento::Acompanhamento viagemConferida(origemFrota, acompanharLancamentoFrota);

// The description of the condition bound to a document (alias of the
// binding's condition document D and its condition CP).
const QString descricaoCondicao = QStringLiteral(
    "CASE WHEN D.CHAVE IS NULL THEN NULL WHEN CP.TDESCRICAO IS NOT NULL THEN CP.TDESCRICAO "
    "WHEN COALESCE(D.LAVISTA, 0) = 1 THEN 'À vista' ELSE CAST((SELECT COUNT(*) FROM TPARCELAS_COND_PAGAMENTO_DOC PD "
    "WHERE PD.NCHCOND_PAGAMENTO_DOC = D.CHAVE) AS VARCHAR(10)) || 'x' END");

// The installments of a document's payment as (total, payment type): those
// of its bound condition, or, before it is posted, those its payment entry
// recorded.
QList<std::pair<Dinheiro, qint64>> parcelasDoPagamento(qint64 origem, qint64 documento)
{
    // The posted condition has priority over the recorded payment. The two are never added
    // together, which would count the same installments twice.
    BancoDados &banco = BancoDados::instancia();
    const bool sqlite = banco.ehSqlite();
    // Shared by both queries, so both must use the placeholder names TIPODOC and DOCUMENTO.
    const QVariantMap chave{{QStringLiteral("TIPODOC"), origem}, {QStringLiteral("DOCUMENTO"), documento}};
    QList<std::pair<Dinheiro, qint64>> parcelas;
    QSqlQuery q = banco.executar(QStringLiteral("SELECT P.NVALORTOTAL, COALESCE(P.NCHTIPO_PAGAMENTO, 0) "
                                                "FROM TVINCULOS_COND_PAGAMENTO_DOC VI JOIN TPARCELAS_COND_PAGAMENTO_DOC P "
                                                "ON P.NCHCOND_PAGAMENTO_DOC = VI.NCHCOND_PAGAMENTO_DOC "
                                                "WHERE VI.NTIPO_DOCUMENTO = :TIPODOC AND VI.NDOCUMENTO = :DOCUMENTO"),
                                 chave);
    // An installment without a payment type gets type 0, and a missing total becomes zero.
    while (q.next())
        parcelas.append({DinheiroBanco::doBanco(q.value(0), sqlite).value_or(Dinheiro()), q.value(1).toLongLong()});
    if (!parcelas.isEmpty())
        return parcelas;
    // Only the first row is read, so the descending key makes the latest recorded payment count.
    QSqlQuery registrado = banco.executar(QStringLiteral("SELECT MDADOS FROM TPAGAMENTOS_DOC_PRE WHERE NTIPO_DOCUMENTO = "
                                                         ":TIPODOC AND NDOCUMENTO = :DOCUMENTO ORDER BY CHAVE DESC"),
                                          chave);
    // No recorded row and content that ler cannot turn into a payment both end as an empty
    // optional.
    const std::optional<RespostaPagamento> pagamento =
        registrado.next() ? RespostaPagamento::ler(registrado.value(0).toString().toUtf8(), nullptr) : std::nullopt;
    // The list is still empty here, and the fee sum then comes to zero.
    if (!pagamento)
        return parcelas;
    // The installments are written out and read back as rows, so that amount and type can be
    // fetched by field name.
    const Linhas linhas(pagamento->parcelas.escrever(), QStringLiteral("As parcelas"));
    for (int i = 0; i < linhas.quantidade(); ++i)
        parcelas.append({linhas.dinheiro(i, "NVALOR"), linhas.inteiro(i, "NCHTIPO_PAGAMENTO")});
    return parcelas;
}

// The fees of a document's payment (TIPODOC, DOCUMENTO): for each
// installment, its payment type's fee, an amount (NTIPO_TAXA 2) or a
// percentage of the installment's total.
QByteArray valorTotalTaxas(const Sessao &, const QVariantMap &valores)
{
    BancoDados &banco = BancoDados::instancia();
    // The number of decimals to which each percentage fee is rounded.
    const int casas = DinheiroServidor::casasDecimais();
    Dinheiro taxas;
    for (const auto &[total, tipo] : parcelasDoPagamento(valores.value(QStringLiteral("TIPODOC")).toLongLong(),
                                                          valores.value(QStringLiteral("DOCUMENTO")).toLongLong())) {
        // A missing NTIPO_TAXA counts as 1 and so as a percentage, a missing NTAXA as no fee.
        QSqlQuery q = banco.executar(QStringLiteral("SELECT COALESCE(NTIPO_TAXA, 1), COALESCE(NTAXA, 0) FROM TTIPOSPAGAMENTO "
                                                    "WHERE CHAVE = :TIPO"),
                                     {{QStringLiteral("TIPO"), tipo}});
        // An installment whose type has no row, such as type 0, adds nothing, and the others still
        // count.
        if (!q.next())
            continue;
        // Held as Dinheiro in both cases, though for a percentage the number is a rate and not an
        // amount.
        const Dinheiro taxa = Dinheiro::deDouble(q.value(1).toDouble());
        // 200.00 at 2.5 percent gives 5.00; with another installment at a fixed 3.00 the sum is
        // 8.00. Each percentage is rounded before it is added: with two decimals and rounding to
        // the nearest, three installments of 33.33 at 2.5 percent give 0.83 each and 2.49 in all,
        // where rounding only the sum would give 2.50.
        taxas += q.value(0).toInt() == 2
                     ? taxa
                     : total.percentual(taxa, DinheiroServidor::Regra).arredondado(casas, DinheiroServidor::Regra);
    }
    // The answer has exactly one row, also for a document without installments, where TAXAS is
    // zero.
    EscritorConjuntoDados e;
    e.adicionarCampo(QStringLiteral("TAXAS"), tdpExtended, 0);
    e.novaLinha();
    e.adicionarDinheiro(taxas);
    return e.finalizar();
}

// Callers reach a query by its full name, and its placeholders are the parameters they send, so
// renaming either breaks them.
QList<Consulta> consultas()
{
    const Direito ver = Direito::daTabela(Operacao::Ver);
    // Both halves of the union must keep the same 21 columns in the same order; the names come
    // from the first. A period puts its description in the TDESTINO place and null or 0 where it
    // has no value. The order goes by position, start time and then key, so a column inserted
    // before the third would change the sorting. A null or zero VEICULO lets all trips of the
    // sheet through, and the periods are not filtered by car at all.
    const QString viagensEPeriodos =
        QStringLiteral(
            "SELECT V.CHAVE, 1 AS TIPO, V.NHORA_INICIAL, %1 AS VEICULO, V.NKM_INICIAL, %2 AS MOTORISTA, V.TDESTINO, "
            "CI.TDESCRICAO AS CIDADE, TA.TSIGLA AS TIPO_APURACAO, V.NVALOR, V.NVALOR AS VALOR_LIQUIDO, "
            "%3 AS COND_PAGAMENTO, V.NHORA_FINAL, V.NKM_FINAL, "
            "CASE WHEN COALESCE(V.LCAPTACAO_EXTERNA, 0) = 1 THEN 'Captação externa' ELSE %4 END AS CAPTADOR, "
            "V.MOBSERVACOES, %5 AS CONFERIDA, COALESCE(V.LVIAGEM_PERDIDA, 0) AS LVIAGEM_PERDIDA, "
            "COALESCE(V.LCONFERIDA, 0) AS LCONFERIDA, V.NCHVEICULO, V.NCHLANCAMENTO_FROTA "
            "FROM TVIAGENS_PLANILHA_VIAGEM V LEFT JOIN TFROTA F ON F.CHAVE = V.NCHVEICULO "
            "LEFT JOIN TENTIDADES M ON M.CHAVE = V.NCHFUNCIONARIO LEFT JOIN TENTIDADES CA "
            "ON CA.CHAVE = V.NCHFUNCIONARIO_CAPTACAO LEFT JOIN TCIDADES CI ON CI.CHAVE = V.NCHCIDADE_DESTINO "
            "LEFT JOIN TTIPOS_APURACAO_VIAGEM TA ON TA.CHAVE = V.NCHTIPO_APURACAO_VIAGEM "
            "LEFT JOIN TVINCULOS_COND_PAGAMENTO_DOC VI ON VI.NTIPO_DOCUMENTO = 16 AND VI.NDOCUMENTO = V.CHAVE "
            "LEFT JOIN TCONDICOES_PAGAMENTO_DOC D ON D.CHAVE = VI.NCHCOND_PAGAMENTO_DOC "
            "LEFT JOIN TCONDICOES_PAGAMENTO CP ON CP.CHAVE = D.NCHCONDICAO_PAGAMENTO "
            "WHERE V.NCHPLANILHA_VIAGEM = :PLANILHA AND (COALESCE(:VEICULO, 0) = 0 OR V.NCHVEICULO = :VEICULO) "
            "UNION ALL "
            "SELECT P.CHAVE, 2, P.NHORA_INICIO, NULL, NULL, NULL, P.TDESCRICAO, NULL, NULL, NULL, NULL, NULL, "
            "P.NHORA_FIM, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL FROM TPERIODO_SEM_CARRO P "
            "WHERE P.NCHPLANILHA_VIAGEM = :PLANILHA ORDER BY 3, 1")
            .arg(Frota::veiculo(QStringLiteral("F")), QStringLiteral("M.TDESCRICAO"), descricaoCondicao,
                 QStringLiteral("CA.TDESCRICAO"),
                 simNao(QStringLiteral("V.LCONFERIDA")));
    // Refers to the outer sheet as P, like the next one. DISTINCT counts a car once even if
    // several drivers shared it.
    const QString totais = QStringLiteral(
        "(SELECT COUNT(DISTINCT VM.NCHVEICULO) FROM TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM VM "
        "WHERE VM.NCHPLANILHA_VIAGEM = P.CHAVE)");
    // Gives null for a sheet without trips, which the query using it turns into zero. That query
    // divides the sum by the car count through NULLIF: 900 over 3 cars is a mean of 300, and with
    // no cars the mean is null instead of a division by zero.
    const QString receita = QStringLiteral(
        "(SELECT SUM(COALESCE(V.NVALOR, 0)) FROM TVIAGENS_PLANILHA_VIAGEM V WHERE V.NCHPLANILHA_VIAGEM = P.CHAVE "
        "AND COALESCE(V.LVIAGEM_PERDIDA, 0) = 0)");
    // The column lists beside the SQL give types and widths to computed or joined columns, and
    // each name must match its alias letter for letter, FUNCIONARIO_INERVALOR included.
    // SQLCadastro fetches one trip when CHAVE is not zero and otherwise all trips of the sheet.
    // The odometer query stacks start and end readings in one column, so a single MAX covers both:
    // 1200 and 1250 give 1250, and a car without trips gives 0.
    return {
        consulta("TBD_PlanilhasViagens.SQLGetPlanilhasDia", "TPLANILHAS_VIAGENS",
                 QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TPLANILHAS_VIAGENS WHERE DDATA_PLANILHA = :DATA "
                                "ORDER BY NTIPO_PERIODO_VIAGEM, CHAVE"),
                 ver),
        comColunas(consulta("TBD_PlanilhasViagens.SQLGetDadosPlanilha", "TPLANILHAS_VIAGENS",
                            QStringLiteral(
                                "SELECT P.CHAVE, P.DDATA_PLANILHA, P.NTIPO_PERIODO_VIAGEM, "
                                "COALESCE(P.LCAIXA_FECHADO, 0) AS LCAIXA_FECHADO, %1 AS QTD_CARROS, "
                                "COALESCE(%2, 0) AS VALOR_TOTAL, COALESCE(%2, 0) / NULLIF(%1, 0) AS MEDIA_VALOR_CARRO, "
                                "P.NVALOR_CAIXA_INICIAL, P.NVALOR_CAIXA_FINAL, CI.TDESCRICAO AS FUNCIONARIO_CONF_INICIAL, "
                                "CF.TDESCRICAO AS FUNCIONARIO_CONF_FINAL FROM TPLANILHAS_VIAGENS P "
                                "LEFT JOIN TENTIDADES CI ON CI.CHAVE = P.NCHFUNCIONARIO_CONF_INICIAL "
                                "LEFT JOIN TENTIDADES CF ON CF.CHAVE = P.NCHFUNCIONARIO_CONF_FINAL "
                                "WHERE P.CHAVE = :PLANILHA")
                                .arg(totais, receita),
                            ver),
                   {logico("LCAIXA_FECHADO"), inteiro("QTD_CARROS"), dinheiro("VALOR_TOTAL"),
                    dinheiro("MEDIA_VALOR_CARRO"), texto("FUNCIONARIO_CONF_INICIAL", 100),
                    texto("FUNCIONARIO_CONF_FINAL", 100)}),
        comColunas(consulta("TBD_PlanilhasViagens.SQLCaixaFechado", "TPLANILHAS_VIAGENS",
                            QStringLiteral("SELECT COALESCE(LCAIXA_FECHADO, 0) AS LCAIXA_FECHADO FROM TPLANILHAS_VIAGENS "
                                           "WHERE CHAVE = :PLANILHA"),
                            ver),
                   {logico("LCAIXA_FECHADO")}),
        consulta("TBD_PlanilhasViagens.SQLGetDataPlanilha", "TPLANILHAS_VIAGENS",
                 QStringLiteral("SELECT DDATA_PLANILHA FROM TPLANILHAS_VIAGENS WHERE CHAVE = :PLANILHA"), ver),
        // Who may have captured a trip of the sheet: its drivers and auxiliaries.
        consulta("TBD_PlanilhasViagens.SQLListaFuncionariosPlanilha", "TPLANILHAS_VIAGENS",
                 QStringLiteral("SELECT E.CHAVE, E.TDESCRICAO FROM TENTIDADES E WHERE E.CHAVE IN ("
                                "SELECT NCHFUNCIONARIO FROM TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM WHERE NCHPLANILHA_VIAGEM = "
                                ":PLANILHA UNION SELECT NCHFUNCIONARIO FROM TAUXILIARES_PLANILHA_VIAGEM "
                                "WHERE NCHPLANILHA_VIAGEM = :PLANILHA) ORDER BY E.TDESCRICAO, E.CHAVE"),
                 ver),
        comColunas(consulta("TBD_AuxiliaresPlanilhaViagem.SQLGetAuxiliaresPLanilha", "TAUXILIARES_PLANILHA_VIAGEM",
                            QStringLiteral(
                                "SELECT A.CHAVE, COALESCE(E.TDESCRICAO, A.TDESCRICAO) AS TDESCRICAO, A.NHORA_ENTRADA, "
                                "A.NHORA_SAIDA_INTERVALO, A.NHORA_RETORNO_INTERVALO, I.TDESCRICAO AS FUNCIONARIO_INERVALOR, "
                                "A.NHORA_SAIDA FROM TAUXILIARES_PLANILHA_VIAGEM A "
                                "LEFT JOIN TENTIDADES E ON E.CHAVE = A.NCHFUNCIONARIO "
                                "LEFT JOIN TENTIDADES I ON I.CHAVE = A.NCHFUNCIONARIO_INTERVALO "
                                "WHERE A.NCHPLANILHA_VIAGEM = :PLANILHA ORDER BY A.NHORA_ENTRADA, A.CHAVE"),
                            ver),
                   {texto("TDESCRICAO", 100), texto("FUNCIONARIO_INERVALOR", 100)}),
        comColunas(consulta("TBD_VeiculosMotoristasPlanilhaViagem.SQLGetVeiculosMotoristasPlanilha",
                            "TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM",
                            QStringLiteral(
                                "SELECT V.CHAVE, V.NCHVEICULO, V.NHORA_ENTRADA_TABELA, V.NHORA_ENTRADA_REAL, %1 AS VEICULO, "
                                "COALESCE(E.TDESCRICAO, V.TDESCRICAO) AS MOTORISTA, V.NHORA_SAIDA_INTERVALO, "
                                "V.NHORA_VOLTA_INTERVALO, V.LINTERVALO_FORA, V.LDEVOLVEU_RECIBO, V.LDEVOLVEU_MAQ_CARTAO, "
                                "V.LDEVOLVEU_RADIO, V.LDEVOLVEU_TROCO, V.LDEVOLVEU_CHAVE, V.LDUCHA, V.NHORA_SAIDA_TABELA, "
                                "V.NHORA_SAIDA_REAL, CASE WHEN EXISTS (SELECT 1 FROM TRELACOESENTIDADES R "
                                "WHERE R.NCHENTIDADE = V.NCHFUNCIONARIO AND R.NTIPOENTIDADE = 6) THEN 1 ELSE 0 END "
                                "AS EAUTONOMO FROM TVEICULOS_MOTORISTAS_PLANILHA_VIAGEM V "
                                "LEFT JOIN TENTIDADES E ON E.CHAVE = V.NCHFUNCIONARIO LEFT JOIN TFROTA F "
                                "ON F.CHAVE = V.NCHVEICULO WHERE V.NCHPLANILHA_VIAGEM = :PLANILHA "
                                "ORDER BY V.NHORA_ENTRADA_TABELA, V.CHAVE")
                                .arg(Frota::veiculo(QStringLiteral("F"))),
                            ver),
                   {texto("VEICULO", 120), texto("MOTORISTA", 100), logico("EAUTONOMO")}),
        // Trips (TIPO 1) and periods without car (TIPO 2) of the sheet by
        // their start; both take their keys from one counter.
        comColunas(consulta("TBD_ViagensPlanilhaViagem.SQLGetViagensPlanilha", "TVIAGENS_PLANILHA_VIAGEM",
                            viagensEPeriodos, ver),
                   {inteiro("TIPO"), texto("VEICULO", 120), texto("MOTORISTA", 100), texto("CIDADE", 100),
                    texto("TIPO_APURACAO", 10), dinheiro("VALOR_LIQUIDO"), texto("COND_PAGAMENTO", 100),
                    texto("CAPTADOR", 100), texto("CONFERIDA", 3), logico("LVIAGEM_PERDIDA"), logico("LCONFERIDA")}),
        consulta("TBD_ViagensPlanilhaViagem.SQLCadastro", "TVIAGENS_PLANILHA_VIAGEM",
                 QStringLiteral("SELECT {COLUNAS} FROM TVIAGENS_PLANILHA_VIAGEM WHERE (COALESCE(:CHAVE, 0) <> 0 "
                                "AND CHAVE = :CHAVE) OR (COALESCE(:CHAVE, 0) = 0 AND NCHPLANILHA_VIAGEM = :PLANILHA) "
                                "ORDER BY NHORA_INICIAL, CHAVE"),
                 ver),
        // The car's highest odometer reading on any trip.
        comColunas(consulta("TBD_ViagensPlanilhaViagem.SQLGetMaxKMPlanilha", "TVIAGENS_PLANILHA_VIAGEM",
                            QStringLiteral("SELECT COALESCE(MAX(K), 0) AS KM FROM (SELECT NKM_INICIAL AS K "
                                           "FROM TVIAGENS_PLANILHA_VIAGEM WHERE NCHVEICULO = :CARRO UNION ALL "
                                           "SELECT NKM_FINAL FROM TVIAGENS_PLANILHA_VIAGEM WHERE NCHVEICULO = :CARRO) X"),
                            ver),
                   {inteiro("KM")}),
        // The fleet entries of the checked trips paid with a voucher.
        consulta("TBD_ViagensPlanilhaViagem.SQLLocalizarViagemPorNumeroVoucher", "TVIAGENS_PLANILHA_VIAGEM",
                 QStringLiteral("SELECT V.CHAVE, V.NCHLANCAMENTO_FROTA FROM TVIAGENS_PLANILHA_VIAGEM V "
                                "JOIN TPLANILHAS_VIAGENS P ON P.CHAVE = V.NCHPLANILHA_VIAGEM "
                                "WHERE V.NCHLANCAMENTO_FROTA IS NOT NULL AND %1 "
                                "ORDER BY P.DDATA_PLANILHA, V.NHORA_INICIAL, V.CHAVE")
                     .arg(Frota::pagaComVoucher(QStringLiteral("V"), QStringLiteral("NUMERO_VOUCHER"))),
                 ver | permissao("LFROTA_ACESSAR_VIAGEM") | permissao("LFROTA_LANCAMENTO")),
        consulta("TBD_LancamentosFrota.SQLLocalizarLancamentoViagem", "TLANCAMENTO_FROTA",
                 QStringLiteral("SELECT CHAVE, NCHVEICULO FROM TLANCAMENTO_FROTA WHERE CHAVE = :CHAVE_LANCAMENTO"), ver),
        calculada("TBD_CondicaoPagamentoDocumento.SQLValorTotalTaxas", "TCONDICOES_PAGAMENTO_DOC", ver, valorTotalTaxas),
        // A condition's name is shown wherever a document names its condition.
        consulta("TBD_CondicoesPagamento.SQLDescricaoCondicaoPagamento", "TCONDICOES_PAGAMENTO",
                 QStringLiteral("SELECT TDESCRICAO FROM TCONDICOES_PAGAMENTO WHERE CHAVE = :COND_PAGAMENTO"),
                 Direito::sessao()),
    };
}

// Gathers the queries and the two callable methods into the one area that registro hands to the
// catalogue.
AreaCatalogo declararViagensPlanilha()
{
    AreaCatalogo a;
    a.consultas = consultas();
    using MetodosServidor::Get;
    using MetodosServidor::Post;
    // Single and batch checks ask for the same right, so neither offers a way around the other.
    const Direito conferir = permissao("LCONFERIR_VIAGEM_LANCAR");
    // The last text names the argument, while the handlers read it by position, as number 0.
    a.metodos = {
        metodo("TdmServerFrota", "ConferirLancarViagemPlanilha", Get, conferirLancarViagem, conferir, "VIAGEM"),
        metodo("TdmServerFrota", "ConferirLancarViagensPlanilhaLote", Post, conferirLancarViagens, conferir, "VIAGENS"),
    };
    return a;
}

// This object connects the area to the catalogue; declararViagensPlanilha is passed as a function
// and has no other caller here.
const AreaCatalogo::Registro registro("viagensplanilha", declararViagensPlanilha);

} // namespace
