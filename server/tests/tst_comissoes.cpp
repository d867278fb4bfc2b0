/*
 * Drives a running test server over HTTP to check how commission closings and one-off commissions
 * are stored and whose key an approval records. initTestCase starts the server and leaves the keys
 * of one employee, company, vehicle and approver in members that the test slots share. Rows go in
 * through the generic insert and a closing goes through fechar(); the outcome is read back by a
 * named query or by plain SQL on the same database. main runs the suite twice, with a new object
 * for each pass, and adds up the failures.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "escritorconjuntodados.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Stored by criarUsuario() and sent by cliente() for whoever is not Master. Both must use this
// constant, or requests made as lancador and aprovador carry the wrong password.
const QString senhaComum = QStringLiteral("Comum#123");

ValorTipado real(const char *nome, double valor)
{
    return {QString::fromLatin1(nome), tdpExtended, 0, valor};
}

// Sends a day without a time. A field that needs the time as well, such as the trip's
// DDATA_INICIAL below, is written out as tdpDateTime instead.
ValorTipado data(const char *nome, const QDate &valor)
{
    return {QString::fromLatin1(nome), tdpDate, 0, valor};
}

// The tests fill this by position, as in {3, viagem, 500, 0}, so reordering the fields changes
// what is sent without a compile error. In these tests origem is 3 for a trip and 6 for a one-off
// commission, and documento is the key of that row.
struct Linha
{
    int origem;
    qint64 documento;
    double base;
    double comissao;
};

// The result dataset the closing dialog sends.
QByteArray detalhes(const QList<Linha> &linhas)
{
    // Row values are added without a name, so the calls in the loop must keep the order of these
    // declarations: two integers, one text, three reals. A new field needs its value at the same
    // position.
    EscritorConjuntoDados e;
    e.adicionarCampo(QStringLiteral("NORIGEM"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("NDOCUMENTO"), tdpInteger, 0);
    e.adicionarCampo(QStringLiteral("TDESCRICAO"), tdpString, 80);
    e.adicionarCampo(QStringLiteral("NVALOR_BASE"), tdpExtended, 0);
    e.adicionarCampo(QStringLiteral("NPERCENTUAL_COMISSAO"), tdpExtended, 0);
    e.adicionarCampo(QStringLiteral("NVALOR_COMISSAO"), tdpExtended, 0);
    for (const Linha &l : linhas) {
        e.novaLinha();
        e.adicionarInteiro(l.origem);
        e.adicionarInteiro(l.documento);
        e.adicionarValor(QStringLiteral("Documento"));
        e.adicionarReal(l.base);
        // No row states a percentage, so the 10 % seen in the stored closing has to come from the
        // band on the server.
        e.adicionarReal(0);
        e.adicionarReal(l.comissao);
    }
    return e.finalizar();
}

} // namespace

// The closing of an employee's commission and the authorisation of one-off
// commissions, on SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on
// PostgreSQL.
class TesteComissoes final : public QObject
{
    Q_OBJECT

public:
    // The text picks the pass: empty means a SQLite file in the temporary folder, "-" means that
    // no PostgreSQL URL was given and the pass is skipped, and anything else is used as the
    // database.
    explicit TesteComissoes(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fechamentoRecalculaERecusaSegundo();
    void autorizacao_data();
    void autorizacao();
    void autorizadorEhQuemMarca();

private:
    ClienteHttp cliente(const QString &usuario = QStringLiteral("Master"));
    qint64 inserir(const char *classe, const QList<ValorTipado> &campos, const QString &usuario = QStringLiteral("Master"));
    qint64 criarUsuario(const char *login, const QList<ValorTipado> &permissoes);
    ClienteHttp::Resposta fechar(int tipo, double base, double comissao, const QByteArray &linhas);
    QVariant valorDe(const QString &sql, qint64 chave);

    QString m_postgres;
    QTemporaryDir m_pasta;
    // Released in cleanupTestCase. It is declared after m_pasta so that, even without that call,
    // it is destroyed before the folder that holds the SQLite file.
    std::unique_ptr<ServidorTeste> m_servidor;
    // The same database the server was given, kept so that valorDe() looks at the rows the server
    // wrote.
    QString m_banco;
    qint64 m_funcionario = 0;
    qint64 m_empresa = 0;
    qint64 m_veiculo = 0;
    // Key of the user row, not of the permission group, because this is what
    // NCHUSUARIO_AUTORIZACAO is compared with.
    qint64 m_aprovador = 0;
};

ClienteHttp TesteComissoes::cliente(const QString &usuario)
{
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), usuario,
                       usuario == u"Master" ? m_servidor->senha() : senhaComum);
}

qint64 TesteComissoes::inserir(const char *classe, const QList<ValorTipado> &campos, const QString &usuario)
{
    ClienteHttp c = cliente(usuario);
    return inserirRegistro(c, delta(classe, campos));
}

// The group comes first because the permission row and the user row both refer to it by key. The
// login is stored as the description of group and user alike, and it is the name later passed to
// cliente().
qint64 TesteComissoes::criarUsuario(const char *login, const QList<ValorTipado> &permissoes)
{
    const qint64 grupo = inserir("TBD_GruposPermissoes", {texto("TDESCRICAO", QString::fromLatin1(login))});
    inserir("TBD_PermissoesFinanceiro", QList<ValorTipado>{inteiro("NCHGRUPOPERMISSOES", grupo)} + permissoes);
    return inserir("TBD_Usuario", {texto("TDESCRICAO", QString::fromLatin1(login)), texto("TCHAVEACESSO", senhaComum),
                                   logico("LATIVO", true), inteiro("NCHGRUPOPERMISSOES", grupo)});
}

// FecharComissao takes its arguments by position: seven plain values, then the dataset as the
// eighth.
ClienteHttp::Resposta TesteComissoes::fechar(int tipo, double base, double comissao, const QByteArray &linhas)
{
    const QJsonArray inicio{m_empresa, m_funcionario, 0, tipo, base, 0, comissao};
    QByteArray corpo = QJsonDocument(inicio).toJson(QJsonDocument::Compact);
    // Removing the closing bracket leaves the array open, so the dataset's bytes can be appended
    // as its last element without being parsed again. With company 1, employee 2, type 1 and both
    // totals 9999, the text before the dataset is [1,2,0,1,9999,0,9999 and a comma. This needs the
    // compact form: indented output ends in a line break, which chop(1) would remove instead of
    // the bracket.
    corpo.chop(1);
    ClienteHttp c = cliente();
    return c.post(ClienteHttp::alvo(QStringLiteral("TdmServerComissao/FecharComissao")),
                  "{\"_parameters\":" + corpo + "," + linhas + "]}");
}

// The statement must name its parameter :C, since that is the one name bound here. Reading the
// table directly shows what was stored, independently of what the server answers.
QVariant TesteComissoes::valorDe(const QString &sql, qint64 chave)
{
    BancoDireto banco(m_banco);
    return banco.valor(sql, {{QStringLiteral("C"), chave}});
}

void TesteComissoes::initTestCase()
{
    // Skipping here returns before a server exists and makes Qt Test pass over the test slots as
    // well. cleanupTestCase may still run, and resetting an empty pointer does nothing.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("comissoes.sqlite")) : m_postgres;
    m_banco = opcoes.banco;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    m_funcionario = inserir("TBD_CadastroEntidade", {texto("TDESCRICAO", QStringLiteral("Motorista"))});
    m_empresa = inserir("TBD_Empresa", {texto("TDESCRICAO", QStringLiteral("Transportes"))});
    m_veiculo = inserir("TBD_Frota", {texto("TDESCRICAO", QStringLiteral("Van")), inteiro("NCHEMPRESA", m_empresa)});
    QVERIFY(m_funcionario > 0 && m_veiculo > 0);
    // 0 to 1000 pays 10 %.
    QVERIFY(inserir("TBD_FaixaComissao", {real("NVALOR_DE", 0), real("NVALOR_ATE", 1000), real("NCOMISSAO", 10),
                                          logico("LPERCENTUAL", true)})
            > 0);
    // This user has the same rights as aprovador below except LCOMISSAO_AVULSA_APROVAR, so a
    // different outcome between the two in autorizacao() comes from that right.
    QVERIFY(criarUsuario("lancador", {logico("LCOMISSAO_AVULSA_ACESSAR", true), logico("LCOMISSAO_AVULSA_CADASTRAR", true),
                                      logico("LCOMISSAO_AVULSA_ALTERAR", true)})
            > 0);
    m_aprovador = criarUsuario("aprovador", {logico("LCOMISSAO_AVULSA_ACESSAR", true),
                                             logico("LCOMISSAO_AVULSA_CADASTRAR", true),
                                             logico("LCOMISSAO_AVULSA_ALTERAR", true),
                                             logico("LCOMISSAO_AVULSA_APROVAR", true)});
    QVERIFY(m_aprovador > 0);
}

void TesteComissoes::cleanupTestCase()
{
    m_servidor.reset();
}

// A band closing of a 500 trip and a 100 one-off commission sent with
// tampered totals stores 600 and the band's 10 % of it, marks the one-off
// commission closed and takes the trip out of the next consultation; a
// second closing of the trip is refused and writes nothing.
void TesteComissoes::fechamentoRecalculaERecusaSegundo()
{
    // Both documents carry this day, which lies inside the period consulted below. Qt Test runs
    // slots in declaration order, so the other slots have not yet added one-off commissions for
    // this employee.
    const QDate dia(2026, 3, 10);
    const qint64 viagem = inserir("TBD_LancamentosFrota",
                                  {texto("TDESCRICAO", QStringLiteral("Viagem")), inteiro("NCHVEICULO", m_veiculo),
                                   inteiro("NCHFUNCIONARIO", m_funcionario), inteiro("NTIPO_LANCAMENTO", 1),
                                   {QStringLiteral("DDATA_INICIAL"), tdpDateTime, 0, QDateTime(dia, QTime(8, 0))},
                                   real("NVALOR", 500)});
    const qint64 avulsa = inserir("TBD_ComissoesAvulsas",
                                  {inteiro("NCHFUNCIONARIO", m_funcionario), data("DDATA_COMISSAO", dia),
                                   real("NVALOR_COMISSAO", 100), logico("LAUTORIZADO", true),
                                   inteiro("NCHEMPRESA", m_empresa)});
    QVERIFY(viagem > 0 && avulsa > 0);
    ClienteHttp c = cliente();
    const QList<ValorTipado> periodo{inteiro("EMPRESA", m_empresa), inteiro("FUNCIONARIO", m_funcionario),
                                     data("DATA_INI", QDate(2026, 3, 1)),
                                     data("DATA_FIM", QDate(2026, 3, 31))};
    // Each consultation must show its row before the closing; otherwise the zero counts checked
    // afterwards would prove nothing.
    QCOMPARE(lerConsulta(c, QStringLiteral("TBD_FaixaComissao.SQLComissaoFaixa"), periodo).linhas.size(), 1);
    QCOMPARE(lerConsulta(c, QStringLiteral("TBD_ComissoesAvulsas.SQLComissoesAvulsasFaixa"), periodo).linhas.size(), 1);
    QCOMPARE(lerConsulta(c, QStringLiteral("TBD_FaixaComissao.SQLComissoesPorFaixaMotoristas"), periodo).linhas.size(), 1);

    const QByteArray linhas = detalhes({{3, viagem, 500, 0}, {6, avulsa, 100, 0}});
    // 9999 differs from the real sum and lies above the band's limit of 1000, so a server that
    // used it could not arrive at the figures expected below.
    const auto r = fechar(1, 9999, 9999, linhas);
    QVERIFY2(r.status == 200 && r.resultado().toBool(), r.corpo.constData());
    // The highest key of this employee is the closing just made, as the answer of fechar() is only
    // checked for success and not for a key.
    const qint64 fechamento =
        valorDe(QStringLiteral("SELECT MAX(CHAVE) FROM TFECHAMENTO_COMISSAO WHERE NCHENTIDADE = :C"), m_funcionario)
            .toLongLong();
    const ConjuntoDados guardado =
        lerConsulta(c, QStringLiteral("TBD_FechamentoComissao.SQLCadastro"), {inteiro("CHAVE", fechamento)});
    // The base is the trip plus the one-off commission, 500 + 100 = 600. value_or covers a field
    // that cannot be read, where dereferencing the empty optional would be undefined.
    QCOMPARE(Dinheiro::deValor(valorCampo(guardado, 0, QStringLiteral("NVALORTOTAL_BASE"))).value_or(Dinheiro()),
             Dinheiro::deReais(600));
    // 600 falls in the band from 0 to 1000, so the commission is 600 x 10 / 100 = 60, although
    // both rows were sent with a commission of 0.
    QCOMPARE(Dinheiro::deValor(valorCampo(guardado, 0, QStringLiteral("NVALORTOTAL_COMISSAO"))).value_or(Dinheiro()),
             Dinheiro::deReais(60));
    QCOMPARE(valorDe(QStringLiteral("SELECT NCHFECHAMENTO_COMISSAO FROM TCOMISSOES_AVULSAS WHERE CHAVE = :C"), avulsa)
                 .toLongLong(),
             fechamento);
    const ConjuntoDados lancada =
        lerConsulta(c, QStringLiteral("TBD_ContaReceber.SQLComissaoLancadaDocumento"),
                    {inteiro("ORIGEM", 3), inteiro("DOCUMENTO", viagem)});
    QCOMPARE(valorCampo(lancada, 0, QStringLiteral("QUANTIDADE")).toInt(), 1);
    QCOMPARE(lerConsulta(c, QStringLiteral("TBD_FaixaComissao.SQLComissaoFaixa"), periodo).linhas.size(), 0);
    QCOMPARE(lerConsulta(c, QStringLiteral("TBD_ComissoesAvulsas.SQLComissoesAvulsasFaixa"), periodo).linhas.size(), 0);
    QCOMPARE(lerConsulta(c, QStringLiteral("TBD_FaixaComissao.SQLComissoesPorFaixaMotoristas"), periodo).linhas.size(), 0);

    // These totals are right for the trip alone, 10 % of 500 being 50, so the refusal can only be
    // about the trip having been closed already.
    const auto segundo = fechar(1, 500, 50, detalhes({{3, viagem, 500, 0}}));
    QCOMPARE(segundo.status, 409);
    QCOMPARE(valorDe(QStringLiteral("SELECT COUNT(*) FROM TFECHAMENTO_COMISSAO WHERE NCHENTIDADE = :C"), m_funcionario)
                 .toInt(),
             1);
}

void TesteComissoes::autorizacao_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<bool>("autoriza");
    QTest::newRow("sem aprovar") << QStringLiteral("lancador") << false;
    QTest::newRow("com aprovar") << QStringLiteral("aprovador") << true;
}

// Without the approval right neither an insert nor a change through the
// generic write may tick the box; the others may enter the commission.
void TesteComissoes::autorizacao()
{
    QFETCH(QString, usuario);
    QFETCH(bool, autoriza);
    ClienteHttp c = cliente(usuario);
    // Sent directly and not through inserir(), which returns a key, because the refused case is
    // judged by its status.
    const auto direto = c.put(alvo("InserirDados"),
                               delta("TBD_ComissoesAvulsas", {inteiro("NCHFUNCIONARIO", m_funcionario),
                                                              real("NVALOR_COMISSAO", 10), logico("LAUTORIZADO", true)}));
    QCOMPARE(direto.status == 200, autoriza);
    // The same insert without the tick has to work for both users. It also provides the unticked
    // row that the change below tries to approve.
    const qint64 avulsa = inserir("TBD_ComissoesAvulsas",
                                  {inteiro("NCHFUNCIONARIO", m_funcionario), real("NVALOR_COMISSAO", 20)}, usuario);
    QVERIFY(avulsa > 0);
    const auto alterada = c.post(alvo("AtualizarDados", {QString::number(avulsa)}),
                                 delta("TBD_ComissoesAvulsas", {logico("LAUTORIZADO", true)}));
    QCOMPARE(alterada.status == 200, autoriza);
    // Checks the stored row too, so a refusal that had still written the tick would be noticed. A
    // null reads as 0 here and counts as unticked.
    QCOMPARE(valorDe(QStringLiteral("SELECT LAUTORIZADO FROM TCOMISSOES_AVULSAS WHERE CHAVE = :C"), avulsa).toInt(),
             autoriza ? 1 : 0);
}

// The approver is who ticked the box, whatever the client sends; a later
// change by someone else keeps it, and unticking leaves it.
void TesteComissoes::autorizadorEhQuemMarca()
{
    // The insert names 999 as the approver; finding m_aprovador in the row shows that the key sent
    // was replaced by that of the user making the request.
    const qint64 avulsa = inserir("TBD_ComissoesAvulsas",
                                  {inteiro("NCHFUNCIONARIO", m_funcionario), real("NVALOR_COMISSAO", 30),
                                   logico("LAUTORIZADO", true), inteiro("NCHUSUARIO_AUTORIZACAO", 999)},
                                  QStringLiteral("aprovador"));
    QVERIFY(avulsa > 0);
    const QString sql = QStringLiteral("SELECT NCHUSUARIO_AUTORIZACAO FROM TCOMISSOES_AVULSAS WHERE CHAVE = :C");
    QCOMPARE(valorDe(sql, avulsa).toLongLong(), m_aprovador);
    ClienteHttp lancador = cliente(QStringLiteral("lancador"));
    // The change from 30 to 35 must succeed even though it also sends an approver key: the field
    // is to be ignored, not refused, and the stored approver stays.
    QCOMPARE(lancador
                 .post(alvo("AtualizarDados", {QString::number(avulsa)}),
                       delta("TBD_ComissoesAvulsas", {real("NVALOR_COMISSAO", 35), inteiro("NCHUSUARIO_AUTORIZACAO", 1)}))
                 .status,
             200);
    QCOMPARE(valorDe(sql, avulsa).toLongLong(), m_aprovador);
    ClienteHttp aprovador = cliente(QStringLiteral("aprovador"));
    QCOMPARE(aprovador
                 .post(alvo("AtualizarDados", {QString::number(avulsa)}),
                       delta("TBD_ComissoesAvulsas", {logico("LAUTORIZADO", false)}))
                 .status,
             200);
    QCOMPARE(valorDe(sql, avulsa).toLongLong(), m_aprovador);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The block ends the SQLite pass, with its folder, before the PostgreSQL object is built.
        // The braces of QString{} matter: with parentheses this line would declare a function.
        TesteComissoes sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    TesteComissoes postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_comissoes.moc"
