#pragma once
// The two names of anything shown as a quest in the calendars: the quest name
// forged in the narrative mode and the item's own title. The title mode picks
// which one leads and whether the other shows beneath.

#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/calendar/display_preferences.h"
#include "rules/core/instant.h"
#include "rules/quest/rpg_mode.h"

struct Quest;

struct QuestDisplayTitle {
  QString questName;
  QString realName;  // the item's title trimmed, or the untitled text

  // `epic` leads with the quest name, `real` and `both` with the real one.
  QString primaryLine(CalendarTitleMode mode) const;
  // The quest name under the real one, for `both` only.
  std::optional<QString> subtitleLine(CalendarTitleMode mode) const;
  bool operator==(const QuestDisplayTitle&) const = default;
};

namespace QuestDisplayTitles {

// Forges a throw-away event (no notes, no attendees, at least one minute) to
// name the item: the quest name depends only on the trimmed title, the day of
// start in zone and the mode. `id` names the item's source ("vault:...").
QuestDisplayTitle make(const QString& id, const QString& title, Instant start, qint64 durationMin,
                       const std::optional<QString>& location, RPGMode mode, const QTimeZone& zone);

// The name a calendar quest goes by wherever it is named (the grids, the
// tray, the notices): its event's own title where the title mode asks for
// real titles, unless the event has none; else the quest name.
const QString& leading(const Quest& quest, CalendarTitleMode mode);

}  // namespace QuestDisplayTitles
