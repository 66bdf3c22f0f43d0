// QTest first: its own toString overloads must be seen before the enum
// coding's template, which argument lookup would otherwise also find.
#include <QTest>

#include "kingdom/week/kingdom_week_day_thread.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "app/ui/animation_tick.h"
#include "app/ui/hot_spot.h"
#include "app/ui/overlay_host.h"
#include "kingdom/forge/forge_panel_transition.h"
#include "kingdom/week/kingdom_week_calendar_quest_chip.h"
#include "kingdom/week/kingdom_week_live_view.h"
#include "kingdom/week/testing/week_fixtures.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/color_scheme/desktop_motion.h"

namespace {

// Wednesday 5 March 2025 at 14:29:30: a professional review is over, a
// professional meeting runs and the personal workshop starts in a minute.
struct ThreadBed {
  ManualClock clock{WeekFixtures::parisAt(2025, 3, 5, 14, 29).addSecs(30), WeekFixtures::paris()};
  ManualScheduler scheduler{clock};
  QWidget window;
  std::unique_ptr<OverlayHost> overlay;
  KingdomWeekLiveView* view = nullptr;
  QStringList built;      // the quests whose card was made
  QStringList refreshed;  // the quests whose answers were asked for
  QStringList deleted;
  bool cardClosedBeforeDelete = false;
  int closes = 0;
  KingdomWeekQuestDetail::Wiring wiring;  // the last card's

  static KingdomWeekLiveModel week(const QDateTime& now,
                                   const QDateTime& anchor = WeekFixtures::parisAt(2025, 3, 5)) {
    const QList<Quest> quests = {
        WeekFixtures::quest("review", "Revue", WeekFixtures::parisAt(2025, 3, 5, 9), 60),
        WeekFixtures::quest("meeting", "Réunion", WeekFixtures::parisAt(2025, 3, 5, 14), 60),
        WeekFixtures::quest("workshop", "Atelier", WeekFixtures::parisAt(2025, 3, 5, 14, 30), 30)};
    KingdomWeekCalendarMapModel base(anchor, quests, {"workshop"}, {}, {}, std::nullopt, nullptr, nullptr,
                                     KingdomCalendarGridSpan::week, WeekFixtures::paris(), Qt::Monday);
    return KingdomWeekLiveModel(base, KingdomWeekCalendarScope::all, nullptr, {}, std::nullopt, now);
  }

  explicit ThreadBed(bool withHost = false, AnimationTick* tick = nullptr) {
    window.resize(1672, 941);
    if (withHost) overlay = std::make_unique<OverlayHost>(&window);
    KingdomWeekLiveView::Actions actions;
    actions.questDetail = [this](const Quest& quest, KingdomWeekQuestDetail::Wiring wires, QWidget* parent) {
      built.append(quest.id);
      wiring = std::move(wires);
      return new QLabel(quest.name, parent);
    };
    actions.refreshAnswers = [this](const Quest& quest) { refreshed.append(quest.id); };
    actions.onClose = [this] { ++closes; };
    actions.deleteOccurrence = [this](const Quest& quest) {
      cardClosedBeforeDelete = view->detailPopover() == nullptr && !view->selection().detailQuestID;
      deleted.append(quest.id);
    };
    view = new KingdomWeekLiveView(week(clock.now()), actions, {clock, scheduler, tick, overlay.get()}, &window);
    view->resize(window.size());
    window.show();
  }

