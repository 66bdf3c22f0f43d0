#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "data/kept_window.h"
#include "data/kingdom_actor_identity_store.h"
#include "data/testing/calendar_file.h"
#include "data/testing/calendar_folder_copy.h"
#include "data/testing/quest_store_fixture.h"
#include "data/window_values.h"
#include "rules/core/loc.h"

namespace {

// A folder of calendars on disk (meetings with attendees and notes,
// invitations waiting for an answer, series, all-day events), read by the
// app's own calendar store with its index kept between "runs", and the
// quest store of each run, its window kept in a cache folder.
struct KeptWindowRuns {
  QTemporaryDir root;
  QTemporaryDir cache;

  KeptWindowRuns() {
    const QDir data((KELVARA_DATA_TESTDATA));
    for (const char* calendar : {"agenda/travail", "agenda/perso", "invitations/work", "meetings/travail"})
      copyCalendar(QDir(data.filePath(QString::fromLatin1(calendar))),
                   root.filePath(QString::fromLatin1(calendar).replace(u'/', u'-')));
    // An invitation of the coming days, still waiting for the user's answer.
    CalendarFileText::writeFile(
        calendarFolder("invitations-work") + QStringLiteral("/revue.ics"),
        CalendarFileText::calendarFile(
            {"BEGIN:VEVENT", "UID:revue-2025@exemple.fr", "DTSTAMP:20250301T080000Z",
             "DTSTART:20250320T090000Z", "DTEND:20250320T100000Z", "SUMMARY:Revue du trimestre",
             "ORGANIZER;CN=Chef:mailto:chef@exemple.fr",
             "ATTENDEE;CN=Moi;PARTSTAT=NEEDS-ACTION;RSVP=TRUE:mailto:moi@perso.fr", "END:VEVENT"}));
  }

  QString keptFile() const { return cache.filePath(QStringLiteral("quest-window-v1.bin")); }
  QString calendarFolder(const char* name) const { return root.filePath(QString::fromLatin1(name)); }

  // One run of the app: the calendar store over the folder (its index in
  // the cache folder), the quest store over it, `before` applied to the
  // fixture first, then the window of today loaded. `kept` gives the store
  // the kept window's file.
  struct Run {
    std::unique_ptr<VdirEventStore> calendars;
    QuestStoreFixture f;
  };
  std::unique_ptr<Run> run(bool kept, const std::function<void(QuestStoreFixture&)>& before = {}) const {
    auto r = std::make_unique<Run>();
    VdirEventStore::Options options;
    options.root = root.path();
    options.cacheDirectory = cache.filePath(QStringLiteral("index"));
    options.zone = QTimeZone("Europe/Paris");
    options.watch = false;
    r->calendars = std::make_unique<VdirEventStore>(options);
    if (kept) r->f.wire = [this](QuestStore::Services& s) { s.keptWindowFile = keptFile(); };
    // The user, invited to the kick-off.
    r->f.preferences.set(QString::fromLatin1(KingdomActorIdentityStore::kEmailAliasesKey),
                         QStringLiteral("moi@perso.fr"));
    if (before) before(r->f);
    QuestStore& store = r->f.make(*r->calendars);
    QCoro::waitFor(store.loadWindow(r->f.clock.now(), 120));
    r->f.idle();
    return r;
  }
  // A run that keeps its window, ended (the window written) before the next.
  void keepOne() const {
    auto first = run(true);
    first->f.store.reset();
    first->calendars->waitForRescans();
  }
};

// The quests, events and status line two stores show are the same, value
// for value.
void expectSameWindow(const QuestStore& shown, const QuestStore& read) {
  const auto same = [](const QList<Quest>& a, const QList<Quest>& b) {
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), WindowValues::sameQuest);
  };
  EXPECT_TRUE(same(shown.quests(), read.quests()));
  EXPECT_TRUE(same(shown.allDayQuests(), read.allDayQuests()));
  ASSERT_EQ(shown.rawEvents().size(), read.rawEvents().size());
  for (auto it = read.rawEvents().cbegin(); it != read.rawEvents().cend(); ++it) {
    const auto other = shown.rawEvents().constFind(it.key());
    ASSERT_NE(other, shown.rawEvents().cend()) << it.key().toStdString();
    EXPECT_TRUE(WindowValues::sameEvent(*other, *it)) << it.key().toStdString();
  }
  EXPECT_EQ(shown.statusLine(), read.statusLine());
  EXPECT_EQ(shown.source(), read.source());
  EXPECT_EQ(shown.windowReadState(), read.windowReadState());
}

