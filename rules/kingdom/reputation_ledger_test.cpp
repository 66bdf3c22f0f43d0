/*
 * Checks that interactions are credited once, to the right person, and that unknown people can be
 * credited later. Inhabitants are created through the registry, so the keys resolve as they do in
 * apply. Each test then reads the tallies by list position along with the set of counted ids,
 * since the two must agree.
 */
#include "rules/kingdom/reputation_ledger.h"

#include <gtest/gtest.h>

#include "rules/kingdom/inhabitant_registry.h"

namespace {

using ReputationLedger::Contribution;

AliasKey eml(const char* v) { return {AliasKey::Kind::email, QString::fromUtf8(v)}; }

// The tests rely on this order: ana is at index 0 and bob at index 1.
QList<Inhabitant> twoPeople() {
  QList<Inhabitant> inhabitants;
  for (const char* address : {"ana@x.io", "bob@x.io"}) {
    InhabitantRegistry::upsert({eml(address)}, QString::fromUtf8(address), Inhabitant::Kind::colleague,
                               QStringLiteral("2025-01-31T09:15:00Z"), inhabitants);
  }
  return inhabitants;
}

TEST(ReputationLedger, CreditsEachInteractionOnce) {
  QList<Inhabitant> inhabitants = twoPeople();
  // "old" is counted beforehand, so its 5, 5, 5 must not show up in any tally.
  QSet<QString> counted{QStringLiteral("old")};
  ReputationLedger::apply(
      {
          {QStringLiteral("m1"), {eml("ANA@x.io")}, 1, 0, 0},
          {QStringLiteral("m1"), {eml("ana@x.io")}, 1, 0, 0},
          {QStringLiteral("old"), {eml("ana@x.io")}, 5, 5, 5},
          {QStringLiteral("t1"), {eml("ana@x.io")}, 0, 2, 3},
          {QStringLiteral("z0"), {eml("bob@x.io")}, 0, 0, 0},
      },
      inhabitants, counted);
  EXPECT_EQ(inhabitants[0].links, (LienTally{1, 2, 3}));
  EXPECT_EQ(inhabitants[1].links, LienTally{});
  // z0 credits only zeros and is recorded all the same.
  EXPECT_EQ(counted, (QSet<QString>{"old", "m1", "t1", "z0"}));
}

// A calendar's meetings name the same few people over and over: the same
// keys credit the same person each time, and a key of another kind with
// the same text still goes to whoever it names.
TEST(ReputationLedger, RepeatedKeysCreditTheirPersonEachTimeAndKindsStayApart) {
  QList<Inhabitant> inhabitants = twoPeople();
  // This third inhabitant has a name key with the same text as bob's address, so only the kind
  // tells the two apart.
  InhabitantRegistry::upsert({{AliasKey::Kind::name, QStringLiteral("bob@x.io")}}, QStringLiteral("Homonyme"),
                             Inhabitant::Kind::external, QStringLiteral("2025-01-31T09:15:00Z"), inhabitants);
  QSet<QString> counted;
  ReputationLedger::apply(
      {
          {QStringLiteral("e1"), {eml("bob@x.io")}, 1, 0, 0},
          {QStringLiteral("n1"), {{AliasKey::Kind::name, QStringLiteral("bob@x.io")}}, 0, 1, 0},
          {QStringLiteral("e2"), {eml("bob@x.io")}, 1, 0, 0},
          {QStringLiteral("x1"), {eml("cid@x.io")}, 1, 0, 0},
          {QStringLiteral("e3"), {eml("bob@x.io")}, 0, 0, 1},
          {QStringLiteral("x2"), {eml("cid@x.io")}, 1, 0, 0},
      },
      inhabitants, counted);
  EXPECT_EQ(inhabitants[0].links, LienTally{});
  // e1 and e2 bring two meetings and e3 one completion, although an unknown person's key is looked
  // up in between.
  EXPECT_EQ(inhabitants[1].links, (LienTally{2, 0, 1}));
  EXPECT_EQ(inhabitants[2].links, (LienTally{0, 1, 0}));
  // x1 and x2 name nobody, so neither is recorded.
  EXPECT_EQ(counted, (QSet<QString>{"e1", "n1", "e2", "e3"}));
}

TEST(ReputationLedger, UnknownPersonStaysUncountedUntilMet) {
  QList<Inhabitant> inhabitants = twoPeople();
  QSet<QString> counted;
  const QList<Contribution> batch{{QStringLiteral("c1"), {eml("cid@x.io")}, 0, 0, 1}};
  ReputationLedger::apply(batch, inhabitants, counted);
  EXPECT_TRUE(counted.isEmpty());

  InhabitantRegistry::upsert({eml("cid@x.io")}, QStringLiteral("Cid"), Inhabitant::Kind::external,
                             QStringLiteral("2025-02-01T10:00:00Z"), inhabitants);
  // The same batch is applied again: c1 was left uncounted, so it is credited now that the person
  // exists.
  ReputationLedger::apply(batch, inhabitants, counted);
  EXPECT_EQ(inhabitants[2].links, (LienTally{0, 0, 1}));
  EXPECT_EQ(counted, QSet<QString>{"c1"});
}

TEST(ReputationLedger, IngestWithAnEmptyLedgerRecountsFromZero) {
  QList<Inhabitant> inhabitants = twoPeople();
  inhabitants[0].links = {4, 4, 4};
  inhabitants[1].links = {7, 0, 0};

  // One id already counted is enough to keep the tallies: the new meeting takes 4 to 5 and bob
  // keeps his 7.
  QSet<QString> keptLedger{QStringLiteral("m0")};
  QList<Inhabitant> kept = inhabitants;
  ReputationLedger::ingest({{QStringLiteral("m1"), {eml("ana@x.io")}, 1, 0, 0}}, kept, keptLedger);
  EXPECT_EQ(kept[0].links, (LienTally{5, 4, 4}));
  EXPECT_EQ(kept[1].links, (LienTally{7, 0, 0}));

  QSet<QString> emptyLedger;
  ReputationLedger::ingest({{QStringLiteral("m1"), {eml("ana@x.io")}, 1, 0, 0}}, inhabitants, emptyLedger);
  // With an empty set the old 4, 4, 4 is cleared before the meeting is added, and bob's 7 goes too
  // although no contribution names him.
  EXPECT_EQ(inhabitants[0].links, (LienTally{1, 0, 0}));
  EXPECT_EQ(inhabitants[1].links, LienTally{});

  QList<Inhabitant> idle = twoPeople();
  idle[1].links = {7, 0, 0};
  QSet<QString> none;
  // The reset does not depend on the batch: an empty one clears the tallies as well.
  ReputationLedger::ingest({}, idle, none);
  EXPECT_EQ(idle[1].links, LienTally{});
}

}  // namespace
