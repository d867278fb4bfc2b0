/*
 * Loads one receivable or payable account, computes its total, due dates and status text, and
 * gathers the accounts and payment lines of a settlement in progress. The two account classes
 * share one field map and differ by table and kind, and the kind also picks the server class that
 * answers queries. In a settlement, the key lists feed CalcularTotais, which has to run again
 * after a list, a payment line or an editable percentage changes. Creating the lines draws their
 * keys first and then sends them as JSON. The small record classes at the end only map columns and
 * open searches.
 */
#include "uobjfinanceiro.h"

#include "financeiroconstantes.h"

#include "dmbelvane.h"
#include "tclientdataset.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uobjpesquisa.h"
#include "uorvikclientdataset.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <iterator>

namespace {

// Each number is the value of the Campo enumerator that reads the column, so 6=NVALORTOTAL serves
// Total and 27=NRETENCAO_IMPOSTOS serves RetencaoImpostos. Renumbering one side without the other
// makes the accessors read the wrong column.
const QString mapaCampos = QStringLiteral(
    "0=CHAVE, 1=TDESCRICAO, 2=NVALOR, 3=NJUROS, 4=NDESCONTO, 5=NACRESCIMOS, 6=NVALORTOTAL, 7=NSTATUS, "
    "8=DTCADASTRO, 9=DTVENCIMENTO, 10=DTQUITACAO, 11=NPARCELA, 12=NQTDPARCELA, 13=NGRUPOCONTA, 14=NTIPOCOBRANCA, "
    "15=NCONTABANCARIA, 16=NCONTAPAGAMENTO, 17=NVALORPAGO, 18=NTIPOCONTAPAGAMENTO, 19=MOBSERVACAO, 20=NDOCORIGEM, "
    "21=LBOLETOEMMAOS, 22=NCHENTIDADE, 23=NTIPODOCORIGEM, 24=NCHEMPRESA, 25=DTCOMPETENCIA, "
    "26=NCHCONDICAO_PAGAMENTO, 27=NRETENCAO_IMPOSTOS");

QDate somarMes(const QDate &data, int dia)
{
    // Stepping from the 1st keeps the month change independent of the day, and December rolls into
    // January of the next year. The day is then cut to the month's length: 31 January 2023 with
    // day 31 gives 28 February. The day has to be 1 or more, which the monthly rule ensures for 0
    // by passing the date's own day.
    const QDate primeiro = QDate(data.year(), data.month(), 1).addMonths(1);
    return QDate(primeiro.year(), primeiro.month(), std::min(dia, primeiro.daysInMonth()));
}

// `parte` × 100 / `todo` with four decimals; 0 for no whole.
Dinheiro percentualDe(const Dinheiro &parte, const Dinheiro &todo)
{
    // The test also covers a negative whole, which netting payables against receivables can
    // produce. Example: 5 of 200 gives 2.5, and 1 of 3 gives 33.3333.
    return todo > Dinheiro() ? (parte * 100).razao(todo, Arredondamento::MeioParaPar) : Dinheiro();
}

int empresaDaSessao()
{
    // Without a data module or an open instance the company is 0, so a search can still be built.
    return dm && dm->Instancia() ? dm->Instancia()->InformacoesEmpresa.Codigo : 0;
}

} // namespace

TFinanceiro::TFinanceiro(const QString &aTabela, TTipoConta aTipoConta, int aChaveConta)
    : TTransacaoBanco(aTabela, aChaveConta), getTipoConta(aTipoConta)
{
}

TContaReceber::TContaReceber(int aChaveConta) : TFinanceiro(QStringLiteral("TCONTASRECEBER"), tcContaReceber, aChaveConta)
{
    // The kind goes along as TABELA because both account classes load through the same map.
    ObterCampos(mapaCampos, {AddParamInt(QStringLiteral("TABELA"), tcContaReceber)});
}

TContaPagar::TContaPagar(int aChaveConta) : TFinanceiro(QStringLiteral("TCONTASPAGAR"), tcContaPagar, aChaveConta)
{
    ObterCampos(mapaCampos, {AddParamInt(QStringLiteral("TABELA"), tcContaPagar)});
}

