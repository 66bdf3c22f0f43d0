#include <gtest/gtest.h>

#include <QSignalSpy>

#include "data/testing/agenda_calendar.h"
#include "data/testing/series_calendar.h"

namespace {

// Two meetings of Tuesday 18 March at 10:00 as the pipeline lists them: the
// file's "Réunion" again, and a call the files do not hold.
QList<IntegrationPipelineItem> tuesdayItems() {
  return {pipelineEvent("g-reunion", "Réunion", "2025-03-18T10:00:00+01:00", "2025-03-18T11:00:00+01:00"),
          pipelineEvent("g-appel", "Appel", "2025-03-18T10:00:00+01:00", "2025-03-18T10:30:00+01:00")};
}

IntegrationPipelineItem allDayItem(const QString& id, const QString& title, const char* day,
                                   const char* next) {
  IntegrationPipelineItem item = pipelineEvent(id, title, day, next);
  item.labels = {QStringLiteral("Toute la journée")};
  return item;
}

// Denies the calendar files for its life, as an unreadable folder would.
struct FilesDenied {
  FilesDenied() { qputenv("KELVARA_DISABLE_EVENTKIT", "1"); }
  ~FilesDenied() { qunsetenv("KELVARA_DISABLE_EVENTKIT"); }
};

QList<QDate> sorted(const QSet<QDate>& days) {
  QList<QDate> out(days.cbegin(), days.cend());
  std::sort(out.begin(), out.end());
  return out;
}

QStringList titles(const QList<DayEvent>& events) {
  QStringList out;
  for (const DayEvent& e : events) out.append(e.title);
  return out;
}

}  // namespace

// One day runs from 00:00 of the day asked for: an event begun the evening
// before comes first with its own start, the all-day one at midnight.
TEST(QuestStoreAgenda, ListsTheDaysAskedForFromTheirMidnight) {
  const QStringList tuesday{"Garde de nuit@2025-03-17 22:00", "Congé@2025-03-18 jour",
                            "Réunion@2025-03-18 10:00", "Yoga@2025-03-18 18:00"};
  const struct {
    const char* from;
    qint64 days;
    QStringList rows;
  } cases[] = {
      {"2025-03-18T15:00:00+01:00", 0, tuesday},  {"2025-03-18T15:00:00+01:00", 1, tuesday},
      {"2025-03-18T15:00:00+01:00", -5, tuesday}, {"2025-03-18T23:59:00+01:00", 1, tuesday},
      {"2025-03-18T00:00:00+01:00", 2, tuesday},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.days));
    AgendaCalendar a;
    QuestStore& store = a.make();
    const auto items = QCoro::waitFor(store.agenda(at(c.from), c.days));
    EXPECT_EQ(AgendaCalendar::rows(items), c.rows);
    ASSERT_EQ(items.size(), c.rows.size());
    EXPECT_TRUE(items.at(1).allDay);
    EXPECT_FALSE(items.at(2).allDay);
    EXPECT_EQ(items.at(2).location, QStringLiteral("Salle B"));
    EXPECT_EQ(items.at(2).id, items.at(2).quest.id);
  }
}

