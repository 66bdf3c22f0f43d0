// What the store says about files it cannot use, and about a missing folder.
#include <gtest/gtest.h>

#include "platform/event_store/testing/vdir_fixture.h"
#include "platform/event_store/vdir_event_store.h"

namespace {

QStringList warnings;

void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg) warnings.append(message);
}

// The warnings logged while `run` runs.
QStringList warningsOf(const std::function<void()>& run) {
  warnings.clear();
  const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
  run();
  qInstallMessageHandler(previous);
  return warnings;
}

QList<StoreEvent> everything(VdirEventStore& store) {
  return store.events(utc("2020-01-01T00:00:00Z"), utc("2030-01-01T00:00:00Z"));
}

}  // namespace

TEST(VdirEventStoreSkips, AFileLeftOutIsReportedOncePerFileAndChange) {
  VdirFixture fixture;
  fixture.write(QStringLiteral("work/broken.ics"), "this is not a calendar");
  // A sparse file past the size limit, made without writing its bytes.
  {
    QFile huge(fixture.path(QStringLiteral("work/huge.ics")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(qint64(33) * 1024 * 1024));
  }
  auto store = fixture.store();
  const QString broken = fixture.path(QStringLiteral("work/broken.ics"));
  const QString huge = fixture.path(QStringLiteral("work/huge.ics"));

  const QStringList first = warningsOf([&] { everything(*store); });
  ASSERT_EQ(first.size(), 2) << first.join('\n').toStdString();
  EXPECT_TRUE(first.filter(broken).size() == 1 && first.filter(QStringLiteral("lisible")).size() == 1);
  EXPECT_TRUE(first.filter(huge).size() == 1 && first.filter(QStringLiteral("trop grand")).size() == 1);

  // Read again unchanged: nothing more.
  store->reset();
  EXPECT_TRUE(warningsOf([&] { everything(*store); }).isEmpty());

  // Changed, still unreadable: told again, for that file only.
  fixture.write(QStringLiteral("work/broken.ics"), "still not a calendar, only longer");
  store->reset();
  const QStringList again = warningsOf([&] { everything(*store); });
  ASSERT_EQ(again.size(), 1);
  EXPECT_TRUE(again.first().contains(broken));
}

TEST(VdirEventStoreSkips, AMissingFolderIsNoFolderRatherThanARefusal) {
  VdirFixture fixture;
  VdirEventStore unconfigured(VdirEventStore::Options{std::nullopt, {}, VdirFixture::paris(), false});
  EXPECT_FALSE(unconfigured.hasCalendarFolder());
  VdirEventStore missing(VdirEventStore::Options{fixture.path("new-root"), {}, VdirFixture::paris(), false});
  EXPECT_FALSE(missing.hasCalendarFolder());
  EXPECT_TRUE(missing.requestFullAccess());
  EXPECT_TRUE(missing.hasCalendarFolder());
  EXPECT_TRUE(fixture.store()->hasCalendarFolder());
  EXPECT_FALSE(fixture.store()->unreadableFolder());
}

// A folder the user chose is there to be read even while it is missing (its
// disk not mounted): it is not made in its place, and it is said unreadable.
TEST(VdirEventStoreSkips, AMissingChosenFolderIsUnreadableAndNeverMade) {
  VdirFixture fixture;
  VdirEventStore::Options options{fixture.path("disque/agendas"), {}, VdirFixture::paris(), false};
  options.rootChosen = true;
  VdirEventStore missing(options);
  EXPECT_TRUE(missing.hasCalendarFolder());
  EXPECT_EQ(missing.access(), CalendarAccess::denied);
  EXPECT_FALSE(missing.requestFullAccess());
  EXPECT_FALSE(QFileInfo::exists(fixture.path("disque")));
  EXPECT_EQ(missing.unreadableFolder(), (UnreadableFolder{fixture.path("disque/agendas"), true}));
}

// The app's own folder (not chosen) that held calendars was set up by the
// user or a sync tool: gone, it is said missing, and locked, unreadable, as
// a chosen one is, and it is never made again in its place; so is one that
// an earlier run's index knows. One that never held a calendar is still to
// be made.
TEST(VdirEventStoreSkips, TheAppsOwnFolderThatHeldCalendarsIsAFolderGoneNotOneToMake) {
  const QString away = QStringLiteral(".ailleurs");
  const struct {
    const char* name;
    bool restart;  // a new store, over the index the first one kept
    bool lock;     // mode 000 rather than moved away
  } cases[] = {
      {"moved away while read", false, false},
      {"locked while read", false, true},
      {"moved away between two runs", true, false},
      {"locked between two runs", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VdirFixture fixture;
    std::unique_ptr<VdirEventStore> store = fixture.store(false, fixture.cache());
    ASSERT_FALSE(everything(*store).isEmpty());
    store->waitForRescans();
    if (c.restart) store.reset();
    if (c.lock) {
      ASSERT_TRUE(QFile::setPermissions(fixture.root(), {}));
    } else {
      ASSERT_TRUE(QDir().rename(fixture.root(), fixture.root() + away));
    }
    if (c.restart) store = fixture.store(false, fixture.cache());

    EXPECT_EQ(store->access(), CalendarAccess::denied);
    EXPECT_TRUE(store->hasCalendarFolder());
    EXPECT_EQ(store->unreadableFolder(), (UnreadableFolder{fixture.root(), !c.lock}));
    EXPECT_FALSE(store->requestFullAccess());
    EXPECT_EQ(QFileInfo::exists(fixture.root()), c.lock) << "never made in its place";

    if (c.lock) {
      ASSERT_TRUE(
          QFile::setPermissions(fixture.root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    } else {
      ASSERT_TRUE(QDir().rename(fixture.root() + away, fixture.root()));
    }
    EXPECT_EQ(store->access(), CalendarAccess::granted);
    EXPECT_FALSE(store->unreadableFolder());
    EXPECT_FALSE(everything(*store).isEmpty());
  }

  // Emptied of its calendars, then gone: never set up by anyone, it is
  // made anew, empty, when asked.
  VdirFixture fixture;
  for (const QString& calendar : QDir(fixture.root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    ASSERT_TRUE(QDir(fixture.path(calendar)).removeRecursively());
  const std::unique_ptr<VdirEventStore> store = fixture.store(false, fixture.cache());
  EXPECT_TRUE(everything(*store).isEmpty());
  store->waitForRescans();
  ASSERT_TRUE(QDir().rename(fixture.root(), fixture.root() + away));
  EXPECT_FALSE(store->hasCalendarFolder());
  EXPECT_FALSE(store->unreadableFolder());
  const std::unique_ptr<VdirEventStore> next = fixture.store(false, fixture.cache());
  EXPECT_FALSE(next->hasCalendarFolder());
  EXPECT_TRUE(next->requestFullAccess());
  EXPECT_TRUE(QDir(fixture.root()).isEmpty());

  // A link in the app's own place, to calendars kept elsewhere, was made by
  // someone: its calendars gone with their disk, it is missing, not remade.
  VdirFixture elsewhere;
  const QString link = elsewhere.path(QStringLiteral("../lien"));
  ASSERT_TRUE(QFile::link(elsewhere.root(), link));
  VdirEventStore linked(VdirEventStore::Options{link, {}, VdirFixture::paris(), false});
  ASSERT_TRUE(QDir().rename(elsewhere.root(), elsewhere.root() + away));
  EXPECT_EQ(linked.unreadableFolder(), (UnreadableFolder{QDir::cleanPath(link), true}));
  EXPECT_FALSE(linked.requestFullAccess());
  EXPECT_FALSE(QFileInfo::exists(elsewhere.root()));
}

// Each read says how many files it went without, as the index it answered
// from found them (a later look may have mended them since): an event or a
// to-do missing from it may be in one of them. Nor is such a read one to
// know again by its content key.
TEST(VdirEventStoreSkips, EachReadSaysHowManyFilesItWentWithout) {
  VdirFixture fixture;
  auto store = fixture.store();
  const auto read = [&store] {
    const EventListing listing =
        store->listing(utc("2020-01-01T00:00:00Z"), utc("2030-01-01T00:00:00Z"), std::nullopt, nullptr, true);
    qsizetype toDosWithout = -1;
    store->reminders(true, &toDosWithout);
    EXPECT_EQ(toDosWithout, listing.unreadFiles);
    EXPECT_EQ(store->contentKey().isEmpty(), listing.contentKey.isEmpty());
    return std::pair(listing.unreadFiles, !listing.contentKey.isEmpty());
  };
  EXPECT_EQ(read(), std::pair(qsizetype(0), true));

  fixture.write(QStringLiteral("work/cut.ics"),
                "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:cut\r\nSUMM");
  {
    QFile huge(fixture.path(QStringLiteral("home/huge.ics")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(qint64(33) * 1024 * 1024));
  }
  store->reset();
  EXPECT_EQ(read(), std::pair(qsizetype(2), false));
  // Read again from the index as the last look left it.
  EXPECT_EQ(read(), std::pair(qsizetype(2), false));

  ASSERT_TRUE(QFile::remove(fixture.path(QStringLiteral("work/cut.ics"))));
  ASSERT_TRUE(QFile::remove(fixture.path(QStringLiteral("home/huge.ics"))));
  store->reset();
  EXPECT_EQ(read(), std::pair(qsizetype(0), true));
}
