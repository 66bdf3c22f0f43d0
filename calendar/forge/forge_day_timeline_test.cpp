#include "calendar/forge/forge_day_timeline.h"
#include "rules/core/testing/paris_zone.h"

#include <gtest/gtest.h>

#include <QImage>

#include "app/ui/animation_tick.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

QDateTime paris(int day, int hour, int minute) {
  return QDateTime(QDate(2025, 12, day), QTime(hour, minute), kParis);
}

TEST(ForgeDayTimeline, HeightsAndTheGhostsLinesFollowTheDuration) {
  struct Case {
    qint64 minutes;
    std::optional<QString> place;
    double height;
    ForgeDayTimeline::GhostLines lines;
  };
  using L = ForgeDayTimeline::GhostLines;
  const Case cases[] = {
      {10, std::nullopt, 14, L::title},
      {15, std::nullopt, 14, L::title},
      {45, QStringLiteral("Lyon"), 29.5, L::title},
      {60, std::nullopt, 40, L::times},
      {60, QStringLiteral("Lyon"), 40, L::times},
      {90, QStringLiteral("Lyon"), 61, L::place},
      {90, QString(), 61, L::times},
  };
  for (const Case& c : cases) {
    const double height = ForgeDayTimeline::blockHeight(double(c.minutes) * 60);
    EXPECT_DOUBLE_EQ(height, c.height) << c.minutes;
    EXPECT_EQ(ForgeDayTimeline::ghostLines(height, c.place), c.lines) << c.minutes;
  }
}

TEST(ForgeDayTimeline, PositionsCountFromTheWindowsFirstHour) {
  const QDate day(2025, 12, 15);
  EXPECT_DOUBLE_EQ(ForgeDayTimeline::y(paris(15, 14, 30), day, 13, kParis), 63);
  EXPECT_DOUBLE_EQ(ForgeDayTimeline::y(paris(15, 13, 0), day, 13, kParis), 0);
  // Begun the evening before: above the area (cut off), not below it.
  EXPECT_DOUBLE_EQ(ForgeDayTimeline::y(paris(14, 22, 0), day, 0, kParis), -2 * 42);
  EXPECT_LT(ForgeDayTimeline::y(paris(14, 22, 0), day, 13, kParis), 0);
}

TEST(ForgeDayTimeline, TitleTimesAndTheEventsDrawn) {
  EXPECT_EQ(ForgeDayTimeline::dayTitle(paris(15, 9, 0), kParis, QLocale(QLocale::French)),
            QStringLiteral("Lundi 15 décembre"));
  EXPECT_EQ(ForgeDayTimeline::ghostTimes(paris(15, 9, 30), 10, kParis), QStringLiteral("09:30 → 09:45"));
  DayEvent before;
  before.id = QStringLiteral("before");
  before.startDate = Instant::fromDateTime(paris(15, 12, 0));
  before.endDate = Instant::fromDateTime(paris(15, 13, 0));
  DayEvent inside = before;
  inside.id = QStringLiteral("inside");
  inside.endDate = Instant::fromDateTime(paris(15, 13, 1));
  ForgeDayTimeline timeline(kParis);
  timeline.setContent({{before, inside}, paris(15, 14, 0), 60, QStringLiteral("Sport"), std::nullopt, {}});
  EXPECT_EQ(timeline.hours(), (ForgeDayWindow::Hours{13, 17}));
  ASSERT_EQ(timeline.visibleEvents().size(), 1);
  EXPECT_EQ(timeline.visibleEvents()[0].id, QStringLiteral("inside"));
  // Four hours of 42 points and room for the last label, inside the card.
  EXPECT_EQ(timeline.sizeHint().width(), 232);
  EXPECT_GT(timeline.sizeHint().height(), 4 * 42 + 12 + 2 * 10);
}

// A new start and title: the ghost slides and grows from where it was on
// its spring (0.3 s, 0.9) while the new title fades in over the old one and
// the times roll from the old ones; without motion it stands there at once.
// The tick runs only while the ghost moves.
TEST(ForgeDayTimeline, TheGhostSlidesToItsNewPlaceAsItsTitleAndTimesChange) {
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion ? "motion" : "still");
    DesktopMotion::overrideForTesting(motion);
    qint64 now = 0;
    AnimationTick tick([&now] { return now; });
    ForgeDayTimeline timeline(kParis);
    timeline.setAnimationTick(&tick);
    timeline.setContent({{}, paris(15, 14, 0), 60, QStringLiteral("Sport"), std::nullopt, {}});
    const QRectF from = timeline.ghostRect();
    EXPECT_FALSE(tick.isRunning()) << "the first ghost stands where it is";
    timeline.setContent({{}, paris(15, 15, 0), 90, QStringLiteral("Sport long"), std::nullopt, {}});
    const QRectF to(30, 42, 122, 90.0 / 60 * 42 - 2);  // 15:00 in a window from 14:00
    EXPECT_EQ(timeline.previousTitle(), QStringLiteral("Sport"));
    EXPECT_EQ(timeline.previousTimes(), QStringLiteral("14:00 → 15:00"));
    if (motion) {
      EXPECT_EQ(timeline.ghostRect(), from);
      EXPECT_TRUE(tick.isRunning());
      now = 60;
      tick.advance();
      const double t = ForgeDayTimeline::kGhostSpring.value(0.06);
      EXPECT_NEAR(timeline.ghostProgress(), t, 1e-6);
      EXPECT_NEAR(timeline.ghostRect().top(), from.top() + (to.top() - from.top()) * t, 1e-4);
      EXPECT_NEAR(timeline.ghostRect().height(), from.height() + (to.height() - from.height()) * t, 1e-4);
      QImage frame(timeline.sizeHint(), QImage::Format_ARGB32_Premultiplied);
      frame.fill(Qt::transparent);
      timeline.render(&frame);  // the two titles and the rolling figures
      now = 2000;
      tick.advance();
    }
    EXPECT_EQ(timeline.ghostProgress(), 1);
    EXPECT_EQ(timeline.ghostRect(), to);
    EXPECT_FALSE(tick.isRunning());
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace
