/*
 * Turns a day's quests and chosen answers into its recap. computeRecap() first fixes the combo and
 * the boss from all played quests, then walks those quests in order, carrying energy and chaos
 * from one to the next, so an earlier answer affects the heroic rolls, XP and loot of later ones.
 * Level-up rewards follow once the day's XP is known. The heroic rolls, boss fight and loot share
 * one generator, so the order of the steps is part of the result.
 */
#include "rules/progression/day_recap_engine.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "rules/core/double_to_integer.h"
#include "rules/core/saturating.h"
#include "rules/progression/boss.h"
#include "rules/progression/economy.h"
#include "rules/progression/equipment.h"
#include "rules/progression/recap_rng.h"
#include "rules/quest/archetypes.h"
#include "rules/quest/loot.h"
#include "rules/quest/xp.h"

namespace Engine {
namespace {

using Numeric::saturatingAdd;

// Takes the archetype map as an argument so that loops over quests fetch it once.
StatMap statDeltaIn(const QHash<QString, Archetype>& byId, const QString& archetypeId) {
  const auto it = byId.constFind(archetypeId);
  return it != byId.constEnd() ? it->statDelta : Archetypes::fallback().statDelta;
}

bool played(const Quest& quest, const QHash<QString, QString>& choices) {
  // value() gives an empty string for an absent key, so a missing and an empty choice look the
  // same.
  return !choices.value(quest.id).isEmpty();
}

// The index of the chosen answer, or -1.
qsizetype chosenIndex(const Quest& quest, const QHash<QString, QString>& choices) {
  const QString chosen = choices.value(quest.id);
  for (qsizetype i = 0; i < quest.choices.size(); ++i) {
    if (quest.choices.at(i).id == chosen) return i;
  }
  return -1;
}

// A boss needs at least two played quests. Tier decides first, then base XP, and the strict
// comparisons keep the earliest on a full tie: tiers 2, 3, 3 with XP 50, 10, 20 pick the third.
std::optional<QString> bossQuestOf(const QList<const Quest*>& played) {
  if (played.size() < 2) return std::nullopt;
  const Quest* boss = played.first();
  for (const Quest* q : played) {
    if (q->threat.tier > boss->threat.tier ||
        (q->threat.tier == boss->threat.tier && q->baseXp > boss->baseXp))
      boss = q;
  }
  return boss->id;
}

double comboMultiplier(const QList<const Quest*>& played) {
  QSet<QString> archetypes;
  for (const Quest* q : played) archetypes.insert(q->archetypeId);
  // Without the floor at 0 an unplayed day would get 0.95. Six archetypes give 1 + 0.05 × 5 =
  // 1.25, the cap, so a seventh adds nothing.
  const qint64 beyondFirst = std::max<qint64>(archetypes.size() - 1, 0);
  return std::min(1 + kComboStep * static_cast<double>(beyondFirst), kComboCap);
}

}  // namespace

// The chance runs from 0.25 at energy 0 to certainty at 45; energy 6 gives 0.35.
double heroicSuccessChance(qint64 energy) {
  return std::min(static_cast<double>(std::max<qint64>(energy, 0)) / 60 + 0.25, 1.0);
}

qint64 energyBefore(qint64 chapter, const Tovik& tovik, const QList<Quest>& quests,
                    const QHash<QString, QString>& choices) {
  const QHash<QString, Archetype> byId = Archetypes::byId();
  qint64 energy = tovik.stats.energy;
  // A negative chapter counts no quests, and one past the end counts all of them.
  const qsizetype count = std::min<qint64>(std::max<qint64>(chapter, 0), quests.size());
  for (qsizetype i = 0; i < count; ++i) {
    const Quest& q = quests.at(i);
    if (!played(q, choices)) continue;
    const qsizetype index = chosenIndex(q, choices);
    if (index < 0) continue;
    const StatMap delta = mergeDelta(statDeltaIn(byId, q.archetypeId), q.choices.at(index).statDelta);
    // Clamped after each quest, not once at the end: 5 - 11 stops at 0 and + 14 then gives 14,
    // where a single clamp would give 8. computeRecap() moves energy by the same steps, so the two
    // must change together.
    energy = std::clamp<qint64>(saturatingAdd(energy, delta.value(StatKey::energy, 0)), 0, 100);
  }
  return energy;
}

StatMap mergeDelta(const StatMap& a, const StatMap& b) {
  StatMap sum = a;
  for (auto it = b.cbegin(); it != b.cend(); ++it)
    sum[it.key()] = saturatingAdd(sum.value(it.key(), 0), it.value());
  return sum;
}

StatMap questStatDelta(const QString& archetypeId) { return statDeltaIn(Archetypes::byId(), archetypeId); }

Rarity bumpRarity(Rarity rarity) {
  switch (rarity) {
    case Rarity::common:
      return Rarity::rare;
    case Rarity::rare:
      return Rarity::epic;
    case Rarity::epic:
    case Rarity::legendary:
      return Rarity::legendary;
  }
  return rarity;
}

qint64 levelUpGold(qint64 level) { return 10 * level + 15 + (level % 5 == 0 ? 50 : 0); }

// The bonus step makes the scale uneven: level 10 lifts epic to legendary, while level 11 is epic
// again.
Rarity levelUpRarity(qint64 level) {
  const Rarity base = level < 5    ? Rarity::common
                      : level < 10 ? Rarity::rare
                      : level < 15 ? Rarity::epic
                                   : Rarity::legendary;
  return level % 5 == 0 ? bumpRarity(base) : base;
}

DayRecap computeRecap(const Tovik& tovik, const QList<Quest>& quests, const QHash<QString, QString>& choices,
                      const QString& dateISO, std::optional<qint64> seed, RPGMode mode,
                      const QDateTime& now) {
  // The default seed depends only on the two counts, so days of equal size share it. Entries with
  // an empty answer count in choices.size() too.
  RecapRng rng = RecapRng::seeded(seed.value_or(static_cast<qint64>(quests.size()) * kSeedPerQuest +
                                                static_cast<qint64>(choices.size()) * kSeedPerChoice + 1));
  // Captures the generator by reference, so each user advances the same sequence. An added,
  // dropped or moved draw shifts every draw after it.
  const Loot::Draw draw = [&rng] { return rng.next(); };

  // The pointers refer to elements of `quests`, which outlives this list.
  QList<const Quest*> playedQuests;
  for (const Quest& q : quests) {
    if (played(q, choices)) playedQuests.append(&q);
  }
  const double comboMult = comboMultiplier(playedQuests);
  const std::optional<QString> bossQuestId = bossQuestOf(playedQuests);

  const QHash<QString, Archetype> byId = Archetypes::byId();
  const AggregatedMods mods = Equipment::activeMods(tovik);
  qint64 energy = tovik.stats.energy;
  qint64 chaos = tovik.stats.chaos;

  DayRecap recap;
  recap.dateISO = dateISO;
  for (const Quest* quest : playedQuests) {
    const Quest& q = *quest;
    const qsizetype index = chosenIndex(q, choices);
    // Such a quest has already counted for the combo and may even be the boss, but it gets no
    // outcome, no XP and no draw.
    if (index < 0) continue;
    const ChoiceOption& option = q.choices.at(index);
    StatMap delta = mergeDelta(statDeltaIn(byId, q.archetypeId), option.statDelta);
    const bool isBoss = bossQuestId == q.id;

    qint64 optionXp = option.xpDelta;
    std::optional<bool> heroicFaltered;
    // Energy is the value before this quest's own delta. A draw is taken only for a heroic answer
    // below the threshold, so other answers leave the sequence untouched.
    if (option.id.endsWith(QLatin1String("_optTovik")) && energy < EXHAUSTION_THRESHOLD) {
      const double f = draw();
      // A draw equal to the chance fails. At energy 0 the chance is 0.25, so 0.12137 succeeds and
      // 0.67881 falters.
      heroicFaltered = !(heroicSuccessChance(energy) > f);
      if (*heroicFaltered) {
        delta[StatKey::chaos] = delta.value(StatKey::chaos, 0) + kHeroicFailureChaos;
        // Only the answer's XP is lost; the quest's base XP and the answer's stat delta remain.
        optionXp = 0;
      }
    }

    std::optional<BossFight> fight;
    double bossMult = 1.0;
    if (isBoss) {
      fight = Boss::resolveBoss(q, tovik, index, mods.bossPower, draw, Boss::DIFFICULTY_DIVISOR,
                                Boss::THRESHOLD_BASE, Boss::ROLL_SPAN);
      // Any result other than victoire counts as a defeat, with more chaos but still a small XP
      // factor.
      if (fight->result == BossResult::victoire) {
        bossMult = kBossVictoryMult;
      } else {
        delta[StatKey::chaos] = delta.value(StatKey::chaos, 0) + kBossDefeatChaos;
        bossMult = kBossDefeatMult;
      }
    }
    const bool victory = fight && fight->result == BossResult::victoire;

    // Must come after the heroic and boss penalties and before the XP and loot, which use the new
    // chaos. From 68, an answer that adds 3 reaches 71 and is itself cut to 0.8.
    chaos = std::clamp<qint64>(saturatingAdd(chaos, delta.value(StatKey::chaos, 0)), 0, 100);
    energy = std::clamp<qint64>(saturatingAdd(energy, delta.value(StatKey::energy, 0)), 0, 100);
    const double chaosMult = chaos > kChaosPenaltyAbove ? kChaosPenalty : 1.0;

    const double b = static_cast<double>(saturatingAdd(q.baseXp, optionXp));
    double t = comboMult * b;
    t = chaosMult * t;
    t = bossMult * t;
    const double m = Equipment::xpMultFor(mods, q.archetypeId);
    // Rounds half up: 100 × 1.05 × 1.05 = 110.25 gives 110. An answer's negative XP can reduce a
    // quest to 0 but not below.
    const qint64 xp = std::max<qint64>(Numeric::flooredInt(t * m + 0.5), 0);
    recap.totalXp = saturatingAdd(recap.totalXp, xp);
    recap.gold = saturatingAdd(recap.gold, Economy::goldForQuest(xp, q.threat.tier, victory, mods.goldMult));

    // The raised rarity applies to the loot roll only; the outcome keeps the quest's own.
    const Rarity rarity = victory ? bumpRarity(q.rarity) : q.rarity;
    const std::optional<LootItem> item = Loot::rollLoot(rarity, chaos, mode, draw, now);
    if (item) recap.loot.append(*item);
    if (option.realQuest) recap.tomorrow.append(*option.realQuest);

    recap.outcomes.append(QuestOutcome{q.id, q.name, q.archetypeId, q.emoji, q.threat, option.id,
                                       option.label, option.consequence, xp, delta, item, q.rarity, isBoss,
                                       fight, heroicFaltered});
  }

  recap.levelBefore = Xp::levelFromTotalXp(tovik.totalXp).level;
  recap.levelAfter = Xp::levelFromTotalXp(saturatingAdd(tovik.totalXp, recap.totalXp)).level;
  // Each level passed earns its own reward, so going from 4 to 6 rewards 5 and 6. Their gold stays
  // in levelUps and is not added to recap.gold.
  for (qint64 level = recap.levelBefore + 1; level <= recap.levelAfter; ++level) {
    const LootItem item = Loot::rollGuaranteed(levelUpRarity(level), mode, draw, now);
    recap.levelUps.append(LevelReward{level, levelUpGold(level), item, level % 5 == 0});
  }
  recap.combo = Numeric::truncatedInt(comboMult);
  recap.bossQuestId = bossQuestId;
  recap.energyRegen = mods.energyRegen;
  recap.chaosDecayBonus = mods.chaosDecayBonus;
  return recap;
}

}  // namespace Engine