Dinheiro TFinanceiro::CalcularTotal()
{
    // Example: 100 of value, 5 of interest, 10 of discount, 2 of additions and 1.50 withheld give
    // 95.50. The result goes only into the field of this object; nothing is saved here.
    const Dinheiro total = GetDin(ValorConta) + GetDin(Juros) - GetDin(Desconto) + GetDin(Acrescimos)
                           - GetDin(RetencaoImpostos);
    SetDin(Total, total);
    return total;
}

Dinheiro TFinanceiro::percentualDoValor(const Dinheiro &valor) const
{
    // NVALOR is read at the moment of the call, so a percentage already stored does not follow a
    // later change of the value.
    return percentualDe(valor, GetDin(ValorConta));
}

bool TFinanceiro::Excluir(bool Questionar, bool aIgnorarOrigem)
{
    // Only accounts with no origin or a one-off origin pass without aIgnorarOrigem. The deletion
    // below stands outside the test, so the block relies on Abortar not returning.
    const int origem = GetInt(TipoDocumentoOrigem);
    if (!aIgnorarOrigem && origem != tdNenhum && origem != tdAvulso) {
        // The origin indexes the description table, so its range is checked first; a number
        // outside the table is shown as it is.
        const QString descricao = origem >= 0 && origem < int(std::size(DescricaoOrigemDocumento))
                                      ? QString::fromUtf8(DescricaoOrigemDocumento[origem])
                                      : QString::number(origem);
        TMensagens::Abortar(QStringLiteral("Você não pode excluir essa conta, pois a mesma foi originada de um "
                                           "documento (")
                            + descricao
                            + QStringLiteral("). Desfaça o lançamento através do documento que originou a conta."));
    }
    return TConexaoBanco::Excluir(false, Questionar);
}

void TFinanceiro::DesfazerPagamento()
{
    if (!TMensagens::Questionar(QStringLiteral("Deseja realmente desfazer o pagamento da conta n°")
                                    + QString::number(GetInt(NumeroConta)) + u'?',
                                QStringLiteral("Desfazer pagamento")))
        return;
    // The server is given the kind and key of the payment, not the number of this account. The
    // fields loaded here keep their old values afterwards, and a false answer shows no message
    // from this method.
    if (TMetodosRest::RestToBln(FinanceiroIds::MetodoDesfazerPagamento,
                                {AddParamInt(GetInt(TipoContaPagamento)), AddParamInt(GetInt(contaPagamento))}))
        TMensagens::Avisar(QStringLiteral("Pagamento desfeito com sucesso."));
}

QString TFinanceiro::ClasseConta(int aTipoConta, const QString &aConsulta)
{
    QString classe;
    if (aTipoConta == tcContaReceber)
        classe = QStringLiteral("TBD_ContaReceber");
    else if (aTipoConta == tcContaPagar)
        classe = QStringLiteral("TBD_ContaPagar");
    else
        return classe;
    // Example: kind tcContaPagar with SQLPesquisa gives "TBD_ContaPagar.SQLPesquisa", the form the
    // query functions take.
    return aConsulta.isEmpty() ? classe : classe + u'.' + aConsulta;
}

std::unique_ptr<TFinanceiro> TFinanceiro::ClasseConta(int aTipoConta, int aChaveConta)
{
    if (aTipoConta == tcContaReceber)
        return std::make_unique<TContaReceber>(aChaveConta);
    if (aTipoConta == tcContaPagar)
        return std::make_unique<TContaPagar>(aChaveConta);
    return nullptr;
}

void TFinanceiro::AtualizarStatus(int aStatus, QString &aTexto, const QDate &aVencimento, const QDate &aHoje)
{
    switch (aStatus) {
    case scAberta:
        // Both dates are whole days, so an account due today is still "A vencer". An invalid due
        // date sorts before every valid one and reads as "Vencida".
        aTexto = aVencimento >= aHoje ? QStringLiteral("A vencer") : QStringLiteral("Vencida");
        break;
    case scQuitada:
        aTexto = QStringLiteral("Quitada");
        break;
    case scRenegociada:
        aTexto = QStringLiteral("Renegociada");
        break;
    default:
        break;
    }
}

