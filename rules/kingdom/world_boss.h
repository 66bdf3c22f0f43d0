#pragma once
// The Scourge, the weekly boss every player fights together on the maker's
// backend: its weekly form, a player's daily damage, hit points by the number
// enlisted, rage when players stay away and what rage does to the kingdom map,
// the banners players are grouped in, and the victory reward. Every choice is
// a 64-bit FNV-1a of a fixed text, so all devices agree without talking.

#include <QList>
#include <QString>

#include <optional>

#include "rules/core/enum_coding.h"
#include "rules/progression/deed.h"

namespace WorldBoss {

inline constexpr qint64 maxXpPerDay = 1500;
inline constexpr qint64 maxQuestsCounted = 12;
inline constexpr qint64 maxStreakCounted = 30;
inline constexpr qint64 maxDamagePerDay = 2000;  // the formula stays below it, at 1950
inline constexpr qint64 floorHp = 6000;
inline constexpr qint64 hpPerEnlisted = 2600;
inline constexpr qint64 smallCohortThreshold = 5;
inline constexpr qint64 smallCohortRageCap = 74;
inline constexpr qint64 rewardGoldBase = 50;
inline constexpr qint64 rewardGoldCap = 400;

struct Form {
  QString key;  // an identifier: "kraken" is the orc warlord
  QString nameFR;
  QString nameEN;
  QString emoji;

  QString localizedName() const;
  bool operator==(const Form&) const = default;
};

enum class ScourgeEffect {
  marketEmbers,
  buildingSmoke,
  darkenedWindows,
  bridgeCrack,
  vignette,
  ashfall,
  horizonGlow
};

struct RageEvent {
  qint64 threshold = 0;
  QString key;
  QString messageFR;
  QString messageEN;

  QString localizedMessage() const;
  bool operator==(const RageEvent&) const = default;
};

struct Reward {
  qint64 gold = 0;
  std::optional<Deed> deed;  // the world-boss deed, in its heroicPapa texts
  bool operator==(const Reward&) const = default;
};

struct BannerName {
  QString fr;
  QString en;
  bool operator==(const BannerName&) const = default;
};

// The six forms in hash order.
const QList<Form>& forms();
// `week` is an ISO week key ("2026-W51") as the backend reports it.
Form form(const QString& week);

// Each input clamped to its range, then xp + 25 × quests + 5 × streak.
qint64 damage(qint64 xp, qint64 questsDone, qint64 streak);
// 2600 per enlisted player, at least 6000; rivalry adds 15 % (rounded down).
qint64 hp(qint64 enlisted, bool rivalry);
// The share of active enlisted players who did not push their day, 0...100.
qint64 rage(qint64 pushersToday, qint64 activeEnlisted);
// Fewer than five active players never pass 74: a small cohort is spared the
// third rage level.
qint64 effectiveRage(qint64 rage, qint64 activeEnlisted);
// How many of 25, 50, 75, 100 the rage reaches (0...4).
qint64 rageLevel(qint64 share);
// Cumulative: each level keeps the effects of the ones below.
QList<ScourgeEffect> scourgeEffects(qint64 rageLevel);

const QList<RageEvent>& rageEvents();
QList<RageEvent> triggeredRageEvents(qint64 rage);

BannerName bannerName(qint64 index, const QString& week);
QString localizedBannerName(qint64 index, const QString& week);

// A victory with at least 1 damage dealt pays 50 gold plus 1 per 100 dealt
// (at most 400 in all) and the world-boss deed; anything else pays nothing.
Reward reward(qint64 dealt, bool victory);

// "worldboss:" + week + ":victory".
QString victoryReceiptID(const QString& week);

}  // namespace WorldBoss

template <>
struct EnumTable<WorldBoss::ScourgeEffect> {
  static constexpr EnumCase<WorldBoss::ScourgeEffect> cases[] = {
      {WorldBoss::ScourgeEffect::marketEmbers, "marketEmbers"},
      {WorldBoss::ScourgeEffect::buildingSmoke, "buildingSmoke"},
      {WorldBoss::ScourgeEffect::darkenedWindows, "darkenedWindows"},
      {WorldBoss::ScourgeEffect::bridgeCrack, "bridgeCrack"},
      {WorldBoss::ScourgeEffect::vignette, "vignette"},
      {WorldBoss::ScourgeEffect::ashfall, "ashfall"},
      {WorldBoss::ScourgeEffect::horizonGlow, "horizonGlow"},
  };
};
