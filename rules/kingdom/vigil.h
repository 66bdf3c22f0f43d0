#pragma once
// The missed-day vigil: a player with a streak of at least 2 who left up to
// three past days unplayed replays them in one go at half reward, at most
// once in seven days. Its recap becomes the latest replayed day, so the next
// day played follows it without a gap.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <optional>
#include <utility>

#include "rules/quest/day_recap.h"
#include "rules/quest/quest.h"
#include "rules/quest/tovik.h"

namespace Vigil {

inline constexpr qint64 MAX_DAYS = 3;
inline constexpr qint64 MEND_WINDOW_DAYS = 7;
inline constexpr double REWARD_FACTOR = 0.5;

struct Day {
  QString dateISO;
  QList<Quest> quests;
};

class Eligibility {
 public:
  enum class Case { available, extinguished, spent, notNeeded };

  static Eligibility available(const QStringList& days) { return {Case::available, days, days.size()}; }
  static Eligibility extinguished(qint64 missed) { return {Case::extinguished, {}, missed}; }
  static Eligibility spent(qint64 missed) { return {Case::spent, {}, missed}; }
  static Eligibility notNeeded() { return {Case::notNeeded, {}, 0}; }

  Case which() const { return case_; }
  const QStringList& days() const { return days_; }  // available: the missed days, oldest first
  qint64 missed() const { return missed_; }

  bool operator==(const Eligibility&) const = default;

 private:
  Eligibility(Case c, QStringList days, qint64 missed) : case_(c), days_(std::move(days)), missed_(missed) {}

  Case case_;
  QStringList days_;
  qint64 missed_;
};

// Midnight of the day key in the zone; 1970-01-01T00:00:00Z for a key that
// does not parse.
QDateTime date(const QString& dayKey, const QTimeZone& zone);
// Seconds between the two midnights over 86400, rounded: days of 23 or 25
// hours still count as one.
qint64 daysBetween(const QString& a, const QString& b, const QTimeZone& zone);
// The days strictly between the last replayed day and today, oldest first.
QStringList missedDays(const std::optional<QString>& lastReplayISO, const QString& todayISO,
                       const QTimeZone& zone);
Eligibility eligibility(const std::optional<QString>& lastReplayISO,
                        const std::optional<QString>& lastVigilISO, const QString& todayISO, qint64 streak,
                        const QTimeZone& zone);

// The highest threat tier, then the highest base XP, then the first.
std::optional<Quest> chapterQuest(const QList<Quest>& quests);

// One outcome per day whose chapter quest has a valid chosen option, at half
// XP and half gold; absent without days. `choices` maps quest ids to option ids.
std::optional<DayRecap> computeVigil(const Tovik& tovik, const QList<Day>& days,
                                     const QHash<QString, QString>& choices);

// Adds the recap's stats, XP and gold, makes its day the last replayed one,
// archives it first (30 kept) and dates the vigil today. The streak, levels'
// rewards, loot and deeds are left alone. A recap that is not a vigil's
// changes nothing.
Tovik applyVigil(const Tovik& tovik, const DayRecap& recap, const QString& todayISO);

}  // namespace Vigil
