/*
 * Formats date-times and chooses the UTC offset text that goes with them. GetUTC reads the mode
 * from the shared settings and takes the offset from the machine, from the state's rules or from
 * the stored manual text. The setters keep that text empty outside manual mode and check its form
 * before storing it; only Assign bypasses them.
 */
#include "datahorautc.h"

#include "ambientedfe.h"
#include "fusohorariouf.h"
#include "rotinastexto.h"

#include <stdexcept>

namespace {

constexpr int deslocamentoBrasilia = -3 * 3600;

QString offsetText(int segundos)
{
    // The sign is written apart from the magnitude, so -12600 seconds becomes 210 minutes and
    // "-03:30". Seconds beyond a whole minute are dropped.
    const int minutos = qAbs(segundos) / 60;
    return (segundos < 0 ? u'-' : u'+') + IntToStrZero(minutos / 60, 2) + u':'
        + IntToStrZero(minutos % 60, 2);
}

// Two decimal digits as a number; -99 for anything else.
int twoDigitsOrInvalid(QStringView texto)
{
    // Checked character by character because toInt() alone would accept a signed text such as
    // "+3". The -99 falls outside both the hour and the minute range.
    for (const QChar c : texto) {
        if (c < u'0' || c > u'9')
            return -99;
    }
    return texto.toInt();
}

void checkOffsetText(const QString &value)
{
    // The length is tested first because the checks below index fixed positions.
    if (value.size() != 6)
        throw std::invalid_argument("Tamanho de TimeZone deve ser 6. Ex: -03:00");
    if (value[0] != u'+' && value[0] != u'-')
        throw std::invalid_argument("Primeiro caractere deve ser \"+,-\". Ex: -03:00");
    if (value[3] != u':')
        throw std::invalid_argument("Quarto caractere deve ser \":\". Ex: -03:00");
    // The sign stands apart, so the hour digits alone are held to the
    // widest offset.
    const int horas = twoDigitsOrInvalid(QStringView(value).sliced(1, 2));
    if (horas < 0 || horas > 14)
        throw std::invalid_argument("Hora deve estar entre -11 a +14. Ex: -03:00");
    const int minutos = twoDigitsOrInvalid(QStringView(value).sliced(4, 2));
    if (minutos < 0 || minutos > 59)
        throw std::invalid_argument("Minuto deve estar entre 0 a 59. Ex: -03:00");
}

QString offsetByStateRules(const QString &UF, const QDateTime &dataHora)
{
    const bool distritoFederal = UF.isEmpty() || UF == u"90" || UF == u"91";
    const auto deslocamento = deslocamentoUtcUF(distritoFederal ? QStringLiteral("DF") : UF,
                                                dataHora);
    // A state without a known offset falls back to Brasília's, -3 hours.
    return offsetText(deslocamento.value_or(deslocamentoBrasilia));
}

} // namespace

void TTimeZoneConf::SetModoDeteccao(TTimeZoneModoDeteccao value)
{
    if (value == m_modoDeteccao)
        return;
    m_modoDeteccao = value;
    if (m_modoDeteccao != tzManual)
        m_timeZoneStr.clear();
    else if (m_timeZoneStr.isEmpty())
        m_timeZoneStr = GetUTCSistema();
}

void TTimeZoneConf::SetTimeZone(const QString &value)
{
    if (value == m_timeZoneStr)
        return;
    // Outside manual mode the value is discarded, so the mode must be set before the text.
    if (m_modoDeteccao != tzManual) {
        m_timeZoneStr.clear();
        return;
    }
    if (trimBlanksAndControls(value).isEmpty()) {
        m_timeZoneStr = GetUTCSistema();
        return;
    }
    // Throws before the assignment, which is what keeps the previous text.
    checkOffsetText(value);
    m_timeZoneStr = value;
}

void TTimeZoneConf::Assign(const TTimeZoneConf &source)
{
    m_modoDeteccao = source.m_modoDeteccao;
    m_timeZoneStr = source.m_timeZoneStr;
}

TTimeZoneConf &TimeZoneConf()
{
    static TTimeZoneConf conf;
    return conf;
}

QString DateTimeTodh(const QDateTime &dataHora)
{
    if (!dataHora.isValid())
        return {};
    return dataHora.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
}

QString GetUTC(const QString &UF, const QDateTime &dataHora)
{
    switch (TimeZoneConf().ModoDeteccao()) {
    case tzSistema:
        return GetUTCSistema();
    case tzRegrasUF:
        return offsetByStateRules(UF, dataHora);
    case tzManual:
        return TimeZoneConf().TimeZoneStr();
    }
    // Reached only if the mode holds a value outside the enumerators.
    return GetUTCSistema();
}

QString GetUTCSistema()
{
    return offsetText(ambienteDFe().deslocamentoUtcSistema());
}
