/*
 * Drives the store through its public interface with a fake client, a manual clock and in-memory
 * preferences, so that no network or real time takes part. The builders make items that pass the
 * calendar filters, and the tests then change a property or two to see one rule at work. The
 * fixture's load() plants an answer in the fake and runs a forced refresh. Failures are injected
 * as exception pointers, and a held call leaves the store in mid-operation so that a test can look
 * at it before releasing the call.
 */
#include "services/pipeline/integration_pipeline_store.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "platform/clock/manual_clock.h"
#include "platform/preferences/memory_preferences.h"
#include "services/backend/backend_http_error.h"
#include "services/backend/openings_error.h"
#include "services/pipeline/integration_pipeline_client_error.h"
#include "services/pipeline/testing/fake_integration_pipeline_client.h"

namespace {

// The texts passed here end in Z. Without it Qt would read them as local time and the results
// would depend on the machine's zone.
QDateTime at(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC(); }

// The path holds the same "x" for every item: comparing with `performed` tells a completion from a
// deletion, but not which item was acted on.
IntegrationPipelineAction action(const char* kind) {
  return {QString::fromLatin1(kind), QStringLiteral("POST"),
          QStringLiteral("/api/items/x/") + QString::fromLatin1(kind), QString::fromLatin1(kind)};
}

// A scheduled Google event on the grid, with both actions.
IntegrationPipelineItem event(const QString& id, const char* start, const char* end,
                              const QString& sourceLabel = QStringLiteral("Work")) {
  IntegrationPipelineItem item;
  item.id = id;
  item.provider = QStringLiteral("google-calendar");
  // Differs from the item's id (g1 gives ev-g1), so that a lookup by either one can be told apart.
  item.providerItemId = QStringLiteral("ev-") + id;
  item.kind = QStringLiteral("calendar");
  item.title = QStringLiteral("Réunion ") + id;
  item.status = QStringLiteral("scheduled");
  item.startsAt = at(start);
  item.endsAt = at(end);
  item.sourceLabel = sourceLabel;
  // Together with the kind, this is what sets a grid event apart from the items task() makes.
  item.placements = {QStringLiteral("calendar.grid")};
  item.actions = {action("complete"), action("delete")};
  return item;
}

// Keeps the times, the "scheduled" status, the label and both actions of event(). A task of the
// provider google-calendar is thus left out of the calendar lists for its kind or placement, not
// for lack of a date.
IntegrationPipelineItem task(const QString& id, const QString& provider) {
  IntegrationPipelineItem item = event(id, "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z");
  item.provider = provider;
  item.kind = QStringLiteral("task");
  item.placements = {QStringLiteral("calendar.sideQuests")};
  return item;
}

// A negative total means "count the items", because 0 is a total that a test passes on purpose. An
// explicit total may contradict the list: two items with a total of 12 is a valid answer here.
IntegrationPipelineResponse answerOf(const QList<IntegrationPipelineItem>& items, qint64 total = -1) {
  IntegrationPipelineResponse answer;
  answer.items = items;
  answer.summary.total = total < 0 ? items.size() : total;
  answer.syncedAt = at("2025-03-18T08:00:00Z");
  return answer;
}

// Keeps the order of the list, so comparing the result checks the order as well as the content.
QStringList ids(const QList<IntegrationPipelineItem>& items) {
  QStringList out;
  for (const IntegrationPipelineItem& item : items) out.append(item.id);
  return out;
}

DateInterval interval(const char* start, const char* end) {
  return {Instant::fromDateTime(at(start)), Instant::fromDateTime(at(end))};
}

// The store must stay the last member: it is built from references to the client, the clock and
// the preferences, and its lambda reads `workspace`. Being last, it is constructed after them and
// destroyed before them.
class PipelineStoreTest : public ::testing::Test {
 protected:
  // Lets the fake answer `items` and refreshes once.
  void load(const QList<IntegrationPipelineItem>& items) {
    // The answer stays in the fake after the call. A refresh that the store starts itself, such as
    // the one after a deletion, therefore gets the same items again.
    client.answer = answerOf(items);
    QCoro::waitFor(store.refresh(true));
  }

