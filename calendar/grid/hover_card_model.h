#pragma once
// The hover card of the time grid without widget code: when it shows (after
// the pointer rests on a block), where it stands next to the pointer, and
// the texts it reads from the quest.
//
// Points and sizes are in the window's coordinates: the card is laid over
// the whole window, so a block near the window's right edge gets its card
// on the pointer's left.

#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTimeZone>
#include <optional>

#include "calendar/screen/week_calendar_state.h"
#include "rules/quest/day_event.h"
#include "rules/quest/quest.h"

namespace HoverCard {

inline constexpr int delayMs = 300;    // the pointer's rest before a card shows
inline constexpr int fadeInMs = 120;   // a card appearing or replacing another
inline constexpr int fadeOutMs = 100;  // a card going away
inline constexpr double width = 264;
inline constexpr double gap = 18;   // between the pointer and the card's side
inline constexpr double edge = 80;  // the card's centre keeps this far from the top and bottom

// The card's centre for the pointer at `pointer` over an area of `area`:
// 18 points right of the pointer when the whole card fits there, else 18
// points left of it; level with the pointer, kept 80 points from the top
// and the bottom (the bottom wins in an area under 160 points high). The
// card's measured height plays no part, and nothing else keeps it inside.
QPointF centre(const QPointF& pointer, const QSizeF& area);
// The card's frame around that centre, for a card `height` points high.
QRectF frame(const QPointF& pointer, const QSizeF& area, double height);

struct Texts {
  QString name;
  QString threat;
  QString xp;     // "+120 XP"
  // "HH:mm" on the zone's wall clock; a whole-day event's days instead,
  // "18 mars" or "18 mars – 20 mars", never an hour.
  QString start;
  QString title;  // "« Réunion »", empty without a calendar title
  QString intro;  // empty lines are left out
};
// `event`: the quest's calendar event, when the store holds it.
Texts texts(const Quest& quest, const QTimeZone& zone, const std::optional<DayEvent>& event,
            const QLocale& locale = QLocale());

// When the card shows. The pointer reports the quest under it on every
// move; a card waits for the pointer to rest on one quest, then follows it
// while it stays on that quest. The caller runs the wait (a single timer)
// as each step says.
class Schedule {
 public:
  enum class Step {
    follow,  // the card shown is this quest's: it moved to the new point
    keep,    // this quest's card is already waited for: nothing changes
    wait,    // (re)start the wait; a card shown for another quest stays
  };
  Step hover(const Quest& quest, const QPointF& point);
  // The wait ended: the card to show now, with the point where the wait
  // began; nothing when the wait was given up or another quest is waited for.
  std::optional<HoverInfo> elapsed();
  // The pointer is over no block, or left, or a drag began. True when a
  // card was shown (it goes).
  bool clear();

  const std::optional<HoverInfo>& shown() const { return shown_; }
  // The quest waited for or shown; an occurrence of a repeating event is
  // another quest than its siblings.
  std::optional<QString> pendingID() const { return pending_ ? std::optional(pending_->id) : std::nullopt; }
  bool waiting() const { return waiting_.has_value(); }

 private:
  std::optional<HoverInfo> shown_;
  std::optional<QuestOccurrence> pending_;
  std::optional<HoverInfo> waiting_;  // the quest and point the wait began with
};

}  // namespace HoverCard
