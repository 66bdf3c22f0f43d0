// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "kingdom/ui/kingdom_press_button_style.h"

#include <gtest/gtest.h>


#include "kingdom/ui/kingdom_metric_pill.h"
#include "app/ui/theme.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

// Checks the pure functions at both ends of the press, then a live button with motion turned off,
// where the opacity must follow the mouse with no wait for an animation.
TEST(KingdomPressButtonStyle, PressedShrinksAndDimsAndReducedMotionOnlyDims) {
  EXPECT_DOUBLE_EQ(KingdomPressButtonStyle::scale(1, false), 0.97);
  EXPECT_DOUBLE_EQ(KingdomPressButtonStyle::scale(1, true), 1);
  EXPECT_DOUBLE_EQ(KingdomPressButtonStyle::scale(0, false), 1);
  EXPECT_DOUBLE_EQ(KingdomPressButtonStyle::opacity(1), 0.86);
  EXPECT_DOUBLE_EQ(KingdomPressButtonStyle::opacity(0), 1);
  EXPECT_EQ(KingdomPressButtonStyle::durationMs(true), 0);
  EXPECT_EQ(KingdomPressButtonStyle::durationMs(false), 120);

  // Has to come before the button is built, since its constructor reads the setting.
  DesktopMotion::overrideForTesting(false);
  int clicks = 0;
  // The empty face is allowed; only the drawn values are checked here.
  KingdomPressButton button(QSize(34, 30), {});
  QObject::connect(&button, &QAbstractButton::clicked, [&] { ++clicks; });
  QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_DOUBLE_EQ(button.drawnScale(), 1);  // at once, never shrunk
  EXPECT_DOUBLE_EQ(button.drawnOpacity(), 0.86);
  // The release falls inside the button, which is what makes it a click.
  QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_DOUBLE_EQ(button.drawnOpacity(), 1);
  EXPECT_EQ(clicks, 1);
  // The override is shared by the process, so it is cleared before other tests run.
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(KingdomMetricPill, AnEmptyOrLongFigureKeepsTheTileAndIsNeverCut) {
  KingdomMetricPill empty(QString(), QString(), QStringLiteral("no.such.symbol"), Theme::amber);
  // Even with no text the width is 2 * 10 + 24 + 9 = 53, above the 44 asked for.
  EXPECT_GE(empty.sizeHint().width(), 2 * KingdomMetricPill::kPadding + KingdomMetricPill::kTile);
  EXPECT_GE(empty.sizeHint().height(), 2 * KingdomMetricPill::kPadding + KingdomMetricPill::kTile);
  KingdomMetricPill shortPill(QStringLiteral("Vie perso"), QStringLiteral("3"), QStringLiteral("briefcase.fill"),
                              Theme::amber);
  // Same title, but twenty digits: the hint takes the wider of title and value, so the value has
  // to outgrow the title to widen the pill.
  KingdomMetricPill longPill(QStringLiteral("Vie perso"), QStringLiteral("12345678901234567890"),
                             QStringLiteral("briefcase.fill"), Theme::amber);
  EXPECT_GT(longPill.sizeHint().width(), shortPill.sizeHint().width());
  EXPECT_EQ(longPill.minimumSizeHint(), longPill.sizeHint());
}

}  // namespace
