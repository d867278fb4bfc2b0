// Measures the stand-in server on loopback, in one run:
//  1. GetDados of every row of a 100,000-row, 20-column table against the
//     sqlite3 command-line tool's -json output of the same rows (target: no
//     more than 2x);
//  2. requests per second of small GetDados calls from 16 concurrent clients.
// Loops are bounded in count and time; nothing leaves 127.0.0.1.

#include "servidorteste.h"

#include "parametrosjson.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int Linhas = 100000;
constexpr int Repeticoes = 3;
constexpr int Clientes = 16;
constexpr int SegundosCarga = 5;
constexpr int MaximoPorCliente = 200000;

const char *const colunas =
    "CHAVE, TDESCRICAO, NTIPOPESSOA, NSEXO, TCPF_CNPJ, TRG_IE, DDATANASCIMENTO, LBLOQUEADO, TEMAIL, TTELEFONE, "
    "TNUMERO_PIS, TNUMERO_CTPS, TSERIE_CTPS, DDATA_ADMISSAO_FUNCIONARIO, NCHCARGO_FUNCIONARIO, "
    "NCHCOND_PAG_PADRAO_PAGAR, NCHCOND_PAG_PADRAO_RECEBER, TSITE, TNOMEFANTASIA, NTIPOENTIDADE_CADASTRO";

