/*
 * Turns the backend's JSON into a GuildBoard, and derives the boss's display name and damage share
 * from it. Decoding goes from the top down: each fromJson opens a reader on its object and passes
 * nested values to the specialisation for their type, along with a path that says where they sit.
 * The specialisations of nested types stand above those that use them, because C++ wants a
 * specialisation declared before the first use that would instantiate the template.
 */
#include "services/guild/guild_board.h"

#include <algorithm>
#include <cmath>

namespace {

qint64 integerOr(const Json::Reader& r, const QString& key, qint64 fallback) {
  return r.optInteger(key).value_or(fallback);
}

// Has the (value, path) shape optDecode expects of a decoder, and also serves the titles below.
// One element that is not a string fails the whole list, under its own indexed path.
QStringList strings(const QJsonValue& value, const QString& path) {
  const QJsonArray array = Json::toArray(value, path);
  QStringList out;
  out.reserve(array.size());
  for (qsizetype i = 0; i < array.size(); ++i)
    out.append(Json::toString(array.at(i), Json::indexPath(path, i)));
  return out;
}

// For lists that may be left out: listOf is reached only if the key is there. The board's rows use
// listOf directly and are therefore required.
template <class T>
QList<T> listOr(const Json::Reader& r, const QString& key) {
  if (!r.has(key)) return {};
  return r.listOf<T>(key);
}

}  // namespace

template <>
GuildBoard::GuildInfo fromJson<GuildBoard::GuildInfo>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  GuildBoard::GuildInfo info;
  info.domain = r.string(QStringLiteral("domain"));
  info.name = r.string(QStringLiteral("name"));
  info.emblem = r.optString(QStringLiteral("emblem"));
  info.memberCount = r.integer(QStringLiteral("memberCount"));
  info.totalXpAllTime = integerOr(r, QStringLiteral("totalXpAllTime"), 0);
  info.founderMemberId = r.optString(QStringLiteral("founderMemberId"));
  return info;
}

template <>
GuildBoard::Entry fromJson<GuildBoard::Entry>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  GuildBoard::Entry e;
  e.memberId = r.string(QStringLiteral("memberId"));
  e.tovikName = r.string(QStringLiteral("tovikName"));
  e.mode = r.string(QStringLiteral("mode"));
  e.vocation = r.string(QStringLiteral("vocation"));
  e.weekXp = r.integer(QStringLiteral("weekXp"));
  e.isYou = r.boolean(QStringLiteral("isYou"));
  e.todayXp = integerOr(r, QStringLiteral("todayXp"), 0);
  e.weekQuests = integerOr(r, QStringLiteral("weekQuests"), 0);
  e.streak = integerOr(r, QStringLiteral("streak"), 0);
  e.lastActiveDay = r.optString(QStringLiteral("lastActiveDay"));
  // Left optional rather than set to 0: GuildDirectory uses the level, else computes one from the
  // total, and must see when both are absent.
  e.totalXp = r.optInteger(QStringLiteral("totalXp"));
  e.level = r.optInteger(QStringLiteral("level"));
  e.avatar = r.optString(QStringLiteral("avatar"));
  // An absent list stays nullopt and an empty one stays empty; GuildDirectory indexes nothing for
  // either.
  e.identityKeys = r.optDecode(QStringLiteral("identityKeys"), strings);
  return e;
}

template <>
GuildBoard::DayPoint fromJson<GuildBoard::DayPoint>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // Filled by position, so the order must follow the struct's fields. The three integers share a
  // type: swapping two would still compile.
  return {r.string(QStringLiteral("day")), r.integer(QStringLiteral("xp")),
          r.integer(QStringLiteral("quests")), r.integer(QStringLiteral("active"))};
}

