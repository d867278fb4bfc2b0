#pragma once

#include "unttipos.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <optional>

// One value of a dataset row, a delta field or a query parameter, as it is
// carried inside JSON, by its type code (TTipoDadosParametros).
//
// Values read back are held in these Qt types: tdpInteger qlonglong,
// tdpString and tdpMemo QString, tdpExtended double, tdpDate QDate,
// tdpDateTime QDateTime, tdpTime QTime, tdpBlob QByteArray, tdpBoolean int
// (0 or 1). A null value is an invalid QVariant.
namespace ValorJson {

// Whether a metadata code names a known type (codes 9 and above do not).
bool codigoValido(qint64 codigo);

// The form datasets and deltas use: null, JSON numbers for integers and
// floats, 1 or 0 for booleans, the byte list for blobs and the Brazilian text
// for everything else.
QJsonValue escrever(const QVariant &valor, TTipoDadosParametros tipo);

// The form of parameter values: null, 1 or 0 for booleans, every other value
// as its Brazilian text.
QJsonValue escreverParametro(const QVariant &valor, TTipoDadosParametros tipo);

// Reads either form back. Answers nothing and fills `erro` (in Portuguese,
// for the user) when the value does not convert to the type.
std::optional<QVariant> ler(const QJsonValue &valor, TTipoDadosParametros tipo, QString *erro);

// The integer a floating-point number holds exactly (finite, without a
// fraction, within the 53 bits a double keeps); nothing otherwise. Casting
// any other double to an integer type is undefined behaviour.
std::optional<qint64> inteiroExato(double d);

// The Brazilian text of a value held in one of the Qt types above.
QString texto(const QVariant &valor, TTipoDadosParametros tipo);

// Byte list: the decimal value of every byte joined by ", ", and the count:
// the bytes 1, 2 and 255 give ["1, 2, 255", 3].
QJsonArray listaBytes(const QByteArray &bytes);
// Keeps only the first `count` values. Answers nothing for a malformed list.
std::optional<QByteArray> lerListaBytes(const QJsonValue &lista);

} // namespace ValorJson
