/*
 * Starts a real server on a fresh set-up, sends it HTTP requests under different logins and checks
 * the status, keys and rows it answers for places, printer profiles and the postal-code address.
 * The class runs twice from main, on a SQLite file and then on the PostgreSQL database named by
 * the environment, or skipped without one. initTestCase has to come first, since it starts the
 * server and creates the users that the rights tests log in as. Requests with a login go through
 * cliente, which picks the password; records are prepared as Master and agir then acts as the user
 * under test. The tests of one run share a database, so rows inserted by one are still there for
 * the next.
 */
#include "clientehttp.h"
#include "protocoloteste.h"
#include "servidorteste.h"

#include <QHash>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// The password criarUsuario gives to the users it creates; cliente falls back to it for a login
// other than Master and demo, so both must use this same constant.
const QString senhaComum = QStringLiteral("Comum#123");

// The children of the root element of the service's answer.
QHash<QString, QString> filhos(const QByteArray &xml)
{
    // Stays empty when the text has no root element. A name that repeats keeps its last text,
    // because insert replaces the earlier value.
    QHash<QString, QString> r;
    QXmlStreamReader leitor(xml);
    if (!leitor.readNextStartElement())
        return r;
    // The call above entered the root, so each call here moves to its next child and the loop ends
    // at the root's closing tag. readElementText consumes the child up to its own end, which is
    // what lets the next call find the sibling.
    while (leitor.readNextStartElement())
        r.insert(leitor.name().toString(), leitor.readElementText());
    return r;
}

} // namespace

// The places queries and rights, the printer profiles and their lists, and
// the stand-in's postal-code service, against a real orvik-server. The same
// suite runs on SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on
// PostgreSQL.
class TesteEnderecos final : public QObject
{
    Q_OBJECT

public:
    // An empty text selects SQLite, "-" skips the whole run, and anything else is handed to the
    // server as its database.
    explicit TesteEnderecos(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    // Qt Test calls initTestCase first, cleanupTestCase last and the other slots in the order
    // declared here. A slot ending in _data fills the rows for the test of the same name, which
    // then runs once per row.
    void initTestCase();
    void cleanupTestCase();
    void servicoCep_data();
    void servicoCep();
    void tabelaDoServicoForaDoProtocolo();
    void localizarLugares();
    void cadastroSemChaveListaTodos();
    void direitosDosLugares_data();
    void direitosDosLugares();
    void listasDeImpressoras();
    void direitosDasImpressoras_data();
    void direitosDasImpressoras();

private:
    ClienteHttp cliente(const QString &usuario);
    // Queries as Master, so that the rows seen do not depend on the rights of the user a test is
    // about.
    ConjuntoDados dados(const QString &consulta, const QList<ValorTipado> &parametros);
    // The first column of the first row as a number, or 0 when the query answers no row.
    qint64 primeiro(const QString &consulta, const QList<ValorTipado> &parametros);
    qint64 inserir(const QByteArray &corpo);
    // What `usuario` gets for `acao` ("ler", "inserir", "alterar", "excluir")
    // on the record `chave` of the class: `novo` is the delta inserted,
    // `mudanca` the one that changes the record.
    ClienteHttp::Resposta agir(const QString &usuario, const QString &acao, const char *classe, qint64 chave,
                               const QByteArray &novo, const QByteArray &mudanca);
    // A user whose group holds only these keys of the registrations and
    // configuration areas.
    void criarUsuario(const char *login, const QList<ValorTipado> &cadastros, const QList<ValorTipado> &configuracoes);

    QString m_postgres;
    // Declared before m_servidor, so it is destroyed after it: the SQLite file's folder outlives
    // the server that uses it.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
};

ClienteHttp TesteEnderecos::cliente(const QString &usuario)
{
    // Master and demo have passwords that the running server object supplies, so this needs
    // m_servidor to be set.
    const QString senha = usuario == u"Master" ? m_servidor->senha()
                          : usuario == u"demo" ? m_servidor->senhaDemo()
                                               : senhaComum;
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), usuario, senha);
}

ConjuntoDados TesteEnderecos::dados(const QString &consulta, const QList<ValorTipado> &parametros)
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    return lerConsulta(master, consulta, parametros);
}

qint64 TesteEnderecos::primeiro(const QString &consulta, const QList<ValorTipado> &parametros)
{
    // value(0) answers an empty row, and then an invalid QVariant, when there is nothing at that
    // index; toLongLong turns that into 0. The tests rely on it to read 0 as "not found".
    return dados(consulta, parametros).linhas.value(0).value(0).toLongLong();
}

