// Two server processes serving one PostgreSQL database, as behind a load
// balancer: a login made through either holds on the other (and a password
// changed through one stops the old one on the other at once), and 16
// clients writing through both at the same time get distinct keys, with
// every write stored exactly once, and invoices made through both at once
// take distinct numbers. The numbering runs on SQLite too, through its one
// process.

#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>
#include <vector>

namespace {

const QString senhaOperador = QStringLiteral("Esc#la01");
const QString senhaNova = QStringLiteral("Esc#la02");

} // namespace

class TesteEscalamento : public QObject
{
    Q_OBJECT

public:
    // An empty URL is SQLite; "-" skips PostgreSQL.
    explicit TesteEscalamento(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void loginValeNosDois();
    void dezesseisClientesNosDois();
    void notasFiscaisNumeradasNosDois();

private:
    int entrar(const ServidorTeste &servidor, const QString &senha) const;
    static ClienteHttp::Resposta gerarNota(ClienteHttp &cliente, qint64 pedido, qint64 item);
    static qint64 notaDigitada(ClienteHttp &cliente, qint64 empresa, const QString &destinatario, int notas);
    // The second process on PostgreSQL; the one on SQLite.
    const ServidorTeste &segundo() const { return m_dois ? *m_dois : *m_um; }

    QString m_postgres;
    QString m_banco;
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_um;
    std::unique_ptr<ServidorTeste> m_dois;
};

void TesteEscalamento::initTestCase()
{
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    m_banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("escalamento.sqlite")) : m_postgres;
    // Both share the sealed secrets' key, as every process of one
    // installation must; the second starts once the first has made the
    // schema.
    ServidorTeste::Opcoes opcoes;
    opcoes.banco = m_banco;
    opcoes.argumentos = {QStringLiteral("--secrets-key"), m_pasta.filePath(QStringLiteral("segredos.chave"))};
    m_um = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_um->iniciado(), qPrintable(m_um->erro()));
    // SQLite is for one process: its writers queue inside it.
    if (m_postgres.isEmpty())
        return;
    opcoes.manterBanco = true;
    m_dois = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_dois->iniciado(), qPrintable(m_dois->erro()));
}

int TesteEscalamento::entrar(const ServidorTeste &servidor, const QString &senha) const
{
    ClienteHttp cliente(servidor.host(), servidor.porta(), QStringLiteral("operador"), senha);
    return cliente.get(alvo("VersaoBancoDados")).status;
}

void TesteEscalamento::loginValeNosDois()
{
    if (!m_dois)
        QSKIP("SQLite: um processo só.");
    ClienteHttp masterUm = master(*m_um);
    const qint64 usuario = inserirRegistro(masterUm, delta("TBD_Usuario", {texto("TDESCRICAO", QStringLiteral("operador")),
                                                                          texto("TCHAVEACESSO", senhaOperador),
                                                                          logico("LATIVO", true)}));
    QVERIFY(usuario > 0);
    QCOMPARE(entrar(*m_dois, senhaOperador), 200);
    QCOMPARE(entrar(*m_um, senhaOperador), 200);
    // The first process remembers the pair it verified; the password
    // changes through the second.
    ClienteHttp masterDois = master(*m_dois);
    const auto troca = definirSenha(masterDois, usuario, senhaOperador, senhaNova);
    QVERIFY2(troca.resultado() == QJsonValue(true), troca.corpo.constData());
    QCOMPARE(entrar(*m_um, senhaOperador), 403);
    QCOMPARE(entrar(*m_um, senhaNova), 200);
    QCOMPARE(entrar(*m_dois, senhaNova), 200);
}

