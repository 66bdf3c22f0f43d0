#pragma once
// An open to-do of the user's calendars shown as a side quest. Ticking it
// completes the to-do and pays the reward of its priority band once.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <QUrl>
#include <optional>

#include "rules/kingdom/side_quests.h"
#include "rules/quest/quest_display_title.h"
#include "rules/quest/rpg_mode.h"

struct SideQuest {
  QString id;     // the to-do's store identifier
  QString title;  // as written (not trimmed); "Quête sans nom" only when empty
  std::optional<QDateTime> start;
  std::optional<QDateTime> due;  // a date-only due date is the start of its day
  bool dueHasTime = false;       // false without a due date
  SideQuests::Priority priority = SideQuests::Priority::basse;
  std::optional<QString> location;   // trimmed; absent when blank
  std::optional<QString> notes;      // trimmed; absent when blank
  std::optional<QUrl> url;           // opened only through the URL opener
  std::optional<QString> listTitle;  // the to-do's calendar, trimmed; absent when blank
  qint64 alarmCount = 0;
  qint64 recurrenceRuleCount = 0;
  std::optional<QDateTime> createdAt;
  std::optional<QDateTime> modifiedAt;

  bool operator==(const SideQuest&) const = default;

  // Forged as a 15-minute quest "reminder:<id>" starting at the due date, or
  // at `now` without one.
  QuestDisplayTitle questDisplayTitle(RPGMode mode, const QDateTime& now, const QTimeZone& zone) const;
};

namespace SideQuestRules {

// The band of a to-do's priority number (0 none, 1 highest ... 9 lowest):
// 1-4 haute, 5 moyenne, anything else basse.
SideQuests::Priority band(qint64 priority);

// The title shown for a to-do's own title: unchanged unless empty.
QString title(const QString& raw);

// Display order, stable: dated quests first, earlier due first; undated
// ones by title in canonical scalar order (case counts, "B" before "a").
// Ties keep the given order.
QList<SideQuest> sorted(QList<SideQuest> quests);

}  // namespace SideQuestRules
