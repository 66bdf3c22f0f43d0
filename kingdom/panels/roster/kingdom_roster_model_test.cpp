/*
 * Drives the roster model through its public setters and checks what its filters, sort orders,
 * lookups and bar texts then answer. The helpers build people and teams from literals, and ids()
 * reduces a result to its ids, so a comparison covers order as well as membership. The filter and
 * sort tables make a fresh model for each case, so no search, team or sort mode carries over. The
 * later tests keep one model and change it step by step, so there the order of the calls matters.
 */
#include "kingdom/panels/roster/kingdom_roster_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/ui/theme.h"

namespace {

using Model = KingdomRosterModel;
using Kind = Inhabitant::Kind;

// Holds plain literals so the tables stay short; person() decodes them from UTF-8 and builds the
// real key.
struct Alias {
  AliasKey::Kind kind;
  const char* value;
};

// With the defaults, a person is a colleague with no alias, no pseudo and an empty tally, so a
// case spells out only what it tests.
Inhabitant person(const char* id, const char* name, Kind kind = Kind::colleague, QList<Alias> aliases = {},
                  LienTally links = {}, std::optional<QString> pseudo = std::nullopt) {
  Inhabitant p;
  p.id = QString::fromUtf8(id);
  p.displayName = QString::fromUtf8(name);
  p.kind = kind;
  p.pseudo = pseudo;
  for (const Alias& a : aliases) p.aliases.insert(AliasKey{a.kind, QString::fromUtf8(a.value)});
  p.links = links;
  return p;
}

// Members get an id and nothing else. With no full name to offer, such a team never changes the
// name a person is shown under.
LinearTeamContext team(const char* id, const char* name, QStringList memberIDs) {
  LinearTeamContext t;
  t.id = QString::fromUtf8(id);
  t.name = QString::fromUtf8(name);
  for (const QString& member : memberIDs) t.members.append(LinearTeamMember{member, {}, {}, {}});
  return t;
}

QStringList ids(const QList<Inhabitant>& people) {
  QStringList out;
  for (const Inhabitant& p : people) out.append(p.id);
  return out;
}

// A small kingdom: the user (no points), a colleague in team A with lots of
// meetings, family, an external, and a colleague in team B.
QList<Inhabitant> rosterKingdom() {
  // The book order (me, elo, jd, ext, bob) differs from both sorted orders, so an unsorted result
  // fails. "ext" is named alice, which keeps id order apart from name order. The tallies are worth
  // 0, 30, 25, 25 and 0 points, leaving one tie above zero to break by name.
  return {
      person("me", "Zoé Moi", Kind::current, {{AliasKey::Kind::email, "zoe@moi.fr"}}),
      person("elo", "Élodie Martin", Kind::colleague,
             {{AliasKey::Kind::linearMember, "lin-elo"}, {AliasKey::Kind::email, "elodie@acme.fr"}}, {10, 0, 0}),
      person("jd", "Jean Dupont", Kind::family, {{AliasKey::Kind::familyProfile, "fam-7"}}, {0, 5, 0},
             QStringLiteral("jd")),
      person("ext", "alice", Kind::external, {{AliasKey::Kind::todoistAssignee, "tdo-991"}}, {0, 5, 0}),
      person("bob", "Bob", Kind::colleague, {{AliasKey::Kind::linearMember, "lin-bob"}}),
  };
}

TEST(KingdomRosterModel, FiltersBySearchKindAndTeam) {
  // "dupont jd" stands in no single field, so it matches only when name and pseudo are searched
  // together. The user's kind is current, which is why the three kind filters drop them while
  // "all" keeps them. Élodie sorts between Bob and Jean because the collator ranks É with E; by
  // code point she would come last. The id "gone" matches no team and is ignored, whereas "E" is a
  // real team with no members and so admits nobody.
  const struct {
    const char* label;
    const char* search;
    Model::KindFilter kind;
    std::optional<QString> team;
    QStringList expected;  // alpha order, the user first
  } cases[] = {
      {"spaces only list everyone", "   ", Model::KindFilter::all, {}, {"me", "ext", "bob", "elo", "jd"}},
      {"accents and case fold, ends trimmed", " ÉLO ", Model::KindFilter::all, {}, {"elo"}},
      {"an e-mail alone", "elodie@acme", Model::KindFilter::all, {}, {"elo"}},
      {"a Linear member id alone", "lin-bob", Model::KindFilter::all, {}, {"bob"}},
      {"a Todoist id alone", "tdo-991", Model::KindFilter::all, {}, {"ext"}},
      {"across the name and the pseudo", "dupont jd", Model::KindFilter::all, {}, {"jd"}},
      {"nobody", "zzz", Model::KindFilter::all, {}, {}},
      {"colleagues hide the user", "", Model::KindFilter::colleague, {}, {"bob", "elo"}},
      {"family hides the user", "", Model::KindFilter::family, {}, {"jd"}},
      {"externals hide the user", "", Model::KindFilter::external, {}, {"ext"}},
      {"team A", "", Model::KindFilter::all, QStringLiteral("A"), {"elo"}},
      {"an unknown team filters nothing", "", Model::KindFilter::all, QStringLiteral("gone"),
       {"me", "ext", "bob", "elo", "jd"}},
      {"a memberless team lists nobody", "", Model::KindFilter::all, QStringLiteral("E"), {}},
  };
  for (const auto& c : cases) {
    Model model;
    model.setBook(rosterKingdom());
    model.setTeams({team("A", "Core", {"lin-elo"}), team("B", "Web", {"lin-bob"}), team("E", "Vide", {})});
    model.setSearch(QString::fromUtf8(c.search));
    model.setKindFilter(c.kind);
    model.setSelectedTeamID(c.team);
    EXPECT_EQ(ids(model.filtered()), c.expected) << c.label;
  }
}

TEST(KingdomRosterModel, SortsTheUserFirstThenByPointsOrNameStably) {
  // A code point sort would put "Bob" before "alice", since capitals come first there. The three
  // spellings of Anne compare equal, so only a stable sort keeps 2, 1, 3. In the last case both
  // people hold one meeting, 3 points each, and their names tie as well, so book order decides
  // again.
  const struct {
    const char* label;
    QList<Inhabitant> book;
    bool byReputation;
    QStringList expected;
  } cases[] = {
      {"the user first in alpha", rosterKingdom(), false, {"me", "ext", "bob", "elo", "jd"}},
      // 10 meetings (30) before 5 tickets (25); alice and Jean tie at 25, by name.
      {"the user first in reputation", rosterKingdom(), true, {"me", "elo", "ext", "jd", "bob"}},
      {"alice before Bob", {person("b", "Bob"), person("a", "alice")}, false, {"a", "b"}},
      {"names equal but for case keep book order",
       {person("2", "anne"), person("1", "Anne"), person("3", "ANNE")},
       false,
       {"2", "1", "3"}},
      {"and so do equal points",
       {person("2", "anne", Kind::colleague, {}, {1, 0, 0}),
        person("1", "Anne", Kind::colleague, {}, {1, 0, 0})},
       true,
       {"2", "1"}},
  };
  for (const auto& c : cases) {
    Model model;
    model.setBook(c.book);
    // A new model starts in alphabetical mode, so one toggle reaches reputation.
    if (c.byReputation) model.toggleSortMode();
    EXPECT_EQ(ids(model.filtered()), c.expected) << c.label;
  }
}

TEST(KingdomRosterModel, CountsTheWholeBook) {
  Model model;
  // Zero takes the plural here; only a count of 1 drops the "s".
  EXPECT_EQ(model.countLabel(), QStringLiteral("0 habitants"));
  model.setBook({person("a", "Anne")});
  EXPECT_EQ(model.countLabel(), QStringLiteral("1 habitant"));
  model.setBook({person("a", "Anne"), person("b", "Bob")});
  // The search matches neither person, so a label counting filtered() would say 0 instead of 2.
  model.setSearch(QStringLiteral("zzz"));
  EXPECT_EQ(model.countLabel(), QStringLiteral("2 habitants"));
}

// A colleague first met under their Linear handle is listed by the name the
// map gives them: the full name their team knows; anyone else keeps the
// name they were met under, and a guild member their character's name.
TEST(KingdomRosterModel, NamesAColleagueAsTheMapDoes) {
  Model model;
  LinearTeamContext core = team("A", "Core", {});
  // Three states of a known member: a full name, a full name of spaces only, and none at all. The
  // blank one must count as missing, or Bob's row would show an empty name.
  core.members = {LinearTeamMember{"lin-claire", QStringLiteral("Claire Martin"), QStringLiteral("claire"), {}},
                  LinearTeamMember{"lin-bob", QStringLiteral("  "), QStringLiteral("bob"), {}},
                  LinearTeamMember{"lin-zed", {}, {}, {}}};
  model.setTeams({core});
  // "lin-other" belongs to no team, so that second claire keeps her handle although a member with
  // the same handle exists: the match goes by member id, not by name.
  const struct {
    Inhabitant person;
    const char* name;
  } cases[] = {
      {person("c", "claire", Kind::colleague, {{AliasKey::Kind::linearMember, "lin-claire"}}), "Claire Martin"},
      {person("b", "bob", Kind::colleague, {{AliasKey::Kind::linearMember, "lin-bob"}}), "bob"},
      {person("z", "Zed", Kind::colleague, {{AliasKey::Kind::linearMember, "lin-zed"}}), "Zed"},
      {person("o", "claire", Kind::colleague, {{AliasKey::Kind::linearMember, "lin-other"}}), "claire"},
      {person("f", "Jean Dupont", Kind::family, {{AliasKey::Kind::familyProfile, "fam-7"}}), "Jean Dupont"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(model.shownName(c.person), QString::fromUtf8(c.name)) << c.person.id.toStdString();
    // No guild lookup is set and nobody here has an address, so the row has no character name to
    // prefer and must agree with shownName().
    EXPECT_EQ(model.row(c.person).name, QString::fromUtf8(c.name)) << c.person.id.toStdString();
  }
}

TEST(KingdomRosterModel, LookupsGiveTheSameAnswerOnEveryRun) {
  Model model;
  model.setTeams({team("A", "A", {"x"}), team("B", "B", {"y", "z"}), team("C", "C", {"w"})});
  const Inhabitant twoTeams =
      person("p", "Paul", Kind::colleague,
             {{AliasKey::Kind::linearMember, "z"}, {AliasKey::Kind::linearMember, "y"},
              {AliasKey::Kind::linearMember, "x"}, {AliasKey::Kind::email, "zed@acme.fr"},
              {AliasKey::Kind::email, "ann@acme.fr"}});
  // Team B holds both y and z but is named once. C shares no member with Paul and stays out.
  EXPECT_EQ(model.teamNames(twoTeams), (QStringList{"A", "B"}));
  EXPECT_EQ(model.linearMemberIDs(twoTeams), (QSet<QString>{"x", "y", "z"}));
  // "zed" was inserted first, yet "ann" wins: the primary address is the first by code point, not
  // by insertion.
  EXPECT_EQ(model.primaryEmail(twoTeams), QStringLiteral("ann@acme.fr"));
  EXPECT_EQ(model.emails(twoTeams), (QStringList{"ann@acme.fr", "zed@acme.fr"}));
  EXPECT_TRUE(model.teamNames(person("q", "Quentin")).isEmpty());
  EXPECT_EQ(model.primaryEmail(person("q", "Quentin")), std::nullopt);

  // No own sprite, profile or record: the seeded fallback, the same each time.
  const Inhabitant plain = person("eml:lea@acme.fr", "Léa");
  const QString sprite = model.spriteAsset(plain);
  EXPECT_TRUE(sprite.startsWith(QStringLiteral("tovik_")));
  // A second model, without the teams, picks the same sprite, so the fallback depends on the
  // person and not on the model's state.
  EXPECT_EQ(Model().spriteAsset(plain), sprite);

  // A copy is changed so that plain keeps no sprite of its own for the guild check below.
  Inhabitant own = plain;
  own.spriteAssetName = QStringLiteral("tovik_comic_barde");
  EXPECT_EQ(model.spriteAsset(own), QStringLiteral("tovik_comic_barde"));
  const Inhabitant me = person("me", "Moi", Kind::current);
  model.setPlayer(RPGMode::comic, QStringLiteral("gardien"));
  // The user's sprite is put together from the mode and the vocation: comic and gardien give
  // "tovik_comic_gardien".
  EXPECT_EQ(model.spriteAsset(me), QStringLiteral("tovik_comic_gardien"));
  // Léa has no alias, so the profile can reach her only through the name. It then replaces the
  // seeded fallback she had above.
  model.setGuild({}, {KingdomLinearSpriteProfile{QStringLiteral("Léa"), {}, QStringLiteral("darkEpic"),
                                                 QStringLiteral("erudit"), false}});
  EXPECT_EQ(model.spriteAsset(plain), QStringLiteral("tovik_darkEpic_erudit"));
}

TEST(KingdomRosterModel, TheFilterBarReadsItsStateAndSaysEachChange) {
  Model model;
  QSignalSpy changes(&model, &Model::changed);
  EXPECT_FALSE(model.showsClearButton());
  model.setSearch(QStringLiteral(" "));
  // The button follows the raw text: one space shows it, although a search of spaces filters
  // nothing.
  EXPECT_TRUE(model.showsClearButton());
  model.setSearch(QStringLiteral(" "));
  // The second call sets the same text, so it must not signal; a host that redraws on changed()
  // would otherwise redraw for nothing.
  EXPECT_EQ(changes.count(), 1);

  // The label and the colour tell the current mode while the help names the other one, so the two
  // texts always differ.
  EXPECT_EQ(model.sortLabel(model.sortMode()), QStringLiteral("Alphabétique"));
  EXPECT_EQ(model.sortColor(model.sortMode()), Theme::textDim);
  EXPECT_EQ(model.sortHelp(model.sortMode()), QStringLiteral("Trier par réputation"));
  model.toggleSortMode();
  EXPECT_EQ(model.sortLabel(model.sortMode()), QStringLiteral("Réputation"));
  EXPECT_EQ(model.sortColor(model.sortMode()), Theme::amber);
  EXPECT_EQ(model.sortHelp(model.sortMode()), QStringLiteral("Trier par nom"));
  model.toggleSortMode();
  EXPECT_EQ(model.sortMode(), Model::SortMode::alpha);

  // The book is empty and the search still holds one space, which gives the plain message. With
  // Anne in the book and "zzz" missing her, the message speaks of a failed match instead.
  EXPECT_EQ(model.emptyText(), QStringLiteral("Aucun habitant à afficher"));
  model.setBook({person("a", "Anne")});
  model.setSearch(QStringLiteral("zzz"));
  EXPECT_EQ(model.emptyText(), QStringLiteral("Aucun habitant ne correspond"));
  EXPECT_EQ(model.emptySymbol(), QStringLiteral("magnifyingglass"));
}

}  // namespace
