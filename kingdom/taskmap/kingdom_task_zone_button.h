#pragma once
// One district of the household task map: its whole frame is the button; a
// pill with the zone's symbol and task count shows when it has tasks or is
// selected, brighter while selected or hovered. The hover card (the zone's
// title and count) is drawn by the map above everything, from here; it
// comes down from above its place as it fades in and goes back up as it
// fades out, on the hover's spring, as the pill brightens and dims.

#include <QWidget>
#include <functional>

#include "app/ui/spring_easing.h"
#include "kingdom/taskmap/kingdom_task_map_model.h"

class AnimationTick;
class EasedValue;

class KingdomTaskZoneButton : public QWidget {
  Q_OBJECT

 public:
  // The hover's spring, which the pill, the card and the bubble follow.
  static constexpr Spring kHoverSpring{0.12, 0.85};

  KingdomTaskZoneButton(KingdomTaskZoneSummary summary, QWidget* parent = nullptr);

  std::function<void()> action;
  std::function<void(bool hovering)> onHoverChanged;
  // At each step of the hover card's way in or out.
  std::function<void()> onHoverCardMoved;

  void setSummary(KingdomTaskZoneSummary summary);
  void setSelected(bool selected);
  const KingdomTaskZoneSummary& summary() const { return summary_; }
  bool isSelected() const { return selected_; }
  bool isHovering() const { return hovering_; }
  void setHovering(bool hovering);
  // Without a tick the pill brightens at once.
  void setAnimationTick(AnimationTick* tick);
  double shownPillOpacity() const;
  // 0 gone, 1 standing (past 1 while the spring overshoots).
  double hoverCardPresence() const;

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
  // `presence` below 1 draws it raised by that share of its height and
  // faded as much.
  static void paintHoverCard(QPainter& painter, const QPointF& centre, const KingdomTaskZoneSummary& summary,
                             const QWidget* themeSource, double presence = 1);
  // The card's box in the painter's coordinates, raised by the share of its
  // height it has yet to come down.
  static QRectF hoverCardRect(const QPointF& centre, const KingdomTaskZoneSummary& summary, double presence = 1);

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
  EasedValue* pillOpacity_;
  EasedValue* hoverCard_;
};
