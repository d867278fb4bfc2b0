/*
 * Builds route answers straight from RotasMapa on a three-town gazetteer, then asks a demo server
 * for the same kind of answer over HTTP. In the direct tests the XML bytes mostly pass through
 * ler, which flattens them into Resposta, and the tests compare its summaries, metres and
 * instructions. The server tests share m_servidor, started by initTestCase, which also inserts the
 * users "mapa" and "rotas" that the suggestion, route and rights tests sign in with. The main
 * function runs the whole class twice, first on SQLite and then on PostgreSQL.
 */
#include "clientehttp.h"
#include "protocoloteste.h"
#include "rotasmapa.h"
#include "servidorteste.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Written as the access key of the users made in initTestCase and used again by cliente to sign
// them in, so both sides must keep using this one constant.
const QString senhaComum = QStringLiteral("Comum#123");

// Campinas and two towns around it; Vinhedo charges a toll.
const QList<RotasMapa::Lugar> lugares{
    {QStringLiteral("Campinas"), QStringLiteral("Campinas"), {-22.90556, -47.06083}},
    {QStringLiteral("Valinhos"), QStringLiteral("Valinhos"), {-22.97056, -46.99583}},
    {QStringLiteral("Vinhedo"), QStringLiteral("Vinhedo"), {-23.02972, -46.975}},
};

// The toll rule handed to RotasMapa::responder. The comparison is exact, so it answers only for
// the city as the gazetteer above spells it, not for the text typed in a request.
bool pedagioEmVinhedo(const QString &cidade)
{
    return cidade == u"Vinhedo";
}

// What a test reads of an answer: per route its summary, then per leg its
// metres, seconds and instructions.
struct Rota
{
    // metros and segundos hold one entry per leg, in the order of the answer. instrucoes runs
    // through all legs without a mark between them, and vias is a total for the route, so neither
    // can be traced back to a leg.
    QString resumo;
    QList<qint64> metros;
    QList<qint64> segundos;
    QStringList instrucoes;
    int vias = 0;
};

// An empty status means that no status element was read, as happens with an empty body.
struct Resposta
{
    QString status;
    QList<Rota> rotas;
};

// Expects the reader on the start of a distance or duration element and leaves it on that
// element's end, so the caller's loop goes on with the next sibling. For example, a distance
// holding a value of 1200 and a text gives 1200; without a value child the result is 0.
qint64 valorFilho(QXmlStreamReader &x)
{
    qint64 v = 0;
    while (x.readNextStartElement()) {
        if (x.name() == u"value")
            v = x.readElementText().toLongLong();
        else
            x.skipCurrentElement();
    }
    return v;
}

// Walks the answer with nested loops, one per level: root, route, leg, step. readNextStartElement
// returns false at the end of the current element, so each branch must consume its element whole,
// by reading its text, skipping it or looping to its end. A branch that did not would make the
// loops lose their level. The root's name and the reader's error state are not looked at, so
// broken XML gives whatever was read up to the break.
Resposta ler(const QByteArray &xml)
{
    Resposta r;
    QXmlStreamReader x(xml);
    x.readNextStartElement();
    while (x.readNextStartElement()) {
        if (x.name() == u"status") {
            r.status = x.readElementText();
            continue;
        }
        if (x.name() != u"route") {
            x.skipCurrentElement();
            continue;
        }
        Rota rota;
        while (x.readNextStartElement()) {
            if (x.name() == u"summary") {
                rota.resumo = x.readElementText();
            } else if (x.name() == u"leg") {
                // Only distances and durations that are direct children of the leg are taken.
                // Those inside a step are skipped by the step's own loop, otherwise metros would
                // mix step lengths with leg totals.
                while (x.readNextStartElement()) {
                    if (x.name() == u"distance") {
                        rota.metros.append(valorFilho(x));
                    } else if (x.name() == u"duration") {
                        rota.segundos.append(valorFilho(x));
                    } else if (x.name() == u"step") {
                        while (x.readNextStartElement()) {
                            if (x.name() == u"html_instructions")
                                rota.instrucoes.append(x.readElementText());
                            else
                                x.skipCurrentElement();
                        }
                    } else {
                        // The comparison adds 1 for a via_waypoints element and 0 for any other;
                        // either way the content is skipped, so via points are counted but their
                        // position is not read.
                        rota.vias += x.name() == u"via_waypoints";
                        x.skipCurrentElement();
                    }
                }
            } else {
                x.skipCurrentElement();
            }
        }
        r.rotas.append(rota);
    }
    return r;
}

