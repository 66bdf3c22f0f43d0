#include "services/connections/todoist_store.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/testing/store_test_bed.h"
#include "services/connections/testing/connection_test_bed.h"
#include "services/connections/testing/fake_connection_backends.h"
#include "services/connections/todoist_connection_failure_policy.h"

namespace {

// Spelled out literally, so a store that reads or writes another key fails the tests that seed
// this one or look for it.
const char* const kFlagKey = "todoist.backend.oauth.connected";

// Equal arguments give equal tasks, so a test can hand a fresh task("t1") to the store instead of
// fetching the one it holds.
TodoistTask task(const char* id, const char* title = "Arroser les plantes") {
  TodoistTask t;
  t.id = QString::fromUtf8(id);
  t.title = QString::fromUtf8(title);
  t.status = QStringLiteral("open");
  return t;
}

// Fills projects, sections and labels as well as tasks, so a test can tell a store that drops its
// tasks from one that drops everything. The sync time is a fixed UTC instant, which lets
// lastSyncAt() be compared exactly.
TodoistCache cacheWith(QList<TodoistTask> tasks) {
  TodoistCache cache;
  cache.connection.id = QStringLiteral("td-1");
  cache.tasks = std::move(tasks);
  cache.projects = {{QStringLiteral("p1"), QStringLiteral("Maison")}};
  cache.sections = {{QStringLiteral("s1"), QStringLiteral("Jardin"), QStringLiteral("p1")}};
  cache.labels = {{QStringLiteral("l1"), QStringLiteral("dehors")}};
  cache.syncedAt = QDateTime(QDate(2025, 3, 4), QTime(8, 59), QTimeZone::utc());
  return cache;
}

// The store is declared last and so destroyed first, before the backend and the bed it was built
// from. No flag is seeded here: each test starts unlinked.
struct TodoistStoreTest : ::testing::Test {
  ConnectionTestBed bed;
  FakeTodoistBackend backend;
  std::unique_ptr<TodoistStore> store;

