// Measures the stand-in server on loopback, in one run:
//  1. GetDados of every row of a 100,000-row, 20-column table, the whole
//     request from the client's side, against the sqlite3 command-line tool's
//     -json output of the same SELECT (target: no more than 1.2 times). Both
//     answers go to a file that is then read back into memory, and the two
//     are timed in alternating rounds; the medians are compared.
//  2. Small GetDados calls (one row) from 16 concurrent clients on kept-alive
//     connections, as the demo salesperson (so that every call checks a
//     permission of the user's group): requests per second (target: at least
//     12,000), errors and the 99th percentile of the latency; then the same
//     load on a method that reads no table, for the HTTP side alone.
//  3. With --postgres URL (or ORVIK_BENCH_POSTGRES_URL): step 1 on that
//     database against psql writing one JSON object per row to a file. The
//     database is emptied first: give one meant for tests.
//  4. Slow and idle peers: 200 connections that send nothing and 40 that
//     send their request head one byte every 7 s, from other addresses
//     (each under the server's cap per address) and opened again as soon as
//     the server closes one, as an attacker would; meanwhile a small
//     GetDados every 100 ms on a new connection. Its worst latency (target:
//     at most 1 s), against the same requests without those peers.
//
//   bench_servidor [--quick] [--postgres postgresql://user:pass@host:port/db]
//                  [--fase grande|pequeno|lentos]
//
// --fase runs one step only, for a profiler (perf record -g bench_servidor).
//
// Exits non-zero only when something fails, never because of a ratio.

#include "conexaobanco.h"
#include "conexaocrua.h"
#include "medicao.h"
#include "servidorteste.h"

#include "parametrosjson.h"

#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUrl>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int Linhas = 100000;
constexpr int Clientes = 16;

const char *const colunas =
    "CHAVE, TDESCRICAO, NTIPOPESSOA, NSEXO, TCPF_CNPJ, TRG_IE, DDATANASCIMENTO, LBLOQUEADO, TEMAIL, TTELEFONE, "
    "TNUMERO_PIS, TNUMERO_CTPS, TSERIE_CTPS, DDATA_ADMISSAO_FUNCIONARIO, NCHCARGO_FUNCIONARIO, "
    "NCHCOND_PAG_PADRAO_PAGAR, NCHCOND_PAG_PADRAO_RECEBER, TSITE, TNOMEFANTASIA, NTIPOENTIDADE_CADASTRO";

// The SELECT of TBD_CadastroEntidade.SQLListaEntidades, for the floors.
QString selecao()
{
    return QStringLiteral("SELECT %1 FROM TENTIDADES ORDER BY CHAVE").arg(QLatin1String(colunas));
}

QSqlDatabase abrirBanco(const QString &destino)
{
    QSqlDatabase db = AdicionarConexaoBanco(destino, QStringLiteral("carga"));
    db.open();
    return db;
}

// Rows go in 100 to a statement: one at a time, PostgreSQL would take
// longer than the whole --quick run.
constexpr int LinhasPorComando = 100;
static_assert(Linhas % LinhasPorComando == 0);

QVariantList valoresDaLinha(int i)
{
    static const QDate base(1970, 1, 1);
    const QString n = QString::number(i);
    return {i + 1000, QStringLiteral("Pessoa de teste número %1 da Silva").arg(i), i % 2, i % 2,
            QStringLiteral("%1.%2.%3-00").arg(i % 1000, 3, 10, QChar(u'0')).arg(i % 997, 3, 10, QChar(u'0')).arg(i % 991, 3, 10, QChar(u'0')),
            QStringLiteral("MG-%1").arg(n), base.addDays(i % 15000).toString(Qt::ISODate), i % 2,
            QStringLiteral("pessoa%1@exemplo.com.br").arg(n), QStringLiteral("(19) 9%1").arg(i, 8, 10, QChar(u'0')),
            QStringLiteral("PIS%1").arg(n), QStringLiteral("CTPS%1").arg(n), QStringLiteral("%1").arg(i % 100),
            base.addDays(10000 + i % 5000).toString(Qt::ISODate), i % 50, i % 7, i % 9,
            QStringLiteral("https://exemplo.com.br/%1").arg(n), QStringLiteral("Fantasia \"%1\"").arg(n), i % 7};
}