// The two flags name what the route must avoid, so the defaults leave every alternative open. A
// stop that starts with "via:" and carries coordinates is a via point, any other is a place to
// find in the gazetteer.
QByteArray responder(const QString &origem, const QString &destino, const QStringList &paradas = {},
                     bool rodovias = false, bool pedagios = false)
{
    return RotasMapa::responder({origem, destino, paradas, rodovias, pedagios}, lugares, pedagioEmVinhedo);
}

} // namespace

// The stand-in's map service: the routing rule (deterministic, avoid flags,
// toll step, via points) on a small gazetteer, then over HTTP with the
// demo's gazetteer, the place suggestions and the modified routes of the
// fixed-value destinations, with their rights. The server part runs on
// SQLite and, when ORVIK_TEST_POSTGRES_URL is set, on PostgreSQL.
class TesteMapa final : public QObject
{
    Q_OBJECT

public:
    // An empty text selects SQLite, "-" makes initTestCase skip the pass, and anything else is
    // taken as the address of the PostgreSQL database.
    explicit TesteMapa(QString postgres) : m_postgres(std::move(postgres)) {}

private slots:
    void initTestCase();
    void cleanupTestCase();
    void regraDeterministica();
    void alternativas_data();
    void alternativas();
    void pedagioAoEntrarNaCidade();
    void pontosViaNaoDividemTrechos();
    void lugarDesconhecidoOuVizinho();
    void servicoSemCredenciais();
    void respostaDoServicoFixa();
    void sugestoes_data();
    void sugestoes();
    void rotaModificada();
    void direitos_data();
    void direitos();

private:
    ClienteHttp cliente(const QString &usuario);
    QByteArray direcoes(const QString &consulta);

    QString m_postgres;
    // Holds the SQLite file. It is declared before m_servidor so that it is destroyed after it,
    // and the directory outlives the server that uses the file.
    QTemporaryDir m_pasta;
    std::unique_ptr<ServidorTeste> m_servidor;
};

// The passwords of Master and demo come from the running server, so this works only after
// initTestCase has created it. Any other name is taken for a user made there with the common
// password.
ClienteHttp TesteMapa::cliente(const QString &usuario)
{
    const QString senha = usuario == u"Master" ? m_servidor->senha()
                          : usuario == u"demo" ? m_servidor->senhaDemo()
                                               : senhaComum;
    return ClienteHttp(m_servidor->host(), m_servidor->porta(), usuario, senha);
}

// The query is appended as it stands, so the caller must already have percent-encoded its values.
// A status other than 200 becomes an empty body, which ler turns into an empty status, and the
// comparison in the test then fails.
QByteArray TesteMapa::direcoes(const QString &consulta)
{
    ClienteHttp anonimo(m_servidor->host(), m_servidor->porta(), QString(), QString());
    const auto r = anonimo.get(QStringLiteral("/maps/api/directions/xml?") + consulta);
    return r.status == 200 ? r.corpo : QByteArray();
}

