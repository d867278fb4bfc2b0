/*
 * Checks over HTTP, as several users, what a test server lets each of them store, describe, run or
 * type as SQL, and where it cuts an answer. initTestCase starts the server and creates users,
 * holidays and scripts through ordinary requests; the keys it keeps in members feed the later data
 * tables, so the other tests depend on it. Requests go through cliente and inserir, while estado
 * and auditorias look into the database over a separate connection to see what a request left
 * behind. main runs the class on SQLite first and then on PostgreSQL, or has that second pass
 * skipped.
 */
#include "bancodireto.h"
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include "conjuntodados.h"
#include "deltajson.h"
#include "jsonbruto.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// initTestCase stores these two passwords with the users and cliente looks them up by login, so
// both sides must keep using the same constants.
const QString senhaAnalista = QStringLiteral("Analista#1");
const QString senhaAutor = QStringLiteral("Autor#1");
// The recursion has no end condition, so MAX never sees its last row and the statement yields no
// row at all. The row cap therefore cannot end it; only the time-out can.
const QString runaway = QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                                       "SELECT MAX(n) AS N FROM r");
// Starts at 1 and adds 1 while n < 1000, which gives the rows 1 to 1000 in that order.
// limitesDeLinhasETempo replaces the text "1000" to get another count, so that number must stay in
// the statement once, as the bound.
const QString mil = QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 1000) "
                                   "SELECT n AS N FROM r");
// The caps and time-out the test server runs with.
const int limiteLinhas = 20;
// 65536 bytes. The ten "Grande" scripts of initTestCase hold 10017 characters each: six of them
// come to about 60000 and seven to about 70000, so reading them crosses this limit long before the
// cap of twenty rows.
const int limiteBytes = 64 * 1024;

// Builds the body that stores one script record. With ativo false the record is saved all the
// same, but running it answers 404 and the viewer's list leaves it out.
QByteArray deltaScript(const QString &descricao, const QString &sql, bool ativo = true)
{
    return delta("TBD_ScriptSQL", {texto("TDESCRICAO", descricao), {QStringLiteral("MQUERY"), tdpMemo, 0, sql},
                                   logico("LATIVO", ativo)});
}

// The arguments travel as path segments of the URL. The console's statement goes in a request body
// instead, built by corpoPost.
QString alvoScripts(const char *metodo, const QStringList &argumentos = {})
{
    return ClienteHttp::alvo(QStringLiteral("TdmServerScripts/") + QLatin1String(metodo), argumentos);
}

// Gives {"_parameters":["..."]} with the text as the one parameter. QJsonDocument does the
// escaping, so quotes and line breaks in a statement arrive unchanged.
QByteArray corpoPost(const QString &texto)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("_parameters"), QJsonArray{texto}}}).toJson(QJsonDocument::Compact);
}

// Puts SCRIPT, the key of the stored script, ahead of the script's own parameters. The list is
// taken by value, so the caller's copy is not changed. For example, alvoScript(m_feriados,
// {inteiro("MES", 4)}) sends SCRIPT and then MES.
QString alvoScript(qint64 chave, QList<ValorTipado> parametros = {})
{
    parametros.prepend(inteiro("SCRIPT", chave));
    return alvoGetDados(QStringLiteral("TBD_ScriptSQL.SQLScript"), parametros);
}

// Gives an empty text when the body is not a JSON object or has no "erro" text. A check that the
// result is not empty thus also proves that the refusal came as JSON.
QString erroDe(const ClienteHttp::Resposta &r)
{
    return QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString();
}

} // namespace

// Stored scripts and the SQL console against a real orvik-server: only a
// stored, active script runs, by its key, read-only, within the cap and the
// time-out; only the master user reaches the console, and every statement
// it gets is audited. The same suite runs on SQLite and, when
// ORVIK_TEST_POSTGRES_URL and ORVIK_TEST_POSTGRES_LEITURA_URL are set, on
// PostgreSQL.
class TesteScripts final : public QObject
{
    Q_OBJECT

public:
    // An empty postgres means a SQLite file in m_pasta, "-" means that the pass is skipped, and
    // anything else is the address of the database. An empty leitor leaves the --scripts-database
    // option out.
    TesteScripts(QString postgres, QString leitor) : m_postgres(std::move(postgres)), m_leitor(std::move(leitor)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    void recusados_data();
    void recusados();
    void relatorioPorChave();
    void descricaoSemExecutar();
    void consoleDoMaster();
    void limitesDeLinhasETempo();
    void limiteDeBytes_data();
    void limiteDeBytes();
    void scriptsDoAutor_data();
    void scriptsDoAutor();

private:
    ClienteHttp cliente(const QString &usuario);
    qint64 inserir(const QByteArray &corpo);
    qint64 criarUsuario(const QString &login, const QString &senha, const char *permissao);
    QSqlQuery direto(const QString &sql, const QVariantMap &valores = {});
    const BancoDireto &bancoDireto();
    // What a refused request could change, audit trail aside.
    QString estado();
    qint64 auditorias(const QString &usuarioLogin, const QString &texto);

    QString m_postgres;
    QString m_leitor;
    // Declared ahead of the server and the direct connection: members are destroyed in reverse
    // order, so the folder with the SQLite file goes after both of its users.
    QTemporaryDir m_pasta;
    // The SQLite path or the PostgreSQL address. The server and the direct connection both get
    // this one value, so they see the same rows.
    QString m_banco;
    std::unique_ptr<ServidorTeste> m_servidor;
    // Empty until the first call of bancoDireto, which opens it.
    std::unique_ptr<BancoDireto> m_direto;
    // Keys of the stored scripts, filled by initTestCase. Zero means not stored, which its last
    // check on them rejects.
    qint64 m_feriados = 0;
    qint64 m_desde = 0;
    qint64 m_inativo = 0;
    qint64 m_runaway = 0;
    qint64 m_mil = 0;
};

// Chooses the password by login. Any login not named here gets the demo user's password, so a test
// that creates another user needs a case of its own in this chain.
ClienteHttp TesteScripts::cliente(const QString &usuario)
{
    const QString senha = usuario == u"Master"    ? m_servidor->senha()
                          : usuario == u"analista" ? senhaAnalista
                          : usuario == u"autor"    ? senhaAutor
                                                   : m_servidor->senhaDemo();
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), usuario, senha);
}

