/*
 * Drives the application's small modal dialogs (date and time, integer, decimal and text prompts,
 * period filter, discount, save file) as a user would and checks what their calling functions
 * answer. A call that opens a dialog does not return until it closes, so a test first schedules an
 * action with a polling timer, then makes the call; the action runs inside the dialog's event
 * loop, finds widgets by object name, types, clicks and ends the dialog. What the action saw goes
 * into locals of the test, which are compared after the call returns, together with its result and
 * the variables passed by reference. The discount tests build their dialog on the stack instead
 * and work on it directly, without the timer.
 */
#include "excecoes.h"
#include "gravadormensagens.h"
#include "tfrmaplicardesconto.h"
#include "tfrmboxinteiro.h"
#include "tfrmfiltroperiodo.h"
#include "tfrminformardata.h"
#include "untfuncoesprocedures.h"
#include "uobjmensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFocusEvent>
#include <QListView>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <functional>

namespace {

// Runs `acao` on the dialog of that class once it is shown.
template <typename T>
void quandoAparecer(std::function<void(T *)> acao)
{
    // Must be set up before the call that opens the dialog, since that call blocks. The timer has
    // no parent: it lives until it finds a visible dialog of type T and then disposes of itself.
    auto *relogio = new QTimer;
    relogio->setInterval(10);
    // The lambda keeps its own copy of the action because this function returns before the first
    // tick.
    QObject::connect(relogio, &QTimer::timeout, relogio, [relogio, acao] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *d = qobject_cast<T *>(w); d && d->isVisible()) {
                // Stopped before the action runs: an action may spin the event loop itself (the
                // save dialog's waits for the file list), and another tick there would run it a
                // second time. Deletion is deferred because this code is running inside the
                // timer's own signal.
                relogio->stop();
                relogio->deleteLater();
                acao(d);
                // The action may have closed the dialog, so the list of windows is not walked any
                // further.
                return;
            }
        }
    });
    relogio->start();
}

// Searches all descendants and matches both type and object name; it answers null when either
// differs. The callers use the result at once, so renaming a widget in a dialog means renaming it
// here too.
template <typename T>
T *filho(QWidget *janela, const char *nome)
{
    return janela->findChild<T *>(QString::fromLatin1(nome));
}

// click() emits its signal before returning, so a test can look at the dialog on the next line and
// see the effect of the button.
void clicar(QWidget *janela, const char *botao)
{
    filho<QPushButton>(janela, botao)->click();
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them as tests; a slot ending in
// _data supplies the rows for the one with the same name.
class TstDialogos final : public QObject
{
    Q_OBJECT

private slots:
    void dataEHoraCombinadasNoOk();
    void dataFechadaPelaCaixaNaoMuda();
    void boxInteiroFiltraTeclas();
    void boxInteiroVazioFicaAberto();
    void boxInteiroPeloTeclado_data();
    void boxInteiroPeloTeclado();
    void boxRealVirgulaDecimal();
    void boxTextoCortadoNoTamanho();
    void periodoInvertidoRecusado();
    void periodoComDiasDaSemana();
    void periodoSemDiasEDatasNulasHoje();
    void descontoPorValorEDepoisPercentual();
    void descontoConfirmadoComEnterNoValor();
    void descontoSobreBaseZeroSoPercentual();
    void salvarArquivoFiltraPelaExtensao_data();
    void salvarArquivoFiltraPelaExtensao();
    void salvarArquivoCanceladoMantemONome();
};

void TstDialogos::dataEHoraCombinadasNoOk()
{
    QString exibido;
    quandoAparecer<TfrmInformarData>([&](TfrmInformarData *d) {
        exibido = filho<QDateEdit>(d, "dtpData")->text();
        // Both halves are changed, so the result shows date and time joined into one value on OK.
        // The starting date, 5 January, also tells the day-month order: it must show as 05/01.
        filho<QDateEdit>(d, "dtpData")->setDate(QDate(2024, 2, 29));
        filho<QTimeEdit>(d, "dtpHora")->setTime(QTime(23, 59, 58));
        clicar(d, "btnOK");
    });
    QDateTime valor(QDate(2024, 1, 5), QTime(8, 30));
    QVERIFY(InformarDataHora(valor));
    QCOMPARE(exibido, QStringLiteral("05/01/2024"));
    QCOMPARE(valor, QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58)));
}