void TesteMapa::initTestCase()
{
    // A skip here skips the test functions of this pass too; cleanupTestCase still runs and finds
    // m_servidor empty.
    if (m_postgres == u"-")
        QSKIP("ORVIK_TEST_POSTGRES_URL não definida: a passagem em PostgreSQL fica para o CI.");
    ServidorTeste::Opcoes opcoes;
    opcoes.demo = true;
    opcoes.banco = m_postgres.isEmpty() ? m_pasta.filePath(QStringLiteral("mapa.sqlite")) : m_postgres;
    m_servidor = std::make_unique<ServidorTeste>(opcoes);
    QVERIFY2(m_servidor->iniciado(), qPrintable(m_servidor->erro()));
    ClienteHttp master = cliente(QStringLiteral("Master"));
    // "mapa" sees the map; "rotas" may also write the destinations' routes.
    const auto usuario = [&](const char *nome, const QList<ValorTipado> &permissoes) {
        // The group goes first because its key is needed by both rows that follow: the permissions
        // row, which joins that key to the flags given by the caller, and the user row, which ties
        // the user to the group. The lambda returns the user's key, and the checks below want it
        // above zero.
        const qint64 grupo = inserirRegistro(master, delta("TBD_GruposPermissoes", {texto("TDESCRICAO", QLatin1String(nome))}));
        inserirRegistro(master, delta("TBD_PermissoesFrota", QList<ValorTipado>{inteiro("NCHGRUPOPERMISSOES", grupo)} + permissoes));
        return inserirRegistro(master, delta("TBD_Usuario", {texto("TDESCRICAO", QLatin1String(nome)),
                                                             texto("TCHAVEACESSO", senhaComum), logico("LATIVO", true),
                                                             inteiro("NCHGRUPOPERMISSOES", grupo)}));
    };
    QVERIFY(usuario("mapa", {logico("LMAPA", true)}) > 0);
    QVERIFY(usuario("rotas", {logico("LMAPA", true), logico("LDESTINO_CADASTRAR_ALTERAR", true)}) > 0);
}

void TesteMapa::cleanupTestCase()
{
    // Ends the server while the temporary directory still exists, without waiting for the test
    // object's own destruction.
    m_servidor.reset();
}

// The same request always gets the same bytes; the order of the stops does
// matter.
void TesteMapa::regraDeterministica()
{
    const QByteArray a = responder(QStringLiteral("Rua A, 10, Campinas"), QStringLiteral("Valinhos"),
                                   {QStringLiteral("Vinhedo")});
    QCOMPARE(responder(QStringLiteral("Rua A, 10, Campinas"), QStringLiteral("Valinhos"), {QStringLiteral("Vinhedo")}), a);
    // The same three places, with the stop and the destination exchanged, must give another
    // answer.
    QVERIFY(responder(QStringLiteral("Rua A, 10, Campinas"), QStringLiteral("Vinhedo"), {QStringLiteral("Valinhos")}) != a);
}

// The expected lists are tails of one ordered list. Avoiding tolls drops the first entry, the
// highway; avoiding highways drops the first two, so adding the toll flag to it changes nothing.
void TesteMapa::alternativas_data()
{
    QTest::addColumn<bool>("rodovias");
    QTest::addColumn<bool>("pedagios");
    QTest::addColumn<QStringList>("resumos");
    const QStringList todas{QStringLiteral("Pela rodovia"), QStringLiteral("Pela estrada"),
                            QStringLiteral("Pelas vias locais")};
    QTest::newRow("sem restrição") << false << false << todas;
    QTest::newRow("evitar pedágios") << false << true << todas.mid(1);
    QTest::newRow("evitar rodovias") << true << false << todas.mid(2);
    QTest::newRow("evitar ambos") << true << true << todas.mid(2);
}