bool preencher(const QString &destino)
{
    bool ok = false;
    {
        QSqlDatabase db = abrirBanco(destino);
        if (!db.isOpen()) {
            std::fprintf(stderr, "banco: %s\n", qPrintable(db.lastError().text()));
        } else {
            db.transaction();
            QSqlQuery q(db);
            const QString linha = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            QStringList linhas;
            for (int i = 0; i < LinhasPorComando; ++i)
                linhas.append(linha);
            q.prepare(QStringLiteral("INSERT INTO TENTIDADES (%1) VALUES %2").arg(QLatin1String(colunas), linhas.join(u',')));
            ok = true;
            for (int primeira = 1; ok && primeira <= Linhas; primeira += LinhasPorComando) {
                int posicao = 0;
                for (int i = primeira; i < primeira + LinhasPorComando; ++i) {
                    for (const QVariant &v : valoresDaLinha(i))
                        q.bindValue(posicao++, v);
                }
                if (!q.exec()) {
                    std::fprintf(stderr, "falha ao preencher: %s\n", qPrintable(q.lastError().text()));
                    ok = false;
                }
            }
            ok = ok && db.commit();
            // Planner statistics, as a database in use would have them.
            if (ok && DestinoPostgres(destino))
                q.exec(QStringLiteral("ANALYZE TENTIDADES"));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("carga"));
    return ok;
}

std::string alvoGetDados(const QString &consulta, const QList<ValorTipado> &parametros)
{
    return QStringLiteral("/orvik/rest/TServerMethods/GetDados/%1/%2/False/0/False")
        .arg(consulta, QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(ParametrosJson::escrever(parametros)))))
        .toStdString();
}

// The drain both sides share: what was written to the file, read back.
qint64 lerArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return -1;
    return arquivo.readAll().size();
}

// The whole large request: the answer written to a file as it arrives, then
// read back. Milliseconds, or -1 on failure.
double pedirGrande(const ServidorTeste &servidor, const std::string &alvo, const QString &caminho, qint64 *bytes)
{
    QElapsedTimer relogio;
    relogio.start();
    std::FILE *saida = std::fopen(caminho.toLocal8Bit().constData(), "wb");
    if (!saida)
        return -1;
    httplib::Client cliente(servidor.host().toStdString(), servidor.porta());
    cliente.set_basic_auth(servidor.usuario().toStdString(), servidor.senha().toStdString());
    cliente.set_url_encode(false);
    cliente.set_read_timeout(300, 0);
    const auto r = cliente.Get(alvo, [&](const char *dados, size_t tamanho) {
        return std::fwrite(dados, 1, tamanho, saida) == tamanho;
    });
    std::fclose(saida);
    if (!r || r->status != 200)
        return -1;
    *bytes = lerArquivo(caminho);
    return *bytes < 0 ? -1 : relogio.nsecsElapsed() / 1e6;
}

// The floor: a command-line client writing the same rows to a file, then the
// file read back. Milliseconds, or -1 on failure.
double pedirPiso(const QString &programa, const QStringList &argumentos, const QString &caminho, qint64 *bytes)
{
    QElapsedTimer relogio;
    relogio.start();
    QProcess processo;
    processo.setStandardOutputFile(caminho);
    processo.start(programa, argumentos);
    if (!processo.waitForFinished(300000) || processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0) {
        std::fprintf(stderr, "%s falhou: %s %s\n", qPrintable(programa), qPrintable(processo.errorString()),
                     processo.readAllStandardError().constData());
        return -1;
    }
    *bytes = lerArquivo(caminho);
    return *bytes < 0 ? -1 : relogio.nsecsElapsed() / 1e6;
}

