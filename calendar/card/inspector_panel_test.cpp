#include "calendar/card/inspector_panel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>

#include "app/ui/themed_text.h"
#include "calendar/card/quest_card.h"
#include "data/testing/quest_store_fixture.h"

namespace {

TEST(InspectorPanel, ShowsTheEditorElseTheQuestElseItsDefaultColumn) {
  QuestStoreFixture f;
  f.calendars->setEvents({storeEvent(QStringLiteral("work/a.ics"), QStringLiteral("Réunion"),
                                     "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z")});
  QuestStore& store = f.make();
  f.loadWeek();
  const Quest quest = store.quests().first();
  InspectorPanel panel(store, f.preferences, QTimeZone("Europe/Paris"), [&] { return f.clock.now(); });
  panel.resize(InspectorPanel::panelWidth, 700);
  panel.show();
  EXPECT_EQ(panel.width(), InspectorPanel::panelWidth);
  EXPECT_EQ(panel.content(), InspectorPanel::Content::empty);

  panel.showQuest(quest);
  EXPECT_EQ(panel.content(), InspectorPanel::Content::quest);
  EXPECT_EQ(panel.card()->quest()->id, quest.id);
  EXPECT_FALSE(panel.card()->isEditing());

  // An editor wins over the selection, and its changes reach the screen.
  QSignalSpy dirty(&panel, &InspectorPanel::dirtyChanged);
  QSignalSpy dismissed(&panel, &InspectorPanel::dismissed);
  panel.showEditor(EditorMode::create());
  EXPECT_EQ(panel.content(), InspectorPanel::Content::editor);
  EXPECT_TRUE(panel.card()->isEditing());
  panel.card()->findChild<QLineEdit*>(QStringLiteral("questCard.title"))->setText(QStringLiteral("Atelier"));
  EXPECT_EQ(dirty.size(), 1);
  panel.card()->findChild<QAbstractButton*>(QStringLiteral("questCard.cancel"))->click();
  EXPECT_EQ(dismissed.size(), 1);
  EXPECT_EQ(dirty.size(), 2);

  panel.clear();
  EXPECT_EQ(panel.content(), InspectorPanel::Content::empty);
  EXPECT_TRUE(panel.card()->isEmpty());
}

TEST(InspectorPanel, AVeryLongTitleLeavesTheButtonsInView) {
  QuestStoreFixture f;
  f.calendars->setEvents(
      {storeEvent(QStringLiteral("work/a.ics"), QStringLiteral("Réunion interminable ").repeated(250),
                  "2025-03-18T09:00:00Z", "2025-03-18T10:00:00Z")});
  QuestStore& store = f.make();
  f.loadWeek();
  InspectorPanel panel(store, f.preferences, QTimeZone("Europe/Paris"), [&] { return f.clock.now(); });
  panel.resize(InspectorPanel::panelWidth, 700);
  panel.show();
  panel.showQuest(store.quests().first());
  QCoreApplication::processEvents();
  // The event's own title runs on one line under the quest's name, cut.
  auto* title = panel.card()->findChild<ThemedText*>(QStringLiteral("questCard.subtitle"));
  ASSERT_TRUE(title);
  EXPECT_GT(title->text().size(), 5000);
  EXPECT_LE(title->height(), QFontMetrics(title->textFont()).height() + 2);
  for (const char* name : {"questCard.edit", "questCard.delete"}) {
    auto* w = panel.card()->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_TRUE(w) << name;
    EXPECT_TRUE(w->isVisible()) << name;
    EXPECT_LT(w->mapTo(&panel, QPoint(0, w->height())).y(), panel.height()) << name;
  }
}

}  // namespace