// Sends the insert as Master, whichever user the test is about. A status other than 200 is only
// logged, with the body that explains it; callers judge by the key returned, which toInteger makes
// 0 when the answer holds no number.
qint64 TesteScripts::inserir(const QByteArray &corpo)
{
    const auto r = cliente(QStringLiteral("Master")).put(alvo("InserirDados"), corpo);
    if (r.status != 200)
        qWarning() << r.status << r.corpo;
    return r.resultado().toInteger();
}

// The group comes first because its key goes into both the permission row and the user. Only the
// user's key is returned, so a permission row that failed would show later, as an unexpected 403.
qint64 TesteScripts::criarUsuario(const QString &login, const QString &senha, const char *permissao)
{
    const qint64 grupo = inserir(delta("TBD_GruposPermissoes", {texto("TDESCRICAO", login)}));
    // Besides the permission asked for, the group gets LCONSULTASQL_ACESSAR. The analyst thus
    // holds the console right and is still refused there, which shows that being the master user
    // is what counts.
    inserir(delta("TBD_PermissoesConfiguracoes", {inteiro("NCHGRUPOPERMISSOES", grupo), logico(permissao, true),
                                                  logico("LCONSULTASQL_ACESSAR", true)}));
    return inserir(delta("TBD_Usuario", {texto("TDESCRICAO", login), texto("TCHAVEACESSO", senha),
                                         logico("LATIVO", true), inteiro("NCHGRUPOPERMISSOES", grupo)}));
}

// Opens the connection on the first call and reuses it afterwards. It needs m_banco, so it must
// not be called before initTestCase has chosen the database.
const BancoDireto &TesteScripts::bancoDireto()
{
    if (!m_direto)
        m_direto = std::make_unique<BancoDireto>(m_banco, QStringLiteral("direto-scripts"));
    return *m_direto;
}

QSqlQuery TesteScripts::direto(const QString &sql, const QVariantMap &valores)
{
    return bancoDireto().executar(sql, valores);
}

// Joins the rows of five tables into one text, so that two snapshots compare with a single
// QCOMPARE. ORDER BY CHAVE matters: without it a database may return unchanged rows in another
// order and the comparison would fail for no reason.
QString TesteScripts::estado()
{
    return bancoDireto()
        .linhas({"SELECT CHAVE, TDESCRICAO, MQUERY, LATIVO FROM TSCRIPTSQL ORDER BY CHAVE",
                 "SELECT CHAVE, TPARAMETRO, NTIPODADO FROM TPARAMETROS_SCRIPTSQL ORDER BY CHAVE",
                 "SELECT CHAVE, TCAMPO FROM TCAMPOS_SCRIPTSQL ORDER BY CHAVE",
                 "SELECT CHAVE, TDESCRICAO, NMESFERIADO FROM TFERIADOS ORDER BY CHAVE",
                 "SELECT CHAVE, TDESCRICAO, TCHAVEACESSO FROM TUSUARIOS ORDER BY CHAVE"})
        .join(u'\n');
}

// Counts the entries of one user whose recorded value is exactly this text. When no count can be
// read it answers -1, and the callers' "before plus one" comparison then fails, as -1 is not 0.
qint64 TesteScripts::auditorias(const QString &usuarioLogin, const QString &texto)
{
    QSqlQuery q = direto(QStringLiteral("SELECT COUNT(*) FROM TAUDITORIA A JOIN TUSUARIOS U ON U.CHAVE = A.NCHUSUARIO "
                                        "WHERE U.TDESCRICAO = :USUARIO AND A.MVALOR = :TEXTO"),
                         {{QStringLiteral("USUARIO"), usuarioLogin}, {QStringLiteral("TEXTO"), texto}});
    return q.next() ? q.value(0).toLongLong() : -1;
}

