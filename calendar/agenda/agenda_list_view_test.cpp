#include "calendar/agenda/agenda_list_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>

#include "data/testing/quest_store_fixture.h"

namespace {

const QTimeZone paris("Europe/Paris");
const QDate origin(2025, 3, 17);  // the fixture clock's day

Quest questOn(const QDate& day, int hour, const QString& name = {}) {
  Quest q;
  q.id = QStringLiteral("quest_%1-%2").arg(day.toString(Qt::ISODate)).arg(hour);
  q.name = name.isEmpty() ? q.id : name;
  q.emoji = QStringLiteral("⚔️");
  q.startDate = Instant::fromDateTime(QDateTime(day, QTime(hour, 0), paris));
  return q;
}

// An agenda page over a fixture store whose calendar holds the quests'
// events, recording what it tells its owner.
struct Page {
  QuestStoreFixture fixture;
  QuestStore& store = fixture.make();
  QList<QDate> focused;
  QStringList picked;
  QList<QUrl> opened;
  std::unique_ptr<AgendaListView> view;

  // The quests' events (an hour each), a place for those named.
  void write(const QList<Quest>& quests, const QHash<QString, QString>& locations = {}) {
    QList<StoreEvent> events;
    for (const Quest& q : quests) {
      StoreEvent e;
      e.identifier = QuestStore::eventIdentifier(q);
      e.calendarId = QStringLiteral("work");
      e.uid = e.identifier + QStringLiteral("@test");
      e.title = q.name;
      e.start = q.startDate.toDateTime();
      e.end = e.start.addSecs(3600);
      e.occurrenceDate = e.start;
      if (locations.contains(q.id)) e.location = locations.value(q.id);
      events.append(e);
    }
    fixture.calendars->setEvents(events);
  }

  void open(const QList<Quest>& quests, int height, const QHash<QString, QString>& locations = {}) {
    write(quests, locations);
    view = std::make_unique<AgendaListView>(
        store, QList<IntegrationPipelineItem>{}, QDateTime(origin, QTime(10, 0), paris),
        [this](const QDate& d) { focused.append(d); }, [this](const Quest& q) { picked.append(q.id); }, paris,
        [this] { return fixture.clock.now(); });
    view->setLinkOpener([this](const QUrl& url) { opened.append(url); });
    view->resize(480, height);
    view->show();
    settle();
  }

  // The pages asked for are read and taken, and the list placed.
  void settle() {
    fixture.idle();
    QCoreApplication::processEvents();
    fixture.idle();
    QCoreApplication::processEvents();
  }

  QScrollBar* bar() const { return view->verticalScrollBar(); }
  void scrollTo(int value) {
    bar()->setValue(value);
    settle();
  }
};

}  // namespace

TEST(AgendaListView, OpensOnTheAnchorsDayAndReportsTheTopDayOncePerDay) {
  Page page;
  // Two rows on each of nine days around the anchor's day.
  QList<Quest> quests;
  for (int d = -2; d <= 6; ++d) quests << questOn(origin.addDays(d), 9) << questOn(origin.addDays(d), 14);
  page.open(quests, 300);
  EXPECT_TRUE(page.view->model().ready());
  EXPECT_EQ(page.view->topDay(), origin);
  EXPECT_EQ(page.focused, QList<QDate>{origin});

  // Within the day: no new report. Into the next day: one.
  page.scrollTo(page.bar()->value() + 30);
  EXPECT_EQ(page.focused, QList<QDate>{origin});
  page.scrollTo(page.bar()->value() + 80);
  EXPECT_EQ(page.focused, (QList<QDate>{origin, origin.addDays(1)}));

  QImage image(page.view->size(), QImage::Format_ARGB32);
  page.view->render(&image);  // every row kind and the pinned header paint without a fault
}

TEST(AgendaListView, ClickingARowPicksItsQuestAndTheJoinButtonOpensTheRoom) {
  Page page;
  const Quest call = questOn(origin, 9, QStringLiteral("Point hebdo"));
  page.open({call, questOn(origin, 11)}, 300,
            {{call.id, QStringLiteral("https://meet.google.com/abc-defg-hij")}});
  ASSERT_EQ(page.view->topDay(), origin);

  // The day's header is at the top; its rows follow.
  const double firstRow = AgendaListModel::headerHeight + AgendaListModel::twoLineRowHeight / 2;
  const double secondRow =
      AgendaListModel::headerHeight + AgendaListModel::twoLineRowHeight + AgendaListModel::rowHeight / 2;
  page.view->clickAt({200, firstRow});
  page.view->clickAt({200, secondRow});
  EXPECT_EQ(page.picked, (QStringList{call.id, questOn(origin, 11).id}));

  const QRectF row(0, AgendaListModel::headerHeight, page.view->viewport()->width(),
                   AgendaListModel::twoLineRowHeight);
  page.view->clickAt(AgendaListModel::joinButtonRect(row).center());
  EXPECT_EQ(page.opened, QList<QUrl>{QUrl("https://meet.google.com/abc-defg-hij")});
  EXPECT_EQ(page.picked.size(), 2);
  page.view->clickAt({200, 5});  // a header picks nothing
  EXPECT_EQ(page.picked.size(), 2);
}

