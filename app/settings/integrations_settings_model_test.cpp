// QTest first: its toString overloads must come before the project's.
#include <QTest>

#include "app/settings/integrations_settings_model.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "app/settings/integrations_settings_tab.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/paths/temporary_app_folders.h"
#include "services/connections/testing/connection_test_bed.h"
#include "services/connections/testing/fake_connection_backends.h"
#include "services/linear/testing/linear_store_test_bed.h"
#include "services/vault/vault_write_queue.h"

namespace {

using Model = IntegrationsSettingsModel;
using Service = Model::Service;

// Every call that reaches a backend, the pipeline or the vault, in order.
struct Journal {
  QStringList calls;
  void add(const QString& call) { calls.append(call); }
};

// Puts a line in the journal before passing the status call on to the wrapped fake. Fake has to
// declare a Status type and a virtual connectionStatus(bool). The journal pointer starts null and
// is used unchecked, so SetUp fills it, with the name, before any store exists.
template <class Fake>
struct Journaled : Fake {
  Journal* journal = nullptr;
  QString name;
  QCoro::Task<typename Fake::Status> connectionStatus(bool includeDiagnostics) override {
    // Written before the fake answers, so a call that ends in a failure is in the journal too; the
    // "a failing step" case counts on finding "notion" there.
    journal->add(name);
    return Fake::connectionStatus(includeDiagnostics);
  }
};

struct JournaledTodoist : FakeTodoistBackend {
  Journal* journal = nullptr;
  QCoro::Task<TodoistCache> tasks(bool force) override {
    journal->add(force ? QStringLiteral("todoist force") : QStringLiteral("todoist"));
    return FakeTodoistBackend::tasks(force);
  }
};

// Both overrides are const and can still write, because constness covers the pointer and not the
// Journal it points to. The workspace asked for is passed on but not recorded.
struct JournaledLinear : FakeLinearBackend {
  Journal* journal = nullptr;
  QCoro::Task<QList<LinearWorkspace>> workspaces() const override {
    journal->add(QStringLiteral("linear workspaces"));
    return FakeLinearBackend::workspaces();
  }
  QCoro::Task<LinearFetchResult> assignedIssues(bool force,
                                                std::optional<QString> workspaceID) const override {
    journal->add(force ? QStringLiteral("linear issues force") : QStringLiteral("linear issues"));
    return FakeLinearBackend::assignedIssues(force, workspaceID);
  }
};

// Records whether a fetch was forced, not the providers or the workspace it was for. Tests that
// need the number of fetches without the order read the fake's own fetches list instead.
struct JournaledPipeline : FakeIntegrationPipelineClient {
  Journal* journal = nullptr;
  QCoro::Task<IntegrationPipelineResponse> pipeline(bool force, QStringList providers,
                                                    std::optional<QString> workspaceID) override {
    journal->add(force ? QStringLiteral("pipeline force") : QStringLiteral("pipeline"));
    return FakeIntegrationPipelineClient::pipeline(force, providers, workspaceID);
  }
};

// One open task whose id also serves as its title and ends its delete path: "n1" gives DELETE on
// /items/n1. The provider string is kept exactly as given, which the counting test needs to tell
// "notion" from "Notion".
IntegrationPipelineItem item(const QString& id, const QString& provider) {
  IntegrationPipelineItem item;
  item.id = id;
  item.provider = provider;
  item.kind = QStringLiteral("task");
  item.title = id;
  item.status = QStringLiteral("open");
  item.actions = {{QStringLiteral("delete"), QStringLiteral("DELETE"), QStringLiteral("/items/") + id, {}}};
  return item;
}

// An empty count means the backend did not report one, which is not the same as zero; the
// diagnostics test uses both to pin down when a base is flagged.
NotionDiagnosticDataSource source(const QString& id, std::optional<qint64> pages,
                                  std::optional<qint64> tasks) {
  return {id, QStringLiteral("Base ") + id, std::nullopt, pages, tasks};
}

// Preferences, keychains, fakes and the pipeline live for the whole test, while make() rebuilds
// the stores and the model on top of them. A test therefore prepares what is remembered from an
// earlier run, calls make() to play a launch, then drives the model and reads its state back.
class IntegrationsSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    linearBackend.journal = &journal;
    todoistBackend.journal = &journal;
    pipelineClient.journal = &journal;
    notionBackend.journal = googleBackend.journal = microsoftBackend.journal = asanaBackend.journal =
        &journal;
    notionBackend.name = QStringLiteral("notion");
    googleBackend.name = QStringLiteral("google-calendar");
    microsoftBackend.name = QStringLiteral("microsoft");
    asanaBackend.name = QStringLiteral("asana");
    // The order matters: the picker puts "Non défini" first, so Papa is choice 1, Léa 2 and Maman
    // 3. The fake scanner returns this list whatever the folder really contains.
    scan.profiles = {{QStringLiteral("papa"), QStringLiteral("Papa"), QString()},
                     {QStringLiteral("lea"), QStringLiteral("Léa"), QStringLiteral("enfant")},
                     {QStringLiteral("maman"), QStringLiteral("Maman"), QString()}};
  }

  // The stores as the app makes them, from what the preferences and the
  // keyring hold now.
  Model& make() {
    // The model goes first because it holds references to the stores, and the vault next, whose
    // other share the model held. The stores follow, before anything they were built on is
    // replaced. On the first call all of these are null and the resets do nothing.
    model.reset();
    vault.reset();
    asana.reset();
    microsoft.reset();
    google.reset();
    notion.reset();
    todoist.reset();
    linear.reset();
    // The previous Linear store was built on the old client, so this assignment, which destroys
    // that client, has to come after linear.reset().
    graphQL =
        std::make_unique<LinearGraphQLClient>(linearBed.transport, linearBed.clock, linearBed.endpoints);
    linear = std::make_unique<LinearAuthStore>(LinearAuthStore::Services{
        linearBed.preferences, linearBed.keychain, linearBed.clock, linearBed.opener, linearBed.transport,
        *graphQL, linearBackend, linearBed.pictures, linearBed.endpoints, LinearStoreTestBed::countingDraw(),
        QString(), SecretCalls::Run::inPlace});
    todoist = std::make_unique<TodoistStore>(todoistBackend, bed.services());
    notion = std::make_unique<NotionStore>(notionBackend, bed.services(), pipeline);
    google = std::make_unique<GoogleCalendarStore>(googleBackend, bed.services(), pipeline);
    microsoft = std::make_unique<MicrosoftStore>(microsoftBackend, bed.services(), pipeline);
    asana = std::make_unique<AsanaStore>(asanaBackend, bed.services(), pipeline);
    // The pipeline is not rebuilt here, while the Google store is new at each call, so the
    // pipeline has to be handed the new one every time.
    pipeline.useGoogleCalendar(*google);
    // Stands in for reading the folder: it ignores its arguments, notes the read and returns the
    // fixture's scan as it is at that moment. A "vault" entry therefore means a scan took place,
    // and no file is needed in the temporary folder.
    VaultStore::Scanner scanner = [this](const QString&, const QDateTime&, const QTimeZone&) {
      journal.add(QStringLiteral("vault"));
      return scan;
    };
    vault = std::make_shared<VaultStore>(
        VaultStore::Services{bed.preferences, bed.clock, scheduler, writes, ticks, scanner});
    // Linear's settings live in linearBed.preferences and everything else in bed.preferences; a
    // flag set in the wrong one has no effect on the store under test. backendConfigured is copied
    // here, so it must be set before make(), whereas chosenFolder is read each time the chooser
    // opens and can change later. The fixed locale keeps the dates the same on every machine.
    model = std::make_unique<Model>(
        Model::Stores{*linear, *todoist, *notion, *google, *microsoft, *asana, pipeline,
                      linearBed.preferences, bed.clock, backendConfigured},
        vault, [this] { return chosenFolder; }, QLocale(QStringLiteral("fr_FR")));
    return *model;
  }

  void flag(const char* key) { bed.preferences.set(QString::fromLatin1(key), true); }
  // Stores a folder as if it had been picked in an earlier run, without going through the chooser.
  // The tests call it before make(), so that the new vault store starts with it.
  void chooseVaultFolder() {
    bed.preferences.set(QString::fromLatin1(VaultTasksService::kBookmarkKey), folder.path());
  }

  Journal journal;
  LinearStoreTestBed linearBed;
  ConnectionTestBed bed;
  JournaledPipeline pipelineClient;
  IntegrationPipelineStore pipeline{pipelineClient, bed.clock, bed.preferences};
  JournaledLinear linearBackend;
  JournaledTodoist todoistBackend;
  Journaled<FakeProviderConnectionBackend<NotionStore::Backend>> notionBackend;
  Journaled<FakeGoogleCalendarBackend> googleBackend;
  Journaled<FakeProviderConnectionBackend<MicrosoftStore::Backend>> microsoftBackend;
  Journaled<FakeProviderConnectionBackend<AsanaStore::Backend>> asanaBackend;
  ManualScheduler scheduler{bed.clock};
  VaultWriteQueue writes;
  TemporaryAppFolders dataFolders;
  SideQuestTickStore ticks{dataFolders, bed.clock};
  QTemporaryDir folder;
  VaultTasksService::ScanResult scan;
  QString chosenFolder;
  bool backendConfigured = true;

  // Declared after the beds, fakes and pipeline they are built on, since members are destroyed in
  // reverse order: the model goes first, then the vault, then the stores, and only later what they
  // refer to. Moving one of these above its dependencies would leave it with dangling references
  // during teardown.
  std::unique_ptr<LinearGraphQLClient> graphQL;
  std::unique_ptr<LinearAuthStore> linear;
  std::unique_ptr<TodoistStore> todoist;
  std::unique_ptr<NotionStore> notion;
  std::unique_ptr<GoogleCalendarStore> google;
  std::unique_ptr<MicrosoftStore> microsoft;
  std::unique_ptr<AsanaStore> asana;
  std::shared_ptr<VaultStore> vault;
  std::unique_ptr<Model> model;
};

