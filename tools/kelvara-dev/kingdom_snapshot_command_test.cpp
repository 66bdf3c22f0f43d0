// kingdom-snapshot, run as a separate program.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "tools/kelvara-dev/dev_run.h"

namespace {

// The clock and zone are fixed so that the quests below keep their distance from now: quest_a
// starts an hour before it and quest_b an hour after.
const QStringList kArgs{"kingdom-snapshot", "--now", "2025-03-12T10:00:00+01:00", "--tz", "Europe/Paris"};

// Uses EXPECT because gtest's ASSERT macros cannot return from a function that has a value. After
// a failed run the object is usually empty, and the caller's own checks then fail as well.
QJsonObject snapshotOf(const QByteArray& input) {
  const dev_run::Outcome back = dev_run::run(kArgs, input);
  EXPECT_EQ(back.status, 0) << back.err.toStdString();
  return QJsonDocument::fromJson(back.out).object();
}

// "count/personalCount" of each realm, in the order given.
QStringList spotsOf(const QJsonObject& snapshot) {
  // A field that is missing reads as an empty string or 0, so a wrong key shows up as a difference
  // in the compared text and not as a crash.
  QStringList spots;
  for (const QJsonValue& spot : snapshot.value("spots").toArray()) {
    const QJsonObject s = spot.toObject();
    spots << QStringLiteral("%1 %2/%3")
                 .arg(s.value("id").toString())
                 .arg(s.value("count").toInteger())
                 .arg(s.value("personalCount").toInteger());
  }
  return spots;
}

}  // namespace

TEST(KingdomSnapshotCommand, CountsTheRealmsOfTheGivenSources) {
  const QJsonObject snap = snapshotOf(
      R"({"guildMember":true,"identity":{"linearMemberID":"m1"},"todoistTasks":[{"id":"t1","title":"Pain"}],)"
      R"("linearIssues":[{"id":"i1","identifier":"ENG-1","title":"Corriger","stateType":"started","priority":2,"assigneeID":"m1"}]})");
  // The lists are compared whole, so the order of the realms is fixed as well as their counts. The
  // totals below, 1 and 2, add up to the three single counts here.
  EXPECT_EQ(spotsOf(snap), (QStringList{"family 1/1", "personal 0/0", "factions 1/1", "reminders 0/0",
                                        "tickets 1/1", "deadlines 0/0"}));
  EXPECT_EQ(snap.value("personalTotal").toInteger(), 1);
  EXPECT_EQ(snap.value("outsideTotal").toInteger(), 2);
  EXPECT_EQ(snap.value("inProgressTicketIDs").toArray(), QJsonArray{"i1"});
}

TEST(KingdomSnapshotCommand, PlacesQuestsAndListsOffers) {
  // quest_b names no calendar. The day event b, which has the same start, is what ties it to
  // "work", and the override sends that calendar to tickets.
  const QJsonObject snap = snapshotOf(R"({
    "quests": [
      {"id": "quest_a", "title": "Sport en famille", "startDate": "2025-03-12T09:00:00+01:00"},
      {"id": "quest_b", "title": "Revue", "startDate": "2025-03-12T11:00:00+01:00", "needsResponse": true}],
    "dayEvents": [{"id": "b", "startDate": "2025-03-12T11:00:00+01:00", "calendarID": "work"}],
    "overrides": {"overrides": [{"scope": {"kind": "calendar", "id": "work"}, "realm": "tickets"}]},
    "linearIssues": [{"id": "i2", "stateType": "backlog", "assigneeID": "m1"}],
    "identity": {"linearMemberID": "m1"},
    "seenOfferIDs": ["linear:i2"]})");
  const QJsonObject realms = snap.value("questsByRealm").toObject();
  EXPECT_EQ(realms.value("family").toArray(), QJsonArray{"quest_a"});
  EXPECT_EQ(realms.value("tickets").toArray(), QJsonArray{"quest_b"});
  // quest_a began at 09:00 and now is 10:00, so it is listed; quest_b, still an hour away, is not.
  EXPECT_EQ(snap.value("deadlineResolverQuests").toArray(), QJsonArray{"quest_a"});
  // linear:i2 stays in the list although seenOfferIDs holds it: having been seen does not remove
  // an offer here.
  EXPECT_EQ(snap.value("offerIDs").toArray(), (QJsonArray{"invite:quest_b", "linear:i2"}));
  EXPECT_EQ(snap.value("worldQuestCandidates").toObject().value("backlogTicketIDs").toArray(),
            QJsonArray{"i2"});
}

TEST(KingdomSnapshotCommand, RefusesBadInput) {
  // The first three cases fail on their arguments: no --now, a time without an offset, an unknown
  // zone. The last two use the accepted kArgs, so the input alone is at fault: a reminder without
  // an id, and an array where an object is expected.
  const struct {
    QStringList args;
    QByteArray input;
  } cases[] = {
      {{"kingdom-snapshot", "--tz", "Europe/Paris"}, "{}"},
      {{"kingdom-snapshot", "--now", "2025-03-12T10:00:00", "--tz", "Europe/Paris"}, "{}"},
      {{"kingdom-snapshot", "--now", "2025-03-12T10:00:00Z", "--tz", "Mars/Olympus"}, "{}"},
      {kArgs, R"({"reminders":[{"title":"sans id"}]})"},
      {kArgs, "[]"},
  };
  for (const auto& c : cases) {
    const dev_run::Outcome back = dev_run::run(c.args, c.input);
    EXPECT_EQ(back.status, 1) << c.args.join(u' ').toStdString() << ' ' << c.input.toStdString();
    EXPECT_TRUE(back.out.isEmpty());
  }
}
