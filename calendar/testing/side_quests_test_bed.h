/*
 * A test builds one SideQuestsBed, fills a source with linkTodoist, answerPipeline, openVault,
 * listLinear or grantReminders, then reads the model's section. Each of those helpers puts its
 * answer into a fake first and then runs the store's refresh to its end, so the data has arrived
 * when the helper returns. The model, the vault and the character store share the clock and
 * scheduler of `character`, which wait() moves on without any real delay. The free functions build
 * items with fixed defaults, and runFlow drives a coroutine whose work crosses threads.
 */
#pragma once
// The side-quest section's stores over fakes for tests: Todoist and the
// pipeline answered by fake backends, the to-dos of a fake calendar store (or
// of the store given), a vault whose scan answers `scan` (or reads the vault
// folder, with `scanFolder`), the character in a throwaway folder, and the
// section's model over them, in virtual time.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QThreadPool>
#include <stdexcept>

#include "calendar/screen/week_calendar_state.h"
#include "calendar/sidebar/side_quests_model.h"
#include "data/testing/quest_store_fixture.h"
#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"
#include "platform/audio/recording_cue_player.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/threads/worker_pool.h"
#include "services/connections/testing/connection_test_bed.h"
#include "services/connections/testing/fake_connection_backends.h"
#include "services/connections/todoist_store.h"
#include "services/linear/testing/linear_store_test_bed.h"
#include "services/reminders/reminders_store.h"
#include "services/testing/standin_test_bed.h"
#include "services/vault/vault_store.h"
#include "services/vault/vault_write_queue.h"

inline TodoistTask todoistTask(const QString& id,
                               const QString& title = QStringLiteral("Arroser les plantes")) {
  TodoistTask t;
  t.id = id;
  t.title = title;
  t.status = QStringLiteral("open");
  return t;
}

// For id "a" the item carries provider item id "src-a" and an action posting to "/complete/a", so
// an assertion can tell the two ids apart.
inline IntegrationPipelineItem pipelineTask(const QString& id,
                                            const QString& provider = QStringLiteral("notion")) {
  IntegrationPipelineItem i;
  i.id = id;
  i.provider = provider;
  i.providerItemId = QStringLiteral("src-") + id;
  i.kind = QStringLiteral("task");
  i.status = QStringLiteral("open");
  i.title = QStringLiteral("Tâche ") + id;
  i.placements = {QStringLiteral("calendar.sideQuests")};
  i.rpg.xp = 25;
  i.rpg.gold = 12;
  i.actions = {{QStringLiteral("complete"), QStringLiteral("POST"), QStringLiteral("/complete/") + id,
                QStringLiteral("Terminer")}};
  return i;
}

// The label is read as UTF-8 and may hold accents; id and kind are read as Latin-1 and should stay
// plain ASCII.
inline IntegrationProviderStatus provider(const char* id, const char* label, const char* kind = "task",
                                          bool connected = true) {
  IntegrationProviderStatus p;
  p.id = QString::fromLatin1(id);
  p.label = QString::fromUtf8(label);
  p.kind = QString::fromLatin1(kind);
  p.connected = connected;
  return p;
}

// The preference is written before make(), so the store is built over preferences that already say
// the backend is connected.
inline LinearAuthStore& linkedLinear(LinearStoreTestBed& bed) {
  bed.preferences.set(QString::fromLatin1(LinearAuthStore::kBackendConnectedKey), true);
  return bed.make();
}

// Declaration order is construction order: `quests` needs its fixture, `reminders` needs
// `reminderSource` and `ticks`, `vault` needs `writes` and `ticks`, `linear` needs `linearBed`. A
// member moved above what it uses would be handed something not built yet. Destruction runs in
// reverse, so the model, declared last, goes before the stores it was given.
struct SideQuestsBed {
  ConnectionTestBed conn;
  StoreTestBed character;
  QuestStoreFixture questsFixture;
  QuestStore& quests = questsFixture.make();
  TovikStore tovik{character.folders, character.cloud, character.scheduler, character.clock};
  FakeTodoistBackend todoistBackend;
  TodoistStore todoist{todoistBackend, conn.services()};
  FakeEventStore calendars;
  // Bound in the constructor to the store the test passes, or to `calendars` when it passes none.
  // grantReminders() fills `calendars`, so it belongs with a bed built without a store.
  EventStore& reminderSource;
  SideQuestTickStore ticks{character.folders, character.clock};
  RemindersStore reminders{reminderSource, conn.preferences, character.clock, ticks};
  VaultWriteQueue writes;
  QTemporaryDir vaultFolder;
  VaultTasksService::ScanResult scan;
  bool scanFolder = false;
  // The lambda looks at `scanFolder` and `scan` on each call, not when the bed is built, so a test
  // can change either between two refreshes. It captures `this`, which ties the vault to this very
  // bed.
  VaultStore vault{
      VaultStore::Services{conn.preferences, character.clock, character.scheduler, writes, ticks,
                           [this](const QString& root, const QDateTime& now, const QTimeZone& zone) {
                             return scanFolder ? VaultTasksService::scan(root, now, zone) : scan;
                           }}};
  // Linear through the app's backend, its answers set by the test.
  LinearStoreTestBed linearBed;
  LinearAuthStore& linear = linkedLinear(linearBed);
  RecordingCuePlayer cues;
  int settingsOpened = 0;
  QString chosenFolder;
  WeekCalendarState state{character.clock.now(), character.clock.timeZone()};
  std::unique_ptr<SideQuestsModel> model;

