// invite --tz ZONE: a JSON invitation on stdin (the fields of CalendarInvite
// by name, invitees as {"email", "name"?}, instants as ISO 8601 with an
// offset, plus "dtStamp") -> the iCalendar text on stdout.
#include <QTextStream>

#include "rules/calendar/icalendar.h"
#include "rules/core/calendar_time.h"
#include "rules/core/json.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/day_event_input.h"

namespace {

// decode runs instantFromIso on the member and hands back its instant type, which is turned into
// the QDateTime that CalendarInvite holds.
QDateTime instant(const Json::Reader& reader, const QString& key) {
  return reader.decode(key, kelvara_dev::instantFromIso).toDateTime();
}

// Passed to Reader::list as the decoder of one element. The path it receives goes into the nested
// reader, so errors can name the element they come from.
CalendarInvitee invitee(const QJsonValue& value, const QString& path) {
  const Json::Reader reader(value, path);
  return {reader.string(QStringLiteral("email")), reader.optString(QStringLiteral("name"))};
}

// The switch has no default, so a compiler that checks enum switches can point out a newly added
// field. The last return covers a value that matches no case.
QString describe(const ICalendar::Refusal& refusal) {
  switch (refusal.field) {
    case ICalendar::RefusedField::uid:
      return QStringLiteral("the uid cannot be written as it is");
    case ICalendar::RefusedField::dates:
      return QStringLiteral("a date is outside the years 1 to 9999");
    case ICalendar::RefusedField::organizerEmail:
      return QStringLiteral("organizerEmail is not a plain mail address");
    case ICalendar::RefusedField::organizerSentBy:
      return QStringLiteral("organizerSentBy is not a plain mail address");
    case ICalendar::RefusedField::inviteeEmail:
      return QStringLiteral("invitees[%1].email is not a plain mail address").arg(refusal.inviteeIndex);
  }
  return QString();
}

// The zone is resolved before stdin is read, then the JSON fields fill the invite one by one, so
// the first field that fails to decode ends the command. Exit code 0 means calendar text was
// written, 1 means the request was refused.
int runInvite(kelvara_dev::Invocation& call) {
  const QString zoneId = call.option(QStringLiteral("tz"));
  const auto zone = CalendarTime::zoneFromId(zoneId);
  if (!zone) throw kelvara_dev::UsageError(QStringLiteral("unknown time zone \"%1\"").arg(zoneId));

  // The empty path marks the top of the document, so field paths start at the field name itself.
  const Json::Reader r(Json::parse(call.readStdin().toUtf8()), QString());
  CalendarInvite invite;
  invite.uid = r.string(QStringLiteral("uid"));
  invite.title = r.string(QStringLiteral("title"));
  invite.start = instant(r, QStringLiteral("start"));
  invite.end = instant(r, QStringLiteral("end"));
  invite.isAllDay = r.boolean(QStringLiteral("isAllDay"));
  invite.location = r.optString(QStringLiteral("location"));
  invite.description = r.optString(QStringLiteral("description"));
  invite.organizerName = r.optString(QStringLiteral("organizerName"));
  invite.organizerEmail = r.string(QStringLiteral("organizerEmail"));
  invite.organizerSentBy = r.optString(QStringLiteral("organizerSentBy"));
  invite.invitees = r.list(QStringLiteral("invitees"), invitee);
  invite.sequence = r.integer(QStringLiteral("sequence"));
  // The stamp is taken from the input and passed beside the invite, not read from the clock here,
  // so this command adds no time of its own to the text.
  const QDateTime stamp = instant(r, QStringLiteral("dtStamp"));

  const auto result = ICalendar::request(invite, stamp, *zone);
  // get_if gives null when the result is not a refusal, and the text is then taken with std::get.
  // A refusal goes to stderr, so stdout stays empty and a caller that saves it never stores a
  // message as a calendar.
  if (const auto* refusal = std::get_if<ICalendar::Refusal>(&result)) {
    QTextStream(stderr) << "kelvara-dev invite: refused: " << describe(*refusal) << '\n';
    return 1;
  }
  // Written without an added newline, so the output is the text exactly as request returned it.
  call.out << std::get<QString>(result);
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("invite", "invite --tz ZONE < invite.json", runInvite)
