/*
 * Checks the progress functions from the caller's side, through the level count, the current
 * window and the message boxes. Calls without a method are stepped and closed by the test itself,
 * while calls with a method block until the operation ends, so the modal cases plant a timer first
 * and look at the window from inside the event loop. The level count and window are shared by the
 * whole process, which is why each test has to leave them at zero and null.
 */
#include "excecoes.h"
#include "gravadormensagens.h"
#include "interfaceusuario.h"
#include "tfrmatualizacao.h"
#include "thttpcliente.h"
#include "ufrmatualizacao.h"
#include "uobjmensagens.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <stdexcept>

namespace {

// Records the message boxes with what the screen looked like at that moment.
struct Gravador
{
    // Both flags start at the value that fails the assertions, so a box that never opened cannot
    // pass as one opened correctly.
    bool naThreadDaInterface = false;
    bool janelaAbertaNaCaixa = true;
    GravadorMensagens mensagens{false, [this] {
                                    naThreadDaInterface = QThread::currentThread()
                                                          == QCoreApplication::instance()->thread();
                                    janelaAbertaNaCaixa = frmAtualizacao() != nullptr;
                                }};
};

} // namespace

class TstProgresso final : public QObject
{
    Q_OBJECT

private slots:
    // The error window and the boxes, as in a library that started.
    void initTestCase() { InstalarInterfaceUsuario(); }
    void cleanup();

    void passoAPasso();
    void marqueeSoTrocaOTexto();
    void niveisAninhados();

    void janelaModalFechaQuandoOMetodoTermina();
    void metodoRapidoAindaMostraAJanela();
    void erroDoMetodoNaCaixaDepoisDeFechar();
    void erroDeCppNaJanelaDeErro();
    void abortoNoMetodoSilencioso();
    void segundaOperacaoComJanelaAbertaExecuta();
};

// Qt Test runs this after each test, also after a failed one. A failed QVERIFY returns early and
// can leave levels open, so the loop closes them before the next test starts.
void TstProgresso::cleanup()
{
    while (QtdProgresso() > 0)
        FinalizarBarraProgresso(QString());
    QVERIFY(!frmAtualizacao());
}

void TstProgresso::passoAPasso()
{
    // The form without a method answers false even though the window opened, so its result says
    // nothing about success.
    QVERIFY(!IniciarBarraProgresso(3, QStringLiteral("Baixando nova versão")));
    TfrmAtualizacao *janela = frmAtualizacao();
    QVERIFY(janela && janela->isVisible() && !janela->isModal());
    QCOMPARE(janela->Texto(), QStringLiteral("Baixando nova versão"));
    QCOMPARE(janela->Maximo(), 3);
    IncrementarProgresso(QStringLiteral("Aguarde..."));
    QCOMPARE(janela->Posicao(), 1);
    QCOMPARE(janela->Texto(), QStringLiteral("Aguarde..."));
    FinalizarBarraProgresso(QStringLiteral("Download concluído"));
    QVERIFY(!frmAtualizacao());
    QCOMPARE(QtdProgresso(), 0);
}

void TstProgresso::marqueeSoTrocaOTexto()
{
    IniciarBarraProgresso(0, QStringLiteral("a"));
    TfrmAtualizacao *janela = frmAtualizacao();
    QVERIFY(janela->Marquee());
    // The bar's real range is 0..0 here; 100 is the figure Maximo reports for a marquee.
    QCOMPARE(janela->Maximo(), 100);
    IncrementarProgresso(QStringLiteral("b"));
    QCOMPARE(janela->Posicao(), 0);
    QCOMPARE(janela->Texto(), QStringLiteral("b"));
    FinalizarBarraProgresso(QString());
}

void TstProgresso::niveisAninhados()
{
    IniciarBarraProgresso(5, QStringLiteral("externo"));
    TfrmAtualizacao *janela = frmAtualizacao();
    // The inner call only raises the count to 2: its size 9 and its text are dropped. Steps taken
    // at level 2 leave the position at 0, and the first step back at level 1 moves it to 1.
    QVERIFY(!IniciarBarraProgresso(9, QStringLiteral("interno")));
    QCOMPARE(QtdProgresso(), 2);
    QCOMPARE(frmAtualizacao(), janela);
    IncrementarProgresso(QStringLiteral("passo interno"));
    QCOMPARE(janela->Posicao(), 0);
    QCOMPARE(janela->Texto(), QStringLiteral("externo"));
    FinalizarBarraProgresso(QStringLiteral("fim interno"));
    QCOMPARE(QtdProgresso(), 1);
    QCOMPARE(frmAtualizacao(), janela);
    QCOMPARE(janela->Texto(), QStringLiteral("externo"));
    IncrementarProgresso(QStringLiteral("passo externo"));
    QCOMPARE(janela->Posicao(), 1);
    FinalizarBarraProgresso(QString());
    QVERIFY(!frmAtualizacao());
}

