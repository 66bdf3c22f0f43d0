// The walk of common rules against libical's iterator: for hostile rules and
// for a generated folder of 10,000 events, both give the same occurrences
// (starts, ends, zones, exclusions, extra dates, moved occurrences) in
// windows of a day, a week, a month and a year; zone definitions give the
// onsets libical gives.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <QDirIterator>
#include <QFile>
#include <QMutexLocker>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/event_store/ics_expansion.h"
#include "platform/event_store/ics_library.h"
#include "platform/event_store/ics_reader.h"

namespace {

QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

struct Span {
  const char* name;
  qint64 days;
};
constexpr Span kSpans[] = {{"day", 1}, {"week", 7}, {"month", 31}, {"year", 366}};

QString describe(const IcsWindow& w) {
  QString out = w.capped ? QStringLiteral("capped ") : QString();
  for (const IcsOccurrence& o : w.occurrences) {
    out +=
        QStringLiteral("[%1 %2 %3 %4%5] ")
            .arg(o.component)
            .arg(o.start.toString(Qt::ISODate), o.end.toString(Qt::ISODate),
                 o.occurrenceDate.toString(Qt::ISODate), o.detached ? QStringLiteral(" moved") : QString());
  }
  return out;
}

// Every series of the file, in windows of each span from each anchor:
// the count of windows compared, with a failure for each that differs.
int compareEngines(const IcsFile& file, const QString& label, const QList<QDateTime>& anchors) {
  const IcsZones zones{QTimeZone("Europe/Paris"), IcsZones::fromRules(file.zones)};
  int compared = 0;
  for (const IcsSeries& series : IcsExpansion::series(file)) {
    for (const QDateTime& anchor : anchors) {
      for (const Span& span : kSpans) {
        const QDateTime to = anchor.addDays(span.days);
        IcsExpansionBudget fastBudget, libicalBudget;
        const IcsWindow fast = IcsExpansion::occurrences(file, series, anchor, to, zones, &fastBudget);
        const IcsWindow reference = IcsExpansion::occurrences(file, series, anchor, to, zones, &libicalBudget,
                                                              IcsExpansion::RuleEngine::libical);
        ++compared;
        const QString a = describe(fast), b = describe(reference);
        EXPECT_EQ(a, b) << label.toStdString() << " " << series.uid.toStdString() << " from "
                        << anchor.toString(Qt::ISODate).toStdString() << " for a " << span.name;
        EXPECT_EQ(fastBudget.steps, libicalBudget.steps) << label.toStdString();
      }
    }
  }
  return compared;
}

QByteArray vevent(const QByteArray& uid, const QByteArray& start, const QByteArray& rule,
                  const QByteArray& extra = {}) {
  return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20250101T000000Z\r\n" + start +
         "\r\nDURATION:PT1H\r\nRRULE:" + rule + "\r\nSUMMARY:" + uid + "\r\n" + extra + "END:VEVENT\r\n";
}

QByteArray calendar(const QByteArray& body) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kelvara//Test//EN\r\n" + body + "END:VCALENDAR\r\n";
}

}  // namespace

