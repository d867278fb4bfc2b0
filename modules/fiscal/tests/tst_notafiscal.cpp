/*
 * Checks the invoice form and the correction letter window: what each state of an invoice shows
 * and allows, and what transmitting, correcting or cancelling leaves stored. Most tests create an
 * invoice, bring it to the needed state through the server's methods, then open the form and read
 * its controls. A form opened with key 0 shows the newest invoice, so the test's own must be the
 * last one created. The menu's actions are enabled when the menu is requested, so menuHabilitado
 * has to run before an action is read or triggered.
 */
#include "apoiofiscal.h"
#include "tfrmcartacorrecao.h"
#include "tfrmnotafiscal.h"

#include "dmbelvane.h"
#include "principalteste.h"
#include "telacadastro.h"
#include "uobjinstancia.h"
#include "uobjmetodosrest.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"
#include "vigiajanelamodal.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

// Used as letter and as cancellation reason; its 47 characters pass the minimum of 15 that the
// refused letter below falls short of.
const QString textoValido = QStringLiteral("Correção do endereço de entrega do destinatário");

// The context menu's items, in the menu's order, as the letters "1" (enabled)
// and "0".
const char *const itensMenu[] = {"mnuAssinarTransmitir", "mnuEnviarEmailNFe",  "mnuEmitirCartaCorrecao",
                                 "mnuEnviarEmailCCe",    "mnuCancelarNFe",     "mnuEnviarEmailCancelamento",
                                 "mnuGravarXML"};

// Counts the letters with a fresh query to the server, so the result doesn't depend on what the
// letter window believes it sent.
int cartasDaNota(int nota)
{
    TOrvikClientDataSet cartas;
    TConexaoBanco::CriarConexaoDinamica(&cartas);
    cartas.SetClasseMetodoServidor(QStringLiteral("TBD_CartaCorrecaoNFE.SQLListaCartasCorrecaoNFE"));
    cartas.Parametros().Add(AddParamInt(QStringLiteral("NOTA_FISCAL"), nota));
    cartas.Open();
    return cartas.RecordCount();
}

} // namespace

// The invoice form and its correction letter against the stand-in: the new
// invoice's defaults, the state shown and what it allows, the context menu,
// transmitting from the menu, and the letter's three outcomes.
class TstNotaFiscal final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void notaNovaComValoresPadrao();
    void situacaoEHabilitacao_data();
    void situacaoEHabilitacao();
    void transmitirPeloMenu_data();
    void transmitirPeloMenu();
    void cartaCorrecao_data();
    void cartaCorrecao();
    void cancelamentoDesistido_data();
    void cancelamentoDesistido();
    void chaveReferenciadaSemEspacos();

private:
    // A new invoice of the session's company that the authority accepts
    // (with an item) or refuses (without).
    int novaNota(bool comItem = true);
    // Opens the context menu on the form and returns one digit per entry of itensMenu, in that
    // order. It also matters for its effect: the actions stay as this request left them.
    QString menuHabilitado(TfrmNotaFiscal &form);

    std::unique_ptr<SessaoTeste> m_sessao;
    // Raised before each use, so the first invoice gets 501, and not reset between tests.
    int m_numero = 500;
};

void TstNotaFiscal::initTestCase()
{
    m_sessao = std::make_unique<SessaoTeste>();
    QVERIFY2(m_sessao->pronta(), qPrintable(m_sessao->erro()));
}

void TstNotaFiscal::init()
{
    m_sessao->tirarCaixas();
    // Questions are answered yes by default. Two tests change this, so it is restored before each
    // one.
    m_sessao->respostaPerguntas = true;
}

void TstNotaFiscal::cleanup()
{
    QVERIFY2(m_sessao->errosInesperados.isEmpty(), qPrintable(m_sessao->errosInesperados.join('\n')));
    m_sessao->errosInesperados.clear();
}

int TstNotaFiscal::novaNota(bool comItem)
{
    return NovaNotaFiscal(++m_numero, comItem);
}

