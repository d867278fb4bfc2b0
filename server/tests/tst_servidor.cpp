/*
 * Starts an orvik-server for each database kind, with a small body limit and short deadlines, and
 * checks what it answers to good, bad and hostile requests. inserir writes rows and dados reads
 * them back, both as Master; raw sockets take over where a client has to misbehave. The tests
 * share one database and leave rows in it, so they compare with a state read just before, look up
 * their own keys or filter out what other tests wrote. A second class runs the program as a child
 * process to check its start and its end.
 */
#include "clientehttp.h"
#include "conexaocrua.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include "conjuntodados.h"
#include "deltajson.h"
#include "parametrosjson.h"
#include "uobjacesso.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUrl>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <mutex>
#include <thread>


// The whole protocol against a real orvik-server over HTTP. The same suite
// runs on SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
namespace {
// A small body limit, so that going over it costs the test little.
constexpr int limiteCorpo = 64 * 1024;
// Short deadlines, so that the server closes slow and idle connections
// soon; the connections one address may hold is the default.
constexpr int prazoCabecalho = 1;
// Passed as --keep-alive-timeout. It must stay far below the 60 seconds that conexoesHostis waits
// for the connections to close.
constexpr int esperaOciosa = 2;
// Not passed to the server, so it has to equal the server's own default: conexoesHostis opens two
// connections more than this and expects exactly those two to be refused.
constexpr int conexoesPorEndereco = 64;
} // namespace

// Qt Test runs the slots in the order they are declared, and some depend on it: pesquisa leaves
// out a person that inserirAtualizarExcluir has stored, and chavesAte32Bits uses up the keys of a
// table, so it stands near the end.
class TesteServidor final : public QObject
{
    Q_OBJECT

public:
    // An empty address means a SQLite file in m_pasta, "-" means that the pass is skipped, and
    // anything else is the PostgreSQL database to use.
    explicit TesteServidor(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();

    void autenticacao_data();
    void autenticacao();
    void rotas_data();
    void rotas();
    void segmentosEParametrosPost();

    void getDadosFormato();
    void getDadosSemLinhas_data();
    void getDadosSemLinhas();
    void getDadosQuantidadeEInversao();
    void leituraVeGravacaoDeOutraConexao();
    void chaveDeAcessoNuncaRespondida();
    void entradasInvalidas_data();
    void entradasInvalidas();
    void limites_data();
    void limites();
    void conexoesHostis_data();
    void conexoesHostis();

    void inserirAtualizarExcluir();
    void gravacaoAuditada();
    void chavesConcorrentes();
    void controlarExclusao();

    void servicos();
    void permissoes();
    void configuracao();
    void pesquisa_data();
    void pesquisa();
    void instalador();
    void chavesAte32Bits();
    void erroDoBancoComReferencia();

private:
    ClienteHttp cliente(const QString &usuario = QStringLiteral("Master"));
    ConjuntoDados dados(const QString &consulta, const QList<ValorTipado> &parametros);
    qint64 inserir(const Delta &delta);

    QString m_postgres;
    // Holds the SQLite file and the installer that the server is given. It is declared before
    // m_servidor, so it is removed after the server object is destroyed.
    QTemporaryDir m_pasta;
    QString m_banco;
    // The bytes of the installer as written to disk, kept to compare with what the download puts
    // together.
    QByteArray m_instalador;
    std::unique_ptr<ServidorTeste> m_servidor;
};

// Any user other than Master gets the demo password, so a test with a third login builds its own
// ClienteHttp, as autenticacao does.
ClienteHttp TesteServidor::cliente(const QString &usuario)
{
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), usuario,
                       usuario == u"Master" ? m_servidor->senha() : m_servidor->senhaDemo());
}

// Reads a query as Master. A failed request is logged and gives an empty dataset, so "no rows"
// alone does not prove success: getDadosSemLinhas also counts the fields, which a failure would
// leave empty.
ConjuntoDados TesteServidor::dados(const QString &consulta, const QList<ValorTipado> &parametros)
{
    const auto r = cliente().get(alvoGetDados(consulta, parametros));
    QString erro;
    const auto conjunto = ConjuntoDados::ler(r.corpo, &erro);
    if (r.status != 200 || !conjunto)
        qWarning() << consulta << r.status << r.corpo << erro;
    return conjunto.value_or(ConjuntoDados{});
}

// Sends the delta as Master and returns the new record's key. A refusal is logged and shows as a
// key of 0, since toInteger falls back to 0 when the answer holds no number.
qint64 TesteServidor::inserir(const Delta &delta)
{
    const auto r = cliente().put(ClienteHttp::alvo(QStringLiteral("TServerMethods/InserirDados")), delta.escrever());
    if (r.status != 200)
        qWarning() << r.status << r.corpo;
    return r.resultado().toInteger();
}

void TesteServidor::initTestCase()
{
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    // A small fictitious installer whose Base64 text is not a multiple of
    // 1000 characters.
    m_instalador = QByteArray(7001, 'x') + QByteArray("\x00\xff fim", 6);
    // 7001 + 6 = 7007 bytes give 9344 Base64 characters. The zero byte and the 0xFF show that the
    // content is carried as binary. The file is written and closed before the server starts, as
    // its name is one of the options.
    QFile arquivo(m_pasta.filePath(QStringLiteral("Atualizador.exe")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(m_instalador);
    arquivo.close();
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    m_banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("servidor.sqlite")) : m_postgres;
    opcoes.banco = m_banco;
    // limites relies on this body limit, and conexoesHostis on the two deadlines: with longer ones
    // its wait for the connections to end would grow.
    opcoes.argumentos = {QStringLiteral("--installer"), arquivo.fileName(), QStringLiteral("--max-body"),
                         QString::number(limiteCorpo), QStringLiteral("--header-timeout"),
                         QString::number(prazoCabecalho), QStringLiteral("--keep-alive-timeout"),
                         QString::number(esperaOciosa)};
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
}

void TesteServidor::cleanupTestCase()
{
    // After a skipped initTestCase there is no server and so no log to read.
    if (!m_servidor)
        return;
    // The log never holds a password or a credential.
    const QString log = m_servidor->log();
    // Checked at the very end, when the requests of the whole class, failed logins included, have
    // had their chance to reach the log. The log is read before the reset destroys the object that
    // gives it.
    QVERIFY(!log.contains(m_servidor->senha()));
    // The header's name in any spelling would show that a request's head had been written to the
    // log.
    QVERIFY(!log.contains(QStringLiteral("Authorization"), Qt::CaseInsensitive));
    m_servidor.reset();
}

// A refused login answers 403. The rows with a wrong login carry a right password, so the login
// alone causes their refusal.
void TesteServidor::autenticacao_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<int>("status");
    QTest::newRow("sem credenciais") << QString() << QString() << 403;
    QTest::newRow("senha errada") << "Master" << "errada" << 403;
    QTest::newRow("maiúsculas diferentes no login") << "master" << "Mestre#Teste-2024" << 403;
    QTest::newRow("usuário desconhecido") << "ninguem" << "Mestre#Teste-2024" << 403;
    // The user and this password are stored by autenticacao itself, so being inactive is the only
    // thing that stands against the login.
    QTest::newRow("inativo") << "inativo" << "Inativo#1" << 403;
    // These literals must equal the passwords that ServidorTeste starts the server with; the other
    // tests ask it for them.
    QTest::newRow("master") << "Master" << "Mestre#Teste-2024" << 200;
    QTest::newRow("demo") << "demo" << "Demo#Teste-2024" << 200;
}

void TesteServidor::autenticacao()
{
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(int, status);
    // Creates the inactive user once: the lookup by login finds it on a database that already
    // holds it, and the insert is then left out.
    if (usuario == u"inativo" && dados(QStringLiteral("TBD_Usuario.SQLObterChaveUsuario"),
                                       {texto("USUARIO", usuario)}).linhas.isEmpty()) {
        // The access key travels as the client's scramble, as the users form
        // sends it.
        Delta d{QStringLiteral("TBD_Usuario"),
                {texto("TDESCRICAO", usuario), texto("TCHAVEACESSO", TCriptografia().Criptografar(senha)),
                 {QStringLiteral("LATIVO"), tdpBoolean, 0, 0}}};
        QVERIFY(inserir(d) > 0);
    }
    // Built directly and not through cliente, because the password is part of what each row
    // varies.
    ClienteHttp c(m_servidor->host(), m_servidor->porta(), usuario, senha);
    const auto r = c.get(ClienteHttp::alvo(QStringLiteral("TServerMethods/GetIdUsuarioAutenticado")));
    QCOMPARE(r.status, status);
    // The key answered for the login must be the one that a query by name finds, so the server has
    // tied the request to the right user.
    if (status == 200) {
        const auto esperado = dados(QStringLiteral("TBD_Usuario.SQLObterChaveUsuario"), {texto("USUARIO", usuario)});
        QCOMPARE(r.resultado().toInteger(), esperado.linhas.value(0).value(0).toLongLong());
    } else {
        // One and the same text for each refused row: the answer does not tell an unknown login
        // from a wrong password or an inactive user.
        QCOMPARE(QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString(),
                 QStringLiteral("Usuário e senha não conferem."));
    }
}