qint64 TesteEnderecos::inserir(const QByteArray &corpo)
{
    ClienteHttp master = cliente(QStringLiteral("Master"));
    return inserirRegistro(master, corpo);
}

ClienteHttp::Resposta TesteEnderecos::agir(const QString &usuario, const QString &acao, const char *classe,
                                           qint64 chave, const QByteArray &novo, const QByteArray &mudanca)
{
    // Only some arguments matter for each action: the insert sends `novo` and ignores the key, the
    // change sends `mudanca` to the key, and the exclusion uses the class and the key.
    ClienteHttp c = cliente(usuario);
    const QString registro = QString::number(chave);
    if (acao == u"inserir")
        return c.put(alvo("InserirDados"), novo);
    if (acao == u"alterar")
        return c.post(alvo("AtualizarDados", {registro}), mudanca);
    if (acao == u"excluir")
        return c.del(alvo("ExcluirDados", {QString::fromLatin1(classe), registro}));
    // "ler" has no test of its own: a word that matches none of the three above ends here as a
    // read of the one record.
    return c.get(alvoGetDados(QString::fromLatin1(classe) + QStringLiteral(".SQLCadastro"), {inteiro("CHAVE", chave)}));
}

void TesteEnderecos::criarUsuario(const char *login, const QList<ValorTipado> &cadastros,
                                  const QList<ValorTipado> &configuracoes)
{
    // The group has to exist first, because its key goes into both permission rows and into the
    // user. An empty list still writes a row, holding the group's key and no right.
    const qint64 grupo = inserir(delta("TBD_GruposPermissoes", {texto("TDESCRICAO", QString::fromLatin1(login))}));
    inserir(delta("TBD_PermissoesCadastros", QList<ValorTipado>{inteiro("NCHGRUPOPERMISSOES", grupo)} + cadastros));
    inserir(delta("TBD_PermissoesConfiguracoes",
                  QList<ValorTipado>{inteiro("NCHGRUPOPERMISSOES", grupo)} + configuracoes));
    // QVERIFY returns from this helper only, not from initTestCase, but it marks the running
    // function as failed, and Qt Test runs no test after a failed initTestCase.
    QVERIFY(inserir(delta("TBD_Usuario", {texto("TDESCRICAO", QString::fromLatin1(login)),
                                          texto("TCHAVEACESSO", senhaComum), logico("LATIVO", true),
                                          inteiro("NCHGRUPOPERMISSOES", grupo)}))
            > 0);
}

void TesteEnderecos::initTestCase()
{
    // Skipping here leaves out every test of the run, not just this function. It must come before
    // the server is started, as "-" is no database.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("enderecos.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    // Checked before the first user is created, since criarUsuario already sends requests to this
    // server.
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    // Keeps a customer's addresses; no place registry.
    criarUsuario("atendente", {logico("LCLIENTES_ACESSAR", true), logico("LCLIENTES_ALTERAR", true)}, {});
    // The companies registry only.
    criarUsuario("empresas", {logico("LEMPRESAS_ACESSAR", true)}, {});
    // Neither addresses nor places.
    criarUsuario("financeiro", {logico("LFERIADOS_CADASTRO", true)}, {});
    // The printer profiles.
    criarUsuario("impressoras", {}, {logico("LCONFIG_IMP_TEXTO_ACESSAR", true)});
}

void TesteEnderecos::cleanupTestCase()
{
    // Stops the server while the temporary folder still exists. After a skipped run the pointer is
    // null and this does nothing.
    m_servidor.reset();
}

