/*
 * Runs Qt Test cases over the installment, payment-entry and cost-centre rules, and over the bytes
 * sent to the server. In the table-driven cases, a data slot writes rows of inputs and expected
 * results, and its partner fetches one row, fills a plain structure, calls the calculation and
 * compares the outcome. Amounts are built from decimal text and compared as Dinheiro, so expected
 * cents are exact. The cases share no state: each builds its own rows and dates, and the current
 * date is passed in as a fixed value where a rule needs it.
 */
#include "calculoparcelas.h"

#include "conjuntodados.h"
#include "parcelaspagamento.h"
#include "rateiocentrocusto.h"
#include "uobjmetodosrest.h"

#include <QDate>
#include <QTest>

using CalculoParcelas::Edicao;

// addColumn and QFETCH move values through Qt's meta-type system, so a type used as a table column
// has to be known to it; these two are the project types that appear there as single values.
Q_DECLARE_METATYPE(Dinheiro)
Q_DECLARE_METATYPE(Edicao)

namespace {

// Dereferences the parse result directly, so the text must be a number deTexto accepts. The
// literals in this file use a decimal point, unlike the comma seen in the messages shown to users.
Dinheiro reais(const char *texto)
{
    return *Dinheiro::deTexto(QString::fromLatin1(texto));
}

QList<Dinheiro> lista(std::initializer_list<const char *> textos)
{
    QList<Dinheiro> l;
    for (const char *t : textos)
        l.append(reais(t));
    return l;
}

} // namespace

// The installments' arithmetic without a screen: the split of a total to
// the cent, due dates by a condition's lines, a row following the edit
// that was left, and what blocks a save.
class TstCalculoParcelas final : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs private slots in declaration order. A slot ending in _data is not a test
    // itself: it fills the table for the slot of the same name without the suffix, which then runs
    // once per row. Renaming one of a pair without the other leaves the test without its rows.
    void divisao_data();
    void divisao();
    void vencimentos_data();
    void vencimentos();
    void tiposPagamento();
    void recalculo_data();
    void recalculo();
    void toleranciaDocumento_data();
    void toleranciaDocumento();
    void validacao_data();
    void validacao();
    void conjuntoParcelas();
    void cargasDosMetodos();
    void rateio_data();
    void rateio();
    void recalcularPagamento_data();
    void recalcularPagamento();
    void diferencaPagamento_data();
    void diferencaPagamento();
    void validacaoPagamento();
};

// The campo text picks which amount is split, so each amount goes through the same check. In the
// discount row, 0.05 over 2 would be 0.025 each: the first share is 0.02 and the last takes the
// remaining 0.03. The row with three decimal places shows that the precision is a parameter and
// not fixed at cents.
void TstCalculoParcelas::divisao_data()
{
    QTest::addColumn<QString>("campo");
    QTest::addColumn<Dinheiro>("total");
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QList<Dinheiro>>("partes");
    QTest::newRow("100 em 3") << "valor" << reais("100") << 3 << 2 << lista({"33.33", "33.33", "33.34"});
    QTest::newRow("retenção 10 em 3") << "retencao" << reais("10") << 3 << 2 << lista({"3.33", "3.33", "3.34"});
    QTest::newRow("juros 1 em 3") << "juros" << reais("1") << 3 << 2 << lista({"0.33", "0.33", "0.34"});
    QTest::newRow("desconto 0,05 em 2") << "desconto" << reais("0.05") << 2 << 2 << lista({"0.02", "0.03"});
    QTest::newRow("acréscimos com 3 casas") << "acrescimos" << reais("10") << 3 << 3
                                            << lista({"3.333", "3.333", "3.334"});
    QTest::newRow("uma parcela") << "valor" << reais("99.99") << 1 << 2 << lista({"99.99"});
}

