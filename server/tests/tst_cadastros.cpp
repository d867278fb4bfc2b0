/*
 * Checks what the server does with secrets, passwords and linked records, reading the answers over
 * HTTP and the stored values straight from the database. TesteChaveSegredos starts the server
 * program itself in each test and judges it by its output and exit code. TesteCadastros shares one
 * server and one direct connection, and its initTestCase creates the groups, users and keys that
 * the tests count on. The password of auxiliar is part of that shared state, so a test that
 * changes it must put it back. cleanupTestCase ends the run by searching the server's log for
 * secrets.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"
#include "soquetesteste.h"

#include "conjuntodados.h"
#include "uobjacesso.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <sys/stat.h>

namespace {

// This password and the next have 8 characters, the longest that the server accepts. Both are also
// searched for in the log at the end.
const QString senhaGestor = QStringLiteral("Gestor#1");
const QString senhaAuxiliar = QStringLiteral("Auxil#12");

// Gives an empty string when the body is not a JSON object or has no "erro", so comparing it with
// a message fails without a crash.
QString erroDe(const ClienteHttp::Resposta &r)
{
    return QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString();
}

// Finds the column by name, so the tests do not depend on its position. A missing column gives a
// text and not a null, so that an isNull check cannot pass because the column was absent. A
// missing row does give a null value.
QVariant valorColuna(const ConjuntoDados &dados, const QString &nome, int linha = 0)
{
    for (int i = 0; i < dados.campos.size(); ++i) {
        if (dados.campos[i].nome == nome)
            return dados.linhas.value(linha).value(i);
    }
    return QVariant(QStringLiteral("(sem a coluna %1)").arg(nome));
}

} // namespace

// The registrations area's server side against a real orvik-server: the
// sealed secrets, the password method, the document kinds' categories, the
// company CNAE links, the mail test and the place lists. The same suite runs
// on SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TesteCadastros final : public QObject
{
    Q_OBJECT

public:
    explicit TesteCadastros(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    void segredosSeladosSoEscritos_data();
    void segredosSeladosSoEscritos();
    void definirSenha_data();
    void definirSenha();
    void senhaAtualErradaMantemAAnterior();
    void loginUnicoSemEspacos();
    void categoriasObrigatorias_data();
    void categoriasObrigatorias();
    void vinculoCnaeEmpresa();
    void testarEmailSemServidor();
    void listasDeLugares();
    void fechamentoComissao();

private:
    ClienteHttp cliente(const QString &usuario);
    int entrar(const QString &usuario, const QString &senha);
    qint64 inserir(const QByteArray &corpo);
    ConjuntoDados dados(const QString &consulta, const QList<ValorTipado> &parametros);
    qint64 novoUsuario(const QString &login, qint64 grupo);

    // Empty selects a SQLite file in m_pasta, "-" skips the suite, and any other value is the
    // address of the database.
    QString m_postgres;
    QTemporaryDir m_pasta;
    // The path or address given to both the server and m_direto, which must look at the same data.
    QString m_banco;
    std::unique_ptr<ServidorTeste> m_servidor;
    // Reads the tables without passing through the server, for values that it does not answer,
    // such as sealed columns and password hashes. The tests send only SELECTs through it.
    std::unique_ptr<BancoDireto> m_direto;
    // Group of the user demo. The users created by the tests are put in it, since they need no
    // rights of their own.
    qint64 m_grupoDemo = 0;
    qint64 m_gestao = 0;
    // Key of the user auxiliar. Tests log in as this user with senhaAuxiliar, so that password
    // must hold whenever a test begins.
    qint64 m_auxiliar = 0;
    qint64 m_empresa = 0;
};

// Any login not named here gets the password of demo. Users created inside a test are therefore
// tried with entrar, which takes the password.
ClienteHttp TesteCadastros::cliente(const QString &usuario)
{
    const QString senha = usuario == u"Master" ? m_servidor->senha()
                          : usuario == u"gestor" ? senhaGestor
                          : usuario == u"auxiliar" ? senhaAuxiliar
                                                   : m_servidor->senhaDemo();
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), usuario, senha);
}

// The status itself is the result: 200 when the login is accepted, 403 when it is refused. It
// takes the password as given, so that wrong ones can be tried.
int TesteCadastros::entrar(const QString &usuario, const QString &senha)
{
    ClienteHttp c(m_servidor->host(), m_servidor->porta(), usuario, senha);
    return c.get(alvo("GetIdUsuarioAutenticado")).status;
}

// Writes as Master, so that preparing data does not depend on the rights under test. Returns the
// key of the new row.
qint64 TesteCadastros::inserir(const QByteArray &corpo)
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    return inserirRegistro(master, corpo);
}

ConjuntoDados TesteCadastros::dados(const QString &consulta, const QList<ValorTipado> &parametros)
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    return lerConsulta(master, consulta, parametros);
}

// A user as the users form makes one: without a password yet.
qint64 TesteCadastros::novoUsuario(const QString &login, qint64 grupo)
{
    return inserir(delta("TBD_Usuario", {texto("TDESCRICAO", login), logico("LATIVO", true),
                                         inteiro("NCHGRUPOPERMISSOES", grupo)}));
}

void TesteCadastros::initTestCase()
{
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    m_banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("cadastros.sqlite")) : m_postgres;
    opcoes.banco = m_banco;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    // Opened after the server is known to have started, on the same database.
    m_direto = std::make_unique<BancoDireto>(m_banco, QStringLiteral("cadastros"));

    // Two steps: the login gives the key of demo, and its record gives the group.
    const qint64 demo = dados(QStringLiteral("TBD_Usuario.SQLObterChaveUsuario"), {texto("USUARIO", QStringLiteral("demo"))})
                            .linhas.value(0).value(0).toLongLong();
    m_grupoDemo = valorColuna(dados(QStringLiteral("TBD_Usuario.SQLCadastro"), {inteiro("CHAVE", demo)}),
                         QStringLiteral("NCHGRUPOPERMISSOES"))
                      .toLongLong();
    m_empresa = dados(QStringLiteral("TBD_Empresa.SQLEmpresaPadrao"), {}).linhas.value(0).value(0).toLongLong();
    // A row that was not found reads as 0 through value(0), so this one check catches all three
    // failed lookups.
    QVERIFY(demo > 0 && m_grupoDemo > 0 && m_empresa > 0);

    // Who manages users; and who may change them but not create them.
    m_gestao = inserir(delta("TBD_GruposPermissoes", {texto("TDESCRICAO", QStringLiteral("Gestão"))}));
    inserir(delta("TBD_PermissoesCadastros",
                  {inteiro("NCHGRUPOPERMISSOES", m_gestao), logico("LUSUARIOS_ACESSAR", true),
                   logico("LUSUARIOS_CADASTRAR", true), logico("LUSUARIOS_ALTERAR", true)}));
    // This group has no LUSUARIOS_CADASTRAR. The row "novo, por quem só altera" of definirSenha
    // needs that gap to be refused.
    const qint64 alteracao = inserir(delta("TBD_GruposPermissoes", {texto("TDESCRICAO", QStringLiteral("Alteração"))}));
    inserir(delta("TBD_PermissoesCadastros", {inteiro("NCHGRUPOPERMISSOES", alteracao),
                                              logico("LUSUARIOS_ACESSAR", true), logico("LUSUARIOS_ALTERAR", true)}));
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const qint64 gestor = novoUsuario(QStringLiteral("gestor"), m_gestao);
    // The leading :: picks the free function: inside the class the plain name means the test slot.
    // The empty third argument stands for the current password, which a new user does not have.
    QCOMPARE(::definirSenha(master, gestor, {}, senhaGestor).resultado(), QJsonValue(true));
    m_auxiliar = novoUsuario(QStringLiteral("auxiliar"), alteracao);
    QCOMPARE(::definirSenha(master, m_auxiliar, {}, senhaAuxiliar).resultado(), QJsonValue(true));
    // Shows that the login works before other tests read a refused login as proof of something.
    QCOMPARE(entrar(QStringLiteral("auxiliar"), senhaAuxiliar), 200);
}

void TesteCadastros::cleanupTestCase()
{
    // After a skip there is neither a server nor a log to search.
    if (!m_servidor)
        return;
    // No secret reached the log.
    const QString log = m_servidor->log();
    // Besides the typed secrets, the search covers "selado:" and "argon2", which mark the stored
    // forms, so a logged sealed value or hash fails as well.
    for (const QString &segredo : {senhaGestor, senhaAuxiliar, QStringLiteral("PIN-9876"), QStringLiteral("smtp#Senha"),
                                   QStringLiteral("selado:"), QStringLiteral("argon2")})
        QVERIFY2(!log.contains(segredo), qPrintable(segredo));
    // The direct connection is closed first, then the server object goes.
    m_direto.reset();
    m_servidor.reset();
}

// Both rows go through the same steps, so another sealed column needs only its class, column,
// table and a sample secret.
void TesteCadastros::segredosSeladosSoEscritos_data()
{
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("segredo");
    QTest::newRow("PIN do certificado") << "TBD_Empresa" << "TSENHA_CERTIFICADO" << "TEMPRESAS" << "PIN-9876";
    QTest::newRow("senha da conta de e-mail") << "TBD_ContasEMail" << "TSENHA_USUARIO" << "TCONTAS_EMAIL"
                                              << "smtp#Senha";
}

void TesteCadastros::segredosSeladosSoEscritos()
{
    QFETCH(QString, classe);
    QFETCH(QString, coluna);
    QFETCH(QString, tabela);
    QFETCH(QString, segredo);
    // delta and texto take plain character pointers. The named arrays keep the bytes alive for the
    // later calls that use them.
    const QByteArray classeLatin = classe.toLatin1();
    const QByteArray colunaLatin = coluna.toLatin1();
    const qint64 chave = inserir(delta(classeLatin.constData(), {texto("TDESCRICAO", QStringLiteral("Com segredo ") + coluna),
                                                                 texto(colunaLatin.constData(), segredo)}));
    QVERIFY(chave > 0);
    // Reads the column directly from its table. Table and column names cannot be bound as
    // parameters, so they are put into the text; they come from the rows above, and the key is
    // bound.
    const auto guardado = [&] {
        return m_direto->valor(QStringLiteral("SELECT %1 FROM %2 WHERE CHAVE = :CHAVE").arg(coluna, tabela),
                               {{QStringLiteral("CHAVE"), chave}})
            .toString();
    };
    // Sealed: neither the secret nor anything that reads back as it.
    const QString selado = guardado();
    QVERIFY2(selado.startsWith(QStringLiteral("selado:")) && !selado.contains(segredo), qPrintable(selado));
    // Never answered, even to Master.
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const auto lido = master.get(alvoGetDados(classe + QStringLiteral(".SQLCadastro"), {inteiro("CHAVE", chave)}));
    QCOMPARE(lido.status, 200);
    // The raw body is searched, not only the column, so the secret is noticed in whatever field it
    // might turn up.
    QVERIFY(!lido.corpo.contains(segredo.toUtf8()) && !lido.corpo.contains("selado:"));
    // If the body cannot be read, the empty set has no such column, valorColuna returns its text,
    // and the check fails instead of passing on nothing.
    QVERIFY(valorColuna(ConjuntoDados::ler(lido.corpo, nullptr).value_or(ConjuntoDados{}), coluna).isNull());
    // Nothing typed keeps it; a new one replaces it; none is audited.
    QCOMPARE(master.post(alvo("AtualizarDados", {QString::number(chave)}),
                         delta(classeLatin.constData(), {texto(colunaLatin.constData(), QString()),
                                                         texto("TDESCRICAO", QStringLiteral("Renomeada"))}))
                 .status,
             200);
    // The same text as before: the empty value sent together with the new description neither
    // cleared nor replaced the secret.
    QCOMPARE(guardado(), selado);
    // A different secret, "PIN-98762" in the first row, so the stored text has to change.
    QCOMPARE(master.post(alvo("AtualizarDados", {QString::number(chave)}),
                         delta(classeLatin.constData(), {texto(colunaLatin.constData(), segredo + u'2')}))
                 .status,
             200);
    QVERIFY(guardado() != selado && guardado().startsWith(QStringLiteral("selado:")));
    // Counts audited values of this column that are anything but the mask. SQL does not count a
    // NULL here, since comparing it with <> is not true.
    const QString auditado = m_direto
                                 ->valor(QStringLiteral("SELECT COUNT(*) FROM TDETALHESAUDITORIA D JOIN TAUDITORIA A "
                                                        "ON A.CHAVE = D.NCHAUDITORIA WHERE A.TTABELA = :TABELA AND "
                                                        "D.TDESCRICAO = :COLUNA AND D.MVALOR <> '(valor protegido)'"),
                                         {{QStringLiteral("TABELA"), tabela}, {QStringLiteral("COLUNA"), coluna}})
                                 .toString();
    // Compared as text on purpose: a query that gave nothing would become 0 as a number and pass,
    // but as text it is empty and fails.
    QCOMPARE(auditado, QStringLiteral("0"));
    // Nor searched nor compared.
    QCOMPARE(master.get(alvo("ValidarDescricaoRepetida", {tabela, QStringLiteral("0"), segredo, coluna})).status, 400);
}

void TesteCadastros::definirSenha_data()
{
    QTest::addColumn<QString>("quem");
    // "novo" is a user just created without a password, "auxiliar" one
    // that has it.
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QString>("atual");
    QTest::addColumn<QString>("nova");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("erro");
    // The rows below stand on both sides of each bound: 5 refused and 6 accepted, 8 accepted and 9
    // refused.
    const QString tamanho = QStringLiteral("A senha deve ter entre 6 (seis) e 8 (oito) caracteres.");
    QTest::newRow("novo, 6 caracteres") << "gestor" << "novo" << "" << "Abc#12" << 200 << "";
    QTest::newRow("novo, 8 caracteres") << "gestor" << "novo" << "" << "Abcd#123" << 200 << "";
    QTest::newRow("novo, 5 caracteres") << "gestor" << "novo" << "" << "Abc#1" << 400 << tamanho;
    QTest::newRow("novo, 9 caracteres") << "gestor" << "novo" << "" << "Abcd#1234" << 400 << tamanho;
    // The number of spaces is within the bounds, so the refusal is about the content and has a
    // message of its own.
    QTest::newRow("novo, só espaços") << "gestor" << "novo" << "" << "       " << 400 << "Senha inválida.";
    // auxiliar may change users but not create them. The 403 shows that giving a first password
    // needs more than the right to change.
    QTest::newRow("novo, por quem só altera") << "auxiliar" << "novo" << "" << "Abc#12" << 403 << "";
    QTest::newRow("novo, pela demonstração") << "demo" << "novo" << "" << "Abc#12" << 403 << "";
    QTest::newRow("de outro, com a senha atual") << "gestor" << "auxiliar" << senhaAuxiliar << "Outra#1" << 200 << "";
    QTest::newRow("a própria") << "auxiliar" << "auxiliar" << senhaAuxiliar << "Minha#1" << 200 << "";
    // An empty error text, here and above, means that the test checks the status without comparing
    // the message.
    QTest::newRow("do Master, por outro") << "gestor" << "Master" << "qualquer" << "Abc#12" << 403 << "";
}

void TesteCadastros::definirSenha()
{
    QFETCH(QString, quem);
    QFETCH(QString, alvo);
    QFETCH(QString, atual);
    QFETCH(QString, nova);
    QFETCH(int, status);
    QFETCH(QString, erro);
    // Each row with "novo" creates its own user, since a password set in one row would spoil the
    // next. The row's name makes the login unique: "novo, 6 caracteres" gives "novonovo, 6
    // caracteres". Key 1 is used for Master.
    const qint64 usuario = alvo == u"novo"       ? novoUsuario(QStringLiteral("novo%1").arg(QTest::currentDataTag()), m_grupoDemo)
                           : alvo == u"auxiliar" ? m_auxiliar
                                                 : 1;
    const QString login = alvo == u"novo" ? QStringLiteral("novo%1").arg(QTest::currentDataTag()) : alvo;
    // A user without a password cannot log in.
    if (alvo == u"novo")
        QCOMPARE(entrar(login, nova), 403);
    ClienteHttp c = cliente(quem);
    const auto r = ::definirSenha(c, usuario, atual, nova);
    QCOMPARE(r.status, status);
    if (!erro.isEmpty())
        QCOMPARE(erroDe(r), erro);
    // Holds for refusals as well as for success: neither the hash nor its stored prefix may appear
    // in an answer.
    QVERIFY(!r.corpo.contains("argon2") && !r.corpo.contains("senha:"));
    if (status == 200) {
        QCOMPARE(r.resultado(), QJsonValue(true));
        QCOMPARE(entrar(login, nova), 200);
        // The stored key is the server's own hash, not the password nor its
        // scramble.
        const QString guardada = m_direto->valor(QStringLiteral("SELECT TCHAVEACESSO FROM TUSUARIOS WHERE CHAVE = :C"),
                                                 {{QStringLiteral("C"), usuario}})
                                     .toString();
        QVERIFY(guardada.startsWith(QStringLiteral("senha:$argon2id$")));
        QVERIFY(!guardada.contains(TCriptografia().Criptografar(nova)));
        // Puts senhaAuxiliar back, giving the password just set as the current one. Without this,
        // the next row or test that logs in as auxiliar would fail.
        if (alvo == u"auxiliar") {
            ClienteHttp master = cliente(QStringLiteral("Master"));
            QCOMPARE(::definirSenha(master, m_auxiliar, nova, senhaAuxiliar).resultado(), QJsonValue(true));
        }
    } else if (alvo == u"novo") {
        // A refused password must not have been kept: the new user still cannot log in with it.
        QCOMPARE(entrar(login, nova), 403);
    }
    // Only a POST carries a password.
    QCOMPARE(c.get(ClienteHttp::alvo(QStringLiteral("TServerMethods/DefinirSenha"),
                                     {QString::number(usuario), atual, nova}))
                 .status,
             405);
}

void TesteCadastros::senhaAtualErradaMantemAAnterior()
{
    ClienteHttp gestor = cliente(QStringLiteral("gestor"));
    const auto r = ::definirSenha(gestor, m_auxiliar, QStringLiteral("Errada#1"), QStringLiteral("Nova#123"));
    // A wrong current password is not an HTTP error. The call answers 200 with false, so a caller
    // must look at the result and not only at the status.
    QCOMPARE(r.status, 200);
    QCOMPARE(r.resultado(), QJsonValue(false));
    // Both halves are needed: the old password still opens a session, and the one that was refused
    // does not.
    QCOMPARE(entrar(QStringLiteral("auxiliar"), senhaAuxiliar), 200);
    QCOMPARE(entrar(QStringLiteral("auxiliar"), QStringLiteral("Nova#123")), 403);
    // A record write does not name the key.
    QCOMPARE(gestor.post(alvo("AtualizarDados", {QString::number(m_auxiliar)}),
                         delta("TBD_Usuario", {texto("TCHAVEACESSO", QStringLiteral("Nova#123"))}))
                 .status,
             403);
    QCOMPARE(entrar(QStringLiteral("auxiliar"), senhaAuxiliar), 200);
}

void TesteCadastros::loginUnicoSemEspacos()
{
    ClienteHttp gestor = cliente(QStringLiteral("gestor"));
    // The login differs from "auxiliar" only by the spaces around it. The 409 shows that they are
    // ignored when logins are compared.
    const auto outro = gestor.put(alvo("InserirDados"),
                                  delta("TBD_Usuario", {texto("TDESCRICAO", QStringLiteral(" auxiliar ")),
                                                        inteiro("NCHGRUPOPERMISSOES", m_grupoDemo)}));
    QCOMPARE(outro.status, 409);
    QCOMPARE(erroDe(outro), QStringLiteral("Já existe outro usuário cadastrado com a mesma descrição"));
    // Another user's key for the login; none for the user itself.
    const auto chave = [&](const QString &login, qint64 propria) {
        return lerConsulta(gestor, QStringLiteral("TBD_Usuario.SQLObterChaveUsuario"),
                           {texto("USUARIO", login), inteiro("CHAVE", propria)})
            .linhas.value(0).value(0).toLongLong();
    };
    // With 0 as the own key no user is left out, so the login is found despite its leading spaces.
    // In the next line auxiliar's own key leaves it out, and an absent row reads as 0.
    QCOMPARE(chave(QStringLiteral("  auxiliar"), 0), m_auxiliar);
    QCOMPARE(chave(QStringLiteral("auxiliar"), m_auxiliar), 0);
    QCOMPARE(chave(QStringLiteral("ninguém"), 0), 0);
}

// The flags are matched by position, from 0 to 6, and the last column lists the positions expected
// to be set: true at places 0 and 3 gives "0 3". Rows with status 400 expect "1 4", which is what
// the test stores before the call.
void TesteCadastros::categoriasObrigatorias_data()
{
    QTest::addColumn<QByteArray>("categorias");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("marcadas");
    QTest::newRow("cliente e funcionário") << QByteArray("[true,false,false,true,false,false,false]") << 200 << "0 3";
    // An accepted list replaces the earlier one as a whole, so seven times false also removes 1
    // and 4.
    QTest::newRow("nenhuma") << QByteArray("[false,false,false,false,false,false,false]") << 200 << "";
    QTest::newRow("todas") << QByteArray("[true,true,true,true,true,true,true]") << 200 << "0 1 2 3 4 5 6";
    QTest::newRow("seis") << QByteArray("[true,false,false,true,false,false]") << 400 << "1 4";
    QTest::newRow("oito") << QByteArray("[true,false,false,true,false,false,false,true]") << 400 << "1 4";
    // The length is right but the entries are numbers, which are not taken as true or false.
    QTest::newRow("números") << QByteArray("[1,0,0,1,0,0,0]") << 400 << "1 4";
}

void TesteCadastros::categoriasObrigatorias()
{
    QFETCH(QByteArray, categorias);
    QFETCH(int, status);
    QFETCH(QString, marcadas);
    // A new document kind for each row, so that no row sees the marks left by another.
    const qint64 tipo = inserir(delta("TBD_TiposDocPessoa", {texto("TDESCRICAO", QStringLiteral("CNH"))}));
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const QString metodo = QStringLiteral("TdmServerDocumentosPessoas/RelacionarTiposDocPessoaCategoriasObrigatorio");
    // What was there before a refused call stays.
    QCOMPARE(master.post(ClienteHttp::alvo(metodo),
                         parametrosPost({tipo, QJsonArray{false, true, false, false, true, false, false}}))
                 .status,
             200);
    const auto r = master.post(ClienteHttp::alvo(metodo), parametrosPost({tipo, QJsonDocument::fromJson(categorias).array()}));
    QCOMPARE(r.status, status);
    QStringList lidas;
    // The query answers for one category at a time, so all seven are asked, and a first value
    // above 0 counts as marked. The found positions are joined in ascending order, as the data
    // rows write them.
    for (int i = 0; i < 7; ++i) {
        const ConjuntoDados d = dados(QStringLiteral("TBD_TiposDocPessoaObrigatorios.SQLDocsObrigatorioCategoria"),
                                      {inteiro("CHAVE_TIPO_DOC_PESSOA", tipo), inteiro("TIPO_ENTIDADE", i)});
        if (d.linhas.value(0).value(0).toInt() > 0)
            lidas.append(QString::number(i));
    }
    QCOMPARE(lidas.join(u' '), marcadas);
    // Whoever may not write document kinds may not relate them.
    QCOMPARE(cliente(QStringLiteral("demo")).post(ClienteHttp::alvo(metodo), parametrosPost({tipo, QJsonArray{}})).status,
             403);
    // Seven valid flags are sent, so the unknown key is the only reason left for the refusal.
    QCOMPARE(master.post(ClienteHttp::alvo(metodo),
                         parametrosPost({999999, QJsonArray{true, true, true, true, true, true, true}}))
                 .status,
             404);
}

void TesteCadastros::vinculoCnaeEmpresa()
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const qint64 cnae = inserir(delta("TBD_CNAES", {texto("TCNAE", QStringLiteral("6201-5/01")),
                                                   texto("TDESCRICAO", QStringLiteral("Desenvolvimento de programas"))}));
    // The code is in column 2 of this query but in column 1 of the one for free codes below. Both
    // lambdas ask the server anew at each call, so they show the state at that moment.
    const auto vinculadas = [&] {
        QStringList codigos;
        for (const QVariantList &l : lerConsulta(master, QStringLiteral("TBD_VinculoEmpresaCNAES.SQLListaCNAEsVinculadasEmpresa"),
                                                 {inteiro("EMPRESA", m_empresa)})
                                         .linhas)
            codigos.append(l.value(2).toString());
        return codigos;
    };
    const auto livres = [&] {
        QStringList codigos;
        for (const QVariantList &l : lerConsulta(master, QStringLiteral("TBD_VinculoEmpresaCNAES.SQLListaCNAEsNaoVinculadasEmpresa"),
                                                 {inteiro("EMPRESA", m_empresa)})
                                         .linhas)
            codigos.append(l.value(1).toString());
        return codigos;
    };
    // The starting point: the new code is free. At the end it must be free again, once the link is
    // deleted.
    QVERIFY(livres().contains(QStringLiteral("6201-5/01")));
    const QString vincular = QStringLiteral("TdmServerFiscal/VincularCNAEEmpresa");
    const QStringList argumentos{QString::number(m_empresa), QString::number(cnae)};
    QCOMPARE(master.get(ClienteHttp::alvo(vincular, argumentos)).resultado(), QJsonValue(true));
    // Linking again adds nothing.
    QCOMPARE(master.get(ClienteHttp::alvo(vincular, argumentos)).resultado(), QJsonValue(true));
    // Counted, not just looked for, because two calls answered true and a second row would
    // otherwise go unseen.
    QCOMPARE(vinculadas().count(QStringLiteral("6201-5/01")), 1);
    QVERIFY(!livres().contains(QStringLiteral("6201-5/01")));
    QCOMPARE(cliente(QStringLiteral("demo")).get(ClienteHttp::alvo(vincular, argumentos)).status, 403);
    QCOMPARE(master.get(ClienteHttp::alvo(vincular, {QString::number(m_empresa), QStringLiteral("999999")})).status, 404);
    // A linked code is not deleted; unlinking deletes the link row.
    QCOMPARE(master.del(alvo("ExcluirDados", {QStringLiteral("TBD_CNAES"), QString::number(cnae)})).status, 409);
    // Deleting needs the key of the link row, which is not that of the code. The loop finds it by
    // comparing CHAVE_CNAE with the code created above.
    const ConjuntoDados linhas = lerConsulta(master, QStringLiteral("TBD_VinculoEmpresaCNAES.SQLListaCNAEsVinculadasEmpresa"),
                                             {inteiro("EMPRESA", m_empresa)});
    qint64 vinculo = 0;
    for (int i = 0; i < linhas.linhas.size(); ++i) {
        if (valorColuna(linhas, QStringLiteral("CHAVE_CNAE"), i).toLongLong() == cnae)
            vinculo = valorColuna(linhas, QStringLiteral("CHAVE"), i).toLongLong();
    }
    // The key stays 0 when no row matched, and the deletions below would then be aimed at nothing.
    QVERIFY(vinculo > 0);
    // The refused attempt comes before Master's, while the link still exists.
    QCOMPARE(cliente(QStringLiteral("demo"))
                 .del(alvo("ExcluirDados", {QStringLiteral("TBD_VinculoEmpresaCNAES"), QString::number(vinculo)}))
                 .status,
             403);
    QCOMPARE(master.del(alvo("ExcluirDados", {QStringLiteral("TBD_VinculoEmpresaCNAES"), QString::number(vinculo)})).status,
             200);
    QVERIFY(livres().contains(QStringLiteral("6201-5/01")));
}

void TesteCadastros::testarEmailSemServidor()
{
    // An SMTP port nothing listens on: the connection is refused at once.
    const SoqueteTeste fechado = SoqueteTeste::fechado();
    const int porta = fechado.porta();
    // The account points at the closed port on this machine, so the test sends nothing to an
    // outside mail server.
    const qint64 conta = inserir(delta("TBD_ContasEMail", {texto("TDESCRICAO", QStringLiteral("Sem servidor")),
                                                          texto("TEMAIL", QStringLiteral("envio@orvik.test")),
                                                          texto("TSERVIDOR_SMTP", QStringLiteral("127.0.0.1")),
                                                          inteiro("NPORTA", porta), inteiro("NTIPO_TLS", 0)}));
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const QString metodo = QStringLiteral("TdmServerEmail/TestarEmail");
    const auto r = master.get(ClienteHttp::alvo(metodo, {QString::number(conta), QStringLiteral("alguem@orvik.test")}));
    // A message that could not be sent is an ordinary answer, 200 with false. Error statuses are
    // kept for the call itself: 400 for a bad address, 404 for an unknown account, 403 for a
    // missing right.
    QCOMPARE(r.status, 200);
    QCOMPARE(r.resultado(), QJsonValue(false));
    // In a body, where a line break reaches the method.
    for (const QString &invalido : {QStringLiteral("sem-arroba"), QStringLiteral("a@b.c\r\nBcc: x@y.z"),
                                    QStringLiteral("dois@a.b, tres@c.d")})
        QCOMPARE(master.post(ClienteHttp::alvo(metodo), parametrosPost({conta, invalido})).status, 400);
    QCOMPARE(master.get(ClienteHttp::alvo(metodo, {QStringLiteral("999999"), QStringLiteral("a@orvik.test")})).status, 404);
    QCOMPARE(cliente(QStringLiteral("demo"))
                 .get(ClienteHttp::alvo(metodo, {QString::number(conta), QStringLiteral("a@orvik.test")}))
                 .status,
             403);
    // Any session lists the accounts' names, nothing more.
    ClienteHttp demo = cliente(QStringLiteral("demo"));
    const ConjuntoDados lista = lerConsulta(demo, QStringLiteral("TBD_ContasEMail.SQLListaContasEmail"), {});
    QCOMPARE(lista.campos.size(), 2);
    // demo may read the short list but not the full record of the same account.
    QCOMPARE(demo.get(alvoGetDados(QStringLiteral("TBD_ContasEMail.SQLCadastro"), {inteiro("CHAVE", conta)})).status,
             403);
}

// Walks down from country to state, city and district, taking the first row of each list and
// passing its key, in column 0, to the next. It runs as demo, so it also shows that this user may
// read all four lists.
void TesteCadastros::listasDeLugares()
{
    ClienteHttp demo = cliente(QStringLiteral("demo"));
    const ConjuntoDados paises = lerConsulta(demo, QStringLiteral("TBD_Paises.SQLListaPaises"), {});
    QVERIFY(!paises.linhas.isEmpty());
    // This is just the first country of the list; no name is compared.
    const qint64 brasil = paises.linhas.value(0).value(0).toLongLong();
    const ConjuntoDados estados = lerConsulta(demo, QStringLiteral("TBD_Estados.SQLListaEstados"), {inteiro("PAIS", brasil)});
    QVERIFY(!estados.linhas.isEmpty());
    // A country key of 0 gives no states, so the list is really filtered by its parent and does
    // not fall back to all rows.
    QVERIFY(lerConsulta(demo, QStringLiteral("TBD_Estados.SQLListaEstados"), {inteiro("PAIS", 0)}).linhas.isEmpty());
    const qint64 estado = estados.linhas.value(0).value(0).toLongLong();
    const ConjuntoDados cidades = lerConsulta(demo, QStringLiteral("TBD_Cidades.SQLListaCidades"), {inteiro("ESTADO", estado)});
    QVERIFY(!cidades.linhas.isEmpty());
    const qint64 cidade = cidades.linhas.value(0).value(0).toLongLong();
    QVERIFY(!lerConsulta(demo, QStringLiteral("TBD_Bairros.SQLListaBairros"), {inteiro("CIDADE", cidade)}).linhas.isEmpty());
    // A city or a district written without its country (and state) shows
    // the ones of the place above.
    const qint64 bairro = inserir(delta("TBD_Bairros", {texto("TDESCRICAO", QStringLiteral("Taquaral")),
                                                       inteiro("NCHCIDADE", cidade)}));
    // Only the city was written with this district. The state and country read back must therefore
    // come from the places above it, and they are compared with the keys met on the way down.
    const ConjuntoDados lido = dados(QStringLiteral("TBD_Bairros.SQLCadastro"), {inteiro("CHAVE", bairro)});
    QCOMPARE(valorColuna(lido, QStringLiteral("NCHESTADO")).toLongLong(), estado);
    QCOMPARE(valorColuna(lido, QStringLiteral("NCHPAIS")).toLongLong(), brasil);
    QCOMPARE(valorColuna(dados(QStringLiteral("TBD_Cidades.SQLCadastro"), {inteiro("CHAVE", cidade)}), QStringLiteral("NCHPAIS"))
                 .toLongLong(),
             brasil);
    // Every row when no key is given.
    QCOMPARE(dados(QStringLiteral("TBD_Bairros.SQLCadastro"), {}).linhas.size(),
             m_direto->valor(QStringLiteral("SELECT COUNT(*) FROM TBAIRROS")).toInt());
}

void TesteCadastros::fechamentoComissao()
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    // The decimal fields are written out as typed values marked tdpExtended. The figures agree
    // with each other, 1500 × 8 / 100 = 120, but all three are sent, and the test reads back the
    // commission.
    const qint64 fechamento = inserir(delta("TBD_FechamentoComissao",
                                            {inteiro("NCHENTIDADE", 1), inteiro("NCHUSUARIO", 1),
                                             {QStringLiteral("NVALORTOTAL_BASE"), tdpExtended, 0, 1500.0},
                                             {QStringLiteral("NVALORTOTAL_COMISSAO"), tdpExtended, 0, 120.0},
                                             {QStringLiteral("NPERCENTUAL"), tdpExtended, 0, 8.0},
                                             inteiro("NTIPOCOMISSAO", 2)}));
    const ConjuntoDados lido = dados(QStringLiteral("TBD_FechamentoComissao.SQLCadastro"), {inteiro("CHAVE", fechamento)});
    QCOMPARE(valorColuna(lido, QStringLiteral("NVALORTOTAL_COMISSAO")).toDouble(), 120.0);
    QCOMPARE(valorColuna(lido, QStringLiteral("NCHENTIDADE")).toLongLong(), 1);
}

// The program's start when the key of the secrets cannot be trusted.
class TesteChaveSegredos final : public QObject
{
    Q_OBJECT

private slots:
    void chaveCriadaSoParaODono();
    void recusaChaveQueOutrosLeem();
    void postgresExigeAChave();

private:
    static QByteArray iniciar(const QStringList &argumentos, int *codigo);
};

// Runs the server program once with the given arguments and returns all it printed. The exit code
// goes to codigo, which is left untouched if the program could not be started, so callers begin
// with a value that would fail their check.
QByteArray TesteChaveSegredos::iniciar(const QStringList &argumentos, int *codigo)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("ORVIK_MASTER_PASSWORD"), QStringLiteral("Mestre#Chave"));
    p.setProcessEnvironment(ambiente);
    // Port 0 lets the system choose a free one, so the run does not clash with another server. The
    // arguments of the test follow it.
    p.start(QStringLiteral(ORVIK_SERVIDOR), QStringList{QStringLiteral("--port"), QStringLiteral("0")} + argumentos);
    if (!p.waitForStarted(10000))
        return {};
    // A server that started answers its port; one that refused ends.
    QByteArray saida;
    // Output can arrive in pieces, so it is gathered until the listening line is complete or the
    // process has ended.
    while (p.waitForReadyRead(30000) || p.state() == QProcess::Running) {
        saida += p.readAllStandardOutput();
        if (saida.contains("listening on") || p.state() != QProcess::Running)
            break;
    }
    // Ends a server that is listening; one that already gave up is not affected. The exit code is
    // read only after the wait, since it has no meaning while the process runs.
    p.terminate();
    p.waitForFinished(10000);
    *codigo = p.exitCode();
    // Standard error is added at the end, so a test finds a refusal in whichever stream it was
    // written.
    return saida + p.readAllStandardError();
}

void TesteChaveSegredos::chaveCriadaSoParaODono()
{
    QTemporaryDir pasta;
    const QString banco = pasta.filePath(QStringLiteral("b.sqlite"));
    int codigo = -1;
    // iniciar returns after the server has been told to end and waited for, so the key file is
    // examined with no server in use.
    QVERIFY(iniciar({QStringLiteral("--database"), banco}, &codigo).contains("listening on"));
    // Beside the database by default, 32 bytes readable by its owner only.
    QFile chave(banco + QStringLiteral(".chave"));
    QVERIFY(chave.exists());
    QCOMPARE(chave.size(), 32);
    struct stat info {};
    QCOMPARE(::stat(QFile::encodeName(chave.fileName()).constData(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group or others.
    QCOMPARE(info.st_mode & 0777, 0600u);
    // The same key at the next start.
    QVERIFY(chave.open(QIODevice::ReadOnly));
    const QByteArray antes = chave.readAll();
    chave.close();
    // A second start on the same database has to use the key file it finds; the comparison below
    // would show a file written again with other bytes.
    QVERIFY(iniciar({QStringLiteral("--database"), banco}, &codigo).contains("listening on"));
    QVERIFY(chave.open(QIODevice::ReadOnly));
    QCOMPARE(chave.readAll(), antes);
}

void TesteChaveSegredos::recusaChaveQueOutrosLeem()
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("aberta.chave"));
    QFile chave(arquivo);
    QVERIFY(chave.open(QIODevice::WriteOnly));
    // 32 bytes, the length the server gives its own key, so that the permissions are the only
    // fault of this file.
    chave.write(QByteArray(32, 'k'));
    chave.close();
    // Adds reading by others to the owner's rights, which makes 0604. The server must refuse to
    // start and say how to correct it.
    QVERIFY(chave.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    // Starts at 0 so that the last check passes only if a real non-zero exit code was stored.
    int codigo = 0;
    const QByteArray saida = iniciar({QStringLiteral("--database"), pasta.filePath(QStringLiteral("b.sqlite")),
                                      QStringLiteral("--secrets-key"), arquivo},
                                     &codigo);
    QVERIFY2(!saida.contains("listening on") && saida.contains("chmod 600"), saida);
    QVERIFY(codigo != 0);
}

void TesteChaveSegredos::postgresExigeAChave()
{
    int codigo = 0;
    // No key file is named. A file database has a default place for its key beside it, but an
    // address has none. The output must name the missing option, so the refusal is about the key
    // and not about a failed connection.
    const QByteArray saida =
        iniciar({QStringLiteral("--database"), QStringLiteral("postgresql://ninguem:x@127.0.0.1:1/nada")}, &codigo);
    QVERIFY2(saida.contains("--secrets-key"), saida);
    QCOMPARE(codigo, 2);
}

// The key tests run once, as they start their own servers and do not depend on the database
// passes. The failures of all three runs are added, so 0 means that none had any.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        TesteChaveSegredos chave;
        falhas += QTest::qExec(&chave, argc, argv);
    }
    {
        // Written with braces because QString() here would turn the line into a function
        // declaration.
        TesteCadastros sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // An empty address would select SQLite again, so "-" is passed in its place and initTestCase
    // skips the pass.
    TesteCadastros postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_cadastros.moc"
