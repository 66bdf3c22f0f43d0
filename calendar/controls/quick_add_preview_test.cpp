/*
 * Winds the clock by hand to put the preview card through content changes, and checks what it
 * reports as drawn: rows, badge, title, hint and height. Time moves only when a test raises its
 * millisecond counter and then calls advance() on the tick, so a value read straight after
 * setContent is the start of a motion. The choice of motion is a static override that outlives the
 * objects of a test, so it is put back to nullopt at the end.
 */
#include "calendar/controls/quick_add_preview.h"

#include <gtest/gtest.h>

#include <QImage>

#include "app/ui/animation_tick.h"
#include "app/ui/spring_easing.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/core/testing/paris_zone.h"

namespace {

// The arrow after an id marks a row on its way out, so one comparison checks both order and state:
// {"date", "loc↓"} is a date row in place and a place row leaving.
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
    // The tick reads `ms` by reference, and the preview is declared after the tick so that it is
    // destroyed first, as setAnimationTick requires.
    AnimationTick tick([&ms] { return ms; });
    QuickAddPreview preview;
    preview.setAnimationTick(&tick);
    preview.setContent(plain, std::nullopt, std::nullopt, {}, now, kParis);
    // Read before the clock moves, while the first rows still have to come in. Without motion they
    // are in place already and the 0 is never compared.
    const int plainHeight = motion ? preview.sizeHint().height() : 0;
    ms += 2000;
    tick.advance();
    // The height with the date row alone, which the card must return to each time a row or the
    // badge has gone.
    const int settled = preview.sizeHint().height();

    preview.setContent(placed, std::nullopt, std::nullopt, {}, now, kParis);
    // A new row is listed as soon as the content is set; only its presence waits for the tick.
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
    // Without motion this must hold with no advance() since setContent; with motion two seconds
    // have passed.
    EXPECT_EQ(preview.shownRows().at(1).presence, 1);
    EXPECT_FALSE(tick.isRunning());
    const int withPlace = preview.sizeHint().height();
    EXPECT_GT(withPlace, settled);