  FakeIntegrationPipelineClient client;
  // Half past eight in the morning in Paris, which is one hour ahead of UTC on this date.
  ManualClock clock{at("2025-03-18T07:30:00Z"), QTimeZone("Europe/Paris")};
  MemoryPreferences preferences;
  std::optional<QString> workspace;
  // The lambda captures `this` and not the value, so a test can change `workspace` after the store
  // is built.
  IntegrationPipelineStore store{client, clock, preferences, [this] { return workspace; }};
};

// The requests made during a fetch are merged: if at least one was forced, one forced fetch
// follows, however many there were. {true, true, true} therefore costs 2 fetches in total, and
// {false} costs 1, since the running fetch already serves it.
TEST_F(PipelineStoreTest, RequestsDuringAFetchCostAtMostOneMoreForcedFetch) {
  const struct {
    QList<bool> during;  // the requests made while the first fetch runs
    qsizetype fetches;
  } cases[] = {
      {{true, false}, 2}, {{false, true}, 2}, {{true, true, true}, 2}, {{false}, 1}, {{}, 1},
  };
  // All cases share one store, so the recorded fetches are cleared and a new spy is made for each
  // case.
  for (const auto& c : cases) {
    client.fetches.clear();
    client.heldFetchCalls.hold = true;
    QSignalSpy refreshed(&store, &IntegrationSources::didRefresh);
    // A QCoro task starts running when it is called, so on the next line the fetch is already
    // under way and held.
    QCoro::Task<> first = store.refresh(false);
    EXPECT_TRUE(store.isLoading());
    for (bool force : c.during) {
      QCoro::Task<> extra = store.refresh(force);
      EXPECT_TRUE(extra.isReady()) << "returns at once";
    }
    // The extra requests were only noted: no second fetch runs beside the first.
    EXPECT_EQ(client.fetches.size(), 1);
    while (client.heldFetches() > 0) client.release();
    // The loop before this also releases the follow-up fetch, which is held in its turn. Loading
    // may only end once both are through.
    EXPECT_TRUE(first.isReady());
    EXPECT_FALSE(store.isLoading());
    // Must stop the test on failure, because first() and last() below need a list that is not
    // empty.
    ASSERT_EQ(client.fetches.size(), c.fetches);
    EXPECT_EQ(refreshed.count(), c.fetches) << "once per fetch";
    // A forced request that comes later does not change the fetch already sent; the force goes to
    // the follow-up.
    EXPECT_FALSE(client.fetches.first().force);
    if (c.fetches == 2) {
      EXPECT_TRUE(client.fetches.last().force);
    }
  }
}

// The first load runs with no workspace selected and the second with "w1". The store is not told
// of the change, so it has to ask for the selection again at the second fetch. The empty provider
// list is the request for every provider.
TEST_F(PipelineStoreTest, EachFetchAsksForEveryProviderInTheSelectedWorkspace) {
  load({});
  workspace = QStringLiteral("w1");
  load({});
  ASSERT_EQ(client.fetches.size(), 2);
  EXPECT_TRUE(client.fetches.at(0).providers.isEmpty());
  EXPECT_EQ(client.fetches.at(0).workspaceID, std::nullopt);
  EXPECT_EQ(client.fetches.at(1).workspaceID, QStringLiteral("w1"));
}

TEST_F(PipelineStoreTest, TheStatusLineCountsTheBackendsTotal) {
  EXPECT_EQ(store.statusLine(), QStringLiteral("Pipeline non chargé"));
  const QList<IntegrationPipelineItem> two = {
      event(QStringLiteral("a"), "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z"),
      task(QStringLiteral("b"), QStringLiteral("linear"))};
  // The answer holds two items in every case, so a line built from the list's size would fail all
  // three. The cases cover the wordings for none, one and several.
  const struct {
    qint64 total;
    const char* line;
  } cases[] = {
      {0, "Aucune quête externe active."},
      {1, "1 quête externe normalisée."},
      {12, "12 quêtes externes normalisées."},
  };
  for (const auto& c : cases) {
    client.answer = answerOf(two, c.total);
    QCoro::waitFor(store.refresh(true));
    EXPECT_EQ(store.statusLine(), QString::fromUtf8(c.line));
    EXPECT_EQ(store.items().size(), 2);
  }
  EXPECT_EQ(store.summary()->total, 12);
}

TEST_F(PipelineStoreTest, AFailedFetchKeepsTheAnswerAndSignalsNothing) {
  QSignalSpy refreshed(&store, &IntegrationSources::didRefresh);
  load({task(QStringLiteral("a"), QStringLiteral("linear"))});
  EXPECT_EQ(refreshed.count(), 1);

  client.fetchFailure = std::make_exception_ptr(BackendHttpError(401, QStringLiteral("Unauthorized")));
  QCoro::waitFor(store.refresh(true));
  // The space before the colon is a no-break space, as French typography wants; an ordinary space
  // would fail the comparison.
  EXPECT_EQ(store.statusLine(), QStringLiteral("Pipeline\u00A0: Unauthorized (401)"));
  EXPECT_EQ(ids(store.items()), QStringList{QStringLiteral("a")});
  // Still the one signal of the load: didRefresh is emitted for a successful answer only, so its
  // listeners do not run again on unchanged data.
  EXPECT_EQ(refreshed.count(), 1);

  client.fetchFailure = nullptr;
  QCoro::waitFor(store.refresh(false));
  EXPECT_EQ(refreshed.count(), 2);
  EXPECT_FALSE(store.isLoading());
}

TEST_F(PipelineStoreTest, ADeletedItemStaysHiddenUntilAnAnswerNoLongerHoldsIt) {
  const IntegrationPipelineItem a =
      event(QStringLiteral("a"), "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z");
  const IntegrationPipelineItem b =
      event(QStringLiteral("b"), "2025-03-18T11:00:00Z", "2025-03-18T12:00:00Z");
  load({a, b});
  // Holding the action stops the deletion between hiding the item and hearing from the backend,
  // the moment the next check looks at.
  client.heldActionCalls.hold = true;
  QCoro::Task<bool> deletion = store.deleteItem(a);
  EXPECT_EQ(ids(store.items()), QStringList{QStringLiteral("b")}) << "hidden before the backend answers";
  client.releaseAction();
  ASSERT_TRUE(deletion.isReady());
  EXPECT_TRUE(QCoro::waitFor(deletion));
  EXPECT_EQ(client.performed.last(), action("delete"));
  // One fetch comes from load() and one from the deletion itself, which refreshes by force once
  // the backend has confirmed.
  EXPECT_EQ(client.fetches.size(), 2);
  EXPECT_TRUE(client.fetches.last().force);
  // The refresh that follows the deletion sets the status line too, so the deletion's message has
  // to be written after it.
  EXPECT_EQ(store.statusLine(), QStringLiteral("Réunion a supprimé."));
  EXPECT_EQ(ids(store.items()), QStringList{QStringLiteral("b")}) << "the answer still held it";
  EXPECT_FALSE(store.item(QStringLiteral("quest_integration:a")));
  EXPECT_TRUE(store.calendarItems(interval("2025-03-18T00:00:00Z", "2025-03-19T00:00:00Z"), {}).size() == 1);

  // The answer without "a" ends its hiding, and the next one that holds "a" shows it again.
  // Without this first load, "a" would stay hidden after the second.
  load({b});
  load({a, b});
  EXPECT_EQ(ids(store.items()), (QStringList{QStringLiteral("a"), QStringLiteral("b")}))
      << "forgotten by the first answer without it";
}

TEST_F(PipelineStoreTest, AFailedDeletionShowsTheItemAgain) {
  const IntegrationPipelineItem a =
      event(QStringLiteral("a"), "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z");
  load({a});
  // Made after the load, so that the signals of the load are not counted.
  QSignalSpy changed(&store, &IntegrationSources::itemsChanged);
  client.actionFailure = std::make_exception_ptr(
      IntegrationPipelineClientError(IntegrationPipelineClientError::Kind::missingActionEndpoint));
  EXPECT_FALSE(QCoro::waitFor(store.deleteItem(a)));
  EXPECT_EQ(ids(store.items()), QStringList{QStringLiteral("a")});
  EXPECT_EQ(store.statusLine(), QStringLiteral("Pipeline\u00A0: Action pipeline sans endpoint"));
  EXPECT_EQ(changed.count(), 2) << "hidden, then shown again";
  // Only the fetch of the load: a deletion that failed changed nothing at the backend, so none
  // follows.
  EXPECT_EQ(client.fetches.size(), 1);

  // The injected failure is still in place here. The different status line shows that the store
  // gave up before it reached the client.
  IntegrationPipelineItem undeletable = a;
  undeletable.actions = {action("complete")};
  EXPECT_FALSE(QCoro::waitFor(store.deleteItem(undeletable)));
  EXPECT_EQ(store.statusLine(), QStringLiteral("Aucune action de suppression pour Réunion a."));
  // The one call is the failed deletion above; the fake records a call even when it throws.
  EXPECT_EQ(client.performed.size(), 1);
}

TEST_F(PipelineStoreTest, CompletingPerformsTheFirstCompleteActionThenRefreshes) {
  IntegrationPipelineItem a = task(QStringLiteral("a"), QStringLiteral("linear"));
  // The deletion comes first, so a store that took the first action of the list instead of the
  // first "complete" one would be caught.
  a.actions = {action("delete"), action("complete")};
  load({a});
  EXPECT_TRUE(QCoro::waitFor(store.complete(a)));
  EXPECT_EQ(client.performed, QList<IntegrationPipelineAction>{action("complete")});
  EXPECT_EQ(client.fetches.size(), 2);
  EXPECT_EQ(store.statusLine(), QStringLiteral("Réunion a terminé."));
  EXPECT_TRUE(store.items().isEmpty()) << "done here, though the answer still holds it";

  IntegrationPipelineItem onlyDelete = a;
  // Needs a new id: "a" was completed above, and the store would refuse it before it looked for an
  // action. The title is still that of "a", hence the "Réunion a" in the status line.
  onlyDelete.id = QStringLiteral("b");
  onlyDelete.actions = {action("delete")};
  EXPECT_FALSE(QCoro::waitFor(store.complete(onlyDelete)));
  EXPECT_EQ(store.statusLine(), QStringLiteral("Aucune action de complétion pour Réunion a."));
  EXPECT_EQ(client.performed.size(), 1) << "nothing sent";
}

// The caller pays the item's reward on true: a double press must not close
// it twice, nor a press on an item already done here.
TEST_F(PipelineStoreTest, AnItemIsCompletedOnceWhateverThePresses) {
  const IntegrationPipelineItem a = task(QStringLiteral("a"), QStringLiteral("notion"));
  load({a});
  client.heldActionCalls.hold = true;
  QCoro::Task<bool> first = store.complete(a);
  // Has to return while the first completion is still held. If it waited for the first one, this
  // line would never end, as the release comes after it.
  EXPECT_FALSE(QCoro::waitFor(store.complete(a))) << "the second press, while the first runs";
  client.releaseAction();
  EXPECT_TRUE(QCoro::waitFor(first));
  // `a` is the copy taken before the completion, as a row not yet redrawn would hold it. The store
  // must recognise it by its id, not by its status, which still reads "scheduled".
  EXPECT_FALSE(QCoro::waitFor(store.complete(a))) << "a press on the row still shown";
  EXPECT_EQ(client.performed, QList<IntegrationPipelineAction>{action("complete")});
}

TEST_F(PipelineStoreTest, ItsItemsAreReadOnceAnAnswerCame) {
  EXPECT_EQ(store.readState(), SourceReadState::loading);
  client.fetchFailure = std::make_exception_ptr(BackendHttpError(503, QStringLiteral("Down")));
  QCoro::waitFor(store.refresh(true));
  EXPECT_EQ(store.readState(), SourceReadState::unreadable) << "no item known: none is missing";
  client.fetchFailure = nullptr;
  // An empty answer counts as read: what matters is that an answer came, not that it holds items.
  load({});
  EXPECT_EQ(store.readState(), SourceReadState::read);
  client.fetchFailure = std::make_exception_ptr(BackendHttpError(503, QStringLiteral("Down")));
  QCoro::waitFor(store.refresh(true));
  EXPECT_EQ(store.readState(), SourceReadState::read) << "the last answer is kept";
}

// Without a backend the user set no pipeline up: nothing is in it, read as
// empty from the start, and its failed fetches count nothing against a
// backend configured afterwards.
TEST_F(PipelineStoreTest, WithoutABackendThePipelineIsReadAndEmpty) {
  client.configured = false;
  EXPECT_EQ(store.readState(), SourceReadState::read);
  client.fetchFailure = std::make_exception_ptr(OpeningsError(OpeningsErr::notConfigured));
  QCoro::waitFor(store.refresh(true));
  EXPECT_EQ(store.readState(), SourceReadState::read);
  EXPECT_TRUE(store.items().isEmpty());

  client.configured = true;
  // No refresh runs between the change and this check, so the state has to follow the client's
  // configuration at the time it is read. The earlier failure came without a backend; had it been
  // counted, the state would be unreadable here.
  EXPECT_EQ(store.readState(), SourceReadState::loading) << "the configured backend has not answered yet";
  client.fetchFailure = std::make_exception_ptr(BackendHttpError(503, QStringLiteral("Down")));
  QCoro::waitFor(store.refresh(true));
  EXPECT_EQ(store.readState(), SourceReadState::unreadable);
}

TEST_F(PipelineStoreTest, ARefusedCompletionSaysWhy) {
  const QString notionAdvice = QStringLiteral(
      "Notion ne peut pas cocher cette quête. Ajoute une checkbox Done/Fait ou un statut final "
      "Done/Fait/Terminé "
      "dans la base, puis rafraîchis.");
  // The advice needs both the provider "notion" and a status of 400 or 422. Each of the last two
  // cases breaks one of these conditions and gets the general line with the backend's message and
  // status.
  const struct {
    const char* provider;
    int status;
    QString line;
  } cases[] = {
      {"notion", 422, notionAdvice},
      {"notion", 400, notionAdvice},
      {"notion", 500, QStringLiteral("Pipeline\u00A0: M (500)")},
      {"linear", 422, QStringLiteral("Pipeline\u00A0: M (422)")},
  };
  for (const auto& c : cases) {
    const IntegrationPipelineItem item = task(QStringLiteral("n"), QString::fromLatin1(c.provider));
    load({item});
    // Affects actions only, so the load of the next case still succeeds.
    client.actionFailure = std::make_exception_ptr(BackendHttpError(c.status, QStringLiteral("M")));
    EXPECT_FALSE(QCoro::waitFor(store.complete(item)));
    EXPECT_EQ(store.statusLine(), c.line) << c.provider << c.status;
    // A failed completion must leave the item visible and free to be tried again. The cases share
    // the id "n", so an item left marked as completed would make the next case return before it
    // sent anything.
    EXPECT_EQ(ids(store.items()), QStringList{QStringLiteral("n")});
  }
}

// Touching the window is not overlapping it: with a window from 9:00 to 12:00, the event from 8:00
// to 9:00 and the one from 12:00 to 13:00 are out, while the one from 8:00 to 9:30 is in. The
// finished event and the task lie within the window and are left out for what they are.
TEST_F(PipelineStoreTest, CalendarItemsOverlapTheWindowAndSkipHiddenCalendars) {
  IntegrationPipelineItem done =
      event(QStringLiteral("done"), "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z");
  done.status = QStringLiteral("done");
  load({
      event(QStringLiteral("endsAtStart"), "2025-03-18T08:00:00Z", "2025-03-18T09:00:00Z"),
      event(QStringLiteral("startsAtEnd"), "2025-03-18T12:00:00Z", "2025-03-18T13:00:00Z"),
      event(QStringLiteral("across"), "2025-03-18T08:00:00Z", "2025-03-18T09:30:00Z"),
      event(QStringLiteral("inside"), "2025-03-18T10:00:00Z", "2025-03-18T11:00:00Z"),
      event(QStringLiteral("personal"), "2025-03-18T10:00:00Z", "2025-03-18T11:00:00Z",
            QStringLiteral("Perso")),
      done,
      task(QStringLiteral("task"), QStringLiteral("google-calendar")),
  });
  const DateInterval window = interval("2025-03-18T09:00:00Z", "2025-03-18T12:00:00Z");
  EXPECT_EQ(ids(store.calendarItems(window, {})),
            (QStringList{QStringLiteral("across"), QStringLiteral("inside"), QStringLiteral("personal")}));
  // The id of a pseudo-calendar is made of "integration", the provider and the source label, so
  // hiding "Perso" leaves the events labelled "Work" alone.
  EXPECT_EQ(ids(store.calendarItems(window, {QStringLiteral("integration:google-calendar:Perso")})),
            (QStringList{QStringLiteral("across"), QStringLiteral("inside")}));
  EXPECT_EQ(store.items().size(), 7) << "items() ignores hidden calendars";
}

TEST_F(PipelineStoreTest, PseudoCalendarsGroupByProviderAndSourceLabel) {
  IntegrationPipelineItem asana =
      event(QStringLiteral("as"), "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z", QString());
  asana.provider = QStringLiteral("asana");
  IntegrationPipelineItem outlook =
      event(QStringLiteral("o"), "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z", QStringLiteral("work"));
  outlook.provider = QStringLiteral("microsoft-calendar");
  IntegrationPipelineItem done =
      event(QStringLiteral("d"), "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z", QStringLiteral("Archive"));
  done.status = QStringLiteral("done");
  load({
      event(QStringLiteral("w1"), "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z", QStringLiteral("Work")),
      event(QStringLiteral("z"), "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z", QStringLiteral("Zoé")),
      outlook,
      asana,
      event(QStringLiteral("w2"), "2025-03-18T11:00:00Z", "2025-03-18T12:00:00Z", QStringLiteral("Work")),
      done,
      task(QStringLiteral("t"), QStringLiteral("linear")),
  });
  // Seven items give four calendars: w1 and w2 share one, and the finished event and the task give
  // none. "Zoé" comes before "work" in the answer but last here, so the order is that of the
  // titles.
  EXPECT_EQ(store.calendarSources(),
            (QList<IntegrationCalendarSource>{
                {QStringLiteral("integration:asana:asana"), QStringLiteral("Asana"), QStringLiteral("asana"),
                 QStringLiteral("#597DCE")},
                {QStringLiteral("integration:google-calendar:Work"), QStringLiteral("Work"),
                 QStringLiteral("google-calendar"), QStringLiteral("#4285F4")},
                {QStringLiteral("integration:microsoft-calendar:work"), QStringLiteral("work"),
                 QStringLiteral("microsoft-calendar"), QStringLiteral("#0078D4")},
                {QStringLiteral("integration:google-calendar:Zoé"), QStringLiteral("Zoé"),
                 QStringLiteral("google-calendar"), QStringLiteral("#4285F4")},
            }))
      << "equal titles keep the answer's order";
}

TEST_F(PipelineStoreTest, FindsTheItemBehindACalendarQuest) {
  IntegrationPipelineItem done = event(QStringLiteral("d"), "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z");
  done.status = QStringLiteral("done");
  load({task(QStringLiteral("t"), QStringLiteral("google-calendar")), done,
        event(QStringLiteral("g1"), "2025-03-18T09:00:00Z", "2025-03-18T09:15:00Z")});
  // Both prefixes accept the item's id as well as the provider followed by the provider's own id.
  // A bare id finds nothing, and neither does a correct id whose item is finished or is not on the
  // calendar grid.
  const struct {
    const char* id;
    const char* found;  // nullptr: none
  } cases[] = {
      {"quest_integration:g1", "g1"},
      {"quest_integration:google-calendar:ev-g1", "g1"},
      {"integration:g1", "g1"},
      {"integration:google-calendar:ev-g1", "g1"},
      {"integration:t", nullptr},
      {"quest_integration:d", nullptr},
      {"g1", nullptr},
  };
  for (const auto& c : cases) {
    const auto found = store.item(QString::fromLatin1(c.id));
    // fromLatin1 turns nullptr into a null string, which equals the empty string used when nothing
    // is found.
    EXPECT_EQ(found ? found->id : QString(), QString::fromLatin1(c.found)) << c.id;
  }

  Quest quest;
  // Differs from the item's title in its first letter's case and by a trailing space; the match
  // must overlook both.
  quest.rawTitle = QStringLiteral("réunion g1 ");
  // Thirty seconds after the item's start still matches, whereas the full minute tried below does
  // not. The 15 minutes are the length of the event, from 9:00 to 9:15.
  quest.startDate = Instant::fromDateTime(at("2025-03-18T09:00:30Z"));
  quest.durationMin = 15;
  EXPECT_EQ(store.googleCalendarItem(quest)->id, QStringLiteral("g1"));
  quest.startDate = Instant::fromDateTime(at("2025-03-18T09:01:00Z"));
  EXPECT_FALSE(store.googleCalendarItem(quest));
}

TEST_F(PipelineStoreTest, DisplayTitlesUseTheClockAndTheStoredMode) {
  // Without a start and an end, the store has to supply both the moment and the duration of the
  // title.
  const IntegrationPipelineItem undated = [] {
    IntegrationPipelineItem item = task(QStringLiteral("t"), QStringLiteral("linear"));
    item.startsAt.reset();
    item.endsAt.reset();
    return item;
  }();
  // Builds the expected title directly from the values the store should fall back on: the clock's
  // present time, 45 minutes and the clock's zone. The first argument is made of the provider and
  // the provider's item id, not of the item's own id.
  auto forged = [&](RPGMode mode) {
    return QuestDisplayTitles::make(QStringLiteral("integration:linear:ev-t"), undated.title,
                                    Instant::fromDateTime(clock.now()), 45, std::nullopt, mode,
                                    clock.timeZone());
  };
  EXPECT_EQ(store.questDisplayTitle(undated), forged(RPGMode::heroicPapa));
  preferences.set(QStringLiteral("rpg_mode"), QStringLiteral("darkEpic"));
  EXPECT_EQ(store.questDisplayTitle(undated), forged(RPGMode::darkEpic));
  // A stored text that names no mode gives the same result as no stored text: heroicPapa.
  preferences.set(QStringLiteral("rpg_mode"), QStringLiteral("sombre"));
  EXPECT_EQ(store.currentRPGMode(), RPGMode::heroicPapa);
  // A mode passed by the caller wins over the stored one.
  EXPECT_EQ(store.questDisplayTitle(undated, std::nullopt, std::nullopt, RPGMode::comic),
            forged(RPGMode::comic));
}

// Each answer differs from what the store gives with no link handed in, so a call that is not
// passed on shows up in the test.
class FixedGoogleLink : public GoogleCalendarLink {
 public:
  bool isConnected() const override { return true; }
  QList<GoogleCalendarRemoteEvent> events() const override { return {{QStringLiteral("e1")}}; }
  bool canCreateGoogleMeet() const override { return true; }
  QCoro::Task<> syncNow() override {
    ++syncs;
    co_return;
  }
  int syncs = 0;
};

TEST_F(PipelineStoreTest, GoogleCalendarIsAnsweredByItsStoreOnceHandedIn) {
  EXPECT_FALSE(store.isGoogleCalendarConnected());
  EXPECT_TRUE(store.googleCalendarEvents().isEmpty());
  EXPECT_FALSE(store.canCreateGoogleMeet());
  // With no link there is nothing to sync, but the task must still finish so that a caller
  // awaiting it goes on.
  EXPECT_TRUE(store.syncNow().isReady());

  FixedGoogleLink google;
  // The store keeps only a pointer, so the link has to live for as long as calls go through it.
  store.useGoogleCalendar(google);
  EXPECT_TRUE(store.isGoogleCalendarConnected());
  EXPECT_EQ(store.googleCalendarEvents().size(), 1);
  EXPECT_TRUE(store.canCreateGoogleMeet());
  QCoro::waitFor(store.syncNow());
  EXPECT_EQ(google.syncs, 1);
}

TEST(NoIntegrationSources, HasNothingAndRefusesDeletion) {
  NoIntegrationSources none;
  EXPECT_TRUE(none.items().isEmpty());
  EXPECT_TRUE(none.refresh(true).isReady());
  EXPECT_FALSE(QCoro::waitFor(
      none.deleteItem(event(QStringLiteral("a"), "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z"))));
  EXPECT_FALSE(none.canCreateGoogleMeet());
  EXPECT_TRUE(none.syncNow().isReady());
}

}  // namespace
