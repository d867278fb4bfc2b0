/*
 * Checks the route window's calculations with plain values, without opening a window or asking a
 * map service. Fares go from an EntradaTarifa and the tariff built by tarifa() through
 * AnalisarValores, and discounts through ConferirDesconto, which also corrects the discount it is
 * given. Route lists start as XML built by resposta(), are read by LeitorDirecoes::Ler and are
 * turned into rows, distances and route indices by ControleRota::Listar. The receipt test joins
 * the fare and discount parts and compares the finished texts. Test functions share no state, so
 * they can run in any order.
 */
#include "comprovanteviagem.h"
#include "controlerota.h"
#include "map/leitordirecoes.h"
#include "valoresviagem.h"

#include <QtTest>

namespace {

// Band I Monday to Friday 6 to 22 and band II 22 to 6; Saturday band I 6
// to 14 and band II 14 to 6; flag fall 5,00, waiting hour 20,00, band I
// 2,50 and band II 3,00 per km.
TarifaTaxi tarifa()
{
    TarifaTaxi t;
    t.bandeirada = Dinheiro::deReais(5);
    t.horaParada = Dinheiro::deReais(20);
    // Dinheiro counts ten-thousandths of a real here: 25000 units are 2,50.
    t.valorBandeiraI = Dinheiro::deUnidades(25000);
    t.valorBandeiraII = Dinheiro::deReais(3);
    t.bandeiraISemanaDas = 6;
    t.bandeiraISemanaAte = 22;
    // The start is later than the end, so this window runs through midnight: 22:00 to 24:00 and
    // 0:00 to 6:00.
    t.bandeiraIISemanaDas = 22;
    t.bandeiraIISemanaAte = 6;
    t.bandeiraISabadoDas = 6;
    t.bandeiraISabadoAte = 14;
    t.bandeiraIISabadoDas = 14;
    t.bandeiraIISabadoAte = 6;
    t.entidadeTabelado = QStringLiteral("Prefeitura");
    return t;
}

// For literals only: the result is dereferenced without a check, so the text must be a valid
// amount with a point as decimal separator, such as "7.5".
Dinheiro reais(const char *texto)
{
    return *Dinheiro::deTexto(QString::fromLatin1(texto));
}

// A directions answer: per route its summary and, per leg, its metres and
// whether a step passes a toll.
QByteArray resposta(const QList<QPair<QString, QList<QPair<qint64, bool>>>> &rotas)
{
    // Holds just the elements these tests need. The text must stay well formed, since it is read
    // by the same parser as a real answer.
    QString xml = QStringLiteral("<DirectionsResponse><status>OK</status>");
    for (const auto &[resumo, trechos] : rotas) {
        xml += QStringLiteral("<route><summary>%1</summary>").arg(resumo);
        // Each leg lasts 600 seconds and carries one via point; a toll exists only as a step whose
        // instruction mentions it. Two legs therefore add up to 20 minutes, which alternativas
        // relies on.
        for (const auto &[metros, pedagio] : trechos)
            xml += QStringLiteral("<leg><step><html_instructions>Siga</html_instructions></step>%1"
                                  "<duration><value>600</value></duration><distance><value>%2</value></distance>"
                                  "<via_waypoints><lat>-22.9</lat><lng>-47.1</lng></via_waypoints></leg>")
                       .arg(pedagio ? QStringLiteral("<step><html_instructions>Passe pelo pedágio</html_instructions></step>")
                                    : QString())
                       .arg(metros);
        xml += QStringLiteral("</route>");
    }
    return (xml + QStringLiteral("</DirectionsResponse>")).toUtf8();
}

} // namespace

// The route window's arithmetic and lists without a window: the tariff
// band by day and hour, the fare with a fixed-value destination, the
// discount's checks, the destination's pieces and the alternative routes.
class TstValoresViagem final : public QObject
{
    Q_OBJECT

private slots:
    // QtTest pairs a slot with the one of the same name ending in _data and runs it once per row,
    // so both names have to change together.
    void bandeira_data();
    void bandeira();
    void total_data();
    void total();
    void desconto_data();
    void desconto();
    void pedacosDoDestino();
    void regrasDaCidade();
    void alternativas();
    void ordenadasPorDistancia();
    void destinoFixoComParada();
    void rotaEscolhidaGuardada();
    void comprovante_data();
    void comprovante();
};

