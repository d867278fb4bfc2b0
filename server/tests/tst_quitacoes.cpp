#include "bancodireto.h"
#include "clientehttp.h"
#include "escritorconjuntodados.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

ValorTipado real(const char *nome, double valor)
{
    return {QString::fromLatin1(nome), tdpExtended, 0, valor};
}

// Payment lines: client key, payment type, value.
QByteArray linhas(const QList<std::tuple<qint64, qint64, double>> &pagamentos)
{
    EscritorConjuntoDados e;
    e.adicionarCampo(QStringLiteral("CHAVE_PAGAMENTO"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("TIPO_PAGAMENTO"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("VALOR"), tdpExtended, 0);
    for (const auto &[chave, tipo, valor] : pagamentos) {
        e.novaLinha();
        e.adicionarInteiro(chave);
        e.adicionarInteiro(tipo);
        e.adicionarReal(valor);
    }
    return e.finalizar();
}

} // namespace

// Settling a group of accounts writes its payment lines and settles every
// account in one transaction, each with its exact share of what was paid;
// the undo reopens them and removes the lines. The same suite runs on
// SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TesteQuitacoes final : public QObject
{
    Q_OBJECT

public:
    explicit TesteQuitacoes(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void diferencaRecusada_data();
    void diferencaRecusada();
    void partesDoValorPago_data();
    void partesDoValorPago();
    void repetidaGravaUmaVezEDesfazer();
    void clonarOpcaoDeOperadora();

private:
    ClienteHttp master();
    qint64 novaConta(double total);
    ClienteHttp::Resposta quitar(qint64 conta, const QList<qint64> &grupo, double total, double pago, bool renegociar,
                                 const QByteArray &pagamentos);
    QVariant valorDe(const QString &sql, qint64 chave);
    qint64 novaChavePagamento();

    QString m_postgres;
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    QString m_banco;
    qint64 m_tipoPagamento = 0;
    qint64 m_proximaChave = 900000;
};

ClienteHttp TesteQuitacoes::master()
{
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), m_servidor->usuario(), m_servidor->senha());
}

qint64 TesteQuitacoes::novaConta(double total)
{
    ClienteHttp c = master();
    return inserirRegistro(c, delta("TBD_ContaReceber", {texto("TDESCRICAO", QStringLiteral("Venda")), real("NVALOR", total),
                                                         real("NVALORTOTAL", total), inteiro("NSTATUS", 1)}));
}

qint64 TesteQuitacoes::novaChavePagamento()
{
    return ++m_proximaChave;
}

ClienteHttp::Resposta TesteQuitacoes::quitar(qint64 conta, const QList<qint64> &grupo, double total, double pago,
                                             bool renegociar, const QByteArray &pagamentos)
{
    QStringList receber;
    for (qint64 k : grupo)
        receber.append(QString::number(k));
    const QJsonArray inicio{1, conta, QStringLiteral("2026-05-02"), QString(), receber.join(u','), total, pago, 0, 0,
                            renegociar, 0, 0};
    QByteArray corpo = QJsonDocument(inicio).toJson(QJsonDocument::Compact);
    corpo.chop(1);
    ClienteHttp c = master();
    return c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/EfetuarPagamento")),
                  "{\"_parameters\":" + corpo + "," + pagamentos + "]}");
}

QVariant TesteQuitacoes::valorDe(const QString &sql, qint64 chave)
{
    BancoDireto banco(m_banco);
    return banco.valor(sql, {{QStringLiteral("C"), chave}});
}

void TesteQuitacoes::initTestCase()
{
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("quitacoes.sqlite")) : m_postgres;
    m_banco = opcoes.banco;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    ClienteHttp c = master();
    m_tipoPagamento = inserirRegistro(c, delta("TBD_TiposPagamento", {texto("TDESCRICAO", QStringLiteral("Dinheiro")),
                                                                       inteiro("NTIPO", 1), inteiro("NMODALIDADE", 1)}));
    QVERIFY(m_tipoPagamento > 0);
}

void TesteQuitacoes::cleanupTestCase()
{
    m_servidor.reset();
}

void TesteQuitacoes::diferencaRecusada_data()
{
    QTest::addColumn<double>("segunda");
    QTest::addColumn<bool>("quita");
    QTest::newRow("60 + 40") << 40.0 << true;
    QTest::newRow("60 + 39,99") << 39.99 << false;
}

