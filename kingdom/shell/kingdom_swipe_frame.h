#pragma once
// One frame of the live swipe preview: the surface on screen shrinks a
// little and fades out while the destination grows into place and fades in,
// both softened most halfway through, under a sheen of the destination's
// accent (screen blend) that runs the way the fingers go.
//
// The layers are grabbed once when a destination is first reported, and
// their softened copies made then, so that a frame only composes.

#include <QColor>
#include <QImage>
#include <QRectF>

class QPainter;

struct KingdomSwipeLayers {
  QImage current;
  QImage currentSoft;
  QImage destination;
  QImage destinationSoft;

  // Both layers with their softened copies.
  static KingdomSwipeLayers from(QImage current, QImage destination);
};

namespace KingdomSwipeFrame {

inline constexpr double kMaxBlur = 1.4;
inline constexpr double kSheenAlpha = 0.38;
inline constexpr double kSheenOpacity = 0.16;

// A box blur of about kMaxBlur points, on a premultiplied copy.
QImage soften(const QImage& image);

// Paints the frame at `progress` (0 to 1) into `area`, over the base
// colour. Written straight on the pixels when the painter paints a whole
// premultiplied picture without transform (the stage's frame buffer);
// through the painter otherwise.
void paint(QPainter& painter, const QRectF& area, const KingdomSwipeLayers& layers, double progress, int direction,
           const QColor& accent, const QColor& base);

}  // namespace KingdomSwipeFrame
