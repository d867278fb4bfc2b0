/*
 * Launches the server program with a database, passwords and files of its own, and reads its
 * standard output until it announces the port it got. The constructor settles the database first,
 * then builds the environment and the arguments, starts the process and waits for the ready line.
 * A failure on the way leaves the port at 0 and a text in the error, which is how iniciado() and
 * erro() tell the outcome. The database, key, log and outbox go by default into one temporary
 * folder that lives as long as the object.
 */
#include "servidorteste.h"

#include "conexaobanco.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <csignal>
#include <sys/prctl.h>

namespace {

const QString senhaMaster = QStringLiteral("Mestre#Teste-2024");
const QString senhaDemonstracao = QStringLiteral("Demo#Teste-2024");

} // namespace

QString EsvaziarPostgres(const QString &endereco)
{
    // Qt keeps connections in a registry by name, so a random one can't replace a connection the
    // test has open.
    const QString nome = QStringLiteral("limpeza-") + QUuid::createUuid().toString(QUuid::Id128);
    QString erro;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        const QUrl url(endereco);
        db.setHostName(url.host());
        db.setPort(url.port(5432));
        db.setUserName(url.userName());
        db.setPassword(url.password());
        // The path of the URL begins with a slash: "/testes" names the database "testes".
        db.setDatabaseName(url.path().mid(1));
        if (!db.open()) {
            erro = db.lastError().text();
        } else {
            QSqlQuery q(db);
            // DROP … CASCADE reports the objects it takes along as notices; this level silences
            // them.
            q.exec(QStringLiteral("SET client_min_messages = warning"));
            if (!q.exec(QStringLiteral("DROP SCHEMA public CASCADE")) || !q.exec(QStringLiteral("CREATE SCHEMA public")))
                erro = q.lastError().text();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(nome);
    return erro;
}

struct ServidorTeste::Dados
{
    // Declared before the process so that it is destroyed after it: the running server has its
    // files in this folder.
    QTemporaryDir pasta;
    QProcess processo;
    QString erro;
    QString banco;
    int porta = 0;
};

ServidorTeste::ServidorTeste()
    : ServidorTeste(Opcoes{})
{
}

ServidorTeste::ServidorTeste(const Opcoes &opcoes)
    : d(std::make_unique<Dados>())
{
    QString banco = opcoes.banco;
    if (banco.isEmpty()) {
        banco = d->pasta.filePath(QStringLiteral("orvik-teste.sqlite"));
    } else if (DestinoPostgres(banco)) {
        d->erro = EsvaziarPostgres(banco);
        if (!d->erro.isEmpty())
            return;
    }
    d->banco = banco;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ORVIK_MASTER_PASSWORD"), senhaMaster);
    ambiente.insert(QStringLiteral("ORVIK_DEMO_PASSWORD"), senhaDemonstracao);
    d->processo.setProcessEnvironment(ambiente);
    // A file, not a pipe: nobody may have to drain the request log.
    d->processo.setStandardErrorFile(d->pasta.filePath(QStringLiteral("orvik-server.log")));
    QStringList argumentos{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"), banco};
    if (opcoes.demo)
        argumentos.append(QStringLiteral("--demo"));
    argumentos += opcoes.argumentos;
    // The sealed secrets' key of this server alone (none may be left beside
    // a PostgreSQL database).
    if (!argumentos.contains(QStringLiteral("--secrets-key")))
        argumentos << QStringLiteral("--secrets-key") << d->pasta.filePath(QStringLiteral("segredos.chave"));
    // Mail of a company without an account stays with this server.
    if (!argumentos.contains(QStringLiteral("--outbox")))
        argumentos << QStringLiteral("--outbox") << caixaSaida();
    // A test that crashes must not leave its server running.
    d->processo.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    d->processo.start(QStringLiteral(ORVIK_SERVIDOR), argumentos);
    if (!d->processo.waitForStarted(10000)) {
        d->erro = QStringLiteral("orvik-server não iniciou: ") + d->processo.errorString();
        return;
    }
    // The server prints "orvik-server listening on HOST:PORT" when ready.
    const QDeadlineTimer prazo(60000);
    QByteArray saida;
    while (!prazo.hasExpired()) {
        // canReadLine goes first because waitForReadyRead waits for new data and would overlook a
        // line already buffered.
        if (d->processo.canReadLine() || d->processo.waitForReadyRead(200)) {
            saida += d->processo.readLine();
            const qsizetype doisPontos = saida.lastIndexOf(':');
            if (saida.startsWith("orvik-server listening on ") && saida.endsWith('\n') && doisPontos > 0) {
                d->porta = saida.mid(doisPontos + 1).trimmed().toInt();
                return;
            }
        }
        // A server that has exited is reported at once, with its log, instead of after the full
        // minute.
        if (d->processo.state() == QProcess::NotRunning)
            break;
    }
    d->erro = QStringLiteral("orvik-server não ficou pronto: ") + log();
}

ServidorTeste::~ServidorTeste()
{
    if (d->processo.state() != QProcess::NotRunning) {
        // Asks with SIGTERM first and gives the server ten seconds to close its database; only
        // then is it killed. The last wait lets the process be gone before its folder is removed.
        d->processo.terminate();
        if (!d->processo.waitForFinished(10000))
            d->processo.kill();
        d->processo.waitForFinished(5000);
    }
}

bool ServidorTeste::iniciado() const { return d->porta > 0; }
QString ServidorTeste::erro() const { return d->erro; }
QString ServidorTeste::banco() const { return d->banco; }
QString ServidorTeste::caixaSaida() const { return d->pasta.filePath(QStringLiteral("caixa-saida")); }
QString ServidorTeste::host() const { return QStringLiteral("127.0.0.1"); }
int ServidorTeste::porta() const { return d->porta; }
QString ServidorTeste::urlBase() const { return QStringLiteral("http://127.0.0.1:%1").arg(d->porta); }
QString ServidorTeste::usuario() const { return QStringLiteral("Master"); }
QString ServidorTeste::senha() const { return senhaMaster; }
QString ServidorTeste::usuarioDemo() const { return QStringLiteral("demo"); }
QString ServidorTeste::senhaDemo() const { return senhaDemonstracao; }

QString ServidorTeste::log() const
{
    // Opened anew at each call, so it shows what was written up to now; an unreadable or absent
    // file gives an empty text.
    QFile arquivo(d->pasta.filePath(QStringLiteral("orvik-server.log")));
    return arquivo.open(QIODevice::ReadOnly) ? QString::fromUtf8(arquivo.readAll()) : QString();
}
