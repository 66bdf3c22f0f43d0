#pragma once
// The small capsule over a hovered zone of the deadlines map: the kind's
// symbol, then its title, " · " and its count. It takes no input.

#include <QPointF>
#include <QRectF>
#include <QString>

#include "app/ui/color_pair.h"
#include "kingdom/deadlines/kingdom_deadline_kind.h"

class QPainter;

struct KingdomDeadlineBuildingHoverLabel {
  KingdomDeadlineKind kind = KingdomDeadlineKind::tasks;
  qsizetype count = 0;

  QString text() const;
  // The capsule centred on `centre`, at its ideal size.
  QRectF rect(const QPointF& centre) const;
  void paint(QPainter& painter, const QPointF& centre, Appearance appearance) const;
};