    preview.setContent(plain, std::nullopt, std::nullopt, {}, now, kParis);
    if (motion) {
      EXPECT_EQ(ids(preview.shownRows()), (QStringList{"date", "loc↓"}));
      // A leaving row keeps its room until the tick moves on, so the card does not jump when a
      // detail is removed.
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
    // One line for both cases: with motion the card is still taller than `settled`, without it the
    // height is back at once.
    EXPECT_EQ(preview.sizeHint().height() > settled, motion);  // still fading out
    ms += 2000;
    tick.advance();
    EXPECT_EQ(preview.sizeHint().height(), settled);
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

// A preview with its own clock. The destructor drops the motion override, so a failed ASSERT that
// leaves a test early does not pass it on to the next one.
struct PreviewMotion {
  explicit PreviewMotion(bool motion) {
    DesktopMotion::overrideForTesting(motion);
    preview.setAnimationTick(&tick);
  }
  ~PreviewMotion() { DesktopMotion::overrideForTesting(std::nullopt); }
  void show(const std::optional<ParsedEvent>& parsed) {
    preview.setContent(parsed, std::nullopt, std::nullopt, {}, now, kParis);
  }
  // The clock is raised first, so that advance() sees the new time.
  void step(int stepMs) {
    ms += stepMs;
    tick.advance();
  }
  void settle() { step(2000); }

  const QDateTime now{QDate(2025, 6, 27), QTime(9, 0), kParis};
  qint64 ms = 0;
  // The lambda reads `ms` through `this`, so the object must stay where it was built; the preview
  // comes last and is destroyed before the tick.
  AnimationTick tick{[this] { return ms; }};
  QuickAddPreview preview;
};

ParsedEvent sport(QTime at, const char* title = "Sport", const char* place = "Lyon") {
  ParsedEvent e;
  e.title = QString::fromUtf8(title);
  e.start = QDateTime(QDate(2025, 6, 30), at, kParis);
  e.location = QString::fromUtf8(place);
  return e;
}

// A row whose text changes keeps its place while its text changes on the
// card's spring: the date rolls, the place cross-fades; a new title comes in
// over the old one.
TEST(QuickAddPreview, ChangedTextsRollOrCrossFadeAndTheTitleFollowsOnTheSpring) {
  // The spring the card is expected to use, so that the values in between can be worked out apart
  // from the widget.
  const Spring card{0.34, 0.82};
  PreviewMotion m(true);
  m.show(sport(QTime(15, 0)));
  m.settle();
  const QList<QuickAddPreview::ShownRow> before = m.preview.shownRows();
  ASSERT_EQ(before.size(), 2);

  m.show(sport(QTime(16, 0), "Sport co", "Paris"));
  QList<QuickAddPreview::ShownRow> rows = m.preview.shownRows();
  EXPECT_TRUE(rows.at(0).row.rolls);
  EXPECT_EQ(rows.at(0).previousText, before.at(0).row.text);
  EXPECT_FALSE(rows.at(1).row.rolls);
  EXPECT_EQ(rows.at(1).previousText, "Lyon");
  EXPECT_EQ(rows.at(0).change, 0);
  EXPECT_EQ(rows.at(1).presence, 1) << "it keeps its place";
  EXPECT_EQ(m.preview.previousTitle(), "Sport");
  EXPECT_EQ(m.preview.titleChange(), 0);

  m.step(60);
  // The spring counts in seconds: the step of 60 ms is 0.06. The bounds below make sure this is
  // well inside the motion, where a value stuck at 0 or 1 would fail.
  const double p = card.value(0.06);
  ASSERT_GT(p, 0.2);
  ASSERT_LT(p, 0.9);
  rows = m.preview.shownRows();
  EXPECT_NEAR(rows.at(0).change, p, 1e-9);
  EXPECT_NEAR(rows.at(1).change, p, 1e-9);
  EXPECT_NEAR(m.preview.titleChange(), p, 1e-9);
  m.preview.resize(m.preview.sizeHint());
  QImage image(m.preview.size(), QImage::Format_ARGB32_Premultiplied);
  m.preview.render(&image);  // both texts drawn, rolled and faded

  m.settle();
  EXPECT_EQ(m.preview.shownRows().at(0).change, 1);
  EXPECT_EQ(m.preview.titleChange(), 1);
  EXPECT_FALSE(m.tick.isRunning());
}

TEST(QuickAddPreview, TheRequestForADateFadesInAndOut) {
  const Spring card{0.34, 0.82};
  PreviewMotion m(true);
  m.show(std::nullopt);
  EXPECT_EQ(m.preview.hintPresence(), 1) << "the first content shows as it is";
  m.show(sport(QTime(15, 0)));
  EXPECT_EQ(m.preview.hintPresence(), 1);
  m.step(60);
  // Fading out runs the same spring from 1 down to 0, hence one minus its value.
  EXPECT_NEAR(m.preview.hintPresence(), 1 - card.value(0.06), 1e-9);
  m.settle();
  EXPECT_EQ(m.preview.hintPresence(), 0);
  m.show(std::nullopt);
  m.step(60);
  EXPECT_NEAR(m.preview.hintPresence(), card.value(0.06), 1e-9);
  m.settle();
  EXPECT_EQ(m.preview.hintPresence(), 1);
  EXPECT_FALSE(m.tick.isRunning());
}

TEST(QuickAddPreview, WithoutMotionEveryChangeLandsAtOnce) {
  PreviewMotion m(false);
  m.show(std::nullopt);
  m.show(sport(QTime(15, 0)));
  EXPECT_EQ(m.preview.hintPresence(), 0);
  m.show(sport(QTime(16, 0), "Sport co", "Paris"));
  EXPECT_EQ(m.preview.titleChange(), 1);
  for (const QuickAddPreview::ShownRow& row : m.preview.shownRows()) EXPECT_EQ(row.change, 1);
  EXPECT_FALSE(m.tick.isRunning());
}

}  // namespace
