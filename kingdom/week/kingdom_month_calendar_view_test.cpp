// QTest first: its own toString overloads must be seen before the enum
// coding's template, which argument lookup would otherwise also find.
#include <QTest>

#include "kingdom/week/kingdom_month_calendar_view.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

#include <QLabel>

#include "app/ui/animation_tick.h"
#include "app/ui/hot_spot.h"
#include "app/ui/overlay_host.h"
#include "app/ui/spring_easing.h"
#include "kingdom/forge/forge_panel_transition.h"
#include "kingdom/week/kingdom_month_calendar_bastion.h"
#include "kingdom/week/kingdom_month_calendar_day_cell.h"
#include "kingdom/week/kingdom_week_calendar_agenda_panel.h"
#include "kingdom/week/kingdom_week_calendar_banner.h"
#include "kingdom/week/kingdom_week_calendar_quest_chip.h"
#include "kingdom/week/kingdom_week_calendar_quest_inspector.h"
#include "kingdom/week/kingdom_week_calendar_source_legend.h"
#include "kingdom/week/testing/week_fixtures.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

using WeekFixtures::parisAt;

struct MonthViewBed {
  ManualClock clock;
  ManualScheduler scheduler{clock};
  int closes = 0;
  int nexts = 0;
  int weeks = 0;
  QStringList opened;
  QList<QString> toggled;
  std::unique_ptr<KingdomMonthCalendarView> view;

  // A personal quest today, the 14th, a professional one on the 7th and one
  // on the 30th of December, shown in the grid's first row; two calendars,
  // the second hidden when asked.
  static KingdomWeekCalendarMapModel month(const QDateTime& anchor, bool secondHidden = false) {
    const QList<Quest> quests = {WeekFixtures::quest("q1", "Atelier", parisAt(2026, 1, 14, 9)),
                                 WeekFixtures::quest("q2", "Revue", parisAt(2026, 1, 7, 9)),
                                 WeekFixtures::quest("q3", "Veille", parisAt(2025, 12, 30, 9))};
    const QList<KingdomCalendarSource> calendars = {{"c0", "Perso", std::nullopt, false},
                                                    {"c1", "Travail", std::nullopt, secondHidden}};
    return KingdomWeekCalendarMapModel(anchor, quests, {"q1"}, calendars, {}, std::nullopt, nullptr, nullptr,
                                       KingdomCalendarGridSpan::month, WeekFixtures::paris(), Qt::Monday);
  }

  explicit MonthViewBed(bool backToWeek = false, const QDateTime& now = parisAt(2026, 1, 14, 10),
                        AnimationTick* tick = nullptr)
      : clock(now, WeekFixtures::paris()) {
    KingdomMonthCalendarView::Actions actions;
    actions.onClose = [this] { ++closes; };
    actions.onNextMonth = [this] { ++nexts; };
    if (backToWeek) actions.onSwitchToWeek = [this] { ++weeks; };
    actions.openInCalendar = [this](const Quest& quest) { opened.append(quest.id); };
    actions.toggleCalendar = [this](const QString& id) { toggled.append(id); };
    view = std::make_unique<KingdomMonthCalendarView>(month(parisAt(2026, 1, 14)), actions,
                                                      KingdomMonthCalendarView::Services{clock, scheduler, nullptr, tick});
    view->resize(1400, 900);
  }

  KingdomMonthCalendarDayCell* cell(const QString& id) const {
    return view->findChild<KingdomMonthCalendarDayCell*>(QStringLiteral("month-day-") + id);
  }

  void press(Qt::Key key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &event);
  }
};

void clickOn(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center()); }

TEST(KingdomMonthCalendarView, CellClicksToggleTheDayAndEscapeClosesItThenLeaves) {
  MonthViewBed bed;
  ASSERT_NE(bed.cell("2026-01-14"), nullptr);
  clickOn(bed.cell("2026-01-14"));
  EXPECT_EQ(bed.view->selection().selectedDayID, std::optional<QString>("2026-01-14"));
  EXPECT_TRUE(bed.cell("2026-01-14")->day().selected);
  clickOn(bed.cell("2026-01-14"));
  EXPECT_FALSE(bed.view->selection().selectedDayID.has_value());
  EXPECT_FALSE(bed.cell("2026-01-14")->day().selected);

  clickOn(bed.cell("2026-01-14"));
  clickOn(bed.cell("2026-01-15"));
  EXPECT_EQ(bed.view->selection().selectedDayID, std::optional<QString>("2026-01-15"));
  bed.press(Qt::Key_Escape);
  EXPECT_FALSE(bed.view->selection().selectedDayID.has_value());
  EXPECT_EQ(bed.closes, 0);
  bed.press(Qt::Key_Escape);
  EXPECT_EQ(bed.closes, 1);
}

