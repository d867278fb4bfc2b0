#pragma once

#include <QByteArrayView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Qt's JSON objects keep their members sorted by name, but a JSON dataset's
// field order is the order of the members in the text. These helpers read
// that order from the raw text; values are still parsed by QJsonDocument.
// They expect text that QJsonDocument already accepted.
namespace JsonBruto {

// The raw text of each element of a JSON array, in order.
QList<QByteArrayView> elementos(QByteArrayView array);

// The member names of a JSON object, in the order of the text.
QStringList chaves(QByteArrayView objeto);

// Each member of a JSON object, name and raw value text, in order.
QList<QPair<QString, QByteArrayView>> membros(QByteArrayView objeto);

// The raw text of the value of a member of a JSON object; empty when the
// object has no such member.
QByteArrayView membro(QByteArrayView objeto, const QString &nome);

} // namespace JsonBruto
