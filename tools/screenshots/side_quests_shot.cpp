// side-quests-shot light|dark SCRIPT CALENDARS VAULT OUTPUT.png: the week
// screen's inspector with its side quests, drawn into a PNG once the stores
// read the to-dos of the calendar folder CALENDARS, a copy of the vault
// VAULT, and Todoist and the pipeline from a loopback stand-in answering
// SCRIPT, and Linear tickets in several states; then the first Todoist task
// is ticked, so the success banner shows.
//
// The app reaches the backend only with an account held in the desktop's
// secret store; this program gives the stores the stand-in's address and a
// made-up key instead, and shows Todoist as linked from its flag.
#include <QApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include "app/ui/theme.h"
#include "calendar/card/inspector_panel.h"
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
#include "platform/event_store/vdir_event_store.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/backend/backend_channel.h"
#include "services/backend/fake_backend_account.h"
#include "services/connections/todoist_store.h"
#include "services/linear/testing/fake_linear_store.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/pipeline/kelvara_integration_pipeline_client.h"
#include "services/reminders/reminders_store.h"
#include "services/vault/vault_store.h"
#include "services/vault/vault_write_queue.h"
#include "tools/backend_standin/backend_standin.h"
#include "tools/backend_standin/standin_script.h"
#include "tools/screenshots/shot_setup.h"

