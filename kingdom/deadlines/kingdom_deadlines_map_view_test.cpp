/*
 * Drives the map widget through clicks, model refreshes and hand-moved time, and checks which
 * panel opens, how it animates and what its rows call back. The fixture supplies a territory store
 * and a recording detail loader, while the animation tests build their own view with empty Linear
 * closures and a tick whose time is a local variable. An override of the motion setting outlasts
 * the view, so the tests that set one reset it at their end. The last test refreshes the model
 * from inside a completion, then clicks the same spot again.
 */
#include "kingdom/deadlines/kingdom_deadlines_map_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QtTest/qtestmouse.h>

#include "app/testing/window_pointer.h"
#include "app/ui/animation_tick.h"
#include "app/ui/scale_effect.h"
#include "data/testing/store_test_bed.h"
#include "kingdom/deadlines/kingdom_deadline_item_row.h"
#include "kingdom/deadlines/kingdom_deadline_scope_panel.h"
#include "kingdom/deadlines/kingdom_deadline_zone_marker.h"
#include "kingdom/stores/kingdom_territory_override_store.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/core/loc.h"

namespace {

using Kind = KingdomDeadlineKind;

// Walks submenus recursively, listing a submenu's title before its entries, so a test need not
// know at which depth an action sits.
QStringList entries(const QMenu& menu) {
  QStringList texts;
  for (QAction* action : menu.actions()) {
    texts.append(action->text());
    if (action->menu()) texts += entries(*action->menu());
  }
  return texts;
}

KingdomDeadlinesMapModel model(bool withAppointment) {
  const QDateTime due(QDate(2025, 3, 4), QTime(12, 0), QTimeZone::utc());
  LinearIssue issue;
  issue.id = QStringLiteral("i1");
  issue.identifier = QStringLiteral("ENG-7");
  issue.title = QStringLiteral("Réparer");
  KingdomDeadlineItem ticket{QStringLiteral("linear:i1"), Kind::tickets, QStringLiteral("ENG-7 · Réparer"),
                             QStringLiteral("Linear"), {}, due, std::nullopt, issue, std::nullopt, std::nullopt};
  KingdomDeadlineItem appointment{QStringLiteral("calendar:quest_a:763560000.0"),
                                  Kind::appointments,
                                  QStringLiteral("Dentiste"),
                                  QStringLiteral("Calendrier"),
                                  {},
                                  due,
                                  std::nullopt,
                                  std::monostate{},
                                  QStringLiteral("quest_a"),
                                  std::nullopt};
  KingdomDeadlinesSnapshot snapshot{{{Kind::tasks, {}},
                                     {Kind::reminders, {}},
                                     {Kind::tickets, {ticket}},
                                     {Kind::appointments, {}}}};
  // Index 3 is the appointments section in the literal above. With the appointment the total is 2,
  // without it 1, which is the change of total that closing the panel requires.
  if (withAppointment) snapshot.sections[3].items.append(appointment);
  return {snapshot};
}

// Member order matters: the view is declared last and so destroyed first, while the store and the
// list its closures refer to still exist.
struct Fixture {
  StoreTestBed bed;
  KingdomTerritoryOverrideStore territories{bed.folders, bed.clock};
  QList<LinearIssue> detailLoads;
  KingdomDeadlinesMapView view;

  Fixture()
      : view(model(true),
             {[] { return QList<LinearIssue>{}; }, [] { return false; },
              [this](LinearIssue issue) -> QCoro::Task<> {
                // Records the request and finishes without suspending. The fixture's live list
                // stays empty, so the ticket gains no detail from it.
                detailLoads.append(issue);
                co_return;
              }},
             {.territories = &territories}, {&bed.clock, nullptr, RPGMode::comic}) {
    view.resize(1000, 600);
    view.show();
  }
  // Goes through the marker's clicked signal, so the connection made in the view's constructor is
  // tested along with select.
  void press(Kind kind) { QTest::mouseClick(view.marker(kind), Qt::LeftButton); }
};

TEST(KingdomDeadlinesMapView, AZonePressedOpensItsListBesideIt) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  Fixture f;
  EXPECT_FALSE(f.view.panel());
  EXPECT_EQ(f.view.marker(Kind::tasks)->count(), 0);
  EXPECT_EQ(f.view.marker(Kind::tasks)->accessibleName(), QStringLiteral("Tâches, 0 élément à échéance"));

  f.press(Kind::tasks);
  ASSERT_TRUE(f.view.panel());
  EXPECT_TRUE(f.view.panel()->emptyState());
  EXPECT_TRUE(f.view.marker(Kind::tasks)->isSelected());

