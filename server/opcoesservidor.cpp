#include "opcoesservidor.h"

#include "segredos.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <limits>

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
    const LimitesServidor padrao;
    const QCommandLineOption corpo(QStringLiteral("max-body"), QStringLiteral("Tamanho máximo do corpo de uma requisição, em bytes."),
                                   QStringLiteral("N"), QString::number(padrao.corpo));
    const QCommandLineOption url(QStringLiteral("max-url"),
                                 QStringLiteral("Tamanho máximo do endereço de uma requisição (até 8192)."),
                                 QStringLiteral("N"), QString::number(padrao.url));
    const QCommandLineOption segmento(QStringLiteral("max-segment"),
                                      QStringLiteral("Tamanho máximo de cada segmento do endereço."), QStringLiteral("N"),
                                      QString::number(padrao.segmento));
    const QCommandLineOption cabecalhos(QStringLiteral("max-headers"),
                                        QStringLiteral("Tamanho máximo somado dos cabeçalhos, em bytes."),
                                        QStringLiteral("N"), QString::number(padrao.cabecalhos));
    const QCommandLineOption profundidade(QStringLiteral("max-json-depth"),
                                          QStringLiteral("Aninhamento máximo de um JSON recebido."), QStringLiteral("N"),
                                          QString::number(padrao.profundidadeJson));
    const QCommandLineOption espera(QStringLiteral("timeout"),
                                    QStringLiteral("Segundos que o servidor espera por um cliente parado."),
                                    QStringLiteral("N"), QString::number(padrao.tempoEspera));
    const QCommandLineOption prazoCabecalho(
        QStringLiteral("header-timeout"),
        QStringLiteral("Segundos para receber o cabeçalho inteiro de uma requisição, contados do primeiro byte."),
        QStringLiteral("N"), QString::number(padrao.prazoCabecalho));
    const QCommandLineOption esperaOciosa(
        QStringLiteral("keep-alive-timeout"),
        QStringLiteral("Segundos que uma conexão sem requisição em andamento fica aberta."), QStringLiteral("N"),
        QString::number(padrao.esperaOciosa));
    const QCommandLineOption conexoesPorEndereco(
        QStringLiteral("max-connections-per-address"),
        QStringLiteral("Conexões abertas ao mesmo tempo a partir de um mesmo endereço (as demais são recusadas)."),
        QStringLiteral("N"), QString::number(padrao.conexoesPorEndereco));
    const OpcoesServidor padraoScripts;
    const QCommandLineOption linhasScripts(
        QStringLiteral("script-max-rows"),
        QStringLiteral("Linhas que um script salvo ou a consulta SQL podem devolver (as demais são cortadas)."),
        QStringLiteral("N"), QString::number(padraoScripts.linhasScripts));
    const QCommandLineOption bytesScripts(
        QStringLiteral("script-max-bytes"),
        QStringLiteral("Bytes que a resposta de um script salvo ou da consulta SQL pode ter (as linhas seguintes são "
                       "cortadas)."),
        QStringLiteral("N"), QString::number(padraoScripts.bytesScripts));
    const QCommandLineOption segundosScripts(
        QStringLiteral("script-timeout"),
        QStringLiteral("Segundos que um script salvo ou a consulta SQL podem executar."), QStringLiteral("N"),
        QString::number(padraoScripts.segundosScripts));
    const QCommandLineOption leitorScripts(
        QStringLiteral("scripts-database"),
        QStringLiteral("PostgreSQL: postgresql://usuario:senha@host:porta/banco do usuário somente leitura que executa "
                       "os scripts salvos e a consulta SQL."),
        QStringLiteral("DESTINO"));
    const QCommandLineOption chave(
        QStringLiteral("secrets-key"),
        QStringLiteral("Arquivo da chave que protege as senhas de certificados e de contas de e-mail (criado na primeira "
                       "execução; padrão: o arquivo do banco SQLite seguido de .chave; obrigatório com PostgreSQL)."),
        QStringLiteral("ARQUIVO"));
    const QCommandLineOption certificadosSmtp(
        QStringLiteral("smtp-ca"),
        QStringLiteral("Certificados (PEM) aceitos para os servidores SMTP das contas de e-mail, além dos do sistema."),
        QStringLiteral("ARQUIVO"));
    const QCommandLineOption anexo(QStringLiteral("max-anexo"),
                                   QStringLiteral("Tamanho máximo do arquivo de um anexo, em bytes."), QStringLiteral("N"),
                                   QString::number(padraoScripts.maximoAnexo));
    parser.addOptions({porta, host, banco, demo, senhaMaster, senhaDemo, instalador, versao, corpo, url, segmento,
                       cabecalhos, profundidade, espera, prazoCabecalho, esperaOciosa, conexoesPorEndereco,
                       linhasScripts, bytesScripts, segundosScripts, leitorScripts, chave, certificadosSmtp, anexo});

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
    struct Limite
    {
        const QCommandLineOption &opcao;
        qint64 maximo;
        qint64 valor = 0;
    };
    Limite limites[] = {{corpo, qint64(1) << 40},
                        {url, 8192},
                        {segmento, 8192},
                        {cabecalhos, 1 << 20},
                        {profundidade, 1000},
                        {espera, 3600},
                        {prazoCabecalho, 3600},
                        {esperaOciosa, 3600},
                        {conexoesPorEndereco, 100000},
                        {linhasScripts, 10000000},
                        {bytesScripts, qint64(1) << 40},
                        {segundosScripts, 3600},
                        {anexo, std::numeric_limits<qint32>::max()}};
    for (Limite &l : limites) {
        bool ok = false;
        l.valor = parser.value(l.opcao).toLongLong(&ok);
        if (!ok || l.valor < 1 || l.valor > l.maximo) {
            erro << "Valor inválido para --" << l.opcao.names().constFirst() << " (de 1 a " << l.maximo << ").\n";
            *codigoSaida = 2;
            return std::nullopt;
        }
    }
    o.limites = {limites[0].valor,      int(limites[1].valor), int(limites[2].valor), int(limites[3].valor),
                 int(limites[4].valor), int(limites[5].valor), int(limites[6].valor), int(limites[7].valor),
                 int(limites[8].valor)};
    o.linhasScripts = int(limites[9].valor);
    o.bytesScripts = limites[10].valor;
    o.segundosScripts = int(limites[11].valor);
    o.maximoAnexo = limites[12].valor;
    o.leitorScripts = parser.value(leitorScripts);
    o.host = parser.value(host);
    o.banco = parser.value(banco);
    o.demo = parser.isSet(demo);
    o.arquivoSenhaMaster = parser.value(senhaMaster);
    o.arquivoSenhaDemo = parser.value(senhaDemo);
    o.instalador = parser.value(instalador);
    o.arquivoChave = parser.isSet(chave) ? parser.value(chave) : Segredos::arquivoPadrao(o.banco);
    if (o.arquivoChave.isEmpty()) {
        erro << "Com PostgreSQL, informe o arquivo da chave dos segredos com --secrets-key ARQUIVO.\n";
        *codigoSaida = 2;
        return std::nullopt;
    }
    o.certificadosSmtp = parser.value(certificadosSmtp);
    return o;
}
