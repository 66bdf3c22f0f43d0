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
      // Read as 20 all the same.
      {"a count and a stray byte", weekdays + "COUNT=20\xff", {}, "2026-12-30T08:15:00Z", "2026-12-30T08:30:00Z",
       {"COUNT=13"}},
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

namespace {

// "Jour de marché" from Monday 7 December 2026 as another client writes it,
// all day or 09:00-10:00 in Paris, repeating by the rule of each case.
QByteArray market(bool allDay, const QByteArray& rule) {
  const QByteArray times = allDay ? "DTSTART;VALUE=DATE:20261207\r\nDTEND;VALUE=DATE:20261208\r\n"
                                  : "DTSTART;TZID=Europe/Paris:20261207T090000\r\n"
                                    "DTEND;TZID=Europe/Paris:20261207T100000\r\n";
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example Corp//Phone 3.1//EN\r\n"
         "BEGIN:VEVENT\r\nUID:marche@example.com\r\nDTSTAMP:20261201T080000Z\r\n" +
         times + "RRULE:" + rule + "\r\nSUMMARY:Jour de marché\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

const QTimeZone& paris() {
  static const QTimeZone zone("Europe/Paris");
  return zone;
}

// The occurrences of a file's series on Paris' wall clock ("2027-01-05" for
// a day, "2027-01-05T09:00" for a time), as the store expands them.
QStringList wallStartsOf(VdirEventStore& calendars, const QString& identifier) {
  QStringList out;
  for (const StoreEvent& e : calendars.events(at("2026-11-01T00:00:00Z"), at("2030-01-31T00:00:00Z"))) {
    if (e.identifier != identifier) continue;
    const QDateTime local = e.start.toTimeZone(paris());
    out.append(e.allDay ? local.date().toString(Qt::ISODate)
                        : local.toString(QStringLiteral("yyyy-MM-ddTHH:mm")));
  }
  return out;
}

}  // namespace

// "This and following" onto another day: the new series repeats on the day
// it was moved to (its weekday, its day of the month), whether the event
// takes whole days or hours, so that every occurrence from the one moved on
// moves by the same days, none lost and none added; moved from the first
// occurrence, the whole series follows the same way.
TEST(QuestStoreSplit, ASeriesMovedToAnotherDayRepeatsOnThatDay) {
  const struct {
    const char* name;
    bool allDay;
    QByteArray rule;
    const char* occurrence;  // the one edited, on Paris' wall clock
    const char* moved;       // where it goes
    QList<QByteArray> inNewFile;
    QList<QByteArray> notInNewFile;
  } cases[] = {
      {"a day, weekly, a day later",
       true,
       "FREQ=WEEKLY;BYDAY=MO;UNTIL=20270125",
       "2027-01-04",
       "2027-01-05",
       {"BYDAY=TU", "UNTIL=20270126"},
       {"BYDAY=MO"}},
      {"a day, weekly, a day earlier",
       true,
       "FREQ=WEEKLY;BYDAY=MO;UNTIL=20270125",
       "2027-01-04",
       "2027-01-03",
       {"BYDAY=SU", "UNTIL=20270124"},
       {"BYDAY=MO"}},
      {"a day, weekly on two days, a day later",
       true,
       "FREQ=WEEKLY;BYDAY=MO,TH;COUNT=12",
       "2027-01-04",
       "2027-01-05",
       {"BYDAY=TU,FR", "COUNT=4"},
       {"BYDAY=MO"}},
      {"a day, weekly, from the first occurrence",
       true,
       "FREQ=WEEKLY;BYDAY=MO;UNTIL=20270125",
       "2026-12-07",
       "2026-12-09",
       {"BYDAY=WE", "UNTIL=20270127"},
       {"BYDAY=MO"}},
      {"a day, monthly on its day, two days later",
       true,
       "FREQ=MONTHLY;BYMONTHDAY=7;COUNT=6",
       "2027-02-07",
       "2027-02-09",
       {"BYMONTHDAY=9", "COUNT=4"},
       {"BYMONTHDAY=7"}},
      {"a day, monthly on its day, two days earlier",
       true,
       "FREQ=MONTHLY;BYMONTHDAY=7;COUNT=6",
       "2027-02-07",
       "2027-02-05",
       {"BYMONTHDAY=5", "COUNT=4"},
       {"BYMONTHDAY=7"}},
      {"a day, monthly on the first Monday, a day later",
       true,
       "FREQ=MONTHLY;BYDAY=1MO;COUNT=6",
       "2027-01-04",
       "2027-01-05",
       {"BYDAY=1TU", "COUNT=5"},
       {"BYDAY=1MO"}},
      {"a day, yearly on its month and day, into the next month",
       true,
       "FREQ=YEARLY;BYMONTH=12;BYMONTHDAY=7;COUNT=3",
       "2026-12-07",
       "2027-01-02",
       {"BYMONTH=1", "BYMONTHDAY=2", "COUNT=3"},
       {"BYMONTH=12", "BYMONTHDAY=7"}},
      {"hours, weekly, two days later",
       false,
       "FREQ=WEEKLY;BYDAY=MO;UNTIL=20270125T080000Z",
       "2027-01-04T09:00",
       "2027-01-06T09:00",
       {"BYDAY=WE", "UNTIL=20270127T080000Z"},
       {"BYDAY=MO"}},
      {"hours, weekly, three days earlier and an hour later",
       false,
       "FREQ=WEEKLY;BYDAY=MO;UNTIL=20270125T080000Z",
       "2027-01-04T09:00",
       "2027-01-01T10:00",
       {"BYDAY=FR", "UNTIL=20270122T090000Z"},
       {"BYDAY=MO"}},
      {"hours, monthly on its day, a day later",
       false,
       "FREQ=MONTHLY;BYMONTHDAY=7;COUNT=6",
       "2027-02-07T09:00",
       "2027-02-08T09:00",
       {"BYMONTHDAY=8", "COUNT=4"},
       {"BYMONTHDAY=7"}},
      {"hours, monthly on its day, a day earlier",
       false,
       "FREQ=MONTHLY;BYMONTHDAY=7;COUNT=6",
       "2027-02-07T09:00",
       "2027-02-06T09:00",
       {"BYMONTHDAY=6", "COUNT=4"},
       {"BYMONTHDAY=7"}},
      {"hours, weekly, from the first occurrence",
       false,
       "FREQ=WEEKLY;BYDAY=MO;COUNT=8",
       "2026-12-07T09:00",
       "2026-12-08T09:00",
       {"BYDAY=TU", "COUNT=8"},
       {"BYDAY=MO"}},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    SeriesCalendar c;
    c.writeOutside(QStringLiteral("marche.ics"), market(t.allDay, t.rule));
    QuestStore& store = c.make();
    const QString old = QStringLiteral("perso/marche.ics");
    const QStringList before = wallStartsOf(*c.calendars, old);
    ASSERT_GE(before.size(), 3);
    ASSERT_TRUE(before.contains(QString::fromLatin1(t.occurrence)));

    // Every occurrence from the edited one on moves by the same days and
    // wall-clock time.
    const auto wall = [](const char* text) {
      const QString s = QString::fromLatin1(text);
      return QDateTime(QDate::fromString(s.left(10), Qt::ISODate),
                       s.size() > 10 ? QTime::fromString(s.mid(11), QStringLiteral("HH:mm")) : QTime(0, 0),
                       paris());
    };
    const QDateTime from = wall(t.occurrence);
    const QDateTime to = wall(t.moved);
    const qint64 days = from.date().daysTo(to.date());
    const int minutes = from.time().secsTo(to.time()) / 60;
    QStringList kept;
    QStringList moved;
    for (const QString& text : before) {
      if (text < QString::fromLatin1(t.occurrence)) {
        kept.append(text);
        continue;
      }
      if (t.allDay) {
        moved.append(QDate::fromString(text, Qt::ISODate).addDays(days).toString(Qt::ISODate));
      } else {
        const QDateTime s = QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm"));
        moved.append(QDateTime(s.date().addDays(days), s.time().addSecs(minutes * 60))
                         .toString(QStringLiteral("yyyy-MM-ddTHH:mm")));
      }
    }

    EditedEvent e;
    e.title = QStringLiteral("Jour de marché");
    e.allDay = t.allDay;
    e.start = QDateTime(to.date(), t.allDay ? QTime(12, 0) : to.time(), paris());
    e.durationMin = 60;
    e.endDay = e.start;
    const QDateTime questStart = t.allDay ? QDateTime(from.date(), QTime(0, 0), paris()) : from;
    const QByteArray questStartText = questStart.toUTC().toString(Qt::ISODate).toLatin1();
    const auto outcome = QCoro::waitFor(
        store.updateEvent(c.quest(e.title, questStartText.constData()), e, EventSpan::futureEvents));
    ASSERT_EQ(outcome.result, QuestStore::EditResult::saved);

    QString head = old;
    if (!kept.isEmpty()) {
      EXPECT_EQ(wallStartsOf(*c.calendars, old).join(u' ').toStdString(), kept.join(u' ').toStdString());
      for (const StoreEvent& ev : c.calendars->events(at("2026-11-01T00:00:00Z"), at("2030-01-31T00:00:00Z")))
        if (ev.identifier != old && ev.title == e.title) head = ev.identifier;
      ASSERT_NE(head, old);
    }
    EXPECT_EQ(wallStartsOf(*c.calendars, head).join(u' ').toStdString(), moved.join(u' ').toStdString());
    const QByteArray text = c.read(head.section(u'/', 1));
    for (const QByteArray& line : t.inNewFile)
      EXPECT_TRUE(text.contains(line)) << line.constData() << "\n" << text.constData();
    for (const QByteArray& line : t.notInNewFile) EXPECT_FALSE(text.contains(line)) << line.constData();
  }
}

// A file a sync tool wrote with bare line feeds (as vdirsyncer writes what it
// fetches) or with CR LF: after "this and following" onto the next day, the
// old file and the new one each end every line as that file did, the lines
// taken over from it and those written anew alike.
TEST(QuestStoreSplit, BothFilesKeepTheLineEndingOfTheFileSplit) {
  for (const bool bareLineFeeds : {true, false}) {
    SCOPED_TRACE(bareLineFeeds ? "bare line feeds" : "CR LF");
    QByteArray file = market(true, "FREQ=WEEKLY;BYDAY=MO;UNTIL=20270125");
    if (bareLineFeeds) file.replace("\r\n", "\n");
    SeriesCalendar c;
    c.writeOutside(QStringLiteral("marche.ics"), file);
    QuestStore& store = c.make();
    EditedEvent e;
    e.title = QStringLiteral("Jour de marché");
    e.allDay = true;
    e.start = QDateTime(QDate(2027, 1, 5), QTime(12, 0), paris());
    e.durationMin = 60;
    e.endDay = e.start;
    const auto outcome = QCoro::waitFor(
        store.updateEvent(c.quest(e.title, "2027-01-03T23:00:00Z"), e, EventSpan::futureEvents));
    ASSERT_EQ(outcome.result, QuestStore::EditResult::saved);

    const QString old = QStringLiteral("perso/marche.ics");
    QString head;
    for (const StoreEvent& ev : c.calendars->events(at("2026-11-01T00:00:00Z"), at("2030-01-31T00:00:00Z")))
      if (ev.identifier != old && ev.title == e.title) head = ev.identifier;
    ASSERT_FALSE(head.isEmpty());
    for (const QString& name : {old, head}) {
      const QByteArray text = c.read(name.section(u'/', 1));
      SCOPED_TRACE(text.toStdString());
      EXPECT_TRUE(text.contains("SUMMARY:"));
      EXPECT_EQ(text.count("\r\n"), bareLineFeeds ? 0 : text.count('\n'));
    }
  }
}
