/*
 * Tests login, fallback between two servers, logoff, the first settings file, the run script and
 * the signed installer, with one executable in two roles. With ORVIK_TESTE_CENARIO set, main plays
 * the launcher through cenario; otherwise it runs the test slots. A slot that calls executar
 * describes the run in an Execucao, which becomes environment variables, and the child's
 * DizerAoPai pairs come back as a map. A key absent from that map reads as an empty string, so a
 * comparison with an empty QString can show that something did not happen. The shared server and
 * signing keys come from initTestCase.
 */
#include "arquivoini.h"
#include "baixarinstalador.h"
#include "cenarioteste.h"
#include "conexaoteste.h"
#include "dialogoarquivo.h"
#include "dmbelvane.h"
#include "fechadorcaixas.h"
#include "interfaceusuario.h"
#include "servidorteste.h"
#include "tcorvexaaplicacao.h"
#include "tinstaladorassinado.h"
#include "tsearchband.h"
#include "tsearchbandmanager.h"
#include "tsearchitem.h"
#include "ufrmxlogin.h"
#include "ufrmxprincipal.h"
#include "untdll.h"
#include "uobjinstancia.h"

#include <QCryptographicHash>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sodium.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

// The whole program as a user meets it: each scenario runs the launcher's
// start-up in a fresh copy of this program (acting as the launcher) with its
// own settings file, a robot plays the user, and the parent reads what the
// child saw. The parent starts the stand-in server.

namespace {
// Runs the main window's Logoff as a user does, through its menu tile;
// returns when the Logoff is over.
void clicarLogoff(TfrmxPrincipal *principal)
{
    TSearchBandManager *bandas = principal->SearchBandManager();
    TSearchBand *modulos = bandas->BandByName(QStringLiteral("Módulos"));
    TSearchItem *configuracoes = modulos->ItemByName(QStringLiteral("Configurações"));
    configuracoes->InternalOnClick(configuracoes);
    // The band behind a tile is looked up by its full name, composed from the parent band and the
    // tile's caption, not by the caption alone.
    TSearchBand *banda = bandas->BandByName(TSearchBand::MontarNomeCompletoBanda(modulos, QStringLiteral("Configurações")));
    TSearchItem *logoff = banda->ItemByName(QStringLiteral("Logoff"));
    logoff->InternalOnClick(logoff);
}

// Tells what the login said while the first message box came up: its wait
// message, when it showed one.
class VigiaAguarde final : public QObject
{
public:
    // Filtering on the application object shows this class the events of the other objects in the
    // main thread, so the application must already exist when it is built.
    VigiaAguarde() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        // A message box that shows while no login is visible leaves m_dito false, so the watch
        // goes on until a box comes up over a login.
        if (!m_dito && evento->type() == QEvent::Show && qobject_cast<QMessageBox *>(objeto)) {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *login = qobject_cast<TfrmxLogin *>(w); login && login->isVisible()) {
                    const auto *aguarde = login->findChild<QLabel *>(QStringLiteral("lblAguarde"));
                    // The label's text counts only while the label is visible; a hidden one is
                    // told as an empty text.
                    DizerAoPai("aguardeNaCaixa", aguarde->isVisible() ? aguarde->text() : QString());
                    m_dito = true;
                }
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    bool m_dito = false;
};

// Plays the user: types the logins in turn, picks where to save the
// installer, looks at the main window, logs off once when asked to (the
// next login then follows) and closes the main window when asked to.
class Robo final
{
public:
    Robo()
    {
        // One login per line, user and password parted by a tab: "Master\terrada" becomes the pair
        // "Master" and "errada". An empty variable gives no logins, and the robot then closes the
        // first login it sees.
        for (const QString &linha : qEnvironmentVariable("ORVIK_TESTE_TENTATIVAS").split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            m_tentativas.append(linha.split(QLatin1Char('\t')));
        m_destino = qEnvironmentVariable("ORVIK_TESTE_DESTINO");
        m_fecharPrincipal = qEnvironmentVariableIsSet("ORVIK_TESTE_FECHAR");
        m_logoff = qEnvironmentVariableIsSet("ORVIK_TESTE_LOGOFF");
        // Polling also works while a dialog runs its own nested event loop, because the timer
        // ticks in whichever loop is active. Nothing happens before Executar starts the first one.
        QObject::connect(&m_relogio, &QTimer::timeout, &m_relogio, [this] { agir(); });
        m_relogio.start(20);
    }

private:
    void agir()
    {
        // An action already queued or still running blocks new ones. A login click can stay inside
        // message boxes for a while, and a tick in that time must not type a second login.
        if (m_ocupado)
            return;
        // Each tick acts on one window at most, as the first match returns. The order of the
        // top-level widgets therefore does not matter; whatever is left waits for a later tick.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            if (auto *login = qobject_cast<TfrmxLogin *>(w))
                return entrar(login);
            if (auto *dialogo = qobject_cast<QFileDialog *>(w))
                return salvar(dialogo);
            // After its first look the main window is passed over, so a login raised above it by
            // the Logoff still gets its turn.
            if (auto *principal = qobject_cast<TfrmxPrincipal *>(w); principal && !m_principalVisto)
                return olhar(principal);
        }
    }

