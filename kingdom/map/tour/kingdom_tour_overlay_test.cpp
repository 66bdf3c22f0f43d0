#include "kingdom/map/tour/kingdom_tour_overlay.h"

#include <gtest/gtest.h>

#include <QAbstractButton>

namespace {

TEST(KingdomTourOverlay, TheMainButtonCallsToActionAtBothEndsAndGoesOnWithAnArrowBetween) {
  const QList<KingdomTourWaypoint> stops = KingdomTourCamera::waypoints();
  const qint64 count = stops.size();
  using Label = KingdomTourOverlay::NextLabel;
  EXPECT_EQ(KingdomTourOverlay::nextLabel(stops[0], 0, count), (Label{QStringLiteral("Commencer la visite"), false}));
  EXPECT_EQ(KingdomTourOverlay::nextLabel(stops[1], 1, count), (Label{QStringLiteral("Suivant"), true}));
  EXPECT_EQ(KingdomTourOverlay::nextLabel(stops[12], 12, count), (Label{QStringLiteral("Explorer mon Royaume"), false}));
  EXPECT_EQ(KingdomTourOverlay::nextLabel(stops[5], count - 1, count), (Label{QStringLiteral("Suivant"), false}))
      << "a last stop without a call to action";
}

TEST(KingdomTourOverlay, ProgressReadsFromOneAndTheRailHasOneLargeCapsule) {
  EXPECT_EQ(KingdomTourOverlay::progressText(0, 13), QStringLiteral("1 / 13"));
  EXPECT_EQ(KingdomTourOverlay::progressText(12, 13), QStringLiteral("13 / 13"));
  const QList<QSizeF> rail = KingdomTourOverlay::rail(4, 13);
  ASSERT_EQ(rail.size(), 13);
  EXPECT_EQ(rail.count(QSizeF(5, 16)), 1);
  EXPECT_EQ(rail[4], QSizeF(5, 16));
  EXPECT_TRUE(KingdomTourOverlay::rail(0, 0).isEmpty());
}

TEST(KingdomTourOverlay, ItsButtonsCallTheMapAndLongTextsStayInTheCard) {
  int next = 0;
  int skip = 0;
  KingdomTourOverlay overlay([&] { ++next; }, [&] { ++skip; });
  overlay.resize(1200, 800);
  KingdomTourWaypoint stop = KingdomTourCamera::waypoints()[3];
  stop.detail = stop.detail.repeated(4);
  overlay.setStop(stop, 3, 13);
  overlay.nextButton()->click();
  overlay.skipButton()->click();
  EXPECT_EQ(next, 1);
  EXPECT_EQ(skip, 1);
  EXPECT_EQ(overlay.nextButton()->objectName(), QStringLiteral("kingdom-tour-next"));
  const QRectF card = overlay.cardRect();
  EXPECT_EQ(card.width(), 340);
  EXPECT_GT(card.height(), 200) << "the long detail wraps onto more lines";
  EXPECT_TRUE(card.contains(QRectF(overlay.nextButton()->geometry())));
}

}  // namespace
