#include "rules/calendar/invite_record.h"

#include "rules/core/calendar_time.h"

namespace {

QJsonValue text(const QString& s) { return QJsonValue(s); }

}  // namespace

QString InviteRecord::fallbackKeyFor(const QString& title, const QDateTime& start) {
  return title + QLatin1Char('|') + CalendarTime::formatIso8601(start, QTimeZone::utc());
}

QJsonValue toJson(const InviteRecord& record) {
  return Json::Writer()
      .set(QStringLiteral("uid"), record.uid)
      .set(QStringLiteral("token"), record.token)
      .setOptional(QStringLiteral("eventIdentifier"), record.eventIdentifier, text)
      .setOptional(QStringLiteral("title"), record.title, text)
      .setOptional(QStringLiteral("fallbackKey"), record.fallbackKey, text)
      .setList(QStringLiteral("sentInvitees"), record.sentInvitees,
               [](const SentInvitee& i) { return toJson(i); })
      .set(QStringLiteral("sequence"), record.sequence)
      .setList(QStringLiteral("rsvp"), record.rsvp, [](const RSVPEntry& e) { return toJson(e); })
      .setOptional(QStringLiteral("lastFetched"), record.lastFetched, Json::encodeIso8601)
      .object();
}

template <>
InviteRecord fromJson<InviteRecord>(const QJsonValue& value, const QString& path) {
  const Json::Reader r(value, path);
  InviteRecord record;
  record.uid = r.string(QStringLiteral("uid"));
  record.token = r.string(QStringLiteral("token"));
  record.eventIdentifier = r.optString(QStringLiteral("eventIdentifier"));
  record.title = r.optString(QStringLiteral("title"));
  record.fallbackKey = r.optString(QStringLiteral("fallbackKey"));
  record.sentInvitees = r.listOf<SentInvitee>(QStringLiteral("sentInvitees"));
  record.sequence = r.integer(QStringLiteral("sequence"));
  record.rsvp = r.listOf<RSVPEntry>(QStringLiteral("rsvp"));
  record.lastFetched = r.optDecode(QStringLiteral("lastFetched"), Json::decodeIso8601);
  return record;
}
