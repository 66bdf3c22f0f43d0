// The linked services as the application wires them, against the backend
// stand-in's default script: a person links each service by hand through the
// stand-in's pages, and the delegate hands the callback to the right store.
// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "app/connected_services.h"

#include <gtest/gtest.h>

#include "data/invite_rsvp_service.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/url_opener/recording_url_opener.h"
#include "services/pipeline/kelvara_integration_pipeline_client.h"
#include "services/testing/standin_test_bed.h"
#include "tools/backend_standin/standin_script.h"

namespace {

struct ConnectedServicesTest : ::testing::Test {
  StandinTestBed bed;
  QuestStoreFixture f;
  RecordingUrlOpener opener;
  KelvaraTodoistBackendClient todoistClient{bed.channel};
  KelvaraNotionBackendClient notionClient{bed.channel};
  KelvaraGoogleCalendarBackendClient googleClient{bed.channel};
  KelvaraMicrosoftBackendClient microsoftClient{bed.channel};
  KelvaraAsanaBackendClient asanaClient{bed.channel};
  KelvaraIntegrationPipelineClient pipelineClient{bed.channel};
  IntegrationPipelineStore pipeline{pipelineClient, f.clock, f.preferences};
  std::unique_ptr<ConnectedServices> services;
  std::unique_ptr<MenuBarModel> menuBar;
  std::unique_ptr<AppDelegate> delegate;
  LaunchHooks hooks;

  ConnectedServicesTest() {
    StandinScript::load(StandinScript::defaultScript(), bed.standin);
    f.store = std::make_unique<QuestStore>(QuestStore::Services{*f.calendars, f.preferences, f.cloud, f.clock,
                                                                f.scheduler, pipeline, f.notifier});
    services = std::make_unique<ConnectedServices>(
        ConnectedServices::Clients{todoistClient, notionClient, googleClient, microsoftClient, asanaClient},
        BackendConnectionStore::Services{f.preferences, f.clock, opener}, pipeline, *f.store, f.scheduler);
    services->hookInto(hooks);
    menuBar = std::make_unique<MenuBarModel>(*f.store);
    delegate = std::make_unique<AppDelegate>(f.preferences, *menuBar, hooks, services->callbackHandlers());
  }
  ~ConnectedServicesTest() override {
    delegate.reset();
    services.reset();
  }

  // What the browser does with the page the store opened: it follows the
  // stand-in's redirect to the app's callback URL.
  QUrl browse(const QUrl& page) {
    HttpRequest request;
    request.url = page;
    const HttpAnswer answer = finish(bed.transport.send(std::move(request)));
    return QUrl(QString::fromUtf8(answer.header("location").value_or(QByteArray())));
  }
  qsizetype requests(const char* method, const char* path) const {
    qsizetype count = 0;
    for (const StandinRequest& r : bed.standin.log())
      count += r.method == method && r.path == QLatin1String(path);
    return count;
  }
};

TEST_F(ConnectedServicesTest, APersonLinksEachServiceByHandThroughTheStandinsPages) {
  const struct {
    BackendConnectionStore& store;
    const char* linked;
  } services_[] = {
      {services->todoist(), "1 tâche Todoist ouverte."},
      {services->notion(), "Notion connecté\u00A0: Stand-in"},
      {services->googleCalendar(), "Google Calendar synchronisé\u00A0: 1 événement."},
      {services->microsoft(), "Microsoft connecté\u00A0: standin@example.com"},
      {services->asana(), "Asana connecté\u00A0: Stand-in"},
  };
  // The loop runs already (its first pass found nothing linked); its next
  // pass waits for virtual time, which stays still here.
  hooks.startBackgroundSync();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !services->googleCalendar().isLoading(); }, 10000));
  for (const auto& s : services_) {
    SCOPED_TRACE(s.linked);
    finish(s.store.beginOAuth());
    ASSERT_FALSE(opener.opened().isEmpty());
    const QUrl callback = browse(opener.opened().last());
    EXPECT_EQ(callback.scheme(), QStringLiteral("kelvara"));
    finish(delegate->handleIntegrationCallback(callback));
    EXPECT_EQ(s.store.statusLine(), QString::fromUtf8(s.linked));
    EXPECT_TRUE(s.store.isConnected());
  }
  // Every link but Todoist's refreshed the pipeline.
  EXPECT_EQ(requests("GET", "/api/integrations/pipeline"), 4);

  // The backend remembers the links until each is removed.
  finish(services->notion().refresh());
  EXPECT_EQ(services->notion().statusLine(), QStringLiteral("Notion connecté\u00A0: Stand-in"));
  finish(services->notion().disconnect());
  finish(services->notion().refresh());
  EXPECT_EQ(services->notion().statusLine(), QStringLiteral("Notion non connecté"));
  f.idle();
}

TEST_F(ConnectedServicesTest, TheDelegateOffersAURLToTodoistNotionGoogleMicrosoftAsanaInTurn) {
  QStringList order;
  for (UrlCallbackHandler* handler : services->callbackHandlers()) {
    order.append(
        static_cast<ConnectedServices::CallbackHandler*>(handler)->store().flagKey().section(u'.', 0, 0));
  }
  EXPECT_EQ(order, (QStringList{"todoist", "notion", "google-calendar", "microsoft", "asana"}));

  // A callback nobody asked for changes nothing, but still (re)starts the loop.
  finish(delegate->handleIntegrationCallback(
      QUrl(QStringLiteral("kelvara://notion/backend/callback?connected=1"))));
  EXPECT_FALSE(services->notion().isConnected());
  EXPECT_EQ(requests("GET", "/api/notion/connections"), 0);
  EXPECT_TRUE(services->backgroundSync().isRunning());
  // Its first pass reads Google Calendar's status.
  EXPECT_TRUE(QTest::qWaitFor([this] { return !services->googleCalendar().isLoading(); }, 10000));
  EXPECT_EQ(requests("GET", "/api/google-calendar/connections"), 1);
  f.idle();
}

TEST_F(ConnectedServicesTest, ThePipelineAndTheLaunchHooksAnswerGoogleThroughItsStore) {
  EXPECT_FALSE(hooks.googleCalendarConnected());
  EXPECT_FALSE(pipeline.isGoogleCalendarConnected());
  finish(pipeline.syncNow());
  EXPECT_TRUE(hooks.googleCalendarConnected());
  EXPECT_TRUE(pipeline.isGoogleCalendarConnected());
  EXPECT_EQ(pipeline.googleCalendarEvents().size(), 1);

  // One pass: the status (which finds no link on the stand-in), nothing more.
  finish(hooks.refreshBackgroundSyncNow());
  EXPECT_EQ(requests("GET", "/api/google-calendar/connections"), 1);
  EXPECT_FALSE(hooks.googleCalendarConnected());
  EXPECT_EQ(requests("GET", "/api/integrations/pipeline"), 0);
  hooks.startBackgroundSync();
  EXPECT_TRUE(services->backgroundSync().isRunning());
  f.idle();
}

TEST_F(ConnectedServicesTest, AnInvitationReceivedThroughGoogleIsAnsweredThroughTheLinkedStore) {
  finish(services->googleCalendar().beginOAuth());
  ASSERT_FALSE(opener.opened().isEmpty());
  finish(delegate->handleIntegrationCallback(browse(opener.opened().last())));
  ASSERT_EQ(services->googleCalendar().events().size(), 1);

  // Not in the calendar files: the event the linked store synced is answered.
  InviteRSVPService answers(googleClient, f.preferences, f.clock, *f.calendars, pipeline);
  const QDateTime start = at("2025-01-06T10:00:00Z");
  EXPECT_TRUE(
      finish(answers.respond(InviteRSVP::declined, QStringLiteral("standin-event@google.com"), start)));
  StoreEvent occurrence;
  occurrence.uid = QStringLiteral("standin-event@google.com");
  occurrence.start = start;
  EXPECT_EQ(answers.optimisticResponse(occurrence), InviteRSVP::declined);
  QList<QByteArray> patches;
  for (const StandinRequest& r : bed.standin.log())
    if (r.method == "PATCH") patches.append(r.path.toUtf8() + ' ' + r.body);
  EXPECT_EQ(patches, QList<QByteArray>{
                         "/api/google-calendar/events/primary/standin-event {\"response\":\"declined\"}"});
  // The store syncs again on its own after the answer.
  ASSERT_TRUE(QTest::qWaitFor([this] { return requests("POST", "/api/google-calendar/sync") == 2; }, 10000));
  ASSERT_TRUE(QTest::qWaitFor([this] { return !services->googleCalendar().isLoading(); }, 10000));
  f.idle();
}

}  // namespace