QString TstNotaFiscal::menuHabilitado(TfrmNotaFiscal &form)
{
    // As a right click does: the items are enabled for the menu shown.
    QContextMenuEvent clique(QContextMenuEvent::Mouse, QPoint(5, 5), form.mapToGlobal(QPoint(5, 5)));
    // sendEvent delivers at once, so the actions are already up to date when it returns.
    QApplication::sendEvent(&form, &clique);
    auto *menu = form.findChild<QMenu *>(QStringLiteral("mnuCadastro"));
    // The open menu would otherwise keep taking the mouse and keyboard input of the steps that
    // follow.
    menu->hide();
    QString r;
    for (const char *nome : itensMenu)
        r += form.findChild<QAction *>(QLatin1String(nome))->isEnabled() ? u'1' : u'0';
    return r;
}

void TstNotaFiscal::notaNovaComValoresPadrao()
{
    // One past the highest number of the company's invoices.
    int maior = 0;
    {
        TOrvikClientDataSet notas;
        TConexaoBanco::CriarConexaoDinamica(&notas);
        notas.SetClasseMetodoServidor(QStringLiteral("TBD_NotaFiscal.SQLCadastro"));
        notas.Parametros().Add(AddParamInt(QStringLiteral("CHAVE"), 0));
        notas.Open();
        // Takes the maximum instead of the last row, so the order of the query doesn't matter.
        // With no rows maior stays 0 and the form is expected to propose 1.
        for (notas.First(); !notas.Eof(); notas.Next())
            maior = qMax(maior, notas.GetInt(QStringLiteral("NNUMERO")));
    }
    TelaCadastro<TfrmNotaFiscal> t(0, true);
    QCOMPARE(t.dados()->State(), dsInsert);
    const auto &empresa = dm->Instancia()->InformacoesEmpresa;
    QCOMPARE(t.controle<QLineEdit>("edtModelo")->text(), QStringLiteral("55"));
    QCOMPARE(t.controle<QLineEdit>("edtSerie")->text(), QStringLiteral("1"));
    QCOMPARE(t.controle<QLineEdit>("edtNumero")->text(), QString::number(maior + 1));
    QCOMPARE(t.dados()->GetInt(QStringLiteral("NCHEMPRESA")), empresa.Codigo);
    QCOMPARE(t.dados()->GetStr(QStringLiteral("TEMIT_NOME")), empresa.RazaoSocial);
    // Compares digits only, whether or not either side is formatted: 12.345.678/0001-95 becomes
    // 12345678000195. The text is passed by value because remove changes it in place.
    const auto digitos = [](QString texto) { return texto.remove(QRegularExpression(QStringLiteral("\\D"))); };
    QCOMPARE(digitos(t.dados()->GetStr(QStringLiteral("TEMIT_CNPJ"))), digitos(empresa.CNPJ));
    QCOMPARE(t.dados()->GetInt(QStringLiteral("NCHESTADO_EMIT")), empresa.ChaveUF);
    // Besides the issuer's state, this second state field also starts with that of the company.
    QCOMPARE(t.dados()->GetInt(QStringLiteral("NCHESTADO")), empresa.ChaveUF);
    QCOMPARE(t.dados()->GetExt(QStringLiteral("NVALOR_TOTAL")), 0.0);
    // No item before the invoice is saved; nothing of the menu either.
    QVERIFY(!t.controle<QPushButton>("btnInserirItem")->isEnabled());
    // The last digit is 1: saving the XML is the one menu entry enabled for an invoice not yet
    // saved.
    QCOMPARE(menuHabilitado(t.form), QStringLiteral("0000001"));
    t.clicar("btnCancelar");
}