void TesteScripts::initTestCase()
{
    // main passes "-" when either PostgreSQL address is unset. A skip in initTestCase makes Qt
    // Test skip the test functions of the class too.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL ou ORVIK_TEST_POSTGRES_LEITURA_URL não definida: a passagem em PostgreSQL fica "
              "para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    m_banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("scripts.sqlite")) : m_postgres;
    opcoes.banco = m_banco;
    // The low limits let the runaway and the large scripts reach them quickly. The two caps come
    // from the constants above, against which the tests compare the answers.
    opcoes.argumentos = {QStringLiteral("--script-timeout"), QStringLiteral("1"), QStringLiteral("--script-max-rows"),
                         QString::number(limiteLinhas), QStringLiteral("--script-max-bytes"),
                         QString::number(limiteBytes)};
    // Passed only when a second address was given. The SQLite pass has none and starts the server
    // without the option.
    if (!m_leitor.isEmpty())
        opcoes.argumentos += {QStringLiteral("--scripts-database"), m_leitor};
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));

    // The analyst may run scripts but not keep them, the author may keep them but not run them.
    // Several rows of recusados_data rely on neither user holding the other's right.
    QVERIFY(criarUsuario(QStringLiteral("analista"), senhaAnalista, "LRELATORIOBI_ACESSAR") > 0);
    QVERIFY(criarUsuario(QStringLiteral("autor"), senhaAutor, "LSCRIPTS_ACESSAR") > 0);
    // Day 29 sets them apart from the demo's holidays.
    for (const auto &[nome, mes] : {std::pair{"Tiradentes", 4}, {"Natal", 12}, {"Confraternização", 1}})
        inserir(delta("TBD_Feriados", {texto("TDESCRICAO", QString::fromUtf8(nome)), inteiro("NDIAFERIADO", 29),
                                       inteiro("NMESFERIADO", mes), logico("LFIXO", true)}));

    // With MES = 4 this returns Tiradentes (month 4) and then Natal (month 12) and leaves out the
    // holiday of month 1; relatorioPorChave expects exactly these two in this order.
    m_feriados = inserir(deltaScript(QStringLiteral("Feriados a partir do mês"),
                                     QStringLiteral("SELECT TDESCRICAO, NMESFERIADO FROM TFERIADOS "
                                                    "WHERE NMESFERIADO >= :MES AND NDIAFERIADO = 29 ORDER BY NMESFERIADO")));
    // Declares MES as an integer of the script just stored, so it must follow it and use its key.
    // This type is what lets the text "4" pass and has "abril" refused.
    inserir(delta("TBD_ParametrosScriptSQL", {inteiro("NCHSCRIPTSQL", m_feriados), texto("TPARAMETRO", "MES"),
                                              texto("TDESCRICAO", QStringLiteral("Mês inicial")),
                                              inteiro("NTIPODADO", tdpInteger)}));
    // Stored by Master, since the author is refused any script that reads TAUDITORIA.
    m_desde = inserir(deltaScript(QStringLiteral("Auditorias desde"),
                                  QStringLiteral("SELECT COUNT(*) AS N FROM TAUDITORIA WHERE DDATAHORA >= :DESDE")));
    inserir(delta("TBD_ParametrosScriptSQL", {inteiro("NCHSCRIPTSQL", m_desde), texto("TPARAMETRO", "DESDE"),
                                              texto("TDESCRICAO", QStringLiteral("Desde")),
                                              inteiro("NTIPODADO", tdpDate)}));
    // Its statement is a valid one, so its being inactive is the only reason for a run to fail.
    m_inativo = inserir(deltaScript(QStringLiteral("Desativado"), QStringLiteral("SELECT TDESCRICAO FROM TFERIADOS"),
                                    false));
    m_runaway = inserir(deltaScript(QStringLiteral("Sem fim"), runaway));
    m_mil = inserir(deltaScript(QStringLiteral("Mil linhas"), mil));
    // inserir only logs a failure, so the keys are checked here, before the tests build requests
    // from them.
    QVERIFY(m_feriados > 0 && m_desde > 0 && m_inativo > 0 && m_runaway > 0 && m_mil > 0);
    // Texts that together, not one by one, go past the answer's bytes.
    for (int i = 0; i < 10; ++i)
        QVERIFY(inserir(deltaScript(QStringLiteral("Grande %1").arg(i),
                                    QStringLiteral("SELECT 1 AS A -- ") + QString(10000, u'x'), false))
                > 0);
}

// Lets go of the direct connection before the server that shares its database. After a skipped
// pass both pointers are still empty and the resets do nothing.
void TesteScripts::cleanupTestCase()
{
    m_direto.reset();
    m_servidor.reset();
}

