/*
 * Checks the normalised keys, the matching of one offer with one actor, and the assignment of a
 * whole list. Small builders make offers and actors, leaving out whatever a case does not need.
 * The last test runs aliases, ties and orphans together, because the order in which they are tried
 * decides the result.
 */
#include "rules/kingdom/quest_offer_givers.h"

#include <gtest/gtest.h>

namespace {

using namespace QuestOfferGivers;
using QuestOffers::Offer;

Offer offer(const char* id, std::optional<QString> giver, std::optional<QString> giverEmail) {
  Offer o;
  o.id = QString::fromUtf8(id);
  o.giver = giver;
  o.giverEmail = giverEmail;
  return o;
}

Actor actor(const char* id, const QString& name, QSet<QString> emails = {}, bool me = false) {
  return {QString::fromUtf8(id), name, emails, me};
}

TEST(QuestOfferGivers, NormalisedNamesAndAliasKeys) {
  // Tabs and no-break spaces count as white space too, so each mixed run shrinks to one space.
  EXPECT_EQ(normalizedName(QStringLiteral("  \u00C9LODIE \t de\u00A0 Br\u00E9 ")), "elodie de bre");
  EXPECT_EQ(aliasKeys(offer("o", QStringLiteral(" Jean  Dupont "), QStringLiteral(" Jean@X.io\n"))),
            (QStringList{"email:jean@x.io", "name:jean dupont"}));
  EXPECT_EQ(aliasKeys(offer("o", QStringLiteral("  "), QStringLiteral(""))), QStringList{});
  EXPECT_EQ(aliasKeys(offer("o", std::nullopt, std::nullopt)), QStringList{});
}

TEST(QuestOfferGivers, MatchesByAddressThenName) {
  // The actor carries an empty address on purpose: the row with a blank giver address shows that
  // two blanks do not match.
  const Actor elodie = actor("a1", QStringLiteral("\u00C9lodie  Martin"), {" Elodie@Corp.io ", ""});
  const struct {
    const char* label;
    Offer offer;
    bool matches;
  } cases[] = {
      {"address, case and spaces", offer("o", std::nullopt, QStringLiteral("ELODIE@corp.io  ")), true},
      {"name, case, accents, spaces", offer("o", QStringLiteral("elodie martin"), std::nullopt), true},
      {"name given as address", offer("o", QStringLiteral(" elodie@CORP.io"), std::nullopt), true},
      {"unknown address, same name", offer("o", QStringLiteral("Elodie Martin"), QStringLiteral("x@y.io")),
       true},
      {"other name", offer("o", QStringLiteral("Elodie Marti"), std::nullopt), false},
      {"other address as name", offer("o", QStringLiteral("eve@corp.io"), std::nullopt), false},
      {"empty address never matches", offer("o", std::nullopt, QStringLiteral(" ")), false},
      {"nothing to go by", offer("o", std::nullopt, std::nullopt), false},
  };
  for (const auto& c : cases) EXPECT_EQ(matches(c.offer, elodie), c.matches) << c.label;
}

TEST(QuestOfferGivers, AssignsByAliasThenSmallestMatchingId) {
  // Both actors named Bob match the name "bob", and two actors share the id c1, so ties and
  // repeated ids are covered.
  const QList<Actor> actors{
      actor("me", QStringLiteral("Ana"), {"ana@x.io"}, true),
      actor("b7", QStringLiteral("Bob"), {"bob@x.io"}),
      actor("a9", QStringLiteral("Bob"), {}),
      actor("c1", QStringLiteral("Cid"), {"cid@x.io"}),
      actor("c1", QStringLiteral("Cid twin"), {}),
  };
  const QHash<QString, QString> aliases{
      {"email:bob@x.io", "c1"},  // the user's link beats the address match
      {"email:ana@x.io", "me"},  // never the user's own actor
      {"name:dan", "gone"},      // not on the map
  };
  const QList<Offer> offers{
      offer("linked", QStringLiteral("Bob"), QStringLiteral("bob@x.io")),
      offer("tie", QStringLiteral("bob"), std::nullopt),
      offer("mine", QStringLiteral("Ana"), QStringLiteral("ana@x.io")),
      offer("dan", QStringLiteral("Dan"), std::nullopt),
      offer("nobody", std::nullopt, std::nullopt),
      offer("cid", QStringLiteral("Cid"), std::nullopt),
  };
  const Assignment a = assign(offers, actors, aliases);
  // Reduced to offer ids per actor, which keeps the expected value short and still checks the
  // order within each actor's list.
  QHash<QString, QStringList> given;
  for (auto it = a.byActor.cbegin(); it != a.byActor.cend(); ++it) {
    for (const Offer& o : it.value()) given[it.key()].append(o.id);
  }
  // "linked" follows its address alias to c1 although Bob's address matches b7. "tie" has no alias
  // and matches both b7 and a9, so the smaller id a9 gets it. "cid" matches c1 by name.
  EXPECT_EQ(given, (QHash<QString, QStringList>{{"c1", {"linked", "cid"}}, {"a9", {"tie"}}}));
  QStringList orphans;
  for (const Offer& o : a.orphans) orphans.append(o.id);
  // "mine" is orphaned because its alias and its address both lead to the user's own actor, "dan"
  // because its alias leads nowhere and no name matches.
  EXPECT_EQ(orphans, (QStringList{"mine", "dan", "nobody"}));

  EXPECT_EQ(giver(offers[1], actors)->id, "a9");
  EXPECT_EQ(giver(offers[5], actors)->name, "Cid");

  // With no actors, even offers that have an alias become orphans, in input order.
  const Assignment empty = assign(offers, {}, aliases);
  EXPECT_TRUE(empty.byActor.isEmpty());
  EXPECT_EQ(empty.orphans, offers);
}

}  // namespace
