/*
 * Converts between calendar values and day counts by measuring from one zero day, rejecting
 * impossible dates and times with an exception and mapping absent values to 0 or an invalid
 * QDateTime.
 */
#include "tdatetime.h"

#include "orvikdfeexception.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace {

const QDate &diaZero()
{
    static const QDate dia(1899, 12, 30);
    return dia;
}

constexpr double segundosPorDia = 86400.0;

} // namespace

TDateTime EncodeDate(int ano, int mes, int dia)
{
    const QDate data(ano, mes, dia);
    if (ano < 1 || ano > 9999 || !data.isValid())
        throw EOrvikDFeException(
            QStringLiteral("Data inválida: %1-%2-%3").arg(ano).arg(mes).arg(dia));
    return double(diaZero().daysTo(data));
}

TDateTime EncodeTime(int hora, int minuto, int segundo)
{
    if (!QTime::isValid(hora, minuto, segundo))
        throw EOrvikDFeException(
            QStringLiteral("Hora inválida: %1:%2:%3").arg(hora).arg(minuto).arg(segundo));
    return (hora * 3600 + minuto * 60 + segundo) / segundosPorDia;
}

QDateTime DateTimeToQDateTime(TDateTime valor)
{
    if (valor == 0 || !std::isfinite(valor))
        return {};
    double dias = 0;
    // Before the zero day the fraction still counts forward from midnight.
    const double fracao = std::abs(std::modf(valor, &dias));
    // Rounds to whole seconds. 0.999999 gives 86400, which addSecs carries into the next day; a
    // QTime could not hold it.
    const qint64 segundos = std::llround(fracao * segundosPorDia);
    return QDateTime(diaZero().addDays(qint64(dias)), QTime(0, 0)).addSecs(segundos);
}

TDateTime QDateTimeToDateTime(const QDateTime &dataHora)
{
    if (!dataHora.isValid())
        return 0;
    const double dias = double(diaZero().daysTo(dataHora.date()));
    const double fracao = dataHora.time().msecsSinceStartOfDay() / (segundosPorDia * 1000.0);
    // Before the zero day the fraction is subtracted: 29 December 1899 at 06:00 is -1 - 0.25 =
    // -1.25, which DateTimeToQDateTime reads back the same way.
    return dias >= 0 ? dias + fracao : dias - fracao;
}