    void entrar(TfrmxLogin *login)
    {
        auto *usuario = login->findChild<QLineEdit *>(QStringLiteral("edtUsuario"));
        auto *senha = login->findChild<QLineEdit *>(QStringLiteral("edtSenha"));
        // A login seen after an earlier attempt tells what that attempt left in its boxes. These
        // keys are absent when the login did not come back.
        if (m_feitas > 0) {
            DizerAoPai("usuarioApos", usuario->text());
            DizerAoPai("senhaApos", senha->text());
            DizerAoPai("focoNaSenha", login->focusWidget() == senha ? QStringLiteral("1") : QStringLiteral("0"));
        }
        m_ocupado = true;
        // The click runs from a timer of its own, after agir has returned. Qt does not fire a
        // timer again while its handler is still running, so a click made inside agir would stop
        // the polling for as long as the click lasts.
        QTimer::singleShot(0, login, [this, login, usuario, senha] {
            if (m_feitas < m_tentativas.size()) {
                // The counter moves on before the click. With one wrong login listed, the first
                // pass types entry 0 and the second finds 1 < 1 false and closes the dialog, so
                // the run ends instead of waiting for a user.
                const QStringList &t = m_tentativas.at(m_feitas++);
                usuario->setText(t.value(0));
                senha->setText(t.value(1));
                login->btnEntrarClick();
            } else {
                login->btnFecharClick();
            }
            m_ocupado = false;
        });
    }

    void salvar(QFileDialog *dialogo)
    {
        m_ocupado = true;
        QTimer::singleShot(0, dialogo, [this, dialogo] {
            // No destination means that the user cancels the save dialog.
            if (m_destino.isEmpty()) {
                dialogo->reject();
            } else {
                EscolherArquivoNoDialogo(dialogo, m_destino);
            }
            m_ocupado = false;
        });
    }

    void olhar(TfrmxPrincipal *principal)
    {
        // Set before anything else, so that the next tick does not look at the same window again.
        m_principalVisto = true;
        DizerAoPai("principal", QStringLiteral("1"));
        // Finds and reads the label at each call, so the same lambda gives the footer before and
        // after the Logoff.
        const auto rodape = [principal] { return principal->findChild<QLabel *>(QStringLiteral("lblNomeUsuario"))->text(); };
        DizerAoPai("rodape", rodape());
        // m_ocupado stays false here on purpose: clicarLogoff does not return until the second
        // login is over, and that login is typed by agir on later ticks. Marking the robot busy
        // would leave both waiting for each other.
        QTimer::singleShot(0, principal, [this, principal, rodape] {
            if (m_logoff) {
                clicarLogoff(principal);
                DizerAoPai("rodapeAposLogoff", rodape());
            }
            // Comes after the Logoff, so the window closes under the second user's session when
            // both were asked for.
            if (m_fecharPrincipal)
                principal->close();
        });
    }

