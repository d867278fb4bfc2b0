// The portrait DANFE read from its page model: which marks, texts and
// blocks a document's state and the settings put on the pages, and where;
// nothing painted.

#include "cenariodanfe.h"
#include "descricaoprodutodanfe.h"
#include "orvikdfeutil.h"

#include <QTest>

namespace {

// Layout codes of tpEmis.
constexpr int Normal = 1;
// Treated like FSDA in the tests below: its own data take the protocol field and a second bar code
// is printed.
constexpr int Contingencia = 2;
// Shares the "not sent" text and the portal line with Normal, but still carries the contingency
// notice.
constexpr int SCAN = 3;
// Changes with the answer: while cStat is 0 it shows the registration title and the contingency
// notice, and with another cStat both give way.
constexpr int DPEC = 4;
constexpr int FSDA = 5;
// Carries the contingency notice whatever the status, but neither the second bar code nor the
// portal line.
constexpr int OffLine = 9;

QString textoDe(const PaginaDanfe &pagina, QStringView nome)
{
    const Primitiva *p = pagina.item(nome);
    return p ? p->texto() : QStringLiteral("<ausente>");
}

// False both for a hidden item and for one that is not on the page. Where the difference matters,
// the tests ask item or banda directly.
bool visivel(const PaginaDanfe &pagina, QStringView nome)
{
    const Primitiva *p = pagina.item(nome);
    return p && p->visivel;
}

// The lines of every primitive of that name, page after page.
QStringList linhasDe(const DocumentoDanfe &documento, QStringView nome)
{
    // Text split over pages returns as several primitives of one name; joining their lines in page
    // order restores the whole, so the tests can look for lost or repeated lines.
    QStringList linhas;
    for (const PaginaDanfe &pagina : documento.paginas) {
        for (const Primitiva *p : pagina.todos(nome))
            linhas << p->linhas;
    }
    return linhas;
}

// Holds more than the expected text prints: power, displacement and weights, for instance, are
// filled in so that the exact comparison in detalhesDoProduto proves that the default set leaves
// them out.
const QString Veiculo = QStringLiteral(
    "<veicProd><tpOp>1</tpOp><chassi>9BWZZZ377VT004251</chassi><cCor>01</cCor><xCor>Prata</xCor><pot>110</pot>"
    "<cilin>1600</cilin><pesoL>1050</pesoL><pesoB>1200</pesoB><nSerie>SER123</nSerie><tpComb>16</tpComb>"
    "<nMotor>MOT456</nMotor><CMT>1.7000</CMT><dist>2500</dist><anoMod>2024</anoMod><anoFab>2023</anoFab>"
    "<tpPint>M</tpPint><tpVeic>6</tpVeic><espVeic>1</espVeic><VIN>N</VIN><condVeic>1</condVeic><cMod>123456</cMod>"
    "<cCorDENATRAN>10</cCorDENATRAN><lota>5</lota><tpRest>0</tpRest></veicProd>");
// Carries the ANVISA code as well as lot, quantity and dates, so the same group serves both layout
// versions and the version alone decides what is printed.
const QString Medicamento = QStringLiteral(
    "<med><cProdANVISA>1234567890123</cProdANVISA><nLote>LT-01</nLote><qLote>6.000</qLote><dFab>2018-01-10</dFab>"
    "<dVal>2020-01-10</dVal><vPMC>15.90</vPMC></med>");
// The product description, descANP, is filled in but missing from the expected lines; the code
// alone is printed.
const QString Combustivel = QStringLiteral(
    "<comb><cProdANP>820101034</cProdANP><descANP>OLEO DIESEL B S10 - COMUM</descANP><CODIF>123</CODIF>"
    "<qTemp>1000.1234</qTemp><UFCons>SP</UFCons><CIDE><qBCProd>1000.5</qBCProd><vAliqProd>0.05</vAliqProd>"
    "<vCIDE>50.03</vCIDE></CIDE><encerrante><nBico>3</nBico><nBomba>1</nBomba><nTanque>2</nTanque>"
    "<vEncIni>1000.000</vEncIni><vEncFin>2000.500</vEncFin></encerrante></comb>");

} // namespace