// The first three columns say how to prepare the invoice and the form; the others are what the
// form must then show.
void TstNotaFiscal::situacaoEHabilitacao_data()
{
    QTest::addColumn<bool>("transmitir");
    QTest::addColumn<bool>("cancelar");
    QTest::addColumn<bool>("cartasAba");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<bool>("alterar");
    QTest::addColumn<bool>("danfe");
    QTest::addColumn<bool>("inserirItem");
    QTest::addColumn<QString>("menu");

    // Read by position in itensMenu, 1000001 enables transmitting and saving the XML, and nothing
    // in between.
    QTest::newRow("pendente") << false << false << false << "PENDENTE DE TRANSMISSÃO" << true << false << true
                              << "1000001";
    // Here 0110101 enables the invoice's e-mail, the correction letter, the cancellation and
    // saving the XML. Transmitting is off, since it has been done.
    QTest::newRow("transmitida") << true << false << false << "TRANSMITIDA" << false << true << false << "0110101";
    // The letter's e-mail needs the letters' tab and a letter.
    QTest::newRow("transmitida, aba das cartas") << true << false << true << "TRANSMITIDA" << false << true << false
                                                 << "0111101";
    // Cancelling turns off the letter and a second cancellation, and turns on the cancellation's
    // e-mail: 0100011.
    QTest::newRow("cancelada") << true << true << false << "CANCELADA" << false << true << false << "0100011";
}

void TstNotaFiscal::situacaoEHabilitacao()
{
    QFETCH(bool, transmitir);
    QFETCH(bool, cancelar);
    QFETCH(bool, cartasAba);
    QFETCH(QString, situacao);
    QFETCH(bool, alterar);
    QFETCH(bool, danfe);
    QFETCH(bool, inserirItem);
    QFETCH(QString, menu);

    const int nota = novaNota();
    // Transmitted rows also get a letter, so the two rows named transmitida differ only in the tab
    // shown. The fourth menu digit can then be put down to the tab alone.
    if (transmitir) {
        QVERIFY(TMetodosRest::RestToBln(QStringLiteral("TdmServerNotaFiscal\\TransmitirNotaFiscal"),
                                        {AddParamInt(nota)}, true));
        QVERIFY(TMetodosRest::RestToBln(QStringLiteral("TdmServerNotaFiscal\\CartaCorrecaoNotaFiscal"),
                                        {AddParamInt(nota), AddParamStr(textoValido)}, true));
    }
    // Cancelling needs a transmitted invoice, so a row that sets cancelar must set transmitir too.
    if (cancelar)
        QVERIFY(TMetodosRest::RestToBln(QStringLiteral("TdmServerNotaFiscal\\CancelarNotaFiscal"),
                                        {AddParamInt(nota), AddParamStr(textoValido)}, true));
    // The newest invoice is the one the form shows.
    TelaCadastro<TfrmNotaFiscal> t(0, false);
    // Confirms that key 0 led to the invoice just created, without which the checks below would
    // describe another one.
    QCOMPARE(t.form.ChaveCadastro(), nota);
    auto *abas = t.controle<QTabWidget>("pgcNotaFiscal");
    // The tab is chosen before the menu is requested, because one of the menu's entries depends on
    // it.
    abas->setCurrentWidget(t.controle<QWidget>(cartasAba ? "tbsCartasCorrecao" : "tbsItens"));
    QCOMPARE(t.controle<QLabel>("lblSituacao")->text(), situacao);
    QCOMPARE(t.controle<QPushButton>("btnAlterar")->isEnabled(), alterar);
    // Deleting follows the same rule as editing: both are possible only while the invoice is
    // pending.
    QCOMPARE(t.controle<QPushButton>("btnExcluir")->isEnabled(), alterar);
    QCOMPARE(t.controle<QPushButton>("btnImprimirDANFE")->isEnabled(), danfe);
    QCOMPARE(t.controle<QPushButton>("btnInserirItem")->isEnabled(), inserirItem);
    QCOMPARE(t.controle<QPushButton>("btnAlterarItem")->isEnabled(), inserirItem);
    QCOMPARE(menuHabilitado(t.form), menu);
    if (cartasAba) {
        QVERIFY(t.controle<QPushButton>("btnImprimirCCe")->isEnabled());
        QCOMPARE(t.controle<QPlainTextEdit>("mmoCorrecao")->toPlainText(), textoValido);
    }
}

