// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "kingdom/shell/kingdom_immersive_navigation_bar.h"

#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>

#include <QPointer>

#include "app/ui/animation_tick.h"
#include "app/ui/spring_easing.h"
#include "kingdom/ui/kingdom_press_button_style.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

using R = KingdomRealmID;
using Bar = KingdomImmersiveNavigationBar;

QStringList highlighted(const QList<Bar::Entry>& entries) {
  QStringList ids;
  for (const Bar::Entry& e : entries) {
    if (e.selected) ids << e.identifier;
  }
  return ids;
}

TEST(KingdomImmersiveNavigationBar, TheHighlightAndTheFoldedSymbolFollowTheSelection) {
  const QList<KingdomRealmSpot> spots{{R::personal, 1, 1}, {R::tickets, 2, 0}};
  const struct {
    QList<KingdomRealmSpot> spots;
    R selected;
    bool map;
    QStringList highlighted;
    QString symbol;
  } cases[] = {
      {{}, R::family, false, {}, "map.fill"},
      {spots, R::personal, true, {"kingdom-nav-map"}, "map.fill"},
      {spots, R::personal, false, {"kingdom-nav-personal"}, "figure.run"},
      {spots, R::factions, false, {}, "map.fill"},
  };
  for (const auto& c : cases) {
    const QList<Bar::Entry> entries = Bar::entries(c.spots, c.selected, c.map);
    EXPECT_EQ(highlighted(entries), c.highlighted);
    EXPECT_EQ(Bar::collapsedSymbol(c.spots, c.selected, c.map), c.symbol);
    EXPECT_EQ(entries.size(), 3 + c.spots.size());
  }
  const QList<Bar::Entry> entries = Bar::entries(spots, R::personal, false);
  EXPECT_EQ(entries[0].identifier, QStringLiteral("kingdom-nav-calendar"));
  EXPECT_EQ(entries[1].kind, Bar::Entry::Kind::divider);
  EXPECT_EQ(entries[3].title, QStringLiteral("Calendrier"));  // the personal realm, like the calendar
  EXPECT_EQ(entries[4].identifier, QStringLiteral("kingdom-nav-tickets"));
}

TEST(KingdomImmersiveNavigationBar, AnyEntryFoldsTheStripThenCallsBack) {
  QStringList calls;
  Bar bar(nullptr, [&] { calls << "calendar"; }, [&] { calls << "map"; },
          [&](R realm) { calls << (toString(realm) + (bar.isExpanded() ? " unfolded" : " folded")); });
  bar.setSelection({{R::personal, 1, 1}}, R::personal, false);
  ASSERT_NE(bar.button("kingdom-nav-collapsed"), nullptr);
  bar.button("kingdom-nav-collapsed")->click();
  EXPECT_TRUE(bar.isExpanded());
  bar.button("kingdom-nav-personal")->click();  // the highlighted one too
  EXPECT_FALSE(bar.isExpanded());
  bar.setExpanded(true);
  bar.button("kingdom-nav-map")->click();
  bar.setExpanded(true);
  bar.button("kingdom-nav-calendar")->click();
  EXPECT_EQ(calls, (QStringList{"personal folded", "map", "calendar"}));
  // A change of surface made elsewhere leaves it unfolded.
  bar.setExpanded(true);
  bar.setSelection({{R::personal, 1, 1}}, R::personal, true);
  EXPECT_TRUE(bar.isExpanded());
}

// A shown window holding the bar near its bottom, on a tick of its own.
struct MotionBed {
  explicit MotionBed(bool motion) {
    DesktopMotion::overrideForTesting(motion);
    host.resize(640, 240);
    bar.setSelection({{R::personal, 1, 1}, {R::tickets, 2, 0}, {R::deadlines, 0, 0}}, R::personal, false);
    bar.move(150, 160);
    host.show();
  }
  ~MotionBed() { DesktopMotion::overrideForTesting(std::nullopt); }
  void step(int ms) {
    nowMs += ms;
    tick.advance();
  }
  void settle() {
    for (int i = 0; i < 60; ++i) step(AnimationTick::kIntervalMs);
  }
  QRgb pixel(QPoint at) { return host.grab().toImage().pixel(at); }