TEST(AgendaListView, ReachingEitherEndGrowsTheWindowAndKeepsTheFirstDayInPlace) {
  Page page;
  // One row a day: each section is a header and a row (68 points).
  page.open({questOn(origin.addDays(-60), 9), questOn(origin.addDays(-40), 9), questOn(origin, 9),
             questOn(origin.addDays(40), 9), questOn(origin.addDays(60), 9)},
            60);
  ASSERT_EQ(page.view->groups().size(), 3);  // -40, 0, +40, only the anchor's day in view
  ASSERT_EQ(page.view->topDay(), origin);

  // The first day comes into view: 45 earlier days load, and it stays on top.
  page.scrollTo(0);
  EXPECT_EQ(page.view->model().daysBack(), 90);
  EXPECT_EQ(page.view->groups().first().day, origin.addDays(-60));
  EXPECT_EQ(page.view->topDay(), origin.addDays(-40));

  // The last one, just coming into view: 45 later days load after it.
  page.scrollTo(204 + 10 - 60);
  EXPECT_EQ(page.view->model().daysAhead(), 90);
  EXPECT_EQ(page.view->groups().last().day, origin.addDays(60));
}

TEST(AgendaListView, ASparseWindowThatFitsOnScreenStillGrowsToTheDaysBeyondIt) {
  Page page;
  // A weekly series would show so: every day of the first window fits on
  // screen, so nothing can be scrolled into view, yet the list must not end
  // at the window's edge while later (and earlier) days hold events.
  page.open({questOn(origin.addDays(-60), 9), questOn(origin, 9), questOn(origin.addDays(7), 9),
             questOn(origin.addDays(60), 9)},
            600);
  ASSERT_EQ(page.bar()->maximum(), 0);
  ASSERT_FALSE(page.view->groups().isEmpty());
  EXPECT_EQ(page.view->groups().first().day, origin.addDays(-60));
  EXPECT_EQ(page.view->groups().last().day, origin.addDays(60));
}

TEST(AgendaListView, ANewAnchorRecentresUnlessItIsTheTopDay) {
  Page page;
  page.open({questOn(origin, 9), questOn(origin.addDays(30), 9), questOn(origin.addDays(70), 9)}, 50);
  ASSERT_EQ(page.view->topDay(), origin);

  page.view->setAnchor(QDateTime(origin, QTime(18, 0), paris));  // the day on top: nothing moves
  EXPECT_TRUE(page.view->model().ready());

  page.view->setAnchor(QDateTime(origin.addDays(60), QTime(8, 0), paris));
  EXPECT_FALSE(page.view->model().ready());
  page.settle();
  EXPECT_TRUE(page.view->model().ready());
  EXPECT_EQ(page.view->model().originDay(), origin.addDays(60));
  EXPECT_EQ(page.view->model().windowStart(), origin.addDays(15));
  // The new window holds +30 and +70; the list lands on the first day from the anchor.
  EXPECT_EQ(page.view->topDay(), origin.addDays(70));
  EXPECT_EQ(page.focused.last(), origin.addDays(70));
}

TEST(AgendaListView, NewQuestsFromTheStoreReloadWithoutMovingTheList) {
  Page page;
  QList<Quest> quests;
  for (int d = -3; d <= 3; ++d) quests << questOn(origin.addDays(d), 9);
  page.open(quests, 150);
  const int value = page.bar()->value();
  quests << questOn(origin.addDays(5), 9);
  page.write(quests);
  page.store.setQuests(quests);  // as a reload of the store's window announces
  page.settle();
  EXPECT_EQ(page.view->groups().last().day, origin.addDays(5));
  EXPECT_EQ(page.bar()->value(), value);
}

TEST(AgendaListView, AnEmptyWindowShowsTheEmptyStateAndNeverGrows) {
  Page page;
  page.open({}, 300);
  EXPECT_TRUE(page.view->groups().isEmpty());
  EXPECT_EQ(page.bar()->maximum(), 0);
  EXPECT_EQ(page.view->model().daysBack(), 45);
  EXPECT_TRUE(page.focused.isEmpty());
  QImage image(page.view->size(), QImage::Format_ARGB32);
  page.view->render(&image);
}
