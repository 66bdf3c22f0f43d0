#pragma once
// The weekly role of each guild member, drawn from its share of the week's
// XP, quests and streak, and the guild's synergy (how many roles are held).

#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QString>

#include "rules/core/enum_coding.h"
#include "rules/core/json.h"

enum class GuildRole { champion, artisan, gardien };

template <>
struct EnumTable<GuildRole> {
  static constexpr EnumCase<GuildRole> cases[] = {
      {GuildRole::champion, "champion"}, {GuildRole::artisan, "artisan"}, {GuildRole::gardien, "gardien"}};
};

// ⚡️, 🔨, 🛡️ (with their variation selectors where they have one).
QString emoji(GuildRole role);

namespace GuildRoles {

struct MemberProfile {
  QString memberId;
  qint64 weekXp = 0;
  qint64 weekQuests = 0;
  qint64 streak = 0;

  MemberProfile() = default;
  // Negative counts become 0; reading from JSON does not clamp.
  MemberProfile(QString memberId, qint64 weekXp, qint64 weekQuests, qint64 streak);

  bool operator==(const MemberProfile&) const = default;
};

enum class Synergy { solo = 0, emerging = 1, balanced = 2 };

// Each member that has at least one count of 1 or more gets a role: first the
// best share for a role nobody holds yet, else the role of its own best share
// (so a role may be shared). Members with nothing to claim are left out.
QMap<QString, GuildRole> assign(const QList<MemberProfile>& profiles);

// By the number of distinct roles held: 0 or 1 solo, 2 emerging, 3 balanced.
Synergy synergy(const QMap<QString, GuildRole>& roles);
Synergy synergy(const QList<MemberProfile>& profiles);

}  // namespace GuildRoles

QJsonValue toJson(GuildRole role);
template <>
GuildRole fromJson<GuildRole>(const QJsonValue& value, const QString& path);

QJsonValue toJson(const GuildRoles::MemberProfile& profile);
template <>
GuildRoles::MemberProfile fromJson<GuildRoles::MemberProfile>(const QJsonValue& value, const QString& path);

// The integer 0, 1 or 2; any other value fails.
QJsonValue toJson(GuildRoles::Synergy synergy);
template <>
GuildRoles::Synergy fromJson<GuildRoles::Synergy>(const QJsonValue& value, const QString& path);
