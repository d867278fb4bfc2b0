/*
 * Drives TMetodosRest against a scripted loopback server and checks both directions: the path,
 * body and credentials it sends, and the values or exceptions it makes of the answers. A test
 * scripts the answer with responder, calls TMetodosRest, and reads the recorded request with
 * ultima where the request matters. The shared HTTP client outlives each test, so init points it
 * at a fresh server and restores what tests change on it. The order of the slots matters for the
 * first test, which needs a process that has made no request yet.
 */
#include "conexaocompartilhada.h"
#include "excecoes.h"
#include "servidorhttpteste.h"
#include "thttpcliente.h"
#include "uobjmetodosrest.h"
#include "untmetodosglobais.h"
#include "uorvikclientdataset.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <arpa/inet.h>
#include <link.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class TstMetodosRest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    // Qt Test runs the slots in the order declared. This one must stay first, since a request made
    // by an earlier test would already have loaded libcurl.
    void curlCarregadaNaPrimeiraRequisicao();
    void segmentosGet_data();
    void segmentosGet();
    void semParametros();
    void corpoPost();
    void credenciaisDaSessao();
    void conversores_data();
    void conversores();
    void dataHora();
    void semResposta();
    void listaVaziaNoElementoZero();
    void conversaoInvalida();
    void listas();
    void conexaoRecusada();
    void statusDeErro();
    void servidorQueNaoResponde();
    void conjuntosDeDados();

private:
    // Replaced by init before each test; the new server is built before the old one is destroyed,
    // so the two never compete for a port.
    std::unique_ptr<ServidorHttpTeste> m_servidor;
};

// Qt Test calls this before each test function and each data row. Port and ReadTimeout must be set
// here because conexaoRecusada and servidorQueNaoResponde change them on the shared client and do
// not put them back.
void TstMetodosRest::init()
{
    m_servidor = std::make_unique<ServidorHttpTeste>();
    THTTPCliente &c = ClienteHTTPCompartilhado();
    c.Host = QStringLiteral("127.0.0.1");
    c.Port = QString::number(m_servidor->porta());
    c.BasicAuthentication = true;
    c.Username = QStringLiteral("Master");
    c.Password = QStringLiteral("segredo");
    c.ReadTimeout = 60000;
}

namespace {
bool curlCarregada()
{
    // Walks the shared objects loaded in the process. A callback returning 1 stops the walk and
    // becomes its result, so 0 means that no object's path contains "libcurl".
    return dl_iterate_phdr([](dl_phdr_info *info, size_t, void *) {
        return QByteArrayView(info->dlpi_name).contains("libcurl") ? 1 : 0;
    }, nullptr) != 0;
}
} // namespace

// libcurl and the libraries it pulls in load with the first request, not
// with the program: the launcher's login must not wait for them.
void TstMetodosRest::curlCarregadaNaPrimeiraRequisicao()
{
    QVERIFY(!curlCarregada());
    m_servidor->responder("[1]");
    QCOMPARE(TMetodosRest::RestToInt(QStringLiteral("TServerMethods/Metodo")), 1);
    QVERIFY(curlCarregada());
}

