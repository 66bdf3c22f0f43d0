#pragma once
// One invisible button over each realm building: its area, rounded at the
// corners, takes the clicks and the pointer's hover, and names the building
// and its counts to screen readers. The map paints the buildings and their
// badges; this layer only listens. Outside the areas, clicks pass through.

#include <QAbstractButton>
#include <QList>
#include <QWidget>
#include <functional>

#include "kingdom/map/kingdom_map_building_hotspot.h"

class KingdomMapBuildingHotspotButton : public QAbstractButton {
  Q_OBJECT

 public:
  static constexpr double kCornerRadius = 18;

  explicit KingdomMapBuildingHotspotButton(KingdomMapBuildingHotspot hotspot, QWidget* parent = nullptr);

  const KingdomMapBuildingHotspot& hotspot() const { return hotspot_; }
  void setHotspot(const KingdomMapBuildingHotspot& hotspot);
  // Placed at its area for the viewport, its clickable shape rounded.
  void place(const QSizeF& viewport);

  std::function<void(const KingdomMapBuildingHotspot&, bool entered)> onHoverChanged;

 protected:
  void paintEvent(QPaintEvent*) override {}
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  KingdomMapBuildingHotspot hotspot_;
};

class KingdomMapBuildingOverlayView : public QWidget {
  Q_OBJECT

 public:
  explicit KingdomMapBuildingOverlayView(QWidget* parent = nullptr);

  // One button per hotspot, in order; the viewport is the view's size.
  void setHotspots(const QList<KingdomMapBuildingHotspot>& hotspots, KingdomRealmID selectedRealm);
  const QList<KingdomMapBuildingHotspotButton*>& buttons() const { return buttons_; }
  KingdomRealmID selectedRealm() const { return selected_; }

  std::function<void(KingdomRealmID)> onSelect;
  std::function<void(const KingdomMapBuildingHotspot&, bool entered)> onHoverChanged;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeButtons();

  QList<KingdomMapBuildingHotspotButton*> buttons_;
  KingdomRealmID selected_ = KingdomRealmID::family;
};
