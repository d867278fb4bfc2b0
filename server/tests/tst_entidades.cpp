/*
 * Saves people through the server's GravarEntidade call and checks the outcome from two sides: the
 * HTTP answer, and the tables themselves read over a direct connection to the same database.
 * initTestCase starts the server, opens that connection and creates two users with narrow rights;
 * the tests need all three. gravar builds each save from a key, the kind of the registry it comes
 * from, the changed fields and the kinds ticked, while tiposDe and nomeDe read back what was
 * really stored. People stay in the database from one test to the next, so the tests look for
 * their own keys or count before and after. main runs the suite on SQLite and then on PostgreSQL,
 * the latter skipped when no database is named.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Given to the users novoUsuario creates and used by cliente for a login other than Master and
// demo; the two must agree or those logins fail.
const QString senhaComum = QStringLiteral("Comum#123");

// A date parameter or field, with the type code the protocol uses for dates, to stand beside the
// shared helpers for texts and integers.
ValorTipado data(const char *nome, const QDate &valor)
{
    return {QString::fromLatin1(nome), tdpDate, 0, valor};
}

// The same for a number with decimals, sent as the extended type.
ValorTipado real(const char *nome, double valor)
{
    return {QString::fromLatin1(nome), tdpExtended, 0, valor};
}

// A statement of the schema, run as it is (PostgreSQL prepares none).
void ddl(const QString &sql)
{
    // Runs on the connection registered under the name "direto", so that one must be open already.
    // A failure is only logged and the caller goes on, which then shows up in the comparison that
    // depended on the statement.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("direto")));
    if (!q.exec(sql))
        qWarning() << q.lastError().text() << sql;
}

// The kinds a save links, as the seven flags of GravarEntidade.
QJsonArray flags(const QList<int> &tipos)
{
    // Position is the kind's number: {0, 2} gives true, false, true, false, false, false, false. A
    // number outside 0 to 6 has no place and is dropped.
    QJsonArray r;
    for (int t = 0; t < 7; ++t)
        r.append(tipos.contains(t));
    return r;
}

} // namespace

// The people registry's server side on a real orvik-server: the save of a
// person with its kinds as one transaction, who may save which kind, the
// people of a kind, the documents a kind or a position requires, the
// expenses of a person and the passport search. The same suite runs on
// SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TesteEntidades final : public QObject
{
    Q_OBJECT

public:
    // An empty text selects SQLite, "-" skips the run, and anything else names the PostgreSQL
    // database.
    explicit TesteEntidades(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void gravarCriaRegistroEVinculos();
    void gravarAlteraVinculos();
    void gravacaoRecusadaNaoMudaNada_data();
    void gravacaoRecusadaNaoMudaNada();
    void falhaNoMeioDesfazTudo();
    void direitosPorTipo_data();
    void direitosPorTipo();
    void pessoasDoTipoOuDaChave();
    void listaDeFuncionarios();
    void documentosObrigatorios();
    void despesasDoPeriodo();
    void pesquisaDePassaportes();
    void pesquisaPorParteDoTexto();

private:
    ClienteHttp cliente(const QString &usuario);
    // `chave` 0 asks for a new person. `tipo` is the kind of the registry the save comes from and
    // `tipos` the kinds it leaves ticked, which replace the ones the person had.
    ClienteHttp::Resposta gravar(const QString &usuario, qint64 chave, int tipo, const QList<ValorTipado> &campos,
                                 const QList<int> &tipos);
    QList<int> tiposDe(qint64 pessoa);
    QString nomeDe(qint64 pessoa);
    qint64 novoUsuario(const QString &login, const char *tabela, const QStringList &permissoes);

    QString m_postgres;
    QTemporaryDir m_pasta;
    // Kept because the server and the direct connection must open the same database.
    QString m_banco;
    std::unique_ptr<ServidorTeste> m_servidor;
    // Declared after the server and the folder, so it is destroyed before both.
    std::unique_ptr<BancoDireto> m_direto;
};

ClienteHttp TesteEntidades::cliente(const QString &usuario)
{
    // The passwords of Master and demo come from the running server object; m_servidor must be set
    // before this is called.
    const QString senha = usuario == u"Master" ? m_servidor->senha()
                          : usuario == u"demo" ? m_servidor->senhaDemo()
                                               : senhaComum;
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), usuario, senha);
}

ClienteHttp::Resposta TesteEntidades::gravar(const QString &usuario, qint64 chave, int tipo,
                                             const QList<ValorTipado> &campos, const QList<int> &tipos)
{
    // The order is the contract of the call: key, kind, the changed fields as the text of a delta,
    // and then the seven flags one by one, ten values in all. The flags are not sent as a nested
    // array.
    QJsonArray parametros{chave, tipo, QString::fromUtf8(delta("TBD_CadastroEntidade", campos))};
    for (const QJsonValue &f : flags(tipos))
        parametros.append(f);
    return cliente(usuario).post(ClienteHttp::alvo(QStringLiteral("TdmServerEntidades/GravarEntidade")),
                                 parametrosPost(parametros));
}

QList<int> TesteEntidades::tiposDe(qint64 pessoa)
{
    // Reads the table and not the server's answer, so a save that answers well but stores
    // something else is caught. The order lets the result be compared with a list written in
    // ascending order.
    QSqlQuery q = m_direto->executar(QStringLiteral("SELECT NTIPOENTIDADE FROM TRELACOESENTIDADES WHERE NCHENTIDADE = :P "
                                                "ORDER BY NTIPOENTIDADE"),
                                 {{QStringLiteral("P"), pessoa}});
    QList<int> tipos;
    while (q.next())
        tipos.append(q.value(0).toInt());
    return tipos;
}

QString TesteEntidades::nomeDe(qint64 pessoa)
{
    return m_direto->valor(QStringLiteral("SELECT TDESCRICAO FROM TENTIDADES WHERE CHAVE = :P"), {{QStringLiteral("P"), pessoa}})
        .toString();
}

qint64 TesteEntidades::novoUsuario(const QString &login, const char *tabela, const QStringList &permissoes)
{
    // Group, rights and user are created in that order, since the key of the group goes into the
    // other two. `tabela` is the permission area that the names in `permissoes` belong to.
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const qint64 grupo = inserirRegistro(master, delta("TBD_GruposPermissoes", {texto("TDESCRICAO", login)}));
    QList<ValorTipado> campos{inteiro("NCHGRUPOPERMISSOES", grupo)};
    // The Latin-1 bytes are a temporary that lives until the end of the whole statement, so the
    // pointer is good for the call; keeping it for later would leave it dangling.
    for (const QString &p : permissoes)
        campos.append(logico(p.toLatin1().constData(), true));
    inserirRegistro(master, delta(tabela, campos));
    return inserirRegistro(master, delta("TBD_Usuario", {texto("TDESCRICAO", login), texto("TCHAVEACESSO", senhaComum),
                                                         logico("LATIVO", true), inteiro("NCHGRUPOPERMISSOES", grupo)}));
}

void TesteEntidades::initTestCase()
{
    // Skipping in this function leaves out all tests of the run. cleanupTestCase still runs, with
    // both pointers null.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    m_banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("entidades.sqlite")) : m_postgres;
    opcoes.banco = m_banco;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    // Opened only after the server is known to have started.
    m_direto = std::make_unique<BancoDireto>(m_banco);
    // May see and change customers but not insert them. The user below is the reverse for
    // employees, insert without change, so between them the rights tests can tell the two
    // operations apart.
    QVERIFY(novoUsuario(QStringLiteral("clientes"), "TBD_PermissoesCadastros",
                        {QStringLiteral("LCLIENTES_ACESSAR"), QStringLiteral("LCLIENTES_ALTERAR")})
            > 0);
    QVERIFY(novoUsuario(QStringLiteral("funcionarios"), "TBD_PermissoesFuncionarios",
                        {QStringLiteral("LFUNC_ACESSAR"), QStringLiteral("LFUNC_CADASTRAR")})
            > 0);
}

void TesteEntidades::cleanupTestCase()
{
    // The direct connection closes first, then the server, and the folder with the SQLite file
    // goes last.
    m_direto.reset();
    m_servidor.reset();
}

// A new customer that is also a supplier: one row of the person, one link
// per kind ticked, all audited.
void TesteEntidades::gravarCriaRegistroEVinculos()
{
    const auto r = gravar(QStringLiteral("Master"), 0, 0,
                          {texto("TDESCRICAO", QStringLiteral("Cliente e Fornecedor")), inteiro("NTIPOPESSOA", 1),
                           texto("TCPF_CNPJ", QStringLiteral("11.222.333/0001-81"))},
                          {0, 1});
    QVERIFY2(r.status == 200, r.corpo.constData());
    // The answer to a save is the person's key, here the one just created, and the other tests
    // take it from the same place.
    const qint64 pessoa = r.resultado().toInteger();
    QVERIFY(pessoa > 0);
    QCOMPARE(nomeDe(pessoa), QStringLiteral("Cliente e Fornecedor"));
    QCOMPARE(tiposDe(pessoa), (QList<int>{0, 1}));
    // Two links were written, so two audit rows are expected. The inner query limits the count to
    // the links of this person, because the audit table also holds those of other saves.
    QCOMPARE(m_direto->valor(QStringLiteral("SELECT COUNT(*) FROM TAUDITORIA WHERE TTABELA = 'TRELACOESENTIDADES' "
                                        "AND NCHAVETABELA IN (SELECT CHAVE FROM TRELACOESENTIDADES WHERE NCHENTIDADE = :P)"),
                         {{QStringLiteral("P"), pessoa}})
                 .toInt(),
             2);
}

void TesteEntidades::gravarAlteraVinculos()
{
    const qint64 pessoa = gravar(QStringLiteral("Master"), 0, 1, {texto("TDESCRICAO", QStringLiteral("Fornecedor"))},
                                 {1, 4, 5})
                              .resultado()
                              .toInteger();
    // Confirms the starting point, without which the comparison after the change would prove
    // little.
    QCOMPARE(tiposDe(pessoa), (QList<int>{1, 4, 5}));
    // Unticking the manufacturer and the partner, ticking the customer.
    const auto r = gravar(QStringLiteral("Master"), pessoa, 1, {texto("TDESCRICAO", QStringLiteral("Fornecedor novo"))},
                          {0, 1});
    QVERIFY2(r.status == 200, r.corpo.constData());
    // A change answers with the key it was given, not with a new one.
    QCOMPARE(r.resultado().toInteger(), pessoa);
    QCOMPARE(nomeDe(pessoa), QStringLiteral("Fornecedor novo"));
    // From {1, 4, 5} to {0, 1}: links 4 and 5 are removed, 0 is added and 1 stays.
    QCOMPARE(tiposDe(pessoa), (QList<int>{0, 1}));
    // Nothing changed in the record: the links still follow.
    QCOMPARE(gravar(QStringLiteral("Master"), pessoa, 1, {}, {1}).status, 200);
    // With no field in the delta, the save still removed the customer link, leaving {1} of {0, 1}.
    QCOMPARE(tiposDe(pessoa), (QList<int>{1}));
}

void TesteEntidades::gravacaoRecusadaNaoMudaNada_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QList<int>>("tipos");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("status");
    // The kind of the registry must be among those ticked: kind 0 with only 1 ticked is refused.
    QTest::newRow("tipo do cadastro desmarcado") << 0 << QList<int>{1} << "TDESCRICAO" << 400;
    // Kinds run from 0 to 6, so 7 is the first number past the end.
    QTest::newRow("tipo que não existe") << 7 << QList<int>{0} << "TDESCRICAO" << 400;
    // The kinds are valid here and the column is not. Ticking 3 in place of 2 would show in the
    // links if they were written although the record was refused.
    QTest::newRow("coluna que não existe") << 0 << QList<int>{0, 3} << "TNAO_EXISTE" << 400;
}

// A refused save changes neither the record nor its links.
void TesteEntidades::gravacaoRecusadaNaoMudaNada()
{
    QFETCH(int, tipo);
    QFETCH(QList<int>, tipos);
    QFETCH(QString, campo);
    QFETCH(int, status);
    // The person begins with kinds 0 and 2, which differ from the kinds of every row, so a partial
    // save would be visible.
    const qint64 pessoa = gravar(QStringLiteral("Master"), 0, 0, {texto("TDESCRICAO", QStringLiteral("Intacta"))}, {0, 2})
                              .resultado()
                              .toInteger();
    const auto r = gravar(QStringLiteral("Master"), pessoa, tipo, {texto(campo.toLatin1().constData(), QStringLiteral("Outra"))},
                          tipos);
    QCOMPARE(r.status, status);
    // Both are checked, as the name lives in one table and the kinds in another and either could
    // be changed alone.
    QCOMPARE(nomeDe(pessoa), QStringLiteral("Intacta"));
    QCOMPARE(tiposDe(pessoa), (QList<int>{0, 2}));
}

// The database fails while the links are written, after the record was:
// the record goes back as it was, with its links.
void TesteEntidades::falhaNoMeioDesfazTudo()
{
    // Only kind 0 for now, so that the later save with {0, 1} has a link to insert and runs into
    // the trigger.
    const qint64 pessoa = gravar(QStringLiteral("Master"), 0, 0, {texto("TDESCRICAO", QStringLiteral("Antes"))}, {0})
                              .resultado()
                              .toInteger();
    const BancoDireto &banco = *m_direto;
    const bool sqlite = m_postgres.isEmpty();
    // RAISE(ABORT) undoes just the failing statement and leaves the transaction open. The name
    // written before it goes back only if the server itself rolls the transaction back, which is
    // what this test looks at.
    if (sqlite) {
        ddl(QStringLiteral("CREATE TRIGGER FALHA_RELACAO BEFORE INSERT ON TRELACOESENTIDADES "
                                      "BEGIN SELECT RAISE(ABORT, 'falha de teste'); END"));
    } else {
        // PostgreSQL wants the trigger's body in a function of its own. The function stays after
        // the test, and OR REPLACE lets a later run on the same database define it again.
        ddl(QStringLiteral("CREATE OR REPLACE FUNCTION FALHA_TESTE() RETURNS trigger AS "
                                      "$$ BEGIN RAISE EXCEPTION 'falha de teste'; END; $$ LANGUAGE plpgsql"));
        ddl(QStringLiteral("CREATE TRIGGER FALHA_RELACAO BEFORE INSERT ON TRELACOESENTIDADES "
                                      "FOR EACH ROW EXECUTE FUNCTION FALHA_TESTE()"));
    }
    // QCOMPARE leaves the function at the first failure, so the removal cannot be the last line:
    // the trigger would remain and break the insert of links in every test after this one.
    const auto remover = qScopeGuard([&] {
        ddl(sqlite ? QStringLiteral("DROP TRIGGER FALHA_RELACAO")
                              : QStringLiteral("DROP TRIGGER FALHA_RELACAO ON TRELACOESENTIDADES"));
    });
    // The change of name is accepted and the insert of link 1 then fails, so the save answers 500
    // and the old name and the single link must still be there.
    const auto r = gravar(QStringLiteral("Master"), pessoa, 0, {texto("TDESCRICAO", QStringLiteral("Depois"))}, {0, 1});
    QCOMPARE(r.status, 500);
    QCOMPARE(nomeDe(pessoa), QStringLiteral("Antes"));
    QCOMPARE(tiposDe(pessoa), (QList<int>{0}));
    // A new person is not left behind either.
    const int antes = banco.valor(QStringLiteral("SELECT COUNT(*) FROM TENTIDADES")).toInt();
    QCOMPARE(gravar(QStringLiteral("Master"), 0, 0, {texto("TDESCRICAO", QStringLiteral("Nova"))}, {0}).status, 500);
    QCOMPARE(banco.valor(QStringLiteral("SELECT COUNT(*) FROM TENTIDADES")).toInt(), antes);
}

void TesteEntidades::direitosPorTipo_data()
{
    QTest::addColumn<QString>("usuario");
    // The kind of the registry the save comes from.
    QTest::addColumn<int>("tipo");
    // The kinds the person has before the save (none: a new person).
    QTest::addColumn<QList<int>>("existentes");
    // The kinds the save ticks.
    QTest::addColumn<QList<int>>("tipos");
    // 200 or 403; direitosPorTipo derives from it whether the new or the old values must be found.
    QTest::addColumn<int>("status");
    using L = QList<int>;
    // clientes: LCLIENTES_ALTERAR; funcionarios: LFUNC_CADASTRAR; demo: customers' insert and change.
    QTest::newRow("altera cliente") << "clientes" << 0 << L{0} << L{0} << 200;
    // Changing customers does not include inserting them, and an empty list of existing kinds
    // makes this an insert.
    QTest::newRow("não cadastra cliente") << "clientes" << 0 << L{} << L{0} << 403;
    QTest::newRow("não altera fornecedor") << "clientes" << 1 << L{1} << L{1} << 403;
    QTest::newRow("cadastra funcionário") << "funcionarios" << 3 << L{} << L{3} << 200;
    // The reverse of the row above: who may insert an employee may not change one.
    QTest::newRow("não altera funcionário") << "funcionarios" << 3 << L{3} << L{3} << 403;
    QTest::newRow("demo cadastra cliente") << "demo" << 0 << L{} << L{0} << 200;
    QTest::newRow("demo não cadastra sócio") << "demo" << 5 << L{} << L{5} << 403;
    // Every kind the person has counts, whatever registry the save names.
    QTest::newRow("demo renomeia fornecedor como cliente") << "demo" << 0 << L{1} << L{0, 1} << 403;
    // Unticking kind 3 in the same save does not avoid the check, because the kinds held before
    // the save count as well.
    QTest::newRow("demo renomeia funcionário e tira o tipo") << "demo" << 0 << L{3} << L{0} << 403;
    QTest::newRow("clientes altera cliente que é fornecedor") << "clientes" << 0 << L{0, 1} << L{0, 1} << 403;
    QTest::newRow("clientes tira o tipo fornecedor") << "clientes" << 0 << L{0, 1} << L{0} << 403;
    // And so does every kind the save adds.
    QTest::newRow("clientes acrescenta fornecedor") << "clientes" << 0 << L{0} << L{0, 1} << 403;
    // One permitted kind is not enough: 0 alone would be accepted, and 5 beside it makes the whole
    // save refused.
    QTest::newRow("demo cadastra cliente e sócio") << "demo" << 0 << L{} << L{0, 5} << 403;
    QTest::newRow("funcionarios cadastra funcionário e cliente") << "funcionarios" << 3 << L{} << L{3, 0} << 403;
    // Demo may change this customer, but the save also adds kind 2, and that needs a right of its
    // own.
    QTest::newRow("demo acrescenta vendedor sem o direito") << "demo" << 0 << L{0} << L{0, 2} << 403;
}

void TesteEntidades::direitosPorTipo()
{
    QFETCH(QString, usuario);
    QFETCH(int, tipo);
    QFETCH(QList<int>, existentes);
    QFETCH(QList<int>, tipos);
    QFETCH(int, status);
    const bool nova = existentes.isEmpty();
    // Master creates the person beforehand, with the first kind as the registry's, since the kind
    // of a save must be among those ticked. Key 0 makes the user's own save an insert.
    const qint64 pessoa = nova ? 0
                               : gravar(QStringLiteral("Master"), 0, existentes.first(),
                                        {texto("TDESCRICAO", QStringLiteral("Existente"))}, existentes)
                                     .resultado()
                                     .toInteger();
    // Counted after the preparation above, so only a person created by the user's save could
    // change the number.
    const int pessoasAntes = m_direto->valor(QStringLiteral("SELECT COUNT(*) FROM TENTIDADES")).toInt();
    const auto r = gravar(usuario, pessoa, tipo, {texto("TDESCRICAO", QStringLiteral("Pelo usuário"))}, tipos);
    QVERIFY2(r.status == status, r.corpo.constData());
    if (status != 200) {
        // Refused as a whole: no person left behind, no kind changed.
        QCOMPARE(m_direto->valor(QStringLiteral("SELECT COUNT(*) FROM TENTIDADES")).toInt(), pessoasAntes);
        // Checks the reason as well as the status, so that a refusal with another cause does not
        // pass for one of rights.
        QVERIFY2(QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString().contains(QStringLiteral("permiss")),
                 r.corpo.constData());
    }
    // For a new person there is no key to read back; the count above covers the refusals.
    if (!nova) {
        QCOMPARE(nomeDe(pessoa), status == 200 ? QStringLiteral("Pelo usuário") : QStringLiteral("Existente"));
        // tiposDe answers in ascending order, so the expected list is sorted to match.
        std::sort(tipos.begin(), tipos.end());
        QCOMPARE(tiposDe(pessoa), status == 200 ? tipos : existentes);
    }
}

// The registry of a kind lists the people of that kind; a key asked for
// answers that person whatever its kinds.
void TesteEntidades::pessoasDoTipoOuDaChave()
{
    const qint64 socio = gravar(QStringLiteral("Master"), 0, 5, {texto("TDESCRICAO", QStringLiteral("Sócio"))}, {5})
                             .resultado()
                             .toInteger();
    const qint64 fabricante = gravar(QStringLiteral("Master"), 0, 4, {texto("TDESCRICAO", QStringLiteral("Fabricante"))}, {4})
                                  .resultado()
                                  .toInteger();
    ClienteHttp master = cliente(QStringLiteral("Master"));
    // Key 0 asks for the list of the kind; another key asks for that person.
    const auto chaves = [&](qint64 chave, int tipo) {
        QList<qint64> r;
        for (const QVariantList &linha : lerConsulta(master, QStringLiteral("TBD_CadastroEntidade.SQLCadastro"),
                                                     {inteiro("CHAVE", chave), inteiro("ENTIDADE", tipo)})
                                             .linhas)
            r.append(linha.value(0).toLongLong());
        return r;
    };
    // Other tests may have left partners in the database, so the list is searched and not compared
    // as a whole.
    QVERIFY(chaves(0, 5).contains(socio));
    QVERIFY(!chaves(0, 5).contains(fabricante));
    // The manufacturer has kind 4 and kind 5 is asked for: the key wins, and exactly one row comes
    // back.
    QCOMPARE(chaves(fabricante, 5), QList<qint64>{fabricante});
}

// One list of employees serves every form: the forms that pick an employee
// for new work ask for those not dismissed (TODOS = 0); the users registry
// asks without TODOS and still finds the employee a user was.
void TesteEntidades::listaDeFuncionarios()
{
    const qint64 ativo = gravar(QStringLiteral("Master"), 0, 3, {texto("TDESCRICAO", QStringLiteral("Em atividade"))}, {3})
                             .resultado()
                             .toInteger();
    // The dismissal date is the only thing besides the name that sets this employee apart from the
    // one above.
    const qint64 demitido = gravar(QStringLiteral("Master"), 0, 3,
                                   {texto("TDESCRICAO", QStringLiteral("Demitido")),
                                    data("DDATA_DEMISSAO_FUNCIONARIO", QDate(2020, 3, 2))},
                                   {3})
                                .resultado()
                                .toInteger();
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const auto chaves = [&](const QList<ValorTipado> &parametros) {
        QList<qint64> r;
        for (const QVariantList &linha :
             lerConsulta(master, QStringLiteral("TBD_CadastroEntidade.SQLListaFuncionarios"), parametros).linhas)
            r.append(linha.value(0).toLongLong());
        return r;
    };
    // Each list is searched for the two keys, because employees of other tests may be in it too.
    const QList<qint64> atuais = chaves({inteiro("TODOS", 0)});
    QVERIFY(atuais.contains(ativo) && !atuais.contains(demitido));
    const QList<qint64> todos = chaves({});
    QVERIFY(todos.contains(ativo) && todos.contains(demitido));
}

// The first document missing, of the kind and of the position; nothing
// for a person not saved yet or one that has them.
void TesteEntidades::documentosObrigatorios()
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    // Two kinds of document for two separate rules: the RG is required from the employee kind, 3,
    // and the CNH from the position created below.
    const qint64 rg = inserirRegistro(master, delta("TBD_TiposDocPessoa", {texto("TDESCRICAO", QStringLiteral("RG"))}));
    const qint64 cnh = inserirRegistro(master, delta("TBD_TiposDocPessoa", {texto("TDESCRICAO", QStringLiteral("CNH"))}));
    inserirRegistro(master, delta("TBD_TiposDocPessoaObrigatorios",
                                  {inteiro("NCHTIPO_DOC_PESSOA", rg), inteiro("NTIPO_ENTIDADE", 3)}));
    const qint64 cargo = inserirRegistro(master, delta("TBD_CargosFuncionarios", {texto("TDESCRICAO", QStringLiteral("Motorista"))}));
    inserirRegistro(master, delta("TBD_TiposDocCargoObrigatorios",
                                  {inteiro("NCHCARGO_FUNCIONARIO", cargo), inteiro("NCHTIPO_DOC_PESSOA", cnh)}));
    // An employee holding that position and no documents yet, so both rules are broken at the
    // start.
    const qint64 pessoa = gravar(QStringLiteral("Master"), 0, 3,
                                 {texto("TDESCRICAO", QStringLiteral("Motorista")), inteiro("NCHCARGO_FUNCIONARIO", cargo)},
                                 {3})
                              .resultado()
                              .toInteger();
    // The name of the first missing document, or an empty text when the query answers no row. The
    // same two parameters serve both queries.
    const auto faltante = [&](const char *consulta, qint64 entidade) {
        const ConjuntoDados d = lerConsulta(master, QString::fromLatin1(consulta),
                                            {inteiro("CATEGORIA", 3), inteiro("ENTIDADE", entidade)});
        return d.linhas.value(0).value(0).toString();
    };
    const char *doTipo = "TBD_TiposDocPessoaObrigatorios.SQLVerificarDocsObrigatorioEntidade";
    const char *doCargo = "TBD_TiposDocCargoObrigatorios.SQLVerificarDocsObrigatorioCargo";
    QCOMPARE(faltante(doTipo, pessoa), QStringLiteral("RG"));
    // Key 0 is a person not saved yet, for whom no document is reported.
    QCOMPARE(faltante(doTipo, 0), QString());
    QCOMPARE(faltante(doCargo, pessoa), QStringLiteral("CNH"));
    // Registers an RG for the employee, tied to the rule by the key of the document kind and not
    // by the description.
    inserirRegistro(master, delta("TBD_DocsExamesFuncionarios", {texto("TDESCRICAO", QStringLiteral("RG")),
                                                                  inteiro("NCHFUNCIONARIO", pessoa), inteiro("NTIPO", 0),
                                                                  inteiro("NCHTIPO_DOC_PESSOA", rg)}));
    QCOMPARE(faltante(doTipo, pessoa), QString());
    // The position's rule is still broken after the RG: each query answers for its own rule, so
    // both have to be asked.
    QCOMPARE(faltante(doCargo, pessoa), QStringLiteral("CNH"));
}

void TesteEntidades::despesasDoPeriodo()
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const qint64 pessoa = gravar(QStringLiteral("Master"), 0, 3, {texto("TDESCRICAO", QStringLiteral("Com despesas"))}, {3})
                              .resultado()
                              .toInteger();
    // Creates an expense of this person with the given status, due date and value, and answers its
    // key.
    const auto conta = [&](int status, const QDate &vencimento, double valor) {
        return inserirRegistro(master, delta("TBD_ContaPagar", {texto("TDESCRICAO", QStringLiteral("Despesa")),
                                                                inteiro("NCHENTIDADE", pessoa), inteiro("NSTATUS", status),
                                                                data("DTVENCIMENTO", vencimento), real("NVALORTOTAL", valor),
                                                                inteiro("NTIPODOCORIGEM", 4)}));
    };
    // Two expenses fall due in March, one of each status, and a third with status 1 on the first
    // day of April, one day past the period asked for below.
    const qint64 aberta = conta(1, QDate(2024, 3, 10), 100);
    const qint64 paga = conta(2, QDate(2024, 3, 20), 50);
    conta(1, QDate(2024, 4, 1), 70);
    // The period and the person are always sent; `extra` adds the optional filters.
    const auto chaves = [&](const QList<ValorTipado> &extra) {
        QList<ValorTipado> p{data("DATA_INI", QDate(2024, 3, 1)), data("DATA_FIM", QDate(2024, 3, 31)),
                             inteiro("ENTIDADE", pessoa)};
        p += extra;
        QList<qint64> r;
        for (const QVariantList &linha : lerConsulta(master, QStringLiteral("TBD_CadastroEntidade.SQLDespesasEntidade"), p).linhas)
            r.append(linha.value(0).toLongLong());
        return r;
    };
    // April's expense is left out. The comparison includes the order, the one due on the 10th
    // before the one due on the 20th.
    QCOMPARE(chaves({}), (QList<qint64>{aberta, paga}));
    // Filtering by status 1 drops the paid one, and the April expense stays out although it has
    // that status.
    QCOMPARE(chaves({inteiro("STATUS", 1)}), QList<qint64>{aberta});
    // Only who may see the expenses.
    QCOMPARE(cliente(QStringLiteral("demo"))
                 .get(alvoGetDados(QStringLiteral("TBD_CadastroEntidade.SQLDespesasEntidade"),
                                   {data("DATA_INI", QDate(2024, 3, 1)), data("DATA_FIM", QDate(2024, 3, 31)),
                                    inteiro("ENTIDADE", pessoa)}))
                 .status,
             403);
}

// The passport search arrives under the name the search catalogue gives
// it and filters by the number.
void TesteEntidades::pesquisaDePassaportes()
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const qint64 pessoa = gravar(QStringLiteral("Master"), 0, 0, {texto("TDESCRICAO", QStringLiteral("Viajante"))}, {0})
                              .resultado()
                              .toInteger();
    // Two passports of one person, so the filter by person alone would answer both and only the
    // number can choose.
    const qint64 passaporte = inserirRegistro(master, delta("TBD_PassaportesEntidade",
                                                            {inteiro("NCHENTIDADE", pessoa),
                                                             texto("TNUMERO_PASSAPORTE", QStringLiteral("FX123456"))}));
    inserirRegistro(master, delta("TBD_PassaportesEntidade",
                                  {inteiro("NCHENTIDADE", pessoa), texto("TNUMERO_PASSAPORTE", QStringLiteral("YB000001"))}));
    // The condition travels as a text and calls the column TNUMERO, while the record was saved
    // under TNUMERO_PASSAPORTE. The search is written in small letters and must find "FX123456".
    const ConjuntoDados d = lerConsulta(master, QStringLiteral("TBD_NUMERO_PASSAPORTE.SQLPesquisa"),
                                        {inteiro("ENTIDADE", pessoa), texto("PESQUISA", QStringLiteral("UPPER(TNUMERO) CONTAINING UPPER('fx')"))});
    QCOMPARE(d.linhas.size(), 1);
    QCOMPARE(d.linhas.value(0).value(0).toLongLong(), passaporte);
}

// A search for a part of a name or of a CPF finds the same people on both
// databases (SQLite asks its trigram table first, PostgreSQL its trigram
// index) and follows their changes: a name changed, a person removed.
// Texts that trigrams cannot serve (fewer than three characters) and the
// characters a pattern or a phrase would read as operators are among them.
void TesteEntidades::pesquisaPorParteDoTexto()
{
    // The expected results below are positions in this list, from 0 to 4. The first two differ by
    // accents and case, and the third and fourth carry quotes, a percent sign and an underscore.
    const QList<std::pair<QString, QString>> cadastro = {
        {QStringLiteral("João Gonçalves da Silva"), QStringLiteral("123.456.789-09")},
        {QStringLiteral("JOAO GONCALVES"), QStringLiteral("987.654.321-00")},
        {QStringLiteral("Ana \"Bia\" Souza"), QStringLiteral("111.222.333-96")},
        {QStringLiteral("100% Ana_Maria"), QString()},
        {QStringLiteral("Márcia Brandão"), QString()},
    };
    QList<qint64> pessoas;
    // Keeps the keys in the order of `cadastro`, so a position means the same person in both
    // lists. People without a CPF are saved without the field.
    for (const auto &[nome, cpf] : cadastro) {
        QList<ValorTipado> campos{texto("TDESCRICAO", nome)};
        if (!cpf.isEmpty())
            campos.append(texto("TCPF_CNPJ", cpf));
        const auto r = gravar(QStringLiteral("Master"), 0, 0, campos, {0});
        QCOMPARE(r.status, 200);
        pessoas.append(r.resultado().toInteger());
    }
    ClienteHttp master = cliente(QStringLiteral("Master"));
    // The indexes (into `pessoas`) of the people found; others in the
    // database are left out.
    const auto encontradas = [&](const char *coluna, const QString &parte) {
        // An apostrophe in the text is doubled so that it stays inside the quoted part: o' OR 'x
        // becomes 'o'' OR ''x'.
        const QString filtro = QStringLiteral("UPPER(%1) CONTAINING UPPER('%2')")
                                   .arg(QLatin1String(coluna), QString(parte).replace(u'\'', QStringLiteral("''")));
        QList<int> r;
        for (const QVariantList &linha :
             lerConsulta(master, QStringLiteral("TBD_CadastroEntidade.SQLPesquisa"), {texto("PESQUISA", filtro)}).linhas) {
            // indexOf gives -1 for people saved by other tests, and those are skipped.
            if (const qsizetype i = pessoas.indexOf(linha.value(0).toLongLong()); i >= 0)
                r.append(int(i));
        }
        // The order of the answer is not under test, so the positions are sorted before they are
        // compared.
        std::sort(r.begin(), r.end());
        return r;
    };
    // Answers a bool and leaves the QVERIFY to the caller, so a failure is reported at the line of
    // the search that failed; the warning adds what was found and expected.
    const auto conferir = [&](const char *coluna, const QString &parte, const QList<int> &esperadas) {
        const QList<int> achadas = encontradas(coluna, parte);
        if (achadas != esperadas)
            qWarning().noquote() << coluna << parte << "achou" << achadas << "esperava" << esperadas;
        return achadas == esperadas;
    };
    // Case does not count but accents do: "gonçalves" finds only the first person, and "joao gon"
    // below only the second.
    QVERIFY(conferir("ENT.TDESCRICAO", QStringLiteral("gonçalves"), {0}));
    QVERIFY(conferir("ENT.TDESCRICAO", QStringLiteral("joao gon"), {1}));
    QVERIFY(conferir("ENT.TDESCRICAO", QStringLiteral("\"Bia\""), {2}));
    // The percent sign and the underscore must be read as plain characters, and so must the single
    // "%" below, which as a wildcard would find everybody.
    QVERIFY(conferir("ENT.TDESCRICAO", QStringLiteral("0% ana_"), {3}));
    QVERIFY(conferir("ENT.TDESCRICAO", QStringLiteral("%"), {3}));
    // Two characters are too few for a trigram. "Ana" twice and "Brandão" contain them; the first
    // two people do not.
    QVERIFY(conferir("ENT.TDESCRICAO", QStringLiteral("an"), {2, 3, 4}));
    QVERIFY(conferir("ENT.TDESCRICAO", QStringLiteral("rcia bra"), {4}));
    // If the apostrophes ended the quoted text, the OR would become part of the condition; the
    // expected result is no one.
    QVERIFY(conferir("ENT.TDESCRICAO", QStringLiteral("o' OR 'x"), {}));
    // The same search on the CPF column, with the punctuation as part of the text: "456.789" lies
    // inside 123.456.789-09.
    QVERIFY(conferir("ENT.TCPF_CNPJ", QStringLiteral("456.789"), {0}));
    QVERIFY(conferir("ENT.TCPF_CNPJ", QStringLiteral("4.321-0"), {1}));

    // From here on the data changes: person 1 gets another name and person 4 a longer one, both
    // through the server.
    QCOMPARE(gravar(QStringLiteral("Master"), pessoas[1], 0, {texto("TDESCRICAO", QStringLiteral("Pedro Alves"))}, {0}).status,
             200);
    QCOMPARE(gravar(QStringLiteral("Master"), pessoas[4], 0,
                    {texto("TDESCRICAO", QStringLiteral("Márcia Brandão Neves"))}, {0})
                 .status,
             200);
    // Deleted straight from the tables, links before the person, without passing through the
    // server, so the search must follow a removal the server never saw.
    m_direto->executar(QStringLiteral("DELETE FROM TRELACOESENTIDADES WHERE NCHENTIDADE = :P"), {{QStringLiteral("P"), pessoas[2]}});
    m_direto->executar(QStringLiteral("DELETE FROM TENTIDADES WHERE CHAVE = :P"), {{QStringLiteral("P"), pessoas[2]}});
    // The old name of person 1 must no longer be found, and the new one must be: an entry left
    // behind or not added would fail one of these two.
    QVERIFY(conferir("ENT.TDESCRICAO", QStringLiteral("joao gon"), {}));
    QVERIFY(conferir("ENT.TDESCRICAO", QStringLiteral("dro alv"), {1}));
    QVERIFY(conferir("ENT.TDESCRICAO", QStringLiteral("ão nev"), {4}));
    QVERIFY(conferir("ENT.TDESCRICAO", QStringLiteral("\"Bia\""), {}));
    // Person 0 was not touched and must still be found after the changes around it.
    QVERIFY(conferir("ENT.TCPF_CNPJ", QStringLiteral("456.789"), {0}));
}

// The failures of both runs are added up as the exit code, so 0 means neither failed.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The block ends the first run's object, its server and its folder before the second run
        // begins.
        TesteEntidades sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // "-" stands for no PostgreSQL database and makes initTestCase skip; an empty text would run
    // SQLite a second time.
    TesteEntidades postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_entidades.moc"
