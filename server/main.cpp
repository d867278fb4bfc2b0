/*
 * Starts the server, serves until a signal stops it and then shuts down. The options, the schema
 * and the catalogue are checked before the database is set up; the services are configured next,
 * and the port is bound last, so no request meets a half-configured process. Each failure after
 * the options are read prints its reason and returns 1.
 */
#include "anexosservidor.h"
#include "autenticacao.h"
#include "bancodados.h"
#include "cargainicial.h"
#include "catalogo.h"
#include "emailservidor.h"
#include "instalador.h"
#include "metodosservidor.h"
#include "opcoesservidor.h"
#include "segredos.h"
#include "servidorhttp.h"
#include "sqlleitura.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

int main(int argc, char *argv[])
{
    // SIGTERM and SIGINT are taken by one thread that stops the server, so
    // that requests in progress finish and the database closes cleanly.
    sigset_t sinais;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    // Threads inherit the mask of their creator, so the signals are blocked before this function
    // starts any; a thread without the mask could take a SIGTERM and end the process at once.
    pthread_sigmask(SIG_BLOCK, &sinais, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("orvik-server"));
    QTextStream erro(stderr);

    int codigo = 0;
    const auto opcoes = OpcoesServidor::ler(QCoreApplication::arguments(), &codigo);
    if (!opcoes)
        return codigo;

    const QStringList falhasEsquema = Esquema::instancia().verificar();
    if (!falhasEsquema.isEmpty()) {
        erro << "Colunas fora das regras de prefixo: " << falhasEsquema.join(QStringLiteral(", ")) << '\n';
        return 1;
    }
    const QStringList falhasCatalogo = Catalogo::instancia().verificar();
    if (!falhasCatalogo.isEmpty()) {
        erro << "Catálogo inconsistente: " << falhasCatalogo.join(QStringLiteral("; ")) << '\n';
        return 1;
    }
    if (!Autenticacao::iniciar()) {
        erro << "Não foi possível iniciar a biblioteca de criptografia.\n";
        return 1;
    }

    // Declared at this level because MetodosServidor is given its address: it has to outlive the
    // serving below.
    Instalador instalador;
    try {
        Segredos::iniciar(opcoes->arquivoChave);
        BancoDados::configurar(opcoes->banco);
        BancoDados::instancia().criarEsquema();
        SqlLeitura::configurar({opcoes->linhasScripts, opcoes->bytesScripts, opcoes->segundosScripts, opcoes->banco,
                                opcoes->leitorScripts});
        SqlLeitura::concederLeitura();
        CargaInicial::executar(*opcoes);
        if (!opcoes->instalador.isEmpty())
            instalador.carregar(opcoes->instalador);
    } catch (const std::exception &e) {
        erro << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
    MetodosServidor::configurar(opcoes->versaoBanco, &instalador);
    EmailServidor::configurar(opcoes->certificadosSmtp);
    AnexosServidor::configurar(opcoes->maximoAnexo);

    ServidorHttp servidor(opcoes->limites);
    const int porta = servidor.vincular(opcoes->host, opcoes->porta);
    if (porta < 0) {
        erro << "Não foi possível escutar em " << opcoes->host << ':' << opcoes->porta << ".\n";
        return 1;
    }
    std::printf("orvik-server listening on %s:%d\n", opcoes->host.toUtf8().constData(), porta);
    // Output to a pipe is buffered, and without the flush a parent process waiting for this line
    // might not see it.
    std::fflush(stdout);

    std::thread vigia([&servidor, sinais] {
        int sinal = 0;
        sigwait(&sinais, &sinal);
        servidor.parar();
    });
    servidor.servir();
    // servir() also returns when listening fails; wake the watcher then.
    pthread_kill(vigia.native_handle(), SIGTERM);
    // The thread uses the server by reference, and destroying a std::thread that was not joined
    // would terminate the process.
    vigia.join();
    erro << "orvik-server encerrado.\n";
    return 0;
}
