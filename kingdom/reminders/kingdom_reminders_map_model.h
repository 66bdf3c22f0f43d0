#pragma once
// The reminders tower's own state: which zone is open, where the user's
// character stands (fractions of the map), which way it faces, whether it
// walks, and which completed reminder it is celebrating.
//
// A walk is a chain of steps on the scheduler: each segment sets the anchor
// to its end at once and glides there on the clock (the painter follows the
// shared tick meanwhile); the next segment starts after the segment's
// duration and a pause of 0.04 s. A new walk, or the screen going away,
// stops the chain before its next segment; the segment under way finishes.
// The celebration is its own step 0.9 s after a completion, never stopped
// by the screen: only a later completion makes it do nothing.
//
// With animations turned off the character jumps to each point on the same
// schedule, so a walk and a celebration last as long as they would.

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <optional>

#include "app/ui/pixel_sprite_walk_direction.h"
#include "app/ui/spring_easing.h"
#include "kingdom/reminders/reminder_map_kind.h"
#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"

class KingdomRemindersMapModel : public QObject {
  Q_OBJECT

 public:
  static constexpr double kHubClearance = 0.06;
  static constexpr double kPauseSeconds = 0.04;
  static constexpr double kCelebrationSeconds = 0.9;
  static constexpr double kSelectionSpeed = 1.0;
  static constexpr double kCompletionSpeed = 1.35;
  // The screen's transitions: the open zone's pill and card, the card's
  // entrance, the details' arrival and the sparkle.
  static constexpr Spring kSpring{0.18, 0.85};

  struct Zone {
    QRectF rect;  // fractions of the map, top-left corner first
    QPointF standPoint;
    QPointF completionPoint;
    QPointF panelCentre;
  };
  static Zone zone(ReminderMapKind kind);
  static QPointF hub() { return {0.5, 0.53}; }
  // [start, hub, end] through the hub when both ends stand at least 0.06
  // from it; else [start, end].
  static QList<QPointF> reminderRoute(QPointF from, QPointF to, bool viaHub);
  // 3.8 × the distance ÷ the multiplier, kept between 0.82 and 1.45 s.
  static double segmentSeconds(QPointF from, QPointF to, double speedMultiplier);

  // `animationsEnabled` is read at each segment (the desktop's setting by
  // default).
  KingdomRemindersMapModel(const Clock& clock, Scheduler& scheduler,
                           std::function<void(const SideQuest&)> onComplete,
                           std::function<bool()> animationsEnabled = {}, QObject* parent = nullptr);
  ~KingdomRemindersMapModel() override;

  // The first value, on appearance: the first zone holding a reminder (else
  // today) is selected and the character stands at its stand point.
  void appear(QList<SideQuest> reminders);
  // Gone from the screen: the walk stops; the celebration does not.
  void disappear();
  // A new list: when the open zone has none left and another has, the first
  // such zone is selected as by a click. Equal lists change nothing.
  void setReminders(QList<SideQuest> reminders);
  const QList<SideQuest>& reminders() const { return reminders_; }

  // Grouped against the clock's now and time zone at each call.
  QList<ReminderMapGroup> groups() const;
  ReminderMapGroup selectedGroup() const;

  // Opens the zone and walks the character to its stand point through the
  // hub (also when it is open already); its card shows again if put away.
  void select(ReminderMapKind kind);
  // Escape puts the open zone's card away; the zone stays the one the
  // character stands by, and a click on a zone brings a card back. A zone
  // that empties moves the character on without bringing it back.
  void closePanel();
  bool isPanelOpen() const { return panelOpen_; }
  // Celebrates the reminder, walks to the open zone's completion point and
  // hands the reminder to the host at once.
  void complete(const SideQuest& reminder);

  void walkTovik(QPointF target, bool viaHub, double speedMultiplier);
  // One segment from the anchor to `point`; its duration in seconds.
  double moveTovik(QPointF point, double speedMultiplier);

  ReminderMapKind selectedKind() const { return selectedKind_; }
  // Where the character goes: the end of the segment under way.
  QPointF tovikAnchor() const { return anchor_; }
  // Where it is drawn now, gliding along the segment under way.
  QPointF shownAnchor() const;
  bool isGliding() const;
  PixelSpriteWalkDirection tovikDirection() const { return direction_; }
  bool tovikWalking() const { return walking_; }
  const std::optional<QString>& completedReminderID() const { return completedReminderID_; }
  // Whether things glide now (else they jump to where they go).
  bool animationsEnabled() const { return animationsEnabled_(); }

 signals:
  void changed();

 private:
  struct Segment {
    QPointF from;
    QPointF to;
    qint64 startMs = 0;
    qint64 durationMs = 0;
  };

  qint64 nowMs() const { return clock_.now().toMSecsSinceEpoch(); }
  void cancelWalk();
  void walkStep(QList<QPointF> route, int index, double speedMultiplier, quint64 walk);
  void endCelebration(const QString& id);
  // Selects the zone and walks there, the card left as it is.
  void goTo(ReminderMapKind kind);

  const Clock& clock_;
  Scheduler& scheduler_;
  std::function<void(const SideQuest&)> onComplete_;
  std::function<bool()> animationsEnabled_;
  QList<SideQuest> reminders_;
  ReminderMapKind selectedKind_ = ReminderMapKind::today;
  bool panelOpen_ = true;
  QPointF anchor_{0.64, 0.49};
  std::optional<Segment> segment_;
  PixelSpriteWalkDirection direction_ = PixelSpriteWalkDirection::down;
  bool walking_ = false;
  std::optional<QString> completedReminderID_;
  std::optional<Scheduler::TaskId> walkTask_;
  quint64 walk_ = 0;  // the walk under way; a step of an older one stops
};