// Step 1 (and 3): alternating rounds of the server and the floor.
bool compararGrande(const ServidorTeste &servidor, const QString &banco, const QString &pasta, int rodadas)
{
    const bool postgres = DestinoPostgres(banco);
    const std::string alvo = alvoGetDados(QStringLiteral("TBD_CadastroEntidade.SQLListaEntidades"), {});
    const QString arquivoServidor = pasta + QStringLiteral("/servidor.json");
    const QString arquivoPiso = pasta + QStringLiteral("/piso.json");
    const QString programa = postgres ? QStringLiteral("psql") : QStringLiteral("sqlite3");
    const QStringList argumentos =
        postgres ? QStringList{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-A"), QStringLiteral("-t"),
                               QStringLiteral("-c"), QStringLiteral("SELECT row_to_json(q) FROM (%1) q").arg(selecao()), banco}
                 : QStringList{QStringLiteral("-json"), banco, selecao()};
    std::vector<double> tempoServidor, tempoPiso;
    qint64 bytesServidor = 0, bytesPiso = 0;
    for (int i = 0; i < rodadas + 1; ++i) {
        // The first round of each only warms the caches.
        const bool servidorPrimeiro = i % 2 == 0;
        double s = -1, p = -1;
        if (servidorPrimeiro)
            s = pedirGrande(servidor, alvo, arquivoServidor, &bytesServidor);
        p = pedirPiso(programa, argumentos, arquivoPiso, &bytesPiso);
        if (!servidorPrimeiro)
            s = pedirGrande(servidor, alvo, arquivoServidor, &bytesServidor);
        if (s < 0 || p < 0) {
            std::fprintf(stderr, "GetDados grande falhou\n");
            return false;
        }
        if (i > 0) {
            tempoServidor.push_back(s);
            tempoPiso.push_back(p);
        }
    }
    const double s = Medicao::mediana(tempoServidor), p = Medicao::mediana(tempoPiso);
    const char *nome = postgres ? "PostgreSQL" : "SQLite";
    std::printf("GetDados, %d linhas x 20 colunas (%s): %.1f ms (%lld bytes), mediana de %d rodadas\n", Linhas, nome, s,
                static_cast<long long>(bytesServidor), rodadas);
    std::printf("%s, as mesmas linhas num arquivo: %.1f ms (%lld bytes)\n",
                postgres ? "psql row_to_json" : "sqlite3 -json", p, static_cast<long long>(bytesPiso));
    if (postgres)
        std::printf("razão GetDados/psql (PostgreSQL): %.2f (meta: informada)\n", s / p);
    else
        std::printf("razão GetDados/sqlite3 (SQLite): %.2f (meta <= 1,2)\n", s / p);
    return true;
}

struct ResultadoCarga
{
    double porSegundo = 0;
    long long total = 0;
    long long falhas = 0;
    double p50 = 0;
    double p99 = 0;
};

// Step 2: one window of small calls from every client at once.
ResultadoCarga carga(const ServidorTeste &servidor, const std::vector<std::string> &alvos, int milissegundos)
{
    std::atomic<long long> falhas{0};
    std::atomic<int> prontos{0};
    std::atomic<bool> largar{false};
    std::vector<std::vector<int>> latencias(Clientes);
    std::vector<std::thread> threads;
    QElapsedTimer relogio;
    for (int t = 0; t < Clientes; ++t) {
        threads.emplace_back([&, t] {
            httplib::Client c(servidor.host().toStdString(), servidor.porta());
            c.set_basic_auth(servidor.usuarioDemo().toStdString(), servidor.senhaDemo().toStdString());
            c.set_url_encode(false);
            c.set_keep_alive(true);
            c.set_tcp_nodelay(true);
            // Connected and authenticated before the window opens.
            for (int i = 0; i < 5; ++i)
                c.Get(alvos[size_t(t * 5 + i) % alvos.size()]);
            ++prontos;
            while (!largar.load())
                std::this_thread::yield();
            std::vector<int> &minhas = latencias[size_t(t)];
            minhas.reserve(200000);
            QElapsedTimer prazo;
            prazo.start();
            for (size_t i = size_t(t) * 7919; prazo.elapsed() < milissegundos; ++i) {
                const qint64 inicio = prazo.nsecsElapsed();
                const auto r = c.Get(alvos[i % alvos.size()]);
                if (r && r->status == 200)
                    minhas.push_back(int((prazo.nsecsElapsed() - inicio) / 1000));
                else
                    ++falhas;
            }
        });
    }
    while (prontos.load() < Clientes)
        std::this_thread::yield();
    relogio.start();
    largar = true;
    for (auto &t : threads)
        t.join();
    const double segundos = relogio.nsecsElapsed() / 1e9;
    std::vector<int> todas;
    for (const auto &l : latencias)
        todas.insert(todas.end(), l.begin(), l.end());
    ResultadoCarga r;
    r.total = qint64(todas.size());
    r.falhas = falhas.load();
    r.porSegundo = r.total / segundos;
    if (!todas.empty()) {
        std::sort(todas.begin(), todas.end());
        r.p50 = todas[todas.size() / 2] / 1000.0;
        r.p99 = todas[std::min(todas.size() - 1, todas.size() * 99 / 100)] / 1000.0;
    }
    return r;
}

