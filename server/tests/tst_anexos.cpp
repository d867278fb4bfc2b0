/*
 * Drives a live server over HTTP with files to attach, list, fetch and delete, and compares each
 * answer with what was sent. main builds the suite twice, and the string given to the constructor
 * picks the database or the skip. initTestCase starts the one server that the tests share and adds
 * three users with a single right each; what the tests store stays in that database, so they
 * attach to people they have just created. A package is built by PacoteAnexo, wrapped by
 * corpoAnexar and posted by anexar, then lista reads as Master what the server kept.
 */
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include "pacoteanexo.h"
#include "pacotebruto.h"
#include "untmetodosglobais.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace PacoteBruto;

namespace {

// Password of every user that criarUsuario makes. cliente falls back to it for a login that is
// neither Master nor demo.
const QString senhaComum = QStringLiteral("Comum#123");
// The server runs with --max-anexo 1000.
constexpr int limite = 1000;

// The POST body of AnexarArquivoBase64, as the client writes it.
QByteArray corpoAnexar(const QString &nome, qint64 local, qint64 registro, const QString &arquivo,
                       const QString &icone = QString())
{
    // The position in the array gives each value its meaning: name, place, record, file, icon.
    // File and icon are each wrapped in an object with one key. An icon left out still goes as an
    // empty string, so there are five entries in either case.
    const QJsonArray parametros{nome, local, registro, QJsonObject{{QStringLiteral("arquivo"), arquivo}},
                                QJsonObject{{QStringLiteral("icone"), icone}}};
    return QJsonDocument(QJsonObject{{QStringLiteral("_parameters"), parametros}}).toJson(QJsonDocument::Compact);
}

QString alvoAnexos(const char *metodo, const QStringList &argumentos = {})
{
    return ClienteHttp::alvo(QStringLiteral("TdmServerAnexos/") + QLatin1String(metodo), argumentos);
}

} // namespace

// Attachments on a real orvik-server: what is stored and answered, the
// packages refused (each leaving nothing behind), the size limit and the
// rights of each operation. The same suite runs on SQLite and, when
// ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TesteAnexos final : public QObject
{
    Q_OBJECT

public:
    explicit TesteAnexos(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void anexarListarObterExcluir();
    void arquivoVazio();
    void pacotesRecusados_data();
    void pacotesRecusados();
    void nomeEhDado();
    void direitos_data();
    void direitos();

private:
    ClienteHttp cliente(const QString &usuario);
    ConjuntoDados lista(qint64 local, qint64 registro);
    ClienteHttp::Resposta anexar(const QString &usuario, const QByteArray &corpo);
    void criarUsuario(const char *login, const QList<ValorTipado> &cadastros);
    // A person without kinds, or a supplier.
    qint64 novaPessoa(bool fornecedor = false);

    // Empty means a SQLite file inside m_pasta, "-" means skip the whole suite, and anything else
    // is handed to the server as its database.
    QString m_postgres;
    // Holds the SQLite file. It is declared before m_servidor, so it is destroyed after it, and
    // the folder outlives the server object.
    QTemporaryDir m_pasta;
    // Stays null when initTestCase skips, so the helpers that read its address and passwords may
    // only run after a successful start.
    std::unique_ptr<ServidorTeste> m_servidor;
};

// Picks the password from the login, so a test names only the user. A login added with
// criarUsuario needs no branch here.
ClienteHttp TesteAnexos::cliente(const QString &usuario)
{
    const QString senha = usuario == u"Master" ? m_servidor->senha()
                          : usuario == u"demo" ? m_servidor->senhaDemo()
                                               : senhaComum;
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), usuario, senha);
}

// Reads as Master whatever user the test is about, so a right missing there cannot look like a
// missing attachment. The tests rely on the column order: key at 0, name at 1, icon in Base64 at
// 2.
ConjuntoDados TesteAnexos::lista(qint64 local, qint64 registro)
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    return lerConsulta(master, QStringLiteral("TBD_Anexos.SQLListaAnexos"),
                       {inteiro("LOCAL", local), inteiro("REGISTRO", registro)});
}

// Returns the whole response without checking it, because some tests expect a refusal and read its
// status and message.
ClienteHttp::Resposta TesteAnexos::anexar(const QString &usuario, const QByteArray &corpo)
{
    return cliente(usuario).post(alvoAnexos("AnexarArquivoBase64"), corpo);
}