void TesteEnderecos::servicoCep_data()
{
    // `esperado` holds six values joined by "|", in the order servicoCep reads them; "erro" stands
    // for the answer to an unknown code, and it is empty where only the status is compared.
    QTest::addColumn<QString>("verbo");
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("esperado");
    const QString praca = QStringLiteral("01001-000|Praça da Sé|Sé|São Paulo|SP|3550308");
    QTest::newRow("praça") << "GET" << "/ws/01001000/xml" << 200 << praca;
    QTest::newRow("com parâmetros de consulta") << "GET" << "/ws/01001000/xml?callback=x" << 200 << praca;
    // A missing street and district leave their places empty, which is why three bars stand
    // between the code and the city.
    QTest::newRow("sem bairro") << "GET" << "/ws/78890000/xml" << 200 << "78890-000|||Sorriso|MT|5107925";
    QTest::newRow("estado que o banco não tem") << "GET" << "/ws/69005010/xml" << 200
                                                << "69005-010|Avenida Eduardo Ribeiro|Centro|Manaus|AM|1302603";
    // A well-formed code that is unknown is still answered with 200; the error is told in the
    // body.
    QTest::newRow("código desconhecido") << "GET" << "/ws/99999999/xml" << 200 << "erro";
    // Paths under /ws/ that are not exactly eight digits followed by /xml answer 400: seven
    // digits, nine, a letter, a hyphen, another format, an extra segment. "%30" is an encoded "0",
    // so that path would decode to 01001000, and it is refused all the same.
    for (const char *malformado : {"/ws/0100100/xml", "/ws/010010000/xml", "/ws/0100100a/xml", "/ws/01001-000/xml",
                                   "/ws/01001000/json", "/ws/01001000/xml/mais", "/ws/%301001000/xml", "/ws/",
                                   "/ws/../orvik/rest/TServerMethods/VersaoBancoDados"})
        QTest::newRow(malformado) << "GET" << malformado << 400 << "";
    // Nothing else is answered without credentials.
    QTest::newRow("outro verbo") << "POST" << "/ws/01001000/xml" << 403 << "";
    QTest::newRow("outra pasta") << "GET" << "/wsx/01001000/xml" << 403 << "";
    QTest::newRow("pasta em maiúsculas") << "GET" << "/WS/01001000/xml" << 403 << "";
    QTest::newRow("protocolo") << "GET" << "/orvik/rest/TServerMethods/VersaoBancoDados" << 403 << "";
}

void TesteEnderecos::servicoCep()
{
    QFETCH(QString, verbo);
    QFETCH(QString, caminho);
    QFETCH(int, status);
    QFETCH(QString, esperado);
    // Empty login and password: the service must answer without credentials, and the 403 rows show
    // what the same client gets elsewhere.
    ClienteHttp anonimo(m_servidor->host(), m_servidor->porta(), QString(), QString());
    const auto r = anonimo.enviar(verbo, caminho, {});
    QCOMPARE(r.status, status);
    if (status != 200)
        return;
    const QHash<QString, QString> f = filhos(r.corpo);
    if (esperado == u"erro") {
        // The unknown code is told by an `erro` element with the text "true" and no `cep` at all,
        // so a client can test for either.
        QVERIFY(!f.contains(QStringLiteral("cep")));
        QCOMPARE(f.value(QStringLiteral("erro")), QStringLiteral("true"));
        return;
    }
    QStringList valores;
    // The order must match the rows of servicoCep_data. A child that is absent and one that is
    // empty both become an empty value here.
    for (const char *nome : {"cep", "logradouro", "bairro", "localidade", "uf", "ibge"})
        valores.append(f.value(QLatin1String(nome)));
    QCOMPARE(valores.join(u'|'), esperado);
}

void TesteEnderecos::tabelaDoServicoForaDoProtocolo()
{
    // Reading by class, asking for a key and controlling an exclusion are each tried as Master, so
    // the refusal cannot come from a lack of rights. Any status from 400 up passes.
    for (const QString &a : {alvoGetDados(QStringLiteral("TBD_ServicoCep.SQLCadastro"), {inteiro("CHAVE", 1)}),
                             alvo("ObterChave", {QStringLiteral("TSERVICO_CEP")}),
                             alvo("ControlarExclusao", {QStringLiteral("TSERVICO_CEP"), QStringLiteral("1"),
                                                        QStringLiteral("True"), QStringLiteral("0")})})
        QVERIFY2(cliente(QStringLiteral("Master")).get(a).status >= 400, qPrintable(a));
}

