/*
 * Runs VaultStore against real vault files in a fixture folder, with preferences, a write queue
 * and a tick store that every store opened in a test shares. A test opens one or more stores,
 * refreshes them, changes the files or completes a quest, then compares what the store publishes
 * with the file, the stored keys and the character's payload. Scans and writes end on other
 * threads, so the helpers wait for them and let the main thread take in the results. Time moves
 * only by hand, which makes waits between rescans countable.
 */
#include "services/vault/vault_store.h"

#include <gtest/gtest.h>

#include <QtTest/qtestsystem.h>
#include <QCoroTask>
#include <QMutex>
#include <QSemaphore>
#include <algorithm>
#include <atomic>

#include "data/testing/store_test_bed.h"
#include "platform/preferences/memory_preferences.h"
#include "services/vault/testing/vault_fixture.h"
#include "services/vault/vault_task_completion_resolver.h"
#include "services/vault/vault_write_queue.h"

namespace {

// Relative to the vault's root, written as a quest's sourceRel has it, so the tests compare the
// two directly.
const QString kLea = QStringLiteral("01 - Enfants/Léa/Tâches récurrentes.md");
const QString kCourses = QStringLiteral("02 - Maison/Listes/courses_de-la-semaine.md");
const QString kRewarded = QString::fromLatin1(VaultStore::kRewardedKey);
const QString kCreditProfile = QString::fromLatin1(VaultStore::kCreditProfileKey);

// Keeps the order of the records, so a comparison with a list also checks how the store sorted
// them.
QStringList titles(const auto& records) {
  QStringList out;
  for (const auto& record : records) out.append(record.title);
  return out;
}

// Failed-write lines go to the log; tests read them here.
QStringList& warnings() {
  // A Qt message handler is a plain function that can capture nothing, so the lines live outside
  // any test. They outlast a test too: each one that reads them clears them first.
  static QStringList lines;
  return lines;
}
// While installed it takes the place of the previous handler, so messages of any other type are
// dropped and not printed.
void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtWarningMsg) warnings().append(message);
}

// The order of the members matters: the tick store, the character's store and the scheduler are
// built on parts of `bed`, which must come before them. Stores opened by a test are its locals and
// end before these members do.
struct VaultStoreTest : ::testing::Test {
  VaultFixture vault;
  StoreTestBed bed;
  MemoryPreferences preferences;
  VaultWriteQueue writes;
  SideQuestTickStore ticks{bed.folders, bed.clock};
  TovikStore tovik{bed.folders, bed.cloud, bed.scheduler, bed.clock};
  // Apart from the bed's own scheduler, so that pendingCount() tells only of a store waiting to
  // rescan. Advancing it moves bed.clock as well.
  ManualScheduler rescans{bed.clock};
  // Atomic because the scanner counts on a worker while the test reads on the main thread.
  std::atomic<int> scans = 0;

  void SetUp() override {
    bed.clock.setNow(vault.clock.now());
    // Set before any store is made: a store finds its folder here at construction, which lets the
    // tests refresh without calling setHasFolder() first.
    preferences.set(QString::fromLatin1(VaultTasksService::kBookmarkKey), vault.root);
  }

  // Stores opened this way share preferences, write queue and character, and also the ticks unless
  // a test hands in its own tick store to play a new start.
  std::unique_ptr<VaultStore> open(VaultStore::Scanner scan = {}, SideQuestTickStore* tickStore = nullptr) {
    // The default argument is an empty std::function, which would throw when called; the real scan
    // takes its place.
    if (!scan)
      scan = [](const QString& root, const QDateTime& now, const QTimeZone& zone) {
        return VaultTasksService::scan(root, now, zone);
      };
    // Holds its own copy of `scan`, since the store calls it long after open() has returned. It
    // counts before scanning, so a scan still held up is already counted.
    VaultStore::Scanner counted = [this, scan](const QString& root, const QDateTime& now,
                                               const QTimeZone& zone) {
      ++scans;
      return scan(root, now, zone);
    };
    // The writer is not named here and keeps its default, the real write into the vault file.
    return std::make_unique<VaultStore>(VaultStore::Services{preferences, bed.clock, rescans, writes,
                                                             tickStore ? *tickStore : ticks, counted});
  }
  // Runs the event loop until the refresh has ended. Not for a scanner that reports pending files:
  // the store would then wait on `rescans`, whose time only a test advances, and this would not
  // return.
  static void refresh(VaultStore& store) { QCoro::waitFor(store.refresh()); }
  // Waits for the vault writes and takes in their outcomes.
  void settle() {
    // In this order: once the queue is idle the outcomes are posted to the main thread, and only
    // then does sending the posted events deliver them all.
    writes.waitForIdle();
    QCoreApplication::sendPostedEvents();
  }
  VaultSideQuest quest(const VaultStore& store, const QString& title) const {
    // Gives a copy of the first quest with that title, which stays usable after the store's list
    // has changed. A missing title marks the test as failed but does not stop it; the caller goes
    // on with an empty quest.
    for (const VaultSideQuest& q : store.sideQuests()) {
      if (q.title == title) return q;
    }
    ADD_FAILURE() << "no quest " << qPrintable(title);
    return {};
  }
  // Ticks the quest and waits until its write ended.
  qint64 complete(VaultStore& store, const VaultSideQuest& q) {
    return QCoro::waitFor(store.complete(q, tovik));
  }
  QSet<QString> rewardedKeys() const {
    // Read from the preferences and not from a store, so it shows what a later start would find.
    // No stored value counts as no keys.
    const QStringList keys = preferences.stringListValue(kRewarded).value_or(QStringList());
    return QSet<QString>(keys.begin(), keys.end());
  }
};

