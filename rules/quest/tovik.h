#pragma once
// The player's character: identity, progression, what it owns and wears, its
// deeds and its archive of played days. The level and title are not stored:
// they derive from totalXp (see xp.h).

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "rules/quest/day_recap.h"
#include "rules/quest/deed_tally.h"
#include "rules/quest/loot_item.h"
#include "rules/quest/stats.h"

struct Tovik {
  QString name;
  qint64 totalXp = 0;
  Stats stats;
  QList<LootItem> inventory;  // order matters: worn items resolve in this order
  // Ids of worn inventory items. An id that matches no item is kept and
  // ignored; one item per slot is not enforced here.
  QList<QString> equipped;
  qint64 gold = 0;
  qint64 streak = 0;
  std::optional<QString> lastReplayDateISO;
  QList<DayRecap> archivedRecaps;
  std::optional<DeedTally> tally;
  std::optional<qint64> rivalry;
  std::optional<qint64> dungeonWeek;
  std::optional<QString> lastDungeonDateISO;
  std::optional<QString> lastVigilISO;  // set only by the vigil rules, never at creation
  std::optional<QString> pronoun;
  std::optional<QString> vocation;  // a role's raw value or an alias, any case
  std::optional<QString> avatar;
  std::optional<QString> equippedTitleID;
  std::optional<QString> tagline;
  qint64 cosmeticsVersion = 0;

  bool operator==(const Tovik&) const = default;
};

// Throws EncodingError when a double somewhere inside is not finite.
QJsonValue toJson(const Tovik& tovik);
template <>
Tovik fromJson<Tovik>(const QJsonValue& value, const QString& path);