// The group comes first because both the rights row and the user carry its key. The login also
// names the group, and the rights given are appended to the group's key in a single row.
void TesteAnexos::criarUsuario(const char *login, const QList<ValorTipado> &cadastros)
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const qint64 grupo =
        inserirRegistro(master, delta("TBD_GruposPermissoes", {texto("TDESCRICAO", QString::fromLatin1(login))}));
    inserirRegistro(master,
                    delta("TBD_PermissoesCadastros", QList<ValorTipado>{inteiro("NCHGRUPOPERMISSOES", grupo)} + cadastros));
    // A failed QVERIFY returns from this function only, but the failure is recorded for
    // initTestCase, and Qt then runs none of the tests.
    QVERIFY(inserirRegistro(master, delta("TBD_Usuario", {texto("TDESCRICAO", QString::fromLatin1(login)),
                                                          texto("TCHAVEACESSO", senhaComum), logico("LATIVO", true),
                                                          inteiro("NCHGRUPOPERMISSOES", grupo)}))
            > 0);
}

// Returns the key of the person, also when a second row with NTIPOENTIDADE 1 makes it a supplier.
// A new person per call lets a test count attachments from zero in the shared database.
qint64 TesteAnexos::novaPessoa(bool fornecedor)
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const qint64 pessoa =
        inserirRegistro(master, delta("TBD_CadastroEntidade", {texto("TDESCRICAO", QStringLiteral("Pessoa"))}));
    if (fornecedor)
        inserirRegistro(master, delta("TBD_RelacionamentoEntidades", {inteiro("NCHENTIDADE", pessoa), inteiro("NTIPOENTIDADE", 1)}));
    return pessoa;
}

void TesteAnexos::initTestCase()
{
    // main passes "-" when there is no PostgreSQL address. Skipping here, before the server is
    // made, skips all the tests of this pass.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    // The rows of direitos for the user demo log in with the password that senhaDemo gives.
    opcoes.demo = true;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("anexos.sqlite")) : m_postgres;
    // The server gets the same constant that sizes the packages of the tests. The expected message
    // in pacotesRecusados_data spells out 1000 bytes, so a new value has to be written there too.
    opcoes.argumentos = {QStringLiteral("--max-anexo"), QString::number(limite)};
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    // One right per user, so that a row of direitos shows what that right opens by itself.
    criarUsuario("insere", {logico("LANEXOS_INSERIR", true)});
    criarUsuario("exclui", {logico("LANEXOS_EXCLUIR", true)});
    criarUsuario("salva", {logico("LANEXOS_SALVAR", true)});
}

void TesteAnexos::cleanupTestCase()
{
    // Drops the server while the folder of its database still exists. After a skip the pointer is
    // null and nothing happens.
    m_servidor.reset();
}

// What was sent comes back byte for byte, under the name given, in the list
// of its record only.
void TesteAnexos::anexarListarObterExcluir()
{
    const qint64 pessoa = novaPessoa();
    const QByteArray pacote = PacoteAnexo::montar(QStringLiteral("a.txt"), "oi");
    // The length is given because the icon starts with a zero byte: built from the literal alone,
    // the array would stop there and be empty.
    const QByteArray icone("\0\0\1\0", 4);
    const auto r = anexar(QStringLiteral("Master"), corpoAnexar(QStringLiteral("a.txt"), laCadastroEntidades, pessoa,
                                                                PacoteAnexo::base64(pacote), PacoteAnexo::base64(icone)));
    QVERIFY2(r.status == 200, r.corpo.constData());
    QCOMPARE(r.resultado().toBool(), true);

    const ConjuntoDados anexos = lista(laCadastroEntidades, pessoa);
    QCOMPARE(anexos.linhas.size(), 1);
    QCOMPARE(anexos.linhas[0].value(1).toString(), QStringLiteral("a.txt"));
    QCOMPARE(DecodeBase64(anexos.linhas[0].value(2).toString()), icone);
    // Another place with the same key is another record.
    QCOMPARE(lista(laCadastroFrota, pessoa).linhas.size(), 0);

    const QString chave = QString::number(anexos.linhas[0].value(0).toLongLong());
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const auto obtido = master.get(alvoAnexos("GetAnexoBase64", {chave}));
    QCOMPARE(DecodeBase64(obtido.resultado().toString()), pacote);
    // The first call deletes and answers true, the second finds nothing and answers false.
    // Fetching the deleted key then gives an empty string, so the order of these three checks
    // matters.
    QCOMPARE(master.get(alvoAnexos("ExcluirAnexo", {chave})).resultado().toBool(), true);
    QCOMPARE(master.get(alvoAnexos("ExcluirAnexo", {chave})).resultado().toBool(), false);
    QCOMPARE(master.get(alvoAnexos("GetAnexoBase64", {chave})).resultado().toString(), QString());
    QCOMPARE(lista(laCadastroEntidades, pessoa).linhas.size(), 0);
}