// An invoice without items is refused by the authority, which gives the failing row without
// touching the server's setup.
void TstNotaFiscal::transmitirPeloMenu_data()
{
    QTest::addColumn<bool>("comItem");
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QString>("caixa");

    QTest::newRow("autorizada") << true << "TRANSMITIDA"
                                << "Confirmação | Nota transmittida com sucesso. Deseja imprimir o DANFE?";
    QTest::newRow("recusada") << false << "PENDENTE DE TRANSMISSÃO" << "Erro | Não foi possível transmitir a NFe.";
}

void TstNotaFiscal::transmitirPeloMenu()
{
    QFETCH(bool, comItem);
    QFETCH(QString, situacao);
    QFETCH(QString, caixa);

    const int nota = novaNota(comItem);
    TelaCadastro<TfrmNotaFiscal> t(0, false);
    QCOMPARE(t.form.ChaveCadastro(), nota);
    // No DANFE printed here.
    m_sessao->respostaPerguntas = false;
    // Called for its effect and not its result: the request enables the actions for this invoice
    // before one is triggered.
    menuHabilitado(t.form);
    t.form.findChild<QAction *>(QStringLiteral("mnuAssinarTransmitir"))->trigger();
    const QStringList caixas = m_sessao->tirarCaixas();
    QCOMPARE(caixas.size(), 1);
    // section drops the kind before the separator, so only the message is compared: "Erro | Não
    // foi possível transmitir a NFe." becomes "Não foi possível transmitir a NFe."
    QVERIFY2(caixas.constFirst().endsWith(caixa.section(QStringLiteral(" | "), 1)), qPrintable(caixas.constFirst()));
    // Read again whatever the answer.
    QCOMPARE(t.controle<QLabel>("lblSituacao")->text(), situacao);
    QCOMPARE(t.form.ChaveCadastro(), nota);
    // An authorised invoice has its 44-digit access key; a refused one must show none.
    QCOMPARE(t.controle<QLineEdit>("edtChaveAcesso")->text().size(), comItem ? 44 : 0);
}

// An empty caixa means that no message box may appear at all.
void TstNotaFiscal::cartaCorrecao_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("cartas");
    QTest::addColumn<bool>("fechou");
    QTest::addColumn<QString>("caixa");

    // Spaces and a line break are not an empty string, so this row shows that the check ignores
    // white space.
    QTest::newRow("em branco") << "  \n " << 0 << false << "Favor informar a descrição da correção.";
    // The server refuses it (under 15 characters): the text stays.
    QTest::newRow("recusada") << "Texto curto" << 0 << false << QString();
    QTest::newRow("registrada") << textoValido << 1 << true << "Carta de correção transmitida com sucesso.";
}

void TstNotaFiscal::cartaCorrecao()
{
    QFETCH(QString, texto);
    QFETCH(int, cartas);
    QFETCH(bool, fechou);
    QFETCH(QString, caixa);

    const int nota = novaNota();
    QVERIFY(TMetodosRest::RestToBln(QStringLiteral("TdmServerNotaFiscal\\TransmitirNotaFiscal"), {AddParamInt(nota)},
                                    true));
    TfrmCartaCorrecao carta(nullptr, nota);
    carta.show();
    // The window must really be on screen first, or the visibility check after the click would
    // prove nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&carta));
    carta.findChild<QPlainTextEdit *>(QStringLiteral("memCorrecao"))->setPlainText(texto);
    carta.findChild<QPushButton *>(QStringLiteral("btnTransmitir"))->click();
    // Three signs must agree: the letter stored on the server, the accepted result and the closed
    // window. A refusal has to leave all three unset.
    QCOMPARE(cartasDaNota(nota), cartas);
    QCOMPARE(carta.result() == QDialog::Accepted, fechou);
    QCOMPARE(carta.isVisible(), !fechou);
    // After a refusal the user can correct the text, so it must still be there word for word.
    if (!fechou)
        QCOMPARE(carta.findChild<QPlainTextEdit *>(QStringLiteral("memCorrecao"))->toPlainText(), texto);
    const QStringList caixas = m_sessao->tirarCaixas();
    if (caixa.isEmpty())
        QCOMPARE(caixas, QStringList());
    else
        QVERIFY2(caixas.size() == 1 && caixas.constFirst().endsWith(caixa), qPrintable(caixas.join(u'/')));
}