// Each amount is split into shares at the money precision, the last
// taking what is left: the rows always add up to the whole.
void TstCalculoParcelas::divisao()
{
    QFETCH(QString, campo);
    QFETCH(Dinheiro, total);
    QFETCH(int, quantidade);
    QFETCH(int, casas);
    QFETCH(QList<Dinheiro>, partes);
    ValoresParcelamento v;
    // Gives the rows that split another amount a value to stand on; in the "valor" rows the
    // assignment through alvo replaces it.
    v.Valor = reais("300");
    // The names here must match those in the data table and in the second chain inside the loop. A
    // name that matches none falls through to Acrescimos.
    Dinheiro *alvo = campo == u"valor"      ? &v.Valor
                     : campo == u"retencao" ? &v.RetencaoImpostos
                     : campo == u"juros"    ? &v.Juros
                     : campo == u"desconto" ? &v.Desconto
                                            : &v.Acrescimos;
    *alvo = total;
    CalculoParcelas::Vencimentos vencimentos;
    // Generation needs a base date, but this test does not look at the due dates that come from
    // it.
    vencimentos.Base = QDate(2026, 1, 10);
    const QList<Parcela> parcelas = CalculoParcelas::Gerar(v, quantidade, casas, vencimentos);
    QCOMPARE(parcelas.size(), partes.size());
    Dinheiro soma;
    for (int i = 0; i < parcelas.size(); ++i) {
        const Parcela &p = parcelas[i];
        const Dinheiro parte = campo == u"valor"      ? p.Valor
                               : campo == u"retencao" ? p.RetencaoImpostos
                               : campo == u"juros"    ? p.Juros
                               : campo == u"desconto" ? p.Desconto
                                                      : p.Acrescimos;
        QCOMPARE(parte, partes[i]);
        QCOMPARE(p.Numero, i + 1);
        // Withholding is subtracted like a discount, while interest and additions are added. With
        // 300 and a withholding of 10 in 3, the first row is 100 - 3.33 = 96.67.
        QCOMPARE(p.Total, p.Valor + p.Juros - p.Desconto + p.Acrescimos - p.RetencaoImpostos);
        soma += p.Total;
    }
    // Checks the sum of the row totals against the total of the whole, so a cent lost in any split
    // shows up here. For the withholding row, 96.67 + 96.67 + 96.66 = 290 = 300 - 10.
    QCOMPARE(soma, v.Total());
}

void TstCalculoParcelas::vencimentos_data()
{
    // Regras holds raw TTiposVencimento numbers: in these rows 1 goes with a count of days and 0
    // with a fixed day of the month. Numeros holds the matching count or day. The length of
    // esperados also sets how many installments are generated.
    QTest::addColumn<bool>("comCondicao");
    QTest::addColumn<bool>("aVista");
    QTest::addColumn<QList<int>>("regras");
    QTest::addColumn<QList<int>>("numeros");
    QTest::addColumn<QList<QDate>>("esperados");
    const QDate base(2026, 1, 31);
    Q_UNUSED(base);
    // February has no day 31, so the date falls back to the 28th, yet March returns to the 31st.
    // The day must therefore come from DiaMensal each time; stepping from the previous due date
    // would stay on the 28th.
    QTest::newRow("sem condição: mensal a partir da base")
        << false << false << QList<int>{} << QList<int>{}
        << QList<QDate>{QDate(2026, 1, 31), QDate(2026, 2, 28), QDate(2026, 3, 31)};
    // The second line asks for 30 days, but a cash condition ignores the lines' dates and puts
    // both installments on 5 January.
    QTest::newRow("à vista: a data do servidor") << true << true << QList<int>{1, 1} << QList<int>{0, 30}
                                                 << QList<QDate>{QDate(2026, 1, 5), QDate(2026, 1, 5)};
    // The first line's 30 days are not added: it falls on the base, 31 January. The next counts
    // from there, 31 January + 30 days = 2 March, and the third from that one, 2 March + 30 days =
    // 1 April.
    QTest::newRow("quantidade de dias: a primeira na base")
        << true << false << QList<int>{1, 1, 1} << QList<int>{30, 30, 30}
        << QList<QDate>{QDate(2026, 1, 31), QDate(2026, 3, 2), QDate(2026, 4, 1)};
    // Day 10 has already passed on the base date of 31 January, so the first due date moves to 10
    // February and the next one a month later.
    QTest::newRow("dia determinado: a primeira no próximo dia 10")
        << true << false << QList<int>{0, 0} << QList<int>{10, 10} << QList<QDate>{QDate(2026, 2, 10), QDate(2026, 3, 10)};
    // One line serves three installments: the first is on the base, and the others keep adding
    // that line's 7 days.
    QTest::newRow("além das linhas segue a última regra")
        << true << false << QList<int>{1} << QList<int>{7}
        << QList<QDate>{QDate(2026, 1, 31), QDate(2026, 2, 7), QDate(2026, 2, 14)};
}

