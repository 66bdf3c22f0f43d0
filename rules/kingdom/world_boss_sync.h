#pragma once
// What the user's devices share about the world boss through the key-value
// store: the enlistment and the damage the companion pushed for a day.
//
// The world-boss key is a bearer secret and never goes into the key-value
// store, which is a plain file. The store that enlists writes the key to the
// secret store under apiKeySecretAccount first, writes the enlistment record
// only once that succeeded, and reports a failure instead of keeping the key
// anywhere else; it reads the key back from the secret store alone. A record
// written by an older version with an "apiKey" member is read without it, and
// the store writes it back clean.

#include <QJsonValue>
#include <QString>
#include <optional>

#include "rules/core/json.h"

namespace WorldBossSync {

inline constexpr const char* enrollKVSKey = "worldboss.enroll.v1";
inline constexpr const char* selfPushKVSKey = "worldboss.selfpush.v1";
// The secret store's account of the world-boss and vigil bearer key.
inline constexpr const char* apiKeySecretAccount = "worldboss.apiKey";

struct Enrollment {
  QString raiderId;  // issued by the backend at enlistment
  bool operator==(const Enrollment&) const = default;
};

struct SelfPush {
  QString day;  // "yyyy-MM-dd"
  qint64 damage = 0;
  bool operator==(const SelfPush&) const = default;
};

// The damage shown for today: the larger of the desktop's own and the
// companion's push, when that push is today's.
qint64 todaysDamage(qint64 ownDamage, const std::optional<SelfPush>& selfPush, const QString& todayKey);

}  // namespace WorldBossSync

// {"raiderId"}; an "apiKey" member, if any, is ignored.
QJsonValue toJson(const WorldBossSync::Enrollment& enrollment);
template <>
WorldBossSync::Enrollment fromJson<WorldBossSync::Enrollment>(const QJsonValue& value, const QString& path);

// {"day", "damage"}, both required.
QJsonValue toJson(const WorldBossSync::SelfPush& push);
template <>
WorldBossSync::SelfPush fromJson<WorldBossSync::SelfPush>(const QJsonValue& value, const QString& path);
