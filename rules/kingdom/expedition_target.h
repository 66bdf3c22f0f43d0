#pragma once
// What an expedition is against, and what a victory over it pays.

#include <QJsonValue>
#include <QString>
#include <algorithm>

#include "rules/core/enum_coding.h"
#include "rules/core/json.h"

struct ExpeditionReward {
  qint64 xp = 0;
  qint64 gold = 0;

  ExpeditionReward() = default;
  // A reward made here is never negative; one read from a file is kept as
  // written (the file's reader sets the fields directly).
  ExpeditionReward(qint64 xpAmount, qint64 goldAmount)
      : xp(std::max<qint64>(xpAmount, 0)), gold(std::max<qint64>(goldAmount, 0)) {}

  static const ExpeditionReward none;

  bool operator==(const ExpeditionReward&) const = default;
};

inline const ExpeditionReward ExpeditionReward::none{};

struct ExpeditionTarget {
  enum class Kind { linearTicket, vaultTask, calendarEvent };

  Kind kind = Kind::linearTicket;
  QString id;  // the item's identity in its own source
  QString title;
  ExpeditionReward reward;

  bool operator==(const ExpeditionTarget&) const = default;
};

template <>
struct EnumTable<ExpeditionTarget::Kind> {
  static constexpr EnumCase<ExpeditionTarget::Kind> cases[] = {
      {ExpeditionTarget::Kind::linearTicket, "linearTicket"},
      {ExpeditionTarget::Kind::vaultTask, "vaultTask"},
      {ExpeditionTarget::Kind::calendarEvent, "calendarEvent"},
  };
};

QJsonValue toJson(const ExpeditionReward& reward);
template <>
ExpeditionReward fromJson<ExpeditionReward>(const QJsonValue& value, const QString& path);

// A one-member object named after the kind: {"vaultTask": {"id", "title", "reward"}}.
// Reading requires exactly one of the three kind keys; other keys are ignored.
QJsonValue toJson(const ExpeditionTarget& target);
template <>
ExpeditionTarget fromJson<ExpeditionTarget>(const QJsonValue& value, const QString& path);
