#pragma once
// The painted map under a zone screen (the ticket forge, the deadlines, the
// reminders, the household tasks, the week and month calendars): its picture
// filling the frame, or, when the picture cannot be had, a gradient of the
// zone's colours from the top-left corner to the bottom-right one.

#include <QList>
#include <QRectF>
#include <QString>

#include "app/ui/color_pair.h"

class QImage;
class QPainter;
class KingdomZoneMapImageCache;

struct KingdomZoneMapBackground {
  QString asset;
  QList<ColorPair> gradient;

  static KingdomZoneMapBackground ticketForge();
  static KingdomZoneMapBackground deadlines();
  static KingdomZoneMapBackground reminders();
  static KingdomZoneMapBackground taskMap();
  static KingdomZoneMapBackground monthCalendar();

  // Where a picture of `imageSize` lands to fill `frame` with its aspect kept:
  // centred, the overflow cut equally on both sides of one axis.
  static QRectF pictureRect(const QSizeF& imageSize, const QRectF& frame);
  // The picture without smoothing, filling the frame (the host clips).
  static void paintPicture(QPainter& painter, const QRectF& frame, const QImage& image);
  // The picture stretched over `target`, sharp.
  static void drawStretched(QPainter& painter, const QRectF& target, const QImage& image);
  // The picture scaled, nearest neighbour, to `pixels` at `ratio`; the last
  // few are kept and handed back while their picture is unchanged.
  static QImage scaledPicture(const QImage& image, const QSize& pixels, qreal ratio);
  // The stops evenly spaced, resolved in `appearance` now: a switch of
  // appearance recolours the next paint.
  static void paintGradient(QPainter& painter, const QRectF& frame, const QList<ColorPair>& stops,
                            Appearance appearance);

  // The picture through the cache, else the gradient.
  void paint(QPainter& painter, const QRectF& frame, Appearance appearance,
             KingdomZoneMapImageCache& cache) const;
  void paint(QPainter& painter, const QRectF& frame, Appearance appearance) const;
};
