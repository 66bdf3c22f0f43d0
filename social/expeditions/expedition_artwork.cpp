/*
 * Looks a picture name up in the sprite folders and loads the file found, answering nullopt both
 * when no path matches and when the file does not decode.
 */
#include "social/expeditions/expedition_artwork.h"

#include "app/ui/sprite_resources.h"

namespace ExpeditionArtwork {

std::optional<QImage> image(const QString& name) {
  const std::optional<QString> path = SpriteResources::find(name, SpriteResources::expeditionFolders());
  if (!path) return std::nullopt;
  QImage picture(*path);
  if (picture.isNull()) return std::nullopt;
  return picture;
}

}  // namespace ExpeditionArtwork
