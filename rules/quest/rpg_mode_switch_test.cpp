/*
 * Runs the purchase over a table of modes and gold amounts, expecting either the exact error or
 * the charged character.
 */
#include "rules/quest/rpg_mode_switch.h"

#include <gtest/gtest.h>

namespace {

TEST(RPGModeSwitch, ChargesOnlyForARealChangeThatGoldCovers) {
  using E = RPGModeSwitch::PurchaseError;
  // The gold sits on both sides of the price: 300 is just enough and leaves 0, while 299 is
  // refused.
  const struct {
    RPGMode to, from;
    qint64 gold;
    std::optional<E> error;
  } cases[] = {
      {RPGMode::comic, RPGMode::heroicPapa, 300, std::nullopt},
      {RPGMode::donjon, RPGMode::comic, 1000, std::nullopt},
      {RPGMode::comic, RPGMode::heroicPapa, 299, E::insufficientGold},
      {RPGMode::comic, RPGMode::comic, 1000, E::sameMode},
      {RPGMode::comic, RPGMode::comic, 0, E::sameMode},
  };
  for (const auto& c : cases) {
    Tovik tovik;
    tovik.name = QStringLiteral("Léa");
    tovik.gold = c.gold;
    tovik.totalXp = 500;
    const auto result = RPGModeSwitch::purchaseSwitch(tovik, c.to, c.from, RPGModeSwitch::changeCost);
    if (c.error) {
      ASSERT_TRUE(std::holds_alternative<E>(result));
      EXPECT_EQ(std::get<E>(result), *c.error);
    } else {
      Tovik paid = tovik;
      // The 300 is written out rather than taken from changeCost, so a new price makes this test
      // fail.
      paid.gold -= 300;
      EXPECT_EQ(std::get<Tovik>(result), paid);
    }
  }
}

}  // namespace