// Most checks go through CenarioDanfe::montar, which returns the finished page model. Given a
// Nota, it loads the note into the component first, so the tests can fetch it again through
// Items(0); given a loaded note, it lays that one out with the settings of the moment. This is how
// a test compares one note under two settings.
class TstPaginaDanfe final : public QObject
{
    Q_OBJECT

private slots:
    void estadoDoDocumento_data();
    void estadoDoDocumento();
    void motivoLongoNaoSaiDaCaixa();
    void colunasDeDesconto_data();
    void colunasDeDesconto();
    void duplicatas_data();
    void duplicatas();
    void tresVolumes();
    void detalhesDoProduto_data();
    void detalhesDoProduto();
    void canhotoNoRodape();
    void formularioContinuo();
    void marcaDeHomologacao_data();
    void marcaDeHomologacao();
    void courierDeixaOsItensEmArial();
    void chaveCabeNaCaixa_data();
    void chaveCabeNaCaixa();
    void quinzeLinhasDeInformacoes();
    void segundaPagina();
    void itemMaiorQueAPaginaContinua();
    void continuacaoMaiorQueAPaginaContinua();
};

void TstPaginaDanfe::estadoDoDocumento_data()
{
    QTest::addColumn<bool>("cancelada");
    QTest::addColumn<int>("cStat");
    QTest::addColumn<int>("tpEmis");
    const QList<QPair<int, const char *>> emissoes{{Normal, "normal"}, {SCAN, "SCAN"},     {Contingencia, "contingência"},
                                                   {FSDA, "FSDA"},     {DPEC, "DPEC"},     {OffLine, "offline"}};
    // The full cross product: 2 cancellation settings by 6 statuses by 6 emission types makes 72
    // rows. Rules that override one another are thus met in each combination.
    for (bool cancelada : {false, true}) {
        for (int cStat : {0, 100, 101, 110, 205, 999}) {
            for (const auto &[tpEmis, nome] : emissoes)
                QTest::addRow("%s cStat %d %s", cancelada ? "cancelada" : "", cStat, nome)
                    << cancelada << cStat << tpEmis;
        }
    }
}

void TstPaginaDanfe::estadoDoDocumento()
{
    QFETCH(bool, cancelada);
    QFETCH(int, cStat);
    QFETCH(int, tpEmis);
    CenarioDanfe c;
    // The cancellation is a setting of the component, independent of the status. Status 101
    // without it brings the cancelled text but not the rlbCancelada band.
    c.danfe.NFeCancelada = cancelada;
    NotasTeste::Nota nota;
    nota.cStat = cStat;
    nota.tpEmis = tpEmis;
    nota.xMotivo = QStringLiteral("Rejeição fictícia");
    const PaginaDanfe pagina = c.montar(nota).paginas.first();

    // The state text in the key box.
    QString motivo = QStringLiteral("Rejeição fictícia");
    // A status that matches no branch below, such as 999, keeps the reason given in the note and
    // gets no protocol title.
    bool protocoloPeloEstado = false;
    QString tituloPeloEstado;
    // The order of the branches carries the precedence: the setting beats the status, so a
    // cancelled note with status 100 reads as cancelled and not as authorized.
    if (cancelada) {
        motivo = QStringLiteral("NF-e CANCELADA");
        tituloPeloEstado = QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO");
    } else if (cStat == 0 && (tpEmis == Normal || tpEmis == SCAN)) {
        // Status 0 gets this text for Normal and SCAN alone. The other emission types reach the
        // last branch, so this test has to come before it.
        motivo = QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ");
    } else if (cStat == 100) {
        motivo.clear();
        tituloPeloEstado = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
    } else if (cStat == 101) {
        motivo = QStringLiteral("NF-e CANCELADA");
        tituloPeloEstado = QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO");
    } else if (cStat == 110 || cStat == 205) {
        motivo = QStringLiteral("NF-e DENEGADA");
        tituloPeloEstado = QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO");
    } else if (cStat == 0) {
        // The item remains visible here with empty text, unlike status 100 without cancellation,
        // where it is hidden.
        motivo.clear();
    }
    // A title set by the state is what calls for the protocol, so one flag serves for both.
    protocoloPeloEstado = !tituloPeloEstado.isEmpty();
    QCOMPARE(visivel(pagina, u"rllXmotivo"), !(cStat == 100 && !cancelada));
    if (visivel(pagina, u"rllXmotivo"))
        QCOMPARE(textoDe(pagina, u"rllXmotivo"), motivo);

    // The protocol field: the contingency data stand in it, and a DPEC not
    // yet answered shows its registration.
    const bool contingencia = tpEmis == Contingencia || tpEmis == FSDA;
    // Cancellation does not matter here: a cancelled DPEC with status 0 is still expected to show
    // the registration title.
    const bool dpecSemProtocolo = tpEmis == DPEC && cStat == 0;
    // Contingency comes first: emission type 2 with status 100 shows the note's data and not the
    // authorization protocol.
    if (contingencia) {
        QCOMPARE(textoDe(pagina, u"rllTituloProtocolo"), QStringLiteral("DADOS DA NF-E"));
        // The blanks that group the digits are removed before counting; 36 characters must remain.
        QCOMPARE(textoDe(pagina, u"rllProtocolo").remove(u' ').size(), 36);
    } else if (dpecSemProtocolo) {
        QCOMPARE(textoDe(pagina, u"rllTituloProtocolo"), QStringLiteral("NÚMERO DE REGISTRO DO EPEC"));
    } else if (protocoloPeloEstado) {
        QCOMPARE(textoDe(pagina, u"rllTituloProtocolo"), tituloPeloEstado);
    }
    // With none of the three reasons, as in a Normal note with status 999, the title is hidden,
    // and the number must follow it.
    QCOMPARE(visivel(pagina, u"rllTituloProtocolo"), contingencia || dpecSemProtocolo || protocoloPeloEstado);
    QCOMPARE(visivel(pagina, u"rllProtocolo"), visivel(pagina, u"rllTituloProtocolo"));

    QCOMPARE(pagina.banda(u"rlbCancelada") != nullptr, cancelada);
    // SCAN and offline notes keep the notice whatever the status; a DPEC loses it as soon as it
    // has been answered.
    QCOMPARE(pagina.banda(u"rlbAvisoContingencia") != nullptr, tpEmis != Normal && !(tpEmis == DPEC && cStat != 0));
    // Asks for presence rather than visibility: outside the two contingency types the second bar
    // code must not be on the page at all.
    QCOMPARE(pagina.item(u"rliBarCodeContingencia") != nullptr, contingencia);
    QCOMPARE(visivel(pagina, u"rllConsultaPortal"), tpEmis == DPEC || ((tpEmis == Normal || tpEmis == SCAN) && cStat > 0));
    // The key's bars are there whatever the state.
    QCOMPARE(pagina.item(u"rliBarCode")->dadosCodigo, NotasTeste::chave(nota));
}

