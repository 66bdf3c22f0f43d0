#include <gtest/gtest.h>

#include "data/testing/series_calendar.h"

namespace {

// A weekday series of the morning meeting, 09:15-09:45 in Paris from Monday
// 21 December 2026, as another client writes it: the file's own calendar
// lines, then the event with the rule and dates of each case.
QByteArray standUp(const QByteArray& rule, const QByteArray& dates = {}) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Phone 3.1//EN\r\nCALSCALE:GREGORIAN\r\n"
         "X-WR-CALNAME:Perso\r\nX-APPLE-CALENDAR-COLOR:#FF9500\r\n"
         "BEGIN:VEVENT\r\nUID:point-du-matin@example.com\r\nDTSTAMP:20261201T080000Z\r\n"
         "DTSTART;TZID=Europe/Paris:20261221T091500\r\nDTEND;TZID=Europe/Paris:20261221T094500\r\n"
         "RRULE:" +
         rule + "\r\n" + dates + "SUMMARY:Point du matin\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// The starts of the series' occurrences, in UTC, as text (a failure reads them).
QStringList startsOf(VdirEventStore& calendars, const QString& identifier) {
  QStringList out;
  for (const StoreEvent& e : calendars.events(at("2026-12-01T00:00:00Z"), at("2028-01-01T00:00:00Z")))
    if (e.identifier == identifier) out.append(e.start.toUTC().toString(Qt::ISODate));
  return out;
}

QString otherThan(VdirEventStore& calendars, const QString& identifier) {
  for (const StoreEvent& e : calendars.events(at("2026-12-01T00:00:00Z"), at("2028-01-01T00:00:00Z")))
    if (e.identifier != identifier && e.title == QStringLiteral("Point du matin")) return e.identifier;
  return {};
}

}  // namespace

// "This and following" from one morning on: the new series has exactly the
// occurrences the old one had from that morning on, at their new time, and
// the old one those before it; the new file keeps the calendar lines of the
// file it came from.
TEST(QuestStoreSplit, TheNewSeriesKeepsEveryOccurrenceFromThatDayOnAtItsNewTime) {
  const QByteArray weekdays = "FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR;";
  const struct {
    const char* name;
    QByteArray rule;
    QByteArray dates;
    const char* occurrence;  // the one edited, UTC
    const char* newStart;
    QList<QByteArray> inNewFile;  // lines of the new series' file
  } cases[] = {
      {"until in UTC, a move later", weekdays + "UNTIL=20270129T081500Z", {}, "2026-12-30T08:15:00Z",
       "2026-12-30T08:30:00Z", {"UNTIL=20270129T083000Z"}},
      {"until in UTC, a move earlier", weekdays + "UNTIL=20270129T081500Z", {}, "2026-12-30T08:15:00Z",
       "2026-12-30T08:00:00Z", {"UNTIL=20270129T080000Z"}},
      {"until in the event's local time", weekdays + "UNTIL=20270129T091500", {}, "2026-12-30T08:15:00Z",
       "2026-12-30T08:30:00Z", {"UNTIL=20270129T093000"}},
      {"a day as until", weekdays + "UNTIL=20270129", {}, "2026-12-30T08:15:00Z", "2026-12-30T08:30:00Z",
       {"UNTIL=20270129"}},
      {"a count", weekdays + "COUNT=20", {}, "2026-12-30T08:15:00Z", "2026-12-30T08:30:00Z", {"COUNT=13"}},
      {"a count, the split after an excluded day", weekdays + "COUNT=20",
       "EXDATE;TZID=Europe/Paris:20261223T091500\r\n", "2026-12-30T08:15:00Z", "2026-12-30T08:30:00Z",
       {"COUNT=13"}},
      {"excluded and extra days after the split", weekdays + "UNTIL=20270129T081500Z",
       "EXDATE;TZID=Europe/Paris:20261222T091500,20270106T091500\r\n"
       "RDATE;TZID=Europe/Paris:20261226T091500,20270130T091500\r\n",
       "2026-12-30T08:15:00Z", "2026-12-30T08:30:00Z",
       {"EXDATE;TZID=Europe/Paris:20270106T093000", "RDATE;TZID=Europe/Paris:20270130T093000"}},
      {"the first occurrence, a move later", weekdays + "UNTIL=20270129T081500Z", {},
       "2026-12-21T08:15:00Z", "2026-12-21T08:30:00Z", {"UNTIL=20270129T083000Z"}},
      {"the first occurrence, a count", weekdays + "COUNT=20", {}, "2026-12-21T08:15:00Z",
       "2026-12-21T08:00:00Z", {"COUNT=20"}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    SeriesCalendar c;
    c.writeOutside(QStringLiteral("matin.ics"), standUp(t.rule, t.dates));
    QuestStore& store = c.make();
    const QString old = QStringLiteral("perso/matin.ics");
    const QStringList before = startsOf(*c.calendars, old);
    ASSERT_GE(before.size(), 10);
    const QDateTime split = at(t.occurrence);
    const qint64 delta = split.secsTo(at(t.newStart));
    QStringList kept;
    QStringList moved;
    for (const QString& text : before) {
      const QDateTime s = QDateTime::fromString(text, Qt::ISODate);
      if (s < split)
        kept.append(text);
      else
        moved.append(s.addSecs(delta).toString(Qt::ISODate));
    }

    EditedEvent e;
    e.title = QStringLiteral("Point du matin");
    e.start = at(t.newStart);
    e.durationMin = 30;
    e.endDay = e.start;
    const auto outcome = QCoro::waitFor(
        store.updateEvent(c.quest(e.title, t.occurrence), e, EventSpan::futureEvents));
    ASSERT_EQ(outcome.result, QuestStore::EditResult::saved);

    if (kept.isEmpty()) {
      // The whole series moves: one file, as before.
      EXPECT_EQ(startsOf(*c.calendars, old).join(u' ').toStdString(), moved.join(u' ').toStdString());
      const QByteArray text = c.read(QStringLiteral("matin.ics"));
      for (const QByteArray& line : t.inNewFile) EXPECT_TRUE(text.contains(line)) << line.constData();
      continue;
    }
    EXPECT_EQ(startsOf(*c.calendars, old).join(u' ').toStdString(), kept.join(u' ').toStdString());
    const QString head = otherThan(*c.calendars, old);
    ASSERT_FALSE(head.isEmpty());
    EXPECT_EQ(startsOf(*c.calendars, head).join(u' ').toStdString(), moved.join(u' ').toStdString());
    const QByteArray text = c.read(head.section(u'/', 1));
    for (const QByteArray& line : t.inNewFile) EXPECT_TRUE(text.contains(line)) << line.constData();
    for (const char* line : {"PRODID:-//Example Corp//Phone 3.1//EN", "CALSCALE:GREGORIAN",
                                  "X-WR-CALNAME:Perso", "X-APPLE-CALENDAR-COLOR:#FF9500"})
      EXPECT_TRUE(text.contains(line)) << line;
    EXPECT_EQ(text.count("VERSION:"), 1);
  }
}
