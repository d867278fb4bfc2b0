/*
 * Tests the voucher control window and two report filters, partly by reading the parameters they
 * would send and partly by pressing their buttons. Two trips paid with vouchers in October 2031
 * are created, checked and posted once, and the search, the delivery and the driver report count
 * on them. Parameters are turned into text, so that a data table can state names, values and order
 * together. The delivery dialog and the print preview are modal and hold up the code that opens
 * them, so the tests hand over in advance what is to be done with the window. The last test uses
 * no window: it loads a report template and checks how it is prepared for grouping.
 */
#include "apoiofrota.h"
#include "filtrocontasrelatorio.h"
#include "grupoopcoes.h"
#include "pastarelatorios.h"
#include "principalteste.h"
#include "relatorio.h"
#include "sessaoteste.h"
#include "tfrmcontrolevouchersviagensfrota.h"
#include "tfrmfiltrofinanceiroagendamentos.h"
#include "tfrmfiltrofrotamotoristaperiodo.h"
#include "udmrelatorios.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uobjmetodosrest.h"
#include "vigiajanelamodal.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeEdit>

namespace {

// "NAME=value" of each parameter, in order.
QStringList descrever(const QList<TParam> &parametros)
{
    // The result keeps the order of the parameters, so comparing two lists also fails when only
    // the order has changed. A parameter with an empty value still appears, as in
    // "INFO_ADICIONAL=".
    QStringList texto;
    for (const TParam &p : parametros)
        texto.append(p.Name + u'=' + p.Value.toString());
    return texto;
}

// Looks for the control by object name and by type. A missing one ends the program with its name
// in the message, so callers can use the result without testing it for null.
template <typename T = QWidget>
T *controle(QWidget &form, const char *nome)
{
    auto *w = form.findChild<T *>(QLatin1String(nome));
    if (!w)
        qFatal("controle %s ausente", nome);
    return w;
}

// A checked trip of the sheet paid with that voucher; its key.
int viagemComVoucher(int planilha, int carro, int motorista, int tipoPagamento, const QTime &partida, double valor,
                     const QString &voucher)
{
    // The trip is only entered as finished and paid here; initTestCase checks both trips together
    // later. If the payment cannot be recorded the result is 0, which the caller has to test for.
    const int viagem = InserirRegistro(QStringLiteral("TBD_ViagensPlanilhaViagem"),
                                       {{QStringLiteral("NCHPLANILHA_VIAGEM"), planilha},
                                        {QStringLiteral("NCHVEICULO"), carro},
                                        {QStringLiteral("NCHFUNCIONARIO"), motorista},
                                        {QStringLiteral("TDESTINO"), QStringLiteral("Rodoviária")},
                                        {QStringLiteral("NHORA_INICIAL"), ApoioFrota::Hora(partida.hour(), partida.minute())},
                                        {QStringLiteral("LTERMINOU_VIAGEM"), 1},
                                        {QStringLiteral("NVALOR"), valor}});
    return ApoioFrota::RegistrarPagamentoViagem(viagem, valor, tipoPagamento, voucher) ? viagem : 0;
}

} // namespace

// The voucher control and the two report filters of the fleet against the
// stand-in: the list's parameters as its filters stand, the list and its
// totals, the delivery of the current row when none is selected; the driver
// report's parameters and its notice without rows; the scheduling accounts'
// parameters, filter line and grouping.
class TstVouchersRelatorios final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void parametrosVouchers_data();
    void parametrosVouchers();
    void pesquisarEInformarEntrega();
    void viagensDoMotorista();
    void filtroContasAgendamentos_data();
    void filtroContasAgendamentos();
    void imprimirContasAgendamentos();
    void agrupamentoContasAgendamentos_data();
    void agrupamentoContasAgendamentos();

private:
    std::unique_ptr<SessaoTeste> m_sessao;
    // Has to stay declared before the report module, which is built on this folder's path. Members
    // are destroyed in reverse order, so the module goes before its folder is removed.
    QTemporaryDir m_relatorios;
    std::unique_ptr<TDMRelatorios> m_modulo;
    int m_carro = 0;
    int m_motorista = 0;
    // Keys of the two trips in the order of their departure, VC-100 and then VC-101.
    QList<int> m_viagens;
};