// Each alternative is the great-circle distance times its road factor, so
// the three are ordered and the local streets always remain.
void TesteMapa::alternativas()
{
    QFETCH(bool, rodovias);
    QFETCH(bool, pedagios);
    QFETCH(QStringList, resumos);
    const Resposta r = ler(responder(QStringLiteral("Campinas"), QStringLiteral("Valinhos"), {}, rodovias, pedagios));
    QCOMPARE(r.status, QStringLiteral("OK"));
    QStringList obtidos;
    for (const Rota &rota : r.rotas)
        obtidos.append(rota.resumo);
    QCOMPARE(obtidos, resumos);
    // Bare city names resolve to the gazetteer's own points, so the distance can be computed here
    // from the same two points. Campinas to Valinhos is about 9.8 km in a straight line, which
    // gives roughly 11.3 km by highway, 12.3 km by road and 13.3 km by local streets.
    const double reta = RotasMapa::distanciaMetros(lugares[0].ponto, lugares[1].ponto);
    const QHash<QString, double> fatores{{QStringLiteral("Pela rodovia"), 1.15},
                                         {QStringLiteral("Pela estrada"), 1.25}, {QStringLiteral("Pelas vias locais"), 1.35}};
    for (const Rota &rota : r.rotas) {
        // QCOMPARE leaves the function when it fails, so the indexes below are reached only with
        // exactly one leg.
        QCOMPARE(rota.metros.size(), 1);
        // The product is rounded once, to the nearest metre, and compared exactly; a service that
        // rounded the straight distance before applying the factor could differ by a metre.
        QCOMPARE(rota.metros[0], std::llround(reta * fatores.value(rota.resumo)));
        QVERIFY(rota.segundos[0] > 0);
    }
}

// Only the highway with tolls gets the step, once per leg that enters a
// city with a toll.
void TesteMapa::pedagioAoEntrarNaCidade()
{
    // The trip has four legs: Campinas to Valinhos, to Vinhedo, back to Valinhos and to Vinhedo
    // again. Two of them enter Vinhedo, hence two toll steps on the highway, while leaving the
    // city adds none.
    const Resposta r = ler(responder(QStringLiteral("Campinas"), QStringLiteral("Vinhedo"),
                                     {QStringLiteral("Valinhos"), QStringLiteral("Vinhedo"), QStringLiteral("Valinhos")}));
    QCOMPARE(r.rotas.size(), 3);
    // Counts the instructions that contain the word, over all legs of the route.
    const auto pedagios = [](const Rota &rota) {
        return rota.instrucoes.filter(QStringLiteral("pedágio")).size();
    };
    QCOMPARE(pedagios(r.rotas[0]), 2);
    QCOMPARE(r.rotas[0].instrucoes.filter(QStringLiteral("pedágio")).first(),
             QStringLiteral("Passe pelo pedágio na entrada de Vinhedo"));
    QCOMPARE(pedagios(r.rotas[1]), 0);
    QCOMPARE(pedagios(r.rotas[2]), 0);
}

// A via point lengthens its leg and is written in it; it never adds one.
void TesteMapa::pontosViaNaoDividemTrechos()
{
    const Resposta direto = ler(responder(QStringLiteral("Campinas"), QStringLiteral("Vinhedo"), {QStringLiteral("Valinhos")}));
    // The via point lies west of both towns, so passing through it is a true detour on the first
    // leg. The stop at Valinhos still splits the trip in two, and the second leg, which the via
    // point does not touch, must keep its exact length.
    const Resposta via = ler(responder(QStringLiteral("Campinas"), QStringLiteral("Vinhedo"),
                                       {QStringLiteral("via:-22.95,-47.10"), QStringLiteral("Valinhos")}));
    QCOMPARE(via.rotas.size(), direto.rotas.size());
    for (int i = 0; i < via.rotas.size(); ++i) {
        QCOMPARE(via.rotas[i].metros.size(), 2);
        QCOMPARE(via.rotas[i].vias, 1);
        QVERIFY(via.rotas[i].metros[0] > direto.rotas[i].metros[0]);
        QCOMPARE(via.rotas[i].metros[1], direto.rotas[i].metros[1]);
    }
}