TEST_F(VaultStoreTest, WithoutAFolderARefreshEmptiesAllButTheProfiles) {
  auto store = open();
  // Takes the baseline. An event present at the first scan is not announced, so the line appended
  // next needs this scan before it to reach the feed.
  refresh(*store);
  vault.append(QStringLiteral("gami-lea.md"), "- 2025-03-14T06:00:00Z | lea | x | Tâche: Biberon\n");
  refresh(*store);
  ASSERT_EQ(store->activityEvents().size(), 1);
  ASSERT_FALSE(store->sideQuests().isEmpty());
  ASSERT_FALSE(store->taskLists().isEmpty());

  store->setHasFolder(false);
  refresh(*store);
  EXPECT_TRUE(store->sideQuests().isEmpty());
  EXPECT_TRUE(store->taskLists().isEmpty());
  EXPECT_TRUE(store->activityEvents().isEmpty());
  EXPECT_EQ(store->profiles().size(), 3);
  // Two scans for three refreshes: without a folder the last one empties the lists without
  // scanning.
  EXPECT_EQ(scans, 2);
}

TEST_F(VaultStoreTest, ARefreshDuringARefreshDoesNothing) {
  // The first scan waits until the second refresh was asked for: a scan that
  // ended first would let the second one start its own.
  auto asked = std::make_shared<QSemaphore>();
  auto store = open([asked](const QString& root, const QDateTime& now, const QTimeZone& zone) {
    // Gives the permit back when the scan ends. The count goes from 0 to 1 with the test's
    // release, to 0 as the first scan takes it, and back to 1, so the scan of the last refresh
    // does not block.
    QSemaphoreReleaser again(asked.get());
    asked->acquire();
    return VaultTasksService::scan(root, now, zone);
  });
  QCoro::Task<> first = store->refresh();
  // The first task has already run up to its wait for the scan, so the store is marked as
  // refreshing and this one ends at once, before any event loop turns.
  QCoro::Task<> second = store->refresh();
  EXPECT_TRUE(second.isReady());
  asked->release();
  QCoro::waitFor(std::move(first));
  EXPECT_EQ(scans, 1);
  EXPECT_EQ(titles(store->taskLists()), QStringList({"Atelier du samedi", "Courses De La Semaine"}));
  refresh(*store);
  EXPECT_EQ(scans, 2);
}

TEST_F(VaultStoreTest, ActivityIsAnnouncedFromTheSecondScanNewestFirst) {
  auto store = open();
  refresh(*store);
  EXPECT_TRUE(store->activityEvents().isEmpty());  // the fixture's three events are the baseline

  vault.append(QStringLiteral("gami-papa.md"), "- 2025-03-14T06:30:00Z | papa | x | Tâche: Bain de Tom\n");
  refresh(*store);
  ASSERT_EQ(titles(store->activityEvents()), QStringList({"Bain de Tom"}));
  EXPECT_EQ(store->activityEvents().first().message,
            QStringLiteral("Bain de Tom terminé. Le foyer respire mieux."));
  EXPECT_EQ(store->activityEvents().first().profileID, QStringLiteral("papa"));

  QByteArray more;
  // Writes T1 at 06:01 up to T15 at 06:15; the minute is padded to two digits to form a valid
  // time, the title is not.
  for (int i = 1; i <= 15; ++i)
    more += QStringLiteral("- 2025-03-14T06:%1:00Z | lea | x | Tâche: T%2\n")
                .arg(i, 2, 10, QChar(u'0'))
                .arg(i)
                .toUtf8();
  vault.append(QStringLiteral("gami-lea.md"), more);
  refresh(*store);
  QStringList newest;
  // Twelve titles, T15 down to T4, which is kActivityLimit. "Bain de Tom" falls out although its
  // 06:30 is later than T15's 06:15: newly found events go ahead of those already in the feed, and
  // the end is cut off.
  for (int i = 15; i >= 4; --i) newest.append(QStringLiteral("T%1").arg(i));
  EXPECT_EQ(titles(store->activityEvents()), newest);
  refresh(*store);
  EXPECT_EQ(titles(store->activityEvents()), newest);
}

