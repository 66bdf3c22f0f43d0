#include "calendar/grid/quest_mover.h"

#include <gtest/gtest.h>

#include "calendar/screen/week_calendar_state.h"
#include "data/testing/quest_store_fixture.h"

namespace {

Instant instant(const char* iso) { return Instant::fromDateTime(at(iso)); }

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
  EXPECT_EQ(b.screen.lastMove(),
            (MoveUndo{before.id, before.startDate.toDateTime(), 60, at("2025-03-18T13:00:00Z"), 90}));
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