// Each row is one request that must be refused. A 400 stands for a text or a value that is not
// acceptable, a 403 for something the user may not read or do, and a 404 for a script that cannot
// be run by that key.
void TesteScripts::recusados_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("verbo");
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<int>("status");
    // The console's text, when the attempt must be audited.
    QTest::addColumn<QString>("auditado");

    const QString inserirDados = alvo("InserirDados");
    // Converts the plain literals and adds the row. The values must be streamed in the order of
    // the columns above. Leaving auditado out means that the audit trail is not checked for that
    // row.
    const auto linha = [](const char *nome, const char *usuario, const char *verbo, const QString &alvo,
                          const QByteArray &corpo, int status, const QString &auditado = {}) {
        QTest::newRow(nome) << QString::fromLatin1(usuario) << QString::fromLatin1(verbo) << alvo << corpo << status
                            << auditado;
    };
    // The next texts are tried both as a stored script and in the console, so the two ways in are
    // held to the same refusals.
    const QString apagar = QStringLiteral("DELETE FROM TFERIADOS");
    const QString duas = QStringLiteral("SELECT 1 AS A; DELETE FROM TFERIADOS");
    const QString senhas = QStringLiteral("SELECT TDESCRICAO, TCHAVEACESSO FROM TUSUARIOS");
    // Storing a text that is not one read-only statement.
    linha("salvar um INSERT", "Master", "PUT", inserirDados,
          deltaScript(QStringLiteral("x"), QStringLiteral("INSERT INTO TFERIADOS (CHAVE, TDESCRICAO) VALUES (999, 'x')")),
          400);
    linha("salvar um DELETE", "Master", "PUT", inserirDados, deltaScript(QStringLiteral("x"), apagar), 400);
    linha("salvar duas instruções", "Master", "PUT", inserirDados, deltaScript(QStringLiteral("x"), duas), 400);
    // A blank and an empty comment hold no statement, so a text that is not empty as a string is
    // still refused.
    linha("salvar texto vazio", "Master", "PUT", inserirDados, deltaScript(QStringLiteral("x"), QStringLiteral(" -- ")),
          400);
    // Changing a stored text must pass the same check as storing one; otherwise a harmless script
    // could be saved first and replaced afterwards. The target is a script other tests run, so
    // recusados also proves that its text stayed.
    linha("trocar o texto por um DELETE", "Master", "POST", alvo("AtualizarDados", {QString::number(m_feriados)}),
          delta("TBD_ScriptSQL", {{QStringLiteral("MQUERY"), tdpMemo, 0, apagar}}), 400);
    // Here the answer is 403 and not 400: the statement is well formed and read-only, but the
    // column may not be read, not even by Master.
    linha("salvar a leitura de TCHAVEACESSO", "Master", "PUT", inserirDados, deltaScript(QStringLiteral("x"), senhas), 403);
    // A script runs what its author was allowed to read: a table its author
    // may not view is refused when it is saved, wherever the statement
    // reads it.
    const QString usuariosEGrupos = QStringLiteral("SELECT U.TDESCRICAO, G.LCONTROLE_TOTAL FROM TUSUARIOS U "
                                                   "JOIN TGRUPOSPERMISSOES G ON G.CHAVE = U.NCHGRUPOPERMISSOES");
    linha("autor salva a leitura de usuários e grupos", "autor", "PUT", inserirDados,
          deltaScript(QStringLiteral("x"), usuariosEGrupos), 403);
    linha("autor troca o texto pela leitura de usuários", "autor", "POST",
          alvo("AtualizarDados", {QString::number(m_feriados)}),
          delta("TBD_ScriptSQL", {{QStringLiteral("MQUERY"), tdpMemo, 0, usuariosEGrupos}}), 403);
    // COUNT(*) names no column, so the refusal has to come from the table being read and not from
    // a list of columns.
    linha("autor salva a contagem da auditoria", "autor", "PUT", inserirDados,
          deltaScript(QStringLiteral("x"), QStringLiteral("SELECT COUNT(*) AS N FROM TAUDITORIA")), 403);
    // The answer would be one row or none, with no value from the table, yet it would still tell
    // whether such an entry exists.
    linha("autor salva a auditoria numa subconsulta", "autor", "PUT", inserirDados,
          deltaScript(QStringLiteral("x"), QStringLiteral("SELECT 1 AS A WHERE EXISTS (SELECT 1 FROM TAUDITORIA "
                                                          "WHERE MVALOR LIKE 'Login%')")),
          403);
    // The outer query reads only A, the name of the common table expression. The table itself
    // appears inside the WITH part, so the check has to look there as well.
    linha("autor salva a auditoria numa CTE", "autor", "PUT", inserirDados,
          deltaScript(QStringLiteral("x"), QStringLiteral("WITH A AS (SELECT MVALOR FROM TAUDITORIA) SELECT * FROM A")),
          403);
    // With any value but 1 the condition drops each row, but the statement still reads the table,
    // so the refusal may not depend on what the condition lets through.
    linha("parâmetro que esconderia a tabela", "autor", "PUT", inserirDados,
          deltaScript(QStringLiteral("x"), QStringLiteral("SELECT TDESCRICAO FROM TUSUARIOS WHERE :NUNCA = 1")), 403);
    // query_to_xml is a PostgreSQL function that runs its text argument as a query, so the table's
    // name is hidden inside a string literal. It is refused with 400 on both databases.
    linha("função que consulta um texto", "autor", "PUT", inserirDados,
          deltaScript(QStringLiteral("x"), QStringLiteral("SELECT query_to_xml('SELECT TDESCRICAO FROM TUSUARIOS', "
                                                          "true, false, '') AS X")),
          400);
    // The server's own bookkeeping is read by nobody, Master included.
    for (const char *interna : {"TCHAVES", "TSERVICO_CEP"}) {
        // Each table gets three rows: storing a full read, storing a mere count, and typing the
        // read in the console. The last one is also expected in the audit trail.
        const QString ler = QStringLiteral("SELECT * FROM %1").arg(QLatin1String(interna));
        const QString contar = QStringLiteral("SELECT COUNT(*) AS N FROM %1").arg(QLatin1String(interna));
        linha(qPrintable(QStringLiteral("salvar a leitura de %1").arg(QLatin1String(interna))), "Master", "PUT",
              inserirDados, deltaScript(QStringLiteral("x"), ler), 403);
        linha(qPrintable(QStringLiteral("salvar a contagem de %1").arg(QLatin1String(interna))), "Master", "PUT",
              inserirDados, deltaScript(QStringLiteral("x"), contar), 403);
        linha(qPrintable(QStringLiteral("console lendo %1").arg(QLatin1String(interna))), "Master", "POST",
              alvoScripts("ConsultarSQL"), corpoPost(ler), 403, ler);
    }
    // Running: only the key of a stored, active script, with its parameters.
    linha("texto SQL em SCRIPT", "Master", "GET",
          alvoGetDados(QStringLiteral("TBD_ScriptSQL.SQLScript"),
                       {texto("SCRIPT", QStringLiteral("SELECT TDESCRICAO FROM TFERIADOS"))}),
          {}, 400);
    linha("script inativo", "Master", "GET", alvoScript(m_inativo), {}, 404);
    // m_mil is the last key kept, and only a few scripts are stored after it, so a key 1000 higher
    // belongs to none.
    linha("script que não existe", "Master", "GET", alvoScript(m_mil + 1000), {}, 404);
    // Leaving MES out is an error, while sending it as null is accepted: relatorioPorChave checks
    // the other half.
    linha("parâmetro ausente", "Master", "GET", alvoScript(m_feriados), {}, 400);
    linha("valor que não é do tipo", "Master", "GET", alvoScript(m_feriados, {texto("MES", QStringLiteral("abril"))}), {},
          400);
    // Rights: the scripts themselves, and running them.
    linha("executar sem LRELATORIOBI_ACESSAR", "autor", "GET", alvoScript(m_feriados, {inteiro("MES", 1)}), {}, 403);
    // The statement itself is one that anyone with the script right could store, so the missing
    // right is the only cause of the refusal.
    linha("salvar sem LSCRIPTS_ACESSAR", "analista", "PUT", inserirDados,
          deltaScript(QStringLiteral("x"), QStringLiteral("SELECT 1 AS A")), 403);
    linha("descrever sem LSCRIPTS_ACESSAR", "analista", "GET", alvoScripts("DescreverScript", {QString::number(m_feriados)}),
          {}, 403);
    // The analyst may run this script, but its text stays closed to him, just as its description
    // does in the row before.
    linha("ler o texto sem LSCRIPTS_ACESSAR", "analista", "GET",
          alvoGetDados(QStringLiteral("TBD_ScriptSQL.SQLCadastro"), {inteiro("CHAVE", m_feriados)}), {}, 403);
    linha("listar sem nenhuma das duas", "demo", "GET",
          alvoGetDados(QStringLiteral("TBD_ScriptSQL.SQLListaScriptsDisponiveis"), {}), {}, 403);
    // The console: the master user only, one read-only statement, audited.
    const QString umaLinha = QStringLiteral("SELECT 1 AS A");
    // The attempt is refused because of the user, yet it must leave an entry under the analyst's
    // own name.
    linha("console de quem não é Master", "analista", "POST", alvoScripts("ConsultarSQL"), corpoPost(umaLinha), 403,
          umaLinha);
    linha("console com um DELETE", "Master", "POST", alvoScripts("ConsultarSQL"), corpoPost(apagar), 400, apagar);
    linha("console com duas instruções", "Master", "POST", alvoScripts("ConsultarSQL"), corpoPost(duas), 400, duas);
    linha("console lendo TCHAVEACESSO", "Master", "POST", alvoScripts("ConsultarSQL"), corpoPost(senhas), 403, senhas);
}

