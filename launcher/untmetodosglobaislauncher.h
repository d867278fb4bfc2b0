#pragma once

#include <QString>

// The launcher's own global routines (the keyboard helpers of its login).

// A user name typed with Caps Lock on ("jOÃO") comes back as meant
// ("João") and Caps Lock goes off; any other text, or Caps Lock off or
// unknown, comes back unchanged.
QString InverterMaiusculaMinuscula(const QString &ATexto);

// The rule itself, for a given Caps Lock state: sets *AReparado when the
// text read as typed with Caps Lock on (even if repairing left it as it was).
QString InverterMaiusculaMinuscula(const QString &ATexto, bool ACapsLockLigado, bool *AReparado = nullptr);

// Switches Caps Lock on when it is off and AHabilitar is set, or off when it
// is on and ADesabilitar is set; does nothing where the platform cannot.
void HabilitarDesabilitarCapsLock(bool AHabilitar, bool ADesabilitar);