// Due dates: a cash condition puts all on the server's date; a count of
// days counts the first from the base date itself; without a condition
// the installments are a month apart, keeping the base's day.
void TstCalculoParcelas::vencimentos()
{
    QFETCH(bool, comCondicao);
    QFETCH(bool, aVista);
    QFETCH(QList<int>, regras);
    QFETCH(QList<int>, numeros);
    QFETCH(QList<QDate>, esperados);
    CalculoParcelas::Vencimentos v;
    v.Base = QDate(2026, 1, 31);
    // Differs from the base date so that a rule using the wrong one of the two gives a visible
    // difference.
    v.Hoje = QDate(2026, 1, 5);
    v.ComCondicao = comCondicao;
    v.AVista = aVista;
    v.DiaMensal = v.Base.day();
    // Keys start at 100 so that a line's key cannot be mistaken for its index or for the 0 that
    // means no line.
    for (int i = 0; i < regras.size(); ++i)
        v.Linhas.append({100 + i, TTiposVencimento(regras[i]), numeros[i], 0});
    ValoresParcelamento total;
    total.Valor = reais("90");
    const QList<Parcela> parcelas = CalculoParcelas::Gerar(total, int(esperados.size()), 2, v);
    for (int i = 0; i < esperados.size(); ++i) {
        QCOMPARE(parcelas[i].Vencimento, esperados[i]);
        // An installment carries the key of the condition line it came from. Past the last line it
        // gets 0, even though its date still follows that line's rule.
        QCOMPARE(parcelas[i].ChaveParcelaCondicao, comCondicao && i < regras.size() ? 100 + i : 0);
    }
}

// A condition's line proposes its default type; without a condition each
// row keeps the type its place had before.
void TstCalculoParcelas::tiposPagamento()
{
    CalculoParcelas::Vencimentos v;
    v.Base = QDate(2026, 3, 1);
    v.ComCondicao = true;
    // The last number of each line is its default payment type. Three installments are generated
    // from these two lines, so the third has no line to take a type from and gets 0; the date rule
    // carries on past the lines, the type does not.
    v.Linhas = {{1, tvQuantidadeDias, 0, 7}, {2, tvQuantidadeDias, 30, 8}};
    ValoresParcelamento total;
    total.Valor = reais("30");
    QList<Parcela> parcelas = CalculoParcelas::Gerar(total, 3, 2, v);
    QCOMPARE(parcelas[0].TipoPagamento, 7);
    QCOMPARE(parcelas[1].TipoPagamento, 8);
    QCOMPARE(parcelas[2].TipoPagamento, 0);
    v.ComCondicao = false;
    // Linhas is left filled on purpose of the check: with ComCondicao off, the types must come
    // from this list by position and not from the lines. The third place has no entry and gets 0.
    v.TiposSemCondicao = {5, 6};
    parcelas = CalculoParcelas::Gerar(total, 3, 2, v);
    QCOMPARE(parcelas[0].TipoPagamento, 5);
    QCOMPARE(parcelas[1].TipoPagamento, 6);
    QCOMPARE(parcelas[2].TipoPagamento, 0);
}

