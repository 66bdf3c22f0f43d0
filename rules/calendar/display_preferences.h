#pragma once
// Two display choices kept as preferences and shared by several screens: the
// window appearance and how calendar items are titled. A stored text that is
// not exactly one of the raw values reads as the default case.

#include <QString>
#include <optional>

#include "rules/core/enum_coding.h"

enum class AppearanceMode { system, light, dark };

template <>
struct EnumTable<AppearanceMode> {
  static constexpr EnumCase<AppearanceMode> cases[] = {
      {AppearanceMode::system, "system"}, {AppearanceMode::light, "light"}, {AppearanceMode::dark, "dark"}};
};

enum class CalendarTitleMode { epic, real, both };

template <>
struct EnumTable<CalendarTitleMode> {
  static constexpr EnumCase<CalendarTitleMode> cases[] = {{CalendarTitleMode::epic, "epic"},
                                                          {CalendarTitleMode::real, "real"},
                                                          {CalendarTitleMode::both, "both"}};
};

// "appearance.mode"
QString appearanceModeKey();
// Absent or unrecognised gives `system`.
AppearanceMode appearanceModeOrSystem(const std::optional<QString>& stored);

// "calendar.titleMode"
QString calendarTitleModeKey();
// Absent or unrecognised gives `epic`.
CalendarTitleMode calendarTitleModeOrEpic(const std::optional<QString>& stored);

bool showsQuestName(CalendarTitleMode mode);
bool showsRealName(CalendarTitleMode mode);