// A slash, a backslash and an encoded backslash must all separate class and method, and a query
// string must not change the route. Unknown names give 404.
void TesteServidor::rotas_data()
{
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<int>("status");
    QTest::newRow("barra") << "/orvik/rest/TServerMethods/VersaoBancoDados" << 200;
    QTest::newRow("contrabarra") << "/orvik/rest/TServerMethods\\VersaoBancoDados" << 200;
    QTest::newRow("contrabarra codificada") << "/orvik/rest/TServerMethods%5CVersaoBancoDados" << 200;
    QTest::newRow("com consulta na URL") << "/orvik/rest/TServerMethods/VersaoBancoDados?x=1" << 200;
    QTest::newRow("método desconhecido") << "/orvik/rest/TServerMethods/Inexistente" << 404;
    QTest::newRow("classe desconhecida") << "/orvik/rest/TdmServerNada/VersaoBancoDados" << 404;
    QTest::newRow("fora do prefixo") << "/outra/coisa" << 404;
    // The method exists but is not called by GET, hence 405 and not 404.
    QTest::newRow("verbo errado") << "/orvik/rest/TServerMethods/InserirDados" << 405;
}

void TesteServidor::rotas()
{
    QFETCH(QString, alvo);
    QFETCH(int, status);
    const auto r = cliente().get(alvo);
    QCOMPARE(r.status, status);
    // The successful rows all reach the same method, so one expected answer proves that each
    // spelling of the path led there.
    if (status == 200)
        QCOMPARE(r.array(), QJsonArray{3424});
    else
        QVERIFY(!QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString().isEmpty());
}

void TesteServidor::segmentosEParametrosPost()
{
    ClienteHttp c = cliente();
    // A "/" inside a text travels as %2F and stays inside its segment.
    Delta d{QStringLiteral("TBD_Bairros"), {texto("TDESCRICAO", QStringLiteral("Vila A/B"))}};
    // Stored first, so that the questions below have a description to find.
    const qint64 chave = inserir(d);
    QVERIFY(chave > 0);
    const QString metodo = QStringLiteral("TServerMethods/ValidarDescricaoRepetida");
    // Table, key, text and column. The answer is false when another record already has the text.
    // The key names the record to leave out of the search, and 0 leaves out none.
    const QStringList argumentos{QStringLiteral("TBAIRROS"), QStringLiteral("0"), QStringLiteral("Vila A/B"),
                                 QStringLiteral("TDESCRICAO")};
    // Checks the client's side first: if the slash were not sent as %2F, the text would split into
    // two segments and the next checks would test something else.
    QVERIFY(ClienteHttp::alvo(metodo, argumentos).contains(QStringLiteral("Vila%20A%2FB")));
    QCOMPARE(c.get(ClienteHttp::alvo(metodo, argumentos)).resultado(), QJsonValue(false));
    // A "+" in a segment is a blank, as in a query value.
    QCOMPARE(c.get(QStringLiteral("/orvik/rest/%1/TBAIRROS/0/Vila+A%2FB/TDESCRICAO").arg(metodo)).resultado(),
             QJsonValue(false));
    // The record itself is not a repetition.
    QCOMPARE(c.get(ClienteHttp::alvo(metodo, {argumentos[0], QString::number(chave), argumentos[2], argumentos[3]}))
                 .resultado(),
             QJsonValue(true));
    // The same call by POST: numbers as numbers, texts as strings.
    const auto viaPost = c.post(ClienteHttp::alvo(metodo),
                                R"({"_parameters":["TBAIRROS",0,"Vila A/B","TDESCRICAO"]})");
    // The key is a JSON number here and a text in the path, and both must mean the same to the
    // method.
    QCOMPARE(viaPost.status, 200);
    QCOMPARE(viaPost.resultado(), QJsonValue(false));
    // An empty parameter list by GET is the bare URL; by POST it is [].
    QCOMPARE(c.post(ClienteHttp::alvo(QStringLiteral("TServerMethods/VersaoBancoDados")), R"({"_parameters":[]})").array(),
             QJsonArray{3424});
    // An empty last segment is an empty text: the login audit sends one.
    QCOMPARE(c.get(QStringLiteral("/orvik/rest/TServerMethods/GravarAuditoria/ESTACAO-1/0/0/")).resultado(),
             QJsonValue(true));
    // A body that does not parse is refused and not taken for an empty parameter list.
    QCOMPARE(c.post(ClienteHttp::alvo(metodo), "não é json").status, 400);
}

void TesteServidor::getDadosFormato()
{
    const auto r = cliente().get(alvoGetDados(QStringLiteral("TBD_Empresa.SQLEmpresaPadrao"), {}));
    QCOMPARE(r.status, 200);
    // The answer is the JSON dataset itself, not wrapped in an array.
    QVERIFY(r.corpo.startsWith(R"([{"CHAVE":[0,0]},[[)"));
    // Element 1 of the dataset holds the rows, so this is the first column of the first row: the
    // key of the default company.
    const qint64 empresa = r.array().at(1).toArray().at(0).toArray().at(0).toInteger();

    const ConjuntoDados c = dados(QStringLiteral("TBD_Empresa.SQLCadastro"), {inteiro("CHAVE", empresa)});
    QCOMPARE(c.linhas.size(), 1);
    // Maps each field's name to its position, so the checks below do not depend on the order of
    // the columns.
    QHash<QString, int> indice;
    for (int i = 0; i < c.campos.size(); ++i)
        indice.insert(c.campos[i].nome, i);
    QCOMPARE(c.campos.first().nome, QStringLiteral("CHAVE"));
    QCOMPARE(c.campos[indice["TDESCRICAO"]].tipo, tdpString);
    QCOMPARE(c.campos[indice["TDESCRICAO"]].tamanho, 100);
    QCOMPARE(c.campos[indice["LPADRAO"]].tipo, tdpBoolean);
    QCOMPARE(c.campos[indice["MLOGO"]].tipo, tdpBlob);
    // A boolean is answered as the number 1, not as true.
    QCOMPARE(c.linhas[0][indice["LPADRAO"]], QVariant(1));
    // The street number is a text column, so it must come back as "120" and not as a number.
    QCOMPARE(c.linhas[0][indice["TNUMERO"]], QVariant(QStringLiteral("120")));
    // A company without a logo answers null, while the field itself is still described as a blob.
    QVERIFY(c.linhas[0][indice["MLOGO"]].isNull());
}

// Three ways of asking for the layout alone. In the second one a key is sent, but START_PESQUISA
// empties the answer all the same.
void TesteServidor::getDadosSemLinhas_data()
{
    QTest::addColumn<QList<ValorTipado>>("parametros");
    QTest::newRow("chave 0") << QList<ValorTipado>{inteiro("CHAVE", 0)};
    QTest::newRow("START_PESQUISA") << QList<ValorTipado>{inteiro("CHAVE", 1), inteiro("START_PESQUISA", 1)};
    QTest::newRow("sem parâmetros") << QList<ValorTipado>{};
}

void TesteServidor::getDadosSemLinhas()
{
    QFETCH(QList<ValorTipado>, parametros);
    const ConjuntoDados c = dados(QStringLiteral("TBD_CadastroEntidade.SQLCadastro"), parametros);
    QVERIFY(c.linhas.isEmpty());
    // The fields come even without rows. This is also what tells a real answer from the empty
    // dataset that dados returns for a failure.
    QVERIFY(c.campos.size() > 15);
    QCOMPARE(c.campos[1].nome, QStringLiteral("TDESCRICAO"));
}

// The last two arguments of alvoGetDados are the number of rows, with 0 for no limit, and whether
// to reverse them. The expected rows are derived from one full read, so the test needs no fixed
// names.
void TesteServidor::getDadosQuantidadeEInversao()
{
    ClienteHttp c = cliente();
    const QString consulta = QStringLiteral("TBD_Usuario.SQLListaUsuarios");
    const auto todos = ConjuntoDados::ler(c.get(alvoGetDados(consulta, {})).corpo, nullptr);
    QVERIFY(todos && todos->linhas.size() >= 2);
    const auto um = ConjuntoDados::ler(c.get(alvoGetDados(consulta, {}, 1)).corpo, nullptr);
    QCOMPARE(um->linhas, todos->linhas.mid(0, 1));
    const auto invertido = ConjuntoDados::ler(c.get(alvoGetDados(consulta, {}, 0, true)).corpo, nullptr);
    QCOMPARE(invertido->linhas.first(), todos->linhas.last());
    // Built from the reverse iterators: the full list, last row first.
    QList<QVariantList> esperado(todos->linhas.crbegin(), todos->linhas.crend());
    QCOMPARE(invertido->linhas, esperado);
    // The count keeps the first rows, then they are reversed.
    const auto doisInvertidos = ConjuntoDados::ler(c.get(alvoGetDados(consulta, {}, 2, true)).corpo, nullptr);
    // With rows a, b, c, asking for two reversed gives b, a. Reversing before the cut would give
    // c, b.
    esperado = {todos->linhas[1], todos->linhas[0]};
    QCOMPARE(doisInvertidos->linhas, esperado);
}

// A kept-alive connection stays with one worker and its database
// connection, whose statements are kept prepared: what another connection
// writes in between is in its next read. The demo user's reads also check a
// permission of its group.
void TesteServidor::leituraVeGravacaoDeOutraConexao()
{
    // This one client makes each of the reads, which keeps its connection in use, while the writes
    // go through clients of their own.
    ClienteHttp leitor = cliente(QStringLiteral("demo"));
    // CHAVE is sent as null, so the request names no record; the test then looks for its holiday
    // by description among the rows that come back.
    const QString alvo = alvoGetDados(QStringLiteral("TBD_Feriados.SQLCadastro"), {{QStringLiteral("CHAVE"), tdpInteger, 0, QVariant()}});
    const auto descricoes = [&] {
        const auto r = leitor.get(alvo);
        const auto lido = ConjuntoDados::ler(r.corpo, nullptr);
        QStringList lista;
        for (const QVariantList &linha : lido.value_or(ConjuntoDados{}).linhas)
            lista.append(linha.value(1).toString());
        return lista;
    };
    // This first read also gets the statement prepared on the reader's connection before the other
    // one writes.
    QVERIFY(!descricoes().contains(QStringLiteral("Feriado lido depois")));
    const qint64 chave = inserir({QStringLiteral("TBD_Feriados"), {texto("TDESCRICAO", QStringLiteral("Feriado lido depois"))}});
    QVERIFY(descricoes().contains(QStringLiteral("Feriado lido depois")));
    const Delta alteracao{QStringLiteral("TBD_Feriados"), {texto("TDESCRICAO", QStringLiteral("Feriado alterado depois"))}};
    QCOMPARE(cliente().post(ClienteHttp::alvo(QStringLiteral("TServerMethods/AtualizarDados"), {QString::number(chave)}),
                            alteracao.escrever())
                 .status,
             200);
    const QStringList depois = descricoes();
    // The new text must be there and the old one gone: a stale read would fail the first check,
    // and a record added instead of changed would fail the second.
    QVERIFY(depois.contains(QStringLiteral("Feriado alterado depois")));
    QVERIFY(!depois.contains(QStringLiteral("Feriado lido depois")));
}