// Takes a snapshot, sends the one request and compares: the status and an error text must come
// back, the tables must be as before, and a console attempt must add exactly one audit entry.
void TesteScripts::recusados()
{
    QFETCH(QString, usuario);
    QFETCH(QString, verbo);
    QFETCH(QString, alvo);
    QFETCH(QByteArray, corpo);
    QFETCH(int, status);
    QFETCH(QString, auditado);
    const QString antes = estado();
    // The count is taken before the request and compared as "one more", so entries that are
    // already in the trail do not matter.
    const qint64 auditadasAntes = auditado.isEmpty() ? 0 : auditorias(usuario, auditado);
    const auto r = cliente(usuario).enviar(verbo, alvo, corpo);
    QCOMPARE(r.status, status);
    QVERIFY2(!erroDe(r).isEmpty(), r.corpo);
    QCOMPARE(estado(), antes);
    if (!auditado.isEmpty())
        QCOMPARE(auditorias(usuario, auditado), auditadasAntes + 1);
}

void TesteScripts::relatorioPorChave()
{
    ClienteHttp analista = cliente(QStringLiteral("analista"));
    // The viewer's list holds the active scripts only.
    const auto lista = analista.get(alvoGetDados(QStringLiteral("TBD_ScriptSQL.SQLListaScriptsDisponiveis"), {}));
    QCOMPARE(lista.status, 200);
    QList<qint64> chaves;
    // An answer that cannot be read becomes an empty dataset, and the checks for the two expected
    // keys then fail instead of the test crashing.
    const ConjuntoDados disponiveis = ConjuntoDados::ler(lista.corpo, nullptr).value_or(ConjuntoDados{});
    for (const QVariantList &l : disponiveis.linhas)
        chaves.append(l.value(0).toLongLong());
    QVERIFY(chaves.contains(m_feriados) && chaves.contains(m_desde));
    QVERIFY(!chaves.contains(m_inativo));
    const auto parametros = analista.get(
        alvoGetDados(QStringLiteral("TBD_ParametrosScriptSQL.SQLObterParametrosScript"), {inteiro("SCRIPT", m_feriados)}));
    QCOMPARE(parametros.status, 200);
    // The query returns the parameters of this script alone: MES, and not the DESDE of the other
    // one.
    QCOMPARE(ConjuntoDados::ler(parametros.corpo, nullptr)->linhas.size(), 1);

    // Values are bound by name, each as the type stored for it: text "4"
    // for an integer, a Brazilian date text for a date.
    const auto feriados = analista.get(alvoScript(m_feriados, {texto("MES", QStringLiteral("4"))}));
    QCOMPARE(feriados.status, 200);
    const ConjuntoDados rows = *ConjuntoDados::ler(feriados.corpo, nullptr);
    QCOMPARE(rows.campos.value(0).nome, QStringLiteral("TDESCRICAO"));
    // MES = 4 keeps months 4 and 12 and drops month 1, hence two rows.
    QCOMPARE(rows.linhas.size(), 2);
    QCOMPARE(rows.linhas.value(0).value(0).toString(), QStringLiteral("Tiradentes"));
    QCOMPARE(rows.linhas.value(1).value(0).toString(), QStringLiteral("Natal"));
    QCOMPARE(rows.linhas.value(1).value(1).toInt(), 12);
    // Not cut: no third element.
    QCOMPARE(JsonBruto::elementos(feriados.corpo).size(), 2);

    // Returns the count or, when the request fails, the status as a negative number: a 400 becomes
    // -400, so a failed comparison shows what the server answered and can never pass for a count.
    const auto contar = [&](const QString &desde) {
        const auto r = analista.get(alvoScript(m_desde, {texto("DESDE", desde)}));
        return r.status == 200 ? ConjuntoDados::ler(r.corpo, nullptr)->linhas.value(0).value(0).toLongLong() : -r.status;
    };
    QVERIFY(contar(QStringLiteral("01/01/2000")) > 0);
    QCOMPARE(contar(QStringLiteral("01/01/2199")), 0);
    // A null value is a value.
    const auto nulo = analista.get(alvoScript(m_feriados, {{QStringLiteral("MES"), tdpInteger, 0, QVariant()}}));
    // A comparison with null is never true in SQL, so the script runs normally and returns no row.
    QCOMPARE(nulo.status, 200);
    QCOMPARE(ConjuntoDados::ler(nulo.corpo, nullptr)->linhas.size(), 0);
}

