/*
 * Pins the world boss rules to worked values: form, damage, hit points, rage, effects, reward and
 * banner names. Since devices must reach the same results without talking, a changed form or
 * banner name here means players on different builds would disagree. Extreme and negative inputs
 * are mixed in to show where clamping and saturation apply.
 */
#include "rules/kingdom/world_boss.h"

#include <gtest/gtest.h>

#include "rules/core/loc.h"

namespace {

using namespace WorldBoss;

TEST(WorldBoss, FormOfTheWeek) {
  const struct {
    const char* week;
    const char* key;
  } cases[] = {{"2026-W51", "hydra"}, {"2026-W52", "leviathan"}, {"2027-W01", "chimera"}};
  // These keys depend on both the hashed text and the order of forms(), so a change to either
  // shows up here.
  for (const auto& c : cases) EXPECT_EQ(form(c.week).key, c.key) << c.week;

  const Form chimera = form("2027-W01");
  EXPECT_EQ(chimera.emoji, QString::fromUtf8("\u2620\uFE0F"));
  EXPECT_EQ(chimera.localizedName(), "Liche des Brouillons");
  // A regional tag such as "en-US" is enough to select the English text.
  EXPECT_EQ(Loc::withLanguage(QStringLiteral("en-US"), [&] { return chimera.localizedName(); }),
            "Lich of Drafts");
}

TEST(WorldBoss, DailyDamage) {
  const struct {
    qint64 xp, quests, streak, damage;
  } cases[] = {{2000, 20, 40, 1950}, {-10, -1, -3, 0}, {120, 3, 4, 215}, {1500, 12, 30, 1950}};
  for (const auto& c : cases) EXPECT_EQ(damage(c.xp, c.quests, c.streak), c.damage) << c.xp;
  // The clamps must come before the multiplications, or these inputs would overflow.
  EXPECT_LT(damage(INT64_MAX, INT64_MAX, INT64_MAX), maxDamagePerDay);
}

TEST(WorldBoss, HitPoints) {
  const struct {
    qint64 enlisted;
    bool rivalry;
    qint64 hp;
  } cases[] = {{0, false, 6000},  {-3, false, 6000}, {2, true, 6900},
               {10, true, 29900}, {3, false, 7800},  {3, true, 8970}};
  // The floor applies before the rivalry bonus: 2 enlisted give 5200, raised to 6000, then 6900
  // with 15 %. The other order would give 5980 and end at 6000.
  for (const auto& c : cases) EXPECT_EQ(hp(c.enlisted, c.rivalry), c.hp) << c.enlisted << c.rivalry;
  EXPECT_EQ(hp(INT64_MAX, true), INT64_MAX);
}

TEST(WorldBoss, RageAndItsLevels) {
  const struct {
    qint64 pushers, active, rage;
  } rages[] = {{0, 0, 0}, {0, 4, 100}, {9, 4, 0}, {1, 8, 87}, {-2, 8, 100}, {2, 3, 33}};
  // The missing players are what is divided and rounded down: 1 of 8 pushing leaves 7, so 700 / 8
  // gives 87, where 100 minus the pushers' rounded share would give 88. More pushers than active
  // players give 0, and so does an empty cohort.
  for (const auto& c : rages) EXPECT_EQ(rage(c.pushers, c.active), c.rage) << c.pushers << "/" << c.active;

  EXPECT_EQ(effectiveRage(100, 4), 74);
  EXPECT_EQ(effectiveRage(100, 5), 100);
  EXPECT_EQ(effectiveRage(-8, 9), 0);
  // 74 lies one below the third threshold, so full rage in a cohort of four stops at level 2.
  EXPECT_LT(rageLevel(effectiveRage(100, 4)), 3);

  const struct { qint64 share, level; } levels[] = {{24, 0}, {25, 1}, {99, 3}, {100, 4}, {250, 4}, {-5, 0}};
  for (const auto& c : levels) EXPECT_EQ(rageLevel(c.share), c.level) << c.share;
}

TEST(WorldBoss, ScourgeEffectsAndRageEventsAccumulate) {
  using E = ScourgeEffect;
  EXPECT_TRUE(scourgeEffects(0).isEmpty());
  EXPECT_EQ(scourgeEffects(2), QList<E>({E::marketEmbers, E::buildingSmoke, E::darkenedWindows}));
  // The list follows the levels, not the enum: horizonGlow ends level 3 and ashfall ends level 4,
  // though the enum declares them the other way round. A level above 4, such as 9, yields the full
  // list.
  EXPECT_EQ(scourgeEffects(3).last(), E::horizonGlow);
  const QList<E> all = scourgeEffects(9);
  EXPECT_EQ(all.size(), 7);
  EXPECT_EQ(all.last(), E::ashfall);

  EXPECT_TRUE(triggeredRageEvents(24).isEmpty());
  const QList<RageEvent> reached = triggeredRageEvents(75);
  ASSERT_EQ(reached.size(), 3);
  EXPECT_EQ(reached.last().key, "bridge");
  EXPECT_EQ(Loc::withLanguage(QStringLiteral("en"), [&] { return reached.first().localizedMessage(); }),
            QString::fromUtf8("The Kingdom's market is ransacked — stalls shatter to splinters."));
}

TEST(WorldBoss, VictoryReward) {
  const struct {
    qint64 dealt;
    bool victory;
    qint64 gold;
  } cases[] = {{0, true, 0},   {5000, false, 0},   {-50, true, 0},     {1, true, 50},
               {99, true, 50}, {34999, true, 399}, {35000, true, 400}, {INT64_MAX, true, 400}};
  // 34999 dealt pays 50 + 349 = 399, and 35000 is the first amount to reach the cap of 400. The
  // deed is present exactly when gold is paid.
  for (const auto& c : cases) {
    const Reward r = reward(c.dealt, c.victory);
    EXPECT_EQ(r.gold, c.gold) << c.dealt;
    EXPECT_EQ(r.deed.has_value(), c.gold > 0) << c.dealt;
  }
  const Deed deed = *reward(99, true).deed;
  EXPECT_EQ(deed.id, "fleautueur");
  EXPECT_EQ(deed.title, QString::fromUtf8("Fléautueur"));
}

TEST(WorldBoss, BannerNames) {
  const struct {
    qint64 index;
    const char* fr;
    const char* en;
  } cases[] = {
      {0, "Bannière du Héron d'Azur", "Banner of the Azure Heron"},
      {1, "Bannière du Renard d'Écarlate", "Banner of the Scarlet Fox"},
      {-1, "Bannière du Corbeau d'Argent", "Banner of the Silver Raven"},  // "banner:2026-W51:-1"
      {22, "Bannière de la Belette d'Argent", "Banner of the Silver Weasel"},
  };
  // The index is hashed as text and is not a position in a list, so -1 names a banner as well.
  for (const auto& c : cases) {
    EXPECT_EQ(bannerName(c.index, "2026-W51"), (BannerName{QString::fromUtf8(c.fr), c.en})) << c.index;
  }
  EXPECT_EQ(Loc::withLanguage(QStringLiteral("en"), [] { return localizedBannerName(0, "2026-W51"); }),
            "Banner of the Azure Heron");
  EXPECT_EQ(victoryReceiptID("2026-W51"), "worldboss:2026-W51:victory");
}

}  // namespace
