// Opens a 100,000-row, 20-column dataset from the stand-in server on a
// loopback port and compares it with fetching the same answer and parsing it
// with QJsonDocument alone; then compares the memory the dataset holds with
// the answer's size. Bounded: a few rounds, one local server, then it stops.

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

#include <malloc.h>

#include <cstdio>
#include <functional>

namespace {

constexpr int Linhas = 100000;
constexpr int Rodadas = 3;
// The settings table of the employees' area has 20 columns and its query
// answers every row of a company.
const char *const Consulta = "TBD_ConfiguracoesFuncionarios.SQLCadastro";
const char *const Tabela = "TCONFIGURACOES_FUNCIONARIOS";

class Servidor final
{
public:
    Servidor(const QString &banco, const QString &senha)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("ORVIK_MASTER_PASSWORD"), senha);
        m_processo.setProcessEnvironment(ambiente);
        m_processo.setStandardErrorFile(QProcess::nullDevice());
        m_processo.start(QStringLiteral(ORVIK_SERVIDOR),
                         {QStringLiteral("--host"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                          QStringLiteral("0"), QStringLiteral("--database"), banco});
        QElapsedTimer espera;
        espera.start();
        QByteArray saida;
        while (espera.elapsed() < 30000 && m_processo.waitForReadyRead(1000)) {
            saida += m_processo.readAllStandardOutput();
            const qsizetype pos = saida.indexOf("listening on ");
            if (pos >= 0 && saida.indexOf('\n', pos) > pos) {
                const QByteArray linha = saida.mid(pos, saida.indexOf('\n', pos) - pos);
                m_porta = linha.mid(linha.lastIndexOf(':') + 1).trimmed().toInt();
                return;
            }
        }
    }
    ~Servidor()
    {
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
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("carga"));
    db.setDatabaseName(arquivo);
    if (!db.open())
        return false;
    QSqlQuery q(db);
    db.transaction();
    q.exec(QStringLiteral("INSERT OR IGNORE INTO TEMPRESAS (CHAVE, TDESCRICAO) VALUES (1, 'Empresa de teste')"));
    q.prepare(QStringLiteral(
        "INSERT INTO %1 (CHAVE, NCHEMPRESA, NHORA_NOTURNA_EQUIVALENTE, NADICIONAL_HORA_NOTURNA, NDIAINICIOPERIODO, "
        "LCONTROLAR_HORAEXTRA_INTERVALO, NQTD_MESES_BANCO_HORAS, NANO_INICIO_BANCO_HORAS, NMESES_INICIO_BANCO_HORAS, "
        "TMOTIVO_MARCACAO_SAIDA_INT, TMOTIVO_MARCACAO_RETORNO_INT, TMOTIVO_MARCACAO_ENTRADA, TMOTIVO_MARCACAO_SAIDA, "
        "LUSAR_MARCACAO_PLANILHA_VIAGEM, LFECHAMENTOCOMISSAO_MENSAL, LCOMISSAO_ABATERFALTAS, NNCHCONTA_EMAIL, "
        "TDEST_EMAIL_DOCS_VENC_FUNC, NSUSPENDER_APOS_ADVERTENCIAS, LCOMPENSACAO_HORAS) "
        "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(QLatin1String(Tabela)));
    for (int i = 1; i <= Linhas; ++i) {
        const QVariantList valores{i + 1000, 52, 20.5 + i % 7, 1 + i % 28, i % 2, 12, 2020 + i % 5, 1 + i % 12,
                                   QStringLiteral("Saída para intervalo %1").arg(i),
                                   QStringLiteral("Retorno do intervalo"), QStringLiteral("Entrada %1").arg(i % 100),
                                   QStringLiteral("Saída"), i % 2, (i + 1) % 2, i % 3 == 0 ? 1 : 0, i % 40,
                                   QStringLiteral("rh%1@empresa.com.br").arg(i), 3, 1};
        for (int c = 0; c < valores.size(); ++c)
            q.bindValue(c, valores[c]);
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    return db.commit();
}

// Best of a few rounds, in milliseconds.
double melhorTempo(const std::function<void()> &rodada)
{
    double melhor = 1e300;
    for (int i = 0; i < Rodadas; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        rodada();
        melhor = std::min(melhor, relogio.nsecsElapsed() / 1e6);
    }
    return melhor;
}

qint64 memoriaEmUso()
{
    malloc_trim(0);
    return qint64(mallinfo2().uordblks);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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

    QByteArray resposta;
    const double tempoJson = melhorTempo([&] {
        THTTPCliente c;
        c.CopiarAutenticacao(cliente);
        resposta = c.Get(url);
        const QJsonDocument doc = QJsonDocument::fromJson(resposta);
        if (!doc.isArray())
            std::abort();
    });
    const qsizetype tamanhoResposta = resposta.size();
    // The same comparison without the network and the server's work.
    const double soJson = melhorTempo([&] { QJsonDocument::fromJson(resposta); });
    const double soDataset = melhorTempo([&] { TOrvikClientDataSet::JSonToOrvikClientDataSet(resposta); });
    resposta.clear();
    resposta.squeeze();

    const qint64 antes = memoriaEmUso();
    const double tempoDataset = melhorTempo([&] {
        ds.Close();
        ds.Open();
    });
    const qint64 depois = memoriaEmUso();

    std::printf("dataset de %d linhas x %d colunas (%s)\n", ds.RecordCount(), ds.FieldCount(), Consulta);
    std::printf("buscar e ler com QJsonDocument: %.1f ms\n", tempoJson);
    std::printf("abrir o dataset:                %.1f ms\n", tempoDataset);
    std::printf("razão de tempo: %.2f (meta <= 1,5)\n", tempoDataset / tempoJson);
    std::printf("sem a rede: QJsonDocument %.1f ms, dataset %.1f ms (razão %.2f)\n", soJson, soDataset,
                soDataset / soJson);
    std::printf("resposta: %.1f MB; memória do dataset: %.1f MB (linhas: %.1f MB)\n", tamanhoResposta / 1048576.0,
                (depois - antes) / 1048576.0, ds.MemoriaUsada() / 1048576.0);
    std::printf("razão de memória: %.2f (meta <= 2)\n", double(depois - antes) / double(tamanhoResposta));
    return ds.RecordCount() == Linhas ? 0 : 1;
}