template <>
GuildBoard::Boss fromJson<GuildBoard::Boss>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // By position again: four strings, then hp before hpLeft.
  return {r.string(QStringLiteral("key")),    r.string(QStringLiteral("emoji")),
          r.string(QStringLiteral("nameFR")), r.string(QStringLiteral("nameEN")),
          r.integer(QStringLiteral("hp")),    r.integer(QStringLiteral("hpLeft"))};
}

template <>
GuildBoard::Season fromJson<GuildBoard::Season>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  GuildBoard::Season s;
  s.week = r.string(QStringLiteral("week"));
  s.boss = r.get<GuildBoard::Boss>(QStringLiteral("boss"));
  s.dealt = r.integer(QStringLiteral("dealt"));
  s.yourDealt = r.integer(QStringLiteral("yourDealt"));
  s.daysLeft = r.integer(QStringLiteral("daysLeft"));
  return s;
}

// A type apart from the week's Boss, since hp sits on the chronicle item itself; decoding with the
// other type would require hp and hpLeft inside each past boss.
template <>
GuildBoard::ChronicleItem::Boss fromJson<GuildBoard::ChronicleItem::Boss>(const QJsonValue& value,
                                                                          const QString& path) {
  const Json::Reader r(value, path);
  return {r.string(QStringLiteral("key")), r.string(QStringLiteral("emoji")),
          r.string(QStringLiteral("nameFR")), r.string(QStringLiteral("nameEN"))};
}

template <>
GuildBoard::ChronicleItem fromJson<GuildBoard::ChronicleItem>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  GuildBoard::ChronicleItem c;
  c.week = r.string(QStringLiteral("week"));
  c.boss = r.get<GuildBoard::ChronicleItem::Boss>(QStringLiteral("boss"));
  c.hp = r.integer(QStringLiteral("hp"));
  c.dealt = r.integer(QStringLiteral("dealt"));
  c.slain = r.boolean(QStringLiteral("slain"));
  return c;
}

template <>
GuildBoard fromJson<GuildBoard>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  GuildBoard b;
  b.guild = r.get<GuildBoard::GuildInfo>(QStringLiteral("guild"));
  b.week = r.string(QStringLiteral("week"));
  b.totalXp = r.integer(QStringLiteral("totalXp"));
  b.lastWeekXp = integerOr(r, QStringLiteral("lastWeekXp"), 0);
  b.days = listOr<GuildBoard::DayPoint>(r, QStringLiteral("days"));
  b.board = r.listOf<GuildBoard::Entry>(QStringLiteral("board"));
  b.season = r.opt<GuildBoard::Season>(QStringLiteral("season"));
  b.chronicle = listOr<GuildBoard::ChronicleItem>(r, QStringLiteral("chronicle"));
  if (r.has(QStringLiteral("titles"))) {
    const QJsonObject titles = r.objectValue(QStringLiteral("titles"));
    const QString base = r.pathOf(QStringLiteral("titles"));
    // Each list is decoded under the path of its own member, so a bad title is located by member
    // and index.
    for (auto it = titles.begin(); it != titles.end(); ++it)
      b.titles.insert(it.key(), strings(it.value(), Json::childPath(base, it.key())));
  }
  return b;
}

QString GuildBoard::Boss::name(const QString& language) const {
  // A case-sensitive prefix test: "fr-CA" gives nameFR, "FR" gives nameEN.
  return language.startsWith(QLatin1String("fr")) ? nameFR : nameEN;
}

double GuildBoard::Season::fraction() const {
  // Also keeps the division below from meeting a zero or negative divisor.
  if (boss.hp < 1) return 0;
  // Converted before dividing, as 300 / 1000 in integers would be 0. With 1000 points, 1200 dealt
  // gives 1.0 and a negative amount gives 0.
  return std::clamp(double(dealt) / double(boss.hp), 0.0, 1.0);
}

// 1 of 8 is 12.5 and gives 13. 999 of 1000 gives 100 too, so 100 does not prove the boss is
// beaten.
qint64 GuildBoard::Season::percent() const { return qint64(std::round(fraction() * 100)); }