// A street of a known city lies at a stable point within 5 km of it; a
// place without a known piece is not found.
void TesteMapa::lugarDesconhecidoOuVizinho()
{
    const auto rua = RotasMapa::localizar(QStringLiteral("Rua das Palmeiras, 55 - Valinhos - SP"), lugares);
    QVERIFY(rua.has_value());
    QCOMPARE(rua->cidade, QStringLiteral("Valinhos"));
    const double metros = RotasMapa::distanciaMetros(rua->ponto, lugares[1].ponto);
    // The lower bound matters as well: a street must not fall on the city's own point. The range
    // is 500 to 5000 metres with one metre of slack at each end.
    QVERIFY2(metros >= 499 && metros <= 5001, qPrintable(QString::number(metros)));
    const auto outra = RotasMapa::localizar(QStringLiteral("Rua das Acácias, 55 - Valinhos - SP"), lugares);
    // Only the street's name differs between the two addresses, so the point must depend on the
    // text before the city and not on the city alone.
    QVERIFY(RotasMapa::distanciaMetros(outra->ponto, rua->ponto) > 1);
    // Lower case and a misplaced accent must still find the city.
    QVERIFY(RotasMapa::localizar(QStringLiteral("vinhédo"), lugares).has_value());
    QVERIFY(!RotasMapa::localizar(QStringLiteral("Rua Sem Nome, Atlântida"), lugares).has_value());
    QCOMPARE(ler(responder(QStringLiteral("Campinas"), QStringLiteral("Atlântida"))).status, QStringLiteral("NOT_FOUND"));
    // An empty origin is a malformed request, told apart from a place that is named but not found.
    QCOMPARE(ler(responder(QString(), QStringLiteral("Valinhos"))).status, QStringLiteral("INVALID_REQUEST"));
}

// The service plays one outside the system: no credentials, and its
// gazetteer is out of the protocol's reach.
void TesteMapa::servicoSemCredenciais()
{
    const QByteArray xml = direcoes(QStringLiteral("origin=Campinas&destination=Valinhos"));
    QCOMPARE(ler(xml).status, QStringLiteral("OK"));
    ClienteHttp anonimo(m_servidor->host(), m_servidor->porta(), QString(), QString());
    // Only a GET of the XML form is open without credentials; another method or another format on
    // the same path is refused.
    QCOMPARE(anonimo.enviar(QStringLiteral("POST"), QStringLiteral("/maps/api/directions/xml"), {}).status, 403);
    QCOMPARE(anonimo.get(QStringLiteral("/maps/api/directions/json?origin=Campinas&destination=Valinhos")).status, 403);
    // Even Master is refused. Any status from 400 up passes, since the test asks for a refusal and
    // not for a particular one.
    QVERIFY(cliente(QStringLiteral("Master")).get(alvoGetDados(QStringLiteral("TBD_MapaLugares.SQLCadastro"), {})).status >= 400);
    QVERIFY(cliente(QStringLiteral("Master")).get(alvo("ObterChave", {QStringLiteral("TMAPA_LUGARES")})).status >= 400);
}

