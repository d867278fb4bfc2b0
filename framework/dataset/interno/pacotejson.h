#pragma once

#include "tclientdataset.h"

#include <QByteArrayView>

#include <optional>

// Reads a JSON dataset (see ConjuntoDados) into the compact columns of a
// data packet in one pass over the text, without a tree of JSON values: a
// large answer exists only as its text and its columns while it loads.
// Field names are upper-cased and fields of an unknown code are left out with
// their values; a row shorter than the field list leaves the rest null. Plain
// numbers and texts are stored directly, every other value goes through
// ValorJson. Answers nothing for an empty array; throws EConvertError when
// the text is not JSON, has no field list, or a value does not convert.
// `complemento`, when given, receives the raw text of the first element after
// the rows (the server's note, such as a cut answer), or stays as it is.
std::optional<TDataPacket> PacoteDoJson(QByteArrayView json, QByteArray *complemento = nullptr);
