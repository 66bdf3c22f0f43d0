#pragma once
// The campfire on the kingdom map: the way into the rest sheet. A landmark
// of the map that lifts under the pointer, shows a caption card with today's
// load (or that today is a declared rest day), and calls `action` when
// clicked anywhere in its 132 × 122 frame. It holds nothing: the map hands
// it today's level, whether today is declared and the action, and places it
// by its frame's centre.

#include <functional>

#include "kingdom/map/kingdom_map_landmark_marker.h"
#include "rules/calendar/capacity.h"

class AnimationTick;

class KingdomRestCampfireMarker : public KingdomMapLandmarkMarker {
  Q_OBJECT

 public:
  static constexpr int kFrameWidth = 132;
  static constexpr int kFrameHeight = 122;

  // What the marker shows for its inputs and the pointer.
  struct Look {
    QString title;     // tooltip, accessibility label and the card's first line
    QString subtitle;  // the card's second line
    double scale = 1.0;
    double lift = 0;  // points up
    bool showsCard = false;
    bool operator==(const Look&) const = default;
  };
  static Look look(Capacity::Level level, bool restDeclared, bool hovering, bool animationsEnabled);

  // The sprite eases to its hover look over 0.16 s on `tick`; at once
  // without a tick or when motion is reduced.
  KingdomRestCampfireMarker(Capacity::Level level, bool restDeclared, std::function<void()> action,
                            AnimationTick* tick = nullptr, QWidget* parent = nullptr);

  void setInputs(Capacity::Level level, bool restDeclared);
};
