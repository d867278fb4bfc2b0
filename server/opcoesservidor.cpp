#include "opcoesservidor.h"

#include <QCommandLineParser>
#include <QTextStream>

std::optional<OpcoesServidor> OpcoesServidor::ler(const QStringList &argumentos, int *codigoSaida)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Servidor de aplicação local do Orvik (HTTP/REST)."));
    parser.addHelpOption();
    const QCommandLineOption porta(QStringLiteral("port"), QStringLiteral("Porta HTTP (0 escolhe uma livre)."),
                                   QStringLiteral("N"), QStringLiteral("8080"));
    const QCommandLineOption host(QStringLiteral("host"), QStringLiteral("Endereço de escuta."), QStringLiteral("HOST"),
                                  QStringLiteral("127.0.0.1"));
    const QCommandLineOption banco(QStringLiteral("database"),
                                   QStringLiteral("Arquivo SQLite ou postgresql://usuario:senha@host:porta/banco."),
                                   QStringLiteral("DESTINO"), QStringLiteral("orvik.sqlite"));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Cria os dados de demonstração."));
    const QCommandLineOption senhaMaster(QStringLiteral("master-password-file"),
                                         QStringLiteral("Arquivo com a senha inicial do usuário Master."),
                                         QStringLiteral("ARQUIVO"));
    const QCommandLineOption senhaDemo(QStringLiteral("demo-password-file"),
                                       QStringLiteral("Arquivo com a senha do usuário demo."), QStringLiteral("ARQUIVO"));
    const QCommandLineOption instalador(QStringLiteral("installer"),
                                        QStringLiteral("Instalador oferecido aos clientes (assinatura em ARQUIVO.sig)."),
                                        QStringLiteral("ARQUIVO"));
    const QCommandLineOption versao(QStringLiteral("db-version"), QStringLiteral("Versão do banco de dados informada."),
                                    QStringLiteral("N"), QStringLiteral("3424"));
    parser.addOptions({porta, host, banco, demo, senhaMaster, senhaDemo, instalador, versao});

    QTextStream erro(stderr);
    if (!parser.parse(argumentos)) {
        erro << parser.errorText() << '\n';
        *codigoSaida = 2;
        return std::nullopt;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        *codigoSaida = 0;
        return std::nullopt;
    }
    OpcoesServidor o;
    bool portaOk = false;
    bool versaoOk = false;
    o.porta = parser.value(porta).toInt(&portaOk);
    o.versaoBanco = parser.value(versao).toInt(&versaoOk);
    if (!portaOk || o.porta < 0 || o.porta > 65535 || !versaoOk) {
        erro << "Valor inválido para --port ou --db-version.\n";
        *codigoSaida = 2;
        return std::nullopt;
    }
    o.host = parser.value(host);
    o.banco = parser.value(banco);
    o.demo = parser.isSet(demo);
    o.arquivoSenhaMaster = parser.value(senhaMaster);
    o.arquivoSenhaDemo = parser.value(senhaDemo);
    o.instalador = parser.value(instalador);
    return o;
}