bool preencher(const QString &arquivo)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("carga"));
    db.setDatabaseName(arquivo);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    if (!db.open())
        return false;
    db.transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO TENTIDADES (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1String(colunas)));
    const QDate base(1970, 1, 1);
    for (int i = 1; i <= Linhas; ++i) {
        const QString n = QString::number(i);
        const QVariantList valores{
            i + 1000, QStringLiteral("Pessoa de teste número %1 da Silva").arg(i), i % 2, i % 2,
            QStringLiteral("%1.%2.%3-00").arg(i % 1000, 3, 10, QChar(u'0')).arg(i % 997, 3, 10, QChar(u'0')).arg(i % 991, 3, 10, QChar(u'0')),
            QStringLiteral("MG-%1").arg(n), base.addDays(i % 15000).toString(Qt::ISODate), i % 2,
            QStringLiteral("pessoa%1@exemplo.com.br").arg(n), QStringLiteral("(19) 9%1").arg(i, 8, 10, QChar(u'0')),
            QStringLiteral("PIS%1").arg(n), QStringLiteral("CTPS%1").arg(n), QStringLiteral("%1").arg(i % 100),
            base.addDays(10000 + i % 5000).toString(Qt::ISODate), i % 50, i % 7, i % 9,
            QStringLiteral("https://exemplo.com.br/%1").arg(n), QStringLiteral("Fantasia \"%1\"").arg(n), i % 7};
        for (int c = 0; c < valores.size(); ++c)
            q.bindValue(c, valores[c]);
        if (!q.exec()) {
            std::fprintf(stderr, "falha ao preencher: %s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    return db.commit();
}

QString alvoGetDados(const QString &consulta, const QList<ValorTipado> &parametros)
{
    return QStringLiteral("/orvik/rest/TServerMethods/GetDados/%1/%2/False/0/False")
        .arg(consulta, QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(ParametrosJson::escrever(parametros)))));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("bench.sqlite"));
    ServidorTeste::Opcoes opcoes;
    opcoes.banco = arquivo;
    ServidorTeste servidor(opcoes);
    if (!servidor.iniciado()) {
        std::fprintf(stderr, "%s\n", qPrintable(servidor.erro()));
        return 1;
    }
    QElapsedTimer relogio;
    relogio.start();
    if (!preencher(arquivo))
        return 1;
    std::printf("tabela TENTIDADES: %d linhas x 20 colunas preenchidas em %lld ms\n", Linhas,
                static_cast<long long>(relogio.elapsed()));

    // 1. All rows: GetDados against sqlite3 -json.
    httplib::Client cliente(servidor.host().toStdString(), servidor.porta());
    cliente.set_basic_auth(servidor.usuario().toStdString(), servidor.senha().toStdString());
    cliente.set_url_encode(false);
    cliente.set_read_timeout(300, 0);
    const std::string alvo = alvoGetDados(QStringLiteral("TBD_CadastroEntidade.SQLListaEntidades"), {}).toStdString();
    qint64 melhorServidor = -1;
    size_t bytesServidor = 0;
    for (int i = 0; i < Repeticoes; ++i) {
        relogio.restart();
        const auto r = cliente.Get(alvo);
        const qint64 ms = relogio.elapsed();
        if (!r || r->status != 200) {
            std::fprintf(stderr, "GetDados falhou\n");
            return 1;
        }
        bytesServidor = r->body.size();
        melhorServidor = melhorServidor < 0 ? ms : std::min(melhorServidor, ms);
    }
    qint64 melhorSqlite = -1;
    QByteArray saidaSqlite;
    for (int i = 0; i < Repeticoes; ++i) {
        QProcess sqlite;
        relogio.restart();
        sqlite.start(QStringLiteral("sqlite3"),
                     {QStringLiteral("-json"), arquivo,
                      QStringLiteral("SELECT %1 FROM TENTIDADES ORDER BY CHAVE").arg(QLatin1String(colunas))});
        if (!sqlite.waitForStarted(10000)) {
            std::fprintf(stderr, "sqlite3 não encontrado (apt-get install sqlite3)\n");
            return 1;
        }
        while (sqlite.state() != QProcess::NotRunning) {
            sqlite.waitForReadyRead(100);
            saidaSqlite = sqlite.readAllStandardOutput();
        }
        const qint64 ms = relogio.elapsed();
        melhorSqlite = melhorSqlite < 0 ? ms : std::min(melhorSqlite, ms);
    }
    const double razao = melhorSqlite > 0 ? double(melhorServidor) / double(melhorSqlite) : 0;
    std::printf("GetDados, %d linhas x 20 colunas: %lld ms (%zu bytes)\n", Linhas,
                static_cast<long long>(melhorServidor), bytesServidor);
    std::printf("sqlite3 -json, as mesmas linhas:   %lld ms\n", static_cast<long long>(melhorSqlite));
    std::printf("razão: %.2fx (meta: até 2x) %s\n", razao, razao <= 2.0 ? "OK" : "ACIMA DA META");

    // 2. Small GetDados calls from 16 concurrent clients.
    std::atomic<long long> total{0};
    std::atomic<long long> falhas{0};
    std::vector<std::thread> threads;
    relogio.restart();
    for (int t = 0; t < Clientes; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client c(servidor.host().toStdString(), servidor.porta());
            c.set_basic_auth(servidor.usuario().toStdString(), servidor.senha().toStdString());
            c.set_url_encode(false);
            c.set_keep_alive(true);
            c.set_tcp_nodelay(true);
            QElapsedTimer prazo;
            prazo.start();
            for (int i = 0; i < MaximoPorCliente && prazo.elapsed() < SegundosCarga * 1000; ++i) {
                const qint64 chave = 1001 + (t * 7919 + i) % Linhas;
                const auto r = c.Get(alvoGetDados(QStringLiteral("TBD_CadastroEntidade.SQLCadastro"),
                                                  {{QStringLiteral("CHAVE"), tdpInteger, 0, chave}})
                                         .toStdString());
                if (r && r->status == 200)
                    ++total;
                else
                    ++falhas;
            }
        });
    }
    for (auto &t : threads)
        t.join();
    const double segundos = relogio.elapsed() / 1000.0;
    std::printf("GetDados pequeno, %d clientes simultâneos: %.0f requisições/s (%lld em %.1f s, %lld falhas)\n",
                Clientes, total / segundos, total.load(), segundos, falhas.load());
    return 0;
}