// The pipeline's items join the files' events: one matching a file event
// is that event (one row), the others follow the files' on equal starts.
// Without the files, or with every calendar hidden, the items alone remain.
TEST(QuestStoreAgenda, ReconcilesThePipelineWithTheVisibleFiles) {
  const struct {
    const char* name;
    bool denied;
    QStringList hidden;
    QStringList rows;
  } cases[] = {
      {"files and pipeline",
       false,
       {},
       {"Garde de nuit@2025-03-17 22:00", "Congé@2025-03-18 jour", "Réunion@2025-03-18 10:00",
        "Appel@2025-03-18 10:00", "Yoga@2025-03-18 18:00"}},
      {"files denied", true, {}, {"Réunion@2025-03-18 10:00", "Appel@2025-03-18 10:00"}},
      {"every calendar hidden",
       false,
       {"travail", "perso"},
       {"Réunion@2025-03-18 10:00", "Appel@2025-03-18 10:00"}},
      {"one calendar hidden",
       false,
       {"perso"},
       {"Garde de nuit@2025-03-17 22:00", "Congé@2025-03-18 jour", "Réunion@2025-03-18 10:00",
        "Appel@2025-03-18 10:00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<FilesDenied> denied;
    if (c.denied) denied.emplace();
    AgendaCalendar a;
    a.f.integrations.itemList = tuesdayItems();
    QuestStore& store = a.make();
    for (const QString& calendar : c.hidden) QCoro::waitFor(store.toggleCalendar(calendar));
    const auto items = QCoro::waitFor(store.agenda(at("2025-03-18T08:00:00+01:00"), 1));
    EXPECT_EQ(AgendaCalendar::rows(items), c.rows);
    // The meeting the files hold is theirs, merged with the pipeline's copy.
    const bool fromFiles = !c.denied && !c.hidden.contains("travail");
    for (const auto& i : items) {
      if (i.quest.rawTitle == "Réunion") {
        EXPECT_EQ(i.id.startsWith("quest_integration"), !fromFiles) << i.id.toStdString();
      }
    }
  }
}

TEST(QuestStoreAgenda, EachOccurrenceIsARowAndJoinsTheRawEvents) {
  AgendaCalendar a;
  QuestStore& store = a.make();
  const auto items = QCoro::waitFor(store.agenda(at("2025-03-17T12:00:00+01:00"), 14));
  QList<QuestStore::AgendaItem> weekly;
  for (const auto& i : items)
    if (i.quest.rawTitle == "Point hebdo") weekly.append(i);
  EXPECT_EQ(AgendaCalendar::rows(weekly),
            (QStringList{"Point hebdo@2025-03-17 09:00", "Point hebdo@2025-03-24 09:00"}));
  ASSERT_EQ(weekly.size(), 2);
  EXPECT_EQ(weekly.at(0).id, weekly.at(1).id);
  // Each occurrence finds its own event, as a loaded one would.
  for (const auto& i : weekly) {
    const auto event = store.dayEvent(i.quest);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->startDate.toDateTime(), i.date);
  }
}

TEST(QuestStoreAgenda, ForgesInTheModeOfTheMomentOfEachCall) {
  AgendaCalendar a;
  QuestStore& store = a.make();
  const QDateTime tuesday = at("2025-03-18T08:00:00+01:00");
  for (const RPGMode mode : {RPGMode::darkEpic, RPGMode::fairyTale}) {
    QuestStore::setSyncedMode(a.f.preferences, a.f.cloud, mode);
    const auto items = QCoro::waitFor(store.agenda(tuesday, 1));
    ASSERT_FALSE(items.isEmpty());
    for (const auto& i : items) {
      const auto event = store.dayEvent(i.quest);
      ASSERT_TRUE(event);
      const Quest forged = QuestEngine::eventToQuest(*event, mode, a.f.clock.timeZone());
      EXPECT_EQ(i.quest.name, forged.name) << int(mode);
      EXPECT_EQ(i.quest.intro, forged.intro) << int(mode);
    }
  }
}

// Only the day an event starts counts, in the month asked for or the one
// before; the pipeline's days join the files'.
TEST(QuestStoreAgenda, BusyDaysOfAMonth) {
  const QList<QDate> march{QDate(2025, 2, 28), QDate(2025, 3, 3),  QDate(2025, 3, 5),
                           QDate(2025, 3, 7),  QDate(2025, 3, 10), QDate(2025, 3, 17),
                           QDate(2025, 3, 18), QDate(2025, 3, 24), QDate(2025, 3, 30)};
  AgendaCalendar a;
  a.f.integrations.itemList = {
      pipelineEvent("g-vendredi", "Revue", "2025-03-07T10:00:00+01:00", "2025-03-07T11:00:00+01:00")};
  QuestStore& store = a.make();
  for (const char* day :
       {"2025-03-01T00:00:00+01:00", "2025-03-15T12:00:00+01:00", "2025-03-31T23:59:00+02:00"})
    EXPECT_EQ(sorted(QCoro::waitFor(store.peekBusyDays(at(day)))), march) << day;
  // In April, the fair begun on 30 March marks its own day, in March.
  a.f.integrations.itemList.clear();
  EXPECT_EQ(sorted(QCoro::waitFor(store.peekBusyDays(at("2025-04-10T12:00:00+02:00")))),
            QList<QDate>{QDate(2025, 3, 30)});
  a.f.integrations.itemList = {
      pipelineEvent("g-vendredi", "Revue", "2025-03-07T10:00:00+01:00", "2025-03-07T11:00:00+01:00")};

  FilesDenied denied;
  EXPECT_EQ(sorted(QCoro::waitFor(store.peekBusyDays(at("2025-03-15T12:00:00+01:00")))),
            QList<QDate>{QDate(2025, 3, 7)});
}

TEST(QuestStoreAgenda, TheTimedEventsOfOneDay) {
  AgendaCalendar a;
  a.f.integrations.itemList = {
      allDayItem("g-ferie", "Grève", "2025-03-05T00:00:00+01:00", "2025-03-06T00:00:00+01:00")};
  QuestStore& store = a.make();
  const QDateTime wednesday = at("2025-03-05T13:00:00+01:00");
  EXPECT_EQ(titles(QCoro::waitFor(store.peekDayEvents(wednesday))), (QStringList{"Piscine", "Dîner"}));
  // Starting the evening before is still an event of the day.
  EXPECT_EQ(titles(QCoro::waitFor(store.peekDayEvents(at("2025-03-18T12:00:00+01:00")))),
            (QStringList{"Garde de nuit", "Réunion", "Yoga"}));

  QCoro::waitFor(store.toggleCalendar(QStringLiteral("perso")));
  EXPECT_TRUE(QCoro::waitFor(store.peekDayEvents(wednesday)).isEmpty());
}

TEST(QuestStoreAgenda, OpeningAQuestAsksForItsOccurrencesStart) {
  SeriesCalendar s;
  QuestStore& store = s.make();
  QSignalSpy requests(&store, &QuestStore::openInCalendarRequested);
  // The third Monday of the series, 19 October 2026.
  Quest third;
  for (const Quest& q : store.quests())
    if (q.rawTitle == "Point du lundi" &&
        q.startDate == Instant::fromDateTime(at("2026-10-19T09:00:00+02:00")))
      third = q;
  ASSERT_FALSE(third.id.isEmpty());
  store.openInCalendar(third);

  Quest demo;
  demo.id = QStringLiteral("quest_demo-1");
  demo.startDate = Instant::fromDateTime(at("2026-12-15T08:30:00+01:00"));
  store.openInCalendar(demo);

  ASSERT_EQ(requests.size(), 2);
  EXPECT_EQ(requests.at(0).at(0).toDateTime(), at("2026-10-19T09:00:00+02:00"));
  EXPECT_EQ(requests.at(0).at(1).value<Quest>().id, third.id);
  EXPECT_EQ(requests.at(1).at(0).toDateTime(), at("2026-12-15T08:30:00+01:00"));
}

TEST(QuestStoreAgenda, AQuickAddWithAPickedPlaceWritesItsNameAddressAndCoordinate) {
  SeriesCalendar s;
  QuestStore& store = s.make();
  Place stadium;
  stadium.name = QStringLiteral("Stade de Gerland");
  stadium.address = QStringLiteral("353 Avenue Jean Jaurès, Lyon");
  stadium.latitude = 45.7237;
  stadium.longitude = 4.8322;
  const auto start = QCoro::waitFor(store.quickAdd(QStringLiteral("Match à Lyon demain 15h"), stadium));
  EXPECT_EQ(start, at("2026-12-15T15:00:00+01:00"));
  s.f.idle();
  QByteArray written;
  for (const QString& name : QDir(s.folder()).entryList({QStringLiteral("*.ics")}, QDir::Files))
    if (s.read(name).contains("SUMMARY:Match")) written = s.read(name);
  ASSERT_FALSE(written.isEmpty());
  EXPECT_TRUE(written.contains("LOCATION:Stade de Gerland\\, 353 Avenue Jean Jaurès\\, Lyon"))
      << written.constData();
  EXPECT_TRUE(written.contains("GEO:45.7237;4.8322")) << written.constData();
}
