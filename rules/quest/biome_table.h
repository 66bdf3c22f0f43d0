#pragma once
// The places of the game world an event's location can match, searched in
// this order, with their French names. Keywords are stored folded.

#include <QList>

namespace BiomeTable {

struct BiomeRow {
  QList<const char*> kw;
  const char* key;    // stable biome key
  const char* biome;  // French name, the default text
};

const QList<BiomeRow>& biomes();

}  // namespace BiomeTable