TEST_F(VaultStoreTest, ALineThatLeavesAListIsAnnounced) {
  auto store = open();
  refresh(*store);
  // Deletes the line instead of ticking it. The text must match the fixture's line exactly, or the
  // file stays as it was and nothing is announced.
  vault.write(kCourses, vault.read(kCourses).replace("- [ ] Lait\n", ""));
  refresh(*store);
  ASSERT_EQ(store->activityEvents().size(), 1);
  // Refers into the store's own list, so it must not be read after the next refresh, which may
  // replace that list.
  const VaultActivityEvent& gone = store->activityEvents().first();
  EXPECT_EQ(gone.id, QStringLiteral("list|763628400.0|courses_de-la-semaine.md|Lait|"));
  EXPECT_EQ(gone.kind, VaultActivityKind::listItemRemoved);
  EXPECT_EQ(gone.profileID, std::nullopt);
  EXPECT_EQ(gone.title, QStringLiteral("Lait"));
  EXPECT_EQ(gone.message, QStringLiteral("Lait a quitté Courses De La Semaine. Le panier se remplit."));
  EXPECT_EQ(gone.createdAt, bed.clock.now());
  // Gone for good: announced once.
  refresh(*store);
  EXPECT_EQ(store->activityEvents().size(), 1);
}

TEST_F(VaultStoreTest, EachTaskPaysOnceAcrossStores) {
  auto kitchen = open();
  auto kingdom = open();
  // Both stores scan before anything is completed, so each still lists the tasks the other one is
  // about to tick.
  refresh(*kitchen);
  refresh(*kingdom);
  const VaultSideQuest bain = quest(*kitchen, QStringLiteral("Bain"));
  const VaultSideQuest chores = quest(*kingdom, QStringLiteral("Vider le lave-vaisselle"));
  const qint64 xp = tovik.payload()->totalXp;
  const qint64 gold = tovik.payload()->gold;

  EXPECT_EQ(complete(*kitchen, bain), 15);
  EXPECT_EQ(complete(*kingdom, chores), 20);
  EXPECT_EQ(rewardedKeys(), QSet<QString>({bain.id, chores.id}));
  // 15 for the bath and 20 for the dishwasher, each added once.
  EXPECT_EQ(tovik.payload()->totalXp, xp + 35);
  EXPECT_EQ(tovik.payload()->gold, gold + 18);

  // The kitchen store has not scanned since the other store credited this task. It answers 0 only
  // because complete() looks at the keys stored now and not just at those it read itself.
  EXPECT_EQ(complete(*kitchen, chores), 0);
  EXPECT_EQ(complete(*kingdom, bain), 0);
  EXPECT_EQ(complete(*kitchen, bain), 0);
  EXPECT_EQ(tovik.payload()->totalXp, xp + 35);
  EXPECT_EQ(rewardedKeys(), QSet<QString>({bain.id, chores.id}));
  // A completion that pays nothing for a credited task still takes it out of the list, without a
  // scan.
  EXPECT_FALSE(titles(kingdom->sideQuests()).contains(QStringLiteral("Bain")));
  settle();
  EXPECT_TRUE(vault.read(kLea).contains("- [x] Bain"));
  EXPECT_TRUE(kitchen->writeProblem().isEmpty());

  // A store made later knows both; a store's next scan leaves them out.
  auto later = open();
  EXPECT_EQ(complete(*later, bain), 0);
  refresh(*kitchen);
  EXPECT_FALSE(titles(kitchen->sideQuests()).contains(QStringLiteral("Vider le lave-vaisselle")));
}

TEST_F(VaultStoreTest, AScreenClosedBeforeTheWriteEndsStillTicksTheTask) {
  auto store = open();
  refresh(*store);
  const qint64 xp = tovik.payload()->totalXp;
  // Runs until it waits for the file write, then hands control back, so the store is destroyed in
  // the middle of a completion. The queue, the ticks and the character belong to the fixture and
  // outlive it.
  QCoro::Task<qint64> ticking = store->complete(quest(*store, QStringLiteral("Bain")), tovik);
  store.reset();
  settle();
  EXPECT_EQ(QCoro::waitFor(std::move(ticking)), 15);
  EXPECT_TRUE(vault.read(kLea).contains("- [x] Bain"));
  EXPECT_EQ(tovik.payload()->totalXp, xp + 15);
}