void TstCalculoParcelas::recalculo_data()
{
    // Row before: value 200, interest 10 (5 %), discount 20 (10 %),
    // additions 2 (1 %); then one field is typed and left.
    QTest::addColumn<Edicao>("edicao");
    QTest::addColumn<Dinheiro>("digitado");
    QTest::addColumn<QList<Dinheiro>>("depois");  // juros, %, desconto, %, acréscimos, %, total
    // A new value keeps the percentages and recomputes the amounts: 5 % of 100 is 5, 10 % is 10
    // and 1 % is 1, so the total is 100 + 5 - 10 + 1 = 96.
    QTest::newRow("valor move as quantias") << Edicao::Valor << reais("100")
                                            << lista({"5", "5", "10", "10", "1", "1", "96"});
    QTest::newRow("total age como valor") << Edicao::Total << reais("100")
                                          << lista({"5", "5", "10", "10", "1", "1", "96"});
    // With a value of zero the amounts drop to zero but the percentages stay, so a value typed
    // later can bring the amounts back.
    QTest::newRow("valor zero zera tudo") << Edicao::Valor << reais("0") << lista({"0", "5", "0", "10", "0", "1", "0"});
    // Here the amount leads: 30 over 200 is 15 %, and the total becomes 200 + 30 - 20 + 2 = 212.
    // The other pairs must not change.
    QTest::newRow("juros move o percentual") << Edicao::Juros << reais("30")
                                             << lista({"30", "15", "20", "10", "2", "1", "212"});
    QTest::newRow("percentual de juros move a quantia") << Edicao::PercentualJuros << reais("2.5")
                                                        << lista({"5", "2.5", "20", "10", "2", "1", "187"});
    QTest::newRow("desconto move o percentual") << Edicao::Desconto << reais("50")
                                                << lista({"10", "5", "50", "25", "2", "1", "162"});
    QTest::newRow("percentual de desconto") << Edicao::PercentualDesconto << reais("0")
                                            << lista({"10", "5", "0", "0", "2", "1", "212"});
    QTest::newRow("acréscimos movem o percentual") << Edicao::Acrescimos << reais("1")
                                                   << lista({"10", "5", "20", "10", "1", "0.5", "191"});
    QTest::newRow("percentual de acréscimos") << Edicao::PercentualAcrescimos << reais("12.5")
                                              << lista({"10", "5", "20", "10", "25", "12.5", "215"});
}

// Only the edit that was left moves: an amount its percentage, a
// percentage its amount, the value every amount; the total follows.
void TstCalculoParcelas::recalculo()
{
    QFETCH(Edicao, edicao);
    QFETCH(Dinheiro, digitado);
    QFETCH(QList<Dinheiro>, depois);
    Parcela p;
    p.Valor = reais("200");
    p.Juros = reais("10");
    p.PercentualJuros = reais("5");
    p.Desconto = reais("20");
    p.PercentualDesconto = reais("10");
    p.Acrescimos = reais("2");
    p.PercentualAcrescimos = reais("1");
    // Indexed by the Edicao number less one, so the order must follow that enumeration, counted
    // from 1. The last entry, for an edit of the total, points at Valor again, because a typed
    // total is taken as the new value. A new kind of edit needs its entry here, or the write goes
    // past the array.
    Dinheiro *campos[] = {&p.Valor, &p.Juros, &p.PercentualJuros, &p.Desconto, &p.PercentualDesconto,
                          &p.Acrescimos, &p.PercentualAcrescimos, &p.Valor};
    *campos[int(edicao) - 1] = digitado;
    CalculoParcelas::Recalcular(p, edicao);
    // Same order as the depois column. Total was not set beforehand, so its expected figure can
    // only come from Recalcular.
    const QList<Dinheiro> obtido{p.Juros, p.PercentualJuros, p.Desconto, p.PercentualDesconto,
                                 p.Acrescimos, p.PercentualAcrescimos, p.Total};
    QCOMPARE(obtido, depois);
}

void TstCalculoParcelas::toleranciaDocumento_data()
{
    QTest::addColumn<Dinheiro>("soma");
    QTest::addColumn<bool>("aceita");
    // The tolerance is inclusive and works both ways: against a document of 100, both 99.99 and
    // 100.01 pass, while 99.98 and 100.02 do not.
    QTest::newRow("igual") << reais("100") << true;
    QTest::newRow("um centavo a menos") << reais("99.99") << true;
    QTest::newRow("um centavo a mais") << reais("100.01") << true;
    QTest::newRow("dois centavos a menos") << reais("99.98") << false;
    QTest::newRow("dois centavos a mais") << reais("100.02") << false;
}

