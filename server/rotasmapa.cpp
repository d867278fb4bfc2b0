/*
 * Answers a driving-directions request in XML without consulting any road network. The texts of
 * the request are resolved to places against the given list, the stops are grouped into legs, and
 * each permitted alternative becomes a route over those same legs. Lengths are great-circle
 * distances stretched by the alternative's factor, and times follow from its speed. Nothing is
 * random or kept between calls apart from constant tables, so the same request, places and toll
 * answers give the same document.
 */
#include "rotasmapa.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <array>
#include <cmath>
#include <numbers>

namespace RotasMapa {

namespace {

constexpr double raioTerra = 6371000.0;

// `fator` stretches the great-circle distance to resemble a road's length. `rodovia` and `pedagio`
// are what a request can ask to avoid.
struct Alternativa
{
    const char *resumo;
    double fator;
    double velocidadeKmh;
    bool rodovia;
    bool pedagio;
};

// The highway with tolls first, as the quickest; the local streets always
// stay, so avoiding never leaves a request without a route.
constexpr std::array<Alternativa, 3> alternativas{{
    {"Pela rodovia", 1.15, 90, true, true},
    {"Pela estrada", 1.25, 70, true, false},
    {"Pelas vias locais", 1.35, 45, false, false},
}};

double radianos(double graus)
{
    return graus * std::numbers::pi / 180.0;
}

// A stable number of the text (not qHash, which is seeded per process).
quint64 impressao(const QString &texto)
{
    // The first eight bytes of the digest, the most significant first, make the number, so it does
    // not depend on the machine's byte order.
    const QByteArray h = QCryptographicHash::hash(texto.toUtf8(), QCryptographicHash::Sha256);
    quint64 n = 0;
    for (int i = 0; i < 8; ++i)
        n = (n << 8) | quint8(h[i]);
    return n;
}

// The point reached by travelling `metros` along a great circle from `p`, starting at a bearing
// counted clockwise from north: 0 is north and 90 is east.
Ponto deslocado(const Ponto &p, double rumoGraus, double metros)
{
    const double d = metros / raioTerra;
    const double rumo = radianos(rumoGraus);
    const double lat = radianos(p.latitude);
    const double lng = radianos(p.longitude);
    const double lat2 = std::asin(std::sin(lat) * std::cos(d) + std::cos(lat) * std::sin(d) * std::cos(rumo));
    const double lng2 =
        lng + std::atan2(std::sin(rumo) * std::sin(d) * std::cos(lat), std::cos(d) - std::sin(lat) * std::sin(lat2));
    return {lat2 * 180.0 / std::numbers::pi, lng2 * 180.0 / std::numbers::pi};
}

// `normalizado` must already have gone through normalizar; only the list's names are normalized
// here. The pointer aims into `lugares`, so it is good only while that list stays alive and
// unchanged. Of equal names the first is taken.
const Lugar *porNome(const QString &normalizado, const QList<Lugar> &lugares)
{
    for (const Lugar &l : lugares) {
        if (normalizar(l.nome) == normalizado)
            return &l;
    }
    return nullptr;
}

// A resolved point of the request, in travel order. `via` marks one that the route passes without
// stopping.
struct Parada
{
    Lugar lugar;
    bool via = false;
};

// One leg between two real stops, with the points it bends through in travel order.
struct Trecho
{
    Lugar inicio;
    Lugar fim;
    QList<Ponto> vias;
};

QString numero(double v)
{
    // QString::number ignores the locale, so the decimal separator is a point, as a reader of
    // coordinates expects.
    return QString::number(v, 'f', 6);
}

void escreverPonto(QXmlStreamWriter &x, const char *nome, const Ponto &p)
{
    x.writeStartElement(QLatin1String(nome));
    x.writeTextElement(QStringLiteral("lat"), numero(p.latitude));
    x.writeTextElement(QStringLiteral("lng"), numero(p.longitude));
    x.writeEndElement();
}

// Whole metres below one kilometre, else kilometres with one decimal and a comma: 850 gives "850
// m" and 11500 gives "11,5 km".
QString textoDistancia(qint64 metros)
{
    if (metros < 1000)
        return QStringLiteral("%1 m").arg(metros);
    return QStringLiteral("%1 km").arg(QString::number(metros / 1000.0, 'f', 1).replace(u'.', u','));
}

QString textoDuracao(qint64 segundos)
{
    // Adding 30 rounds to the nearest minute: 89 s give 1 min and 90 s give 2 min. Rounding before
    // the split into hours keeps the minutes below 60, so 3599 s become "1 h 0 min".
    const qint64 minutos = (segundos + 30) / 60;
    if (minutos < 60)
        return QStringLiteral("%1 min").arg(minutos);
    return QStringLiteral("%1 h %2 min").arg(minutos / 60).arg(minutos % 60);
}

// Writes each measure twice: the exact number in seconds or metres, and a rounded text for people.
void escreverMedidas(QXmlStreamWriter &x, qint64 metros, qint64 segundos)
{
    x.writeStartElement(QStringLiteral("duration"));
    x.writeTextElement(QStringLiteral("value"), QString::number(segundos));
    x.writeTextElement(QStringLiteral("text"), textoDuracao(segundos));
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("distance"));
    x.writeTextElement(QStringLiteral("value"), QString::number(metros));
    x.writeTextElement(QStringLiteral("text"), textoDistancia(metros));
    x.writeEndElement();
}

void escreverPasso(QXmlStreamWriter &x, const QString &instrucao, const Ponto &de, const Ponto &ate, qint64 metros,
                   qint64 segundos)
{
    x.writeStartElement(QStringLiteral("step"));
    x.writeTextElement(QStringLiteral("travel_mode"), QStringLiteral("DRIVING"));
    escreverPonto(x, "start_location", de);
    escreverPonto(x, "end_location", ate);
    escreverMedidas(x, metros, segundos);
    x.writeTextElement(QStringLiteral("html_instructions"), instrucao);
    x.writeEndElement();
}

// Names the initial bearing from one point to the other as one of eight compass directions.
QString rumo(const Ponto &de, const Ponto &ate)
{
    static const char *const nomes[] = {"norte", "nordeste", "leste", "sudeste", "sul", "sudoeste", "oeste", "noroeste"};
    const double y = std::sin(radianos(ate.longitude - de.longitude)) * std::cos(radianos(ate.latitude));
    const double x = std::cos(radianos(de.latitude)) * std::sin(radianos(ate.latitude))
                     - std::sin(radianos(de.latitude)) * std::cos(radianos(ate.latitude))
                           * std::cos(radianos(ate.longitude - de.longitude));
    // atan2 gives -180 to 180 degrees; adding 360 and taking the remainder brings that to 0 up to
    // 360.
    const double graus = std::fmod(std::atan2(y, x) * 180.0 / std::numbers::pi + 360.0, 360.0);
    // Each name covers 45 degrees centred on its direction, hence the half sector added. A bearing
    // of 350 gives 372.5 / 45, cut to 8, and the remainder by 8 wraps it back to "norte".
    return QString::fromLatin1(nomes[int((graus + 22.5) / 45.0) % 8]);
}

void escreverTrecho(QXmlStreamWriter &x, const Trecho &t, const Alternativa &a,
                    const std::function<bool(const QString &)> &pedagio)
{
    // The length is summed through the via points, so a detour makes the leg longer.
    QList<Ponto> caminho{t.inicio.ponto};
    caminho += t.vias;
    caminho.append(t.fim.ponto);
    double metrosReais = 0;
    for (qsizetype i = 1; i < caminho.size(); ++i)
        metrosReais += distanciaMetros(caminho[i - 1], caminho[i]);
    // For 10 km measured on the highway alternative: 10000 × 1.15 is 11500 m, and at 90 km/h,
    // which is 25 m/s, that takes 460 s.
    const qint64 metros = std::llround(metrosReais * a.fator);
    const qint64 segundos = std::llround(double(metros) / (a.velocidadeKmh / 3.6));

    x.writeStartElement(QStringLiteral("leg"));
    // This step carries the leg's entire length and time. The toll and arrival steps are written
    // with zeros, so the steps still add up to the leg.
    escreverPasso(x, QStringLiteral("Siga para %1 em direção a %2").arg(rumo(t.inicio.ponto, t.fim.ponto), t.fim.nome),
                  t.inicio.ponto, t.fim.ponto, metros, segundos);
    // A toll stands at the entrance of a city, so a leg that stays within one has none. Names are
    // compared normalized, so accents and letter case do not make two cities out of one.
    const bool entraEmOutraCidade = normalizar(t.inicio.cidade) != normalizar(t.fim.cidade);
    if (a.pedagio && entraEmOutraCidade && pedagio(t.fim.cidade))
        escreverPasso(x, QStringLiteral("Passe pelo pedágio na entrada de %1").arg(t.fim.cidade), t.fim.ponto,
                      t.fim.ponto, 0, 0);
    escreverPasso(x, QStringLiteral("Chegue a %1").arg(t.fim.nome), t.fim.ponto, t.fim.ponto, 0, 0);
    escreverMedidas(x, metros, segundos);
    escreverPonto(x, "start_location", t.inicio.ponto);
    escreverPonto(x, "end_location", t.fim.ponto);
    x.writeTextElement(QStringLiteral("start_address"), t.inicio.nome);
    x.writeTextElement(QStringLiteral("end_address"), t.fim.nome);
    for (const Ponto &v : t.vias)
        escreverPonto(x, "via_waypoints", v);
    x.writeEndElement();
}

// The answer for a request that cannot be routed: a status and no route.
QByteArray situacao(const QString &status)
{
    QByteArray xml;
    QXmlStreamWriter x(&xml);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("DirectionsResponse"));
    x.writeTextElement(QStringLiteral("status"), status);
    x.writeEndElement();
    x.writeEndDocument();
    return xml;
}

} // namespace

