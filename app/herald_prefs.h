#pragma once
// The evening herald's two settings: whether it runs ("heraldEveningEnabled")
// and when it comes on a day without timed quests ("heraldFallbackMinutes",
// minutes after midnight). Read anew at each use.

#include <QLatin1StringView>

#include "platform/preferences/preferences.h"

namespace HeraldPrefs {

inline constexpr QLatin1StringView enabledKey{"heraldEveningEnabled"};
inline constexpr QLatin1StringView fallbackMinutesKey{"heraldFallbackMinutes"};
inline constexpr qint64 kDefaultFallbackMinutes = 1230;  // 20:30

// Absent or not a Boolean: on.
bool enabled(const Preferences& preferences);
// Absent or not an integer: 20:30. Not held to a day.
qint64 fallbackMinutes(const Preferences& preferences);

}  // namespace HeraldPrefs
