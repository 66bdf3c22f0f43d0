#include "rules/kingdom/kingdom_calendar_actor_email_resolver.h"

#include <gtest/gtest.h>

namespace {

// One list mixes a mailto prefix, an absent value, plain text, two addresses in one value and a
// host without a dot. The second spelling of Alice's address adds nothing, and her first keeps its
// place ahead of Bob's.
TEST(KingdomCalendarActorEmailResolver, FindsFoldsAndDeduplicatesAddresses) {
  const QList<std::optional<QString>> raw = {
      QStringLiteral("  mailto:Alice.Martin@Example.COM "),
      std::nullopt,
      QStringLiteral("Work"),
      QStringLiteral("Équipe <bob@exemple.fr>, alice.martin@example.com"),
      QStringLiteral("not-an-address@host"),
  };
  EXPECT_EQ(KingdomCalendarActorEmailResolver::normalizedEmails(raw),
            (QStringList{QStringLiteral("alice.martin@example.com"), QStringLiteral("bob@exemple.fr")}));
}

}  // namespace
