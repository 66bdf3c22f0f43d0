#include "rules/quest/lore.h"

#include <QStringBuilder>

#include "rules/core/format.h"
#include "rules/core/hashing.h"
#include "rules/core/loc.h"
#include "rules/quest/lore_table.h"

namespace Lore {
namespace {

QString fr(const char* text) { return QString::fromUtf8(text); }

QStringList frList(const QList<const char*>& texts) {
  QStringList out;
  for (const char* text : texts) out << fr(text);
  return out;
}

QHash<QString, QString> frMap(const LoreTable::Keyed<const char*>& entries) {
  QHash<QString, QString> out;
  for (const auto& [key, text] : entries) out.insert(fr(key), fr(text));
  return out;
}

Pack compiled(const LoreTable::PackRow& row) {
  Pack pack;
  pack.subjectTemplates = frList(row.subjectTemplates);
  pack.intros = frMap(row.intros);
  for (const auto& [id, names] : row.questNames) pack.questNames.insert(fr(id), frList(names));
  pack.heroicLabels = frList(row.heroicLabels);
  pack.heroicConsequences = frList(row.heroicConsequences);
  for (const auto& [timeOfDay, text] : row.todFlavor) pack.todFlavor.insert(timeOfDay, fr(text));
  pack.biomes = frMap(row.biomes);
  pack.moveNames = frMap(row.moveNames);
  pack.moveFlavors = frMap(row.moveFlavors);
  pack.nemesisName = fr(row.nemesisName);
  pack.nemesisEmoji = fr(row.nemesisEmoji);
  pack.forms = frList(row.forms);
  return pack;
}

const Pack* packOf(RPGMode mode) {
  const auto& all = packs();
  const auto it = all.constFind(mode);
  return it == all.constEnd() ? nullptr : &it.value();
}

QString keyOf(RPGMode mode, QLatin1StringView segment, const QString& entry) {
  return QLatin1StringView("lore.") % toString(mode) % QLatin1Char('.') % segment % QLatin1Char('.') % entry;
}

std::optional<QString> keyed(RPGMode mode, QHash<QString, QString> Pack::*field, QLatin1StringView segment,
                             const QString& entry) {
  const Pack* pack = packOf(mode);
  if (!pack) return std::nullopt;
  const auto it = (pack->*field).constFind(entry);
  if (it == (pack->*field).constEnd()) return std::nullopt;
  return Loc::string(keyOf(mode, segment, entry), *it);
}

std::optional<QString> indexed(RPGMode mode, const QStringList& list, QLatin1StringView segment, qint64 index,
                               qint64 keyNumber) {
  if (index < 0 || index >= list.size()) return std::nullopt;
  return Loc::string(keyOf(mode, segment, QString::number(keyNumber)), list.at(index));
}

QStringList localisedList(const QStringList& list, const QString& keyPrefix) {
  QStringList out;
  for (qsizetype i = 0; i < list.size(); ++i) out << Loc::string(keyPrefix + QString::number(i), list.at(i));
  return out;
}

}  // namespace

const QMap<RPGMode, Pack>& packs() {
  static const QMap<RPGMode, Pack> all = [] {
    QMap<RPGMode, Pack> out;
    for (const auto& [mode, row] : LoreTable::packs()) out.insert(mode, compiled(row));
    return out;
  }();
  return all;
}

std::optional<QString> intro(RPGMode mode, const QString& archetypeId) {
  return keyed(mode, &Pack::intros, QLatin1StringView("intro"), archetypeId);
}

std::optional<QStringList> questNames(RPGMode mode, const QString& archetypeId) {
  const Pack* pack = packOf(mode);
  if (!pack) return std::nullopt;
  const QStringList names = pack->questNames.value(archetypeId);
  if (names.isEmpty()) return std::nullopt;
  return localisedList(names, keyOf(mode, QLatin1StringView("questName"), archetypeId) + QLatin1Char('.'));
}

std::optional<QStringList> subjectTemplates(RPGMode mode) {
  const Pack* pack = packOf(mode);
  if (!pack || pack->subjectTemplates.isEmpty()) return std::nullopt;
  return localisedList(pack->subjectTemplates,
                       QStringLiteral("lore.") + toString(mode) + QStringLiteral(".subjectTemplate."));
}

std::optional<QString> heroicLabel(RPGMode mode, qint64 tier) {
  const Pack* pack = packOf(mode);
  if (!pack) return std::nullopt;
  return indexed(mode, pack->heroicLabels, QLatin1StringView("heroicLabel"), tier - 1, tier);
}

QString heroicConsequence(RPGMode mode, const QString& seed, const QString& emoji, const QString& label) {
  static const QStringList family = frList(LoreTable::familyHeroicConsequences());
  const Pack* pack = packOf(mode);
  const QStringList& list = pack && !pack->heroicConsequences.isEmpty() ? pack->heroicConsequences : family;
  const qint64 index = stableHash(seed) % list.size();
  const QString pattern = Loc::string(
      keyOf(mode, QLatin1StringView("heroicConsequence"), QString::number(index)), list.at(index));
  return Format::format(pattern, {emoji, label});
}

std::optional<QString> todFlavor(RPGMode mode, TimeOfDay timeOfDay) {
  const Pack* pack = packOf(mode);
  // Daytime opens without a phrase, whatever a table holds.
  if (!pack || timeOfDay == TimeOfDay::jour) return std::nullopt;
  const auto it = pack->todFlavor.constFind(timeOfDay);
  if (it == pack->todFlavor.constEnd()) return std::nullopt;
  return Loc::string(keyOf(mode, QLatin1StringView("todFlavor"), toString(timeOfDay)), *it);
}

std::optional<QString> biome(RPGMode mode, const QString& biomeKey) {
  return keyed(mode, &Pack::biomes, QLatin1StringView("biome"), biomeKey);
}

std::optional<QString> moveName(RPGMode mode, const QString& moveId) {
  return keyed(mode, &Pack::moveNames, QLatin1StringView("moveName"), moveId);
}

std::optional<QString> moveFlavor(RPGMode mode, const QString& moveId) {
  return keyed(mode, &Pack::moveFlavors, QLatin1StringView("moveFlavor"), moveId);
}

std::optional<QString> form(RPGMode mode, qint64 index) {
  const Pack* pack = packOf(mode);
  if (!pack) return std::nullopt;
  return indexed(mode, pack->forms, QLatin1StringView("form"), index, index);
}

qint64 stableHash(const QString& seed) { return Hashing::djb2(seed); }

}  // namespace Lore