// 100 paid with 60 + 40 settles; 60 + 39,99 is refused with the form's
// message and leaves the account open without payment lines.
void TesteQuitacoes::diferencaRecusada()
{
    QFETCH(double, segunda);
    QFETCH(bool, quita);
    const qint64 conta = novaConta(100);
    const auto r = quitar(conta, {}, 100, 60 + segunda, false,
                          linhas({{novaChavePagamento(), m_tipoPagamento, 60}, {novaChavePagamento(), m_tipoPagamento, segunda}}));
    QVERIFY2(r.status == (quita ? 200 : 400), r.corpo.constData());
    if (!quita)
        QCOMPARE(mensagemErro(r), QStringLiteral("Existe uma diferença entre o valor pago e o valor total."));
    QCOMPARE(valorDe(QStringLiteral("SELECT NSTATUS FROM TCONTASRECEBER WHERE CHAVE = :C"), conta).toInt(), quita ? 2 : 1);
    QCOMPARE(valorDe(QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSRECEBIDOS WHERE NCONTA = :C"), conta).toInt(),
             quita ? 2 : 0);
}

void TesteQuitacoes::partesDoValorPago_data()
{
    QTest::addColumn<QList<double>>("totais");
    QTest::addColumn<double>("pago");
    QTest::addColumn<QList<double>>("partes");
    QTest::newRow("iguais") << QList<double>{10, 10, 10} << 20.0 << QList<double>{6.66, 6.66, 6.68};
    QTest::newRow("desiguais") << QList<double>{33.33, 33.33, 33.34} << 50.0 << QList<double>{16.66, 16.66, 16.68};
    QTest::newRow("inteiro") << QList<double>{75, 25} << 100.0 << QList<double>{75, 25};
}

// A renegotiated group: every account gets its share of the amount paid,
// cut to the cent, the last one taking the rest, so they add up exactly.
void TesteQuitacoes::partesDoValorPago()
{
    QFETCH(QList<double>, totais);
    QFETCH(double, pago);
    QFETCH(QList<double>, partes);
    QList<qint64> contas;
    double total = 0;
    for (double t : totais) {
        contas.append(novaConta(t));
        total += t;
    }
    const auto r = quitar(contas.first(), contas.mid(1), total, pago, true,
                          linhas({{novaChavePagamento(), m_tipoPagamento, pago}}));
    QVERIFY2(r.status == 200, r.corpo.constData());
    for (int i = 0; i < contas.size(); ++i) {
        QCOMPARE(valorDe(QStringLiteral("SELECT NSTATUS FROM TCONTASRECEBER WHERE CHAVE = :C"), contas[i]).toInt(), 3);
        ClienteHttp c = master();
        const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_ContaReceber.SQLCadastro"), {inteiro("CHAVE", contas[i])});
        QCOMPARE(Dinheiro::deValor(valorCampo(d, 0, QStringLiteral("NVALORPAGO"))).value_or(Dinheiro()),
                 Dinheiro::deDouble(partes[i]));
        QCOMPARE(valorDe(QStringLiteral("SELECT NCONTAPAGAMENTO FROM TCONTASRECEBER WHERE CHAVE = :C"), contas[i]).toLongLong(),
                 contas.first());
    }
}

// The same request sent twice writes its lines once (the second finds the
// account settled); the undo reopens the account and removes them.
void TesteQuitacoes::repetidaGravaUmaVezEDesfazer()
{
    const qint64 conta = novaConta(80);
    const QByteArray pagamentos = linhas({{novaChavePagamento(), m_tipoPagamento, 80}});
    QCOMPARE(quitar(conta, {}, 80, 80, false, pagamentos).status, 200);
    const auto repetida = quitar(conta, {}, 80, 80, false, pagamentos);
    QCOMPARE(repetida.status, 409);
    QCOMPARE(valorDe(QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSRECEBIDOS WHERE NCONTA = :C"), conta).toInt(), 1);

    ClienteHttp c = master();
    const auto r = c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFinanceiro/DesfazerPagamento"),
                                           {QStringLiteral("1"), QString::number(conta)}));
    QVERIFY2(r.status == 200 && r.resultado().toBool(), r.corpo.constData());
    QCOMPARE(valorDe(QStringLiteral("SELECT NSTATUS FROM TCONTASRECEBER WHERE CHAVE = :C"), conta).toInt(), 1);
    QCOMPARE(valorDe(QStringLiteral("SELECT COUNT(*) FROM TPAGAMENTOSRECEBIDOS WHERE NCONTA = :C"), conta).toInt(), 0);
}

// Each copy of a card operator's option keeps its rates and minimum and
// comes after the previous one; a bad count writes nothing.
void TesteQuitacoes::clonarOpcaoDeOperadora()
{
    ClienteHttp c = master();
    const qint64 operadora = inserirRegistro(c, delta("TBD_OperadorasCartao", {texto("TDESCRICAO", QStringLiteral("Visa"))}));
    const qint64 opcao = inserirRegistro(c, delta("TBD_ParcelasOperadoraCartao",
                                                  {inteiro("NCHOPERADORA_CARTAO", operadora), real("NTAXA_JUROS", 2.5),
                                                   real("NVALOR_MINIMO_PARCELA", 10.1)}));
    const auto clonar = [&](const QString &copias) {
        return c.get(ClienteHttp::alvo(QStringLiteral("TdmServerCartoes/ClonarParcelasOperadorasCartao"),
                                       {QString::number(opcao), copias}));
    };
    QCOMPARE(clonar(QStringLiteral("0")).status, 400);
    const auto r = clonar(QStringLiteral("2"));
    QVERIFY2(r.status == 200, r.corpo.constData());
    const ConjuntoDados opcoes =
        lerConsulta(c, QStringLiteral("TBD_ParcelasOperadoraCartao.SQLCadastro"), {inteiro("OPERADORA", operadora)});
    QCOMPARE(opcoes.linhas.size(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(Dinheiro::deValor(valorCampo(opcoes, i, QStringLiteral("NVALOR_MINIMO_PARCELA"))).value_or(Dinheiro()),
                 Dinheiro::deUnidades(101000));
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        TesteQuitacoes sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    TesteQuitacoes postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_quitacoes.moc"
