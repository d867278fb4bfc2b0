/*
 * Turns a parameter's value into wire text according to its declared type, and finds parameters by
 * name in a list. AsString leans on AsFloat for numbers, so texts with a decimal comma also come
 * out with a point.
 */
#include "constanteswire.h"
#include "uobjparametros.h"

QString TParam::AsString() const
{
    // Checked before the type, so a null boolean gives an empty text and not the text for false.
    if (IsNull())
        return {};
    switch (DataType) {
    case ftBoolean:
        return QString(Wire::Logico(Value.toBool()));
    case ftFloat:
    case ftCurrency:
    case ftExtended:
        // Fifteen significant digits, so 0.1 stays "0.1" on the wire.
        return QString::number(AsFloat(), 'g', 15);
    case ftDate:
        // A value that does not convert to a date is tried as a date with time, of which only the
        // date is kept.
        return Value.toDate().isValid() ? Value.toDate().toString(QStringLiteral("yyyy-MM-dd"))
                                         : Value.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    case ftDateTime:
    case ftTimeStamp:
        return Value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case ftTime:
        return Value.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return Value.toString();
    }
}

double TParam::AsFloat() const
{
    // Only texts need the comma replaced: "1234,5" becomes "1234.5" and then 1234.5. A text that
    // is still no number gives 0.
    if (Value.metaType().id() == QMetaType::QString)
        return Value.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return Value.toDouble();
}

TParam &TParametros::ParamByName(const QString &aNomeParametro)
{
    for (TParam &p : m_itens) {
        if (p.Name.compare(aNomeParametro, Qt::CaseInsensitive) == 0)
            return p;
    }
    m_itens.append(TParam(aNomeParametro, ftUnknown, QVariant()));
    // The reference points into the list, so use it before anything else is added: an append may
    // move the items.
    return m_itens.last();
}

const TParam *TParametros::FindParam(const QString &aNome) const
{
    for (const TParam &p : m_itens) {
        if (p.Name.compare(aNome, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}