  TodoistStoreTest() {
    backend.cache = cacheWith({task("t1")});
    make();
  }
  // Plays a relaunch when called again: the new store starts from the same preferences and
  // backend, and what the old one held in memory is gone. The new store is built before the old
  // one is destroyed.
  TodoistStore& make() {
    store = std::make_unique<TodoistStore>(backend, bed.services());
    return *store;
  }
  void refresh(bool force) { run(store->refresh(force)); }
  std::optional<bool> flag() const { return bed.preferences.boolValue(QString::fromLatin1(kFlagKey)); }
  // Looks for the key, not its value: a stored false would still count as kept, while an unlink
  // has to remove the entry.
  bool flagKept() const { return bed.preferences.keys().contains(QString::fromLatin1(kFlagKey)); }
};

TEST_F(TodoistStoreTest, AnUnforcedReadWaitsTwoMinutesAfterTheLastGoodOne) {
  refresh(false);
  // The backend logs the force argument of each read that reaches it, so the size counts the calls
  // and the content tells forced reads from unforced ones.
  EXPECT_EQ(backend.reads, QList<bool>{false});
  bed.clock.advance(std::chrono::seconds(119));
  refresh(false);
  EXPECT_EQ(backend.reads.size(), 1);
  // 119 + 1 = 120 seconds: the wait is over at exactly two minutes, not just after.
  bed.clock.advance(std::chrono::seconds(1));
  refresh(false);
  EXPECT_EQ(backend.reads.size(), 2);

  // A sync restarts the wait too; a forced read never waits.
  run(store->syncNow());
  refresh(false);
  EXPECT_EQ(backend.reads.size(), 2);
  refresh(true);
  EXPECT_EQ(backend.reads, (QList<bool>{false, false, true}));

  // A clock gone back counts as too soon.
  bed.clock.advance(-std::chrono::hours(1));
  // The elapsed time is now -3600 s, under 120 like an early read, so nothing is sent.
  refresh(false);
  EXPECT_EQ(backend.reads.size(), 3);

  // A failed read does not restart the wait.
  bed.clock.advance(std::chrono::hours(2));
  // One hour back and two forward leave 3600 s since the forced read, so this failing read goes
  // out as the fourth. It leaves the time of the last good read alone, so the next one goes out at
  // once as the fifth.
  backend.readFailure = httpFailure(500, "M");
  refresh(false);
  backend.readFailure = nullptr;
  refresh(false);
  EXPECT_EQ(backend.reads.size(), 5);

  // The fifth read has just succeeded and would hold back an unforced one for two minutes.
  // Disconnecting forgets that time, so the sixth goes out without moving the clock.
  run(store->disconnect());
  refresh(false);
  EXPECT_EQ(backend.reads.size(), 6);
}

TEST_F(TodoistStoreTest, AReadCountsTheOpenTasks) {
  refresh(true);
  EXPECT_EQ(store->statusLine(), QStringLiteral("1 tâche Todoist ouverte."));
  EXPECT_EQ(store->tasks(), backend.cache.tasks);
  EXPECT_EQ(store->projects(), backend.cache.projects);
  EXPECT_EQ(store->lastSyncAt(), backend.cache.syncedAt);
  EXPECT_TRUE(store->isConnected());
  EXPECT_EQ(flag(), true);
  backend.cache.tasks.clear();
  // An empty list is a good answer with a sentence of its own, not a count of 0.
  refresh(true);
  EXPECT_EQ(store->statusLine(), QStringLiteral("Aucune tâche Todoist ouverte."));
}

TEST_F(TodoistStoreTest, OnlyANotConnectedRefusalDropsTheLink) {
  refresh(true);
  const TodoistCache before = backend.cache;

  backend.readFailure = httpFailure(401, "token_revoked");
  refresh(true);
  EXPECT_EQ(store->statusLine(),
            QStringLiteral("Todoist a refusé l'accès. La connexion reste mémorisée; reconnecte Todoist si le "
                           "problème persiste."));
  EXPECT_EQ(store->tasks(), before.tasks);
  EXPECT_TRUE(store->isConnected());
  EXPECT_EQ(flag(), true);

  backend.readFailure = httpFailure(500, "M");
  refresh(true);
  EXPECT_EQ(store->statusLine(), QStringLiteral("Todoist\u00A0: M (500)"));
  EXPECT_TRUE(store->isConnected());

  backend.readFailure = httpFailure(401, "todoist_not_connected");
  refresh(true);
  EXPECT_EQ(store->statusLine(), QStringLiteral("Todoist non connecté"));
  // This unlink empties the tasks only. The connection record and the other lists stay, so
  // connection() can hold a value while isConnected() is false; disconnect() is what clears them
  // all.
  EXPECT_TRUE(store->tasks().isEmpty());
  EXPECT_EQ(store->projects(), before.projects);
  EXPECT_EQ(store->sections(), before.sections);
  EXPECT_EQ(store->labels(), before.labels);
  EXPECT_EQ(store->connection(), before.connection);
  EXPECT_EQ(store->lastSyncAt(), before.syncedAt);
  EXPECT_FALSE(store->isConnected());
  EXPECT_FALSE(flagKept());
  EXPECT_FALSE(store->isLoading());
}

TEST_F(TodoistStoreTest, ASyncRefusedNeverUnlinks) {
  run(store->syncNow());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Todoist synchronisé\u00A0: 1 tâche."));
  // The very answer that unlinks on a read. On a sync it is shown raw, as message and status, and
  // changes neither the flag nor the tasks.
  backend.syncFailure = httpFailure(401, "todoist_not_connected");
  run(store->syncNow());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Todoist\u00A0: todoist_not_connected (401)"));
  EXPECT_TRUE(store->isConnected());
  EXPECT_EQ(flag(), true);
  EXPECT_EQ(store->tasks().size(), 1);
  backend.syncFailure = httpFailure(500, "M");
  run(store->syncNow());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Todoist\u00A0: M (500)"));
  backend.syncFailure = nullptr;
  backend.cache.tasks.clear();
  run(store->syncNow());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Todoist synchronisé, aucune tâche ouverte."));
}

TEST_F(TodoistStoreTest, ReadAndSyncBlockEachOther) {
  backend.heldReads.hold = true;
  // A QCoro task starts running when called, so the read is already at the backend, and held
  // there, before the next line.
  QCoro::Task<> reading = store->refresh(true);
  // Neither the sync nor the second read reaches the backend while the first is pending; force
  // skips the two-minute wait, not this guard.
  run(store->syncNow());
  refresh(true);
  EXPECT_EQ(backend.reads.size(), 1);
  EXPECT_EQ(backend.syncCalls, 0);
  backend.heldReads.hold = false;
  backend.heldReads.release();
  run(std::move(reading));
  EXPECT_FALSE(store->isLoading());
}

TEST_F(TodoistStoreTest, ItsCallbackReadsAtOnceEvenJustAfterARead) {
  refresh(true);
  run(store->beginOAuth());
  EXPECT_EQ(store->statusLine(), QStringLiteral("OAuth Todoist ouvert via Backend Kelvara."));
  EXPECT_EQ(bed.opener.opened(), QList<QUrl>{backend.authorizationUrl});
  // The clock has not moved since the first read, so only a forced read can get through: hence the
  // second true in the log.
  run(store->handleOAuthCallback(url("kelvara://todoist/backend/callback?connected=1")));
  EXPECT_EQ(backend.reads, (QList<bool>{true, true}));
  EXPECT_EQ(store->statusLine(), QStringLiteral("1 tâche Todoist ouverte."));
  EXPECT_EQ(bed.pipelineRefreshes(), 0);

  for (const char* ignored :
       {"kelvara://todoist/backend/callback/?connected=1", "kelvara://notion/backend/callback?connected=1"}) {
    // Starting again puts a known sentence in the status line, so a callback that is ignored shows
    // as that sentence left unchanged. A trailing slash or another service's host is enough to be
    // ignored.
    run(store->beginOAuth());
    run(store->handleOAuthCallback(url(ignored)));
    EXPECT_EQ(store->statusLine(), QStringLiteral("OAuth Todoist ouvert via Backend Kelvara.")) << ignored;
  }
  // The right address without connected=1 is not ignored: it counts as a refusal, with a default
  // reason since the URL gives none.
  run(store->handleOAuthCallback(url("kelvara://todoist/backend/callback")));
  EXPECT_EQ(store->statusLine(), QStringLiteral("OAuth Todoist refusé\u00A0: OAuth refusé"));

  backend.oauthFailure = httpFailure(503, "Indisponible");
  run(store->beginOAuth());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Backend Todoist impossible\u00A0: Indisponible (503)"));
}

struct TodoistCompletionTest : TodoistStoreTest {
  StoreTestBed character;
  // Built from the parts of character, so it has to be declared after it: members are initialised
  // in declaration order.
  TovikStore tovik{character.folders, character.cloud, character.scheduler, character.clock};