// Leaves hidden rows out, so a comparison with the result checks what the user sees and in which
// order. A row that exists but is not visible counts as absent.
QStringList labelsOf(const QList<Model::Row>& rows) {
  QStringList labels;
  for (const Model::Row& row : rows) {
    if (row.visible) labels.append(row.label);
  }
  return labels;
}

// The marker covers both a hidden row and a missing one, and stays distinct from a visible row
// with an empty value, which returns "". The Notion case with no named setting relies on that
// difference.
QString valueOf(const QList<Model::Row>& rows, const QString& label) {
  for (const Model::Row& row : rows) {
    if (row.visible && row.label == label) return row.value;
  }
  return QStringLiteral("(hidden)");
}

// --- The work done when the tab is shown ---

TEST_F(IntegrationsSettingsTest, ShowingTheTabRefreshesEachStoreInOrderAndOnlyWhatIsLinked) {
  // The linked case must stay last: it stores a vault folder that no later step removes, so a case
  // placed after it would get a "vault" call as well. The failing case expects the same calls as
  // the first one, which shows that an error from Notion does not stop the steps behind it.
  const struct {
    const char* name;
    bool linked;
    bool notionFails;
    QStringList calls;
  } cases[] = {
      {"nothing linked, no folder",
       false,
       false,
       {"notion", "google-calendar", "microsoft", "asana", "pipeline"}},
      {"a failing step", false, true, {"notion", "google-calendar", "microsoft", "asana", "pipeline"}},
      {"Linear, Todoist and a folder",
       true,
       false,
       {"linear workspaces", "linear issues", "todoist", "notion", "google-calendar", "microsoft", "asana",
        "pipeline", "vault"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The journal outlives make(), so without this each case would also contain the calls of the
    // cases before it.
    journal.calls.clear();
    linearBed.preferences.set(QString::fromLatin1(LinearAuthStore::kBackendConnectedKey), c.linked);
    bed.preferences.set(QStringLiteral("todoist.backend.oauth.connected"), c.linked);
    if (c.linked) chooseVaultFolder();
    linearBackend.workspaceList.value = {{QStringLiteral("w1"), QStringLiteral("Guilde"), {}, {}, {}}};
    // The null value clears a failure left by the previous case, because the fake backend is kept
    // from one case to the next.
    notionBackend.statusFailure = c.notionFails ? httpFailure(500, "down") : nullptr;
    finish(make().refreshInitialState());
    EXPECT_EQ(journal.calls, c.calls) << journal.calls.join(u',').toStdString();
  }
}

// A fetch started elsewhere is held open while the tab is shown. The tab's work has to finish
// during that time, and the total is counted after the release: one fetch means that it neither
// started a second one nor queued one to run afterwards.
TEST_F(IntegrationsSettingsTest, ARunningPipelineRefreshGetsNoExtraPass) {
  make();
  pipelineClient.heldFetchCalls.hold = true;
  QCoro::Task<> elsewhere = pipeline.refresh(true);
  finish(model->refreshInitialState());
  // The hold is lifted before the release so that, if another fetch did follow, it would go
  // straight through and be counted instead of getting stuck.
  pipelineClient.heldFetchCalls.hold = false;
  pipelineClient.release();
  finish(std::move(elsewhere));
  EXPECT_EQ(pipelineClient.fetches.size(), 1);
}

// --- Linear ---

TEST_F(IntegrationsSettingsTest, LinearButtonsFollowHowLinearIsLinked) {
  // The title of the connect button and the empty-list text follow the server link alone, whereas
  // the status, refresh and disconnect follow either kind of link. A personal key therefore shows
  // as connected and still offers "Connecter Linear".
  const struct {
    const char* name;
    bool personalKey;
    bool backend;
    const char* connect;
    bool linked;
    const char* noWorkspace;
  } cases[] = {
      {"nothing", false, false, "Connecter Linear", false, "Aucun espace de travail Linear connecté."},
      {"personal key only", true, false, "Connecter Linear", true, "Aucun espace de travail Linear connecté."},
      {"backend without workspaces", false, true, "Ajouter un espace de travail", true,
       "Aucun espace de travail chargé. Rafraîchis ou reconnecte Linear."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The keychain and preferences survive make(), so the key of the previous case has to be
    // removed first, or "backend without workspaces" would run with a personal key as well.
    linearBed.keychain.remove(QString::fromLatin1(LinearAuthStore::kPersonalKeyItem));
    if (c.personalKey)
      linearBed.keychain.set(QStringLiteral("lin_api_x"),
                             QString::fromLatin1(LinearAuthStore::kPersonalKeyItem));
    linearBed.preferences.set(QString::fromLatin1(LinearAuthStore::kBackendConnectedKey), c.backend);
    make();
    EXPECT_EQ(model->linearConnect(), (Model::Button{QString::fromUtf8(c.connect), true}));
    EXPECT_EQ(model->linearStatus().connected, c.linked);
    EXPECT_EQ(model->linearStatus().symbol(),
              c.linked ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"));
    EXPECT_EQ(model->linearRefresh().enabled, c.linked);
    EXPECT_EQ(model->linearDisconnect().enabled, c.linked);
    // Being linked is not enough for the account row: these cases fetch nothing from Linear, so no
    // name is known yet.
    EXPECT_FALSE(model->linearAccount().visible);
    EXPECT_TRUE(model->workspaceRows().isEmpty());
    EXPECT_EQ(model->noWorkspaceText(), QString::fromUtf8(c.noWorkspace));
  }
}

TEST_F(IntegrationsSettingsTest, APersonalKeyShowsConnectedOnlyOnceLinearTookIt) {
  const QString item = QString::fromLatin1(LinearAuthStore::kPersonalKeyItem);
  make();
  model->editApiKey(QStringLiteral("lin_api_new"));
  // The first attempt is answered with HTTP 401. The refused key must not reach the keychain, and
  // the refresh button must stay off, since nothing is linked.
  linearBed.standin.answerOperation(QString::fromLatin1(LinearStoreTestBed::kGraphQLPath),
                                    QStringLiteral("KelvaraLinearViewer"), StandinAnswer::empty(401));
  finish(model->connectWithPersonalKey());
  // The space before the colon is a no-break one, as French typography wants; an ordinary space in
  // the expected text would make the comparison fail.
  EXPECT_EQ(model->linearStatus().text, QStringLiteral("Clé Linear refusée par Linear\u00A0: Linear HTTP 401"));
  EXPECT_EQ(model->linearStatus().symbol(), QStringLiteral("circle"));
  EXPECT_FALSE(linearBed.keychain.string(item));
  EXPECT_FALSE(model->linearRefresh().enabled);

  linearBed.answerViewer();
  linearBed.answerIssues({QStringLiteral("a")});
  // The key is not typed again: the model still holds it after the refusal, so the user can retry
  // at once. Only this accepted attempt writes it to the keychain.
  finish(model->connectWithPersonalKey());
  EXPECT_EQ(model->linearStatus().text, QStringLiteral("1 tâche Linear ouverte."));
  EXPECT_EQ(model->linearStatus().symbol(), QStringLiteral("checkmark.circle.fill"));
  EXPECT_EQ(linearBed.keychain.string(item), QStringLiteral("lin_api_new"));
  EXPECT_EQ(model->linearAccount().value, QStringLiteral("Élodie"));
}

TEST_F(IntegrationsSettingsTest, WorkspacesShowTheActiveOneAndAClickSelectsAnother) {
  linearBed.preferences.set(QString::fromLatin1(LinearAuthStore::kBackendConnectedKey), true);
  linearBed.preferences.set(QString::fromLatin1(LinearAuthStore::kSelectedWorkspaceKey),
                            QStringLiteral("w2"));
  // The first workspace has a name made of spaces, so its row falls back to the id "w1". The
  // second one matches the selection stored above and is therefore the active row.
  linearBackend.workspaceList.value = {
      {QStringLiteral("w1"), QStringLiteral("  "), std::nullopt, {}, {}},
      {QStringLiteral("w2"), QStringLiteral("Guilde"), QStringLiteral("Élodie"), {}, {}}};
  make();
  finish(linear->refreshWorkspaces(true));
  const QList<Model::WorkspaceRow> rows = model->workspaceRows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0].label, QStringLiteral("w1"));
  EXPECT_FALSE(rows[0].active);
  EXPECT_EQ(rows[1].label, QStringLiteral("Guilde"));
  EXPECT_EQ(rows[1].viewerName, QStringLiteral("Élodie"));
  EXPECT_TRUE(rows[1].active);
  EXPECT_TRUE(model->noWorkspaceText().isEmpty());

  // Selecting the workspace that is already active must not reach the backend, hence the call
  // count taken beforehand. Selecting "w1" then moves the active mark, and exactly one of the two
  // rows carries it.
  const qsizetype before = linearBackend.calls.size();
  finish(model->selectWorkspace(QStringLiteral("w2")));
  EXPECT_EQ(linearBackend.calls.size(), before);
  finish(model->selectWorkspace(QStringLiteral("w1")));
  EXPECT_EQ(linear->selectedWorkspaceID(), QStringLiteral("w1"));
  EXPECT_TRUE(model->workspaceRows()[0].active);
  EXPECT_FALSE(model->workspaceRows()[1].active);
}

TEST_F(IntegrationsSettingsTest, TheDevelopmentFieldsSaveTheClientIDAndForgetTheKeyOnDisconnect) {
  const QString clientKey = QString::fromLatin1(LinearOAuthConfig::kClientIDKey);
  linearBed.preferences.set(clientKey, QStringLiteral("saved-id"));
  linearBed.keychain.set(QStringLiteral("lin_api_old"),
                         QString::fromLatin1(LinearAuthStore::kPersonalKeyItem));
  make();
  // Typing changes only what the store holds: blank text turns the local sign-in off at once, but
  // the saved identifier stays until submitClientID, which removes the preference when the field
  // is blank.
  model->editClientID(QStringLiteral("   "));
  EXPECT_FALSE(model->localOAuth().enabled);
  EXPECT_TRUE(linearBed.preferences.value(clientKey).has_value());
  model->submitClientID();
  EXPECT_FALSE(linearBed.preferences.value(clientKey).has_value());
  model->editClientID(QStringLiteral(" dev-id \n"));
  EXPECT_TRUE(model->localOAuth().enabled);

  // An old key sits in the keychain, yet the button is off: it looks only at the text being typed,
  // and spaces or tabs alone count as nothing typed.
  EXPECT_FALSE(model->personalKeyConnect().enabled);
  model->editApiKey(QStringLiteral("  \t"));
  EXPECT_FALSE(model->personalKeyConnect().enabled);
  model->editApiKey(QStringLiteral("lin_api_new"));
  EXPECT_TRUE(model->personalKeyConnect().enabled);
  // Forgets the key in both places, the one typed in the model and the one saved in the keychain.
  // It returns no task, so the results can be checked on the next lines.
  model->disconnectLinear();
  EXPECT_TRUE(model->apiKey().isEmpty());
  EXPECT_FALSE(linear->isConnected());
  EXPECT_FALSE(linearBed.keychain.string(QString::fromLatin1(LinearAuthStore::kPersonalKeyItem)));
}

// --- Google Calendar ---

TEST_F(IntegrationsSettingsTest, GoogleCalendarRowsFollowTheBackendsConfiguration) {
  // Configured, with no setting missing, but the last field says that access is not public. Until
  // an account is linked this shows the "Accès public" row and leaves the connect button on; once
  // one is linked, the "Compte" row takes its place.
  const GoogleCalendarConfigStatus notPublic{true, {}, {}, false};
  // A case without an answer makes no refresh and checks the state right after launch, which comes
  // from the stored flag alone. The flag is enough for "Reconnecter" and for the refresh and
  // disconnect buttons, while no detail row appears before the backend has answered.
  const struct {
    const char* name;
    bool flag;  // believed linked at launch
    std::optional<GoogleCalendarConnectionStatus> answer;
    QStringList details;
    const char* value;  // of the first detail
    Model::Button connect;
    bool linked;
  } cases[] = {
      {"before any answer", false, std::nullopt, {}, "", {"Connecter Google Calendar", true}, false},
      {"believed linked from the flag",
       true,
       std::nullopt,
       {},
       "",
       {"Reconnecter Google Calendar", true},
       true},
      {"two settings missing",
       false,
       GoogleCalendarConnectionStatus{std::nullopt,
                                      GoogleCalendarConfigStatus{false, {"A", "B"}, {}, std::nullopt}},
       {"Config manquante"},
       "A, B",
       {"Connecter Google Calendar", false},
       false},
      {"not yet public",
       false,
       GoogleCalendarConnectionStatus{std::nullopt, notPublic},
       {"Accès public"},
       "En attente de validation Google",
       {"Connecter Google Calendar", true},
       false},
      {"not yet public, linked",
       false,
       GoogleCalendarConnectionStatus{GoogleCalendarConnection{"g1", std::nullopt, std::nullopt}, notPublic},
       {"Compte"},
       "Google Calendar",
       {"Reconnecter Google Calendar", true},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Written for false as well, because the preferences are shared by all the cases and the
    // second one leaves true behind.
    bed.preferences.set(QStringLiteral("google-calendar.backend.oauth.connected"), c.flag);
    make();
    if (c.answer) {
      googleBackend.status = *c.answer;
      finish(google->refresh());
    }
    const Model::ServiceState state = model->service(Service::googleCalendar);
    EXPECT_EQ(labelsOf(state.details), c.details);
    if (!c.details.isEmpty()) {
      EXPECT_EQ(valueOf(state.details, c.details[0]), QString::fromUtf8(c.value));
    }
    EXPECT_EQ(state.connect, c.connect);
    EXPECT_EQ(state.status.connected, c.linked);
    EXPECT_EQ(state.refresh.enabled, c.linked);
    EXPECT_EQ(state.disconnect.enabled, c.linked);
    EXPECT_EQ(valueOf(state.counters, QStringLiteral("Calendriers cloud")), QStringLiteral("0"));
    EXPECT_EQ(valueOf(state.counters, QStringLiteral("Événements Google")), QStringLiteral("0"));
  }
}

TEST_F(IntegrationsSettingsTest, DisconnectingGoogleCalendarRefreshesThePipelineOnceMore) {
  bed.preferences.set(QStringLiteral("google-calendar.backend.oauth.connected"), true);
  make();
  finish(model->disconnectService(Service::googleCalendar));
  EXPECT_EQ(googleBackend.disconnectCalls, 1);
  EXPECT_EQ(journal.calls, (QStringList{"pipeline force", "pipeline force"}));
  EXPECT_FALSE(google->isConnected());
}

// --- Todoist ---

TEST_F(IntegrationsSettingsTest, TodoistNamesTheAccountAndCountsWhatItHolds) {
  // The account label takes the name first, then the mail address, then the service's own name, so
  // the row is never blank for a linked account.
  const struct {
    const char* name;
    std::optional<QString> userName;
    std::optional<QString> userEmail;
    const char* account;
  } cases[] = {
      {"neither name nor mail", std::nullopt, std::nullopt, "Todoist"},
      {"name and mail", QStringLiteral("Élodie"), QStringLiteral("e@example.org"), "Élodie"},
      {"mail only", std::nullopt, QStringLiteral("e@example.org"), "e@example.org"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bed.preferences.set(QStringLiteral("todoist.backend.oauth.connected"), true);
    todoistBackend.cache.connection = {QStringLiteral("c1"), c.userName, c.userEmail, std::nullopt};
    todoistBackend.cache.tasks = {TodoistTask(), TodoistTask()};
    todoistBackend.cache.projects = {{QStringLiteral("p1"), QStringLiteral("Maison")}};
    todoistBackend.cache.syncedAt = QDateTime(QDate(2025, 3, 4), QTime(8, 30), QTimeZone::utc());
    make();
    finish(todoist->refresh(true));
    const Model::ServiceState state = model->service(Service::todoist);
    EXPECT_EQ(labelsOf(state.details), (QStringList{"Compte", "Dernière sync"}));
    EXPECT_EQ(valueOf(state.details, QStringLiteral("Compte")), QString::fromUtf8(c.account));
    // The sync is stored as 08:30 UTC and shown in the zone of the fixture's clock, one hour ahead
    // on that date, hence 09:30. The month name and the layout come from the French locale passed
    // in make().
    EXPECT_EQ(valueOf(state.details, QStringLiteral("Dernière sync")), QStringLiteral("4 mars 2025, 09:30"));
    EXPECT_EQ(labelsOf(state.counters), (QStringList{"Tâches ouvertes", "Projets", "Labels"}));
    EXPECT_EQ(valueOf(state.counters, QStringLiteral("Tâches ouvertes")), QStringLiteral("2"));
    EXPECT_EQ(valueOf(state.counters, QStringLiteral("Projets")), QStringLiteral("1"));
    EXPECT_EQ(state.connect.title, QStringLiteral("Reconnecter Todoist"));
  }
}

TEST_F(IntegrationsSettingsTest, TodoistLinkedButNeverSyncedCountsAndKeepsDisconnectWhileLoading) {
  bed.preferences.set(QStringLiteral("todoist.backend.oauth.connected"), true);
  make();
  EXPECT_TRUE(labelsOf(model->service(Service::todoist).details).isEmpty());
  EXPECT_EQ(labelsOf(model->service(Service::todoist).counters),
            (QStringList{"Tâches ouvertes", "Projets", "Labels"}));
  todoistBackend.heldReads.hold = true;
  // The task runs as far as the held read before control comes back, so the next line sees the
  // section while it is loading. Refresh is off to prevent a second sync, and disconnect stays on
  // so the user can still leave.
  QCoro::Task<> sync = model->refreshService(Service::todoist);
  Model::ServiceState state = model->service(Service::todoist);
  EXPECT_FALSE(state.refresh.enabled);
  EXPECT_TRUE(state.disconnect.enabled);
  EXPECT_TRUE(journal.calls.isEmpty());  // the pipeline waits for the sync
  todoistBackend.heldReads.hold = false;
  todoistBackend.heldReads.release();
  finish(std::move(sync));
  EXPECT_EQ(journal.calls, QStringList{QStringLiteral("pipeline force")});
  EXPECT_TRUE(model->service(Service::todoist).refresh.enabled);
}

// --- Notion, Microsoft, Asana ---

TEST_F(IntegrationsSettingsTest, AnUnconfiguredBackendShowsItsMissingSettingsAndBlocksConnecting) {
  make();
  // Not configured, yet with no setting named. The "Config manquante" row must still appear with
  // an empty value, because what triggers it is the configured flag and not the length of the
  // list.
  notionBackend.status.config = NotionConfigStatus{false, {}, QStringLiteral("2025-09-03")};
  microsoftBackend.status.config =
      ProviderConfigStatus{false, {QStringLiteral("CLIENT_ID"), QStringLiteral("SECRET")}};
  asanaBackend.status.config = ProviderConfigStatus{true, {}};
  // A linked account without a name or a mail address: the account row then shows the service's
  // name, "Asana".
  asanaBackend.status.connection = ProviderConnection{QStringLiteral("a1"), std::nullopt, std::nullopt};
  finish(notion->refresh());
  finish(microsoft->refresh());
  finish(asana->refresh());
  const struct {
    Service service;
    QStringList details;
    const char* missing;
    Model::Button connect;
  } cases[] = {
      {Service::notion, {"Config manquante"}, "", {"Connecter Notion", false}},
      {Service::microsoft, {"Config manquante"}, "CLIENT_ID, SECRET", {"Connecter Microsoft", false}},
      {Service::asana, {"Compte"}, "(hidden)", {"Reconnecter Asana", true}},
  };
  for (const auto& c : cases) {
    const Model::ServiceState state = model->service(c.service);
    EXPECT_EQ(labelsOf(state.details), c.details) << c.connect.title.toStdString();
    EXPECT_EQ(valueOf(state.details, QStringLiteral("Config manquante")), QString::fromUtf8(c.missing));
    EXPECT_EQ(state.connect, c.connect);
  }
  EXPECT_EQ(valueOf(model->service(Service::asana).details, QStringLiteral("Compte")),
            QStringLiteral("Asana"));
  // The same store now gets a complete configuration and an account, so the next refresh has to
  // replace the missing settings row with the account row.
  microsoftBackend.status = {ProviderConnection{QStringLiteral("m1"), std::nullopt, std::nullopt},
                             ProviderConfigStatus{true, {}}};
  finish(microsoft->refresh());
  EXPECT_EQ(valueOf(model->service(Service::microsoft).details, QStringLiteral("Compte")),
            QStringLiteral("Microsoft"));
}

TEST_F(IntegrationsSettingsTest, WithoutAServerEveryButtonThatNeedsOneIsOffAndSaysWhy) {
  // Has to come before make(), which copies the value into the model's stores.
  backendConfigured = false;
  make();
  // With a server and nothing linked, the same call makes five requests, four statuses and the
  // pipeline; here it must make none.
  finish(model->refreshInitialState());
  // The linked services are not asked: there is nobody to ask.
  EXPECT_TRUE(journal.calls.isEmpty()) << journal.calls.join(u',').toStdString();
  const QString why = QStringLiteral("Nécessite un serveur Kelvara — voir le README");
  for (const Service service :
       {Service::todoist, Service::notion, Service::googleCalendar, Service::microsoft, Service::asana}) {
    const Model::ServiceState state = model->service(service);
    EXPECT_EQ(state.status.text, why) << state.connect.title.toStdString();
    EXPECT_FALSE(state.status.connected);
    EXPECT_FALSE(state.connect.enabled) << state.connect.title.toStdString();
    EXPECT_FALSE(state.refresh.enabled) << state.connect.title.toStdString();
  }
  EXPECT_EQ(model->linearStatus().text, why);
  EXPECT_FALSE(model->linearConnect().enabled);
  EXPECT_EQ(valueOf(model->queueRows(), QStringLiteral("Statut")), why);
  EXPECT_FALSE(model->queueRefresh().enabled);
  // A personal Linear key needs no server.
  model->editApiKey(QStringLiteral("lin_api_key"));
  EXPECT_TRUE(model->personalKeyConnect().enabled);

  // No word of the plumbing in what these sections show.
  QStringList shown;
  // Collects headers, notes and service rows only. The queue's rows are left out: before its first
  // answer, with a server, its status reads "Pipeline non chargé", which the check below would
  // reject.
  for (const Model::Frame& frame : Model::frames()) shown << frame.header << frame.footer;
  for (const Service service :
       {Service::todoist, Service::notion, Service::googleCalendar, Service::microsoft, Service::asana}) {
    const Model::ServiceState state = model->service(service);
    for (const QList<Model::Row>& rows : {state.details, state.counters})
      for (const Model::Row& row : rows) shown << row.label << row.value;
  }
  for (const QString& text : shown) {
    EXPECT_FALSE(text.contains(QStringLiteral("pipeline"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("dédoublonn"), Qt::CaseInsensitive)) << text.toStdString();
  }

  // The tab shows the same: the buttons off, the line in each status.
  IntegrationsSettingsTab tab(model.release());
  // The tab was given the model through release(), so the fixture's pointer is null from here on
  // and everything read from the model had to come earlier. The buttons are found by object name,
  // which ties those names to this test.
  for (const char* name : {"todoistConnect", "notionConnect", "googleCalendarConnect", "microsoftConnect",
                           "asanaConnect", "linearConnect"}) {
    auto* connect = tab.findChild<QPushButton*>(QLatin1String(name));
    ASSERT_TRUE(connect) << name;
    EXPECT_FALSE(connect->isEnabled()) << name;
  }
  int lines = 0;
  // The tab itself is never shown, so isVisible() would be false for every label; isVisibleTo
  // tells whether a label would appear if the tab were shown.
  for (const QLabel* label : tab.findChildren<QLabel*>())
    lines += label->isVisibleTo(&tab) && label->text() == why ? 1 : 0;
  EXPECT_EQ(lines, 7);  // Linear, the five services and the queue
}

TEST_F(IntegrationsSettingsTest, NotionDiagnosticsListEightBasesAndWarnWhereNoQuestWasFound) {
  make();
  EXPECT_FALSE(model->notionDiagnostics().visible);
  notionBackend.status.connection = NotionConnection{QStringLiteral("n1"), QStringLiteral("Maison"), {}, {}};
  // Diagnostics that came back empty differ from none at all: the block becomes visible, both
  // counts read 0 and the sentence about having no base is shown.
  notionBackend.status.diagnostics = NotionDiagnostics{{}, {}, {}, {}, {}};
  finish(notion->refresh());
  Model::NotionDiagnosticsState state = model->notionDiagnostics();
  EXPECT_TRUE(state.visible);
  EXPECT_EQ(state.visibleBases.value, QStringLiteral("0"));
  EXPECT_EQ(state.rowsRead.value, QStringLiteral("0"));
  EXPECT_FALSE(state.noBaseText.isEmpty());
  EXPECT_TRUE(state.sources.isEmpty());

  // A base is flagged only when rows were read and no quest came out of them. s1 has 5 rows and no
  // quest count, so it is flagged; s2 has 0 rows, s3 an unknown number, and s4 has 2 quests, so
  // they are not.
  QList<NotionDiagnosticDataSource> sources{source("s1", 5, std::nullopt), source("s2", 0, std::nullopt),
                                            source("s3", std::nullopt, std::nullopt), source("s4", 5, 2)};
  // Adds s5 to s12, which makes 12 bases: the list stops at kDataSourceRows, 8, in the order
  // received, while the count of visible bases still says 12.
  for (int i = 5; i <= 12; ++i) sources.append(source(QStringLiteral("s%1").arg(i), 1, 1));
  notionBackend.status.diagnostics = NotionDiagnostics{{}, sources, {}, 40, {}};
  finish(notion->refresh());
  state = model->notionDiagnostics();
  EXPECT_EQ(state.visibleBases.value, QStringLiteral("12"));
  // This is the total that the backend reports, not a sum over the bases, whose own row counts add
  // up to only 18.
  EXPECT_EQ(state.rowsRead.value, QStringLiteral("40"));
  EXPECT_TRUE(state.noBaseText.isEmpty());
  ASSERT_EQ(state.sources.size(), 8);
  QStringList ids;
  for (const auto& row : state.sources) ids.append(row.id);
  EXPECT_EQ(ids, (QStringList{"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8"}));
  // A quest count that was not reported reads as 0, and French uses the singular after zero.
  EXPECT_EQ(state.sources[0].caption, QStringLiteral("5 lignes, 0 quête détectée"));
  const bool warnings[] = {true, false, false, false};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(state.sources[i].warning, warnings[i]) << i;
  EXPECT_EQ(valueOf(model->service(Service::notion).details, QStringLiteral("Espace de travail")),
            QStringLiteral("Maison"));
}

TEST_F(IntegrationsSettingsTest, QueuedItemsAreCountedByExactProviderUntilDeletedHere) {
  make();
  pipelineClient.answer.items = {item("n1", "notion"),         item("n2", "notion"),
                                 item("m1", "microsoft-todo"), item("m2", "microsoft-calendar"),
                                 item("a1", "asana"),          item("g1", "google-calendar"),
                                 item("x1", "Notion")};
  finish(pipeline.refresh(true));
  // Asks the model for a new state at each call, so the same lambda shows the count before and
  // after the deletion.
  const auto count = [this](Service service, const char* label) {
    return valueOf(model->service(service).counters, QString::fromUtf8(label));
  };
  EXPECT_EQ(count(Service::notion, "Pages en file RPG"), QStringLiteral("2"));
  EXPECT_EQ(count(Service::microsoft, "Tâches To Do en file RPG"), QStringLiteral("1"));
  EXPECT_EQ(count(Service::microsoft, "Événements Outlook"), QStringLiteral("1"));
  EXPECT_EQ(count(Service::asana, "Tâches Asana en file RPG"), QStringLiteral("1"));
  EXPECT_TRUE(finish(pipeline.deleteItem(pipelineClient.answer.items[0])));  // the backend still answers it
  EXPECT_EQ(count(Service::notion, "Pages en file RPG"), QStringLiteral("1"));
}

// --- Household profile ---

TEST_F(IntegrationsSettingsTest, ConnectingTheVaultSwitchesToTheProfilePicker) {
  make();
  EXPECT_FALSE(model->hasVaultFolder());
  // chosenFolder is still empty, which is how the chooser reports a cancel: nothing is stored and
  // the vault is not read.
  finish(model->connectVault());  // cancelled
  EXPECT_FALSE(model->hasVaultFolder());
  EXPECT_TRUE(journal.calls.isEmpty());

  chosenFolder = folder.path();
  finish(model->connectVault());
  EXPECT_TRUE(model->hasVaultFolder());
  EXPECT_EQ(journal.calls, QStringList{QStringLiteral("vault")});
  EXPECT_EQ(model->profileChoices(), (QStringList{"Non défini", "Papa", "Léa", "Maman"}));
  EXPECT_EQ(model->profileChoice(), 0);

  const QString key = QString::fromLatin1(VaultStore::kCreditProfileKey);
  // Choice 0 is "Non défini", so choice n is the profile at n - 1 in the vault's list: 2 gives
  // "lea". What is saved is the profile's id, not its name.
  model->chooseProfile(2);
  EXPECT_EQ(bed.preferences.stringValue(key), QStringLiteral("lea"));
  EXPECT_EQ(model->profileChoice(), 2);
  // Choosing "Non défini" removes the preference altogether instead of storing an empty id.
  model->chooseProfile(0);
  EXPECT_FALSE(bed.preferences.value(key).has_value());

  // A stored profile that the vault no longer lists gives -1, not 0, which would claim that none
  // was set. The preference must also survive the read, so the choice is still there if the
  // profile comes back.
  bed.preferences.set(key, QStringLiteral("gone"));
  chooseVaultFolder();
  make();
  finish(model->refreshVault());
  EXPECT_EQ(model->profileChoice(), -1);
  EXPECT_EQ(bed.preferences.stringValue(key), QStringLiteral("gone"));
}

// --- Queue ---

TEST_F(IntegrationsSettingsTest, TheQueueShowsItsCountsOnceThePipelineAnswered) {
  make();
  EXPECT_EQ(labelsOf(model->queueRows()), QStringList{QStringLiteral("Statut")});
  EXPECT_EQ(model->queueRows()[0].value, QStringLiteral("Pipeline non chargé"));
  EXPECT_TRUE(model->queueRefresh().enabled);

  pipelineClient.heldFetchCalls.hold = true;
  // Started on the pipeline and not through the model, which shows that the button follows the
  // pipeline's own state: it goes off for a refresh begun anywhere and comes back on when that one
  // ends.
  QCoro::Task<> elsewhere = pipeline.refresh(false);
  EXPECT_FALSE(model->queueRefresh().enabled);
  pipelineClient.heldFetchCalls.hold = false;
  pipelineClient.release();
  finish(std::move(elsewhere));
  EXPECT_TRUE(model->queueRefresh().enabled);
  const QList<Model::Row> rows = model->queueRows();
  EXPECT_EQ(labelsOf(rows),
            (QStringList{"Statut", "Total", "À traiter", "Proches", "En retard", "Menaces fortes"}));
  // Starts at 1 to skip the "Statut" row, whose value is text; the five counts are shown as 0 for
  // an empty answer instead of being hidden.
  for (qsizetype i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].value, QStringLiteral("0"));
}

TEST_F(IntegrationsSettingsTest, TheNineSectionsKeepTheirOrder) {
  QStringList headers;
  for (const Model::Frame& frame : Model::frames()) headers.append(frame.header);
  EXPECT_EQ(headers, (QStringList{"Linear", "Espaces de travail Linear", "Todoist", "Notion", "Google Calendar",
                                  "Microsoft (To Do + Outlook)", "Asana", "Identité des tâches",
                                  "File RPG automatisée"}));
  EXPECT_TRUE(Model::frames()[1].footer.isEmpty());
}

// --- The widget ---

TEST_F(IntegrationsSettingsTest, TheTabTakesTheKeyInAPasswordFieldAndEmptiesItOnDisconnect) {
  // A saved key links Linear from the start, so that the disconnect button is on; a click on a
  // disabled button does nothing, and the test would not reach what it checks.
  linearBed.keychain.set(QStringLiteral("lin_api_old"),
                         QString::fromLatin1(LinearAuthStore::kPersonalKeyItem));
  make();
  IntegrationsSettingsTab tab(model.release());
  auto* key = tab.findChild<QLineEdit*>(QStringLiteral("linearApiKey"));
  auto* connectKey = tab.findChild<QPushButton*>(QStringLiteral("linearPersonalKey"));
  auto* disconnect = tab.findChild<QPushButton*>(QStringLiteral("linearDisconnect"));
  // Stops the test if an object name has changed, before the null pointer would be used below.
  ASSERT_TRUE(key && connectKey && disconnect);
  EXPECT_EQ(key->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(key->isVisibleTo(&tab));  // folded under the development options
  // Off although a key is already saved, since only typed text counts; the key clicks that follow
  // turn it on through the field's own signal and the model.
  EXPECT_FALSE(connectKey->isEnabled());
  QTest::keyClicks(key, QStringLiteral("lin_api_new"));
  EXPECT_TRUE(connectKey->isEnabled());
  disconnect->click();
  // The click clears the key in the model, and the field has to follow it; otherwise the old text
  // would stay in a field whose connect button is off.
  EXPECT_TRUE(key->text().isEmpty());
  EXPECT_FALSE(disconnect->isEnabled());
}

}  // namespace