void TstVouchersRelatorios::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
    // The templates are written before the module is created, so it finds them in the folder it is
    // given.
    GravarModelosAusentes(m_relatorios.path());
    m_modulo = std::make_unique<TDMRelatorios>(m_relatorios.path());
    m_carro = ApoioFrota::NovoCarro(QStringLiteral("Voyage"), QStringLiteral("VCH-2031"));
    m_motorista = NovaPessoa(QStringLiteral("Vera dos Vouchers"));
    const int tipo = ApoioFrota::NovoTipoPagamentoDinheiro();
    const int planilha = ApoioFrota::NovaPlanilha(QDate(2031, 10, 1));
    // The values are chosen for the totals checked later: 45.50 and 30.00 add up to 75,50. The
    // departures at 08:00 and 09:00 set the two trips apart in time.
    m_viagens = {viagemComVoucher(planilha, m_carro, m_motorista, tipo, QTime(8, 0), 45.5, QStringLiteral("VC-100")),
                 viagemComVoucher(planilha, m_carro, m_motorista, tipo, QTime(9, 0), 30, QStringLiteral("VC-101"))};
    // A 0 marks a trip whose payment was not recorded, so the preparation stops here and does not
    // send a bad key to the server.
    QVERIFY(!m_viagens.contains(0));
    QVERIFY(ApoioFrota::FecharCaixa(planilha));
    // Checks and posts both trips in one call, after the cash has been closed. A false result
    // fails the preparation, and with it the tests that need these vouchers.
    QVERIFY(TMetodosRest::RestToBln(QStringLiteral("TdmServerFrota\\ConferirLancarViagensPlanilhaLote"),
                                    {AddParamJSon(MatrizToJSON(m_viagens))}, true));
}

void TstVouchersRelatorios::init()
{
    m_sessao->tirarCaixas();
}