void TesteScripts::descricaoSemExecutar()
{
    // The description names the script's own parameters; the runaway script
    // is described at once, as nothing runs.
    ClienteHttp autor = cliente(QStringLiteral("autor"));
    const auto d = autor.get(alvoScripts("DescreverScript", {QString::number(m_feriados)}));
    QCOMPARE(d.status, 200);
    // COLUNAS lists the result's columns in the order of the SELECT, and PARAMETROS the names
    // found in the text.
    const QJsonObject descricao = d.resultado().toObject();
    QCOMPARE(descricao.value(QStringLiteral("COLUNAS")).toArray(),
             (QJsonArray{QStringLiteral("TDESCRICAO"), QStringLiteral("NMESFERIADO")}));
    QCOMPARE(descricao.value(QStringLiteral("PARAMETROS")).toArray(), QJsonArray{QStringLiteral("MES")});
    const auto semFim = autor.get(alvoScripts("DescreverScript", {QString::number(m_runaway)}));
    QCOMPARE(semFim.status, 200);
    QCOMPARE(semFim.resultado().toObject().value(QStringLiteral("COLUNAS")).toArray(), QJsonArray{QStringLiteral("N")});

    // Parameters hide neither in quotes, comments nor casts, and a name
    // used twice is one parameter.
    const qint64 chave = inserir(deltaScript(
        QStringLiteral("Marcadores"),
        QStringLiteral("SELECT ':NAO' AS T, CAST(:UM AS INTEGER) + CAST(:um AS INTEGER) AS N -- :COMENTARIO\n")));
    // Of the four places with a colon, ':NAO' is a string and :COMENTARIO a comment, while :UM and
    // :um are one name in two spellings. The expected list is therefore just UM.
    QVERIFY(chave > 0);
    const auto marcadores = autor.get(alvoScripts("DescreverScript", {QString::number(chave)}));
    QCOMPARE(marcadores.resultado().toObject().value(QStringLiteral("PARAMETROS")).toArray(),
             QJsonArray{QStringLiteral("UM")});
    // Run by Master, as the author may not run scripts. No parameter record was stored for this
    // script, so UM is bound as the integer the request sends: 21 + 21 gives the 42 below, and the
    // quoted ':NAO' comes back untouched.
    const auto r = cliente(QStringLiteral("Master")).get(alvoScript(chave, {inteiro("UM", 21)}));
    QCOMPARE(r.status, 200);
    const ConjuntoDados c = *ConjuntoDados::ler(r.corpo, nullptr);
    QCOMPARE(c.linhas.value(0).value(0).toString(), QStringLiteral(":NAO"));
    QCOMPARE(c.linhas.value(0).value(1).toInt(), 42);
}

