/*
 * Calls server methods over HTTP and turns their JSON answers into C++ values. A call runs from a
 * converter through chamar to RestToTexto, which builds the URL and body and returns the raw
 * bytes; chamar then parses them, and the single-value converters take the first element through
 * elementoZero. An answer that is not an array travels as nullopt, then as Undefined, and ends as
 * the converter's default. Nothing is stored here between calls: the base address and the
 * session's credentials are read again for each request.
 */
#include "uobjmetodosrest.h"

#include "conexaocompartilhada.h"
#include "excecoes.h"
#include "thttpcliente.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QUrl>

#include <cmath>

namespace {
// Reads one number at a fixed position. A slice that is blank or holds other characters fails
// toInt, and the error quotes the whole text rather than the slice.
int numeroEm(const QString &texto, int inicio, int tamanho)
{
    bool ok = false;
    const int v = texto.mid(inicio, tamanho).toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return v;
}

// Works by position and never looks at the separators: in "2024-03-05T14:30:00" the month starts
// at 5, the day at 8 and the hour at 11, so a T or a blank at position 10 reads the same. Whatever
// follows the seconds, such as a fraction or a zone, is ignored and the result is in local time.
QDateTime lerDataHora(const QString &texto, bool comHora)
{
    // Ten characters cover the date and nineteen the date with time. A JSON null arrives here as
    // the text "null", is too short and raises instead of giving a null date.
    if (texto.size() < (comHora ? 19 : 10))
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto));
    const QDate data(numeroEm(texto, 0, 4), numeroEm(texto, 5, 2), numeroEm(texto, 8, 2));
    const QTime hora = comHora ? QTime(numeroEm(texto, 11, 2), numeroEm(texto, 14, 2), numeroEm(texto, 17, 2)) : QTime(0, 0);
    // Slices can be numbers and still name no real day, as in 2023-02-30.
    if (!data.isValid() || !hora.isValid())
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(texto));
    return QDateTime(data, hora);
}
}

QString TMetodosRest::SegmentoGet(const TParam &p)
{
    // A parameter's own text already has the wire forms of numbers and dates.
    switch (p.DataType) {
    case ftFloat:
    case ftCurrency:
    case ftExtended:
    case ftDate:
        return p.AsString();
    case ftDateTime:
    case ftTimeStamp:
        // The blank between date and time cannot stand raw in a request line.
        return p.AsString().replace(QLatin1Char(' '), QStringLiteral("%20"));
    // Integers come this way too and pass unchanged, since digits and the minus sign need no
    // encoding. The text "a/b c" becomes "a%2Fb%20c".
    default:
        // Percent-encoding leaves no "/" behind, so a value stays one segment.
        return QString::fromLatin1(QUrl::toPercentEncoding(p.AsString())).replace(QLatin1Char('/'), QStringLiteral("%2F"));
    }
}

QString TMetodosRest::MontarUrl(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros, bool APost)
{
    // No separator is put between the base and the method name, so a slash needed there has to
    // come from one of them.
    QString url = UrlBaseRest() + AClasseMetodoRest;
    // Positions carry the meaning in a GET: the parameters 7 and "a b" end the URL with
    // "/7/a%20b", and an empty value still adds its slash so that later ones keep their place. A
    // POST leaves them to the body.
    if (!APost) {
        for (const TParam &p : AParametros)
            url += QLatin1Char('/') + SegmentoGet(p);
    }
    return url;
}