    QList<QStringList> m_tentativas;
    QString m_destino;
    bool m_fecharPrincipal = false;
    bool m_logoff = false;
    // Logins typed so far, which is also the index of the next one in m_tentativas.
    int m_feitas = 0;
    bool m_ocupado = false;
    bool m_principalVisto = false;
    // Declared last, so it is destroyed first and no tick can reach fields that are already gone.
    QTimer m_relogio;
};

int cenario(int argc, char **argv)
{
    // The application object comes first because the helpers below use timers and an event filter
    // on it; being built later, they are also destroyed before it.
    TCorvexaAplicacao aplicacao(argc, argv);
    // Answers "Sim" to the questions, which is how the scenarios accept the exit and the update;
    // the texts it gathers are sent below as "caixas".
    FechadorCaixas fechador(QStringLiteral("Sim"));
    const VigiaAguarde vigia;
    Robo robo;
    // Qt's own texts as the launcher shows them.
    DizerAoPai("cancelar", QDialogButtonBox(QDialogButtonBox::Cancel).button(QDialogButtonBox::Cancel)->text());
    // Returns once the event loop has ended and the main window is destroyed, so what follows
    // tells the state the session was left in.
    const int codigo = aplicacao.Executar();
    DizerAoPai("codigoSaida", QString::number(codigo));
    DizerAoPai("caixas", fechador.caixas.join(QStringLiteral(" / ")));
    // Looks at the handle before calling DllConfiguracoes, which would load the library by itself.
    // A run that did not load it sends neither "indice" nor "usuario".
    if (handleDllConfiguracoes) {
        TMetodosConfiguracoes *c = DllConfiguracoes();
        DizerAoPai("indice", QString::number(c->GetIndiceServidorAtivo()));
        DizerAoPai("usuario", TextoRecebido(c->GetUsuarioLogado()));
        // A user code of 0 stands for no login, and there is then no session to take over.
        if (c->GetCodigoUsuario() != 0) {
            // This program's own framework copy takes over the session, as
            // any other library would, and tells the default company.
            new Tdm(TInstancia::CarregarInstancia);
            DizerAoPai("empresa", dm->Instancia()->InformacoesEmpresa.NomeFantasia);
        }
    }
    return 0;
}

// A server that never takes a connection: a socket that listens on a
// loopback address (port 0: any free one) without ever accepting, its
// one-place queue already filled, so that a new connection is neither taken
// nor refused. It holds its port while it lives.
class ServidorMudo final
{
public:
    ServidorMudo(const char *endereco, int porta)
    {
        // The same structure serves twice: it carries the wanted address into bind, then
        // getsockname overwrites it with the real one, so with port 0 the connect below goes to
        // the port the system chose.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(porta));
        inet_pton(AF_INET, endereco, &a.sin_addr);
        auto *enderecoSocket = reinterpret_cast<sockaddr *>(&a);
        socklen_t tamanho = sizeof a;
        m_escuta = socket(AF_INET, SOCK_STREAM, 0);
        m_ocupante = socket(AF_INET, SOCK_STREAM, 0);
        // The steps depend on each other in this order, and the first failure skips the rest. The
        // connect succeeds without an accept, because the system completes the handshake for a
        // listening socket by itself; that connection then takes up the queue.
        m_pronto = bind(m_escuta, enderecoSocket, sizeof a) == 0 && listen(m_escuta, 0) == 0
                   && getsockname(m_escuta, enderecoSocket, &tamanho) == 0
                   && ::connect(m_ocupante, enderecoSocket, sizeof a) == 0;
        m_porta = ntohs(a.sin_port);
    }
    ~ServidorMudo()
    {
        close(m_ocupante);
        close(m_escuta);
    }
    // A copy would close the same two descriptors a second time.
    ServidorMudo(const ServidorMudo &) = delete;
    ServidorMudo &operator=(const ServidorMudo &) = delete;

    // To be checked before the port is used: after a failed step, porta() may still give the
    // number that was asked for.
    bool pronto() const { return m_pronto; }
    int porta() const { return m_porta; }

private:
    int m_escuta = -1;
    int m_ocupante = -1;
    int m_porta = 0;
    bool m_pronto = false;
};

// Makes a detached signature: the bytes stand apart from the content, which stays as it is. The
// secret key must have the full crypto_sign_SECRETKEYBYTES, as libsodium reads that many without
// being told a length.
QByteArray assinar(const QByteArray &conteudo, const QByteArray &chaveSecreta)
{
    QByteArray assinatura(crypto_sign_BYTES, Qt::Uninitialized);
    // The null pointer declines the signature's length, which is fixed at crypto_sign_BYTES.
    crypto_sign_detached(reinterpret_cast<unsigned char *>(assinatura.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(conteudo.constData()), conteudo.size(),
                         reinterpret_cast<const unsigned char *>(chaveSecreta.constData()));
    return assinatura;
}

// Replaces what the path held. A failed QVERIFY marks the test as failed but leaves only this
// helper; the calling slot goes on.
void gravar(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}
} // namespace

// Qt Test runs initTestCase first and then the slots in the order declared here. A slot with a
// _data partner runs once for each row of it.
class TstCorvexa final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void loginCertoAbreOPrincipal();
    void loginErradoLimpaASenha();
    void servidor2AssumeQuandoO1Recusa();
    void servidorInalcancavelEncerra();
    void servidorMudoCedeAoSegundo();
    void logoffEOutroLogin();
    void novatoGanhaOArquivoDeConexao();
    void scriptRunComPortaOcupada();
    void conferenciaDoDownload_data();
    void conferenciaDoDownload();
    void conferenciaDaAssinatura_data();
    void conferenciaDaAssinatura();
    void instaladorDoServidor_data();
    void instaladorDoServidor();

private:
    // What one launcher run gets. The defaults describe a single local server and a user who
    // closes the main window; a slot changes just what its case needs.
    struct Execucao
    {
        QString servidor1 = QStringLiteral("127.0.0.1");
        QString servidor2;
        QStringList tentativas;
        // When false, something else has to close the main window, as the accepted update does, or
        // the run lasts until its time limit.
        bool fecharPrincipal = true;
        QString destino;
        QString chavePublica;
        QString ini; // empty: a new settings file in a temporary folder
        // Extra variables, put in last, so that they win over those executar sets itself.
        QMap<QString, QString> ambiente;
    };
    QMap<QString, QString> executar(const Execucao &e, const ServidorTeste &servidor);