void TstVouchersRelatorios::cleanup()
{
    // Runs after each row of the data tables, so an unexpected error is reported against the row
    // that caused it.
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

void TstVouchersRelatorios::parametrosVouchers_data()
{
    QTest::addColumn<bool>("porData");
    QTest::addColumn<QString>("tipoData");
    QTest::addColumn<QString>("voucher");
    QTest::addColumn<bool>("naoEntregues");
    QTest::addColumn<QStringList>("parametros");
    // With the date filter off, the date type and both dates are left out altogether, and so is
    // the empty voucher. The flag for undelivered vouchers goes in each case, as true or false.
    QTest::newRow("sem data nem voucher") << false << "rbtEntrega" << "" << false
                                          << QStringList{QStringLiteral("SOMENTE_N_ENTREGUES=false")};
    // Three spaces count as no voucher, so NUMERO_VOUCHER must be missing and not sent blank.
    QTest::newRow("voucher só de espaços")
        << true << "rbtEntrega" << "   " << true
        << QStringList{QStringLiteral("TIPO_DATA=1"), QStringLiteral("DATA_INICIO=2031-10-01"),
                       QStringLiteral("DATA_FIM=2031-10-31"), QStringLiteral("SOMENTE_N_ENTREGUES=true")};
    // The spaces around the number are cut: " VC-7 " is sent as VC-7.
    QTest::newRow("crédito e voucher aparado")
        << true << "rbtCredito" << " VC-7 " << false
        << QStringList{QStringLiteral("TIPO_DATA=2"), QStringLiteral("DATA_INICIO=2031-10-01"),
                       QStringLiteral("DATA_FIM=2031-10-31"), QStringLiteral("NUMERO_VOUCHER=VC-7"),
                       QStringLiteral("SOMENTE_N_ENTREGUES=false")};
    // Together the rows fix the number sent for each date button: 0 for rbtViagem, 1 for
    // rbtEntrega and 2 for rbtCredito.
    QTest::newRow("viagem") << true << "rbtViagem" << "" << false
                            << QStringList{QStringLiteral("TIPO_DATA=0"), QStringLiteral("DATA_INICIO=2031-10-01"),
                                           QStringLiteral("DATA_FIM=2031-10-31"),
                                           QStringLiteral("SOMENTE_N_ENTREGUES=false")};
}

void TstVouchersRelatorios::parametrosVouchers()
{
    QFETCH(bool, porData);
    QFETCH(QString, tipoData);
    QFETCH(QString, voucher);
    QFETCH(bool, naoEntregues);
    QFETCH(QStringList, parametros);
    TfrmControleVouchersViagensFrota form(nullptr);
    // The temporary byte array lives until the end of the whole statement, so the pointer passed
    // to controle stays valid during the search.
    controle<QRadioButton>(form, tipoData.toLatin1().constData())->setChecked(true);
    controle<QCheckBox>(form, "chkFiltrarData")->setChecked(porData);
    // The dates are filled in for each row, even with the filter off, so their absence from the
    // parameters can only be due to the box.
    controle<QDateEdit>(form, "dtpDe")->setDate(QDate(2031, 10, 1));
    controle<QDateEdit>(form, "dtpAte")->setDate(QDate(2031, 10, 31));
    controle<QLineEdit>(form, "edtNumeroVoucher")->setText(voucher);
    controle<QCheckBox>(form, "chkSomenteNaoEntregues")->setChecked(naoEntregues);
    // The parameters are read straight from the form, without showing it or running the search.
    QCOMPARE(descrever(form.ParametrosPesquisa()), parametros);
}

// The list is empty until "Pesquisar"; then the vouchers of the month with
// their totals; with no row selected the delivery goes for the current row
// alone, and the list is read again.
void TstVouchersRelatorios::pesquisarEInformarEntrega()
{
    TfrmControleVouchersViagensFrota form(nullptr);
    form.show();
    controle<QDateEdit>(form, "dtpDe")->setDate(QDate(2031, 10, 1));
    controle<QDateEdit>(form, "dtpAte")->setDate(QDate(2031, 10, 31));
    auto *grade = controle<QTableView>(form, "grdVouchers");
    auto *entregar = form.findChild<QAction *>(QStringLiteral("actInformarDataEntrega"));
    QVERIFY(entregar);
    QCOMPARE(grade->model()->rowCount(), 0);
    // With no rows there is nothing to deliver, so the action must wait for the search.
    QVERIFY(!entregar->isEnabled());
    controle<QPushButton>(form, "btnPesquisar")->click();
    QCOMPARE(grade->model()->rowCount(), 2);
    QVERIFY(entregar->isEnabled());
    // The sum of 45,50 and 30,00. The net total is the same, as nothing is deducted from these two
    // payments.
    QCOMPARE(controle<QLineEdit>(form, "edtValorTotal")->text(), QStringLiteral("75,50"));
    QCOMPARE(controle<QLineEdit>(form, "edtLiquidoTotal")->text(), QStringLiteral("75,50"));

    grade->selectionModel()->clearSelection();
    // NoUpdate moves the current row without selecting it. Setting it in the usual way could
    // select the row as well, and the case with no selection would go untested.
    grade->selectionModel()->setCurrentIndex(grade->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    // Has to exist before the trigger, which does not return until the dialog is closed. The
    // function fills in the date and time and presses OK from inside that wait.
    const VigiaJanelaModal vigia([](QWidget *janela) {
        janela->findChild<QDateEdit *>(QStringLiteral("dtpData"))->setDate(QDate(2031, 10, 20));
        janela->findChild<QTimeEdit *>(QStringLiteral("dtpHora"))->setTime(QTime(16, 45));
        janela->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    entregar->trigger();
    // Shows that the dialog really appeared and was answered.
    QVERIFY(vigia.agiu());
    // Searches by number alone, with no dates and with delivered vouchers included, so it finds
    // the voucher both before and after its delivery.
    const auto entregue = [](const char *voucher) {
        return MetodoConsulta(QStringLiteral("TBD_ViagensPlanilhaViagem.SQLVouchersViagens"),
                              {AddParamStr(QStringLiteral("NUMERO_VOUCHER"), QString::fromLatin1(voucher)),
                               AddParamBln(QStringLiteral("SOMENTE_N_ENTREGUES"), false)})
            ->CDS()
            ->GetDH(QStringLiteral("DATA_VOUCHER_ENTREGUE"));
    };
    // Row 1 is the second voucher. It must have the date typed in the dialog, while the first one
    // must still have none.
    QCOMPARE(entregue("VC-101"), QDateTime(QDate(2031, 10, 20), QTime(16, 45)));
    QVERIFY(!entregue("VC-100").isValid());

    // Asking for undelivered vouchers now leaves only VC-100, and the total drops from 75,50 to
    // its 45,50.
    controle<QCheckBox>(form, "chkSomenteNaoEntregues")->setChecked(true);
    controle<QPushButton>(form, "btnPesquisar")->click();
    QCOMPARE(grade->model()->rowCount(), 1);
    QCOMPARE(controle<QLineEdit>(form, "edtValorTotal")->text(), QStringLiteral("45,50"));
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

// Without a driver the report asks for every driver (0); a period without
// trips says so; one with trips opens the preview under the report's title.
void TstVouchersRelatorios::viagensDoMotorista()
{
    TfrmFiltroFrotaMotoristaPeriodo form(nullptr);
    controle<QDateEdit>(form, "dtpDe")->setDate(QDate(2031, 11, 1));
    controle<QDateEdit>(form, "dtpAte")->setDate(QDate(2031, 11, 30));
    QCOMPARE(descrever(form.ParametrosRelatorio()),
             (QStringList{QStringLiteral("MOTORISTA=0"), QStringLiteral("DATA_INI=2031-11-01"),
                          QStringLiteral("DATA_FIM=2031-11-30")}));
    // November 2031 has no trips, so the click must end in exactly one box and open no preview.
    controle<QPushButton>(form, "btnImprimir")->click();
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas[0].contains(QStringLiteral("Não há informações a serem impressas.")), qPrintable(caixas[0]));

    controle<QDateEdit>(form, "dtpDe")->setDate(QDate(2031, 10, 1));
    controle<QDateEdit>(form, "dtpAte")->setDate(QDate(2031, 10, 31));
    // No driver was chosen, so the places on both sides of the hyphen stay blank in the filter
    // line.
    QCOMPARE(form.TextoFiltro(), QStringLiteral("Motorista:  -  (De 01/10/2031 até 31/10/2031)"));
    // The click is passed in as a function because it does not return while the preview is open.
    // The helper gives back the title of the window it met.
    QCOMPARE(TituloDaJanelaModal([&] { controle<QPushButton>(form, "btnImprimir")->click(); }),
             QStringLiteral("Visualizar impressão - Viagens do Motorista"));
}

void TstVouchersRelatorios::filtroContasAgendamentos_data()
{
    QTest::addColumn<QString>("tipoData");
    QTest::addColumn<bool>("vencidas");
    QTest::addColumn<bool>("comInformacao");
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QStringList>("parametros");
    // The rows list only the parameters under test, not necessarily all that the form sends.
    // INFO_ADICIONAL is expected to be present but empty when its box is not ticked.
    QTest::newRow("lançamento, sem vencidas")
        << "rbtDataLancamento" << false << false << "(Data de lançamento - De 01/10/2031 até 31/10/2031, Todas)"
        << QStringList{QStringLiteral("SOMENTE_VENCIDAS=false"), QStringLiteral("DATA_LANCAMENTO=true"),
                       QStringLiteral("DATA_QUITACAO=false"), QStringLiteral("ENTIDADE=0"),
                       QStringLiteral("INFO_ADICIONAL=")};
    // The quotes in the text must reach the parameter unchanged.
    QTest::newRow("quitação, vencidas, informação")
        << "rbtDataQuitacao" << true << true
        << "(Data de quitação - De 01/10/2031 até 31/10/2031, Todas (Somente vencidas))"
        << QStringList{QStringLiteral("SOMENTE_VENCIDAS=true"), QStringLiteral("DATA_LANCAMENTO=false"),
                       QStringLiteral("DATA_QUITACAO=true"), QStringLiteral("ENTIDADE=0"),
                       QStringLiteral("INFO_ADICIONAL=Hotel 'Central'")};
}

// The filter line names the chosen date and, only when ticked, the overdue
// filter; the additional information goes only when its box is ticked.
void TstVouchersRelatorios::filtroContasAgendamentos()
{
    QFETCH(QString, tipoData);
    QFETCH(bool, vencidas);
    QFETCH(bool, comInformacao);
    QFETCH(QString, filtro);
    QFETCH(QStringList, parametros);
    TfrmFiltroFinanceiroAgendamentos form(nullptr);
    controle<QRadioButton>(form, tipoData.toLatin1().constData())->setChecked(true);
    controle<QDateEdit>(form, "dtpFiltroDataDe")->setDate(QDate(2031, 10, 1));
    controle<QDateEdit>(form, "dtpFiltroDataAte")->setDate(QDate(2031, 10, 31));
    controle<QCheckBox>(form, "chkSomenteVencidas")->setChecked(vencidas);
    // Typed in both rows, so an empty INFO_ADICIONAL can only come from the unticked box and not
    // from an empty edit.
    controle<QLineEdit>(form, "edtInfoAdicional")->setText(QStringLiteral("Hotel 'Central'"));
    controle<QCheckBox>(form, "chkFiltrarInfoAdicional")->setChecked(comInformacao);
    QCOMPARE(controle<QLineEdit>(form, "edtInfoAdicional")->isEnabled(), comInformacao);
    QCOMPARE(form.TextoFiltro(), filtro);
    QStringList enviados = descrever(form.ParametrosRelatorio());
    // Drops what the row does not mention, by comparing the part before the first "=":
    // SOMENTE_VENCIDAS=false is matched by SOMENTE_VENCIDAS. A wrong value keeps its name and
    // still fails the comparison, and so do a missing parameter and a changed order.
    enviados.removeIf([&](const QString &p) {
        return !std::any_of(parametros.cbegin(), parametros.cend(),
                            [&](const QString &e) { return e.section(u'=', 0, 0) == p.section(u'=', 0, 0); });
    });
    QCOMPARE(enviados, parametros);
    // Nothing of October 2031 was scheduled: the print says so.
    controle<QPushButton>(form, "btnImprimir")->click();
    // Exactly one box is expected, so the print must stop at the notice.
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    QVERIFY2(caixas[0].contains(QStringLiteral("Nenhuma conta encontrada")), qPrintable(caixas[0]));
}

// The demo's scheduling of March 2024 posted its receivable: grouped by
// bank account it opens in the preview under the report's title.
void TstVouchersRelatorios::imprimirContasAgendamentos()
{
    TfrmFiltroFinanceiroAgendamentos form(nullptr);
    controle<QDateEdit>(form, "dtpFiltroDataDe")->setDate(QDate(2024, 3, 1));
    controle<QDateEdit>(form, "dtpFiltroDataAte")->setDate(QDate(2024, 3, 31));
    // The option is given by its value as text. It is the same 3 that the grouping table below
    // pairs with CONTA_BANCARIA.
    controle<GrupoOpcoes>(form, "rgpAgruparPor")->definirValor(QStringLiteral("3"));
    QCOMPARE(TituloDaJanelaModal([&] { controle<QPushButton>(form, "btnImprimir")->click(); }),
             QStringLiteral("Visualizar impressão - Relatório de Contas dos Agendamentos"));
    // No box may appear, neither an error nor the notice that no account was found.
    QCOMPARE(m_sessao->tirarCaixas(), QStringList());
}

void TstVouchersRelatorios::agrupamentoContasAgendamentos_data()
{
    QTest::addColumn<int>("agrupar");
    QTest::addColumn<QString>("campo");
    // An empty field name means that no grouping is expected.
    QTest::newRow("nenhum") << 0 << QString();
    QTest::newRow("conta bancária") << 3 << QStringLiteral("CONTA_BANCARIA");
    // An unknown number must behave like 0 and leave the report without groups.
    QTest::newRow("índice que nenhum item dá") << 7 << QString();
}

// The schedulings' template groups by the chosen field; "Nenhum" hides the
// group bands.
void TstVouchersRelatorios::agrupamentoContasAgendamentos()
{
    QFETCH(int, agrupar);
    QFETCH(QString, campo);
    Relatorio r;
    // Loads the template by file name from the folder filled in initTestCase, into a report that
    // belongs to this test alone.
    m_modulo->CarregarRelatorioPadrao(r, QStringLiteral("rptRelatorioFinanceiroAgendamentos.fr3"));
    QVERIFY(r.carregado());
    FiltroContasRelatorio::PrepararRelatorio(r, QStringLiteral("frxDSRelatorioContas"), agrupar);
    // Both bands of the group, the heading and the footer, have to be shown or hidden together.
    QCOMPARE(r.banda(QStringLiteral("bndAgrupamento"))->visivel, !campo.isEmpty());
    QCOMPARE(r.banda(QStringLiteral("bndRodaPeAgrupamento"))->visivel, !campo.isEmpty());
    // The field is expected with its dataset in front, as in frxDSRelatorioContas.CONTA_BANCARIA,
    // and wholly empty without grouping, not just the dataset and a dot.
    QCOMPARE(r.grupo(QStringLiteral("grpAgrupamento"))->campo,
             campo.isEmpty() ? QString() : QStringLiteral("frxDSRelatorioContas.") + campo);
    // The heading prints the same field, written in square brackets as an expression. It is
    // compared only when there is a group, because otherwise its band is hidden.
    if (!campo.isEmpty())
        QCOMPARE(r.elemento(QStringLiteral("txtAgrupamento"))->texto, QStringLiteral("[frxDSRelatorioContas.%1]").arg(campo));
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstVouchersRelatorios>(argc, argv);
}

#include "tst_vouchersrelatorios.moc"
