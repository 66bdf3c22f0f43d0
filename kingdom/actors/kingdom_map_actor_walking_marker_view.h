#pragma once
// One walking marker on the map's overlay: the actor's badge placed at the
// marker's point in the overlay's size, facing and walking as the marker
// says. While a segment is under way it follows the shared tick and moves
// the badge at each frame; a hovered badge raises the marker.

#include <QObject>
#include <QPointer>
#include <QSizeF>

#include "kingdom/actors/kingdom_map_actor_badge.h"
#include "kingdom/actors/kingdom_map_actor_walking_marker.h"

class KingdomMapActorWalkingMarkerView : public QObject {
  Q_OBJECT

 public:
  KingdomMapActorWalkingMarkerView(KingdomMapActorWalkingMarker& marker, KingdomMapActorBadge& badge,
                                   AnimationTick& tick, QObject* parent = nullptr);
  ~KingdomMapActorWalkingMarkerView() override;

  void setViewportSize(QSizeF size);
  // The inputs the badge takes from the marker's owner; the marker's own
  // direction, walk and live speech are put in.
  void setBadgeInputs(KingdomMapActorBadgeModel inputs);
  KingdomMapActorBadge& badge() const { return badge_; }

  // Raises the badges of `views` in the order of their markers' stacking
  // values (ties keep the list's order).
  static void stack(const QList<KingdomMapActorWalkingMarkerView*>& views);

 signals:
  void zIndexChanged();

 private:
  void sync();
  void place();

  KingdomMapActorWalkingMarker& marker_;
  KingdomMapActorBadge& badge_;
  AnimationTick& tick_;
  QSizeF viewport_;
  KingdomMapActorBadgeModel inputs_;
  std::optional<KingdomMapActorSpeech> speech_;
  bool following_ = false;
  int lastZ_ = -1;
};