  f.press(Kind::tickets);
  ASSERT_TRUE(f.view.panel());
  EXPECT_EQ(f.view.panel()->section().kind, Kind::tickets);
  // 0.34 of the fixture's 1000 pixel width, below the cap of 420.
  EXPECT_EQ(f.view.panel()->width(), 340);
  EXPECT_FALSE(f.view.marker(Kind::tasks)->isSelected());
  ASSERT_EQ(f.view.panel()->rows().size(), 1);
  EXPECT_EQ(f.detailLoads.size(), 1) << "the ticket's row came on screen";
}

TEST(KingdomDeadlinesMapView, AnAppointmentOfAnUnknownCalendarMovesOnlyItsQuest) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  Fixture f;
  f.press(Kind::appointments);
  ASSERT_TRUE(f.view.panel());
  ASSERT_EQ(f.view.panel()->rows().size(), 1);
  QMenu menu;
  // The territory entries exist because the fixture supplies a store; rowHooks leaves
  // populateTerritoryMenu unset without one. The item has a quest id but no calendar id.
  f.view.panel()->rows().first()->fillContextMenu(menu);
  const QStringList texts = entries(menu);
  EXPECT_TRUE(texts.contains(QStringLiteral("Seulement cette quête"))) << texts.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(texts.contains(QStringLiteral("Toujours ce calendrier")));
}

TEST(KingdomDeadlinesMapView, ThePanelClosesWhenItsKindEmptiesWithTheTotal) {
  Fixture f;
  f.press(Kind::appointments);
  ASSERT_TRUE(f.view.panel());
  f.view.setModel(model(false));
  EXPECT_FALSE(f.view.viewModel().selectedKind());
  // The pointer is cleared at once, though the widget itself is deleted later by the event loop.
  EXPECT_FALSE(f.view.panel());
}

TEST(KingdomDeadlinesMapView, ThePanelGrowsInOnTheTickOrStandsAtOnce) {
  StoreTestBed bed;
  qint64 nowMs = 0;
  AnimationTick tick([&nowMs] { return nowMs; });
  for (const bool motion : {true, false}) {
    DesktopMotion::overrideForTesting(motion);
    // The empty closures take the view's fallbacks: no live issues, and a detail load that ends
    // without fetching.
    KingdomDeadlinesMapView view(model(true), {}, {}, {&bed.clock, nullptr, RPGMode::comic}, &tick);
    view.resize(1000, 600);
    view.show();
    view.select(Kind::tickets);
    ASSERT_TRUE(view.panel());
    auto* effect = qobject_cast<ScaleEffect*>(view.panel()->graphicsEffect());
    if (!motion) {
      EXPECT_FALSE(effect);
      continue;
    }
    ASSERT_TRUE(effect);
    EXPECT_DOUBLE_EQ(effect->scale(), 0.98);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0);
    // Halfway through the spring's 0.16 s; the 2000 ms added below lie past its settling.
    nowMs += 80;
    tick.advance();
    EXPECT_GT(effect->opacity(), 0);
    nowMs += 2000;
    tick.advance();
    // Settling removes and deletes the effect, so the local effect pointer must not be used from
    // here on.
    EXPECT_FALSE(view.panel()->graphicsEffect());
    EXPECT_EQ(tick.subscriberCount(), 0);
  }
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(KingdomDeadlinesMapView, HoveringAZoneEasesItsBadgeAndLabelIn) {
  StoreTestBed bed;
  qint64 nowMs = 0;
  AnimationTick tick([&nowMs] { return nowMs; });
  DesktopMotion::overrideForTesting(true);
  KingdomDeadlinesMapView view(model(true), {}, {}, {&bed.clock, nullptr, RPGMode::comic}, &tick);
  view.resize(1000, 600);
  KingdomDeadlineZoneMarker* marker = view.marker(Kind::tasks);
  // Sent straight to the marker, so the view need not be shown nor a real pointer moved.
  QEnterEvent enter{QPointF(), QPointF(), QPointF()};
  QApplication::sendEvent(marker, &enter);
  EXPECT_TRUE(marker->isHovering());
  EXPECT_DOUBLE_EQ(marker->badgeOpacity(), 0.62);
  nowMs += 80;
  tick.advance();
  // The badge eases from 0.62 to 0.88 and arrives 160 ms after the enter event; at 80 ms it must
  // be strictly between.
  EXPECT_GT(marker->badgeOpacity(), 0.62);
  EXPECT_LT(marker->badgeOpacity(), 0.88);
  nowMs += 80;
  tick.advance();
  EXPECT_DOUBLE_EQ(marker->badgeOpacity(), 0.88);
  EXPECT_EQ(tick.subscriberCount(), 0);

  // Selected, it stays strong however the pointer moves; without motion the
  // hover ends at once.
  view.select(Kind::tasks);
  DesktopMotion::overrideForTesting(false);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(marker, &leave);
  EXPECT_DOUBLE_EQ(marker->hoverProgress(), 0);
  // Hover progress is back at 0, so the 0.88 now comes from the selection alone.
  EXPECT_DOUBLE_EQ(marker->badgeOpacity(), 0.88);
  DesktopMotion::overrideForTesting(std::nullopt);
}

