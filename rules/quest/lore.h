#pragma once
// The narrative vocabulary of the modes that have their own voice: quest
// intros and names, subject templates, the heroic answer's labels and
// consequences, time-of-day openings, place names, combat moves and the
// nemesis. The family mode has no pack: every lookup answers nothing for it
// but the heroic consequence. Each text comes out in the current language,
// looked up under "lore.<mode>.<segment>.<entry>" with the French text as
// default; an empty list reads as absent.

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/quest/quest.h"
#include "rules/quest/rpg_mode.h"

namespace Lore {

// One mode's texts in French, as the table holds them.
struct Pack {
  QStringList subjectTemplates;
  QHash<QString, QString> intros;
  QHash<QString, QStringList> questNames;
  QStringList heroicLabels;
  QStringList heroicConsequences;
  QMap<TimeOfDay, QString> todFlavor;
  QHash<QString, QString> biomes;
  QHash<QString, QString> moveNames;
  QHash<QString, QString> moveFlavors;
  QString nemesisName;
  QString nemesisEmoji;
  QStringList forms;
};

// The five packs, built once.
const QMap<RPGMode, Pack>& packs();

std::optional<QString> intro(RPGMode mode, const QString& archetypeId);
std::optional<QStringList> questNames(RPGMode mode, const QString& archetypeId);
std::optional<QStringList> subjectTemplates(RPGMode mode);
// Tier counts from 1; nothing outside 1...the number of labels.
std::optional<QString> heroicLabel(RPGMode mode, qint64 tier);
// Always a text: the mode's list, or the family list when the mode has none,
// picked by the stable hash of the seed; the emoji and label fill its two
// "%@" in that order. The key carries the requested mode either way.
QString heroicConsequence(RPGMode mode, const QString& seed, const QString& emoji, const QString& label);
// Every text heroicConsequence picks among for the mode, unfilled.
QStringList heroicConsequences(RPGMode mode);
// Nothing for `jour`, in every mode.
std::optional<QString> todFlavor(RPGMode mode, TimeOfDay timeOfDay);
std::optional<QString> biome(RPGMode mode, const QString& biomeKey);
std::optional<QString> moveName(RPGMode mode, const QString& moveId);
std::optional<QString> moveFlavor(RPGMode mode, const QString& moveId);
// Index counts from 0.
std::optional<QString> form(RPGMode mode, qint64 index);

// djb2 over the UTF-8 bytes, low 31 bits: never negative.
qint64 stableHash(const QString& seed);

}  // namespace Lore
