#include "kingdom/map/kingdom_map_building_hotspot.h"

#include <gtest/gtest.h>

#include <QtTest/qtestmouse.h>
#include <QtTest/qtestsystem.h>
#include <QApplication>

#include "app/ui/theme.h"
#include "kingdom/map/kingdom_map_building_overlay_view.h"
#include "kingdom/map/kingdom_spot_layout.h"

namespace {

using Spot = KingdomMapBuildingHotspot::Spot;

QList<Spot> everyRealm() {
  QList<Spot> spots;
  for (const KingdomRealmID realm : allCases<KingdomRealmID>()) spots.append({realm, 1, 0});
  return spots;
}

TEST(KingdomMapBuildingHotspot, BadgesAndSpokenLabelFollowTheCounts) {
  const struct {
    qint64 count, personal;
    QList<qint64> badges;
    QString label;
  } cases[] = {
      {0, 0, {}, QStringLiteral("Tâches, 0 élément")},
      {3, 3, {3}, QStringLiteral("Tâches, 3 éléments")},
      {5, 2, {5, 2}, QStringLiteral("Tâches, 2 éléments à faire pour moi, 5 au total")},
      // The realm's count gates both badges.
      {0, 2, {}, QStringLiteral("Tâches, 2 éléments à faire pour moi, 0 au total")},
  };
  for (const auto& c : cases) {
    const KingdomMapBuildingHotspot hotspot =
        KingdomMapBuildingHotspot::hotspots({{KingdomRealmID::family, c.count, c.personal}}).first();
    QList<qint64> values;
    for (const auto& badge : hotspot.badges()) values << badge.value;
    EXPECT_EQ(values, c.badges) << c.count << "/" << c.personal;
    EXPECT_EQ(hotspot.accessibleName(), c.label);
  }
  const QList<KingdomMapBuildingHotspot::Badge> two =
      KingdomMapBuildingHotspot::hotspots({{KingdomRealmID::tickets, 5, 2}}).first().badges();
  EXPECT_EQ(two[0], (KingdomMapBuildingHotspot::Badge{5, QStringLiteral("ticket.fill"),
                                                      KingdomSpotLayout::accent(KingdomRealmID::tickets)}));
  EXPECT_EQ(two[1], (KingdomMapBuildingHotspot::Badge{2, QStringLiteral("person.fill"), Theme::ember}));
}

TEST(KingdomMapBuildingHotspot, AreasProjectWithTheMap) {
  const KingdomMapBuildingHotspot tickets =
      KingdomMapBuildingHotspot::hotspots({{KingdomRealmID::tickets, 0, 0}}).first();
  const struct {
    QSizeF viewport;
    QRectF rect;
  } cases[] = {
      {{1672, 941}, {1110, 430, 450, 260}},
      {{3344, 941}, {2220, 389.5, 900, 520}},
      {{0, 941}, {0, 0, 450, 260}},
      {{1672, 0}, {0, 0, 450, 260}},
  };
  for (const auto& c : cases) EXPECT_EQ(KingdomMapBuildingHotspot::viewRect(tickets, c.viewport), c.rect);

  EXPECT_TRUE(KingdomMapBuildingHotspot::hotspots({}).isEmpty());
  const QList<KingdomMapBuildingHotspot> all = KingdomMapBuildingHotspot::hotspots(everyRealm());
  for (qsizetype i = 0; i < all.size(); ++i)
    for (qsizetype j = i + 1; j < all.size(); ++j)
      EXPECT_FALSE(all[i].imageRect.intersects(all[j].imageRect)) << i << " " << j;
}

TEST(KingdomMapBuildingHotspot, ABadgeGrowsWithItsValueOnOneLine) {
  const QSizeF small = KingdomMapBuildingBadges::size(5);
  const QSizeF large = KingdomMapBuildingBadges::size(12345);
  EXPECT_GT(large.width(), small.width());
  EXPECT_EQ(large.height(), small.height());
  // Laid out from the area's top-right corner, moved in by (−10, +10), or
  // (−122, +12) for the deadlines.
  const QSizeF view(1672, 941);
  const auto tickets = KingdomMapBuildingHotspot::hotspots({{KingdomRealmID::tickets, 12345, 2}}).first();
  const QList<QRectF> rects = KingdomMapBuildingBadges::rects(tickets, view);
  ASSERT_EQ(rects.size(), 2);
  EXPECT_EQ(rects[1].topRight(), QPointF(1560 - 10, 430 + 10));
  EXPECT_EQ(rects[1].left() - rects[0].right(), KingdomMapBuildingBadges::kSpacing);
  EXPECT_EQ(rects[0].size(), large);
  const auto deadlines = KingdomMapBuildingHotspot::hotspots({{KingdomRealmID::deadlines, 1, 0}}).first();
  EXPECT_EQ(KingdomMapBuildingBadges::rects(deadlines, view).first().topRight(),
            QPointF(1550 - 122, 80 + 12));
}

TEST(KingdomMapBuildingOverlayView, ButtonsSelectAndReportTheirHover) {
  QWidget window;
  window.resize(1672, 941);
  auto* overlay = new KingdomMapBuildingOverlayView(&window);
  overlay->setGeometry(window.rect());
  QList<KingdomRealmID> selected;
  QStringList hovers;
  overlay->onSelect = [&](KingdomRealmID realm) { selected << realm; };
  overlay->onHoverChanged = [&](const KingdomMapBuildingHotspot& hotspot, bool entered) {
    hovers << toString(hotspot.spot.id) + (entered ? QStringLiteral(" in") : QStringLiteral(" out"));
  };
  overlay->setHotspots(KingdomMapBuildingHotspot::hotspots(
                           {{KingdomRealmID::family, 5, 2}, {KingdomRealmID::reminders, 0, 0}}),
                       KingdomRealmID::family);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  ASSERT_EQ(overlay->buttons().size(), 2);
  EXPECT_EQ(overlay->buttons()[0]->geometry(), QRect(145, 480, 475, 315));
  EXPECT_EQ(overlay->buttons()[0]->accessibleName(),
            QStringLiteral("Tâches, 2 éléments à faire pour moi, 5 au total"));

  QTest::mouseMove(&window, QPoint(400, 600));
  QTest::mouseMove(&window, QPoint(800, 800));
  QTest::mouseMove(&window, QPoint(1300, 200));
  EXPECT_EQ(hovers, (QStringList{"family in", "family out", "reminders in", "reminders out"}));

  QTest::mouseClick(overlay->buttons()[1], Qt::LeftButton, {}, QPoint(160, 100));
  EXPECT_EQ(selected, QList<KingdomRealmID>{KingdomRealmID::reminders});
  // The pointer finds a button inside its rounded area only: the corner of
  // an area, and the map outside every area, are left to what lies below.
  EXPECT_EQ(window.childAt(660, 720), overlay->buttons()[1]);
  EXPECT_EQ(window.childAt(641, 701), nullptr);
  EXPECT_EQ(window.childAt(1300, 200), nullptr);

  window.resize(3344, 941);
  overlay->setGeometry(window.rect());
  EXPECT_EQ(overlay->buttons()[1]->geometry(), QRect(1280, 930, 720, 380));
}

}  // namespace
