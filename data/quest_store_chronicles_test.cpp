#include <gtest/gtest.h>

#include "data/testing/quest_store_fixture.h"

namespace {

QStringList hitTitles(const QList<QuestStore::ChronicleHit>& hits) {
  QStringList out;
  for (const QuestStore::ChronicleHit& h : hits) out.append(h.quest.rawTitle);
  return out;
}

StoreEvent withPlace(StoreEvent e, std::optional<QString> location, std::optional<QString> notes = {}) {
  e.location = std::move(location);
  e.notes = std::move(notes);
  return e;
}

// The clock stands at Monday 2025-03-17 10:00 in Paris.
struct ChronicleFixture : QuestStoreFixture {
  ChronicleFixture() {
    calendars->setCalendars({calendarNamed("work", "Travail"), calendarNamed("perso", "Perso")});
    calendars->setEvents({
        storeEvent("f", "Réunion B", "2025-03-19T10:00:00+01:00", "2025-03-19T11:00:00+01:00"),
        storeEvent("e", "Réunion A", "2025-03-15T10:00:00+01:00", "2025-03-15T11:00:00+01:00"),
        storeEvent("a", "Réunion d'équipe", "2025-03-07T10:00:00+01:00", "2025-03-07T11:00:00+01:00"),
        withPlace(storeEvent("b", "Café", "2025-03-18T09:00:00+01:00", "2025-03-18T09:30:00+01:00"),
                  std::nullopt, QStringLiteral("réunion informelle")),
        storeEvent("c", "Réunion budget", "2025-03-20T10:00:00+01:00", "2025-03-20T11:00:00+01:00"),
        withPlace(storeEvent("d", "", "2025-03-19T09:00:00+01:00", "2025-03-19T10:00:00+01:00"),
                  QStringLiteral("Salle Réunion")),
        storeEvent("g", "Réunion cachée", "2025-03-18T10:00:00+01:00", "2025-03-18T11:00:00+01:00", "perso"),
        storeEvent("h", "Réunion lointaine", "2027-01-04T10:00:00+01:00", "2027-01-04T11:00:00+01:00"),
        storeEvent("i", "Sport", "2025-03-18T18:00:00+01:00", "2025-03-18T19:00:00+01:00"),
        storeEvent("j", "Réunion en cours", "2025-03-17T09:30:00+01:00", "2025-03-17T10:30:00+01:00"),
    });
  }
};

// Title words weigh 3, place words 2, notes 1; equal scores go in time
// order from now: those not over yet from the soonest (the one under way
// first), then the past ones from the latest back.
TEST(QuestStoreChronicles, FindsTheVisibleWindowBestFirst) {
  ChronicleFixture f;
  QuestStore& store = f.make();
  QCoro::waitFor(store.toggleCalendar(QStringLiteral("perso")));
  const auto hits = QCoro::waitFor(store.searchChronicles(QStringLiteral("  réunion \n"), 18, 18));
  EXPECT_EQ(hitTitles(hits), (QStringList{"Réunion en cours", "Réunion B", "Réunion budget", "Réunion A",
                                          "Réunion d'équipe", "Événement sans titre", "Café"}));
  QList<qint64> scores;
  for (const auto& h : hits) scores.append(h.score);
  EXPECT_EQ(scores, (QList<qint64>{3, 3, 3, 3, 3, 2, 1}));
  ASSERT_FALSE(hits.isEmpty());
  EXPECT_EQ(hits.first().id, QStringLiteral("quest_j"));
  EXPECT_EQ(hits.first().date, Instant::fromDateTime(at("2025-03-17T09:30:00+01:00")));
}

TEST(QuestStoreChronicles, TheWindowAndTheQueryLengthBoundTheSearch) {
  const struct {
    const char* query;
    int back;
    int forward;
    int hits;
  } cases[] = {
      {"", 18, 18, 0},
      {" r \n", 18, 18, 0},
      {"ré", 18, 18, 8},  // "Réunion cachée" too: no
                          // calendar is hidden here
      {"lointaine", 18, 18, 0},
      {"lointaine", 18, 22, 1},
      {"réunion", 0, 0, 1},  // the one under way now
      {"réunion", 0, 18, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.query);
    ChronicleFixture f;
    QuestStore& store = f.make();
    const auto hits = QCoro::waitFor(store.searchChronicles(QString::fromUtf8(c.query), c.back, c.forward));
    EXPECT_EQ(hits.size(), c.hits);
  }
}

// The row of a hit takes its calendar's colour from the event behind it,
// even far outside the loaded week.
TEST(QuestStoreChronicles, HitsJoinTheRawEvents) {
  ChronicleFixture f;
  QuestStore& store = f.make();
  f.loadWeek();
  const auto hits = QCoro::waitFor(store.searchChronicles(QStringLiteral("lointaine"), 18, 22));
  ASSERT_EQ(hits.size(), 1);
  const auto event = store.dayEvent(hits.first().quest);
  ASSERT_TRUE(event);
  EXPECT_EQ(event->calendarID, QStringLiteral("work"));
}

}  // namespace