void TstDialogos::dataFechadaPelaCaixaNaoMuda()
{
    bool abertoDepoisDoEscape = false;
    quandoAparecer<TfrmInformarData>([&](TfrmInformarData *d) {
        filho<QDateEdit>(d, "dtpData")->setDate(QDate(2030, 1, 1));
        QTest::keyClick(d, Qt::Key_Escape);
        // Read before close(), which would hide the dialog in any case: Escape alone must leave it
        // open. Closing it then answers false, and the 2030 date set above must not reach the
        // caller's variable.
        abertoDepoisDoEscape = d->isVisible();
        d->close();
    });
    const QDateTime original(QDate(2024, 1, 5), QTime(8, 30));
    QDateTime valor = original;
    QVERIFY(!InformarDataHora(valor));
    QVERIFY(abertoDepoisDoEscape);
    QCOMPARE(valor, original);
}

void TstDialogos::boxInteiroFiltraTeclas()
{
    quandoAparecer<TfrmBoxInteiro>([](TfrmBoxInteiro *d) {
        auto *edit = filho<QLineEdit>(d, "edtRetorno");
        QTest::keyClicks(edit, QStringLiteral(" 1a2.3,4 "));
        clicar(d, "btnOK");
    });
    int numero = -1;
    QVERIFY(BoxInteiro(QStringLiteral("Código"), QStringLiteral("Informe o código"), numero, 120));
    // Letters, points and commas were refused; the blanks were trimmed.
    QCOMPARE(numero, 1234);
}

void TstDialogos::boxInteiroVazioFicaAberto()
{
    // Records message boxes as "title | text". Comparing the whole list below also proves that
    // exactly one was raised.
    GravadorMensagens gravador;
    bool abertoDepoisDoOk = false;
    quandoAparecer<TfrmBoxInteiro>([&](TfrmBoxInteiro *d) {
        QTest::keyClicks(filho<QLineEdit>(d, "edtRetorno"), QStringLiteral("   "));
        clicar(d, "btnOK");
        abertoDepoisDoOk = d->isVisible();
        // The refused OK left the dialog open, so the action has to end it or the call would never
        // return.
        clicar(d, "btnCancelar");
    });
    int numero = 42;
    QVERIFY(!BoxInteiro(QStringLiteral("Código"), QStringLiteral("Informe o código"), numero, 120));
    QVERIFY(abertoDepoisDoOk);
    QCOMPARE(gravador.caixas, QStringList{QStringLiteral("Ops! | Favor preencher o campo.")});
    QCOMPARE(numero, 42);
}

void TstDialogos::boxInteiroPeloTeclado_data()
{
    QTest::addColumn<int>("tecla");
    QTest::addColumn<bool>("confirmado");
    // Return and keypad Enter are different key codes in Qt, hence a row for each.
    QTest::newRow("Enter confirms") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter confirms") << int(Qt::Key_Enter) << true;
    QTest::newRow("Esc cancels") << int(Qt::Key_Escape) << false;
}

// The locate-by-key prompt (Ctrl+L) is a digits-only box: the keys that
// confirm or cancel are not digits, and still must reach the dialog.
void TstDialogos::boxInteiroPeloTeclado()
{
    QFETCH(int, tecla);
    QFETCH(bool, confirmado);
    bool abertoDepois = true;
    quandoAparecer<TfrmBoxInteiro>([&](TfrmBoxInteiro *d) {
        auto *edit = filho<QLineEdit>(d, "edtRetorno");
        QTest::keyClicks(edit, QStringLiteral("42"));
        // Sent to the edit and not to the dialog, so the key has to get past the digit filter
        // first.
        QTest::keyClick(edit, Qt::Key(tecla));
        abertoDepois = d->isVisible();
        // Ends the dialog when the key failed to, so that the test fails on abertoDepois instead
        // of hanging.
        d->close();
    });
    int numero = 7;
    QCOMPARE(BoxInteiro(QStringLiteral("Localizar"), QStringLiteral("Código"), numero, 250), confirmado);
    QVERIFY(!abertoDepois);
    QCOMPARE(numero, confirmado ? 42 : 7);
}

