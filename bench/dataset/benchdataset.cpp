// Opens a 100,000-row, 20-column dataset from the stand-in server on a
// loopback port against the floor: fetching the same answer and parsing it
// with QJsonDocument alone. Both run the same number of times, alternating;
// the medians are compared (target: no more than 1.1 times). Then the memory
// the open takes at its peak and keeps afterwards, against the answer's size
// (targets: no more than 2 and 1.3 times), counted on the C heap.
//
//   bench_dataset [--quick]
//
// Exits non-zero only when something fails, never because of a ratio.

#include "contagemmemoria.h"
#include "medicao.h"

#include "conexaocompartilhada.h"
#include "uorvikclientdataset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>

#include <cstdio>
#include <vector>

namespace {

// Rows to insert, and also the count main() expects back: a round whose RecordCount() differs ends
// the bench with an error.
constexpr int Linhas = 100000;
// The settings table of the employees' area has 20 columns and its query
// answers every row of a company.
const char *const Consulta = "TBD_ConfiguracoesFuncionarios.SQLCadastro";
const char *const Tabela = "TCONFIGURACOES_FUNCIONARIOS";

// The server as a child process that lives as long as the object. The constructor starts it and
// reads its port from what it prints; porta() is 0 when no port was read. The destructor ends the
// process.
class Servidor final
{
public:
    Servidor(const QString &banco, const QString &senha)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("ORVIK_MASTER_PASSWORD"), senha);
        m_processo.setProcessEnvironment(ambiente);
        m_processo.setStandardErrorFile(QProcess::nullDevice());
        // Port 0 lets the system pick a free port, so the real number is known only from the line
        // the server prints.
        m_processo.start(QStringLiteral(ORVIK_SERVIDOR),
                         {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                          QStringLiteral("0"), QStringLiteral("--database"), banco});
        QElapsedTimer espera;
        espera.start();
        QByteArray saida;
        while (espera.elapsed() < 30000 && m_processo.waitForReadyRead(1000)) {
            saida += m_processo.readAllStandardOutput();
            const qsizetype pos = saida.indexOf("listening on ");
            // Output arrives in pieces, so it is gathered in saida and the line is read only once
            // its newline is there; a piece ending in ":451" could otherwise be taken for port 451
            // while the rest of 45123 was on its way.
            if (pos >= 0 && saida.indexOf('\n', pos) > pos) {
                const QByteArray linha = saida.mid(pos, saida.indexOf('\n', pos) - pos);
                // The port is what follows the last colon: a line ending in ":45123" gives 45123.
                // Text that is no number gives 0, the same value as no line at all.
                m_porta = linha.mid(linha.lastIndexOf(':') + 1).trimmed().toInt();
                return;
            }
        }
    }
    ~Servidor()
    {
        // Asks the process to end and kills it if it is still there after ten seconds.
        m_processo.terminate();
        if (!m_processo.waitForFinished(10000))
            m_processo.kill();
    }
    int porta() const { return m_porta; }

private:
    QProcess m_processo;
    int m_porta = 0;
};