QByteArray TMetodosRest::MontarCorpoPost(const TParametrosChamada &AParametros, int AQtdParametrosPost)
{
    // A negative count takes the whole list and one that is too large is cut to its size; 0 sends
    // an empty array. Parameters past the count are not sent at all, because the POST URL carries
    // none.
    const qsizetype quantidade = AQtdParametrosPost < 0 ? AParametros.size() : qMin<qsizetype>(AQtdParametrosPost, AParametros.size());
    // QJsonDocument holds only an array or an object at its top, so the value is wrapped in an
    // array, which does the quoting and escaping, and the two brackets are cut off again.
    const auto escalar = [](const QJsonValue &v) {
        const QByteArray comoArray = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
        return comoArray.mid(1, comoArray.size() - 2);
    };
    // Written as text: JSON that a parameter carries goes as it stands, so
    // that the members of its objects keep their order (a JSON dataset's
    // fields), which Qt's objects would sort.
    QByteArray corpo = QByteArrayLiteral("{\"_parameters\":[");
    for (qsizetype i = 0; i < quantidade; ++i) {
        if (i > 0)
            corpo += ',';
        const TParam &p = AParametros.at(i);
        if (EhTipoInteiro(p.DataType)) {
            // A value that does not convert to a number goes out as 0.
            corpo += escalar(p.Value.toLongLong());
        } else if (EhTipoReal(p.DataType)) {
            corpo += escalar(p.AsFloat());
        } else if (p.DataType == ftDate || p.DataType == ftDateTime || p.DataType == ftTimeStamp) {
            // Dates travel as JSON strings; the blank before the time needs no encoding in a body.
            corpo += escalar(p.AsString());
        } else {
            const QString texto = p.AsString();
            // The first character decides whether parsing is worth trying. Text with a blank
            // before its bracket is therefore sent as a plain string, even when the rest is JSON.
            if (texto.startsWith(QLatin1Char('{')) || texto.startsWith(QLatin1Char('['))) {
                const QByteArray json = texto.toUtf8();
                const QJsonDocument doc = QJsonDocument::fromJson(json);
                // Text such as "[draft] note" starts like JSON but does not parse, so it falls
                // through and is sent quoted.
                if (doc.isObject() || doc.isArray()) {
                    corpo += json.trimmed();
                    // Skips the quoted form below, which would add the same parameter a second
                    // time.
                    continue;
                }
            }
            corpo += escalar(texto);
        }
    }
    return corpo + "]}";
}

QByteArray TMetodosRest::RestToTexto(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros,
                                     bool APost, int AQtdParametrosPost)
{
    // A fresh client per call, carrying the session's credentials.
    THTTPCliente cliente;
    // Has to come before the request, which would otherwise go out without the session's
    // credentials.
    cliente.CopiarAutenticacao(ClienteHTTPDaSessao());
    const QString url = MontarUrl(AClasseMetodoRest, AParametros, APost);
    // AQtdParametrosPost has no effect on a GET, where all parameters are in the URL.
    return APost ? cliente.Post(url, MontarCorpoPost(AParametros, AQtdParametrosPost)) : cliente.Get(url);
}

std::optional<QJsonArray> TMetodosRest::chamar(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros,
                                               bool APost, int AQtdParametrosPost)
{
    const QByteArray corpo = RestToTexto(AClasseMetodoRest, AParametros, APost, AQtdParametrosPost);
    // An empty or malformed body yields a null document, which is not an array either, so parse
    // errors and plain objects both end as nullopt.
    const QJsonDocument doc = QJsonDocument::fromJson(corpo);
    if (!doc.isArray())
        return std::nullopt;
    return doc.array();
}

// Keeps three cases apart: no answer gives Undefined, which callers turn into a default; an empty
// array raises; a JSON null inside the array is returned as Null and counts as a value.
QJsonValue TMetodosRest::elementoZero(const std::optional<QJsonArray> &resposta)
{
    if (!resposta)
        return QJsonValue(QJsonValue::Undefined);
    if (resposta->isEmpty())
        throw EListError(QStringLiteral("Índice da lista fora dos limites (0)"));
    return resposta->at(0);
}

QString TMetodosRest::TextoElemento(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String:
        return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Whole numbers are written digit by digit because the shortest form would turn 100000
        // into "1e+05", which toInt refuses. The bound stays just under 2^53, below which a double
        // holds each integer exactly.
        if (std::trunc(d) == d && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // RestToStr thus answers the word "null" for a null element, and RestToInt raises on it.
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Undefined:
        break;
    }
    return QString();
}

void TMetodosRest::ExecRest(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros)
{
    // The answer is parsed and dropped. Element 0 is not read, so an empty array raises nothing
    // here.
    chamar(AClasseMetodoRest, AParametros, false, -1);
}

