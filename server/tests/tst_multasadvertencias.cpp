/*
 * Drives a live test server over HTTP to check what it enforces about employees' fines and
 * warnings. initTestCase starts one ServidorTeste and keeps the keys of the default company and of
 * its employee settings; each test then creates its own employees and records through the protocol
 * and reads the outcome back through the server's named queries. Rows are not cleaned up between
 * tests, so isolation rests on those fresh employees. The settings record is the one shared row
 * that a test changes. main runs the suite once on SQLite and once for PostgreSQL.
 */
#include "clientehttp.h"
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

ValorTipado data(const char *nome, const QDate &valor)
{
    return {QString::fromLatin1(nome), tdpDate, 0, valor};
}

// Gives the "erro" text of a JSON answer. A body that is not a JSON object, or has no such member,
// gives an empty string, so a comparison with an expected message fails cleanly instead of
// crashing.
QString erroDe(const ClienteHttp::Resposta &r)
{
    return QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString();
}

} // namespace

// Fines and warnings of employees on a real orvik-server: a fine is marked
// as posted by the server alone, while a payable of a fine names it, and is
// locked meanwhile; the count of earlier warnings and the threshold of a
// suspension. The same suite runs on SQLite and, when
// ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TesteMultasAdvertencias final : public QObject
{
    Q_OBJECT

public:
    explicit TesteMultasAdvertencias(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    // Qt Test finds these slots by name: initTestCase runs once before the others and
    // cleanupTestCase once after them. A slot ending in _data is not a test; it fills the table of
    // rows for the slot named without the suffix, so both must be renamed together.
    void initTestCase();
    void cleanupTestCase();
    void multaLancadaFicaTravada();
    void marcaDoLancamentoEhDoServidor_data();
    void marcaDoLancamentoEhDoServidor();
    void quantidadeAdvertencias_data();
    void quantidadeAdvertencias();
    void pesquisaDasMultas_data();
    void pesquisaDasMultas();

private:
    qint64 novoFuncionario();
    qint64 novaMulta(qint64 funcionario);
    // The posted mark of the fine as the fine form reads it.
    int lancada(qint64 funcionario, qint64 multa);
    qint64 novaAdvertencia(qint64 funcionario, qint64 motivo);

    // Selects the pass: empty means a SQLite file inside m_pasta, "-" means skip everything, and
    // other text is handed to the server as its database.
    QString m_postgres;
    // Declared before m_servidor, so it is destroyed after it: the directory with the SQLite file
    // outlives the server that has the file open.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
    qint64 m_empresa = 0;
    qint64 m_configuracao = 0;
};

// An employee takes two records: the entity, and a relationship row of type 3 that points to it.
// The key returned is the entity's, which is the one fines and warnings refer to, not the
// relationship's.
qint64 TesteMultasAdvertencias::novoFuncionario()
{
    const qint64 pessoa = inserir(*m_servidor, delta("TBD_CadastroEntidade", {texto("TDESCRICAO", QStringLiteral("Motorista"))}));
    inserir(*m_servidor, delta("TBD_RelacionamentoEntidades", {inteiro("NCHENTIDADE", pessoa), inteiro("NTIPOENTIDADE", 3)}));
    return pessoa;
}

// Sends no posted mark, so its initial value is the server's doing. Every fine gets the same
// values, which means tests can tell two fines of one employee apart only by the returned key.
qint64 TesteMultasAdvertencias::novaMulta(qint64 funcionario)
{
    return inserir(*m_servidor, delta("TBD_Multas", {texto("TDESCRICAO", QStringLiteral("Excesso de velocidade")),
                                        inteiro("NCHENTIDADE", funcionario), data("DDATA_MULTA", QDate(2024, 3, 5)),
                                        texto("TNUMERO_MULTA", QStringLiteral("A-1")), inteiro("NPONTUACAO_MULTA", 4),
                                        real("NVALOR_MULTA", 130.16)}));
}

// Finds the mark's column by name, so the order of the columns in the query does not matter. The
// result is -1 when the column is absent. QList::value() returns a default for a missing row, so a
// fine the query does not return reads as 0, the same as one not posted.
int TesteMultasAdvertencias::lancada(qint64 funcionario, qint64 multa)
{
    ClienteHttp c = master(*m_servidor);
    const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_Multas.SQLCadastro"),
                                        {inteiro("FUNCIONARIO", funcionario), inteiro("CHAVE", multa)});
    for (int i = 0; i < d.campos.size(); ++i) {
        if (d.campos[i].nome == u"LLANCADA_FINANCEIRO")
            return d.linhas.value(0).value(i).toInt();
    }
    return -1;
}

