/*
 * Checks error reporting by e-mail, from header encoding and body type on messages built in memory
 * to whole deliveries against a test SMTP server on loopback. Most delivery tests write a settings
 * file at the path that init() puts in ORVIK_EMAIL_ERROS_INI, raise an error, and let a timer
 * press the buttons of the modal error window. The message boxes recorded by GravadorMensagens
 * show what the user was told, and the server's recorded conversations show what was really sent.
 * The last test skips the window and calls TEmail::EnviarEmail directly, to look at its log.
 */
#include "entradasegura.h"
#include "gravadormensagens.h"
#include "interfaceusuario.h"
#include "mensagememail.h"
#include "servidorsmtpteste.h"
#include "thttpcliente.h"
#include "uobjemail.h"
#include "uobjmensagens.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>

namespace {

// A loopback port that nothing listens on.
int portaFechada()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, so bind() lets the kernel pick a free one and
    // getsockname() reads it back. The socket never listens and is closed, so connecting to that
    // port is refused at once for as long as no other process takes it.
    sockaddr_in e{};
    e.sin_family = AF_INET;
    e.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t t = sizeof e;
    ::bind(s, reinterpret_cast<sockaddr *>(&e), sizeof e);
    ::getsockname(s, reinterpret_cast<sockaddr *>(&e), &t);
    ::close(s);
    return ntohs(e.sin_port);
}

// Decodes the RFC 2047 words of a header value.
QString decodificarCabecalho(const QByteArray &valor)
{
    // Matches only the upper-case "UTF-8" and "B" forms, and captures the base64 payload between
    // the last two question marks.
    static const QRegularExpression palavra(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?="));
    QByteArray bytes;
    auto it = palavra.globalMatch(QString::fromLatin1(valor));
    if (!it.hasNext())
        return QString::fromUtf8(valor);
    // The bytes of all words are joined before the UTF-8 decoding, so a character split between
    // two words would go unnoticed here. That is why palavrasCodificadas() also decodes line by
    // line.
    while (it.hasNext())
        bytes += QByteArray::fromBase64(it.next().captured(1).toLatin1());
    return QString::fromUtf8(bytes);
}

// Returns the unfolded value of a header, or an empty array when it is absent. The name is
// compared with its case, and a repeated header yields its last value.
QByteArray cabecalho(const QByteArray &mensagem, const QByteArray &nome)
{
    // Splitting at the line feed leaves a carriage return at the end of each line; the trimmed()
    // calls below remove it.
    const QList<QByteArray> linhas = mensagem.left(mensagem.indexOf("\r\n\r\n")).split('\n');
    QByteArray valor;
    bool dentro = false;
    for (const QByteArray &l : linhas) {
        if (l.startsWith(nome + ": ")) {
            valor = l.mid(nome.size() + 2).trimmed();
            dentro = true;
        } else if (dentro && l.startsWith(' ')) {
            // A folded line is joined without a space, as RFC 2047 asks between encoded words:
            // "=?UTF-8?B?QQ==?=" followed by " =?UTF-8?B?Qg==?=" decodes to "AB". Plain text
            // folded at a space would lose that space.
            valor += l.trimmed();
        } else {
            // Another header ends the value, so its own folded lines are not appended to this one.
            dentro = false;
        }
    }
    return valor;
}

// Takes what follows the blank line (the 4 skips its CRLF CRLF) as base64; the decoder ignores the
// line breaks inside it.
QString corpo(const QByteArray &mensagem)
{
    // CRLF on the wire; compared as the report was written.
    return QString::fromUtf8(QByteArray::fromBase64(mensagem.mid(mensagem.indexOf("\r\n\r\n") + 4)))
        .replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// Kept out of line so that it has a stack frame of its own, whose name relatorioChegaPorStarttls()
// looks for in the report.
[[gnu::noinline]] void lancarErroDeTeste()
{
    throw EConvertError(QStringLiteral("Valor inválido para o campo \"NVALOR\"."));
}

// Runs `acao` on the error window once it is shown.
void naJanelaDeErro(std::function<void(QDialog *)> acao)
{
    // Call this before raising the error: the window blocks its caller, and its nested event loop
    // is what delivers these timeouts. The action has to close the window, or the reporting call
    // does not return.
    auto *relogio = new QTimer;
    relogio->setInterval(10);
    QObject::connect(relogio, &QTimer::timeout, relogio, [relogio, acao] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *janela = qobject_cast<QDialog *>(w);
            if (janela && janela->objectName() == QLatin1String("TFrmTelaExcecao") && janela->isVisible()) {
                // Stopped before the action, because a click may run another event loop in which
                // the timer would fire again on the same visible window. deleteLater() is used
                // because the timer is still emitting its signal.
                relogio->stop();
                relogio->deleteLater();
                acao(janela);
                return;
            }
        }
    });
    relogio->start();
}

} // namespace

