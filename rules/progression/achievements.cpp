/*
 * Decides which deeds a character has earned and gives them their texts in a narrative mode. A
 * character is first condensed into a context of plain counts and names, the table's rules are run
 * on that context, and the resulting ids are then dressed with the mode's texts. The functions
 * keep no state of their own, and lists of deeds come out in table order.
 */
#include "rules/progression/achievements.h"

#include <QSet>
#include <algorithm>

#include "rules/core/loc.h"
#include "rules/core/saturating.h"
#include "rules/progression/equipment.h"
#include "rules/quest/xp.h"

namespace Achievements {
namespace {

// Builds keys such as "deed.donjon.titan.title" and passes the table's text along with each. The
// emoji is taken from the table and has no key.
DeedDisplay localizedDisplay(const DeedDisplay& display, const QString& modeKey, const QString& id) {
  const QString prefix = QStringLiteral("deed.") + modeKey + QLatin1Char('.') + id + QLatin1Char('.');
  return DeedDisplay{Loc::string(prefix + QStringLiteral("title"), display.title), display.emoji,
                     Loc::string(prefix + QStringLiteral("desc"), display.desc)};
}

Deed withTexts(const QString& id, const DeedDisplay& display) {
  return Deed{id, display.title, display.emoji, display.desc};
}

QString label(const QString& title, const QString& emoji) { return title + QLatin1Char(' ') + emoji; }

// The family mode's table covers every deed, so it serves as the test for a known id.
bool inTable(const QString& id) { return heroicPapaLore().contains(id); }

}  // namespace

DeedDisplay deedDisplay(const QString& id, RPGMode mode) {
  const auto& modes = deedLore();
  const auto modeIt = modes.constFind(mode);
  if (modeIt != modes.constEnd()) {
    const auto it = modeIt->constFind(id);
    if (it != modeIt->constEnd()) return localizedDisplay(*it, toString(mode), id);
  }
  // Reached for the family mode itself, which deedLore does not hold, and for a deed that the mode
  // has no texts for.
  const auto& family = heroicPapaLore();
  const auto it = family.constFind(id);
  if (it != family.constEnd()) return localizedDisplay(*it, toString(RPGMode::heroicPapa), id);
  return DeedDisplay{Loc::string("deed.fallback.title", "Haut fait"), QStringLiteral("🏅"), QString()};
}

QList<Deed> allDeeds(RPGMode mode) {
  QList<Deed> list;
  for (const DeedDef& row : deeds()) list.append(withTexts(row.deed.id, deedDisplay(row.deed.id, mode)));
  return list;
}

std::optional<Deed> deed(const QString& id, RPGMode mode) {
  // The check has to come first, because deedDisplay answers an unknown id with the fallback
  // instead of failing.
  if (!inTable(id)) return std::nullopt;
  return withTexts(id, deedDisplay(id, mode));
}

std::optional<QString> titleLabel(const QString& deedId, RPGMode mode) {
  if (!inTable(deedId)) return std::nullopt;
  const DeedDisplay display = deedDisplay(deedId, mode);
  return label(display.title, display.emoji);
}

QList<Deed> evaluateDeeds(const DeedContext& context) {
  QList<Deed> unlocked;
  for (const DeedDef& row : deeds()) {
    if (row.unlocked(context))
      unlocked.append(withTexts(row.deed.id, deedDisplay(row.deed.id, RPGMode::heroicPapa)));
  }
  return unlocked;
}

DeedContext deedContext(const Tovik& tovik) {
  // A character without a tally counts as one whose tally has its default values.
  const DeedTally tally = tovik.tally.value_or(DeedTally{});
  DeedContext c;
  c.dragonsSlain = tally.dragonsSlain;
  c.bossesFought = tally.bossesFought;
  c.bossVictories = tally.bossVictories;
  c.bossDefeats = tally.bossDefeats;
  // The running streak may exceed the recorded best: with no tally and a streak of 30 the result
  // is 30, while a record of 12 and a streak of 5 give 12.
  c.maxStreak = std::max(tally.maxStreak, tovik.streak);
  for (const LootItem& item : tovik.inventory) {
    // Repeated names are kept here; telling distinct ones apart is left to the deed's rule.
    if (item.rarity == Rarity::legendary) c.legendaryNames.append(item.name);
  }
  c.completedSets = Equipment::completedSets(tovik);
  c.finalLevel = Xp::levelFromTotalXp(tovik.totalXp).level;
  c.totalXp = tovik.totalXp;
  c.love = tovik.stats.love;
  c.wisdom = tovik.stats.wisdom;
  c.strength = tovik.stats.strength;
  c.archetypeCounts = tally.archetypeCounts;
  for (qint64 count : tally.archetypeCounts)
    c.questsTransmuted = Numeric::saturatingAdd(c.questsTransmuted, count);
  c.worldBossVictories = 0;
  return c;
}

QList<Deed> unlockedDeeds(const Tovik& tovik, RPGMode mode) {
  QSet<QString> ids;
  // The evaluation returns family-mode texts, so only the ids are kept and the second pass fetches
  // the texts of the requested mode.
  for (const Deed& d : evaluateDeeds(deedContext(tovik))) ids.insert(d.id);
  QList<Deed> list;
  for (const DeedDef& row : deeds()) {
    if (ids.contains(row.deed.id)) list.append(withTexts(row.deed.id, deedDisplay(row.deed.id, mode)));
  }
  return list;
}

std::optional<QString> topDeedTitle(const QList<Deed>& list) {
  if (list.isEmpty()) return std::nullopt;
  // Priority is the outer loop, so the order of the given list does not matter here: titan before
  // tueur_dragons still yields tueur_dragons.
  for (const QString& id : titlePriority()) {
    for (const Deed& d : list) {
      if (d.id == id) return label(d.title, d.emoji);
    }
  }
  return label(list.first().title, list.first().emoji);
}

}  // namespace Achievements