void TstDialogos::boxRealVirgulaDecimal()
{
    QString inicial;
    quandoAparecer<TfrmBoxInteiro>([&](TfrmBoxInteiro *d) {
        auto *edit = filho<QLineEdit>(d, "edtRetorno");
        inicial = edit->text();
        edit->clear();
        // Keeps "3,25" of what is typed, read as 3.25 with the comma as the decimal mark. The
        // starting 12.5 is shown as "12,5" by the same rule.
        QTest::keyClicks(edit, QStringLiteral("3,2,5x"));
        clicar(d, "btnOK");
    });
    double numero = 12.5;
    QVERIFY(BoxReal(QStringLiteral("Valor"), QStringLiteral("Informe o valor"), numero, 120));
    QCOMPARE(inicial, QStringLiteral("12,5"));
    // The second comma and the letter were refused.
    QCOMPARE(numero, 3.25);
}

void TstDialogos::boxTextoCortadoNoTamanho()
{
    quandoAparecer<TfrmBoxInteiro>([](TfrmBoxInteiro *d) {
        auto *edit = filho<QLineEdit>(d, "edtRetorno");
        // Put in at once and not key by key: of these 20 characters only the first 10, the size
        // passed to BoxTexto, come back.
        edit->setText(QStringLiteral("Rua das Flores, 1234"));
        clicar(d, "btnOK");
    });
    QString texto = QStringLiteral("anterior");
    QVERIFY(BoxTexto(QStringLiteral("Endereço"), QStringLiteral("Informe"), texto, 10));
    QCOMPARE(texto, QStringLiteral("Rua das Fl"));
}

void TstDialogos::periodoInvertidoRecusado()
{
    GravadorMensagens gravador;
    quandoAparecer<TfrmFiltroPeriodo>([](TfrmFiltroPeriodo *d) {
        filho<QDateEdit>(d, "dtpDataDe")->setDate(QDate(2024, 3, 10));
        filho<QDateEdit>(d, "dtpDataAte")->setDate(QDate(2024, 3, 1));
        // The action does nothing after this click, so the refusal itself must also close the
        // dialog with a false answer, unlike the empty integer box, which stays open.
        clicar(d, "btnOk");
    });
    QDate de(2024, 1, 1), ate(2024, 1, 31);
    QVERIFY(!FiltroPeriodo(nullptr, de, ate, QStringLiteral("Vencimento")));
    QCOMPARE(gravador.caixas,
             QStringList{QStringLiteral("Ops! | A data final não pode ser menor que a data inicial.")});
}

void TstDialogos::periodoComDiasDaSemana()
{
    QStringList marcados;
    QString titulo, exibido;
    quandoAparecer<TfrmFiltroPeriodo>([&](TfrmFiltroPeriodo *d) {
        titulo = d->windowTitle();
        exibido = filho<QDateEdit>(d, "dtpDataDe")->text();
        for (QCheckBox *c : d->findChildren<QCheckBox *>()) {
            // isVisibleTo ignores whether the dialog itself is on screen and tells only whether
            // the box was hidden within it. The names come in the order findChildren gives, which
            // the comparison below relies on.
            if (c->isChecked() && c->isVisibleTo(d))
                marcados << c->objectName();
        }
        filho<QCheckBox>(d, "chkSexta")->setChecked(false);
        filho<QCheckBox>(d, "chkDomingo")->setChecked(true);
        filho<QCheckBox>(d, "chkExcetoFeriados")->setChecked(true);
        clicar(d, "btnOk");
    });
    QDate de(2024, 3, 4), ate(2024, 3, 8);
    // The set goes in as Monday and Friday and comes back as Sunday and Monday after the action
    // unticks one and ticks another. The empty caption passed below makes the title fall back to
    // "Período".
    TSelecaoDiasSemana dias{dsSegunda, dsSexta};
    bool excetoFeriado = false;
    QVERIFY(FiltroPeriodo(nullptr, de, ate, dias, excetoFeriado, QString()));
    QCOMPARE(titulo, QStringLiteral("Período"));
    QCOMPARE(exibido, QStringLiteral("04/03/2024 segunda-feira"));
    QCOMPARE(marcados, (QStringList{QStringLiteral("chkSegunda"), QStringLiteral("chkSexta")}));
    QVERIFY(dias == (TSelecaoDiasSemana{dsDomingo, dsSegunda}));
    QVERIFY(excetoFeriado);
    QCOMPARE(de, QDate(2024, 3, 4));
    QCOMPARE(ate, QDate(2024, 3, 8));
}