QDate TFinanceiro::ProximoVencimento(TIntervaloVencimento aIntervalo, int aDia, const QDate &aData)
{
    switch (aIntervalo) {
    case TDiario:
        return aData.addDays(aDia == 0 ? 1 : aDia);
    case TSemanal:
        return aData.addDays(7);
    case TQuinzenal:
        return aData.addDays(15);
    case TMensal:
        // Day 0 takes the day of aData, so a chain of calls keeps a shortened day: 31 January, 28
        // February, 28 March. Passing 31 each time gives 31 March instead, because the wanted day
        // is not lost in February.
        return somarMes(aData, aDia == 0 ? aData.day() : aDia);
    case TAnual:
        // The length of the date's own year, not of the next.
        return aData.addDays(QDate::isLeapYear(aData.year()) ? 366 : 365);
    }
    return aData;
}

QDate TFinanceiro::ProximoVencimento(int aQuantidadeDias, const QDate &aData)
{
    // The listed counts become calendar intervals: 30 from 31 January 2023 gives 28 February, not
    // 2 March. Other counts are added as days, so 45 adds 45, while 0 passes through the daily
    // rule and moves one day.
    switch (aQuantidadeDias) {
    case 7:
        return ProximoVencimento(TSemanal, 0, aData);
    case 15:
        return ProximoVencimento(TQuinzenal, 0, aData);
    case 30:
    case 31:
        return ProximoVencimento(TMensal, 0, aData);
    case 365:
    case 366:
        return ProximoVencimento(TAnual, 0, aData);
    default:
        return ProximoVencimento(TDiario, aQuantidadeDias, aData);
    }
}

QDate TFinanceiro::ProximoVencimento(TTiposVencimento aRegra, int aNumero, const QDate &aData)
{
    switch (aRegra) {
    case tvQuantidadeDias:
        // Here the number is a plain count of days: 30 adds exactly 30, and 0 leaves the date as
        // it is, unlike the overload that takes only a count.
        return aData.addDays(aNumero);
    case tvQuinzenaMais: {
        const QDate primeiro(aData.year(), aData.month(), 1);
        // The base is the end of the half-month holding the date: the 15th up to day 15, otherwise
        // the last day of the month. With 7, 10 March goes to 15 March and then 22 March; with 30,
        // 20 March goes to 31 March and then 30 April.
        const QDate base = aData.day() > 15 ? QDate(aData.year(), aData.month(), aData.daysInMonth()) : primeiro.addDays(14);
        return ProximoVencimento(aNumero, base);
    }
    case tvDiaDetermido:
        // The result falls in the following month even when the day is still ahead in this one: 3
        // May with day 10 gives 10 June.
        return ProximoVencimento(TMensal, aNumero, aData);
    }
    return ProximoVencimento(TMensal, 0, aData);
}

TMatrizInteiro TFinanceiro::PesquisarContas(TOrvikClientDataSet *aDataSet, TTipoConta aTipoConta,
                                            const TMatrizInteiro &aExcecoes, bool aStatus)
{
    TDefinicaoPesquisa d;
    d.AClasse_MetodoPesquisa = ClasseConta(aTipoConta, QStringLiteral("SQLPesquisa"));
    // The exceptions travel as one comma-separated text, which lets the server leave those keys
    // out of the list.
    d.AParametros = {AddParamBln(QStringLiteral("STATUS"), aStatus),
                     AddParamInt(QStringLiteral("EMPRESA"), empresaDaSessao()),
                     AddParamStr(QStringLiteral("EXCECOES"), MatrizInteiroToStr(aExcecoes, QStringLiteral(","), QString()))};
    d.AClientDataSet = aDataSet;
    d.ACamposPesquisa = TPesquisa::DividirLista(QStringLiteral(
        "C.CHAVE, C.TDESCRICAO, C.NVALORTOTAL, C.DTVENCIMENTO, C.DTQUITACAO, C.DTCOMPETENCIA, C.DTCADASTRO, "
        "C.NPARCELA, C.NQTDPARCELA, C.NTIPODOCORIGEM, C.NDOCORIGEM, TP.TDESCRICAO, GP.TCODIGO || ' - ' || GP.TDESCRICAO"));
    // Captions pair with the columns above by position, thirteen of each, so a column added or
    // moved needs the same change here.
    d.ALegendaCamposPesquisas = QStringLiteral("Código da Conta, Descrição, Valor Total, Vencimento, Data de Quitação, "
                                               "Data de Competência, Data de Cadastro, Parcela, Parcelas, "
                                               "Documento de origem, Núm. Doc. origem, Tipo de cobrança, Grupo e conta")
                                    .split(u',');
    // Splitting at the comma leaves a leading space on each caption after the first.
    for (QString &legenda : d.ALegendaCamposPesquisas)
        legenda = legenda.trimmed();
    // This is the STATUS parameter filled above, so the filter caption and the initial aStatus act
    // on the same query parameter.
    d.ANomeParametroFiltro = QStringLiteral("STATUS");
    d.ALegendaFiltro = QStringLiteral("Somente contas em aberto");
    d.ACamposCalculados = {{QStringLiteral("CLC_NTIPODOCORIGEM"), tdpString, 60}};
    // Turns the origin number of a row into its description for the calculated column. A number
    // outside the table gives an empty text here, whereas Excluir shows the number.
    d.AMetodoCamposCalculados = [](TOrvikClientDataSet &dados) {
        const int origem = dados.FieldByName(QStringLiteral("NTIPODOCORIGEM"))->AsInteger();
        dados.FieldByName(QStringLiteral("CLC_NTIPODOCORIGEM"))
            ->SetAsString(origem >= 0 && origem < int(std::size(DescricaoOrigemDocumento))
                              ? QString::fromUtf8(DescricaoOrigemDocumento[origem])
                              : QString());
    };
    d.AAliasTabela = QStringLiteral("C");
    return TPesquisa::TelaPesquisa(d);
}