    std::unique_ptr<ServidorTeste> m_servidor;
    // A key pair made anew for each test run: the secret half signs the test installers, and the
    // public half reaches the launcher in base64.
    QByteArray m_chavePublica;
    QByteArray m_chaveSecreta;
};

void TstCorvexa::initTestCase()
{
    // Has to come before the other libsodium calls. It answers 1 when the library was already
    // initialised, so only a negative result is a failure.
    QVERIFY(sodium_init() >= 0);
    m_chavePublica.resize(crypto_sign_PUBLICKEYBYTES);
    m_chaveSecreta.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(m_chavePublica.data()),
                        reinterpret_cast<unsigned char *>(m_chaveSecreta.data()));
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
}

QMap<QString, QString> TstCorvexa::executar(const Execucao &e, const ServidorTeste &servidor)
{
    // Holds the settings and the crash report, and is deleted with everything in it on return; it
    // must outlive the child and the reading of the report.
    QTemporaryDir pasta;
    // With a settings file of its own, the run ignores servidor1, servidor2 and the port of the
    // server passed in; that file has to name them.
    const QString ini = e.ini.isEmpty() ? EscreverConexaoIni(pasta.path(), servidor.porta(), e.servidor1, e.servidor2)
                                        : e.ini;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ORVIK_TESTE_CENARIO"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("ORVIK_CONEXAO_INI"), ini);
    ambiente.insert(QStringLiteral("ORVIK_TESTE_TENTATIVAS"), e.tentativas.join(QLatin1Char('\n')));
    ambiente.insert(QStringLiteral("ORVIK_TESTE_DESTINO"), e.destino);
    ambiente.insert(QStringLiteral("ORVIK_CHAVE_PUBLICA_INSTALADOR"), e.chavePublica);
    if (e.fecharPrincipal)
        ambiente.insert(QStringLiteral("ORVIK_TESTE_FECHAR"), QStringLiteral("1"));
    // The crash report of the child stays with this scenario: one left in
    // the user's folder would greet the next launcher started anywhere.
    const QString queda = pasta.filePath(QStringLiteral("queda-pendente.txt"));
    ambiente.insert(QStringLiteral("ORVIK_RELATORIO_QUEDA"), queda);
    for (auto i = e.ambiente.cbegin(); i != e.ambiente.cend(); ++i)
        ambiente.insert(i.key(), i.value());
    // The child gets 180000 ms, three minutes, before it is given up.
    QMap<QString, QString> r = ExecutarCenario(ambiente, 180000);
    QFile relatorio(queda);
    // The report's mere existence means a crash. qFail records the failure without leaving, so the
    // caller still receives the answers gathered up to then.
    if (relatorio.open(QIODevice::ReadOnly))
        QTest::qFail(qPrintable(QStringLiteral("the launcher crashed:\n") + QString::fromUtf8(relatorio.readAll())),
                     __FILE__, __LINE__);
    return r;
}

void TstCorvexa::loginCertoAbreOPrincipal()
{
    Execucao e;
    e.tentativas = {QStringLiteral("Master\t") + m_servidor->senha()};
    // The server and its log are shared with other slots, so only the difference made by this run
    // says anything.
    const qsizetype antes = m_servidor->log().count(QStringLiteral("GravarAuditoria"));
    const auto r = executar(e, *m_servidor);
    // Boxes arrive as "title | text", joined by " / ". Equality with this one text means that the
    // exit question, which has an empty title, was the only box.
    QVERIFY2(r.value("caixas") == QStringLiteral(" | Deseja sair do sistema?"),
             qPrintable(r.value("caixas") + r.value("saidaErros")));
    QCOMPARE(r.value("terminou"), QStringLiteral("1"));
    QCOMPARE(r.value("principal"), QStringLiteral("1"));
    QVERIFY2(QRegularExpression(QStringLiteral("^Usuário: Master \\(logou em \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\)$"))
                 .match(r.value("rodape"))
                 .hasMatch(),
             qPrintable(r.value("rodape")));
    QCOMPARE(r.value("usuario"), QStringLiteral("Master"));
    // Servers are counted from 1, so this is the first address in the settings.
    QCOMPARE(r.value("indice"), QStringLiteral("1"));
    QCOMPARE(r.value("empresa"), QStringLiteral("Orvik Demonstração"));
    // The login's audit entry reached the server.
    QCOMPARE(m_servidor->log().count(QStringLiteral("GravarAuditoria")), antes + 1);
    // Qt's own dialogs speak Portuguese in the launcher.
    QCOMPARE(r.value("cancelar"), QStringLiteral("Cancelar"));
}

