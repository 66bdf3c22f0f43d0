#pragma once
// One pixel-art picture of the Scourge's screens (the vigil's campfire and
// candles, the arena, the ravaged ground), drawn sharp: nearest neighbour,
// fitted into its place with its aspect kept, centred. A missing or
// undecodable picture draws nothing.

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

class QPainter;

namespace ScourgeSprite {

// The Scourge's own folder first, then the sprites, then the root.
const QStringList& folders();
// The picture, or a null image when no folder holds it or it does not decode.
QImage image(const QString& name);
// Where a picture of `size` stands in `place`: as large as fits, aspect
// kept, centred; an empty rectangle for an empty size.
QRectF fitted(const QSizeF& size, const QRectF& place);
// Draws the picture fitted into `place`; nothing when it is missing.
void paint(QPainter& painter, const QRectF& place, const QString& name, qreal opacity = 1.0);

}  // namespace ScourgeSprite
