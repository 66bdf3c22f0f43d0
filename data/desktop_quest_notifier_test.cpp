/*
 * Drives the notifier through a real notification centre placed over a fake server, with a clock
 * and a scheduler moved by hand. The base fixture can replace the centre and the notifier while
 * the server, preferences and folders stay, which stands for a relaunch. One fixture built on it
 * adds a load bigger than a slice, to stop a pass halfway; another adds the answering service and
 * logs the order of what an answer sets off. Work done on a worker needs the Qt event loop to run,
 * and notices due later need the scheduler to be moved.
 */
#include "data/desktop_quest_notifier.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>

#include "data/fake_google_calendar_rsvp_client.h"
#include "data/invite_rsvp_service.h"
#include "data/testing/quest_store_fixture.h"
#include "platform/notifications/desktop_notification_center.h"
#include "platform/notifications/fake_notification_server.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/calendar/display_preferences.h"
#include "rules/core/loc.h"
#include "rules/quest/invite_rsvp_lore.h"
#include "rules/quest/quest_flyby.h"

namespace {

// Runs the event loop until `done` holds (the answering service writes on a
// worker); the deadline only bounds a failing test.
bool settle(const std::function<bool()>& done) {
  // `done` is asked once more at the end, so a condition met during the last round still counts.
  const QDeadlineTimer deadline(std::chrono::seconds(20));
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
  return done();
}

struct DesktopQuestNotifierTest : ::testing::Test {
  // It is 09:00 in Paris, one hour ahead of UTC on this date. The scheduler is built over this
  // clock and must be declared after it.
  ManualClock clock{at("2025-03-12T09:00:00+01:00"), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  FakeNotificationServer server;
  MemoryPreferences preferences;
  TemporaryAppFolders folders;
  QTemporaryDir dir;
  // The notifier holds a reference to the centre, so it is declared after it and destroyed before
  // it.
  std::unique_ptr<DesktopNotificationCenter> center;
  std::unique_ptr<DesktopQuestNotifier> notifier;

  DesktopQuestNotifierTest() { relaunch(); }

  // A new process: a new centre over the same record, a notifier that has
  // caught nothing up yet.
  void relaunch() {
    // The old notifier goes before its centre is replaced, for the same reason. The server, the
    // data folder and the "delivered.json" file are kept, so what the next notifier knows comes
    // from them.
    notifier.reset();
    center = std::make_unique<DesktopNotificationCenter>(server, clock, scheduler,
                                                         dir.filePath(QStringLiteral("delivered.json")));
    notifier = std::make_unique<DesktopQuestNotifier>(*center, clock, scheduler, preferences, &folders);
    notifier->bootstrap();
  }

  // Waits until the pass has ended. Nothing moves the scheduler meanwhile, so this suits passes of
  // at most kSlice notices; a longer one would wait for a turn that does not come.
  void pass(const QList<Quest>& quests, const QHash<QString, QUrl>& joins = {},
            const QHash<QString, QList<qint64>>& offsets = {},
            std::optional<DateInterval> coverage = std::nullopt) {
    QCoro::waitFor(notifier->scheduleEpicNotifications(quests, joins, offsets, coverage));
  }

  QStringList pendingIds() const {
    QStringList out;
    for (const NotificationRequest& r : center->pendingRequests()) out.append(r.identifier);
    return out;
  }
  QStringList shownTitles() const {
    QStringList out;
    for (const auto& s : server.shown) out.append(s.notice.title);
    return out;
  }
};

TEST_F(DesktopQuestNotifierTest, ARequestShowsAtTheStartOfItsMinute) {
  clock.setNow(at("2025-03-12T09:30:00+01:00"));
  // Thirty minutes before 10:19:30 is 09:49:30, and the notice is expected at the start of that
  // minute. The checks at 09:48:59 and 09:49:00 enclose the moment to the second.
  pass({meetingQuest("quest_A", "2025-03-12T10:19:30+01:00")}, {}, {{QStringLiteral("quest_A"), {30}}});
  EXPECT_EQ(pendingIds(), QStringList{QStringLiteral("quest_quest_A#30")});
  scheduler.advanceTo(at("2025-03-12T09:48:59+01:00"));
  EXPECT_TRUE(server.shown.isEmpty());
  scheduler.advanceTo(at("2025-03-12T09:49:00+01:00"));
  ASSERT_EQ(server.shown.size(), 1) << "09:49:30 shows at 09:49:00";
  EXPECT_EQ(server.shown.first().notice.title, QStringLiteral("Gobelin approche\u00A0!"));
  EXPECT_EQ(server.shown.first().notice.subtitle, QStringLiteral("🗡️ Le Conseil des Ombres"));
  EXPECT_TRUE(pendingIds().isEmpty());

  // A clock set forward past two minutes: each fires once.
  pass({meetingQuest("quest_B", "2025-03-12T11:00:00+01:00"),
        meetingQuest("quest_C", "2025-03-12T11:30:00+01:00")});
  // With the lead of ten minutes used when no offsets are given, the two were due at 10:50 and
  // 11:20. The clock jumps over both, and the next move of the scheduler must show them: one
  // notice before, three now.
  clock.setNow(at("2025-03-12T12:00:00+01:00"));
  scheduler.advance(std::chrono::minutes(5));
  EXPECT_EQ(server.shown.size(), 3);
  // A further hour adds nothing, so neither reminder is shown twice.
  scheduler.advance(std::chrono::hours(1));
  EXPECT_EQ(server.shown.size(), 3);
}

// The reminder and the combat alert lead with the name the calendars give the
// quest: its event's own title where the user asked for real titles.
TEST_F(DesktopQuestNotifierTest, TheHeadlinesNameTheQuestAsTheCalendarsDo) {
  // "real" and "both" expect the same headline: the event's own title leads in either mode.
  const struct {
    const char* mode;
    const char* headline;
  } cases[] = {
      {"epic", "🗡️ Le Conseil des Ombres"},
      {"real", "🗡️ Réunion"},
      {"both", "🗡️ Réunion"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    preferences.set(calendarTitleModeKey(), QString::fromLatin1(c.mode));
    // The link adds a combat alert to the reminder, hence two requests. Each round's pass
    // withdraws the two of the round before and plans them again in the new mode, so the count
    // stays at two.
    pass({meetingQuest("quest_A", "2025-03-12T10:30:00+01:00")},
         {{QStringLiteral("quest_A"), QUrl(QStringLiteral("https://meet.example/a"))}});
    ASSERT_EQ(center->pendingRequests().size(), 2);
    for (const NotificationRequest& request : center->pendingRequests())
      EXPECT_EQ(request.subtitle, QString::fromUtf8(c.headline)) << request.identifier.toStdString();
  }
}

TEST_F(DesktopQuestNotifierTest, AMissedReminderIsCaughtUpOnceAcrossPassesAndRelaunches) {
  // For a start at 10:00 the reminder was due at 09:50, four and a half minutes ago. It is shown
  // at once, and the five and a half minutes left are told as "5 min".
  clock.setNow(at("2025-03-12T09:54:30+01:00"));
  const QList<Quest> quests{meetingQuest("quest_A", "2025-03-12T10:00:00+01:00")};
  pass(quests);
  ASSERT_EQ(server.shown.size(), 1);
  EXPECT_TRUE(server.shown.first().notice.body.startsWith(QStringLiteral("Dans 5 min\u00A0: ")));
  // The same process passes again: the reminder has been shown and caught up, and must not return.
  pass(quests);
  relaunch();
  // The in-memory set starts empty after a relaunch, so what keeps the reminder from ringing again
  // has to come from what was stored.
  EXPECT_TRUE(notifier->catchUpDone().isEmpty());
  pass(quests);
  EXPECT_EQ(server.shown.size(), 1) << "the record still lists it as shown";

  // Nor once the server closed it: it was delivered for that start.
  server.closeByServer(server.shown.first().id);
  // With the notice closed and the memory gone, the record of delivered reminders is what is left
  // to hold the reminder back.
  relaunch();
  pass(quests);
  EXPECT_EQ(server.shown.size(), 1);
  // The quest moved later has a reminder of its own again.
  pass({meetingQuest("quest_A", "2025-03-12T10:30:00+01:00")});
  // Ten minutes before the new start of 10:30. The identifier still names the same quest, but the
  // delivery is counted for another start.
  scheduler.advanceTo(at("2025-03-12T10:20:00+01:00"));
  EXPECT_EQ(server.shown.size(), 2);
}

TEST_F(DesktopQuestNotifierTest, TheFlybyKeysCountOnlyWithTheMenagerieOn) {
  const Quest q = meetingQuest("quest_A", "2025-03-12T10:00:00+01:00");
  notifier->setFlownQuests([&] { return QSet<QString>{QuestFlyby::key(q.id, q.startDate, 10)}; });
  // Pins the key's spelling: the quest id, the start in seconds with one decimal, then the lead in
  // minutes. 1741770000 is 09:00 UTC, which is 10:00 in Paris.
  EXPECT_EQ(QuestFlyby::key(q.id, q.startDate, 10), QStringLiteral("quest_A|1741770000.0|10:flyby"));
  pass({q});
  // The callback already reports the flyby, yet the reminder is planned because the preference is
  // unset.
  EXPECT_EQ(pendingIds(), QStringList{QStringLiteral("quest_quest_A#10")});
  preferences.set(QStringLiteral("menagerieEnabled"), true);
  // The second pass withdraws the pending reminder and, now that the flyby counts, does not plan
  // it again.
  pass({q});
  EXPECT_TRUE(pendingIds().isEmpty());
}

TEST_F(DesktopQuestNotifierTest, TheEveningCallKeepsOneDay) {
  // A call left over from another day, which must go, and a quest reminder that shares the pending
  // list and must stay.
  center->add({QStringLiteral("closing_2025-03-11"), {}, {}, {}, {}, {}, at("2025-03-13T21:00:00Z")});
  center->add({QStringLiteral("quest_other#10"), {}, {}, {}, {}, {}, at("2025-03-13T21:00:00Z")});
  QCoro::waitFor(notifier->scheduleEveningCall(at("2025-03-12T21:30:00+01:00")));
  EXPECT_EQ(pendingIds(),
            (QStringList{QStringLiteral("quest_other#10"), QStringLiteral("closing_2025-03-12")}));
  EXPECT_EQ(center->pendingRequests().last().title, QStringLiteral("🕯 Le grimoire t'attend"));
  // 08:00 is an hour before the fixture's time. A past time and no time at all both leave no
  // evening call pending.
  for (const std::optional<QDateTime>& past :
       {std::optional(at("2025-03-12T08:00:00+01:00")), std::optional<QDateTime>()}) {
    QCoro::waitFor(notifier->scheduleEveningCall(past));
    EXPECT_EQ(pendingIds(), QStringList{QStringLiteral("quest_other#10")});
  }
}

TEST_F(DesktopQuestNotifierTest, StaleInvitationNoticesGo) {
  // The window runs from 10 to 17 March: the start on the 12th falls inside, the one on the 20th
  // outside.
  const DateInterval window{Instant::fromDateTime(at("2025-03-10T00:00:00Z")),
                            Instant::fromDateTime(at("2025-03-17T00:00:00Z"))};
  const qint64 inside = at("2025-03-12T10:00:00Z").toSecsSinceEpoch();
  const qint64 outside = at("2025-03-20T10:00:00Z").toSecsSinceEpoch();
  const QString valid = QStringLiteral("A|%1").arg(inside);
  // Four reasons to stay: a valid key, a start outside the window, the prefix of an outcome notice
  // even though its start is unreadable, and a prefix that is not an invitation's.
  const QStringList kept{QStringLiteral("invite_") + valid, QStringLiteral("invite_C|%1").arg(outside),
                         QStringLiteral("invite_done_D|x"), QStringLiteral("rsvp_E|%1").arg(inside)};
  // Three reasons to go: an unknown key starting inside the window, a start that is not a number,
  // and a key with no "|" at all.
  const QStringList gone{QStringLiteral("invite_B|%1").arg(inside), QStringLiteral("invite_F|x"),
                         QStringLiteral("invite_G")};
  // Each identifier ends up both shown and pending, so the purge is checked on the two lists at
  // once.
  for (const QString& id : kept + gone) {
    center->add({id, QStringLiteral("t"), {}, {}, {}, {}, at("2025-03-20T09:00:00Z")});
    center->add({id, QStringLiteral("t"), {}, {}, {}, {}, std::nullopt});  // shown, and pending again
    center->add({id, QStringLiteral("t"), {}, {}, {}, {}, at("2025-03-20T09:00:00Z")});
  }
  QCoro::waitFor(notifier->purgeStaleInvites({valid}, window));
  QStringList delivered;
  for (const NotificationRequest& r : center->deliveredNotifications()) delivered.append(r.identifier);
  EXPECT_EQ(pendingIds(), kept);
  // Compared as sets: which notices remain matters here, not the order the centre lists them in.
  EXPECT_EQ(QSet<QString>(delivered.cbegin(), delivered.cend()), QSet<QString>(kept.cbegin(), kept.cend()));
  // The server is asked to close one notice for each stale identifier; a kept one closed by
  // mistake would raise the count.
  EXPECT_EQ(server.closedIds.size(), gone.size());
}

TEST_F(DesktopQuestNotifierTest, AnswerNoticesTellEachAnswerButNeedsAction) {
  const struct {
    RSVPStatus status;
    const char* title;
    const char* body;
  } cases[] = {
      {RSVPStatus::accepted, "🤝 Léa rejoint l'aventure\u00A0!",
       "Réponse à «\u00A0Revue\u00A0»\u00A0: accepté. Un compagnon de plus."},
      {RSVPStatus::declined, "Léa ne sera pas de la quête", "Réponse à «\u00A0Revue\u00A0»\u00A0: décliné."},
      {RSVPStatus::tentative, "Léa hésite encore", "Réponse à «\u00A0Revue\u00A0»\u00A0: peut-être."},
  };
  // Sent first, while nothing has been shown yet, so an empty list proves that no notice was made.
  notifier->fireRSVP(QStringLiteral("Léa"), RSVPStatus::needsAction, QStringLiteral("Revue"),
                     QStringLiteral("k"));
  EXPECT_TRUE(server.shown.isEmpty());
  for (const auto& c : cases) {
    // The three answers share the key "k", which is what the checks on replacement after the loop
    // rely on.
    notifier->fireRSVP(QStringLiteral("Léa"), c.status, QStringLiteral("Revue"), QStringLiteral("k"));
    EXPECT_EQ(server.shown.last().notice.title, QString::fromUtf8(c.title));
    EXPECT_EQ(server.shown.last().notice.body, QString::fromUtf8(c.body));
  }
  EXPECT_EQ(center->deliveredNotifications().size(), 1) << "one notice per key, replaced";
  // The server gave out a single id, so the second and third notices took the place of the first
  // instead of stacking up.
  EXPECT_EQ(server.lastId, 1u);
}

TEST_F(DesktopQuestNotifierTest, ButtonsAndAnswerNoticesSpeakEnglish) {
  // Set up before any lookup, so that a text with no English version fails the last check even
  // when its wording is not compared here.
  Loc::MissingKeys misses;
  Loc::LanguageScope english(QStringLiteral("en"));
  const QList<NotificationCategory> categories = DesktopQuestNotifier::categories();
  // An ASSERT, because the lines below index into the list and would read past its end if it were
  // empty.
  ASSERT_FALSE(categories.isEmpty());
  ASSERT_EQ(categories.first().actions.size(), 2);
  EXPECT_EQ(categories.first().actions.at(0).title, QStringLiteral("Fight ⚔️"));
  EXPECT_EQ(categories.first().actions.at(1).title, QStringLiteral("Dodge 🥷"));
  notifier->fireRSVP(QStringLiteral("Léa"), RSVPStatus::declined, QStringLiteral("Revue"),
                     QStringLiteral("k"));
  EXPECT_EQ(server.shown.last().notice.title, QStringLiteral("Léa will not be on the quest"));
  EXPECT_EQ(server.shown.last().notice.body, QStringLiteral("Answer to “Revue”: declined."));
  EXPECT_TRUE(misses.entries().isEmpty()) << misses.describe().toStdString();
}

TEST_F(DesktopQuestNotifierTest, WithoutASessionBusNothingHappens) {
  // Disconnected before the relaunch, so that the centre is built without a server.
  server.isConnected = false;
  relaunch();
  clock.setNow(at("2025-03-12T09:54:30+01:00"));
  // With a server, quest_A would be caught up at once, its reminder having been due at 09:50, and
  // quest_B would be left pending. Together they cover both ways a pass can produce a notice.
  pass({meetingQuest("quest_A", "2025-03-12T10:00:00+01:00"),
        meetingQuest("quest_B", "2025-03-12T12:00:00+01:00")});
  QCoro::waitFor(notifier->scheduleEveningCall(at("2025-03-12T21:00:00+01:00")));
  notifier->fireRSVP(QStringLiteral("Léa"), RSVPStatus::accepted, QStringLiteral("Revue"),
                     QStringLiteral("k"));
  notifier->fireInviteOutcome(InviteRSVP::accepted, QStringLiteral("Revue"), QStringLiteral("k"));
  // Twelve hours pass the evening call and both quests, so anything kept by mistake would have
  // been shown by now.
  scheduler.advance(std::chrono::hours(12));
  EXPECT_FALSE(notifier->hasCentre());
  EXPECT_TRUE(server.shown.isEmpty());
  EXPECT_TRUE(center->pendingRequests().isEmpty());
  // Starts as true so that the final check also proves the callback was run, and run before
  // askServerPresent() returned.
  bool present = true;
  center->askServerPresent([&](bool answer) { present = answer; });
  EXPECT_FALSE(present);
}

// A busy day: 200 meetings ten minutes apart from 09:00, one in two with a
// link, seen at 08:00 (300 notices, more than a slice).
struct BusyDayTest : DesktopQuestNotifierTest {
  QList<Quest> quests;
  QHash<QString, QUrl> joins;

  BusyDayTest() {
    clock.setNow(at("2025-03-12T08:00:00+01:00"));
    // The 200 reminders and the 100 alerts of the even-numbered quests make 300 notices. The last
    // quest starts 199 times ten minutes after the first.
    for (int i = 0; i < 200; ++i) {
      Quest q = meetingQuest("", "2025-03-12T09:00:00+01:00");
      q.id = QStringLiteral("quest_%1").arg(i);
      q.startDate = q.startDate.addingSeconds(i * 600);
      quests.append(q);
      if (i % 2 == 0) joins.insert(q.id, QUrl(QStringLiteral("https://meet.example/%1").arg(i)));
    }
  }
  // What one pass plans at once over nothing pending.
  QList<NotificationRequest> atOnce() const {
    // Calls the planner directly, without the notifier, to give a reference that slicing cannot
    // affect.
    QuestNotificationPlan::Input input;
    input.quests = quests;
    input.joinURLs = joins;
    input.now = clock.now();
    return QuestNotificationPlan::plan(input).requests;
  }
  // Runs a pass's turns until it has ended.
  void finish(QCoro::Task<>& task) {
    // Both calls are needed: runDue() gives the pass its turn between slices, and the event loop
    // delivers the worker's result and resumes the coroutine.
    while (!task.isReady()) {
      scheduler.runDue();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
  }
};

TEST_F(BusyDayTest, APassAddsItsNoticesInSlicesAndEndsAsOnePlannedAtOnce) {
  const QList<NotificationRequest> expected = atOnce();
  // Guards the test itself: with no more than kSlice notices there would be no second slice to
  // wait for.
  ASSERT_GT(expected.size(), DesktopQuestNotifier::kSlice);
  QCoro::Task<> scheduling = notifier->scheduleEpicNotifications(quests, joins, {}, std::nullopt);
  // settle() runs the event loop but not the scheduler, so the pass plans, adds its first 256
  // notices and stops there with 44 to go.
  ASSERT_TRUE(settle([&] { return !center->pendingRequests().isEmpty(); }));
  EXPECT_EQ(center->pendingRequests().size(), DesktopQuestNotifier::kSlice) << "the first slice only";
  EXPECT_FALSE(scheduling.isReady()) << "the rest waits for the next turn";
  finish(scheduling);
  // Compares contents and order, so a notice lost, doubled or moved at the edge between slices
  // would show.
  EXPECT_EQ(center->pendingRequests(), expected);
}

TEST_F(BusyDayTest, APassUnderWayGivesWayToAFlybyAndToANewerPass) {
  QCoro::Task<> scheduling = notifier->scheduleEpicNotifications(quests, joins, {}, std::nullopt);
  // Stops after the first slice. The last quest has an odd number and thus no link, so its
  // reminder is its one notice, and it belongs to the slice still to come.
  ASSERT_TRUE(settle([&] { return !center->pendingRequests().isEmpty(); }));
  // The last quest's reminder was planned, not yet added: a flyby took its
  // place meanwhile.
  notifier->cancelReminder(quests.last(), 10);
  finish(scheduling);
  // 300 planned less the one withheld leaves 299.
  EXPECT_EQ(center->pendingRequests().size(), atOnce().size() - 1);
  EXPECT_FALSE(pendingIds().contains(QStringLiteral("quest_quest_199#10")));

  // A reload while a pass is under way: the newer pass is what stays.
  QCoro::Task<> older = notifier->scheduleEpicNotifications(quests, joins, {}, std::nullopt);
  // The older pass first withdraws the 299 notices left above, then adds 256 and waits for its
  // turn.
  ASSERT_TRUE(settle([&] { return center->pendingRequests().size() == DesktopQuestNotifier::kSlice; }));
  // Two quests without links give two reminders. This pass withdraws the 256 already added, and by
  // taking a new number makes the older one stop when it resumes.
  QCoro::Task<> newer = notifier->scheduleEpicNotifications(quests.mid(0, 2), {}, {}, std::nullopt);
  finish(newer);
  // The older pass is run to its end as well, to show that it adds none of the notices it still
  // held.
  finish(older);
  EXPECT_EQ(pendingIds(), (QStringList{"quest_quest_0#10", "quest_quest_1#10"}));
}

// Answers and clicks, through the server's signals.
struct NotificationResponsesTest : DesktopQuestNotifierTest {
  FakeEventStore calendars;
  FakeGoogleCalendarRSVPClient google;
  FixedIntegrations integrations;
  RecordingUrlOpener opener;
  // Built from the members above it, so it has to be declared after them.
  InviteRSVPService answers{google, preferences, clock, calendars, integrations};
  QStringList log;
  QStringList raised;

  NotificationResponsesTest() {
    integrations.googleConnected = true;
    DesktopQuestNotifier::Responses responses;
    responses.invitationAnswers = &answers;
    responses.integrations = &integrations;
    responses.urlOpener = &opener;
    // Writes down how many forced refreshes had been asked for when the reload began, which lets
    // the tests check the order of the two.
    responses.reloadWindow = [this]() -> QCoro::Task<> {
      log.append(
          QStringLiteral("reload after %1 forced refresh(es)").arg(integrations.refreshes.count(true)));
      co_return;
    };
    responses.narrativeMode = [] { return RPGMode::comic; };
    responses.raiseWindow = [this](const QString& token) { raised.append(token); };
    notifier->setResponses(responses);
    // Logged last for a response; answer() waits for this entry before it returns.
    QObject::connect(
        notifier.get(), &DesktopQuestNotifier::responseHandled, notifier.get(),
        [this](const QString&, const QString& action) { log.append(QStringLiteral("done ") + action); });
  }

  // Posts the notice and answers it with `action`; the server's id.
  uint answer(const NotificationRequest& notice, const QString& action, const QString& token = QString()) {
    // These notices have no time to fire at, so the centre shows them at once and the last one
    // shown is this one.
    center->add(notice);
    const uint id = server.shown.last().id;
    const qsizetype before = log.size();
    server.invoke(id, action, token);
    // A reload may be logged before the end, so a longer log is not enough: the last entry must be
    // the "done" one.
    EXPECT_TRUE(settle([&] { return log.size() > before && log.last().startsWith(QStringLiteral("done")); }));
    return id;
  }

  NotificationRequest invitation(QJsonObject payload) const {
    NotificationRequest notice{QStringLiteral("invite_x"),
                               QStringLiteral("Une invitation"),
                               QStringLiteral("🗡️ Le Conseil"),
                               QStringLiteral("corps"),
                               QStringLiteral("QUEST_INVITE"),
                               payload,
                               std::nullopt};
    // The identifier follows the key when the payload has one, as it does for a real invitation;
    // otherwise it stays "invite_x".
    if (const QJsonValue key = payload.value(QStringLiteral("inviteKey")); key.isString())
      notice.identifier = QStringLiteral("invite_") + key.toString();
    return notice;
  }
};

TEST_F(NotificationResponsesTest, AcceptingWithGoogleIdsAnswersGoogleThenRefreshesAndReloads) {
  const QString key = QStringLiteral("evt|1741770000");
  // Both Google ids are present, so the answer goes straight to that event and the external
  // identifier is not needed.
  answer(invitation({{QStringLiteral("inviteKey"), key},
                     {QStringLiteral("questId"), QStringLiteral("quest_evt")},
                     {QStringLiteral("startsAt"), 1741770000.0},
                     {QStringLiteral("googleCalendarId"), QStringLiteral("work")},
                     {QStringLiteral("googleEventId"), QStringLiteral("g1")}}),
         QStringLiteral("INVITE_ACCEPT"));
  EXPECT_EQ(google.requests(), (QList<FakeGoogleCalendarRSVPClient::Request>{
                                   {QStringLiteral("work"), QStringLiteral("g1"), InviteRSVP::accepted}}));
  EXPECT_EQ(answers.optimisticResponse({QStringLiteral("work"), QStringLiteral("g1")}, key),
            InviteRSVP::accepted);
  // The reload finds one forced refresh already asked for, and the end is signalled after both.
  EXPECT_EQ(log, (QStringList{QStringLiteral("reload after 1 forced refresh(es)"),
                              QStringLiteral("done INVITE_ACCEPT")}));
  EXPECT_EQ(integrations.refreshes, QList<bool>{true});
  const QList<NotificationRequest> delivered = center->deliveredNotifications();
  EXPECT_EQ(delivered.last().identifier, QStringLiteral("invite_done_") + key);
  // Acceptance is worded by narrative mode, here the comic one set in the fixture.
  EXPECT_EQ(delivered.last().title, InviteRSVPLore::strings(RPGMode::comic).accepted);
  EXPECT_EQ(delivered.last().body, QStringLiteral("🗡️ Le Conseil")) << "the quest title is the subtitle";
}

TEST_F(NotificationResponsesTest, DecliningWithoutGoogleIdsTakesTheExternalIdentifierPath) {
  // The event the service has to find: its iCalUID equals the payload's external identifier, and
  // 09:00 UTC is the same moment as 1741770000.
  GoogleCalendarRemoteEvent remote;
  remote.id = QStringLiteral("g2");
  remote.calendarId = QStringLiteral("work");
  remote.iCalUID = QStringLiteral("uid-2@exemple.fr");
  remote.start = QStringLiteral("2025-03-12T09:00:00Z");
  integrations.googleEvents = {remote};
  answer(invitation({{QStringLiteral("inviteKey"), QStringLiteral("E|1741770000")},
                     {QStringLiteral("externalId"), QStringLiteral("uid-2@exemple.fr")},
                     {QStringLiteral("startsAt"), 1741770000.0}}),
         QStringLiteral("INVITE_DECLINE"));
  EXPECT_EQ(google.requests(), (QList<FakeGoogleCalendarRSVPClient::Request>{
                                   {QStringLiteral("work"), QStringLiteral("g2"), InviteRSVP::declined}}));
  // Recorded under the external identifier and the start in seconds, joined by "|".
  EXPECT_EQ(answers.responded().value(QStringLiteral("uid-2@exemple.fr|1741770000")), InviteRSVP::declined);
  // The window is reloaded without a forced refresh, because the payload held no Google target.
  EXPECT_EQ(log, (QStringList{QStringLiteral("reload after 0 forced refresh(es)"),
                              QStringLiteral("done INVITE_DECLINE")}));
  EXPECT_TRUE(integrations.refreshes.isEmpty());
  EXPECT_EQ(center->deliveredNotifications().last().title, InviteRSVPLore::declinedConfirmed());
}

TEST_F(NotificationResponsesTest, AFailedAnswerSaysSoAndTouchesNothingElse) {
  // No key, no Google event behind the identifier: a fresh key, the failure.
  answer(invitation({{QStringLiteral("externalId"), QStringLiteral("nobody@exemple.fr")},
                     {QStringLiteral("startsAt"), 1741770000.0}}),
         QStringLiteral("INVITE_TENTATIVE"));
  // No reload entry: a failed answer ends right after its notice.
  EXPECT_EQ(log, QStringList{QStringLiteral("done INVITE_TENTATIVE")});
  const NotificationRequest outcome = center->deliveredNotifications().last();
  EXPECT_EQ(outcome.title, InviteRSVPLore::failed());
  // What follows the prefix must parse as a UUID, since the payload had no key to use.
  const QString key = outcome.identifier.mid(QStringLiteral("invite_done_").size());
  EXPECT_FALSE(QUuid::fromString(key).isNull()) << key.toStdString();
  EXPECT_TRUE(google.requests().isEmpty());
}

TEST_F(NotificationResponsesTest, AClickOpensOnlyACombatAlertsLink) {
  const Quest q = meetingQuest("quest_A", "2025-03-12T10:00:00+01:00");
  const QUrl link(QStringLiteral("https://meet.example/abc"));
  NotificationRequest combat = QuestNotificationPlan::combatAlert(q, link, at("2025-03-12T09:59:00+01:00"));
  // Without a time to fire at, the alert is shown at once and can be answered.
  combat.fireAt.reset();
  // A click on a reminder that has no link, then the "DODGE" button on an alert that has one:
  // neither may open anything.
  answer(QuestNotificationPlan::reminder(q, QStringLiteral("quest_quest_A#10"), std::nullopt, 10),
         QStringLiteral("default"));
  answer(combat, QStringLiteral("DODGE"));
  EXPECT_TRUE(opener.opened().isEmpty());
  answer(combat, QStringLiteral("default"));
  EXPECT_EQ(opener.opened(), QList<QUrl>{link});
  // The click opened the link without raising the window; the button below does both and passes
  // the server's token on.
  EXPECT_TRUE(raised.isEmpty());
  answer(combat, QStringLiteral("COMBAT"), QStringLiteral("token-1"));
  EXPECT_EQ(opener.opened(), (QList<QUrl>{link, link}));
  EXPECT_EQ(raised, QStringList{QStringLiteral("token-1")});
}

TEST_F(NotificationResponsesTest, OnlyOurNoticesAndTheirOwnButtonsAnswer) {
  const Quest q = meetingQuest("quest_A", "2025-03-12T10:00:00+01:00");
  center->add(QuestNotificationPlan::reminder(q, QStringLiteral("quest_quest_A#10"), std::nullopt, 10));
  const uint id = server.shown.last().id;
  // An id the server gave to none of our notices, then two buttons that belong to other categories
  // than the reminder's.
  server.invoke(id + 100, QStringLiteral("default"));
  server.invoke(id, QStringLiteral("INVITE_ACCEPT"));  // a reminder carries no such button
  server.invoke(id, QStringLiteral("COMBAT"));
  // Nothing signals that a response was ignored, so the loop runs a hundred rounds to let a
  // wrongly accepted one reach the log.
  for (int turn = 0; turn < 100; ++turn) QCoreApplication::processEvents();
  EXPECT_TRUE(log.isEmpty());
  EXPECT_TRUE(google.requests().isEmpty());
}

}  // namespace

