// Moving the calendar store to another folder while it runs.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "platform/event_store/testing/vdir_fixture.h"
#include "platform/event_store/vdir_event_store.h"

namespace {

const QByteArray kMeeting =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kelvara//test//FR\r\nBEGIN:VEVENT\r\n"
    "UID:atelier@kelvara.example\r\nDTSTAMP:20250301T000000Z\r\nSUMMARY:Atelier\r\n"
    "DTSTART:20250320T090000Z\r\nDTEND:20250320T100000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

QStringList titles(VdirEventStore& store) {
  QStringList out;
  for (const StoreEvent& e : store.events(utc("2025-03-17T00:00:00Z"), utc("2025-03-24T00:00:00Z")))
    out.append(e.title);
  return out;
}

// Lets the store's worker finish and its queued signal arrive.
void settle(VdirEventStore& store) {
  store.waitForRescans();
  QCoreApplication::processEvents();
}

TEST(VdirEventStoreRoot, AnotherFolderIsIndexedThenAnnouncedAndWatched) {
  VdirFixture fixture;
  fixture.write("other/club/atelier.ics", kMeeting);
  auto store = fixture.store(true, fixture.cache());
  EXPECT_TRUE(titles(*store).contains(QStringLiteral("Déjeuner")));
  QSignalSpy changed(store.get(), &EventStore::changed);

  store->setRoot(fixture.path("other"));
  settle(*store);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(titles(*store), QStringList{QStringLiteral("Atelier")});
  ASSERT_EQ(store->calendars(CalendarEntityType::event).size(), 1);
  EXPECT_EQ(store->calendars(CalendarEntityType::event).first().id, QStringLiteral("club"));

  // The same folder again does nothing.
  store->setRoot(fixture.path("other/"));
  settle(*store);
  EXPECT_EQ(changed.count(), 1);

  // Changes made there from outside are seen.
  QTest::qWait(50);
  QByteArray text = kMeeting;
  text.replace("Atelier", "Atelier poterie");
  fixture.write("other/club/atelier.ics", text);
  ASSERT_TRUE(changed.wait(2000));
  EXPECT_EQ(titles(*store), QStringList{QStringLiteral("Atelier poterie")});

  // Back to the first folder: its own events, from its own index.
  store->setRoot(fixture.root());
  settle(*store);
  EXPECT_TRUE(titles(*store).contains(QStringLiteral("Déjeuner")));
  EXPECT_FALSE(titles(*store).contains(QStringLiteral("Atelier poterie")));
}

// Only a store that watches every calendar folder it found vouches that
// each change made from outside is announced: not without a watch, not
// before its calendars are watched, not for another folder until a scan of
// it has had them watched.
TEST(VdirEventStoreRoot, OnlyAStoreWatchingEveryCalendarVouchesForItsChanges) {
  VdirFixture fixture;
  auto unwatched = fixture.store(false);
  titles(*unwatched);
  settle(*unwatched);
  EXPECT_FALSE(unwatched->announcesOutsideChanges());

  auto watched = fixture.store(true);
  EXPECT_TRUE(watched->announcesOutsideChanges()) << "its calendar folders are watched from the start";
  titles(*watched);
  settle(*watched);
  EXPECT_TRUE(watched->announcesOutsideChanges());

  fixture.write("other/club/atelier.ics", kMeeting);
  watched->setRoot(fixture.path("other"));
  EXPECT_FALSE(watched->announcesOutsideChanges());
  settle(*watched);
  EXPECT_TRUE(watched->announcesOutsideChanges());
  watched->setRoot(fixture.path("other/"));  // the same folder: still vouched for
  EXPECT_TRUE(watched->announcesOutsideChanges());
}

TEST(VdirEventStoreRoot, AStoreWithoutFolderGetsOneAndCanLoseItAgain) {
  VdirFixture fixture;
  VdirEventStore store(VdirEventStore::Options{std::nullopt, {}, VdirFixture::paris(), false});
  ASSERT_EQ(store.access(), CalendarAccess::notDetermined);
  QSignalSpy changed(&store, &EventStore::changed);

  store.setRoot(fixture.root());
  settle(store);
  EXPECT_EQ(store.access(), CalendarAccess::granted);
  EXPECT_TRUE(store.hasCalendarFolder());
  EXPECT_TRUE(titles(store).contains(QStringLiteral("Déjeuner")));

  store.setRoot(std::nullopt);
  settle(store);
  EXPECT_EQ(store.access(), CalendarAccess::notDetermined);
  EXPECT_TRUE(titles(store).isEmpty());
  EXPECT_EQ(changed.count(), 2);
}

}  // namespace
