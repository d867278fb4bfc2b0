/*
 * Drives the route window and the trip-data dialog through their real widgets, inside a test
 * session that records the message boxes they raise. One session serves the whole run:
 * initTestCase creates it and stores the tariff settings, init empties the boxes before each test,
 * and cleanup fails a test that left unexpected errors. A route test opens a Janela, types a
 * destination, presses the show button and then compares rows, labels and XML with what the form
 * holds. The fixed-destination and receipt tests first write records and settings, because the
 * window must find them when it is used.
 */
#include "apoiofrota.h"
#include "map/leitordirecoes.h"
#include "map/mapview.h"
#include "map/servicodirecoeshttp.h"
#include "principalteste.h"
#include "sessaoteste.h"
#include "arquivoini.h"
#include "dmbelvane.h"
#include "tfrmdadosviagem.h"
#include "tfrmrota.h"
#include "uobjimpressorasnf.h"
#include "vigiajanelamodal.h"
#include "untmetodosconsulta.h"
#include "uorvikclientdataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsEllipseItem>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The window as the operator opens it, shown.
struct Janela
{
    TfrmRota form{nullptr};

    // Shown at once because several tests assert isVisible(), which is false for any child of a
    // window that is not shown.
    Janela() { form.show(); }

    // Looks a child up by object name and type. A wrong name or type gives null, and the tests use
    // the result unchecked, so renaming a widget in the form means renaming it here too.
    template <typename T = QWidget>
    T *controle(const char *nome)
    {
        return form.findChild<T *>(QLatin1String(nome));
    }
    QTreeWidget *rotas() { return controle<QTreeWidget>("lstRotasAlternativas"); }
    // Callers read the rows, labels and boxes right after this returns, so they depend on the
    // click having finished the listing by then.
    void exibir(const QString &destino)
    {
        controle<QLineEdit>("edtDestino")->setText(destino);
        controle<QPushButton>("btnExibirRota")->click();
    }
};

} // namespace

// The route map against the stand-in's map service and gazetteer: the
// alternatives and their order, a city served only by fixed values, the
// dragged route kept per window and saved as a destination, and the place
// suggestions.
class TstRota final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void exibirRota();
    void menorDistancia();
    void cidadeApenasValorFixo();
    void arrastarEGravar();
    void destinoFixoComRotaGravada();
    void sugestoes();
    void dadosViagem();
    void comprovante_data();
    void comprovante();

private:
    // Created in initTestCase and kept until the test object goes, so settings and records written
    // by one test are still there for the next.
    std::unique_ptr<SessaoTeste> m_sessao;
};

// The session must be ready before any setting is stored. The three tariff values give the fares
// something to work with: exibirRota requires a fare other than zero.
void TstRota::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    ApoioFrota::DefinirConfiguracao(QStringLiteral("NTAXI_VALOR_BANDEIRADA"), 5.0);
    ApoioFrota::DefinirConfiguracao(QStringLiteral("NTAXI_BI_VALOR"), 2.5);
    ApoioFrota::DefinirConfiguracao(QStringLiteral("NTAXI_BII_VALOR"), 3.0);
}

// QtTest calls this before each test function and each data row, so a box left over from one does
// not show up in the comparisons of the next.
void TstRota::init()
{
    m_sessao->tirarCaixas();
    m_sessao->respostaPerguntas = true;
}

// Runs after each test function and data row, so an error that no check expected fails the test
// even when its own comparisons passed.
void TstRota::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

