#include "calendar/controls/quick_add_preview.h"

#include <gtest/gtest.h>

#include "app/ui/animation_tick.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

const QTimeZone kParis("Europe/Paris");

QStringList ids(const QList<QuickAddPreview::ShownRow>& rows) {
  QStringList out;
  for (const auto& r : rows) out << r.row.id + (r.leaving ? QStringLiteral("↓") : QString());
  return out;
}

// A detail added to the sentence brings its row in on the spring; one taken
// away fades out and then leaves; without motion both land at once and the
// tick never runs.
TEST(QuickAddPreview, RowsComeAndGoOnTheSpringAndAtOnceWithoutMotion) {
  const QDateTime now(QDate(2025, 6, 27), QTime(9, 0), kParis);
  ParsedEvent plain;
  plain.title = QStringLiteral("Sport");
  plain.start = QDateTime(QDate(2025, 6, 30), QTime(15, 0), kParis);
  ParsedEvent placed = plain;
  placed.location = QStringLiteral("Lyon");
  for (const bool motion : {true, false}) {
    DesktopMotion::overrideForTesting(motion);
    qint64 ms = 0;
    AnimationTick tick([&ms] { return ms; });
    QuickAddPreview preview;
    preview.setAnimationTick(&tick);
    preview.setContent(plain, std::nullopt, std::nullopt, {}, now, kParis);
    const int plainHeight = motion ? preview.sizeHint().height() : 0;
    ms += 2000;
    tick.advance();
    const int settled = preview.sizeHint().height();

    preview.setContent(placed, std::nullopt, std::nullopt, {}, now, kParis);
    EXPECT_EQ(ids(preview.shownRows()), (QStringList{"date", "loc"}));
    if (motion) {
      EXPECT_LT(plainHeight, settled);  // the first rows came in too
      EXPECT_EQ(preview.shownRows().at(1).presence, 0);
      EXPECT_TRUE(tick.isRunning());
      ms += 100;
      tick.advance();
      const qreal coming = preview.shownRows().at(1).presence;
      EXPECT_GT(coming, 0);
      EXPECT_LT(coming, 1);
      EXPECT_EQ(preview.shownRows().at(0).presence, 1);  // the date row stays as it is
      ms += 2000;
      tick.advance();
    }
    EXPECT_EQ(preview.shownRows().at(1).presence, 1);
    EXPECT_FALSE(tick.isRunning());
    const int withPlace = preview.sizeHint().height();
    EXPECT_GT(withPlace, settled);

    preview.setContent(plain, std::nullopt, std::nullopt, {}, now, kParis);
    if (motion) {
      EXPECT_EQ(ids(preview.shownRows()), (QStringList{"date", "loc↓"}));
      EXPECT_EQ(preview.sizeHint().height(), withPlace);
      ms += 2000;
      tick.advance();
    }
    EXPECT_EQ(ids(preview.shownRows()), QStringList{"date"});
    EXPECT_EQ(preview.sizeHint().height(), settled);
    EXPECT_FALSE(tick.isRunning());

    // The conflict badge comes and goes the same way.
    DayEvent overlap;
    overlap.id = QStringLiteral("e1");
    overlap.title = QStringLiteral("Réunion");
    overlap.startDate = Instant::fromDateTime(plain.start);
    preview.setContent(plain, std::nullopt, std::nullopt, {overlap}, now, kParis);
    EXPECT_EQ(preview.badgePresence(), motion ? 0 : 1);
    ms += 2000;
    tick.advance();
    EXPECT_EQ(preview.badgePresence(), 1);
    EXPECT_GT(preview.sizeHint().height(), settled);
    preview.setContent(plain, std::nullopt, std::nullopt, {}, now, kParis);
    EXPECT_EQ(preview.sizeHint().height() > settled, motion);  // still fading out
    ms += 2000;
    tick.advance();
    EXPECT_EQ(preview.sizeHint().height(), settled);
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace
