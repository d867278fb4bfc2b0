#pragma once

#include "valortipado.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The parameter JSON of a server query: an array holding one object with one
// member per parameter, in order; the member name is the parameter's name (or
// its index as text when it has none) and its value is [value, code, size].
// The value is null, 1 or 0 for booleans, the embedded JSON of a JSON
// parameter, or the value's Brazilian text. Example for CHAVE = 5:
// [{"CHAVE":["5",0,0]}].
namespace ParametrosJson {

QByteArray escrever(const QList<ValorTipado> &parametros);

// Answers nothing and fills `erro` (Portuguese) when the text is not a
// parameter JSON, a code is unknown or a value does not convert.
std::optional<QList<ValorTipado>> ler(const QByteArray &json, QString *erro);

} // namespace ParametrosJson
