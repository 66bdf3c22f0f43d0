#pragma once
// What a Qt key combination is called by the desktop's key layers: the X11
// key symbol and modifier mask a grab asks for, and the trigger text the
// portal's global shortcuts take as a preference ("ALT+space").

#include <QKeyCombination>
#include <QString>
#include <cstdint>
#include <optional>

namespace HotKeyNames {

struct X11Key {
  uint32_t keysym = 0;
  uint16_t modifiers = 0;  // the core protocol's Shift, Control, Mod1 (Alt), Mod4 (Super) bits
  bool operator==(const X11Key&) const = default;
};

// None for a key without a symbol here, or a combination without a key.
std::optional<X11Key> x11(QKeyCombination keys);
// "CTRL+ALT+k", "LOGO+F5"; none when the key has no name here.
std::optional<QString> portalTrigger(QKeyCombination keys);

}  // namespace HotKeyNames
