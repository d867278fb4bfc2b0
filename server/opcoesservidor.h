#pragma once

#include <QString>
#include <QStringList>

#include <optional>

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

    // Nothing (after printing the reason or the help) when the program
    // should end; `codigoSaida` then holds its exit code.
    static std::optional<OpcoesServidor> ler(const QStringList &argumentos, int *codigoSaida);
};
