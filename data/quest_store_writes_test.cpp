/*
 * Checks that writes take their turn among loads, that a failed one does not block the next, and
 * that repetition rules survive being written and read back. The ordering test holds a load inside
 * its calendar read with two semaphores, queues a save and a second load behind it, then lets them
 * go and compares the logged order. The failure test makes the fake calendar refuse one write. The
 * last test uses a real calendar folder, so the rules pass through an actual file.
 */
#include <gtest/gtest.h>

#include <QSemaphore>
#include <QTemporaryDir>

#include "data/testing/quest_store_fixture.h"
#include "platform/event_store/vdir_event_store.h"

namespace {

// A calendar whose window queries wait until the test lets them through, and
// that logs reads and writes in the order they happen.
class SlowEventStore : public FakeEventStore {
 public:
  // Released once per window query as it arrives, so a test can wait until a load is really
  // reading.
  QSemaphore entered;
  // Starts with no permits: each window query blocks its thread until the test releases one, so a
  // load nobody lets through never ends.
  QSemaphore gate;

  QList<StoreEvent> events(const QDateTime& start, const QDateTime& end,
                           const std::optional<QStringList>& calendarIds = std::nullopt,
                           const std::atomic<bool>* cancelled = nullptr) override {
    // Arrival is signalled before blocking; the other way round, a test waiting on entered before
    // opening the gate would wait forever. The read is logged only past the gate.
    entered.release();
    gate.acquire();
    log("read");
    return FakeEventStore::events(start, end, calendarIds, cancelled);
  }
  QString save(const StoreEvent& event, EventSpan span) override {
    log("save");
    return FakeEventStore::save(event, span);
  }
  QStringList order() const {
    QMutexLocker lock(&mutex_);
    return order_;
  }

 private:
  void log(const char* what) {
    QMutexLocker lock(&mutex_);
    order_.append(QString::fromLatin1(what));
  }
  // Guards order_, which worker threads append to while the test may read it; mutable so that the
  // const order() can lock it.
  mutable QMutex mutex_;
  QStringList order_;
};

TEST(QuestStoreWrites, ASaveAskedForDuringALoadRunsAfterIt) {
  QuestStoreFixture f;
  // f.calendars owns the object; this plain pointer only gives access to the semaphores and the
  // log.
  auto* slow = new SlowEventStore;
  f.calendars.reset(slow);
  f.calendars->setCalendars({calendarNamed("work", "Travail")});
  QuestStore& store = f.make();

  auto load = store.load(f.week(), QStringLiteral("Semaine"));
  slow->entered.acquire();  // the load is reading
  StoreEvent created =
      storeEvent(QString(), QStringLiteral("Nouveau"), "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z");
  std::optional<QString> written;
  // No captures: the coroutine outlives this statement.
  auto save = [](QuestStore& store, StoreEvent event, std::optional<QString>& written) -> QCoro::Task<> {
    // The event is copied into the coroutine's frame, but store and written are references and
    // must outlive it; f.idle() below lets it finish while both exist.
    written = (co_await store.saveOffMain(event, EventSpan::thisEvent)).identifier;
  }(store, created, written);
  // Gives the save every chance to start. It must not have written, since the load still holds its
  // turn.
  QCoreApplication::processEvents();
  EXPECT_TRUE(slow->writes().isEmpty());
  // And a load asked for during the save sees it.
  auto reload = store.load(f.week(), QStringLiteral("Semaine"));
  // One permit for each of the two loads; the save needs none. They are released only once all
  // three are queued, so the logged order is the chain's doing.
  slow->gate.release(2);
  f.idle();
  EXPECT_EQ(slow->order(), (QStringList{"read", "save", "read"}));
  EXPECT_EQ(written, QStringLiteral("fake/1"));
  EXPECT_EQ(f.titles(store.quests()), QStringList{"Nouveau"});
}

TEST(QuestStoreWrites, AFailingSaveReportsItsErrorAndTheChainGoesOn) {
  QuestStoreFixture f;
  QuestStore& store = f.make();
  f.calendars->failNextWrite(
      EventStoreError(EventStoreError::Kind::readOnly, QStringLiteral("lecture seule")));
  const StoreEvent event =
      storeEvent(QString(), QStringLiteral("Refusé"), "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z");
  const auto outcome = QCoro::waitFor(store.saveOffMain(event, EventSpan::thisEvent));
  EXPECT_FALSE(outcome.identifier);
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->kind, EventStoreError::Kind::readOnly);
  EXPECT_EQ(outcome.error->message, QStringLiteral("lecture seule"));
  // A failed write that kept its turn would leave this load waiting. The single notifier call
  // shows that it ran to its end.
  f.loadWeek();
  EXPECT_EQ(f.notifier.calls.size(), 1);
  EXPECT_TRUE(f.calendars->allEvents().isEmpty());
}