bool preencher(const QString &arquivo)
{
    bool ok = false;
    {
        // The handle and its query live in an inner block so that both are gone when
        // removeDatabase() runs below; Qt warns, and queries stop working, when a connection is
        // removed while in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("carga"));
        db.setDatabaseName(arquivo);
        if (!db.open())
            return false;
        QSqlQuery q(db);
        // One transaction for the whole load; without it SQLite would commit, and wait for the
        // disk, after each of the 100,000 inserts.
        db.transaction();
        q.exec(QStringLiteral("INSERT OR IGNORE INTO TEMPRESAS (CHAVE, TDESCRICAO) VALUES (1, 'Empresa de teste')"));
        // Twenty columns but nineteen markers: NCHEMPRESA is written as 1 in every row, the
        // company that main() later asks for in the EMPRESA parameter.
        q.prepare(QStringLiteral(
            "INSERT INTO %1 (CHAVE, NCHEMPRESA, NHORA_NOTURNA_EQUIVALENTE, NADICIONAL_HORA_NOTURNA, NDIAINICIOPERIODO, "
            "LCONTROLAR_HORAEXTRA_INTERVALO, NQTD_MESES_BANCO_HORAS, NANO_INICIO_BANCO_HORAS, NMESES_INICIO_BANCO_HORAS, "
            "TMOTIVO_MARCACAO_SAIDA_INT, TMOTIVO_MARCACAO_RETORNO_INT, TMOTIVO_MARCACAO_ENTRADA, TMOTIVO_MARCACAO_SAIDA, "
            "LUSAR_MARCACAO_PLANILHA_VIAGEM, LFECHAMENTOCOMISSAO_MENSAL, LCOMISSAO_ABATERFALTAS, NNCHCONTA_EMAIL, "
            "TDEST_EMAIL_DOCS_VENC_FUNC, NSUSPENDER_APOS_ADVERTENCIAS, LCOMPENSACAO_HORAS) "
            "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(QLatin1String(Tabela)));
        ok = true;
        for (int i = 1; ok && i <= Linhas; ++i) {
            // Values in the order of the markers. Keys start at 1001 (i = 1), some texts carry i
            // and so differ in every row, and the remainders make others repeat: 20.5 + i % 7 runs
            // from 20.5 to 26.5.
            const QVariantList valores{i + 1000, 52, 20.5 + i % 7, 1 + i % 28, i % 2, 12, 2020 + i % 5, 1 + i % 12,
                                       QStringLiteral("Saída para intervalo %1").arg(i),
                                       QStringLiteral("Retorno do intervalo"), QStringLiteral("Entrada %1").arg(i % 100),
                                       QStringLiteral("Saída"), i % 2, (i + 1) % 2, i % 3 == 0 ? 1 : 0, i % 40,
                                       QStringLiteral("rh%1@empresa.com.br").arg(i), 3, 1};
            for (int c = 0; c < valores.size(); ++c)
                q.bindValue(c, valores[c]);
            if (!q.exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
                ok = false;
            }
        }
        // A failed insert leaves ok false, so the commit is skipped and the rows are not kept.
        ok = ok && db.commit();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("carga"));
    return ok;
}

double milissegundos(const QElapsedTimer &relogio)
{
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // An odd number of rounds, so that the median is a round that was really measured and not the
    // mean of two.
    const int rodadas = Medicao::rapido(argc, argv) ? 3 : 7;
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("bench.sqlite"));
    const QString senha = QUuid::createUuid().toString(QUuid::Id128);

    // The first start creates the schema; the rows go in while it is down.
    if (Servidor(banco, senha).porta() == 0 || !preencher(banco)) {
        std::fprintf(stderr, "não foi possível preparar o servidor\n");
        return 1;
    }
    Servidor servidor(banco, senha);
    if (servidor.porta() == 0) {
        std::fprintf(stderr, "o servidor não iniciou\n");
        return 1;
    }
    THTTPCliente &cliente = ClienteHTTPCompartilhado();
    cliente.Host = QStringLiteral("127.0.0.1");
    cliente.Port = QString::number(servidor.porta());
    cliente.BasicAuthentication = true;
    cliente.Username = QStringLiteral("Master");
    cliente.Password = senha;

    TOrvikClientDataSet ds;
    ds.SetIdHTTP(&cliente);
    ds.SetClasseMetodoServidor(QString::fromLatin1(Consulta));
    ds.Parametros().ParamByName(QStringLiteral("EMPRESA")) = TParam(QStringLiteral("EMPRESA"), ftInteger, 1);
    const QString url = ds.MontarUrlGetDados(false);

    // The floor and the open, alternating; the first round of each only
    // warms the caches. The open starts from a closed dataset, as a form's.
    std::vector<double> tempoPiso, tempoDataset;
    qsizetype tamanhoResposta = 0;
    long long picoPiso = 0, picoDataset = 0, mantida = 0;
    for (int i = 0; i < rodadas + 1; ++i) {
        const auto piso = [&] {
            QElapsedTimer relogio;
            // The peak is reset first and the starting point read next, so that what the process
            // already holds, such as the dataset of the round before, is subtracted from the
            // figures.
            ContagemMemoria::marcar();
            const long long antes = ContagemMemoria::atual();
            relogio.start();
            THTTPCliente c;
            c.CopiarAutenticacao(cliente);
            const QByteArray resposta = c.Get(url);
            const QJsonDocument doc = QJsonDocument::fromJson(resposta);
            const double ms = milissegundos(relogio);
            // -1 stands for an answer that is not a JSON array; p < 0 is tested once both runs are
            // done.
            if (!doc.isArray())
                return -1.0;
            tamanhoResposta = resposta.size();
            picoPiso = ContagemMemoria::pico() - antes;
            return ms;
        };
        // Closing comes before the mark and the timer, so that neither the release of the last
        // round's rows nor their bytes enter the figures.
        const auto abrir = [&] {
            ds.Close();
            QElapsedTimer relogio;
            ContagemMemoria::marcar();
            const long long antes = ContagemMemoria::atual();
            relogio.start();
            ds.Open();
            const double ms = milissegundos(relogio);
            picoDataset = ContagemMemoria::pico() - antes;
            mantida = ContagemMemoria::atual() - antes;
            return ms;
        };
        // Even rounds run the floor first and odd ones the open, so that neither gains from always
        // following the other.
        const bool pisoPrimeiro = i % 2 == 0;
        double p = pisoPrimeiro ? piso() : 0;
        const double d = abrir();
        if (!pisoPrimeiro)
            p = piso();
        if (p < 0 || ds.RecordCount() != Linhas) {
            std::fprintf(stderr, "a resposta não foi lida\n");
            return 1;
        }
        // Only the times of round 0 are dropped; the memory figures are overwritten in each round,
        // and those of the last one are printed.
        if (i > 0) {
            tempoPiso.push_back(p);
            tempoDataset.push_back(d);
        }
    }
    const double piso = Medicao::mediana(tempoPiso), dataset = Medicao::mediana(tempoDataset);

    // The same comparison without the network and the server's work.
    THTTPCliente avulso;
    avulso.CopiarAutenticacao(cliente);
    const QByteArray resposta = avulso.Get(url);
    std::vector<double> soJson, soDataset;
    for (int i = 0; i < rodadas; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        // The document is a temporary, so the time to free it counts too.
        QJsonDocument::fromJson(resposta);
        soJson.push_back(milissegundos(relogio));
        relogio.restart();
        TOrvikClientDataSet::JSonToOrvikClientDataSet(resposta);
        soDataset.push_back(milissegundos(relogio));
    }

    const double mb = 1048576.0;
    std::printf("dataset de %d linhas x %d colunas (%s), mediana de %d rodadas\n", ds.RecordCount(), ds.FieldCount(),
                Consulta, rodadas);
    std::printf("buscar e ler com QJsonDocument: %.1f ms\n", piso);
    std::printf("abrir o dataset:                %.1f ms\n", dataset);
    std::printf("razão de tempo: %.2f (meta <= 1,1)\n", dataset / piso);
    std::printf("sem a rede: QJsonDocument %.1f ms, dataset %.1f ms (razão %.2f)\n", Medicao::mediana(soJson),
                Medicao::mediana(soDataset), Medicao::mediana(soDataset) / Medicao::mediana(soJson));
    std::printf("resposta: %.1f MB; pico ao abrir: dataset %.1f MB, QJsonDocument %.1f MB; mantida: %.1f MB "
                "(colunas: %.1f MB)\n",
                tamanhoResposta / mb, picoDataset / mb, picoPiso / mb, mantida / mb, ds.MemoriaUsada() / mb);
    std::printf("razão de memória no pico: %.2f (meta <= 2)\n", double(picoDataset) / double(tamanhoResposta));
    std::printf("razão de memória mantida: %.2f (meta <= 1,3)\n", double(mantida) / double(tamanhoResposta));
    return 0;
}
