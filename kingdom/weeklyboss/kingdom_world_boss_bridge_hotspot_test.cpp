// QTest first: its toString overloads must be seen before the project's.
#include <QTest>

#include "kingdom/weeklyboss/kingdom_world_boss_bridge_hotspot.h"

#include <gtest/gtest.h>

#include <limits>

#include "kingdom/weeklyboss/kingdom_world_boss_hover_label.h"

namespace {

using Bridge = KingdomWorldBossBridgeHotspot;
using Label = KingdomWorldBossHoverLabel;

// The larger of the two scales wins and the overflow is cut equally on both sides. At 1000 × 941
// the scale is 1 and 672 points are too many, so x = 1340 − 336 = 1004; at 1672 × 600, y = 680 −
// 170.5 = 509.5.
TEST(KingdomWorldBossBridgeHotspot, TheBridgeFollowsTheMapsAspectFill) {
  const struct {
    QSizeF viewport;
    QRectF expected;
  } cases[] = {
      {{1672, 941}, {1340, 680, 270, 210}},   {{3344, 1882}, {2680, 1360, 540, 420}},
      {{1000, 941}, {1004, 680, 270, 210}},   {{1672, 600}, {1340, 509.5, 270, 210}},
      {{0, 941}, {0, 0, 270, 210}},           {{-5, 2000}, {0, 0, 270, 210}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Bridge::viewRect(Bridge::kBridge, c.viewport), c.expected) << c.viewport.width() << "×" << c.viewport.height();
}

// Where the view cuts the bridge off, the bridge that takes clicks moves
// inside the map, and its caption with it.
TEST(KingdomWorldBossBridgeHotspot, TheBridgeStaysWhollyInsideTheMap) {
  // The moved positions leave 4 points to the edge: 726 = 1000 − 270 − 4 and 386 = 600 − 210 − 4.
  const struct {
    QSizeF viewport;
    QRectF expected;
  } cases[] = {
      {{1672, 941}, {1340, 680, 270, 210}},
      {{1000, 941}, {726, 680, 270, 210}},
      {{1672, 600}, {1340, 386, 270, 210}},
  };
  for (const auto& c : cases) {
    const QRectF shown = Bridge::shownRect(Bridge::kBridge, c.viewport);
    EXPECT_EQ(shown, c.expected) << c.viewport.width() << "×" << c.viewport.height();
    // The caption shares the bridge's centre only while it need not be moved itself. At width 1000
    // that centre is 861, which leaves room for a card up to 254 points wide before the 12 points
    // kept for its shadow.
    if (shown.width() < c.viewport.width())
      EXPECT_DOUBLE_EQ(Label::cardRect(Bridge::kBridge, c.viewport).center().x(), shown.center().x());
  }
}

TEST(KingdomWorldBossBridgeHotspot, ShownOnlyWhileTheScourgeLives) {
  // Sets just the three fields isShown() reads.
  const auto board = [](const char* status, qint64 hp, qint64 dealt) {
    WorldBossBoard b;
    b.boss.status = QString::fromLatin1(status);
    b.boss.hp = hp;
    b.boss.dealt = dealt;
    return std::optional<WorldBossBoard>(b);
  };
  // Only "slain" is tested by name, so an unknown status lives on while points are left. 1000 −
  // 1200 gives −200, below 1, and the smallest qint64 minus 1 overflows.
  const struct {
    const char* label;
    std::optional<WorldBossBoard> board;
    bool shown;
  } cases[] = {
      {"no board", std::nullopt, false},
      {"alive", board("active", 1000, 999), true},
      {"an unknown status alive", board("enraged", 10, 0), true},
      {"slain", board("slain", 1000, 10), false},
      {"every point dealt", board("active", 1000, 1000), false},
      {"more than every point", board("active", 1000, 1200), false},
      {"overflowing", board("active", std::numeric_limits<qint64>::min(), 1), false},
  };
  for (const auto& c : cases) EXPECT_EQ(Bridge::isShown(c.board), c.shown) << c.label;
}

TEST(KingdomWorldBossBridgeHotspot, TheBridgeTakesClicksAndHoverAndTheLabelLetsThemThrough) {
  QWidget map;
  map.resize(1672, 941);
  int opened = 0;
  QList<bool> hovers;
  // The map is the parent of both widgets and deletes them, so neither is deleted here.
  auto* bridge = new Bridge([&] { ++opened; }, [&](bool in) { hovers << in; }, Bridge::kBridge, &map);
  auto* label = new Label(Bridge::kBridge, &map);
  bridge->place(map.size());
  label->place(map.size());
  map.show();
  // The pointer moves below need a window on screen, so the test stops here without one.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));

  EXPECT_EQ(bridge->geometry(), QRect(1340, 680, 270, 210));
  EXPECT_EQ(bridge->accessibleDescription(), QStringLiteral("Ouvrir la carte du Fléau"));
  EXPECT_TRUE(bridge->toolTip().isEmpty()) << "its hover label says it";
  EXPECT_EQ(bridge->accessibleName(), QStringLiteral("Le Fléau"));
  // The middle of the bridge, (1340 + 135, 680 + 105), then a point 40 to the left of its edge:
  // one entry and one exit.
  QTest::mouseMove(&map, QPoint(1475, 785));
  QTest::mouseMove(&map, QPoint(1300, 785));
  EXPECT_EQ(hovers, (QList<bool>{true, false}));

  // This point is in the bridge's own coordinates; the next one is in the map's, one pixel left of
  // the bridge, and must not add to the count.
  QTest::mouseClick(bridge, Qt::LeftButton, {}, QPoint(135, 105));  // the transparent middle
  QTest::mouseClick(&map, Qt::LeftButton, {}, QPoint(1339, 785));   // just outside
  EXPECT_EQ(opened, 1);

  const QRectF card = Label::cardRect(Bridge::kBridge, map.size());
  EXPECT_DOUBLE_EQ(card.center().x(), 1475);
  EXPECT_DOUBLE_EQ(card.center().y(), 680 - 28);
  // The widget is larger than the card and rounded to whole pixels, so this checks that card()
  // still finds the card where cardRect() put it.
  EXPECT_EQ(label->mapToParent(label->card().center().toPoint()), card.center().toPoint());
  // childAt() passes over widgets that are transparent for the mouse, and y = 652 lies above the
  // bridge's top at 680, so no child is found.
  EXPECT_EQ(map.childAt(card.center().toPoint()), nullptr);
  // The lift stays 28 points on a map twice as large.
  EXPECT_DOUBLE_EQ(Label::cardRect(Bridge::kBridge, {3344, 1882}).center().y(), 1360 - 28);

  EXPECT_TRUE(Label::isShown(true, false));
  EXPECT_FALSE(Label::isShown(true, true));
  EXPECT_FALSE(Label::isShown(false, false));
}

}  // namespace
