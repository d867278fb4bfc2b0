#pragma once

#include <optional>

// The Caps Lock key of the keyboard the launcher runs on. On X11 it is read
// and switched through the XKB extension of libX11, which is opened only
// when first needed (Qt's X11 platform has it loaded by then); on other
// platforms (Wayland, offscreen) the state is unknown and nothing is
// switched.
namespace CapsLock {

// Whether Caps Lock is on; nullopt where the platform does not tell.
std::optional<bool> Ligado();

// Locks or unlocks Caps Lock; false where the platform cannot.
bool Definir(bool ligado);

} // namespace CapsLock
