#include "kingdom/week/kingdom_week_calendar_scope.h"

#include "app/ui/theme.h"

namespace KingdomWeekCalendarScopes {

QList<KingdomWeekCalendarScope> allCases() {
  return {KingdomWeekCalendarScope::all, KingdomWeekCalendarScope::personal, KingdomWeekCalendarScope::professional};
}

QString rawValue(KingdomWeekCalendarScope scope) {
  switch (scope) {
    case KingdomWeekCalendarScope::all:
      return QStringLiteral("all");
    case KingdomWeekCalendarScope::personal:
      return QStringLiteral("personal");
    case KingdomWeekCalendarScope::professional:
      break;
  }
  return QStringLiteral("professional");
}

std::optional<KingdomWeekCalendarScope> fromRawValue(const QString& raw) {
  for (const KingdomWeekCalendarScope scope : allCases()) {
    if (rawValue(scope) == raw) return scope;
  }
  return std::nullopt;
}

QString label(KingdomWeekCalendarScope scope) {
  switch (scope) {
    case KingdomWeekCalendarScope::all:
      return QStringLiteral("Tout");
    case KingdomWeekCalendarScope::personal:
      return QStringLiteral("Perso");
    case KingdomWeekCalendarScope::professional:
      break;
  }
  return QStringLiteral("Pro");
}

QString symbolName(KingdomWeekCalendarScope scope) {
  switch (scope) {
    case KingdomWeekCalendarScope::all:
      return QStringLiteral("calendar");
    case KingdomWeekCalendarScope::personal:
      return QStringLiteral("house.fill");
    case KingdomWeekCalendarScope::professional:
      break;
  }
  return QStringLiteral("briefcase.fill");
}

ColorPair tint(KingdomWeekCalendarScope scope) {
  switch (scope) {
    case KingdomWeekCalendarScope::all:
      return Theme::amber;
    case KingdomWeekCalendarScope::personal:
      return kPersonalGreen;
    case KingdomWeekCalendarScope::professional:
      break;
  }
  return Theme::primaryBright;
}

}  // namespace KingdomWeekCalendarScopes