QJsonObject TFinanceiro::CriarParametroJSonPagamento(const RespostaPagamento &aDados)
{
    // The written text is parsed back into an object; text that is not a JSON object gives an
    // empty one.
    return QJsonDocument::fromJson(aDados.escrever()).object();
}

// ---- Payment in progress -------------------------------------------------------------

TFinanceiro::NTDPagamento::NTDPagamento(TFinanceiro *aFinanceiro) : dadosConta(aFinanceiro)
{
}

int TFinanceiro::NTDPagamento::NovoPagamento()
{
    // The counter only rises, so removing a payment line does not free its id for another line.
    // The id is unrelated to ChavePagamento, the server's key.
    return ++FIDPagamento;
}

void TFinanceiro::NTDPagamento::CalcularTotais(bool aApenasCarregar)
{
    // The sum starts from zero on each call, since the payment lines may have changed since the
    // last one.
    totalPago = Dinheiro();
    for (const TResumoPagamento &p : std::as_const(FPagamentosEfetuados))
        totalPago += p.Valor;

    struct Totais
    {
        Dinheiro valor, juros, multa, desconto, retencao;
        Totais operator-(const Totais &o) const
        {
            return {valor - o.valor, juros - o.juros, multa - o.multa, desconto - o.desconto, retencao - o.retencao};
        }
    };
    const auto somar = [](TTipoConta tipo, const TMatrizInteiro &chaves) {
        Totais t;
        // An empty list gives zeros without a trip to the server.
        if (chaves.isEmpty())
            return t;
        const auto consulta = MetodoConsulta(ClasseConta(tipo, FinanceiroIds::ConsultaTotaisPagamento),
                                             {AddParamStr(QStringLiteral("CONTAS"),
                                                          MatrizInteiroToStr(chaves, QStringLiteral(","), QStringLiteral("0")))});
        TOrvikClientDataSet *d = consulta->CDS();
        t.valor = d->FieldByName(QStringLiteral("VALOR"))->AsDinheiro();
        t.juros = d->FieldByName(QStringLiteral("JUROS"))->AsDinheiro();
        t.multa = d->FieldByName(QStringLiteral("ACRESCIMOS"))->AsDinheiro();
        t.desconto = d->FieldByName(QStringLiteral("DESCONTO"))->AsDinheiro();
        t.retencao = d->FieldByName(QStringLiteral("RETENCAO_IMPOSTOS"))->AsDinheiro();
        return t;
    };
    const Totais pagar = somar(tcContaPagar, contasPagar);
    const Totais receber = somar(tcContaReceber, contasReceber);
    // The accounts of the other kind are netted against those of the kind
    // being settled.
    const bool recebendo = dadosConta && dadosConta->GetInt(TFinanceiro::TipoContaPagamento) == tcContaReceber;
    // The subtraction covers every component. Settling payables of 300 against receivables of 100
    // gives a value of 200. Without a starting account, the payables count as the side being
    // settled.
    const Totais t = recebendo ? receber - pagar : pagar - receber;
    totalValor = t.valor;
    totalJuros = t.juros;
    totalMulta = t.multa;
    totalDesconto = t.desconto;

    // On loading, the amount sets the percentage: 3 withheld on 200 gives 1.5. On later calls the
    // percentage sets the amount, so if the value has become 400, 6 is withheld. This keeps a
    // percentage edited in between from being overwritten by the accounts' own figure.
    if (aApenasCarregar) {
        totalRetencaoImpostos = t.retencao;
        totalRetencaoImpostosPercentual = percentualDe(totalRetencaoImpostos, totalValor);
    } else {
        totalRetencaoImpostos = totalValor.percentual(totalRetencaoImpostosPercentual, Arredondamento::MeioParaPar);
    }
    // The server's totals have no figure for this one, so its amount comes from the percentage on
    // every call.
    totalOutros = totalValor.percentual(totalOutrosPercentual, Arredondamento::MeioParaPar);
    totalJurosPercentual = percentualDe(totalJuros, totalValor);
    totalMultaPercentual = percentualDe(totalMulta, totalValor);
    totalDescontoPercentual = percentualDe(totalDesconto, totalValor);
    // Has to follow the withholding and the other amounts above. Example: 200 + 4 + 2 + 0 - 10 - 3
    // gives 193; with 100 already paid the difference is 93, and it turns negative when more than
    // the total is paid.
    totalGeral = totalValor + totalJuros + totalMulta + totalOutros - totalDesconto - totalRetencaoImpostos;
    diferenca = totalGeral - totalPago;
}

