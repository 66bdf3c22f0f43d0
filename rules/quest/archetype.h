#pragma once
// One quest type of the catalogue: what the classifier matches on and what a
// quest of that type gives the player.

#include <QList>
#include <QString>
#include <QStringList>

#include "rules/quest/quest.h"
#include "rules/quest/stats.h"

struct Archetype {
  QString id;            // lower-case ASCII with underscores; keys every per-archetype table
  QStringList keywords;  // lower-case, unaccented
  QStringList questNames;
  QString intro;
  qint64 baseXp = 0;
  Rarity rarity = Rarity::common;
  QString emoji;
  StatMap statDelta;
  QList<ArchetypeChoice> choices;  // always two
  QStringList subjectTemplates;    // each holds "{x}" once; empty for the fallback
};
