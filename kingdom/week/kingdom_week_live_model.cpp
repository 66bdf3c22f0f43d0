#include "kingdom/week/kingdom_week_live_model.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "app/ui/localized.h"
#include "data/kingdom_actor_identity.h"
#include "kingdom/actors/kingdom_map_actor.h"
#include "kingdom/core/kingdom_text_hash.h"
#include "kingdom/week/kingdom_week_calendar_scope.h"
#include "platform/threads/worker_pool.h"
#include "rules/calendar/companions.h"
#include "rules/core/djb2_wide.h"
#include "rules/core/text.h"

KingdomWeekLiveDay KingdomWeekLiveDay::make(const QString& id, const QDateTime& date, QList<Quest> quests,
                                            QDate today, const QTimeZone& zone) {
  KingdomWeekLiveDay day;
  day.id = id;
  day.date = date;
  day.quests = std::move(quests);
  const QDate on = date.toTimeZone(zone).date();
  day.isToday = on == today;
  day.isPast = on < today;
  day.isFuture = on > today;
  day.isFree = day.quests.isEmpty();
  day.isSealed = day.isPast && !day.isFree;
  return day;
}

QList<KingdomWeekActorRef> KingdomWeekActorRef::from(const QList<KingdomMapActor>& actors) {
  QList<KingdomWeekActorRef> refs;
  refs.reserve(actors.size());
  for (const KingdomMapActor& actor : actors)
    refs.append({actor.displayName, actor.spriteAssetName, actor.emailKeys});
  return refs;
}

namespace KingdomWeekQuestStatuses {

QString label(KingdomWeekQuestStatus status, qint64 count) {
  switch (status) {
    case KingdomWeekQuestStatus::vanquished:
      return Loc::plural("week.status.vanquished", count, "vaincu", "vaincus");
    case KingdomWeekQuestStatus::inProgress:
      return localized("en cours");
    case KingdomWeekQuestStatus::upcoming:
      break;
  }
  return localized("à venir");
}

ColorPair tint(KingdomWeekQuestStatus status) {
  switch (status) {
    case KingdomWeekQuestStatus::vanquished:
      return KingdomWeekCalendarScopes::kPersonalGreen;
    case KingdomWeekQuestStatus::inProgress:
      return ColorPair{0xE8C25E, 0xE8C25E};
    case KingdomWeekQuestStatus::upcoming:
      break;
  }
  return ColorPair{0x8FB4F2, 0x8FB4F2};
}

KingdomWeekQuestStatus of(const Quest& quest, const QDateTime& now) {
  const Instant at = Instant::fromDateTime(now);
  if (at < quest.startDate) return KingdomWeekQuestStatus::upcoming;
  const Instant end = quest.startDate.addingSeconds(double(quest.durationMin) * 60.0);
  return at >= end ? KingdomWeekQuestStatus::vanquished : KingdomWeekQuestStatus::inProgress;
}

}  // namespace KingdomWeekQuestStatuses

namespace {

bool byStart(const Quest& a, const Quest& b) { return a.startDate < b.startDate; }

// The adding rule every pass shares: a person whose folded name is empty or
// already listed is left out.
class AttendeeList {
 public:
  void add(KingdomWeekAttendee attendee) {
    const QString key = KingdomWeekLiveModel::folded(attendee.name);
    if (key.isEmpty() || !keys_.insert(key).second) return;
    list_.append(std::move(attendee));
  }
  QList<KingdomWeekAttendee> take() { return std::move(list_); }

 private:
  std::unordered_set<QString, KingdomTextHash> keys_;
  QList<KingdomWeekAttendee> list_;
};

// Whether the text holds at least three characters; the segmenter is asked
// only when a combining mark could join two code points into one.
bool atLeastThreeCharacters(const QString& text) {
  if (text.size() < 3) return false;
  if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x300; })) return true;
  return Text::graphemeCount(text) >= 3;
}

