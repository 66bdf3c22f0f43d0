#include "kingdom/week/kingdom_week_live_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <QApplication>

#include "app/testing/paint_counter.h"
#include "app/ui/animation_tick.h"
#include "app/ui/hot_spot.h"
#include "kingdom/week/kingdom_week_calendar_banner.h"
#include "kingdom/week/kingdom_week_calendar_source_legend.h"
#include "kingdom/week/kingdom_week_live_slot_view.h"
#include "kingdom/week/kingdom_week_live_tovik_view.h"
#include "kingdom/week/kingdom_week_mini_month_strip.h"
#include "kingdom/week/testing/week_fixtures.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

struct LiveViewBed {
  ManualClock clock{WeekFixtures::parisAt(2025, 3, 5, 14, 29).addSecs(30), WeekFixtures::paris()};
  ManualScheduler scheduler{clock};
  int closes = 0;
  QList<QString> toggled;
  std::unique_ptr<KingdomWeekLiveView> view;

  static KingdomWeekLiveModel week(const QDateTime& anchor, const QDateTime& now) {
    QList<KingdomCalendarSource> calendars;
    for (int i = 0; i < 13; ++i) calendars.append({QString("c%1").arg(i), QString("Cal %1").arg(i), std::nullopt, i == 12});
    const QList<Quest> quests = {WeekFixtures::quest("q1", "Atelier", WeekFixtures::parisAt(2025, 3, 5, 14, 30))};
    KingdomWeekCalendarMapModel base(anchor, quests, {}, calendars, {}, std::nullopt, nullptr, nullptr,
                                     KingdomCalendarGridSpan::week, WeekFixtures::paris(), Qt::Monday);
    return KingdomWeekLiveModel(base, KingdomWeekCalendarScope::all, nullptr, {}, std::nullopt, now);
  }

  LiveViewBed() {
    KingdomWeekLiveView::Actions actions;
    actions.onClose = [this] { ++closes; };
    actions.toggleCalendar = [this](const QString& id) { toggled.append(id); };
    view = std::make_unique<KingdomWeekLiveView>(week(WeekFixtures::parisAt(2025, 3, 5), clock.now()), actions,
                                                 KingdomWeekLiveView::Services{clock, scheduler});
    view->resize(1672, 941);
  }

  void press(Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &event);
  }
};