TEST(KingdomMonthCalendarView, AnotherMonthClearsTheSelectionAndRebuildsTheGrid) {
  MonthViewBed bed;
  EXPECT_EQ(bed.view->monthTitle(), "Janvier 2026");
  EXPECT_EQ(bed.view->weekdayLabels().first(), "LUN.");
  EXPECT_EQ(bed.view->cells().size(), 35);

  clickOn(bed.cell("2026-01-14"));
  bed.view->setModel(MonthViewBed::month(parisAt(2026, 1, 20)));  // a reload of the same month
  EXPECT_EQ(bed.view->selection().selectedDayID, std::optional<QString>("2026-01-14"));

  QTest::mouseClick(bed.view->banner()->findChild<HotSpot*>("month-calendar-next"), Qt::LeftButton);
  EXPECT_EQ(bed.nexts, 1);
  bed.view->setModel(MonthViewBed::month(parisAt(2026, 3, 1)));
  EXPECT_FALSE(bed.view->selection().selectedDayID.has_value());
  EXPECT_EQ(bed.view->monthTitle(), "Mars 2026");
  // March 2026 starts on a Sunday: six rows of equal height.
  ASSERT_EQ(bed.view->cells().size(), 42);
  EXPECT_EQ(bed.view->cells().first()->objectName(), "month-day-2026-02-23");
  EXPECT_EQ(bed.view->cells().first()->height(), bed.view->cells().last()->height());
  EXPECT_LT(bed.view->cells()[35]->geometry().bottom(), bed.view->bastion()->geometry().top());
}

TEST(KingdomMonthCalendarView, SealedDaysIgnoreTheScopeAndTheNeighbouringMonth) {
  MonthViewBed bed;
  bed.view->selectScope(KingdomWeekCalendarScope::personal);
  const KingdomMonthCalendarDayCell* third = bed.cell("2026-01-07");
  ASSERT_TRUE(third && bed.cell("2025-12-30"));
  EXPECT_TRUE(third->day().isSealed);
  EXPECT_EQ(third->shownLines(), 0);
  EXPECT_FALSE(bed.cell("2025-12-30")->day().isSealed);
  EXPECT_FALSE(bed.cell("2025-12-30")->day().inMonth);
  EXPECT_TRUE(bed.cell("2026-01-14")->day().isToday);
  EXPECT_FALSE(bed.cell("2026-01-14")->day().isSealed);
  EXPECT_EQ(bed.view->bastion()->bastion().countText, "1 / 31");
}

TEST(KingdomMonthCalendarView, TheBannerEndsWithTheWayBackToTheWeekOnlyWhenItHasOne) {
  for (const bool backToWeek : {false, true}) {
    MonthViewBed bed(backToWeek);
    bed.view->show();
    const KingdomWeekCalendarBanner* banner = bed.view->banner();
    auto* weekView = banner->findChild<HotSpot*>("month-calendar-week-view");
    ASSERT_NE(weekView, nullptr);
    EXPECT_EQ(weekView->isVisible(), backToWeek);
    if (!backToWeek) continue;
    const QRect sources = banner->findChild<HotSpot*>("month-calendar-sources")->geometry();
    EXPECT_GT(weekView->geometry().left(), sources.right()) << "last, after the sources";
    EXPECT_LE(weekView->geometry().right(), banner->width()) << "the banner holds it";
    EXPECT_EQ(weekView->toolTip(), "Revenir à la Semaine vivante");
    clickOn(weekView);
    EXPECT_EQ(bed.weeks, 1);
  }
}

TEST(KingdomMonthCalendarView, TheSelectedDaysAgendaStandsBesideThePlateAndInspectsItsQuest) {
  MonthViewBed bed;
  const qreal fullPlate = bed.view->plateRect().width();
  KingdomWeekCalendarAgendaPanel* agenda = bed.view->agenda();
  EXPECT_TRUE(agenda->isHidden());

  clickOn(bed.cell("2026-01-14"));
  ASSERT_FALSE(agenda->isHidden());
  EXPECT_EQ(agenda->inputs().title, "Mercredi 14 janvier");
  EXPECT_EQ(agenda->width(), 330);
  EXPECT_DOUBLE_EQ(bed.view->plateRect().width(), fullPlate - 342);
  EXPECT_GE(agenda->geometry().left(), bed.view->plateRect().right());
  ASSERT_EQ(agenda->rows().size(), 1);
  EXPECT_TRUE(agenda->inspector()->isHidden());

  // A row inspects its quest, a second click lets it go; "Calendrier" opens it.
  clickOn(agenda->rows()[0]);
  EXPECT_EQ(bed.view->selection().selectedQuestID, std::optional<QString>("q1"));
  ASSERT_FALSE(agenda->inspector()->isHidden());
  EXPECT_EQ(agenda->inspector()->quest().id, "q1");
  EXPECT_TRUE(agenda->rows()[0]->isSelected());
  clickOn(agenda->inspector()->calendarButton());
  EXPECT_EQ(bed.opened, QStringList{"q1"});
  clickOn(agenda->rows()[0]);
  EXPECT_FALSE(bed.view->selection().selectedQuestID.has_value());
  EXPECT_TRUE(agenda->inspector()->isHidden());

  // The professional scope leaves the day's agenda with nothing of it.
  clickOn(agenda->rows()[0]);
  bed.view->selectScope(KingdomWeekCalendarScope::professional);
  EXPECT_FALSE(bed.view->selection().selectedQuestID.has_value());
  EXPECT_FALSE(agenda->emptyLabel()->isHidden());

  clickOn(agenda->weekButton());
  EXPECT_FALSE(bed.view->selection().selectedDayID.has_value());
  EXPECT_TRUE(agenda->isHidden());
  EXPECT_DOUBLE_EQ(bed.view->plateRect().width(), fullPlate);
}