// Each row pairs one parameter with the exact text expected for it in the path, after
// percent-encoding.
void TstMetodosRest::segmentosGet_data()
{
    QTest::addColumn<TParam>("parametro");
    QTest::addColumn<QString>("segmento");
    // An encoded slash keeps the value in one segment; a bare one would split it in two and shift
    // the parameters after it.
    QTest::newRow("barra fica no segmento") << AddParamStr(QStringLiteral("A/B")) << "A%2FB";
    // The text holds a decimal comma, but the path must carry a point.
    QTest::newRow("real com vírgula") << TParam(QString(), ftFloat, QStringLiteral("1234,5")) << "1234.5";
    QTest::newRow("real") << AddParamExt(12.5) << "12.5";
    QTest::newRow("inteiro") << AddParamInt(-7) << "-7";
    QTest::newRow("booleano") << AddParamBln(false) << "False";
    QTest::newRow("data") << AddParamDt(QDate(2024, 5, 17)) << "2024-05-17";
    QTest::newRow("data e hora") << AddParamDtH(QDateTime(QDate(2024, 5, 17), QTime(8, 5, 9))) << "2024-05-17%2008:05:09";
    // The encoding works on UTF-8 bytes, so "ã" becomes %C3%A3, and "?" is encoded because a bare
    // one would start the query.
    QTest::newRow("acentos e espaço") << AddParamStr(QStringLiteral("São Paulo?")) << "S%C3%A3o%20Paulo%3F";
    // An empty value still takes its place: the path ends in "/1//2", so the last parameter
    // remains the third.
    QTest::newRow("vazio") << AddParamStr(QString()) << "";
    // A variant goes as its own type would.
    QTest::newRow("variante inteira") << AddParamVar(QVariant(-7)) << "-7";
    QTest::newRow("variante real") << AddParamVar(QVariant(12.5)) << "12.5";
    QTest::newRow("variante data") << AddParamVar(QVariant(QDate(2024, 5, 17))) << "2024-05-17";
    QTest::newRow("variante texto") << AddParamVar(QVariant(QStringLiteral("A/B"))) << "A%2FB";
}

void TstMetodosRest::segmentosGet()
{
    QFETCH(TParam, parametro);
    QFETCH(QString, segmento);
    m_servidor->responder("[true]");
    // The known values 1 and 2 on either side show that the tested one neither swallows nor shifts
    // its neighbours. For "A/B" the whole path is /orvik/rest/TServerMethods/Eco/1/A%2FB/2.
    TMetodosRest::ExecRest(QStringLiteral("TServerMethods/Eco"), {AddParamInt(1), parametro, AddParamInt(2)});
    const auto r = m_servidor->ultima();
    QCOMPARE(r.metodo, QStringLiteral("GET"));
    QCOMPARE(r.alvo, QStringLiteral("/orvik/rest/TServerMethods/Eco/1/") + segmento + QStringLiteral("/2"));
}

void TstMetodosRest::semParametros()
{
    m_servidor->responder("[1]");
    TMetodosRest::RestToInt(QStringLiteral("TdmServerFrota\\Metodo"));
    // The class-and-method text goes verbatim, backslash included.
    QCOMPARE(m_servidor->ultima().alvo, QStringLiteral("/orvik/rest/TdmServerFrota\\Metodo"));
    // The third argument selects POST. The parameters then travel in the body, so the path ends at
    // the method name, and an empty list is still written out.
    TMetodosRest::RestToInt(QStringLiteral("TServerMethods/Metodo"), {}, true);
    QCOMPARE(m_servidor->ultima().alvo, QStringLiteral("/orvik/rest/TServerMethods/Metodo"));
    QCOMPARE(m_servidor->ultima().corpo, QByteArray(R"({"_parameters":[]})"));
}