  qint64 nowMs = 0;
  AnimationTick tick{[this] { return nowMs; }};
  QWidget host;
  QStringList calls;
  Bar bar{&tick, [this] { calls << "calendar"; }, [this] { calls << "map"; },
          [this](R realm) { calls << toString(realm); }, &host};
};

TEST(KingdomImmersiveNavigationBar, UnfoldsAndFoldsOnItsSpringThenStopsTheTick) {
  const Spring spring{0.2, 0.85};
  MotionBed bed(true);
  const QRgb background = bed.pixel({5, 5});
  bed.bar.button("kingdom-nav-collapsed")->click();
  // The strip takes clicks at once while its picture rises from below.
  ASSERT_NE(bed.bar.button("kingdom-nav-tickets"), nullptr);
  const QRect strip = bed.bar.geometry();
  const QPoint belowStrip(strip.center().x(), strip.bottom() + 4);
  EXPECT_EQ(bed.bar.presence(), 0);
  EXPECT_TRUE(bed.bar.motionLayer()->isVisible());
  bed.step(80);
  EXPECT_NEAR(bed.bar.presence(), spring.value(0.08), 1e-3);
  EXPECT_GT(bed.bar.presence(), 0.3);
  EXPECT_LT(bed.bar.presence(), 0.9);
  EXPECT_NE(bed.pixel(belowStrip), background) << "the strip is drawn lowered on its way up";
  bed.settle();
  EXPECT_EQ(bed.bar.presence(), 1);
  EXPECT_FALSE(bed.bar.motionLayer()->isVisible());
  EXPECT_FALSE(bed.tick.isRunning());
  EXPECT_NE(bed.pixel(belowStrip), background) << "the strip's shadow";
  EXPECT_EQ(bed.pixel(belowStrip + QPoint(0, 26)), background) << "nothing of the strip is left below it";
  EXPECT_NE(bed.pixel(strip.center() + QPoint(0, strip.height() / 2 - 3)), background) << "the strip stands";

  // Choosing an entry folds it the way it came, then hands the choice on.
  bed.bar.button("kingdom-nav-tickets")->click();
  EXPECT_EQ(bed.calls, QStringList{"tickets"});
  EXPECT_FALSE(bed.bar.isExpanded());
  bed.step(80);
  EXPECT_NEAR(bed.bar.presence(), 1 - spring.value(0.08), 1e-3);
  EXPECT_NE(bed.pixel(belowStrip), background) << "the strip's picture goes down as it fades";
  bed.settle();
  EXPECT_EQ(bed.bar.presence(), 0);
  EXPECT_FALSE(bed.bar.motionLayer()->isVisible());
  EXPECT_FALSE(bed.tick.isRunning());
  EXPECT_EQ(bed.pixel(belowStrip), background);
}

TEST(KingdomImmersiveNavigationBar, ABarRemovedMidFoldTakesItsMotionLayerAlong) {
  MotionBed bed(true);
  bed.bar.button("kingdom-nav-collapsed")->click();
  ASSERT_TRUE(bed.bar.motionLayer()->isVisible());
  QPointer<QWidget> layer = bed.bar.motionLayer();
  {
    Bar other(&bed.tick, {}, {}, {}, &bed.host);
    other.setExpanded(true);
    layer = other.motionLayer();
    ASSERT_TRUE(layer);
  }
  EXPECT_FALSE(layer);
  bed.host.grab();  // nothing paints for a bar that is gone
}

TEST(KingdomImmersiveNavigationBar, TheStandingStripCastsAShadowThatFadesWithTheBar) {
  MotionBed bed(false);
  QWidget* shadow = bed.bar.shadowLayer();
  ASSERT_NE(shadow, nullptr);
  EXPECT_FALSE(shadow->isVisible()) << "the folded button casts none";
  bed.bar.setExpanded(true);
  ASSERT_TRUE(shadow->isVisible());
  const QRect strip = bed.bar.geometry();
  EXPECT_EQ(shadow->geometry(), strip.adjusted(-12, -12, 12, 12 + 5));
  const QPoint below(strip.center().x(), strip.bottom() + 5);
  const QRgb shaded = bed.pixel(below);
  EXPECT_LT(qGray(shaded), qGray(bed.pixel({5, 5})));

  // Faded by its owner, the bar takes its shadow along.
  auto* fade = new QGraphicsOpacityEffect(&bed.bar);
  bed.bar.setGraphicsEffect(fade);
  fade->setOpacity(0.2);
  EXPECT_GT(qGray(bed.pixel(below)), qGray(shaded));
  bed.bar.hide();
  EXPECT_FALSE(shadow->isVisible());
  bed.bar.show();
  bed.bar.setExpanded(false);
  EXPECT_FALSE(shadow->isVisible());
}

TEST(KingdomImmersiveNavigationBar, TheFacesMoveByTheirHeightAndFromTheirScale) {
  const QRectF frame(10, 20, 200, 42);
  const struct {
    double presence;
    double stripTop;
    double foldedScale;
  } cases[] = {{0, 62, 1}, {0.5, 41, 0.96}, {1, 20, 0.92}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Bar::stripFrame(frame, c.presence).top(), c.stripTop);
    EXPECT_DOUBLE_EQ(Bar::stripFrame(frame, c.presence).size().height(), 42);
    EXPECT_NEAR(Bar::foldedScale(c.presence), c.foldedScale, 1e-12);
  }
}

TEST(KingdomImmersiveNavigationBar, TheHighlightSlidesBetweenEntriesWhileTheStripStands) {
  const Spring spring{0.18, 0.85};
  MotionBed bed(true);
  bed.bar.setExpanded(true);
  bed.settle();
  const QRectF personal = bed.bar.button("kingdom-nav-personal")->geometry();
  const QRectF deadlines = bed.bar.button("kingdom-nav-deadlines")->geometry();
  EXPECT_EQ(bed.bar.highlightFrame(), personal);

  // A surface changed elsewhere (a swipe): the highlight slides over.
  bed.bar.setSelection({{R::personal, 1, 1}, {R::tickets, 2, 0}, {R::deadlines, 0, 0}}, R::deadlines, false);
  EXPECT_EQ(bed.bar.highlightFrame(), personal);
  bed.step(50);
  EXPECT_NEAR(bed.bar.highlightFrame().left(),
              personal.left() + (deadlines.left() - personal.left()) * spring.value(0.05), 0.05);
  EXPECT_GT(bed.bar.highlightFrame().left(), personal.left());
  EXPECT_LT(bed.bar.highlightFrame().left(), deadlines.left());
  bed.settle();
  EXPECT_EQ(bed.bar.highlightFrame(), deadlines);
  EXPECT_FALSE(bed.tick.isRunning());

  // The map chosen elsewhere: it slides to the map's entry.
  bed.bar.setSelection({{R::personal, 1, 1}, {R::tickets, 2, 0}, {R::deadlines, 0, 0}}, R::deadlines, true);
  EXPECT_TRUE(bed.tick.isRunning());
  bed.settle();
  EXPECT_EQ(bed.bar.highlightFrame(), QRectF(bed.bar.button("kingdom-nav-map")->geometry()));

  // Folded, the selection just changes.
  bed.bar.setExpanded(false);
  bed.settle();
  bed.bar.setSelection({{R::personal, 1, 1}}, R::personal, false);
  EXPECT_FALSE(bed.tick.isRunning());
  EXPECT_TRUE(bed.bar.highlightFrame().isEmpty());
}

TEST(KingdomImmersiveNavigationBar, WithoutMotionEveryChangeLandsAtOnce) {
  MotionBed bed(false);
  bed.bar.button("kingdom-nav-collapsed")->click();
  EXPECT_EQ(bed.bar.presence(), 1);
  EXPECT_FALSE(bed.bar.motionLayer()->isVisible());
  bed.bar.setSelection({{R::personal, 1, 1}, {R::tickets, 2, 0}, {R::deadlines, 0, 0}}, R::tickets, false);
  EXPECT_EQ(bed.bar.highlightFrame(), QRectF(bed.bar.button("kingdom-nav-tickets")->geometry()));
  bed.bar.button("kingdom-nav-map")->click();
  EXPECT_EQ(bed.bar.presence(), 0);
  EXPECT_FALSE(bed.bar.motionLayer()->isVisible());
  EXPECT_FALSE(bed.tick.isRunning());
  EXPECT_EQ(bed.tick.subscriberCount(), 0);
}

}  // namespace
