#pragma once

#include <QString>
#include <QStringList>

#include <memory>

// Starts the built orvik-server as a child process for a test: a free
// loopback port, a temporary SQLite database (or the PostgreSQL database of
// a URL, which is emptied first: give it a database meant for tests only),
// the master user "Master" with a known password, and, on request, the demo
// data with the user "demo". Stops the server when destroyed.
//
//   ServidorTeste servidor;
//   QVERIFY2(servidor.iniciado(), qPrintable(servidor.erro()));
//   fetch(servidor.urlBase() + "/orvik/rest/TServerMethods/VersaoBancoDados",
//         servidor.usuario(), servidor.senha());
class ServidorTeste final
{
public:
    struct Opcoes
    {
        bool demo = false;
        // Empty: a new SQLite file in a temporary folder. A SQLite file
        // name is used as it is; a postgresql:// URL is emptied first.
        QString banco;
        // More command-line options, such as {"--installer", path}.
        QStringList argumentos;
    };

    ServidorTeste();
    explicit ServidorTeste(const Opcoes &opcoes);
    ~ServidorTeste();
    ServidorTeste(const ServidorTeste &) = delete;
    ServidorTeste &operator=(const ServidorTeste &) = delete;

    // False when the server did not start; erro() then says why.
    bool iniciado() const;
    QString erro() const;

    QString host() const;
    int porta() const;
    // "http://127.0.0.1:PORT"
    QString urlBase() const;

    // The master user's login ("Master") and password.
    QString usuario() const;
    QString senha() const;
    // The demo user's login ("demo") and password (with Opcoes::demo).
    QString usuarioDemo() const;
    QString senhaDemo() const;

    // Its database (the SQLite file or the PostgreSQL URL), and the folder of
    // the mail it keeps instead of sending (unless --outbox names another).
    QString banco() const;
    QString caixaSaida() const;

    // What the server wrote to stderr so far (its request log).
    QString log() const;

private:
    struct Dados;
    std::unique_ptr<Dados> d;
};

// Drops every table, index and function of the PostgreSQL test database of
// `url`, so that it starts empty like a new SQLite file; answers the error,
// empty when it succeeded.
QString EsvaziarPostgres(const QString &url);
