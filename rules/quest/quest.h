#pragma once
// A forged quest and the small records it is made of: rarity, time of day,
// threat and the answers it offers.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

#include "rules/calendar/calendar_linked_item.h"
#include "rules/core/enum_coding.h"
#include "rules/core/instant.h"
#include "rules/core/json.h"
#include "rules/core/shared_optional.h"
#include "rules/quest/stats.h"

enum class Rarity { common, rare, epic, legendary };

template <>
struct EnumTable<Rarity> {
  static constexpr EnumCase<Rarity> cases[] = {{Rarity::common, "common"},
                                               {Rarity::rare, "rare"},
                                               {Rarity::epic, "epic"},
                                               {Rarity::legendary, "legendary"}};
};

enum class TimeOfDay { aube, jour, soir, nuit };

template <>
struct EnumTable<TimeOfDay> {
  static constexpr EnumCase<TimeOfDay> cases[] = {{TimeOfDay::aube, "aube"},
                                                  {TimeOfDay::jour, "jour"},
                                                  {TimeOfDay::soir, "soir"},
                                                  {TimeOfDay::nuit, "nuit"}};
};

struct Threat {
  qint64 tier = 1;  // 1 to 5
  QString label;    // the monster that embodies the threat
  QString emoji;
  bool operator==(const Threat&) const = default;
};

// An answer as the archetype catalogue defines it.
struct ArchetypeChoice {
  QString label;
  QString consequence;
  StatMap statDelta;
  qint64 xpDelta = 0;
  std::optional<RealQuest> realQuest;
  bool operator==(const ArchetypeChoice&) const = default;
};

// An answer as a forged quest offers it. An absent follow-up task is not
// equal to a present one.
struct ChoiceOption {
  QString id;
  QString label;
  QString consequence;
  StatMap statDelta;
  qint64 xpDelta = 0;
  std::optional<RealQuest> realQuest;
  bool operator==(const ChoiceOption&) const = default;
};

struct Quest {
  QString id;  // "quest_" + the event's id
  QString name;
  QString emoji;
  QString intro;
  qint64 baseXp = 0;
  Rarity rarity = Rarity::common;
  Threat threat;
  std::optional<QString> biome;     // absent when the location matched no place
  std::optional<QString> biomeKey;  // absent with biome
  TimeOfDay timeOfDay = TimeOfDay::jour;
  QString rawTitle;
  Instant startDate;
  qint64 durationMin = 0;
  QString archetypeId;
  QList<ChoiceOption> choices;
  bool intensityHot = false;
  bool needsResponse = false;
  // Seldom present: one pointer in each of the many copies of a window's quests.
  SharedOptional<CalendarLinkedItem> linkedItem;
};

QJsonValue toJson(const Threat& threat);
template <>
Threat fromJson<Threat>(const QJsonValue& value, const QString& path);

QJsonValue toJson(const ChoiceOption& option);
template <>
ChoiceOption fromJson<ChoiceOption>(const QJsonValue& value, const QString& path);

// "startDate" is written as seconds since 2001-01-01 (a JSON number).
QJsonValue toJson(const Quest& quest);
template <>
Quest fromJson<Quest>(const QJsonValue& value, const QString& path);
