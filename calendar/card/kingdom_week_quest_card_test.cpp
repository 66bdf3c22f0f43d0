// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/card/kingdom_week_quest_card.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>

#include "app/ui/overlay_host.h"
#include "calendar/card/quest_card.h"
#include "calendar/card/quest_card_question.h"
#include "data/testing/quest_store_fixture.h"

namespace {

// A weekly swim: its card's save and deletion reach the shown occurrence
// without asking which ones.
struct WeekCardBed {
  QuestStoreFixture f;
  QWidget window;
  QuestCard* card = nullptr;
  QList<bool> editing;
  QList<bool> dirty;
  QStringList deleted;

  WeekCardBed() {
    StoreEvent swim = storeEvent(QStringLiteral("work/s.ics"), QStringLiteral("Piscine"), "2025-03-19T17:00:00Z",
                                 "2025-03-19T18:00:00Z");
    swim.recurs = true;
    swim.recurrence = EventRecurrence{RecurrenceFrequency::weekly, 1, {4}, std::nullopt, std::nullopt};
    f.calendars->setEvents({swim});
    f.make();
    f.loadWeek();
    window.resize(700, 800);
    new OverlayHost(&window);
    KingdomWeekQuestDetail::Wiring wiring;
    wiring.onDelete = [this](const Quest& quest) { deleted.append(quest.id); };
    wiring.onEditingChanged = [this](bool on) { editing.append(on); };
    wiring.onDirtyChanged = [this](bool on) { dirty.append(on); };
    card = KingdomWeekQuestCard::make(*f.store, f.preferences, f.store->quests().value(0), wiring, &window);
    card->setGeometry(0, 0, 330, 700);
    window.show();
  }
  QAbstractButton* button(const char* name) const {
    return card->findChild<QAbstractButton*>(QString::fromLatin1(name));
  }
  void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.idle();
  }
};

TEST(KingdomWeekQuestCard, SavesTheShownOccurrenceOfARepeatingQuestAndReadsAgain) {
  WeekCardBed bed;
  ASSERT_FALSE(bed.card->isEmpty());
  EXPECT_FALSE(bed.card->onRefreshRSVP());  // no invitation sent by the app: no refresh
  bed.button("questCard.edit")->click();
  bed.card->findChild<QLineEdit*>(QStringLiteral("questCard.title"))->setText(QStringLiteral("Natation"));
  bed.button("questCard.save")->click();
  EXPECT_EQ(bed.window.findChild<QuestCardQuestion*>(), nullptr);
  bed.settle();
  ASSERT_EQ(bed.f.calendars->writes().size(), 1);
  EXPECT_EQ(bed.f.calendars->writes().first().span, EventSpan::thisEvent);
  EXPECT_EQ(bed.f.calendars->writes().first().event.title, QStringLiteral("Natation"));
  EXPECT_FALSE(bed.card->isEditing());
  EXPECT_EQ(bed.card->quest()->rawTitle, QStringLiteral("Natation"));
  ASSERT_FALSE(bed.editing.isEmpty());
  EXPECT_EQ(bed.editing.first(), true);
  EXPECT_EQ(bed.editing.last(), false);
  ASSERT_FALSE(bed.dirty.isEmpty());
  EXPECT_EQ(bed.dirty.last(), false);
}

TEST(KingdomWeekQuestCard, HandsItsDeletionToTheThreadWithoutAsking) {
  WeekCardBed bed;
  bed.button("questCard.delete")->click();
  EXPECT_EQ(bed.window.findChild<QuestCardQuestion*>(), nullptr);
  EXPECT_EQ(bed.deleted, QStringList{bed.f.store->quests().value(0).id});
  bed.settle();
  EXPECT_TRUE(bed.f.calendars->writes().isEmpty());  // the thread deletes, once the card is closed
}

}  // namespace