void TstCorvexa::loginErradoLimpaASenha()
{
    Execucao e;
    // One wrong password only: when the robot meets the login again it tells what the boxes hold,
    // finds no further attempt and closes the dialog.
    e.tentativas = {QStringLiteral("Master\terrada")};
    const auto r = executar(e, *m_servidor);
    QCOMPARE(r.value("terminou"), QStringLiteral("1"));
    QCOMPARE(r.value("caixas"), QStringLiteral("Ops! | Usuário e senha não conferem."));
    // The dialog stayed open for another try: user kept, password emptied.
    QCOMPARE(r.value("usuarioApos"), QStringLiteral("Master"));
    QCOMPARE(r.value("senhaApos"), QString());
    QCOMPARE(r.value("focoNaSenha"), QStringLiteral("1"));
    // Then closed with its button: no main window, the program ends.
    QCOMPARE(r.value("principal"), QString());
    QCOMPARE(r.value("usuario"), QString());
}

void TstCorvexa::servidor2AssumeQuandoO1Recusa()
{
    Execucao e;
    // Nothing listens on that loopback address: the connection is refused.
    e.servidor1 = QStringLiteral("127.0.0.2");
    // Both addresses share the one port in the settings. The real server answers on the second,
    // which is why the index below is 2.
    e.servidor2 = QStringLiteral("127.0.0.1");
    e.tentativas = {QStringLiteral("demo\t") + m_servidor->senhaDemo()};
    const auto r = executar(e, *m_servidor);
    QCOMPARE(r.value("principal"), QStringLiteral("1"));
    QCOMPARE(r.value("indice"), QStringLiteral("2"));
    QCOMPARE(r.value("usuario"), QStringLiteral("demo"));
    QVERIFY2(r.value("rodape").startsWith(QStringLiteral("Usuário: demo (logou em ")), qPrintable(r.value("rodape")));
}

void TstCorvexa::servidorInalcancavelEncerra()
{
    Execucao e;
    e.servidor1 = QStringLiteral("127.0.0.2");
    // A second try would be typed if the dialog were still there.
    e.tentativas = {QStringLiteral("Master\t") + m_servidor->senha(), QStringLiteral("Master\t") + m_servidor->senha()};
    const auto r = executar(e, *m_servidor);
    QCOMPARE(r.value("terminou"), QStringLiteral("1"));
    // Said in Portuguese; libcurl's English stays on the error output.
    QCOMPARE(r.value("caixas"),
             QStringLiteral("Ops! | EIdSocketError - Ocorreu um erro ao tentar se conectar no servidor 1: \\n"
                            "Não foi possível se comunicar com o servidor \"127.0.0.2\" na porta %1: "
                            "o servidor recusou a conexão ou está fora do ar.")
                 .arg(m_servidor->porta()));
    // The login said it was connecting while it waited.
    QCOMPARE(r.value("aguardeNaCaixa"), QStringLiteral("Conectando ao servidor..."));
    // The robot sends this key only when it finds the login open after an attempt, so an empty
    // value here goes with a dialog that is gone and a second login left untyped.
    QCOMPARE(r.value("usuarioApos"), QString());
    QCOMPARE(r.value("principal"), QString());
}

void TstCorvexa::servidorMudoCedeAoSegundo()
{
    // Server 1 takes no connection at all; with no time-out in the settings
    // the login gives it a few seconds and goes on to server 2.
    ServidorMudo mudo("127.0.0.3", m_servidor->porta());
    // The silent server needs the same port as the real one, since the settings hold one port for
    // both; a different loopback address makes that possible. If the port could not be taken
    // there, the case would prove nothing.
    QVERIFY(mudo.pronto());
    QTemporaryDir pasta;
    Execucao e;
    e.ini = pasta.filePath(QStringLiteral("conexao.ini"));
    QFile ini(e.ini);
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(QStringLiteral("[CONEXAO]\nservidor=127.0.0.3\nservidor2=127.0.0.1\nporta http=%1\n")
                  .arg(m_servidor->porta())
                  .toUtf8());
    // Flushes the text to disk before the child opens the file.
    ini.close();
    e.tentativas = {QStringLiteral("demo\t") + m_servidor->senhaDemo()};
    const auto r = executar(e, *m_servidor);
    QCOMPARE(r.value("terminou"), QStringLiteral("1"));
    QCOMPARE(r.value("principal"), QStringLiteral("1"));
    QCOMPARE(r.value("indice"), QStringLiteral("2"));
}

