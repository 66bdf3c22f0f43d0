#include "rules/kingdom/inhabitant_registry.h"

#include <gtest/gtest.h>

namespace {

using Kind = AliasKey::Kind;
using IKind = Inhabitant::Kind;

// The builders keep the text as given, without normalising, so a test can pass blanks, capitals
// and accents on purpose.
AliasKey eml(const char* v) { return {Kind::email, QString::fromUtf8(v)}; }
AliasKey lin(const char* v) { return {Kind::linearMember, QString::fromUtf8(v)}; }
AliasKey fam(const char* v) { return {Kind::familyProfile, QString::fromUtf8(v)}; }
AliasKey tdo(const char* v) { return {Kind::todoistAssignee, QString::fromUtf8(v)}; }
AliasKey nom(const char* v) { return {Kind::name, QString::fromUtf8(v)}; }

// kT1 is the earlier sighting and kT2 the later, so a test can tell whether a record was touched
// again.
const QString kT1 = QStringLiteral("2025-01-31T09:15:00Z");
const QString kT2 = QStringLiteral("2025-02-01T10:00:00Z");

// A book of one inhabitant per key list, in the given order, none merged.
QList<Inhabitant> book(const QList<QList<AliasKey>>& people) {
  QList<Inhabitant> inhabitants;
  for (const auto& keys : people) {
    // Each person is created in an empty list of their own. In a shared list the second "Ana"
    // could resolve to the first and add keys to it instead of becoming a record.
    QList<Inhabitant> alone;
    InhabitantRegistry::upsert(keys, QStringLiteral("P%1").arg(inhabitants.size()), IKind::external, kT1,
                               alone);
    inhabitants += alone;
  }
  return inhabitants;
}

// Reduces a match to its id, so the tables can state the expected person as plain text.
std::optional<QString> resolvedID(const QList<AliasKey>& keys, const QList<Inhabitant>& inhabitants) {
  const auto found = InhabitantRegistry::resolve(keys, inhabitants);
  return found ? std::optional(found->id) : std::nullopt;
}

// Six keys become three: the blank name goes, and the second e-mail and the last name equal
// earlier ones once normalised. The survivors keep the places of their first occurrence.
TEST(InhabitantRegistry, NormalizeKeysDropsBlanksAndRepeatsInFirstOrder) {
  EXPECT_EQ(InhabitantRegistry::normalizeKeys(
                {nom(" Ana  Lee "), eml("A@X.io"), nom("  "), eml("a@x.io "), lin("L"), nom("ana lee")}),
            (QList<AliasKey>{nom("ana lee"), eml("a@x.io"), lin("L")}));
}

TEST(InhabitantRegistry, DerivedIDTakesTheStrongestKeyWhateverTheOrder) {
  const struct {
    QList<AliasKey> keys;
    std::optional<const char*> id;
  } cases[] = {
      {{nom("Ana"), tdo("t"), fam("f"), lin("l"), eml("Ana@X.io")}, "eml:ana@x.io"},
      {{tdo("t"), lin("l")}, "lin:l"},
      {{tdo("t"), fam("f")}, "fam:f"},
      {{nom(" \u00C0B  \t\u00C7d")}, "nom:ab cd"},
      {{eml("zed@x.io"), eml("amy@x.io")}, "eml:amy@x.io"},
      {{eml(" "), nom("")}, std::nullopt},
      {{}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto id = InhabitantRegistry::derivedID(c.keys);
    // Stops the test on a mismatch, because the body below reads both optionals once the id is
    // present.
    ASSERT_EQ(id.has_value(), c.id.has_value());
    if (id) {
      EXPECT_EQ(*id, QString::fromUtf8(*c.id));
    }
  }
}

TEST(InhabitantRegistry, FirstSightingCreatesARecord) {
  QList<Inhabitant> inhabitants;
  const auto id = InhabitantRegistry::upsert({eml(" Ana@X.io"), nom("Ana Lee")}, QStringLiteral("Ana Lee"),
                                             IKind::colleague, kT1, inhabitants);
  ASSERT_EQ(inhabitants.size(), 1);
  const Inhabitant expected{QStringLiteral("eml:ana@x.io"),
                            QStringLiteral("Ana Lee"),
                            std::nullopt,
                            std::nullopt,
                            IKind::colleague,
                            {eml("ana@x.io"), nom("ana lee")},
                            {},
                            kT1,
                            kT1};
  EXPECT_EQ(inhabitants.first(), expected);
  EXPECT_EQ(id, expected.id);
}

TEST(InhabitantRegistry, UnusableKeysChangeNothing) {
  QList<Inhabitant> inhabitants = book({{eml("a@x.io")}});
  const QList<Inhabitant> before = inhabitants;
  // Keys that are blank after normalising behave like no keys at all: no id comes back and nobody
  // is added.
  EXPECT_FALSE(InhabitantRegistry::upsert({eml(" \n"), nom("\t")}, QStringLiteral("x"), IKind::family, kT2,
                                          inhabitants));
  EXPECT_FALSE(InhabitantRegistry::upsert({}, QStringLiteral("x"), IKind::family, kT2, inhabitants));
  EXPECT_EQ(inhabitants, before);
  EXPECT_FALSE(InhabitantRegistry::resolve({nom("  ")}, inhabitants));
}

TEST(InhabitantRegistry, KnownPersonGainsKeysAndSightingOnly) {
  QList<Inhabitant> inhabitants;
  InhabitantRegistry::upsert({eml("ana@x.io"), nom("Ana")}, QStringLiteral("Ana"), IKind::colleague, kT1,
                             inhabitants);
  Inhabitant& ana = inhabitants.first();
  // Tallies other than zero, so that a sighting which reset them would be noticed.
  ana.links = {1, 2, 3};

  // The e-mail matches despite its capitals, so L9 joins the record, while the new name and kind
  // are ignored.
  const auto id = InhabitantRegistry::upsert({eml("ANA@X.IO"), lin("L9")}, QStringLiteral("Anastasia"),
                                             IKind::family, kT2, inhabitants);
  ASSERT_EQ(inhabitants.size(), 1);
  const Inhabitant& after = inhabitants.first();
  EXPECT_EQ(id, QStringLiteral("eml:ana@x.io"));
  EXPECT_EQ(after.aliases, (QSet<AliasKey>{eml("ana@x.io"), nom("ana"), lin("L9")}));
  EXPECT_EQ(after.lastSeenISO, kT2);
  EXPECT_EQ(after.firstSeenISO, kT1);
  EXPECT_EQ(after.displayName, QStringLiteral("Ana"));
  EXPECT_EQ(after.kind, IKind::colleague);
  EXPECT_EQ(after.links, (LienTally{1, 2, 3}));
}

// Book: A = e-mail a + name "ana", B = Linear L1, C = e-mail c, D = name "bob" + e-mail d,
// E = name "ana" + Linear L2.
TEST(InhabitantRegistry, ResolveRanksStrongKeysThenGuardedNames) {
  const QList<Inhabitant> inhabitants = book({
      {eml("a@x.io"), nom("Ana")},
      {lin("L1")},
      {eml("c@x.io")},
      {nom("Bob"), eml("d@x.io")},
      {nom("Ana"), lin("L2")},
  });
  // With "Ana" and e-mail z, the first Ana holds only e-mail a and is skipped; the second holds no
  // e-mail, so nothing clashes and lin:L2 is chosen. Adding L3 clashes with L2 as well, which
  // leaves nobody. Bob with L7 still matches, since his record has no Linear key to disagree with.
  const struct {
    const char* what;
    QList<AliasKey> keys;
    std::optional<const char*> id;
  } cases[] = {
      {"e-mail before Linear, whatever the order", {lin("L1"), eml("a@x.io")}, "eml:a@x.io"},
      {"strong keys are not tested for contradiction", {lin("L1"), eml("other@x.io")}, "lin:L1"},
      {"earlier key of one kind wins", {eml("c@x.io"), eml("a@x.io")}, "eml:c@x.io"},
      {"name only: first holder in list order", {nom("ana")}, "eml:a@x.io"},
      {"name with other accents, case and spacing", {nom("  \u00C1NA ")}, "eml:a@x.io"},
      {"name whose e-mail contradicts the first holder", {nom("Ana"), eml("z@x.io")}, "lin:L2"},
      {"name whose e-mail and Linear id contradict every holder",
       {nom("Ana"), eml("z@x.io"), lin("L3")},
       std::nullopt},
      {"name with a contradicting e-mail and no other holder", {nom("Bob"), eml("b2@x.io")}, std::nullopt},
      {"a missing kind never contradicts", {nom("Bob"), lin("L7")}, "eml:d@x.io"},
      {"unknown name", {nom("Carl")}, std::nullopt},
      {"unknown strong key without a name", {tdo("t1")}, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto id = resolvedID(c.keys, inhabitants);
    ASSERT_EQ(id.has_value(), c.id.has_value()) << c.what;
    if (id) {
      EXPECT_EQ(*id, QString::fromUtf8(*c.id)) << c.what;
    }
  }
}

TEST(InhabitantRegistry, OneSharedValueOfAKindIsNoContradiction) {
  // The two e-mails held are a and b. Sharing b outweighs the unknown z, z alone contradicts, and
  // a Linear key meets no Linear key to compare with.
  const QSet<AliasKey> held{eml("a@x.io"), eml("b@x.io"), nom("ana")};
  EXPECT_FALSE(InhabitantRegistry::strongContradiction({eml("z@x.io"), eml("b@x.io")}, held));
  EXPECT_TRUE(InhabitantRegistry::strongContradiction({eml("z@x.io"), nom("ana")}, held));
  EXPECT_FALSE(InhabitantRegistry::strongContradiction({lin("L"), nom("bob")}, held));
}

TEST(InhabitantRegistry, ContradictedNameMatchBecomesASecondInhabitant) {
  QList<Inhabitant> inhabitants = book({{nom("Ana Lee"), eml("ana@old.io")}});
  // book named its first person P0, so the same display name is passed here. Equal names on two
  // records then show that the e-mail, not the name shown, kept them apart.
  const auto id = InhabitantRegistry::upsert({nom("Ana Lee"), eml("ana@new.io")}, QStringLiteral("P0"),
                                             IKind::external, kT2, inhabitants);
  ASSERT_EQ(inhabitants.size(), 2);
  EXPECT_EQ(id, QStringLiteral("eml:ana@new.io"));
  EXPECT_EQ(inhabitants[0].displayName, inhabitants[1].displayName);
  // The first record was not the one seen, so its sighting time must stay.
  EXPECT_EQ(inhabitants[0].lastSeenISO, kT1);
}

TEST(InhabitantRegistry, KeysHeldByTwoInhabitantsGoToTheDecidingOne) {
  QList<Inhabitant> inhabitants = book({{eml("a@x.io")}, {lin("L1")}});
  // L1 is passed first, yet e-mail is the stronger kind, so the first inhabitant is chosen and
  // gains L1. The second keeps its own L1, as records are not merged.
  InhabitantRegistry::upsert({lin("L1"), eml("a@x.io")}, QStringLiteral("x"), IKind::external, kT2,
                             inhabitants);
  ASSERT_EQ(inhabitants.size(), 2);
  EXPECT_EQ(inhabitants[0].aliases, (QSet<AliasKey>{eml("a@x.io"), lin("L1")}));
  EXPECT_EQ(inhabitants[1].aliases, (QSet<AliasKey>{lin("L1")}));
  EXPECT_EQ(inhabitants[1].lastSeenISO, kT1);
  // Both now hold L1, and the earlier in the list answers for it.
  EXPECT_EQ(resolvedID({lin("L1")}, inhabitants), QStringLiteral("eml:a@x.io"));
}

TEST(InhabitantRegistry, LinkAddsKeysToAKnownIDOnly) {
  QList<Inhabitant> inhabitants = book({{eml("a@x.io")}});
  const QList<Inhabitant> before = inhabitants;
  // Neither call may change the list: the first names an unknown id, the second brings only a
  // blank key.
  InhabitantRegistry::link({lin("L1")}, QStringLiteral("eml:nobody@x.io"), inhabitants);
  InhabitantRegistry::link({nom(" ")}, QStringLiteral("eml:a@x.io"), inhabitants);
  EXPECT_EQ(inhabitants, before);

  InhabitantRegistry::link({lin(" L1 "), nom("Ana")}, QStringLiteral("eml:a@x.io"), inhabitants);
  EXPECT_EQ(inhabitants[0].aliases, (QSet<AliasKey>{eml("a@x.io"), lin("L1"), nom("ana")}));
  // Linking is not a sighting, so the last seen time stays.
  EXPECT_EQ(inhabitants[0].lastSeenISO, kT1);
}

}  // namespace
