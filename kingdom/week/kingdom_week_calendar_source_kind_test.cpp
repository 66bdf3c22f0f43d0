#include "kingdom/week/kingdom_week_calendar_source_kind.h"

#include <gtest/gtest.h>

#include "kingdom/week/kingdom_week_calendar_scope.h"

namespace {

TEST(KingdomWeekCalendarSourceKind, ClassifiesByWorkThenHomeThenPersonalWords) {
  using Kind = KingdomWeekCalendarSourceKind;
  const struct {
    const char* title;
    QStringList sets;
    Kind kind;
  } cases[] = {
      {"Travail", {}, Kind::professional},         {"Famille", {}, Kind::family},
      {"Perso", {}, Kind::personal},               {"Anniversaires", {}, Kind::shared},
      {"Famille", {"Bureau"}, Kind::professional}, {"Brunch", {}, Kind::personal},
      {"ÉCOLE", {}, Kind::family},                 {"Approvisionnement", {}, Kind::professional},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KingdomWeekCalendarSourceKinds::classify(QString::fromUtf8(c.title), c.sets), c.kind) << c.title;
  }
}

TEST(KingdomWeekCalendarSourceKind, RawValuesAreTheEnglishNames) {
  EXPECT_EQ(KingdomWeekCalendarSourceKinds::fromRawValue("family"), KingdomWeekCalendarSourceKind::family);
  EXPECT_FALSE(KingdomWeekCalendarSourceKinds::fromRawValue("Foyer").has_value());
  EXPECT_EQ(KingdomWeekCalendarScopes::fromRawValue("personal"), KingdomWeekCalendarScope::personal);
  EXPECT_FALSE(KingdomWeekCalendarScopes::fromRawValue("Tout").has_value());
}

}  // namespace
