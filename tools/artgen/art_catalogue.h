#pragma once
// Every picture the game names, expanded from its own tables (modes and
// roles, the overlay's frames, the cosmetics, the archetypes, the two boss
// tables) with the folders its loader searches, its size and how its
// walking sprite cuts it. The completeness test and the art sheets read it.

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace ArtCatalogue {

enum class Cut { still, personSheet, mountSheet };

enum class Family {
  character,
  personSheet,
  menagerie,
  cosmetic,
  mountSheet,
  marker,
  archetype,
  vigil,
  boss,
  bossFrame,
  building,
  expedition,
  map,
  skyPlate
};

struct Entry {
  QString name;
  Family family;
  QStringList folders;  // the loader's order, as SpriteResources::find takes it
  QString folder;       // where artgen writes it
  QSize size;
  Cut cut = Cut::still;
};

const QList<Entry>& entries();
QList<Entry> entries(Family family);

}  // namespace ArtCatalogue
