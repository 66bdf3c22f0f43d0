#pragma once
// Keeps a click that completes something a deliberate act. A list that
// completes an item on a click closes up as the item leaves, and a fold that
// opens or a popover that closes can put another item under a pointer that
// did not move: the second click of a double click, or an impatient one,
// would then complete that other item. So an item that came under a still
// pointer takes no click until the pointer moves or kSettle has passed, and
// an item whose completion is under way takes no click at all until it ends.
//
// The list tells the guard where the pointer is and what lies under it, again
// after each change of its layout, and asks before it acts on a click. Items
// are the list's own keys ("" for a place that takes no click). Time comes
// from the clock given; the guard schedules nothing.

#include <QPointF>
#include <QSet>
#include <QString>
#include <chrono>
#include <optional>

class Clock;

class ClickGuard {
 public:
  static constexpr std::chrono::milliseconds kSettle{400};
  // A pointer that stayed this close (in Manhattan length) to where it was
  // has not moved: the hand's tremor in a double click, the usual
  // double-click distance.
  static constexpr qreal kStillDistance = 5;

  explicit ClickGuard(const Clock& clock) : clock_(clock) {}

  // The pointer moved to `point`, over `item`.
  void pointerMoved(const QPointF& point, const QString& item);
  // The pointer is over the list without having moved across it (a popover
  // over the list closed, the list moved under it): whatever lies there
  // counts as having just come under it.
  void pointerArrived(const QPointF& point, const QString& item);
  void pointerLeft();
  // The list was laid out anew and `item` now lies under the pointer.
  void laidOut(const QString& item);
  const std::optional<QPointF>& pointer() const { return pointer_; }

  // Whether a click at `point` on `item` is to be acted on.
  bool admits(const QString& item, const QPointF& point) const;

  // While held (its completion under way), the item takes no click.
  void hold(const QString& item) { held_.insert(item); }
  void release(const QString& item) { held_.remove(item); }
  bool holds(const QString& item) const { return held_.contains(item); }

 private:
  void settle(const QPointF& point);

  const Clock& clock_;
  std::optional<QPointF> pointer_;
  QString under_;
  // Since when, and from where, the item under a still pointer is new.
  std::optional<qint64> settleSinceMs_;
  QPointF settleFrom_;
  QSet<QString> held_;
};