void TesteEnderecos::localizarLugares()
{
    // "sp" finds the state and "CAMPINAS" the city below although the case differs, so these
    // searches ignore case. Both keys are used by the searches that follow.
    const qint64 sp = primeiro(QStringLiteral("TBD_Estados.SQLLocalizarEstado"), {texto("SIGLA", QStringLiteral("sp"))});
    QVERIFY(sp > 0);
    const qint64 campinas = primeiro(QStringLiteral("TBD_Cidades.SQLLocalizarCidade"),
                                     {inteiro("CHAVE_ESTADO", sp), texto("CIDADE", QStringLiteral("CAMPINAS"))});
    QVERIFY(campinas > 0);
    // The same city name under another state's key finds nothing: the state is part of the search,
    // not a hint.
    QCOMPARE(primeiro(QStringLiteral("TBD_Cidades.SQLLocalizarCidade"),
                      {inteiro("CHAVE_ESTADO", sp + 100), texto("CIDADE", QStringLiteral("Campinas"))}),
             0);
    QVERIFY(primeiro(QStringLiteral("TBD_Bairros.SQLLocalizarBairro"),
                     {inteiro("CHAVE_CIDADE", campinas), texto("BAIRRO", QStringLiteral("centro"))})
            > 0);
    // "Cent" is the start of "Centro" and must not match, because the search wants the whole name.
    QCOMPARE(primeiro(QStringLiteral("TBD_Bairros.SQLLocalizarBairro"),
                      {inteiro("CHAVE_CIDADE", campinas), texto("BAIRRO", QStringLiteral("Cent"))}),
             0);
    QVERIFY(primeiro(QStringLiteral("TBD_Paises.SQLLocalizarBrasil"), {}) > 0);
    // The city search answers code, name and state.
    const ConjuntoDados pesquisa = dados(QStringLiteral("TBD_Cidades.SQLPesquisa"), {texto("PESQUISA", QString())});
    QCOMPARE(pesquisa.campos.size(), 3);
    // Index 2 is the third column, the state, shown by its letters and not by its key.
    QCOMPARE(pesquisa.linhas.value(0).value(2).toString(), QStringLiteral("SP"));
}

void TesteEnderecos::cadastroSemChaveListaTodos()
{
    const qint64 sp = primeiro(QStringLiteral("TBD_Estados.SQLLocalizarEstado"), {texto("SIGLA", QStringLiteral("SP"))});
    // A second state makes the test meaningful: with one alone, a list of all and a search for one
    // would look the same.
    const qint64 rj = inserir(delta("TBD_Estados", {texto("TDESCRICAO", QStringLiteral("Rio de Janeiro")),
                                                    texto("TSIGLA", QStringLiteral("RJ"))}));
    QVERIFY(rj > 0);
    const ConjuntoDados todos = dados(QStringLiteral("TBD_Estados.SQLCadastro"), {});
    QList<qint64> chaves;
    for (const QVariantList &l : todos.linhas)
        chaves.append(l.value(0).toLongLong());
    // Asks that both keys are present and not that the list equals them, since the database may
    // hold other states.
    QVERIFY(chaves.contains(sp) && chaves.contains(rj));
    // The same query with CHAVE narrows to one row, so leaving the parameter out is what asks for
    // all.
    QCOMPARE(dados(QStringLiteral("TBD_Estados.SQLCadastro"), {inteiro("CHAVE", rj)}).linhas.size(), 1);
    for (const char *consulta : {"TBD_Paises.SQLCadastro", "TBD_Cidades.SQLCadastro", "TBD_Bairros.SQLCadastro"})
        QVERIFY2(!dados(QString::fromLatin1(consulta), {}).linhas.isEmpty(), consulta);
}

void TesteEnderecos::direitosDosLugares_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("acao");
    QTest::addColumn<int>("status");
    // The postal-code lookup creates places for whoever writes an address.
    QTest::newRow("vendedor cria estado") << "demo" << "inserir" << 200;
    // Creating does not bring the right to change or exclude: the demo user gets 200 for the first
    // and 403 for the other two.
    QTest::newRow("vendedor altera estado") << "demo" << "alterar" << 403;
    QTest::newRow("vendedor exclui estado") << "demo" << "excluir" << 403;
    QTest::newRow("atendente cria estado") << "atendente" << "inserir" << 200;
    QTest::newRow("empresas cria estado") << "empresas" << "inserir" << 200;
    QTest::newRow("financeiro cria estado") << "financeiro" << "inserir" << 403;
    // The user refused the insert may still read, so reading places does not ask for the rights
    // that writing them does.
    QTest::newRow("financeiro lê estados") << "financeiro" << "ler" << 200;
    QTest::newRow("Master altera estado") << "Master" << "alterar" << 200;
    QTest::newRow("Master exclui estado") << "Master" << "excluir" << 200;
}

void TesteEnderecos::direitosDosLugares()
{
    QFETCH(QString, usuario);
    QFETCH(QString, acao);
    QFETCH(int, status);
    // A new state for each row, so that a change or an exclusion has a record of its own and no
    // row depends on what an earlier one did.
    const qint64 estado = inserir(delta("TBD_Estados", {texto("TDESCRICAO", QStringLiteral("Teste")),
                                                        texto("TSIGLA", QStringLiteral("TT"))}));
    const auto r = agir(usuario, acao, "TBD_Estados", estado,
                        delta("TBD_Estados", {texto("TDESCRICAO", QStringLiteral("PI")), texto("TSIGLA", QStringLiteral("PI"))}),
                        delta("TBD_Estados", {texto("TDESCRICAO", QStringLiteral("Outro nome"))}));
    QVERIFY2(r.status == status, r.corpo.constData());
}

