/*
 * Paints the arena's map from one picture shared by the whole process, or from a picture the
 * caller gives, and fills the frame with black when there is none.
 */
#include "app/ui/world_boss_arena_map_background.h"

#include <QPainter>

#include "app/ui/map_picture.h"

namespace WorldBossArenaMapBackground {
namespace {

// Built on first use, not at program start.
MapPicture& picture() {
  static MapPicture map(QStringLiteral("kingdom_world_boss_map"));
  return map;
}

}  // namespace

const std::optional<QImage>& image() { return picture().image(); }

void paint(QPainter& painter, const QRectF& frame) {
  if (!picture().paint(painter, frame)) painter.fillRect(frame, Qt::black);
}

void paint(QPainter& painter, const QRectF& frame, const std::optional<QImage>& image) {
  if (image)
    MapPicture::paint(painter, frame, *image);
  else
    painter.fillRect(frame, Qt::black);
}

}  // namespace WorldBossArenaMapBackground