// The demo's answer from the company to the airport through a stop, as
// the client reads it, byte for byte.
void TesteMapa::respostaDoServicoFixa()
{
    // The three values go in through a single arg call, which replaces the markers in one pass.
    // Chained calls would search the text already filled in, where an encoded comma, "%2C", reads
    // as the marker %2. The stop and the via point share one waypoints value, and the bar between
    // them is encoded with it.
    const QString consulta =
        QStringLiteral("origin=%1&destination=%2&waypoints=%3&alternatives=true")
            .arg(QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Rua das Flores, 120, Campinas - SP"))),
                 QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Aeroporto de Viracopos, Campinas - SP"))),
                 QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Avenida Brasil, 900, Valinhos|via:-22.95,-47.08"))));
    QFile golden(QFINDTESTDATA("dados/rota-empresa-viracopos.xml"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // Both sides are decoded to text so that a failure prints something readable. The expected
    // file depends on the demo's gazetteer and on the routing rule, so a change to either needs a
    // new file.
    QCOMPARE(QString::fromUtf8(direcoes(consulta)), QString::fromUtf8(golden.readAll()));
}

// The rows cover matching without regard to accents or case, a match inside a name and the order
// of several answers. A text that matches nothing must still answer 200, with an empty array.
void TesteMapa::sugestoes_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("lugares");
    QTest::newRow("sem acento") << "sao paulo" << QStringList{QStringLiteral("São Paulo")};
    QTest::newRow("começo antes do meio")
        << "aeroporto" << QStringList{QStringLiteral("Aeroporto de Guarulhos, Guarulhos - SP"),
                                      QStringLiteral("Aeroporto de Viracopos, Campinas - SP")};
    QTest::newRow("no meio do nome") << "VIRACOPOS" << QStringList{QStringLiteral("Aeroporto de Viracopos, Campinas - SP")};
    QTest::newRow("nenhum") << "Atlântida" << QStringList{};
}

void TesteMapa::sugestoes()
{
    QFETCH(QString, texto);
    // This local list hides the gazetteer of the same name at the top of the file.
    QFETCH(QStringList, lugares);
    ClienteHttp mapa = cliente(QStringLiteral("mapa"));
    const auto r = mapa.get(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/AutoCompletarPesquisaLugar"), {texto}));
    QCOMPARE(r.status, 200);
    QStringList obtidos;
    for (const QJsonValue &v : r.array())
        obtidos.append(v.toString());
    QCOMPARE(obtidos, lugares);
    // Never more than ten, however many match.
    const auto todos = mapa.get(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/AutoCompletarPesquisaLugar"), {QStringLiteral("a")}));
    // An exact ten, so the demo's gazetteer must keep at least ten places that match "a"; with
    // fewer, this fails although the limit still holds.
    QCOMPARE(todos.array().size(), 10);
}

// A dragged route creates a destination or replaces a destination's route,
// and is read back by the map; text that is not a route is not stored.
void TesteMapa::rotaModificada()
{
    ClienteHttp rotas = cliente(QStringLiteral("rotas"));
    // The route is made by the same rule the service uses, so it is a complete answer with status
    // OK, which the server accepts for storing.
    const QString xml = QString::fromUtf8(responder(QStringLiteral("Campinas"), QStringLiteral("Valinhos"),
                                                    {QStringLiteral("via:-22.95,-47.02")}));
    const QJsonObject rota{{QStringLiteral("XML"), xml}};
    const auto inserida = rotas.post(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/InserirRotaModificada")),
                                     parametrosPost({QStringLiteral("Chácara"), QStringLiteral("Estrada da Rhodia, Campinas"), rota}));
    QCOMPARE(inserida.status, 200);
    const qint64 chave = inserida.resultado().toInteger();
    QVERIFY(chave > 0);
    // Reads the stored route back from the server at each call, so the checks below see what was
    // really kept and not what was sent.
    const auto lida = [&] {
        return valorCampo(lerConsulta(rotas, QStringLiteral("TBD_DestinosValorFixo.GetXMLDestinoFixo"),
                                      {inteiro("CHAVE_DESTINO", chave)}),
                          0, QStringLiteral("XML"))
            .toString();
    };
    QCOMPARE(lida(), xml);
    const ConjuntoDados destino = lerConsulta(rotas, QStringLiteral("TBD_DestinosValorFixo.SQLCadastro"), {inteiro("CHAVE", chave)});
    QCOMPARE(valorCampo(destino, 0, QStringLiteral("TDESCRICAO")).toString(), QStringLiteral("Chácara"));
    QCOMPARE(valorCampo(destino, 0, QStringLiteral("TENDERECO_MAPA")).toString(), QStringLiteral("Estrada da Rhodia, Campinas"));
    // The request carries only a name, an address and the route; the value type is filled in on
    // the server's side.
    QCOMPARE(valorCampo(destino, 0, QStringLiteral("NTIPO_VALOR")).toInt(), 3);

    const QString outra = QString::fromUtf8(responder(QStringLiteral("Campinas"), QStringLiteral("Vinhedo")));
    const auto alterar = [&](const QString &texto) {
        return rotas.post(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/AlterarRotaModificada")),
                          parametrosPost({chave, QJsonObject{{QStringLiteral("XML"), texto}}}));
    };
    QCOMPARE(alterar(outra).resultado().toBool(), true);
    QCOMPARE(lida(), outra);
    // Four ways of not being a route: no text, another root element, XML cut off after a good
    // status, and a complete answer whose status is not OK. Each must answer false, and the read
    // after the loop shows that the earlier route survived them all.
    for (const QString &invalido : {QString(), QStringLiteral("<rota/>"), QStringLiteral("<DirectionsResponse><status>OK"),
                                    QStringLiteral("<DirectionsResponse><status>NOT_FOUND</status></DirectionsResponse>")})
        QCOMPARE(alterar(invalido).resultado().toBool(), false);
    QCOMPARE(lida(), outra);
    // The route sent is the valid one from above, so the blank name alone causes the refusal,
    // reported as key 0 where a success gives a positive key.
    const auto semNome = rotas.post(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/InserirRotaModificada")),
                                    parametrosPost({QStringLiteral("  "), QStringLiteral("Campinas"), rota}));
    QCOMPARE(semNome.resultado().toInteger(), 0);
}

// The column sugere stands for the two reads, suggestions and a stored route, and grava for the
// two writes, changing and inserting one. The demo user has neither right; the other two have what
// initTestCase gave them.
void TesteMapa::direitos_data()
{
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<bool>("sugere");
    QTest::addColumn<bool>("grava");
    QTest::newRow("sem o mapa") << "demo" << false << false;
    QTest::newRow("só o mapa") << "mapa" << true << false;
    QTest::newRow("mapa e destinos") << "rotas" << true << true;
}

void TesteMapa::direitos()
{
    QFETCH(QString, usuario);
    QFETCH(bool, sugere);
    QFETCH(bool, grava);
    ClienteHttp c = cliente(usuario);
    QCOMPARE(c.get(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/AutoCompletarPesquisaLugar"), {QStringLiteral("camp")})).status,
             sugere ? 200 : 403);
    QCOMPARE(c.get(alvoGetDados(QStringLiteral("TBD_DestinosValorFixo.GetXMLDestinoFixo"), {inteiro("CHAVE_DESTINO", 1)})).status,
             sugere ? 200 : 403);
    // A valid route and a name that is not blank are sent, so that a refusal comes from the rights
    // and not from the content. For "rotas" the insert is a real write and leaves a destination
    // named "X" in the database.
    const QJsonObject rota{{QStringLiteral("XML"), QString::fromUtf8(responder(QStringLiteral("Campinas"), QStringLiteral("Valinhos")))}};
    QCOMPARE(c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/AlterarRotaModificada")), parametrosPost({1, rota})).status,
             grava ? 200 : 403);
    QCOMPARE(c.post(ClienteHttp::alvo(QStringLiteral("TdmServerFrota/InserirRotaModificada")),
                    parametrosPost({QStringLiteral("X"), QStringLiteral("Campinas"), rota}))
                 .status,
             grava ? 200 : 403);
}

// The exit code is the sum of the failures of both passes, and a skipped pass adds none.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    int falhas = 0;
    {
        // The braces in QString{} matter: with parentheses the line would declare a function
        // instead of an object. The enclosing block destroys this object, with its directory,
        // before the PostgreSQL pass begins.
        TesteMapa sqlite(QString{});
        falhas += QTest::qExec(&sqlite, argc, argv);
    }
    const QString url = qEnvironmentVariable("ORVIK_TEST_POSTGRES_URL");
    // Without an address the second pass still runs, so that its absence shows in the report as a
    // skip instead of passing unnoticed.
    TesteMapa postgres(url.isEmpty() ? QStringLiteral("-") : url);
    falhas += QTest::qExec(&postgres, argc, argv);
    return falhas;
}

#include "tst_mapa.moc"