namespace {

bool copyFolder(const QString& from, const QString& to) {
  const QDir base(QFileInfo(from).absoluteFilePath());
  QDirIterator files(base.path(), QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString source = files.next();
    // The path below the base is kept: with base /v, the file /v/a/b.md lands in a/b.md under the
    // target folder.
    const QString target = to + u'/' + base.relativeFilePath(source);
    // QFile::copy doesn't create folders, so the parent is made first; mkpath also succeeds when
    // it's already there. Folders without files are not recreated.
    QDir().mkpath(QFileInfo(target).path());
    // The first failure stops the copy and leaves in place what was copied before it. An existing
    // target counts as a failure, since QFile::copy doesn't overwrite.
    if (!QFile::copy(source, target)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // A trailing "en" is taken off first, so the count of six, the program's name included, holds
  // with or without it.
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 6, "side-quests-shot light|dark SCRIPT CALENDARS VAULT OUTPUT.png [en]")) return 1;

  BackendStandin standin;
  if (!serveScript(standin, args.at(2))) return 1;
  QTemporaryDir vaultCopy;
  // The vault store is pointed at this copy, so what it writes stays out of the folder named in
  // the arguments. The temporary folder is removed when main returns.
  if (!copyFolder(args.at(4), vaultCopy.path())) return 1;

  const QTimeZone paris("Europe/Paris");
  // 09:00 UTC, which is 10:00 in Paris in December.
  ManualClock clock(QDateTime(QDate(2026, 12, 16), QTime(9, 0), QTimeZone::utc()), paris);
  ManualScheduler scheduler(clock);
  MemoryPreferences preferences;
  // The preferences are filled before the stores that receive them are built, so a value read
  // during construction is already there.
  preferences.set(QStringLiteral("todoist.backend.oauth.connected"), true);
  preferences.set(QStringLiteral("calendar.folder"), args.at(3));
  preferences.set(QStringLiteral("calendar.titleMode"), QStringLiteral("both"));
  MemoryCloudKeyValueStore cloud;
  TemporaryAppFolders folders;
  RecordingUrlOpener opener;
  RecordingCuePlayer cues;
  HttpTransport transport;
  FakeBackendAccount account({standin.root(), QStringLiteral("shot-key")});
  BackendChannel channel(account, transport, clock);
  KelvaraTodoistBackendClient todoistClient(channel);
  KelvaraIntegrationPipelineClient pipelineClient(channel);
  TodoistClientBackend todoistBackend(todoistClient);

  VdirEventStore::Options options;
  options.root = args.at(3);
  options.zone = paris;
  // The folder is read for a single picture, so later changes to its files needn't be followed.
  options.watch = false;
  VdirEventStore calendars(options);
  IntegrationPipelineStore pipeline(pipelineClient, clock, preferences);
  TodoistStore todoist(todoistBackend, {preferences, clock, opener});
  SilentQuestNotifier notifier;
  QuestStore quests({calendars, preferences, cloud, clock, scheduler, pipeline, notifier});
  TovikStore tovik(folders, cloud, scheduler, clock);
  SideQuestTickStore ticks(folders, clock);
  RemindersStore reminders(calendars, preferences, clock, ticks);
  VaultWriteQueue writes;
  VaultStore vault({preferences, clock, scheduler, writes, ticks});
  // The service gets the folder and the store gets its flag in two separate calls; the refresh
  // further down comes after both.
  vault.service().setFolder(vaultCopy.path());
  vault.setHasFolder(true);

  // Linear through a backend that answers these tickets.
  FakeLinearStore linearFake(preferences, clock, opener);
  LinearAuthStore& linear = *linearFake.store;
  const struct {
    const char* id;
    const char* title;
    const char* state;
    const char* type;
    int priority;
    const char* assignee;
  } tickets[] = {{"ENG-42", "Réparer la synchro des calendriers", "In Progress", "started", 2, nullptr},
                 {"ENG-57", "Relire le parcours d'inscription", "In Review", "started", 1, "Léa"},
                 {"ENG-61", "Nettoyer les journaux", "Todo", "unstarted", 3, nullptr},
                 {"ENG-64", "Panne d'export PDF", "Blocked", nullptr, 0, nullptr},
                 {"ENG-70", "Idées de quêtes d'équipe", "Backlog", "backlog", 4, nullptr}};
  for (const auto& t : tickets) {
    LinearIssue issue;
    // The id is the identifier in lower case, so "ENG-42" becomes "eng-42".
    issue.id = QString::fromLatin1(t.id).toLower();
    issue.identifier = QString::fromLatin1(t.id);
    issue.title = QString::fromUtf8(t.title);
    issue.stateName = QString::fromLatin1(t.state);
    // A null type or assignee leaves the issue's field at its default instead of storing an empty
    // text there.
    if (t.type) issue.stateType = QString::fromLatin1(t.type);
    issue.priority = t.priority;
    if (t.assignee) issue.assigneeName = QString::fromUtf8(t.assignee);
    // Added before linear.refresh() runs, as that is what fetches them.
    linearFake.backend.fetch.value.issues.append(issue);
  }

  WeekCalendarState state(clock.now(), paris);
  SideQuestsModel model({reminders, vault, todoist, pipeline, linear, tovik, quests},
                        {preferences, scheduler, clock, cues, opener, [] { return QString(); }, [] {},
                         [] { return QUuid::createUuid(); }, Loc::currentLanguage()},
                        state);
  QCoro::waitFor(todoist.refresh(true));
  QCoro::waitFor(pipeline.refresh(true));
  QCoro::waitFor(linear.refresh(true));
  QCoro::waitFor(reminders.refresh(true));
  QCoro::waitFor(vault.refresh());
  // The tick: the banner once the stand-in confirms, the burst half a second later.
  QCoro::Task<> ticking = model.complete(QStringLiteral("todoist:t1"));
  QDeadlineTimer deadline(10000);
  while (!deadline.hasExpired() && !model.completedIDs().contains(QStringLiteral("todoist:t1")))
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  // Comes after the task is recorded as completed, since moving time on earlier could pass before
  // the delay had begun.
  scheduler.advance(SideQuestsModel::kRewardDelay);
  // Lets the coroutine finish while the model is still alive and before the panel is drawn.
  QCoro::waitFor(std::move(ticking));

  InspectorPanel inspector(quests, preferences, paris, [&clock] { return clock.now(); });
  auto* section = new SideQuestsSection(model);
  inspector.setSideQuests(section);
  inspector.resize(InspectorPanel::panelWidth, 1320);
  inspector.show();
  QApplication::processEvents();
  // The exit code is 0 only if the picture was written.
  return inspector.grab().save(args.at(5)) ? 0 : 1;
}
