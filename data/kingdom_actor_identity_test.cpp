/*
 * Checks how the user is recognised among e-mails, names, profiles and Linear members, then how
 * the store keeps the declared values. The matching tests build identities directly, without
 * preferences, and mostly vary one input at a time so that a single rule decides the result. The
 * store test runs on preferences held in memory and compares what the store returns with what was
 * written.
 */
#include "data/kingdom_actor_identity.h"

#include <gtest/gtest.h>

#include "data/kingdom_actor_identity_store.h"
#include "platform/preferences/memory_preferences.h"

namespace {

using Identity = KingdomActorIdentity;

// The cases cover each separator, a piece without "@" ("Ana", "Lopez"), two spellings of one
// address, and a text made of separators alone, which gives no alias.
TEST(KingdomActorIdentity, EmailAliasesArePiecesWithAnAtSign) {
  const struct {
    const char* text;
    QSet<QString> aliases;
  } cases[] = {
      {"Ana@Work.io; ana@home.fr\nAna Lopez", {"ana@work.io", "ana@home.fr"}},
      {"a@x.io,b@x.io  c@x.io\r\nd@x.io", {"a@x.io", "b@x.io", "c@x.io", "d@x.io"}},
      {"A@X.io, a@x.io", {"a@x.io"}},
      {" ;, \n", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Identity::parseEmailAliases(QString::fromUtf8(c.text)), c.aliases) << c.text;
  }
  EXPECT_EQ((Identity{{}, {"b@x.io", "a@y.io"}, {}, {}}).primaryEmail(), QStringLiteral("a@y.io"));
  EXPECT_FALSE(Identity{}.primaryEmail());
}

// "jo martin" and "jo bernard" share a first word, but its 2 characters are too few; "jos" has 3
// and is the start of "joseph". "marie" and "martine" share only "mar", and neither starts with
// the other.
TEST(KingdomActorIdentity, NamesMatchByWholeNameOrFirstWordPrefix) {
  const struct {
    const char* a;
    const char* b;
    bool match;
  } cases[] = {
      {"jo", "jo", true},
      {"jo martin", "jo bernard", false},
      {"jo", "joseph", false},
      {"jos", "joseph", true},
      {"joseph martin", "jos", true},
      {"marie", "martine", false},
      {"", "", false},
      {"ana", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Identity::namesMatch(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.match)
        << c.a << " / " << c.b;
  }
  // namesMatch() does not normalise, so both names are passed through normalized() first; the
  // accent, the case and the outer white space then no longer count.
  EXPECT_TRUE(Identity::namesMatch(Identity::normalized(QStringLiteral(" Élodie Durand\n")),
                                   Identity::normalized(QStringLiteral("ELODIE"))));
}

TEST(KingdomActorIdentity, RecognisesTheLinearMember) {
  const Identity me{QStringLiteral("Élodie Durand"), {"elodie@acme.io"}, {}, QStringLiteral("m-1")};
  const std::optional<QString> none;
  const QString id = QStringLiteral("m-2");
  // The name "X" and the absent e-mail match nothing, so the id alone decides.
  EXPECT_TRUE(me.isCurrentLinearMember(QStringLiteral("m-1"), QStringLiteral("X"), none, none, none));
  // Another declared id does not stop the e-mail test.
  EXPECT_TRUE(
      me.isCurrentLinearMember(id, QStringLiteral("X"), QStringLiteral(" Elodie@ACME.io "), none, none));
  // From here the name decides: "elodie" is the first word of the folded display name. In the next
  // two calls "sam" meets "samuel" as the selected label, then "sam" as the viewer name.
  EXPECT_TRUE(me.isCurrentLinearMember(id, QStringLiteral("elodie"), none, none, none));
  EXPECT_TRUE(me.isCurrentLinearMember(id, QStringLiteral("Sam Roy"), none, none, QStringLiteral("Samuel")));
  EXPECT_TRUE(me.isCurrentLinearMember(id, QStringLiteral("Sam Roy"), none, QStringLiteral("sam"), none));
  // Every test fails in turn: another id, an address that is not an alias, a first word unlike
  // "elodie", and an empty label, which matches nothing.
  EXPECT_FALSE(me.isCurrentLinearMember(id, QStringLiteral("Sam Roy"), QStringLiteral("sam@acme.io"), none,
                                        QStringLiteral("")));
  // Blank values on both sides must not meet as equals, or a user who declared nothing would be
  // taken for a member without a name.
  EXPECT_FALSE(Identity{}.isCurrentLinearMember(QString(), QString(), QString(), QString(), QString()));
}

TEST(KingdomActorIdentity, FamilyProfileFallsBackWhenUnset) {
  const std::optional<QString> fallback = QStringLiteral("p-2");
  // An absent id and an empty one must behave alike: both leave the choice to the fallback.
  for (const std::optional<QString>& declared :
       {std::optional<QString>(), std::optional<QString>(QString())}) {
    const Identity me{{}, {}, declared, {}};
    EXPECT_TRUE(me.isCurrentFamilyProfile(QStringLiteral("p-2"), fallback));
    EXPECT_FALSE(me.isCurrentFamilyProfile(QStringLiteral("p-2"), std::nullopt));
  }
  const Identity me{{}, {}, QStringLiteral("p-1"), {}};
  EXPECT_TRUE(me.isCurrentFamilyProfile(QStringLiteral("p-1"), fallback));
  // Once "p-1" is declared the fallback "p-2" no longer counts, even for its own id.
  EXPECT_FALSE(me.isCurrentFamilyProfile(QStringLiteral("p-2"), fallback));
}

// Three members share the id "m-1" under different names, so the label returned tells which place
// was searched first: the issue, then the team, then the list of issues.
TEST(KingdomActorIdentity, SelectedMemberLabelLooksOnTheIssueFirst) {
  const LinearTeamMember onIssue{QStringLiteral("m-1"), QStringLiteral("élodie"), {}, {}};
  const LinearTeamMember inTeam{QStringLiteral("m-1"), QStringLiteral("E."), QStringLiteral("Élodie D."), {}};
  const LinearTeamMember bare{QStringLiteral("m-1"), {}, {}, {}};
  const QList<LinearTeamContext> teams{
      {.id = QStringLiteral("t"), .name = QStringLiteral("Team"), .members = {inTeam}}};
  const QList<LinearIssue> issues{{.id = QStringLiteral("i-9"), .teamMembers = {bare}}};
  const Identity me{{}, {}, {}, QStringLiteral("m-1")};

  EXPECT_EQ(me.selectedMemberLabel(LinearIssue{.id = QStringLiteral("i-1"), .teamMembers = {onIssue}}, teams,
                                   issues),
            QStringLiteral("élodie"));
  // Without an issue the team's member is found, and its display name is taken before its name
  // "E.".
  EXPECT_EQ(me.selectedMemberLabel(std::nullopt, teams, issues), QStringLiteral("Élodie D."));
  EXPECT_EQ(me.selectedMemberLabel(std::nullopt, {}, issues), QStringLiteral("Membre"));
  EXPECT_FALSE(me.selectedMemberLabel(std::nullopt, {}, {}));
  // An empty declared id gives no label, even though the teams and issues have members.
  EXPECT_FALSE((Identity{{}, {}, {}, QString()}).selectedMemberLabel(std::nullopt, teams, issues));
}

TEST(KingdomActorIdentityStore, ReadsOnceAndWritesEachChange) {
  MemoryPreferences prefs;
  {
    KingdomActorIdentityStore fresh(prefs);
    EXPECT_TRUE(fresh.animateCalendarMeetingsWithoutCurrentUser());
    // Creating a store on empty preferences must leave them empty: the default of true is not
    // written back.
    EXPECT_TRUE(prefs.keys().isEmpty());
  }
  // The text "no" does not count as false, so the store created below still animates meetings.
  prefs.set(QString::fromLatin1(KingdomActorIdentityStore::kAnimateMeetingsKey), QStringLiteral("no"));
  prefs.set(QString::fromLatin1(KingdomActorIdentityStore::kLinearMemberKey), QStringLiteral("m-1"));
  KingdomActorIdentityStore store(prefs);
  EXPECT_TRUE(store.animateCalendarMeetingsWithoutCurrentUser());
  EXPECT_EQ(store.linearMemberID(), QStringLiteral("m-1"));

  store.setDisplayName(QStringLiteral(" Élodie \n"));
  store.setEmailAliasesText(QStringLiteral("Elodie@acme.io; "));
  store.setLinearMemberID(std::nullopt);
  store.setAnimateCalendarMeetingsWithoutCurrentUser(false);
  // The store returns the name with its spaces and line break, while the preference holds it
  // trimmed.
  EXPECT_EQ(store.displayName(), QStringLiteral(" Élodie \n"));
  EXPECT_EQ(prefs.stringValue(QString::fromLatin1(KingdomActorIdentityStore::kDisplayNameKey)),
            QStringLiteral("Élodie"));
  EXPECT_EQ(prefs.stringValue(QString::fromLatin1(KingdomActorIdentityStore::kEmailAliasesKey)),
            QStringLiteral("Elodie@acme.io; "));
  EXPECT_FALSE(prefs.value(QString::fromLatin1(KingdomActorIdentityStore::kLinearMemberKey)));
  EXPECT_EQ(prefs.boolValue(QString::fromLatin1(KingdomActorIdentityStore::kAnimateMeetingsKey)), false);
  // The snapshot takes the name as typed, but its aliases are parsed: the trailing "; " of the
  // text adds none.
  EXPECT_EQ(store.identity(), (Identity{QStringLiteral(" Élodie \n"), {"elodie@acme.io"}, {}, {}}));
}

}  // namespace
