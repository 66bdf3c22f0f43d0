/*
 * Shows a real panel over a store filled by a fixture and checks its contents, signals and
 * geometry. The first test walks through the three contents; the other two check that the card's
 * buttons stay reachable with an extreme title and in small windows. Widgets are found by object
 * name, so renaming one in the card breaks these tests. Geometry is read after the pending events
 * have run, since layouts settle there.
 */
#include "calendar/card/inspector_panel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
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
  // The clock callback captures the fixture by reference, so the fixture is declared first and
  // destroyed last.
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
  // One signal came from typing the title, the second from cancelling.
  EXPECT_EQ(dirty.size(), 2);

  // The cancel button emitted dismissed; returning to the default column is a separate call.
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
  // The title has 21 characters repeated 250 times, 5250 in all, so this shows that the label
  // keeps the full text and cuts it only when drawing.
  EXPECT_GT(title->text().size(), 5000);
  // One line's height plus 2 of tolerance; a wrapped title would exceed it.
  EXPECT_LE(title->height(), QFontMetrics(title->textFont()).height() + 2);
  for (const char* name : {"questCard.edit", "questCard.delete"}) {
    auto* w = panel.card()->findChild<QWidget*>(QString::fromLatin1(name));
    ASSERT_TRUE(w) << name;
    EXPECT_TRUE(w->isVisible()) << name;
    // isVisible() stays true for a widget scrolled out of sight, so the button's bottom edge is
    // also compared in the panel's coordinates.
    EXPECT_LT(w->mapTo(&panel, QPoint(0, w->height())).y(), panel.height()) << name;
  }
}

TEST(InspectorPanel, TheFormFitsThePanelWithItsButtonsAlwaysInView) {
  StoreEvent weekly = storeEvent(QStringLiteral("work/w.ics"), QStringLiteral("Piscine du jeudi soir"),
                                 "2025-03-20T17:00:00Z", "2025-03-20T18:00:00Z");
  weekly.recurs = true;
  weekly.recurrence = EventRecurrence{RecurrenceFrequency::weekly, 1, {5}, std::nullopt, std::nullopt};
  // In Paris, an hour ahead of UTC on these dates, this runs from midnight on the 18th to midnight
  // on the 20th: two whole days.
  StoreEvent holiday = storeEvent(QStringLiteral("work/h.ics"), QStringLiteral("Congés"),
                                  "2025-03-17T23:00:00Z", "2025-03-19T23:00:00Z");
  holiday.allDay = true;
  QuestStoreFixture f;
  f.calendars->setEvents({weekly, holiday});
  QuestStore& store = f.make();
  f.loadWeek();
  struct Case {
    const char* name;
    std::optional<Quest> quest;  // none: a new quest
  };
  // Looks through timed and all-day quests alike. A missing title fails the test here, because the
  // empty result would otherwise pass for the "new" case.
  const auto titled = [&store](const QString& title) -> std::optional<Quest> {
    for (const QList<Quest>& list : {store.quests(), store.allDayQuests()})
      for (const Quest& q : list)
        if (q.rawTitle == title) return q;
    ADD_FAILURE() << title.toStdString();
    return std::nullopt;
  };
  const Case cases[] = {{"recurring", titled(QStringLiteral("Piscine du jeudi soir"))},
                        {"all day", titled(QStringLiteral("Congés"))},
                        {"new", std::nullopt}};
  // The inspector as tall as the smallest window, and shorter than a form
  // grown with invitees and notes would need.
  InspectorPanel panel(store, f.preferences, QTimeZone("Europe/Paris"), [&] { return f.clock.now(); });
  panel.show();
  // Two heights by three cases give six rounds on the same panel, so each round after the first
  // also replaces earlier contents.
  for (const int height : {720, 420}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      SCOPED_TRACE(height);
      panel.resize(InspectorPanel::panelWidth, height);
      if (c.quest) {
        panel.showQuest(*c.quest);
        // Editing starts inside the card, so the panel still counts as showing a quest and keeps
        // its band above the form; the "new" case has no band.
        panel.card()->beginEditing();
      } else {
        panel.showEditor(EditorMode::create());
      }
      ASSERT_TRUE(panel.card()->isEditing());
      // processEvents() does not carry out deferred deletions here. Without this line, findChild
      // could return a button of the former contents.
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the former contents
      QCoreApplication::processEvents();
      // Contents with too large a minimum height would have made the window grow past the
      // requested size.
      ASSERT_EQ(panel.height(), height);
      for (const char* name : {"questCard.save", "questCard.cancel"}) {
        auto* button = panel.card()->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(button) << name;
        EXPECT_TRUE(button->isVisible()) << name;
        const QRect shown(button->mapTo(&panel, QPoint(0, 0)), button->size());
        EXPECT_TRUE(panel.rect().contains(shown)) << name;
        // The rectangle test above looks at position alone; the visible region also shrinks when a
        // scroll area clips the button.
        EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect()) << name;  // nothing scrolled off
      }
      // The fields scroll within the panel's width rather than run past it.
      auto* form = panel.card()->findChild<QuestEditForm*>();
      ASSERT_TRUE(form);
      EXPECT_LE(form->mapTo(&panel, QPoint(form->width(), 0)).x(), panel.width());
      // Fitting the width must not come from squeezing the form below its own minimum.
      EXPECT_GE(form->width(), form->minimumSizeHint().width());
    }
  }
}

}  // namespace
