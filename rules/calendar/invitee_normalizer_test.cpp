/*
 * Fixes which texts count as addresses, what is extracted from mixed text, and how repeats in a
 * list are treated.
 */
#include "rules/calendar/invitee_normalizer.h"

#include <gtest/gtest.h>

namespace {

// Read as UTF-8 because some of the sample texts hold accented letters.
std::optional<QString> email(const char* text) {
  return InviteeNormalizer::normalizedEmail(QString::fromUtf8(text));
}

TEST(InviteeNormalizer, TellsAddressesFromOtherText) {
  const struct {
    const char* text;
    bool likely;
  } cases[] = {
      {"a@x.fr", true},   {"a @x.fr", false}, {"@x.fr", false}, {"a@x", false},        {"a@x.", false},
      {"a\t@x.fr", true}, {"a@b@c.fr", true}, {"a@.fr", true},  {"no address", false}, {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InviteeNormalizer::isLikelyEmail(QString::fromUtf8(c.text)), c.likely) << c.text;
}

TEST(InviteeNormalizer, ExtractsTheFirstAddress) {
  EXPECT_EQ(email("Équipe <Equipe@Example.org>"), QStringLiteral("Equipe@Example.org"));
  EXPECT_EQ(email("a@x.fr, b@y.fr"), QStringLiteral("a@x.fr"));
  EXPECT_EQ(email("bureau; salle@x.fr"), QStringLiteral("salle@x.fr"));
  EXPECT_EQ(email("  \n A@X.FR \n"), QStringLiteral("A@X.FR"));
  EXPECT_EQ(email("Élodie  elodie@x.fr"), QStringLiteral("elodie@x.fr"));
  // The whole text passes the address test, so it is never cut at the tab.
  EXPECT_EQ(email("a\t@x.fr"), QStringLiteral("a\t@x.fr"));
  for (const char* none : {"Élodie Martin", "", "   ", "@x.fr", "a@x", "a@x."})
    EXPECT_EQ(email(none), std::nullopt) << none;
  EXPECT_EQ(InviteeNormalizer::normalizedEmail(std::nullopt), std::nullopt);
}

TEST(InviteeNormalizer, ListsEachAddressOnceAsFirstSpelled) {
  // The third and fourth texts give an address already listed in other letter case, so the first
  // spelling stays; "nobody" holds no address and leaves no entry.
  const QList<CalendarInvitee> list = InviteeNormalizer::invitees(
      {QStringLiteral("Equipe@x.fr"), QStringLiteral("nobody"), QStringLiteral("equipe@x.fr"),
       QStringLiteral("Équipe <equipe@X.fr>"), QStringLiteral("b@y.fr")});
  EXPECT_EQ(list, (QList<CalendarInvitee>{{QStringLiteral("Equipe@x.fr"), std::nullopt},
                                          {QStringLiteral("b@y.fr"), std::nullopt}}));
  EXPECT_TRUE(InviteeNormalizer::invitees({}).isEmpty());
}

TEST(InviteeNormalizer, AppendKeepsTheListedInvitee) {
  QList<CalendarInvitee> list{{QStringLiteral("equipe@x.fr"), std::nullopt}};
  // The name offered with the repeat is not copied onto the listed invitee, which stays nameless.
  InviteeNormalizer::append({QStringLiteral("EQUIPE@x.fr"), QStringLiteral("Équipe")}, list);
  EXPECT_EQ(list, (QList<CalendarInvitee>{{QStringLiteral("equipe@x.fr"), std::nullopt}}));
  InviteeNormalizer::append({QStringLiteral("b@y.fr"), QStringLiteral("Bea")}, list);
  ASSERT_EQ(list.size(), 2);
  EXPECT_EQ(list[1].name, QStringLiteral("Bea"));
}

}  // namespace
