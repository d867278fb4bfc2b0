#include "untmetodosglobaislauncher.h"

#include <QGuiApplication>
#include <QKeyEvent>

QString InverterMaiusculaMinuscula(const QString &ATexto, bool ACapsLockLigado)
{
    if (ATexto.trimmed().isEmpty() || !ACapsLockLigado)
        return ATexto;
    bool primeiraMinuscula = false;
    bool demaisMaiusculas = false;
    for (qsizetype i = 0; i < ATexto.size(); ++i) {
        const QString c = ATexto.mid(i, 1);
        if (i == 0) {
            primeiraMinuscula = c == c.toLower();
            demaisMaiusculas = ATexto.size() > 1;
        } else {
            demaisMaiusculas = c == c.toUpper();
        }
        if (!(primeiraMinuscula && demaisMaiusculas))
            break;
    }
    if (!(primeiraMinuscula && demaisMaiusculas))
        return ATexto;
    return ATexto.left(1).toUpper() + ATexto.mid(1).toLower();
}

std::optional<bool> CapsLockAposEvento(const QKeyEvent &AEvento)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    // X11's LockMask; the state is the one before this key, so the Caps
    // Lock key itself turns it over.
    constexpr quint32 lockMask = 1u << 1;
    const bool antes = AEvento.nativeModifiers() & lockMask;
    return AEvento.key() == Qt::Key_CapsLock ? !antes : antes;
}