void TstMetodosRest::corpoPost()
{
    m_servidor->responder("[true]");
    // The parameters cover the ways a value can enter the JSON array; the checks below follow the
    // same order.
    TMetodosRest::RestToBln(QStringLiteral("TServerMethods/Eco"),
                            {AddParamInt(5), AddParamStr(QStringLiteral("ABC")), AddParamDt(QDate(2024, 5, 17)),
                             TParam(QString(), ftFloat, QStringLiteral("1234,5")), AddParamStr(QStringLiteral("[1,2,3]")),
                             AddParamStr(QString()), AddParamJSon(QJsonObject{{"a", 1}}), AddParamBln(true),
                             AddParamStr(QStringLiteral("{não é json"))},
                            true);
    const auto r = m_servidor->ultima();
    QCOMPARE(r.metodo, QStringLiteral("POST"));
    const QJsonArray p = QJsonDocument::fromJson(r.corpo).object().value("_parameters").toArray();
    QCOMPARE(p.size(), 9);
    QCOMPARE(p.at(0), QJsonValue(5));
    QCOMPARE(p.at(1), QJsonValue("ABC"));
    QCOMPARE(p.at(2), QJsonValue("2024-05-17"));
    // A float given as text with a comma arrives as a JSON number, not as a string.
    QCOMPARE(p.at(3), QJsonValue(1234.5));
    // Text that parses as a JSON array is embedded as that array, not quoted.
    QCOMPARE(p.at(4), QJsonValue(QJsonArray{1, 2, 3}));
    QCOMPARE(p.at(5), QJsonValue(""));
    QCOMPARE(p.at(6), QJsonValue(QJsonObject{{"a", 1}}));
    // A boolean travels as the string "True", not as the JSON literal.
    QCOMPARE(p.at(7), QJsonValue("True"));
    // It opens like an object but does not parse, so it stays an ordinary string.
    QCOMPARE(p.at(8), QJsonValue("{não é json"));

    // A JSON dataset keeps its fields in the order written: its rows are
    // read by that order, which Qt's sorted objects would lose.
    const QString conjunto = QStringLiteral(R"([{"NPARCELA":[0,0],"CHAVE":[0,0]},[[1,10]]])");
    TMetodosRest::RestToBln(QStringLiteral("TServerMethods/Eco"), {AddParamInt(7), AddParamStr(conjunto)}, true);
    // Compared as raw bytes, because parsing the body with Qt would sort the fields and hide a
    // change of order.
    QCOMPARE(m_servidor->ultima().corpo, QByteArray(R"({"_parameters":[7,)") + conjunto.toUtf8() + "]}");

    // Only the first parameters when a POST asks for fewer.
    TMetodosRest::RestToBln(QStringLiteral("TServerMethods/Eco"), {AddParamInt(1), AddParamInt(2)}, true, 1);
    QCOMPARE(m_servidor->ultima().corpo, QByteArray(R"({"_parameters":[1]})"));
}

void TstMetodosRest::credenciaisDaSessao()
{
    m_servidor->responder("[1]");
    TMetodosRest::RestToInt(QStringLiteral("TServerMethods/GetIdUsuarioAutenticado"));
    // Basic authentication is the user and password set in init, joined by a colon and encoded in
    // base64.
    QCOMPARE(m_servidor->ultima().autorizacao, QStringLiteral("Basic ") + QString::fromLatin1(QByteArray("Master:segredo").toBase64()));
}

// One answer per row with what each converter must make of it. A negative inteiro or real is a
// marker, not an expected value: the test skips that converter for the row.
void TstMetodosRest::conversores_data()
{
    QTest::addColumn<QByteArray>("resposta");
    QTest::addColumn<int>("inteiro");
    QTest::addColumn<bool>("logico");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("real");
    // An empty string counts as zero and false instead of failing to convert.
    QTest::newRow("texto vazio") << QByteArray(R"([""])") << 0 << false << "" << 0.0;
    QTest::newRow("texto 15") << QByteArray(R"(["15"])") << 15 << true << "15" << 15.0;
    QTest::newRow("número 15") << QByteArray("[15]") << 15 << true << "15" << 15.0;
    QTest::newRow("zero") << QByteArray("[0]") << 0 << false << "0" << 0.0;
    // Only the first element is read; the 9 after it must have no effect.
    QTest::newRow("literal true") << QByteArray("[true, 9]") << -1 << true << "true" << -1.0;
    // Case does not matter for the boolean, while the text converter returns the letters as they
    // came.
    QTest::newRow("texto TRUE") << QByteArray(R"(["TRUE"])") << -1 << true << "TRUE" << -1.0;
    // "S" is not taken as true, and it raises nothing as a boolean.
    QTest::newRow("texto S") << QByteArray(R"(["S"])") << -1 << false << "S" << -1.0;
    QTest::newRow("real") << QByteArray("[2.5]") << -1 << true << "2.5" << 2.5;
}

void TstMetodosRest::conversores()
{
    QFETCH(QByteArray, resposta);
    QFETCH(int, inteiro);
    QFETCH(bool, logico);
    QFETCH(QString, texto);
    QFETCH(double, real);
    m_servidor->responder(resposta);
    const QString metodo = QStringLiteral("TServerMethods/Valor");
    QCOMPARE(TMetodosRest::RestToBln(metodo), logico);
    QCOMPARE(TMetodosRest::RestToStr(metodo), texto);
    // Each converter makes its own request, and the server repeats the scripted answer until told
    // otherwise.
    if (inteiro >= 0)
        QCOMPARE(TMetodosRest::RestToInt(metodo), inteiro);
    if (real >= 0)
        QCOMPARE(TMetodosRest::RestToExt(metodo), real);
}