// Only a line ticked in its file pays: a file removed between the list and
// the tick, a line changed meanwhile, a file the user made read-only (root
// would write over its mode) or a repetition that cannot be moved pays
// nothing, says why, and what is still open shows again.
TEST_F(VaultStoreTest, AFailedWritePaysNothingAndSaysWhy) {
  // The handler holds for the whole process and is put back at the end. The checks in between are
  // EXPECTs, since an ASSERT would return early and leave it installed.
  const auto previous = qInstallMessageHandler(keepWarning);
  const QFile::Permissions leaMode = QFile::permissions(vault.path(kLea));
  const QByteArray lea = vault.read(kLea);
  const struct {
    const char* title;
    // Runs between the listing and the tick, so the store completes a quest whose file has changed
    // since it was read.
    std::function<void(const VaultFixture&)> before;
    const char* problem;
    const char* logged;
    bool listedAgain;
  } cases[] = {
      {"Bain", [](const VaultFixture& v) { QFile::remove(v.path(kLea)); },
       "Tâche introuvable dans le coffre\u00A0: Bain",
       "Kelvara: coche non écrite dans le coffre (Bain) — notFound", false},
      {"Bain",
       [](const VaultFixture& v) {
         QFile::setPermissions(v.path(kLea), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
       },
       "Coffre illisible ou non modifiable\u00A0: Bain",
       "Kelvara: coche non écrite dans le coffre (Bain) — ioError", true},
      {"Bain",
       [](const VaultFixture& v) { v.write(kLea, v.read(kLea).replace("- [ ] Bain", "- [ ] Bains")); },
       "Tâche introuvable dans le coffre\u00A0: Bain",
       "Kelvara: coche non écrite dans le coffre (Bain) — notFound", false},
      {"Préparer les cartables", [](const VaultFixture&) {},
       "Récurrence non prise en charge, tâche laissée ouverte\u00A0: Préparer les cartables",
       "Kelvara: coche non écrite dans le coffre (Préparer les cartables) — unsupportedRecurrence", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.logged);
    warnings().clear();
    auto store = open();
    refresh(*store);
    const VaultSideQuest q = quest(*store, QString::fromUtf8(c.title));
    c.before(vault);
    // A copy, not a reference: the comparison after the failed tick then covers the whole payload,
    // receipts included, and not only XP and gold.
    const TovikSyncPayload before = *tovik.payload();
    EXPECT_EQ(complete(*store, q), 0);
    settle();
    EXPECT_EQ(*tovik.payload(), before);
    EXPECT_EQ(store->writeProblem(), QString::fromUtf8(c.problem));
    EXPECT_EQ(warnings(), QStringList({QString::fromUtf8(c.logged)}));
    EXPECT_FALSE(rewardedKeys().contains(q.id));
    // The tick recorded before the write is gone too; left in place, the next start would have to
    // settle it.
    EXPECT_TRUE(ticks.ticks().isEmpty());
    // Read by a store of its own: this one's scan after the failure may still run.
    auto later = open();
    refresh(*later);
    const auto& listed = later->sideQuests();
    EXPECT_EQ(std::any_of(
                  listed.begin(), listed.end(),
                  [&](const VaultSideQuest& l) { return l.title == q.title && l.sourceRel == q.sourceRel; }),
              c.listedAgain);

    // Nothing written in the user's place.
    if (QFile::exists(vault.path(kLea)) && !QFile::permissions(vault.path(kLea)).testFlag(QFile::WriteOwner))
      EXPECT_EQ(vault.read(kLea), lea);

    // A later tick that is written clears it.
    EXPECT_GT(complete(*store, quest(*store, QStringLiteral("Sortir les poubelles"))), 0);
    settle();
    EXPECT_TRUE(store->writeProblem().isEmpty());
    // The mode comes first, as a read-only file could not be rewritten. In the case that removed
    // the file this has no effect, and the write below creates it again.
    QFile::setPermissions(vault.path(kLea), leaMode);
    // A fresh temporary fixture supplies the original text.
    vault.write(kLea, VaultFixture().read(kLea));
    vault.write(QStringLiteral("02 - Maison/Tâches récurrentes.md"),
                VaultFixture().read(QStringLiteral("02 - Maison/Tâches récurrentes.md")));
    // Without this the key of "Sortir les poubelles", paid at the end of each case, would hide
    // that quest from the next case's store.
    preferences.remove(kRewarded);
  }
  qInstallMessageHandler(previous);
}

// A stop between a tick's record and its pay: at the next start, a key
// without its tick shows the task again, a tick without its receipt is paid
// once (and its key stored), and a vault that cannot be read keeps the tick.
TEST_F(VaultStoreTest, TheNextStartSettlesWhatAStopLeft) {
  enum class Stop {
    beforeTheWrite,
    beforeTheWriteKeyStored,
    afterTheWrite,
    afterThePay,
    fileRemoved,
    noVault
  };
  // `paid` is the XP the next start adds, `listed` whether the task shows after it, and `kept`
  // whether the tick is still waiting to be settled.
  const struct {
    const char* name;
    Stop stop;
    qint64 paid;
    bool listed;
    bool kept;
  } cases[] = {
      {"before the write", Stop::beforeTheWrite, 0, true, false},
      {"before the write, key stored first (an earlier version)", Stop::beforeTheWriteKeyStored, 0, true,
       false},
      {"after the write", Stop::afterTheWrite, 15, false, false},
      {"after the pay", Stop::afterThePay, 0, false, false},
      {"file removed meanwhile", Stop::fileRemoved, 0, false, false},
      {"vault not there", Stop::noVault, 0, false, true},
  };
  int second = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The character is shared by all cases and keeps their receipts. The time is the one argument
    // of SideQuestTick::make() that the loop varies, and it must give each case a receipt of its
    // own: one already paid would make a later case pay nothing.
    bed.clock.setNow(vault.clock.now().addSecs(++second));
    vault.write(kLea, VaultFixture().read(kLea));
    preferences.set(QString::fromLatin1(VaultTasksService::kBookmarkKey), vault.root);
    preferences.remove(kRewarded);
    VaultSideQuest bain;
    {
      auto store = open();
      refresh(*store);
      bain = quest(*store, QStringLiteral("Bain"));
    }
    ASSERT_EQ(bain.sourceRel, kLea);
    // Recorded by hand instead of through complete(), which would run on to the end and could not
    // be halted between two steps.
    SideQuestTick tick = SideQuestTick::make(SideQuestTick::Source::vault, bain.id, bain.title, bain.xp,
                                             bain.gold, bed.clock.now());
    // make() takes neither the file nor the due date; they are filled in here so that settling can
    // look for the line in the vault.
    tick.sourceRel = bain.sourceRel;
    tick.due = bain.due;
    // The tick store used here is gone after this statement, as after a stop: the next one can
    // know the tick only from what was put in the folders.
    SideQuestTickStore(bed.folders, bed.clock).record(tick);
    switch (c.stop) {
      case Stop::beforeTheWrite:
        break;
      case Stop::beforeTheWriteKeyStored:
        // A key whose line is still open. If settling left it stored, the task would stay hidden
        // without ever having paid.
        preferences.set(kRewarded, QStringList{bain.id});
        break;
      case Stop::afterThePay:
        // Goes on into the file write, so this case ends with the line ticked and the receipt
        // applied, but the key not stored yet.
        ASSERT_TRUE(tovik.applySideQuestReward(tick.receiptID, tick.xp, tick.gold));
        [[fallthrough]];
      case Stop::afterTheWrite:
        ASSERT_EQ(VaultTasksService::complete(vault.root, bain, std::nullopt, bed.clock),
                  VaultTasksService::WriteOutcome::written);
        break;
      case Stop::fileRemoved:
        QFile::remove(vault.path(kLea));
        break;
      case Stop::noVault:
        preferences.set(QString::fromLatin1(VaultTasksService::kBookmarkKey), vault.root + "/absent");
        break;
    }
    // Taken after the stop was staged, so the 15 XP that the "after the pay" case applied itself
    // are not counted as paid by the next start.
    const qint64 xp = tovik.payload()->totalXp;

    const auto start = [&] {
      // Declared before the store that refers to it, so it is destroyed after it.
      SideQuestTickStore next(bed.folders, bed.clock);
      auto store = open({}, &next);
      // Settles before the first scan, so the list checked below already reflects which keys were
      // stored or taken out.
      QCoro::waitFor(store->settleLeftOverTicks(tovik));
      refresh(*store);
      const bool listed =
          std::any_of(store->sideQuests().begin(), store->sideQuests().end(),
                      [&](const VaultSideQuest& q) { return q.sourceRel == kLea && q.id == bain.id; });
      EXPECT_EQ(listed, c.listed);
      return !next.ticks().isEmpty();
    };
    EXPECT_EQ(start(), c.kept);
    EXPECT_EQ(tovik.payload()->totalXp, xp + c.paid);
    EXPECT_EQ(tovik.payload()->sideQuestRewardReceiptIDs.contains(tick.receiptID),
              c.stop == Stop::afterTheWrite || c.stop == Stop::afterThePay);
    EXPECT_EQ(rewardedKeys().contains(bain.id), c.stop == Stop::afterTheWrite || c.stop == Stop::afterThePay);
    // The start after changes nothing more.
    EXPECT_EQ(start(), c.kept);
    // Compared with the same total as after the first start, so a tick paid a second time would
    // show as 15 XP too many.
    EXPECT_EQ(tovik.payload()->totalXp, xp + c.paid);
    // The case without a vault keeps its tick through both starts; it is taken out here so that it
    // cannot reach another case.
    SideQuestTickStore(bed.folders, bed.clock).settle(tick.receiptID);
  }
}

