#pragma once
// The occurrences of the events of one file: recurrence rules, extra dates
// (with their own lengths when given as periods), excluded dates and changed
// occurrences (RECURRENCE-ID), with the file's zones.
//
// A rule is never followed without bounds: one series lists at most
// kMostOccurrences occurrences in a window (past that, only its first, and
// the window says so), and the steps and the time spent following rules are
// bounded per series and per query, so that a forged rule (every second for
// years) costs a fraction of a second.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "platform/event_store/ics_model.h"
#include "platform/event_store/store_event.h"

struct IcsSeries {
  QString uid;
  std::optional<qsizetype> master;  // index into IcsFile::events
  QList<qsizetype> overrides;       // components with a RECURRENCE-ID
};

struct IcsOccurrence {
  qsizetype component = -1;  // the component whose content this occurrence shows
  QDateTime start;
  QDateTime end;
  QDateTime occurrenceDate;  // the original start within the series
  bool detached = false;
};

// The steps and the time left for following rules in one query; shared by
// the series it reads.
struct IcsExpansionBudget {
  qint64 steps = 2'000'000;
  // The time one series may take, in milliseconds, looked at every
  // IcsExpansion::kStepsBetweenClocks steps: past it, the series is listed
  // once, as one too dense.
  qint64 seriesMilliseconds = 100;
};

// What a window holds of one series.
struct IcsWindow {
  QList<IcsOccurrence> occurrences;
  // The series had more occurrences than it may list, or could not be
  // followed within its steps: only its first occurrence is listed.
  bool capped = false;
  // Following the rule ran out of time: worth remembering, so that the next
  // query lists the series once straight away.
  bool slow = false;
};

namespace IcsExpansion {

// The most occurrences one series lists in one window.
inline constexpr qsizetype kMostOccurrences = 1000;
// The most rule steps one series may take in one query.
inline constexpr qint64 kMostSteps = 100'000;
// How often a series' time is looked at, in steps: an ordinary series never
// takes that many, so only a heavy one can run out of time.
inline constexpr qint64 kStepsBetweenClocks = 1024;

// How rules are followed: by the walk of IcsRules where it applies (what
// the store does), or by libical's iterator for every rule (what the walk
// is checked against).
enum class RuleEngine { fastest, libical };

// The series of a file grouped by UID, in the order they first appear.
QList<IcsSeries> series(const IcsFile& file);

// Whether the series repeats (a rule or extra dates on its master).
bool repeats(const IcsFile& file, const IcsSeries& series);

// Every occurrence overlapping [from, to); one without duration counts when
// it starts inside. In start order. A series `knownSlow` (one that ran out
// of time before) lists only its first occurrence near the window.
IcsWindow occurrences(const IcsFile& file, const IcsSeries& series, const QDateTime& from,
                      const QDateTime& to, const IcsZones& zones, IcsExpansionBudget* budget = nullptr,
                      RuleEngine engine = RuleEngine::fastest, bool knownSlow = false);

// The occurrence whose original start is exactly `occurrenceDate`.
std::optional<IcsOccurrence> occurrenceAt(const IcsFile& file, const IcsSeries& series,
                                          const QDateTime& occurrenceDate, const IcsZones& zones);

// The first occurrence of the series: its master's start, else its earliest
// changed occurrence.
std::optional<IcsOccurrence> firstOccurrence(const IcsFile& file, const IcsSeries& series,
                                             const IcsZones& zones);

// The end of a component's occurrence that starts at the given wall time.
QDateTime endFor(const IcsEvent& component, const IcsTime& wallStart, const QDateTime& start,
                 const IcsZones& zones);

// The number of the master's rule occurrences strictly before `limit` (for
// cutting a series in two). Bounded by kMostSteps.
qint64 countBefore(const IcsEvent& master, const QDateTime& limit, const IcsZones& zones);

// The series' first rule in the editor's shape, when it has one of the four
// frequencies.
std::optional<EventRecurrence> recurrenceOf(const IcsEvent& master, const IcsZones& zones);

}  // namespace IcsExpansion