QString firstName(const QString& foldedName) {
  const QString piece = foldedName.section(u' ', 0, 0);
  return atLeastThreeCharacters(piece) ? piece : QString();
}

// The actors' folded names and first names, worked out once for all quests.
struct FoldedActors {
  explicit FoldedActors(const QList<KingdomWeekActorRef>& actors) : actors(actors) {
    names.reserve(actors.size());
    firstNames.reserve(actors.size());
    for (const KingdomWeekActorRef& actor : actors) {
      names.append(KingdomWeekLiveModel::folded(actor.displayName));
      firstNames.append(firstName(names.last()));
    }
  }
  const QList<KingdomWeekActorRef>& actors;
  QStringList names;
  QStringList firstNames;
  // The actor each folded label named, or -1: the same people come back in
  // quest after quest.
  mutable std::unordered_map<QString, qsizetype, KingdomTextHash> matches;
};

// The first actor a folded label names (namesMatch, with each actor's first
// name worked out beforehand), or -1.
qsizetype matchOf(const QString& key, const FoldedActors& folded) {
  const auto [known, inserted] = folded.matches.try_emplace(key, -1);
  if (!inserted) return known->second;
  const QString keyFirst = firstName(key);
  const auto matches = [&](qsizetype i) {
    if (key.isEmpty() || folded.names[i].isEmpty()) return false;
    if (key == folded.names[i]) return true;
    const QString& other = folded.firstNames[i];
    return !keyFirst.isEmpty() && !other.isEmpty() &&
           (keyFirst.startsWith(other) || other.startsWith(keyFirst));
  };
  for (qsizetype i = 0; i < folded.actors.size(); ++i) {
    if (matches(i)) return known->second = i;
  }
  return -1;
}

// The actor named by a label, known, else an unknown person by that label.
KingdomWeekAttendee byName(const QString& prefix, const QString& label, const FoldedActors& folded) {
  const qsizetype match = matchOf(KingdomWeekLiveModel::folded(label), folded);
  if (match < 0) return {prefix + label, label, std::nullopt, false};
  const KingdomWeekActorRef& actor = folded.actors[match];
  return {prefix + label, actor.displayName, actor.spriteAssetName, true};
}

QList<KingdomWeekAttendee> resolve(const QString& rawTitle, const std::optional<QString>& notes,
                                   const QStringList& attendeeEmails, const QStringList& attendeeLabels,
                                   const FoldedActors& folded);

}  // namespace

QString KingdomWeekLiveModel::folded(const QString& text) { return KingdomActorIdentity::normalized(text); }

bool KingdomWeekLiveModel::namesMatch(const QString& a, const QString& b) {
  return KingdomActorIdentity::namesMatch(a, b);
}

qint64 KingdomWeekLiveModel::stableHash(const QString& text) {
  const auto value = static_cast<qint64>(Hashing::djb2Wide(text));
  if (value == std::numeric_limits<qint64>::min()) return std::numeric_limits<qint64>::max();
  return value < 0 ? -value : value;
}

QStringList KingdomWeekLiveModel::tokenize(const QString& text) {
  QStringList words;
  QString run;
  const auto flush = [&] {
    if (atLeastThreeCharacters(run)) words.append(run);
    run.clear();
  };
  const QString foldedText = folded(text);
  for (qsizetype i = 0; i < foldedText.size(); ++i) {
    // A scalar is one unit, or a surrogate pair read together.
    const QChar unit = foldedText[i];
    const bool pair =
        unit.isHighSurrogate() && i + 1 < foldedText.size() && foldedText[i + 1].isLowSurrogate();
    const char32_t scalar = pair                 ? QChar::surrogateToUcs4(unit, foldedText[i + 1])
                            : unit.isSurrogate() ? char32_t(0xFFFD)
                                                 : char32_t(unit.unicode());
    if (Text::isLetter(scalar)) {
      run.append(foldedText.constData() + i, pair ? 2 : 1);
    } else {
      flush();
    }
    if (pair) ++i;
  }
  flush();
  return words;
}