  KingdomWeekDayThread* thread() const { return view->dayThread(); }
  KingdomWeekCalendarQuestRow* row(const QString& id) const {
    for (auto* row : thread()->agenda()->rows())
      if (row->quest().id == id) return row;
    return nullptr;
  }
  void choose(const QString& id) {
    ASSERT_NE(row(id), nullptr) << id.toStdString();
    QTest::mouseClick(row(id), Qt::LeftButton, Qt::NoModifier, row(id)->rect().center());
  }
};

TEST(KingdomWeekDayThread, CountsTheDaysQuestsAtTheMinuteAndFollowsTheScope) {
  ThreadBed bed;
  EXPECT_TRUE(bed.thread()->isHidden());
  bed.view->selectDay("2025-03-05");
  ASSERT_FALSE(bed.thread()->isHidden());
  EXPECT_EQ(bed.thread()->geometry().right(), 1672 - 18 - 1);
  EXPECT_EQ(bed.thread()->width(), 372);
  EXPECT_EQ(bed.thread()->y(), 96);
  EXPECT_EQ(bed.thread()->agenda()->inputs().title, QString::fromUtf8("Mercredi 5 · le fil du jour"));
  EXPECT_EQ(bed.thread()->statuses(),
            (QList<KingdomWeekDayThreadModel::StatusCount>{{KingdomWeekQuestStatus::vanquished, 1},
                                                           {KingdomWeekQuestStatus::inProgress, 1},
                                                           {KingdomWeekQuestStatus::upcoming, 1}}));
  EXPECT_EQ(bed.thread()->agenda()->rows().size(), 3);

  // At the workshop's start minute it runs: nothing is left upcoming.
  bed.scheduler.advance(std::chrono::minutes(1));
  EXPECT_EQ(bed.thread()->statuses(),
            (QList<KingdomWeekDayThreadModel::StatusCount>{{KingdomWeekQuestStatus::vanquished, 1},
                                                           {KingdomWeekQuestStatus::inProgress, 2}}));

  // Personal drops the professional quests and the highlight.
  bed.choose("meeting");
  EXPECT_EQ(bed.view->selection().selectedQuestID, std::optional<QString>("meeting"));
  bed.view->selectScope(KingdomWeekCalendarScope::personal);
  EXPECT_EQ(bed.thread()->statuses(),
            (QList<KingdomWeekDayThreadModel::StatusCount>{{KingdomWeekQuestStatus::inProgress, 1}}));
  ASSERT_EQ(bed.thread()->agenda()->rows().size(), 1);
  EXPECT_FALSE(bed.view->selection().selectedQuestID.has_value());
  EXPECT_EQ(bed.view->detailPopover(), nullptr);  // its quest left the thread

  // The agenda's "Semaine" closes the thread.
  QTest::mouseClick(bed.thread()->agenda()->weekButton(), Qt::LeftButton);
  EXPECT_TRUE(bed.thread()->isHidden());
}

TEST(KingdomWeekDayThread, ChoosingAQuestHighlightsItAndOpensItsCardWhichDeletesOnlyOnceClosed) {
  ThreadBed bed;
  bed.view->selectDay("2025-03-05");
  bed.choose("workshop");
  ASSERT_NE(bed.view->detailPopover(), nullptr);
  EXPECT_EQ(bed.view->detailPopover()->size(), QSize(330, 470));
  EXPECT_TRUE(bed.row("workshop")->isSelected());
  EXPECT_EQ(bed.built, QStringList{"workshop"});
  EXPECT_EQ(bed.refreshed, QStringList{"workshop"});  // once as the card shows, not at every minute
  bed.scheduler.advance(std::chrono::minutes(1));
  EXPECT_EQ(bed.built, QStringList{"workshop"});
  EXPECT_EQ(bed.refreshed, QStringList{"workshop"});

  // The card's form and its unsaved changes go into the screen's state.
  bed.wiring.onEditingChanged(true);
  bed.wiring.onDirtyChanged(true);
  EXPECT_TRUE(bed.view->selection().detailEditing);
  EXPECT_TRUE(bed.view->selection().detailDirty);

  // Closed, the card leaves the highlight; chosen again, it reads.
  bed.view->closeDetail();
  EXPECT_EQ(bed.view->detailPopover(), nullptr);
  EXPECT_FALSE(bed.view->selection().detailEditing || bed.view->selection().detailDirty);
  EXPECT_TRUE(bed.row("workshop")->isSelected());
  bed.choose("workshop");
  ASSERT_NE(bed.view->detailPopover(), nullptr);
  EXPECT_EQ(bed.refreshed, (QStringList{"workshop", "workshop"}));

  bed.wiring.onDelete(bed.row("workshop")->quest());
  EXPECT_EQ(bed.deleted, QStringList{"workshop"});
  EXPECT_TRUE(bed.cardClosedBeforeDelete);

  // Escape closes the day with its card.
  bed.choose("review");
  ASSERT_NE(bed.view->detailPopover(), nullptr);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(bed.view, &escape);
  EXPECT_EQ(bed.view->detailPopover(), nullptr);
  EXPECT_FALSE(bed.view->selection().detailQuestID.has_value());
}

TEST(KingdomWeekDayThread, DismissingTheHostsPopoverKeepsTheHighlight) {
  ThreadBed bed(true);
  bed.view->selectDay("2025-03-05");
  bed.choose("meeting");
  QWidget* popover = bed.view->detailPopover();
  ASSERT_NE(popover, nullptr);
  EXPECT_TRUE(bed.overlay->isShowing(popover));
  bed.overlay->close(popover);
  EXPECT_EQ(bed.view->detailPopover(), nullptr);
  EXPECT_FALSE(bed.view->selection().detailQuestID.has_value());
  EXPECT_EQ(bed.view->selection().selectedQuestID, std::optional<QString>("meeting"));
  EXPECT_TRUE(bed.row("meeting")->isSelected());
}

TEST(KingdomWeekDayThread, EscapeFromTheKeyboardClosesTheCardThenTheDayThenTheScreen) {
  ThreadBed bed(true);
  // Something else of the window takes the keyboard, as the rest of the
  // home does around the screen.
  QLineEdit elsewhere(&bed.window);
  elsewhere.show();
  QApplication::setActiveWindow(&bed.window);
  // Each Escape goes where the keyboard is, as a key typed by the user does.
  const auto escape = [] {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return false;
    QTest::keyClick(focused, Qt::Key_Escape);
    return true;
  };
  bed.view->selectDay("2025-03-05");
  bed.choose("meeting");
  ASSERT_NE(bed.view->detailPopover(), nullptr);

  ASSERT_TRUE(escape());
  EXPECT_EQ(bed.view->detailPopover(), nullptr);
  EXPECT_FALSE(bed.thread()->isHidden());
  ASSERT_TRUE(escape()) << "the keyboard went with the card";
  EXPECT_TRUE(bed.thread()->isHidden());
  EXPECT_EQ(bed.closes, 0);
  ASSERT_TRUE(escape()) << "the keyboard went with the day";
  EXPECT_EQ(bed.closes, 1);
}

TEST(KingdomWeekDayThread, SlidesInAndOutWithTheDayButAnotherWeekTakesItAwayAtOnce) {
  qint64 nowMs = 0;
  AnimationTick tick{[&nowMs] { return nowMs; }};
  DesktopMotion::overrideForTesting(true);
  ThreadBed bed(false, &tick);
  // The player breathes on the same tick: a second is more than the slide needs.
  const auto settle = [&] {
    for (int i = 0; i < 60; ++i) {
      nowMs += AnimationTick::kIntervalMs;
      tick.advance();
    }
  };
  const ForgePanelTransition* slide = bed.view->threadTransition();
  const int standing = 1672 - 18 - 372;

  // It comes from the screen's right edge on the selection's spring.
  bed.view->selectDay("2025-03-05");
  ASSERT_FALSE(bed.thread()->isHidden());
  EXPECT_EQ(bed.thread()->x(), 1672);
  nowMs += 60;
  tick.advance();
  EXPECT_GT(bed.thread()->x(), standing);
  EXPECT_LT(bed.thread()->x(), 1672);
  settle();
  EXPECT_EQ(bed.thread()->x(), standing);
  EXPECT_EQ(slide->presence(), 1);

  // Another day keeps it where it stands.
  bed.view->selectDay("2025-03-06");
  EXPECT_EQ(slide->presence(), 1);
  EXPECT_EQ(bed.thread()->x(), standing);

  // Escape takes it out of the clicks at once while its picture slides away.
  const QPoint stood = bed.thread()->geometry().topLeft() + QPoint(40, 14);  // its status row
  const QImage shown = bed.view->grab().toImage();
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(bed.view, &escape);
  EXPECT_TRUE(bed.thread()->isHidden());
  EXPECT_TRUE(slide->leaving());
  EXPECT_EQ(bed.view->grab().toImage().pixel(stood), shown.pixel(stood)) << "its picture stands as it stood";
  settle();
  EXPECT_FALSE(slide->leaving());

  // Another week: the thread is gone without a slide.
  bed.view->selectDay("2025-03-05");
  settle();
  bed.view->setModel(ThreadBed::week(bed.clock.now(), WeekFixtures::parisAt(2025, 3, 12)));
  EXPECT_TRUE(bed.thread()->isHidden());
  EXPECT_FALSE(slide->leaving());
  EXPECT_EQ(slide->presence(), 0);
  DesktopMotion::overrideForTesting(std::nullopt);
}

}  // namespace