// Form D separates a letter from its accent, and dropping the marks leaves the plain letter.
// Blanks are trimmed and runs of them collapsed, so " São  Paulo" and "SAO PAULO" compare equal.
QString normalizar(const QString &texto)
{
    QString r;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            r.append(c);
    }
    return r.toUpper().simplified();
}

// The haversine formula on a sphere of radius raioTerra.
double distanciaMetros(const Ponto &a, const Ponto &b)
{
    const double dLat = radianos(b.latitude - a.latitude);
    const double dLng = radianos(b.longitude - a.longitude);
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2)
                     + std::cos(radianos(a.latitude)) * std::cos(radianos(b.latitude)) * std::sin(dLng / 2)
                           * std::sin(dLng / 2);
    // Rounding can push the root slightly above 1 for opposite points, where asin would give NaN.
    return 2 * raioTerra * std::asin(std::min(1.0, std::sqrt(h)));
}

std::optional<Lugar> localizar(const QString &texto, const QList<Lugar> &lugares)
{
    // The digit counts alone still admit values such as 95 or 200, which is why the range is
    // checked after the match.
    static const QRegularExpression coordenadas(
        QStringLiteral(R"(^\s*(-?\d{1,2}(?:\.\d+)?)\s*,\s*(-?\d{1,3}(?:\.\d+)?)\s*$)"));
    const QRegularExpressionMatch m = coordenadas.match(texto);
    if (m.hasMatch()) {
        const Ponto p{m.captured(1).toDouble(), m.captured(2).toDouble()};
        // A text that looks like coordinates but is out of range is given up here, without trying
        // it as a name.
        if (std::abs(p.latitude) > 90 || std::abs(p.longitude) > 180)
            return std::nullopt;
        // The city of a bare point is the nearest place's.
        const Lugar *perto = nullptr;
        for (const Lugar &l : lugares) {
            if (!perto || distanciaMetros(p, l.ponto) < distanciaMetros(p, perto->ponto))
                perto = &l;
        }
        // With no places at all the point is still accepted, with an empty city.
        return Lugar{texto.simplified(), perto ? perto->cidade : QString(), p};
    }
    const QString todo = normalizar(texto);
    if (todo.isEmpty())
        return std::nullopt;
    // The whole text goes first, so a place whose own name has a comma or a hyphen is found before
    // the text is cut at them.
    if (const Lugar *l = porNome(todo, lugares))
        return *l;
    // An address is matched by its pieces, from left to right, and the first one that names a
    // place settles the city.
    for (const QString &pedaco : QString(texto).replace(u'-', u',').split(u',', Qt::SkipEmptyParts)) {
        const Lugar *l = porNome(normalizar(pedaco), lugares);
        if (!l)
            continue;
        // The address gets a made-up but repeatable spot around the place found. The remainder
        // picks a bearing in tenths of a degree and the quotient a distance from 500 to 5000 m: n
        // = 7325 gives 12.5 degrees and 502 m. Hashing the normalized text sends spellings that
        // differ in case or accents to the same spot.
        const quint64 n = impressao(todo);
        const double graus = double(n % 3600) / 10.0;
        const double metros = 500.0 + double((n / 3600) % 4501);
        return Lugar{texto.simplified(), l->cidade, deslocado(l->ponto, graus, metros)};
    }
    return std::nullopt;
}