TEST(KingdomMonthCalendarView, TheSourcesButtonOpensTheLegendWhichFollowsTheRebuiltModel) {
  MonthViewBed bed;
  clickOn(bed.view->banner()->findChild<HotSpot*>("month-calendar-sources"));
  ASSERT_NE(bed.view->legend(), nullptr);
  EXPECT_TRUE(bed.view->selection().showsSources);
  ASSERT_EQ(bed.view->legend()->buttons().size(), 2);
  const auto work = [&bed] { return bed.view->legend()->findChild<HotSpot*>("source-c1"); };
  ASSERT_NE(work(), nullptr);
  EXPECT_EQ(work()->toolTip(), "Masquer Travail");
  clickOn(work());
  EXPECT_EQ(bed.toggled, QList<QString>{"c1"});

  // The store reloads with the calendar hidden: the open legend says so.
  bed.view->setModel(MonthViewBed::month(parisAt(2026, 1, 14), true));
  ASSERT_NE(work(), nullptr);
  EXPECT_EQ(work()->toolTip(), "Afficher Travail");
  clickOn(work());
  EXPECT_EQ(bed.toggled, (QList<QString>{"c1", "c1"}));

  clickOn(bed.view->banner()->findChild<HotSpot*>("month-calendar-sources"));
  EXPECT_FALSE(bed.view->selection().showsSources);
  EXPECT_EQ(bed.view->legend(), nullptr);
}

