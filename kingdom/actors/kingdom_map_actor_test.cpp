/*
 * Checks the value types behind a map actor: activity kinds read from text, the total over an
 * actor's activities, and equality of actors and signals. Records are filled by hand and compared,
 * with no resolving or drawing.
 */
#include "kingdom/actors/kingdom_map_actor.h"

#include <gtest/gtest.h>

#include "kingdom/actors/kingdom_map_signal.h"

namespace {

TEST(KingdomMapActivityKind, BuiltOnlyFromTheExactRawValues) {
  const struct {
    const char* raw;
    std::optional<KingdomMapActivityKind> kind;
  } cases[] = {
      {"nestrova", KingdomMapActivityKind::nestrova},
      {"guild", KingdomMapActivityKind::guild},
      {"Todoist", std::nullopt},
      {"family", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fromString<KingdomMapActivityKind>(QString::fromUtf8(c.raw)), c.kind) << c.raw;
  }
  // Pins the count and both ends of the list, so a kind that is added must be counted here too.
  const QList<KingdomMapActivityKind> all = allCases<KingdomMapActivityKind>();
  ASSERT_EQ(all.size(), 7);
  EXPECT_EQ(all.first(), KingdomMapActivityKind::nestrova);
  EXPECT_EQ(all.last(), KingdomMapActivityKind::guild);
}

TEST(KingdomMapActor, TotalCountsItemsNotTheirActiveShare) {
  KingdomMapActor actor;
  actor.id = QStringLiteral("linear:u1");
  EXPECT_EQ(actor.totalActivityCount(), 0);
  // The total adds the first number of each entry, 3 + 4 = 7, and leaves out the 2.
  actor.activities = {{KingdomMapActivityKind::linear, 3, 2}, {KingdomMapActivityKind::todoist, 4, 0}};
  EXPECT_EQ(actor.totalActivityCount(), 7);
  EXPECT_EQ(actor.activities.first().id(), QStringLiteral("linear"));
}

TEST(KingdomMapActor, RecordsCompareEveryField) {
  KingdomMapActor actor;
  actor.id = QStringLiteral("me");
  actor.homePoint = QPointF(334, 649);
  actor.signalKeys = {QStringLiteral("me")};
  KingdomMapActor moved = actor;
  EXPECT_EQ(moved, actor);
  moved.homePoint = QPointF(362, 667);
  EXPECT_NE(moved, actor);

  KingdomMapSignal signal;
  signal.id = QStringLiteral("map-signal|1");
  signal.actorKey = QStringLiteral("me");
  signal.origin = KingdomRealmID::tickets;
  signal.destination = KingdomRealmID::deadlines;
  signal.createdAt = QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
  KingdomMapSignal held = signal;
  EXPECT_EQ(held, signal);
  // Differs in this one field, so equality must cover it.
  held.holdUntil = signal.createdAt.addSecs(300);
  EXPECT_NE(held, signal);
}

}  // namespace