void TstPaginaDanfe::motivoLongoNaoSaiDaCaixa()
{
    CenarioDanfe c;
    NotasTeste::Nota nota;
    nota.cStat = 539;
    nota.xMotivo = QStringLiteral("Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso "
                                  "[chNFe:35180611222333000181550010000012341123456781][nRec:351000012345678]");
    const PaginaDanfe pagina = c.montar(nota).paginas.first();
    const Primitiva *motivo = pagina.item(u"rllXmotivo");
    // A long reason is first made smaller than 12 points but not below 6; what still does not fit
    // has to wrap.
    QVERIFY(motivo->fonte.pointSizeF() >= 6);
    QVERIFY(motivo->fonte.pointSizeF() < 12);
    // Every character printed, no line wider than the key box.
    QCOMPARE(motivo->linhas.join(QString()).remove(u' '), QString(nota.xMotivo).remove(u' '));
    MedidorDanfe medidor;
    // Each line is measured in the font that the item really got, with half a pixel allowed for
    // rounding.
    for (const QString &linha : motivo->linhas)
        QVERIFY2(medidor.largura(motivo->fonte, linha) <= motivo->retangulo.width() + 0.5, qPrintable(linha));
}

void TstPaginaDanfe::colunasDeDesconto_data()
{
    QTest::addColumn<bool>("percentual");
    QTest::addColumn<bool>("liquido");
    QTest::addColumn<QString>("tituloTotal");
    QTest::addColumn<QString>("tituloDesconto");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("desconto");
    // The percentage turns the net total off.
    QTest::newRow("percentual") << true << true << "VALOR\nTOTAL" << "PERC.(%)\nDESCONTO" << "200,00" << "5,00";
    // In this mode the columns change roles: the one named for the total holds the discount,
    // 10,00, and the one named for the discount holds the net value, 200 - 10 = 190,00.
    QTest::newRow("total líquido") << false << true << "VALOR\nDESCONTO" << "VALOR\nLÍQUIDO" << "10,00" << "190,00";
    // The plain case shows the gross 200,00 beside 10,00. The percentage row above turns the same
    // pair into 10 / 200 = 5,00.
    QTest::newRow("valor e desconto") << false << false << "VALOR\nTOTAL" << "VALOR\nDESCONTO" << "200,00" << "10,00";
}