// All warnings carry the same date. The order among the warnings of one employee therefore cannot
// come from the date, which matters to the row of quantidadeAdvertencias that asks about the
// second of three.
qint64 TesteMultasAdvertencias::novaAdvertencia(qint64 funcionario, qint64 motivo)
{
    return inserir(*m_servidor, delta("TBD_AdvertenciasFuncionarios",
                         {texto("TDESCRICAO", QStringLiteral("Atraso")), inteiro("NCHFUNCIONARIO", funcionario),
                          inteiro("NCHEMPRESA", m_empresa), inteiro("NCHMOTIVO_ADVERTENCIA", motivo),
                          data("DDATA_ADVERTENCIA", QDate(2024, 3, 1))}));
}

void TesteMultasAdvertencias::initTestCase()
{
    // A skip raised in initTestCase skips all tests of this instance, so without a PostgreSQL
    // address no server is started for that pass.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("multas.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    ClienteHttp c = master(*m_servidor);
    // value(0) on an empty result gives an empty row and then an invalid variant, which converts
    // to 0. A missing company or settings record thus ends in the check below rather than in an
    // out-of-range access.
    m_empresa = lerConsulta(c, QStringLiteral("TBD_Empresa.SQLEmpresaPadrao"), {}).linhas.value(0).value(0).toLongLong();
    m_configuracao = lerConsulta(c, QStringLiteral("TBD_ConfiguracoesFuncionarios.SQLCadastro"),
                                 {inteiro("EMPRESA", m_empresa)})
                         .linhas.value(0)
                         .value(0)
                         .toLongLong();
    QVERIFY(m_empresa > 0 && m_configuracao > 0);
}

void TesteMultasAdvertencias::cleanupTestCase()
{
    m_servidor.reset();
}

// Posting a payable of the fine marks and locks it; a payable of another
// origin does not; undoing the posting frees it again.
void TesteMultasAdvertencias::multaLancadaFicaTravada()
{
    const qint64 funcionario = novoFuncionario();
    const qint64 multa = novaMulta(funcionario);
    const qint64 outra = novaMulta(funcionario);
    QCOMPARE(lancada(funcionario, multa), 0);

    // A payable points to its source by two fields together: the kind of origin and the key of the
    // document. The test varies both to show which combination marks a fine.
    const auto conta = [&](int origem, qint64 documento) {
        return inserir(*m_servidor, delta("TBD_ContaPagar", {texto("TDESCRICAO", QStringLiteral("Multa")), real("NVALOR", 130.16),
                                                inteiro("NTIPODOCORIGEM", origem), inteiro("NDOCORIGEM", documento)}));
    };
    const qint64 contaMulta = conta(17, multa);
    // Uses the other fine's real key under origin 2. The mark must stay 0 there, which proves that
    // the server matches on the origin as well as on the key.
    conta(2, outra);
    QCOMPARE(lancada(funcionario, multa), 1);
    QCOMPARE(lancada(funcionario, outra), 0);

    ClienteHttp c = master(*m_servidor);
    // From here to the end of the method this local hides the texto() helper, so new records that
    // need a text field must be built above it. The message is compared whole, including the
    // fine's key.
    const QString texto = QStringLiteral("A multa %1 foi lançada no financeiro e não pode ser alterada nem excluída. "
                                         "Desfaça o lançamento no financeiro antes.")
                              .arg(multa);
    const auto alterar = c.post(alvo("AtualizarDados", {QString::number(multa)}),
                                delta("TBD_Multas", {real("NVALOR_MULTA", 1.0)}));
    QCOMPARE(alterar.status, 409);
    QCOMPARE(erroDe(alterar), texto);
    const auto excluir = c.del(alvo("ExcluirDados", {QStringLiteral("TBD_Multas"), QString::number(multa)}));
    QCOMPARE(excluir.status, 409);
    // Nor does it go with its employee.
    const auto comPessoa = c.get(alvo("ControlarExclusao", {QStringLiteral("TENTIDADES"), QString::number(funcionario),
                                                            QStringLiteral("True"), QStringLiteral("0")}));
    QCOMPARE(comPessoa.status, 409);
    QCOMPARE(lancada(funcionario, multa), 1);

    QCOMPARE(c.del(alvo("ExcluirDados", {QStringLiteral("TBD_ContaPagar"), QString::number(contaMulta)})).status, 200);
    QCOMPARE(lancada(funcionario, multa), 0);
    // Repeats the very change that was answered with 409 above. It now gets 200 because deleting
    // the payable cleared the mark.
    QCOMPARE(c.post(alvo("AtualizarDados", {QString::number(multa)}), delta("TBD_Multas", {real("NVALOR_MULTA", 1.0)}))
                 .status,
             200);
}