// The kept window with its first quest renamed, its key left as it was:
// a store that shows the new name took the file instead of reading.
QString markKeptWindow(const QString& file) {
  QFile in(file);
  EXPECT_TRUE(in.open(QIODevice::ReadOnly));
  std::optional<KeptWindow> window = KeptWindows::decode(in.readAll());
  EXPECT_TRUE(window && !window->timed.isEmpty());
  if (!window || window->timed.isEmpty()) return {};
  window->timed[0].name = QStringLiteral("Quête gardée");
  EXPECT_TRUE(KeptWindows::write(file, *window));
  return window->timed.at(0).id;
}

bool showsMark(const QuestStore& store) {
  for (const Quest& quest : store.quests())
    if (quest.name == QStringLiteral("Quête gardée")) return true;
  return false;
}

// A run's store turned from window to window, and the window its file
// holds.
struct KeptWindowTurns {
  const KeptWindowRuns& runs;
  KeptWindowRuns::Run& run;

  std::optional<DateInterval> kept() const {
    const std::optional<KeptWindows::Head> head = KeptWindows::readHead(runs.keptFile());
    return head ? std::optional(head->interval) : std::nullopt;
  }
  // Written once kKeepAfter is over, on the keeping thread.
  void settle() const {
    run.f.scheduler.advance(QuestStore::kKeepAfter);
    QDeadlineTimer patience(10'000);
    while (kept() != run.f.store->currentInterval() && !patience.hasExpired())
      QCoreApplication::processEvents();
  }
  std::optional<DateInterval> loadAround(int days) const {
    QCoro::waitFor(run.f.store->loadWindow(run.f.clock.now().addDays(days), 120));
    run.f.idle();
    return run.f.store->currentInterval();
  }
};

}  // namespace

