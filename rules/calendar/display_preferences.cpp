/*
 * Reads two stored texts back into their enums, each with a fixed default, and splits the title
 * mode into two separate yes-or-no questions.
 */
#include "rules/calendar/display_preferences.h"

QString appearanceModeKey() { return QStringLiteral("appearance.mode"); }

AppearanceMode appearanceModeOrSystem(const std::optional<QString>& stored) {
  if (!stored) return AppearanceMode::system;
  return fromString<AppearanceMode>(*stored).value_or(AppearanceMode::system);
}

QString calendarTitleModeKey() { return QStringLiteral("calendar.titleMode"); }

CalendarTitleMode calendarTitleModeOrEpic(const std::optional<QString>& stored) {
  if (!stored) return CalendarTitleMode::epic;
  return fromString<CalendarTitleMode>(*stored).value_or(CalendarTitleMode::epic);
}

// Each of the two questions rules out a single mode, so `both` answers yes to both.
bool showsQuestName(CalendarTitleMode mode) { return mode != CalendarTitleMode::real; }

bool showsRealName(CalendarTitleMode mode) { return mode != CalendarTitleMode::epic; }