void TstCorvexa::logoffEOutroLogin()
{
    Execucao e;
    // The first login opens the program; the second answers the dialog that the Logoff brings up.
    e.tentativas = {QStringLiteral("Master\t") + m_servidor->senha(), QStringLiteral("demo\t") + m_servidor->senhaDemo()};
    e.ambiente.insert(QStringLiteral("ORVIK_TESTE_LOGOFF"), QStringLiteral("1"));
    const auto r = executar(e, *m_servidor);
    QCOMPARE(r.value("terminou"), QStringLiteral("1"));
    QVERIFY2(r.value("rodape").startsWith(QStringLiteral("Usuário: Master (logou em ")), qPrintable(r.value("rodape")));
    // The second login took over the session, and the window says so.
    QVERIFY2(r.value("rodapeAposLogoff").startsWith(QStringLiteral("Usuário: demo (logou em ")),
             qPrintable(r.value("rodapeAposLogoff") + r.value("saidaErros")));
    QCOMPARE(r.value("usuario"), QStringLiteral("demo"));
    // One box in the whole run: neither the Logoff nor the second login showed any, and the exit
    // question came from the final close.
    QCOMPARE(r.value("caixas"), QStringLiteral(" | Deseja sair do sistema?"));
}

void TstCorvexa::novatoGanhaOArquivoDeConexao()
{
    QTemporaryDir pasta;
    Execucao e;
    // Only a path: no file is there yet, and the child has to create it.
    e.ini = pasta.filePath(QStringLiteral("conexao.ini"));
    // Whether the default address answers or not, the first login writes
    // the file with the defaults.
    e.tentativas = {QStringLiteral("Master\t") + m_servidor->senha()};
    const auto r = executar(e, *m_servidor);
    QCOMPARE(r.value("terminou"), QStringLiteral("1"));
    QFile criado(e.ini);
    QVERIFY2(criado.open(QIODevice::ReadOnly), qPrintable(r.value("saidaErros")));
    const QString conteudo = QString::fromUtf8(criado.readAll());
    QVERIFY2(conteudo.contains(QStringLiteral("servidor=localhost\n")) && conteudo.contains(QStringLiteral("porta http=8080\n")),
             qPrintable(conteudo));
}

