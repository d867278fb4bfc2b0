/*
 * Checks how an error becomes text, how the error window presents it, and how a crash is reported
 * on the next start. The window is modal, so a test first arms naJanelaDeErro() and then reports
 * the error; the armed action runs inside the window's event loop, copies what it sees into locals
 * and closes the window, and the assertions come afterwards. The crash test starts this same
 * program again with ORVIK_TESTE_QUEDA set, which makes main() crash on purpose, and then reads
 * the report left by that process.
 */
#include "entradasegura.h"
#include "gravadormensagens.h"
#include "interfaceusuario.h"
#include "relatorioerro.h"
#include "thttpcliente.h"
#include "uobjmensagens.h"
#include "uobjtratamentoexcecoes.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <thread>

namespace {

// Also used to prove that no window is open. Visibility is checked because a window that was
// closed but not yet destroyed is still among the top-level widgets.
QDialog *janelaDeErro()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *janela = qobject_cast<QDialog *>(w);
        if (janela && janela->objectName() == QLatin1String("TFrmTelaExcecao") && janela->isVisible())
            return janela;
    }
    return nullptr;
}

// Runs `acao` on the error window once it is shown.
void naJanelaDeErro(std::function<void(QDialog *)> acao)
{
    auto *relogio = new QTimer;
    relogio->setInterval(10);
    QObject::connect(relogio, &QTimer::timeout, relogio, [relogio, acao] {
        if (QDialog *janela = janelaDeErro()) {
            // Stopped first, because the action may run a nested event loop in which a further
            // timeout would find the same window.
            relogio->stop();
            relogio->deleteLater();
            acao(janela);
        }
    });
    relogio->start();
}

// Finds a child by object name and type, and gives null when either differs, so these tests depend
// on the object names used in the window.
template <typename T>
T *filho(QDialog *janela, const char *nome)
{
    return janela->findChild<T *>(QString::fromLatin1(nome));
}

// Ends the window's modal loop. Each armed action has to get here, or the call that reported the
// error stays blocked.
void continuar(QDialog *janela)
{
    filho<QPushButton>(janela, "btnContinuar")->click();
}

[[gnu::noinline]] void lancarNaFuncaoDeTeste()
{
    throw EConvertError(QStringLiteral("'abc' não é um valor válido."));
}

} // namespace

// Lets the test table carry the pointer inside a QVariant; the macro has to stand outside any
// namespace. A pointer to the base class keeps the real type of the error, which the expected
// texts name.
Q_DECLARE_METATYPE(std::shared_ptr<std::exception>)

class TstTratamentoExcecoes final : public QObject
{
    Q_OBJECT

private slots:
    void textoErro_data();
    void textoErro();

    void janelaMostraTextoERelatorio();
    void detalhesAlternamAAltura();
    void sairRespondidoNaoMantemJanela();
    void escapeNaoFechaJanela();
    void erroDeOutraThreadNaThreadDaInterface();
    void abortoSilencioso();

    void quedaDeixaRelatorioOferecidoNoInicio_data();
    void quedaDeixaRelatorioOferecidoNoInicio();
};

void TstTratamentoExcecoes::textoErro_data()
{
    QTest::addColumn<std::shared_ptr<std::exception>>("erro");
    QTest::addColumn<QString>("texto");
    auto http = [](const QString &corpo) {
        // Converted to the base pointer because QtTest requires the value of a row to have exactly
        // the type of its column.
        return std::shared_ptr<std::exception>(std::make_shared<EIdHTTPProtocolException>(500, corpo));
    };
    QTest::newRow("JSON de um par: só o valor") << http(QStringLiteral("{\"error\":\"Registro em uso.\"}"))
                                                << QStringLiteral("Registro em uso.");
    // The keys are deliberately out of alphabetical order: QJsonObject sorts them, so reading the
    // first pair from it would give "segundo".
    QTest::newRow("JSON de dois pares: o primeiro do texto")
        << http(QStringLiteral("{\"zeta\":\"primeiro\",\"alfa\":\"segundo\"}")) << QStringLiteral("primeiro");
    QTest::newRow("valor que não é texto") << http(QStringLiteral("{\"codigo\":42}")) << QStringLiteral("42");
    QTest::newRow("corpo que não é JSON: inteiro") << http(QStringLiteral("Internal Server Error: 100%"))
                                                   << QStringLiteral("Internal Server Error: 100%");
    // Only a JSON object is unwrapped; a list is valid JSON, yet it is shown as it came.
    QTest::newRow("lista JSON: inteiro") << http(QStringLiteral("[\"a\"]")) << QStringLiteral("[\"a\"]");
    QTest::newRow("erro nosso") << std::shared_ptr<std::exception>(std::make_shared<EConvertError>(
                                       QStringLiteral("'x' não é um número.")))
                                << QStringLiteral("EConvertError: 'x' não é um número.");
    QTest::newRow("erro da conexão") << std::shared_ptr<std::exception>(std::make_shared<EIdSocketError>(
                                            QStringLiteral("Connection refused")))
                                     << QStringLiteral("EIdSocketError: Connection refused");
    QTest::newRow("erro de C++") << std::shared_ptr<std::exception>(std::make_shared<std::out_of_range>("vector"))
                                 << QStringLiteral("std::out_of_range: vector");
}