// The first row declines the confirmation question; the second accepts it and then cancels the box
// that asks for the reason.
void TstNotaFiscal::cancelamentoDesistido_data()
{
    QTest::addColumn<bool>("confirma");
    QTest::newRow("não confirmado") << false;
    QTest::newRow("justificativa cancelada") << true;
}

void TstNotaFiscal::cancelamentoDesistido()
{
    QFETCH(bool, confirma);

    const int nota = novaNota();
    QVERIFY(TMetodosRest::RestToBln(QStringLiteral("TdmServerNotaFiscal\\TransmitirNotaFiscal"), {AddParamInt(nota)},
                                    true));
    TelaCadastro<TfrmNotaFiscal> t(0, false);
    QCOMPARE(t.form.ChaveCadastro(), nota);
    m_sessao->respostaPerguntas = confirma;
    // Set up before the action is triggered, since trigger returns only after the box has closed.
    VigiaJanelaModal justificativa([](QWidget *caixa) {
        // The justification typed, then the box cancelled.
        if (auto *texto = caixa->findChild<QLineEdit *>())
            texto->setText(textoValido);
        // Queued so that the box closes after this handler has returned to the event loop. It is
        // called by name because the window is known here only as a QWidget.
        QMetaObject::invokeMethod(caixa, "reject", Qt::QueuedConnection);
    });
    menuHabilitado(t.form);
    t.form.findChild<QAction *>(QStringLiteral("mnuCancelarNFe"))->trigger();
    // With the question declined, the box for the reason must not open at all.
    QCOMPARE(justificativa.agiu(), confirma);
    QCOMPARE(m_sessao->tirarCaixas().size(), 1);
    // Read anew from the server, so the check covers the stored invoice and not just the label on
    // the form.
    const auto lida = MetodoConsulta(QStringLiteral("TBD_NotaFiscal.SQLCadastro"),
                                     {AddParamInt(QStringLiteral("CHAVE"), nota)});
    QVERIFY(!lida->CDS()->FieldByName(QStringLiteral("LCANCELADA"))->AsBoolean());
    QCOMPARE(t.controle<QLabel>("lblSituacao")->text(), QStringLiteral("TRANSMITIDA"));
}

void TstNotaFiscal::chaveReferenciadaSemEspacos()
{
    const int nota = novaNota();
    // Opened by its own key and without the new flag, the form starts in the edit state, which the
    // field needs to accept typing.
    TelaCadastro<TfrmNotaFiscal> t(nota, false);
    QCOMPARE(t.dados()->State(), dsEdit);
    // The field sits on this tab, which has to be current before the field can take the focus and
    // the keys.
    t.controle<QTabWidget>("pgcNotaFiscal")->setCurrentWidget(t.controle<QWidget>("tbsReferenciada"));
    auto *chave = t.controle<QLineEdit>("edtNFeReferenciada");
    chave->setFocus();
    // Typed as a DANFE prints it, in groups of four.
    QTest::keyClicks(chave, QStringLiteral("3524 0112 3456 78"));
    QCOMPARE(chave->text(), QStringLiteral("35240112345678"));
    QTest::keyClicks(chave, QStringLiteral("90 "));
    QCOMPARE(chave->text(), QStringLiteral("35240112345678" "90"));
    // The cursor must stay at the end after the last space is dropped, here at position 16, so
    // that further typing is appended.
    QCOMPARE(chave->cursorPosition(), chave->text().size());
    t.clicar("btnCancelar");
}

int main(int argc, char *argv[])
{
    return ExecutarTambemEmPostgres<TstNotaFiscal>(argc, argv);
}

#include "tst_notafiscal.moc"
