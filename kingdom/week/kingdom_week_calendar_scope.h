#pragma once
// Which quests the kingdom's calendar screens show: every quest, only the
// personal ones or only the professional ones. The split itself is the grid
// model's.

#include <QList>
#include <QString>
#include <optional>

#include "app/ui/color_pair.h"

enum class KingdomWeekCalendarScope { all, personal, professional };

namespace KingdomWeekCalendarScopes {

// all, personal, professional.
QList<KingdomWeekCalendarScope> allCases();
// "all", "personal", "professional".
QString rawValue(KingdomWeekCalendarScope scope);
// Exactly one of the raw values; anything else (the French labels too) is absent.
std::optional<KingdomWeekCalendarScope> fromRawValue(const QString& raw);
// The French label, "Tout", "Perso" or "Pro": the caller looks it up or not.
QString label(KingdomWeekCalendarScope scope);
QString symbolName(KingdomWeekCalendarScope scope);
ColorPair tint(KingdomWeekCalendarScope scope);

// The green of personal time, light and dark.
inline constexpr ColorPair kPersonalGreen{0x4F8F58, 0x6DCF79};

}  // namespace KingdomWeekCalendarScopes