void TstValoresViagem::bandeira_data()
{
    QTest::addColumn<QDate>("dia");
    QTest::addColumn<QTime>("hora");
    QTest::addColumn<double>("sabadoIIDas");
    QTest::addColumn<bool>("feriado");
    QTest::addColumn<bool>("aceitaI");
    QTest::addColumn<int>("bandeira");
    const QDate domingo(2031, 1, 12);
    const QDate segunda(2031, 1, 13);
    const QDate quarta(2031, 1, 15);
    const QDate sabado(2031, 1, 18);
    // The bands travel as int, a type that QtTest columns can store and print without further
    // registration.
    const int I = int(BandeiraTarifa::I), II = int(BandeiraTarifa::II), nenhuma = int(BandeiraTarifa::Nenhuma);
    QTest::newRow("domingo") << domingo << QTime(10, 0) << 14.0 << false << true << II;
    QTest::newRow("sábado 15:00, II de 14 a 6") << sabado << QTime(15, 0) << 14.0 << false << true << II;
    QTest::newRow("sábado 15:00, II de 20 a 6") << sabado << QTime(15, 0) << 20.0 << false << true << nenhuma;
    QTest::newRow("sábado 13:59") << sabado << QTime(13, 59) << 14.0 << false << true << I;
    QTest::newRow("segunda 21:59") << segunda << QTime(21, 59) << 14.0 << false << true << I;
    QTest::newRow("segunda 22:00") << segunda << QTime(22, 0) << 14.0 << false << true << II;
    QTest::newRow("segunda 05:59, janela pela meia-noite") << segunda << QTime(5, 59) << 14.0 << false << true << II;
    QTest::newRow("quarta feriado") << quarta << QTime(10, 0) << 14.0 << true << true << II;
    QTest::newRow("cidade sem bandeira I") << quarta << QTime(10, 0) << 14.0 << false << false << II;
}

void TstValoresViagem::bandeira()
{
    QFETCH(QDate, dia);
    QFETCH(QTime, hora);
    QFETCH(double, sabadoIIDas);
    QFETCH(bool, feriado);
    QFETCH(bool, aceitaI);
    QFETCH(int, bandeira);
    TarifaTaxi t = tarifa();
    // Only the Saturday start of band II varies between rows; the other hours stay as in tarifa().
    t.bandeiraIISabadoDas = sabadoIIDas;
    EntradaTarifa e;
    e.distancia = 10;
    e.data = dia;
    e.hora = hora;
    e.feriado = feriado;
    e.aceitaBandeiraI = aceitaI;
    const ValoresViagem v = AnalisarValores(e, t, {});
    QCOMPARE(int(v.bandeira), bandeira);
    // The distance price is that band's; none without a band.
    const Dinheiro precoKm = bandeira == int(BandeiraTarifa::I)    ? t.valorBandeiraI
                             : bandeira == int(BandeiraTarifa::II) ? t.valorBandeiraII
                                                                   : Dinheiro();
    // For 10 km: 5 + 25 = 30,00 in band I, 5 + 30 = 35,00 in band II, and the flag fall of 5,00
    // alone when no band applies.
    QCOMPARE(v.original, t.bandeirada + precoKm * 10);
    if (bandeira == int(BandeiraTarifa::Nenhuma))
        QCOMPARE(v.textoBandeira, QStringLiteral("Bandeira indefinida"));
}