class TstEmail final : public QObject
{
    Q_OBJECT

private slots:
    // The error window and the boxes, as in a library that started.
    void initTestCase() { InstalarInterfaceUsuario(); }
    void init();
    void cleanup();

    void palavrasCodificadas_data();
    void palavrasCodificadas();
    void enderecoComQuebraDeLinhaRecusado();
    void htmlPeloTexto_data();
    void htmlPeloTexto();

    void relatorioChegaPorStarttls();
    void semServidorDuasMensagensEmOrdem();
    void certificadoNaoConfiavelNaoEnviaSenha();
    void servidorSemStarttlsNaoRecebe();
    void configuracoesLegiveisPorOutrosIgnoradas();
    void logSemSenha();

private:
    void gravarConfiguracoes(int porta, const QString &arquivoCA, QFile::Permissions permissoes);
    // Raises an error, reports it and clicks "Reportar erro" in the window;
    // answers whether the button was still visible after the click.
    bool reportarPelaJanela();

    std::unique_ptr<QTemporaryDir> m_pasta;
    // Shared by the server and the settings file, so that the login matches. It lives as long as
    // the test object and init() does not reset it, so a test that needs other options changes a
    // copy.
    ServidorSmtpTeste::Opcoes m_opcoes;
};

// QtTest runs this before each test function and each data row, so settings written by one never
// reach the next.
void TstEmail::init()
{
    m_pasta = std::make_unique<QTemporaryDir>();
    qputenv("ORVIK_EMAIL_ERROS_INI", m_pasta->filePath(QStringLiteral("email-erros.ini")).toUtf8());
}

void TstEmail::cleanup()
{
    qunsetenv("ORVIK_EMAIL_ERROS_INI");
    m_pasta.reset();
}