// The companion app rewrites the task's file at every try of the tick.
TEST_F(VaultStoreTest, AFileThatKeepsChangingPaysNothingAndTheTaskComesBack) {
  const auto previous = qInstallMessageHandler(keepWarning);
  warnings().clear();
  // Read on the write queue's thread and changed by the test, hence atomic; shared, since the
  // writer keeps its own copy of the pointer.
  auto busy = std::make_shared<std::atomic<bool>>(true);
  const VaultFixture* files = &vault;
  // Built here and not with open(), which has no way to replace the writer.
  VaultStore store(VaultStore::Services{
      preferences, bed.clock, rescans, writes, ticks,
      [](const QString& root, const QDateTime& now, const QTimeZone& zone) {
        return VaultTasksService::scan(root, now, zone);
      },
      [busy, files](const QString& root, const VaultSideQuest& quest, const std::optional<QString>& creditTo,
                    const Clock& clock) {
        // The last argument is called with the file's path during each try. Appending a line break
        // at that moment makes the file differ from what was just read, so that try is given up,
        // and so is the next, while `busy` holds.
        return VaultTasksService::complete(root, quest, creditTo, clock, [busy, files](const QString& path) {
          if (*busy && path.endsWith(kLea)) files->append(kLea, "\n");
        });
      }});
  refresh(store);
  const VaultSideQuest bain = quest(store, QStringLiteral("Bain"));
  const qint64 xp = tovik.payload()->totalXp;

  EXPECT_EQ(complete(store, bain), 0);
  EXPECT_EQ(tovik.payload()->totalXp, xp);
  EXPECT_FALSE(rewardedKeys().contains(bain.id));
  EXPECT_EQ(
      store.writeProblem(),
      QStringLiteral("Le fichier du coffre change sans cesse\u00A0: tâche non cochée, rien n'a été gagné\u00A0: Bain"));
  EXPECT_EQ(warnings(), QStringList({"Kelvara: coche non écrite dans le coffre (Bain) — changedMeanwhile"}));
  // A failed write makes the store scan again on a worker, so the task returns a little later and
  // has to be waited for.
  EXPECT_TRUE(QTest::qWaitFor([&] { return titles(store.sideQuests()).contains(QStringLiteral("Bain")); }));

  // Once the file is quiet, the same tick is written and pays.
  *busy = false;
  // Pays in full: the failed try left neither a key nor a tick that would count the task as
  // credited.
  EXPECT_EQ(complete(store, quest(store, QStringLiteral("Bain"))), 15);
  EXPECT_EQ(tovik.payload()->totalXp, xp + 15);
  EXPECT_TRUE(vault.read(kLea).contains("- [x] Bain"));
  EXPECT_TRUE(store.writeProblem().isEmpty());
  qInstallMessageHandler(previous);
}