void TstValoresViagem::total_data()
{
    QTest::addColumn<double>("distancia");
    QTest::addColumn<int>("chaveFixo");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("esperado");
    QTest::addColumn<bool>("extras");
    QTest::addColumn<QString>("bandeirada");
    // Wednesday 23:00: band II, 3,00 per km; the extras are a toll of 7,50
    // and one waiting hour.
    QTest::newRow("sem linha") << 0.0 << 0 << 0 << "R$ 32,50" << true << "Bandeirada: R$ 5,00";
    // 5,00 flag fall + 10 × 3,00 + 7,50 toll + 20,00 waiting = 62,50. The row before it is the
    // same sum without the 30,00 for distance.
    QTest::newRow("taxímetro 10 km") << 10.0 << 0 << 0 << "R$ 62,50" << true << "Bandeirada: R$ 5,00";
    // Fixed 150 for 30 km, a stop adds 5 km: 150 + 5 × 3.
    QTest::newRow("valor fixo com parada") << 35.0 << 1 << int(tvdValorFixo) << "R$ 165,00" << false << "";
    // The 165,00 of the row above plus 27,50 of extras. A fixed destination has no flag fall, so
    // its text is empty too.
    QTest::newRow("valor fixo com parada e extras") << 35.0 << 1 << int(tvdValorFixo) << "R$ 192,50" << true << "";
    // Without a route line the fixed value still stands, never less.
    QTest::newRow("valor fixo sem linha") << 0.0 << 1 << int(tvdValorFixo) << "R$ 150,00" << false << "";
    // The destination has one price per band; at 23:00 the band II price of 120 applies, plus
    // 27,50 of extras. The 30 km match the fixed distance, so no kilometres are added.
    QTest::newRow("bandeiras I e II, na II") << 30.0 << 1 << int(tvdBandeirasIeII) << "R$ 147,50" << true << "";
    // Here only the distance past the fixed 30 km is charged: 5 × 3,00 = 15,00, with neither the
    // fixed prices nor the extras.
    QTest::newRow("calculado") << 35.0 << 1 << int(tvdCalculado) << "R$ 15,00" << true << "";
}

void TstValoresViagem::total()
{
    QFETCH(double, distancia);
    QFETCH(int, chaveFixo);
    QFETCH(int, tipo);
    QFETCH(QString, esperado);
    QFETCH(bool, extras);
    QFETCH(QString, bandeirada);
    EntradaTarifa e;
    e.distancia = distancia;
    e.data = QDate(2031, 1, 15);
    e.hora = QTime(23, 0);
    e.horasParadas = extras ? 1 : 0;
    e.pedagio = extras ? reais("7.5") : Dinheiro();
    e.aceitaBandeiraI = true;
    // A key other than zero is what makes the trip one to a fixed destination. Three different
    // prices are filled in, so a row that picked the wrong one would show it in its total.
    if (chaveFixo) {
        e.fixo.chave = chaveFixo;
        e.fixo.distancia = 30;
        e.fixo.valorFixo = Dinheiro::deReais(150);
        e.fixo.valorBandeiraI = Dinheiro::deReais(100);
        e.fixo.valorBandeiraII = Dinheiro::deReais(120);
        e.fixo.tipoValor = TTipoValorDestino(tipo);
    }
    const ValoresViagem v = AnalisarValores(e, tarifa(), {});
    QCOMPARE(v.total.formatado(), esperado);
    QCOMPARE(v.textoBandeirada, bandeirada);
    QCOMPARE(v.textoTotal, QStringLiteral("Valor total:\n") + esperado);
}