// Read back, a kept window holds every value of the window a read forged.
TEST(KeptWindow, ReadsBackEveryValueOfTheForgedWindow) {
  KeptWindowRuns runs;
  runs.keepOne();
  auto reference = runs.run(false);
  QFile in(runs.keptFile());
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QByteArray bytes = in.readAll();
  const std::optional<KeptWindow> window = KeptWindows::decode(bytes);
  ASSERT_TRUE(window);
  const QuestStore& read = *reference->f.store;
  const auto same = [](const QList<Quest>& a, const QList<Quest>& b) {
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), WindowValues::sameQuest);
  };
  EXPECT_TRUE(same(window->timed, read.quests()));
  EXPECT_TRUE(same(window->allDay, read.allDayQuests()));
  ASSERT_EQ(window->raw.size(), read.rawEvents().size());
  qsizetype waiting = 0, linked = 0;
  for (auto it = read.rawEvents().cbegin(); it != read.rawEvents().cend(); ++it) {
    ASSERT_TRUE(window->raw.contains(it.key()));
    EXPECT_TRUE(WindowValues::sameEvent(window->raw.value(it.key()), *it)) << it.key().toStdString();
    waiting += it->needsResponse ? 1 : 0;
    linked += it->attendeeEmails.isEmpty() ? 0 : 1;
  }
  // The folder holds what the coding must carry.
  EXPECT_GT(waiting, 0);
  EXPECT_GT(linked, 0);
  EXPECT_EQ(window->awaitingAnswer.size(), waiting);
  EXPECT_EQ(window->timedKeys.size(), window->timed.size());

  // Any byte changed, or the file cut short, and nothing is read.
  for (const qsizetype at : {qsizetype(0), qsizetype(5), bytes.size() / 2, bytes.size() - 1}) {
    QByteArray damaged = bytes;
    damaged[at] = char(damaged.at(at) ^ 0x20);
    EXPECT_FALSE(KeptWindows::decode(damaged)) << at;
  }
  EXPECT_FALSE(KeptWindows::decode(bytes.left(bytes.size() - 3)));
  EXPECT_FALSE(KeptWindows::decode(QByteArray()));

  // Its head, read before the rest, says what it was made from; a decode
  // told to stop gives nothing.
  const std::optional<KeptWindows::Head> head = KeptWindows::head(bytes);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->key, window->key);
  EXPECT_EQ(head->interval, window->interval);
  EXPECT_EQ(read.currentInterval(), window->interval);
  EXPECT_FALSE(KeptWindows::head(bytes.left(12)));
  const std::optional<KeptWindows::Head> fromFile = KeptWindows::readHead(runs.keptFile());
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->interval, window->interval);
  const std::atomic<bool> stop = true;
  EXPECT_FALSE(KeptWindows::decode(bytes, &stop));

  // Written piece by piece, a file holds what encode() gives and reads
  // back, whatever the length of its head (a word of the checksum then lies
  // across two pieces), an empty window's few bytes of records too, and a
  // window of several runs of each kind of record (a piece each).
  KeptWindow large = *window;
  ASSERT_FALSE(window->timed.isEmpty());
  while (large.timed.size() <= 2500) {
    large.timed += window->timed;
    large.timedKeys += window->timedKeys;
  }
  for (int copy = 0; large.raw.size() <= 2500; ++copy)
    for (auto it = window->raw.cbegin(); it != window->raw.cend(); ++it)
      large.raw.insert(it.key() + QString::number(copy), *it);
  const QString file = runs.cache.filePath(QStringLiteral("written.bin"));
  for (const KeptWindow& kept : {*window, KeptWindow(), large}) {
    for (int extra = 0; extra < 8; ++extra) {
      KeptWindow rekeyed = kept;
      rekeyed.key = window->key + QByteArray(extra, 'k');
      ASSERT_TRUE(KeptWindows::write(file, rekeyed));
      const std::optional<QByteArray> written = KeptWindows::readBytes(file);
      ASSERT_TRUE(written);
      EXPECT_EQ(*written, KeptWindows::encode(rekeyed)) << extra;
      const std::optional<KeptWindow> back = KeptWindows::decode(*written);
      ASSERT_TRUE(back) << extra;
      EXPECT_EQ(back->key, rekeyed.key);
      EXPECT_EQ(back->timed.size(), kept.timed.size());
      EXPECT_EQ(back->raw.size(), kept.raw.size());
    }
  }
}

