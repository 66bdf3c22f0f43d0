// integrations-settings-shot light|dark SCRIPT OUTPUT.png: the settings
// window's "Intégrations" tab, its whole column at the window's width,
// drawn into a PNG once its appearance work read the stores from a loopback
// stand-in answering SCRIPT.
//
// The app reaches the backend only with an account held in the desktop's
// secret store; this program gives the stores the stand-in's address and a
// made-up key instead, and shows Todoist and Notion as linked from their
// flags, the rest as the stand-in answers.
#include <QApplication>
#include <memory>

#include "app/settings/integrations_settings_tab.h"
#include "app/settings/settings_view.h"
#include "app/ui/theme.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/keychain/memory_keychain.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/backend/backend_channel.h"
#include "services/backend/fake_backend_account.h"
#include "services/clients/kelvara_linear_backend_client.h"
#include "services/http/fake_public_web_fetch.h"
#include "services/pipeline/kelvara_integration_pipeline_client.h"
#include "services/vault/vault_write_queue.h"
#include "tools/backend_standin/backend_standin.h"
#include "tools/backend_standin/standin_script.h"
#include "tools/screenshots/shot_setup.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = takeLanguage(app.arguments());
  if (!takeLook(args, 4, "integrations-settings-shot light|dark SCRIPT OUTPUT.png [en]")) return 1;

  BackendStandin standin;
  if (!serveScript(standin, args.at(2))) return 1;

  ManualClock clock(QDateTime(QDate(2026, 12, 16), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Paris"));
  ManualScheduler scheduler(clock);
  MemoryPreferences preferences;
  preferences.set(QStringLiteral("todoist.backend.oauth.connected"), true);
  preferences.set(QStringLiteral("notion.backend.oauth.connected"), true);
  MemoryKeychain keychain;
  RecordingUrlOpener opener;
  HttpTransport transport;
  FakeBackendAccount account({standin.root(), QStringLiteral("shot-key")});
  BackendChannel channel(account, transport, clock);

  KelvaraTodoistBackendClient todoistClient(channel);
  KelvaraNotionBackendClient notionClient(channel);
  KelvaraGoogleCalendarBackendClient googleClient(channel);
  KelvaraMicrosoftBackendClient microsoftClient(channel);
  KelvaraAsanaBackendClient asanaClient(channel);
  KelvaraLinearBackendClient linearClient(channel);
  KelvaraIntegrationPipelineClient pipelineClient(channel);
  TodoistClientBackend todoistBackend(todoistClient);
  NotionStore::ClientBackend notionBackend(notionClient);
  GoogleCalendarClientBackend googleBackend(googleClient);
  MicrosoftStore::ClientBackend microsoftBackend(microsoftClient);
  AsanaStore::ClientBackend asanaBackend(asanaClient);

  const BackendConnectionStore::Services services{preferences, clock, opener};
  IntegrationPipelineStore pipeline(pipelineClient, clock, preferences);
  TodoistStore todoist(todoistBackend, services);
  NotionStore notion(notionBackend, services, pipeline);
  GoogleCalendarStore google(googleBackend, services, pipeline);
  MicrosoftStore microsoft(microsoftBackend, services, pipeline);
  AsanaStore asana(asanaBackend, services, pipeline);
  pipeline.useGoogleCalendar(google);

  LinearGraphQLClient graphQL(transport, clock);
  FakePublicWebFetch pictures;
  LinearAuthStore linear(LinearAuthStore::Services{preferences, keychain, clock, opener, transport, graphQL,
                                                   linearClient, pictures});
  VaultWriteQueue writes;
  TemporaryAppFolders folders;
  SideQuestTickStore ticks(folders, clock);
  auto vault =
      std::make_shared<VaultStore>(VaultStore::Services{preferences, clock, scheduler, writes, ticks});

  auto* model = new IntegrationsSettingsModel(
      {linear, todoist, notion, google, microsoft, asana, pipeline, preferences, clock}, vault,
      [] { return QString(); }, QLocale());
  IntegrationsSettingsTab tab(model);
  tab.resize(SettingsView::kWidth, SettingsView::kHeight);
  // The work showing the tab starts, run to its end before the picture.
  QCoro::waitFor(model->refreshInitialState());
  QApplication::processEvents();
  QWidget* column = tab.widget();
  column->resize(SettingsView::kWidth, column->heightForWidth(SettingsView::kWidth) > 0
                                           ? column->heightForWidth(SettingsView::kWidth)
                                           : column->sizeHint().height());
  QApplication::processEvents();
  return column->grab().save(args.at(3)) ? 0 : 1;
}