// The minimum applies to what is left to pay, not to the discount: with a fare of 60 and a minimum
// of 50, a discount of 10 leaves exactly 50 and is accepted, while 10.01 leaves 49.99 and is
// refused. A discount equal to the whole fare is allowed when there is no minimum. A refused
// discount becomes zero; it is not cut down to the highest amount allowed.
void TstValoresViagem::desconto_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<double>("percentual");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("original");
    QTest::addColumn<double>("minimo");
    QTest::addColumn<bool>("proibido");
    QTest::addColumn<int>("situacao");
    QTest::addColumn<QString>("fica");
    const int manual = tdescValorManual, percentual = tdescPercentualSobrePreco;
    const int aceito = int(SituacaoDesconto::Aceito);
    QTest::newRow("igual à viagem") << manual << 0.0 << "60" << "60" << 0.0 << false << aceito << "60";
    QTest::newRow("um centavo acima") << manual << 0.0 << "60.01" << "60" << 0.0 << false
                                      << int(SituacaoDesconto::AcimaDaViagem) << "0";
    QTest::newRow("no mínimo") << manual << 0.0 << "10" << "60" << 50.0 << false << aceito << "10";
    QTest::newRow("abaixo do mínimo") << manual << 0.0 << "10.01" << "60" << 50.0 << false
                                      << int(SituacaoDesconto::AbaixoDoMinimo) << "0";
    QTest::newRow("cidade proíbe") << manual << 0.0 << "1" << "60" << 0.0 << true << int(SituacaoDesconto::Proibido)
                                   << "0";
    // A percentage follows the fare it is applied to; a stale value does not.
    QTest::newRow("percentual refeito") << percentual << 10.0 << "6" << "30" << 0.0 << false << aceito << "3";
    // The fare fell below what was typed by hand: the discount goes.
    QTest::newRow("manual acima da nova tarifa") << manual << 0.0 << "40" << "30" << 0.0 << false
                                                 << int(SituacaoDesconto::AcimaDaViagem) << "0";
}

void TstValoresViagem::desconto()
{
    QFETCH(int, tipo);
    QFETCH(double, percentual);
    QFETCH(QString, valor);
    QFETCH(QString, original);
    QFETCH(double, minimo);
    QFETCH(bool, proibido);
    QFETCH(int, situacao);
    QFETCH(QString, fica);
    DescontoViagem d{TTipoDesconto(tipo), percentual, *Dinheiro::deTexto(valor)};
    RegrasCidade regras;
    regras.minimoDesconto = minimo;
    regras.naoPermitirDesconto = proibido;
    // The call changes its argument: a percentage is worked out again from the fare (10% of 30
    // gives 3 in place of the old 6) and a refused value is cleared. That is why d.valor is
    // compared only after it.
    QCOMPARE(int(ConferirDesconto(d, *Dinheiro::deTexto(original), regras)), situacao);
    QCOMPARE(d.valor, *Dinheiro::deTexto(fica));
}

// Street, number, hyphen, city, hyphen, state: three pieces at the commas.
void TstValoresViagem::pedacosDoDestino()
{
    // Spaces at both ends of the whole text go, but those around each piece stay, so whoever
    // compares a piece with a city name has to trim it. Commas and hyphens both separate, which
    // gives four pieces here.
    QCOMPARE(ControleRota::Pedacos(QStringLiteral(" Rua Um, 10 - Valinhos - SP "), true),
             (QStringList{QStringLiteral("Rua Um"), QStringLiteral(" 10 "), QStringLiteral(" Valinhos "),
                          QStringLiteral(" SP")}));
    QCOMPARE(ControleRota::Pedacos(QStringLiteral("Avenida Brasil-Campinas-SP"), true),
             (QStringList{QStringLiteral("Avenida Brasil"), QStringLiteral("Campinas"), QStringLiteral("SP")}));
    // The comma and hyphen side by side leave nothing between them, and that empty piece is
    // dropped.
    QCOMPARE(ControleRota::Pedacos(QStringLiteral("Centro,-Campinas"), true),
             (QStringList{QStringLiteral("Centro"), QStringLiteral("Campinas")}));
}

