#pragma once
// The displayed week as the living week draws it: one living day per grid
// day with its quests of the scope and its place in time, the people met in
// each quest (matched to the map's actors where possible) and the player's
// next quest. Built whole for a given `now`, then only read.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/ui/color_pair.h"
#include "kingdom/core/kingdom_week_attendee.h"
#include "kingdom/week/kingdom_week_calendar_map_model.h"
#include "rules/quest/day_event.h"

struct KingdomMapActor;

struct KingdomWeekLiveDay {
  QString id;
  QDateTime date;
  QList<Quest> quests;  // of the scope, by start
  bool isToday = false;
  bool isSealed = false;  // past with quests
  bool isFree = false;
  bool isPast = false;
  bool isFuture = false;
  bool isLoading = false;  // its quests are still being read: not free

  // The day's flags from its date's place against today's, in the zone.
  static KingdomWeekLiveDay make(const QString& id, const QDateTime& date, QList<Quest> quests, QDate today,
                                 const QTimeZone& zone);
};

struct KingdomWeekActorRef {
  QString displayName;
  std::optional<QString> spriteAssetName;
  QSet<QString> emailKeys;  // "email:" + a folded address

  bool operator==(const KingdomWeekActorRef&) const = default;

  // One per actor, in order, the user's own included.
  static QList<KingdomWeekActorRef> from(const QList<KingdomMapActor>& actors);
};

enum class KingdomWeekQuestStatus { vanquished, inProgress, upcoming };

namespace KingdomWeekQuestStatuses {
// "vaincu", "en cours", "à venir", looked up, agreeing with `count` quests
// ("3 vaincus").
QString label(KingdomWeekQuestStatus status, qint64 count = 1);
ColorPair tint(KingdomWeekQuestStatus status);
// Begun and over, begun and running, or still to come; the end is the start
// plus the duration.
KingdomWeekQuestStatus of(const Quest& quest, const QDateTime& now);
}  // namespace KingdomWeekQuestStatuses

class KingdomWeekLiveModel {
 public:
  using DayEventOf = std::function<std::optional<DayEvent>(const Quest&)>;

  struct NextQuest {
    Quest quest;
    bool isTomorrow = false;
    bool demo = false;  // a quest of the invented demo day
  };

  // `dayEvent` is asked from several threads at once: the days' people are
  // found side by side.
  KingdomWeekLiveModel(KingdomWeekCalendarMapModel base, KingdomWeekCalendarScope scope,
                       const DayEventOf& dayEvent, QList<KingdomWeekActorRef> actors,
                       std::optional<QString> tovikSpriteAssetName, const QDateTime& now);

  KingdomWeekCalendarMapModel base;
  KingdomWeekCalendarScope scope = KingdomWeekCalendarScope::all;
  QList<KingdomWeekLiveDay> days;
  std::optional<QString> tovikSpriteAssetName;
  QHash<QString, QList<KingdomWeekAttendee>> attendeesByQuestID;  // only quests with somebody
  QList<KingdomWeekActorRef> actors;

  const KingdomWeekLiveDay* todayDay() const;
  // The people of the day's quests, each once (by folded name).
  QList<KingdomWeekAttendee> dayAttendees(const KingdomWeekLiveDay& day) const;
  std::optional<NextQuest> nextQuest(const QDateTime& now) const;

  // The first of today's quests that starts after now, else tomorrow's first
  // (isTomorrow); a quest already under way is never next.
  static std::optional<NextQuest> nextQuest(const QList<Quest>& quests, const QDateTime& now,
                                            const QTimeZone& zone);
  // E-mails matched to actors, then labels, then companions of the notes
  // (matched or unknown), then the words of the title and notes naming
  // exactly one actor by first name; each person once.
  static QList<KingdomWeekAttendee> resolveAttendees(const QString& rawTitle,
                                                     const std::optional<QString>& notes,
                                                     const QStringList& attendeeEmails,
                                                     const QStringList& attendeeLabels,
                                                     const QList<KingdomWeekActorRef>& actors);
  // The folded runs of letters of at least three characters, in order.
  static QStringList tokenize(const QString& text);
  static bool namesMatch(const QString& a, const QString& b);
  // djb2 over the UTF-8 bytes as a signed 64-bit value, made non-negative
  // (the one value without a magnitude gives the largest one).
  static qint64 stableHash(const QString& text);
  // Trimmed and folded: how names and words compare.
  static QString folded(const QString& text);
};