TEST_F(VaultStoreTest, AFileTooLargeToReadIsReportedOnce) {
  const auto previous = qInstallMessageHandler(keepWarning);
  warnings().clear();
  const QByteArray lea = vault.read(kLea);
  // The limit's worth of line breaks on top of the existing text puts the file over the limit
  // whatever its length. Blank lines change no task, so only the size can keep the file out.
  vault.append(kLea, QByteArray(VaultTasksService::kLargestFile, '\n'));
  auto store = open();
  refresh(*store);
  // The second scan meets the same file: the problem stays published, but the log below holds a
  // single line.
  refresh(*store);
  EXPECT_EQ(
      store->readProblem(),
      QStringLiteral("Fichier du coffre trop volumineux, ignoré\u00A0: 01 - Enfants/Léa/Tâches récurrentes.md"));
  EXPECT_EQ(warnings(), QStringList({"Kelvara: fichier du coffre ignoré, plus de 8388608 octets — 01 - "
                                     "Enfants/Léa/Tâches récurrentes.md"}));
  // Counts in the store's current list at each call, so it serves both before and after the file
  // is restored.
  const auto fromLea = [&] {
    return std::count_if(store->sideQuests().begin(), store->sideQuests().end(),
                         [](const VaultSideQuest& q) { return q.sourceRel == kLea; });
  };
  EXPECT_EQ(fromLea(), 0);

  vault.write(kLea, lea);
  refresh(*store);
  EXPECT_TRUE(store->readProblem().isEmpty());
  EXPECT_GT(fromLea(), 0);
  qInstallMessageHandler(previous);
}