TMatrizInteiro TFinanceiro::NTDPagamento::InserirNaLista(TTipoConta aTipoConta)
{
    TMatrizInteiro &contas = lista(aTipoConta);
    // The keys already chosen go in as exceptions, and the test below also stops a key repeated in
    // the answer from being counted twice. The totals stay as they were until CalcularTotais runs.
    for (int chave : TFinanceiro::PesquisarContas(nullptr, aTipoConta, contas, true)) {
        if (!contas.contains(chave))
            contas.append(chave);
    }
    return contas;
}

TMatrizInteiro TFinanceiro::NTDPagamento::ExcluirDaLista(TTipoConta aTipoConta, const TMatrizInteiro &aChaves)
{
    TMatrizInteiro &contas = lista(aTipoConta);
    // Keys that are not in the list are ignored. As with inserting, the totals are not recomputed
    // here.
    contas.removeIf([&](int chave) { return aChaves.contains(chave); });
    return contas;
}

QJsonArray TFinanceiro::NTDPagamento::LinhasPagamento() const
{
    // A scratch dataset in memory gives the rows the format the server reads. Lines follow the
    // order of their ids, but the ids are not sent. A line whose key was not drawn yet would go
    // out with 0, so ObterChavesPagamento comes first.
    TClientDataSet parcelas;
    parcelas.FieldDefs() = {{QStringLiteral("CHAVE_PAGAMENTO"), ftInteger},
                            {QStringLiteral("TIPO_PAGAMENTO"), ftInteger},
                            {QStringLiteral("VALOR"), ftExtended}};
    parcelas.CreateDataSet();
    for (const TResumoPagamento &p : FPagamentosEfetuados) {
        parcelas.Append();
        parcelas.FieldByName(QStringLiteral("CHAVE_PAGAMENTO"))->SetAsInteger(p.ChavePagamento);
        parcelas.FieldByName(QStringLiteral("TIPO_PAGAMENTO"))->SetAsInteger(p.TipoPagamento);
        parcelas.FieldByName(QStringLiteral("VALOR"))->SetAsDinheiro(p.Valor);
        parcelas.Post();
    }
    return QJsonDocument::fromJson(TOrvikClientDataSet::OrvikClientDataSetToJson(parcelas, QStringLiteral("PARCELAS")))
        .array();
}

void TFinanceiro::NTDPagamento::ObterChavesPagamento()
{
    const int tipo = dadosConta->GetInt(TFinanceiro::TipoContaPagamento);
    for (TResumoPagamento &p : FPagamentosEfetuados) {
        // Only lines still at 0 draw a key, so calling this again keeps the keys already given and
        // serves just the lines added since.
        if (p.ChavePagamento == 0)
            p.ChavePagamento = dm->ObterChave(tipo == tcContaReceber ? FinanceiroIds::TabelaPagamentosRecebidos
                                                                     : FinanceiroIds::TabelaPagamentosEfetuados);
    }
}

