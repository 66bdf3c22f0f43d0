#pragma once
// The words the banners are named from.

#include <QList>

namespace WorldBoss {

struct BannerAnimal {
  const char* articleFR;  // "du" or "de la"
  const char* nameFR;     // UTF-8
  const char* nameEN;
};

struct BannerColour {
  const char* nameFR;  // with its "de" or "d'", UTF-8
  const char* nameEN;
};

const QList<BannerAnimal>& bannerAnimals();  // 12
const QList<BannerColour>& bannerColours();  // 8

}  // namespace WorldBoss
