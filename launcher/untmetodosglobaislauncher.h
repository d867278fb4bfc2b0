#pragma once

#include <QString>

#include <optional>

class QKeyEvent;

// The launcher's own global routines (the keyboard helpers of its login).

// A user name typed with Caps Lock on ("jOÃO") comes back as meant
// ("João"); any other text, or Caps Lock off, comes back unchanged.
QString InverterMaiusculaMinuscula(const QString &ATexto, bool ACapsLockLigado);

// The Caps Lock state right after a key event, when the platform tells it
// (X11 carries the lock in the event's modifier state); nullopt elsewhere.
std::optional<bool> CapsLockAposEvento(const QKeyEvent &AEvento);
