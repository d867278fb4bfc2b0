#pragma once

#include <QLocale>

// What the dialogs show, whatever the workstation's locale: dates as
// dd/MM/yyyy with Portuguese day names, and numbers with a decimal comma.
namespace FormatosBrasileiros {

inline QLocale Locale()
{
    QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    // Typed numbers carry no thousands separators: "1.234" is not a number.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace FormatosBrasileiros
