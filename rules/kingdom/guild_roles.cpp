#include "rules/kingdom/guild_roles.h"

#include <algorithm>
#include <array>
#include <utility>

#include "rules/core/saturating.h"
#include "rules/core/text.h"

QString emoji(GuildRole role) {
  switch (role) {
    case GuildRole::champion:
      return QStringLiteral("\u26A1\uFE0F");
    case GuildRole::artisan:
      return QStringLiteral("\U0001F528");
    case GuildRole::gardien:
      return QStringLiteral("\U0001F6E1\uFE0F");
  }
  return {};
}

namespace GuildRoles {

namespace {

struct Claim {
  QString memberId;
  GuildRole role;
  double share;
};

double shareOf(qint64 count, qint64 total) {
  return total < 1 ? 0.0 : static_cast<double>(count) / static_cast<double>(total);
}

}  // namespace

MemberProfile::MemberProfile(QString memberId, qint64 weekXp, qint64 weekQuests, qint64 streak)
    : memberId(std::move(memberId)),
      weekXp(std::max<qint64>(weekXp, 0)),
      weekQuests(std::max<qint64>(weekQuests, 0)),
      streak(std::max<qint64>(streak, 0)) {}

QMap<QString, GuildRole> assign(const QList<MemberProfile>& profiles) {
  qint64 totalXp = 0, totalQuests = 0, totalStreak = 0;
  for (const MemberProfile& p : profiles) {
    totalXp = Numeric::saturatingAdd(totalXp, p.weekXp);
    totalQuests = Numeric::saturatingAdd(totalQuests, p.weekQuests);
    totalStreak = Numeric::saturatingAdd(totalStreak, p.streak);
  }

  QList<Claim> claims;
  for (const MemberProfile& p : profiles) {
    if (p.weekXp >= 1) claims.append({p.memberId, GuildRole::champion, shareOf(p.weekXp, totalXp)});
    if (p.weekQuests >= 1)
      claims.append({p.memberId, GuildRole::artisan, shareOf(p.weekQuests, totalQuests)});
    if (p.streak >= 1) claims.append({p.memberId, GuildRole::gardien, shareOf(p.streak, totalStreak)});
  }
  std::stable_sort(claims.begin(), claims.end(), [](const Claim& a, const Claim& b) {
    if (a.share != b.share) return a.share > b.share;
    if (a.role != b.role) return a.role < b.role;
    return Text::scalarLess(a.memberId, b.memberId);
  });

  QMap<QString, GuildRole> roles;
  std::array<bool, 3> given{};
  for (const Claim& c : claims) {
    bool& taken = given[static_cast<std::size_t>(c.role)];
    if (roles.contains(c.memberId) || taken) continue;
    roles.insert(c.memberId, c.role);
    taken = true;
  }
  for (const Claim& c : claims) {
    if (!roles.contains(c.memberId)) roles.insert(c.memberId, c.role);
  }
  return roles;
}

Synergy synergy(const QMap<QString, GuildRole>& roles) {
  std::array<bool, 3> held{};
  for (const GuildRole role : roles) held[static_cast<std::size_t>(role)] = true;
  const auto distinct = std::count(held.cbegin(), held.cend(), true);
  if (distinct >= 3) return Synergy::balanced;
  return distinct == 2 ? Synergy::emerging : Synergy::solo;
}

Synergy synergy(const QList<MemberProfile>& profiles) { return synergy(assign(profiles)); }

}  // namespace GuildRoles

QJsonValue toJson(GuildRole role) { return Json::fromEnum(role); }

template <>
GuildRole fromJson<GuildRole>(const QJsonValue& value, const QString& path) {
  return Json::toEnum<GuildRole>(value, path);
}

QJsonValue toJson(const GuildRoles::MemberProfile& profile) {
  return Json::Writer()
      .set(QStringLiteral("memberId"), profile.memberId)
      .set(QStringLiteral("weekXp"), profile.weekXp)
      .set(QStringLiteral("weekQuests"), profile.weekQuests)
      .set(QStringLiteral("streak"), profile.streak)
      .object();
}

template <>
GuildRoles::MemberProfile fromJson<GuildRoles::MemberProfile>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  GuildRoles::MemberProfile profile;
  profile.memberId = r.string(QStringLiteral("memberId"));
  profile.weekXp = r.integer(QStringLiteral("weekXp"));
  profile.weekQuests = r.integer(QStringLiteral("weekQuests"));
  profile.streak = r.integer(QStringLiteral("streak"));
  return profile;
}

QJsonValue toJson(GuildRoles::Synergy synergy) { return QJsonValue(qint64(synergy)); }

template <>
GuildRoles::Synergy fromJson<GuildRoles::Synergy>(const QJsonValue& value, const QString& path) {
  const qint64 raw = Json::toInteger(value, path);
  if (raw < 0 || raw > 2) {
    throw DecodingError(path, QStringLiteral("Cannot initialize Synergy from invalid Int value %1").arg(raw));
  }
  return static_cast<GuildRoles::Synergy>(raw);
}
