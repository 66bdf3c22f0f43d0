/*
 * Decides whether an action yields an item, which one, and under what id. A roll first gives high
 * chaos a chance at the cursed pool, then tests the drop chance of the hinted rarity, then draws a
 * rarity from weights and a template from that rarity's pool. makeItem finally freezes the
 * template and its wording for the current mode into a LootItem. Randomness and time come in as
 * arguments, so the same draws pick the same template; the one state kept here is the counter
 * behind the ids. The number and order of draws are part of the behaviour, because a scripted
 * generator depends on them.
 */
#include <atomic>
#include <cmath>

#include "rules/quest/loot.h"

namespace Loot {

namespace {

// Inclusive threshold: chaos 73 can bring a cursed item, 72 cannot.
constexpr qint64 kCursedChaos = 73;
constexpr double kCursedChance = 0.4;

// Shared by every roll in the process and back at 0 on each start; the time in the id keeps
// separate runs apart. Being atomic, it hands two threads different numbers without a lock.
std::atomic<qint64> lootSeq{0};

// A draw that is not a finite number counts as 0 rather than steering an index.
double draw(const Draw& rng) {
  // Must run exactly once per call, since each call moves the generator on by one step.
  const double f = rng();
  return std::isfinite(f) ? f : 0.0;
}

// Weights for the rarity actually obtained, given the hinted one. Each row adds up to 100, so a
// weight reads as a percentage: a rare hint gives 40 common, 45 rare, 13 epic and 2 legendary. A
// rarity left out of a row cannot come from it, so a common hint never rolls legendary and a
// legendary hint never rolls below epic. The lists are static because the function returns
// references to them.
const QList<std::pair<Rarity, qint64>>& rollTable(Rarity hint) {
  using R = Rarity;
  static const QList<std::pair<Rarity, qint64>> common = {{R::common, 78}, {R::rare, 20}, {R::epic, 2}};
  static const QList<std::pair<Rarity, qint64>> rare = {
      {R::common, 40}, {R::rare, 45}, {R::epic, 13}, {R::legendary, 2}};
  static const QList<std::pair<Rarity, qint64>> epic = {{R::rare, 35}, {R::epic, 50}, {R::legendary, 15}};
  static const QList<std::pair<Rarity, qint64>> legendary = {{R::epic, 30}, {R::legendary, 70}};
  switch (hint) {
    case R::common:
      return common;
    case R::rare:
      return rare;
    case R::epic:
      return epic;
    case R::legendary:
      return legendary;
  }
  // Reached for a value outside the enumerators, for instance one made by a cast. With no default
  // case in the switch, the compiler can still warn when a rarity is added and not handled.
  return common;
}

// The pool must not be empty: pickIndex answers 0 for a count of 0, and `at(0)` would then be out
// of range.
const Template& pickFrom(const QList<Template>& pool, const Draw& rng) {
  return pool.at(pickIndex(pool.size(), draw(rng)));
}

// A rarity with no templates falls back to the common pool, so the item made can be of a lower
// rarity than the one rolled. The common pool itself is the last resort and is read without a
// check, so it has to exist and hold at least one template.
const QList<Template>& poolOf(Rarity rarity) {
  const auto& all = pools();
  const auto it = all.constFind(rarity);
  if (it == all.constEnd() || it->isEmpty()) return *all.constFind(Rarity::common);
  return *it;
}

}  // namespace

// Chance that a roll yields anything, as a fraction of 1, before the rarity of the item is drawn.
// It depends on the hint alone.
double dropChance(Rarity rarity) {
  switch (rarity) {
    case Rarity::common:
      return 0.04;
    case Rarity::rare:
      return 0.08;
    case Rarity::epic:
      return 0.12;
    case Rarity::legendary:
      return 0.25;
  }
  return 0;
}

// Uses a varying number of draws. Below the chaos threshold, a miss takes one draw and a drop
// takes three: chance, rarity, template. At or above it, the curse test comes first and adds one,
// while a curse that strikes takes two in all: the test and the template. An id is spent just when
// an item is made.
std::optional<LootItem> rollLoot(Rarity rarityHint, qint64 chaos, RPGMode mode, const Draw& rng,
                                 const QDateTime& now) {
  // The chaos test stands first so that low chaos uses no draw. A draw of 0.39 brings a cursed
  // item, whatever the hint; 0.4 does not, and the ordinary roll goes on with fresh draws.
  if (chaos >= kCursedChaos && draw(rng) < kCursedChance) {
    return makeItem(pickFrom(cursedPool(), rng), mode, nextId(now));
  }
  // A draw equal to the chance still drops: for a rare hint, 0.08 gives an item and 0.09 gives
  // none. A draw that was not finite counts as 0 and so passes this test.
  if (dropChance(rarityHint) < draw(rng)) return std::nullopt;
  const Rarity rarity = pickWeighted(rollTable(rarityHint), draw(rng));
  return makeItem(pickFrom(poolOf(rarity), rng), mode, nextId(now));
}

// Skips the curse and the drop chance, and takes a single draw for the template. The requested
// rarity still goes through poolOf, with its fallback to common.
LootItem rollGuaranteed(Rarity rarity, RPGMode mode, const Draw& rng, const QDateTime& now) {
  return makeItem(pickFrom(poolOf(rarity), rng), mode, nextId(now));
}

// Maps a fraction to an index, clamped to the ends of the list. With 5 entries, 0.5 gives 2.5 and
// so index 2; 1.0 gives 5 and is held to 4; -0.2 gives -1 and is raised to 0.
qsizetype pickIndex(qsizetype count, double fraction) {
  if (!std::isfinite(fraction)) fraction = 0;
  const double scaled = std::floor(fraction * static_cast<double>(count));
  if (scaled <= 0) return 0;
  // Compared while still a double, because converting a value too large for the integer type is
  // undefined behaviour.
  if (scaled >= static_cast<double>(count - 1)) return count - 1;
  return static_cast<qsizetype>(scaled);
}

// Joins the time in milliseconds and the counter: two items made at millisecond 1000 could be
// `loot_1000_0` and `loot_1000_1`. The counter is what keeps items of the same millisecond apart.
QString nextId(const QDateTime& now) {
  // fetch_add returns the value from before the addition, so the first id of a run ends in 0.
  const qint64 seq = lootSeq.fetch_add(1);
  return QStringLiteral("loot_%1_%2").arg(now.toMSecsSinceEpoch()).arg(seq);
}

// The wording is looked up here once and stored, while templateId and originMode record where it
// came from. The rarity is that of the template, not the one rolled, which matters when poolOf has
// fallen back.
LootItem makeItem(const Template& itemTemplate, RPGMode mode, const QString& id) {
  const ItemSkin skin = itemSkin(itemTemplate.id, mode);
  // Filled by position, so the order has to follow the fields of LootItem. Several neighbours are
  // strings, and swapping two of them would still compile.
  return LootItem{id,
                  skin.name,
                  skin.emoji,
                  itemTemplate.rarity,
                  skin.effect,
                  itemTemplate.slot,
                  itemTemplate.mods,
                  itemTemplate.set,
                  itemTemplate.id,
                  toString(mode)};
}

}  // namespace Loot