bool TMetodosRest::RestToBln(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros, bool APost,
                             int AQtdParametrosPost)
{
    const QJsonValue v = elementoZero(chamar(AClasseMetodoRest, AParametros, APost, AQtdParametrosPost));
    if (v.isUndefined())
        return false;
    // Quotes inside the text and outer blanks are dropped, so a value quoted twice by the server
    // still matches.
    const QString texto = TextoElemento(v).remove(QLatin1Char('"')).trimmed();
    if (texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (texto.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    // Other text is tried as a number: "1" and "-1" are true and "0" is false. Text that is no
    // number, "null" included, gives false instead of an exception.
    bool ok = false;
    const double numero = texto.toDouble(&ok);
    return ok && numero != 0;
}

int TMetodosRest::RestToInt(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros, bool APost,
                            int AQtdParametrosPost)
{
    const QJsonValue v = elementoZero(chamar(AClasseMetodoRest, AParametros, APost, AQtdParametrosPost));
    const QString texto = v.isUndefined() ? QString() : TextoElemento(v);
    // A missing answer and an empty string both count as 0.
    if (texto.isEmpty())
        return 0;
    bool ok = false;
    // A JSON 5.0 arrives as "5" and converts; 5.5, true and 3000000000, which exceeds 32 bits,
    // raise.
    const int r = texto.toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(texto));
    return r;
}

double TMetodosRest::RestToExt(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros, bool APost,
                               int AQtdParametrosPost)
{
    const QJsonValue v = elementoZero(chamar(AClasseMetodoRest, AParametros, APost, AQtdParametrosPost));
    if (v.isUndefined())
        return 0;
    // A JSON number is returned directly, without a detour through text.
    if (v.isDouble())
        return v.toDouble();
    const QString texto = TextoElemento(v);
    if (texto.isEmpty())
        return 0;
    bool ok = false;
    const double r = texto.toDouble(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(texto));
    return r;
}

QString TMetodosRest::RestToStr(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros, bool APost,
                                int AQtdParametrosPost)
{
    // Needs no test for a missing answer, since TextoElemento turns Undefined into an empty
    // string.
    return TextoElemento(elementoZero(chamar(AClasseMetodoRest, AParametros, APost, AQtdParametrosPost)));
}

QVariant TMetodosRest::RestToVar(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros, bool APost,
                                 int AQtdParametrosPost)
{
    // The variant holds a string whatever the element was: the number 5 arrives as "5".
    return QVariant(RestToStr(AClasseMetodoRest, AParametros, APost, AQtdParametrosPost));
}

QDate TMetodosRest::RestToDat(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros, bool APost,
                              int AQtdParametrosPost)
{
    const QJsonValue v = elementoZero(chamar(AClasseMetodoRest, AParametros, APost, AQtdParametrosPost));
    if (v.isUndefined())
        return QDate();
    // Only the first ten characters count, so a date with a time is accepted too.
    return lerDataHora(TextoElemento(v), false).date();
}

QDateTime TMetodosRest::RestToDtH(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros, bool APost,
                                  int AQtdParametrosPost)
{
    const QJsonValue v = elementoZero(chamar(AClasseMetodoRest, AParametros, APost, AQtdParametrosPost));
    if (v.isUndefined())
        return QDateTime();
    // Needs the full nineteen characters; a date alone raises.
    return lerDataHora(TextoElemento(v), true);
}

QJsonValue TMetodosRest::RestToJSON(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros, bool APost,
                                    int AQtdParametrosPost)
{
    const auto resposta = chamar(AClasseMetodoRest, AParametros, APost, AQtdParametrosPost);
    // Undefined lets the caller tell a missing answer from an empty array, which RestToJSONArray
    // merges into one result.
    return resposta ? QJsonValue(*resposta) : QJsonValue(QJsonValue::Undefined);
}

QJsonArray TMetodosRest::RestToJSONArray(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros,
                                         bool APost, int AQtdParametrosPost)
{
    return chamar(AClasseMetodoRest, AParametros, APost, AQtdParametrosPost).value_or(QJsonArray());
}

QStringList TMetodosRest::RestToListaStr(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros,
                                         bool APost, int AQtdParametrosPost)
{
    QStringList r;
    // Each element keeps its position, and nulls become the text "null".
    for (const QJsonValue &v : RestToJSONArray(AClasseMetodoRest, AParametros, APost, AQtdParametrosPost))
        r.append(TextoElemento(v));
    return r;
}

TMatrizInteiro TMetodosRest::RestToMatrizInt(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros,
                                             bool APost, int AQtdParametrosPost)
{
    TMatrizInteiro r;
    for (const QJsonValue &v : RestToJSONArray(AClasseMetodoRest, AParametros, APost, AQtdParametrosPost)) {
        bool ok = false;
        const int n = TextoElemento(v).toInt(&ok);
        // One element that is not an integer discards the whole list, because the exception leaves
        // before anything is returned.
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(TextoElemento(v)));
        r.append(n);
    }
    return r;
}

TMatrizTexto TMetodosRest::RestToMatrizStr(const QString &AClasseMetodoRest, const TParametrosChamada &AParametros,
                                           bool APost, int AQtdParametrosPost)
{
    return RestToListaStr(AClasseMetodoRest, AParametros, APost, AQtdParametrosPost);
}