void TesteServidor::chaveDeAcessoNuncaRespondida()
{
    // Key 1 is the master user, who has an access key, as his logins show. A null in its column
    // therefore means that it was withheld, not that it is empty.
    const ConjuntoDados c = dados(QStringLiteral("TBD_Usuario.SQLCadastro"), {inteiro("CHAVE", 1)});
    QCOMPARE(c.linhas.size(), 1);
    // The column keeps its place in the layout and only its value is left out.
    QCOMPARE(c.campos[2].nome, QStringLiteral("TCHAVEACESSO"));
    QVERIFY(c.linhas[0][2].isNull());
    // Nor can a request name it.
    ClienteHttp cli = cliente();
    // Asking whether a value repeats in this column would tell whether it is someone's key, so the
    // column's name is refused outright.
    QCOMPARE(cli.get(ClienteHttp::alvo(QStringLiteral("TServerMethods/ValidarDescricaoRepetida"),
                                        {QStringLiteral("TUSUARIOS"), QStringLiteral("0"), QStringLiteral("x"),
                                         QStringLiteral("TCHAVEACESSO")}))
                 .status,
             400);
}

// Each row is one request that must fail without writing anything. As a rule, a name that is not
// known gives 404, a value that cannot be accepted gives 400, and a verb that a method does not
// take gives 405.
void TesteServidor::entradasInvalidas_data()
{
    QTest::addColumn<QString>("metodo");
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<int>("status");
    // A target path here; inside this function it hides the method of the same name.
    const QString inserir = ClienteHttp::alvo(QStringLiteral("TServerMethods/InserirDados"));
    QTest::newRow("consulta desconhecida") << "GET" << alvoGetDados(QStringLiteral("TBD_Nada.SQLCadastro"), {})
                                           << QByteArray() << 404;
    QTest::newRow("parâmetros malformados")
        << "GET" << ClienteHttp::alvo(QStringLiteral("TServerMethods/GetDados"), {QStringLiteral("TBD_Empresa.SQLCadastro"), QStringLiteral("[{")})
        << QByteArray() << 400;
    // texto writes its type as 1 between two encoded commas. The replacement turns it into 0, the
    // type of an integer, so the text "abc" arrives declared as an integer and cannot be
    // converted.
    QTest::newRow("parâmetro que não converte")
        << "GET" << alvoGetDados(QStringLiteral("TBD_Empresa.SQLCadastro"), {texto("CHAVE", QStringLiteral("abc"))}).replace(QStringLiteral("%2C1%2C"), QStringLiteral("%2C0%2C"))
        << QByteArray() << 400;
    // The whole text counts as a table name, which no table has, so the answer is a plain 404 and
    // the second statement never runs.
    QTest::newRow("ObterChave de tabela desconhecida")
        << "GET" << ClienteHttp::alvo(QStringLiteral("TServerMethods/ObterChave"), {QStringLiteral("TNADA; DROP TABLE TUSUARIOS")})
        << QByteArray() << 404;
    // The table of the key counters exists in the database, but for a client it is as unknown as
    // any made-up name.
    QTest::newRow("ObterChave da tabela interna")
        << "GET" << ClienteHttp::alvo(QStringLiteral("TServerMethods/ObterChave"), {QStringLiteral("TCHAVES")})
        << QByteArray() << 404;
    QTest::newRow("ControlarExclusao com chave que não é número")
        << "GET" << ClienteHttp::alvo(QStringLiteral("TServerMethods/ControlarExclusao"), {QStringLiteral("TBAIRROS"), QStringLiteral("1 OR 1=1"), QStringLiteral("False"), QStringLiteral("0")})
        << QByteArray() << 400;
    QTest::newRow("delta malformado") << "PUT" << inserir << QByteArray("[{") << 400;
    // The first object of a delta must name the ClasseServidor. Here the fields come at once, so
    // there is no table to write to.
    QTest::newRow("delta sem classe") << "PUT" << inserir << QByteArray(R"([{"TDESCRICAO":["x",1,10]}])") << 400;
    QTest::newRow("classe desconhecida")
        << "PUT" << inserir << QByteArray(R"([{"ClasseServidor":"TBD_Nada"},{"TDESCRICAO":["x",1,10]}])") << 404;
    QTest::newRow("campo desconhecido")
        << "PUT" << inserir << QByteArray(R"([{"ClasseServidor":"TBD_Bairros"},{"TNADA":["x",1,10]}])") << 400;
    QTest::newRow("data impossível")
        << "PUT" << inserir
        << QByteArray(R"([{"ClasseServidor":"TBD_CadastroEntidade"},{"DDATANASCIMENTO":["31/02/2000",3,0]}])") << 400;
    QTest::newRow("texto em coluna de número")
        << "PUT" << inserir << QByteArray(R"([{"ClasseServidor":"TBD_Bairros"},{"NCHCIDADE":["dois",1,10]}])") << 400;
    // Three letters for a column that holds two: refused, and not cut to "SP".
    QTest::newRow("texto longo demais")
        << "PUT" << inserir
        << QByteArray(R"([{"ClasseServidor":"TBD_Estados"},{"TSIGLA":["SPX",1,2]}])") << 400;
    QTest::newRow("caractere nulo")
        << "PUT" << inserir << QByteArray(R"([{"ClasseServidor":"TBD_Bairros"},{"TDESCRICAO":["a\u0000b",1,60]}])")
        << 400;
    // Changing a record that is not there gives 404, while deleting one succeeds:
    // inserirAtualizarExcluir deletes the same key twice.
    QTest::newRow("atualizar registro inexistente")
        << "POST" << ClienteHttp::alvo(QStringLiteral("TServerMethods/AtualizarDados"), {QStringLiteral("999999")})
        << QByteArray(R"([{"ClasseServidor":"TBD_Bairros"},{"TDESCRICAO":["x",1,10]}])") << 404;
    // Keys the client cannot hold, in a path, a parameter or a delta.
    const QString atualizar = ClienteHttp::alvo(QStringLiteral("TServerMethods/AtualizarDados"), {QStringLiteral("2147483648")});
    const QByteArray bairro(R"([{"ClasseServidor":"TBD_Bairros"},{"TDESCRICAO":["x",1,10]}])");
    // 2147483648 is 2^31, one past the largest signed 32-bit number. chavesAte32Bits checks that
    // the number just before it is accepted.
    QTest::newRow("chave além de 32 bits no caminho") << "POST" << atualizar << bairro << 400;
    QTest::newRow("chave negativa no caminho")
        << "DELETE" << ClienteHttp::alvo(QStringLiteral("TServerMethods/ExcluirDados"), {QStringLiteral("TBD_Bairros"), QStringLiteral("-1")})
        << QByteArray() << 400;
    // Twenty digits do not fit 64 bits either, so the conversion itself must fail instead of
    // wrapping round to some other key.
    QTest::newRow("chave enorme no caminho")
        << "DELETE" << ClienteHttp::alvo(QStringLiteral("TServerMethods/ExcluirDados"), {QStringLiteral("TBD_Bairros"), QStringLiteral("99999999999999999999")})
        << QByteArray() << 400;
    // The record to delete has a valid key here, so the refusal is about the receiving record's
    // key alone.
    QTest::newRow("receptor negativo")
        << "GET" << ClienteHttp::alvo(QStringLiteral("TServerMethods/ControlarExclusao"), {QStringLiteral("TBAIRROS"), QStringLiteral("1"), QStringLiteral("False"), QStringLiteral("-4")})
        << QByteArray() << 400;
    QTest::newRow("chave além de 32 bits no parâmetro")
        << "GET" << alvoGetDados(QStringLiteral("TBD_Bairros.SQLCadastro"), {inteiro("CHAVE", 2147483648LL)}) << QByteArray() << 400;
    QTest::newRow("chave negativa no parâmetro")
        << "GET" << alvoGetDados(QStringLiteral("TBD_Bairros.SQLCadastro"), {inteiro("CHAVE", -5)}) << QByteArray() << 400;
    // A real where the statement compares an integer column.
    QTest::newRow("real enorme num parâmetro de chave")
        << "GET" << alvoGetDados(QStringLiteral("TBD_Bairros.SQLCadastro"), {{QStringLiteral("CHAVE"), tdpExtended, 0, 1e300}})
        << QByteArray() << 400;
    QTest::newRow("chave além de 32 bits no delta")
        << "PUT" << inserir << QByteArray(R"([{"ClasseServidor":"TBD_Bairros"},{"CHAVE":[2147483648,3,0],"TDESCRICAO":["x",1,10]}])") << 400;
    QTest::newRow("referência negativa no delta")
        << "PUT" << inserir << QByteArray(R"([{"ClasseServidor":"TBD_Bairros"},{"NCHCIDADE":[-3,3,0]}])") << 400;
    // The 32-bit range holds for an ordinary integer column too, not just for keys and references.
    QTest::newRow("inteiro além de 32 bits no delta")
        << "PUT" << inserir << QByteArray(R"([{"ClasseServidor":"TBD_Feriados"},{"NDIAFERIADO":[3000000000,3,0]}])") << 400;
    // NUL characters, escaped or raw, anywhere a text arrives.
    QTest::newRow("nulo escapado num parâmetro")
        << "GET" << alvoGetDados(QStringLiteral("TBD_Usuario.SQLObterChaveUsuario"), {texto("USUARIO", QStringLiteral("Mas") + QChar(0) + QStringLiteral("ter"))})
        << QByteArray() << 400;
    QTest::newRow("nulo num segmento")
        << "GET" << QStringLiteral("/orvik/rest/TServerMethods/ValidarDescricaoRepetida/TBAIRROS/0/a%00b/TDESCRICAO") << QByteArray() << 400;
    // The NUL sits inside the quoted text of a search filter, which the server takes apart by
    // itself, so this is a separate way in.
    QTest::newRow("nulo na pesquisa")
        << "GET" << alvoGetDados(QStringLiteral("TBD_Bairros.SQLPesquisa"), {texto("PESQUISA", QStringLiteral("UPPER(TDESCRICAO) CONTAINING UPPER('a") + QChar(0) + QStringLiteral("')"))})
        << QByteArray() << 400;
    QTest::newRow("nulo nos detalhes da auditoria")
        << "GET" << QStringLiteral("/orvik/rest/TServerMethods/GravarAuditoria/E/2/0/a%00b") << QByteArray() << 400;
    QTest::newRow("nulo escapado nos parâmetros POST")
        << "POST" << ClienteHttp::alvo(QStringLiteral("TServerMethods/ValidarDescricaoRepetida"))
        << QByteArray(R"({"_parameters":["TBAIRROS",0,"a\u0000b","TDESCRICAO"]})") << 400;
    // The length is given because the constructor would otherwise stop at the first NUL. Unlike
    // the row before, the byte itself travels in the body, not an escape for it.
    QTest::newRow("nulo cru no corpo")
        << "POST" << ClienteHttp::alvo(QStringLiteral("TServerMethods/ValidarDescricaoRepetida"))
        << QByteArray("{\"_parameters\":[\"TBAIRROS\",0,\"a\0b\",\"TDESCRICAO\"]}", 50) << 400;
    // 200 arrays, each opened and closed, so the JSON is well formed and its depth alone is the
    // reason for the refusal.
    QTest::newRow("JSON aninhado demais")
        << "POST" << ClienteHttp::alvo(QStringLiteral("TServerMethods/VersaoBancoDados"))
        << (QByteArray(R"({"_parameters":)") + QByteArray(200, '[') + QByteArray(200, ']') + '}') << 400;
    // Verbs the protocol does not use, on a method's path: refused with a
    // text, as every refusal.
    for (const char *verbo : {"PATCH", "OPTIONS", "TRACE"})
        QTest::newRow(qPrintable(QStringLiteral("%1 num método").arg(QLatin1String(verbo))))
            << QString::fromLatin1(verbo) << ClienteHttp::alvo(QStringLiteral("TServerMethods/VersaoBancoDados"))
            << QByteArray() << 405;
    // Zero means no limit, so a negative count must not be taken for another way of writing it.
    QTest::newRow("GetDados com quantidade negativa")
        << "GET" << alvoGetDados(QStringLiteral("TBD_Bairros.SQLPesquisa"), {}, -1) << QByteArray() << 400;
    QTest::newRow("parâmetros JSON aninhados demais")
        << "GET" << ClienteHttp::alvo(QStringLiteral("TServerMethods/GetDados"), {QStringLiteral("TBD_Bairros.SQLCadastro"), QString(QByteArray(100, '['))})
        << QByteArray() << 400;
}

