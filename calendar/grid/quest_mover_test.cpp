#include "calendar/grid/quest_mover.h"

#include <gtest/gtest.h>

#include "calendar/screen/week_calendar_state.h"
#include "data/testing/quest_store_fixture.h"
#include "data/testing/series_calendar.h"

namespace {

Instant instant(const char* iso) { return Instant::fromDateTime(at(iso)); }

// The file without the lines a write stamps.
QByteArray unstamped(const QByteArray& text) {
  QList<QByteArray> kept;
  for (const QByteArray& line : text.split('\n'))
    if (!line.startsWith("DTSTAMP") && !line.startsWith("LAST-MODIFIED") && !line.startsWith("SEQUENCE"))
      kept.append(line);
  return kept.join('\n');
}

// A store over one calendar event, Tuesday 18 March 09:00-10:00 in Paris,
// loaded, with a mover over it.
struct MoverBench : QuestStoreFixture {
  WeekCalendarState screen{clock.now(), clock.timeZone()};
  std::unique_ptr<QuestMover> mover;

  MoverBench() {
    calendars->setEvents({storeEvent("work/e", "Dentiste", "2025-03-18T08:00:00Z", "2025-03-18T09:00:00Z")});
    make();
    loadWeek();
    mover = std::make_unique<QuestMover>(*store, screen);
  }

  Quest shown() const { return store->quests().first(); }
  // The quest's time as stored in the calendar, and as shown.
  std::pair<QDateTime, QDateTime> stored() const {
    const StoreEvent e = calendars->allEvents().first();
    return {e.start, e.end};
  }

  void moveTo(const char* iso, qint64 minutes) {
    const Quest q = shown();
    mover->moveQuest(q, q.startDate, q.durationMin, instant(iso), minutes, true);
  }
};

}  // namespace

TEST(QuestMover, AMoveShowsAtOnceIsRecordedAndIsWritten) {
  MoverBench b;
  const Quest before = b.shown();
  b.moveTo("2025-03-18T13:00:00Z", 90);
  // Before any write has run, the list already shows the move.
  EXPECT_EQ(b.shown().startDate, instant("2025-03-18T13:00:00Z"));
  ASSERT_TRUE(b.screen.lastMove());
  const std::shared_ptr<MoveReceipt> receipt = b.screen.lastMove()->receipt;
  ASSERT_TRUE(receipt);
  EXPECT_EQ(b.screen.lastMove(), (MoveUndo{before.id, before.startDate.toDateTime(), 60,
                                           at("2025-03-18T13:00:00Z"), 90, receipt}));
  b.idle();
  EXPECT_EQ(b.stored(), std::make_pair(at("2025-03-18T13:00:00Z"), at("2025-03-18T14:30:00Z")));
}

TEST(QuestMover, UndoGoesBackOneMoveWithItsOldDuration) {
  MoverBench b;
  b.moveTo("2025-03-18T10:00:00Z", 60);
  b.idle();
  b.moveTo("2025-03-18T13:00:00Z", 60);
  b.idle();
  // A resize after the last move is not recorded, and undo discards it.
  b.mover->resize(b.shown(), 120);
  b.idle();
  EXPECT_EQ(b.screen.lastMove()->toDur, 60);

  b.mover->undoLastMove();
  EXPECT_FALSE(b.screen.lastMove());
  b.idle();
  EXPECT_EQ(b.stored(), std::make_pair(at("2025-03-18T10:00:00Z"), at("2025-03-18T11:00:00Z")));

  // There is no second level.
  b.mover->undoLastMove();
  b.idle();
  EXPECT_EQ(b.shown().startDate, instant("2025-03-18T10:00:00Z"));
  EXPECT_EQ(b.calendars->writes().size(), 4);
}