// A QVERIFY that fails in here returns only from this helper; the test is marked as failed, but
// its caller goes on.
void TstEmail::gravarConfiguracoes(int porta, const QString &arquivoCA, QFile::Permissions permissoes)
{
    QFile f(qEnvironmentVariable("ORVIK_EMAIL_ERROS_INI"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The port is filled in first because arg() replaces the lowest marker; the three-string call
    // then fills %2 to %4 in one pass, so a percent sign in a password is not expanded. %2 appears
    // twice: the user is also the sender.
    f.write(QStringLiteral("[SMTP]\nservidor=127.0.0.1\nporta=%1\nusuario=%2\nsenha=%3\nremetente=%2\n"
                           "nome remetente=Relatórios Orvik\ndestinatario=manutencao@orvik.test\narquivo ca=%4\n")
                .arg(porta)
                .arg(m_opcoes.usuario, m_opcoes.senha, arquivoCA)
                .toUtf8());
    f.close();
    // Set explicitly because the mode of a new file depends on the umask, and whether the settings
    // are accepted depends on this mode.
    QVERIFY(f.setPermissions(permissoes));
}

bool TstEmail::reportarPelaJanela()
{
    bool visivelDepois = false;
    // The action can write to a local by reference because TratarExcecaoNaoTratada() below returns
    // only after the window has closed.
    naJanelaDeErro([&](QDialog *janela) {
        auto *enviar = janela->findChild<QPushButton *>(QStringLiteral("btnEnviarExcecao"));
        enviar->click();
        // isHidden() tells whether the button itself was hidden, whatever the state of the window
        // around it.
        visivelDepois = !enviar->isHidden();
        // Toggling the details must not bring the button back.
        janela->findChild<QPushButton *>(QStringLiteral("btnExibirDetalhes"))->click();
        visivelDepois = visivelDepois || !enviar->isHidden();
        janela->findChild<QPushButton *>(QStringLiteral("btnContinuar"))->click();
    });
    try {
        lancarErroDeTeste();
    } catch (const std::exception &e) {
        TratarExcecaoNaoTratada(e);
    }
    return visivelDepois;
}

void TstEmail::palavrasCodificadas_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("ascii fica como está") << QStringLiteral("Exception - 12345678000190");
    QTest::newRow("acentos") << QStringLiteral("Exceção - 12.345.678/0001-90");
    // One repetition takes 29 bytes in UTF-8, so twelve make 348 bytes, or 464 base64 characters:
    // far more than one encoded word holds, which forces a split.
    QTest::newRow("longo com acentos") << QStringLiteral("Exceção ação é à ç õ ").repeated(12);
    // Each emoji is two UTF-16 units, and the leading "a" makes the pairs start at indexes 1, 3, 5
    // and so on. A cut after an even number of units would therefore fall inside a pair.
    QTest::newRow("pares substitutos nas divisas") << QStringLiteral("a😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀");
}

void TstEmail::palavrasCodificadas()
{
    QFETCH(QString, texto);
    const QByteArray codificado = CodificarCabecalho(texto);
    for (const QByteArray &linha : codificado.split('\n')) {
        // RFC 2047 allows 75 characters for an encoded word; the folding space and the carriage
        // return are trimmed because they are not part of it.
        QVERIFY2(linha.trimmed().size() <= 75, linha.constData());
        // Each word decodes alone: no character is split between two.
        if (linha.contains("=?"))
            QVERIFY(!decodificarCabecalho(linha).contains(QChar::ReplacementCharacter));
    }
    QCOMPARE(decodificarCabecalho(codificado), texto);
}

void TstEmail::enderecoComQuebraDeLinhaRecusado()
{
    // Passed through as it is, the line break would end the recipient header and start a Bcc
    // header with one more recipient. Montar() has to throw instead.
    TMensagemEmail m{QStringLiteral("a@orvik.test"), QString(),
                     QStringLiteral("b@orvik.test\r\nBcc: intruso@outro.test"), QStringLiteral("x"), QStringLiteral("y"),
                     {}};
    QVERIFY_THROWS_EXCEPTION(Exception, m.Montar());
}

void TstEmail::htmlPeloTexto_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QByteArray>("tipo");
    QTest::newRow("minúsculas") << QStringLiteral("<html><body>x</body></html>") << QByteArray("text/html");
    QTest::newRow("mistas") << QStringLiteral("<HtMl>x") << QByteArray("text/html");
    QTest::newRow("com atributos") << QStringLiteral("<!DOCTYPE html>\n<html lang=\"pt-BR\">x") << QByteArray("text/html");
    // A search for just "<html" would accept this row; the tag name has to end there.
    QTest::newRow("outra marca") << QStringLiteral("<htmlx>x") << QByteArray("text/plain");
    QTest::newRow("texto") << QStringLiteral("html sem marca") << QByteArray("text/plain");
}

void TstEmail::htmlPeloTexto()
{
    QFETCH(QString, texto);
    QFETCH(QByteArray, tipo);
    const TMensagemEmail m{QStringLiteral("a@orvik.test"), QString(), QStringLiteral("b@orvik.test"),
                           QStringLiteral("x"), texto, {}};
    QCOMPARE(cabecalho(m.Montar(), "Content-Type"), tipo + "; charset=UTF-8");
}