// Items of one kind due at noon, each a task or a reminder by its kind.
KingdomDeadlinesMapModel dueModel(Kind kind, const QStringList& ids) {
  const QDateTime due(QDate(2025, 3, 4), QTime(12, 0), QTimeZone::utc());
  KingdomDeadlinesSnapshot snapshot{
      {{Kind::tasks, {}}, {Kind::reminders, {}}, {Kind::tickets, {}}, {Kind::appointments, {}}}};
  for (const QString& id : ids) {
    KingdomDeadlineAction action;
    if (kind == Kind::tasks) {
      VaultSideQuest task;
      task.id = id;
      task.title = id;
      action = task;
    } else {
      SideQuest reminder;
      reminder.id = id;
      reminder.title = id;
      action = reminder;
    }
    // Indexes 0 and 1 follow the order of the sections above. A kind other than tasks lands among
    // the reminders, so callers must pass one of those two.
    snapshot.sections[kind == Kind::tasks ? 0 : 1].items.append(
        {id, kind, id, QStringLiteral("Source"), {}, due, std::nullopt, action, std::nullopt, std::nullopt});
  }
  return {snapshot};
}

// Completes within the call, so no completion is still running when the second click arrives.
QCoro::Task<> ended() { co_return; }

TEST(KingdomDeadlinesMapView, ADoubleClickOnACompleteButtonCompletesOneItem) {
  for (const Kind kind : {Kind::tasks, Kind::reminders}) {
    for (const SecondClick& second : kSecondClicks) {
      SCOPED_TRACE(std::string(kind == Kind::tasks ? "a task, " : "a reminder, ") + second.what);
      StoreTestBed bed;
      // Six items or more keep the list as high: the next one takes the
      // place of the one completed.
      QStringList ids = {"d0", "d1", "d2", "d3", "d4", "d5", "d6"};
      QStringList completed;
      std::unique_ptr<KingdomDeadlinesMapView> view;
      // The shell's refresh hands the map its items without it.
      const auto complete = [&](const QString& id) {
        completed.append(id);
        ids.removeAll(id);
        // Runs during the click, so the panel holding the pressed button is replaced while that
        // click is still being handled.
        view->setModel(dueModel(kind, ids));
        return ended();
      };
      KingdomDeadlinesMapCallbacks callbacks;
      callbacks.onCompleteTask = [&](const VaultSideQuest& task) { return complete(task.id); };
      callbacks.onCompleteReminder = [&](const SideQuest& reminder) { return complete(reminder.id); };
      view = std::make_unique<KingdomDeadlinesMapView>(
          dueModel(kind, ids), KingdomDeadlinesLinear{}, callbacks,
          KingdomDeadlineRowContext{&bed.clock, nullptr, RPGMode::comic});
      view->resize(1000, 600);
      view->show();
      view->select(kind);
      QApplication::processEvents();
      const QAbstractButton* first = view->panel()->rows().at(0)->completeButton();
      // Kept in the view's coordinates because the button itself goes away with its panel.
      const QPoint at = first->mapTo(view.get(), first->rect().center());
      WindowPointer pointer(view.get(), bed.clock);
      pointer.bringTo(at);
      pointer.click(at);
      ASSERT_EQ(completed, QStringList({"d0"}));
      QApplication::processEvents();  // the new rows' layout
      const QList<KingdomDeadlineItemRow*> rows = view->panel()->rows();
      // Confirms that another row's button now lies under the pointer; otherwise the second click
      // could hit nothing and the count would prove little.
      ASSERT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const KingdomDeadlineItemRow* row) {
        return row->completeButton() == view->childAt(at);
      }));
      pointer.clickAgain(second, at, [&](int ms) { bed.scheduler.advance(std::chrono::milliseconds(ms)); });
      // The acts flag tells whether this second click is meant to count: 2 completions if so, 1
      // otherwise.
      EXPECT_EQ(completed.size(), second.acts ? 2 : 1);
    }
  }
}

}  // namespace