  // Reads first, so the store is linked and holds t1. The planned answer then grants 20 XP and 5
  // gold and carries a cache without tasks.
  TodoistCompletionTest() {
    refresh(true);
    backend.closeResult = {QStringLiteral("t1"), {20, 5}, cacheWith({})};
  }
  // Gives the XP credited, or 0 when the completion was refused or not sent.
  qint64 complete(const TodoistTask& done) {
    QCoro::Task<qint64> completing = store->complete(done, tovik);
    return QCoro::waitFor(std::move(completing));
  }
};

TEST_F(TodoistCompletionTest, TheBackendsRewardGoesToTheCharacterExactly) {
  const TovikSyncPayload before = *tovik.payload();
  EXPECT_EQ(complete(task("t1", "Arroser les plantes")), 20);
  EXPECT_EQ(backend.closed, QStringList{QStringLiteral("t1")});
  EXPECT_EQ(tovik.payload()->totalXp, before.totalXp + 20);
  EXPECT_EQ(tovik.payload()->gold, before.gold + 5);
  EXPECT_EQ(store->statusLine(), QStringLiteral("Arroser les plantes terminé dans Todoist."));
  EXPECT_TRUE(store->tasks().isEmpty());  // the answer's cache
  // Read back from the record file, which shows the reward was saved and not only held in memory.
  EXPECT_EQ(character.readRecordFile<TovikSyncPayload>(QString::fromLatin1(TovikStore::kFileName)).totalXp,
            before.totalXp + 20);
}

TEST_F(TodoistCompletionTest, ATaskIsClosedOnceAtATime) {
  backend.heldCloses.hold = true;
  // Left unfinished on purpose: with t1 in flight, a second completion of it gives 0 and is not
  // sent.
  QCoro::Task<qint64> first = store->complete(task("t1"), tovik);
  EXPECT_EQ(complete(task("t1")), 0);
  EXPECT_EQ(backend.closed.size(), 1);
  backend.heldCloses.hold = false;
  backend.heldCloses.release();
  EXPECT_EQ(QCoro::waitFor(std::move(first)), 20);
  // Done: the same task may be sent again (the backend decides).
  EXPECT_EQ(complete(task("t1")), 20);
  // The first answer had already emptied the store's list, so a task need not be in that list to
  // be sent.
  EXPECT_EQ(backend.closed.size(), 2);
}

TEST_F(TodoistCompletionTest, ARefusedCompletionCreditsNothingAndMayBeTriedAgain) {
  const TovikSyncPayload before = *tovik.payload();
  // The message is arbitrary: for a completion the 401 alone brings the advice to reconnect, and
  // the link is kept.
  backend.closeFailure = httpFailure(401, "anything");
  EXPECT_EQ(complete(task("t1")), 0);
  EXPECT_EQ(
      store->statusLine(),
      QStringLiteral(
          "Todoist a refusé l'accès. Reconnecte Todoist dans Réglages > Intégrations, puis rafraîchis."));
  backend.closeFailure = httpFailure(404, "task_not_found");
  EXPECT_EQ(complete(task("t1")), 0);
  EXPECT_EQ(store->statusLine(), QStringLiteral("Todoist\u00A0: task_not_found (404)"));
  // Two sends prove that the first refusal released t1; were it still marked in flight, the second
  // call would have stopped at 0 and left one.
  EXPECT_EQ(backend.closed.size(), 2);
  EXPECT_EQ(*tovik.payload(), before);
  EXPECT_EQ(store->tasks().size(), 1);
  EXPECT_TRUE(store->isConnected());
}

TEST_F(TodoistStoreTest, DisconnectingForgetsEverythingEvenWhenTheBackendFails) {
  refresh(true);
  backend.disconnectFailure = httpFailure(500, "Erreur");
  // The backend's error reaches neither the status line nor the caller: the local link is dropped
  // all the same.
  run(store->disconnect());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Todoist déconnecté"));
  EXPECT_FALSE(flagKept());
  EXPECT_EQ(store->connection(), std::nullopt);
  EXPECT_TRUE(store->tasks().isEmpty());
  EXPECT_TRUE(store->projects().isEmpty());
  EXPECT_TRUE(store->sections().isEmpty());
  EXPECT_TRUE(store->labels().isEmpty());
  EXPECT_EQ(store->lastSyncAt(), std::nullopt);
  EXPECT_FALSE(store->isConnected());
}

// An empty list of tasks says "no task" only without a link, or once a read
// of the linked account succeeded.
TEST_F(TodoistStoreTest, ItsTasksAreReadOnceAReadOfTheLinkSucceeded) {
  EXPECT_EQ(store->readState(), SourceReadState::read) << "not linked: no task at all";
  bed.preferences.set(QString::fromLatin1(kFlagKey), true);
  make();  // the next launch, linked and offline
  // From here the state goes loading, unreadable, read, read, as the store has no answer yet, then
  // a failure, a success and another failure.
  EXPECT_EQ(store->readState(), SourceReadState::loading);
  backend.readFailure = httpFailure(500, "M");
  refresh(true);
  EXPECT_TRUE(store->tasks().isEmpty());
  EXPECT_EQ(store->readState(), SourceReadState::unreadable);
  backend.readFailure = nullptr;
  refresh(true);
  EXPECT_EQ(store->readState(), SourceReadState::read);
  backend.readFailure = httpFailure(500, "M");
  refresh(true);
  EXPECT_EQ(store->readState(), SourceReadState::read) << "the tasks of the last read are kept";
}

TEST_F(TodoistStoreTest, TheFlagMakesTheNextLaunchBelieveConnectedWithoutAnyCall) {
  bed.preferences.set(QString::fromLatin1(kFlagKey), true);
  make();
  // The flag alone gives the link and its status line, before a read has been made.
  EXPECT_TRUE(store->isConnected());
  EXPECT_EQ(store->statusLine(), QStringLiteral("Todoist connecté via Backend Kelvara"));
  EXPECT_TRUE(store->tasks().isEmpty());
  EXPECT_TRUE(backend.reads.isEmpty());
}

TEST(TodoistConnectionFailurePolicy, WordsARefusedRead) {
  const struct {
    int status;
    const char* message;
    const char* text;
  } cases[] = {
      {401, "todoist_not_connected", "Todoist non connecté"},
      {401, "Todoist_not_connected",
       "Todoist a refusé l'accès. La connexion reste mémorisée; reconnecte Todoist si le problème persiste."},
      {401, "",
       "Todoist a refusé l'accès. La connexion reste mémorisée; reconnecte Todoist si le problème persiste."},
      {403, "todoist_not_connected", "Todoist\u00A0: todoist_not_connected (403)"},
      {500, "M", "Todoist\u00A0: M (500)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TodoistConnectionFailurePolicy::refreshMessage(c.status, QString::fromUtf8(c.message)),
              QString::fromUtf8(c.text))
        << c.status << " " << c.message;
  }
}

}  // namespace
