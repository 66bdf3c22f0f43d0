#pragma once
// Forges a quest from a calendar event in a narrative mode: the same event,
// mode, language and time zone always give the same quest, because every
// choice among text variants hashes a seed made of the title and the day.
//
// The zone is the user's (the store passes it): the day key and the time of
// day, hence the night factor, depend on it. The language is the current one
// of Loc. Both are part of InputSignature, so a change of either forges again.

#include <QString>
#include <QTimeZone>
#include <optional>

#include "rules/core/instant.h"
#include "rules/quest/day_event.h"
#include "rules/quest/quest.h"
#include "rules/quest/rpg_mode.h"

namespace QuestEngine {

// The inputs of a forge, as a cache key: every field eventToQuest reads from
// the event, the mode, the zone's IANA id and the language. Two events that
// differ only in fields the forge does not read (calendar colour, attendee
// names...) have equal signatures. Intensities compare as values, except that
// two not-a-number intensities are equal, so such an event is still found.
struct InputSignature {
  QString id;
  QString title;
  std::optional<QString> notes;
  Instant start;
  Instant end;
  bool allDay = false;
  std::optional<QString> location;
  qint64 attendees = 0;
  std::optional<double> intensity;
  bool needsResponse = false;
  RPGMode mode = RPGMode::heroicPapa;
  QString timeZoneId;
  QString language;

  bool operator==(const InputSignature& other) const;
};

// Hashes every field in order; only for in-process tables, never stored.
size_t qHash(const InputSignature& signature, size_t seed = 0);

Quest eventToQuest(const DayEvent& event, RPGMode mode, const QTimeZone& zone);
InputSignature eventToQuestSignature(const DayEvent& event, RPGMode mode, const QTimeZone& zone);

// Builds now, in the current language, the catalogue's texts that the first
// forge in it would build for every later one (a few milliseconds): for a
// caller with time to spare before its first forge, such as a start whose
// first read waits for the calendar files. Changes no quest.
void prepareForge(RPGMode mode);

// Another quest name for the same title, seeded without the day. An id that
// is not in the catalogue uses the fallback archetype.
QString rerollTitle(const QString& rawTitle, const QString& archetypeId, RPGMode mode, qint64 variant);

// The title a quest is forged from: the real title of the task the event was
// scheduled from when the notes carry one, else the event's title.
QString forgedTitle(const DayEvent& event);

// "yyyy-MM-dd" of the instant in zone.
QString dayKey(Instant instant, const QTimeZone& zone);
// 60 for an all-day event; 30 when the end is not after the start; else the
// span in minutes, rounded halves away from zero.
qint64 durationMinutes(const DayEvent& event);
// The XP factor of a duration: minutes / 120 + 0.8, held within 0.8...1.6.
double durationMultiplier(qint64 minutes);
// The archetype's base XP times the duration factor, rounded halves away.
qint64 questXp(qint64 baseXp, qint64 minutes);

// The exclusive end of an all-day span: the day after the later of the two
// days (an end before the start counts as the start day), at its start in zone.
Instant allDayEndDate(Instant startDay, Instant endDay, const QTimeZone& zone);
// Whether an all-day event from start to its exclusive end covers the day of
// `day` in zone. An end at the next midnight covers only the start day; an end
// equal to the start still covers it.
bool allDayCovers(Instant day, Instant start, Instant end, const QTimeZone& zone);
// The days such an event covers, as the starts of its first and last days in
// zone: what allDayCovers compares a day with, worked out once for an event
// asked about many days.
struct AllDaySpan {
  QDateTime first;
  QDateTime last;
  // `dayStart`: the start of a day in the same zone.
  bool covers(const QDateTime& dayStart) const { return dayStart >= first && dayStart <= last; }
};
AllDaySpan allDaySpan(Instant start, Instant end, const QTimeZone& zone);

}  // namespace QuestEngine