TEST(QuestMover, UndoOfAQuestMovedElsewhereMeanwhileOnlyForgetsTheMove) {
  MoverBench b;
  b.moveTo("2025-03-18T10:00:00Z", 60);
  b.idle();
  // Another device moves it again.
  StoreEvent changed = b.calendars->allEvents().first();
  changed.start = at("2025-03-19T15:00:00Z");
  changed.end = at("2025-03-19T16:00:00Z");
  b.calendars->setEvents({changed});
  b.load(b.week());

  b.mover->undoLastMove();
  b.idle();
  EXPECT_FALSE(b.screen.lastMove());
  EXPECT_EQ(b.calendars->writes().size(), 1);
  EXPECT_EQ(b.shown().startDate, instant("2025-03-19T15:00:00Z"));
}

TEST(QuestMover, ReschedulingByDaysKeepsTheTimeOfDayAcrossTheClockChange) {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  WeekCalendarState screen(f.clock.now(), f.clock.timeZone());
  QuestMover mover(store, screen);
  // A demo quest: nothing is written, the quest stays at its new place.
  Quest demo;
  demo.id = QStringLiteral("quest_m1");
  demo.startDate = instant("2025-03-29T09:00:00+01:00");
  demo.durationMin = 30;
  store.setQuests({demo});

  mover.rescheduleBy(1, demo);
  f.idle();
  EXPECT_EQ(store.quests().first().startDate, instant("2025-03-30T09:00:00+02:00"));
  EXPECT_EQ(screen.lastMove()->to, at("2025-03-30T09:00:00+02:00"));
  EXPECT_EQ(store.statusLine(), QStringLiteral("Cette quête de démo ne peut pas être déplacée."));
  EXPECT_TRUE(f.calendars->writes().isEmpty());

  mover.rescheduleBy(-7, store.quests().first());
  EXPECT_EQ(store.quests().first().startDate, instant("2025-03-23T09:00:00+01:00"));
}

// Undo puts back in the file what the move changed, and nothing else: a
// single event's times (without a zone definition the file never had), an
// occurrence of a series following its series again (not a copy of its own
// pinned at the old time), or the changes of its own it had before.
TEST(QuestMover, UndoLeavesTheFileAsItWasBeforeTheMove) {
  const QByteArray ownChanges =
      "BEGIN:VEVENT\nUID:lundi-2026@example.com\nDTSTAMP:20260901T080000Z\n"
      "RECURRENCE-ID;TZID=Europe/Paris:20261221T090000\nDTSTART;TZID=Europe/Paris:20261221T100000\n"
      "DTEND;TZID=Europe/Paris:20261221T110000\nSUMMARY:Point du lundi (salle B)\nEND:VEVENT\n";
  const struct {
    const char* name;
    const char* file;
    const char* title;
    const char* start;
    QByteArray added;  // an event added to the file before the screen loads
  } cases[] = {
      {"a single event", "dentiste.ics", "Dentiste", "2026-12-16T13:00:00Z", {}},
      {"an occurrence of a series", "lundi.ics", "Point du lundi", "2026-12-21T08:00:00Z", {}},
      {"an occurrence already changed on its own", "lundi.ics", "Point du lundi (salle B)",
       "2026-12-21T09:00:00Z", ownChanges},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    SeriesCalendar c;
    if (!t.added.isEmpty()) c.editOutside(t.file, "END:VCALENDAR", t.added + "END:VCALENDAR");
    QuestStore& store = c.make();
    WeekCalendarState screen(c.f.clock.now(), c.f.clock.timeZone());
    QuestMover mover(store, screen);
    const QByteArray before = c.read(t.file);
    const Quest quest = c.quest(QString::fromUtf8(t.title), t.start);

    mover.moveQuest(quest, quest.startDate, quest.durationMin, instant("2026-12-22T15:00:00Z"), 30, true);
    c.f.idle();
    ASSERT_NE(unstamped(c.read(t.file)), unstamped(before));
    mover.undoLastMove();
    c.f.idle();

    EXPECT_EQ(unstamped(c.read(t.file)).toStdString(), unstamped(before).toStdString());
    EXPECT_EQ(c.read(t.file).contains("BEGIN:VTIMEZONE"), false);
    c.quest(QString::fromUtf8(t.title), t.start);  // shown at its old place
  }
}