void TstCorvexa::scriptRunComPortaOcupada()
{
    // The port the script tries first is held by another program.
    const ServidorMudo ocupante("127.0.0.1", 0);
    // Port 0 let the system choose a free port, so the script is sure to find that number
    // occupied.
    QVERIFY(ocupante.pronto());
    QTemporaryDir pasta;
    const QString ini = pasta.filePath(QStringLiteral("conexao.ini"));
    const QString senha = QStringLiteral("Senha#Script-2024");
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ORVIK_PORT"), QString::number(ocupante.porta()));
    ambiente.insert(QStringLiteral("ORVIK_SKIP_BUILD"), QStringLiteral("1"));
    // The tests run from a subfolder of the build directory, so its parent is what the script
    // expects.
    ambiente.insert(QStringLiteral("ORVIK_BUILD_DIR"), QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(".."));
    ambiente.insert(QStringLiteral("ORVIK_DATA_DIR"), pasta.filePath(QStringLiteral("dados")));
    ambiente.insert(QStringLiteral("ORVIK_CONEXAO_INI"), ini);
    ambiente.insert(QStringLiteral("ORVIK_MASTER_PASSWORD"), senha);
    ambiente.insert(QStringLiteral("ORVIK_RELATORIO_QUEDA"), pasta.filePath(QStringLiteral("queda-pendente.txt")));
    // This program stands for the launcher the script opens.
    ambiente.insert(QStringLiteral("ORVIK_LAUNCHER"), QCoreApplication::applicationFilePath());
    ambiente.insert(QStringLiteral("ORVIK_TESTE_CENARIO"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("ORVIK_TESTE_TENTATIVAS"), QStringLiteral("Master\t") + senha);
    ambiente.insert(QStringLiteral("ORVIK_TESTE_FECHAR"), QStringLiteral("1"));
    // Starts the script in place of this program. The variables pass through it to the launcher it
    // opens, which is how that copy knows it must play a scenario.
    const auto r = ExecutarCenario(ambiente, 180000, QStringLiteral(ORVIK_RAIZ "/scripts/run"));
    QCOMPARE(r.value("terminou"), QStringLiteral("1"));

    // The path is escaped because its dots and other signs would otherwise act as pattern syntax.
    // The single group captures the port the script moved to.
    const QRegularExpressionMatch aviso =
        QRegularExpression(QStringLiteral("A porta %1 está sendo usada por outro programa: o servidor foi iniciado na "
                                          "porta (\\d+) e o arquivo de conexão %2 foi apontado para ela.")
                               .arg(ocupante.porta())
                               .arg(QRegularExpression::escape(ini)))
            .match(r.value("saida"));
    QVERIFY2(aviso.hasMatch(), qPrintable(r.value("saida") + r.value("saidaErros")));
    TArquivoIni conexao;
    QVERIFY(conexao.Ler(ini));
    // The announced port must be the one written to the settings, as the launcher learns it from
    // there.
    QCOMPARE(conexao.LerTexto(QStringLiteral("CONEXAO"), QStringLiteral("porta http"), QString()), aviso.captured(1));
    // The login worked against the server on the new port.
    QCOMPARE(r.value("principal"), QStringLiteral("1"));
    QCOMPARE(r.value("usuario"), QStringLiteral("Master"));
}

void TstCorvexa::conferenciaDoDownload_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<qint64>("tamanho");
    QTest::addColumn<QByteArray>("sha256");
    // A piece of the expected refusal; empty means that the download must be accepted.
    QTest::addColumn<QString>("motivo");
    const QByteArray instalador("#!/bin/sh\nexit 0\n");
    const QByteArray resumo = QCryptographicHash::hash(instalador, QCryptographicHash::Sha256).toHex();
    QTest::newRow("as announced") << instalador << qint64(instalador.size()) << resumo << QString();
    QTest::newRow("hex in capitals") << instalador << qint64(instalador.size()) << resumo.toUpper() << QString();
    QTest::newRow("no installer on the server") << QByteArray() << qint64(0) << QByteArray() << "não informou";
    // Only 5 of the 17 announced bytes arrive, so the size already gives it away.
    QTest::newRow("pieces lost") << instalador.left(5) << qint64(instalador.size()) << resumo << "tamanho";
    // The length stays at 17 and one digit differs, so only the hash can tell.
    QTest::newRow("same size, other bytes") << QByteArray(instalador).replace("exit 0", "exit 1")
                                            << qint64(instalador.size()) << resumo << "SHA-256";
}

void TstCorvexa::conferenciaDoDownload()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(qint64, tamanho);
    QFETCH(QByteArray, sha256);
    QFETCH(QString, motivo);
    TInformacoesInstalador informacoes;
    informacoes.tamanho = tamanho;
    informacoes.sha256 = sha256.toLower();
    const QString r = TBaixarInstalador::ConferirInstalador(conteudo, informacoes);
    QVERIFY2(motivo.isEmpty() ? r.isEmpty() : r.contains(motivo), qPrintable(r));
}

void TstCorvexa::conferenciaDaAssinatura_data()
{
    QTest::addColumn<QString>("caso");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("signed by the publisher") << "bom" << QString();
    QTest::newRow("changed after signing") << "alterado" << "não confere";
    QTest::newRow("no signature file") << "semAssinatura" << "não tem assinatura";
    QTest::newRow("no key configured") << "semChave" << "Nenhuma chave";
    QTest::newRow("key of another size") << "chaveInvalida" << "inválida";
    QTest::newRow("another publisher's key") << "outraChave" << "não confere";
}

void TstCorvexa::conferenciaDaAssinatura()
{
    QFETCH(QString, caso);
    QFETCH(QString, motivo);
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("Atualizador.exe"));
    const QByteArray conteudo("#!/bin/sh\nexit 0\n");
    // The signature below is made over the unchanged content in each case, so the extra line in
    // "alterado" leaves a file that its signature no longer covers.
    gravar(caminho, caso == QLatin1String("alterado") ? conteudo + "# x\n" : conteudo);
    if (caso != QLatin1String("semAssinatura"))
        gravar(TBaixarInstalador::CaminhoAssinatura(caminho), assinar(conteudo, m_chaveSecreta));
    // Starts from the right key and spoils it by case: none at all, 16 of its 32 bytes, or 32
    // bytes that have the right length but belong to another key.
    QString chave = QString::fromLatin1(m_chavePublica.toBase64());
    if (caso == QLatin1String("semChave"))
        chave.clear();
    else if (caso == QLatin1String("chaveInvalida"))
        chave = QString::fromLatin1(m_chavePublica.left(16).toBase64());
    else if (caso == QLatin1String("outraChave"))
        chave = QString::fromLatin1(QByteArray(crypto_sign_PUBLICKEYBYTES, '\x07').toBase64());
    const QString r = TInstaladorAssinado::Conferir(caminho, chave);
    // An empty answer means accepted; a refusal must contain the expected reason, so a file turned
    // down on other grounds fails the test.
    QVERIFY2(motivo.isEmpty() ? r.isEmpty() : r.contains(motivo), qPrintable(r));
}