void TesteEscalamento::dezesseisClientesNosDois()
{
    if (!m_dois)
        QSKIP("SQLite: um processo só.");
    constexpr int clientes = 16;
    constexpr int porCliente = 25;
    std::vector<std::vector<qint64>> chaves(clientes);
    std::vector<std::thread> threads;
    for (int c = 0; c < clientes; ++c) {
        threads.emplace_back([&, c] {
            ClienteHttp cliente = master(c % 2 ? *m_dois : *m_um);
            for (int i = 0; i < porCliente; ++i) {
                const QString nome = QStringLiteral("escala %1-%2").arg(c).arg(i);
                chaves[size_t(c)].push_back(
                    inserirRegistro(cliente, delta("TBD_CadastroEntidade", {texto("TDESCRICAO", nome)})));
            }
        });
    }
    for (auto &t : threads)
        t.join();

    // Every write answered its own key, and the row of each key is the one
    // that write sent: nothing lost, nothing doubled, no key given twice.
    QHash<qint64, QString> enviadas;
    for (int c = 0; c < clientes; ++c) {
        for (int i = 0; i < porCliente; ++i) {
            const qint64 chave = chaves[size_t(c)][size_t(i)];
            QVERIFY2(chave > 0, qPrintable(QStringLiteral("cliente %1, escrita %2 recusada").arg(c).arg(i)));
            QVERIFY2(!enviadas.contains(chave), qPrintable(QStringLiteral("chave %1 dada duas vezes").arg(chave)));
            enviadas.insert(chave, QStringLiteral("escala %1-%2").arg(c).arg(i));
        }
    }
    BancoDireto banco(m_banco);
    QSqlQuery q = banco.executar(QStringLiteral("SELECT CHAVE, TDESCRICAO FROM TENTIDADES WHERE TDESCRICAO LIKE :PADRAO"),
                                 {{QStringLiteral("PADRAO"), QStringLiteral("escala %")}});
    int guardadas = 0;
    while (q.next()) {
        ++guardadas;
        QCOMPARE(q.value(1).toString(), enviadas.value(q.value(0).toLongLong()));
    }
    QCOMPARE(guardadas, clientes * porCliente);
}

ClienteHttp::Resposta TesteEscalamento::gerarNota(ClienteHttp &cliente, qint64 pedido, qint64 item)
{
    EscritorConjuntoDados c;
    c.adicionarCampo(QStringLiteral("CHAVE"), tdpInteger, 0);
    c.adicionarCampo(QStringLiteral("NVALOR_UNITARIO"), tdpExtended, 0);
    c.adicionarCampo(QStringLiteral("NQUANTIDADE"), tdpExtended, 0);
    c.adicionarCampo(QStringLiteral("DESCONTO_TOTAL"), tdpExtended, 0);
    c.novaLinha();
    c.adicionarInteiro(item);
    c.adicionarReal(10.0);
    c.adicionarReal(1.0);
    c.adicionarReal(0.0);
    const QByteArray corpo = "{\"_parameters\":[" + QByteArray::number(pedido) + "," + c.finalizar() + ",false,false]}";
    return cliente.post(ClienteHttp::alvo(QStringLiteral("TdmServerNotaFiscal/GerarNotaFiscalPedidoVenda")), corpo);
}

// An invoice made in the form: the number offered, then the save; a save
// refused because another took the number meanwhile is made again with
// the next one offered, as the user would. Each refusal means another of
// the `notas` invoices took the number, so there are fewer refusals than
// those. Its key; 0 when never saved.
qint64 TesteEscalamento::notaDigitada(ClienteHttp &cliente, qint64 empresa, const QString &destinatario, int notas)
{
    for (int tentativa = 0; tentativa < notas; ++tentativa) {
        const auto numero = cliente.get(ClienteHttp::alvo(QStringLiteral("TdmServerNotaFiscal/ProximoNumeroNFe"),
                                                          {n(empresa), QStringLiteral("55"), QStringLiteral("1")}));
        if (numero.status != 200) {
            qWarning() << numero.status << numero.corpo;
            return 0;
        }
        const auto r = cliente.put(
            alvo("InserirDados"),
            delta("TBD_NotaFiscal", {inteiro("NCHEMPRESA", empresa), inteiro("NTIPO_NOTA_FISCAL", 1),
                                     inteiro("NMODELO", 55), inteiro("NSERIE", 1),
                                     inteiro("NNUMERO", numero.resultado().toInteger()),
                                     texto("TDEST_NOME", destinatario)}));
        if (r.status == 200)
            return r.resultado().toInteger();
        if (r.status != 409) {
            qWarning() << r.status << r.corpo;
            return 0;
        }
    }
    qWarning() << destinatario << "recusada a cada número oferecido";
    return 0;
}

