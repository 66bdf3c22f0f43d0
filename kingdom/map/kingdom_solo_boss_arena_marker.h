#pragma once
// The gate of the weekly solo boss's arena at the map's left edge: its card
// names the boss and says whether it is down; a click opens the weekly boss.

#include "kingdom/map/kingdom_map_landmark_marker.h"
#include "rules/kingdom/weekly_boss.h"

class KingdomSoloBossArenaMarker : public KingdomMapLandmarkMarker {
  Q_OBJECT

 public:
  struct Texts {
    QString title;  // card, tooltip and accessibility label
    QString state;  // the card's second line
    bool operator==(const Texts&) const = default;
  };
  static Texts texts(const WeeklyBoss::Boss& boss);

  KingdomSoloBossArenaMarker(const WeeklyBoss::Boss& boss, std::function<void()> action, AnimationTick* tick = nullptr,
                             QWidget* parent = nullptr);
  void setBoss(const WeeklyBoss::Boss& boss);
};