QList<KingdomWeekAttendee> KingdomWeekLiveModel::resolveAttendees(const QString& rawTitle,
                                                                  const std::optional<QString>& notes,
                                                                  const QStringList& attendeeEmails,
                                                                  const QStringList& attendeeLabels,
                                                                  const QList<KingdomWeekActorRef>& actors) {
  return resolve(rawTitle, notes, attendeeEmails, attendeeLabels, FoldedActors(actors));
}

namespace {

QList<KingdomWeekAttendee> resolve(const QString& rawTitle, const std::optional<QString>& notes,
                                   const QStringList& attendeeEmails, const QStringList& attendeeLabels,
                                   const FoldedActors& folded) {
  const QList<KingdomWeekActorRef>& actors = folded.actors;
  AttendeeList people;
  for (const QString& email : attendeeEmails) {
    const QString address = KingdomWeekLiveModel::folded(email);
    if (!address.contains(u'@')) continue;
    const QString key = QStringLiteral("email:") + address;
    for (const KingdomWeekActorRef& actor : actors) {
      if (actor.emailKeys.contains(key)) {
        people.add({key, actor.displayName, actor.spriteAssetName, true});
        break;
      }
    }
  }
  for (const QString& raw : attendeeLabels) {
    const QString label = Text::trimWhitespaceAndNewlines(raw);
    if (label.isEmpty() || label.contains(u'@')) continue;
    people.add(byName(QStringLiteral("label:"), label, folded));
  }
  for (const QString& companion : Companions::parse(notes)) {
    people.add(byName(QStringLiteral("comp:"), companion, folded));
  }

  const QStringList& firstNames = folded.firstNames;
  // Words in the order they first appear, so the people found read like the title.
  std::unordered_set<QString, KingdomTextHash> seen;
  const QStringList words =
      KingdomWeekLiveModel::tokenize(rawTitle + u' ' + Companions::strip(notes).value_or(QString()));
  for (const QString& word : words) {
    if (!seen.insert(word).second) continue;
    qsizetype match = -1;
    bool several = false;
    for (qsizetype i = 0; i < actors.size(); ++i) {
      if (firstNames[i].isEmpty() || firstNames[i] != word) continue;
      if (match >= 0) several = true;
      match = i;
    }
    if (match < 0 || several) continue;
    people.add(
        {QStringLiteral("scan:") + word, actors[match].displayName, actors[match].spriteAssetName, true});
  }
  return people.take();
}

}  // namespace

KingdomWeekLiveModel::KingdomWeekLiveModel(KingdomWeekCalendarMapModel base_, KingdomWeekCalendarScope scope_,
                                           const DayEventOf& dayEvent, QList<KingdomWeekActorRef> actors_,
                                           std::optional<QString> tovikSpriteAssetName_, const QDateTime& now)
    : base(std::move(base_)),
      scope(scope_),
      tovikSpriteAssetName(std::move(tovikSpriteAssetName_)),
      actors(std::move(actors_)) {
  const QDate today = now.toTimeZone(base.zone).date();
  for (const KingdomWeekCalendarDaySummary& summary : base.days) {
    QList<Quest> quests = summary.quests(scope);
    std::stable_sort(quests.begin(), quests.end(), byStart);
    days.append(KingdomWeekLiveDay::make(summary.id, summary.date, std::move(quests), today, base.zone));
    // A day still to be read is not known to be free.
    if (base.loading) {
      days.last().isLoading = true;
      days.last().isFree = false;
    }
  }
  // Each day's people on their own, side by side on the pool's free threads
  // (a crowded week holds thousands of quests), each day with its own memo
  // of the labels matched; then filed in day and quest order.
  QList<QList<QList<KingdomWeekAttendee>>> found(days.size());
  WorkerPool::forEachPiece(days.size(), [&](qsizetype d) {
    const FoldedActors foldedActors(actors);
    QList<QList<KingdomWeekAttendee>>& ofDay = found[d];
    ofDay.reserve(days[d].quests.size());
    for (const Quest& quest : days[d].quests) {
      const std::optional<DayEvent> event = dayEvent ? dayEvent(quest) : std::nullopt;
      ofDay.append(resolve(quest.rawTitle, event ? event->notes.toOptional() : std::nullopt,
                           event ? event->attendeeEmails : QStringList(),
                           event ? event->attendeeLabels : QStringList(), foldedActors));
    }
  });
  qsizetype questCount = 0;
  for (const KingdomWeekLiveDay& day : days) questCount += day.quests.size();
  attendeesByQuestID.reserve(questCount);
  for (qsizetype d = 0; d < days.size(); ++d) {
    for (qsizetype q = 0; q < days[d].quests.size(); ++q) {
      QList<KingdomWeekAttendee>& people = found[d][q];
      if (!people.isEmpty()) attendeesByQuestID.insert(days[d].quests[q].id, std::move(people));
    }
  }
}

