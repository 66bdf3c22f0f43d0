/*
 * Writes one invitee's answer to JSON and reads it back under the same five keys, so both
 * functions have to change together. The address is stored as received; lower-casing happens only
 * in id.
 */
#include "rules/calendar/rsvp_entry.h"

#include "rules/core/calendar_time.h"
#include "rules/core/text.h"

QString RSVPEntry::id() const { return Text::lowercased(email); }

QJsonValue toJson(const RSVPEntry& entry) {
  const auto text = [](const QString& s) { return QJsonValue(s); };
  return Json::Writer()
      .set(QStringLiteral("email"), entry.email)
      .setOptional(QStringLiteral("name"), entry.name, text)
      .setEnum(QStringLiteral("status"), entry.status)
      .setOptional(QStringLiteral("respondedAt"), entry.respondedAt, Json::encodeIso8601)
      .setOptional(QStringLiteral("comment"), entry.comment, text)
      .object();
}

template <>
RSVPEntry fromJson<RSVPEntry>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  RSVPEntry entry;
  // Address and status are required; the other three fields become nullopt when their key is
  // absent.
  entry.email = r.string(QStringLiteral("email"));
  entry.name = r.optString(QStringLiteral("name"));
  entry.status = r.enumValue<RSVPStatus>(QStringLiteral("status"));
  entry.respondedAt = r.optDecode(QStringLiteral("respondedAt"), Json::decodeIso8601);
  entry.comment = r.optString(QStringLiteral("comment"));
  return entry;
}
