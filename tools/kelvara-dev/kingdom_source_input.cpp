/*
 * Builds the kingdom's source records from JSON objects, one function per kind of record. Each one
 * opens a Json::Reader on the value and its path, reads "id" as required where the record has one,
 * and gives absent fields a fixed default or leaves them unset. The helpers text and date do the
 * optional reads that the functions share.
 */
#include "tools/kelvara-dev/kingdom_source_input.h"

#include "tools/kelvara-dev/day_event_input.h"

namespace kelvara_dev {
namespace {

QString text(const Json::Reader& r, const char* key) {
  return r.optString(QString::fromLatin1(key)).value_or(QString());
}

// An absent key gives no date. For a present one, the path is passed on to instantFromIso together
// with the value.
std::optional<QDateTime> date(const Json::Reader& r, const char* key) {
  return r.optDecode(QString::fromLatin1(key), [](const QJsonValue& value, const QString& path) {
    return instantFromIso(value, path).toDateTime();
  });
}

}  // namespace

Quest questInput(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  Quest q;
  q.id = r.string("id");
  q.rawTitle = text(r, "title");
  q.name = q.rawTitle;
  // The start is not optional in a Quest, so a missing one becomes 1970-01-01T00:00Z.
  q.startDate = Instant::fromDateTime(
      date(r, "startDate").value_or(QDateTime::fromSecsSinceEpoch(0, QTimeZone::utc())));
  // The 60 minutes stand in for an absent key only; a given 0 is kept.
  q.durationMin = r.optInteger("durationMin").value_or(60);
  q.archetypeId = text(r, "archetypeId");
  q.needsResponse = r.optBoolean("needsResponse").value_or(false);
  return q;
}

SideQuest reminderInput(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  SideQuest s;
  s.id = r.string("id");
  s.title = text(r, "title");
  s.due = date(r, "due");
  // Inputs are full instants, so a given due date counts as having a time, midnight included.
  s.dueHasTime = s.due.has_value();
  const QString priority = text(r, "priority");
  // The match is exact: a missing priority, "basse" and a misspelt "Haute" all end as basse,
  // without an error.
  s.priority = priority == QLatin1String("haute")     ? SideQuests::Priority::haute
               : priority == QLatin1String("moyenne") ? SideQuests::Priority::moyenne
                                                      : SideQuests::Priority::basse;
  return s;
}

VaultSideQuest vaultTaskInput(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  VaultSideQuest t;
  t.id = r.string("id");
  t.title = text(r, "title");
  t.due = date(r, "due");
  t.sourceRel = text(r, "sourceRel");
  return t;
}

VaultProfile profileInput(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  return {r.string("id"), text(r, "name"), text(r, "role")};
}

KingdomActorIdentity identityInput(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  KingdomActorIdentity identity;
  identity.displayName = text(r, "displayName");
  const QStringList aliases = r.optDecode(QStringLiteral("emailAliases"), stringList).value_or(QStringList());
  // parseEmailAliases is given one comma-separated text, so the list ["a","b"] is passed as "a,b".
  identity.emailAliases = KingdomActorIdentity::parseEmailAliases(aliases.join(u','));
  // The two IDs stay optional, so an absent one remains distinct from an empty string.
  identity.familyProfileID = r.optString("familyProfileID");
  identity.linearMemberID = r.optString("linearMemberID");
  return identity;
}

}  // namespace kelvara_dev