// From the company to a neighbouring town: three alternatives, the first
// drawn, the fare of its distance.
void TstRota::exibirRota()
{
    Janela j;
    // Filled in by the window itself: nothing has been typed yet.
    QCOMPARE(j.controle<QLineEdit>("edtOrigem")->text(), QStringLiteral("Rua das Flores, 120, Campinas - SP"));
    j.exibir(QStringLiteral("Avenida Independência, 500 - Valinhos - SP"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    QCOMPARE(j.rotas()->topLevelItemCount(), 3);
    QVERIFY(j.rotas()->topLevelItem(0)->text(0).startsWith(u"Pela rodovia = "));
    QVERIFY(j.rotas()->topLevelItem(2)->text(0).startsWith(u"Pelas vias locais = "));
    QVERIFY(j.controle<MapView>("mapa")->TemRota());
    // A range instead of an exact figure, since the distance comes from the map service's answer.
    const double km = j.form.Controle().FDistancias.first();
    QVERIFY(km > 3 && km < 20);
    QVERIFY(j.controle<QLabel>("lblDistancia")->text().startsWith(u"Distância: "));
    QVERIFY(!j.form.Valores().original.ehZero());
    // Avoiding highways leaves the local streets alone.
    j.controle<QCheckBox>("chkEvitarRodovias")->click();
    // The click on the check box relists by itself; the show button is not pressed again.
    QCOMPARE(j.rotas()->topLevelItemCount(), 1);
    QVERIFY(j.rotas()->topLevelItem(0)->text(0).startsWith(u"Pelas vias locais"));
}

// Shorter first: each line keeps its own route and distance.
void TstRota::menorDistancia()
{
    Janela j;
    // Ticked before the route is asked for, so the first listing is already the sorted one.
    j.controle<QCheckBox>("chkMenorDistancia")->setChecked(true);
    j.exibir(QStringLiteral("Vinhedo"));
    const ControleRota &c = j.form.Controle();
    // Positions in the service's answer, in the order of the rows. 0, 1, 2 means that the answer
    // already came shortest first; ordenadasPorDistancia in tst_valoresviagem.cpp covers an answer
    // that has to be reordered.
    QCOMPARE(c.FIndicesOrdenados, (QList<int>{0, 1, 2}));
    QVERIFY(c.FDistancias[0] < c.FDistancias[1] && c.FDistancias[1] < c.FDistancias[2]);
}

// The refusal names the city it recognised in the last piece of the address, and the list stays
// empty instead of showing a route without a usable fare.
void TstRota::cidadeApenasValorFixo()
{
    Janela j;
    j.exibir(QStringLiteral("Rua Sete, 7, Indaiatuba"));
    QCOMPARE(m_sessao->tirarErros(),
             QStringList{QStringLiteral("As viagens para a cidade \"Indaiatuba\" só podem ser feitas através de "
                                        "valores fixos.")});
    QCOMPARE(j.rotas()->topLevelItemCount(), 0);
}

// A drag keeps the chosen line's route through the new point in this
// window alone; saving it without a fixed destination creates one.
void TstRota::arrastarEGravar()
{
    Janela a;
    // The second window shows the same destination and is never dragged, so anything that appears
    // in it must have leaked from the first.
    Janela b;
    a.exibir(QStringLiteral("Valinhos"));
    b.exibir(QStringLiteral("Valinhos"));
    // The second row, not the first, so the checks below can tell the chosen route from the
    // default one.
    a.rotas()->setCurrentItem(a.rotas()->topLevelItem(1));
    // Calls the form directly with latitude and longitude in place of a mouse drag on the map.
    a.form.ArrastarRota({-22.93, -47.10});
    QVERIFY(a.controle<QPushButton>("btnGravarRotaModificada")->isVisible());
    QVERIFY(a.form.XmlRotaModificada().contains(u"<via_waypoints>"));
    QVERIFY(a.form.XmlRotaModificada().contains(u"<summary>Pela estrada</summary>"));
    QVERIFY(!a.form.XmlRotaModificada().contains(u"<summary>Pela rodovia</summary>"));
    // The selection must survive the drag, otherwise the window would point at a route other than
    // the modified one.
    QCOMPARE(a.rotas()->currentItem(), a.rotas()->topLevelItem(1));
    QVERIFY(b.form.XmlRotaModificada().isEmpty());
    QVERIFY(!b.controle<QPushButton>("btnGravarRotaModificada")->isVisible());

    // Set up before the click: saving asks for a name, and the answer has to be waiting when the
    // question appears. agiu() then proves that the question was really asked.
    const auto resposta = ResponderTexto(QStringLiteral("Chácara do Sol"));
    a.controle<QPushButton>("btnGravarRotaModificada")->click();
    QVERIFY(resposta->agiu());
    QCOMPARE(m_sessao->tirarCaixas(), QStringList{QStringLiteral("Aviso | Rota gravada com sucesso.")});
    // Read back through the application's own queries: the record is found by the name just given,
    // and its XML must equal the window's text exactly.
    const auto destinos = MetodoConsulta(QStringLiteral("TBD_DestinosValorFixo.SQLCadastro"));
    QVERIFY(destinos->CDS()->Locate(QStringLiteral("TDESCRICAO"), QStringLiteral("Chácara do Sol")));
    const int chave = destinos->CDS()->GetInt(QStringLiteral("CHAVE"));
    QCOMPARE(MetodoToStr(QStringLiteral("TBD_DestinosValorFixo.GetXMLDestinoFixo"),
                         {AddParamInt(QStringLiteral("CHAVE_DESTINO"), chave)}),
             a.form.XmlRotaModificada());
    QCOMPARE(destinos->CDS()->FieldByName(QStringLiteral("TENDERECO_MAPA"))->AsString(), QStringLiteral("Valinhos"));
}

// A fixed destination's stored route is replayed through its via points;
// the fare is its fixed value, the flag fall left out.
void TstRota::destinoFixoComRotaGravada()
{
    // Prepares a realistic stored route by asking the service directly for a path through one
    // point and keeping the second route of the answer (index 1).
    PedidoDirecoes pedido;
    pedido.origem = dm->Instancia()->InformacoesEmpresa.EnderecoGoogleMaps;
    pedido.destino = QStringLiteral("Aeroporto de Viracopos, Campinas - SP");
    pedido.pontos = {PontoPassagem{QString(), CoordenadaMapa{-22.95, -47.12}, true}};
    ServicoDirecoesHttp servico;
    const QString rota = LeitorDirecoes::XmlDaRota(servico.Executar(pedido).xml, 1);
    QVERIFY(!rota.isEmpty());
    // The fixed value 95 and the distance 18 are the figures the window must show further down,
    // whatever the length of the replayed route.
    InserirRegistro(QStringLiteral("TBD_DestinosValorFixo"),
                    {{QStringLiteral("TDESCRICAO"), QStringLiteral("Viracopos pela estrada")},
                     {QStringLiteral("TENDERECO_MAPA"), pedido.destino},
                     {QStringLiteral("NTIPO_VALOR"), 2},
                     {QStringLiteral("NVALOR_FIXO"), 95.0},
                     {QStringLiteral("NDISTANCIA"), 18.0},
                     {QStringLiteral("MROTA_PERSONALIZADA"), rota}});
    Janela j;
    ApoioFrota::EscolherNaPesquisa(j.controle<QPushButton>("btnDestinoFixo"), QStringLiteral("Viracopos pela estrada"),
                                   QStringLiteral("Destino"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
    // The address comes from the record, so the field is locked while the fixed destination is in
    // force.
    QVERIFY(!j.controle<QLineEdit>("edtDestino")->isEnabled());
    QCOMPARE(j.controle<QLineEdit>("edtDestino")->text(), pedido.destino);
    QCOMPARE(j.rotas()->topLevelItemCount(), 3);
    // A via point bends the route without splitting it, so each alternative keeps one leg with one
    // via. A real stop would produce a second leg.
    for (const RotaDirecoes &r : j.form.Resultado().rotas) {
        QCOMPARE(r.trechos.size(), 1);
        QCOMPARE(r.trechos.first().vias.size(), 1);
    }
    // The recorded 18 km replace the measured leg. With no kilometres beyond the fixed distance,
    // nothing is added and the total stays at 95,00.
    QCOMPARE(j.form.Controle().FDistancias.first(), 18.0);
    QCOMPARE(j.controle<QLabel>("lblBandeirada")->text(), QString());
    QCOMPARE(j.form.Valores().total.formatado(), QStringLiteral("R$ 95,00"));
    // The same button leaves the mode.
    j.controle<QPushButton>("btnDestinoFixo")->click();
    QVERIFY(j.controle<QLineEdit>("edtDestino")->isEnabled());
}

// Suggestions come from the gazetteer while typing; an answer for an older
// text is dropped.
void TstRota::sugestoes()
{
    Janela j;
    auto *destino = j.controle<QLineEdit>("edtDestino");
    auto *lista = j.controle<QComboBox>("cboDestino");
    destino->setFocus();
    QTest::keyClicks(destino, QStringLiteral("viraco"));
    // Each keystroke asks on a worker; under a loaded machine the last
    // answer may take a while.
    QTRY_COMPARE_WITH_TIMEOUT(lista->count(), 1, 30000);
    // "viraco" is found in the middle of the name and in another case, so the search is neither by
    // prefix nor case-sensitive.
    QCOMPARE(lista->itemText(0), QStringLiteral("Aeroporto de Viracopos, Campinas - SP"));
    lista->hidePopup();
    // Delivers by hand an answer for "vira" while the field holds "viraco"; the list must stay as
    // it was.
    j.form.AplicarSugestoes(QStringLiteral("vira"), {QStringLiteral("Outro lugar")});
    QCOMPARE(lista->itemText(0), QStringLiteral("Aeroporto de Viracopos, Campinas - SP"));
    // Emits the combo's signal as a user's choice would, which copies the suggestion into the
    // field.
    lista->activated(0);
    QCOMPARE(destino->text(), QStringLiteral("Aeroporto de Viracopos, Campinas - SP"));
}

// The gift coupon is offered only while the trip is marked paid.
void TstRota::dadosViagem()
{
    TfrmDadosViagem d(nullptr);
    d.show();
    auto *paga = d.findChild<QCheckBox *>(QStringLiteral("chkViagemPaga"));
    auto *brinde = d.findChild<QCheckBox *>(QStringLiteral("chkImprimirCupomBrinde"));
    QVERIFY(!brinde->isVisible());
    paga->click();
    QVERIFY(brinde->isVisible());
    brinde->click();
    QVERIFY(d.ImprimirCupomBrinde());
    paga->click();
    QVERIFY(!brinde->isVisible());
    // Hiding is not enough: the mark has to go as well, or an unpaid trip would still ask for the
    // coupon through a box nobody can see.
    QVERIFY(!brinde->isChecked());
    QVERIFY(!d.ImprimirCupomBrinde());
    QVERIFY(!d.ViagemPaga());
}

// An empty "impresso" marks a row where printing is refused before the trip dialog opens. The
// expected text "O PAGO" starts after the accented letter of "NÃO PAGO", so it does not depend on
// how the printer encodes that letter; the bar after it comes from the layout. In the last row an
// error and a printed receipt are both expected.
void TstRota::comprovante_data()
{
    QTest::addColumn<QString>("destino");
    QTest::addColumn<bool>("paga");
    QTest::addColumn<bool>("brinde");
    QTest::addColumn<QStringList>("erros");
    QTest::addColumn<QByteArray>("impresso");
    const QString semBrinde = QStringLiteral("Impressora para impressão de cupons de brinde não configurada.");
    QTest::newRow("cidade sem UF")
        << "Valinhos" << false << false
        << QStringList{QStringLiteral("Para imprimir o comprovante, é necessário informar a UF e a cidade de "
                                      "destino.\nObservação: Caso tenha informado a UF e a cidade, verifique se os "
                                      "mesmos estão cadastrados no sistema.")}
        << QByteArray();
    QTest::newRow("orçamento") << "Valinhos - SP" << false << false << QStringList{}
                               << QByteArray("O PAGO|Valor total estimado (fechado):");
    QTest::newRow("paga, brinde sem impressora") << "Valinhos - SP" << true << true << QStringList{semBrinde}
                                                 << QByteArray("VIAGEM PAGA|Valor total pago:");
}

// The receipt through a profile whose port is a file: paid or quote wording,
// the stops, and a coupon without a printer said, not skipped.
void TstRota::comprovante()
{
    QFETCH(QString, destino);
    QFETCH(bool, paga);
    QFETCH(bool, brinde);
    QFETCH(QStringList, erros);
    QFETCH(QByteArray, impresso);
    QTemporaryDir pasta;
    const QString saida = pasta.filePath(QStringLiteral("recibo.bin"));
    // Read first and then written back with one entry changed: the port name "USB" now leads to a
    // file in the temporary folder.
    TArquivoIni ini;
    QVERIFY(ini.Ler(Tdm::CaminhoArquivoConexao()));
    ini.EscreverTexto(QStringLiteral("IMPRESSORAS"), QStringLiteral("USB"), QStringLiteral("file:") + saida);
    QVERIFY(ini.Gravar(Tdm::CaminhoArquivoConexao(), nullptr));
    TImpressorasNF perfil(0);
    perfil.setDescricao(QStringLiteral("Balcão"));
    perfil.SetMarcaImpressoraNF(2, minfEpson);
    perfil.SetModeloImpressoraNF(3, mepnfTM_T20);
    perfil.setPorta(QStringLiteral("USB"));
    perfil.setVelocidade(115200);
    perfil.setLayout(QStringLiteral("<<TVariaveisImpressaoComprovanteViagem.ViagemPaga>>|"
                                    "<<TVariaveisImpressaoComprovanteViagem.ValorTotal>>|"
                                    "<<TVariaveisImpressaoComprovanteViagem.Paradas>>"));
    // Saved before its key is used: the settings below refer to the profile by Chave().
    perfil.Gravar();
    for (const char *chave : {"NCHIMP_COMPROVANTE_VIAGEM", "NCHIMP_ORCAMENTO_VIAGEM"})
        GravarConfiguracao(QStringLiteral("Impressoras"), QLatin1String(chave), perfil.Chave());
    // Zero leaves the coupon without a printer, which is what brings up the message expected in
    // the last row.
    GravarConfiguracao(QStringLiteral("Impressoras"), QStringLiteral("NCHIMP_CUPOM_BRINDES"), 0);

    Janela j;
    j.exibir(destino);
    // Drops whatever the route listing raised, so only the printing errors are compared.
    m_sessao->tirarCaixas();
    // Must exist before the print button is clicked, because the dialog is modal and the click
    // does not return until it closes. Paid is marked first, since the coupon is offered only
    // after that.
    const VigiaJanelaModal dados([paga, brinde](QWidget *janela) {
        if (paga)
            janela->findChild<QCheckBox *>(QStringLiteral("chkViagemPaga"))->click();
        if (brinde)
            janela->findChild<QCheckBox *>(QStringLiteral("chkImprimirCupomBrinde"))->click();
        janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    j.controle<QPushButton>("btnImprimirComprovante")->click();
    QCOMPARE(m_sessao->tirarErros(), erros);
    QFile arquivo(saida);
    // A file that was never created reads as empty, the same as nothing printed.
    const QByteArray bytes = arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
    if (impresso.isEmpty()) {
        QVERIFY(!dados.agiu());
        QVERIFY(bytes.isEmpty());
        return;
    }
    // Searched for inside the output, not compared whole, as the file holds everything sent to the
    // printer.
    QVERIFY2(bytes.contains(impresso), bytes.constData());
    QVERIFY(bytes.contains("|Nenhuma"));
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstRota>(argc, argv);
}

#include "tst_rota.moc"