const KingdomWeekLiveDay* KingdomWeekLiveModel::todayDay() const {
  for (const KingdomWeekLiveDay& day : days) {
    if (day.isToday) return &day;
  }
  return nullptr;
}

QList<KingdomWeekAttendee> KingdomWeekLiveModel::dayAttendees(const KingdomWeekLiveDay& day) const {
  AttendeeList people;
  for (const Quest& quest : day.quests) {
    const auto found = attendeesByQuestID.constFind(quest.id);
    if (found == attendeesByQuestID.constEnd()) continue;
    for (const KingdomWeekAttendee& attendee : *found) people.add(attendee);
  }
  return people.take();
}

std::optional<KingdomWeekLiveModel::NextQuest> KingdomWeekLiveModel::nextQuest(const QDateTime& now) const {
  // Only today's and tomorrow's quests can be next: a crowded week's others
  // are not gathered for it, at every minute.
  const QDate date = now.toTimeZone(base.zone).date();
  if (!date.isValid()) return std::nullopt;
  const Instant from = Instant::fromDateTime(date.startOfDay(base.zone));
  const Instant to = Instant::fromDateTime(date.addDays(2).startOfDay(base.zone));
  QList<Quest> near;
  for (const KingdomWeekLiveDay& day : days) {
    for (const Quest& quest : day.quests)
      if (quest.startDate >= from && quest.startDate < to) near.append(quest);
  }
  std::optional<NextQuest> next = nextQuest(near, now, base.zone);
  if (next) next->demo = base.demoQuests;
  return next;
}

std::optional<KingdomWeekLiveModel::NextQuest> KingdomWeekLiveModel::nextQuest(const QList<Quest>& quests,
                                                                               const QDateTime& now,
                                                                               const QTimeZone& zone) {
  const QDate date = now.toTimeZone(zone).date();
  if (!date.isValid()) return std::nullopt;
  const Instant dayStart = Instant::fromDateTime(date.startOfDay(zone));
  const Instant tomorrow = Instant::fromDateTime(date.addDays(1).startOfDay(zone));
  const Instant dayAfter = Instant::fromDateTime(date.addDays(2).startOfDay(zone));
  const Instant at = Instant::fromDateTime(now);
  const auto within = [&](Instant from, Instant to) {
    QList<Quest> list;
    for (const Quest& quest : quests) {
      if (quest.startDate >= from && quest.startDate < to) list.append(quest);
    }
    std::stable_sort(list.begin(), list.end(), byStart);
    return list;
  };
  for (const Quest& quest : within(dayStart, tomorrow)) {
    if (quest.startDate > at) return NextQuest{quest, false};
  }
  const QList<Quest> next = within(tomorrow, dayAfter);
  if (next.isEmpty()) return std::nullopt;
  return NextQuest{next.first(), true};
}
