/*
 * Sends requests as Master, as the salesperson demo and as the user manager gestor, and checks
 * which ones the server refuses, which it accepts and what it stores for a password. The setup
 * step has to come first: it finds or creates the users, groups and records whose keys go into the
 * table of refused requests. Each of those requests is run between two text snapshots of the data,
 * so one that is refused but still writes something fails. The other tests cover what is allowed,
 * the client's audit entries and the change of password hashes, going straight to the database for
 * what the protocol hides. At the end the server's log is searched for passwords and hashes.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include "conjuntodados.h"
#include "deltajson.h"
#include "uobjacesso.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sodium.h>

#include <memory>

namespace {

// Used to create the user, to log in and to search the log, so all three always mean the same
// password.
const QString senhaGestor = QStringLiteral("Gestor#1");

// A body that isn't a JSON object, or has no "erro", gives an empty text, and recusados treats
// that as a failure.
QString erroDe(const ClienteHttp::Resposta &r)
{
    return QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString();
}

} // namespace

// Who may do what through the protocol, and how passwords are kept, against
// a real orvik-server. The same suite runs on SQLite and, when
// ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TesteDireitos final : public QObject
{
    Q_OBJECT

public:
    // Empty runs on a SQLite file, "-" skips the run, and other text is the database string for
    // the server and for the direct connection.
    explicit TesteDireitos(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test calls this after initTestCase, so the rows can hold keys that exist only once the
    // server is running.
    void recusados_data();
    void recusados();
    void permitidos();
    void vendedorDeDemonstracao();
    void auditoriaDoCliente();
    void senhasComOMesmoEmbaralhamento();
    void chaveAntigaTrocadaNoPrimeiroLogin();

private:
    ClienteHttp cliente(const QString &usuario);
    QString senhaDe(const QString &usuario) const;
    ConjuntoDados dados(const QString &consulta, const QList<ValorTipado> &parametros);
    // The first column of the first row, or 0 when the query finds nothing; the setup checks for
    // keys above 0.
    qint64 primeiro(const QString &consulta, const QList<ValorTipado> &parametros);
    qint64 inserir(const QByteArray &corpo);
    // Gives the HTTP status of a login: the tests expect 200 when it is accepted and 403 when it
    // isn't.
    int entrar(const QString &usuario, const QString &senha);
    // What the refused attempts could change, read by Master.
    QString estado();
    // The server's database opened beside it.
    QSqlQuery direto(const QString &sql, const QVariantMap &valores = {});
    // Opens the direct connection on first use and keeps it, so it must not be called before the
    // server is running on m_banco.
    const BancoDireto &bancoDireto();

    QString m_postgres;
    QTemporaryDir m_pasta;
    // Kept apart from m_postgres because on SQLite it is a path in the temporary folder, and the
    // direct connection needs the same one as the server.
    QString m_banco;
    std::unique_ptr<ServidorTeste> m_servidor;
    std::unique_ptr<BancoDireto> m_direto;
    // The keys from here on are 0 until initTestCase fills and checks them.
    qint64 m_demo = 0;
    qint64 m_gestor = 0;
    qint64 m_grupoDemo = 0;
    // The row of configuration permissions of demo's group, which one of the refused requests
    // tries to widen.
    qint64 m_permissoesConfigDemo = 0;
    // An existing audit entry, so that the attempts to change or delete one aim at a real row.
    qint64 m_auditoria = 0;
    qint64 m_bairroDaEmpresa = 0;
    // The seeded people: a customer, an employee and a supplier, each with
    // one address and one kind.
    qint64 m_cliente = 0;
    qint64 m_funcionario = 0;
    qint64 m_fornecedor = 0;
};

// Makes a new client for each call, so no test inherits the login of another.
ClienteHttp TesteDireitos::cliente(const QString &usuario)
{
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), usuario, senhaDe(usuario));
}

// Knows three users: any name but Master and gestor gets the demo password. Users created inside a
// test therefore have to log in with their password written out.
QString TesteDireitos::senhaDe(const QString &usuario) const
{
    if (usuario == u"Master")
        return m_servidor->senha();
    return usuario == u"gestor" ? senhaGestor : m_servidor->senhaDemo();
}

// Always reads as Master, so what a test sees doesn't depend on the rights of the user it is
// testing.
ConjuntoDados TesteDireitos::dados(const QString &consulta, const QList<ValorTipado> &parametros)
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    return lerConsulta(master, consulta, parametros);
}

// value() gives an empty value where there is no row, and that becomes 0 with no special case.
qint64 TesteDireitos::primeiro(const QString &consulta, const QList<ValorTipado> &parametros)
{
    return dados(consulta, parametros).linhas.value(0).value(0).toLongLong();
}

qint64 TesteDireitos::inserir(const QByteArray &corpo)
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    return inserirRegistro(master, corpo);
}

// Tries a login by asking for the user's own key, a request that needs no other right, so the
// status speaks for the login alone.
int TesteDireitos::entrar(const QString &usuario, const QString &senha)
{
    ClienteHttp c(m_servidor->host(), m_servidor->porta(), usuario, senha);
    return c.get(alvo("GetIdUsuarioAutenticado")).status;
}

// Turns the data into one text, so two snapshots compare in a single step and a difference shows
// the row. The audit rows are counted after the logins, so those logins must not write any
// themselves, or two snapshots would never match.
QString TesteDireitos::estado()
{
    QStringList partes;
    // One line per row with the columns joined by a bar, so a change in a value, in the number of
    // rows or in their order alters the text.
    const auto linhas = [&](const QString &consulta, const QList<ValorTipado> &parametros) {
        for (const QVariantList &l : dados(consulta, parametros).linhas) {
            QStringList valores;
            for (const QVariant &v : l)
                valores.append(v.toString());
            partes.append(valores.join(u'|'));
        }
    };
    linhas(QStringLiteral("TBD_Usuario.SQLPesquisa"), {});
    linhas(QStringLiteral("TBD_GruposPermissoes.SQLListaGrupoPermissoes"), {});
    linhas(QStringLiteral("TBD_PermissoesConfiguracoes.SQLObterPermissoesGrupo"), {inteiro("GRUPO", m_grupoDemo)});
    // The period from 2000 to 2199 is wide enough that the dates leave no entry out.
    linhas(QStringLiteral("TBD_Auditoria.SQLAuditoriaRegistro"),
           {texto("TABELA", QStringLiteral("TBAIRROS")), inteiro("CHAVE_REGISTRO", m_bairroDaEmpresa),
            {QStringLiteral("DATA_INI"), tdpDate, 0, QDate(2000, 1, 1)},
            {QStringLiteral("DATA_FIM"), tdpDate, 0, QDate(2199, 1, 1)}});
    linhas(QStringLiteral("TBD_Empresas.SQLPesquisa"), {});
    linhas(QStringLiteral("TBD_Bairros.SQLPesquisa"), {});
    // A changed key would show in the logins.
    for (const QString &u : {QStringLiteral("Master"), QStringLiteral("demo"), QStringLiteral("gestor")})
        partes.append(u + u'=' + QString::number(entrar(u, senhaDe(u))));
    // The people, their kinds and the rows that belong to them, and how
    // much the audit trail holds.
    partes += bancoDireto().linhas({"SELECT CHAVE, TDESCRICAO FROM TENTIDADES ORDER BY CHAVE",
                                    "SELECT CHAVE, NCHENTIDADE, NTIPOENTIDADE FROM TRELACOESENTIDADES ORDER BY CHAVE",
                                    "SELECT CHAVE, NCHENTIDADE, TLOGRADOURO FROM TENDERECOSENTIDADES ORDER BY CHAVE",
                                    "SELECT CHAVE, NCHENTIDADE, TDESCRICAO FROM TCONTATOS ORDER BY CHAVE",
                                    "SELECT COUNT(*), MAX(CHAVE) FROM TAUDITORIA"});
    return partes.join(u'\n');
}

// Callers get a reference; the connection stays owned by m_direto and lives until cleanupTestCase.
const BancoDireto &TesteDireitos::bancoDireto()
{
    if (!m_direto)
        m_direto = std::make_unique<BancoDireto>(m_banco);
    return *m_direto;
}

// Goes past the server and its rights. The tests need that for stored hashes, which the protocol
// doesn't hand out, and for rows a user may not read.
QSqlQuery TesteDireitos::direto(const QString &sql, const QVariantMap &valores)
{
    return bancoDireto().executar(sql, valores);
}

void TesteDireitos::initTestCase()
{
    // The skip leaves m_servidor null, the case cleanupTestCase tests for.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    // libsodium has to be ready before this test program hashes a password itself. It answers 1
    // when it was already initialized, so only a negative value is a failure.
    QVERIFY(sodium_init() >= 0);
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    m_banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("direitos.sqlite")) : m_postgres;
    opcoes.banco = m_banco;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));

    // The key of demo comes from its login; its group and the permission row of that group are
    // then found from it, so nothing here assumes a seeded key.
    m_demo = primeiro(QStringLiteral("TBD_Usuario.SQLObterChaveUsuario"), {texto("USUARIO", QStringLiteral("demo"))});
    // Column 5 of this query is read by position as the group, so a column added before it would
    // shift the value.
    m_grupoDemo = dados(QStringLiteral("TBD_Usuario.SQLCadastro"), {inteiro("CHAVE", m_demo)}).linhas.value(0).value(5).toLongLong();
    m_permissoesConfigDemo = primeiro(QStringLiteral("TBD_PermissoesConfiguracoes.SQLObterPermissoesGrupo"),
                                      {inteiro("GRUPO", m_grupoDemo)});
    QVERIFY(m_demo > 0 && m_grupoDemo > 0 && m_permissoesConfigDemo > 0);

    // A user manager: users and permission groups, no full control.
    const qint64 gestao = inserir(delta("TBD_GruposPermissoes", {texto("TDESCRICAO", QStringLiteral("Gestão"))}));
    // Gives every right over users, so that when gestor is refused later, it is because of the
    // user or group it aims at and not for lack of this right.
    inserir(delta("TBD_PermissoesCadastros",
                  {inteiro("NCHGRUPOPERMISSOES", gestao), logico("LUSUARIOS_ACESSAR", true),
                   logico("LUSUARIOS_CADASTRAR", true), logico("LUSUARIOS_ALTERAR", true),
                   logico("LUSUARIOS_EXCLUIR", true)}));
    inserir(delta("TBD_PermissoesConfiguracoes", {inteiro("NCHGRUPOPERMISSOES", gestao),
                                                  logico("LPERMISSOES_ACESSAR", true),
                                                  logico("LPERMISSOES_CRIAR_GRUPO", true)}));
    // Logs in later through cliente("gestor"), which is why the password has to be senhaGestor.
    m_gestor = inserir(delta("TBD_Usuario", {texto("TDESCRICAO", QStringLiteral("gestor")),
                                             texto("TCHAVEACESSO", senhaGestor), logico("LATIVO", true),
                                             inteiro("NCHGRUPOPERMISSOES", gestao)}));
    QVERIFY(m_gestor > 0);

    // An audit entry to aim at: the change of the demo company's district.
    const qint64 empresa = primeiro(QStringLiteral("TBD_Empresa.SQLEmpresaPadrao"), {});
    const ConjuntoDados e = dados(QStringLiteral("TBD_Empresa.SQLCadastro"), {inteiro("CHAVE", empresa)});
    // Looks the column up by name, so the place of NCHBAIRRO in the query doesn't matter.
    for (int i = 0; i < e.campos.size(); ++i) {
        if (e.campos[i].nome == u"NCHBAIRRO")
            m_bairroDaEmpresa = e.linhas.value(0).value(i).toLongLong();
    }
    QVERIFY(m_bairroDaEmpresa > 0);
    // This change by Master is what writes the audit entry looked up next, so it has to come
    // before that query and has to succeed.
    QCOMPARE(cliente(QStringLiteral("Master"))
                 .post(alvo("AtualizarDados", {QString::number(m_bairroDaEmpresa)}),
                       delta("TBD_Bairros", {texto("TDESCRICAO", QStringLiteral("Centro"))}))
                 .status,
             200);
    m_auditoria = primeiro(QStringLiteral("TBD_Auditoria.SQLAuditoriaRegistro"),
                           {texto("TABELA", QStringLiteral("TBAIRROS")), inteiro("CHAVE_REGISTRO", m_bairroDaEmpresa),
                            {QStringLiteral("DATA_INI"), tdpDate, 0, QDate(2000, 1, 1)},
                            {QStringLiteral("DATA_FIM"), tdpDate, 0, QDate(2199, 1, 1)}});
    QVERIFY(m_auditoria > 0);

    // Takes the person with the lowest relation key for a kind, so repeated runs aim at the same
    // one; 0 means the demo data has nobody of that kind.
    const auto pessoaDoTipo = [&](int tipo) {
        QSqlQuery q = direto(QStringLiteral("SELECT NCHENTIDADE FROM TRELACOESENTIDADES WHERE NTIPOENTIDADE = :TIPO "
                                            "ORDER BY CHAVE"),
                             {{QStringLiteral("TIPO"), tipo}});
        return q.next() ? q.value(0).toLongLong() : 0;
    };
    m_cliente = pessoaDoTipo(0);
    m_funcionario = pessoaDoTipo(3);
    m_fornecedor = pessoaDoTipo(1);
    QVERIFY(m_cliente > 0 && m_funcionario > 0 && m_fornecedor > 0);
}

void TesteDireitos::cleanupTestCase()
{
    // Nothing was started when the run was skipped, so there is no log to read.
    if (!m_servidor)
        return;
    // No password, scramble or hash reaches the log.
    const QString log = m_servidor->log();
    // Besides passwords typed in the tests, the list holds "argon2" and "senha:", the marks of a
    // stored hash. The log was copied above, before the server object goes away.
    for (const QString &segredo : {m_servidor->senha(), m_servidor->senhaDemo(), senhaGestor, QStringLiteral("argon2"),
                                   QStringLiteral("senha:"), QStringLiteral("Abcdef12"), QStringLiteral("Velha#12")})
        QVERIFY2(!log.contains(segredo), qPrintable(segredo));
    m_servidor.reset();
    m_direto.reset();
}

// Each row is one request: who sends it, the verb, the target, the body and the status to expect.
// Rows with the same aim take different routes to it, since a right checked on one route alone
// would leave the other open.
void TesteDireitos::recusados_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("verbo");
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<int>("status");
    const QString master = QStringLiteral("1");
    const QString demo = QString::number(m_demo);
    const QString auditoria = QString::number(m_auditoria);
    // Moves a user into group 1, which the rows below treat as the full-control group. Both demo
    // and gestor send it, so the two refusals differ only in who asks.
    const QByteArray paraAdministradores = delta("TBD_Usuario", {inteiro("NCHGRUPOPERMISSOES", 1)});
    const QByteArray novaChave = delta("TBD_Usuario", {texto("TCHAVEACESSO", QStringLiteral("Invasor#1"))});
    const QByteArray grupoTotal = delta("TBD_GruposPermissoes", {texto("TDESCRICAO", QStringLiteral("Tudo")),
                                                                 logico("LCONTROLE_TOTAL", true)});
    const QByteArray mudarAuditoria = delta("TBD_Auditoria", {texto("TDESCRICAO", QStringLiteral("apagado"))});
    // The default status is 403, for a user without the right. Rows with another status say so:
    // 400 for an entry the server doesn't take, 409 for a login that already exists.
    const auto linha = [](const char *nome, const char *usuario, const char *verbo, const QString &a,
                          const QByteArray &corpo = {}, int status = 403) {
        QTest::newRow(nome) << QString::fromLatin1(usuario) << QString::fromLatin1(verbo) << a << corpo << status;
    };
    // An ordinary salesperson.
    linha("demo eleva o próprio grupo", "demo", "POST", alvo("AtualizarDados", {demo}), paraAdministradores);
    linha("demo troca a chave do Master", "demo", "POST", alvo("AtualizarDados", {master}), novaChave);
    linha("demo cria um usuário", "demo", "PUT", alvo("InserirDados"),
          delta("TBD_Usuario", {texto("TDESCRICAO", QStringLiteral("intruso")),
                                texto("TCHAVEACESSO", QStringLiteral("Intruso#1")), logico("LATIVO", true)}));
    // The same deletion is tried twice, by ExcluirDados here and by ControlarExclusao next,
    // because each call has to check the right by itself.
    linha("demo exclui o Master", "demo", "DELETE", alvo("ExcluirDados", {QStringLiteral("TBD_Usuario"), master}));
    linha("demo exclui o Master e o que aponta para ele", "demo", "GET",
          alvo("ControlarExclusao", {QStringLiteral("TUSUARIOS"), master, QStringLiteral("True"), QStringLiteral("0")}));
    linha("demo exclui uma auditoria", "demo", "DELETE",
          alvo("ExcluirDados", {QStringLiteral("TBD_Auditoria"), auditoria}));
    linha("demo altera uma auditoria", "demo", "POST", alvo("AtualizarDados", {auditoria}), mudarAuditoria);
    linha("demo insere uma auditoria", "demo", "PUT", alvo("InserirDados"),
          delta("TBD_Auditoria", {texto("TDESCRICAO", QStringLiteral("falsa"))}));
    linha("demo pede chave de auditoria", "demo", "GET", alvo("ObterChave", {QStringLiteral("TAUDITORIA")}));
    // Reading counts as well: the rows from here to the login comparison change nothing, and are
    // refused because they would show other users' data.
    linha("demo lê o cadastro do Master", "demo", "GET",
          alvoGetDados(QStringLiteral("TBD_Usuario.SQLCadastro"), {inteiro("CHAVE", 1)}));
    linha("demo lista os usuários", "demo", "GET", alvoGetDados(QStringLiteral("TBD_Usuario.SQLListaUsuarios"), {}));
    linha("demo procura usuários", "demo", "GET",
          alvoGetDados(QStringLiteral("TBD_Usuario.SQLPesquisa"), {texto("PESQUISA", QString())}));
    // The answer would tell whether a login called Master exists, so this check needs the same
    // right as reading the users.
    linha("demo compara logins", "demo", "GET",
          alvo("ValidarDescricaoRepetida", {QStringLiteral("TUSUARIOS"), QStringLiteral("0"), QStringLiteral("Master"),
                                            QStringLiteral("TDESCRICAO")}));
    linha("demo concede permissões ao próprio grupo", "demo", "POST",
          alvo("AtualizarDados", {QString::number(m_permissoesConfigDemo)}),
          delta("TBD_PermissoesConfiguracoes", {logico("LPERMISSOES_ACESSAR", true)}));
    linha("demo cria grupo com controle total", "demo", "PUT", alvo("InserirDados"), grupoTotal);
    // demo may ask this about itself, and vendedorDeDemonstracao shows that it gets true; the
    // refusal comes from naming another user.
    linha("demo pergunta as permissões do Master", "demo", "GET",
          alvo("Permissoes", {QStringLiteral("TPERMISSOES_CADASTROS"), QStringLiteral("LCLIENTES_ACESSAR"), master}));
    // demo may add districts, but with True this call would also take the company that points to
    // the district. Both tables are in the snapshot.
    linha("demo exclui um bairro com a empresa que o usa", "demo", "GET",
          alvo("ControlarExclusao", {QStringLiteral("TBAIRROS"), QString::number(m_bairroDaEmpresa),
                                     QStringLiteral("True"), QStringLiteral("0")}));
    // demo keeps customers only: a supplier or an employee, and whatever
    // belongs to them, is out of its reach, whichever way it is asked.
    const auto unico = [&](const char *sql, qint64 pessoa) {
        // Gives the first column as text, ready to go into a target, or an empty text when the
        // person has no such row.
        QSqlQuery q = direto(QString::fromLatin1(sql), {{QStringLiteral("P"), pessoa}});
        return q.next() ? q.value(0).toString() : QString();
    };
    const QString fornecedor = QString::number(m_fornecedor);
    const QString enderecoFornecedor = unico("SELECT CHAVE FROM TENDERECOSENTIDADES WHERE NCHENTIDADE = :P", m_fornecedor);
    const QString enderecoCliente = unico("SELECT CHAVE FROM TENDERECOSENTIDADES WHERE NCHENTIDADE = :P", m_cliente);
    const QString tipoFornecedor = unico("SELECT CHAVE FROM TRELACOESENTIDADES WHERE NCHENTIDADE = :P", m_fornecedor);
    const QByteArray renomear = delta("TBD_CadastroEntidade", {texto("TDESCRICAO", QStringLiteral("Renomeado"))});
    // The parameters are the employee's key, 0, the changes as text and then seven flags, one per
    // kind. Only the first flag is true, so the request claims that the employee is a customer.
    QJsonArray gravarFuncionario{m_funcionario, 0, QString::fromUtf8(renomear)};
    for (int tipo = 0; tipo < 7; ++tipo)
        gravarFuncionario.append(tipo == 0);
    linha("demo renomeia o fornecedor", "demo", "POST", alvo("AtualizarDados", {fornecedor}), renomear);
    // The claim in the flags must not decide: what counts is the kind the person already has in
    // the database.
    linha("demo renomeia o funcionário como cliente", "demo", "POST",
          ClienteHttp::alvo(QStringLiteral("TdmServerEntidades/GravarEntidade")), parametrosPost(gravarFuncionario));
    linha("demo exclui o fornecedor com o que é dele", "demo", "GET",
          alvo("ControlarExclusao", {QStringLiteral("TENTIDADES"), fornecedor, QStringLiteral("True"), QStringLiteral("0")}));
    // The address row says nothing about kinds by itself, so the server has to go from it to its
    // owner to refuse this.
    linha("demo muda o endereço do fornecedor", "demo", "POST", alvo("AtualizarDados", {enderecoFornecedor}),
          delta("TBD_EnderecosEntidades", {texto("TLOGRADOURO", QStringLiteral("Outra"))}));
    linha("demo exclui o endereço do fornecedor", "demo", "DELETE",
          alvo("ExcluirDados", {QStringLiteral("TBD_EnderecosEntidades"), enderecoFornecedor}));
    // The address belongs to a customer, whom demo may change. The refusal has to come from the
    // new owner, so both the old and the new one are checked.
    linha("demo passa o endereço do cliente ao fornecedor", "demo", "POST", alvo("AtualizarDados", {enderecoCliente}),
          delta("TBD_EnderecosEntidades", {inteiro("NCHENTIDADE", m_fornecedor)}));
    linha("demo dá um contato ao funcionário", "demo", "PUT", alvo("InserirDados"),
          delta("TBD_Contatos", {inteiro("NCHENTIDADE", m_funcionario), texto("TDESCRICAO", QStringLiteral("Falso"))}));
    linha("demo faz do cliente um fornecedor", "demo", "PUT", alvo("InserirDados"),
          delta("TBD_RelacionamentoEntidades", {inteiro("NCHENTIDADE", m_cliente), inteiro("NTIPOENTIDADE", 1)}));
    linha("demo tira o tipo do fornecedor", "demo", "DELETE",
          alvo("ExcluirDados", {QStringLiteral("TBD_RelacionamentoEntidades"), tipoFornecedor}));
    // The mirror of the row that makes a customer a supplier: the new kind is one demo may handle,
    // but the present one isn't.
    linha("demo troca o tipo do fornecedor por cliente", "demo", "POST", alvo("AtualizarDados", {tipoFornecedor}),
          delta("TBD_RelacionamentoEntidades", {inteiro("NTIPOENTIDADE", 0)}));
    // The audit trail takes from a client only the kinds of entry a client
    // writes, and a bounded text.
    linha("demo grava uma auditoria de inserção", "demo", "GET",
          alvo("GravarAuditoria", {QStringLiteral("E"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("x")}),
          {}, 400);
    linha("demo grava uma auditoria de lançamento", "demo", "GET",
          alvo("GravarAuditoria", {QStringLiteral("E"), QStringLiteral("6"), QStringLiteral("1"), QStringLiteral("x")}),
          {}, 400);
    linha("demo grava uma auditoria de tipo nenhum", "demo", "GET",
          alvo("GravarAuditoria", {QStringLiteral("E"), QStringLiteral("10"), QStringLiteral("0"), QString()}), {}, 400);
    // 64 x 1024 + 1 = 65537 bytes, one above the limit; auditoriaDoCliente sends exactly 65536 and
    // is accepted. The text goes in the body because it is far too long for a target.
    linha("demo grava uma auditoria acima de 64 KiB", "demo", "POST", alvo("GravarAuditoria"),
          parametrosPost({QStringLiteral("E"), 0, 0, QString(64 * 1024 + 1, u'x')}), 400);
    // Master gets the same 400 as demo, since the kind of entry is at fault and not the user's
    // rights.
    linha("Master grava uma auditoria de exclusão", "Master", "GET",
          alvo("GravarAuditoria", {QStringLiteral("E"), QStringLiteral("4"), QStringLiteral("1"), QString()}), {}, 400);
    // A user manager without full control.
    const QString gestor = QString::number(m_gestor);
    // gestor may change users, so the refusal rests on the group it names: nobody without full
    // control may hand it out.
    linha("gestor eleva o próprio grupo", "gestor", "POST", alvo("AtualizarDados", {gestor}), paraAdministradores);
    linha("gestor põe outro usuário no controle total", "gestor", "POST", alvo("AtualizarDados", {demo}),
          paraAdministradores);
    linha("gestor troca a chave do Master", "gestor", "POST", alvo("AtualizarDados", {master}), novaChave);
    // 409 and not 403, because gestor may rename demo; the name is simply taken.
    linha("gestor chama outro usuário de Master", "gestor", "POST", alvo("AtualizarDados", {demo}),
          delta("TBD_Usuario", {texto("TDESCRICAO", QStringLiteral("Master"))}), 409);
    linha("gestor cria grupo com controle total", "gestor", "PUT", alvo("InserirDados"), grupoTotal);
    linha("gestor exclui o Master", "gestor", "DELETE", alvo("ExcluirDados", {QStringLiteral("TBD_Usuario"), master}));
    // False with a key of 1 asks to move the users of demo's group to group 1 before deleting it,
    // a roundabout way into full control. The next row uses True and 0, to delete group 1 itself.
    linha("gestor passa os usuários de um grupo ao controle total", "gestor", "GET",
          alvo("ControlarExclusao", {QStringLiteral("TGRUPOSPERMISSOES"), QString::number(m_grupoDemo),
                                     QStringLiteral("False"), QStringLiteral("1")}));
    linha("gestor exclui o grupo do controle total", "gestor", "GET",
          alvo("ControlarExclusao", {QStringLiteral("TGRUPOSPERMISSOES"), QStringLiteral("1"), QStringLiteral("True"),
                                     QStringLiteral("0")}));
    // Not even Master changes the audit trail or its own record's identity.
    linha("Master exclui uma auditoria", "Master", "DELETE",
          alvo("ExcluirDados", {QStringLiteral("TBD_Auditoria"), auditoria}));
    linha("Master altera uma auditoria", "Master", "POST", alvo("AtualizarDados", {auditoria}), mudarAuditoria);
    // The right to delete users isn't in question for Master; its own record is protected by
    // itself, and so is its login in the next row.
    linha("Master exclui o próprio usuário", "Master", "DELETE",
          alvo("ExcluirDados", {QStringLiteral("TBD_Usuario"), master}));
    linha("Master muda o próprio login", "Master", "POST", alvo("AtualizarDados", {master}),
          delta("TBD_Usuario", {texto("TDESCRICAO", QStringLiteral("Mestre"))}));
}

// Sends one request between two snapshots. The status is checked first, then the message, then the
// data, so a request that answers 403 after writing still fails.
void TesteDireitos::recusados()
{
    QFETCH(QString, usuario);
    QFETCH(QString, verbo);
    QFETCH(QString, alvo);
    QFETCH(QByteArray, corpo);
    QFETCH(int, status);
    const QString antes = estado();
    const auto r = cliente(usuario).enviar(verbo, alvo, corpo);
    QCOMPARE(r.status, status);
    // A Portuguese text the client shows, and nothing secret in it.
    QVERIFY2(!erroDe(r).isEmpty(), r.corpo);
    // The body mustn't carry a stored hash back, not even inside an error text.
    QVERIFY(!r.corpo.contains("argon2") && !r.corpo.contains("senha:"));
    QCOMPARE(estado(), antes);
}

// The other side of recusados: the same kinds of request pass when the target is an ordinary one.
// Each change of a user is confirmed by logging in with the old or the new password, since the
// answer alone wouldn't show what was stored.
void TesteDireitos::permitidos()
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    ClienteHttp gestor = cliente(QStringLiteral("gestor"));
    // The manager creates a user in an ordinary group, renames it, gives it
    // a new password and deletes it.
    const auto criado = gestor.put(alvo("InserirDados"),
                                   delta("TBD_Usuario", {texto("TDESCRICAO", QStringLiteral("novato")),
                                                         texto("TCHAVEACESSO", QStringLiteral("Novato#1")),
                                                         logico("LATIVO", true),
                                                         inteiro("NCHGRUPOPERMISSOES", m_grupoDemo)}));
    QCOMPARE(criado.status, 200);
    // The key of the new user, as text for the targets; the login is renamed later, so the key is
    // what the calls go by.
    const QString novato = QString::number(criado.resultado().toInteger());
    QCOMPARE(entrar(QStringLiteral("novato"), QStringLiteral("Novato#1")), 200);
    QCOMPARE(gestor.post(alvo("AtualizarDados", {novato}),
                         delta("TBD_Usuario", {texto("TDESCRICAO", QStringLiteral("novata"))}))
                 .status,
             200);
    // A password changes only where the current one is checked.
    QCOMPARE(gestor.post(alvo("AtualizarDados", {novato}),
                         delta("TBD_Usuario", {texto("TCHAVEACESSO", QStringLiteral("Novata#2"))}))
                 .status,
             403);
    // Confirms that the refused update left nothing behind: the new password doesn't work yet.
    QCOMPARE(entrar(QStringLiteral("novata"), QStringLiteral("Novata#2")), 403);
    // Unlike the plain update, this call carries the current password along with the new one, and
    // for that reason it succeeds.
    QCOMPARE(definirSenha(gestor, novato.toLongLong(), QStringLiteral("Novato#1"), QStringLiteral("Novata#2")).resultado(),
             QJsonValue(true));
    QCOMPARE(entrar(QStringLiteral("novata"), QStringLiteral("Novato#1")), 403);
    QCOMPARE(entrar(QStringLiteral("novata"), QStringLiteral("Novata#2")), 200);
    QCOMPARE(gestor.del(alvo("ExcluirDados", {QStringLiteral("TBD_Usuario"), novato})).status, 200);
    // After the deletion even the right password gives 403, the same status as a wrong one.
    QCOMPARE(entrar(QStringLiteral("novata"), QStringLiteral("Novata#2")), 403);
    // The manager creates an ordinary group; Master a full-control one, and
    // moves a user into it.
    QCOMPARE(gestor.put(alvo("InserirDados"), delta("TBD_GruposPermissoes", {texto("TDESCRICAO", QStringLiteral("Caixa"))}))
                 .status,
             200);
    const auto total = master.put(alvo("InserirDados"), delta("TBD_GruposPermissoes",
                                                             {texto("TDESCRICAO", QStringLiteral("Diretoria")),
                                                              logico("LCONTROLE_TOTAL", true)}));
    QCOMPARE(total.status, 200);
    // Passes only because Master sends it; gestor is refused when it puts a user in a full-control
    // group.
    const auto diretor = master.put(alvo("InserirDados"),
                                    delta("TBD_Usuario", {texto("TDESCRICAO", QStringLiteral("diretor")),
                                                          texto("TCHAVEACESSO", QStringLiteral("Diretor#1")),
                                                          logico("LATIVO", true),
                                                          inteiro("NCHGRUPOPERMISSOES", total.resultado().toInteger())}));
    QCOMPARE(diretor.status, 200);
    // A full-control user holds every right of the protocol but the audit's.
    ClienteHttp d(m_servidor->host(), m_servidor->porta(), QStringLiteral("diretor"), QStringLiteral("Diretor#1"));
    // The same list that demo is refused in recusados_data.
    QCOMPARE(d.get(alvoGetDados(QStringLiteral("TBD_Usuario.SQLListaUsuarios"), {})).status, 200);
    QCOMPARE(d.del(alvo("ExcluirDados", {QStringLiteral("TBD_Auditoria"), QString::number(m_auditoria)})).status, 403);
    // Master changes its own password; the long one of the test server
    // (which no form would take) is put back directly.
    const QString guardada = [&] {
        // Reads the stored hash before the password is changed; afterwards it could no longer be
        // recovered.
        QSqlQuery q = direto(QStringLiteral("SELECT TCHAVEACESSO FROM TUSUARIOS WHERE CHAVE = 1"));
        return q.next() ? q.value(0).toString() : QString();
    }();
    QCOMPARE(definirSenha(master, 1, m_servidor->senha(), QStringLiteral("Outra#12")).resultado(), QJsonValue(true));
    QCOMPARE(entrar(QStringLiteral("Master"), QStringLiteral("Outra#12")), 200);
    QCOMPARE(entrar(QStringLiteral("Master"), m_servidor->senha()), 403);
    // Puts the hash back as it was. The later tests log in as Master through senhaDe and would
    // fail otherwise, and the login below confirms that the server accepts it again.
    direto(QStringLiteral("UPDATE TUSUARIOS SET TCHAVEACESSO = :HASH WHERE CHAVE = 1"),
           {{QStringLiteral("HASH"), guardada}});
    QCOMPARE(entrar(QStringLiteral("Master"), m_servidor->senha()), 200);
}

// Checks that the restrictions on demo leave it able to work: each request here is one a
// salesperson needs, with a few neighbours that must stay refused.
void TesteDireitos::vendedorDeDemonstracao()
{
    ClienteHttp demo = cliente(QStringLiteral("demo"));
    // Its own session: its user record (without the key), its group, its
    // permissions, the company and the settings.
    const auto proprio = demo.get(alvoGetDados(QStringLiteral("TBD_Usuario.SQLCadastro"), {inteiro("CHAVE", m_demo)}));
    QCOMPARE(proprio.status, 200);
    const auto usuario = ConjuntoDados::ler(proprio.corpo, nullptr);
    QVERIFY(usuario && usuario->linhas.size() == 1);
    // The name of column 2 is checked first, so the null on the next line is known to be the
    // password's and not that of another column.
    QCOMPARE(usuario->campos[2].nome, QStringLiteral("TCHAVEACESSO"));
    QVERIFY(usuario->linhas[0][2].isNull());
    QCOMPARE(demo.get(alvoGetDados(QStringLiteral("TBD_GruposPermissoes.SQLCadastro"), {inteiro("CHAVE", m_grupoDemo)})).status,
             200);
    // The same query as above with another key: demo reads its own group, but not group 1.
    QCOMPARE(demo.get(alvoGetDados(QStringLiteral("TBD_GruposPermissoes.SQLCadastro"), {inteiro("CHAVE", 1)})).status, 403);
    // Asks about its own key, where the row in recusados_data asks about Master's and gets 403.
    QCOMPARE(demo.get(alvo("Permissoes", {QStringLiteral("TPERMISSOES_CADASTROS"), QStringLiteral("LCLIENTES_ACESSAR"),
                                          QString::number(m_demo)}))
                 .resultado(),
             QJsonValue(true));
    QCOMPARE(demo.get(alvoGetDados(QStringLiteral("TBD_Empresa.SQLEmpresaPadrao"), {})).status, 200);
    QCOMPARE(demo.get(ClienteHttp::alvo(QStringLiteral("TdmServerConfiguracoes/GetConfiguracao"),
                                        {QStringLiteral("1"), QStringLiteral("TBD_ConfiguracoesFinanceiro"),
                                         QStringLiteral("NQTDCASASDECIMAIS")}))
                 .status,
             200);
    // A salesperson's work: customers, districts, holidays.
    const auto cliente = demo.put(alvo("InserirDados"),
                                  delta("TBD_CadastroEntidade", {texto("TDESCRICAO", QStringLiteral("Cliente novo"))}));
    // From here on `cliente` is this reply and hides the method that makes clients; its result is
    // the key used in the deletion below.
    QCOMPARE(cliente.status, 200);
    QCOMPARE(demo.put(alvo("InserirDados"), delta("TBD_Bairros", {texto("TDESCRICAO", QStringLiteral("Cambuí"))})).status,
             200);
    QCOMPARE(demo.get(alvoGetDados(QStringLiteral("TBD_Feriados.SQLPesquisa"), {texto("PESQUISA", QString())})).status, 200);
    // Not a registry it was not given: deleting people, companies.
    QCOMPARE(demo.del(alvo("ExcluirDados", {QStringLiteral("TBD_CadastroEntidade"),
                                            QString::number(cliente.resultado().toInteger())}))
                 .status,
             403);
    QCOMPARE(demo.get(alvoGetDados(QStringLiteral("TBD_Empresas.SQLPesquisa"), {texto("PESQUISA", QString())})).status,
             403);
    // The record audit viewer shows the entries of a table it may see.
    const auto trilha = demo.get(alvoGetDados(QStringLiteral("TBD_Auditoria.SQLAuditoriaRegistro"),
                                              {texto("TABELA", QStringLiteral("TBAIRROS")),
                                               inteiro("CHAVE_REGISTRO", m_bairroDaEmpresa),
                                               {QStringLiteral("DATA_INI"), tdpDate, 0, QDate(2000, 1, 1)},
                                               {QStringLiteral("DATA_FIM"), tdpDate, 0, QDate(2199, 1, 1)}}));
    QCOMPARE(trilha.status, 200);
    // The details are asked for by audit key alone, so the server has to find the audited table
    // from the entry. m_auditoria belongs to TBAIRROS, which demo may see.
    QCOMPARE(demo.get(alvoGetDados(QStringLiteral("TBD_DetalhesAuditoria.SQLDetalheAuditoriaRegistro"),
                                   {inteiro("CHAVE_AUDITORIA", m_auditoria)}))
                 .status,
             200);
    // The same query as above, differing in the table: entries about users are as closed to demo
    // as the users themselves.
    QCOMPARE(demo.get(alvoGetDados(QStringLiteral("TBD_Auditoria.SQLAuditoriaRegistro"),
                                   {texto("TABELA", QStringLiteral("TUSUARIOS")), inteiro("CHAVE_REGISTRO", 1),
                                    {QStringLiteral("DATA_INI"), tdpDate, 0, QDate(2000, 1, 1)},
                                    {QStringLiteral("DATA_FIM"), tdpDate, 0, QDate(2199, 1, 1)}}))
                 .status,
             403);
}

// What a client may write to the audit trail: a login or a logoff, under
// its own user and address, with its text as the value only.
void TesteDireitos::auditoriaDoCliente()
{
    // demo sends text that names Master and another station, so the entry shows which fields come
    // from the client and which from the server.
    ClienteHttp demo = cliente(QStringLiteral("demo"));
    // 64 KiB of UTF-8 is the most a text may take, whatever its characters.
    const QString longo(32 * 1024, u'é');
    // 'é' takes two bytes in UTF-8, so 32 x 1024 of them make exactly 65536 bytes. Counting
    // characters would see half of that, so this text shows that the limit is in bytes and that
    // its last value is accepted.
    for (const QString &detalhes : {QStringLiteral("Login do usuario Master"), longo}) {
        const auto r = demo.post(alvo("GravarAuditoria"),
                                 parametrosPost({QStringLiteral("10.9.9.9 estacao-do-Master"), 0, 0, detalhes}));
        QVERIFY2(r.status == 200, r.corpo.constData());
        // The newest entry is the one just written, because the tests run one after another and
        // nothing else writes to this server meanwhile.
        QSqlQuery q = direto(QStringLiteral("SELECT NCHUSUARIO, TESTACAO, NTIPOLOG, TDESCRICAO, MVALOR FROM TAUDITORIA "
                                            "WHERE CHAVE = (SELECT MAX(CHAVE) FROM TAUDITORIA)"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), m_demo);
        QCOMPARE(q.value(1).toString(), m_servidor->host());
        QCOMPARE(q.value(2).toInt(), 0);
        // A fixed text chosen by the server; what demo wrote appears only in MVALOR, checked next.
        QCOMPARE(q.value(3).toString(), QStringLiteral("Login no sistema"));
        QCOMPARE(q.value(4).toString(), detalhes);
    }
}

void TesteDireitos::senhasComOMesmoEmbaralhamento()
{
    // 'A' and 'e' are 36 apart: the scramble keeps each sum modulo 36.
    const QString certa = QStringLiteral("Abcdef12");
    // The codes are 65 for 'A' and 101 for 'e', and the other seven characters are equal.
    const QString parecida = QStringLiteral("ebcdef12");
    // Makes sure the two passwords really share a scramble. Without that, the 403 below would only
    // show that a wrong password fails.
    QCOMPARE(TCriptografia().Criptografar(parecida), TCriptografia().Criptografar(certa));
    const qint64 par = inserir(delta("TBD_Usuario", {texto("TDESCRICAO", QStringLiteral("par")),
                                                     texto("TCHAVEACESSO", certa), logico("LATIVO", true),
                                                     inteiro("NCHGRUPOPERMISSOES", m_grupoDemo)}));
    QVERIFY(par > 0);
    // A server that compared scrambles would let this one in, so the refusal shows that the typed
    // password itself is checked.
    QCOMPARE(entrar(QStringLiteral("par"), parecida), 403);
    QCOMPARE(entrar(QStringLiteral("par"), certa), 200);
    // The audit of the insert names the key column, never its value.
    const qint64 entrada = primeiro(QStringLiteral("TBD_Auditoria.SQLAuditoriaRegistro"),
                                    {texto("TABELA", QStringLiteral("TUSUARIOS")), inteiro("CHAVE_REGISTRO", par),
                                     {QStringLiteral("DATA_INI"), tdpDate, 0, QDate(2000, 1, 1)},
                                     {QStringLiteral("DATA_FIM"), tdpDate, 0, QDate(2199, 1, 1)}});
    // Remembers that the password column was among the details; with an empty list the loop would
    // check nothing and still pass.
    bool viuChave = false;
    for (const QVariantList &l : dados(QStringLiteral("TBD_DetalhesAuditoria.SQLDetalheAuditoriaRegistro"),
                                       {inteiro("CHAVE_AUDITORIA", entrada)})
                                     .linhas) {
        // Column 1 of a detail is the name of the field and column 2 its value; neither the
        // password nor a hash may be in the value.
        QVERIFY(!l[2].toString().contains(certa) && !l[2].toString().contains(QStringLiteral("argon2")));
        viuChave = viuChave || l[1].toString() == u"TCHAVEACESSO";
    }
    QVERIFY(viuChave);
}

// A key kept in the old form still opens the account, and that first login replaces it with the
// new one.
void TesteDireitos::chaveAntigaTrocadaNoPrimeiroLogin()
{
    const QString velha = QStringLiteral("Velha#12");
    // 'V' and 'z' are 36 apart.
    const QString parecida = QStringLiteral("zelha#12");
    // As in the test before, the shared scramble is confirmed first, so that the refusal at the
    // end means something.
    QCOMPARE(TCriptografia().Criptografar(parecida), TCriptografia().Criptografar(velha));
    // The user is created with an unrelated password, because a key in the old form can't be
    // written through the protocol. The row is then changed directly.
    const qint64 antigo = inserir(delta("TBD_Usuario", {texto("TDESCRICAO", QStringLiteral("antigo")),
                                                        texto("TCHAVEACESSO", QStringLiteral("Qualquer#1")),
                                                        logico("LATIVO", true),
                                                        inteiro("NCHGRUPOPERMISSOES", m_grupoDemo)}));
    QVERIFY(antigo > 0);
    // What earlier versions stored: the Argon2id hash of the scramble.
    const QByteArray scramble = TCriptografia().Criptografar(velha).toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // The text made by crypto_pwhash_str carries its own salt and cost, so it can be stored as it
    // is. A result other than 0 would mean that the hashing failed, for example for lack of
    // memory.
    QCOMPARE(crypto_pwhash_str(hash, scramble.constData(), scramble.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                               crypto_pwhash_MEMLIMIT_INTERACTIVE),
             0);
    direto(QStringLiteral("UPDATE TUSUARIOS SET TCHAVEACESSO = :HASH WHERE CHAVE = :CHAVE"),
           {{QStringLiteral("HASH"), QString::fromLatin1(hash)}, {QStringLiteral("CHAVE"), antigo}});
    // Reads the row again at each call, so it shows the key before and after the login.
    const auto guardada = [&] {
        QSqlQuery q = direto(QStringLiteral("SELECT TCHAVEACESSO FROM TUSUARIOS WHERE CHAVE = :CHAVE"),
                             {{QStringLiteral("CHAVE"), antigo}});
        return q.next() ? q.value(0).toString() : QString();
    };
    // Confirms that the old form is in place before the login. It begins with "$argon2id$", while
    // the new one has "senha:" in front, and that prefix is how the exchange is recognized below.
    QCOMPARE(guardada(), QString::fromLatin1(hash));

    // This login has to come first, since it is what rewrites the key; the two after it are
    // checked against the new form.
    QCOMPARE(entrar(QStringLiteral("antigo"), velha), 200);
    // Replaced at once by the hash of the typed password.
    QVERIFY(guardada().startsWith(QStringLiteral("senha:$argon2id$")));
    QCOMPARE(entrar(QStringLiteral("antigo"), parecida), 403);
    // The exchange didn't lock the user out: the old password also passes against the new hash.
    QCOMPARE(entrar(QStringLiteral("antigo"), velha), 200);
}

// Both runs always take place and their failures are added, so a failure on SQLite doesn't hide
// the result on PostgreSQL.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // Its own block, so the server's temporary folder is removed before the second run begins.
        TesteDireitos sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // "-" stands for an unset variable, since an empty text already means SQLite.
    TesteDireitos postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_direitos.moc"
