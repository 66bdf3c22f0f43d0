#pragma once
// The global quick-capture key: whether it is on ("forgeHotKeyEnabled") and
// which key it is ("forgeHotKey", a portable key text such as "Alt+Space";
// that default is taken by many desktops, hence a setting).

#include <QKeySequence>
#include <QLatin1StringView>

#include "platform/preferences/preferences.h"

namespace ForgePrefs {

inline constexpr QLatin1StringView enabledKey{"forgeHotKeyEnabled"};
inline constexpr QLatin1StringView hotKeyKey{"forgeHotKey"};

// Alt+Space.
QKeySequence defaultHotKey();
// Absent or not a Boolean: on.
bool enabled(const Preferences& preferences);
// The stored key's first combination; empty or unreadable text gives the default.
QKeySequence hotKey(const Preferences& preferences);
// What is stored for a key: the portable text of its first combination,
// empty for no key.
QString storedText(const QKeySequence& keys);

}  // namespace ForgePrefs
