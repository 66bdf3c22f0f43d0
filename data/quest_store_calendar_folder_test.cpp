// What the window says of a calendar folder it cannot read whole: files left
// out, and a folder gone or locked, over the calendar store on disk.
#include <QTest>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <functional>

#include "data/testing/quest_store_fixture.h"
#include "platform/event_store/vdir_event_store.h"
#include "platform/testing/log_capture.h"

namespace {

using namespace std::chrono_literals;

QByteArray calendarOf(const QByteArray& body) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kelvara//test//FR\r\n" + body + "END:VCALENDAR\r\n";
}

// An hour on Tuesday 18 March 2025 at `hour`, in Paris.
QByteArray meeting(const QByteArray& uid, const QByteArray& title, int hour, const QByteArray& more = {}) {
  const QByteArray at = QByteArray::number(hour).rightJustified(2, '0');
  return calendarOf("BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20250301T000000Z\r\nSUMMARY:" + title +
                    "\r\nDTSTART;TZID=Europe/Paris:20250318T" + at +
                    "0000\r\nDTEND;TZID=Europe/Paris:20250318T" + at + "3000\r\n" + more + "END:VEVENT\r\n");
}

const QString kReview = QStringLiteral("travail/revue.ics");

// A calendar folder on disk as a sync tool keeps it, watched, with the
// store's index between runs, and the quest store over it in virtual time.
struct FolderBed {
  QTemporaryDir dir;
  std::unique_ptr<VdirEventStore> calendars;  // outlives the quest store
  QuestStoreFixture f;