// The document's check accepts a gap of one cent and refuses two.
void TstCalculoParcelas::toleranciaDocumento()
{
    QFETCH(Dinheiro, soma);
    QFETCH(bool, aceita);
    QCOMPARE(CalculoParcelas::ConfereComDocumento(soma, reais("100")), aceita);
    // Only the ending of the message is compared: the document's value on its own line, in
    // Brazilian format.
    if (!aceita)
        QVERIFY(CalculoParcelas::MensagemDiferencaDocumento(soma, reais("100"))
                    .endsWith(QStringLiteral("\r\nValor do documento: R$ 100,00")));
}

void TstCalculoParcelas::validacao_data()
{
    QTest::addColumn<int>("falha");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem falha") << 0 << QString();
    QTest::newRow("data") << 1 << QStringLiteral("A data de vencimento da parcela 2 é inválida.");
    QTest::newRow("valor") << 2 << QStringLiteral("O valor da parcela 2 não pode ser igual ou menor que zero.");
    QTest::newRow("tipo") << 3 << QStringLiteral("Favor informar o tipo de pagamento da parcela nº 2.");
}

// The first fault in installment order, worded as the form shows it.
void TstCalculoParcelas::validacao()
{
    QFETCH(int, falha);
    QFETCH(QString, mensagem);
    QList<Parcela> parcelas(3);
    // Starts from three valid installments, so that the only faults are those planted below.
    for (int i = 0; i < 3; ++i) {
        parcelas[i].Numero = i + 1;
        parcelas[i].Valor = reais("10");
        parcelas[i].Vencimento = QDate(2026, 5, 1);
        parcelas[i].TipoPagamento = 4;
    }
    if (falha == 1)
        parcelas[1].Vencimento = QDate();
    if (falha == 2)
        parcelas[1].Valor = Dinheiro();
    if (falha == 3)
        parcelas[1].TipoPagamento = 0;
    // A later fault of another kind does not come first.
    parcelas[2].Valor = -reais("1");
    // The third installment is negative in every row. With falha at 0 it is the only fault, so its
    // own message is expected in place of the table's; in the other rows the fault planted in
    // installment 2 must win, whatever its kind.
    QCOMPARE(CalculoParcelas::Validar(parcelas), falha == 0 ? QStringLiteral("O valor da parcela 3 não pode ser igual ou menor que zero.") : mensagem);
}

// The golden dataset both server methods take: field order and exact
// decimals.
void TstCalculoParcelas::conjuntoParcelas()
{
    Parcela p;
    p.Numero = 1;
    p.Valor = reais("33.33");
    p.RetencaoImpostos = reais("3.33");
    p.Total = reais("30");
    p.Vencimento = QDate(2026, 4, 15);
    p.TipoPagamento = 7;
    p.DescricaoTipoPagamento = QStringLiteral("Boleto");
    // Compared byte by byte, so a moved column, a padded decimal such as 30.00 or another date
    // format fails. The type's description comes before its number in both the header and the row.
    QCOMPARE(CalculoParcelas::ConjuntoParcelas({p}),
             QByteArray(R"([{"CHAVE":[0,0],"CHAVE_PARCELA_COND":[0,0],"NPARCELA":[0,0],"NVALOR":[2,0],"NJUROS":[2,0],)"
                        R"("PERC_JUROS":[2,0],"NDESCONTO":[2,0],"PERC_DESCONTO":[2,0],"NACRESCIMOS":[2,0],)"
                        R"("PERC_ACRESCIMOS":[2,0],"NRETENCAO_IMPOSTOS":[2,0],"NVALORTOTAL":[2,0],)"
                        R"("DATA_VENCIMENTO":[3,0],"TIPO_PAGAMENTO":[1,40],"NCHTIPO_PAGAMENTO":[0,0]},)"
                        R"([[0,0,1,33.33,0,0,0,0,0,0,3.33,30,"15/04/2026","Boleto",7]]])"));
    // Reads the bytes back to show that the day-first text in column 12, DATA_VENCIMENTO, returns
    // as the same date.
    const auto lido = ConjuntoDados::ler(CalculoParcelas::ConjuntoParcelas({p}), nullptr);
    QVERIFY(lido);
    QCOMPARE(lido->linhas.value(0).value(12).toDate(), QDate(2026, 4, 15));
}