void TesteEnderecos::listasDeImpressoras()
{
    // Turns each row into its columns joined by "=", such as "1=Epson", and keeps the rows in the
    // order answered, so the comparisons below check the order too.
    const auto textos = [&](const char *consulta, const QList<ValorTipado> &parametros) {
        QStringList r;
        for (const QVariantList &l : dados(QString::fromLatin1(consulta), parametros).linhas) {
            QStringList valores;
            for (const QVariant &v : l)
                valores.append(v.toString());
            r.append(valores.join(u'='));
        }
        return r;
    };
    QCOMPARE(textos("TBD_ConfiguracoesImpressoras.SQLListaMarcasImpressorasNF", {}),
             QStringList({QStringLiteral("0=Outras"), QStringLiteral("1=Epson"), QStringLiteral("2=Bematech")}));
    // The code of a model counts within its brand: 1 is TM-T20 for brand 1 and MP-2500 TH for
    // brand 2.
    QCOMPARE(textos("TBD_ConfiguracoesImpressoras.SQLListaModelosImpressorasNF", {inteiro("MARCA", 1)}),
             QStringList({QStringLiteral("0=Outros"), QStringLiteral("1=TM-T20")}));
    QCOMPARE(textos("TBD_ConfiguracoesImpressoras.SQLListaModelosImpressorasNF", {inteiro("MARCA", 2)}),
             QStringList({QStringLiteral("0=Outros"), QStringLiteral("1=MP-2500 TH")}));
    // One column per row, so no "=" appears; the speeds are expected from the highest to the
    // lowest.
    QCOMPARE(textos("TBD_ConfiguracoesImpressoras.SQLListaVelocidadeImpressorasNF", {inteiro("MARCA", 1)}),
             QStringList({QStringLiteral("115200"), QStringLiteral("57600"), QStringLiteral("38400"),
                          QStringLiteral("19200"), QStringLiteral("9600")}));
}

void TesteEnderecos::direitosDasImpressoras_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("acao");
    QTest::addColumn<int>("status");
    // Reading is open to the seller, while creating and changing a profile need the right that
    // only the "impressoras" user was given.
    QTest::newRow("vendedor lê perfis para imprimir") << "demo" << "ler" << 200;
    QTest::newRow("vendedor cria perfil") << "demo" << "inserir" << 403;
    QTest::newRow("vendedor altera perfil") << "demo" << "alterar" << 403;
    QTest::newRow("impressoras cria perfil") << "impressoras" << "inserir" << 200;
    QTest::newRow("impressoras altera perfil") << "impressoras" << "alterar" << 200;
    QTest::newRow("impressoras exclui perfil") << "impressoras" << "excluir" << 200;
    // The lists mirror the client's code: not even Master writes them.
    QTest::newRow("Master escreve nas listas") << "Master" << "lista" << 403;
}

void TesteEnderecos::direitosDasImpressoras()
{
    QFETCH(QString, usuario);
    QFETCH(QString, acao);
    QFETCH(int, status);
    // Created anew for each row as the target of the read, change or exclusion; the "lista" row
    // does not use it.
    const qint64 perfil = inserir(delta("TBD_ImpressorasNF", {texto("TDESCRICAO", QStringLiteral("Caixa")),
                                                              inteiro("NMARCA", 1), texto("TPORTA", QStringLiteral("USB"))}));
    QVERIFY(perfil > 0);
    // The lists have no class: a key for one is all a request could ask.
    const auto r = acao == u"lista"
                       ? cliente(usuario).get(alvo("ObterChave", {QStringLiteral("TMARCASIMPRESSORASNF")}))
                       : agir(usuario, acao, "TBD_ImpressorasNF", perfil,
                              delta("TBD_ImpressorasNF", {texto("TDESCRICAO", QStringLiteral("Novo"))}),
                              delta("TBD_ImpressorasNF", {texto("TPORTA", QStringLiteral("COM1"))}));
    // The body is passed as the message, so a wrong status shows the server's own explanation.
    QVERIFY2(r.status == status, r.corpo.constData());
}

// The exit code is the sum of the failures of both runs, so 0 means that neither failed; a skipped
// PostgreSQL run adds none.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The block destroys the first run's object, with its temporary folder, before the second
        // run starts.
        TesteEnderecos sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // An empty or unset variable becomes "-", because an empty text would mean SQLite and run the
    // first suite again.
    TesteEnderecos postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_enderecos.moc"