void TstEmail::relatorioChegaPorStarttls()
{
    ServidorSmtpTeste servidor(m_opcoes);
    QVERIFY(servidor.iniciado());
    // Naming the server's own certificate as the CA file is what lets the client accept it.
    gravarConfiguracoes(servidor.porta(), servidor.arquivoCertificado(), QFile::ReadOwner | QFile::WriteOwner);
    GravadorMensagens gravador;

    // After a successful delivery the button stays hidden, even when the details are toggled.
    QVERIFY(!reportarPelaJanela());
    QCOMPARE(gravador.caixas, QStringList{QStringLiteral("Aviso | Mensagem enviada com sucesso.")});

    const QList<ServidorSmtpTeste::Conversa> conversas = servidor.conversas(1);
    QCOMPARE(conversas.size(), 1);
    const ServidorSmtpTeste::Conversa &c = conversas.constFirst();
    QVERIFY(c.tlsIniciado);
    QVERIFY(c.autenticado);
    // indexOf() gives -1 for a missing command, so this order check means something only together
    // with the two flags verified above.
    QVERIFY(c.comandos.indexOf(QStringLiteral("STARTTLS")) < c.comandos.indexOf(QStringLiteral("AUTH")));
    QCOMPARE(c.destinatarios, QStringList{QStringLiteral("<manutencao@orvik.test>")});

    const QByteArray assunto = cabecalho(c.mensagem, "Subject");
    QVERIFY2(assunto.startsWith("=?UTF-8?B?"), assunto.constData());
    // Without a session there is no company CNPJ after the dash.
    QCOMPARE(decodificarCabecalho(assunto), QStringLiteral("Exceção - "));
    // Only the encoded display name is compared; the decoder drops the address that follows it.
    QCOMPARE(decodificarCabecalho(cabecalho(c.mensagem, "From")),
             QStringLiteral("Relatórios Orvik"));

    const QString texto = corpo(c.mensagem);
    QVERIFY2(texto.startsWith(QStringLiteral("EConvertError: Valor inválido para o campo \"NVALOR\".\n\n")),
             qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral("call stack where the error was raised:\n#00 0x")));
    // The frames can be expected to carry function names only where addr2line is installed.
    if (!QStandardPaths::findExecutable(QStringLiteral("addr2line")).isEmpty())
        QVERIFY2(texto.contains(QStringLiteral("lancarErroDeTeste")), qPrintable(texto));
    QVERIFY(!c.mensagem.contains(m_opcoes.senha.toUtf8()));
    // The body travels in base64, where a search of the raw message would miss the password, so
    // the decoded text is searched too.
    QVERIFY(!texto.contains(m_opcoes.senha));
}

void TstEmail::semServidorDuasMensagensEmOrdem()
{
    gravarConfiguracoes(portaFechada(), QString(), QFile::ReadOwner | QFile::WriteOwner);
    GravadorMensagens gravador;
    // After a failure the button stays, so the user can try again.
    QVERIFY(reportarPelaJanela());
    QCOMPARE(gravador.caixas, (QStringList{QStringLiteral("Ops! | Erro na conexão e/ou autenticação."),
                                           QStringLiteral("Ops! | Erro ao enviar a mensagem.")}));
}

void TstEmail::certificadoNaoConfiavelNaoEnviaSenha()
{
    ServidorSmtpTeste servidor(m_opcoes);
    // Without a CA file nothing vouches for the server's certificate, so the client has to give up
    // before it logs in.
    gravarConfiguracoes(servidor.porta(), QString(), QFile::ReadOwner | QFile::WriteOwner);
    GravadorMensagens gravador;
    QVERIFY(reportarPelaJanela());
    QCOMPARE(gravador.caixas.size(), 2);
    QCOMPARE(gravador.caixas.constFirst(), QStringLiteral("Ops! | Erro na conexão e/ou autenticação."));
    const auto conversas = servidor.conversas(1);
    // Proves that the server was reached; otherwise the checks for missing commands would pass on
    // an empty record.
    QCOMPARE(conversas.size(), 1);
    QVERIFY(!conversas.constFirst().comandos.contains(QStringLiteral("AUTH")));
    QVERIFY(conversas.constFirst().mensagem.isEmpty());
}

