/*
 * Pulls routes, legs and points out of a directions answer with a forward-only XML reader. Each
 * helper is called on a start element and must consume it up to its end tag, or the caller's loop
 * would lose its place; that is why unknown elements are skipped explicitly. XmlDaRota instead
 * copies tokens one by one, to keep the chosen route's content complete.
 */
#include "leitordirecoes.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace LeitorDirecoes {

namespace {

// The "lat" and "lng" children of the current element, which is read to
// its end.
std::optional<CoordenadaMapa> lerCoordenada(QXmlStreamReader &x)
{
    QString lat;
    QString lng;
    while (x.readNextStartElement()) {
        if (x.name() == u"lat")
            lat = x.readElementText(QXmlStreamReader::SkipChildElements);
        else if (x.name() == u"lng")
            lng = x.readElementText(QXmlStreamReader::SkipChildElements);
        else
            x.skipCurrentElement();
    }
    // A missing child leaves its text empty, which fails the conversion just like malformed text,
    // so half a coordinate is never returned as a point with a 0 in it.
    bool okLat = false;
    bool okLng = false;
    const CoordenadaMapa c{lat.trimmed().toDouble(&okLat), lng.trimmed().toDouble(&okLng)};
    if (!okLat || !okLng)
        return std::nullopt;
    return c;
}

// The "value" child of a distance or duration.
qint64 lerValor(QXmlStreamReader &x)
{
    // Stays 0 when there is no "value" child; text that is not a whole number also gives 0.
    qint64 v = 0;
    while (x.readNextStartElement()) {
        if (x.name() == u"value")
            v = x.readElementText(QXmlStreamReader::SkipChildElements).trimmed().toLongLong();
        else
            x.skipCurrentElement();
    }
    return v;
}

// Reads a whole step and keeps only its instruction text. A step without one still gives an empty
// string, so the leg's list has one entry per step.
QString lerInstrucao(QXmlStreamReader &x)
{
    QString texto;
    while (x.readNextStartElement()) {
        if (x.name() == u"html_instructions")
            texto = x.readElementText(QXmlStreamReader::SkipChildElements);
        else
            x.skipCurrentElement();
    }
    return texto;
}

// A step carries its own distance, duration and locations under the same names as the leg's. Since
// lerInstrucao consumes the step completely, those inner values never overwrite the leg's totals
// and end points.
TrechoRota lerTrecho(QXmlStreamReader &x)
{
    TrechoRota t;
    std::optional<CoordenadaMapa> inicio;
    std::optional<CoordenadaMapa> fim;
    QList<CoordenadaMapa> vias;
    while (x.readNextStartElement()) {
        const QStringView nome = x.name();
        if (nome == u"distance")
            t.metros = lerValor(x);
        else if (nome == u"duration")
            t.segundos = lerValor(x);
        else if (nome == u"step")
            t.instrucoes.append(lerInstrucao(x));
        else if (nome == u"start_address")
            t.inicio = x.readElementText(QXmlStreamReader::SkipChildElements);
        else if (nome == u"end_address")
            t.fim = x.readElementText(QXmlStreamReader::SkipChildElements);
        else if (nome == u"start_location")
            inicio = lerCoordenada(x);
        else if (nome == u"end_location")
            fim = lerCoordenada(x);
        else if (nome == u"via_waypoints") {
            // A via point without a usable coordinate is dropped, and the rest of the leg is kept.
            if (const auto c = lerCoordenada(x))
                vias.append(*c);
        } else
            x.skipCurrentElement();
    }
    // The path is put together only after the loop, so that it runs start, vias, end whatever
    // order the elements came in.
    if (inicio)
        t.caminho.append(*inicio);
    t.caminho += vias;
    t.vias = vias;
    if (fim)
        t.caminho.append(*fim);
    return t;
}

// With a non-null `vias`, the via points of the legs are also added there in reading order; Ler
// passes null because each leg already holds its own.
RotaDirecoes lerRota(QXmlStreamReader &x, QList<CoordenadaMapa> *vias)
{
    RotaDirecoes r;
    while (x.readNextStartElement()) {
        if (x.name() == u"summary") {
            r.resumo = x.readElementText(QXmlStreamReader::SkipChildElements);
        } else if (x.name() == u"leg") {
            r.trechos.append(lerTrecho(x));
            if (vias)
                *vias += r.trechos.last().vias;
        } else {
            x.skipCurrentElement();
        }
    }
    return r;
}

bool abrirResposta(QXmlStreamReader &x)
{
    return x.readNextStartElement() && x.name() == u"DirectionsResponse";
}

} // namespace

ResultadoDirecoes Ler(const QByteArray &xml)
{
    ResultadoDirecoes r;
    QXmlStreamReader x(xml);
    if (!abrirResposta(x))
        return r;
    while (x.readNextStartElement()) {
        if (x.name() == u"status")
            r.situacao = x.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        else if (x.name() == u"route")
            r.rotas.append(lerRota(x, nullptr));
        else
            x.skipCurrentElement();
    }
    // A text that breaks off midway is dropped whole, status included, so that a partial list of
    // routes is not taken for the full answer.
    if (x.hasError())
        return {};
    r.xml = xml;
    return r;
}

QString XmlDaRota(const QByteArray &xml, int indice)
{
    QXmlStreamReader x(xml);
    QString saida;
    QXmlStreamWriter w(&saida);
    int rota = -1;
    int profundidade = 0;
    // Depth of the route being left out, or -1 while copying. For index 1 of two routes, the first
    // "route" opens at depth 2 and sets this to 2; nothing is written until its end tag sets it
    // back to -1, and the second route is then copied.
    int pularAte = -1;
    bool achou = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            ++profundidade;
            // Only direct children of the root count as routes; a "route" nested deeper would
            // upset the numbering.
            if (profundidade == 2 && x.name() == u"route") {
                ++rota;
                achou = achou || rota == indice;
                if (rota != indice)
                    pularAte = profundidade;
            }
        }
        if (pularAte < 0 && !x.isStartDocument() && !x.isEndDocument())
            w.writeCurrentToken(x);
        // This runs after the write, so the end tag of an omitted route is still suppressed.
        // Resetting earlier would write an end tag without its start.
        if (x.isEndElement()) {
            if (pularAte == profundidade)
                pularAte = -1;
            --profundidade;
        }
    }
    if (x.hasError() || !achou)
        return {};
    return saida;
}

QList<CoordenadaMapa> PontosVia(const QString &xml)
{
    QList<CoordenadaMapa> vias;
    QXmlStreamReader x(xml);
    if (!abrirResposta(x))
        return {};
    while (x.readNextStartElement()) {
        if (x.name() == u"route")
            lerRota(x, &vias);
        else
            x.skipCurrentElement();
    }
    return vias;
}

} // namespace LeitorDirecoes
