/*
 * Paints the hall's backdrop from one shared picture and falls back to a gradient when that
 * picture can't be drawn.
 */
#include "social/guild/guild_hall_map_background.h"

#include <QLinearGradient>
#include <QPainter>

#include "app/ui/map_picture.h"

namespace GuildHallMapBackground {
namespace {

// Made on the first call and kept until the process ends, so image() can hand out a reference into
// it.
MapPicture& picture() {
  static MapPicture map(QStringLiteral("kingdom_guild_hall_map"));
  return map;
}

// The three colours sit at 0, 0.5 and 1 along the frame's diagonal.
void paintGradient(QPainter& painter, const QRectF& frame, Appearance appearance) {
  QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
  for (int i = 0; i < 3; ++i) gradient.setColorAt(i * 0.5, kGradient[i].resolve(appearance));
  painter.fillRect(frame, gradient);
}

}  // namespace

const std::optional<QImage>& image() { return picture().image(); }

// The picture's own paint tells whether it drew; false brings the gradient.
void paint(QPainter& painter, const QRectF& frame, Appearance appearance) {
  if (!picture().paint(painter, frame)) paintGradient(painter, frame, appearance);
}

void paint(QPainter& painter, const QRectF& frame, Appearance appearance,
           const std::optional<QImage>& image) {
  if (image)
    MapPicture::paint(painter, frame, *image);
  else
    paintGradient(painter, frame, appearance);
}

}  // namespace GuildHallMapBackground
