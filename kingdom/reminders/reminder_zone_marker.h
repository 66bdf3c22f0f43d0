#pragma once
// One zone of the tower: an invisible button over the zone's whole
// rectangle that opens it, and the count pill (and, while hovered, the
// hover label) that the map paints above it.

#include <QAbstractButton>

#include "app/ui/color_pair.h"
#include "kingdom/reminders/reminder_map_kind.h"

class AnimationTick;
class EasedValue;
class QPainter;

class ReminderZoneMarker : public QAbstractButton {
  Q_OBJECT

 public:
  struct Offsets {
    QPointF pill;
    QPointF hoverLabel;
  };
  static Offsets offsets(ReminderMapKind kind);
  // "En retard, 1 rappels": plural for 0 and 1 too.
  static QString accessibilityText(const ReminderMapGroup& group);
  // 0.88 selected or hovered, 0.62 at rest, eased between while hovering
  // or the selection changes.
  static double pillOpacity(bool selected, double hoverProgress) {
    return 0.62 + 0.26 * (selected ? 1.0 : hoverProgress);
  }

  // With a tick, hovering eases over 0.16 s (unless the desktop turns
  // motion off); without one it changes at once. `hoverChanged` also tells
  // each step of the selection's spring.
  explicit ReminderZoneMarker(ReminderMapGroup group, AnimationTick* tick = nullptr, QWidget* parent = nullptr);

  void setGroup(ReminderMapGroup group);
  const ReminderMapGroup& group() const { return group_; }
  // Animated, the pill springs to its new opacity (with a tick, unless the
  // desktop turns motion off).
  void setSelected(bool selected, bool animated = false);
  bool isSelected() const { return selected_; }
  bool isHovering() const { return hovering_; }
  double hoverProgress() const;
  // 1 selected, 0 not, springing between.
  double selectionProgress() const;
  double pillOpacity() const;
  // The pill and the hover label, in the map's coordinates.
  void paintOverlay(QPainter& painter, Appearance appearance) const;

 signals:
  void hoverChanged();

 protected:
  void paintEvent(QPaintEvent*) override {}
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void setHovering(bool hovering);

  ReminderMapGroup group_;
  bool selected_ = false;
  bool hovering_ = false;
  EasedValue* hover_;
  EasedValue* selection_;
};