// A start takes the window the last run kept only when a read would give
// that very window; otherwise it reads and forges, and shows what a store
// without the kept window shows.
TEST(KeptWindow, AStartTakesTheKeptWindowOnlyWhenNothingItWasMadeFromChanged) {
  struct Case {
    const char* change;
    bool taken;
    std::function<void(KeptWindowRuns&)> files;
    std::function<void(QuestStoreFixture&)> before;
  };
  const auto rewrite = [](const QString& path, const QByteArray& from, const QByteArray& to) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    ASSERT_TRUE(text.contains(from));
    CalendarFileText::writeFile(path, text.replace(from, to));
  };
  const QList<Case> cases{
      {"nothing", true, {}, {}},
      {"an event renamed in its file",
       false,
       [&](KeptWindowRuns& r) {
         rewrite(r.calendarFolder("agenda-travail") + QStringLiteral("/reunion.ics"), "SUMMARY:Réunion",
                 "SUMMARY:Réunion d'équipe");
       },
       {}},
      {"an event added",
       false,
       [](KeptWindowRuns& r) {
         CalendarFileText::writeFile(
             r.calendarFolder("agenda-perso") + QStringLiteral("/nouveau.ics"),
             CalendarFileText::calendarFile(
                 {"BEGIN:VEVENT", "UID:nouveau@kelvara.test", "DTSTAMP:20250301T000000Z", "SUMMARY:Nouveau",
                  "DTSTART:20250319T090000Z", "DTEND:20250319T100000Z", "END:VEVENT"}));
       },
       {}},
      {"a calendar renamed",
       false,
       [](KeptWindowRuns& r) {
         CalendarFileText::writeFile(r.calendarFolder("agenda-perso") + QStringLiteral("/displayname"),
                                     "Maison");
       },
       {}},
      {"the narrative mode",
       false,
       {},
       [](QuestStoreFixture& f) { f.preferences.set(QStringLiteral("rpg_mode"), QStringLiteral("comic")); }},
      {"a calendar hidden",
       false,
       {},
       [](QuestStoreFixture& f) {
         f.preferences.set(QStringLiteral("hiddenCalendarIDs"), QStringList{QStringLiteral("agenda-perso")});
       }},
      {"the user's addresses",
       false,
       {},
       [](QuestStoreFixture& f) {
         f.preferences.set(QString::fromLatin1(KingdomActorIdentityStore::kEmailAliasesKey),
                           QStringLiteral("autre@perso.fr"));
       }},
      {"the time zone",
       false,
       {},
       [](QuestStoreFixture& f) { f.clock.setTimeZone(QTimeZone("America/New_York")); }},
      {"a day later", false, {}, [](QuestStoreFixture& f) { f.clock.advance(std::chrono::hours(24)); }},
      {"a pipeline event in the window",
       false,
       {},
       [](QuestStoreFixture& f) {
         f.integrations.itemList = {pipelineEvent(QStringLiteral("g1"), QStringLiteral("Revue"),
                                                  "2025-03-18T13:00:00Z", "2025-03-18T14:00:00Z")};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    KeptWindowRuns runs;
    runs.keepOne();
    markKeptWindow(runs.keptFile());
    if (c.files) c.files(runs);
    auto started = runs.run(true, c.before);
    EXPECT_EQ(showsMark(*started->f.store), c.taken);
    if (c.taken) continue;
    auto reference = runs.run(false, c.before);
    expectSameWindow(*started->f.store, *reference->f.store);
  }
}

// A window is kept for the next start once the user settles on it: loads
// across windows write nothing meanwhile, and only the last window is
// written, kKeepAfter after it (a store that goes writes the one waiting).
TEST(KeptWindow, TheWindowSettledOnIsKeptOnceAfterTheLoadsAcrossWindows) {
  KeptWindowRuns runs;
  auto r = runs.run(true);
  QuestStore& store = *r->f.store;
  const KeptWindowTurns turns{runs, *r};
  EXPECT_FALSE(turns.kept()) << "nothing before the user settles";
  turns.settle();
  EXPECT_EQ(turns.kept(), store.currentInterval());
  const std::optional<DateInterval> today = store.currentInterval();

  // Three windows in a row: nothing is written until the last is settled on.
  for (const int days : {20, 40}) {
    turns.loadAround(days);
    r->f.scheduler.advance(QuestStore::kKeepAfter / 2);
  }
  const std::optional<DateInterval> last = turns.loadAround(60);
  EXPECT_EQ(turns.kept(), today);
  turns.settle();
  EXPECT_EQ(turns.kept(), last);

  // Away and back to the window the file holds: the one away is not
  // written, not even as the store goes.
  turns.loadAround(20);
  turns.loadAround(60);
  r->f.store.reset();
  EXPECT_EQ(turns.kept(), last);
}

// The write of the window settled on stops once the user turns to another
// (it would hold its bytes and its window beside the one read): back on
// it, the window is written again, and the file never holds a torn copy.
// A reload of the same window does not stop it.
TEST(KeptWindow, AWriteStoppedByALoadElsewhereIsDoneAgainOnceBack) {
  KeptWindowRuns runs;
  auto r = runs.run(true);
  const KeptWindowTurns turns{runs, *r};
  turns.settle();
  const std::optional<DateInterval> today = r->f.store->currentInterval();
  ASSERT_EQ(turns.kept(), today);
  const std::optional<DateInterval> away = turns.loadAround(40);
  // Its write begins, and a load elsewhere comes at once, then back.
  r->f.scheduler.advance(QuestStore::kKeepAfter);
  turns.loadAround(80);
  EXPECT_EQ(turns.loadAround(40), away);
  const std::optional<DateInterval> written = turns.kept();
  EXPECT_TRUE(written == today || written == away);
  turns.settle();
  EXPECT_EQ(turns.kept(), away);

  // A reload of the window being written lets its write end.
  const std::optional<DateInterval> later = turns.loadAround(120);
  r->f.scheduler.advance(QuestStore::kKeepAfter);
  EXPECT_EQ(turns.loadAround(120), later);
  QDeadlineTimer patience(10'000);
  while (turns.kept() != later && !patience.hasExpired()) QCoreApplication::processEvents();
  EXPECT_EQ(turns.kept(), later);
  r->f.store.reset();
  EXPECT_EQ(turns.kept(), later);
}

// A link put in the place of the kept window once led its write to whatever
// it named (as root, a link to /dev/zero replaced the device with the
// window): the link itself is replaced, what it names left alone.
TEST(KeptWindow, ALinkInPlaceOfTheKeptWindowIsReplacedNotWrittenThrough) {
  KeptWindowRuns runs;
  QTemporaryDir elsewhere;
  const QString victim = elsewhere.filePath("theirs");
  CalendarFileText::writeFile(victim, "theirs");
  ASSERT_TRUE(QFile::link(victim, runs.keptFile()));
  runs.keepOne();
  QFile in(victim);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_EQ(in.readAll(), "theirs");
  EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  EXPECT_FALSE(QFileInfo(runs.keptFile()).isSymLink());
  // The window kept in its place is the one the next start takes.
  markKeptWindow(runs.keptFile());
  EXPECT_TRUE(showsMark(*runs.run(true)->f.store));
}

// A quit once waited a second or two of a busy core for the kept window's
// write over a large calendar. A write told to stop leaves the file as it
// was; a store that goes neither writes a window over kKeptAtEndMost left
// waiting nor waits for one under way: the copy kept before stays whole,
// and no temporary is left.
TEST(KeptWindow, AStoreThatGoesDoesNotWaitForALargeWindowsWrite) {
  KeptWindowRuns runs;
  runs.keepOne();
  const std::optional<QByteArray> before = KeptWindows::readBytes(runs.keptFile());
  ASSERT_TRUE(before);
  std::optional<KeptWindow> other = KeptWindows::decode(*before);
  ASSERT_TRUE(other);
  other->key += "another";
  const std::atomic<bool> stop = true;
  EXPECT_FALSE(KeptWindows::write(runs.keptFile(), *other, &stop));
  EXPECT_EQ(KeptWindows::readBytes(runs.keptFile()), before);

  const QDate today(2025, 3, 17);
  for (qsizetype n = 0; n <= QuestStore::kKeptAtEndMost; ++n) {
    const QByteArray start =
        QDateTime(today.addDays(n % 200 - 100), QTime(8 + int(n % 10), 0), Qt::UTC)
            .toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"))
            .toLatin1();
    CalendarFileText::writeFile(
        runs.calendarFolder("agenda-perso") + QStringLiteral("/many-%1.ics").arg(n),
        CalendarFileText::calendarFile({"BEGIN:VEVENT", "UID:many-" + QByteArray::number(n) + "@kelvara.test",
                                        "DTSTAMP:20250301T000000Z", "DTSTART:" + start, "DURATION:PT30M",
                                        "SUMMARY:Tâche " + QByteArray::number(n), "END:VEVENT"}));
  }
  auto large = runs.run(true);
  ASSERT_GT(large->f.store->quests().size(), QuestStore::kKeptAtEndMost);
  large->f.store.reset();
  EXPECT_EQ(KeptWindows::readBytes(runs.keptFile()), before);
  EXPECT_EQ(QDir(runs.cache.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
            QStringList{QStringLiteral("quest-window-v1.bin")});
}

// In another language the quests are forged in it: a window kept in French
// is not shown in English.
TEST(KeptWindow, AStartInAnotherLanguageReadsItsWindow) {
  KeptWindowRuns runs;
  runs.keepOne();
  markKeptWindow(runs.keptFile());
  Loc::setAppLanguage(QStringLiteral("en"));
  auto started = runs.run(true);
  auto reference = runs.run(false);
  Loc::setAppLanguage(std::nullopt);
  EXPECT_FALSE(showsMark(*started->f.store));
  expectSameWindow(*started->f.store, *reference->f.store);
}

// Taken or not, the window a start shows is the one a read shows, its
// notifications and invitations handed on as after a read; and a kept
// window that is damaged is read past.
TEST(KeptWindow, AStartFromTheKeptWindowShowsWhatAReadShows) {
  KeptWindowRuns runs;
  runs.keepOne();
  auto started = runs.run(true);
  auto reference = runs.run(false);
  expectSameWindow(*started->f.store, *reference->f.store);
  ASSERT_FALSE(started->f.notifier.calls.isEmpty());
  ASSERT_FALSE(reference->f.notifier.calls.isEmpty());
  EXPECT_EQ(started->f.notifier.calls.last().quests.size(), reference->f.notifier.calls.last().quests.size());
  EXPECT_EQ(started->f.notifier.calls.last().coverage, reference->f.notifier.calls.last().coverage);

  QFile file(runs.keptFile());
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  file.resize(file.size() / 2);
  file.close();
  auto damaged = runs.run(true);
  expectSameWindow(*damaged->f.store, *reference->f.store);
}

// A window read again is taken for the one shown only while nothing it was
// made from changed: a file changed behind the store, or a quest moved on
// screen, is read again.
TEST(KeptWindow, AWindowReadAgainIsTheOneShownOnlyWhileNothingChanged) {
  KeptWindowRuns runs;
  auto r = runs.run(true);
  QuestStore& store = *r->f.store;
  const auto titles = [&store] { return QuestStoreFixture::titles(store.quests()); };
  ASSERT_TRUE(titles().contains(QStringLiteral("Réunion")));
  // Read again as it was: the invitation waiting for an answer is still
  // announced as waiting.
  ASSERT_FALSE(r->f.notifier.purgedKeys.isEmpty());
  const QSet<QString> waiting = r->f.notifier.purgedKeys.last();
  ASSERT_FALSE(waiting.isEmpty());
  QCoro::waitFor(store.reloadCurrentWindow());
  EXPECT_EQ(r->f.notifier.purgedKeys.last(), waiting);

  QFile file(runs.calendarFolder("agenda-travail") + QStringLiteral("/reunion.ics"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  file.close();
  CalendarFileText::writeFile(file.fileName(), QByteArray(text).replace("SUMMARY:Réunion", "SUMMARY:Revue"));
  QCoro::waitFor(store.reloadCurrentWindow());
  EXPECT_TRUE(titles().contains(QStringLiteral("Revue")));
  EXPECT_FALSE(titles().contains(QStringLiteral("Réunion")));

  const Quest moved = store.quests().first();
  store.optimisticMove(moved.id, moved.startDate, moved.startDate.addingSeconds(3600), moved.durationMin);
  ASSERT_NE(store.quests().first().startDate, moved.startDate);
  QCoro::waitFor(store.reloadCurrentWindow());
  EXPECT_EQ(store.quests().first().startDate, moved.startDate) << "the files' time, read again";
}