void TesteScripts::consoleDoMaster()
{
    // A table with a secret column is read through its other columns.
    const QString sql = QStringLiteral("SELECT TDESCRICAO FROM TUSUARIOS ORDER BY CHAVE");
    const qint64 antes = auditorias(QStringLiteral("Master"), sql);
    const auto r = cliente(QStringLiteral("Master")).post(alvoScripts("ConsultarSQL"), corpoPost(sql));
    QCOMPARE(r.status, 200);
    // The console answers an array with the dataset as its single element. The elements are views
    // that own no bytes, so r has to live until they have been read.
    const QList<QByteArrayView> elementos = JsonBruto::elementos(r.corpo);
    QCOMPARE(elementos.size(), 1);
    const ConjuntoDados c = *ConjuntoDados::ler(elementos[0], nullptr);
    QCOMPARE(c.linhas.value(0).value(0).toString(), QStringLiteral("Master"));
    // At least Master, the demo user and the two users created by initTestCase.
    QVERIFY(c.linhas.size() >= 4);
    QCOMPARE(auditorias(QStringLiteral("Master"), sql), antes + 1);
}

void TesteScripts::limitesDeLinhasETempo()
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    // A runaway statement stops at the time-out, stored or typed, and the
    // server goes on serving.
    const auto semFim = master.get(alvoScript(m_runaway));
    // The time-out has a status of its own, 422, so it is told apart from a refused text (400) and
    // from a right that is missing (403).
    QCOMPARE(semFim.status, 422);
    QVERIFY2(erroDe(semFim).contains(QStringLiteral("tempo limite")), semFim.corpo);
    QCOMPARE(master.post(alvoScripts("ConsultarSQL"), corpoPost(runaway)).status, 422);

    // A large one stops at the cap and says so; exactly the cap is not cut.
    const auto grande = master.get(alvoScript(m_mil));
    QCOMPARE(grande.status, 200);
    const QList<QByteArrayView> partes = JsonBruto::elementos(grande.corpo);
    // A dataset that was cut has three elements: the fields, the rows and an object naming the
    // limit that applied. An uncut one has only the first two.
    QCOMPARE(partes.size(), 3);
    QCOMPARE(QJsonDocument::fromJson(partes[2].toByteArray()).object().value(QStringLiteral("LIMITE_LINHAS")).toInt(),
             limiteLinhas);
    const ConjuntoDados linhas = *ConjuntoDados::ler(grande.corpo, nullptr);
    QCOMPARE(linhas.linhas.size(), limiteLinhas);
    // The rows count up from 1, so a last value of 20 shows that the first twenty were kept and
    // not some other twenty.
    QCOMPARE(linhas.linhas.last().value(0).toInt(), limiteLinhas);
    // Turns the bound 1000 into 20, which gives a statement with exactly as many rows as the cap
    // allows.
    const QString justo = QString(mil).replace(QStringLiteral("1000"), QString::number(limiteLinhas));
    const auto noLimite = master.post(alvoScripts("ConsultarSQL"), corpoPost(justo));
    QCOMPARE(noLimite.status, 200);
    // The inner call takes the dataset out of the console's array and the outer one splits it. Two
    // elements mean that nothing was cut.
    QCOMPARE(JsonBruto::elementos(JsonBruto::elementos(noLimite.corpo).value(0)).size(), 2);
}

