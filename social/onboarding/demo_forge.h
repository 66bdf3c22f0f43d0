#pragma once
// What the demo step shows: one appointment (the user's next real one, or a
// sample) and the quest the engine forges from it in the chosen narrative
// mode. The sample button walks the five samples for good; a mode change
// forges the same appointment again. Time and zone come in as arguments.

#include <QDateTime>
#include <QTimeZone>
#include <optional>

#include "rules/quest/day_event.h"
#include "rules/quest/quest.h"
#include "rules/quest/rpg_mode.h"

class DemoForge {
 public:
  static constexpr int kSampleCount = 5;

  // Sample `index` (0 to 4): today at its hour (a missing wall-clock time
  // moves to the next existing one), one hour long, id "preview_<index>".
  static DayEvent sampleEvent(int index, const QDateTime& now, const QTimeZone& zone);
  // The time line of a real appointment: "Aujourd'hui · 14:30",
  // "Demain · 09:05", else the weekday, day and month of the locale.
  static QString when(const QDateTime& start, const QDateTime& now, const QTimeZone& zone);

  // What the first look found: the real appointment, else sample 0.
  void show(const std::optional<DayEvent>& real, const QDateTime& now, const QTimeZone& zone);
  // The next sample, for good.
  void reroll(const QDateTime& now, const QTimeZone& zone);
  // Forges the shown appointment in `mode`; false when none is shown.
  bool forge(RPGMode mode, const QTimeZone& zone);

  const std::optional<DayEvent>& event() const { return event_; }
  const std::optional<Quest>& quest() const { return quest_; }
  bool usingRealEvent() const { return usingRealEvent_; }
  int sampleIndex() const { return sampleIdx_; }
  // The header's sentence, the sample button's label and the before card's
  // second line, as they read now.
  QString subtitle(RPGMode mode) const;
  QString sampleButtonTitle() const;
  QString timeLine(const QDateTime& now, const QTimeZone& zone) const;

 private:
  std::optional<DayEvent> event_;
  std::optional<Quest> quest_;
  bool usingRealEvent_ = false;
  int sampleIdx_ = 0;
};
