#pragma once
// One zone of the deadlines map: an invisible button over the zone's whole
// rectangle that selects its kind, and the count badge (and, while hovered,
// the hover label) that the map paints for it.

#include <QAbstractButton>
#include <QPointF>

#include "app/ui/color_pair.h"
#include "kingdom/deadlines/kingdom_deadline_kind.h"

class QPainter;

class KingdomDeadlineZoneMarker : public QAbstractButton {
  Q_OBJECT

 public:
  KingdomDeadlineZoneMarker(KingdomDeadlineKind kind, QWidget* parent = nullptr);

  KingdomDeadlineKind kind() const { return kind_; }
  void setCount(qsizetype count);
  qsizetype count() const { return count_; }
  void setSelected(bool selected) { selected_ = selected; }
  bool isSelected() const { return selected_; }
  bool isHovering() const { return hovering_; }

  // "Tâches, 3 éléments à échéance"
  static QString accessibilityText(KingdomDeadlineKind kind, qsizetype count);
  // Stronger while selected or hovered.
  double badgeOpacity() const { return selected_ || hovering_ ? 0.88 : 0.62; }
  // The badge and, while hovered, the label, in the map's coordinates.
  void paintOverlay(QPainter& painter, Appearance appearance) const;

 signals:
  void hoverChanged();

 protected:
  void paintEvent(QPaintEvent*) override {}
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  KingdomDeadlineKind kind_;
  qsizetype count_ = 0;
  bool selected_ = false;
  bool hovering_ = false;
};
