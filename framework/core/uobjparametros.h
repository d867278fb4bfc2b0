#pragma once

#include "constantes.h"
#include "tipocampo.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

// One parameter of a server query or method: a name (not sent for the
// positional arguments of a method), a data type and a value.
class TParam final
{
public:
    TParam() = default;
    TParam(QString nome, TFieldType tipo, QVariant valor)
        : Name(std::move(nome)), DataType(tipo), Value(std::move(valor)) {}

    QString Name;
    TFieldType DataType = ftUnknown;
    QVariant Value;
    // "JSON" marks a text that is sent embedded as JSON instead of as a string.
    QString NativeStr;
    int Size = 0;

    bool IsNull() const { return Value.isNull() || !Value.isValid(); }
    bool EhJson() const { return NativeStr == Ids::TipoNativoJson; }

    int AsInteger() const { return Value.toInt(); }
    // A text value may carry the Brazilian decimal comma ("1234,5").
    double AsFloat() const;
    bool AsBoolean() const { return Value.toBool(); }
    QDateTime AsDateTime() const { return Value.toDateTime(); }
    // The value's text as a server path segment or POST string reads it:
    // booleans "True"/"False", numbers with ".", dates ISO-like.
    QString AsString() const;
};

// The named parameter list of a client dataset or report.
class TParametros final
{
public:
    // The parameter of that name, added empty first when missing, so callers
    // can assign by name without declaring.
    TParam &ParamByName(const QString &aNomeParametro);
    const TParam *FindParam(const QString &aNome) const;

    void Add(const TParam &p) { m_itens.append(p); }
    void Clear() { m_itens.clear(); }
    int Count() const { return m_itens.size(); }
    TParam &operator[](int i) { return m_itens[i]; }
    const TParam &operator[](int i) const { return m_itens[i]; }
    const QList<TParam> &Itens() const { return m_itens; }

private:
    QList<TParam> m_itens;
};