TEST_F(VaultStoreTest, TheCreditedProfileIsRemembered) {
  auto store = open();
  EXPECT_EQ(store->creditProfileId(), std::nullopt);
  refresh(*store);
  store->setCreditProfileId(QStringLiteral("lea"));
  EXPECT_EQ(preferences.stringValue(kCreditProfile), QStringLiteral("lea"));
  // The id is looked up among the profiles a scan has found, which is why the refresh above comes
  // first.
  EXPECT_EQ(VaultTaskCompletionResolver::activeProfile(*store), store->profiles().at(1));
  EXPECT_EQ(open()->creditProfileId(), QStringLiteral("lea"));

  // Completions are queued for the companion app in that profile's name.
  complete(*store, quest(*store, QStringLiteral("Bain")));
  settle();
  EXPECT_TRUE(vault.read(QStringLiteral("kelvara-completions.md")).contains(" | lea | - | "));

  // An id that no profile has is accepted, and yields no active profile instead of some other one.
  store->setCreditProfileId(QStringLiteral("inconnu"));
  EXPECT_EQ(VaultTaskCompletionResolver::activeProfile(*store), std::nullopt);
  store->setCreditProfileId(std::nullopt);
  // Choosing nobody removes the entry; it does not store an empty text.
  EXPECT_FALSE(preferences.value(kCreditProfile).has_value());
  EXPECT_EQ(VaultTaskCompletionResolver::activeProfile(*store), std::nullopt);
  EXPECT_EQ(open()->creditProfileId(), std::nullopt);
}

TEST_F(VaultStoreTest, DisconnectForgetsTheFolderButNotTheFamily) {
  auto store = open();
  refresh(*store);
  store->setCreditProfileId(QStringLiteral("tom"));
  store->disconnect();
  EXPECT_FALSE(store->hasFolder());
  EXPECT_FALSE(preferences.value(QString::fromLatin1(VaultTasksService::kBookmarkKey)).has_value());
  EXPECT_TRUE(store->sideQuests().isEmpty());
  EXPECT_TRUE(store->taskLists().isEmpty());
  EXPECT_EQ(store->profiles().size(), 3);
  EXPECT_EQ(store->creditProfileId(), QStringLiteral("tom"));
  // Still resolves without a folder, because both the profiles and the credited id are kept.
  EXPECT_EQ(VaultTaskCompletionResolver::activeProfile(*store)->name, QStringLiteral("Tom"));
  refresh(*store);
  EXPECT_EQ(scans, 1);

  // Chosen again: the first scan is a new baseline.
  ASSERT_TRUE(store->service().setFolder(vault.root));
  store->setHasFolder(true);
  // Written before the first scan of the newly chosen folder, so it belongs to the baseline. Had
  // disconnect() kept the old baseline, this line would count as new and be announced.
  vault.append(QStringLiteral("gami-lea.md"), "- 2025-03-14T06:00:00Z | lea | x | Tâche: Biberon\n");
  refresh(*store);
  EXPECT_TRUE(store->activityEvents().isEmpty());
  EXPECT_FALSE(store->sideQuests().isEmpty());
}

// An empty list says "no task" only once the whole folder was read.
TEST_F(VaultStoreTest, ItsTasksAreReadOnceAScanFoundTheWholeFolder) {
  auto store = open();
  EXPECT_EQ(store->readState(), SourceReadState::loading);
  refresh(*store);
  EXPECT_EQ(store->readState(), SourceReadState::read);

  // The folder gone (a disk not mounted): the scan finds nothing, which says nothing.
  preferences.set(QString::fromLatin1(VaultTasksService::kBookmarkKey),
                  vault.root + QStringLiteral("/absent"));
  auto gone = open();
  refresh(*gone);
  EXPECT_TRUE(gone->sideQuests().isEmpty());
  EXPECT_EQ(gone->readState(), SourceReadState::unreadable);
  // Without a folder the state reads as `read` whatever the last scan found. Choosing one again
  // then starts from `loading`, not from the earlier `unreadable`.
  gone->setHasFolder(false);
  EXPECT_EQ(gone->readState(), SourceReadState::read) << "no folder: no task at all";
  gone->setHasFolder(true);
  EXPECT_EQ(gone->readState(), SourceReadState::loading) << "a folder chosen anew is not read yet";

  // Files still arriving: only part of the vault is known, and still so
  // after the last rescan.
  auto arriving = open([](const QString&, const QDateTime&, const QTimeZone&) {
    VaultTasksService::ScanResult result;
    result.quests = {VaultSideQuest{QStringLiteral("a"), QStringLiteral("A")}};
    // Each scan reports one file missing, so the refresh can end only by running out of rescans.
    result.pending = 1;
    result.readable = true;
    return result;
  });
  QCoro::Task<> refreshing = arriving->refresh();
  while (!refreshing.isReady()) {
    // Stops at whichever comes first: the refresh has ended, or the store waits for its next
    // rescan. Advancing before it waits would move the clock with nothing scheduled and wake
    // nobody.
    ASSERT_TRUE(QTest::qWaitFor([&] { return refreshing.isReady() || rescans.pendingCount() > 0; }));
    if (refreshing.isReady()) break;
    EXPECT_EQ(arriving->readState(), SourceReadState::loading);
    rescans.advance(std::chrono::milliseconds(2500));
  }
  // The folder could be read each time; the missing file alone leaves the state `unreadable`, so
  // the task list is not taken for the whole vault.
  EXPECT_EQ(arriving->readState(), SourceReadState::unreadable);
}