void TstProgresso::janelaModalFechaQuandoOMetodoTermina()
{
    // Holds the worker inside its method until the timer has seen the window, so the checks cannot
    // race with the end of the operation.
    QSemaphore liberar;
    QThread *threadDoMetodo = nullptr;
    bool visivelEModal = false;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(frmAtualizacao() && frmAtualizacao()->isVisible());
        visivelEModal = frmAtualizacao()->isModal();
        QCOMPARE(QtdProgresso(), 1);
        liberar.release();
    });
    const bool resultado = IniciarBarraProgresso(0, QStringLiteral("Quitando contas"), [&] {
        threadDoMetodo = QThread::currentThread();
        // If the check in the timer fails, it returns before the release. The 10000 ms limit then
        // makes the method answer false instead of hanging the test.
        return liberar.tryAcquire(1, 10000);
    });
    QVERIFY(resultado);
    QVERIFY(visivelEModal);
    QVERIFY(threadDoMetodo && threadDoMetodo != QCoreApplication::instance()->thread());
    QVERIFY(!frmAtualizacao());
    QCOMPARE(QtdProgresso(), 0);
}

void TstProgresso::metodoRapidoAindaMostraAJanela()
{
    bool mostrada = false;
    // A zero timer fires only once an event loop runs, which here is the one inside the call. It
    // must therefore be set before the call.
    QTimer::singleShot(0, [&] { mostrada = frmAtualizacao() && frmAtualizacao()->isVisible(); });
    QVERIFY(IniciarBarraProgresso(1, QStringLiteral("rápido"), [] { return true; }));
    QVERIFY(mostrada);
    QVERIFY(!IniciarBarraProgresso(1, QStringLiteral("rápido e falso"), [] { return false; }));
}

void TstProgresso::erroDoMetodoNaCaixaDepoisDeFechar()
{
    Gravador gravador;
    // The exception starts on the worker, yet the box is expected on the interface thread, after
    // the window has gone, with false as the answer.
    QVERIFY(!IniciarBarraProgresso(0, QStringLiteral("x"), []() -> bool {
        throw EIdSocketError(QStringLiteral("Socket Error # 10061 Connection refused."));
    }));
    QCOMPARE(gravador.mensagens.caixas, QStringList{QStringLiteral("Ops! | Socket Error # 10061 Connection refused.")});
    QVERIFY(gravador.naThreadDaInterface);
    QVERIFY(!gravador.janelaAbertaNaCaixa);
    QVERIFY(!frmAtualizacao());
    QCOMPARE(QtdProgresso(), 0);
}

void TstProgresso::erroDeCppNaJanelaDeErro()
{
    QThread *threadDaJanela = nullptr;
    QString mensagem;
    QTimer relogio;
    // The error window appears while the call below is still running, so only a timer can reach
    // it. It looks every 10 ms, reads the message and presses the button that dismisses the
    // window.
    connect(&relogio, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("TFrmTelaExcecao") && w->isVisible()) {
                // Stopped before the click, so no further tick handles the same window again.
                relogio.stop();
                threadDaJanela = QThread::currentThread();
                mensagem = w->findChild<QPlainTextEdit *>(QStringLiteral("memMensagem"))->toPlainText();
                w->findChild<QPushButton *>(QStringLiteral("btnContinuar"))->click();
            }
        }
    });
    relogio.start(10);
    QVERIFY(!IniciarBarraProgresso(0, QStringLiteral("x"), []() -> bool { throw std::length_error("grande demais"); }));
    // The text expected is the exception's type name, a colon and its what().
    QCOMPARE(mensagem, QStringLiteral("std::length_error: grande demais"));
    QCOMPARE(threadDaJanela, QCoreApplication::instance()->thread());
}

void TstProgresso::abortoNoMetodoSilencioso()
{
    Gravador gravador;
    // EAbort still gives a false answer but must not open a box.
    QVERIFY(!IniciarBarraProgresso(0, QStringLiteral("x"), []() -> bool { throw EAbort(QStringLiteral("Operation aborted")); }));
    QVERIFY(gravador.mensagens.caixas.isEmpty());
}

void TstProgresso::segundaOperacaoComJanelaAbertaExecuta()
{
    IniciarBarraProgresso(4, QStringLiteral("Lançando parcelas"));
    TfrmAtualizacao *janela = frmAtualizacao();
    bool executou = false;
    // With a level already open, the method still runs and its answer comes back, while the outer
    // window keeps its text and the count returns to 1.
    QVERIFY(IniciarBarraProgresso(0, QStringLiteral("outra"), [&] {
        executou = true;
        return true;
    }));
    QVERIFY(executou);
    QCOMPARE(QtdProgresso(), 1);
    QCOMPARE(frmAtualizacao(), janela);
    QCOMPARE(janela->Texto(), QStringLiteral("Lançando parcelas"));
    FinalizarBarraProgresso(QString());
    QVERIFY(!frmAtualizacao());
}

// The moc include must stay in this .cpp because the Q_OBJECT class is declared here and not in a
// header.
QTEST_MAIN(TstProgresso)
#include "tst_progresso.moc"
