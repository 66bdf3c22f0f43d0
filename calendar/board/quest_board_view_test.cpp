// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "calendar/board/quest_board_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLayout>
#include <QScrollArea>

#include "app/ui/animation_tick.h"
#include "calendar/board/quest_row.h"
#include "data/fake_google_calendar_rsvp_client.h"
#include "data/invite_rsvp_service.h"
#include "data/testing/quest_store_fixture.h"
#include "rules/calendar/display_preferences.h"

namespace {

// The fixture's clock reads Monday 2025-03-17 10:00 in Paris.
struct QuestBoardViewTest : ::testing::Test {
  // The store and its calendars come from this fixture; the fields below record what the board's
  // actions were called with.
  QuestStoreFixture f;
  int shownWeek = 0;
  QList<QUrl> opened;
  QStringList accepted;
  // Read through a lambda at each showing, so a test can change the answer after the board is
  // built.
  bool folderChosen = true;

  QuestBoardViewTest() {
    StoreCalendar red = calendarNamed(QStringLiteral("work"), QStringLiteral("Travail"));
    red.colorHex = QStringLiteral("#FF0000");
    f.calendars->setCalendars({red});
  }

  // The store is dereferenced here, so f.make() has to come first. The actions capture the test
  // object, which outlives a board held in a local variable.
  std::unique_ptr<QuestBoardView> board() {
    QuestBoardView::Actions actions;
    actions.showWeek = [this] { ++shownWeek; };
    actions.calendarAccessDecided = [this] { return folderChosen; };
    actions.openURL = [this](const QUrl& url) { opened << url; };
    actions.accept = [this](const Quest& quest) { accepted << quest.id; };
    // Places and links keep their null defaults, so the cards opened in these tests work without
    // them.
    return std::make_unique<QuestBoardView>(*f.store, QuestBoardView::Services{f.preferences}, actions);
  }

