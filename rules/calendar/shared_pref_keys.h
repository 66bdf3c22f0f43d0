#pragma once
// The preference keys mirrored both ways with the key-value store, and only these.

#include <QStringList>

namespace SharedPrefKeys {

// The time-travel keys, "appearance.mode", the household keys, then
// "calendar.titleMode": nine keys.
const QStringList& synced();

}  // namespace SharedPrefKeys