// The bodies both POST methods receive, argument by argument.
void TstCalculoParcelas::cargasDosMetodos()
{
    Parcela p;
    p.Chave = 0;
    p.Numero = 1;
    p.Valor = reais("50");
    p.Total = reais("50");
    p.Vencimento = QDate(2026, 7, 1);
    p.TipoPagamento = 3;
    const QByteArray parcelas = CalculoParcelas::ConjuntoParcelas({p});
    ContaParcelada conta;
    conta.Tipo = tcContaPagar;
    conta.Empresa = 1;
    conta.Origem = 4;
    conta.Documento = 9;
    conta.Entidade = 12;
    conta.Descricao = QStringLiteral("Aluguel da sala");
    conta.Competencia = QDate(2026, 6, 30);
    conta.BoletoEmMaos = true;
    conta.Grupo = 5;
    conta.ContaBancaria = 2;
    conta.Observacao = QStringLiteral("Obs.");
    // Arguments are positional, so their order is the contract with the server. Booleans travel as
    // the texts "True" and "False", and the competence date is in ISO form, while dates inside the
    // installments' dataset are day first.
    QCOMPARE(TMetodosRest::MontarCorpoPost(CalculoParcelas::ParametrosContaComParcelas(conta, false, 8, {p})),
             QByteArray(R"({"_parameters":[1,2,4,9,12,"Aluguel da sala","2026-06-30","False","True",5,2,"Obs.",8,)")
                 + parcelas + "]}");
    CondicaoDocumento condicao;
    condicao.Chave = 40;
    condicao.Origem = 14;
    condicao.Documento = 77;
    condicao.Condicao = 6;
    condicao.Tipo = tcContaPagar;
    condicao.Valores.Valor = reais("50");
    // The fifth argument is an array holding two datasets, the condition's single row and then the
    // installments. The flag before it is "True" here because the installment has key 0, so it is
    // not stored yet.
    QCOMPARE(TMetodosRest::MontarCorpoPost(CalculoParcelas::ParametrosCondicaoDocumento(condicao, {p})),
             QByteArray(R"({"_parameters":[40,14,77,"True",[[{"CONDICAO_PAGAMENTO":[0,0],"AVISTA":[7,0],)"
                        R"("TIPO_CONDICAO":[0,0],"QTD_PARCELAS":[0,0],"JUROS":[2,0],"ACRESCIMOS":[2,0],"DESCONTO":[2,0],)"
                        R"("VALOR":[2,0],"VALORTOTAL":[2,0]},[[6,0,2,1,0,0,0,50,50]]],)")
                 + parcelas + "]]}");
    // Stored rows edited in place are no regeneration.
    p.Chave = 91;
    // Compares only up to the flag: the new key also changes the installments' dataset, so the
    // bytes built earlier no longer match the rest of the body.
    QVERIFY(TMetodosRest::MontarCorpoPost(CalculoParcelas::ParametrosCondicaoDocumento(condicao, {p})).startsWith(
        R"({"_parameters":[40,14,77,"False",)"));
}

void TstCalculoParcelas::rateio_data()
{
    QTest::addColumn<QList<Dinheiro>>("percentuais");
    QTest::addColumn<bool>("completa");
    // The sum must be exactly 100, with no tolerance: 33.33 three times gives 99.99 and is
    // incomplete, and 100.01 is refused as well. An empty list is incomplete too.
    QTest::newRow("10,1 + 89,9") << lista({"10.1", "89.9"}) << true;
    QTest::newRow("33,33 × 3") << lista({"33.33", "33.33", "33.33"}) << false;
    QTest::newRow("33,34 + 33,33 × 2") << lista({"33.34", "33.33", "33.33"}) << true;
    QTest::newRow("todos removidos") << QList<Dinheiro>{} << false;
    QTest::newRow("passa de 100") << lista({"60", "40.01"}) << false;
}