bool medirPequenos(const ServidorTeste &servidor, int janelas, int milissegundos)
{
    std::vector<std::string> alvos;
    for (int i = 0; i < 1000; ++i) {
        const qint64 chave = 1001 + (qint64(i) * 7919) % Linhas;
        alvos.push_back(alvoGetDados(QStringLiteral("TBD_CadastroEntidade.SQLCadastro"),
                                     {{QStringLiteral("CHAVE"), tdpInteger, 0, chave}}));
    }
    std::vector<ResultadoCarga> resultados;
    for (int j = 0; j < janelas; ++j)
        resultados.push_back(carga(servidor, alvos, milissegundos));
    std::sort(resultados.begin(), resultados.end(),
              [](const ResultadoCarga &a, const ResultadoCarga &b) { return a.porSegundo < b.porSegundo; });
    const ResultadoCarga &m = resultados[resultados.size() / 2];
    long long falhas = 0;
    for (const auto &r : resultados)
        falhas += r.falhas;
    std::printf("GetDados pequeno, %d clientes com keep-alive (usuário demo): %.0f requisições/s (meta >= 12000), p50 %.2f ms, "
                "p99 %.2f ms, %lld falhas (mediana de %d janelas de %.1f s)\n",
                Clientes, m.porSegundo, m.p50, m.p99, falhas, janelas, milissegundos / 1000.0);
    // The same load on a method that reads no table: what the HTTP side and
    // the credentials cost by themselves.
    const ResultadoCarga transporte = carga(servidor, {"/orvik/rest/TServerMethods/VersaoBancoDados"}, milissegundos);
    std::printf("VersaoBancoDados (só transporte e credenciais), %d clientes com keep-alive: %.0f requisições/s, p50 %.2f ms, "
                "p99 %.2f ms, %lld falhas\n",
                Clientes, transporte.porSegundo, transporte.p50, transporte.p99, transporte.falhas);
    return falhas == 0 && transporte.falhas == 0;
}

// Step 4: the hostile connections, kept open until `parar`.
void manterHostis(int porta, const std::atomic<bool> &parar, std::atomic<long long> &reabertas)
{
    const char *const origensOciosas[] = {"127.0.0.10", "127.0.0.11", "127.0.0.12", "127.0.0.13", "127.0.0.14"};
    const char *const origemLentas = "127.0.0.15";
    const QByteArray cabecalho = "GET /orvik/rest/TServerMethods/VersaoBancoDados HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    std::vector<ConexaoCrua> ociosas;
    for (int i = 0; i < 200; ++i)
        ociosas.emplace_back(origensOciosas[i % 5], porta);
    std::vector<ConexaoCrua> lentas;
    std::vector<qsizetype> enviados(40, 0);
    std::vector<QDeadlineTimer> proximo;
    for (int i = 0; i < 40; ++i) {
        lentas.emplace_back(origemLentas, porta);
        // Staggered, so that some byte arrives at every moment.
        proximo.emplace_back(7000 * i / 40);
    }
    while (!parar.load()) {
        for (size_t i = 0; i < ociosas.size(); ++i) {
            if (ociosas[i].fechadaPeloServidor()) {
                ociosas[i] = ConexaoCrua(origensOciosas[i % 5], porta);
                ++reabertas;
            }
        }
        for (size_t i = 0; i < lentas.size(); ++i) {
            if (lentas[i].fechadaPeloServidor()) {
                lentas[i] = ConexaoCrua(origemLentas, porta);
                enviados[i] = 0;
                ++reabertas;
            }
            if (proximo[i].hasExpired() && enviados[i] < cabecalho.size()) {
                lentas[i].enviar(cabecalho.mid(enviados[i]++, 1));
                proximo[i] = QDeadlineTimer(7000);
            }
        }
        ConexaoCrua::receberTodas(ociosas, 50);
        ConexaoCrua::receberTodas(lentas, 50);
    }
}