void TstMetodosRest::dataHora()
{
    m_servidor->responder(R"(["2024-05-17 08:05:09"])");
    const QDateTime dh = TMetodosRest::RestToDtH(QStringLiteral("TServerMethods/DataHoraServidor"));
    QCOMPARE(dh, QDateTime(QDate(2024, 5, 17), QTime(8, 5, 9, 0)));
    // The same answer read as a date drops the time of day.
    QCOMPARE(TMetodosRest::RestToDat(QStringLiteral("TServerMethods/DataHoraServidor")), QDate(2024, 5, 17));
}

// An empty body, one that is not JSON and one that is an object instead of an array all give each
// converter's neutral value, without an exception.
void TstMetodosRest::semResposta()
{
    const QString metodo = QStringLiteral("TServerMethods/Valor");
    for (const QByteArray &corpo : {QByteArray(), QByteArray("<html>oops</html>"), QByteArray(R"({"a":1})")}) {
        m_servidor->responder(corpo);
        QCOMPARE(TMetodosRest::RestToInt(metodo), 0);
        QCOMPARE(TMetodosRest::RestToBln(metodo), false);
        QCOMPARE(TMetodosRest::RestToStr(metodo), QString());
        QCOMPARE(TMetodosRest::RestToExt(metodo), 0.0);
        QVERIFY(TMetodosRest::RestToDtH(metodo).isNull());
        QVERIFY(TMetodosRest::RestToListaStr(metodo).isEmpty());
        QVERIFY(TMetodosRest::RestToJSON(metodo).isUndefined());
    }
}

// Unlike an unreadable body, a valid but empty array raises when a single value is wanted, because
// there is no first element. Read as a whole list, it is simply empty.
void TstMetodosRest::listaVaziaNoElementoZero()
{
    m_servidor->responder("[]");
    QVERIFY_THROWS_EXCEPTION(EListError, TMetodosRest::RestToInt(QStringLiteral("TServerMethods/Valor")));
    QVERIFY(TMetodosRest::RestToMatrizInt(QStringLiteral("TServerMethods/Valor")).isEmpty());
}

void TstMetodosRest::conversaoInvalida()
{
    // Text that is neither empty nor a number must raise, in contrast with the empty string, which
    // gives 0.
    m_servidor->responder(R"(["abc"])");
    QVERIFY_THROWS_EXCEPTION(EConvertError, TMetodosRest::RestToInt(QStringLiteral("TServerMethods/Valor")));
    QVERIFY_THROWS_EXCEPTION(EConvertError, TMetodosRest::RestToExt(QStringLiteral("TServerMethods/Valor")));
    // A date without its day is refused, not completed.
    m_servidor->responder(R"(["2024-05"])");
    QVERIFY_THROWS_EXCEPTION(EConvertError, TMetodosRest::RestToDat(QStringLiteral("TServerMethods/Valor")));
}

void TstMetodosRest::listas()
{
    // Numbers and numeric strings may be mixed: both converters accept either form.
    m_servidor->responder(R"([1, "2", 3])");
    QCOMPARE(TMetodosRest::RestToMatrizInt(QStringLiteral("TServerMethods/Chaves")), (TMatrizInteiro{1, 2, 3}));
    QCOMPARE(TMetodosRest::RestToListaStr(QStringLiteral("TServerMethods/Chaves")), (QStringList{"1", "2", "3"}));
}