void TesteServidor::entradasInvalidas()
{
    QFETCH(QString, metodo);
    QFETCH(QString, alvo);
    QFETCH(QByteArray, corpo);
    QFETCH(int, status);
    ClienteHttp c = cliente();
    // Reads the districts anew at each call. Many of the rows try to write to this table, so a
    // request that got through would show here.
    const auto bairros = [&] { return dados(QStringLiteral("TBD_Bairros.SQLPesquisa"), {}).linhas; };
    const auto antes = bairros();
    const auto r = c.enviar(metodo, alvo, corpo);
    QCOMPARE(r.status, status);
    QVERIFY2(!QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString().isEmpty(), r.corpo);
    // Nothing of the request reached SQL: the users are still there, nothing
    // was written, and the server still answers.
    QVERIFY(!dados(QStringLiteral("TBD_Usuario.SQLListaUsuarios"), {}).linhas.isEmpty());
    QCOMPARE(bairros(), antes);
}

// corpo is the number of blanks sent as a body and turns the request into a PUT when it is above
// zero. Each refusal has its own status: 413 for the body, 414 for the address, 431 for the
// headers together and 400 for a single header line.
void TesteServidor::limites_data()
{
    QTest::addColumn<bool>("autenticado");
    QTest::addColumn<QString>("alvo");
    QTest::addColumn<int>("corpo");
    // Extra headers of 7000 bytes each; -1 for one of 9000 bytes.
    QTest::addColumn<int>("cabecalhos");
    QTest::addColumn<int>("status");
    const QString inserir = ClienteHttp::alvo(QStringLiteral("TServerMethods/InserirDados"));
    // The 5000 characters make one segment too long, while the address as a whole stays well below
    // the 9000 of the next one.
    const QString segmentoLongo = ClienteHttp::alvo(QStringLiteral("TServerMethods/ValidarDescricaoRepetida"),
                                                    {QStringLiteral("TBAIRROS"), QStringLiteral("0"),
                                                     QString(5000, u'a'), QStringLiteral("TDESCRICAO")});
    const QString enderecoLongo = QStringLiteral("/orvik/rest/TServerMethods/VersaoBancoDados/") + QString(9000, u'a');
    // Both halves expect the same statuses: a request that is too large is refused for its size,
    // even without credentials, and not with the 403 of a failed login.
    for (const bool autenticado : {true, false}) {
        const char *quem = autenticado ? "" : " sem credenciais";
        QTest::newRow(qPrintable(QStringLiteral("corpo grande demais") + QLatin1String(quem)))
            << autenticado << inserir << limiteCorpo + 1 << 0 << 413;
        QTest::newRow(qPrintable(QStringLiteral("segmento longo demais") + QLatin1String(quem)))
            << autenticado << segmentoLongo << 0 << 0 << 414;
        QTest::newRow(qPrintable(QStringLiteral("endereço longo demais") + QLatin1String(quem)))
            << autenticado << enderecoLongo << 0 << 0 << 414;
        // Three headers of 7000 bytes come to 21000. Each passes by itself and only their sum is
        // too much, unlike the single line of 9000 bytes further down.
        QTest::newRow(qPrintable(QStringLiteral("cabeçalhos grandes demais") + QLatin1String(quem)))
            << autenticado << ClienteHttp::alvo(QStringLiteral("TServerMethods/VersaoBancoDados")) << 0 << 3 << 431;
        // Past what the head may hold as a whole.
        QTest::newRow(qPrintable(QStringLiteral("segmento de 1 MB") + QLatin1String(quem)))
            << autenticado << QStringLiteral("/orvik/rest/TServerMethods/VersaoBancoDados/") + QString(1024 * 1024, u'a')
            << 0 << 0 << 414;
        QTest::newRow(qPrintable(QStringLiteral("linha de cabeçalho longa demais") + QLatin1String(quem)))
            << autenticado << ClienteHttp::alvo(QStringLiteral("TServerMethods/VersaoBancoDados")) << 0 << -1 << 400;
    }
    // Exactly 65536 bytes pass the size check. The request then fails with 405, because this
    // method does not take a PUT, which shows that it got beyond the limit.
    QTest::newRow("corpo no limite") << true << ClienteHttp::alvo(QStringLiteral("TServerMethods/VersaoBancoDados"))
                                     << limiteCorpo << 0 << 405;
}

void TesteServidor::limites()
{
    QFETCH(bool, autenticado);
    QFETCH(QString, alvo);
    QFETCH(int, corpo);
    QFETCH(int, cabecalhos);
    QFETCH(int, status);
    ClienteHttp c = cliente();
    // Empties the user and the password, so the request goes out as one that could not log in.
    if (!autenticado)
        c.credenciais(QString(), QString());
    QList<QPair<QByteArray, QByteArray>> extras;
    // A negative count makes no turn of this loop and is dealt with just below.
    for (int i = 0; i < cabecalhos; ++i)
        extras.append({"X-Enchimento-" + QByteArray::number(i), QByteArray(7000, 'x')});
    if (cabecalhos < 0)
        extras.append({"X-Enchimento", QByteArray(9000, 'x')});
    // The content does not matter, as only the length is tested, so the body is filled with
    // blanks.
    const auto r = c.enviar(corpo > 0 ? QStringLiteral("PUT") : QStringLiteral("GET"), alvo, QByteArray(corpo, ' '), extras);
    QCOMPARE(r.status, status);
    QVERIFY2(!QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString().isEmpty(), r.corpo);
    // The server goes on serving.
    QCOMPARE(cliente().get(ClienteHttp::alvo(QStringLiteral("TServerMethods/VersaoBancoDados"))).array(), QJsonArray{3424});
}

