#pragma once
// One scheduling pass of the quest notifications, as a pure function of what
// the quest store hands over, what the notification centre holds and the
// current moment: which pending reminders and combat alerts to withdraw, and
// which requests to add, in order.
//
// Each quest gets a reminder per offset (minutes before its start, negative
// after it; 10 when it has none) and, with a meeting link, a combat alert a
// minute before. A reminder whose minute has passed is caught up once,
// delivered at once, when the quest starts more than a minute from now and
// the notice is neither on screen nor already caught up; a combat alert never
// is. A reminder delivered once for an occurrence (in this run or an earlier
// one) is never planned again for it.
//
// The occurrences of a repeating event share their quest's id: when a pass
// holds several, each one's notices carry its start in their identifiers
// ("quest_" + id + "@" + start seconds + "#" + offset), so that none takes
// the place of another's.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUrl>
#include <optional>

#include "platform/notifications/notification_center.h"
#include "rules/calendar/display_preferences.h"
#include "rules/core/date_interval.h"
#include "rules/quest/quest.h"

namespace QuestNotificationPlan {

inline constexpr qint64 kDefaultOffsetMinutes = 10;
inline constexpr qint64 kCombatLeadMinutes = 1;
inline constexpr qint64 kCatchUpMarginSeconds = 60;
inline const QString kCombatCategory = QStringLiteral("QUEST_COMBAT");
inline const QString kInviteCategory = QStringLiteral("QUEST_INVITE");

struct Input {
  QList<Quest> quests;
  QHash<QString, QUrl> joinURLs;  // by quest id
  // Minutes, by quest id or by one occurrence (occurrenceKey), which wins.
  QHash<QString, QList<qint64>> offsetsByQuest;
  std::optional<DateInterval> coverage;
  QList<NotificationRequest> pending;  // what the centre still holds
  QSet<QString> delivered;             // identifiers on screen
  QSet<QString> catchUpDone;           // caught up earlier in this run
  QSet<QString> rung;                  // deliveryKey of each reminder delivered before
  QSet<QString> flown;                 // the flyby's keys (empty when the ménagerie is off)
  QDateTime now;
  // How the notices name the quest: by its event's title where the user
  // asked the calendars for real titles.
  CalendarTitleMode titleMode = CalendarTitleMode::epic;
  // The quests of whole days (occurrenceKey of each), whose reminders speak
  // of days ("Demain : Congé.") rather than of minutes before a midnight, in
  // the days of `zone`.
  QSet<QString> wholeDays;
  QTimeZone zone = QTimeZone::utc();
};

struct Pass {
  QStringList withdrawn;  // pending identifiers to remove, in pending order
  QList<NotificationRequest> requests;
  QStringList caughtUp;  // identifiers to add to catchUpDone
};

Pass plan(const Input& input);
// The pending reminders and combat alerts a pass over that coverage
// withdraws (those whose quest starts in it, or that carry no start; all of
// them without coverage), in pending order.
QStringList withdrawnFrom(const QList<NotificationRequest>& pending,
                          const std::optional<DateInterval>& coverage);

QString reminderId(const QString& questId, qint64 offsetMinutes);
QString combatId(const QString& questId);
// The same when the pass holds several occurrences of the quest.
QString reminderId(const Quest& occurrence, qint64 offsetMinutes);
QString combatId(const Quest& occurrence);

// One occurrence of a quest: its id, "|" and its start in whole seconds.
QString occurrenceKey(const Quest& quest);
// The reminders of `quest` in a table such as Input::offsetsByQuest: its
// occurrence's, else its quest's; none when the table names neither (the
// default offset then). `byOccurrence` false: the table holds no
// occurrence's, and none is looked for.
const QList<qint64>* offsetsOf(const QHash<QString, QList<qint64>>& offsetsByQuest, const Quest& quest,
                               bool byOccurrence = true);
// One reminder of one occurrence, whatever its notice's identifier.
QString deliveryKey(const QString& questId, Instant start, qint64 offsetMinutes);
// That of a delivered quest reminder; none for any other notice.
std::optional<QString> deliveryKeyOf(const NotificationRequest& notice);

// `fireAt` none: delivered at once (a catch-up).
NotificationRequest reminder(const Quest& quest, const QString& identifier, std::optional<QDateTime> fireAt,
                             qint64 minutes, CalendarTitleMode titleMode = CalendarTitleMode::epic);
NotificationRequest combatAlert(const Quest& quest, const QUrl& joinURL, const QDateTime& fireAt,
                                CalendarTitleMode titleMode = CalendarTitleMode::epic);

}  // namespace QuestNotificationPlan