bool TFinanceiro::NTDPagamento::CriarParcelasPagamento()
{
    const int tipo = dadosConta->GetInt(TFinanceiro::TipoContaPagamento);
    // Must precede LinhasPagamento, which copies the keys into the rows. The keys stay in the
    // lines whatever the server answers, so a repeated call sends the same ones.
    ObterChavesPagamento();
    return TMetodosRest::RestToBln(FinanceiroIds::MetodoCriarParcelasPagamento,
                                   {AddParamInt(tipo), AddParamInt(dadosConta->GetInt(TFinanceiro::NumeroConta)),
                                    AddParamInt(dadosConta->GetInt(TFinanceiro::ContaBancaria)),
                                    AddParamJSon(LinhasPagamento())},
                                   true);
}

// ---- Small records -----------------------------------------------------------------

TTiposPagamento::TTiposPagamento(int aChaveTipoPagamento)
    : TTransacaoBanco(QStringLiteral("TTIPOSPAGAMENTO"), aChaveTipoPagamento)
{
    // The numbers follow the class's own Campo enumeration, as in the other record classes below.
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=NTIPO, 3=NMODALIDADE, 4=NOPERACAOBANCARIA, "
                               "5=NOPERACAOBANCARIA_ESTORNO, 6=NCONTABANCARIA"));
}

TMatrizInteiro TTiposPagamento::PesquisarTiposPagamento(TOrvikClientDataSet *aDataSet)
{
    return TPesquisa::TelaPesquisa(QStringLiteral("TBD_TiposPagamento.SQLPesquisa"), {}, aDataSet,
                                   TPesquisa::DividirLista(QStringLiteral("CHAVE, TDESCRICAO, NTIPO, NMODALIDADE")),
                                   TPesquisa::DividirLista(QStringLiteral(
                                       "Código, Tipo de pagamento, Tipo, Modalidade de pagamento")));
}

TCentroCusto::TCentroCusto(int aChaveCentroCusto) : TTransacaoBanco(QStringLiteral("TCENTROCUSTO"), aChaveCentroCusto)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=TCODIGO, 3=NTIPO, 4=LATIVO"));
}

TMatrizInteiro TCentroCusto::PesquisarCentroCusto(TOrvikClientDataSet *aDataSet)
{
    // The last two arguments add a filter on LATIVO, captioned "Somente ativos", which the payment
    // type search does not have.
    return TPesquisa::TelaPesquisa(QStringLiteral("TBD_CentroCusto.SQLPesquisa"), {}, aDataSet,
                                   TPesquisa::DividirLista(QStringLiteral("CHAVE, TCODIGO, TDESCRICAO, NTIPO")),
                                   TPesquisa::DividirLista(QStringLiteral(
                                       "Código, Código do CC, Descrição do CC, Tipo")),
                                   QStringLiteral("LATIVO"), QStringLiteral("Somente ativos"));
}

TRateioCentroCustoConta::TRateioCentroCustoConta(int aChaveRateio)
    : TTransacaoBanco(QStringLiteral("TCENTROCUSTO_CONTA"), aChaveRateio)
{
    // NTIPOCONTA goes with NCHCONTA because receivables and payables live in separate tables, so a
    // key alone does not identify an account.
    ObterCampos(QStringLiteral("0=CHAVE, 1=NCHCENTROCUSTO, 2=NTIPOCONTA, 3=NCHCONTA, 4=NPERCENTUAL_RATEIO"));
}

TCondicoesPagamento::TCondicoesPagamento(int aChaveCondicao)
    : TTransacaoBanco(QStringLiteral("TCONDICOES_PAGAMENTO"), aChaveCondicao)
{
    ObterCampos(QStringLiteral("0=CHAVE, 1=TDESCRICAO, 2=LAVISTA, 3=NCHTIPO_PAGAMENTO_AVISTA, 4=NTIPO_CONDICAO"));
}

int TCondicoesPagamento::QtdParcelas() const
{
    // The count is asked of the server by key on each call, so it reflects the saved condition,
    // not changes still held in this object.
    return MetodoToInt(QStringLiteral("TBD_CondicoesPagamento.SQLQuantidadeParcelas"),
                       {AddParamInt(QStringLiteral("COND_PAGAMENTO"), GetInt(Chave))});
}