// A small GetDados on a new connection every 100 ms for `milissegundos`:
// the latency of each, in milliseconds (-1 for a failure).
std::vector<double> latenciasNovasConexoes(const ServidorTeste &servidor, const std::string &alvo, int milissegundos)
{
    std::vector<double> latencias;
    QElapsedTimer janela;
    janela.start();
    while (janela.elapsed() < milissegundos) {
        const QDeadlineTimer intervalo(100);
        QElapsedTimer relogio;
        relogio.start();
        httplib::Client c(servidor.host().toStdString(), servidor.porta());
        c.set_basic_auth(servidor.usuarioDemo().toStdString(), servidor.senhaDemo().toStdString());
        c.set_url_encode(false);
        c.set_read_timeout(30, 0);
        const auto r = c.Get(alvo);
        latencias.push_back(r && r->status == 200 ? relogio.nsecsElapsed() / 1e6 : -1);
        std::this_thread::sleep_for(std::chrono::milliseconds(intervalo.remainingTime()));
    }
    return latencias;
}

bool medirLentos(const ServidorTeste &servidor, bool rapido)
{
    const std::string alvo = alvoGetDados(QStringLiteral("TBD_CadastroEntidade.SQLCadastro"),
                                          {{QStringLiteral("CHAVE"), tdpInteger, 0, qlonglong(1001)}});
    const int milissegundos = rapido ? 12000 : 30000;
    const std::vector<double> piso = latenciasNovasConexoes(servidor, alvo, 3000);
    std::atomic<bool> parar{false};
    std::atomic<long long> reabertas{0};
    std::thread hostis(manterHostis, servidor.porta(), std::cref(parar), std::ref(reabertas));
    const std::vector<double> medidas = latenciasNovasConexoes(servidor, alvo, milissegundos);
    parar = true;
    hostis.join();
    const auto falhas = std::count(medidas.cbegin(), medidas.cend(), -1.0) + std::count(piso.cbegin(), piso.cend(), -1.0);
    std::vector<double> ordenadas = medidas;
    std::sort(ordenadas.begin(), ordenadas.end());
    const double pior = ordenadas.empty() ? 0 : ordenadas.back();
    const double p99 = ordenadas.empty() ? 0 : ordenadas[std::min(ordenadas.size() - 1, ordenadas.size() * 99 / 100)];
    std::printf("GetDados pequeno em conexão nova com 200 conexões ociosas e 40 lentas abertas: pior %.1f ms (meta <= 1000 ms), "
                "p99 %.1f ms, mediana %.1f ms; sem elas: pior %.1f ms, mediana %.1f ms; %lld conexões hostis reabertas "
                "depois que o servidor as fechou; %lld falhas (%zu requisições em %.0f s)\n",
                pior, p99, Medicao::mediana(medidas), *std::max_element(piso.cbegin(), piso.cend()), Medicao::mediana(piso),
                reabertas.load(), static_cast<long long>(falhas), medidas.size(), milissegundos / 1000.0);
    return falhas == 0;
}

bool medirBanco(const QString &banco, const QString &pasta, bool rapido, bool grande, bool pequenos, bool lentos)
{
    ServidorTeste::Opcoes opcoes;
    opcoes.banco = banco;
    opcoes.demo = true;
    ServidorTeste servidor(opcoes);
    if (!servidor.iniciado()) {
        std::fprintf(stderr, "%s\n", qPrintable(servidor.erro()));
        return false;
    }
    QElapsedTimer relogio;
    relogio.start();
    if (!preencher(banco))
        return false;
    std::printf("tabela TENTIDADES: %d linhas x 20 colunas preenchidas em %lld ms\n", Linhas,
                static_cast<long long>(relogio.elapsed()));
    if (grande && !compararGrande(servidor, banco, pasta, rapido ? 3 : 7))
        return false;
    if (pequenos && !medirPequenos(servidor, 3, rapido ? 2000 : 5000))
        return false;
    return !lentos || medirLentos(servidor, rapido);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool rapido = Medicao::rapido(argc, argv);
    QString postgres = Medicao::opcao(argc, argv, "--postgres");
    if (postgres.isEmpty())
        postgres = qEnvironmentVariable("ORVIK_BENCH_POSTGRES_URL");
    const QString fase = Medicao::opcao(argc, argv, "--fase");
    const bool grande = fase.isEmpty() || fase == u"grande";
    const bool pequenos = fase.isEmpty() || fase == u"pequeno";
    const bool lentos = fase.isEmpty() || fase == u"lentos";
    QTemporaryDir pasta;
    if (!medirBanco(pasta.filePath(QStringLiteral("bench.sqlite")), pasta.path(), rapido, grande, pequenos, lentos))
        return 1;
    if (!postgres.isEmpty() && grande && !medirBanco(postgres, pasta.path(), rapido, true, false, false))
        return 1;
    return 0;
}