  // `count` quests of 20 minutes from 10:30 on.
  void eventsFromHalfPastTen(int count) {
    QList<StoreEvent> events;
    for (int i = 0; i < count; ++i) {
      // The events follow one another without a gap: number 2 runs from 11:10 to 11:30. Even the
      // tenth, from 13:30 to 13:50, is on the clock's day and after its 10:00, so every event made
      // here counts as upcoming.
      const QDateTime start = at("2025-03-17T10:30:00+01:00").addSecs(i * 1200);
      StoreEvent e = storeEvent(QStringLiteral("e%1").arg(i), QStringLiteral("Réunion %1").arg(i),
                                "2025-03-17T00:00:00Z", "2025-03-17T00:00:00Z");
      // Replaces the midnight placeholders given above. The occurrence date moves with the start,
      // so that both name the same occurrence.
      e.start = start;
      e.occurrenceDate = start;
      e.end = start.addSecs(1200);
      events << e;
    }
    // Fills the calendars only. A board learns of the events once the store loads, through
    // f.loadWeek() or through the board's own request when shown.
    f.calendars->setEvents(events);
  }
};

TEST_F(QuestBoardViewTest, HeaderAndListFollowTheNumberOfQuestsLeftToday) {
  // Nine and ten lie on either side of the default limit, which board() leaves unchanged.
  const struct {
    int events;
    QString count;
    QuestBoard::ListForm form;
  } cases[] = {
      {1, "1 quête", QuestBoard::ListForm::natural},
      {9, "9 quêtes", QuestBoard::ListForm::natural},
      {10, "10 quêtes", QuestBoard::ListForm::scrolling},
  };
  for (const auto& c : cases) {
    eventsFromHalfPastTen(c.events);
    f.make();
    f.loadWeek();
    // Local to the pass, so this board is gone before f.make() runs again for the next case; it
    // holds a reference to the store.
    auto view = board();
    EXPECT_EQ(view->header()->countText(), c.count);
    EXPECT_FALSE(view->header()->showsMockMark());
    EXPECT_EQ(view->listForm(), c.form);
    const QList<QuestRow*> rows = view->rows();
    ASSERT_EQ(rows.size(), c.events);
    EXPECT_TRUE(rows.first()->highlighted());
    for (qsizetype i = 1; i < rows.size(); ++i) EXPECT_FALSE(rows[i]->highlighted());
    if (c.form == QuestBoard::ListForm::scrolling) {
      auto* scroll = view->findChild<QScrollArea*>(QStringLiteral("quest-board-scroll"));
      ASSERT_NE(scroll, nullptr);
      // The board is not shown in this test. A fixed height applies at once, so it can be read
      // without a layout pass.
      EXPECT_EQ(scroll->height(), 486);
      // Scrolling hides the tenth row but does not drop it: all ten are built.
      EXPECT_EQ(scroll->widget()->findChildren<QuestRow*>().size(), 10);
    } else {
      EXPECT_EQ(view->findChild<QScrollArea*>(), nullptr);
    }
  }
}

TEST_F(QuestBoardViewTest, NothingLeftTodayAndDemonstrationQuests) {
  // An event that ended at 09:00: the user's calendars, nothing left.
  f.calendars->setEvents(
      {storeEvent("past", "Petit-déjeuner", "2025-03-17T08:00:00+01:00", "2025-03-17T09:00:00+01:00")});
  f.make();
  f.loadWeek();
  auto view = board();
  // A day that is over is not a demonstration: the source is still the user's agenda, so the count
  // is zero and the mark stays hidden.
  EXPECT_EQ(view->header()->countText(), QStringLiteral("0 quête"));
  EXPECT_EQ(view->listForm(), QuestBoard::ListForm::empty);
  EXPECT_NE(view->findChild<QWidget*>(QStringLiteral("no-quest")), nullptr);
  EXPECT_FALSE(view->header()->showsMockMark());

  // An empty week: the demonstration day, marked.
  f.calendars->setEvents({});
  // The board is neither shown nor rebuilt by the test after this, so only the store's signals can
  // bring the mark up.
  f.loadWeek();
  EXPECT_NE(f.store->source(), QuestSource::agenda);
  EXPECT_TRUE(view->header()->showsMockMark());
}

TEST_F(QuestBoardViewTest, ShowingLoadsTheDaysAroundTodayOnlyOnceAFolderWasChosen) {
  eventsFromHalfPastTen(1);
  f.make();
  // This test does not call f.loadWeek(), so an interval in the store can only come from the
  // board's request.
  folderChosen = false;
  auto view = board();
  view->show();
  f.idle();
  EXPECT_FALSE(f.store->currentInterval().has_value());
  EXPECT_EQ(f.calendars->accessRequests(), 0);
  // Hiding and showing again sends a second show event. The board asks its callback afresh, so the
  // folder chosen meanwhile takes effect without a new board.
  view->hide();
  folderChosen = true;
  view->show();
  f.idle();
  EXPECT_TRUE(f.store->currentInterval().has_value());
  EXPECT_EQ(view->rows().size(), 1);
}

TEST_F(QuestBoardViewTest, JoinOpensTheMeetingWithoutTheCardAndTheFooterShowsTheWeek) {
  StoreEvent meeting =
      storeEvent("meet", "Point d'équipe", "2025-03-17T10:30:00+01:00", "2025-03-17T11:00:00+01:00");
  // The link in this field is what gives the first row its join button; the second event has none
  // and must get no button.
  meeting.url = QStringLiteral("https://meet.google.com/abc-defg-hij");
  StoreEvent plain = storeEvent("plain", "Lecture", "2025-03-17T14:00:00+01:00", "2025-03-17T15:00:00+01:00");
  f.calendars->setEvents({meeting, plain});
  f.make();
  f.loadWeek();
  auto view = board();
  view->show();
  f.idle();
  const QList<QuestRow*> rows = view->rows();
  ASSERT_EQ(rows.size(), 2);
  ASSERT_NE(rows[0]->joinButton(), nullptr);
  EXPECT_EQ(rows[0]->joinButton()->text(), QStringLiteral("Rejoindre Google Meet"));
  EXPECT_EQ(rows[1]->joinButton(), nullptr);
  // The meeting's row is 2 taller at the bottom than its line and button.
  EXPECT_EQ(rows[0]->layout()->contentsMargins().bottom(), 2);
  // The button lies under the clickable line, not on it, so its click reaches the URL callback and
  // opens no card.
  rows[0]->joinButton()->click();
  EXPECT_EQ(opened, QList<QUrl>{QUrl("https://meet.google.com/abc-defg-hij")});
  EXPECT_EQ(view->openCard(), nullptr);

  view->findChild<QAbstractButton*>(QStringLiteral("show-week"))->click();
  EXPECT_EQ(shownWeek, 1);
}

// The board's rows lead with the name the calendars give the quest, and
// follow the setting at once: the quest name over the event's title, the
// title over the quest name, or the title alone.
TEST_F(QuestBoardViewTest, RowsNameTheQuestAsTheCalendarsDo) {
  f.calendars->setEvents(
      {storeEvent("plain", "Lecture du rapport", "2025-03-17T14:00:00+01:00", "2025-03-17T15:00:00+01:00")});
  f.make();
  f.loadWeek();
  auto view = board();
  view->show();
  f.idle();
  ASSERT_EQ(view->rows().size(), 1);
  // Read from the row instead of being spelled out, so the test does not depend on which name the
  // quest was given.
  const QString name = view->rows().first()->quest().name;
  const QString title = QStringLiteral("Lecture du rapport");
  // The second name is empty when the title stands alone, which makes the row draw a single line.
  const struct {
    const char* mode;
    QPair<QString, QString> names;
  } cases[] = {
      {"real", {title, QString()}},
      {"both", {title, name}},
      {"epic", {name, title}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    // The change rebuilds the list inside this call. The rows are therefore fetched again below; a
    // pointer from the previous pass would dangle.
    f.preferences.set(calendarTitleModeKey(), QString::fromLatin1(c.mode));
    ASSERT_EQ(view->rows().size(), 1);
    EXPECT_EQ(view->rows().first()->names(), c.names);
  }
}

TEST_F(QuestBoardViewTest, ARowOpensItsCardWhichStaysWhileItsQuestIsListed) {
  eventsFromHalfPastTen(2);
  f.make();
  f.loadWeek();
  auto view = board();
  view->show();
  f.idle();
  // The second row is chosen because the last reload leaves one event: e0 remains and e1, this
  // row's quest, goes. The pointer itself is good only until the next reload.
  QuestRow* second = view->rows()[1];
  const QString id = second->quest().id;
  // The click must go to the line, the part of the row that listens for it; a click here is a
  // press and a release at its centre.
  QTest::mouseClick(second->line(), Qt::LeftButton);
  ASSERT_NE(view->openCard(), nullptr);
  // A reload that keeps the quest keeps the card.
  f.loadWeek();
  EXPECT_NE(view->openCard(), nullptr);
  // Once the quest is gone, so is its card.
  eventsFromHalfPastTen(1);
  f.loadWeek();
  EXPECT_EQ(view->openCard(), nullptr);
}

TEST_F(QuestBoardViewTest, TheCardsEditShowsTheWeekAndItsDeleteRemovesThisOccurrenceOnly) {
  // A daily meeting: today's occurrence and tomorrow's.
  QList<StoreEvent> series;
  // Both occurrences carry the same identifier and differ by their dates, so a deletion has to
  // tell them apart by more than the identifier.
  for (const char* day : {"2025-03-17", "2025-03-18"}) {
    const QByteArray start = QByteArray(day) + "T10:30:00+01:00", end = QByteArray(day) + "T11:00:00+01:00";
    StoreEvent e = storeEvent("daily", "Point du jour", start.constData(), end.constData());
    EventRecurrence rule;
    rule.frequency = RecurrenceFrequency::daily;
    e.recurrence = rule;
    series << e;
  }
  f.calendars->setEvents(series);
  f.make();
  f.loadWeek();
  auto view = board();
  view->show();
  f.idle();
  // The store holds two occurrences, but tomorrow's does not belong on today's board.
  ASSERT_EQ(view->rows().size(), 1);
  QTest::mouseClick(view->rows().first()->line(), Qt::LeftButton);
  ASSERT_NE(view->openCard(), nullptr);
  view->openCard()->findChild<QAbstractButton*>(QStringLiteral("questCard.edit"))->click();
  EXPECT_EQ(shownWeek, 1);
  // The board clears its pointer as it closes the card, so this holds before the popup has really
  // been deleted.
  EXPECT_EQ(view->openCard(), nullptr);

  QTest::mouseClick(view->rows().first()->line(), Qt::LeftButton);
  ASSERT_NE(view->openCard(), nullptr);
  view->openCard()->findChild<QAbstractButton*>(QStringLiteral("questCard.delete"))->click();
  // Closed at once, before the store has answered; nothing asked.
  EXPECT_EQ(view->openCard(), nullptr);
  f.idle();
  // One write with the single-occurrence span, and one of the two events left: tomorrow's meeting
  // survives.
  ASSERT_EQ(f.calendars->writes().size(), 1);
  EXPECT_EQ(f.calendars->writes().first().span, EventSpan::thisEvent);
  EXPECT_EQ(f.calendars->allEvents().size(), 1);
}

TEST_F(QuestBoardViewTest, AnInvitationOnTheCardSpinsOnTheBoardsFramesOrIsAnsweredWhereTheAppShowsIt) {
  // One invitation answered through Google, one only the app's week can take.
  FakeGoogleCalendarRSVPClient client;
  // Keeps the answer waiting until answerNext(), which gives the test time to look at the busy
  // state.
  client.setHolding(true);
  InviteRSVPService answers(client, f.preferences, f.clock, *f.calendars, f.integrations);
  // Assigned before f.make(), so that the store is built with the answering service and the
  // resolver.
  f.wire = [&answers](QuestStore::Services& services) {
    services.invitationAnswers = &answers;
    services.googleTargetResolver = [](const Quest& q) -> std::optional<GoogleCalendarEventTarget> {
      // A quest's id is the event's with "quest_" before it. Only this one resolves to a Google
      // event; the other invitation gets no target and has to use the board's accept action.
      if (q.id == QLatin1String("quest_google")) return GoogleCalendarEventTarget{"primary", "evt-1"};
      return std::nullopt;
    };
  };
  // Both wait for the user's answer; the second lies on a calendar nothing writes to.
  f.preferences.set(QStringLiteral("invite.organizerEmail"), QStringLiteral("me@example.org"));
  f.calendars->setCalendars({calendarNamed(QStringLiteral("work"), QStringLiteral("Travail")),
                             calendarNamed(QStringLiteral("shared"), QStringLiteral("Partagé"), false)});
  EventParticipant me;
  me.url = QStringLiteral("mailto:me@example.org");
  StoreEvent google = storeEvent("google", "Revue", "2025-03-17T10:30:00+01:00", "2025-03-17T11:00:00+01:00");
  StoreEvent other = storeEvent("other", "Atelier", "2025-03-17T14:00:00+01:00", "2025-03-17T15:00:00+01:00",
                                QStringLiteral("shared"));
  google.attendees = other.attendees = {me};
  f.calendars->setEvents({google, other});
  f.make();
  f.loadWeek();
  auto view = board();
  view->show();
  f.idle();
  ASSERT_EQ(view->rows().size(), 2);

  // Rows follow the start times, so index 0 is the 10:30 invitation and index 1 the one at 14:00.
  QTest::mouseClick(view->rows()[0]->line(), Qt::LeftButton);
  ASSERT_NE(view->openCard(), nullptr);
  auto* answer = view->openCard()->findChild<QAbstractButton*>(QStringLiteral("questCard.rsvpAccept"));
  ASSERT_NE(answer, nullptr);
  answer->click();
  f.idle();
  ASSERT_EQ(client.held(), 1);
  // The busy mark turns with the board's frames while the answer travels.
  EXPECT_TRUE(view->animationTick().isRunning());
  // Lets the first answer through before the second card is opened, so the two cases do not
  // overlap.
  client.answerNext(true);
  f.idle();

  QTest::mouseClick(view->rows()[1]->line(), Qt::LeftButton);
  ASSERT_NE(view->openCard(), nullptr);
  auto* inWeek = view->openCard()->findChild<QAbstractButton*>(QStringLiteral("questCard.rsvpInCalendar"));
  ASSERT_NE(inWeek, nullptr);
  inWeek->click();
  // Holds one id alone: the answer sent through Google did not also call the board's action.
  EXPECT_EQ(accepted, QStringList{QStringLiteral("quest_other")});
}

}  // namespace