TEST(IcsRules, TheWalkGivesWhatLibicalGivesForHostileRules) {
  struct Case {
    const char* start;
    const char* rule;
    const char* extra;
  };
  const Case cases[] = {
      // Daylight-saving days in several zones, times in the gap and in the repeated hour.
      {"DTSTART;TZID=Europe/Paris:20250301T023000", "FREQ=DAILY", ""},
      {"DTSTART;TZID=Europe/Paris:20250302T023000", "FREQ=WEEKLY;BYDAY=SU", ""},
      {"DTSTART;TZID=Europe/Paris:20251001T023000", "FREQ=DAILY;INTERVAL=5", ""},
      {"DTSTART;TZID=America/New_York:20250301T020000", "FREQ=DAILY;BYDAY=SU,SA", ""},
      {"DTSTART;TZID=America/New_York:20251001T013000", "FREQ=WEEKLY;BYDAY=SU,WE", ""},
      {"DTSTART;TZID=Australia/Sydney:20250301T023000", "FREQ=DAILY", ""},
      {"DTSTART;TZID=Asia/Tokyo:20250101T090000", "FREQ=MONTHLY;BYDAY=2TU,-1FR", ""},
      // Ordinal weekdays, days of the month counted from either end.
      {"DTSTART:20250101T090000", "FREQ=MONTHLY;BYDAY=5FR,-5MO", ""},
      {"DTSTART:20250101T090000", "FREQ=MONTHLY;BYDAY=TU", ""},
      {"DTSTART:20250101T090000", "FREQ=MONTHLY;BYMONTHDAY=-1,15,31", ""},
      {"DTSTART;VALUE=DATE:20250131", "FREQ=MONTHLY", ""},
      {"DTSTART:20250131T090000", "FREQ=MONTHLY;INTERVAL=3", ""},
      {"DTSTART;VALUE=DATE:20240229", "FREQ=YEARLY", ""},
      {"DTSTART:20240229T090000", "FREQ=YEARLY;INTERVAL=4;COUNT=3", ""},
      {"DTSTART:20250131T090000", "FREQ=YEARLY;BYMONTH=1,2,7", ""},
      // Nth weekdays of months of the year, the way zone definitions and
      // holidays are written; a start the rule does not give.
      {"DTSTART;TZID=Europe/Paris:20250101T090000", "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU", ""},
      {"DTSTART:19701025T030000", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU", ""},
      {"DTSTART:20251127T120000", "FREQ=YEARLY;BYMONTH=11;BYDAY=4TH;COUNT=4", ""},
      {"DTSTART:20250301T090000", "FREQ=YEARLY;INTERVAL=2;BYMONTH=3,9;BYDAY=2SU,-1FR", ""},
      {"DTSTART:20250201T090000", "FREQ=YEARLY;BYMONTH=2;BYDAY=5SA,MO", ""},
      // Rules the walk leaves to libical: set positions, weeks, hours, weekdays of a whole year.
      {"DTSTART:20250101T090000", "FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", ""},
      {"DTSTART:20250101T090000", "FREQ=YEARLY;BYDAY=20MO", ""},
      {"DTSTART:20250101T090000", "FREQ=YEARLY;BYWEEKNO=20;BYDAY=MO", ""},
      {"DTSTART:20250325T090000Z", "FREQ=HOURLY;INTERVAL=7", ""},
      // UNTIL in UTC against a zoned start, as a date, as a floating time; COUNT.
      {"DTSTART;TZID=Europe/Paris:20250320T003000", "FREQ=DAILY;UNTIL=20250329T233000Z", ""},
      {"DTSTART;TZID=America/New_York:20250301T220000", "FREQ=WEEKLY;BYDAY=FR,SA;UNTIL=20250329T020000Z", ""},
      {"DTSTART;TZID=Europe/Paris:20250301T090000", "FREQ=WEEKLY;UNTIL=20250331", ""},
      {"DTSTART:20250301T090000", "FREQ=DAILY;UNTIL=20250310T090000", ""},
      {"DTSTART;TZID=Europe/Paris:20250303T090000", "FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=7", ""},
      {"DTSTART:20250131T090000", "FREQ=MONTHLY;BYMONTHDAY=31;COUNT=5", ""},
      {"DTSTART;VALUE=DATE:20250101", "FREQ=DAILY;BYDAY=MO,WE;BYMONTH=2,3", ""},
      // Weeks that start on Sunday, a start the rule does not give.
      {"DTSTART:19970805T090000", "FREQ=WEEKLY;INTERVAL=2;WKST=SU;BYDAY=TU,SU", ""},
      {"DTSTART:20250102T090000", "FREQ=WEEKLY;BYDAY=MO", ""},
      {"DTSTART:20250106T090000", "FREQ=WEEKLY;INTERVAL=2", ""},
      // Far starts and ends: from 1900, from the first Gregorian years, to
      // where libical stops, from before the Gregorian calendar.
      {"DTSTART;TZID=Europe/Paris:19000101T090000", "FREQ=DAILY", ""},
      {"DTSTART:15830103T090000", "FREQ=WEEKLY;INTERVAL=3", ""},
      {"DTSTART:25800101T090000", "FREQ=WEEKLY;BYDAY=MO,TH", ""},
      {"DTSTART:15000105T090000", "FREQ=WEEKLY", ""},
      {"DTSTART:00010101T090000Z", "FREQ=DAILY", ""},
      // Exclusions, extra dates and moved occurrences.
      {"DTSTART;TZID=Europe/Paris:20250303T090000", "FREQ=DAILY",
       "EXDATE;TZID=Europe/Paris:20250305T090000,20250330T090000\r\nRDATE;TZID=Europe/"
       "Paris:20250330T230000\r\n"
       "EXDATE;VALUE=DATE:20250401\r\n"},
  };
  const QList<QDateTime> anchors = {
      utc("2025-03-29T23:00:00Z"), utc("2025-03-24T00:00:00Z"), utc("2025-10-25T22:00:00Z"),
      utc("2024-02-28T23:00:00Z"), utc("2025-12-29T00:00:00Z"), utc("1900-06-01T00:00:00Z"),
      utc("1997-08-01T00:00:00Z"), utc("2582-12-25T00:00:00Z"), utc("2030-05-31T22:00:00Z")};
  QByteArray body;
  int n = 0;
  for (const Case& c : cases) body += vevent("rule-" + QByteArray::number(++n), c.start, c.rule, c.extra);
  // One occurrence of the last series, moved.
  body += "BEGIN:VEVENT\r\nUID:rule-" + QByteArray::number(n) +
          "\r\nDTSTAMP:20250101T000000Z\r\nRECURRENCE-ID;TZID=Europe/"
          "Paris:20250307T090000\r\n"
          "DTSTART;TZID=Europe/Paris:20250308T100000\r\nDURATION:PT2H\r\nSUMMARY:moved\r\nEND:VEVENT\r\n";
  const IcsFile file = IcsReader::parse(calendar(body));
  ASSERT_EQ(file.events.size(), std::size(cases) + 1);
  // Most of the rules above are walked, the others are libical's.
  int walked = 0;
  for (const IcsEvent& e : file.events) walked += e.rule.walkable ? 1 : 0;
  EXPECT_EQ(walked, 34);
  EXPECT_EQ(compareEngines(file, QStringLiteral("hostile"), anchors), int(std::size(cases)) * 9 * 4);
}

TEST(IcsRules, TheWalkGivesWhatLibicalGivesOverAGeneratedFolder) {
  QTemporaryDir dir;
  const QString root = dir.filePath(QStringLiteral("calendars"));
  ASSERT_EQ(QProcess::execute(QStringLiteral("python3"), {KELVARA_CALENDAR_GENERATOR, root}),
            0);
  const QList<QDateTime> anchors = {utc("2025-03-29T23:00:00Z"), utc("2025-05-18T22:00:00Z"),
                                    utc("2025-09-30T22:00:00Z"), utc("2024-12-31T23:00:00Z")};
  int files = 0, repeating = 0;
  for (QDirIterator it(root, {QStringLiteral("*.ics")}, QDir::Files, QDirIterator::Subdirectories);
       it.hasNext();) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const IcsFile file = IcsReader::parse(f.readAll());
    ++files;
    if (file.events.isEmpty() || file.events.first().rrule.isEmpty()) continue;
    ++repeating;
    compareEngines(file, it.fileName(), anchors);
    if (HasFailure()) break;
  }
  EXPECT_EQ(files, 10000);
  EXPECT_EQ(repeating, 1000);
}