void TstPaginaDanfe::colunasDeDesconto()
{
    QFETCH(bool, percentual);
    QFETCH(bool, liquido);
    QFETCH(QString, tituloTotal);
    QFETCH(QString, tituloDesconto);
    QFETCH(QString, total);
    QFETCH(QString, desconto);
    CenarioDanfe c;
    c.danfe.ImprimirDescPorc = percentual;
    c.danfe.ImprimirTotalLiquido = liquido;
    NotasTeste::Nota nota;
    nota.itens = 1;
    TNFe &nfe = c.carregar(nota);
    // The amounts are set on the loaded note, which is then passed to montar itself; passing the
    // Nota again would load another note without them.
    nfe.Det.Items(0).Prod.vProd = Currency(200.0);
    nfe.Det.Items(0).Prod.vDesc = Currency(10.0);
    const PaginaDanfe pagina = c.montar(nfe).paginas.first();
    QCOMPARE(textoDe(pagina, u"lblValorTotal"), tituloTotal);
    QCOMPARE(textoDe(pagina, u"lblValorDesconto"), tituloDesconto);
    QCOMPARE(textoDe(pagina, u"txtValorTotal"), total);
    QCOMPARE(textoDe(pagina, u"txtValorDesconto"), desconto);
    // The setting itself is left as it was.
    QCOMPARE(c.danfe.ImprimirTotalLiquido, liquido);
}

void TstPaginaDanfe::duplicatas_data()
{
    QTest::addColumn<int>("quantas");
    QTest::addColumn<int>("impressas");
    QTest::addColumn<double>("alturaCaixa");
    // The box is 27 high for one row and grows by 13 for each further one. Five entries need two
    // rows, 27 + 13 = 40; fifteen rows give 27 + 13 * 14 = 209.
    QTest::newRow("cinco em duas linhas") << 5 << 5 << 40.0;
    // Sixty slots in fifteen rows of four: the 61st is not printed.
    QTest::newRow("sessenta e uma") << 61 << 60 << 27.0 + 13 * 14;
}

void TstPaginaDanfe::duplicatas()
{
    QFETCH(int, quantas);
    QFETCH(int, impressas);
    QFETCH(double, alturaCaixa);
    CenarioDanfe c;
    NotasTeste::Nota nota;
    nota.duplicatas = quantas;
    const PaginaDanfe pagina = c.montar(nota).paginas.first();
    // The slot's number and its text go together: the last one printed is slot 5 with 005, or slot
    // 60 with 060.
    QCOMPARE(textoDe(pagina, QStringLiteral("rllNumDup%1").arg(impressas)),
             QStringLiteral("%1").arg(impressas, 3, 10, QLatin1Char('0')));
    // The slot after the last is not created at all, rather than left empty.
    QVERIFY(!pagina.item(QStringLiteral("rllNumDup%1").arg(impressas + 1)));
    QCOMPARE(pagina.item(u"rliFatura")->retangulo.height(), alturaCaixa);
    // The band stays 17 taller than the box however many rows there are, so the blocks below move
    // down with it.
    QCOMPARE(pagina.banda(u"rlbFatura")->retangulo.height(), alturaCaixa + 17);
    // Slot 5 opens the second row, under slot 1.
    QCOMPARE(pagina.item(u"rllNumDup5")->retangulo.left(), pagina.item(u"rllNumDup1")->retangulo.left());
    // The distance between rows equals the growth of the box, so the last row stays inside it.
    QCOMPARE(pagina.item(u"rllNumDup5")->retangulo.top() - pagina.item(u"rllNumDup1")->retangulo.top(), 13.0);
    QCOMPARE(textoDe(pagina, u"rllValorDup1"), QStringLiteral("10,00"));
}

void TstPaginaDanfe::tresVolumes()
{
    // Returns the page by value, since the scenario ends with the call. A page with one volume
    // serves as the measure for the one with three.
    const auto transporte = [](int volumes) {
        CenarioDanfe c;
        NotasTeste::Nota nota;
        nota.volumes = volumes;
        return c.montar(nota).paginas.first();
    };
    const PaginaDanfe um = transporte(1);
    const PaginaDanfe tres = transporte(3);
    const QList<const Primitiva *> especies = tres.todos(u"rllTransEspecie");
    QCOMPARE(especies.size(), 3);
    // The row height is taken from the page and not written down, so the checks below compare
    // proportions and survive a change of design.
    const double altura = especies[1]->retangulo.top() - especies[0]->retangulo.top();
    QVERIFY(altura > 0);
    QCOMPARE(especies[2]->retangulo.top() - especies[1]->retangulo.top(), altura);
    QCOMPARE(especies[1]->retangulo.height(), altura);
    QCOMPARE(tres.todos(u"rllTransPesoLiq")[2]->texto(), QStringLiteral("3,500"));
    // Two further volumes add two rows, to the frame and to the band alike; if the band did not
    // grow, the next block would overlap the added rows.
    QCOMPARE(tres.item(u"rliTransp")->retangulo.height() - um.item(u"rliTransp")->retangulo.height(), 2 * altura);
    QCOMPARE(tres.banda(u"rlbTransp")->retangulo.height() - um.banda(u"rlbTransp")->retangulo.height(), 2 * altura);
}

