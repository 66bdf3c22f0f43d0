// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/card/quest_card.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "app/ui/overlay_host.h"
#include "app/ui/themed_text.h"
#include "calendar/card/quest_card_question.h"
#include "data/testing/quest_store_fixture.h"
#include "rules/core/testing/paris_zone.h"

namespace {

// A plain struct apart from the fixture, so one test can also build several beds, as the loop over
// the answers does. Members go in reverse order: the window takes the card down before f, whose
// store and preferences the card was given.
struct CardBed {
  QuestStoreFixture f;
  QWidget window;
  OverlayHost* host = nullptr;
  QuestCard* card = nullptr;

  // Call it once, before any other helper: host and card are null until then. The events are set
  // first, so the week loaded below already holds them.
  void make(const QList<StoreEvent>& events) {
    f.calendars->setEvents(events);
    f.make();
    f.loadWeek();
    window.resize(700, 800);
    host = new OverlayHost(&window);
    // The clock is read through the bed on each call, so a test sees the card follow the fixture's
    // time. It also ties the card to this bed's address.
    card = new QuestCard(
        *f.store, f.preferences, kParis, [this] { return f.clock.now(); }, &window);
    card->setGeometry(0, 0, 300, 700);
    window.show();
  }
  Quest quest(const QString& title) const {
    for (const Quest& q : f.store->quests())
      if (q.rawTitle == title) return q;
    // ASSERT_* needs a function returning void, so a missing title is recorded as a failure and
    // the test goes on with an empty quest.
    ADD_FAILURE() << "no quest " << title.toStdString();
    return {};
  }
  QAbstractButton* button(const char* name) const {
    return card->findChild<QAbstractButton*>(QString::fromLatin1(name));
  }
  // In read mode the same object name belongs to a ThemedText, so the type in the search is what
  // picks out the editor.
  QLineEdit* titleField() const { return card->findChild<QLineEdit*>(QStringLiteral("questCard.title")); }
  QuestCardQuestion* question() const { return window.findChild<QuestCardQuestion*>(); }
  // A failed ASSERT or FAIL leaves this helper only, not the test that called it. The return after
  // the click stops the loop from touching buttons of a question that has just been answered.
  void answer(const QString& label) {
    ASSERT_TRUE(question());
    for (QPushButton* b : question()->findChildren<QPushButton*>())
      if (b->text() == label) {
        b->click();
        return;
      }
    FAIL() << "no answer " << label.toStdString();
  }
  // Lets deferred deletions and the store's writes and reloads run.
  void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    f.idle();
  }
};

struct QuestCardTest : ::testing::Test, CardBed {};

StoreEvent meeting() {
  return storeEvent(QStringLiteral("work/a.ics"), QStringLiteral("Réunion"), "2025-03-18T09:00:00Z",
                    "2025-03-18T10:00:00Z");
}

// The repeating counterpart of meeting(): both the flag and the rule are filled in, and the tests
// rely on it to bring up the question.
StoreEvent swimming() {
  StoreEvent e = storeEvent(QStringLiteral("work/s.ics"), QStringLiteral("Piscine"), "2025-03-19T17:00:00Z",
                            "2025-03-19T18:00:00Z");
  e.recurs = true;
  e.recurrence = EventRecurrence{RecurrenceFrequency::weekly, 1, {4}, std::nullopt, std::nullopt};
  return e;
}