void TesteEscalamento::notasFiscaisNumeradasNosDois()
{
    // A company, a product and a finalized order of one item for each
    // invoice an order makes, written straight in the database: the
    // invoices are what is under test.
    BancoDireto banco(m_banco, QStringLiteral("notas"));
    constexpr qint64 empresa = 900001;
    constexpr qint64 produto = 900001;
    banco.executar(QStringLiteral("INSERT INTO TEMPRESAS (CHAVE, TDESCRICAO) VALUES (:C, 'Empresa das notas')"),
                   {{QStringLiteral("C"), empresa}});
    banco.executar(QStringLiteral("INSERT INTO TPRODUTOS (CHAVE, TDESCRICAO) VALUES (:C, 'Produto das notas')"),
                   {{QStringLiteral("C"), produto}});
    constexpr int clientes = 16;
    constexpr int porCliente = 6;
    const auto pedido = [](int c, int i) { return qint64(900000 + c * 100 + i); };
    for (int c = 0; c < clientes; c += 2) {
        for (int i = 0; i < porCliente; ++i) {
            banco.executar(QStringLiteral("INSERT INTO TPEDIDOS_VENDA (CHAVE, NCHEMPRESA, TDESCRICAO, LVENDA_FINALIZADA) "
                                          "VALUES (:P, :E, 'Consumidor', 1)"),
                           {{QStringLiteral("P"), pedido(c, i)}, {QStringLiteral("E"), empresa}});
            banco.executar(QStringLiteral("INSERT INTO TITENS_PEDIDO_VENDA (CHAVE, NCHPEDIDO_VENDA, NCHPRODUTO, NQUANTIDADE) "
                                          "VALUES (:P, :P, :PRODUTO, 1)"),
                           {{QStringLiteral("P"), pedido(c, i)}, {QStringLiteral("PRODUTO"), produto}});
        }
    }

    // Half the clients invoice orders, half save invoices typed in the
    // form, each half split across both processes.
    std::vector<std::vector<qint64>> notas(clientes);
    std::vector<std::thread> threads;
    for (int c = 0; c < clientes; ++c) {
        threads.emplace_back([&, c] {
            ClienteHttp cliente = master((c / 2) % 2 ? segundo() : *m_um);
            for (int i = 0; i < porCliente; ++i) {
                if (c % 2 == 0) {
                    const auto r = gerarNota(cliente, pedido(c, i), pedido(c, i));
                    if (r.status != 200)
                        qWarning() << r.status << r.corpo;
                    notas[size_t(c)].push_back(r.status == 200 ? r.resultado().toInteger() : 0);
                } else {
                    const QString destinatario = QStringLiteral("digitada %1-%2").arg(c).arg(i);
                    notas[size_t(c)].push_back(notaDigitada(cliente, empresa, destinatario, clientes * porCliente));
                }
            }
        });
    }
    for (auto &t : threads)
        t.join();

    QSet<qint64> chaves;
    for (int c = 0; c < clientes; ++c) {
        for (int i = 0; i < porCliente; ++i) {
            QVERIFY2(notas[size_t(c)][size_t(i)] > 0, qPrintable(QStringLiteral("cliente %1, nota %2 não gravada").arg(c).arg(i)));
            chaves.insert(notas[size_t(c)][size_t(i)]);
        }
    }
    QCOMPARE(chaves.size(), clientes * porCliente);
    // One invoice per number, the numbers 1 to the count with none skipped.
    QSqlQuery q = banco.executar(QStringLiteral("SELECT NNUMERO, COUNT(*) FROM TNOTAS_FISCAIS WHERE NCHEMPRESA = :E "
                                                "GROUP BY NNUMERO ORDER BY NNUMERO"),
                                 {{QStringLiteral("E"), empresa}});
    qint64 esperado = 0;
    while (q.next()) {
        QCOMPARE(q.value(0).toLongLong(), ++esperado);
        QCOMPARE(q.value(1).toInt(), 1);
    }
    QCOMPARE(esperado, qint64(clientes * porCliente));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        TesteEscalamento sqlite{QString()};
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    TesteEscalamento postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_escalamento.moc"