TEST(QuestStoreWrites, RecurrenceRules) {
  using F = ParsedRecurrence::Frequency;
  const QDateTime until = at("2025-06-30T21:59:59Z");
  // Values stand in the order frequency, interval, weekdays, count, end date. Intervals 0 and -2
  // become 1, the monthly rule loses its days, and the daily one keeps its end date but not its
  // count of 5.
  const struct {
    ParsedRecurrence given;
    EventRecurrence written;
  } cases[] = {
      {{F::weekly, 0, {2, 4}, std::nullopt, std::nullopt},
       {RecurrenceFrequency::weekly, 1, {2, 4}, std::nullopt, std::nullopt}},
      {{F::monthly, 3, {2, 4}, 5, std::nullopt}, {RecurrenceFrequency::monthly, 3, {}, 5, std::nullopt}},
      {{F::daily, -2, {}, 5, until}, {RecurrenceFrequency::daily, 1, {}, std::nullopt, until}},
      {{F::yearly, 1, {}, std::nullopt, std::nullopt},
       {RecurrenceFrequency::yearly, 1, {}, std::nullopt, std::nullopt}},
  };
  for (const auto& c : cases) EXPECT_EQ(QuestStore::recurrenceRule(c.given), c.written);
}

TEST(QuestStoreWrites, RepetitionRoundTripsThroughACalendarFile) {
  QTemporaryDir dir;
  QDir(dir.path()).mkpath(QStringLiteral("work"));
  VdirEventStore::Options options;
  options.root = dir.path();
  options.zone = QTimeZone("Europe/Paris");
  options.watch = false;
  VdirEventStore calendars(options);
  QuestStoreFixture f;
  // Declared after calendars and f, whose parts it is built on, so that it is destroyed before
  // them.
  QuestStore store(QuestStore::Services{calendars, f.preferences, f.cloud, f.clock, f.scheduler,
                                        f.integrations, f.notifier});

  using F = ParsedRecurrence::Frequency;
  const auto write = [&](const ParsedRecurrence& recurrence) {
    StoreEvent event =
        storeEvent(QString(), QStringLiteral("Piscine"), "2025-03-17T17:00:00Z", "2025-03-17T18:00:00Z");
    // Without a uid or an occurrence date, the save creates a new event instead of touching a
    // known one.
    event.uid.clear();
    event.occurrenceDate.reset();
    event.recurrence = QuestStore::recurrenceRule(recurrence);
    Quest quest;
    // The quest's id is the saved identifier behind "quest_", the form eventIdentifier turns back
    // into a lookup key. value() throws if the save gave no identifier.
    quest.id = QStringLiteral("quest_") +
               QCoro::waitFor(store.saveOffMain(event, EventSpan::thisEvent)).identifier.value();
    return quest;
  };

  // Monday and Wednesday, interval 0: read back as every week on those days.
  const Quest weekly = write({F::weekly, 0, {2, 4}, 10, std::nullopt});
  EXPECT_TRUE(store.recurs(weekly));
  EXPECT_EQ(store.recurrence(weekly), (ParsedRecurrence{F::weekly, 1, {2, 4}, 10, std::nullopt}));
  EXPECT_EQ(store.existingRecurrence(weekly),
            (ParsedRecurrence{F::weekly, 1, {2, 4}, std::nullopt, std::nullopt}));

  // An end by date reads as a count of 0, and not at all for the editor.
  const Quest ending = write({F::daily, 1, {}, 4, at("2025-03-30T21:59:59Z")});
  // Given both a count of 4 and an end date, the write keeps the date, so the 0 read here comes
  // from that date and not from the 4.
  EXPECT_EQ(store.recurrence(ending), (ParsedRecurrence{F::daily, 1, {}, 0, std::nullopt}));
  EXPECT_EQ(store.existingRecurrence(ending),
            (ParsedRecurrence{F::daily, 1, {}, std::nullopt, std::nullopt}));

  // A bare identifier (no "quest_") is looked up as it is.
  Quest bare = weekly;
  bare.id = QuestStore::eventIdentifier(weekly);
  EXPECT_TRUE(store.recurs(bare));
  Quest missing;
  // An identifier with no file behind it answers false and nothing, without an error.
  missing.id = QStringLiteral("quest_nowhere/none.ics");
  EXPECT_FALSE(store.recurs(missing));
  EXPECT_FALSE(store.recurrence(missing));
}

}  // namespace