void TstPaginaDanfe::detalhesDoProduto_data()
{
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("versao");
    QTest::addColumn<QStringList>("linhas");
    // The default set of vehicle details, in their order.
    QTest::newRow("veículo") << Veiculo << "4.00"
                             << QStringList{"CHASSI: 9BWZZZ377VT004251", "NOME DA COR: Prata", "NÚMERO DE SÉRIE: SER123",
                                            "COMBUSTÍVEL: 16-ÁLCOOL/GASOLINA", "NÚMERO DO MOTOR: MOT456",
                                            "ANO DO MODELO: 2024", "ANO DE FABRICAÇÃO: 2023"};
    // Version 4.00 prints the ANVISA code and the price; the lot, quantity and dates in the same
    // group are left out.
    QTest::newRow("medicamento 4.00") << Medicamento << "4.00"
                                      << QStringList{"C.P. ANVISA 1234567890123", "PMC: R$15,90"};
    // Version 3.10 turns this around and omits the code. Dates change from 2018-01-10 to
    // 10/01/2018, and the quantity keeps its three decimals, 6.000 becoming 6,000.
    QTest::newRow("medicamento 3.10") << Medicamento << "3.10"
                                      << QStringList{"LOTE: LT-01", "QTD: 6,000", "FAB: 10/01/2018", "VAL: 10/01/2020",
                                                     "PMC: R$15,90"};
    // The decimals depend on the field: the CIDE base 1000.5 is filled to four, 1.000,5000, the
    // CIDE value keeps two and the pump readings three. The pump group gets a heading line of its
    // own.
    QTest::newRow("combustível com CIDE e encerrante")
        << Combustivel << "4.00"
        << QStringList{"CÓD. PRODUTO ANP: 820101034", "AUTORIZAÇÃO/CODIF: 123",
                       "QTD. FATURADA TEMP. AMBIENTE: 1.000,1234", "UF DE CONSUMO: SP",
                       "BASE DE CÁLCULO CIDE: 1.000,5000", "ALÍQUOTA CIDE: 0,0500", "VALOR CIDE: 50,03", "ENCERRANTE",
                       "BICO: 3", "BOMBA: 1", "TANQUE: 2", "NO INÍCIO: 1.000,000", "NO FINAL: 2.000,500"};
}

void TstPaginaDanfe::detalhesDoProduto()
{
    QFETCH(QString, grupo);
    QFETCH(QString, versao);
    QFETCH(QStringList, linhas);
    CenarioDanfe c;
    NotasTeste::Nota nota;
    nota.itens = 1;
    nota.grupoProduto = grupo;
    nota.versao = versao;
    const TNFe &nfe = c.carregar(nota);
    // The version is passed in separately, as the function receives just the item and the
    // settings; it decides which medicine details appear.
    const QString descricao = DescricaoProdutoDanfe(nfe.Det.Items(0), c.danfe, nfe.infNFe.Versao());
    // The whole text is compared, product name first, so a detail too many, missing or out of
    // order fails.
    QCOMPARE(descricao, (QStringList{QStringLiteral("Produto fictício nº 1 – açúcar mascavo")} + linhas)
                            .join(u'\n'));
    // On one line, with " - " between the details.
    c.danfe.QuebraLinhaEmDetalhamentoEspecifico = false;
    // Each row has at least two details, so the first must be followed by the separator.
    QVERIFY(DescricaoProdutoDanfe(nfe.Det.Items(0), c.danfe, nfe.infNFe.Versao()).contains(linhas.first() + " - "));
}

