// calendar-list --root DIR --from INSTANT --to INSTANT --tz ZONE
// Every occurrence of the calendar folder in the window, one JSON line each.
#include "rules/core/calendar_time.h"
#include "rules/core/json.h"
#include "rules/core/zone_offset_table.h"
#include "tools/kelvara-dev/calendar_folder.h"
#include "tools/kelvara-dev/command.h"
#include "tools/kelvara-dev/zone_instant.h"

namespace kelvara_dev {
namespace {

// One member of a line, in the (sorted) order of a JSON object's members.
void member(QByteArray& line, const char* name, const QString& value) {
  line += ",\"";
  line += name;
  line += "\":";
  Json::appendQuoted(line, value);
}

int runCalendarList(Invocation& call) {
  const QTimeZone zone = zoneOption(call);
  const QDateTime from = instantOption(call, QStringLiteral("from"));
  const QDateTime to = instantOption(call, QStringLiteral("to"));
  auto store = openCalendarFolder(call, zone);
  // The zone's offsets over the window (and a few days around it, where
  // long events reach), looked up rather than asked of the zone each time.
  constexpr qint64 kMarginMs = 8LL * 86'400'000;
  const ZoneOffsetTable offsets(zone, from.toMSecsSinceEpoch() - kMarginMs,
                                to.toMSecsSinceEpoch() + kMarginMs);
  const auto instantText = [&](const QDateTime& instant) {
    return zone.isValid() ? CalendarTime::formatIso8601(instant, offsets.offsetAt(instant))
                          : CalendarTime::formatIso8601(instant, zone);
  };
  // A year can hold tens of thousands of lines: written by hand, the way
  // printJson would write each object, straight into one buffer flushed
  // past a mebibyte.
  constexpr qsizetype flushAt = 1 << 20;
  QByteArray out;
  out.reserve(flushAt + 4096);
  // Each occurrence is written as the store hands it over, never gathered.
  store->visitEvents(from, to, nullptr, [&](const StoreEvent& e) {
    out += e.allDay ? "{\"allDay\":true" : "{\"allDay\":false";
    member(out, "calendar", e.calendarId);
    member(out, "end", instantText(e.end));
    member(out, "id", e.identifier);
    if (e.occurrenceDate) {
      member(out, "occurrenceDate", instantText(*e.occurrenceDate));
    } else {
      out += ",\"occurrenceDate\":null";
    }
    member(out, "start", instantText(e.start));
    member(out, "title", e.title);
    member(out, "uid", e.uid);
    out += "}\n";
    if (out.size() > flushAt) {
      call.writeBytes(out);
      out.resize(0);  // keeps its room
    }
  });
  call.writeBytes(out);
  return 0;
}

}  // namespace

KELVARA_DEV_COMMAND("calendar-list", "calendar-list --root DIR --from INSTANT --to INSTANT --tz ZONE",
                    runCalendarList)

}  // namespace kelvara_dev
