/*
 * Repairs a name typed with Caps Lock on. The one-argument form reads the key's state, hands it to
 * the rule and, when the rule reports a match, also switches the key off.
 */
#include "untmetodosglobaislauncher.h"

#include "capslock.h"

QString InverterMaiusculaMinuscula(const QString &ATexto)
{
    bool reparado = false;
    const QString r = InverterMaiusculaMinuscula(ATexto, CapsLock::Ligado().value_or(false), &reparado);
    if (reparado)
        HabilitarDesabilitarCapsLock(false, true);
    return r;
}

QString InverterMaiusculaMinuscula(const QString &ATexto, bool ACapsLockLigado, bool *AReparado)
{
    if (AReparado)
        *AReparado = false;
    if (ATexto.trimmed().isEmpty() || !ACapsLockLigado)
        return ATexto;
    bool primeiraMinuscula = false;
    bool demaisMaiusculas = false;
    // Stops at the first character that breaks the pattern, so "jOãO" fails at the "ã". Digits and
    // spaces equal both of their case forms and pass; a single character fails because the size
    // must exceed 1.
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
    if (AReparado)
        *AReparado = true;
    return ATexto.left(1).toUpper() + ATexto.mid(1).toLower();
}

void HabilitarDesabilitarCapsLock(bool AHabilitar, bool ADesabilitar)
{
    const std::optional<bool> ligado = CapsLock::Ligado();
    if (!ligado)
        return;
    // Definir receives the opposite of the current state, so with both flags set the call toggles
    // the key.
    if ((!*ligado && AHabilitar) || (*ligado && ADesabilitar))
        CapsLock::Definir(!*ligado);
}