void TstPaginaDanfe::canhotoNoRodape()
{
    CenarioDanfe c;
    const PaginaDanfe topo = c.montar(NotasTeste::Nota()).paginas.first();
    // Margins are set in centimetres while the page model works in pixels, so they are converted
    // before comparing.
    const double margemSuperior = CentimetrosEmPixels(c.danfe.MargemSuperior);
    QCOMPARE(topo.bandas.first().nome, QStringLiteral("rlbReciboHeader"));
    QCOMPARE(topo.bandas.first().retangulo.top(), margemSuperior);

    c.danfe.PosCanhoto = prRodape;
    // The note loaded by the first montar is laid out again, so the stub's position is the one
    // thing that differs between the two pages.
    const PaginaDanfe pagina = c.montar(c.nfe.NotasFiscais().Items(0).NFe()).paginas.first();
    const BandaImpressaDanfe *adicionais = pagina.banda(u"rlbDadosAdicionais");
    const BandaImpressaDanfe *corte = pagina.banda(u"rlbDivisaoRecibo");
    const BandaImpressaDanfe *canhoto = pagina.banda(u"rlbReciboHeader");
    // Checked before the pointers are used: a band that was not printed is returned as null.
    QVERIFY(adicionais && corte && canhoto);
    // Under the additional data, the cut line first, the stub at the
    // page's foot.
    QCOMPARE(corte->retangulo.top(), adicionais->retangulo.bottom());
    QCOMPARE(canhoto->retangulo.top(), corte->retangulo.bottom());
    // The lower edge is tied to the page and not to the content, so the three bands must close the
    // page without a gap down to the bottom margin.
    QCOMPARE(canhoto->retangulo.bottom(), pagina.tamanho.height() - CentimetrosEmPixels(c.danfe.MargemInferior));
    QCOMPARE(pagina.bandas.first().nome, QStringLiteral("rlbEmitente"));
}

void TstPaginaDanfe::formularioContinuo()
{
    CenarioDanfe c;
    c.danfe.FormularioContinuo = true;
    const PaginaDanfe pagina = c.montar(NotasTeste::Nota()).paginas.first();
    // What the continuous form has printed already.
    for (const char *impresso : {"rliCanhoto", "rllDataRecebimento", "rliDivisao", "rliDanfe", "rllDANFE",
                                 "rllDocumento1", "rllDocumento2", "rllTipoEntrada", "rllTipoSaida",
                                 "rllIdentificacaoEmitente", "rlmEmitente", "rlmEndereco", "rliEmitente",
                                 "rllChaveAcesso", "rliChave", "rliChave1"})
        QVERIFY2(!visivel(pagina, QString::fromLatin1(impresso)), impresso);
    // The counterpart of the list above: the frames and captions go, but the values to be printed
    // into the form must stay visible.
    for (const char *dado : {"rllChave", "rllNumNF1", "rllSERIE1", "rllNatOperacao", "rllNumNF0", "rllEntradaSaida"})
        QVERIFY2(visivel(pagina, QString::fromLatin1(dado)), dado);
}

void TstPaginaDanfe::marcaDeHomologacao_data()
{
    QTest::addColumn<int>("tpAmb");
    QTest::addColumn<bool>("marca");
    QTest::newRow("produção") << 1 << false;
    QTest::newRow("homologação") << 2 << true;
}

