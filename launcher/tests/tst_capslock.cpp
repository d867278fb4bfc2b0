#include "capslock.h"
#include "cenarioteste.h"
#include "ufrmxlogin.h"
#include "untmetodosglobaislauncher.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Caps Lock on a real X server (a private Xvfb, in a child process on Qt's
// X11 platform) and where the platform cannot tell it (offscreen).

namespace {

QString texto(std::optional<bool> estado)
{
    return estado ? (*estado ? QStringLiteral("ligado") : QStringLiteral("desligado")) : QStringLiteral("desconhecido");
}

// The login's user box loses the focus, as when the user moves on.
void sairDoUsuario(QLineEdit *usuario)
{
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(usuario, &saida);
}

int cenarioX11()
{
    DizerAoPai("inicio", texto(CapsLock::Ligado()));
    HabilitarDesabilitarCapsLock(true, false);
    DizerAoPai("ligado", texto(CapsLock::Ligado()));
    // Already on: asked to switch it on again, it stays on.
    HabilitarDesabilitarCapsLock(true, false);
    DizerAoPai("ligadoDeNovo", texto(CapsLock::Ligado()));

    TfrmxLogin login;
    login.show();
    auto *usuario = login.findChild<QLineEdit *>(QStringLiteral("edtUsuario"));
    auto *aviso = login.findChild<QLabel *>(QStringLiteral("lblCapsLock"));
    DizerAoPai("avisoAoAbrir", aviso->isVisible());
    usuario->setText(QStringLiteral("jOÃO"));
    sairDoUsuario(usuario);
    DizerAoPai("usuarioReparado", usuario->text());
    DizerAoPai("aposReparo", texto(CapsLock::Ligado()));
    DizerAoPai("avisoAposReparo", aviso->isVisible());

    // With Caps Lock off the name stays as typed.
    usuario->setText(QStringLiteral("mARIA"));
    sairDoUsuario(usuario);
    DizerAoPai("usuarioSemCaps", usuario->text());
    HabilitarDesabilitarCapsLock(false, true);
    DizerAoPai("desligadoDeNovo", texto(CapsLock::Ligado()));
    return 0;
}

} // namespace

class TstCapsLock final : public QObject
{
    Q_OBJECT

private slots:
    void semPlataformaNadaMuda();
    void noX11();
};

void TstCapsLock::semPlataformaNadaMuda()
{
    QCOMPARE(texto(CapsLock::Ligado()), QStringLiteral("desconhecido"));
    QVERIFY(!CapsLock::Definir(true));
    HabilitarDesabilitarCapsLock(true, false);
    QCOMPARE(InverterMaiusculaMinuscula(QStringLiteral("mARIA")), QStringLiteral("mARIA"));
}

void TstCapsLock::noX11()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        QSKIP("Xvfb não está instalado (scripts/install-deps)");
    // The server writes its display number to the given descriptor (its
    // output) once it is ready, so no number is guessed.
    QProcess servidor;
    servidor.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                          QStringLiteral("640x480x24")});
    QVERIFY2(servidor.waitForStarted(10000), qPrintable(servidor.errorString()));
    const QDeadlineTimer prazo(30000);
    while (!servidor.canReadLine() && servidor.state() == QProcess::Running && !prazo.hasExpired())
        servidor.waitForReadyRead(100);
    const QString tela = QString::fromLatin1(servidor.readLine()).trimmed();
    QVERIFY2(!tela.isEmpty(), qPrintable(QString::fromLocal8Bit(servidor.readAllStandardError())));

    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ORVIK_TESTE_CENARIO"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    ambiente.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + tela);
    // Under the leak checker: Qt's X11 platform looks for a session bus, and
    // libdbus keeps a buffer when there is none. Only that is let pass.
    QTemporaryDir pasta;
    const QString supressoes = pasta.filePath(QStringLiteral("lsan.supp"));
    QFile arquivo(supressoes);
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write("leak:libdbus-1.so\n");
    arquivo.close();
    ambiente.insert(QStringLiteral("LSAN_OPTIONS"), QStringLiteral("print_suppressions=0:suppressions=") + supressoes);
    const auto r = ExecutarCenario(ambiente, 60000);
    servidor.terminate();
    servidor.waitForFinished(10000);

    QCOMPARE(r.value("terminou"), QStringLiteral("1"));
    QVERIFY2(r.contains(QStringLiteral("desligadoDeNovo")), qPrintable(r.value("saida") + r.value("saidaErros")));
    QCOMPARE(r.value("inicio"), QStringLiteral("desligado"));
    QCOMPARE(r.value("ligado"), QStringLiteral("ligado"));
    QCOMPARE(r.value("ligadoDeNovo"), QStringLiteral("ligado"));
    QCOMPARE(r.value("avisoAoAbrir"), QStringLiteral("1"));
    // The name typed with Caps Lock on is repaired and Caps Lock goes off.
    QCOMPARE(r.value("usuarioReparado"), QStringLiteral("João"));
    QCOMPARE(r.value("aposReparo"), QStringLiteral("desligado"));
    QCOMPARE(r.value("avisoAposReparo"), QStringLiteral("0"));
    QCOMPARE(r.value("usuarioSemCaps"), QStringLiteral("mARIA"));
    QCOMPARE(r.value("desligadoDeNovo"), QStringLiteral("desligado"));
}

int main(int argc, char *argv[])
{
    QApplication aplicacao(argc, argv);
    if (qEnvironmentVariableIsSet("ORVIK_TESTE_CENARIO"))
        return cenarioX11();
    TstCapsLock teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_capslock.moc"
