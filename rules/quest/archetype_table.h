#pragma once
// The catalogue's rows as written, French texts unlocalised. Read through
// Archetypes, which localises every text at each access.

#include <QHash>
#include <QList>
#include <array>
#include <optional>

#include "rules/quest/quest.h"
#include "rules/quest/stats.h"

namespace ArchetypeTable {

struct RealQuestRow {
  const char* title;
  qint64 reward;
};

struct ChoiceRow {
  const char* label;
  const char* consequence;
  StatMap statDelta;
  qint64 xpDelta;
  std::optional<RealQuestRow> realQuest;
};

struct ArchetypeRow {
  const char* id;
  QList<const char*> keywords;
  QList<const char*> questNames;
  QList<const char*> subjectTemplates;
  const char* intro;
  qint64 baseXp;
  Rarity rarity;
  const char* emoji;
  StatMap statDelta;
  std::array<ChoiceRow, 2> choices;
};

// The 29 rows in catalogue order: the classifier's tie-break order.
const QList<ArchetypeRow>& rows();
// "inconnu", for events that match no row.
const ArchetypeRow& fallback();
// Short type labels by id; "inconnu" has one, "soin_couple" has none.
const QList<QPair<const char*, const char*>>& typeLabels();

}  // namespace ArchetypeTable
