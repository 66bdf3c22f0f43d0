#pragma once
// A walk in progress across the kingdom map.

#include <QList>
#include <QPointF>
#include <QString>

struct KingdomMapActorRoute {
  QString id;
  QList<QPointF> points;               // image points, in walking order
  double movementSpeedMultiplier = 1;  // below 1 walks as 1

  bool operator==(const KingdomMapActorRoute&) const = default;
};