  // `backendConfigured`: whether a Kelvara server is named.
  explicit SideQuestsBed(EventStore* toDos = nullptr, bool backendConfigured = true)
      : reminderSource(toDos ? *toDos : calendars) {
    // `chosenFolder` is read when the model asks for it, so a test sets it before that step. The
    // UUID callback gives the same value on each call: results are predictable, but two ids made
    // in one test are equal.
    model = std::make_unique<SideQuestsModel>(
        SideQuestsModel::Stores{reminders, vault, todoist, conn.pipeline, linear, tovik, quests},
        SideQuestsModel::Services{
            conn.preferences, character.scheduler, character.clock, cues, conn.opener,
            [this] { return chosenFolder; }, [this] { ++settingsOpened; },
            [] { return QUuid(QStringLiteral("{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}")); },
            QStringLiteral("fr"), backendConfigured},
        state);
  }
  // Runs before any member is destroyed. A vault write or pool job still under way could otherwise
  // reach the folder, the scan result or a store after it is gone.
  ~SideQuestsBed() {
    writes.waitForIdle();
    WorkerPool::waitForDone();
    QThreadPool::globalInstance()->waitForDone();
  }

  void linkTodoist(QList<TodoistTask> tasks) {
    todoistBackend.cache.connection.id = QStringLiteral("td-1");
    todoistBackend.cache.tasks = std::move(tasks);
    finish(todoist.refresh(true));
  }
  void answerPipeline(QList<IntegrationProviderStatus> providers, QList<IntegrationPipelineItem> items) {
    conn.pipelineClient.answer.providers = std::move(providers);
    conn.pipelineClient.answer.items = std::move(items);
    finish(conn.pipeline.refresh(true));
  }
  // The parameter hides the member `quests`; only the scan's answer is filled, which counts while
  // `scanFolder` is false. If the folder is refused, the ASSERT leaves this method alone: the
  // refresh is skipped but the calling test goes on.
  void openVault(QList<VaultSideQuest> quests) {
    scan.quests = std::move(quests);
    ASSERT_TRUE(vault.service().setFolder(vaultFolder.path()));
    vault.setHasFolder(true);
    finish(vault.refresh());
  }
  void listLinear(QList<LinearIssue> issues) {
    linearBed.backend.fetch.value.issues = std::move(issues);
    finish(linear.refresh(true));
  }
  void grantReminders(QList<StoreReminder> list) {
    calendars.setReminders(list);
    finish(reminders.refresh(false));
  }
  const SideQuestsModel::Section& section() const { return model->section(); }
  // An unknown id records a failure without stopping the test and returns an empty group, so the
  // caller's next lines still have something to read. The result is a reference: ask again after a
  // change to the section.
  const SideQuestsModel::Group& group(const QString& id) const {
    for (const SideQuestsModel::Group& g : section().groups)
      if (g.id == id) return g;
    static const SideQuestsModel::Group none;
    ADD_FAILURE() << "no group " << qPrintable(id);
    return none;
  }
  QStringList groupIDs() const {
    QStringList ids;
    for (const SideQuestsModel::Group& g : section().groups) ids << g.id;
    return ids;
  }
  void wait(int ms) { character.scheduler.advance(std::chrono::milliseconds(ms)); }
};

// `done` turns true only when the flow completes; an exception out of `flow` leaves it false. The
// flag is held by reference, so it has to outlive the coroutine.
inline QCoro::Task<> markDone(QCoro::Task<> flow, bool& done) {
  co_await flow;
  done = true;
}

// Runs a flow whose store works on a thread to its end: each step lets the
// threads finish, delivers what they answered, then moves virtual time on.
inline void runFlow(SideQuestsBed& bed, QCoro::Task<> flow) {
  bool done = false;
  QCoro::Task<> watching = markDone(std::move(flow), done);
  // At most 100 steps of 50 ms, so 5 seconds of virtual time. A flow that needs longer fails the
  // assertion below instead of hanging the test.
  for (int i = 0; i < 100 && !done; ++i) {
    WorkerPool::waitForDone();
    QThreadPool::globalInstance()->waitForDone();
    bed.writes.waitForIdle();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    bed.wait(50);
  }
  ASSERT_TRUE(done);
}

inline StoreReminder reminder(const char* id, const char* title, int priority) {
  StoreReminder r;
  r.identifier = QString::fromLatin1(id);
  r.calendarId = QStringLiteral("home");
  r.title = QString::fromUtf8(title);
  r.priority = priority;
  return r;
}

// Filled by position: a field added to or moved within VaultSideQuest shifts the values here.
inline VaultSideQuest vaultQuest(const char* id, const char* title, const char* sourceRel) {
  return {QString::fromLatin1(id),
          QString::fromUtf8(title),
          std::nullopt,
          15,
          8,
          QString::fromUtf8(sourceRel),
          {}};
}