void TstEmail::servidorSemStarttlsNaoRecebe()
{
    ServidorSmtpTeste::Opcoes opcoes = m_opcoes;
    opcoes.oferecerStartTls = false;
    ServidorSmtpTeste servidor(opcoes);
    // The CA file is the right one here, which leaves the missing STARTTLS as the only reason to
    // fail.
    gravarConfiguracoes(servidor.porta(), servidor.arquivoCertificado(), QFile::ReadOwner | QFile::WriteOwner);
    GravadorMensagens gravador;
    QVERIFY(reportarPelaJanela());
    QCOMPARE(gravador.caixas.size(), 2);
    const auto conversas = servidor.conversas(1);
    QCOMPARE(conversas.size(), 1);
    QVERIFY(!conversas.constFirst().comandos.contains(QStringLiteral("AUTH")));
    QVERIFY(conversas.constFirst().remetente.isEmpty());
}

void TstEmail::configuracoesLegiveisPorOutrosIgnoradas()
{
    ServidorSmtpTeste servidor(m_opcoes);
    gravarConfiguracoes(servidor.porta(), servidor.arquivoCertificado(),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    GravadorMensagens gravador;
    // Also an assertion: QtTest fails the test if the announced warning is not issued.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("may be read by other users")));
    QVERIFY(reportarPelaJanela());
    // One box instead of the two of a failed connection, since no connection is tried with refused
    // settings.
    QCOMPARE(gravador.caixas, QStringList{QStringLiteral("Ops! | Erro ao enviar a mensagem.")});
    QVERIFY(servidor.conversas().isEmpty());
}

void TstEmail::logSemSenha()
{
    ServidorSmtpTeste servidor(m_opcoes);
    QStringList log;
    // Everything but the password is right, so the failure comes from the login, the step at which
    // a password could slip into the log.
    QVERIFY(!TEmail::EnviarEmail(QStringLiteral("127.0.0.1"), servidor.porta(), m_opcoes.usuario,
                                 QStringLiteral("senha-errada-123"), m_opcoes.usuario, QString(),
                                 QStringLiteral("manutencao@orvik.test"), QStringLiteral("Assunto"),
                                 QStringLiteral("Texto"), nullptr, true, utUseRequireTLS, false, &log, false,
                                 servidor.arquivoCertificado()));
    QCOMPARE(log.size(), 2);
    QVERIFY(log.constFirst().startsWith(QStringLiteral("EIdSocketError: ")));
    QVERIFY(log.constLast().startsWith(QStringLiteral("EIdSMTPReplyError: ")));
    QVERIFY(!log.join(QLatin1Char('\n')).contains(QStringLiteral("senha-errada-123")));

    // Emptied so that the entry of the successful delivery is compared alone.
    log.clear();
    QVERIFY2(TEmail::EnviarEmail(QStringLiteral("127.0.0.1"), servidor.porta(), m_opcoes.usuario, m_opcoes.senha,
                                m_opcoes.usuario, QString(), QStringLiteral("manutencao@orvik.test"),
                                QStringLiteral("Assunto"), QStringLiteral("Texto"), nullptr, true, utUseRequireTLS,
                                false, &log, false, servidor.arquivoCertificado()),
             qPrintable(log.join(QLatin1Char('\n'))));
    QCOMPARE(log, QStringList{QStringLiteral("E-mail \"Assunto\" enviado de \"%1\" para \"manutencao@orvik.test\".")
                                  .arg(m_opcoes.usuario)});
}

// Supplies a main() with the QApplication that the error window needs. The moc output is included
// after it because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TstEmail)
#include "tst_email.moc"
