#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

#include "data/testing/calendar_file.h"
#include "data/testing/calendar_folder_copy.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/threads/testing/pool_limit.h"
#include "rules/core/loc.h"
#include "rules/quest/quest_engine.h"

namespace {

using CalendarFileText::calendarFile;
using CalendarFileText::writeFile;

// The day `offset` days from Monday 17 March 2025, as a file writes it.
QByteArray day(int offset) {
  return at("2025-03-17T12:00:00Z").date().addDays(offset).toString(QStringLiteral("yyyyMMdd")).toLatin1();
}

QByteArray n(int value) { return QByteArray::number(value); }

// Two calendars around Monday 17 March 2025 whose window holds well over a
// thousand occurrences: many single meetings starting together (ties that
// the store's order settles across the runs the work is cut into), a few
// without a title, with people, or repeated in the other calendar; series
// of hundreds of daily occurrences, weekly ones with an occurrence moved,
// and all-day days and series.
void writeWindow(const QString& root) {
  for (const QByteArray& calendar : {QByteArray("travail"), QByteArray("perso")}) {
    const QString folder = QDir(root).filePath(QString::fromLatin1(calendar));
    QDir().mkpath(folder);
    writeFile(folder + QStringLiteral("/displayname"), calendar);
    const auto write = [&](const QByteArray& name, const QByteArrayList& components) {
      writeFile(folder + QLatin1Char('/') + QString::fromLatin1(name) + QStringLiteral(".ics"),
                calendarFile(components));
    };
    for (int i = 0; i < 450; ++i) {
      const QByteArray uid = calendar + "-single-" + n(i) + "@kelvara.test";
      const QByteArray start = day(i % 24 - 8) + 'T' + n(8 + i % 5).rightJustified(2, '0') + "0000";
      QByteArrayList event{"BEGIN:VEVENT", "UID:" + uid, "DTSTAMP:20250301T000000Z",
                           "DTSTART;TZID=Europe/Paris:" + start,
                           "DTEND;TZID=Europe/Paris:" + start.left(11) + "3000"};
      // The same meeting in both calendars now and then.
      if (i % 40 != 0)
        event.append("SUMMARY:Réunion " + (i % 11 == 0 ? QByteArray("commune ") : calendar) + n(i));
      if (i % 9 == 0) {
        event.append("ORGANIZER;CN=Léa:mailto:lea@exemple.fr");
        event.append("ATTENDEE;CN=Marc;PARTSTAT=ACCEPTED:mailto:marc@exemple.fr");
        event.append("ATTENDEE;CN=Zoé;PARTSTAT=NEEDS-ACTION:mailto:zoe@exemple.fr");
      }
      event.append("END:VEVENT");
      write("single-" + n(i), event);
    }
    for (int s = 0; s < 3; ++s) {
      write("daily-" + n(s), {"BEGIN:VEVENT", "UID:" + calendar + "-daily-" + n(s) + "@kelvara.test",
                              "DTSTAMP:20250301T000000Z", "SUMMARY:Routine " + calendar + ' ' + n(s),
                              "DTSTART;TZID=Europe/Paris:" + day(-100 + s) + "T0" + n(7 + s) + "0000",
                              "DTEND;TZID=Europe/Paris:" + day(-100 + s) + "T0" + n(7 + s) + "3000",
                              "RRULE:FREQ=DAILY;COUNT=220", "END:VEVENT"});
    }
    for (int s = 0; s < 6; ++s) {
      const QByteArray uid = "UID:" + calendar + "-weekly-" + n(s) + "@kelvara.test";
      const QByteArray first = day(-21 + s) + "T100000";
      write("weekly-" + n(s),
            {"BEGIN:VEVENT", uid, "DTSTAMP:20250301T000000Z", "SUMMARY:Séance " + calendar + ' ' + n(s),
             "DTSTART;TZID=Europe/Paris:" + first, "DTEND;TZID=Europe/Paris:" + day(-21 + s) + "T113000",
             "RRULE:FREQ=WEEKLY;COUNT=12", "END:VEVENT",
             // The fourth occurrence moved to the afternoon.
             "BEGIN:VEVENT", uid, "DTSTAMP:20250301T000000Z", "SUMMARY:Séance déplacée " + n(s),
             "RECURRENCE-ID;TZID=Europe/Paris:" + day(s) + "T100000",
             "DTSTART;TZID=Europe/Paris:" + day(s) + "T160000",
             "DTEND;TZID=Europe/Paris:" + day(s) + "T173000", "END:VEVENT"});
    }
    for (int i = 0; i < 30; ++i) {
      write("day-" + n(i),
            {"BEGIN:VEVENT", "UID:" + calendar + "-day-" + n(i) + "@kelvara.test", "DTSTAMP:20250301T000000Z",
             "SUMMARY:Journée " + n(i % 10), "DTSTART;VALUE=DATE:" + day(i - 15),
             "DTEND;VALUE=DATE:" + day(i - 14), "END:VEVENT"});
    }
    write("anniversaire",
          {"BEGIN:VEVENT", "UID:" + calendar + "-anniversaire@kelvara.test", "DTSTAMP:20250301T000000Z",
           "SUMMARY:Anniversaire " + calendar, "DTSTART;VALUE=DATE:" + day(-30),
           "DTEND;VALUE=DATE:" + day(-29), "RRULE:FREQ=WEEKLY", "END:VEVENT"});
  }
}

// Every field a screen may show of a quest, in one line.
QString shown(const Quest& q) {
  QStringList choices;
  for (const ChoiceOption& c : q.choices) choices.append(c.id + QLatin1Char(':') + c.label);
  return QStringList{q.id,
                     q.name,
                     q.emoji,
                     q.intro,
                     QString::number(q.baseXp),
                     QString::number(int(q.rarity)),
                     QString::number(q.threat.tier) + q.threat.label + q.threat.emoji,
                     q.biome.value_or(QStringLiteral("-")),
                     q.biomeKey.value_or(QStringLiteral("-")),
                     QString::number(int(q.timeOfDay)),
                     q.rawTitle,
                     QString::number(q.startDate.secondsSinceReference, 'g', 17),
                     QString::number(q.durationMin),
                     q.archetypeId,
                     choices.join(QLatin1Char(',')),
                     QString::number(q.intensityHot),
                     QString::number(q.needsResponse)}
      .join(QLatin1Char('|'));
}

std::vector<std::string> shown(const QList<Quest>& quests) {
  std::vector<std::string> out;
  for (const Quest& q : quests) out.push_back(shown(q).toStdString());
  return out;
}

// The quests of the events forged one after another, in start order (equal
// starts in the events' order).
QList<Quest> forgedInOrder(const QList<DayEvent>& events, RPGMode mode, const QTimeZone& zone) {
  QList<Quest> out;
  for (const DayEvent& e : events) out.append(QuestEngine::eventToQuest(e, mode, zone));
  std::stable_sort(out.begin(), out.end(),
                   [](const Quest& a, const Quest& b) { return a.startDate < b.startDate; });
  return out;
}

// A window loaded by the store, however it cuts its work into pieces and
// whatever the number of threads, holds the quests and events of the same
// window read and forged in one piece: each occurrence the calendar store
// lists converted alone, in its order, the duplicates dropped, each quest
// forged alone. In English, so that every piece forges in the store's
// language.
TEST(QuestStoreWindow, AWindowBuiltInPiecesHoldsWhatItHoldsBuiltInOne) {
  const Loc::LanguageScope english(QStringLiteral("en"));
  QTemporaryDir dir;
  writeWindow(dir.path());
  for (const int threads : {1, 3}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    const PoolLimit limit(threads);
    std::unique_ptr<VdirEventStore> calendars = parisCalendarStore(dir.path());
    QuestStoreFixture f;
    QuestStore& store = f.make(*calendars);
    QCoro::waitFor(store.loadWindow(f.clock.now(), 120));
    f.idle();

    const DateInterval window = *store.currentInterval();
    QuestStore::ConversionContext context;
    for (const StoreCalendar& c : calendars->calendars(CalendarEntityType::event))
      context.calendars.insert(c.id, c);
    QList<DayEvent> timed, allDay;
    qsizetype series = 0;
    for (const StoreEvent& e : calendars->events(window.start.toDateTime(), window.end.toDateTime())) {
      series += e.recurs;
      if (const std::optional<DayEvent> event = QuestStore::makeDayEvent(e, context))
        (event->allDay ? allDay : timed).append(*event);
    }
    // The folder is what the test means it to be.
    ASSERT_GT(timed.size(), 1500);
    ASSERT_GT(allDay.size(), 60);
    ASSERT_GT(series, 1000);
    timed = deduplicatedByContent(timed);
    allDay = deduplicatedByContent(allDay);
    ASSERT_TRUE(std::any_of(timed.cbegin(), timed.cend(),
                            [](const DayEvent& e) { return e.title == QStringLiteral("Untitled event"); }));

    const RPGMode mode = store.syncedMode();
    EXPECT_EQ(shown(store.quests()), shown(forgedInOrder(timed, mode, f.clock.timeZone())));
    EXPECT_EQ(shown(store.allDayQuests()), shown(forgedInOrder(allDay, mode, f.clock.timeZone())));
    // And each occurrence's event, as the quest cards read it.
    ASSERT_EQ(store.rawEvents().size(), timed.size() + allDay.size());
    for (const DayEvent& e : timed + allDay) {
      const auto raw = store.rawEvents().constFind(QuestStore::occurrenceKey(e.id, e.startDate));
      ASSERT_NE(raw, store.rawEvents().cend()) << e.title.toStdString();
      EXPECT_EQ(raw->title.toStdString(), e.title.toStdString());
      EXPECT_EQ(raw->endDate, e.endDate);
      EXPECT_EQ(raw->occurrenceAnchor, e.occurrenceAnchor);
      EXPECT_EQ(raw->attendeeLabels, e.attendeeLabels);
      EXPECT_EQ(raw->organizerEmail, e.organizerEmail);
      EXPECT_EQ(raw->needsResponse, e.needsResponse);
    }
  }
}

}  // namespace
