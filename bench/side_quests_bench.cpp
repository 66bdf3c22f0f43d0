// The inspector's side quests with six full groups (200 Todoist tasks, 200
// Linear tickets, 200 tasks of each of two pipeline providers, 200 to-dos,
// 200 vault tasks):
//
// - BM_SideQuestsRebuild/<expanded>: the section worked out again from the
//   stores, as after any store change; the groups capped at five rows (0) or
//   all expanded (1). Budget: 2 ms.
// - BM_SideQuestsPaint: one frame of the section offscreen with 30 rows
//   shown (six groups of five: a third provider joins). Budget: 8 ms.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "bench/offscreen_app.h"
#include "calendar/screen/week_calendar_state.h"
#include "calendar/sidebar/side_quests_model.h"
#include "calendar/sidebar/side_quests_section.h"
#include "data/quest_notifier.h"
#include "data/quest_store.h"
#include "data/tovik_store.h"
#include "platform/audio/recording_cue_player.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/connections/testing/fake_connection_backends.h"
#include "services/connections/todoist_store.h"
#include "services/linear/testing/fake_linear_store.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/pipeline/testing/fake_integration_pipeline_client.h"
#include "services/reminders/reminders_store.h"
#include "services/vault/vault_store.h"
#include "services/vault/vault_write_queue.h"