// The first piece naming a city decides; the state is looked up whatever
// the settings, so a receipt can tell both were recognised.
void TstValoresViagem::regrasDaCidade()
{
    // Three cities with different rules and a single state. The number after the code is the toll,
    // the first flag marks a city served only by fixed values, and the last number is the minimum
    // left after a discount.
    const ControleRota c({{QStringLiteral("São Paulo"), QStringLiteral("3550308"), 18.2, false, false, false, false, 0},
                          {QStringLiteral("Valinhos"), QStringLiteral("3556206"), 4, false, true, true, true, 30},
                          {QStringLiteral("Indaiatuba"), QString(), 0, true, false, true, false, 0}},
                         {{QStringLiteral("São Paulo"), QStringLiteral("SP")}});
    const RegrasCidade v = c.PedagioCidade(QStringLiteral("Rua Um, 10 - Valinhos - SP"), false);
    // City and state are found separately, "Valinhos" and "SP" each matching a piece of its own.
    QVERIFY(v.cidadeEncontrada && v.ufEncontrada);
    QCOMPARE(v.pedagio, 4.0);
    QVERIFY(v.aceitaBandeiraI && v.naoPermitirDesconto);
    QCOMPARE(v.minimoDesconto, 30.0);
    // Without separators the whole address is a single piece and equals no city name, so neither
    // city nor state is recognised.
    const RegrasCidade sp = c.PedagioCidade(QStringLiteral("Praça da Sé sao paulo"), false);
    QVERIFY(!sp.cidadeEncontrada && !sp.ufEncontrada);
    QCOMPARE(c.PedagioCidade(QStringLiteral("Av. Paulista, 1000, São Paulo"), true).pedagio, 18.2);
    // With the flag off, the city's code written in place of its name brings no toll.
    QCOMPARE(c.PedagioCidade(QStringLiteral("Av. Paulista, 1000, 3550308"), false).pedagio, 0.0);
    // This search is looser than the one for tolls: it finds the city inside a text without
    // commas. It returns the name as registered, or an empty text when the city has no such
    // restriction.
    QCOMPARE(c.CidadeApenasValorFixo(QStringLiteral("Rua X Indaiatuba")), QStringLiteral("Indaiatuba"));
    QCOMPARE(c.CidadeApenasValorFixo(QStringLiteral("Rua X, Valinhos")), QString());
}

// A route whose two legs each pass a toll says so twice.
void TstValoresViagem::alternativas()
{
    ControleRota c({}, {});
    // The legs are summed: 12340 + 5000 m = 17,34 km and 2 × 600 s = 0h20m. The toll note is added
    // once per leg.
    c.Listar(LeitorDirecoes::Ler(resposta({{QStringLiteral("Anhanguera"), {{12340, true}, {5000, true}}}})), 0, false);
    QCOMPARE(c.Linhas,
             QStringList{QStringLiteral("Anhanguera = 17,34 km em 0h20m (tem pedágio) (tem pedágio)")});
    QCOMPARE(c.FDistancias, QList<double>{17.34});
}

void TstValoresViagem::ordenadasPorDistancia()
{
    // The lengths are deliberately out of order, so sorting has to move rows: B (3 km), C (4 km),
    // A (5 km), which are routes 1, 2 and 0 of the answer.
    const ResultadoDirecoes r = LeitorDirecoes::Ler(
        resposta({{QStringLiteral("A"), {{5000, false}}}, {QStringLiteral("B"), {{3000, false}}},
                  {QStringLiteral("C"), {{4000, false}}}}));
    ControleRota c({}, {});
    c.Listar(r, 0, true);
    QCOMPARE(c.FDistancias, (QList<double>{3, 4, 5}));
    QCOMPARE(c.FIndicesOrdenados, (QList<int>{1, 2, 0}));
    QVERIFY(c.Linhas.first().startsWith(u"B = 3 km"));
    // Listing again on the same object replaces the previous rows and restores the order of the
    // answer.
    c.Listar(r, 0, false);
    QCOMPARE(c.FIndicesOrdenados, (QList<int>{0, 1, 2}));
}

// The fixed destination's 12 km stand for the first leg; the stop's legs
// are added.
void TstValoresViagem::destinoFixoComParada()
{
    ControleRota c({}, {});
    // The distance used for the fare is 12 + 2,5 = 14,5 km, while the row still shows the measured
    // 14,8 + 2,5 = 17,3 km.
    c.Listar(LeitorDirecoes::Ler(resposta({{QStringLiteral("A"), {{14800, false}, {2500, false}}}})), 12, false);
    QCOMPARE(c.FDistancias, QList<double>{14.5});
    QVERIFY(c.Linhas.first().startsWith(u"A = 17,3 km"));
}

