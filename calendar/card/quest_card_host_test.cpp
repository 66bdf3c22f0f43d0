// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/card/quest_card_host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

#include "app/ui/overlay_host.h"
#include "calendar/card/inspector_panel.h"
#include "calendar/card/quest_card.h"
#include "calendar/screen/week_calendar_state.h"
#include "calendar/testing/question_answers.h"
#include "data/testing/quest_store_fixture.h"

namespace {

// Holds a window 1000 wide with the panel on its right and two quests loaded in the store. The
// tests drive the state or click in the cards, then check that the other side has followed. The
// widgets, the state and the host are children of `window`, so the raw pointers stay valid as long
// as it does.
struct QuestCardHostTest : ::testing::Test {
  QuestStoreFixture f;
  QWidget window;
  OverlayHost* overlays;
  WeekCalendarState* state;
  InspectorPanel* panel;
  QWidget* toolbar;

  QuestCardHostTest() {
    // The events have to be there before the store is made and the week loaded; the tests then
    // count on `quest(0)` being Réunion and `quest(1)` Déjeuner.
    f.calendars->setEvents({storeEvent(QStringLiteral("work/a.ics"), QStringLiteral("Réunion"),
                                       "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z"),
                            storeEvent(QStringLiteral("work/b.ics"), QStringLiteral("Déjeuner"),
                                       "2025-03-18T12:00:00Z", "2025-03-18T13:00:00Z")});
    f.make();
    f.loadWeek();
    window.resize(1000, 700);
    toolbar = new QWidget(&window);
    // The bottom edge lies at 0 + 52 and the panel starts at 0, so the header band is expected to
    // be 52 high.
    toolbar->setGeometry(0, 0, 700, 52);
    overlays = new OverlayHost(&window);
    state = new WeekCalendarState(f.clock.now(), f.clock.timeZone(), &window);
    panel = new InspectorPanel(
        *f.store, f.preferences, f.clock.timeZone(), [this] { return f.clock.now(); }, &window);
    panel->setGeometry(700, 0, 300, 700);
    // No pointer is kept: the window owns the host, and a test that needs it looks it up with
    // `findChild`.
    new QuestCardHost(*state, *f.store, f.preferences, panel, toolbar, &window);
    window.show();
  }
  Quest quest(int i) const { return f.store->quests().at(i); }
  void answer(const QString& label) { answerShownQuestion(window, *overlays, label); }
};

TEST_F(QuestCardHostTest, TheInspectorFollowsTheSelectionAndTheEditor) {
  EXPECT_EQ(panel->content(), InspectorPanel::Content::empty);
  EXPECT_EQ(state->insHeaderH(), 52);  // the toolbar's bottom below the panel's top

  state->performSelect(quest(0), std::nullopt);
  EXPECT_EQ(panel->content(), InspectorPanel::Content::quest);
  EXPECT_EQ(panel->card()->quest()->id, quest(0).id);

  // The selected quest's own form: unsaved changes reach the state.
  panel->card()->findChild<QAbstractButton*>(QStringLiteral("questCard.edit"))->click();
  EXPECT_TRUE(state->editingSelected());
  panel->card()->findChild<QLineEdit*>(QStringLiteral("questCard.title"))->setText(QStringLiteral("Autre"));
  EXPECT_TRUE(state->cardDirty());
  // A click on another quest now waits for the discard question.
  state->select(quest(1), QPointF(10, 10));
  // The dirty form holds the click back: the selection moves only once the question is answered,
  // and answering with "Continuer l'édition" drops the held click. That is why the same click is
  // made again below.
  EXPECT_TRUE(state->pendingSelect());
  answer(QStringLiteral("Continuer l'édition"));
  EXPECT_FALSE(state->pendingSelect());
  EXPECT_TRUE(panel->card()->isDirty());  // the edits are still there
  state->select(quest(1), QPointF(10, 10));
  answer(QStringLiteral("Abandonner"));
  EXPECT_EQ(panel->card()->quest()->id, quest(1).id);
  EXPECT_FALSE(panel->card()->isEditing());
  EXPECT_FALSE(state->cardDirty());

  state->slotTapped(QDateTime(QDate(2025, 3, 19), QTime(14, 0), f.clock.timeZone()), QPointF(5, 5));
  state->slotTapped(QDateTime(QDate(2025, 3, 19), QTime(14, 0), f.clock.timeZone()), QPointF(5, 5));
  EXPECT_EQ(panel->content(), InspectorPanel::Content::editor);
  EXPECT_EQ(overlays->overlayCount(), 0);  // nothing floats beside the inspector
  panel->card()->findChild<QAbstractButton*>(QStringLiteral("questCard.cancel"))->click();
  EXPECT_FALSE(state->editor());
  EXPECT_EQ(panel->content(), InspectorPanel::Content::empty);

  // Deleting the selected quest clears the selection.
  state->performSelect(quest(0), std::nullopt);
  // The selection has to be gone as soon as the click returns, since both checks come before the
  // store is given its idle turn.
  panel->card()->findChild<QAbstractButton*>(QStringLiteral("questCard.delete"))->click();
  EXPECT_FALSE(state->selectedID());
  EXPECT_EQ(panel->content(), InspectorPanel::Content::empty);
  f.idle();
}

TEST_F(QuestCardHostTest, WithTheInspectorHiddenTheCardFloatsAtTheClick) {
  state->setShowInspector(false);
  EXPECT_FALSE(panel->isVisible());
  state->performSelect(quest(0), QPointF(200, 150));
  ASSERT_EQ(overlays->overlayCount(), 1);
  QuestCardHost* host = window.findChild<QuestCardHost*>();
  ASSERT_TRUE(host->floatingCard());
  EXPECT_EQ(host->floatingCard()->quest()->id, quest(0).id);

  // Another quest replaces the card; a click outside closes everything.
  state->performSelect(quest(1), QPointF(300, 150));
  // No event loop runs here, so a card given to `deleteLater` stays until its deferred delete is
  // sent by hand. The count must then be 1: the new card alone, not both.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(overlays->overlayCount(), 1);
  EXPECT_EQ(host->floatingCard()->quest()->id, quest(1).id);
  // Stands for the click outside. Closing the overlay has to reach the state, which forgets the
  // detail and the anchor but keeps the selected quest.
  overlays->closeAll();
  EXPECT_FALSE(state->detailQuest());
  EXPECT_FALSE(state->editorAnchor());
  EXPECT_EQ(state->selectedID(), quest(1).id);  // the selection stays

  // Showing the inspector takes the open card into it.
  state->openCreate(EditorMode::create(), QPointF(50, 50));
  ASSERT_EQ(overlays->overlayCount(), 1);
  // The state's switch alone moves the open editor: the floating card goes and the panel shows the
  // form, without a second `openCreate`.
  state->setShowInspector(true);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(overlays->overlayCount(), 0);
  EXPECT_EQ(panel->content(), InspectorPanel::Content::editor);
}

}  // namespace
