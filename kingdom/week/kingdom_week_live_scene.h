#pragma once
// Where the living week stands on the observatory map: the person size, the
// day slotRects standing on one line of the map, today's halo and the player.
// A pure function of the view size, the number of days and today's place.

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>

struct KingdomWeekLiveScene {
  double personSize = 34;
  QSizeF slotSize;
  QList<QRectF> slotRects;  // one per day; from the seventh on, all on the seventh column
  std::optional<QPointF> haloCentre;  // raised by a fifth of the person size
  double haloSize = 0;                // the halo's square: 1.8 × the person size
  std::optional<QPointF> playerCentre;  // raised by half the person size

  static KingdomWeekLiveScene layout(QSizeF viewSize, qsizetype dayCount, std::optional<qsizetype> todayIndex);
  // The map column of the day at `index`: 527, then every 101 image points.
  static double columnX(qsizetype index);
};