void clickOn(QWidget* widget) {
  QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

TEST(KingdomWeekLiveView, SlotClicksOpenAndCloseTheDayAndEscapeHasTwoLevels) {
  LiveViewBed bed;
  EXPECT_EQ(bed.view->weekTitle(), "Semaine du 3 mars");
  ASSERT_EQ(bed.view->slotViews().size(), 7);
  KingdomWeekLiveSlotView* wednesday = bed.view->slotViews()[2];
  EXPECT_EQ(wednesday->objectName(), "week-slot-2025-03-05");
  clickOn(wednesday);
  EXPECT_EQ(bed.view->selection().selectedDayID, std::optional<QString>("2025-03-05"));
  EXPECT_TRUE(bed.view->slotViews()[2]->isSelected());
  clickOn(bed.view->slotViews()[2]);
  EXPECT_FALSE(bed.view->selection().selectedDayID.has_value());

  clickOn(bed.view->slotViews()[4]);
  bed.press(Qt::Key_Escape);
  EXPECT_FALSE(bed.view->selection().selectedDayID.has_value());
  EXPECT_EQ(bed.closes, 0);
  bed.press(Qt::Key_Escape);
  EXPECT_EQ(bed.closes, 1);
}

TEST(KingdomWeekLiveView, AClickBesideASlotFrameGoesToTheSlotBelow) {
  LiveViewBed bed;
  bed.view->show();
  KingdomWeekLiveSlotView* thursday = bed.view->slotViews()[3];
  KingdomWeekLiveSlotView* friday = bed.view->slotViews()[4];
  // Friday's widget, wider than its frame for its people, reaches over the
  // middle of Thursday's frame: a click there is Thursday's.
  const QPoint inThursday = thursday->frame().translated(thursday->pos()).center().toPoint();
  ASSERT_TRUE(friday->geometry().contains(inThursday));
  ASSERT_FALSE(friday->frame().translated(friday->pos()).contains(inThursday));
  QTest::mouseClick(friday, Qt::LeftButton, Qt::NoModifier, friday->mapFrom(bed.view.get(), inThursday));
  EXPECT_EQ(bed.view->selection().selectedDayID, std::optional<QString>("2025-03-06"));
}

TEST(KingdomWeekLiveView, ASlotsTooltipNamesItsDay) {
  LiveViewBed bed;
  bed.view->show();
  KingdomWeekLiveSlotView* wednesday = bed.view->slotViews()[2];
  const QPoint inside = wednesday->frame().center().toPoint();
  QHelpEvent help(QEvent::ToolTip, inside, wednesday->mapToGlobal(inside));
  QCoreApplication::sendEvent(wednesday, &help);
  EXPECT_EQ(QToolTip::text(), QString::fromUtf8("Mercredi 5 mars · 1 quête"));
  QToolTip::hideText();
}

TEST(KingdomWeekLiveView, AnotherWeekClearsTheDayButKeepsTheScope) {
  LiveViewBed bed;
  bed.view->selectScope(KingdomWeekCalendarScope::professional);
  bed.view->selectDay("2025-03-05");
  bed.view->setModel(LiveViewBed::week(WeekFixtures::parisAt(2025, 3, 5, 18), bed.clock.now()));
  EXPECT_EQ(bed.view->selection().selectedDayID, std::optional<QString>("2025-03-05"));  // same week
  bed.view->setModel(LiveViewBed::week(WeekFixtures::parisAt(2025, 3, 12), bed.clock.now()));
  EXPECT_FALSE(bed.view->selection().selectedDayID.has_value());
  EXPECT_EQ(bed.view->selection().selectedScope, KingdomWeekCalendarScope::professional);
  EXPECT_FALSE(bed.view->tovik()->isVisible());  // a week without today has no player
}

TEST(KingdomWeekLiveView, TheMinuteTimelineMovesTheBubbleOn) {
  LiveViewBed bed;
  bed.view->show();
  EXPECT_EQ(bed.view->tovik()->subline(), QString::fromUtf8("prochaine quête · 14:30 · dans 1 min"));
  bed.scheduler.advance(std::chrono::minutes(1));
  // The quest has begun and nothing is left today or tomorrow.
  EXPECT_EQ(bed.view->tovik()->headline(), QString::fromUtf8("Repos bien mérité"));
  EXPECT_EQ(bed.view->tovik()->subline(), QString());
}

// This week on a Wednesday morning, the player on today, and a tick on a
// clock of the test's.
struct PlayerWeek {
  ManualClock clock{WeekFixtures::parisAt(2025, 3, 5, 9), WeekFixtures::paris()};
  ManualScheduler scheduler{clock};
  qint64 frameMs = 0;
  AnimationTick tick{[this] { return frameMs; }};
  KingdomWeekLiveView view{LiveViewBed::week(WeekFixtures::parisAt(2025, 3, 5), clock.now()), {},
                           {clock, scheduler, &tick}};
  PlayerWeek() { view.resize(1672, 941); }
};

// The player follows the shared tick only while it stands on screen, and
// never when the desktop is still.
TEST(KingdomWeekLiveView, ThePlayerBreathesOnTheTickOnlyWhileOnScreen) {
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion);
    DesktopMotion::overrideForTesting(motion);
    PlayerWeek week;
    KingdomWeekLiveView& view = week.view;
    ManualClock& clock = week.clock;
    AnimationTick& tick = week.tick;
    EXPECT_EQ(tick.subscriberCount(), 0);  // built, not yet shown
    view.show();
    EXPECT_EQ(tick.subscriberCount(), motion ? 1 : 0);
    EXPECT_EQ(view.tovik()->isBreathing(), motion);
    view.setModel(LiveViewBed::week(WeekFixtures::parisAt(2025, 3, 12), clock.now()));  // no today, no player
    EXPECT_EQ(tick.subscriberCount(), 0);
    view.setModel(LiveViewBed::week(WeekFixtures::parisAt(2025, 3, 5), clock.now()));
    EXPECT_EQ(tick.subscriberCount(), motion ? 1 : 0);
    view.hide();
    EXPECT_EQ(tick.subscriberCount(), 0);
    EXPECT_FALSE(tick.isRunning());
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(KingdomWeekLiveView, ABreathAsksForAFrameOnlyWhenTheSpriteMovesByAPixel) {
  DesktopMotion::overrideForTesting(true);
  PlayerWeek week;
  KingdomWeekLiveView& view = week.view;
  AnimationTick& tick = week.tick;
  qint64& frameMs = week.frameMs;
  view.show();
  PaintCounter counter(view.tovik(), false);
  counter.paintsOver(3);
  EXPECT_FALSE(tick.isRunningEveryFrame());
  // A whole breath, looked at every millisecond: 2.7 points up and 1.4
  // wider, drawn a pixel at a time, against 275 frames of the frame tick.
  const int paints = counter.paintsWhileTicking(tick, frameMs, 4400);
  EXPECT_GE(paints, 4);
  EXPECT_LE(paints, 12);
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(KingdomWeekLiveView, TheSourcesButtonOpensTheLegendWhoseClicksToggleCalendars) {
  LiveViewBed bed;
  clickOn(bed.view->banner()->sourcesSpot());
  ASSERT_NE(bed.view->legend(), nullptr);
  EXPECT_TRUE(bed.view->selection().showsSources);
  EXPECT_EQ(bed.view->legend()->buttons().size(), 12);
  clickOn(bed.view->legend()->buttons()[1]);
  EXPECT_EQ(bed.toggled, QList<QString>{"c1"});
  clickOn(bed.view->banner()->sourcesSpot());
  EXPECT_FALSE(bed.view->selection().showsSources);
}

TEST(KingdomWeekLiveView, TheBannerAndTheStripRepaintWhatTheyAreGiven) {
  // Both keep their picture between paints: a new week or scope must show.
  LiveViewBed bed;
  const QImage banner = bed.view->banner()->grab().toImage();
  const QImage strip = bed.view->strip()->grab().toImage();
  EXPECT_EQ(bed.view->banner()->grab().toImage(), banner);
  bed.view->selectScope(KingdomWeekCalendarScope::professional);
  EXPECT_NE(bed.view->banner()->grab().toImage(), banner);
  bed.view->setModel(LiveViewBed::week(WeekFixtures::parisAt(2025, 4, 9), bed.clock.now()));
  EXPECT_NE(bed.view->strip()->grab().toImage(), strip);
}

}  // namespace
