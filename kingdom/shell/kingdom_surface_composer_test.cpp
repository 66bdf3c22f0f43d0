/*
 * Pins how a navigation surface and a style string together pick a slot, and how a composer builds
 * and refreshes screens only through slots that have been filled. The first test is a table over
 * kingdomSurfaceSlot; the second takes one composer through a sequence where later steps rely on
 * the slots and widgets left by earlier ones.
 */
#include "kingdom/shell/kingdom_surface_composer.h"

#include <gtest/gtest.h>

namespace {

using Surface = KingdomNavigationSurface;
using Slot = KingdomSurfaceSlot;

TEST(KingdomSurfaceComposer, EachSurfaceFindsItsScreen) {
  const struct {
    Surface surface;
    // The match is exact and case-sensitive: for the personal realm "month" gives the month, while
    // "Month", "weekly" and an empty style fall back to the week. Deadlines and the map keep their
    // own slot even with "month".
    const char* style;
    Slot slot;
  } cases[] = {
      {Surface::realm(KingdomRealmID::personal), "month", Slot::month},
      {Surface::realm(KingdomRealmID::personal), "Month", Slot::week},
      {Surface::realm(KingdomRealmID::personal), "", Slot::week},
      {Surface::realm(KingdomRealmID::personal), "weekly", Slot::week},
      {Surface::realm(KingdomRealmID::deadlines), "month", Slot::deadlines},
      {Surface::realm(KingdomRealmID::reminders), "week", Slot::reminders},
      {Surface::realm(KingdomRealmID::factions), "week", Slot::realmDetail},
      {Surface::realm(KingdomRealmID::family), "week", Slot::tasks},
      {Surface::realm(KingdomRealmID::tickets), "week", Slot::forge},
      {Surface::map(), "month", Slot::map},
      {Surface::worldBoss(), "week", Slot::worldBoss},
      {Surface::tasks(), "week", Slot::tasks},
      {Surface::forge(), "week", Slot::forge},
  };
  for (const auto& c : cases) {
    // Every row fails at this same line, so the message names the surface and style.
    EXPECT_EQ(kingdomSurfaceSlot(c.surface, QString::fromUtf8(c.style)), c.slot)
        << c.surface.id().toStdString() << " " << c.style;
  }
}

TEST(KingdomSurfaceComposer, AnEmptySlotShowsNothingAndAFilledOneBuildsAndUpdatesItsOwnScreen) {
  KingdomSurfaceComposer composer;
  QWidget parent;
  EXPECT_EQ(composer.compose(Surface::tasks(), "week", &parent), nullptr);

  int updates = 0;
  composer.setSlot(Slot::week, {[](const Surface&, QWidget* p) { return new QWidget(p); },
                                [&updates](QWidget*) { ++updates; }});
  QWidget* week = composer.compose(Surface::realm(KingdomRealmID::personal), "week", &parent);
  // Stops the test here on null, since the next check dereferences the widget.
  ASSERT_NE(week, nullptr);
  EXPECT_EQ(week->parent(), &parent);
  EXPECT_EQ(composer.compose(Surface::realm(KingdomRealmID::personal), "month", &parent), nullptr);

  composer.update(Surface::realm(KingdomRealmID::personal), "week", week);
  EXPECT_EQ(updates, 1);
  // The style turned to the month: the week is not the month's screen.
  composer.update(Surface::realm(KingdomRealmID::personal), "month", week);
  EXPECT_EQ(updates, 1);

  // A screen the composer did not build is not the slot's own, even for the
  // slot that comes first.
  int mapUpdates = 0;
  composer.setSlot(Slot::map, {[](const Surface&, QWidget* p) { return new QWidget(p); },
                               [&mapUpdates](QWidget*) { ++mapUpdates; }});
  // Declared after its parent, so it is destroyed first and leaves the parent's children; the
  // other way round, the parent would delete an object on the stack.
  QWidget stranger(&parent);
  composer.update(Surface::map(), "week", &stranger);
  EXPECT_EQ(mapUpdates, 0);
  composer.update(Surface::map(), "week", composer.compose(Surface::map(), "week", &parent));
  EXPECT_EQ(mapUpdates, 1);
}

}  // namespace
