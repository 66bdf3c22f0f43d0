#pragma once
// One zone of the deadlines map: an invisible button over the zone's whole
// rectangle that selects its kind, and the count badge (and, while hovered,
// the hover label) that the map paints for it.

#include <QAbstractButton>
#include <QPointF>

#include "app/ui/color_pair.h"
#include "kingdom/deadlines/kingdom_deadline_kind.h"

class AnimationTick;
class QPainter;

class KingdomDeadlineZoneMarker : public QAbstractButton {
  Q_OBJECT

 public:
  // With a tick, hovering eases in and out over 0.16 s (unless the desktop
  // turns motion off); without one it changes at once.
  KingdomDeadlineZoneMarker(KingdomDeadlineKind kind, AnimationTick* tick = nullptr, QWidget* parent = nullptr);

  KingdomDeadlineKind kind() const { return kind_; }
  void setCount(qsizetype count);
  qsizetype count() const { return count_; }
  void setSelected(bool selected) { selected_ = selected; }
  bool isSelected() const { return selected_; }
  bool isHovering() const { return hovering_; }

  // "Tâches, 3 éléments à échéance"
  static QString accessibilityText(KingdomDeadlineKind kind, qsizetype count);
  // 0 at rest, 1 hovered, between while it eases.
  double hoverProgress() const { return hoverProgress_; }
  // Stronger while selected or hovered.
  double badgeOpacity() const { return 0.62 + 0.26 * (selected_ ? 1.0 : hoverProgress_); }
  // An ease-out of 0.16 s: 0 at the start, 1 at the end.
  static double easeOut(double seconds);
  // The badge and, while hovered, the label, in the map's coordinates.
  void paintOverlay(QPainter& painter, Appearance appearance) const;

 signals:
  void hoverChanged();

 protected:
  void paintEvent(QPaintEvent*) override {}
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void setHovering(bool hovering);

  KingdomDeadlineKind kind_;
  qsizetype count_ = 0;
  bool selected_ = false;
  bool hovering_ = false;
  AnimationTick* tick_ = nullptr;
  double hoverProgress_ = 0;
  double hoverFrom_ = 0;
  qint64 hoverStartMs_ = 0;
};
