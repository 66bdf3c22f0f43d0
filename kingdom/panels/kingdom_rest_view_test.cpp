/*
 * Drives the sheet as a user would, by clicking buttons and sending keys, with a real store and a
 * clock that the test moves. Widgets are found by object name, so those names are part of what the
 * view must keep. After each change the events are run before the card is read again.
 */
#include "kingdom/panels/kingdom_rest_view.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QKeyEvent>
#include <QApplication>

#include "data/testing/store_test_bed.h"
#include "kingdom/panels/kingdom_rest_store.h"

namespace {

// Looks the button up afresh at each call: a rebuild replaces it, and a pointer kept from before
// would refer to a button already detached and due for deletion.
QAbstractButton* sanctuaryButton(const KingdomRestView& view) {
  return view.findChild<QAbstractButton*>(QStringLiteral("rest-sanctuary-button"));
}

TEST(KingdomRestView, DeclaringAndCancellingTodayAlternatesTheSanctuaryCard) {
  StoreTestBed bed;
  KingdomRestStore store(bed.folders, bed.clock);
  int closed = 0;
  KingdomRestView view(store, bed.clock, [&] { ++closed; });
  const QString today = QStringLiteral("2025-03-04");
  const QString declareLabel = QStringLiteral("Déclarer un jour de repos");
  const QString cancelLabel = QStringLiteral("Annuler le jour de repos");

  ASSERT_TRUE(sanctuaryButton(view));
  EXPECT_EQ(sanctuaryButton(view)->accessibleName(), declareLabel);
  sanctuaryButton(view)->click();
  EXPECT_EQ(store.restDeclarations(), (RestSanctuary::Declarations{{today, today}}));
  // Running the events makes the check hold whether the card changes during the click or through
  // the event loop.
  QApplication::processEvents();
  EXPECT_EQ(sanctuaryButton(view)->accessibleName(), cancelLabel);

  sanctuaryButton(view)->click();
  EXPECT_TRUE(store.restDeclarations().isEmpty());
  QApplication::processEvents();
  EXPECT_EQ(sanctuaryButton(view)->accessibleName(), declareLabel);

  // Declared again a day later: the new day, on itself.
  bed.clock.advance(std::chrono::hours(24));
  // The card was last built on the 4th. The click must still declare the 5th, which proves that
  // the day is read at the click and not when the button was made.
  sanctuaryButton(view)->click();
  EXPECT_EQ(store.restDeclarations(), (RestSanctuary::Declarations{{"2025-03-05", "2025-03-05"}}));

  // An older declaration of today counts too.
  store.cancelRest(QStringLiteral("2025-03-05"));
  // The first argument is the rest day, the second the day it was declared on. The 5th was
  // cancelled just before, so this declaration alone must bring up the cancel label.
  store.declareRest(QStringLiteral("2025-03-05"), QStringLiteral("2025-03-01"));
  QApplication::processEvents();
  EXPECT_EQ(sanctuaryButton(view)->accessibleName(), cancelLabel);

  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&view, &escape);
  view.findChild<QAbstractButton*>(QStringLiteral("rest-close"))->click();
  // One call from Escape and one from the close button; the callback only counts, so the view is
  // still there for the second.
  EXPECT_EQ(closed, 2);
}

TEST(KingdomRestView, ShowsTheAdviceOnlyOnAnOverloadedDay) {
  StoreTestBed bed;
  KingdomRestStore store(bed.folders, bed.clock);
  KingdomRestView view(store, bed.clock, [] {});
  EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("rest-advice")));
  EXPECT_FALSE(view.findChild<QWidget*>(QStringLiteral("rest-reduced-quests")));
  // Eleven events are the lowest count that rates as overloaded. The cards must appear through the
  // store's signal, as the view is not told directly.
  store.setAssessment(Capacity::assess({11, 0, 0, 0, 0}));
  QApplication::processEvents();
  EXPECT_TRUE(view.findChild<QWidget*>(QStringLiteral("rest-advice")));
  EXPECT_TRUE(view.findChild<QWidget*>(QStringLiteral("rest-reduced-quests")));
}

}  // namespace
