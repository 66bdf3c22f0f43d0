// quickadd: one quick-add sentence read as an event.
#include <QJsonArray>
#include <QJsonObject>

#include "rules/calendar/quick_parse.h"
#include "rules/core/calendar_time.h"
#include "rules/core/loc.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/language_option.h"

namespace kelvara_dev {
namespace {

// Throws on text that doesn't parse, so the caller gets a valid instant and needs no check of its
// own.
QDateTime readInstant(const QString& text) {
  if (auto instant = CalendarTime::parseIso8601(text)) return *instant;
  throw UsageError(
      QStringLiteral("\"%1\" is not an ISO 8601 date-time with an offset (2025-05-21T15:00:00+02:00)")
          .arg(text));
}

// The optional count and until are left out when unset, while weekdays is always an array, empty
// if the rule names no day.
QJsonValue recurrenceJson(const ParsedRecurrence& r, const QTimeZone& zone) {
  QJsonObject o;
  o.insert(QStringLiteral("frequency"), toString(r.frequency));
  o.insert(QStringLiteral("interval"), r.interval);
  QJsonArray weekdays;
  for (int day : r.weekdays) weekdays.append(day);
  o.insert(QStringLiteral("weekdays"), weekdays);
  if (r.count) o.insert(QStringLiteral("count"), *r.count);
  if (r.until) o.insert(QStringLiteral("until"), CalendarTime::formatIso8601(*r.until, zone));
  return o;
}

// Optional parts of the event, from recurrence to calendar, are left out when absent. The lists
// attendees, reminders and spans are always there, so a reader can loop over them without testing
// for them first.
QJsonValue eventJson(const ParsedEvent& e, const QTimeZone& zone) {
  QJsonObject o;
  o.insert(QStringLiteral("title"), e.title);
  o.insert(QStringLiteral("start"), CalendarTime::formatIso8601(e.start, zone));
  o.insert(QStringLiteral("duration"), e.durationMin);
  o.insert(QStringLiteral("allDay"), e.isAllDay);
  if (e.recurrence) o.insert(QStringLiteral("recurrence"), recurrenceJson(*e.recurrence, zone));
  if (e.location) o.insert(QStringLiteral("place"), *e.location);
  o.insert(QStringLiteral("attendees"), QJsonArray::fromStringList(e.attendees));
  // The event holds at most one reminder, but it is printed as a list: 15 gives [15] and none
  // gives [].
  QJsonArray reminders;
  if (e.reminderMinutes) reminders.append(*e.reminderMinutes);
  o.insert(QStringLiteral("reminders"), reminders);
  if (e.meetingURL) o.insert(QStringLiteral("url"), *e.meetingURL);
  if (e.notes) o.insert(QStringLiteral("notes"), *e.notes);
  if (e.calendarHint) o.insert(QStringLiteral("calendar"), *e.calendarHint);
  QJsonArray spans;
  for (const ParsedSpan& span : e.spans) {
    // Each span is a triple of location, length and colour role. The role is derived from the
    // span's kind, and the kind itself is not printed.
    spans.append(QJsonArray{span.location, span.length, toString(colorRole(span.kind))});
  }
  o.insert(QStringLiteral("spans"), spans);
  return o;
}

// Checks the instant, zone, language and argument count before parsing. The same zone serves to
// read the sentence and to print its times, so they come out as the sentence meant them.
int runQuickadd(Invocation& call) {
  const QDateTime now = readInstant(call.option(QStringLiteral("now")));
  const QString zoneId = call.option(QStringLiteral("tz"));
  const auto zone = CalendarTime::zoneFromId(zoneId);
  if (!zone) throw UsageError(QStringLiteral("unknown time zone \"%1\"").arg(zoneId));
  const QString language = languageOption(call);
  // An unquoted sentence would arrive as several arguments, and only its first word would be
  // parsed.
  if (call.positional.size() > 1) throw UsageError(QStringLiteral("quote the sentence as one argument"));
  const QString sentence = call.argument(0, QStringLiteral("SENTENCE"));

  // Must be a named object created before the parse: it lasts until the function returns, while an
  // unnamed temporary would end on this very line.
  Loc::LanguageScope scope(language);
  const auto event = QuickParse::parse(sentence, now, *zone);
  // A sentence that can't be read as an event prints null and still returns 0; UsageError is kept
  // for wrong options and arguments.
  call.printJson(event ? eventJson(*event, *zone) : QJsonValue(QJsonValue::Null));
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("quickadd", "quickadd --now INSTANT --tz ZONE [--lang fr|en] SENTENCE", runQuickadd)

}  // namespace kelvara_dev
