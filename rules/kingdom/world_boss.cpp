#include "rules/kingdom/world_boss.h"

#include <algorithm>
#include <cmath>

#include "rules/core/bilingual.h"
#include "rules/core/fnv1a_wide.h"
#include "rules/core/saturating.h"
#include "rules/kingdom/world_boss_table.h"
#include "rules/progression/achievements.h"

namespace WorldBoss {

namespace {

constexpr qint64 kRageThresholds[] = {25, 50, 75, 100};

}  // namespace

QString Form::localizedName() const { return Bilingual::text(nameFR, nameEN); }

QString RageEvent::localizedMessage() const { return Bilingual::text(messageFR, messageEN); }

Form form(const QString& week) {
  const std::uint64_t h = Hashing::fnv1aWide(QStringLiteral("worldboss:") + week);
  return forms().at(static_cast<qsizetype>(h % static_cast<std::uint64_t>(forms().size())));
}

qint64 damage(qint64 xp, qint64 questsDone, qint64 streak) {
  return std::clamp<qint64>(xp, 0, maxXpPerDay) + 25 * std::clamp<qint64>(questsDone, 0, maxQuestsCounted) +
         5 * std::clamp<qint64>(streak, 0, maxStreakCounted);
}

qint64 hp(qint64 enlisted, bool rivalry) {
  const qint64 base = std::max(Numeric::saturatingMul(hpPerEnlisted, std::max<qint64>(enlisted, 0)), floorHp);
  if (!rivalry) return base;
  // base / 100 × 115 + the rest's share: base × 115 / 100 without overflowing.
  return Numeric::saturatingAdd(Numeric::saturatingMul(base / 100, 115), base % 100 * 115 / 100);
}

qint64 rage(qint64 pushersToday, qint64 activeEnlisted) {
  if (activeEnlisted < 1) return 0;
  const qint64 pushed = pushersToday < 0 ? 0 : std::min(pushersToday, activeEnlisted);
  const double present =
      std::floor(100.0 * static_cast<double>(pushed) / static_cast<double>(activeEnlisted) + 0.5);
  return std::clamp<qint64>(100 - static_cast<qint64>(present), 0, 100);
}

qint64 effectiveRage(qint64 rage, qint64 activeEnlisted) {
  const qint64 r = std::max<qint64>(rage, 0);
  return std::min(r, activeEnlisted < smallCohortThreshold ? smallCohortRageCap : qint64(100));
}

qint64 rageLevel(qint64 share) {
  const qint64 s = std::clamp<qint64>(share, 0, 100);
  return std::count_if(std::begin(kRageThresholds), std::end(kRageThresholds),
                       [s](qint64 threshold) { return threshold <= s; });
}

QList<ScourgeEffect> scourgeEffects(qint64 rageLevel) {
  using E = ScourgeEffect;
  QList<ScourgeEffect> effects;
  if (rageLevel >= 1) effects << E::marketEmbers;
  if (rageLevel >= 2) effects << E::buildingSmoke << E::darkenedWindows;
  if (rageLevel >= 3) effects << E::bridgeCrack << E::vignette << E::horizonGlow;
  if (rageLevel >= 4) effects << E::ashfall;
  return effects;
}

QList<RageEvent> triggeredRageEvents(qint64 rage) {
  QList<RageEvent> reached;
  for (const RageEvent& event : rageEvents()) {
    if (event.threshold <= rage) reached.append(event);
  }
  return reached;
}

BannerName bannerName(qint64 index, const QString& week) {
  const std::uint64_t h =
      Hashing::fnv1aWide(QStringLiteral("banner:") + week + QLatin1Char(':') + QString::number(index));
  const auto animalCount = static_cast<std::uint64_t>(bannerAnimals().size());
  const BannerAnimal& animal = bannerAnimals().at(static_cast<qsizetype>(h % animalCount));
  const BannerColour& colour = bannerColours().at(
      static_cast<qsizetype>(h / animalCount % static_cast<std::uint64_t>(bannerColours().size())));
  return {QStringLiteral("Bannière ") + QString::fromUtf8(animal.articleFR) + QLatin1Char(' ') +
              QString::fromUtf8(animal.nameFR) + QLatin1Char(' ') + QString::fromUtf8(colour.nameFR),
          QStringLiteral("Banner of the ") + QString::fromUtf8(colour.nameEN) + QLatin1Char(' ') +
              QString::fromUtf8(animal.nameEN)};
}

QString localizedBannerName(qint64 index, const QString& week) {
  const BannerName name = bannerName(index, week);
  return Bilingual::text(name.fr, name.en);
}

Reward reward(qint64 dealt, bool victory) {
  if (!victory || dealt < 1) return {};
  return {rewardGoldBase + std::min<qint64>(dealt / 100, rewardGoldCap - rewardGoldBase),
          Achievements::deed(Achievements::worldBossDeedID(), RPGMode::heroicPapa)};
}

QString victoryReceiptID(const QString& week) {
  return QStringLiteral("worldboss:") + week + QStringLiteral(":victory");
}

}  // namespace WorldBoss
