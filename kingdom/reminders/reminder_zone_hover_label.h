#pragma once
// The capsule over a hovered zone of the tower: the kind's symbol, then
// "En retard · 3". It takes no clicks: the zone's rectangle alone decides
// whether it shows, so it goes when the pointer leaves the rectangle even
// onto the part of the label that sticks out.

#include <QPointF>
#include <QRectF>

#include "kingdom/reminders/reminder_map_kind.h"

class QPainter;

struct ReminderZoneHoverLabel {
  ReminderMapGroup group;

  QString text() const;
  // At its ideal size, centred on `centre`.
  QRectF rect(const QPointF& centre) const;
  void paint(QPainter& painter, const QPointF& centre, Appearance appearance) const;
};