namespace {

// The onsets of a zone definition's observances: libical's iterator over
// each rule up to 2200, at most 1,000 a rule, each DTSTART included, as
// (UTC second, offset from it on), the later of two at the same second kept.
QList<QPair<qint64, qint32>> libicalOnsets(const QByteArray& vtimezone) {
  QList<QPair<qint64, qint32>> onsets;  // in observance order, then sorted
  QMutexLocker lock(&IcsLibrary::mutex());
  icalcomponent* zone = icalparser_parse_string(vtimezone.constData());
  if (!zone) return onsets;
  auto add = [&](const icaltimetype& wall, int from, int to) {
    const QDateTime at(QDate(wall.year, wall.month, wall.day), QTime(wall.hour, wall.minute, wall.second),
                       Qt::UTC);
    onsets.append({at.toSecsSinceEpoch() - from, to});
  };
  for (icalcomponent* o = icalcomponent_get_first_component(zone, ICAL_ANY_COMPONENT); o;
       o = icalcomponent_get_next_component(zone, ICAL_ANY_COMPONENT)) {
    const int from =
        icalproperty_get_tzoffsetfrom(icalcomponent_get_first_property(o, ICAL_TZOFFSETFROM_PROPERTY));
    const int to = icalproperty_get_tzoffsetto(icalcomponent_get_first_property(o, ICAL_TZOFFSETTO_PROPERTY));
    const icaltimetype first =
        icalproperty_get_dtstart(icalcomponent_get_first_property(o, ICAL_DTSTART_PROPERTY));
    add(first, from, to);
    icalproperty* r = icalcomponent_get_first_property(o, ICAL_RRULE_PROPERTY);
    if (!r || first.year > 2200) continue;
    icalrecurrencetype rule = icalproperty_get_rrule(r);
    if (rule.count == 0 && icaltime_is_null_time(rule.until)) {
      rule.until = icaltime_null_time();
      rule.until.year = 2200;
      rule.until.month = 12;
      rule.until.day = 31;
      rule.until.is_date = 1;
    }
    icalrecur_iterator* it = icalrecur_iterator_new(rule, first);
    int n = 0;
    for (icaltimetype t = icalrecur_iterator_next(it);
         !icaltime_is_null_time(t) && n < 1000 && t.year <= 2200; t = icalrecur_iterator_next(it), ++n)
      add(t, from, to);
    icalrecur_iterator_free(it);
  }
  icalcomponent_free(zone);
  std::stable_sort(onsets.begin(), onsets.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  QList<QPair<qint64, qint32>> out;
  for (const auto& o : onsets) {
    if (!out.isEmpty() && out.last().first == o.first)
      out.last().second = o.second;
    else
      out.append(o);
  }
  return out;
}

}  // namespace

// Zone definitions as calendar programs write them, and a few no program
// writes: the reader's transitions are the onsets libical's iterator gives.
TEST(IcsRules, ZoneDefinitionsGiveTheOnsetsLibicalGives) {
  const auto observance = [](const char* kind, const char* from, const char* to, const char* start,
                             const char* rule) {
    return QByteArray("BEGIN:") + kind + "\r\nTZOFFSETFROM:" + from + "\r\nTZOFFSETTO:" + to +
           "\r\nDTSTART:" + start + "\r\n" + (*rule ? QByteArray("RRULE:") + rule + "\r\n" : QByteArray()) +
           "END:" + kind + "\r\n";
  };
  const auto both = [&](const char* start1, const char* rule1, const char* start2, const char* rule2) {
    return observance("DAYLIGHT", "+0100", "+0200", start1, rule1) +
           observance("STANDARD", "+0200", "+0100", start2, rule2);
  };
  const struct {
    const char* what;
    QByteArray observances;
  } cases[] = {
      {"last Sundays of March and October", both("19700329T020000", "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU",
                                                 "19701025T030000", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU")},
      {"from 1601, BYDAY first", both("16010325T020000", "FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3",
                                      "16011028T030000", "FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10")},
      {"second and first Sundays, and an older rule that ends",
       observance("DAYLIGHT", "-0500", "-0400", "20070311T020000", "FREQ=YEARLY;BYMONTH=3;BYDAY=2SU") +
           observance("STANDARD", "-0400", "-0500", "20071104T020000", "FREQ=YEARLY;BYMONTH=11;BYDAY=1SU") +
           observance("DAYLIGHT", "-0500", "-0400", "19670430T020000",
                      "FREQ=YEARLY;BYMONTH=4;BYDAY=-1SU;UNTIL=19730429T070000Z")},
      {"southern hemisphere",
       observance("STANDARD", "+1100", "+1000", "20080406T030000", "FREQ=YEARLY;BYMONTH=4;BYDAY=1SU") +
           observance("DAYLIGHT", "+1000", "+1100", "20081005T020000", "FREQ=YEARLY;BYMONTH=10;BYDAY=1SU")},
      {"starts the rules do not give, a count",
       both("19700301T020000", "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU;COUNT=5", "19701001T030000",
            "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU")},
      {"fifth Sundays, every other year, two months",
       both("19800330T020000", "FREQ=YEARLY;BYMONTH=3;BYDAY=5SU", "19800907T030000",
            "FREQ=YEARLY;INTERVAL=2;BYMONTH=9,10;BYDAY=1SU,-1SA")},
      {"monthly, past the count of onsets kept",
       both("19000107T020000", "FREQ=MONTHLY;BYDAY=1SU", "19000121T030000", "FREQ=MONTHLY;BYDAY=3SU")},
      {"fixed days, starts past the years read",
       both("19700401T020000", "FREQ=YEARLY;BYMONTH=4", "22500101T030000",
            "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray zone = "BEGIN:VTIMEZONE\r\nTZID:Test/Zone\r\n" + c.observances + "END:VTIMEZONE\r\n";
    // Its own rules (a file's zone that matches an IANA zone keeps only the id).
    IcsZoneRules rules;
    {
      QMutexLocker lock(&IcsLibrary::mutex());
      icalcomponent* c = icalparser_parse_string(zone.constData());
      ASSERT_TRUE(c);
      rules = IcsReader::zoneOf(c);
      icalcomponent_free(c);
    }
    QList<QPair<qint64, qint32>> read;
    for (qsizetype i = 0; i < rules.transitions.size(); ++i)
      read.append({rules.transitions[i], rules.offsets[i]});
    const QList<QPair<qint64, qint32>> expected = libicalOnsets(zone);
    EXPECT_GT(expected.size(), 10);
    EXPECT_EQ(read.size(), expected.size());
    EXPECT_TRUE(read == expected);
  }
}

// A series that takes more than its time is listed once (its first
// occurrence in the window); once known to be slow, it is not followed again.
TEST(IcsExpansionTime, ASeriesOutOfTimeIsListedOnceAndThenNotFollowed) {
  // From its first day on, as COUNT asks: over 2,600 steps to reach 2027.
  const IcsFile file =
      IcsReader::parse(calendar(vevent("count", "DTSTART:20200101T090000Z", "FREQ=DAILY;COUNT=3000")));
  const IcsSeries series = IcsExpansion::series(file).first();
  const IcsZones zones{QTimeZone("Europe/Paris"), {}};
  const struct {
    const char* what;
    qint64 milliseconds;
    bool knownSlow;
    qsizetype listed;
    bool capped;
    bool slow;
  } cases[] = {
      {"in time", 60'000, false, 7, false, false},
      {"out of time", 0, false, 1, true, true},
      {"known to be slow", 60'000, true, 1, true, false},
  };
  for (const auto& c : cases) {
    IcsExpansionBudget budget;
    budget.seriesMilliseconds = c.milliseconds;
    const IcsWindow w =
        IcsExpansion::occurrences(file, series, utc("2027-03-01T00:00:00Z"), utc("2027-03-08T00:00:00Z"),
                                  zones, &budget, IcsExpansion::RuleEngine::fastest, c.knownSlow);
    ASSERT_EQ(w.occurrences.size(), c.listed) << c.what;
    EXPECT_EQ(w.occurrences.first().start, utc("2027-03-01T09:00:00Z")) << c.what;
    EXPECT_EQ(w.capped, c.capped) << c.what;
    EXPECT_EQ(w.slow, c.slow) << c.what;
  }
}
