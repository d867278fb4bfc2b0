#include "formatovalor.h"

#include "formatfloat.h"
#include "textobrasileiro.h"
#include "tfield.h"

#include <QDateTime>

#include <algorithm>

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

// Date and time apart: building a local QDateTime asks the C library for
// the time zone (a file check per value), which a long report feels.
std::optional<std::pair<QDate, QTime>> dataHora(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::QDate:
        return std::pair(valor.toDate(), QTime(0, 0));
    case QMetaType::QDateTime: {
        const QDateTime d = valor.toDateTime();
        return std::pair(d.date(), d.time());
    }
    case QMetaType::QString:
        if (const auto d = TextoBrasileiro::paraDataHora(valor.toString()))
            return std::pair(d->date(), d->time());
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

QString FormatarDecimalRelatorio(const Dinheiro &valor, FormatoValor formato, int casas, qint64 divisor)
{
    const bool numero = formato == FormatoValor::Moeda || formato == FormatoValor::Numero
                        || formato == FormatoValor::Percentual;
    // Rounded exactly first, so the double handed to the formatter is the
    // nearest to a value with the decimals shown and cannot round the other
    // way.
    qint64 passo = 1;
    for (int i = numero ? std::clamp(casas, 0, Dinheiro::Casas) : Dinheiro::Casas; i < Dinheiro::Casas; ++i)
        passo *= 10;
    const Dinheiro mostrado = valor.dividido(std::max<qint64>(divisor, 1) * passo, Arredondamento::MeioAfastandoDoZero)
                              * passo;
    if (numero)
        return FormatFloat(mascara(formato, casas), mostrado.paraDouble());
    return TextoBrasileiro::deReal(mostrado.paraDouble());
}

QString FormatarValorRelatorio(const QVariant &valor, FormatoValor formato, int casas)
{
    if (valor.isNull())
        return QString();
    switch (formato) {
    case FormatoValor::Moeda:
    case FormatoValor::Numero:
    case FormatoValor::Percentual:
        if (const auto decimal = Dinheiro::deValor(valor))
            return FormatarDecimalRelatorio(*decimal, formato, casas);
        break;
    case FormatoValor::Data:
        if (const auto d = dataHora(valor); d && d->first.isValid())
            return TextoBrasileiro::deData(d->first);
        break;
    case FormatoValor::DataHora:
        if (const auto d = dataHora(valor); d && d->first.isValid())
            return TextoBrasileiro::deData(d->first) + u' ' + TextoBrasileiro::deHora(d->second).left(5);
        break;
    case FormatoValor::Nenhum:
        break;
    }
    return TField::TextoDeValor(valor);
}