QByteArray responder(const Pedido &pedido, const QList<Lugar> &lugares,
                     const std::function<bool(const QString &cidade)> &pedagio)
{
    if (pedido.origem.trimmed().isEmpty() || pedido.destino.trimmed().isEmpty())
        return situacao(QStringLiteral("INVALID_REQUEST"));
    QList<Parada> paradas;
    // Appends the place only when it is found, and tells the caller whether it was; the first
    // failure ends the request.
    const auto acrescentar = [&](const QString &texto, bool via) {
        const auto l = localizar(texto, lugares);
        if (l)
            paradas.append({*l, via});
        return l.has_value();
    };
    if (!acrescentar(pedido.origem, false))
        return situacao(QStringLiteral("NOT_FOUND"));
    for (const QString &p : pedido.paradas) {
        const bool via = p.startsWith(u"via:");
        // The prefix is four characters long and must be removed before the lookup, or it would
        // become part of the name.
        if (!acrescentar(via ? p.mid(4) : p, via))
            return situacao(QStringLiteral("NOT_FOUND"));
    }
    if (!acrescentar(pedido.destino, false))
        return situacao(QStringLiteral("NOT_FOUND"));

    // Via points bend the leg they fall in and never end one.
    QList<Trecho> trechos;
    // Origin, via B, C and destination make two legs: origin to C bending through B, then C to
    // destination. The destination is added with `via` false, so the last leg is always closed and
    // no via point is left pending.
    Trecho atual{paradas.first().lugar, {}, {}};
    for (qsizetype i = 1; i < paradas.size(); ++i) {
        if (paradas[i].via) {
            atual.vias.append(paradas[i].lugar.ponto);
            continue;
        }
        atual.fim = paradas[i].lugar;
        trechos.append(atual);
        // The stop that ends one leg starts the next.
        atual = Trecho{paradas[i].lugar, {}, {}};
    }

    QByteArray xml;
    QXmlStreamWriter x(&xml);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("DirectionsResponse"));
    x.writeTextElement(QStringLiteral("status"), QStringLiteral("OK"));
    for (const Alternativa &a : alternativas) {
        // Avoiding tolls drops the first alternative; avoiding highways drops the first two.
        if ((a.rodovia && pedido.evitarRodovias) || (a.pedagio && pedido.evitarPedagios))
            continue;
        x.writeStartElement(QStringLiteral("route"));
        x.writeTextElement(QStringLiteral("summary"), QString::fromUtf8(a.resumo));
        for (const Trecho &t : trechos)
            escreverTrecho(x, t, a, pedagio);
        x.writeTextElement(QStringLiteral("copyrights"), QStringLiteral("Mapa de demonstração Orvik"));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    return xml;
}

} // namespace RotasMapa
