/*
 * Picks the lines to show for a titled item and forges a quest name for items that are not quests
 * yet. make runs the full engine on a temporary event and keeps just the name.
 */
#include "rules/quest/quest_display_title.h"

#include <algorithm>

#include "rules/core/loc.h"
#include "rules/core/text.h"
#include "rules/quest/day_event.h"
#include "rules/quest/quest.h"
#include "rules/quest/quest_engine.h"

QString QuestDisplayTitle::primaryLine(CalendarTitleMode mode) const {
  return mode == CalendarTitleMode::epic ? questName : realName;
}

std::optional<QString> QuestDisplayTitle::subtitleLine(CalendarTitleMode mode) const {
  if (mode == CalendarTitleMode::both) return questName;
  return std::nullopt;
}

namespace QuestDisplayTitles {

QuestDisplayTitle make(const QString& id, const QString& title, Instant start, qint64 durationMin,
                       const std::optional<QString>& location, RPGMode mode, const QTimeZone& zone) {
  QString trimmed = Text::trimWhitespaceAndNewlines(title);
  // The untitled text replaces a blank title before forging, so it also becomes the title the
  // quest name is composed from.
  if (trimmed.isEmpty()) trimmed = Loc::string("questDisplay.untitled", "Quête sans nom");
  DayEvent event;
  event.id = id;
  event.title = trimmed;
  event.location = location;
  event.startDate = start;
  // A duration of 0 or -5 becomes one minute, which keeps the end after the start.
  event.endDate = start.addingSeconds(static_cast<double>(std::max<qint64>(durationMin, 1)) * 60.0);
  return QuestDisplayTitle{QuestEngine::eventToQuest(event, mode, zone).name, trimmed};
}

const QString& leading(const Quest& quest, CalendarTitleMode mode) {
  // Returns a reference into the quest, which must outlive its use.
  if (mode != CalendarTitleMode::epic && !quest.rawTitle.isEmpty()) return quest.rawTitle;
  return quest.name;
}

}  // namespace QuestDisplayTitles
