#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How much a request may hold and how long a peer may take; a request over
// a limit is refused before its body is read.
struct LimitesServidor
{
    qint64 corpo = 16 * 1024 * 1024;
    int url = 8192;
    int segmento = 4096;
    int cabecalhos = 16 * 1024;
    int profundidadeJson = 32;
    // Seconds a peer may stay silent while sending or receiving.
    int tempoEspera = 10;
    // Seconds a whole request head may take, counted from its first byte:
    // a peer that trickles it byte by byte is cut all the same.
    int prazoCabecalho = 10;
    // Seconds a kept-alive connection may wait for its next request (and a
    // new one for its first).
    int esperaOciosa = 5;
    // Connections one client address may hold open at once; the excess is
    // refused as it arrives.
    int conexoesPorEndereco = 64;
};

// The command line of orvik-server.
struct OpcoesServidor
{
    QString host = QStringLiteral("127.0.0.1");
    int porta = 8080;
    QString banco = QStringLiteral("orvik.sqlite");
    bool demo = false;
    QString arquivoSenhaMaster;
    QString arquivoSenhaDemo;
    QString instalador;
    int versaoBanco = 3424;
    LimitesServidor limites;
    // Stored scripts and the SQL console: the rows and bytes an answer may
    // hold and the seconds a statement may run.
    int linhasScripts = 100000;
    qint64 bytesScripts = 64 * 1024 * 1024;
    int segundosScripts = 30;
    // PostgreSQL only: the URL of the read-only login that runs them.
    QString leitorScripts;
    // The file of the key that seals the stored secrets (segredos.h).
    QString arquivoChave;
    // Certificates (PEM) trusted for the SMTP servers of the mail accounts,
    // besides the system's.
    QString certificadosSmtp;
    // The largest file an attachment may hold, in bytes.
    qint64 maximoAnexo = 8 * 1024 * 1024;

    // Nothing (after printing the reason or the help) when the program
    // should end; `codigoSaida` then holds its exit code.
    static std::optional<OpcoesServidor> ler(const QStringList &argumentos, int *codigoSaida);
};