namespace {

// Items per source, and per provider for the pipeline: two providers make 400 pipeline items,
// three make 600.
constexpr int kItems = 200;

// The stores behind the section, fed by fakes, with the model on top. Members are built in the
// order they are declared and many take references to earlier ones, so that order matters: the
// application comes first, the clock before the scheduler, each backend before its store. The
// model comes last and so is destroyed first, while the stores it refers to still exist.
struct FullSection {
  QApplication& app = offscreenApp();
  QTemporaryDir vaultFolder;
  ManualClock clock{QDateTime(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  MemoryPreferences preferences;
  MemoryCloudKeyValueStore cloud;
  TemporaryAppFolders folders;
  RecordingUrlOpener opener;
  RecordingCuePlayer cues;
  FakeIntegrationPipelineClient pipelineClient;
  IntegrationPipelineStore pipeline{pipelineClient, clock, preferences};
  FakeTodoistBackend todoistBackend;
  TodoistStore todoist{todoistBackend, {preferences, clock, opener}};
  FakeEventStore calendars;
  SilentQuestNotifier notifier;
  QuestStore quests{{calendars, preferences, cloud, clock, scheduler, pipeline, notifier}};
  TovikStore tovik{folders, cloud, scheduler, clock};
  SideQuestTickStore ticks{folders, clock};
  RemindersStore reminders{calendars, preferences, clock, ticks};
  VaultWriteQueue writes;
  // What the vault's scan function answers. The lambda below captures `this` and returns a copy of
  // this member when called, so the constructor can fill it after the vault is built, as long as
  // it does so before vault.refresh().
  VaultTasksService::ScanResult scan;
  VaultStore vault{
      VaultStore::Services{preferences, clock, scheduler, writes, ticks,
                           [this](const QString&, const QDateTime&, const QTimeZone&) { return scan; }}};
  FakeLinearStore linearFake{preferences, clock, opener};
  LinearAuthStore& linear = *linearFake.store;
  WeekCalendarState state{clock.now(), clock.timeZone()};
  // A pointer because the model is made at the end of the constructor's body, once the stores have
  // been refreshed, and not in the member list.
  std::unique_ptr<SideQuestsModel> model;

  // Fills the fakes first, then refreshes each store from them, then builds the model. Data added
  // to a fake after its refresh would not be part of what that refresh loaded.
  explicit FullSection(QStringList providers = {QStringLiteral("notion"), QStringLiteral("asana")}) {
    todoistBackend.cache.connection.id = QStringLiteral("td-1");
    QList<StoreReminder> toDos;
    for (int i = 0; i < kItems; ++i) {
      const QString n = QString::number(i);
      TodoistTask task;
      task.id = QStringLiteral("t") + n;
      task.title = QStringLiteral("Arroser les plantes ") + n;
      task.projectName = QStringLiteral("Maison");
      // The remainders spread the values evenly: priorities run from 1 to 4 here and due dates
      // from today to 8 days ahead. Task 10 gets priority 3 and is due tomorrow.
      task.priority = 1 + i % 4;
      task.due = clock.now().addDays(i % 9);
      todoistBackend.cache.tasks.append(task);
      for (const QString& provider : providers) {
        IntegrationPipelineItem item;
        // The provider is part of the id, so item 7 is "notion7" for one and "asana7" for the
        // other and the two do not collide in the shared answer.
        item.id = provider + n;
        item.provider = provider;
        item.providerItemId = item.id;
        item.kind = QStringLiteral("task");
        item.status = QStringLiteral("open");
        item.title = QStringLiteral("Nettoyer la gouttière ") + n;
        item.placements = {QStringLiteral("calendar.sideQuests")};
        item.dueAt = clock.now().addDays(i % 5);
        item.rpg.xp = 22;
        item.rpg.gold = 11;
        pipelineClient.answer.items.append(item);
      }
      StoreReminder r;
      r.identifier = QStringLiteral("home/") + n + QStringLiteral(".ics");
      r.calendarId = QStringLiteral("home");
      r.title = QStringLiteral("Prendre rendez-vous ") + n;
      r.priority = i % 10;
      toDos.append(r);
      LinearIssue issue;
      issue.id = QStringLiteral("l") + n;
      issue.identifier = QStringLiteral("ENG-") + n;
      issue.title = QStringLiteral("Réparer la synchro ") + n;
      // Odd issues are started and even ones unstarted, 100 of each; the name and the type use the
      // same test so that they agree.
      issue.stateName = i % 2 ? QStringLiteral("In Progress") : QStringLiteral("Todo");
      issue.stateType = i % 2 ? QStringLiteral("started") : QStringLiteral("unstarted");
      issue.priority = i % 5;
      linearFake.backend.fetch.value.issues.append(issue);
      scan.quests.append(
          {n, QStringLiteral("Bain ") + n, std::nullopt, 15, 8, QStringLiteral("Famille/Léa.md"), {}});
    }
    // The same answer carries the items and one connected status per provider, so both must be in
    // place before pipeline.refresh.
    for (const QString& provider : providers) {
      IntegrationProviderStatus p;
      p.id = provider;
      p.label = p.id;
      p.kind = QStringLiteral("task");
      p.connected = true;
      pipelineClient.answer.providers.append(p);
    }
    calendars.setReminders(toDos);
    // waitFor blocks until the coroutine has finished, so each store is loaded before the next
    // step and no refresh is left running when the measuring starts.
    QCoro::waitFor(todoist.refresh(true));
    QCoro::waitFor(pipeline.refresh(true));
    QCoro::waitFor(linear.refresh(true));
    QCoro::waitFor(reminders.refresh(false));
    // The folder is real but stays empty: the scan function ignores the path it is given and
    // answers with `scan`, so the 200 vault tasks need no files.
    vault.service().setFolder(vaultFolder.path());
    vault.setHasFolder(true);
    QCoro::waitFor(vault.refresh());
    model = std::make_unique<SideQuestsModel>(
        SideQuestsModel::Stores{reminders, vault, todoist, pipeline, linear, tovik, quests},
        SideQuestsModel::Services{preferences,
                                  scheduler,
                                  clock,
                                  cues,
                                  opener,
                                  {},
                                  {},
                                  [] { return QUuid::createUuid(); },
                                  QStringLiteral("fr")},
        state);
  }
};

// The stores are filled and the groups expanded before the loop, so only rebuild() is timed,
// without any refresh.
void BM_SideQuestsRebuild(benchmark::State& state) {
  FullSection s;
  if (state.range(0)) {
    QStringList groups;  // toggling works the section out anew
    // The ids are copied out first because the second loop changes the very groups this one walks
    // through.
    for (const auto& group : s.model->section().groups) groups << group.id;
    for (const QString& id : groups) s.model->toggleGroupExpanded(id);
  }
  for (auto _ : state) {
    s.model->rebuild();
    benchmark::DoNotOptimize(s.model->section().total);
  }
}
BENCHMARK(BM_SideQuestsRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Paints the section without showing it. The layout and the image are made once, before the loop;
// each iteration renders the widget into the same image again.
void BM_SideQuestsPaint(benchmark::State& state) {
  FullSection s({QStringLiteral("notion"), QStringLiteral("asana"), QStringLiteral("microsoft-todo")});
  SideQuestsSection section(*s.model);
  // The width is fixed and the height asked for it, so the whole section fits. The image below
  // takes its size from the widget and must be created after this resize.
  section.resize(240, section.heightForWidth(240));
  QImage frame(section.size(), QImage::Format_ARGB32_Premultiplied);
  // Counted from the model and reported beside the time: six groups of five give 30, and a lower
  // figure would mean the frame holds less than the budget was set for.
  int rows = 0;
  for (const auto& group : s.model->section().groups) rows += int(group.rows.size());
  state.counters["rows"] = rows;
  for (auto _ : state) {
    section.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
}
BENCHMARK(BM_SideQuestsPaint)->Unit(benchmark::kMillisecond);

}  // namespace
