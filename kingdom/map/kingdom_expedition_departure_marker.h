#pragma once
// The post from which expeditions leave, near the map's bottom-left corner:
// a click opens the choice of a target. While an expedition is under way it
// is dimmed and takes no click.

#include "kingdom/map/kingdom_map_landmark_marker.h"

class KingdomExpeditionDepartureMarker : public KingdomMapLandmarkMarker {
  Q_OBJECT

 public:
  KingdomExpeditionDepartureMarker(bool isDisabled, std::function<void()> action, AnimationTick* tick = nullptr,
                                   QWidget* parent = nullptr);
};
