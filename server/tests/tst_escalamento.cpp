// Two server processes serving one PostgreSQL database, as behind a load
// balancer: a login made through either holds on the other (and a password
// changed through one stops the old one on the other at once), and 16
// clients writing through both at the same time get distinct keys, with
// every write stored exactly once.

#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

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

private slots:
    void initTestCase();
    void loginValeNosDois();
    void dezesseisClientesNosDois();

private:
    int entrar(const ServidorTeste &servidor, const QString &senha) const;

    QString m_banco;
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_um;
    std::unique_ptr<ServidorTeste> m_dois;
};

void TesteEscalamento::initTestCase()
{
    m_banco = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    if (m_banco.isEmpty())
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    // Both share the sealed secrets' key, as every process of one
    // installation must; the second starts once the first has made the
    // schema.
    ServidorTeste::Opcoes opcoes;
    opcoes.banco = m_banco;
    opcoes.argumentos = {QStringLiteral("--secrets-key"), m_pasta.filePath(QStringLiteral("segredos.chave"))};
    m_um = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_um->iniciado(), qPrintable(m_um->erro()));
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

QTEST_GUILESS_MAIN(TesteEscalamento)

#include "tst_escalamento.moc"