TEST_F(VaultStoreTest, ScansAgainWhileFilesAreStillArriving) {
  using Result = VaultTasksService::ScanResult;
  const VaultSideQuest a{QStringLiteral("a"), QStringLiteral("A")};
  const VaultSideQuest b{QStringLiteral("b"), QStringLiteral("B")};
  const VaultProfile lea{QStringLiteral("lea"), QStringLiteral("Léa"), QStringLiteral("enfant")};
  const VaultTaskList list{QStringLiteral("L/x.md"), QStringLiteral("X")};
  const auto run = [&](QList<Result> results) {
    scans = 0;
    auto shared = std::make_shared<QList<Result>>(std::move(results));
    auto mutex = std::make_shared<QMutex>();
    auto store = open([shared, mutex](const QString&, const QDateTime&, const QTimeZone&) {
      QMutexLocker lock(mutex.get());
      // Hands out the results in turn and repeats the last one for as long as the store asks. A
      // single result thus serves all the scans of a run.
      return shared->size() > 1 ? shared->takeFirst() : shared->first();
    });
    QCoro::Task<> refreshing = store->refresh();
    std::vector<std::pair<QStringList, QStringList>> seen;  // quests and lists after each scan
    // Ten is above the six scans a refresh can make, so a store that never stopped rescanning
    // fails the check below instead of looping forever.
    for (int scan = 1; scan <= 10; ++scan) {
      // The scan runs and is taken in; then the store waits, or it is done.
      EXPECT_TRUE(QTest::qWaitFor([&] { return refreshing.isReady() || rescans.pendingCount() > 0; }));
      seen.push_back({titles(store->sideQuests()), titles(store->taskLists())});
      if (refreshing.isReady()) break;
      rescans.advance(std::chrono::milliseconds(2500));
    }
    EXPECT_TRUE(refreshing.isReady());
    // The store is handed out as well, so that what it published last can be checked after the
    // run.
    return std::make_pair(std::move(store), seen);
  };

  const QDateTime start = bed.clock.now();
  auto [stuck, _] = run({Result{{a}, 1, {}, {}, {}, {}}});
  // The first scan and kRescans = 5 more. There are only five waits of 2500 ms, 12.5 s in all:
  // after the sixth scan the store gives up without waiting.
  EXPECT_EQ(scans, 6);
  EXPECT_EQ(bed.clock.now(), start.addMSecs(5 * 2500));

  // An empty scan while files arrive keeps what was shown; the first scan
  // that is complete ends the loop.
  auto [store, seen] = run({Result{{a}, 1, {lea}, {list}, {}, {}}, Result{{}, 2, {}, {}, {}, {}},
                            Result{{b}, 0, {}, {}, {}, {}}, Result{{a}, 1, {}, {}, {}, {}}});
  // The third result has no pending file and ends the loop, so the fourth, which would bring "A"
  // back, is never asked for.
  EXPECT_EQ(scans, 3);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1].first, QStringList({"A"}));
  EXPECT_EQ(seen[1].second, QStringList({"X"}));
  EXPECT_EQ(titles(store->sideQuests()), QStringList({"B"}));
  // An empty result from a complete scan does clear the lists, unlike the empty second scan, which
  // still had two files to come.
  EXPECT_TRUE(store->taskLists().isEmpty());
  // Found by the first scan only. Later scans without any profile, even the complete one, leave
  // the known family in place.
  EXPECT_EQ(store->profiles(), QList<VaultProfile>({lea}));
}

}  // namespace
