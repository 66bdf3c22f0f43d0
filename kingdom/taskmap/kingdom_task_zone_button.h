#pragma once
// One district of the household task map: its whole frame is the button; a
// pill with the zone's symbol and task count shows when it has tasks or is
// selected, brighter while selected or hovered. The hover card (the zone's
// title and count) is drawn by the map above everything, from here.

#include <QWidget>
#include <functional>

#include "kingdom/taskmap/kingdom_task_map_model.h"
#include "kingdom/taskmap/kingdom_task_spring.h"

class KingdomTaskZoneButton : public QWidget {
  Q_OBJECT

 public:
  KingdomTaskZoneButton(KingdomTaskZoneSummary summary, QWidget* parent = nullptr);

  std::function<void()> action;
  std::function<void(bool hovering)> onHoverChanged;

  void setSummary(KingdomTaskZoneSummary summary);
  void setSelected(bool selected);
  const KingdomTaskZoneSummary& summary() const { return summary_; }
  bool isSelected() const { return selected_; }
  bool isHovering() const { return hovering_; }
  void setHovering(bool hovering);
  // Without a tick the pill brightens at once.
  void setAnimationTick(AnimationTick* tick) { pillOpacity_.setTick(tick); }
  double shownPillOpacity() const { return pillOpacity_.value(); }

  static bool showsPill(const KingdomTaskZoneSummary& summary, bool selected);
  static qreal pillOpacity(bool selected, bool hovering) { return selected || hovering ? 0.88 : 0.62; }
  // "Maison · 3".
  static QString hoverText(const KingdomTaskZoneSummary& summary);
  // "Maison, 3 tâches".
  static QString accessibilityText(const KingdomTaskZoneSummary& summary);
  // The pill's and the hover card's displacement from the frame's centre.
  static QPointF pillOffset(KingdomTaskZone zone);
  static QPointF hoverCardOffset(KingdomTaskZone zone);

  // The hover card centred at `centre` + its displacement, in the painter's
  // coordinates; colours resolved for `themeSource`.
  static void paintHoverCard(QPainter& painter, const QPointF& centre, const KingdomTaskZoneSummary& summary,
                             const QWidget* themeSource);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  KingdomTaskZoneSummary summary_;
  bool selected_ = false;
  bool hovering_ = false;
  KingdomTaskSpring pillOpacity_;
};