void TesteMultasAdvertencias::marcaDoLancamentoEhDoServidor_data()
{
    // Only the value 1 is refused, on insert and on update alike; sending 0 is accepted, so a form
    // that posts the field unchanged for a free fine can still save.
    QTest::addColumn<bool>("inserindo");
    QTest::addColumn<int>("marca");
    QTest::addColumn<int>("status");
    QTest::newRow("nova multa marcada") << true << 1 << 403;
    QTest::newRow("nova multa sem marca") << true << 0 << 200;
    QTest::newRow("marcar uma multa") << false << 1 << 403;
    QTest::newRow("desmarcar uma multa livre") << false << 0 << 200;
}

void TesteMultasAdvertencias::marcaDoLancamentoEhDoServidor()
{
    QFETCH(bool, inserindo);
    QFETCH(int, marca);
    QFETCH(int, status);
    const qint64 funcionario = novoFuncionario();
    ClienteHttp c = master(*m_servidor);
    ClienteHttp::Resposta r;
    if (inserindo) {
        r = c.put(alvo("InserirDados"), delta("TBD_Multas", {texto("TDESCRICAO", QStringLiteral("Nova")),
                                                             inteiro("NCHENTIDADE", funcionario),
                                                             logico("LLANCADA_FINANCEIRO", marca == 1)}));
    } else {
        const qint64 multa = novaMulta(funcionario);
        r = c.post(alvo("AtualizarDados", {QString::number(multa)}),
                   delta("TBD_Multas", {logico("LLANCADA_FINANCEIRO", marca == 1)}));
        // Read before the status is checked: whether the update was refused or accepted, the
        // stored mark must still be 0.
        QCOMPARE(lancada(funcionario, multa), 0);
    }
    QVERIFY2(r.status == status, r.corpo.constData());
    if (status == 403)
        QCOMPARE(erroDe(r), QStringLiteral("O lançamento de uma multa no financeiro é registrado pelo servidor."));
}

void TesteMultasAdvertencias::quantidadeAdvertencias_data()
{
    QTest::addColumn<int>("limiteConfiguracao");
    QTest::addColumn<int>("limiteMotivo");
    QTest::addColumn<int>("anteriores");
    // 0: a new warning; n: the n-th of the earlier ones.
    QTest::addColumn<int>("advertencia");
    // The threshold comes from the settings unless that is 0, and then from the reason. With 3 and
    // 5 the answer is 3, with 0 and 5 it is 5, and with 0 and 0 it stays 0.
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<int>("suspenderApos");
    QTest::newRow("configuração 3, duas anteriores") << 3 << 5 << 2 << 0 << 2 << 3;
    QTest::newRow("configuração 3, uma anterior") << 3 << 5 << 1 << 0 << 1 << 3;
    QTest::newRow("configuração 0 usa o motivo") << 0 << 5 << 2 << 0 << 2 << 5;
    QTest::newRow("ambos 0") << 0 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("a segunda de três, salva, conta a primeira") << 3 << 5 << 3 << 2 << 1 << 3;
}

// Only the employee's warnings of that reason count, and a saved warning
// counts those before it.
void TesteMultasAdvertencias::quantidadeAdvertencias()
{
    QFETCH(int, limiteConfiguracao);
    QFETCH(int, limiteMotivo);
    QFETCH(int, anteriores);
    QFETCH(int, advertencia);
    QFETCH(int, quantidade);
    QFETCH(int, suspenderApos);
    ClienteHttp c = master(*m_servidor);
    // The settings row belongs to the company and survives from one data row to the next, so each
    // run must write its own limit before it queries.
    QCOMPARE(c.post(alvo("AtualizarDados", {QString::number(m_configuracao)}),
                    delta("TBD_ConfiguracoesFuncionarios", {inteiro("NSUSPENDER_APOS_ADVERTENCIAS", limiteConfiguracao)}))
                 .status,
             200);
    const auto motivo = [&] {
        return inserir(*m_servidor, delta("TBD_MotivosAdvertencia", {texto("TDESCRICAO", QStringLiteral("Atrasos")),
                                                         inteiro("NSUSPENDER_APOS_ADVERTENCIAS", limiteMotivo)}));
    };
    const qint64 funcionario = novoFuncionario();
    const qint64 esteMotivo = motivo();
    QList<qint64> chaves;
    for (int i = 0; i < anteriores; ++i)
        chaves.append(novaAdvertencia(funcionario, esteMotivo));
    // Neither another reason's warning nor another employee's counts.
    novaAdvertencia(funcionario, motivo());
    novaAdvertencia(novoFuncionario(), esteMotivo);

    const ConjuntoDados d = lerConsulta(c, QStringLiteral("TBD_AdvertenciasFuncionarios.SQLQtdAdvertencias"),
                                        {inteiro("MOTIVO_ADVERTENCIA", esteMotivo), inteiro("FUNCIONARIO", funcionario),
                                         inteiro("ADVERTENCIA", advertencia == 0 ? 0 : chaves[advertencia - 1]),
                                         inteiro("EMPRESA", m_empresa)});
    QCOMPARE(d.linhas.size(), 1);
    QCOMPARE(d.linhas[0].value(0).toInt(), quantidade);
    QCOMPARE(d.linhas[0].value(1).toInt(), suspenderApos);
}

