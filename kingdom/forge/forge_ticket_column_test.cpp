/*
 * Checks the column values and their texts, the two sorts, the remembered column rule, and the
 * scopes and flights. The expected orders and points are written out by hand, while the lookup is
 * compared with the rule it wraps. Cases that change the language take a LanguageGuard first,
 * because titles and sort order both depend on it.
 */
#include "kingdom/forge/forge_ticket_column.h"

#include <gtest/gtest.h>

#include "app/settings/testing/language_guard.h"
#include "rules/linear/forge_columns.h"

namespace {

// The name serves as the id too, so a case that needs two people of like name must set one id
// itself.
KingdomLivePerson member(const char* name, bool isCurrentUser = false) {
  KingdomLivePerson person;
  person.id = QString::fromUtf8(name);
  person.name = QString::fromUtf8(name);
  person.isCurrentUser = isCurrentUser;
  return person;
}

QStringList names(const QList<KingdomLivePerson>& people) {
  QStringList out;
  for (const KingdomLivePerson& person : people) out.append(person.name);
  return out;
}

TEST(ForgeTicketColumn, OnlyTheFourLowerCaseRawValuesBuildAColumnAndTheirTitlesTranslate) {
  EXPECT_EQ(allCases<ForgeTicketColumn>(),
            (QList<ForgeTicketColumn>{ForgeTicketColumn::backlog, ForgeTicketColumn::active,
                                      ForgeTicketColumn::review, ForgeTicketColumn::done}));
  for (const ForgeTicketColumn column : allCases<ForgeTicketColumn>())
    EXPECT_EQ(fromString<ForgeTicketColumn>(toString(column)), column);
  // "Done" and "Backlog" fail on their capital alone; "started" is a state type, which the column
  // rule reads, and not a column.
  for (const char* raw : {"Done", "", "started", "Backlog"})
    EXPECT_FALSE(fromString<ForgeTicketColumn>(QString::fromUtf8(raw))) << raw;

  // Active beats review beats backlog beats done on a tie.
  QList<ForgeTicketColumn> byRank = allCases<ForgeTicketColumn>();
  // The four ranks differ, so even this unstable sort has a single possible result.
  std::sort(byRank.begin(), byRank.end(),
            [](auto a, auto b) { return ForgeTicketColumns::tieRank(a) < ForgeTicketColumns::tieRank(b); });
  EXPECT_EQ(byRank, (QList<ForgeTicketColumn>{ForgeTicketColumn::active, ForgeTicketColumn::review,
                                               ForgeTicketColumn::backlog, ForgeTicketColumn::done}));

  LanguageGuard guard;
  // The French titles are the very texts that title() looks up; the English ones show that the
  // catalogue is asked again at each call.
  Loc::setAppLanguage(QStringLiteral("fr"));
  EXPECT_EQ(ForgeTicketColumns::title(ForgeTicketColumn::active), QStringLiteral("En cours"));
  EXPECT_EQ(ForgeTicketColumns::title(ForgeTicketColumn::done), QStringLiteral("Livré"));
  Loc::setAppLanguage(QStringLiteral("en"));
  EXPECT_EQ(ForgeTicketColumns::title(ForgeTicketColumn::active), QStringLiteral("Under way"));
  EXPECT_EQ(ForgeTicketColumns::title(ForgeTicketColumn::done), QStringLiteral("Delivered"));
}

TEST(ForgeTicketColumn, TeamNamesAndMembersSortWithoutCaseTheCurrentUserFirst) {
  LanguageGuard guard;
  Loc::setAppLanguage(QStringLiteral("fr"));
  EXPECT_EQ(ForgeTicketColumns::sortedTeamNames({"beta", "Alpha", "Gamma"}), (QStringList{"Alpha", "beta", "Gamma"}));
  // Zoé would come last by name, as the next check shows without the flag, so her first place here
  // comes from being the current user.
  EXPECT_EQ(names(ForgeTicketColumns::sortedMembers({member("Zoé", true), member("alice"), member("Bob")})),
            (QStringList{"Zoé", "alice", "Bob"}));
  EXPECT_EQ(names(ForgeTicketColumns::sortedMembers({member("Zoé"), member("alice"), member("Bob")})),
            (QStringList{"alice", "Bob", "Zoé"}));
  // Equal names keep their order.
  KingdomLivePerson first = member("bob");
  // "bob" and "Bob" compare equal without case. Only the id can then tell which came first, hence
  // the changed id on the second.
  KingdomLivePerson second = member("Bob");
  second.id = QStringLiteral("second");
  const QList<KingdomLivePerson> sorted = ForgeTicketColumns::sortedMembers({first, second});
  EXPECT_EQ(sorted.first().id, QStringLiteral("bob"));
}

TEST(ForgeTicketColumn, TheLookupAnswersAsTheRuleWhateverItMetBefore) {
  const std::optional<QString> none;
  // The swapped pairs would clash if the key lost the order of name and type. The absent and the
  // empty name before "started" share one key, so the second of them is answered from memory even
  // in the first round.
  const std::pair<std::optional<QString>, std::optional<QString>> states[] = {
      {QString("started"), QString("Review")}, {QString("Review"), QString("started")}, {none, QString("started")},
      {QString(""), QString("started")},      {QString("started"), none},              {none, none},
      {QString("Done"), QString("completed")}, {QString("completed"), QString("Done")},
  };
  const ForgeColumnLookup lookup;
  // The second round finds each pair already stored and must still agree with the rule.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [name, type] : states)
      EXPECT_EQ(lookup.columnID(name, type), ForgeColumns::ticketColumnID(name, type))
          << name.value_or("-").toStdString() << " / " << type.value_or("-").toStdString();
  }
}

TEST(ForgeTicketColumn, ScopesFlightsAndRoutes) {
  EXPECT_EQ(ForgeBoardScope::person(QString()), ForgeBoardScope::person(QString()));
  // Both hold an empty person id; isTeam alone keeps them apart.
  EXPECT_NE(ForgeBoardScope::person(QString()), ForgeBoardScope::team());
  EXPECT_NE(ForgeBoardScope::person("a"), ForgeBoardScope::person("b"));

  const ForgeTicketFlight one = ForgeTicketFlight::make("i1", "ENG-1", "backlog", "done");
  const ForgeTicketFlight two = ForgeTicketFlight::make("i1", "ENG-1", "backlog", "done");
  // Equal in all four texts, the two differ by the id that make() draws.
  EXPECT_NE(one, two);
  EXPECT_TRUE(one.repeats(two));

  using C = ForgeTicketColumn;
  // Backlog's stack, exit and lane come first, then the crossing, then the lane, approach and
  // stack of done.
  EXPECT_EQ(ForgeTicketFlight::route(C::backlog, C::done),
            (QList<QPointF>{{401, 659}, {518, 630}, {652, 602}, {869, 546}, {1137, 574}, {1321, 565}, {1304, 555}}));
  // From a column to itself the way out uses the exit (1037, 414) and the way back the approach
  // (1053, 367).
  EXPECT_EQ(ForgeTicketFlight::route(C::review, C::review),
            (QList<QPointF>{{1070, 329}, {1037, 414}, {970, 489}, {869, 546}, {970, 489}, {1053, 367}, {1070, 329}}));
}

}  // namespace