void TstPaginaDanfe::marcaDeHomologacao()
{
    QFETCH(int, tpAmb);
    QFETCH(bool, marca);
    CenarioDanfe c;
    NotasTeste::Nota nota;
    nota.tpAmb = tpAmb;
    const PaginaDanfe pagina = c.montar(nota).paginas.first();
    // In production the mark is hidden and not removed, which is why its text is compared in both
    // rows.
    QCOMPARE(visivel(pagina, u"rllHomologacao"), marca);
    // The text may be broken over lines; simplified() turns breaks and repeated blanks into single
    // spaces.
    QCOMPARE(textoDe(pagina, u"rllHomologacao").simplified(),
             QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"));
    QVERIFY(pagina.banda(u"rlbDadosAdicionais")->retangulo.contains(pagina.item(u"rllHomologacao")->retangulo));
}

void TstPaginaDanfe::courierDeixaOsItensEmArial()
{
    CenarioDanfe c;
    // Taken before the font is changed, because both pages come from the same component.
    const PaginaDanfe times = c.montar(NotasTeste::Nota()).paginas.first();
    c.danfe.Fonte.Nome = nfCourierNew;
    const PaginaDanfe courier = c.montar(c.nfe.NotasFiscais().Items(0).NFe()).paginas.first();
    QCOMPARE(courier.item(u"txtDescricao")->fonte.family(), QStringLiteral("Arial"));
    QCOMPARE(courier.item(u"txtValorTotal")->fonte.family(), QStringLiteral("Arial"));
    // The whole font is compared, size included, so the setting must not touch the item table in
    // any way.
    QCOMPARE(courier.item(u"txtDescricao")->fonte, times.item(u"txtDescricao")->fonte);
    const QFont valor = courier.item(u"rllNatOperacao")->fonte;
    QCOMPARE(valor.family(), QStringLiteral("Courier New"));
    // The general rule for Courier New is one point less than the configured size; the note's
    // number below is an exception.
    QCOMPARE(valor.pointSizeF(), c.danfe.TamanhoFonte_DemaisCampos - 1.0);
    // The number two points smaller and one pixel lower.
    QCOMPARE(courier.item(u"rllNumNF1")->fonte.pointSizeF(), times.item(u"rllNumNF1")->fonte.pointSizeF() - 2);
    QCOMPARE(courier.item(u"rllNumNF1")->retangulo.top(), times.item(u"rllNumNF1")->retangulo.top() + 1);
    QCOMPARE(courier.item(u"rllTituloNatOp")->fonte.family(), QStringLiteral("Courier New"));
}

void TstPaginaDanfe::chaveCabeNaCaixa_data()
{
    QTest::addColumn<int>("nome");
    QTest::newRow("Times New Roman") << int(nfTimesNewRoman);
    QTest::newRow("Arial") << int(nfArial);
    QTest::newRow("Courier New") << int(nfCourierNew);
}

void TstPaginaDanfe::chaveCabeNaCaixa()
{
    QFETCH(int, nome);
    CenarioDanfe c;
    c.danfe.Fonte.Nome = TNomeFonte(nome);
    const PaginaDanfe pagina = c.montar(NotasTeste::Nota()).paginas.first();
    const Primitiva *chave = pagina.item(u"rllChave");
    // The full key must be printed in its grouped form, so it cannot be made to fit by cutting it.
    QCOMPARE(chave->texto(), FormatarChaveAcesso(NotasTeste::chave(NotasTeste::Nota())));
    const double direitaDaCaixa = pagina.item(u"rliChave")->retangulo.right();
    // At least 10 pixels stay free before the right edge of the box. Courier New, with its fixed
    // width, takes the most room, so the font may shrink, though not below 6 points.
    QVERIFY2(chave->retangulo.right() <= direitaDaCaixa - 10, qPrintable(QString::number(chave->retangulo.right())));
    QVERIFY(chave->fonte.pointSizeF() >= 6);
    // Under the bars, centred on them.
    QCOMPARE(chave->retangulo.center().x(), pagina.item(u"rliBarCode")->retangulo.center().x());
}

void TstPaginaDanfe::quinzeLinhasDeInformacoes()
{
    CenarioDanfe c;
    NotasTeste::Nota nota;
    QStringList partes;
    // Each part ends in a semicolon, which the layout turns into a line break; the padded numbers
    // make the expected first and tenth lines easy to recognise.
    for (int i = 1; i <= 15; ++i)
        partes << QStringLiteral("Linha %1 da observação;").arg(i, 2, 10, QLatin1Char('0'));
    nota.infCpl = partes.join(QString());
    const DocumentoDanfe documento = c.montar(nota);
    const QStringList caixa = documento.paginas.first().item(u"rlmDadosAdicionais")->linhas;
    // The box holds ten lines, so 15 split into 10 here and 5 in the continuation.
    QCOMPARE(caixa.size(), 10);
    QCOMPARE(caixa.first(), QStringLiteral("Linha 01 da observação"));
    QCOMPARE(caixa.last(), QStringLiteral("Linha 10 da observação"));
    const QStringList continuacao = linhasDe(documento, u"rlmContinuacaoDadosAdicionais");
    QCOMPARE(continuacao.size(), 5);
    QCOMPARE(continuacao.last(), QStringLiteral("Linha 15 da observação"));
    QVERIFY(!continuacao.join(QString()).contains(u';'));
    // After the last item.
    const PaginaDanfe &ultima = documento.paginas.last();
    // Both bands are looked up on the last page, where the continuation must start no higher than
    // the end of the last item.
    QVERIFY(ultima.banda(u"rlbContinuacaoInformacoesComplementares")->retangulo.top()
            >= ultima.todos(u"txtDescricao").last()->retangulo.bottom());

    // Within ten lines there is no continuation.
    nota.infCpl = partes.mid(0, 10).join(QString());
    const DocumentoDanfe curto = c.montar(nota);
    QVERIFY(linhasDe(curto, u"rlmContinuacaoDadosAdicionais").isEmpty());
    QVERIFY(!curto.paginas.last().banda(u"rlbContinuacaoInformacoesComplementares"));
}

void TstPaginaDanfe::segundaPagina()
{
    CenarioDanfe c;
    NotasTeste::Nota nota;
    // Forty items of this size overflow the first page and fit on the second; a change to row
    // heights or margins can alter the page count checked below.
    nota.itens = 40;
    const DocumentoDanfe documento = c.montar(nota);
    QCOMPARE(documento.paginas.size(), 2);
    const PaginaDanfe &segunda = documento.paginas[1];
    QCOMPARE(textoDe(segunda, u"rllPageNumber"), QStringLiteral("FL. 2/2"));
    QCOMPARE(textoDe(documento.paginas[0], u"rllPageNumber"), QStringLiteral("FL. 1/2"));
    QVERIFY(segunda.banda(u"rlbEmitente"));
    // These blocks belong to the first page alone, which leaves more of the second for items.
    for (const char *banda : {"rlbReciboHeader", "rlbDivisaoRecibo", "rlbISSQN", "rlbDadosAdicionais", "rlbDestinatario"})
        QVERIFY2(!segunda.banda(QString::fromLatin1(banda)), banda);
    QCOMPARE(textoDe(segunda, u"rllTituloItens"), QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"));
    QCOMPARE(textoDe(documento.paginas[0], u"rllTituloItens"), QStringLiteral("DADOS DO PRODUTO / SERVIÇOS"));
    // Every item once, in order.
    QStringList codigos = linhasDe(documento, u"txtCodigo");
    // One line per item, so a row repeated at the page break would give 41 codes and a lost one
    // 39.
    QCOMPARE(codigos.size(), 40);
    QCOMPARE(codigos.last(), QStringLiteral("P-40"));
}

void TstPaginaDanfe::itemMaiorQueAPaginaContinua()
{
    CenarioDanfe c;
    NotasTeste::Nota nota;
    nota.itens = 2;
    TNFe &nfe = c.carregar(nota);
    QStringList linhas;
    for (int i = 1; i <= 200; ++i)
        linhas << QStringLiteral("Componente %1 do conjunto").arg(i);
    // The information is put on the loaded note. Its 200 parts become 200 lines under the product
    // name, far more than a page holds.
    nfe.Det.Items(0).infAdProd = linhas.join(u';');
    const DocumentoDanfe documento = c.montar(nfe);
    QVERIFY(documento.paginas.size() >= 3);
    const QStringList descricao = linhasDe(documento, u"txtDescricao");
    QCOMPARE(descricao.mid(1, 200), linhas);
    // The second item must still follow once the long one has ended.
    QCOMPARE(descricao.last(), QStringLiteral("Produto fictício nº 2 – açúcar mascavo"));
    // No row runs past its page's foot.
    for (const PaginaDanfe &pagina : documento.paginas) {
        // The foot is the page height less the bottom margin; the small allowance below covers
        // rounding in sums of doubles.
        const double pe = pagina.tamanho.height() - CentimetrosEmPixels(c.danfe.MargemInferior);
        for (const BandaImpressaDanfe &banda : pagina.bandas)
            QVERIFY2(banda.retangulo.bottom() <= pe + 0.001, qPrintable(banda.nome));
    }
}

void TstPaginaDanfe::continuacaoMaiorQueAPaginaContinua()
{
    CenarioDanfe c;
    NotasTeste::Nota nota;
    QStringList partes;
    for (int i = 1; i <= 300; ++i)
        partes << QStringLiteral("Observação %1;").arg(i);
    nota.infCpl = partes.join(QString());
    const DocumentoDanfe documento = c.montar(nota);
    const QStringList continuacao = linhasDe(documento, u"rlmContinuacaoDadosAdicionais");
    // Ten of the 300 lines stand in the box on the first page, so 290 are left for the
    // continuation.
    QCOMPARE(continuacao.size(), 290);
    QCOMPARE(continuacao.last(), QStringLiteral("Observação 300"));
    QVERIFY(documento.paginas.size() >= 3);
    // The total must include the pages that the continuation adds, so it is taken from the
    // finished document and compared with the last page's label.
    const QString total = QStringLiteral("/%1").arg(documento.paginas.size());
    QVERIFY(textoDe(documento.paginas.last(), u"rllPageNumber").endsWith(total));
}

// The application object made here comes before the first layout, since measuring text needs Qt's
// font system.
QTEST_MAIN(TstPaginaDanfe)

#include "tst_paginadanfe.moc"
