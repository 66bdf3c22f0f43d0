/*
 * Checks how calendar events become DayEvents and how a quest leads back to its event. Some
 * conversion tests read .ics files from a temporary copy through a VdirEventStore, which covers
 * parsing as well, while others hand one built StoreEvent straight to QuestStore::makeDayEvent.
 * The lookup tests that need a store fill the fixture's calendars or integrations first and call
 * make() afterwards. Times are given with their offset and the zone is Europe/Paris, so the zone
 * of the machine should not change a result.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "data/testing/quest_store_fixture.h"
#include "platform/event_store/vdir_event_store.h"
#include "rules/core/loc.h"

namespace {

// The calendar folder of data/testdata/conversion, copied for one test.
class ConversionFolder {
 public:
  // The files land in a subfolder named "team" of the temporary directory. That name shows up in
  // the expected values, as in the identifier "team/planning.ics" and the calendar "team", so
  // renaming it breaks the tests that look events up.
  ConversionFolder() {
    const QString from = (KELVARA_DATA_TESTDATA + QStringLiteral("/conversion/team"));
    const QString to = dir_.filePath(QStringLiteral("team"));
    // QFile::copy does not create folders, so the target has to exist before the loop.
    QDir().mkpath(to);
    // QDir::Files leaves out subfolders and hidden files: test data put in either would not reach
    // the copy.
    for (const QString& name : QDir(from).entryList(QDir::Files))
      QFile::copy(from + '/' + name, to + '/' + name);
  }

  // The root is the parent of "team", so that the folder is read as one calendar of the store.
  // Watching is off because the files do not change during a test.
  std::unique_ptr<VdirEventStore> store() const {
    VdirEventStore::Options options;
    options.root = dir_.path();
    options.zone = QTimeZone("Europe/Paris");
    options.watch = false;
    return std::make_unique<VdirEventStore>(options);
  }

 private:
  // Deletes the copied files when it goes out of scope, so a store made from this folder must not
  // be used after it.
  QTemporaryDir dir_;
};

// The folder's events of the week of 2025-03-17, by identifier, the user being
// me@example.com.
EventTable convertedWeek() {
  // Declared before the store, hence destroyed after it: the files stay in place as long as the
  // store lives.
  ConversionFolder folder;
  auto store = folder.store();
  // Paris is at UTC+1 that week, so 23:00Z on the 16th is Monday the 17th at midnight and 23:00Z
  // on the 23rd is the following Monday at midnight: seven whole local days.
  const auto events = QuestStore::fetchDayEvents(
      *store,
      {Instant::fromDateTime(at("2025-03-16T23:00:00Z")), Instant::fromDateTime(at("2025-03-23T23:00:00Z"))},
      {}, {QStringLiteral("me@example.com")});
  EventTable byID;
  // Both lists go into one table, so a test can look an event up without knowing whether it is
  // timed or all-day.
  for (const DayEvent& e : events.timed + events.allDay) byID.insert(e.id, e);
  return byID;
}

TEST(QuestStoreConversion, AttendeesLeaveOutTheUserAndTheChairButKeepTheirAddresses) {
  // A missing key gives a default event here instead of a failure; the title check that follows
  // then shows that the file was not read.
  const DayEvent e = convertedWeek().value(QStringLiteral("team/planning.ics"));
  EXPECT_EQ(e.title, QStringLiteral("Planification du trimestre"));
  // The user (written in capitals once) and the chair are not counted;
  // a name-less attendee is labelled by its address, without "mailto:"
  // only when written in lower case.
  EXPECT_EQ(e.attendees, 3);
  EXPECT_EQ(e.attendeeLabels, (QStringList{QStringLiteral("Léa Dubois"), QStringLiteral("bob@example.com"),
                                           QStringLiteral("MAILTO:zoe@example.com")}));
  // Five addresses for three counted attendees: the chair and the user are in this list although
  // they are left out of the count and the labels. The prefix is dropped here in capitals too, so
  // zoe has a plain address next to a label that keeps "MAILTO:".
  EXPECT_EQ(e.attendeeEmails,
            (QStringList{QStringLiteral("chloe@example.com"), QStringLiteral("me@example.com"),
                         QStringLiteral("lea@example.com"), QStringLiteral("bob@example.com"),
                         QStringLiteral("zoe@example.com")}));
  // The user's first entry is tentative: the answer is still awaited.
  EXPECT_TRUE(e.needsResponse);
  EXPECT_EQ(e.organizerLabel, QStringLiteral("Chloé Martin"));
  EXPECT_EQ(e.organizerEmail, QStringLiteral("chloe@example.com"));
  EXPECT_EQ(e.location, QStringLiteral("Salle Verte"));
  EXPECT_EQ(e.notes, QStringLiteral("Ordre du jour : budget"));
  EXPECT_EQ(e.url, QStringLiteral("https://intra.example.com/planning"));
  EXPECT_EQ(e.calendarID, QStringLiteral("team"));
  EXPECT_EQ(e.calendarColorHex, QStringLiteral("#2E8B57"));
  EXPECT_EQ(e.externalIdentifier, QStringLiteral("planning-1@kelvara.test"));
  EXPECT_EQ(e.startDate, Instant::fromDateTime(at("2025-03-18T10:00:00+01:00")));
  EXPECT_EQ(e.occurrenceAnchor, e.startDate);
  EXPECT_EQ(e.intensity, std::nullopt);
}

// The same event counts 5 attendees instead of 3: with no address to compare with, the user's own
// two entries are counted like the others. For the same reason no answer can be seen as awaited
// from the user.
TEST(QuestStoreConversion, WithoutTheUsersAddressEveryoneButTheChairCounts) {
  ConversionFolder folder;
  auto store = folder.store();
  const auto events = QuestStore::fetchDayEvents(
      *store,
      {Instant::fromDateTime(at("2025-03-18T00:00:00Z")), Instant::fromDateTime(at("2025-03-18T23:00:00Z"))},
      {}, {});
  // Stops the test here, since first() must not be called on an empty list.
  ASSERT_EQ(events.timed.size(), 1);
  EXPECT_EQ(events.timed.first().attendees, 5);
  EXPECT_FALSE(events.timed.first().needsResponse);
}

TEST(QuestStoreConversion, OrganizersThatAreNotMailAddresses) {
  const auto week = convertedWeek();
  // Neither a web address nor a "mailto:" without "@" is an address; with no
  // name there is no label either.
  for (const char* id : {"team/untitled.ics", "team/blanks.ics"}) {
    const auto it = week.constFind(QString::fromLatin1(id));
    // The iterator is dereferenced below, so a missing file has to end the test.
    ASSERT_NE(it, week.cend()) << id;
    EXPECT_EQ(it->organizerEmail, std::nullopt) << id;
    EXPECT_EQ(it->organizerLabel, std::nullopt) << id;
    EXPECT_EQ(it->attendees, 0);
  }
}

TEST(QuestStoreConversion, AnEmptyTitleIsNamedButBlanksStay) {
  QuestStore::ConversionContext context;
  context.calendars.insert(QStringLiteral("work"),
                           calendarNamed(QStringLiteral("work"), QStringLiteral("Travail")));
  // A null title gets the placeholder, whereas three spaces are a title like any other and come
  // through untrimmed.
  for (const auto& [title, shown] : {std::pair{QString(), QStringLiteral("Événement sans titre")},
                                     std::pair{QStringLiteral("   "), QStringLiteral("   ")}}) {
    const StoreEvent e =
        storeEvent(QStringLiteral("a"), title, "2025-03-17T09:00:00Z", "2025-03-17T10:00:00Z");
    EXPECT_EQ(QuestStore::makeDayEvent(e, context)->title, shown);
  }
}

TEST(QuestStoreConversion, AnEventOutsideAKnownCalendarOrWithoutDatesIsSkipped) {
  QuestStore::ConversionContext context;
  context.calendars.insert(QStringLiteral("work"),
                           calendarNamed(QStringLiteral("work"), QStringLiteral("Travail")));
  StoreEvent e = storeEvent(QStringLiteral("a"), QStringLiteral("Point"), "2025-03-17T09:00:00Z",
                            "2025-03-17T10:00:00Z");
  // The unchanged event converts, so each refusal below comes from the one field that its copy
  // changes.
  EXPECT_TRUE(QuestStore::makeDayEvent(e, context));
  StoreEvent elsewhere = e;
  elsewhere.calendarId = QStringLiteral("gone");
  EXPECT_FALSE(QuestStore::makeDayEvent(elsewhere, context));
  StoreEvent undated = e;
  // The start is still valid: a missing end is enough to skip the event.
  undated.end = QDateTime();
  EXPECT_FALSE(QuestStore::makeDayEvent(undated, context));
  // An event not saved yet gets a fresh identity at each reading.
  StoreEvent unsaved = e;
  unsaved.identifier.clear();
  EXPECT_NE(QuestStore::makeDayEvent(unsaved, context)->id, QuestStore::makeDayEvent(unsaved, context)->id);
}

// The expected times are wall-clock times in Paris. On 2025-03-30 the clocks jump from 02:00 to
// 03:00, so 06:10 is only 5 h 10 min after midnight; adding 6 h 10 min to midnight would give
// 07:10 and fail.
TEST(QuestStoreConversion, DemoDayIsSixEventsOfToday) {
  const QTimeZone paris("Europe/Paris");
  // Late in the evening and on the day the clocks go forward alike.
  for (const char* now : {"2025-03-17T23:30:00+01:00", "2025-03-30T12:00:00+02:00"}) {
    const auto demo = QuestStore::mockEvents(at(now), paris);
    ASSERT_EQ(demo.size(), 6);
    const QDate today = at(now).toTimeZone(paris).date();
    EXPECT_EQ(demo.first().id, QStringLiteral("m1"));
    EXPECT_EQ(demo.first().startDate.toDateTime().toTimeZone(paris), QDateTime(today, QTime(6, 10), paris));
    EXPECT_EQ(demo.last().endDate.toDateTime().toTimeZone(paris), QDateTime(today, QTime(20, 45), paris));
    EXPECT_EQ(demo.at(2).attendees, 7);
    EXPECT_EQ(demo.at(4).attendees, 1);
    EXPECT_EQ(demo.at(1).location, QStringLiteral("École maternelle du quartier"));
    for (const DayEvent& e : demo) {
      EXPECT_FALSE(e.allDay);
      // The demo events have attendee counts, such as 7 and 1 above, without labels or addresses
      // behind them.
      EXPECT_TRUE(e.attendeeLabels.isEmpty() && e.attendeeEmails.isEmpty());
      EXPECT_EQ(e.calendarID, std::nullopt);
    }
  }
}

TEST(QuestStoreConversion, DemoDayReadsInEnglish) {
  Loc::MissingKeys misses;
  // Must be in place before mockEvents runs, because the texts are looked up while the events are
  // built. Without it the same location reads in French, as the previous test expects.
  Loc::LanguageScope english(QStringLiteral("en"));
  const auto demo = QuestStore::mockEvents(at("2025-03-17T09:00:00+01:00"), QTimeZone("Europe/Paris"));
  EXPECT_TRUE(misses.entries().isEmpty()) << misses.describe().toStdString();
  EXPECT_EQ(demo.first().title, QStringLiteral("Night waking, the baby cried"));
  EXPECT_EQ(demo.at(1).location, QStringLiteral("Neighbourhood nursery school"));
}

TEST(QuestStoreConversion, NormalizedURL) {
  const struct {
    std::optional<QString> typed;
    std::optional<QString> url;
  } cases[] = {
      {QStringLiteral("  example.com/agenda \n"), QStringLiteral("https://example.com/agenda")},
      {QStringLiteral("HTTP://Example.com/a"), QStringLiteral("http://example.com/a")},
      {QStringLiteral("zoommtg://zoom.us/join?confno=1"), QStringLiteral("zoommtg://zoom.us/join?confno=1")},
      {QStringLiteral(" \t "), std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto url = QuestStore::normalizedURL(c.typed);
    EXPECT_EQ(url ? std::optional<QString>(url->toString()) : std::nullopt, c.url)
        << c.typed.value_or("none").toStdString();
  }
}

TEST(QuestStoreLookups, ARepeatingQuestFindsItsOccurrenceWithinAMinuteAndNoOther) {
  QuestStoreFixture f;
  StoreEvent first = storeEvent(QStringLiteral("s"), QStringLiteral("Stand-up"), "2025-03-17T08:00:00Z",
                                "2025-03-17T08:15:00Z");
  first.recurs = true;
  // Both occurrences share the identifier "s", so only the start can tell them apart.
  StoreEvent second = first;
  second.start = at("2025-03-18T08:00:00Z");
  second.end = at("2025-03-18T08:15:00Z");
  second.occurrenceDate = second.start;
  f.calendars->setEvents({first, second});
  QuestStore& store = f.make();
  Quest quest;
  quest.id = QStringLiteral("quest_s");
  // 59 seconds off still matches and 60 does not, so the limit itself is excluded.
  quest.startDate = Instant::fromDateTime(second.start.addSecs(59));
  EXPECT_EQ(store.occurrenceEvent(quest).value().start, second.start);
  // A minute off is no occurrence: never the series' first one instead.
  quest.startDate = Instant::fromDateTime(second.start.addSecs(60));
  EXPECT_FALSE(store.occurrenceEvent(quest));
  quest.id = QStringLiteral("missing");
  EXPECT_FALSE(store.occurrenceEvent(quest));
}

// Fractions are cut toward zero, not rounded down: -86400.5 gives -86400, where a floor would give
// -86401. An id without the "quest_" prefix is used whole, and the bare prefix leaves an empty
// identifier before the bar.
TEST(QuestStoreLookups, AQuestsOccurrenceKeyIsWrittenOverTheLastOne) {
  struct Case {
    QString id;
    double unixSeconds;
    QString key;
  } cases[] = {
      {"quest_cal/a.ics", 1'742'198'400.9, "cal/a.ics|1742198400"},
      {"bare id", -86'400.5, "bare id|-86400"},
      {"quest_", 0, "|0"},
  };
  // One buffer for every case, the longest first: nothing of a longer key
  // stays behind.
  QString key;
  for (const Case& c : cases) {
    Quest quest;
    quest.id = c.id;
    quest.startDate = Instant::fromUnixSeconds(c.unixSeconds);
    QuestStore::writeOccurrenceKey(quest, key);
    EXPECT_EQ(key, c.key);
    // The version that writes into a buffer and the one that returns a string must agree, or keys
    // made by one would not be found by the other.
    EXPECT_EQ(key, QuestStore::occurrenceKey(QuestStore::eventIdentifier(quest), quest.startDate));
  }
}

// The identifier of the linked event comes first and the item's own identifier stands in when
// there is no event. A Google item gives nothing even though it has an event, and neither does an
// id without an item.
TEST(QuestStoreLookups, MicrosoftEventIdentifier) {
  QuestStoreFixture f;
  IntegrationPipelineItem withEvent;
  withEvent.id = QStringLiteral("1");
  withEvent.provider = QStringLiteral("microsoft-calendar");
  withEvent.providerItemId = QStringLiteral("ms-item");
  withEvent.calendarEvent = IntegrationCalendarEvent{QStringLiteral("cal"), QStringLiteral("ms-event")};
  IntegrationPipelineItem bare = withEvent;
  bare.id = QStringLiteral("2");
  bare.calendarEvent.reset();
  IntegrationPipelineItem google = withEvent;
  google.id = QStringLiteral("3");
  google.provider = QStringLiteral("google-calendar");
  f.integrations.itemList = {withEvent, bare, google};
  QuestStore& store = f.make();
  const struct {
    const char* questID;
    std::optional<QString> expected;
  } cases[] = {{"quest_integration:1", QStringLiteral("ms-event")},
               {"quest_integration:2", QStringLiteral("ms-item")},
               {"quest_integration:3", std::nullopt},
               {"quest_integration:4", std::nullopt}};
  for (const auto& c : cases) {
    Quest quest;
    quest.id = QString::fromLatin1(c.questID);
    EXPECT_EQ(store.microsoftEventID(quest), c.expected) << c.questID;
  }
}

}  // namespace
