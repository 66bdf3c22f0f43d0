/*
 * Lays unpainted buttons over the map's buildings and passes their clicks and hover on through
 * callbacks. setHotspots() matches buttons to hotspots by position in the list, then
 * placeButtons() gives each its geometry and mask for the view's current size; a resize repeats
 * that second step. The buttons' masks are joined into the view's own mask, which is why a button
 * must be placed before its mask is read.
 */
#include "kingdom/map/kingdom_map_building_overlay_view.h"

#include <QPainterPath>
#include <QRegion>
#include <cmath>

KingdomMapBuildingHotspotButton::KingdomMapBuildingHotspotButton(KingdomMapBuildingHotspot hotspot,
                                                                 QWidget* parent)
    : QAbstractButton(parent), hotspot_(std::move(hotspot)) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_NoSystemBackground);
  // Passes the member back to itself for the accessible name that setHotspot() sets along with it.
  setHotspot(hotspot_);
}

void KingdomMapBuildingHotspotButton::setHotspot(const KingdomMapBuildingHotspot& hotspot) {
  hotspot_ = hotspot;
  setAccessibleName(hotspot_.accessibleName());
}

void KingdomMapBuildingHotspotButton::place(const QSizeF& viewport) {
  const QRectF r = KingdomMapBuildingHotspot::viewRect(hotspot_, viewport);
  // A side that rounds to 0 becomes 1, so the frame is never empty.
  const QRect frame(int(std::lround(r.left())), int(std::lround(r.top())),
                    std::max(1, int(std::lround(r.width()))), std::max(1, int(std::lround(r.height()))));
  setGeometry(frame);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(QPointF(), QSizeF(frame.size())), kCornerRadius, kCornerRadius);
  // Only the rounded area takes the pointer; its corners let clicks through.
  setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void KingdomMapBuildingHotspotButton::enterEvent(QEnterEvent* event) {
  QAbstractButton::enterEvent(event);
  if (onHoverChanged) onHoverChanged(hotspot_, true);
}

void KingdomMapBuildingHotspotButton::leaveEvent(QEvent* event) {
  QAbstractButton::leaveEvent(event);
  if (onHoverChanged) onHoverChanged(hotspot_, false);
}

KingdomMapBuildingOverlayView::KingdomMapBuildingOverlayView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_NoSystemBackground);
  setAttribute(Qt::WA_TranslucentBackground);
}

void KingdomMapBuildingOverlayView::setHotspots(const QList<KingdomMapBuildingHotspot>& hotspots,
                                                KingdomRealmID selectedRealm) {
  selected_ = selectedRealm;
  while (buttons_.size() > hotspots.size()) delete buttons_.takeLast();
  // A button that already exists takes the hotspot now at its index and keeps its connections; new
  // ones are made only past the end of the list.
  for (qsizetype i = 0; i < hotspots.size(); ++i) {
    if (i < buttons_.size()) {
      buttons_[i]->setHotspot(hotspots[i]);
      continue;
    }
    auto* button = new KingdomMapBuildingHotspotButton(hotspots[i], this);
    // The realm is read from the button at the click, not captured here, since a reused button may
    // stand for another realm by then.
    connect(button, &QAbstractButton::clicked, this, [this, button] {
      if (onSelect) onSelect(button->hotspot().spot.id);
    });
    button->onHoverChanged = [this](const KingdomMapBuildingHotspot& hotspot, bool entered) {
      if (onHoverChanged) onHoverChanged(hotspot, entered);
    };
    // A child added to a parent that is already visible stays hidden until it is shown.
    button->show();
    buttons_.append(button);
  }
  placeButtons();
}

void KingdomMapBuildingOverlayView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeButtons();
}

void KingdomMapBuildingOverlayView::placeButtons() {
  // The layer itself takes the pointer only where a button stands, so the
  // rest of the map below it still gets its clicks.
  QRegion areas;
  for (auto* button : buttons_) {
    button->place(QSizeF(size()));
    // The mask is in the button's own coordinates, and the move by its position brings it into the
    // view's.
    areas += button->mask().translated(button->pos());
  }
  if (areas.isEmpty())
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
  else {
    // Undoes the pass-through left by an earlier empty list; otherwise the new buttons would get
    // no mouse events.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setMask(areas);
  }
}
