/*
 * Pins the exact text of occurrence keys, since a key written differently would miss its entry in
 * a lookup.
 */
#include "kingdom/core/kingdom_occurrence_key.h"

#include <gtest/gtest.h>

namespace {

TEST(KingdomOccurrenceKey, IdAndStartAsTheShortestDouble) {
  // Whole seconds still end in ".0", zero included; a quarter second and a negative start keep
  // their digits and sign.
  const struct {
    double start;
    const char* key;
  } cases[] = {
      {725000000, "quest_ev1|725000000.0"},
      {725000000.25, "quest_ev1|725000000.25"},
      {0, "quest_ev1|0.0"},
      {-3600, "quest_ev1|-3600.0"},
  };
  for (const auto& c : cases) {
    Quest quest;
    quest.id = QStringLiteral("quest_ev1");
    quest.startDate = Instant{c.start};
    EXPECT_EQ(KingdomOccurrenceKey::of(quest), QString::fromUtf8(c.key));
  }
}

}  // namespace
