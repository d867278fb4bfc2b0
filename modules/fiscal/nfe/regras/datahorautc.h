#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

// Date-times of the layout are written "yyyy-MM-ddThh:mm:ss" followed by the
// issuer's offset from UTC ("-03:00"); these settings decide where that
// offset comes from.

enum TTimeZoneModoDeteccao : std::uint8_t {
    tzSistema, // the machine's own offset
    tzRegrasUF, // the issuing state's legal time
    tzManual // the text the user set
};

class TTimeZoneConf final
{
public:
    TTimeZoneModoDeteccao ModoDeteccao() const { return m_modoDeteccao; }
    QString TimeZoneStr() const { return m_timeZoneStr; }

    // Leaving manual mode empties the text; entering it with an empty text
    // fills it with the machine's offset.
    void SetModoDeteccao(TTimeZoneModoDeteccao value);

    // Only manual mode keeps a text, and a blank one becomes the machine's
    // offset. Throws std::invalid_argument with a message for the user when
    // the text is not an offset such as "-03:00"; the previous text stays.
    void SetTimeZone(const QString &value);

    // Copies the mode and the text as they are, without checks.
    void Assign(const TTimeZoneConf &source);

private:
    TTimeZoneModoDeteccao m_modoDeteccao = tzSistema;
    QString m_timeZoneStr;
};

// The settings the library shares, created on first use. Read and written on
// the user-interface thread only.
TTimeZoneConf &TimeZoneConf();

// "yyyy-MM-ddThh:mm:ss": milliseconds dropped, no offset; empty for an
// invalid date-time.
QString DateTimeTodh(const QDateTime &dataHora);

// The offset text for a state and the state's wall-clock date and time, by
// the shared settings' mode. By the state's rules, "90", "91" and the empty
// text stand for "DF", and a text that names no state gives "-03:00".
QString GetUTC(const QString &UF, const QDateTime &dataHora);

// The machine's current offset from UTC ("-03:00").
QString GetUTCSistema();
