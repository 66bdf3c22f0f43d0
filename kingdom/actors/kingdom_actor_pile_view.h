#pragma once
// The pile of a crowded realm on the kingdom map: a small marker of up to
// three overlapping sprite tiles and the count of its actors; a click opens
// a popover listing every actor and a link to the kingdom's directory of
// inhabitants. The marker's frame (58 × 46) takes the clicks; the count
// badge hangs off its lower right corner.

#include <QAbstractButton>
#include <QPointer>
#include <functional>

#include "app/ui/color_pair.h"
#include "kingdom/actors/kingdom_actor_pile_model.h"

class OverlayHost;
class QPainter;

class KingdomActorPileView : public QAbstractButton {
  Q_OBJECT

 public:
  // `openRoster` opens the directory of inhabitants; the popover is closed
  // before it is called.
  KingdomActorPileView(KingdomActorPileModel model, OverlayHost* overlay, std::function<void()> openRoster,
                       QWidget* parent = nullptr);

  // New members keep the popover as it is (the host keys piles by realm);
  // an open list is rebuilt with them.
  void setActors(QList<KingdomMapActor> actors);
  const KingdomActorPileModel& model() const { return model_; }
  bool isListShown() const { return list_ != nullptr; }
  QWidget* list() const { return list_; }

  // The whole widget: the marker frame plus the badge hanging off it.
  QSize sizeHint() const override { return {72, 56}; }
  static QRectF markerFrame() { return {{0, 0}, KingdomActorPileModel::kMarkerSize}; }
  // Draws the marker in `frame` (the overlay draws piles this way too).
  static void paintMarker(QPainter& painter, const QRectF& frame, const KingdomActorPileModel& model,
                          Appearance appearance);
  // Drawn by its parent (with `paintInParent`, where the pile stands now),
  // the pile paints nothing itself and only takes the clicks.
  void setDrawnByParent(bool drawnByParent);
  void paintInParent(QPainter& painter) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;

 private:
  void toggleList();
  void redraw();
  QWidget* makeList();

  KingdomActorPileModel model_;
  QPointer<OverlayHost> overlay_;
  std::function<void()> openRoster_;
  QPointer<QWidget> list_;
  bool drawnByParent_ = false;
};