void TstMetodosRest::conexaoRecusada()
{
    // A port that was just free: nothing listens there.
    const int soquete = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which asks the system to pick a free one; getsockname then tells which
    // it was.
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(::bind(soquete, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco), 0);
    socklen_t tamanho = sizeof endereco;
    ::getsockname(soquete, reinterpret_cast<sockaddr *>(&endereco), &tamanho);
    // The port comes in network byte order and has to be converted before it is written as text.
    const int porta = ntohs(endereco.sin_port);
    ::close(soquete);
    ClienteHTTPCompartilhado().Port = QString::number(porta);
    // Caught by hand because the exception's class name and message are checked too, beyond its
    // type.
    try {
        TMetodosRest::RestToInt(QStringLiteral("TServerMethods/GetIdUsuarioAutenticado"));
        QFAIL("a refused connection must raise");
    } catch (const EIdSocketError &e) {
        QCOMPARE(e.ClassName(), QStringLiteral("EIdSocketError"));
        QVERIFY(!e.Message().isEmpty());
    }
}

void TstMetodosRest::statusDeErro()
{
    m_servidor->responder("Usuário sem acesso", 403);
    try {
        TMetodosRest::RestToInt(QStringLiteral("TServerMethods/GetIdUsuarioAutenticado"));
        QFAIL("an HTTP error status must raise");
    } catch (const EIdHTTPProtocolException &e) {
        QCOMPARE(e.ErrorCode(), 403);
        // The body of the error answer must come through whole as the exception's message, without
        // the "HTTP/1.1 403" prefix.
        QCOMPARE(e.ErrorMessage(), QStringLiteral("Usuário sem acesso"));
    }
}

void TstMetodosRest::servidorQueNaoResponde()
{
    ClienteHTTPCompartilhado().ReadTimeout = 1000;
    // The answer is held back for 4 s. With a ReadTimeout of 1000, THTTPCliente sets a stall limit
    // of 1 s and a total limit of 10 s, so only the stall limit can end the call within the 3.5 s
    // checked below.
    m_servidor->responder("[1]", 200, 4000);
    QElapsedTimer relogio;
    relogio.start();
    QVERIFY_THROWS_EXCEPTION(EIdSocketError, TMetodosRest::RestToInt(QStringLiteral("TServerMethods/Lento")));
    QVERIFY(relogio.elapsed() < 3500);
}

void TstMetodosRest::conjuntosDeDados()
{
    // Field order is the text's, not Qt's sorted member order.
    m_servidor->responder(R"([{"TNOME":[1,20],"CHAVE":[0,0]},[["Ana",1],["Bia",2]]])");
    // Rows hold values by position, so "Ana" belongs to TNOME only while the written order is
    // kept; sorted fields would put it under CHAVE.
    const auto ds = TMetodosRest::RestToCds(QStringLiteral("TdmServerTeste/Lista"), {AddParamInt(7)});
    QVERIFY(ds);
    QCOMPARE(m_servidor->ultima().alvo, QStringLiteral("/orvik/rest/TdmServerTeste/Lista/7"));
    QCOMPARE(ds->FieldNames(), (QStringList{"TNOME", "CHAVE"}));
    QCOMPARE(ds->RecordCount(), 2);
    // Read without any positioning call: a filled dataset starts at its first row.
    QCOMPARE(ds->GetStr(QStringLiteral("TNOME")), QStringLiteral("Ana"));
    // A method name of nothing but spaces gives a null dataset.
    QVERIFY(!TMetodosRest::RestToCds(QStringLiteral("  ")));

    // Each element is a complete dataset with its own fields. Z before A would be swapped by
    // sorting, and the second one has fields but no rows.
    m_servidor->responder(R"([[{"Z":[0,0],"A":[1,5]},[[9,"x"]]],[{"CHAVE":[0,0]},[]]])");
    const auto lista = TMetodosRest::RestToListaCds(QStringLiteral("TdmServerTeste/Listas"));
    QCOMPARE(lista.size(), size_t(2));
    QCOMPARE(lista[0]->FieldNames(), (QStringList{"Z", "A"}));
    QCOMPARE(lista[0]->GetInt(QStringLiteral("Z")), 9);
    QVERIFY(lista[1]->IsEmpty());
    QCOMPARE(TMetodosRest::RestToListaDadosCds(QStringLiteral("TdmServerTeste/Listas")).size(), 2);
}

// Runs without a GUI application. The moc file is included below because the Q_OBJECT class is
// declared in this source, not in a header.
QTEST_GUILESS_MAIN(TstMetodosRest)
#include "tst_metodosrest.moc"