void TstDialogos::periodoSemDiasEDatasNulasHoje()
{
    bool diasVisiveis = true;
    int altura = 0;
    quandoAparecer<TfrmFiltroPeriodo>([&](TfrmFiltroPeriodo *d) {
        // This overload takes no set of weekdays, so their boxes must be hidden and the dialog
        // shortened to the height checked below.
        diasVisiveis = filho<QCheckBox>(d, "chkSegunda")->isVisibleTo(d);
        altura = d->height();
        clicar(d, "btnOk");
    });
    QDate de, ate;
    // Today is read by the dialog: it may turn midnight meanwhile.
    const QDate antes = QDate::currentDate();
    QVERIFY(FiltroPeriodo(nullptr, de, ate, QStringLiteral("Emissão")));
    const QDate depois = QDate::currentDate();
    QVERIFY(!diasVisiveis);
    QCOMPARE(altura, 140);
    QVERIFY2(de == antes || de == depois, qPrintable(de.toString(Qt::ISODate)));
    QCOMPARE(ate, de);
}

void TstDialogos::descontoPorValorEDepoisPercentual()
{
    // On a base of 100 the amount and the percentage are the same number: a discount of 10 shows
    // as 10,00 percent and leaves 90.
    TfrmAplicarDesconto d(nullptr, tdescValorManual, 100, 10);
    d.show();
    auto *percentual = filho<QLineEdit>(&d, "edtPercentualDesconto");
    auto *valorDesconto = filho<QLineEdit>(&d, "edtValorDesconto");
    QCOMPARE(filho<QLineEdit>(&d, "edtValor")->text(), QStringLiteral("R$ 100,00"));
    // Typed values show as numbers with their format's decimals.
    QCOMPARE(percentual->text(), QStringLiteral("10,00"));
    QCOMPARE(filho<QLineEdit>(&d, "edtValorTotal")->text(), QStringLiteral("R$ 90,00"));
    QCOMPARE(d.GetTipoDesconto(), tdescValorManual);

    percentual->selectAll();
    QTest::keyClicks(percentual, QStringLiteral("20"));
    // Leaving the field, as the focus moving to the next one does.
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    // Delivered straight to the edit, so the recalculation does not depend on the window really
    // having the focus. 20 percent of 100 gives a discount of 20 and a total of 80, and the
    // discount type follows the field edited last.
    QApplication::sendEvent(percentual, &saida);
    QCOMPARE(valorDesconto->text(), QStringLiteral("20,00"));
    QCOMPARE(filho<QLineEdit>(&d, "edtValorTotal")->text(), QStringLiteral("R$ 80,00"));
    QCOMPARE(d.GetTipoDesconto(), tdescPercentualSobrePreco);

    clicar(&d, "btnOk");
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.FPercentualDesconto, 20.0);
    QCOMPARE(d.FValorDesconto, 20.0);
    QCOMPARE(d.FValorTotal, 80.0);
}

// Enter in the value edit confirms the value typed there, as leaving it
// would; the dialog closing afterwards changes nothing.
void TstDialogos::descontoConfirmadoComEnterNoValor()
{
    TfrmAplicarDesconto d(nullptr, tdescPercentualSobrePreco, 100, 0);
    d.show();
    // setFocus gives real focus only in an active window, and this test needs it: Enter is pressed
    // with the focus still in the edit, so no earlier focus change has taken over the typed value.
    QVERIFY(QTest::qWaitForWindowActive(&d));
    auto *valorDesconto = filho<QLineEdit>(&d, "edtValorDesconto");
    valorDesconto->setFocus();
    valorDesconto->selectAll();
    QTest::keyClicks(valorDesconto, QStringLiteral("25"));
    QTest::keyClick(valorDesconto, Qt::Key_Return);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // Typing an amount switches the type from percentage to manual value; 25 off 100 is 25 percent
    // and leaves 75.
    QCOMPARE(d.GetTipoDesconto(), tdescValorManual);
    QCOMPARE(d.FValorDesconto, 25.0);
    QCOMPARE(d.FPercentualDesconto, 25.0);
    QCOMPARE(d.FValorTotal, 75.0);
}

