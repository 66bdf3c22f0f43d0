#pragma once
// The guild's week as the backend sends it: the guild, its XP this week and
// last, the days, one row per member, the week's boss, the past bosses and
// the titles. Decoded only, strictly as every record of the app: a missing
// required key, a null there or a value of another type fails the whole
// board; unknown keys are ignored; a default applies to a missing key or a
// null, never to a value of the wrong type.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "rules/core/json.h"

struct GuildBoard {
  struct GuildInfo {
    QString domain;
    QString name;
    std::optional<QString> emblem;
    qint64 memberCount = 0;
    qint64 totalXpAllTime = 0;
    std::optional<QString> founderMemberId;
    bool operator==(const GuildInfo&) const = default;
  };
  // One member's row; identified by memberId.
  struct Entry {
    QString memberId;
    QString tovikName;
    QString mode;  // a narrative mode's raw value, as the member pushed it
    QString vocation;
    qint64 weekXp = 0;
    bool isYou = false;
    qint64 todayXp = 0;
    qint64 weekQuests = 0;
    qint64 streak = 0;
    std::optional<QString> lastActiveDay;
    std::optional<qint64> totalXp;
    std::optional<qint64> level;
    std::optional<QString> avatar;
    std::optional<QStringList> identityKeys;  // as the board spells them
    bool operator==(const Entry&) const = default;
  };
  // One day of the week; identified by day.
  struct DayPoint {
    QString day;
    qint64 xp = 0;
    qint64 quests = 0;
    qint64 active = 0;
    bool operator==(const DayPoint&) const = default;
  };
  struct Boss {
    QString key;
    QString emoji;
    QString nameFR;
    QString nameEN;
    qint64 hp = 0;
    qint64 hpLeft = 0;
    // The French name in a French interface ("fr", "fr-CA"...), the English
    // one otherwise.
    QString name(const QString& language) const;
    bool operator==(const Boss&) const = default;
  };
  // The week's guild boss and the damage dealt to it.
  struct Season {
    QString week;
    Boss boss;
    qint64 dealt = 0;
    qint64 yourDealt = 0;
    qint64 daysLeft = 0;
    // The share of the boss's points the guild dealt, capped at the whole; 0
    // for a boss under 1 point.
    double fraction() const;
    // That share as a whole percent, halves away from zero.
    qint64 percent() const;
    bool operator==(const Season&) const = default;
  };
  // A past week's boss; identified by week.
  struct ChronicleItem {
    struct Boss {
      QString key;
      QString emoji;
      QString nameFR;
      QString nameEN;
      bool operator==(const Boss&) const = default;
    };
    QString week;
    Boss boss;
    qint64 hp = 0;
    qint64 dealt = 0;
    bool slain = false;
    bool operator==(const ChronicleItem&) const = default;
  };

  GuildInfo guild;
  QString week;
  qint64 totalXp = 0;
  qint64 lastWeekXp = 0;
  QList<DayPoint> days;
  QList<Entry> board;
  std::optional<Season> season;
  QList<ChronicleItem> chronicle;
  QHash<QString, QStringList> titles;  // member identifier -> title keys

  bool operator==(const GuildBoard&) const = default;
};

template <>
GuildBoard fromJson<GuildBoard>(const QJsonValue& value, const QString& path);
template <>
GuildBoard::Entry fromJson<GuildBoard::Entry>(const QJsonValue& value, const QString& path);
template <>
GuildBoard::Season fromJson<GuildBoard::Season>(const QJsonValue& value, const QString& path);