  FolderBed() { write(kReview, meeting("revue", "Revue budget", 10)); }
  ~FolderBed() {
    // Whatever a case locked is unlocked, for the folder to be removed.
    QFile::setPermissions(root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (f.store) f.idle();
    f.store.reset();
  }

  QString root() const { return dir.filePath(QStringLiteral("agendas")); }
  QString path(const QString& relative) const { return QDir(root()).filePath(relative); }
  void write(const QString& relative, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    QFile file(path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }

  // The store as the app opens it, `chosen` in the settings or not, then
  // the week of the clock's day loaded.
  QuestStore& open(bool chosen = true) {
    f.store.reset();
    calendars.reset();
    VdirEventStore::Options options;
    options.root = root();
    options.zone = QTimeZone("Europe/Paris");
    options.cacheDirectory = dir.filePath(QStringLiteral("index"));
    options.rootChosen = chosen;
    options.scheduler = &f.scheduler;
    calendars = std::make_unique<VdirEventStore>(options);
    QuestStore& store = f.make(*calendars);
    f.loadWeek();
    return store;
  }
  // Whether what the watch announces, and the reloads it asks for, come to
  // `done` (in a few seconds, under load).
  bool comesTo(const std::function<bool()>& done) {
    return QTest::qWaitFor(
        [&] {
          settle(400ms);
          return done();
        },
        5000);
  }
  // Time goes by: the store's looks at the folder and the reloads they ask for.
  void settle(std::chrono::milliseconds by) {
    f.scheduler.advance(by);
    f.idle();
  }
  QStringList titles() const { return QuestStoreFixture::titles(f.store->quests()); }
  QString missingLine() const {
    return QStringLiteral("Dossier de calendriers introuvable\u00A0: ") + root();
  }
  QString unreadableLine() const {
    return QStringLiteral("Dossier de calendriers illisible\u00A0: ") + root();
  }
};

}  // namespace

// A truncated file, a NUL byte, a 300 KB line and a locked file: each named in
// the log, and counted on the status line until the folder reads clean,
// also after a restart over the index the first run kept.
TEST(QuestStoreCalendarFolder, FilesThatCouldNotBeReadAreCountedUntilTheFolderReadsClean) {
  FolderBed bed;
  const QByteArray cut = meeting("coupe", "Point coupé", 14);
  bed.write(QStringLiteral("travail/coupe.ics"), cut.left(cut.indexOf("DTEND")));
  bed.write(QStringLiteral("travail/nul.ics"), meeting("nul", QByteArray("Pla\0ning", 8), 15));
  bed.write(QStringLiteral("travail/ligne.ics"),
            meeting("ligne", "Compte rendu", 16, "DESCRIPTION:" + QByteArray(300 * 1024, 'x') + "\r\n"));
  bed.write(QStringLiteral("travail/ferme.ics"), meeting("ferme", "Fermé", 17));
  QFile::setPermissions(bed.path(QStringLiteral("travail/ferme.ics")), {});
  const QStringList unread{QStringLiteral("coupe.ics"), QStringLiteral("nul.ics"),
                           QStringLiteral("ligne.ics"), QStringLiteral("ferme.ics")};
  const QString told = QStringLiteral(
      "Semaine — 1 quête de ton agenda · 4 fichiers de calendrier illisibles, nommés dans le journal "
      "(journalctl --user -g Calendriers)");

  {
    const LogCapture log;
    QuestStore& store = bed.open();
    EXPECT_EQ(bed.titles(), QStringList{QStringLiteral("Revue budget")});
    EXPECT_EQ(store.statusLine(), told);
    EXPECT_EQ(store.calendarNotice(), told.section(QStringLiteral(" · "), 1));
    for (const QString& name : unread)
      EXPECT_EQ(log.lines().filter(QStringLiteral("Calendriers")).filter(name).size(), 1)
          << name.toStdString();
  }
  // The next run reads them again: the index it starts from left them out.
  bed.calendars->waitForRescans();
  EXPECT_EQ(bed.open().statusLine(), told);

  // Mended one by one, the count follows; read clean, the line is the usual one.
  QFile::remove(bed.path(QStringLiteral("travail/coupe.ics")));
  QFile::remove(bed.path(QStringLiteral("travail/nul.ics")));
  EXPECT_TRUE(bed.comesTo([&] {
    return bed.f.store->statusLine().contains(QStringLiteral("· 2 fichiers de calendrier illisibles,"));
  })) << bed.f.store->statusLine().toStdString();
  bed.write(QStringLiteral("travail/ligne.ics"), meeting("ligne", "Compte rendu", 16));
  QFile::setPermissions(bed.path(QStringLiteral("travail/ferme.ics")), QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_TRUE(bed.comesTo([&] { return !bed.f.store->calendarNotice(); }))
      << bed.f.store->statusLine().toStdString();
  EXPECT_EQ(bed.f.store->statusLine(), QStringLiteral("Semaine — 3 quêtes de ton agenda"));
}

// A folder set up that goes (moved away, locked): the one the user chose,
// or the app's own one that held calendars (where a sync tool keeps them).
// It is said to be missing, or unreadable when it is there but locked; no
// demo day, nothing of it weighs; it is back within a few seconds of its
// return, with no page turned.
TEST(QuestStoreCalendarFolder, AFolderSetUpThatGoesIsSaidMissingOrUnreadableAndItsReturnIsSeen) {
  const struct {
    const char* name;
    std::function<void(const FolderBed&)> go;
    std::function<void(const FolderBed&)> back;
    std::function<QString(const FolderBed&)> told;
  } cases[] = {
      {"moved away",
       [](const FolderBed& bed) {
         ASSERT_TRUE(QDir().rename(bed.root(), bed.root() + QStringLiteral(".ailleurs")));
       },
       [](const FolderBed& bed) {
         ASSERT_TRUE(QDir().rename(bed.root() + QStringLiteral(".ailleurs"), bed.root()));
       },
       [](const FolderBed& bed) { return bed.missingLine(); }},
      {"locked (mode 000)", [](const FolderBed& bed) { QFile::setPermissions(bed.root(), {}); },
       [](const FolderBed& bed) {
         QFile::setPermissions(bed.root(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
       },
       [](const FolderBed& bed) { return bed.unreadableLine(); }},
  };
  for (const bool chosen : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(chosen ? "chosen, " : "the app's own, ") + c.name);
      FolderBed bed;
      QuestStore& store = bed.open(chosen);
      ASSERT_EQ(bed.titles(), QStringList{QStringLiteral("Revue budget")});
      ASSERT_EQ(store.windowReadState(), SourceReadState::read);

      c.go(bed);
      ASSERT_TRUE(bed.comesTo([&] { return store.source() == QuestSource::missing; }))
          << store.statusLine().toStdString();
      EXPECT_TRUE(store.quests().isEmpty());
      EXPECT_TRUE(store.allDayQuests().isEmpty());
      EXPECT_EQ(store.statusLine(), c.told(bed));
      EXPECT_EQ(store.calendarNotice(), c.told(bed));
      // Not "read and empty": nothing is judged gone, so nothing is paid.
      EXPECT_EQ(store.windowReadState(), SourceReadState::unreadable);
      EXPECT_TRUE(bed.f.notifier.calls.last().quests.isEmpty());
      // Nor is an empty folder made in its place.
      bed.settle(5s);
      EXPECT_EQ(store.source(), QuestSource::missing);
      const bool remade = QFileInfo::exists(bed.root()) && !QFileInfo::exists(bed.path(kReview));
      EXPECT_FALSE(remade);

      c.back(bed);
      bed.settle(2500ms);
      EXPECT_EQ(bed.titles(), QStringList{QStringLiteral("Revue budget")});
      EXPECT_EQ(store.source(), QuestSource::agenda);
      EXPECT_EQ(store.statusLine(), QStringLiteral("Semaine — 1 quête de ton agenda"));
      EXPECT_EQ(store.windowReadState(), SourceReadState::read);
    }
  }
}

// The app's own folder that never held a calendar is no folder of the
// user's: gone, it brings the demo day back, as before it was made.
TEST(QuestStoreCalendarFolder, TheAppsOwnFolderThatNeverHeldACalendarGoesBackToTheDemoDay) {
  FolderBed bed;
  ASSERT_TRUE(QDir(bed.root()).removeRecursively());
  ASSERT_TRUE(QDir().mkpath(bed.root()));
  QuestStore& store = bed.open(false);
  ASSERT_EQ(store.source(), QuestSource::emptyDay);

  ASSERT_TRUE(QDir().rename(bed.root(), bed.root() + QStringLiteral(".ailleurs")));
  bed.settle(3s);
  EXPECT_EQ(store.quests().size(), 6);
  EXPECT_FALSE(store.calendarNotice());
  // Read again (the menu bar's clock does so), it says there is no folder.
  bed.f.loadWeek();
  EXPECT_EQ(store.source(), QuestSource::denied);
  EXPECT_EQ(store.quests().size(), 6);
  EXPECT_EQ(store.statusLine(), QStringLiteral("Aucun dossier de calendriers — aperçu (6 quêtes démo)"));
  EXPECT_FALSE(store.calendarNotice());
}

// Missing from the start (a disk not mounted yet): a chosen folder is said
// to be missing, is never made in its place, and shows once it is there; the
// app's own folder, never chosen, is no folder yet and the demo day stays,
// unless it held calendars at an earlier run.
TEST(QuestStoreCalendarFolder, AtTheStartAChosenFolderIsMissingWhereTheAppsOwnIsNotThereYet) {
  {
    FolderBed bed;
    ASSERT_TRUE(QDir(bed.root()).removeRecursively());
    QuestStore& store = bed.open(true);
    EXPECT_EQ(store.source(), QuestSource::missing);
    EXPECT_TRUE(store.quests().isEmpty());
    EXPECT_EQ(store.statusLine(), bed.missingLine());
    EXPECT_EQ(store.windowReadState(), SourceReadState::unreadable);
    bed.settle(5s);
    EXPECT_FALSE(QFileInfo::exists(bed.root()));

    // Mounted: the folder is there at once, whole.
    const QString mounted = bed.dir.filePath(QStringLiteral("disque"));
    QDir().mkpath(mounted + QStringLiteral("/travail"));
    QFile review(mounted + QStringLiteral("/travail/revue.ics"));
    ASSERT_TRUE(review.open(QIODevice::WriteOnly));
    review.write(meeting("revue", "Revue budget", 10));
    review.close();
    ASSERT_TRUE(QDir().rename(mounted, bed.root()));
    bed.settle(2500ms);
    EXPECT_EQ(bed.titles(), QStringList{QStringLiteral("Revue budget")});
    EXPECT_EQ(store.windowReadState(), SourceReadState::read);
  }
  {
    FolderBed bed;
    ASSERT_TRUE(QDir(bed.root()).removeRecursively());
    QuestStore& store = bed.open(false);
    EXPECT_EQ(store.source(), QuestSource::denied);
    EXPECT_EQ(store.quests().size(), 6);
    EXPECT_EQ(store.statusLine(), QStringLiteral("Aucun dossier de calendriers — aperçu (6 quêtes démo)"));
    EXPECT_FALSE(store.calendarNotice());
    EXPECT_EQ(store.windowReadState(), SourceReadState::read);
  }
  {
    // The app's own folder held calendars at the last run, as the index it
    // kept says: missing at the start, it is a folder gone, not remade.
    FolderBed bed;
    bed.open(false);
    bed.calendars->waitForRescans();
    ASSERT_TRUE(QDir().rename(bed.root(), bed.root() + QStringLiteral(".ailleurs")));
    QuestStore& store = bed.open(false);
    EXPECT_EQ(store.source(), QuestSource::missing);
    EXPECT_TRUE(store.quests().isEmpty());
    EXPECT_EQ(store.statusLine(), bed.missingLine());
    EXPECT_EQ(store.windowReadState(), SourceReadState::unreadable);
    EXPECT_FALSE(bed.calendars->requestFullAccess());
    bed.settle(5s);
    EXPECT_FALSE(QFileInfo::exists(bed.root()));

    ASSERT_TRUE(QDir().rename(bed.root() + QStringLiteral(".ailleurs"), bed.root()));
    bed.settle(2500ms);
    EXPECT_EQ(bed.titles(), QStringList{QStringLiteral("Revue budget")});
    EXPECT_EQ(store.windowReadState(), SourceReadState::read);
  }
}

// The demo day previews an empty agenda, never an empty week of the user's:
// a week away from every event is shown empty, and only calendars that hold
// no event at all (none yet, or to-dos alone) bring the demo day.
TEST(QuestStoreCalendarFolder, AnEmptyWeekOfCalendarsThatHoldEventsIsNoDemoDay) {
  const DateInterval june{Instant::fromDateTime(at("2025-06-16T00:00:00+02:00")),
                          Instant::fromDateTime(at("2025-06-23T00:00:00+02:00"))};
  FolderBed bed;
  QuestStore& store = bed.open();
  ASSERT_EQ(bed.titles(), QStringList{QStringLiteral("Revue budget")});

  bed.f.load(june);
  EXPECT_EQ(store.source(), QuestSource::agenda);
  EXPECT_TRUE(store.quests().isEmpty());
  EXPECT_FALSE(store.statusLine().contains(QStringLiteral("démo"))) << store.statusLine().toStdString();
  EXPECT_EQ(store.windowReadState(), SourceReadState::read);

  // The last event gone, a calendar of to-dos alone is an empty agenda.
  QFile::remove(bed.path(kReview));
  bed.write(QStringLiteral("taches/pain.ics"),
            calendarOf("BEGIN:VTODO\r\nUID:pain\r\nDTSTAMP:20250301T000000Z\r\nSUMMARY:Pain\r\nEND:VTODO\r\n"));
  EXPECT_TRUE(bed.comesTo([&] { return store.source() == QuestSource::emptyDay; }))
      << store.statusLine().toStdString();
  EXPECT_EQ(store.quests().size(), 6);
  EXPECT_EQ(store.statusLine(), QStringLiteral("Agenda vide — aperçu (6 quêtes démo)"));
}
