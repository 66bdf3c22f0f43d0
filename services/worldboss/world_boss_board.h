#pragma once
// The week of the Scourge as the backend sends it: the boss, the user's
// banner and its roster, the chronicle of the week and the previous week's
// outcome. Decoded only. Every key but the boss and its key may be missing or
// null and then takes its default; a value of the wrong type fails the whole
// board; unknown keys are ignored.

#include <QList>
#include <QString>
#include <optional>

#include "rules/core/json.h"

struct WorldBossBoard {
  struct Boss {
    QString key;  // also the sprite's: "world_boss_" + key
    QString emoji;
    QString nameFR;
    QString nameEN;
    qint64 hp = 0;
    qint64 dealt = 0;
    qint64 rage = 0;
    qint64 enlisted = 0;
    QString status;  // "active" or "slain"; any other value is kept as sent

    // Down once the backend says so, or once nothing is left of its points.
    bool slain() const;
    QString name(const QString& language) const;
    bool operator==(const Boss&) const = default;
  };
  struct RosterMember {
    QString tovikName;
    std::optional<QString> avatar;
    std::optional<QString> vocation;
    qint64 dealt = 0;
    bool isYou = false;
    bool operator==(const RosterMember&) const = default;
  };
  struct Banner {
    std::optional<QString> nameFR;
    std::optional<QString> nameEN;
    QList<RosterMember> roster;  // in the server's order

    // The language's name, else the other one; an empty name counts.
    std::optional<QString> localizedName(const QString& language) const;
    bool operator==(const Banner&) const = default;
  };
  struct ChronicleEntry {
    QString key;  // a keyless entry gets a fresh identifier at each decoding
    std::optional<QString> day;
    qint64 threshold = 0;
    std::optional<QString> messageFR;
    std::optional<QString> messageEN;

    // "day:key", or the key alone.
    QString id() const;
    // The language's message when not empty, else the rage event's of that
    // key, else the first present of the language's, the French and the
    // English message, else the key.
    QString localizedMessage(const QString& language) const;
    bool operator==(const ChronicleEntry&) const = default;
  };
  struct PrevResult {
    QString week;
    bool victory = false;
    qint64 dealt = 0;  // the user's damage of that week; it sizes the reward
    bool operator==(const PrevResult&) const = default;
  };

  std::optional<QString> week;
  Boss boss;
  std::optional<Banner> banner;
  QList<ChronicleEntry> chronicle;  // in the server's order
  std::optional<PrevResult> prevResult;

  bool operator==(const WorldBossBoard&) const = default;
};

template <>
WorldBossBoard fromJson<WorldBossBoard>(const QJsonValue& value, const QString& path);