TEST(KingdomMonthCalendarView, TheLegendFollowsTheHoverOnItsSpring) {
  const Spring spring{0.12, 0.85};
  for (const bool motion : {true, false}) {
    SCOPED_TRACE(motion);
    DesktopMotion::overrideForTesting(motion);
    qint64 nowMs = 0;
    AnimationTick tick{[&nowMs] { return nowMs; }};
    const auto step = [&](int ms) {
      nowMs += ms;
      tick.advance();
    };
    const auto settle = [&] {
      for (int i = 0; i < 30; ++i) step(AnimationTick::kIntervalMs);
    };
    MonthViewBed bed(false, parisAt(2026, 1, 14, 10), &tick);
    clickOn(bed.view->banner()->findChild<HotSpot*>("month-calendar-sources"));
    KingdomWeekCalendarSourceLegend* legend = bed.view->legend();
    ASSERT_NE(legend, nullptr);
    ASSERT_EQ(legend->buttons().size(), 2);
    const QString first = legend->buttons()[0]->objectName().mid(QStringLiteral("source-").size());
    settle();
    const bool ticking = tick.isRunning();  // the screen's own motion, if any

    // Onto the first chip: it turns to its hovered look, the line drops in.
    legend->buttons()[0]->onHover(true);
    if (motion) {
      EXPECT_EQ(legend->hoverLook(first), 0);
      EXPECT_EQ(legend->linePresence(), 0);
      step(40);
      EXPECT_NEAR(legend->hoverLook(first), spring.value(0.04), 1e-3);
      EXPECT_NEAR(legend->linePresence(), spring.value(0.04), 1e-3);
      legend->grab();  // drawn mid-way
      settle();
    }
    EXPECT_EQ(legend->hoverLook(first), 1);
    EXPECT_EQ(legend->linePresence(), 1);

    // Off it: the chip turns back while the line goes up and fades.
    legend->buttons()[0]->onHover(false);
    if (motion) {
      step(40);
      EXPECT_NEAR(legend->hoverLook(first), 1 - spring.value(0.04), 1e-3);
      EXPECT_NEAR(legend->linePresence(), 1 - spring.value(0.04), 1e-3);
      legend->grab();
      settle();
    }
    EXPECT_EQ(legend->hoverLook(first), 0);
    EXPECT_EQ(legend->linePresence(), 0);
    EXPECT_EQ(tick.isRunning(), ticking) << "a still legend keeps no frame";
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(KingdomMonthCalendarView, TheMinuteTimelineSealsTheDayAtMidnightWhileShown) {
  MonthViewBed bed(false, parisAt(2026, 1, 14, 23, 59).addSecs(30));
  bed.view->show();
  EXPECT_EQ(bed.view->bastion()->bastion().countText, "1 / 31");
  bed.scheduler.advance(std::chrono::minutes(1));
  // Yesterday's quest is lived: its day is sealed and counted; today moved on.
  EXPECT_TRUE(bed.cell("2026-01-14")->day().isSealed);
  EXPECT_FALSE(bed.cell("2026-01-14")->day().isToday);
  EXPECT_TRUE(bed.cell("2026-01-15")->day().isToday);
  EXPECT_EQ(bed.view->bastion()->bastion().countText, "2 / 31");

  bed.view->hide();
  EXPECT_EQ(bed.scheduler.pendingCount(), 0);
  bed.view->show();
  EXPECT_EQ(bed.scheduler.pendingCount(), 1);
}

TEST(KingdomMonthCalendarView, ALegendOpenInTheHostGoesWithTheScreen) {
  QWidget window;
  window.resize(1400, 900);
  OverlayHost host(&window);
  ManualClock clock(parisAt(2026, 1, 14, 10), WeekFixtures::paris());
  ManualScheduler scheduler(clock);
  auto view = std::make_unique<KingdomMonthCalendarView>(
      MonthViewBed::month(parisAt(2026, 1, 14)), KingdomMonthCalendarView::Actions{},
      KingdomMonthCalendarView::Services{clock, scheduler, &host}, &window);
  view->setShowsSources(true);
  ASSERT_TRUE(host.isShowing(view->legend()));
  view.reset();
  EXPECT_EQ(host.overlayCount(), 0);
}

TEST(KingdomMonthCalendarView, TheAgendaSlidesInAsThePlateNarrowsAndAnotherMonthTakesItAwayAtOnce) {
  qint64 nowMs = 0;
  AnimationTick tick{[&nowMs] { return nowMs; }};
  DesktopMotion::overrideForTesting(true);
  MonthViewBed bed(false, parisAt(2026, 1, 14, 10), &tick);
  bed.view->show();
  const auto settle = [&] {
    for (int i = 0; i < 200 && tick.isRunning(); ++i) {
      nowMs += AnimationTick::kIntervalMs;
      tick.advance();
    }
  };
  const auto plate = [&] { return bed.view->plateRect().width(); };
  const qreal fullPlate = plate();
  KingdomWeekCalendarAgendaPanel* agenda = bed.view->agenda();
  const ForgePanelTransition* slide = bed.view->agendaTransition();
  const int standing = 1400 - 18 - 330;

  // The agenda comes from the right edge while the plate makes room for it.
  clickOn(bed.cell("2026-01-14"));
  ASSERT_FALSE(agenda->isHidden());
  EXPECT_EQ(agenda->x(), 1400);
  EXPECT_DOUBLE_EQ(plate(), fullPlate);
  nowMs += 60;
  tick.advance();
  EXPECT_GT(agenda->x(), standing);
  EXPECT_LT(agenda->x(), 1400);
  EXPECT_LT(plate(), fullPlate);
  EXPECT_GT(plate(), fullPlate - 342);
  EXPECT_EQ(bed.cell("2026-01-11")->geometry().right(), int(bed.view->plateRect().right()) - 9)
      << "the last column follows the plate";
  settle();
  EXPECT_EQ(agenda->x(), standing);
  EXPECT_DOUBLE_EQ(plate(), fullPlate - 342);

  // Closed, it takes no click at once; its picture leaves as the plate widens.
  const QPoint stood = agenda->geometry().center();
  const QImage shown = bed.view->grab().toImage();
  bed.press(Qt::Key_Escape);
  EXPECT_TRUE(agenda->isHidden());
  EXPECT_TRUE(slide->leaving());
  EXPECT_LT(plate(), fullPlate);
  EXPECT_EQ(bed.view->grab().toImage().pixel(stood), shown.pixel(stood)) << "its picture stands as it stood";
  settle();
  EXPECT_FALSE(slide->leaving());
  EXPECT_DOUBLE_EQ(plate(), fullPlate);

  // Another month takes the day and its agenda away without motion.
  clickOn(bed.cell("2026-01-14"));
  settle();
  bed.view->setModel(MonthViewBed::month(parisAt(2026, 2, 14)));
  EXPECT_TRUE(agenda->isHidden());
  EXPECT_FALSE(slide->leaving());
  EXPECT_FALSE(tick.isRunning());
  EXPECT_DOUBLE_EQ(plate(), fullPlate);
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace
