/*
 * Drives the pending invitation's model through a real answering service over fake backends, and
 * checks its phase, its view and what reaches the outside after each step. The fixture's resolver
 * finds a Google target by the quest's id, so a test picks the Google way or the host's way by the
 * quest it shows. The fake client can hold a request, which lets a test look at the sending state
 * or change the occurrence before the result comes in. Work goes on in the event loop, so settle()
 * stands between an action and its checks. The last two suites answer in a calendar file and
 * against a real pipeline store whose fetch is held.
 */
#include "calendar/card/pending_invite_model.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include "data/fake_google_calendar_rsvp_client.h"
#include "data/invite_rsvp_service.h"
#include "data/kingdom_actor_identity_store.h"
#include "data/own_addresses.h"
#include "data/testing/invitation_calendar.h"
#include "data/testing/quest_store_fixture.h"
#include "rules/quest/invite_rsvp_lore.h"
#include "services/pipeline/integration_pipeline_store.h"
#include "services/pipeline/testing/fake_integration_pipeline_client.h"

// The pending invitation of the quest card, state by state: idle, sending,
// done and failed, for one occurrence at a time.

namespace {

using Phase = PendingInviteModel::Phase;
using Answering = PendingInviteModel::Answering;
using View = PendingInviteModel::View;
constexpr InviteRSVP accepted = InviteRSVP::accepted;
constexpr InviteRSVP declined = InviteRSVP::declined;
constexpr InviteRSVP tentative = InviteRSVP::tentative;

// What the resolvers below return; the first test compares its two parts with the request the
// client recorded.
const GoogleCalendarEventTarget kTarget{QStringLiteral("primary"), QStringLiteral("evt-1")};

// Fifty turns with no waiting: enough for work queued on this thread, not for work that takes time
// on a worker. The file test has its own loop with a deadline for that.
void settle() {
  for (int turn = 0; turn < 50; ++turn) QCoreApplication::processEvents();
}

// A quest whose Google event the store knows (quests named "google…"), over
// a client that holds or refuses answers when told.
struct PendingInviteTest : ::testing::Test {
  // The order of these members counts: they are destroyed from the last to the first, so the model
  // goes before the service, and the service before the client and the fixture it was built on.
  QuestStoreFixture f;
  FakeGoogleCalendarRSVPClient client;
  std::unique_ptr<InviteRSVPService> answers;
  std::unique_ptr<PendingInviteModel> model;
  int changes = 0;

  PendingInviteTest() {
    // Set before make(), after which the store is used. With this resolver "google-1" has a target
    // and "quest_work/other.ics" has none.
    f.wire = [](QuestStore::Services& services) {
      services.googleTargetResolver = [](const Quest& q) -> std::optional<GoogleCalendarEventTarget> {
        if (q.id.startsWith(QLatin1String("google"))) return kTarget;
        return std::nullopt;
      };
    };
    f.make();
    answers =
        std::make_unique<InviteRSVPService>(client, f.preferences, f.clock, *f.calendars, f.integrations);
    model = std::make_unique<PendingInviteModel>(*f.store, answers.get());
    QObject::connect(model.get(), &PendingInviteModel::changed, [this] { ++changes; });
  }
  // The model goes first, then the loop runs while the store, the service and the client still
  // stand, so that a suspended warm-up or send can end on live objects and find its QPointer to
  // the model null.
  ~PendingInviteTest() override {
    model.reset();
    settle();
  }

  // The id stays the same and only the start varies, as in a series: another start gives another
  // identity, hence fresh states.
  static Quest google(const char* start = "2025-03-18T09:00:00Z") { return questAt("google-1", start); }
  QString identity(const Quest& q) const { return QuestCardModel::pendingInviteIdentity(q); }
};

TEST_F(PendingInviteTest, AGoogleInvitationGoesFromIdleThroughSendingToDoneOrFailed) {
  const struct {
    const char* name;
    bool backendAccepts;
    bool hostCanAnswer;
    // The phase and the view once the backend has answered. In the second row the refusal sets the
    // failure line and view() passes over the direct way although the target is still there, so
    // hostCanAnswer = true gives host; in the third row nothing is left but none.
    Phase after;
    View view;
  } cases[] = {
      {"accepted", true, true, Phase::done, {accepted, false, Answering::none}},
      {"refused, the host's way", false, true, Phase::failed, {std::nullopt, true, Answering::host}},
      {"refused, no host's way", false, false, Phase::failed, {std::nullopt, true, Answering::none}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's integrations serve all the cases, so the list is emptied for the count of this
    // one.
    f.integrations.refreshes.clear();
    // Backend, preferences and service are new in each case: the cases show the same occurrence,
    // and the answer recorded in the first would make the next one start as done.
    FakeGoogleCalendarRSVPClient backend;
    MemoryPreferences preferences;
    InviteRSVPService service(backend, preferences, f.clock, *f.calendars, f.integrations);
    PendingInviteModel pending(*f.store, &service);
    // Without holding, the request could be answered before the sending phase is looked at.
    backend.setHolding(true);
    pending.show(google(), std::nullopt);
    EXPECT_EQ(pending.phase(), Phase::idle);
    // No occurrence was passed: the store's target alone opens the direct way.
    EXPECT_TRUE(pending.canRSVPDirectly());
    EXPECT_EQ(pending.view(c.hostCanAnswer), (View{std::nullopt, false, Answering::direct}));

    pending.send(accepted);
    pending.send(declined);  // one answer at a time
    EXPECT_EQ(pending.phase(), Phase::sending);
    EXPECT_EQ(pending.sending(), accepted);
    settle();
    // The second send() returned at once because the first was still on its way, so one request
    // went out and it carries the first answer.
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.requests().first(),
              (FakeGoogleCalendarRSVPClient::Request{kTarget.calendarId, kTarget.eventId, accepted}));

    backend.answerNext(c.backendAccepts);
    settle();
    EXPECT_EQ(pending.phase(), c.after);
    EXPECT_EQ(pending.view(c.hostCanAnswer), c.view);
    // Reset on success and on refusal alike; left set, it would make send() ignore the next answer
    // for this occurrence.
    EXPECT_EQ(pending.sending(), std::nullopt);
    // Only an answer given refreshes the pipeline, with a forced refresh.
    EXPECT_EQ(f.integrations.refreshes, c.backendAccepts ? QList<bool>{true} : QList<bool>{});
  }
}

// The answer outlives the model in the service, but only for the occurrence it was given for.
TEST_F(PendingInviteTest, AnAnswerRecordedEarlierShowsAtOnceAndANewOccurrenceStartsAfresh) {
  client.setHolding(false);
  model->show(google(), std::nullopt);
  model->send(tentative);
  settle();
  ASSERT_EQ(model->done(), tentative);

  // The card opened again on the same occurrence: done without a request.
  PendingInviteModel reopened(*f.store, answers.get());
  // A second model over the same service: it knows nothing of the first one's states, so done can
  // only come from the service's record, which show() asks for.
  reopened.show(google(), std::nullopt);
  EXPECT_EQ(reopened.phase(), Phase::done);
  EXPECT_EQ(reopened.view(true), (View{tentative, false, Answering::none}));

  // The next occurrence of the series has no answer yet.
  reopened.show(google("2025-03-25T09:00:00Z"), std::nullopt);
  EXPECT_EQ(reopened.phase(), Phase::idle);
  // Still the one request of the first send(): showing an occurrence asks the backend for no
  // answer.
  EXPECT_EQ(client.requests().size(), 1);
}

TEST_F(PendingInviteTest, ALateResultLeavesTheNextOccurrenceIdle) {
  // The second row uses dates of its own because the service keeps the answer of the first:
  // sending again for 18 March would start from done instead of idle.
  const struct {
    bool backendAccepts;
    const char* sentFor;
    const char* next;
  } cases[] = {{true, "2025-03-18T09:00:00Z", "2025-03-25T09:00:00Z"},
               {false, "2025-04-01T09:00:00Z", "2025-04-08T09:00:00Z"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.backendAccepts);
    client.setHolding(true);
    model->show(google(c.sentFor), std::nullopt);
    model->send(accepted);
    settle();
    // The request is still held here. The new identity clears sending_, and deliver() keeps the
    // old identity to compare with when its result comes.
    model->show(google(c.next), std::nullopt);
    EXPECT_EQ(model->identity(), identity(google(c.next)));
    EXPECT_EQ(model->phase(), Phase::idle);
    client.answerNext(c.backendAccepts);
    settle();
    EXPECT_EQ(model->phase(), Phase::idle);
    // A late refusal must not set failed_ either, or this occurrence would lose its direct way and
    // show the host's.
    EXPECT_EQ(model->view(true).answering, Answering::direct);
    // Back to the first occurrence: its answer, when given, is recorded.
    model->show(google(c.sentFor), std::nullopt);
    // An answer that was given is found again in the service. A refusal lived nowhere but in the
    // model and was dropped, so that occurrence is idle again.
    EXPECT_EQ(model->phase(), c.backendAccepts ? Phase::done : Phase::idle);
  }
}

TEST_F(PendingInviteTest, WithoutAWayToAnswerInPlaceTheHostAnswers) {
  // An event of another account: no Google target, no address of the user.
  const StoreEvent other = storeEvent(QStringLiteral("work/other.ics"), QStringLiteral("Réunion"),
                                      "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z");
  // The id does not begin with "google", so the store has no target and the model turns to the
  // occurrence itself.
  model->show(questAt("quest_work/other.ics", "2025-03-18T09:00:00Z"), other);
  EXPECT_FALSE(model->canRSVPDirectly());
  EXPECT_EQ(model->view(true), (View{std::nullopt, false, Answering::host}));
  EXPECT_EQ(model->view(false), (View{std::nullopt, false, Answering::none}));

  // Its Google event turns up once the warm-up has synchronised Google.
  GoogleCalendarRemoteEvent remote;
  // The remote event carries the UID and the start of the occurrence above, which is how the two
  // belong together.
  remote.id = QStringLiteral("g-other");
  remote.calendarId = QStringLiteral("primary");
  remote.iCalUID = other.uid;
  remote.start = QStringLiteral("2025-03-18T09:00:00Z");
  f.integrations.googleConnected = true;
  f.integrations.googleEventsAfterSync = QList<GoogleCalendarRemoteEvent>{remote};
  // show() emits changed() once by itself. With 1 counted before, the count is 2 right after the
  // call, and only a third one proves a redraw that came later.
  const int before = changes;
  // The quest's start moves by a day to get a new identity: with the old one show() would return
  // before its warm-up. The occurrence passed is the same.
  model->show(questAt("quest_work/other.ics", "2025-03-19T09:00:00Z"), other);
  settle();
  EXPECT_EQ(f.integrations.googleSyncs, 1);
  EXPECT_GT(changes, before + 1) << "redrawn once the warm-up ended";
  EXPECT_EQ(model->view(true).answering, Answering::direct);

  // Without the answering service nothing is answered in place.
  PendingInviteModel bare(*f.store, nullptr);
  // This quest has a target in the store, yet without a service canRSVPDirectly() is false and
  // send() returns before it changes any state.
  bare.show(google(), std::nullopt);
  bare.send(accepted);
  EXPECT_EQ(bare.phase(), Phase::idle);
  EXPECT_EQ(bare.view(true).answering, Answering::host);
}

// Only the line for accepted takes its words from the mode, so it alone is checked in two modes.
// The other two are compared with their literal text.
TEST(PendingInviteConfirmation, EachAnswerHasItsLine) {
  for (const RPGMode mode : {RPGMode::heroicPapa, RPGMode::fairyTale}) {
    EXPECT_EQ(PendingInviteModel::confirmation(accepted, mode),
              (PendingInviteModel::Confirmation{QStringLiteral("checkmark.seal.fill"), CardTint::primary,
                                                InviteRSVPLore::strings(mode).accepted}));
  }
  EXPECT_EQ(PendingInviteModel::confirmation(declined, RPGMode::heroicPapa),
            (PendingInviteModel::Confirmation{
                QStringLiteral("shield.lefthalf.filled"), CardTint::textDim,
                QStringLiteral("🛡 Tu déclines — l'émissaire repart avec ta réponse.")}));
  // The text is compared exactly, down to the no-break space before the colon.
  EXPECT_EQ(PendingInviteModel::confirmation(tentative, RPGMode::heroicPapa),
            (PendingInviteModel::Confirmation{
                QStringLiteral("checkmark.seal.fill"), CardTint::textDim,
                QStringLiteral("🌫 Réponse envoyée\u00A0: peut-être. Le destin reste ouvert.")}));
}

// An invitation in the user's calendar folder, answered in its file.
TEST(PendingInviteInFile, TheUsersAttendeeOnAWritableCalendarIsAnsweredInTheFile) {
  const struct {
    const char* file;
    const char* start;
    const char* alias;      // identity aliases
    const char* organizer;  // "invite.organizerEmail"
    bool readOnly;
    Answering answering;
  } cases[] = {
      {"work/kickoff.ics", "2025-03-04T09:00:00Z", "moi@perso.fr", nullptr, false, Answering::direct},
      {"work/kickoff.ics", "2025-03-04T09:00:00Z", nullptr, "Moi@Perso.fr", false, Answering::direct},
      {"work/stranger.ics", "2025-03-05T09:00:00Z", "moi@perso.fr", nullptr, false, Answering::host},
      {"shared/board.ics", "2025-03-06T09:00:00Z", "moi@perso.fr", nullptr, true, Answering::host},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // New files in each case: the first two rows answer the same invitation, and the second must
    // not find it already accepted.
    InvitationCalendar files;
    if (c.readOnly) files.readOnlyShared();
    QuestStoreFixture f;
    if (c.alias)
      f.preferences.set(QString::fromLatin1(KingdomActorIdentityStore::kEmailAliasesKey),
                        QString::fromLatin1(c.alias));
    if (c.organizer)
      f.preferences.set(QString::fromLatin1(OwnAddresses::kOrganizerEmailKey),
                        QString::fromLatin1(c.organizer));
    f.make(*files.store);
    FakeGoogleCalendarRSVPClient client;
    InviteRSVPService answers(client, f.preferences, f.clock, *files.store, f.integrations);
    const QString file = QString::fromLatin1(c.file);
    const StoreEvent occurrence = files.occurrence(file, at(c.start));
    // Kept to show that an invitation left to the host is not written to, byte for byte.
    const QByteArray before = files.read(file);
    {
      // The model lives in this inner block only, so the rereads that follow the answer run after
      // it is gone.
      PendingInviteModel model(*f.store, &answers);
      model.show(questAt(QStringLiteral("quest_") + file, c.start), occurrence);
      EXPECT_EQ(model.view(true).answering, c.answering);
      if (c.answering == Answering::direct) {
        model.send(accepted);
        // The file is written on a worker.
        QDeadlineTimer deadline(10000);
        // Each turn waits up to 20 ms for an event, and the loop ends as soon as the result is in.
        // Should it never come, the deadline of 10 seconds ends the loop and the phase check below
        // fails.
        while (model.sending() && !deadline.hasExpired())
          QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        EXPECT_EQ(model.phase(), Phase::done);
        // Read back through the calendar helper, so the check does not rest on the model's word.
        EXPECT_EQ(files.partstats(file).value(QString()).value(QStringLiteral("mailto:Moi@Perso.fr")),
                  QStringLiteral("ACCEPTED"));
      } else {
        EXPECT_EQ(files.read(file), before);
      }
    }
    // In none of the cases may the answer take the Google way.
    EXPECT_TRUE(client.requests().isEmpty());
    // The rereads after the answer run their course.
    for (int second = 0; second < 40; ++second) f.scheduler.advance(std::chrono::seconds(1));
    f.idle();
  }
}

// A Google answer given while the pipeline is fetching: that fetch makes
// one more forced pass, and the quest store reloads the window it shows.
TEST(PendingInviteWithThePipeline, AnAnswerDuringARefreshAddsOneForcedPassAndReloadsTheWindow) {
  QuestStoreFixture f;
  f.calendars->setEvents({storeEvent(QStringLiteral("work/a.ics"), QStringLiteral("Réunion"),
                                     "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z")});
  FakeIntegrationPipelineClient pipelineClient;
  IntegrationPipelineStore pipeline(pipelineClient, f.clock, f.preferences);
  // The services are put together by hand instead of through make(), because this test needs the
  // real pipeline store in place of the fixture's fake one.
  QuestStore::Services services{*f.calendars, f.preferences, f.cloud,   f.clock,
                                f.scheduler,  pipeline,      f.notifier};
  // Every quest has the target, so the one read from work/a.ics is answered through Google.
  services.googleTargetResolver = [](const Quest&) {
    return std::optional<GoogleCalendarEventTarget>(kTarget);
  };
  f.store = std::make_unique<QuestStore>(std::move(services));
  // Gives the store a current interval; without one the refresh after the answer stops before it
  // reloads anything.
  f.loadWeek();
  ASSERT_EQ(QuestStoreFixture::titles(f.store->quests()), QStringList{QStringLiteral("Réunion")});

  pipelineClient.heldFetchCalls.hold = true;
  // Not awaited: the fetch is held, and the answer below has to arrive while it runs.
  QCoro::Task<> running = pipeline.refresh(false);
  ASSERT_EQ(pipelineClient.heldFetches(), 1);

  FakeGoogleCalendarRSVPClient client;
  InviteRSVPService answers(client, f.preferences, f.clock, *f.calendars, pipeline);
  PendingInviteModel model(*f.store, &answers);
  model.show(f.store->quests().first(), std::nullopt);
  // What the reload will find.
  f.calendars->setEvents({storeEvent(QStringLiteral("work/a.ics"), QStringLiteral("Réunion"),
                                     "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z"),
                          storeEvent(QStringLiteral("work/b.ics"), QStringLiteral("Déjeuner"),
                                     "2025-03-18T12:00:00Z", "2025-03-18T13:00:00Z")});
  model.send(accepted);
  settle();
  EXPECT_EQ(model.phase(), Phase::done);
  EXPECT_EQ(pipelineClient.fetches.size(), 1) << "no second refresh while one runs";
  // The first fetch is still held at this point, so the window did not wait for the pipeline to
  // show both events.
  f.idle();
  EXPECT_EQ(QuestStoreFixture::titles(f.store->quests()),
            (QStringList{QStringLiteral("Réunion"), QStringLiteral("Déjeuner")}));

  // Ends the unforced fetch. The pass asked for by the answer follows and is held in its turn,
  // which is why two fetches are counted and one is held.
  pipelineClient.release();
  settle();
  ASSERT_EQ(pipelineClient.fetches.size(), 2);
  EXPECT_FALSE(pipelineClient.fetches.at(0).force);
  EXPECT_TRUE(pipelineClient.fetches.at(1).force);
  EXPECT_EQ(pipelineClient.heldFetches(), 1);
  // Lifted before the release, so that no further fetch could be held and the pipeline comes to
  // rest.
  pipelineClient.heldFetchCalls.hold = false;
  pipelineClient.release();
  settle();
  EXPECT_FALSE(pipeline.isLoading());
  f.idle();
  // The store refers to `pipeline`, a local that is destroyed before the fixture; left to the
  // fixture, the store would outlive it.
  f.store.reset();
}

}  // namespace
