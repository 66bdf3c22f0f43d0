/*
 * Serves the narrative texts of each game mode, in the current language. The raw table rows are
 * first converted into French packs, built once; localised() then derives a translated copy by
 * looking each text up under a key made of mode, segment and entry, with the French text passed
 * alongside. The lookups read that copy, not the French packs, and most report a missing mode or
 * entry as nullopt, while the heroic consequences come back empty instead. Keys are built from
 * list positions, so reordering a list in the tables shifts which translation each text gets.
 */
#include "rules/quest/lore.h"

#include <QStringBuilder>

#include "rules/core/enum_coding.h"
#include "rules/core/format.h"
#include "rules/core/hashing.h"
#include "rules/core/loc.h"
#include "rules/core/per_language.h"
#include "rules/quest/lore_table.h"

namespace Lore {
namespace {

// The table literals are UTF-8 bytes; a null pointer becomes a null QString.
QString fr(const char* text) { return QString::fromUtf8(text); }

QStringList frList(const QList<const char*>& texts) {
  QStringList out;
  for (const char* text : texts) out << fr(text);
  return out;
}

// If a key occurs twice, the later entry replaces the earlier one.
QHash<QString, QString> frMap(const LoreTable::Keyed<const char*>& entries) {
  QHash<QString, QString> out;
  for (const auto& [key, text] : entries) out.insert(fr(key), fr(text));
  return out;
}

// Only converts types; the texts stay in French, and localisedPack() works from the result.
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

// Gives "lore.<mode>.<segment>.<entry>". The % operators build a lazy expression that refers to
// its operands, so the conversion to QString has to happen here, while the temporary from
// toString() still exists.
QString keyOf(RPGMode mode, QLatin1StringView segment, const QString& entry) {
  return QLatin1StringView("lore.") % toString(mode) % QLatin1Char('.') % segment % QLatin1Char('.') % entry;
}

// A list's texts, each under its key: the entry's number in the list, plus
// `firstNumber`.
QStringList localisedList(RPGMode mode, QLatin1StringView segment, const QStringList& list,
                          qint64 firstNumber = 0) {
  QStringList out;
  out.reserve(list.size());
  for (qsizetype i = 0; i < list.size(); ++i)
    out << Loc::string(keyOf(mode, segment, QString::number(i + firstNumber)), list.at(i));
  return out;
}

// Only the values are translated; the map's own keys are ids that callers search by and must stay
// as they are.
QHash<QString, QString> localisedMap(RPGMode mode, QLatin1StringView segment,
                                     const QHash<QString, QString>& map) {
  QHash<QString, QString> out;
  out.reserve(map.size());
  for (auto it = map.cbegin(); it != map.cend(); ++it)
    out.insert(it.key(), Loc::string(keyOf(mode, segment, it.key()), it.value()));
  return out;
}

Pack localisedPack(RPGMode mode, const Pack& french) {
  Pack pack;
  pack.subjectTemplates = localisedList(mode, QLatin1StringView("subjectTemplate"), french.subjectTemplates);
  pack.intros = localisedMap(mode, QLatin1StringView("intro"), french.intros);
  for (auto it = french.questNames.cbegin(); it != french.questNames.cend(); ++it) {
    QStringList names;
    // Quest names need two levels, the archetype and then the position from 0, as in
    // "lore.<mode>.questName.<id>.0".
    const QString prefix = keyOf(mode, QLatin1StringView("questName"), it.key()) + QLatin1Char('.');
    for (qsizetype i = 0; i < it->size(); ++i) names << Loc::string(prefix + QString::number(i), it->at(i));
    pack.questNames.insert(it.key(), names);
  }
  // Numbered from 1 so that the key carries the tier: the label at index 0 is keyed
  // "heroicLabel.1" and is the one heroicLabel() returns for tier 1.
  pack.heroicLabels = localisedList(mode, QLatin1StringView("heroicLabel"), french.heroicLabels, 1);
  pack.heroicConsequences =
      localisedList(mode, QLatin1StringView("heroicConsequence"), french.heroicConsequences);
  for (auto it = french.todFlavor.cbegin(); it != french.todFlavor.cend(); ++it)
    pack.todFlavor.insert(it.key(),
                          Loc::string(keyOf(mode, QLatin1StringView("todFlavor"), toString(it.key())), *it));
  pack.biomes = localisedMap(mode, QLatin1StringView("biome"), french.biomes);
  pack.moveNames = localisedMap(mode, QLatin1StringView("moveName"), french.moveNames);
  pack.moveFlavors = localisedMap(mode, QLatin1StringView("moveFlavor"), french.moveFlavors);
  // The nemesis name and emoji have no key and are the same in every language.
  pack.nemesisName = french.nemesisName;
  pack.nemesisEmoji = french.nemesisEmoji;
  pack.forms = localisedList(mode, QLatin1StringView("form"), french.forms);
  return pack;
}

// Every text of the packs in one language, and for each mode the heroic
// consequences it reads (its own, or the family's under its own keys).
struct Localised {
  // Holds only the modes that have a row in the tables; packOf() returns null for the others.
  QMap<RPGMode, Pack> packs;
  // Has an entry for each case of RPGMode, including modes without a pack.
  QMap<RPGMode, QStringList> heroicConsequences;
};

const Localised& localised() {
  // The function-local static is initialised once, even when several threads get here first
  // together.
  static const Loc::PerLanguage<Localised> texts([] {
    const QStringList family = frList(LoreTable::familyHeroicConsequences());
    Localised out;
    for (auto it = packs().cbegin(); it != packs().cend(); ++it)
      out.packs.insert(it.key(), localisedPack(it.key(), *it));
    // Walks the enum rather than packs(), so that a mode without a row still receives the family's
    // list.
    for (const auto& c : EnumTable<RPGMode>::cases) {
      const auto pack = packs().constFind(c.value);
      // The end test must come before the pack is read. Both alternatives are const lists that
      // outlive the reference, so neither is copied.
      const QStringList& list =
          pack != packs().cend() && !pack->heroicConsequences.isEmpty() ? pack->heroicConsequences : family;
      // The family's texts are keyed under the mode being filled, so the same French sentence can
      // be translated differently from one mode to another.
      out.heroicConsequences.insert(c.value,
                                    localisedList(c.value, QLatin1StringView("heroicConsequence"), list));
    }
    return out;
  });
  return texts.get();
}

// The pointer leads into the localised texts and is meant for immediate use; the lookups copy what
// they need before returning.
const Pack* packOf(RPGMode mode) {
  const auto& all = localised().packs;
  const auto it = all.constFind(mode);
  return it == all.constEnd() ? nullptr : &it.value();
}

// The member pointer selects which of the pack's maps to search. An entry that exists with an
// empty text returns an empty string, which is distinct from nullopt.
std::optional<QString> keyed(RPGMode mode, QHash<QString, QString> Pack::*field, const QString& entry) {
  const Pack* pack = packOf(mode);
  if (!pack) return std::nullopt;
  const auto it = (pack->*field).constFind(entry);
  if (it == (pack->*field).constEnd()) return std::nullopt;
  return *it;
}

// Takes any index, including the -1 that heroicLabel() produces for tier 0; QList::at() itself
// requires one within range.
std::optional<QString> indexed(const QStringList& list, qint64 index) {
  if (index < 0 || index >= list.size()) return std::nullopt;
  return list.at(index);
}

}  // namespace

const QMap<RPGMode, Pack>& packs() {
  // The French packs do not depend on the language, so a single build serves the whole run. Should
  // a mode appear in two rows, the later one wins.
  static const QMap<RPGMode, Pack> all = [] {
    QMap<RPGMode, Pack> out;
    for (const auto& [mode, row] : LoreTable::packs()) out.insert(mode, compiled(row));
    return out;
  }();
  return all;
}

std::optional<QString> intro(RPGMode mode, const QString& archetypeId) {
  return keyed(mode, &Pack::intros, archetypeId);
}

std::optional<QStringList> questNames(RPGMode mode, const QString& archetypeId) {
  const Pack* pack = packOf(mode);
  if (!pack) return std::nullopt;
  // value() gives an empty list for an unknown archetype, so an unknown id and an archetype
  // without names both end as nullopt.
  const QStringList names = pack->questNames.value(archetypeId);
  if (names.isEmpty()) return std::nullopt;
  return names;
}

std::optional<QStringList> subjectTemplates(RPGMode mode) {
  const Pack* pack = packOf(mode);
  if (!pack || pack->subjectTemplates.isEmpty()) return std::nullopt;
  return pack->subjectTemplates;
}

// Tiers count from 1, list positions from 0.
std::optional<QString> heroicLabel(RPGMode mode, qint64 tier) {
  const Pack* pack = packOf(mode);
  if (!pack) return std::nullopt;
  return indexed(pack->heroicLabels, tier - 1);
}

// The same seed keeps picking the same sentence as long as the list's length does not change: a
// hash of 17 over 5 sentences gives index 2. The hash must not be negative, since % keeps the
// sign.
QString heroicConsequence(RPGMode mode, const QString& seed, const QString& emoji, const QString& label) {
  const QStringList list = heroicConsequences(mode);
  // Also keeps the modulo below from dividing by zero.
  if (list.isEmpty()) return QString();
  return Format::format(list.at(stableHash(seed) % list.size()), {emoji, label});
}

QStringList heroicConsequences(RPGMode mode) { return localised().heroicConsequences.value(mode); }

std::optional<QString> todFlavor(RPGMode mode, TimeOfDay timeOfDay) {
  const Pack* pack = packOf(mode);
  // Daytime opens without a phrase, whatever a table holds.
  if (!pack || timeOfDay == TimeOfDay::jour) return std::nullopt;
  const auto it = pack->todFlavor.constFind(timeOfDay);
  if (it == pack->todFlavor.constEnd()) return std::nullopt;
  return *it;
}

std::optional<QString> biome(RPGMode mode, const QString& biomeKey) {
  return keyed(mode, &Pack::biomes, biomeKey);
}

std::optional<QString> moveName(RPGMode mode, const QString& moveId) {
  return keyed(mode, &Pack::moveNames, moveId);
}

std::optional<QString> moveFlavor(RPGMode mode, const QString& moveId) {
  return keyed(mode, &Pack::moveFlavors, moveId);
}

// Unlike a heroic tier, this index counts from 0.
std::optional<QString> form(RPGMode mode, qint64 index) {
  const Pack* pack = packOf(mode);
  if (!pack) return std::nullopt;
  return indexed(pack->forms, index);
}

// Depends on the text alone. Qt's own qHash is normally seeded afresh for each process, so it
// could not give the same choice from one run to the next.
qint64 stableHash(const QString& seed) { return Hashing::djb2(seed); }

}  // namespace Lore