void TstTratamentoExcecoes::textoErro()
{
    QFETCH(std::shared_ptr<std::exception>, erro);
    QFETCH(QString, texto);
    QCOMPARE(RelatorioErro::TextoErro(*erro), texto);
}

void TstTratamentoExcecoes::janelaMostraTextoERelatorio()
{
    QString mensagem, detalhes, titulo;
    bool enviarVisivel = false;
    // Values are copied out and compared after the window has closed. A QCOMPARE failing inside
    // the action would return before continuar() and leave the window open.
    naJanelaDeErro([&](QDialog *janela) {
        titulo = janela->windowTitle();
        mensagem = filho<QPlainTextEdit>(janela, "memMensagem")->toPlainText();
        detalhes = filho<QPlainTextEdit>(janela, "memDetalhes")->toPlainText();
        enviarVisivel = filho<QPushButton>(janela, "btnEnviarExcecao")->isVisible();
        continuar(janela);
    });
    try {
        lancarNaFuncaoDeTeste();
    } catch (const std::exception &e) {
        TratarExcecaoNaoTratada(e);
    }
    QCOMPARE(titulo, QStringLiteral("Erro"));
    QCOMPARE(mensagem, QStringLiteral("EConvertError: 'abc' não é um valor válido."));
    QVERIFY(enviarVisivel);
    // The single instance keeps the data of the last error after its window is gone.
    QCOMPARE(TratamentoExcecoes().MensagemErro(), mensagem);
    for (const char *parte : {"computer name     : ", "user name         : ", "operating system  : ",
                              "program version   : 3424", "exception class   : EConvertError",
                              "call stack where the error was raised:\n#00 0x"})
        QVERIFY2(detalhes.contains(QString::fromUtf8(parte)), parte);
    QVERIFY(!TratamentoExcecoes().NomeEstacao().isEmpty());
    QVERIFY(!TratamentoExcecoes().NomeUsuarioSO().isEmpty());
}

void TstTratamentoExcecoes::detalhesAlternamAAltura()
{
    QStringList legendas;
    QList<int> alturas;
    QList<bool> detalhesVisiveis;
    naJanelaDeErro([&](QDialog *janela) {
        auto *botao = filho<QPushButton>(janela, "btnExibirDetalhes");
        // Called for the initial state, after opening and after closing the details, so index 0, 1
        // and 2 of each list hold those states.
        auto anotar = [&] {
            legendas << botao->text();
            alturas << janela->height();
            detalhesVisiveis << filho<QPlainTextEdit>(janela, "memDetalhes")->isVisible();
        };
        anotar();
        botao->click();
        anotar();
        botao->click();
        anotar();
        continuar(janela);
    });
    TratarExcecaoNaoTratada(Exception(QStringLiteral("x")));
    QCOMPARE(legendas, (QStringList{QStringLiteral("Exibir &detalhes"), QStringLiteral("Ocultar &detalhes"),
                                    QStringLiteral("Exibir &detalhes")}));
    QCOMPARE(detalhesVisiveis, (QList<bool>{false, true, false}));
    // Heights are compared only with each other, since the pixels depend on the font and style;
    // closing the details has to restore the first height exactly.
    QVERIFY(alturas[1] > alturas[0]);
    QCOMPARE(alturas[2], alturas[0]);
}

void TstTratamentoExcecoes::sairRespondidoNaoMantemJanela()
{
    // The confirmation is answered with no, so the click on btnSair must leave the window open and
    // continuar() has to close it.
    GravadorMensagens gravador(false);
    bool abertaDepois = false;
    naJanelaDeErro([&](QDialog *janela) {
        filho<QPushButton>(janela, "btnSair")->click();
        abertaDepois = janela->isVisible();
        continuar(janela);
    });
    TratarExcecaoNaoTratada(Exception(QStringLiteral("x")));
    QVERIFY(abertaDepois);
    QCOMPARE(gravador.caixas,
             QStringList{QStringLiteral(" | Você tem certeza que deseja sair do sistema?")});
}

void TstTratamentoExcecoes::escapeNaoFechaJanela()
{
    bool abertaDepois = false;
    naJanelaDeErro([&](QDialog *janela) {
        // Escape rejects an ordinary QDialog; this window must stay until one of its buttons is
        // used.
        QTest::keyClick(janela, Qt::Key_Escape);
        abertaDepois = janela->isVisible();
        continuar(janela);
    });
    TratarExcecaoNaoTratada(Exception(QStringLiteral("x")));
    QVERIFY(abertaDepois);
}

