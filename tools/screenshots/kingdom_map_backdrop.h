#pragma once
// The painted kingdom map, held still at one moment, under the shots of what
// stands on it.

#include <QPainter>
#include <QWidget>

#include "kingdom/map/kingdom_map_layers_view.h"

class KingdomMapBackdrop : public QWidget {
 public:
  static constexpr double kMoment = 600000000.0;

  explicit KingdomMapBackdrop(AnimationTick& tick) : map_(tick, [] { return kMoment; }) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    map_.resize(size());
    map_.setProgressiveBuildings(KingdomMapLayersView::progressiveBuildingsAvailable());
    map_.setAnimated(false);
    map_.setLevel(12);
    QPainter painter(this);
    map_.paintLayers(painter, kMoment);
  }

 private:
  KingdomMapLayersView map_;
};
