#include "formatovalor.h"

#include "formatfloat.h"
#include "textobrasileiro.h"
#include "tfield.h"

#include <QDateTime>

namespace {

QString mascara(FormatoValor formato, int casas)
{
    QString numero = QStringLiteral("###,###,##0");
    if (casas > 0)
        numero += u'.' + QString(casas, u'0');
    if (formato == FormatoValor::Moeda)
        return QStringLiteral("R$ ") + numero;
    if (formato == FormatoValor::Percentual)
        return numero + u'%';
    return numero;
}

std::optional<QDateTime> dataHora(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return QDateTime(valor.toDate(), QTime(0, 0));
    case QMetaType::QDateTime:
        return valor.toDateTime();
    case QMetaType::QString:
        return TextoBrasileiro::paraDataHora(valor.toString());
    default:
        return std::nullopt;
    }
}

} // namespace

QString FormatarDecimalRelatorio(const DecimalExato &valor, FormatoValor formato, int casas)
{
    switch (formato) {
    case FormatoValor::Moeda:
    case FormatoValor::Numero:
    case FormatoValor::Percentual:
        // Rounded exactly first, so the double handed to the formatter is
        // the nearest to a value with `casas` decimals and cannot round the
        // other way.
        return FormatFloat(mascara(formato, casas), valor.arredondado(casas).paraDouble());
    default:
        return TextoBrasileiro::deReal(valor.paraDouble());
    }
}

QString FormatarValorRelatorio(const QVariant &valor, FormatoValor formato, int casas)
{
    if (valor.isNull())
        return QString();
    switch (formato) {
    case FormatoValor::Moeda:
    case FormatoValor::Numero:
    case FormatoValor::Percentual:
        if (const auto decimal = DecimalExato::deValor(valor))
            return FormatarDecimalRelatorio(*decimal, formato, casas);
        break;
    case FormatoValor::Data:
        if (const auto d = dataHora(valor); d && d->isValid())
            return TextoBrasileiro::deData(d->date());
        break;
    case FormatoValor::DataHora:
        if (const auto d = dataHora(valor); d && d->isValid())
            return TextoBrasileiro::deData(d->date()) + u' ' + TextoBrasileiro::deHora(d->time()).left(5);
        break;
    case FormatoValor::Nenhum:
        break;
    }
    return TField::TextoDeValor(valor);
}