TEST_F(QuestCardTest, ReadModeTurnsIntoItsFormAndBack) {
  make({meeting()});
  const Quest q = quest(QStringLiteral("Réunion"));
  card->showQuest(q);
  // The quest's name, then the event's own title, whatever title the grid
  // shows.
  f.preferences.set(calendarTitleModeKey(), QStringLiteral("real"));
  // The title mode changed while the card was already showing, so the checks below cover a card on
  // screen and not just one opened afterwards.
  auto* title = card->findChild<ThemedText*>(QStringLiteral("questCard.title"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title->text(), q.name);
  EXPECT_EQ(card->findChild<ThemedText*>(QStringLiteral("questCard.subtitle"))->text(),
            QStringLiteral("Réunion"));

  // The spies start after showQuest, so they count what the clicks below cause. takeFirst also
  // removes the signal it reads, which lets the check after the cancel find its own signal in
  // first place.
  QSignalSpy editing(card, &QuestCard::editingChanged);
  QSignalSpy dirty(card, &QuestCard::dirtyChanged);
  button("questCard.edit")->click();
  EXPECT_EQ(editing.takeFirst().at(0).toBool(), true);
  ASSERT_TRUE(titleField());
  EXPECT_EQ(titleField()->text(), QStringLiteral("Réunion"));

  // Dirty is a comparison with the starting values, not a record that something was typed: going
  // back to the same text must send a second signal with false.
  titleField()->setText(QStringLiteral("Réunion!"));
  titleField()->setText(QStringLiteral("Réunion"));
  ASSERT_EQ(dirty.size(), 2);  // dirty, then clean again
  EXPECT_TRUE(dirty.at(0).at(0).toBool());
  EXPECT_FALSE(dirty.at(1).at(0).toBool());
  // A title of blanks alone counts as no title.
  titleField()->setText(QStringLiteral(" \t "));
  EXPECT_FALSE(button("questCard.save")->isEnabled());

  button("questCard.cancel")->click();
  EXPECT_EQ(editing.takeFirst().at(0).toBool(), false);
  EXPECT_FALSE(card->isDirty());
  settle();
  EXPECT_TRUE(f.calendars->writes().isEmpty());
}

TEST_F(QuestCardTest, SavingAOneOffQuestWritesThisOccurrence) {
  make({meeting()});
  card->showQuest(quest(QStringLiteral("Réunion")));
  QSignalSpy saved(card, &QuestCard::saved);
  QSignalSpy dismissed(card, &QuestCard::dismissed);
  button("questCard.edit")->click();
  // The outer spaces are there to be trimmed: both the card and the write are expected to hold
  // "Revue".
  titleField()->setText(QStringLiteral("  Revue  "));
  card->findChild<QLineEdit*>(QStringLiteral("questCard.location"))->setText(QStringLiteral("Salle 4"));
  button("questCard.save")->click();
  EXPECT_FALSE(question());
  settle();
  // Once the store has answered the detail card stays, in read mode, on
  // the event as saved.
  EXPECT_EQ(saved.size(), 1);
  EXPECT_TRUE(dismissed.isEmpty());
  EXPECT_FALSE(card->isEditing());
  EXPECT_EQ(card->quest()->rawTitle, QStringLiteral("Revue"));
  // An assertion and not an expectation, because first() on an empty list is not allowed.
  ASSERT_EQ(f.calendars->writes().size(), 1);
  const auto write = f.calendars->writes().first();
  EXPECT_EQ(write.span, EventSpan::thisEvent);
  EXPECT_EQ(write.event.title, QStringLiteral("Revue"));
  EXPECT_EQ(write.event.location, QStringLiteral("Salle 4"));
  EXPECT_EQ(write.event.start, at("2025-03-18T09:00:00Z"));
}

TEST_F(QuestCardTest, ARepeatingQuestAsksWhichOccurrencesAnEditReaches) {
  const struct {
    const char* answer;
    std::optional<EventSpan> span;
  } cases[] = {{"Cet événement uniquement", EventSpan::thisEvent},
               {"Cet événement et les suivants", EventSpan::futureEvents},
               {"Annuler", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    // A new bed for each answer starts with an empty list of writes. The fixture's own bed is
    // never made in this test, so everything must go through t.
    CardBed t;
    t.make({swimming()});
    t.card->showQuest(t.quest(QStringLiteral("Piscine")));
    t.button("questCard.edit")->click();
    t.titleField()->setText(QStringLiteral("Natation"));
    t.button("questCard.save")->click();
    ASSERT_TRUE(t.question());
    // Gives a write sent too early the time to reach the fake store, so that the empty list below
    // means something.
    t.settle();
    EXPECT_TRUE(t.f.calendars->writes().isEmpty());  // nothing before the answer
    // The labels hold accents in UTF-8, which fromLatin1 would turn into other characters that
    // match no button.
    t.answer(QString::fromUtf8(c.answer));
    t.settle();
    EXPECT_FALSE(t.host->isShowing(t.question()));
    if (!c.span) {
      EXPECT_TRUE(t.f.calendars->writes().isEmpty());
      continue;
    }
    ASSERT_EQ(t.f.calendars->writes().size(), 1);
    EXPECT_EQ(t.f.calendars->writes().first().span, *c.span);
    EXPECT_EQ(t.f.calendars->writes().first().event.title, QStringLiteral("Natation"));
  }
}

TEST_F(QuestCardTest, ANewQuestIsCreatedAndTheCardCloses) {
  make({meeting()});
  const QDateTime slot(QDate(2025, 3, 19), QTime(14, 0), kParis);
  card->showEditor(EditorMode::create(slot));
  QStringList order;
  QObject::connect(card, &QuestCard::saved, [&] { order << QStringLiteral("saved"); });
  QObject::connect(card, &QuestCard::dismissed, [&] { order << QStringLiteral("dismissed"); });
  EXPECT_FALSE(button("questCard.save")->isEnabled());  // no title yet
  titleField()->setText(QStringLiteral("Atelier"));
  EXPECT_TRUE(card->isDirty());
  button("questCard.save")->click();
  // Both signals come within the click, before settle() lets the store work, and saved must come
  // before dismissed.
  EXPECT_EQ(order, (QStringList{"saved", "dismissed"}));
  settle();
  ASSERT_EQ(f.calendars->allEvents().size(), 2);
  const StoreEvent created = f.calendars->allEvents().last();
  EXPECT_EQ(created.title, QStringLiteral("Atelier"));
  EXPECT_EQ(created.start, slot.toUTC());
  // The form starts with one hour: 14:00 in Paris is 13:00 UTC on this winter-time date, so the
  // event ends at 14:00 UTC.
  EXPECT_EQ(created.end, slot.addSecs(3600).toUTC());

  order.clear();
  card->showEditor(EditorMode::create(slot));
  titleField()->setText(QStringLiteral("Jamais"));
  button("questCard.cancel")->click();
  EXPECT_EQ(order, QStringList{"dismissed"});
  settle();
  // Still the meeting and the workshop: the cancelled title never reached the store, even after
  // its pending work ran.
  EXPECT_EQ(f.calendars->allEvents().size(), 2);
}

TEST_F(QuestCardTest, DeletingAskForARepeatingQuestOnly) {
  make({meeting(), swimming()});
  QSignalSpy deleted(card, &QuestCard::deleted);
  card->showQuest(quest(QStringLiteral("Réunion")));
  button("questCard.delete")->click();
  EXPECT_FALSE(question());
  ASSERT_EQ(deleted.size(), 1);
  EXPECT_EQ(deleted.first().at(0).value<Quest>().id, QStringLiteral("quest_work/a.ics"));
  settle();
  // value(0) gives a default write when the list is empty, so a missing write shows as a failed
  // comparison and not as a crash.
  EXPECT_EQ(f.calendars->writes().value(0).kind, FakeEventStore::Write::Kind::remove);

  card->showQuest(quest(QStringLiteral("Piscine")));
  button("questCard.delete")->click();
  ASSERT_TRUE(question());
  // Still the count from the first quest: a repeating one is not reported as deleted until the
  // question is answered.
  EXPECT_EQ(deleted.size(), 1);
  answer(QStringLiteral("Cet événement et les suivants"));
  EXPECT_EQ(deleted.size(), 2);
  settle();
  ASSERT_EQ(f.calendars->writes().size(), 2);
  EXPECT_EQ(f.calendars->writes().at(1).span, EventSpan::futureEvents);
  // The occurrence shown is the first of its series, so removing it and those after it leaves
  // nothing, and the meeting went earlier.
  EXPECT_TRUE(f.calendars->allEvents().isEmpty());
}

}  // namespace