// algumaLinha tells whether any row should survive the cut. The single value has 200000 bytes, far
// past 65536, and is made with a function of each database: randomblob in SQLite, repeat in
// PostgreSQL.
void TesteScripts::limiteDeBytes_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("algumaLinha");
    // A value larger than a whole answer may be: cut before it.
    QTest::newRow("um valor além do limite") << (m_postgres.isEmpty() ? QStringLiteral("SELECT randomblob(200000) AS B")
                                                                     : QStringLiteral("SELECT repeat('x', 200000) AS B"))
                                            << false;
    // Rows within the row cap whose texts together go past the bytes.
    QTest::newRow("linhas que juntas passam do limite")
        << QStringLiteral("SELECT MQUERY FROM TSCRIPTSQL WHERE TDESCRICAO LIKE 'Grande%' ORDER BY CHAVE") << true;
}

void TesteScripts::limiteDeBytes()
{
    QFETCH(QString, sql);
    QFETCH(bool, algumaLinha);
    ClienteHttp master = cliente(QStringLiteral("Master"));
    // The console and a stored script are cut alike, and say so as the row
    // cap does.
    const qint64 chave = inserir(deltaScript(QStringLiteral("Bytes"), sql));
    // The script's name, "Bytes", does not match LIKE 'Grande%', so storing it adds nothing to the
    // rows that the second case reads.
    QVERIFY(chave > 0);
    // Both requests are sent while this array is built. The flag marks the answer that comes from
    // the console.
    const std::pair<ClienteHttp::Resposta, bool> respostas[] = {
        {master.get(alvoScript(chave)), false}, {master.post(alvoScripts("ConsultarSQL"), corpoPost(sql)), true}};
    for (const auto &[r, console] : respostas) {
        QCOMPARE(r.status, 200);
        // The limit is on the data, so the answer may be a little longer: the allowance of 1024
        // bytes covers what surrounds the rows, such as the fields and the object that names the
        // limit.
        QVERIFY2(r.corpo.size() <= limiteBytes + 1024, QByteArray::number(r.corpo.size()));
        // The console wraps the dataset in an array of its own.
        const QByteArray conjunto = console ? JsonBruto::elementos(r.corpo).value(0).toByteArray() : r.corpo;
        const QList<QByteArrayView> partes = JsonBruto::elementos(conjunto);
        QCOMPARE(partes.size(), 3);
        QCOMPARE(QJsonDocument::fromJson(partes[2].toByteArray()).object().value(QStringLiteral("LIMITE_BYTES")).toInt(),
                 limiteBytes);
        const ConjuntoDados linhas = *ConjuntoDados::ler(conjunto, nullptr);
        QCOMPARE(linhas.linhas.isEmpty(), !algumaLinha);
        // Ten matching scripts exist, so fewer than ten rows shows that the cut fell among them.
        QVERIFY(linhas.linhas.size() < 10);
    }
    // The server goes on serving.
    QCOMPARE(master.get(alvoScript(m_feriados, {inteiro("MES", 4)})).status, 200);
}

// Each statement returns a single number, which the test compares. The recursion counts 1 to 5 and
// so gives 5; in the second case no state has the code ZZ, so a successful read gives 0.
void TesteScripts::scriptsDoAutor_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("valor");
    // A common table expression is read, not a table.
    QTest::newRow("contagem de uma CTE recursiva")
        << QStringLiteral("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM r WHERE n<5) SELECT count(*) AS N "
                          "FROM r")
        << 5;
    QTest::newRow("tabela que qualquer sessão lê")
        << QStringLiteral("SELECT COUNT(*) AS N FROM TESTADOS WHERE TSIGLA = 'ZZ'") << 0;
}

void TesteScripts::scriptsDoAutor()
{
    QFETCH(QString, sql);
    QFETCH(int, valor);
    // Saved by the author (script right alone), run by the viewer.
    const auto salvo = cliente(QStringLiteral("autor")).put(alvo("InserirDados"), deltaScript(QStringLiteral("Do autor"), sql));
    // Checked before the run, because the key used next is taken from this answer.
    QCOMPARE(salvo.status, 200);
    const auto r = cliente(QStringLiteral("analista")).get(alvoScript(salvo.resultado().toInteger()));
    QCOMPARE(r.status, 200);
    QCOMPARE(ConjuntoDados::ler(r.corpo, nullptr)->linhas.value(0).value(0).toInt(), valor);
}

// Returns the failures of both passes added up, so 0 means success. The PostgreSQL pass is last,
// since its skip must not affect another class.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The braces destroy this object, with its temporary folder, before the other pass begins.
        TesteScripts sqlite{QString(), QString()};
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    const QString leitor = qEnvironmentVariable("ORVIK_TEST_POSTGRES_LEITURA_URL");
    // Both addresses are needed. With either one unset the pass gets "-" and initTestCase skips
    // it.
    TesteScripts postgres(url.isEmpty() || leitor.isEmpty() ? QStringLiteral("-") : url, leitor);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_scripts.moc"