// The apportionment's percentages add up on exact decimals; its values
// follow them over the account's value, and a typed value its percentage.
void TstCalculoParcelas::rateio()
{
    QFETCH(QList<Dinheiro>, percentuais);
    QFETCH(bool, completa);
    RateioCentroCusto r(reais("200"));
    // Loads a row with key 7 and removes it, so that the object starts each table row empty but
    // with one removal to report.
    r.carregar(7, 1, QStringLiteral("Loja"), reais("100"));
    r.remover(0);
    for (const Dinheiro &p : std::as_const(percentuais)) {
        const int linha = r.adicionar();
        r.definirCentro(linha, 2, QStringLiteral("Frota"));
        r.definirPercentual(linha, p);
        // The value is the percentage of the account's 200, rounded half to even: 33.33 % gives
        // 66.66.
        QCOMPARE(r.linhas()[linha].Valor, reais("200").percentual(p, Arredondamento::MeioParaPar));
        QCOMPARE(RateioCentroCusto::ValidarLinha(r.linhas()[linha]), QString());
    }
    // Has to be checked before the extra line is added below, while the lines are still just those
    // of the table.
    QCOMPARE(r.somaCompleta(), completa);
    // Lists the key of the loaded row that was removed, for which new lines give no entry.
    QCOMPARE(r.removidas(), TMatrizInteiro{7});
    QVERIFY(r.alterado());
    const int linha = r.adicionar();
    // A fresh line lacks both centre and percentage; the centre is reported first, and the
    // percentage only once the centre is set.
    QCOMPARE(RateioCentroCusto::ValidarLinha(r.linhas()[linha]), QStringLiteral("Favor informar um Centro de custo."));
    r.definirCentro(linha, 3, QStringLiteral("Obra"));
    QCOMPARE(RateioCentroCusto::ValidarLinha(r.linhas()[linha]),
             QStringLiteral("Favor informar um percentual maior que 0 (zero)."));
    // The other direction: 50 over the account's 200 sets the percentage to 25.
    r.definirValor(linha, reais("50"));
    QCOMPARE(r.linhas()[linha].Percentual, reais("25"));
}

// Defines a main with a core application and no GUI, so the tests run without a display. The test
// functions defined after it still run, since Qt Test finds them through the class declaration.
QTEST_GUILESS_MAIN(TstCalculoParcelas)

// "Recalcular" of the payment entry: what the line leaves of the total, in
// exact shares over every other line; nothing when nothing is left.
void TstCalculoParcelas::recalcularPagamento_data()
{
    QTest::addColumn<QList<Dinheiro>>("antes");
    QTest::addColumn<int>("linha");
    QTest::addColumn<QList<Dinheiro>>("depois");
    QTest::newRow("100 - 10 em 2") << lista({"10", "0", "0"}) << 0 << lista({"10", "45", "45"});
    // 100 - 0.01 leaves 99.99, or 49.995 each. The share is cut down to 49.99 and the last of the
    // other lines takes 50, so the three lines add up to 100 again.
    QTest::newRow("resto 99,99 em 2") << lista({"0", "0.01", "0"}) << 1 << lista({"49.99", "0.01", "50"});
    // The kept line is the last one here, so the rounding remainder goes to the last line apart
    // from it.
    QTest::newRow("100 em 3 partes") << lista({"0", "0", "0", "0"}) << 3 << lista({"33.33", "33.33", "33.34", "0"});
    // The kept line already covers the whole 100, so the others stay at 5 instead of being set to
    // zero.
    QTest::newRow("nada resta") << lista({"100", "5", "5"}) << 0 << lista({"100", "5", "5"});
    // With no other line to take the remaining 80, the only line keeps its 20.
    QTest::newRow("uma linha") << lista({"20"}) << 0 << lista({"20"});
}

void TstCalculoParcelas::recalcularPagamento()
{
    QFETCH(QList<Dinheiro>, antes);
    QFETCH(int, linha);
    QFETCH(QList<Dinheiro>, depois);
    TParcelasPagamento parcelas;
    for (const Dinheiro &v : antes) {
        TParcelaPagamento p;
        p.Valor = v;
        parcelas.append(p);
    }
    LancamentoPagamento::Recalcular(parcelas, linha, reais("100"), 2);
    QList<Dinheiro> valores;
    for (const TParcelaPagamento &p : parcelas)
        valores.append(p.Valor);
    QCOMPARE(valores, depois);
}