void TstDialogos::descontoSobreBaseZeroSoPercentual()
{
    // With a base of zero there is no amount to work out, so only the percentage can be edited,
    // and the 15 passed in is not shown. The dialog need not be visible for these checks.
    TfrmAplicarDesconto d(nullptr, tdescPercentualSobrePreco, 0, 15);
    QVERIFY(filho<QLineEdit>(&d, "edtPercentualDesconto")->isEnabled());
    for (const char *nome : {"edtValor", "edtValorDesconto", "edtValorTotal"})
        QVERIFY2(!filho<QLineEdit>(&d, nome)->isEnabled(), nome);
    QVERIFY(filho<QLineEdit>(&d, "edtPercentualDesconto")->text().isEmpty());
}

void TstDialogos::salvarArquivoFiltraPelaExtensao_data()
{
    QTest::addColumn<QString>("extensao");
    QTest::addColumn<QStringList>("listados");
    QTest::addColumn<QString>("digitado");
    // In alphabetical order, because the names read from the dialog are sorted before the
    // comparison.
    const QStringList todos{QStringLiteral("antigo.zip"), QStringLiteral("nota.xml")};
    QTest::newRow("zip") << QStringLiteral("zip") << QStringList{QStringLiteral("antigo.zip")}
                         << QStringLiteral("novo.zip");
    QTest::newRow("em branco") << QStringLiteral("  ") << todos << QStringLiteral("novo.zip");
    QTest::newRow("vazia") << QString() << todos << QStringLiteral("novo.zip");
    // The name stays as typed: no extension is added.
    QTest::newRow("sem extensão digitada") << QStringLiteral("zip") << QStringList{QStringLiteral("antigo.zip")}
                                           << QStringLiteral("sem-extensao");
}

void TstDialogos::salvarArquivoFiltraPelaExtensao()
{
    QFETCH(QString, extensao);
    QFETCH(QStringList, listados);
    QFETCH(QString, digitado);
    QTemporaryDir pasta;
    for (const QString &nome : {QStringLiteral("antigo.zip"), QStringLiteral("nota.xml")}) {
        QFile f(pasta.filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QStringList vistos;
    quandoAparecer<QFileDialog>([&](QFileDialog *d) {
        // "listView" and "fileNameEdit" are object names inside Qt's own file dialog; a native
        // system dialog has no such children, so this works only while SalvarArquivo shows Qt's.
        auto *lista = d->findChild<QListView *>(QStringLiteral("listView"));
        // The folder is read in the background.
        QTRY_VERIFY(lista->model()->rowCount(lista->rootIndex()) > 0);
        for (int i = 0; i < lista->model()->rowCount(lista->rootIndex()); ++i)
            vistos.append(lista->model()->index(i, 0, lista->rootIndex()).data().toString());
        vistos.sort();
        d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(digitado);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object;
        // the direct connection makes it run before the action ends.
        QMetaObject::invokeMethod(d, "accept", Qt::DirectConnection);
    });
    QString nome = pasta.filePath(QStringLiteral("proposto.zip"));
    QVERIFY(SalvarArquivo(nome, extensao));
    QCOMPARE(vistos, listados);
    // A bare typed name is resolved against the folder of the proposed one, and the full path
    // comes back.
    QCOMPARE(nome, pasta.filePath(digitado));
}

void TstDialogos::salvarArquivoCanceladoMantemONome()
{
    quandoAparecer<QFileDialog>([](QFileDialog *d) { d->reject(); });
    QString nome = QStringLiteral("XMLs_NFe_01012024_31012024.zip");
    QVERIFY(!SalvarArquivo(nome, QStringLiteral("zip")));
    QCOMPARE(nome, QStringLiteral("XMLs_NFe_01012024_31012024.zip"));
}

// Creates the QApplication the widgets need and runs the slots. The moc output is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TstDialogos)
#include "tst_dialogos.moc"