// Each row connects from a loopback address of its own, because connections are counted for each
// address: one row's connections must not use up the allowance of another, nor that of the
// ordinary client.
void TesteServidor::conexoesHostis_data()
{
    QTest::addColumn<QByteArray>("origem");
    QTest::addColumn<int>("quantas");
    // What each connection sends first.
    QTest::addColumn<QByteArray>("envio");
    // One more byte of the head at every wait.
    QTest::addColumn<bool>("gotejar");
    // What each connection gets before the server closes it (0: nothing).
    QTest::addColumn<int>("status");
    // The last ones, past what one address may hold, are refused at once.
    QTest::addColumn<int>("excedentes");
    // The blank line that ends a head is left out, so the server goes on waiting for more until a
    // row adds it.
    const QByteArray inicio = "GET /orvik/rest/TServerMethods/VersaoBancoDados HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    // More than the server's workers: none of them may hold one.
    QTest::newRow("cabeçalho a conta-gotas") << QByteArray("127.0.0.2") << 40 << inicio + "X-Gotas: " << true << 408 << 0;
    // Nothing is sent, so there is no request to answer: the connection is closed in silence,
    // which the status 0 stands for.
    QTest::newRow("conexão muda") << QByteArray("127.0.0.3") << 40 << QByteArray() << false << 0 << 0;
    const QByteArray credencial = (m_servidor->usuario() + u':' + m_servidor->senha()).toUtf8().toBase64();
    // This row sends a complete request and gets its answer. What is tested is that the connection
    // is closed afterwards, although the client never asks for it.
    QTest::newRow("keep-alive ocioso") << QByteArray("127.0.0.4") << 40
                                       << inicio + "Authorization: Basic " + credencial + "\r\n\r\n" << false << 200 << 0;
    QTest::newRow("requisição malformada") << QByteArray("127.0.0.6") << 1 << QByteArray("GET\x01 / HTTP/1.1\r\n\r\n")
                                           << false << 400 << 0;
    // 64 + 2 = 66 connections: the first 64 stay silent and are closed without an answer, and the
    // last two get a 503.
    QTest::newRow("conexões demais de um endereço")
        << QByteArray("127.0.0.5") << conexoesPorEndereco + 2 << QByteArray() << false << 0 << 2;
}