void TstCalculoParcelas::diferencaPagamento_data()
{
    QTest::addColumn<Dinheiro>("pago");
    QTest::addColumn<Dinheiro>("total");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("mesmoTotal");
    QTest::newRow("troco 120/100") << reais("120") << reais("100") << QStringLiteral("Troco R$ 20,00") << false;
    // The difference is paid less total, so a shortfall keeps its minus sign after the word.
    QTest::newRow("falta 99/100") << reais("99") << reais("100") << QStringLiteral("Falta -R$ 1,00") << false;
    QTest::newRow("150 refaz") << reais("150") << reais("100") << QStringLiteral("Troco R$ 50,00") << false;
    // A surplus of 0.005 gives no label, whereas the shortfall of 0.009 in the next row shows as
    // one cent. Both still count as the same total, so the label and that check do not follow the
    // same limit.
    QTest::newRow("100,005 mantém") << reais("100.005") << reais("100") << QString() << true;
    QTest::newRow("100,009 mantém") << reais("99.991") << reais("100") << QStringLiteral("Falta -R$ 0,01") << true;
    QTest::newRow("igual") << reais("100") << reais("100") << QString() << true;
}

// The difference label, and whether an earlier answer still stands for a
// new total (within 0,009 either way).
void TstCalculoParcelas::diferencaPagamento()
{
    QFETCH(Dinheiro, pago);
    QFETCH(Dinheiro, total);
    QFETCH(QString, texto);
    QFETCH(bool, mesmoTotal);
    QCOMPARE(LancamentoPagamento::TextoDiferenca(pago, total), texto);
    // The paid column doubles as the second total to compare, which spares a separate table for
    // this check.
    QCOMPARE(LancamentoPagamento::MesmoTotal(total, pago), mesmoTotal);
}

// Finishing is blocked by the first fault in order: a short sum, then per
// line its value, its type and the data its type needs.
void TstCalculoParcelas::validacaoPagamento()
{
    TParcelasPagamento parcelas;
    TParcelaPagamento p;
    p.Valor = reais("60");
    p.TipoPagamento = {1, mpDinheiro, 0};
    parcelas.append(p);
    p.Valor = reais("39.99");
    p.TipoPagamento = {2, mpCartao, 0};
    parcelas.append(p);
    QCOMPARE(LancamentoPagamento::Validar(parcelas, reais("100")), QStringLiteral("A soma das parcelas é diferente do valor total."));
    QCOMPARE(LancamentoPagamento::Validar(parcelas, reais("99.995")),
             QStringLiteral("Favor informar os dados do cartão da parcela nº 2."));
    // A one-column, one-row dataset is enough for the card line to count as filled in.
    parcelas[1].DadosCartao = ConjuntoDados{{{QStringLiteral("NPARCELA"), tdpInteger}}, {{1}}};
    QCOMPARE(LancamentoPagamento::Validar(parcelas, reais("99.995")), QString());
    // The card data stays on the line after the change of type, yet it does not satisfy a voucher,
    // which needs its own number.
    parcelas[1].TipoPagamento = {3, mpVoucher, 4};
    QCOMPARE(LancamentoPagamento::Validar(parcelas, reais("99.995")),
             QStringLiteral("Favor informar o nº do voucher da parcela nº 2."));
    parcelas[0].TipoPagamento.ID = 0;
    QCOMPARE(LancamentoPagamento::Validar(parcelas, reais("99.995")),
             QStringLiteral("Favor informar o tipo de pagamento da parcela nº 1."));
    // The answer's card and cheque arrays follow the installments, null
    // where the type takes none.
    parcelas[0].TipoPagamento.ID = 1;
    // Back to a card type, so the card data set earlier on this line applies again and should
    // reach the answer.
    parcelas[1].TipoPagamento = {2, mpCartao, 0};
    const RespostaPagamento r = LancamentoPagamento::Resposta(CondicaoPagamentoEntrada{}, parcelas);
    QCOMPARE(r.cartoes.size(), 2);
    QVERIFY(!r.cartoes[0]);
    QVERIFY(r.cartoes[1]);
    QVERIFY(!r.cheques[0] && !r.cheques[1]);
    // The rows were given only Valor, and the answer's dataset must still carry it as the
    // installment's total. Row 1 is the second installment.
    QCOMPARE(LancamentoPagamento::Valor(r.parcelas, 1, QLatin1StringView("NVALORTOTAL")).toDouble(), 39.99);
}

#include "tst_calculoparcelas.moc"
