/*
 * Turns a picture's name into a resource path by trying folders in order, and decodes the file on
 * request. The folder lists are built once and returned by reference.
 */
#include "app/ui/sprite_resources.h"

#include <QFile>

namespace SpriteResources {

std::optional<QString> find(const QString& name, const QStringList& folders) {
  // Checked before any path is built. Two dots are refused anywhere in the name, so "a..b" is
  // refused too.
  if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.contains(QStringLiteral("..")))
    return std::nullopt;
  for (const QString& folder : folders) {
    const QString path = folder.isEmpty() ? QStringLiteral(":/kelvara/%1.png").arg(name)
                                          : QStringLiteral(":/kelvara/%1/%2.png").arg(folder, name);
    if (QFile::exists(path)) return path;
  }
  return std::nullopt;
}

const QStringList& spriteFolders() {
  static const QStringList folders{QStringLiteral("sprites"), QString()};
  return folders;
}

const QStringList& buildingFolders() {
  // Most specific first, as find() stops at the first hit.
  static const QStringList folders{QStringLiteral("sprites/KingdomBuildings"),
                                   QStringLiteral("KingdomBuildings"), QString()};
  return folders;
}

const QStringList& expeditionFolders() {
  static const QStringList folders{QStringLiteral("sprites/Expeditions"), QStringLiteral("Expeditions"),
                                   QString()};
  return folders;
}

std::optional<QImage> load(const QString& name, const QStringList& folders) {
  const std::optional<QString> path = find(name, folders);
  if (!path) return std::nullopt;
  QImage image(*path);
  // A file that does not decode ends the search: later folders are not tried for another copy.
  if (image.isNull()) return std::nullopt;
  // In the painter's own format, so that drawing never converts it again.
  return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace SpriteResources