void TesteMultasAdvertencias::pesquisaDasMultas_data()
{
    QTest::addColumn<QString>("filtro");
    // Holds positions in the test's list of fines, not keys, because the keys exist only once the
    // test has inserted them.
    QTest::addColumn<QList<int>>("encontradas");
    // The search writes the posted column as the catalogue's DECODE.
    const QString lancada = QStringLiteral("DECODE(COALESCE(M.LLANCADA_FINANCEIRO, 0), 1, 'Sim', 'Não')");
    QTest::newRow("lançadas") << QStringLiteral("UPPER(%1) CONTAINING UPPER('sim')").arg(lancada) << QList<int>{0};
    QTest::newRow("não lançadas") << QStringLiteral("UPPER(%1) CONTAINING UPPER('não')").arg(lancada) << QList<int>{1};
    QTest::newRow("pelo tipo") << QStringLiteral("UPPER(TM.TDESCRICAO) CONTAINING UPPER('sinal')") << QList<int>{1};
    QTest::newRow("pela chave") << QStringLiteral("CHAVE = 0") << QList<int>{};
}

// Only the employee's fines, filtered on any column the search offers.
void TesteMultasAdvertencias::pesquisaDasMultas()
{
    QFETCH(QString, filtro);
    QFETCH(QList<int>, encontradas);
    const qint64 funcionario = novoFuncionario();
    const qint64 tipo = inserir(*m_servidor, delta("TBD_TiposMulta", {texto("TDESCRICAO", QStringLiteral("Avançar o sinal"))}));
    // The two fines are made to differ in one trait each: the second gets the type "Avançar o
    // sinal" and the first gets a payable. So the filter for 'sim' finds position 0, while 'não'
    // and 'sinal' find position 1. A third fine, of another employee, must appear in no result.
    const QList<qint64> multas{novaMulta(funcionario), novaMulta(funcionario)};
    novaMulta(novoFuncionario());
    ClienteHttp c = master(*m_servidor);
    QCOMPARE(c.post(alvo("AtualizarDados", {QString::number(multas[1])}), delta("TBD_Multas", {inteiro("NCHTIPO_MULTA", tipo)}))
                 .status,
             200);
    inserir(*m_servidor, delta("TBD_ContaPagar", {texto("TDESCRICAO", QStringLiteral("Multa")), inteiro("NTIPODOCORIGEM", 17),
                                     inteiro("NDOCORIGEM", multas[0])}));
    const auto r = c.get(alvoGetDados(QStringLiteral("TBD_Multas.SQLPesquisa"),
                                      {inteiro("CHAVE_ENTIDADE", funcionario), texto("PESQUISA", filtro)}));
    QVERIFY2(r.status == 200, r.corpo.constData());
    const auto conjunto = ConjuntoDados::ler(r.corpo, nullptr);
    QVERIFY(conjunto);
    QList<qint64> chaves;
    for (const QVariantList &linha : conjunto->linhas)
        chaves.append(linha.value(0).toLongLong());
    QList<qint64> esperadas;
    for (int i : encontradas)
        esperadas.append(multas[i]);
    // Compares order as well as content, so a row that expects several fines would have to list
    // them in the order the query returns them.
    QCOMPARE(chaves, esperadas);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The inner block destroys the SQLite instance, and with it its server and temporary
        // directory, before the second pass begins.
        TesteMultasAdvertencias sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    TesteMultasAdvertencias postgres(url.isEmpty() ? QStringLiteral("-") : url);
    // qExec returns the number of failed tests and a skip does not count as one, so the process
    // exits with 0 when PostgreSQL is not configured and SQLite passed.
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_multasadvertencias.moc"
