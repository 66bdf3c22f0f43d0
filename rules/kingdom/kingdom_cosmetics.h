#pragma once
// Mounts, a pet and decorations earned by long-term milestones (weekly bosses
// defeated, campaigns completed, guild seasons completed), and the receipt
// under which each unlock is recorded once in the character's record.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "rules/core/enum_coding.h"
#include "rules/core/json.h"

namespace KingdomCosmetics {

enum class Kind { mount, pet, decoration };
enum class Metric { weeklyBossesDefeated, campaignsCompleted, guildSeasonsCompleted };

struct Progress {
  qint64 weeklyBossesDefeated = 0;
  qint64 campaignsCompleted = 0;
  qint64 guildSeasonsCompleted = 0;

  Progress() = default;
  // Negative counts become 0.
  Progress(qint64 weeklyBossesDefeated, qint64 campaignsCompleted, qint64 guildSeasonsCompleted);

  qint64 value(Metric metric) const;
  bool operator==(const Progress&) const = default;
};

struct Requirement {
  Metric metric = Metric::weeklyBossesDefeated;
  qint64 threshold = 1;

  Requirement() = default;
  // A threshold below 1 becomes 1; reading from JSON keeps what was stored.
  Requirement(Metric metric, qint64 threshold);

  bool operator==(const Requirement&) const = default;
};

struct Item {
  QString id;  // also the suffix of the unlock receipt
  Kind kind = Kind::mount;
  QString name;   // localised when the catalog is read
  QString story;  // localised when the catalog is read
  QString spriteName;
  std::optional<QString> walkSheetName;  // mounts only
  double movementSpeedMultiplier = 1.0;  // at least 1.0
  Requirement requirement;

  Item() = default;
  // A speed multiplier below 1.0 becomes 1.0.
  Item(QString id, Kind kind, QString name, QString story, QString spriteName,
       std::optional<QString> walkSheetName, double movementSpeedMultiplier, Requirement requirement);

  bool operator==(const Item&) const = default;
};

// The eleven items in catalog order, their texts in the current language.
QList<Item> catalog();
QList<Item> catalog(Kind kind);
// Exact, case-sensitive identifier.
std::optional<Item> item(const QString& id);

bool isUnlocked(const Item& item, const Progress& progress);
// Progress towards the requirement in [0, 1]; 1.0 for a threshold below 1.
double fraction(const Item& item, const Progress& progress);
QList<Item> unlocked(const Progress& progress);
// Unlocked by `now` and not by `before`, in catalog order.
QList<Item> newlyUnlocked(const Progress& before, const Progress& now);

// "cosmetic:" + the identifier, for any identifier.
QString unlockReceiptID(const QString& itemID);

}  // namespace KingdomCosmetics

template <>
struct EnumTable<KingdomCosmetics::Kind> {
  static constexpr EnumCase<KingdomCosmetics::Kind> cases[] = {
      {KingdomCosmetics::Kind::mount, "mount"},
      {KingdomCosmetics::Kind::pet, "pet"},
      {KingdomCosmetics::Kind::decoration, "decoration"},
  };
};

template <>
struct EnumTable<KingdomCosmetics::Metric> {
  static constexpr EnumCase<KingdomCosmetics::Metric> cases[] = {
      {KingdomCosmetics::Metric::weeklyBossesDefeated, "weeklyBossesDefeated"},
      {KingdomCosmetics::Metric::campaignsCompleted, "campaignsCompleted"},
      {KingdomCosmetics::Metric::guildSeasonsCompleted, "guildSeasonsCompleted"},
  };
};

QJsonValue toJson(KingdomCosmetics::Kind kind);
template <>
KingdomCosmetics::Kind fromJson<KingdomCosmetics::Kind>(const QJsonValue& value, const QString& path);

QJsonValue toJson(KingdomCosmetics::Metric metric);
template <>
KingdomCosmetics::Metric fromJson<KingdomCosmetics::Metric>(const QJsonValue& value, const QString& path);

QJsonValue toJson(const KingdomCosmetics::Requirement& requirement);
template <>
KingdomCosmetics::Requirement fromJson<KingdomCosmetics::Requirement>(const QJsonValue& value,
                                                                      const QString& path);