void TstTratamentoExcecoes::erroDeOutraThreadNaThreadDaInterface()
{
    QThread *threadDaJanela = nullptr;
    QString mensagem;
    naJanelaDeErro([&](QDialog *janela) {
        threadDaJanela = QThread::currentThread();
        mensagem = filho<QPlainTextEdit>(janela, "memMensagem")->toPlainText();
        continuar(janela);
    });
    bool terminou = false;
    std::thread trabalhador([&] {
        TratarExcecaoNaoTratada(std::runtime_error("falhou no trabalhador"));
        terminou = true;
    });
    // Has to come before join(). The worker waits for the interface thread to show the window, and
    // this macro keeps processing events meanwhile; joining first would leave both threads waiting
    // for each other.
    QTRY_VERIFY(terminou);
    trabalhador.join();
    QCOMPARE(threadDaJanela, QCoreApplication::instance()->thread());
    QCOMPARE(mensagem, QStringLiteral("std::runtime_error: falhou no trabalhador"));
}

void TstTratamentoExcecoes::abortoSilencioso()
{
    // No action is armed because an EAbort must not open a window at all.
    TratarExcecaoNaoTratada(EAbort(QStringLiteral("Operation aborted")));
    QVERIFY(!janelaDeErro());
}

void TstTratamentoExcecoes::quedaDeixaRelatorioOferecidoNoInicio_data()
{
    // The mode goes to the child process through its environment, and the expected texts are
    // fragments that the report has to contain.
    QTest::addColumn<QString>("modo");
    QTest::addColumn<QStringList>("esperado");
    QTest::newRow("sinal fatal") << QStringLiteral("sinal")
                                 << QStringList{QStringLiteral("fatal signal      : SIGSEGV (11)"),
                                                QStringLiteral("call stack of the thread that received the signal:\n#00 0x")};
    QTest::newRow("erro que escapou de tudo")
        << QStringLiteral("terminate")
        << QStringList{QStringLiteral("exception class   : EConvertError"),
                       QStringLiteral("exception message : 'abc' não é um valor válido."),
                       QStringLiteral("call stack where the error was raised:\n#00 0x")};
}

void TstTratamentoExcecoes::quedaDeixaRelatorioOferecidoNoInicio()
{
    QFETCH(QString, modo);
    QFETCH(QStringList, esperado);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("queda.txt"));
    // Set before systemEnvironment() is read below, so that the child inherits it and both
    // processes use the same file.
    qputenv("ORVIK_RELATORIO_QUEDA", arquivo.toUtf8());
    // A scope guard, because a failing QVERIFY returns early and the variable would otherwise leak
    // into later tests.
    const auto restaurar = qScopeGuard([] { qunsetenv("ORVIK_RELATORIO_QUEDA"); });

    QProcess filho;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ORVIK_TESTE_QUEDA"), modo);
    filho.setProcessEnvironment(ambiente);
    filho.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(filho.waitForFinished(30000));
    // The process must still die by the signal after writing its report; a normal exit, even with
    // an error code, fails here.
    QCOMPARE(filho.exitStatus(), QProcess::CrashExit);
    QCOMPARE(QFile::permissions(arquivo) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());

    QString detalhes, mensagem;
    naJanelaDeErro([&](QDialog *janela) {
        // The leading :: is needed because the local QProcess has the same name as the helper
        // template.
        mensagem = ::filho<QPlainTextEdit>(janela, "memMensagem")->toPlainText();
        detalhes = ::filho<QPlainTextEdit>(janela, "memDetalhes")->toPlainText();
        continuar(janela);
    });
    // This process now plays the part of the next start.
    OferecerRelatorioQuedaPendente();
    QCOMPARE(mensagem, QStringLiteral("O sistema foi encerrado inesperadamente na última execução."));
    for (const QString &parte : esperado)
        QVERIFY2(detalhes.contains(parte), qPrintable(detalhes));
    QVERIFY(detalhes.contains(QStringLiteral("computer name     : ")));
    // Offered once: the next start has nothing to offer.
    QVERIFY(!QFile::exists(arquivo));
    OferecerRelatorioQuedaPendente();
    QVERIFY(!janelaDeErro());
}

// The crash scenarios run in a copy of this program, outside the test
// framework (which has signal handlers of its own).
int main(int argc, char **argv)
{
    // Read before the application object exists, so that the child crashes without ever reaching
    // the tests. Any other value, or none, runs them as usual.
    const QByteArray queda = qgetenv("ORVIK_TESTE_QUEDA");
    if (queda == "sinal") {
        // If the signal did not end the process, the return below would give a normal exit and the
        // parent's check would fail.
        std::raise(SIGSEGV);
        return 0;
    }
    if (queda == "terminate") {
        // An exception that leaves the function of a std::thread calls std::terminate, since
        // nothing in join() can catch it.
        std::thread([] { lancarNaFuncaoDeTeste(); }).join();
        return 0;
    }
    QApplication app(argc, argv);
    InstalarInterfaceUsuario();
    TstTratamentoExcecoes teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_tratamentoexcecoes.moc"
