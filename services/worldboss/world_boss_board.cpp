/*
 * Decodes the backend's board from JSON and answers what its readers ask of it: whether the boss
 * is down, and which text suits a language. The board's fromJson reads the nested types through
 * their own specialisations, which therefore have to be declared above it. A DecodingError from a
 * nested value is not caught here, so no half-filled board comes out.
 */
#include "services/worldboss/world_boss_board.h"

#include <QUuid>

#include "rules/core/saturating.h"
#include "rules/kingdom/world_boss.h"

namespace {

// A prefix test, so "fr", "fr-CA" and "fr_FR" all count as French; any other language gets the
// English side.
bool french(const QString& language) { return language.startsWith(QLatin1String("fr")); }

// A missing or null list reads as empty, while a value of another type, such as {}, throws from
// listOf().
template <class T>
QList<T> listOr(const Json::Reader& r, const QString& key) {
  if (!r.has(key)) return {};
  return r.listOf<T>(key);
}

}  // namespace

// With 5000 points, 4999 dealt leaves 1 and the boss stands; 5000 leaves 0 and it is down. The
// subtraction saturates, so extreme values from the backend cannot wrap round and flip the result.
bool WorldBossBoard::Boss::slain() const {
  return status == QLatin1String("slain") || Numeric::saturatingSub(hp, dealt) < 1;
}

QString WorldBossBoard::Boss::name(const QString& language) const {
  return french(language) ? nameFR : nameEN;
}

std::optional<QString> WorldBossBoard::Banner::localizedName(const QString& language) const {
  if (french(language)) return nameFR ? nameFR : nameEN;
  return nameEN ? nameEN : nameFR;
}

// The day keeps the same event on two days apart; entries that share both day and key share the
// id.
QString WorldBossBoard::ChronicleEntry::id() const { return day ? *day + u':' + key : key; }

QString WorldBossBoard::ChronicleEntry::localizedMessage(const QString& language) const {
  const bool fr = french(language);
  const std::optional<QString>& own = fr ? messageFR : messageEN;
  if (own && !own->isEmpty()) return *own;
  for (const WorldBoss::RageEvent& event : WorldBoss::rageEvents()) {
    if (event.key == key) return fr ? event.messageFR : event.messageEN;
  }
  // Reached with no message in this language, or with an empty one whose key names no rage event.
  // The empty one still wins over the other language: "" beside an English "Sky" gives "" in
  // French.
  if (own) return *own;
  if (messageFR) return *messageFR;
  if (messageEN) return *messageEN;
  return key;
}

template <>
WorldBossBoard::Boss fromJson<WorldBossBoard::Boss>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  WorldBossBoard::Boss boss;
  boss.key = r.string(QStringLiteral("key"));
  boss.emoji = r.optString(QStringLiteral("emoji")).value_or(QStringLiteral("☄️"));
  // Both names fall back to the key, so the key has to be read before them.
  boss.nameFR = r.optString(QStringLiteral("nameFR")).value_or(boss.key);
  boss.nameEN = r.optString(QStringLiteral("nameEN")).value_or(boss.key);
  boss.hp = r.optInteger(QStringLiteral("hp")).value_or(0);
  boss.dealt = r.optInteger(QStringLiteral("dealt")).value_or(0);
  boss.rage = r.optInteger(QStringLiteral("rage")).value_or(0);
  boss.enlisted = r.optInteger(QStringLiteral("enlisted")).value_or(0);
  boss.status = r.optString(QStringLiteral("status")).value_or(QStringLiteral("active"));
  return boss;
}

template <>
WorldBossBoard::RosterMember fromJson<WorldBossBoard::RosterMember>(const QJsonValue& value,
                                                                    const QString& path) {
  const Json::Reader r(value, path);
  WorldBossBoard::RosterMember member;
  member.tovikName = r.optString(QStringLiteral("tovikName")).value_or(QStringLiteral("?"));
  member.avatar = r.optString(QStringLiteral("avatar"));
  member.vocation = r.optString(QStringLiteral("vocation"));
  member.dealt = r.optInteger(QStringLiteral("dealt")).value_or(0);
  member.isYou = r.optBoolean(QStringLiteral("isYou")).value_or(false);
  return member;
}

template <>
WorldBossBoard::Banner fromJson<WorldBossBoard::Banner>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  // Filled by position, so the order must follow the members of Banner; swapping the two names
  // would still compile.
  return {r.optString(QStringLiteral("nameFR")), r.optString(QStringLiteral("nameEN")),
          listOr<WorldBossBoard::RosterMember>(r, QStringLiteral("roster"))};
}

template <>
WorldBossBoard::ChronicleEntry fromJson<WorldBossBoard::ChronicleEntry>(const QJsonValue& value,
                                                                        const QString& path) {
  const Json::Reader r(value, path);
  WorldBossBoard::ChronicleEntry entry;
  // The generated key is part of the entry's value, so two decodings of one body with a keyless
  // entry compare unequal.
  entry.key = r.optString(QStringLiteral("key"))
                  .value_or(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
  entry.day = r.optString(QStringLiteral("day"));
  entry.threshold = r.optInteger(QStringLiteral("threshold")).value_or(0);
  entry.messageFR = r.optString(QStringLiteral("messageFR"));
  entry.messageEN = r.optString(QStringLiteral("messageEN"));
  return entry;
}

template <>
WorldBossBoard::PrevResult fromJson<WorldBossBoard::PrevResult>(const QJsonValue& value,
                                                                const QString& path) {
  const Json::Reader r(value, path);
  return {r.optString(QStringLiteral("week")).value_or(QString()),
          r.optBoolean(QStringLiteral("victory")).value_or(false),
          r.optInteger(QStringLiteral("dealt")).value_or(0)};
}

template <>
WorldBossBoard fromJson<WorldBossBoard>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  WorldBossBoard board;
  board.week = r.optString(QStringLiteral("week"));
  board.boss = r.get<WorldBossBoard::Boss>(QStringLiteral("boss"));
  board.banner = r.opt<WorldBossBoard::Banner>(QStringLiteral("banner"));
  board.chronicle = listOr<WorldBossBoard::ChronicleEntry>(r, QStringLiteral("chronicle"));
  board.prevResult = r.opt<WorldBossBoard::PrevResult>(QStringLiteral("prevResult"));
  return board;
}