void TstCorvexa::instaladorDoServidor_data()
{
    QTest::addColumn<bool>("adulterado");
    QTest::newRow("signed installer starts") << false;
    QTest::newRow("tampered installer does not") << true;
}

void TstCorvexa::instaladorDoServidor()
{
    QFETCH(bool, adulterado);
    QTemporaryDir pasta;
    const QString marca = pasta.filePath(QStringLiteral("iniciado"));
    // The installer leaves a mark when it runs; the path comes through the
    // environment, so nothing but the program itself is started.
    const QByteArray instalador("#!/bin/sh\necho iniciado > \"$ORVIK_TESTE_MARCA\"\n");
    const QString oferecido = pasta.filePath(QStringLiteral("oferecido.sh"));
    // The tampered file gets one more line while its signature still covers the shorter original.
    // The server offers it as it stands, so the signature check is what has to stop it.
    gravar(oferecido, adulterado ? instalador + "echo alterado >> \"$ORVIK_TESTE_MARCA\"\n" : instalador);
    gravar(oferecido + QStringLiteral(".sig"), assinar(instalador, m_chaveSecreta));

    ServidorTeste::Opcoes opcoes;
    // A database newer than this client: the version check offers the download.
    opcoes.argumentos = {QStringLiteral("--installer"), oferecido, QStringLiteral("--db-version"), QStringLiteral("3425")};
    // A server of its own, because the installer and the database version are given as start
    // options and would disturb the slots that use the shared one.
    ServidorTeste servidor(opcoes);
    QVERIFY2(servidor.iniciado(), qPrintable(servidor.erro()));

    Execucao e;
    e.tentativas = {QStringLiteral("Master\t") + servidor.senha()};
    // The accepted update must close the window by itself; a close by the robot would bring up the
    // exit question and hide whether it did.
    e.fecharPrincipal = false;
    e.destino = pasta.filePath(QStringLiteral("Atualizador.exe"));
    e.chavePublica = QString::fromLatin1(m_chavePublica.toBase64());
    // The installer inherits this variable from the launcher that starts it.
    e.ambiente.insert(QStringLiteral("ORVIK_TESTE_MARCA"), marca);
    const auto r = executar(e, servidor);
    QCOMPARE(r.value("terminou"), QStringLiteral("1"));
    const QString caixas = r.value("caixas");
    QVERIFY2(caixas.startsWith(QStringLiteral("Versão desatualizada | O sistema está desatualizado")), qPrintable(caixas));
    QVERIFY2(caixas.contains(QStringLiteral("O instalador foi baixado em \"%1\". Deseja atualizar o sistema agora?")
                                 .arg(e.destino)),
             qPrintable(caixas));
    // Accepting the update closes the window without the exit question.
    QVERIFY(!caixas.contains(QStringLiteral("Deseja sair do sistema?")));
    // Holds for both rows: a tampered installer is downloaded and saved too, and is refused only
    // when it is about to start.
    QCOMPARE(QFileInfo::exists(e.destino), true);
    if (adulterado) {
        QVERIFY2(caixas.contains(QStringLiteral("não foi iniciado")), qPrintable(caixas));
        // Gives an installer started against the rules a second to leave its mark; looking at once
        // could miss it.
        QTest::qWait(1000);
        QVERIFY(!QFileInfo::exists(marca));
    } else {
        QVERIFY2(!caixas.contains(QStringLiteral("não foi iniciado")), qPrintable(caixas));
        // The installer runs as a process of its own and may finish after the launcher has ended,
        // so the mark is polled for up to 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marca), 10000);
    }
}

int main(int argc, char *argv[])
{
    // Decided before any application object exists: cenario builds its own TCorvexaAplicacao, and
    // Qt allows only one per process.
    if (qEnvironmentVariableIsSet("ORVIK_TESTE_CENARIO"))
        return cenario(argc, argv);
    QApplication aplicacao(argc, argv);
    // A child gets this from the constructor of TCorvexaAplicacao; the parent has a plain
    // QApplication and must call it itself.
    InstalarInterfaceUsuario();
    TstCorvexa teste;
    return QTest::qExec(&teste, argc, argv);
}

#include "tst_corvexa.moc"
