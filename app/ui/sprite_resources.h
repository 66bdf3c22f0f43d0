#pragma once
// The one lookup of the game's pictures: "<name>.png" among the resources
// compiled into the app (":/kelvara/"), in the first folder of a list that
// holds it. Folders are written as under the resources' root: "sprites",
// "sprites/KingdomBuildings", "" for the root itself.
//
// Names may come from outside (the backend's roster and vigil avatars): a
// name holding "/", "\" or ".." could reach another folder and is refused.
// Nothing is remembered here; each caller caches, or not, as its screen
// needs.

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>

namespace SpriteResources {

// The resource path of the picture, absent for a refused name or a miss.
std::optional<QString> find(const QString& name, const QStringList& folders);
// The decoded picture found there, premultiplied ARGB, absent for a refused
// name, a miss or a file that does not decode.
std::optional<QImage> load(const QString& name, const QStringList& folders);

// The folder orders of the loaders: the sprites folder then the root, and
// the buildings' and the expeditions' own folders before those.
const QStringList& spriteFolders();
const QStringList& buildingFolders();
const QStringList& expeditionFolders();

}  // namespace SpriteResources