// Opens the connections, checks that another client is served meanwhile, waits until the server
// has closed each of them, compares what each one got and finally shows that the same address is
// served again.
void TesteServidor::conexoesHostis()
{
    QFETCH(QByteArray, origem);
    QFETCH(int, quantas);
    QFETCH(QByteArray, envio);
    QFETCH(bool, gotejar);
    QFETCH(int, status);
    QFETCH(int, excedentes);
    std::vector<ConexaoCrua> conexoes;
    for (int i = 0; i < quantas; ++i) {
        // Opened one after the other, which fixes the ones at the end of the list as those past
        // the limit.
        conexoes.emplace_back(origem.constData(), m_servidor->porta());
        QVERIFY(conexoes.back().conectada());
        if (!envio.isEmpty())
            QVERIFY(conexoes.back().enviar(envio));
    }
    // Meanwhile a legitimate request from elsewhere is answered.
    QCOMPARE(cliente().get(ClienteHttp::alvo(QStringLiteral("TServerMethods/VersaoBancoDados"))).array(), QJsonArray{3424});
    // Every one ends, by its deadline or at once; a head trickling in keeps
    // coming all the while, so only a deadline counted from its first byte
    // can end it.
    const auto abertas = [&] {
        return std::count_if(conexoes.cbegin(), conexoes.cend(), [](const ConexaoCrua &c) { return !c.fechadaPeloServidor(); });
    };
    // A bound for the test itself: if the server left a connection open, the loop would end here
    // and the count below would fail instead of the test hanging.
    const QDeadlineTimer limite(60000);
    while (abertas() > 0 && !limite.hasExpired()) {
        if (gotejar) {
            for (ConexaoCrua &c : conexoes) {
                // A connection that has received something gets no more bytes, as its answer has
                // begun. The result of enviar is ignored because the server may close at any
                // moment.
                if (c.recebido().isEmpty())
                    c.enviar("a");
            }
        }
        // Waits for all of the connections together, so forty slow ones do not add up their waits.
        ConexaoCrua::receberTodas(conexoes, 200);
    }
    QCOMPARE(abertas(), 0);
    for (size_t i = 0; i < conexoes.size(); ++i) {
        const ConexaoCrua &c = conexoes[i];
        // With 66 connections and 2 in excess, i = 63 gives 65, below 66, and expects the row's
        // status, while i = 64 gives 66 and expects the 503.
        const int esperado = i + size_t(excedentes) >= conexoes.size() ? 503 : status;
        // A connection closed without an answer has no status, which becomes the 0 used in the
        // rows.
        QCOMPARE(c.status().value_or(0), esperado);
        if (esperado >= 400) {
            QVERIFY2(c.corpo(), c.recebido());
            QVERIFY2(!QJsonDocument::fromJson(*c.corpo()).object().value(QStringLiteral("erro")).toString().isEmpty(),
                     c.recebido());
        }
    }
    // The address is served again once its connections have ended.
    const QByteArray credencial = (m_servidor->usuario() + u':' + m_servidor->senha()).toUtf8().toBase64();
    // From the same address as before: had the ended connections still been counted, this one
    // would be refused as well.
    ConexaoCrua depois(origem.constData(), m_servidor->porta());
    QVERIFY(depois.enviar("GET /orvik/rest/TServerMethods/VersaoBancoDados HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                          "Authorization: Basic " + credencial + "\r\n\r\n"));
    // Reads until the body is complete. When receber gives up, the loop ends too, and the status
    // check below decides.
    while (!depois.corpo() && depois.receber(30000)) {
    }
    QCOMPARE(depois.status().value_or(0), 200);
}

void TesteServidor::inserirAtualizarExcluir()
{
    ClienteHttp c = cliente();
    // The length is given because the bytes contain a zero, at which the constructor would
    // otherwise stop.
    const QByteArray foto("\x89PNG\x00\x01\xff", 7);
    // CHAVE is null, which asks the server for a new key. It has to stay the first field, as its
    // value is replaced through campos[0] below.
    Delta novo{QStringLiteral("TBD_CadastroEntidade"),
               {{QStringLiteral("CHAVE"), tdpInteger, 0, QVariant()},
                texto("TDESCRICAO", QStringLiteral("João D'Ávila")),
                {QStringLiteral("DDATANASCIMENTO"), tdpDate, 0, QDate(1990, 3, 4)},
                {QStringLiteral("LBLOQUEADO"), tdpBoolean, 0, 0},
                {QStringLiteral("MOBSERVACAO"), tdpMemo, 0, QStringLiteral("linha 1\nlinha 2")}}};
    const qint64 chave = inserir(novo);
    QVERIFY(chave > 0);
    // An explicit key 0 also takes a new one.
    novo.campos[0].valor = qlonglong(0);
    // The same person is stored a second time and never deleted, so this row is still there when
    // pesquisa runs.
    const qint64 outra = inserir(novo);
    QVERIFY(outra > 0 && outra != chave);

    ConjuntoDados lido = dados(QStringLiteral("TBD_CadastroEntidade.SQLCadastro"), {inteiro("CHAVE", chave)});
    QCOMPARE(lido.linhas.size(), 1);
    QCOMPARE(lido.linhas[0][1], QVariant(QStringLiteral("João D'Ávila")));
    // Finds the position of the birth date by its name, for use in each later check of that
    // column.
    const int data = int(std::find_if(lido.campos.cbegin(), lido.campos.cend(),
                                      [](const auto &f) { return f.nome == u"DDATANASCIMENTO"; })
                         - lido.campos.cbegin());
    QCOMPARE(lido.campos[data].tipo, tdpDate);
    QCOMPARE(lido.linhas[0][data], QVariant(QDate(1990, 3, 4)));

    // An update carries only the changed fields, as Brazilian texts.
    Delta alteracao{QStringLiteral("TBD_CadastroEntidade"),
                    {{QStringLiteral("DDATANASCIMENTO"), tdpDate, 0, QDate(1991, 12, 25)}, texto("TEMAIL", QString())}};
    const auto atualizado = c.post(ClienteHttp::alvo(QStringLiteral("TServerMethods/AtualizarDados"), {QString::number(chave)}),
                                   alteracao.escrever());
    QCOMPARE(atualizado.status, 200);
    QCOMPARE(atualizado.array(), QJsonArray{true});
    lido = dados(QStringLiteral("TBD_CadastroEntidade.SQLCadastro"), {inteiro("CHAVE", chave)});
    // The date has changed, and the name, which the delta did not mention, has to be what it was.
    QCOMPARE(lido.linhas[0][data], QVariant(QDate(1991, 12, 25)));
    QCOMPARE(lido.linhas[0][1], QVariant(QStringLiteral("João D'Ávila")));

    // Blobs as byte lists; numbers with a decimal comma.
    Delta empresa{QStringLiteral("TBD_Empresas"),
                  {texto("TDESCRICAO", QStringLiteral("Filial")), {QStringLiteral("MLOGO"), tdpBlob, 0, foto}}};
    const qint64 chaveEmpresa = inserir(empresa);
    const ConjuntoDados e = dados(QStringLiteral("TBD_Empresa.SQLCadastro"), {inteiro("CHAVE", chaveEmpresa)});
    QCOMPARE(e.linhas.size(), 1);
    // Written through the class TBD_Empresas and read through TBD_Empresa, which servicos shows to
    // be the same table. The zero byte must survive the trip.
    QCOMPARE(e.linhas[0][16], QVariant(foto));
    // The toll is sent as the text "12,5" and must come back as the number 12.5: the comma has to
    // be read as the decimal mark.
    Delta cidade{QStringLiteral("TBD_Cidades"),
                 {texto("TDESCRICAO", QStringLiteral("Sumaré")), texto("NVALOR_PEDAGIO", QStringLiteral("12,5"))}};
    const qint64 chaveCidade = inserir(cidade);
    QVERIFY(chaveCidade > 0);
    QCOMPARE(dados(QStringLiteral("TBD_Cidades.SQLCadastro"), {inteiro("CHAVE", chaveCidade)}).linhas[0][4],
             QVariant(12.5));

    // Deleting twice: the second delete finds nothing and still succeeds.
    const QString excluir = ClienteHttp::alvo(QStringLiteral("TServerMethods/ExcluirDados"),
                                              {QStringLiteral("TBD_CadastroEntidade"), QString::number(chave)});
    QCOMPARE(c.del(excluir).array(), QJsonArray{true});
    QCOMPARE(c.del(excluir).array(), QJsonArray{true});
    QVERIFY(dados(QStringLiteral("TBD_CadastroEntidade.SQLCadastro"), {inteiro("CHAVE", chave)}).linhas.isEmpty());
}

// Master inserts and demo changes the same record, so the trail must hold two entries, in this
// order and under two names.
void TesteServidor::gravacaoAuditada()
{
    Delta d{QStringLiteral("TBD_Bairros"), {texto("TDESCRICAO", QStringLiteral("Auditado"))}};
    const qint64 chave = inserir(d);
    ClienteHttp demo = cliente(QStringLiteral("demo"));
    Delta alteracao{QStringLiteral("TBD_Bairros"), {texto("TDESCRICAO", QStringLiteral("Auditado 2"))}};
    QCOMPARE(demo.post(ClienteHttp::alvo(QStringLiteral("TServerMethods/AtualizarDados"), {QString::number(chave)}),
                       alteracao.escrever())
                 .status,
             200);
    // Taken after both writes. As the period begins a day earlier, a run that passes midnight
    // still finds its entries.
    const QDate hoje = QDate::currentDate();
    const ConjuntoDados entradas = dados(QStringLiteral("TBD_Auditoria.SQLAuditoriaRegistro"),
                                         {texto("TABELA", QStringLiteral("TBAIRROS")), inteiro("CHAVE_REGISTRO", chave),
                                          {QStringLiteral("DATA_INI"), tdpDate, 0, hoje.addDays(-1)},
                                          {QStringLiteral("DATA_FIM"), tdpDate, 0, hoje}});
    QCOMPARE(entradas.linhas.size(), 2);
    QCOMPARE(entradas.campos[2].nome, QStringLiteral("USUARIO"));
    // The user comes from the authenticated request.
    QCOMPARE(entradas.linhas[0][2], QVariant(QStringLiteral("Master")));
    QCOMPARE(entradas.linhas[1][2], QVariant(QStringLiteral("demo")));
    // The second entry's key leads to its details: one line for the one field in the delta, with
    // the new text.
    const ConjuntoDados detalhes = dados(QStringLiteral("TBD_DetalhesAuditoria.SQLDetalheAuditoriaRegistro"),
                                         {inteiro("CHAVE_AUDITORIA", entradas.linhas[1][0].toLongLong())});
    QCOMPARE(detalhes.linhas.size(), 1);
    QCOMPARE(detalhes.linhas[0][1], QVariant(QStringLiteral("TDESCRICAO")));
    QCOMPARE(detalhes.linhas[0][2], QVariant(QStringLiteral("Auditado 2")));
}

// Twelve threads ask for fifteen keys each, 180 in all, partly by ObterChave and partly by inserts
// that have to take a key themselves. No key may be given out twice, whichever way it was asked
// for.
void TesteServidor::chavesConcorrentes()
{
    constexpr int clientes = 12;
    constexpr int porCliente = 15;
    std::mutex trava;
    QList<qint64> chaves;
    std::vector<std::thread> threads;
    for (int t = 0; t < clientes; ++t) {
        threads.emplace_back([&, t] {
            // A client for each thread, so the requests travel on connections of their own and can
            // really overlap.
            ClienteHttp c = cliente();
            for (int i = 0; i < porCliente; ++i) {
                qint64 chave = 0;
                // Adding t makes neighbouring threads start with different kinds, so the two ways
                // to a key are used against each other all the time.
                if ((i + t) % 2 == 0) {
                    chave = c.get(ClienteHttp::alvo(QStringLiteral("TServerMethods/ObterChave"), {QStringLiteral("TFERIADOS")}))
                                .resultado()
                                .toInteger();
                } else {
                    Delta d{QStringLiteral("TBD_Feriados"), {texto("TDESCRICAO", QStringLiteral("F%1-%2").arg(t).arg(i))}};
                    chave = c.put(ClienteHttp::alvo(QStringLiteral("TServerMethods/InserirDados")), d.escrever())
                                .resultado()
                                .toInteger();
                }
                // The lock covers the shared list and not the request. Taken earlier, it would
                // make the threads wait for each other and nothing would be concurrent.
                std::lock_guard guarda(trava);
                chaves.append(chave);
            }
        });
    }
    // The checks come after the join: until then the list is still growing.
    for (auto &t : threads)
        t.join();
    QCOMPARE(chaves.size(), clientes * porCliente);
    // A failed request leaves 0 in the list, so this also shows that each of them succeeded.
    QVERIFY(!chaves.contains(0));
    QCOMPARE(QSet<qint64>(chaves.cbegin(), chaves.cend()).size(), chaves.size());
}

void TesteServidor::controlarExclusao()
{
    ClienteHttp c = cliente();
    auto grupo = [&](const QString &nome) {
        return inserir({QStringLiteral("TBD_GruposPermissoes"), {texto("TDESCRICAO", nome)}});
    };
    auto usuario = [&](const QString &nome, qint64 g) {
        return inserir({QStringLiteral("TBD_Usuario"),
                        {texto("TDESCRICAO", nome), inteiro("NCHGRUPOPERMISSOES", g)}});
    };
    // Answers the key of the user's group, or -1 when the user no longer exists, so that "moved"
    // and "deleted" can be told apart.
    auto grupoDoUsuario = [&](qint64 u) {
        const auto d = dados(QStringLiteral("TBD_Usuario.SQLCadastro"), {inteiro("CHAVE", u)});
        return d.linhas.isEmpty() ? qint64(-1) : d.linhas[0][5].toLongLong();
    };
    // Sends the table, the record, whether to delete the related rows and the record that should
    // receive them, with 0 for no receiver.
    auto controlar = [&](qint64 g, bool excluir, qint64 receptor) {
        return c.get(ClienteHttp::alvo(QStringLiteral("TServerMethods/ControlarExclusao"),
                                       {QStringLiteral("TGRUPOSPERMISSOES"), QString::number(g),
                                        excluir ? QStringLiteral("True") : QStringLiteral("False"),
                                        QString::number(receptor)}));
    };
    const qint64 origem = grupo(QStringLiteral("Origem"));
    const qint64 destino = grupo(QStringLiteral("Destino"));
    // A permission row belongs to the group itself. It must not count as a reason to refuse, and
    // it goes when the group goes.
    inserir({QStringLiteral("TBD_PermissoesVendas"), {inteiro("NCHGRUPOPERMISSOES", origem)}});
    const qint64 u1 = usuario(QStringLiteral("usuario-1"), origem);

    // Referenced and no instruction: refused, nothing changes; a plain
    // delete is refused too.
    QCOMPARE(controlar(origem, false, 0).resultado(), QJsonValue(false));
    // The plain delete answers 409, a conflict, while ControlarExclusao answers false with a
    // normal status, which leaves the choice to the client.
    QCOMPARE(c.del(ClienteHttp::alvo(QStringLiteral("TServerMethods/ExcluirDados"),
                                     {QStringLiteral("TBD_GruposPermissoes"), QString::number(origem)}))
                 .status,
             409);
    QCOMPARE(grupoDoUsuario(u1), origem);

    // Moved to the receiving group, and the group (with its own permission
    // rows) deleted, in one step.
    QCOMPARE(controlar(origem, false, destino).resultado(), QJsonValue(true));
    // The user must have survived with its new group, since moving the related rows is not
    // deleting them.
    QCOMPARE(grupoDoUsuario(u1), destino);
    QVERIFY(dados(QStringLiteral("TBD_GruposPermissoes.SQLCadastro"), {inteiro("CHAVE", origem)}).linhas.isEmpty());
    QVERIFY(dados(QStringLiteral("TBD_PermissoesVendas.SQLObterPermissoesGrupo"), {inteiro("GRUPO", origem)}).linhas.isEmpty());
    // The client's own delete comes afterwards and finds the row gone.
    QCOMPARE(c.del(ClienteHttp::alvo(QStringLiteral("TServerMethods/ExcluirDados"),
                                     {QStringLiteral("TBD_GruposPermissoes"), QString::number(origem)}))
                 .status,
             200);

    // Related rows deleted together with the record.
    QCOMPARE(controlar(destino, true, 0).resultado(), QJsonValue(true));
    // The earlier step moved the user into this group, so it is the related row that is deleted
    // here.
    QCOMPARE(grupoDoUsuario(u1), qint64(-1));
    // A receiving record that does not exist is refused.
    const qint64 terceiro = grupo(QStringLiteral("Terceiro"));
    // Gives the third group a user, so there is something that would have to be moved.
    usuario(QStringLiteral("usuario-2"), terceiro);
    QCOMPARE(controlar(terceiro, false, 987654).status, 400);
}

void TesteServidor::servicos()
{
    ClienteHttp c = cliente();
    auto chamar = [&](const QString &metodo, const QStringList &args = {}) {
        return c.get(ClienteHttp::alvo(metodo, args)).resultado();
    };
    // Two class names lead to one table, and the third shows that the table's name cannot be
    // derived from the class's name.
    QCOMPARE(chamar(QStringLiteral("TServerMethods/ObterNomeTabelaClasse"), {QStringLiteral("TBD_Empresas")}),
             QJsonValue(QStringLiteral("TEMPRESAS")));
    QCOMPARE(chamar(QStringLiteral("TServerMethods/ObterNomeTabelaClasse"), {QStringLiteral("TBD_Empresa")}),
             QJsonValue(QStringLiteral("TEMPRESAS")));
    QCOMPARE(chamar(QStringLiteral("TServerMethods/ObterNomeTabelaClasse"), {QStringLiteral("TBD_CadastroEntidade")}),
             QJsonValue(QStringLiteral("TENTIDADES")));
    QCOMPARE(chamar(QStringLiteral("TServerMethods/AtualizandoBancoDados")), QJsonValue(false));
    const QDateTime agora = QDateTime::fromString(chamar(QStringLiteral("TServerMethods/DataHoraServidor")).toString(),
                                                  QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY(qAbs(agora.secsTo(QDateTime::currentDateTime())) < 60);
    const qint64 k1 = chamar(QStringLiteral("TServerMethods/ObterChave"), {QStringLiteral("TBAIRROS")}).toInteger();
    const qint64 k2 = chamar(QStringLiteral("TServerMethods/ObterChave"), {QStringLiteral("tbairros")}).toInteger();
    // The two spellings share one counter, so the second key follows the first directly. This
    // needs the other tests to be at rest, as they are: Qt Test runs them one by one.
    QVERIFY(k1 > 0 && k2 == k1 + 1);
}

void TesteServidor::permissoes()
{
    // The demo user's key is looked up by login, because it is decided when the database is
    // filled.
    const qint64 demo = dados(QStringLiteral("TBD_Usuario.SQLObterChaveUsuario"), {texto("USUARIO", QStringLiteral("demo"))})
                            .linhas.value(0)
                            .value(0)
                            .toLongLong();
    ClienteHttp c = cliente(QStringLiteral("demo"));
    ClienteHttp master = cliente();
    // Asks as the user the question is about: key 1 goes through Master's client and any other
    // through that of demo.
    auto pergunta = [&](const QString &tabela, const QString &coluna, qint64 usuario) {
        return (usuario == 1 ? master : c)
            .get(ClienteHttp::alvo(QStringLiteral("TServerMethods/Permissoes"), {tabela, coluna, QString::number(usuario)}));
    };
    QCOMPARE(pergunta(QStringLiteral("TPERMISSOES_CADASTROS"), QStringLiteral("LCLIENTES_ACESSAR"), demo).resultado(),
             QJsonValue(true));
    QCOMPARE(pergunta(QStringLiteral("TPERMISSOES_CADASTROS"), QStringLiteral("LCLIENTES_EXCLUIR"), demo).resultado(),
             QJsonValue(false));
    // The master user and full-control groups hold everything.
    QCOMPARE(pergunta(QStringLiteral("TPERMISSOES_CADASTROS"), QStringLiteral("LCLIENTES_EXCLUIR"), 1).resultado(),
             QJsonValue(true));
    // An unknown column and a table that holds no permissions are bad requests, while a name that
    // only looks like a permission table is not found.
    QCOMPARE(pergunta(QStringLiteral("TPERMISSOES_CADASTROS"), QStringLiteral("LNADA"), demo).status, 400);
    QCOMPARE(pergunta(QStringLiteral("TUSUARIOS"), QStringLiteral("LATIVO"), demo).status, 400);
    QCOMPARE(pergunta(QStringLiteral("TPERMISSOES_NADA"), QStringLiteral("LCLIENTES_ACESSAR"), demo).status, 404);
}

void TesteServidor::configuracao()
{
    ClienteHttp c = cliente();
    // The key of the default company, whose settings the demo data fills in part.
    const qint64 empresa = dados(QStringLiteral("TBD_Empresa.SQLEmpresaPadrao"), {}).linhas.value(0).value(0).toLongLong();
    auto ler = [&](qint64 e, const QString &classe, const QString &nome) {
        return c.get(ClienteHttp::alvo(QStringLiteral("TdmServerConfiguracoes/GetConfiguracao"),
                                       {QString::number(e), classe, nome}));
    };
    QCOMPARE(ler(empresa, QStringLiteral("TBD_ConfiguracoesFinanceiro"), QStringLiteral("NQTDCASASDECIMAIS")).resultado(),
             QJsonValue(2));
    // Never JSON null: an unsaved setting answers its type's empty value,
    // also for a company without settings.
    QCOMPARE(ler(empresa, QStringLiteral("TBD_ConfiguracoesFrota"), QStringLiteral("LTAXI")).resultado(), QJsonValue(0));
    // Company 0 has no settings at all. The column's type decides the answer: an empty text here,
    // 0.0 for the amount below and 0 for the flag above.
    QCOMPARE(ler(0, QStringLiteral("TBD_ConfiguracoesFrota"), QStringLiteral("TDEST_EMAIL_MANUT_FROTA")).resultado(),
             QJsonValue(QString()));
    QCOMPARE(ler(0, QStringLiteral("TBD_ConfiguracoesFrota"), QStringLiteral("NTAXI_BI_VALOR")).resultado(),
             QJsonValue(0.0));
    QCOMPARE(ler(empresa, QStringLiteral("TBD_ConfiguracoesFrota"), QStringLiteral("LNADA")).status, 400);
    // The class and its column exist, but they are not settings, so this way into other tables is
    // closed.
    QCOMPARE(ler(empresa, QStringLiteral("TBD_Usuario"), QStringLiteral("TDESCRICAO")).status, 400);
}

// linhas counts the demo people a filter should find. The filter is a small language that the
// server parses: conditions outside it are refused with 400 and never passed on.
void TesteServidor::pesquisa_data()
{
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QString>("entidades");
    QTest::addColumn<int>("linhas");
    QTest::addColumn<int>("status");
    QTest::newRow("vazio") << QString() << QString() << 3 << 200;
    QTest::newRow("contém sem caixa") << "UPPER(ENT.TDESCRICAO) CONTAINING UPPER('ana')" << QString() << 1 << 200;
    // The doubled apostrophe stands for one inside the text. The only person expected to match is
    // the one that inserirAtualizarExcluir stores, and pesquisa does not count him, so the row
    // shows that the filter is accepted.
    QTest::newRow("apóstrofo") << "UPPER(ENT.TDESCRICAO) CONTAINING UPPER('D''ÁVILA')" << QString() << 0 << 200;
    QTest::newRow("por cidade") << "UPPER(C.TDESCRICAO) CONTAINING UPPER('campinas')" << QString() << 3 << 200;
    // The number is quoted although the column is an integer. It must be compared as a number.
    QTest::newRow("por chave") << "ENT.CHAVE >= '2' AND UPPER(ENT.TDESCRICAO) CONTAINING UPPER('a')" << QString() << 2 << 200;
    // None of the three demo people has a birth date, which is also why the next row, with a date
    // long past, finds none of them.
    QTest::newRow("sem dígitos") << "ENT.DDATANASCIMENTO IS NULL" << QString() << 3 << 200;
    QTest::newRow("data") << "ENT.DDATANASCIMENTO > '01.01.1900'" << QString() << 0 << 200;
    // Together with the next row this splits the three people into one and two, and the blank in
    // "0, 3" must not matter.
    QTest::newRow("só fornecedores") << QString() << "1" << 1 << 200;
    QTest::newRow("clientes e funcionários") << QString() << "0, 3" << 2 << 200;
    QTest::newRow("coluna desconhecida") << "UPPER(ENT.TNADA) CONTAINING UPPER('a')" << QString() << 0 << 400;
    // The first condition is a valid one, so it is the added OR that gets the filter refused.
    QTest::newRow("injeção") << "UPPER(ENT.TDESCRICAO) CONTAINING UPPER('a') OR 1=1" << QString() << 0 << 400;
    QTest::newRow("subconsulta") << "ENT.CHAVE = (SELECT MAX(CHAVE) FROM TUSUARIOS)" << QString() << 0 << 400;
    // A number a column cannot hold is refused alike on both databases
    // (PostgreSQL failed on it, and casting it was undefined behaviour).
    QTest::newRow("chave no limite") << "ENT.CHAVE <= '2147483647'" << QString() << 3 << 200;
    QTest::newRow("chave além de 32 bits") << "ENT.CHAVE = '2147483648'" << QString() << 0 << 400;
    QTest::newRow("chave abaixo de 32 bits") << "ENT.CHAVE > '-2147483649'" << QString() << 0 << 400;
    QTest::newRow("chave além de 64 bits") << "ENT.CHAVE = '99999999999999999999'" << QString() << 0 << 400;
    // Without quotes the number takes another path through the parser, and must be refused just
    // the same.
    QTest::newRow("chave além de 64 bits sem aspas") << "ENT.CHAVE < 99999999999999999999" << QString() << 0 << 400;
    QTest::newRow("expoente enorme") << "ENT.CHAVE = '1e300'" << QString() << 0 << 400;
    QTest::newRow("não é número") << "ENT.CHAVE = 'nan'" << QString() << 0 << 400;
    QTest::newRow("infinito") << "ENT.NTIPOPESSOA >= 'inf'" << QString() << 0 << 400;
    // A fraction is refused and not rounded, while the next row accepts "1.0e0": what counts is
    // that the value is whole, not how it is written.
    QTest::newRow("fração em inteiro") << "ENT.CHAVE = '1.5'" << QString() << 0 << 400;
    QTest::newRow("inteiro escrito como real") << "ENT.CHAVE >= '1.0e0'" << QString() << 3 << 200;
}

void TesteServidor::pesquisa()
{
    QFETCH(QString, filtro);
    QFETCH(QString, entidades);
    QFETCH(int, linhas);
    QFETCH(int, status);
    // ENTIDADES is sent only when a row sets it, so the rows without it also check that leaving it
    // out means people of any kind.
    QList<ValorTipado> parametros{texto("PESQUISA", filtro), {QStringLiteral("DESBLOQUEADO"), tdpBoolean, 0, 1}};
    if (!entidades.isEmpty())
        parametros.append(texto("ENTIDADES", entidades));
    // Only the demo people: names the other tests write are not in it.
    const auto r = cliente().get(alvoGetDados(QStringLiteral("TBD_CadastroEntidade.SQLPesquisa"), parametros));
    QCOMPARE(r.status, status);
    // A refusal carries no dataset, so there is nothing more to compare.
    if (status != 200)
        return;
    const auto c = ConjuntoDados::ler(r.corpo, nullptr);
    QVERIFY(c);
    int demo = 0;
    for (const QVariantList &l : c->linhas) {
        // The people stored by inserirAtualizarExcluir are told by their name and left out of the
        // count, whether that test has run before or not.
        if (l[1].toString() != u"João D'Ávila")
            ++demo;
    }
    QCOMPARE(demo, linhas);
    // The number of columns is the same for each filter, also when no row was found.
    QCOMPARE(c->campos.size(), 18);
}

void TesteServidor::instalador()
{
    ClienteHttp c = cliente();
    QString base64;
    int vazios = 0;
    // Asks for all of the 1000 pieces in order and joins their texts, since Base64 can only be
    // decoded in the right sequence. Pieces beyond the end come back empty and add nothing.
    for (int i = 1; i <= 1000; ++i) {
        const QString pedaco = c.get(ClienteHttp::alvo(QStringLiteral("TServerMethods/BaixarInstalador"),
                                                       {QString::number(i)}))
                                   .resultado()
                                   .toString();
        // The bool counts as 0 or 1.
        vazios += pedaco.isEmpty();
        base64 += pedaco;
    }
    QCOMPARE(QByteArray::fromBase64(base64.toLatin1()), m_instalador);
    // With so small a file some pieces have to be empty. This shows that an empty piece is a
    // normal answer and not an error.
    QVERIFY(vazios > 0);
    // The pieces are numbered 1 to 1000, and a number past the last one is refused instead of
    // answered with an empty text.
    QCOMPARE(c.get(ClienteHttp::alvo(QStringLiteral("TServerMethods/BaixarInstalador"), {QStringLiteral("1001")})).status,
             400);
    const QJsonObject info = c.get(ClienteHttp::alvo(QStringLiteral("TServerMethods/InformacoesInstalador"))).resultado().toObject();
    // The size is that of the file, 7007 bytes, not of its Base64 text.
    QCOMPARE(info.value(QStringLiteral("tamanho")).toInteger(), m_instalador.size());
    // The digest is compared as lower-case hexadecimal, which is what toHex writes.
    QCOMPARE(info.value(QStringLiteral("sha256")).toString(),
             QString::fromLatin1(QCryptographicHash::hash(m_instalador, QCryptographicHash::Sha256).toHex()));
    QCOMPARE(info.value(QStringLiteral("assinatura")).toString(), QString());
}

void TesteServidor::chavesAte32Bits()
{
    // The last key a client can hold is accepted; the counter then hands
    // out no key past it.
    ClienteHttp c = cliente();
    // Countries are used because no other test here needs a new key for that table: after this
    // insert the counter has none left to give.
    Delta ultimo{QStringLiteral("TBD_Paises"), {inteiro("CHAVE", 2147483647), texto("TDESCRICAO", QStringLiteral("Último"))}};
    QCOMPARE(inserir(ultimo), qint64(2147483647));
    const auto chave = c.get(ClienteHttp::alvo(QStringLiteral("TServerMethods/ObterChave"), {QStringLiteral("TPAISES")}));
    QCOMPARE(chave.status, 409);
    QVERIFY(!QJsonDocument::fromJson(chave.corpo).object().value(QStringLiteral("erro")).toString().isEmpty());
    Delta semChave{QStringLiteral("TBD_Paises"), {texto("TDESCRICAO", QStringLiteral("Além"))}};
    // An insert without a key has to take one from the same counter, so it ends in the same 409
    // and not in a key that wraps round to a negative number.
    QCOMPARE(c.put(ClienteHttp::alvo(QStringLiteral("TServerMethods/InserirDados")), semChave.escrever()).status, 409);
}

void TesteServidor::erroDoBancoComReferencia()
{
    // A table that vanished under the server makes a database error.
    const QString nome = QStringLiteral("fora");
    {
        // A second connection straight to the database, named so that it does not touch another
        // one. The inner block makes db and q go out of scope before removeDatabase, which needs a
        // connection that is no longer in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(m_postgres.isEmpty() ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), nome);
        if (m_postgres.isEmpty()) {
            db.setDatabaseName(m_banco);
        } else {
            const QUrl url(m_postgres);
            db.setHostName(url.host());
            db.setPort(url.port(5432));
            db.setUserName(url.userName());
            db.setPassword(url.password());
            // The path of the address is "/name", so the leading slash is dropped to get the
            // database's name.
            db.setDatabaseName(url.path().mid(1));
        }
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE TESTADOS RENAME TO TESTADOS_FORA")));
        const auto r = cliente().get(alvoGetDados(QStringLiteral("TBD_Estados.SQLSiglaUF"), {inteiro("CHAVE", 1)}));
        // The table gets its name back before anything is checked: a failing QCOMPARE leaves the
        // function at once and would leave the table renamed for good.
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE TESTADOS_FORA RENAME TO TESTADOS")));
        db.close();
        QCOMPARE(r.status, 500);
        // The answer gives a reference number, the log the detail under it.
        const QString erro = QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString();
        // Eight hexadecimal digits, captured so that the same number can be looked up in the log.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("referência ([0-9A-F]{8})")).match(erro);
        QVERIFY2(m.hasMatch(), qPrintable(erro));
        // The client may learn the reference but not the name of the table, which belongs in the
        // log only.
        QVERIFY(!erro.contains(QStringLiteral("TESTADOS"), Qt::CaseInsensitive));
        QVERIFY(m_servidor->log().contains(QStringLiteral("Erro interno %1: ").arg(m.captured(1))));
    }
    QSqlDatabase::removeDatabase(nome);
    // The same query works again, so the server did not stay in the failed state.
    QCOMPARE(dados(QStringLiteral("TBD_Estados.SQLSiglaUF"), {inteiro("CHAVE", 1)}).linhas.size(), 1);
}

// Start-up and shutdown of the program itself.
class TestePrograma final : public QObject
{
    Q_OBJECT

private slots:
    void recusaSemSenhaMaster();
    void senhaMasterPorArquivoESigterm();
};

// Starts the program with no password from any source. It must end by itself, with an error code
// and a message that names both ways to give one.
void TestePrograma::recusaSemSenhaMaster()
{
    QTemporaryDir pasta;
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // The environment is copied from the test's own, which may hold the variable, so it is taken
    // out. Otherwise the server could start normally.
    ambiente.remove(QStringLiteral("ORVIK_MASTER_PASSWORD"));
    p.setProcessEnvironment(ambiente);
    // Port 0 lets the system choose a free one, so the test cannot collide with another server.
    p.start(QStringLiteral(ORVIK_SERVIDOR), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"),
                                              pasta.filePath(QStringLiteral("b.sqlite"))});
    QVERIFY(p.waitForFinished(30000));
    QVERIFY(p.exitCode() != 0);
    const QString mensagem = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(mensagem.contains(QStringLiteral("ORVIK_MASTER_PASSWORD")), qPrintable(mensagem));
    QVERIFY(mensagem.contains(QStringLiteral("--master-password-file")));
}

void TestePrograma::senhaMasterPorArquivoESigterm()
{
    QTemporaryDir pasta;
    QFile arquivo(pasta.filePath(QStringLiteral("senha")));
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    // The login below uses the password without the line break, so the server has to drop the one
    // at the end of the file.
    arquivo.write("De arquivo 1\n");
    arquivo.close();
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("ORVIK_MASTER_PASSWORD"));
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(ORVIK_SERVIDOR), {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"),
                                              pasta.filePath(QStringLiteral("b.sqlite")),
                                              QStringLiteral("--master-password-file"), arquivo.fileName()});
    // The program prints its line once it listens, so waiting for output replaces any guess about
    // how long the start takes.
    QVERIFY(p.waitForReadyRead(30000));
    const QByteArray linha = p.readLine();
    QVERIFY2(linha.startsWith("orvik-server listening on 127.0.0.1:"), linha);
    // The port that the system chose is the number after the last colon; trimmed removes the line
    // break so that toInt accepts it.
    ClienteHttp c(QStringLiteral("127.0.0.1"), linha.mid(linha.lastIndexOf(':') + 1).trimmed().toInt(),
                  QStringLiteral("Master"), QStringLiteral("De arquivo 1"));
    QCOMPARE(c.get(ClienteHttp::alvo(QStringLiteral("TServerMethods/GetIdUsuarioAutenticado"))).status, 200);
    // On Unix this sends SIGTERM. The program has to handle it: ended by the signal itself, it
    // would be reported as a crash and not as a normal exit with code 0.
    p.terminate();
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The braces in QString{} matter: with round ones the line would declare a function and
        // not an object.
        TesteServidor sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    {
        // Runs once, between the two passes, as these tests start their own server with a SQLite
        // file and do not depend on the PostgreSQL address.
        TestePrograma programa;
        falhas += QTest::qExec(&programa, argc, argv);
    }
    // Last: a pass skipped in initTestCase leaves QtTest skipping whatever
    // class runs after it.
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    TesteServidor postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    // The failures of the three runs added up, so 0 means success. A skipped pass adds none.
    return falhas;
}

#include "tst_servidor.moc"
