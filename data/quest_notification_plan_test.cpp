/*
 * Feeds hand-built inputs to the planner and compares the pass it returns: the requests to
 * schedule, the identifiers caught up and those to withdraw. The inputs carry their own `now`, so
 * the results do not depend on when the tests run. State that lasts from one pass to the next
 * (catch-ups done, notices delivered, requests pending) is put into the input by hand. One helper
 * shortens requests to strings for comparison, another builds pending requests with a chosen
 * start.
 */
#include "data/quest_notification_plan.h"

#include <gtest/gtest.h>

#include "data/testing/quest_store_fixture.h"

namespace {

// "id@fire" per request, "id@now" for one delivered at once.
QStringList requests(const QuestNotificationPlan::Pass& pass) {
  QStringList out;
  // The hour is written in Paris time whatever zone fireAt carries, so it reads like the +01:00
  // hours typed in the tests (Paris is at +01:00 in March until summer time).
  for (const NotificationRequest& r : pass.requests)
    out.append(r.identifier + u'@' +
               (r.fireAt
                    ? r.fireAt->toTimeZone(QTimeZone("Europe/Paris")).toString(QStringLiteral("HH:mm:ss"))
                    : QStringLiteral("now")));
  return out;
}

// Without a value the payload has no "startsAt" key at all, which is a different case from a key
// whose value is not a number.
NotificationRequest pendingAt(const char* id, std::optional<QJsonValue> startsAt) {
  NotificationRequest r;
  r.identifier = QString::fromLatin1(id);
  if (startsAt) r.payload.insert(QStringLiteral("startsAt"), *startsAt);
  return r;
}

// The lists are compared in order: a quest's reminders come as its offsets are listed, then its
// combat alert. In the 09:59:10 row both notices are already due, at 09:50:00 and 09:59:00, but
// with 50 s left neither is caught up.
TEST(QuestNotificationPlan, RemindersCombatAlertsAndCatchUps) {
  const struct {
    const char* name;
    const char* now;
    const char* start;
    QList<qint64> offsets;  // empty: none stored
    bool link;
    QStringList expected;
  } cases[] = {
      {"one reminder 10 min before by default", "09:00:00", "10:00:00", {}, false, {"quest_q#10@09:50:00"}},
      {"one per offset",
       "09:00:00",
       "10:00:00",
       {30, 5},
       false,
       {"quest_q#30@09:30:00", "quest_q#5@09:55:00"}},
      {"a combat alert a minute before",
       "09:00:00",
       "10:00:00",
       {},
       true,
       {"quest_q#10@09:50:00", "combat_q@09:59:00"}},
      {"missed: caught up at once", "09:54:30", "10:00:00", {}, false, {"quest_q#10@now"}},
      {"starts in 40 s: nothing", "09:59:20", "10:00:00", {}, true, {}},
      {"started: nothing", "10:05:00", "10:00:00", {30}, true, {}},
      {"under a minute before: no combat alert", "09:59:10", "10:00:00", {}, true, {}},
      {"fires at its own second", "09:00:00", "10:19:30", {30}, false, {"quest_q#30@09:49:30"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuestNotificationPlan::Input input;
    input.now =
        at((QStringLiteral("2025-03-12T") + QLatin1String(c.now) + QStringLiteral("+01:00")).toLatin1());
    input.quests = {meetingQuest(
        "q", (QStringLiteral("2025-03-12T") + QLatin1String(c.start) + QStringLiteral("+01:00")).toLatin1())};
    // An empty list leaves the quest out of the table, which is what brings in the default of 10
    // minutes.
    if (!c.offsets.isEmpty()) input.offsetsByQuest.insert(QStringLiteral("q"), c.offsets);
    if (c.link) input.joinURLs.insert(QStringLiteral("q"), QUrl(QStringLiteral("https://meet.example/abc")));
    EXPECT_EQ(requests(QuestNotificationPlan::plan(input)), c.expected);
  }
}

TEST(QuestNotificationPlan, ACatchUpIsBuiltOnceAndNeverForANoticeOnScreen) {
  QuestNotificationPlan::Input input;
  // The default reminder was due at 09:50:00, so it is 4 min 30 s late and the quest is still 5
  // min 30 s away.
  input.now = at("2025-03-12T09:54:30+01:00");
  input.quests = {meetingQuest("q", "2025-03-12T10:00:00+01:00")};
  const QuestNotificationPlan::Pass first = QuestNotificationPlan::plan(input);
  // Stops the test here when the count is wrong, since first() must not be called on an empty
  // list.
  ASSERT_EQ(first.requests.size(), 1);
  // A catch-up counts from now, not from its offset: 5 min 30 s left reads as 5, although the
  // identifier keeps #10.
  EXPECT_TRUE(first.requests.first().body.startsWith(QStringLiteral("Dans 5 min\u00A0: Réunion.")));
  EXPECT_EQ(first.caughtUp, QStringList{QStringLiteral("quest_q#10")});
  input.catchUpDone = {QStringLiteral("quest_q#10")};
  EXPECT_TRUE(QuestNotificationPlan::plan(input).requests.isEmpty());
  // Cleared so that the delivered notice alone has to hold the catch-up back.
  input.catchUpDone.clear();
  input.delivered = {QStringLiteral("quest_q#10")};
  EXPECT_TRUE(QuestNotificationPlan::plan(input).requests.isEmpty());
}

// No quest is given, so the passes only withdraw. The identifier's prefix decides first: the
// closing and invite requests start inside the coverage and still stay.
TEST(QuestNotificationPlan, WithdrawsTheQuestNoticesOfTheCoverageOnly) {
  const double inside = at("2025-03-12T10:00:00Z").toSecsSinceEpoch();
  // Exactly the end of the coverage, which still counts as inside.
  const double edge = at("2025-03-13T00:00:00Z").toSecsSinceEpoch();
  const double outside = at("2025-03-20T10:00:00Z").toSecsSinceEpoch();
  QuestNotificationPlan::Input input;
  input.now = at("2025-03-12T08:00:00Z");
  input.pending = {pendingAt("quest_a#10", inside),
                   pendingAt("combat_a", edge),
                   pendingAt("quest_b#10", outside),
                   pendingAt("quest_c#10", std::nullopt),
                   pendingAt("quest_d#10", QJsonValue(QStringLiteral("1741770000"))),
                   pendingAt("closing_2025-03-12", inside),
                   pendingAt("invite_k|1", inside)};
  input.coverage = DateInterval{Instant::fromDateTime(at("2025-03-12T00:00:00Z")),
                                Instant::fromDateTime(at("2025-03-13T00:00:00Z"))};
  EXPECT_EQ(QuestNotificationPlan::plan(input).withdrawn,
            (QStringList{"quest_a#10", "combat_a", "quest_c#10", "quest_d#10"}))
      << "both ends of the coverage count; no readable start is withdrawn";
  // Without coverage the start no longer matters: quest_b, eight days later, goes too, while the
  // closing and invite requests are still left alone.
  input.coverage.reset();
  EXPECT_EQ(QuestNotificationPlan::plan(input).withdrawn,
            (QStringList{"quest_a#10", "combat_a", "quest_b#10", "quest_c#10", "quest_d#10"}));
}

TEST(QuestNotificationPlan, AFlownReminderIsLeftToTheFlyby) {
  QuestNotificationPlan::Input input;
  input.now = at("2025-03-12T09:00:00+01:00");
  input.quests = {meetingQuest("q", "2025-03-12T10:00:00+01:00")};
  input.offsetsByQuest.insert(QStringLiteral("q"), {30, 10});
  // The key holds the quest's id, its start in seconds with one decimal (10:00+01:00 is
  // 1741770000.0) and the offset. It silences that offset alone, so the 30-minute reminder
  // remains.
  input.flown = {QStringLiteral("q|1741770000.0|10:flyby")};
  EXPECT_EQ(requests(QuestNotificationPlan::plan(input)), QStringList{QStringLiteral("quest_q#30@09:30:00")});
}

TEST(QuestNotificationPlan, TextsOfAReminderAndACombatAlert) {
  Quest q = meetingQuest("q", "2025-03-12T10:00:00+01:00");
  q.biome = QStringLiteral("Forêt");
  const NotificationRequest reminder =
      QuestNotificationPlan::reminder(q, QStringLiteral("quest_q#10"), {}, 10);
  EXPECT_EQ(
      reminder.body,
      QStringLiteral("Dans 10 min\u00A0: Réunion. Décor\u00A0: Forêt. Prépare-toi, héros. +40 XP en jeu."));
  EXPECT_TRUE(reminder.category.isEmpty());
  const NotificationRequest combat =
      QuestNotificationPlan::combatAlert(q, QUrl(QStringLiteral("https://meet.example/a b")), {});
  // The space must be stored as %20: the payload carries the link in its encoded form.
  EXPECT_EQ(combat.payload.value(QStringLiteral("joinURL")).toString(),
            QStringLiteral("https://meet.example/a%20b"));
  // A number of seconds, the form in which a later pass can read the start when it decides what to
  // withdraw.
  EXPECT_EQ(combat.payload.value(QStringLiteral("startsAt")).toDouble(), 1741770000.0);
}

// A whole day's reminders say which day it is from the day they ring on,
// never minutes before its midnight; a caught-up one speaks from now.
TEST(QuestNotificationPlan, AWholeDaysRemindersSpeakOfTheDay) {
  Quest day = meetingQuest("conge", "2025-03-12T00:00:00+01:00");
  day.rawTitle = QString::fromUtf8("Congé");
  day.durationMin = 1440;
  // Offsets count back from midnight of the 12th: 155 gives 21:25 on the 11th, hence "Demain";
  // 2880 gives 00:00 on the 10th; -540 gives 09:00 on the 12th itself.
  const struct {
    const char* now;
    qint64 offset;
    bool wholeDay;
    const char* body;  // before the scenery and the stakes
  } cases[] = {
      {"2025-03-09T12:00:00+01:00", 155, true, "Demain\u00A0: Congé."},         // the evening before
      {"2025-03-09T12:00:00+01:00", 2880, true, "Dans 2 jours\u00A0: Congé."},  // two days before, 00:00
      {"2025-03-09T12:00:00+01:00", -540, true, "Aujourd'hui\u00A0: Congé."},   // the day itself, 09:00
      {"2025-03-11T22:00:00+01:00", 155, true, "Demain\u00A0: Congé."},         // missed at 21:25: caught up
      {"2025-03-09T12:00:00+01:00", 155, false, "Dans 155 min\u00A0: Congé."},  // a timed event's words
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.body);
    QuestNotificationPlan::Input input;
    input.now = at(c.now);
    // The zone settles which day it is: this midnight is still 23:00 on the 11th in UTC.
    input.zone = QTimeZone("Europe/Paris");
    input.quests = {day};
    input.offsetsByQuest.insert(day.id, {c.offset});
    // Offsets go in by quest id here, but whole days by occurrence key, as the occurrences of a
    // repeating event share their id.
    if (c.wholeDay) input.wholeDays.insert(QuestNotificationPlan::occurrenceKey(day));
    const QuestNotificationPlan::Pass pass = QuestNotificationPlan::plan(input);
    ASSERT_EQ(pass.requests.size(), 1);
    EXPECT_TRUE(pass.requests.first().body.startsWith(QString::fromUtf8(c.body)))
        << pass.requests.first().body.toStdString();
  }
}

}  // namespace

// A pass after another takes over what is still pending where it is the
// same; whatever changed in between must come out as a first pass writes it.
TEST(QuestNotificationPlan, APassAfterAnotherWritesWhatAFirstPassWrites) {
  QuestNotificationPlan::Input before;
  before.now = at("2025-03-12T08:00:00+01:00");
  const char* starts[] = {"2025-03-12T10:00:00+01:00", "2025-03-12T11:00:00+01:00",
                          "2025-03-12T12:00:00+01:00", "2025-03-12T13:00:00+01:00"};
  // The ids "a" and "a#1" are chosen to come close: offset 1 of "a" gives "quest_a#1", and offset
  // 10 of "a#1" gives "quest_a#1#10". Matching on a prefix, or cutting at the first "#", would mix
  // them up.
  for (const char* id : {"a", "a#1", "b", "c"}) {
    // The list's size before the append is the index of the next start, so there must be as many
    // starts as ids.
    before.quests.append(meetingQuest(id, starts[before.quests.size()]));
    before.joinURLs.insert(QString::fromLatin1(id), QUrl(QStringLiteral("https://meet.example/") + id));
  }
  before.offsetsByQuest.insert(QStringLiteral("a"), {30, 1});
  before.offsetsByQuest.insert(QStringLiteral("a#1"), {10});
  const QList<NotificationRequest> pending = QuestNotificationPlan::plan(before).requests;

  const struct {
    const char* name;
    std::function<void(QuestNotificationPlan::Input&)> change;
  } cases[] = {
      {"nothing changed", [](auto&) {}},
      {"a quest moved", [](auto& in) { in.quests[2].startDate = in.quests[2].startDate.addingSeconds(600); }},
      {"a quest renamed", [](auto& in) { in.quests[1].name = QStringLiteral("Le Conseil"); }},
      {"a new emoji", [](auto& in) { in.quests[3].emoji = QStringLiteral("🛡️"); }},
      {"another event title", [](auto& in) { in.quests[0].rawTitle = QStringLiteral("Point"); }},
      {"another monster", [](auto& in) { in.quests[2].threat.label = QStringLiteral("Troll"); }},
      {"more at stake", [](auto& in) { in.quests[3].baseXp = 80; }},
      {"a scenery", [](auto& in) { in.quests[1].biome = QStringLiteral("Forêt"); }},
      {"later: a reminder caught up", [](auto& in) { in.now = at("2025-03-12T09:35:00+01:00"); }},
      {"a quest gone", [](auto& in) { in.quests.removeAt(1); }},
      {"a quest added first",
       [](auto& in) { in.quests.prepend(meetingQuest("z", "2025-03-12T09:00:00+01:00")); }},
      {"other offsets",
       [](auto& in) {
         // Keeps 30, drops 1 and adds 5, in another order than before.
         in.offsetsByQuest.insert(QStringLiteral("a"), {5, 30});
       }},
      {"another link",
       [](auto& in) {
         in.joinURLs.insert(QStringLiteral("b"), QUrl(QStringLiteral("https://meet.example/x")));
       }},
      {"another order", [](auto& in) { std::reverse(in.quests.begin(), in.quests.end()); }},
      {"another id", [](auto& in) { in.quests[0].id = QStringLiteral("a#2"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QuestNotificationPlan::Input first = before;
    first.now = at("2025-03-12T08:10:00+01:00");
    // Runs after `now` is set, so that a row can replace it: at 09:35 the reminder of "a" due at
    // 09:30 has been missed.
    c.change(first);
    // Copied after the change, so the two inputs differ only in what is pending.
    QuestNotificationPlan::Input again = first;
    again.pending = pending;
    // Compares the requests themselves rather than their "id@time" strings, so an old text or link
    // taken over from the pending ones shows up.
    EXPECT_EQ(QuestNotificationPlan::plan(again).requests, QuestNotificationPlan::plan(first).requests);
  }
}