// A line picks its own route from this answer, and an index the answer
// does not have picks nothing.
void TstValoresViagem::rotaEscolhidaGuardada()
{
    const ResultadoDirecoes r = LeitorDirecoes::Ler(
        resposta({{QStringLiteral("A"), {{5000, false}}}, {QStringLiteral("B"), {{3000, false}}}}));
    ControleRota c({}, {});
    c.Listar(r, 0, true);
    // Sorted by distance, the first row is B, which is route 1 of the answer. Using the row number
    // directly would pick A.
    QCOMPARE(c.IndiceRota(0), 1);
    QCOMPARE(c.IndiceRota(2), -1);
    QCOMPARE(c.IndiceRota(-1), -1);
    // The extracted text can be read again as a complete answer holding just that route, which is
    // what allows a saved route to be loaded later. Its single via point is the one resposta()
    // gives each leg.
    const QString xml = LeitorDirecoes::XmlDaRota(r.xml, c.IndiceRota(0));
    const ResultadoDirecoes so = LeitorDirecoes::Ler(xml.toUtf8());
    QCOMPARE(so.rotas.size(), 1);
    QCOMPARE(so.rotas.first().resumo, QStringLiteral("B"));
    QCOMPARE(LeitorDirecoes::PontosVia(xml).size(), 1);
    QVERIFY(LeitorDirecoes::XmlDaRota(r.xml, 2).isEmpty());
}

// Stops are trimmed and placed one per line. Both rows have the same total because being paid
// changes only the wording, not the amount.
void TstValoresViagem::comprovante_data()
{
    QTest::addColumn<bool>("paga");
    QTest::addColumn<QStringList>("paradas");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("textoParadas");
    QTest::newRow("paga") << true << QStringList{QStringLiteral(" Rua Um, 5 "), QStringLiteral("Vinhedo")} << "VIAGEM PAGA"
                          << "Valor total pago:\nR$ 58,50" << "Rua Um, 5\nVinhedo";
    QTest::newRow("orçamento") << false << QStringList{} << "NÃO PAGO" << "Valor total estimado (fechado):\nR$ 58,50"
                               << "Nenhuma";
}

// The receipt says paid or quote, lists the stops or "Nenhuma", and names
// the fixed destination after the typed one.
void TstValoresViagem::comprovante()
{
    QFETCH(bool, paga);
    QFETCH(QStringList, paradas);
    QFETCH(QString, situacao);
    QFETCH(QString, total);
    QFETCH(QString, textoParadas);
    EntradaTarifa e;
    e.distancia = 20;
    // A Sunday, so band II applies: 5,00 + 20 × 3,00 = 65,00.
    e.data = QDate(2031, 1, 12);
    e.hora = QTime(9, 30);
    DadosComprovante d;
    d.paga = paga;
    d.data = e.data;
    d.hora = e.hora;
    // The discount carries both the rate and its amount: 10% of 65,00 is 6,50, or 65000 units.
    // AnalisarValores takes it off, leaving the 58,50 that both rows expect.
    d.desconto = {tdescPercentualSobrePreco, 10, Dinheiro::deUnidades(65000)};
    d.valores = AnalisarValores(e, tarifa(), d.desconto);
    d.destino = QStringLiteral("Aeroporto");
    d.descricaoDestinoFixo = QStringLiteral("Viracopos");
    d.paradas = paradas;
    const TVariaveisImpressaoComprovanteViagem v = VariaveisComprovante(d);
    QCOMPARE(v.ViagemPaga, situacao);
    QCOMPARE(v.ValorTotal, total);
    QCOMPARE(v.Paradas, textoParadas);
    QCOMPARE(v.Destino, QStringLiteral("Aeroporto (Viracopos)"));
    QCOMPARE(v.DataHoraViagem, QStringLiteral("12/01/2031 09:30"));
    // The receipt shows the fare before the discount here; the reduced amount appears only in
    // ValorTotal.
    QCOMPARE(v.Valor, QStringLiteral("R$ 65,00"));
    QCOMPARE(v.PercentualDesconto, QStringLiteral("10,00%"));
    QCOMPARE(v.ValorDesconto, QStringLiteral("R$ 6,50"));
}

// Runs on a core application without a GUI, so nothing tested here may create a widget.
QTEST_GUILESS_MAIN(TstValoresViagem)

#include "tst_valoresviagem.moc"
