#include "rules/kingdom/kingdom_cosmetics.h"

#include <algorithm>
#include <utility>

#include "rules/core/loc.h"
#include "rules/kingdom/kingdom_cosmetics_table.h"

namespace KingdomCosmetics {

namespace {

Item makeItem(const CatalogRow& row) {
  const QString id = QString::fromUtf8(row.id);
  const QString sprite = QString::fromUtf8(row.spriteName);
  std::optional<QString> walkSheet;
  if (row.kind == Kind::mount) walkSheet = sprite + QStringLiteral("_walk_4dir");
  const QString key = QStringLiteral("cosmetic.") + id;
  return Item(id, row.kind, Loc::string(key + QStringLiteral(".name"), QString::fromUtf8(row.frenchName)),
              Loc::string(key + QStringLiteral(".story"), QString::fromUtf8(row.frenchStory)), sprite,
              walkSheet, row.speed, Requirement(row.metric, row.threshold));
}

}  // namespace

Progress::Progress(qint64 weeklyBossesDefeated, qint64 campaignsCompleted, qint64 guildSeasonsCompleted)
    : weeklyBossesDefeated(std::max<qint64>(weeklyBossesDefeated, 0)),
      campaignsCompleted(std::max<qint64>(campaignsCompleted, 0)),
      guildSeasonsCompleted(std::max<qint64>(guildSeasonsCompleted, 0)) {}

qint64 Progress::value(Metric metric) const {
  switch (metric) {
    case Metric::weeklyBossesDefeated:
      return weeklyBossesDefeated;
    case Metric::campaignsCompleted:
      return campaignsCompleted;
    case Metric::guildSeasonsCompleted:
      return guildSeasonsCompleted;
  }
  return 0;
}

Requirement::Requirement(Metric metric, qint64 threshold)
    : metric(metric), threshold(std::max<qint64>(threshold, 1)) {}

Item::Item(QString id, Kind kind, QString name, QString story, QString spriteName,
           std::optional<QString> walkSheetName, double movementSpeedMultiplier, Requirement requirement)
    : id(std::move(id)),
      kind(kind),
      name(std::move(name)),
      story(std::move(story)),
      spriteName(std::move(spriteName)),
      walkSheetName(std::move(walkSheetName)),
      movementSpeedMultiplier(std::max(movementSpeedMultiplier, 1.0)),
      requirement(requirement) {}

QList<Item> catalog() {
  QList<Item> items;
  for (const CatalogRow& row : catalogRows()) items.append(makeItem(row));
  return items;
}

QList<Item> catalog(Kind kind) {
  QList<Item> items;
  for (const CatalogRow& row : catalogRows()) {
    if (row.kind == kind) items.append(makeItem(row));
  }
  return items;
}

std::optional<Item> item(const QString& id) {
  for (const CatalogRow& row : catalogRows()) {
    if (id == QString::fromUtf8(row.id)) return makeItem(row);
  }
  return std::nullopt;
}

bool isUnlocked(const Item& item, const Progress& progress) {
  return progress.value(item.requirement.metric) >= item.requirement.threshold;
}

double fraction(const Item& item, const Progress& progress) {
  const qint64 threshold = item.requirement.threshold;
  if (threshold < 1) return 1.0;
  const double share =
      static_cast<double>(progress.value(item.requirement.metric)) / static_cast<double>(threshold);
  return std::clamp(share, 0.0, 1.0);
}

QList<Item> unlocked(const Progress& progress) {
  QList<Item> items = catalog();
  items.removeIf([&](const Item& i) { return !isUnlocked(i, progress); });
  return items;
}

QList<Item> newlyUnlocked(const Progress& before, const Progress& now) {
  QList<Item> items = unlocked(now);
  items.removeIf([&](const Item& i) { return isUnlocked(i, before); });
  return items;
}

QString unlockReceiptID(const QString& itemID) { return QStringLiteral("cosmetic:") + itemID; }

}  // namespace KingdomCosmetics

QJsonValue toJson(KingdomCosmetics::Kind kind) { return Json::fromEnum(kind); }

template <>
KingdomCosmetics::Kind fromJson<KingdomCosmetics::Kind>(const QJsonValue& value, const QString& path) {
  return Json::toEnum<KingdomCosmetics::Kind>(value, path);
}

QJsonValue toJson(KingdomCosmetics::Metric metric) { return Json::fromEnum(metric); }

template <>
KingdomCosmetics::Metric fromJson<KingdomCosmetics::Metric>(const QJsonValue& value, const QString& path) {
  return Json::toEnum<KingdomCosmetics::Metric>(value, path);
}

QJsonValue toJson(const KingdomCosmetics::Requirement& requirement) {
  return Json::Writer()
      .setEnum(QStringLiteral("metric"), requirement.metric)
      .set(QStringLiteral("threshold"), requirement.threshold)
      .object();
}

template <>
KingdomCosmetics::Requirement fromJson<KingdomCosmetics::Requirement>(const QJsonValue& value,
                                                                      const QString& path) {
  const Json::Reader r(value, path);
  KingdomCosmetics::Requirement requirement;
  requirement.metric = r.enumValue<KingdomCosmetics::Metric>(QStringLiteral("metric"));
  requirement.threshold = r.integer(QStringLiteral("threshold"));
  return requirement;
}