void TesteAnexos::arquivoVazio()
{
    const qint64 pessoa = novaPessoa();
    const QByteArray pacote = PacoteAnexo::montar(QStringLiteral("vazio.txt"), {});
    QCOMPARE(anexar(QStringLiteral("Master"), corpoAnexar(QStringLiteral("vazio.txt"), laCadastroEntidades, pessoa,
                                                          PacoteAnexo::base64(pacote)))
                 .status,
             200);
    const ConjuntoDados anexos = lista(laCadastroEntidades, pessoa);
    QCOMPARE(anexos.linhas.size(), 1);
    // Without an icon the list carries nothing to draw.
    QVERIFY(anexos.linhas[0].value(2).toString().isEmpty());
    ClienteHttp master = cliente(QStringLiteral("Master"));
    const QString base64 =
        master.get(alvoAnexos("GetAnexoBase64", {QString::number(anexos.linhas[0].value(0).toLongLong())}))
            .resultado()
            .toString();
    // The package is opened here, not compared as bytes, to show that the content inside is what
    // is empty.
    QCOMPARE(PacoteAnexo::ler(DecodeBase64(base64), limite), QByteArray());
}

void TesteAnexos::pacotesRecusados_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<int>("local");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<bool>("registroExiste");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("mensagem");
    const QString a = QStringLiteral("a.txt");
    // A sound package of 400 bytes, well under the limit. Rows that use it whole have their fault
    // elsewhere: in the place, the name or the record.
    const QByteArray bom = PacoteAnexo::montar(a, QByteArray(400, 'z'));
        const QString curto = QStringLiteral("O anexo está danificado: o conteúdo termina antes do esperado.");
    const QString excede = QStringLiteral("O arquivo \"a.txt\" excede o tamanho máximo de um anexo (1000 bytes).");
    const auto b64 = [](const QByteArray &pacote) { return PacoteAnexo::base64(pacote); };
    QTest::newRow("cortado") << a << 1 << b64(bom.left(bom.size() - 4)) << true << 400 << curto;
    // The 500 given to aTxt is under the limit of 1000, so the expected answer is 400 for content
    // that ends early, not 413 for size.
    QTest::newRow("N além do fim") << a << 1 << b64(comprimir(aTxt(500, "oi")))
                                   << true << 400 << curto;
    QTest::newRow("um byte acima do limite") << a << 1 << b64(PacoteAnexo::montar(a, QByteArray(limite + 1, 'x'))) << true
                                             << 413 << excede;
    // 0x7fffffff is 2147483647, one byte short of 2 GiB, with only "oi" behind it. Expecting 413
    // and not 400 means that the size is judged before the content is found to be short.
    QTest::newRow("cabeçalho de 2 GiB") << a << 1 << b64(comprimir(aTxt(0x7fffffff, "oi", {}))) << true
                                        << 413 << excede;
    QTest::newRow("não é Base64") << a << 1 << "não é base64!" << true << 400
                                  << "O conteúdo de \"arquivo\" não está em Base64.";
    QTest::newRow("local desconhecido") << a << 9 << b64(bom) << true << 400 << "O local do anexo (9) não é válido.";
    // Two spaces do not count as a name, although the text has a length between 1 and 255.
    QTest::newRow("sem nome") << "  " << 1 << b64(bom) << true << 400 << "O nome do arquivo deve ter de 1 a 255 caracteres.";
    QTest::newRow("registro que não existe") << a << 1 << b64(bom) << false << 404
                                             << "O registro 987654 de TENTIDADES não existe.";
}

// Each refusal says why, in Portuguese, and leaves nothing stored.
void TesteAnexos::pacotesRecusados()
{
    QFETCH(QString, nome);
    QFETCH(int, local);
    QFETCH(QString, arquivo);
    QFETCH(bool, registroExiste);
    QFETCH(int, status);
    QFETCH(QString, mensagem);
    // The key used for a missing record has to match the number written in the expected message of
    // that row.
    const qint64 pessoa = registroExiste ? novaPessoa() : 987654;
    const auto r = anexar(QStringLiteral("Master"), corpoAnexar(nome, local, pessoa, arquivo));
    QCOMPARE(r.status, status);
    QCOMPARE(QJsonDocument::fromJson(r.corpo).object().value(QStringLiteral("erro")).toString(), mensagem);
    // The list is read for laCadastroEntidades whatever place the row sent, so the row with place
    // 9 also shows that nothing landed on the person.
    QCOMPARE(lista(laCadastroEntidades, pessoa).linhas.size(), 0);
}

// The display name is kept as it was typed: it never becomes a path here.
void TesteAnexos::nomeEhDado()
{
    const qint64 pessoa = novaPessoa();
    const QString nome = QStringLiteral("../../x");
    QCOMPARE(anexar(QStringLiteral("Master"), corpoAnexar(nome, laCadastroEntidades, pessoa,
                                                          PacoteAnexo::base64(PacoteAnexo::montar(nome, "x"))))
                 .status,
             200);
    // value(0) gives an empty row when the list is empty, so a lost attachment fails the
    // comparison instead of reading past the end.
    QCOMPARE(lista(laCadastroEntidades, pessoa).linhas.value(0).value(1).toString(), nome);
}

