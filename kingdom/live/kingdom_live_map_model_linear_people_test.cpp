/*
 * Checks how tickets, directory members and deliveries merge into one ranked list of at most ten
 * people. Small builders turn C strings into model values, with null for an absent field, and
 * dates are counted back from a fixed instant. The main test is a table in which each row holds an
 * input and its own check, run on what buildLinearPeople returns; a second test covers a member
 * present both in the directory and inside a ticket.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kingdom/live/kingdom_live_map_model.h"
#include "rules/kingdom/kingdom_linear_sprite_resolver.h"

namespace {

using People = QList<KingdomLivePerson>;
using Input = KingdomLiveMapModel::LinearPeopleInput;

const QDateTime kBuiltAt(QDate(2026, 3, 4), QTime(10, 0), Qt::UTC);

// Null becomes an absent value, so the builders below can leave out any optional field by passing
// nullptr or keeping the default.
std::optional<QString> text(const char* value) {
  return value ? std::optional<QString>(QString::fromUtf8(value)) : std::nullopt;
}

// A negative age leaves the ticket undated, which is the default; 0 would mean updated at kBuiltAt
// itself.
LinearIssue ticketOf(const char* id, const char* assigneeID, const char* assigneeName = nullptr,
                     const char* team = nullptr, const char* stateType = "unstarted", int updatedMinutesAgo = -1) {
  LinearIssue issue;
  issue.id = QString::fromUtf8(id);
  issue.identifier = QStringLiteral("ENG-") + issue.id;
  issue.assigneeID = text(assigneeID);
  issue.assigneeName = text(assigneeName);
  issue.teamName = text(team);
  issue.stateType = text(stateType);
  if (updatedMinutesAgo >= 0) issue.updatedAt = kBuiltAt.addSecs(-60 * updatedMinutesAgo);
  return issue;
}

LinearTeamMember memberOf(const char* id, const char* name, const char* displayName = nullptr,
                          const char* email = nullptr) {
  return {QString::fromUtf8(id), text(name), text(displayName), text(email)};
}

// The age is in seconds so that rows can stand one second on either side of the 900 s cutoff. It
// is also part of the id, "linear-done|u2|899" for instance, so two deliveries of one assignee at
// one age share an id.
KingdomLinearDoneAnnouncement deliveryOf(const char* assigneeID, qint64 count, int secondsAgo,
                                         const char* team = nullptr, const char* name = nullptr,
                                         const char* message = "Livré !") {
  const QString assignee = QString::fromUtf8(assigneeID);
  return {QStringLiteral("linear-done|") + assignee + u'|' + QString::number(secondsAgo),
          assignee,
          text(name),
          text(team),
          count,
          QString::fromUtf8(message),
          kBuiltAt.addSecs(-secondsAgo)};
}

// Sets no identity, own sprite or shown ids: nobody is the user and no bubble is silenced unless a
// row adds that itself.
Input inputOf(QList<LinearIssue> issues, QList<LinearTeamMember> members = {},
              QList<KingdomLinearDoneAnnouncement> deliveries = {}) {
  Input input;
  input.linearTeamIssues = std::move(issues);
  input.linearMembers = std::move(members);
  input.linearDoneAnnouncements = std::move(deliveries);
  input.speechCutoff = kBuiltAt.addSecs(-900);
  return input;
}

QStringList idsOf(const People& people) {
  QStringList ids;
  for (const KingdomLivePerson& person : people) ids.append(person.id);
  return ids;
}

// Keeps the order of person.issues, since the sort of the tickets is what the check is after.
QStringList issueIDsOf(const KingdomLivePerson& person) {
  QStringList ids;
  for (const LinearIssue& issue : person.issues) ids.append(issue.id);
  return ids;
}

// Twelve candidates: ten members with 1 to 10 tickets, and two who only
// delivered (one of them also holds one ticket).
Input twelveCandidates() {
  QList<LinearIssue> issues;
  QList<LinearTeamMember> members;
  // Member m gets m tickets, so the ten members all have different counts and their rank doesn't
  // depend on names.
  for (int m = 1; m <= 10; ++m) {
    const QByteArray id = "m" + QByteArray::number(m);
    members.append(memberOf(id.constData(), id.constData()));
    for (int t = 0; t < m; ++t) issues.append(ticketOf((id + "-" + QByteArray::number(t)).constData(), id.constData()));
  }
  // d2 holds one ticket besides its delivery and d1 none, which settles the order of the two
  // deliverers.
  issues.append(ticketOf("d2-0", "d2"));
  return inputOf(issues, members, {deliveryOf("d1", 1, 60), deliveryOf("d2", 1, 60)});
}

TEST(KingdomLiveLinearPeople, BuildsPeopleFromTicketsMembersAndDeliveries) {
  const KingdomLinearSpriteProfile anaProfile{QStringLiteral("Ana"), QStringLiteral("ana@work.fr"),
                                              QStringLiteral("comic"), QStringLiteral("bourrin"), false};
  const struct {
    const char* what;
    Input input;
    // Each row's check is a lambda of its own type; std::function lets them share one table.
    std::function<void(const People&)> check;
  } cases[] = {
      {"nothing in", inputOf({}), [](const People& people) { EXPECT_TRUE(people.isEmpty()); }},
      {"tickets without assignee", inputOf({ticketOf("1", nullptr), ticketOf("2", nullptr)}),
       [](const People& people) {
         // Both tickets land on one person. A failed ASSERT leaves only this lambda, so the later
         // rows still run, and it keeps people[0] from being read in a list of the wrong size.
         ASSERT_EQ(idsOf(people), QStringList{"unassigned"});
         EXPECT_EQ(people[0].name, QStringLiteral("Non assigné"));
         EXPECT_EQ(people[0].issueCount, 2);
         // The seed is the key of the group followed by the French fallback name, the same text
         // whatever language is shown.
         EXPECT_EQ(people[0].spriteAssetName,
                   KingdomLinearSpriteResolver::fallbackSpriteAssetName(QStringLiteral("unassigned|Non assigné")));
       }},
      {"a member named unassigned while every ticket has an assignee",
       inputOf({ticketOf("1", "u1", "Ana")}, {memberOf("unassigned", "Personne")}),
       [](const People& people) { EXPECT_EQ(idsOf(people), QStringList{"u1"}); }},
      {"a member whose tickets carry the handle",
       inputOf({ticketOf("1", "u4", "claire")}, {memberOf("u4", "Claire Martin", "claire")}),
       [](const People& people) {
         ASSERT_EQ(people.size(), 1);
         EXPECT_EQ(people[0].name, QStringLiteral("Claire Martin"));  // as the directory names her
       }},
      {"a member without tickets", inputOf({}, {memberOf("u2", "Bruno B.", "bruno", "bruno@work.fr")}),
       [](const People& people) {
         ASSERT_EQ(people.size(), 1);
         EXPECT_EQ(people[0].name, QStringLiteral("Bruno B."));
         EXPECT_EQ(people[0].email, QStringLiteral("bruno@work.fr"));
         EXPECT_EQ(people[0].issueCount, 0);
         EXPECT_EQ(people[0].inProgressCount, 0);
         EXPECT_TRUE(people[0].teamBreakdown.isEmpty());
         EXPECT_TRUE(people[0].issues.isEmpty());
         // The column expected for someone with neither tickets nor deliveries.
         EXPECT_EQ(people[0].forgeColumnID, QStringLiteral("backlog"));
       }},
      {"a member without any label", inputOf({}, {memberOf("u3", nullptr)}),
       [](const People& people) { EXPECT_EQ(people.value(0).name, QStringLiteral("Membre")); }},
      {"only a delivery of 3 for Core", inputOf({}, {}, {deliveryOf("u9", 3, 60, "Core", "Zoé")}),
       [](const People& people) {
         ASSERT_EQ(people.size(), 1);
         EXPECT_EQ(people[0].name, QStringLiteral("Zoé"));
         EXPECT_EQ(people[0].issueCount, 3);
         EXPECT_EQ(people[0].teamBreakdown, (QMap<QString, qint64>{{"Core", 3}}));
         // No ticket is left and 3 were delivered, so the person stands in the done column instead
         // of the one for an empty ticket list.
         EXPECT_EQ(people[0].forgeColumnID, QStringLiteral("done"));
       }},
      {"2 Web + 1 teamless + a delivery of 2 without team",
       inputOf({ticketOf("1", "u1", "Ana", "Web"), ticketOf("2", "u1", "Ana"), ticketOf("3", "u1", "Ana", "Web")},
               {}, {deliveryOf("u1", 2, 60, nullptr, "Ana Lopez")}),
       [](const People& people) {
         ASSERT_EQ(people.size(), 1);
         EXPECT_EQ(people[0].name, QStringLiteral("Ana"));  // the ticket's name before the delivery's
         // The delivery has no team and takes that of the first ticket: 2 Web tickets + 2
         // delivered = 4. The teamless ticket stays under its own label.
         EXPECT_EQ(people[0].teamBreakdown, (QMap<QString, qint64>{{"Web", 4}, {"Sans équipe", 1}}));
         EXPECT_EQ(people[0].issueCount, 5);
         // Three tickets are still open, so the delivery doesn't move the person to done.
         EXPECT_EQ(people[0].forgeColumnID, QStringLiteral("backlog"));
       }},
      {"twelve candidates", twelveCandidates(),
       [](const People& people) {
         // The two deliverers lead despite their few tickets, d2 with one before d1 with none. The
         // members follow from 10 tickets down to 3, and m2 and m1 fall beyond the tenth place.
         EXPECT_EQ(idsOf(people), (QStringList{"d2", "d1", "m10", "m9", "m8", "m7", "m6", "m5", "m4", "m3"}));
         EXPECT_EQ(people[1].name, QStringLiteral("Non assigné"));  // no member, no name anywhere
       }},
      {"a delivery 901 s old", inputOf({ticketOf("1", "u1"), ticketOf("2", "u1")}, {}, {deliveryOf("u2", 2, 901)}),
       [](const People& people) {
         // A delivery too old for a bubble still ranks u2 before u1, who has two open tickets, and
         // its 2 delivered tickets still count.
         ASSERT_EQ(idsOf(people), (QStringList{"u2", "u1"}));
         EXPECT_EQ(people[0].issueCount, 2);
         EXPECT_FALSE(people[0].speechID);
         EXPECT_FALSE(people[0].speechText);
       }},
      {"a delivery 899 s old, not shown", inputOf({}, {}, {deliveryOf("u2", 1, 899)}),
       [](const People& people) {
         ASSERT_EQ(people.size(), 1);
         // One second inside the window, where the row before was one second outside.
         EXPECT_EQ(people[0].speechID, QStringLiteral("linear-done|u2|899"));
         EXPECT_EQ(people[0].speechText, QStringLiteral("Livré !"));
       }},
      {"a delivery already shown",
       [] {
         Input input = inputOf({}, {}, {deliveryOf("u2", 1, 30)});
         // Has to match the id that deliveryOf composes from the assignee and the age; a different
         // age here would leave the bubble visible.
         input.shownSpeechIDs = {QStringLiteral("linear-done|u2|30")};
         return input;
       }(),
       [](const People& people) {
         ASSERT_EQ(people.size(), 1);
         EXPECT_FALSE(people[0].speechID);
       }},
      {"two announcements at one instant",
       inputOf({}, {}, {deliveryOf("u2", 1, 60, "A", nullptr, "premier"), deliveryOf("u2", 4, 60, "B", nullptr, "second"),
                        deliveryOf("u2", 9, 600, "C", nullptr, "ancien")}),
       [](const People& people) {
         ASSERT_EQ(people.size(), 1);
         // Of the two at 60 s the first in the list is kept.
         EXPECT_EQ(people[0].speechText, QStringLiteral("premier"));
         // Only the kept announcement counts: 1, not 1 + 4 + 9.
         EXPECT_EQ(people[0].issueCount, 1);
       }},
      {"the user's own sprite beats a matching profile",
       [&] {
         Input input = inputOf({ticketOf("1", "u1", "Ana")}, {memberOf("u1", "Ana", nullptr, "ana@work.fr")});
         // This id is what makes u1 the user. Without it the own sprite set on the next line would
         // be ignored and the matching profile worn.
         input.identity.linearMemberID = QStringLiteral("u1");
         input.currentSpriteAssetName = QStringLiteral("tovik_fairyTale_gardien");
         input.spriteProfiles = {anaProfile};
         return input;
       }(),
       [](const People& people) {
         ASSERT_EQ(people.size(), 1);
         EXPECT_TRUE(people[0].isCurrentUser);
         EXPECT_EQ(people[0].spriteAssetName, QStringLiteral("tovik_fairyTale_gardien"));
       }},
      {"a colleague wears their matching profile, else their seed",
       [&] {
         // The input has an own sprite but no identity, so u1 is a colleague and must not receive
         // it.
         Input input = inputOf({}, {memberOf("u1", "Ana", nullptr, "ANA@work.fr"), memberOf("u2", "Bo")});
         input.currentSpriteAssetName = QStringLiteral("tovik_fairyTale_gardien");
         input.spriteProfiles = {anaProfile};
         return input;
       }(),
       [](const People& people) {
         ASSERT_EQ(idsOf(people), (QStringList{"u1", "u2"}));
         EXPECT_FALSE(people[0].isCurrentUser);
         // The name is made from the style and character of the matching profile, "comic" and
         // "bourrin".
         EXPECT_EQ(people[0].spriteAssetName, QStringLiteral("tovik_comic_bourrin"));
         EXPECT_EQ(people[1].spriteAssetName,
                   KingdomLinearSpriteResolver::fallbackSpriteAssetName(QStringLiteral("u2|Bo")));
       }},
      {"labels ignore letter case, ties go by id",
       inputOf({}, {memberOf("u3", "bob"), memberOf("u1", "Carla"), memberOf("u9", "Alice"), memberOf("u2", "Alice")}),
       [](const People& people) { EXPECT_EQ(idsOf(people), (QStringList{"u2", "u9", "u3", "u1"})); }},
      {"tickets latest first, undated last, closed ones not counted",
       inputOf({ticketOf("old", "u1", "Ana", "Web", "started", 50), ticketOf("undated", "u1", "Ana", "Web", "started"),
                ticketOf("new", "u1", "Ana", "Web", "unstarted", 5), ticketOf("shut", "u1", "Ana", "Web", "Canceled", 1),
                ticketOf("same", "u1", "Ana", "Web", "started", 50)}),
       [](const People& people) {
         ASSERT_EQ(people.size(), 1);
         // "old" and "same" were both updated 50 min ago and keep their input order. The undated
         // ticket comes last, and the canceled one is missing although it has the latest update.
         EXPECT_EQ(issueIDsOf(people[0]), (QStringList{"new", "old", "same", "undated"}));
         EXPECT_EQ(people[0].issueCount, 4);
         // The three started tickets are "old", "undated" and "same"; "new" is not started but
         // still counts in the total of 4.
         EXPECT_EQ(people[0].inProgressCount, 3);
         EXPECT_EQ(people[0].forgeColumnID, QStringLiteral("active"));
       }},
  };
  for (const auto& c : cases) {
    // Adds the row's description to each failure, since the line numbers inside a check don't say
    // which input was used.
    SCOPED_TRACE(c.what);
    c.check(KingdomLiveMapModel::buildLinearPeople(c.input));
  }
}

// Name and email must both come from the embedded member, which shows that the whole entry is
// replaced and not merged. The ticket carries no assignee name, so the name can only come from a
// member.
TEST(KingdomLiveLinearPeople, AMemberEmbeddedInATicketReplacesTheListedOne) {
  LinearIssue ticket = ticketOf("1", "u1");
  ticket.teamMembers = {memberOf("u1", "Ana L.", "ana", "ana@work.fr")};
  const People people =
      KingdomLiveMapModel::buildLinearPeople(inputOf({ticket}, {memberOf("u1", "Old", nullptr, "old@work.fr")}));
  ASSERT_EQ(people.size(), 1);
  EXPECT_EQ(people[0].name, QStringLiteral("Ana L."));
  EXPECT_EQ(people[0].email, QStringLiteral("ana@work.fr"));
}

}  // namespace