void TesteAnexos::direitos_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("acao");
    QTest::addColumn<bool>("fornecedor");
    QTest::addColumn<int>("status");
    // Four actions for four users make sixteen rows. The expected status follows from the single
    // right: "insere anexar" is 200 and "insere obter" is 403. Listing is open to the three users
    // with a right and closed to demo.
    for (const char *acao : {"listar", "anexar", "obter", "excluir"}) {
        const QString a = QString::fromLatin1(acao);
        QTest::newRow(qPrintable(QStringLiteral("demo ") + a)) << "demo" << a << false << 403;
        QTest::newRow(qPrintable(QStringLiteral("insere ") + a)) << "insere" << a << false << (a == u"listar" || a == u"anexar" ? 200 : 403);
        QTest::newRow(qPrintable(QStringLiteral("salva ") + a)) << "salva" << a << false << (a == u"listar" || a == u"obter" ? 200 : 403);
        QTest::newRow(qPrintable(QStringLiteral("exclui ") + a)) << "exclui" << a << false << (a == u"listar" || a == u"excluir" ? 200 : 403);
    }
    // An attachment is part of its person: changing a supplier's needs the
    // suppliers' keys too, which these users lack; reading it does not.
    QTest::newRow("insere anexar a um fornecedor") << "insere" << "anexar" << true << 403;
    QTest::newRow("exclui excluir de um fornecedor") << "exclui" << "excluir" << true << 403;
    QTest::newRow("salva obter de um fornecedor") << "salva" << "obter" << true << 200;
    // Files are written only through the methods, which check them.
    QTest::newRow("Master pelo protocolo de dados") << "Master" << "inserir" << false << 403;
    QTest::newRow("Master excluindo pelo protocolo") << "Master" << "excluirDados" << false << 403;
}

void TesteAnexos::direitos()
{
    QFETCH(QString, usuario);
    QFETCH(QString, acao);
    QFETCH(bool, fornecedor);
    QFETCH(int, status);
    const qint64 pessoa = novaPessoa(fornecedor);
    const QByteArray pacote = PacoteAnexo::montar(QStringLiteral("a.txt"), "oi");
    // Master attaches first in each row, so the action under test starts from exactly one
    // attachment, also for users who could not create it.
    QCOMPARE(anexar(QStringLiteral("Master"), corpoAnexar(QStringLiteral("a.txt"), laCadastroEntidades, pessoa,
                                                          PacoteAnexo::base64(pacote)))
                 .status,
             200);
    const QString chave = QString::number(lista(laCadastroEntidades, pessoa).linhas.value(0).value(0).toLongLong());
    ClienteHttp c = cliente(usuario);
    ClienteHttp::Resposta r;
    // The last branch has no test of its own: an action name not listed above it runs
    // ExcluirDados, so a new action needs its branch before it.
    if (acao == u"listar")
        r = c.get(alvoGetDados(QStringLiteral("TBD_Anexos.SQLListaAnexos"),
                               {inteiro("LOCAL", laCadastroEntidades), inteiro("REGISTRO", pessoa)}));
    else if (acao == u"anexar")
        r = c.post(alvoAnexos("AnexarArquivoBase64"),
                   corpoAnexar(QStringLiteral("b.txt"), laCadastroEntidades, pessoa, PacoteAnexo::base64(pacote)));
    else if (acao == u"obter")
        r = c.get(alvoAnexos("GetAnexoBase64", {chave}));
    else if (acao == u"excluir")
        r = c.get(alvoAnexos("ExcluirAnexo", {chave}));
    else if (acao == u"inserir")
        r = c.put(alvo("InserirDados"), delta("TBD_Anexos", {texto("TDESCRICAO", QStringLiteral("c.txt")),
                                                             inteiro("NLOCAL", 1), inteiro("NREGISTRO", pessoa)}));
    else
        r = c.del(alvo("ExcluirDados", {QStringLiteral("TBD_Anexos"), chave}));
    QVERIFY2(r.status == status, r.corpo.constData());
    // Starting from one attachment, an accepted "anexar" leaves 1 + 1 = 2 and an accepted
    // "excluir" leaves 0. Anything else, refusals included, must leave the 1 as it was.
    const qsizetype esperados = status == 200 && acao == u"anexar" ? 2 : status == 200 && acao == u"excluir" ? 0 : 1;
    QCOMPARE(lista(laCadastroEntidades, pessoa).linhas.size(), esperados);
}

// Adds up the failures of both passes, so the program returns 0 only when neither had any.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The braces matter: with QString() the line would declare a function, not an object.
        TesteAnexos sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // An unset and an empty variable both become "-". Passed on as empty, the value would run the
    // SQLite pass a second time.
    TesteAnexos postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_anexos.moc"
