/*
 * Drives the hover card through the grid view's pointer calls and reads the outcome in two places,
 * the screen state's hover and the framed card over the window. Hovering a block starts a wait,
 * and finishWait ends it in place of the timer, so no test has to sleep. The fixture puts two
 * one-hour quests on a Tuesday, at 09:00 and 14:00, and the tests check that state and card come
 * and go together.
 */
#include "calendar/grid/hover_card_host.h"

#include <gtest/gtest.h>

#include "app/ui/themed_text.h"

#include "app/ui/overlay_host.h"
#include "calendar/grid/hover_quest_card.h"
#include "calendar/screen/week_calendar_state.h"
#include "calendar/grid/week_calendar_view.h"
#include "data/testing/quest_store_fixture.h"

namespace {

const QTimeZone paris("Europe/Paris");

// An empty raw title or intro leaves its row off the card, which the tests use to vary the number
// of texts.
Quest questAt(const QString& id, QTime start, const QString& raw, const QString& intro) {
  Quest q;
  q.id = id;
  q.name = QStringLiteral("La Forge de ") + id;
  q.emoji = QStringLiteral("⚔️");
  q.rawTitle = raw;
  q.intro = intro;
  q.baseXp = 40;
  q.threat.label = QStringLiteral("Gobelin");
  q.startDate = Instant::fromDateTime(QDateTime(QDate(2025, 3, 18), start, paris));
  q.durationMin = 60;
  return q;
}

// The texts come in the order findChildren returns them, so comparing the list also checks the
// order of the rows.
QStringList labelsOf(const QWidget* frame) {
  QStringList texts;
  for (const ThemedText* t : frame->findChildren<ThemedText*>()) texts.append(t->text());
  return texts;
}

struct HoverCardHostTest : ::testing::Test {
  QuestStoreFixture f;
  // Declared after the fixture and so destroyed before it. The view, state and host are its
  // children and go with it, while the store and clock they use still exist.
  QWidget window;
  WeekCalendarView* view;
  WeekCalendarState* state;
  HoverCardHost* host;

  HoverCardHostTest() {
    // Comes first because the state and the host below take the fixture's clock and store.
    f.make();
    window.resize(1440, 900);
    view = new WeekCalendarView(
        paris, [this] { return f.clock.now(); }, &window);
    view->setGeometry(window.rect());
    view->setContent({questAt(QStringLiteral("quest_a"), QTime(9, 0), QStringLiteral("Atelier"),
                              QStringLiteral("Le fer attend.")),
                      questAt(QStringLiteral("quest_b"), QTime(14, 0), QString(), QString())},
                     {}, {});
    state = new WeekCalendarState(f.clock.now(), paris, &window);
    host = new HoverCardHost(*state, *f.store, view, &window);
    window.show();
  }

  // A point of Tuesday's column at a wall-clock hour, in grid coordinates.
  QPointF tuesdayAt(double hour) const {
    // Day 1 is Tuesday, counted from Monday as 0. An hour of 9.5 means 09:30, which is 532 points
    // down, inside the first quest's block.
    const WeekGrid::Columns cols = view->columns();
    return {cols.dayLeft(1) + 20, hour * WeekGrid::hourHeight};
  }
};

TEST_F(HoverCardHostTest, RestingShowsTheCardThenItFollowsAndGoes) {
  view->hoverGrid(tuesdayAt(9.5));
  // Waiting: nothing shows yet.
  EXPECT_FALSE(host->cardFrame());
  EXPECT_FALSE(state->hover());
  host->finishWait();
  ASSERT_TRUE(host->cardFrame());
  ASSERT_TRUE(state->hover());
  EXPECT_EQ(state->hover()->quest.id, QStringLiteral("quest_a"));
  const QPointF first = state->hover()->point;
  // The raw title stands between guillemets with no-break spaces, which have to match exactly.
  EXPECT_EQ(labelsOf(host->cardFrame()),
            (QStringList{QStringLiteral("La Forge de quest_a"), QStringLiteral("Gobelin"),
                         QStringLiteral("+40 XP"), QStringLiteral("09:00"), QStringLiteral("«\u00A0Atelier\u00A0»"),
                         QStringLiteral("Le fer attend.")}));
  // The mouse goes through the card.
  EXPECT_TRUE(host->cardFrame()->testAttribute(Qt::WA_TransparentForMouseEvents));

  // Along the same block the card moves with the pointer, at once.
  const QRect before = host->cardFrame()->geometry();
  view->hoverGrid(tuesdayAt(9.8));
  // From 9.5 to 9.8 is 0.3 of an hour, or 16.8 points, and still inside the block that ends at
  // 10:00.
  EXPECT_EQ(state->hover()->point, first + QPointF(0, 0.3 * WeekGrid::hourHeight));
  // The card is placed on whole pixels while the pointer's point keeps its fraction, hence the
  // tolerance of 1.
  EXPECT_NEAR(host->cardFrame()->geometry().top() - before.top(), 0.3 * WeekGrid::hourHeight, 1);

  // An empty slot clears it.
  view->hoverGrid(tuesdayAt(12));
  EXPECT_FALSE(state->hover());
  EXPECT_FALSE(host->cardFrame());
}

TEST_F(HoverCardHostTest, ABareQuestShowsOnlyTwoRows) {
  view->hoverGrid(tuesdayAt(14.5));
  host->finishWait();
  ASSERT_TRUE(host->cardFrame());
  EXPECT_EQ(labelsOf(host->cardFrame()),
            (QStringList{QStringLiteral("La Forge de quest_b"), QStringLiteral("Gobelin"),
                         QStringLiteral("+40 XP"), QStringLiteral("14:00")}));
}

TEST_F(HoverCardHostTest, DraggingABlockClearsTheCard) {
  view->hoverGrid(tuesdayAt(9.5));
  host->finishWait();
  ASSERT_TRUE(state->hover());
  view->pressGrid(tuesdayAt(9.5));
  view->dragGrid(tuesdayAt(10.5));
  // Makes sure a drag is really under way; otherwise the checks below would say nothing about
  // dragging.
  ASSERT_TRUE(view->drag());
  view->hoverGrid(tuesdayAt(10.5));
  EXPECT_FALSE(state->hover());
  EXPECT_FALSE(host->cardFrame());
  // Still over the dragged block: no new wait either.
  host->finishWait();
  EXPECT_FALSE(state->hover());
}

TEST_F(HoverCardHostTest, ARightClickClearsTheCardBeforeItsMenu) {
  int menus = 0;
  QObject::connect(view, &WeekCalendarView::questContextRequested, view, [&] { ++menus; });
  view->hoverGrid(tuesdayAt(9.5));
  host->finishWait();
  ASSERT_TRUE(host->cardFrame());
  view->contextGrid(tuesdayAt(9.5), {});
  // The menu request still goes out, once, although the card is cleared.
  EXPECT_EQ(menus, 1);
  EXPECT_FALSE(state->hover());
  EXPECT_FALSE(host->cardFrame());
}

TEST_F(HoverCardHostTest, LeavingBeforeTheWaitEndsShowsNothing) {
  view->hoverGrid(tuesdayAt(9.5));
  // No point means the pointer has left the grid. This drops the pending quest, so finishWait
  // finds nothing to show.
  view->hoverGrid(std::nullopt);
  host->finishWait();
  EXPECT_FALSE(state->hover());
  EXPECT_FALSE(host->cardFrame());
}

TEST_F(HoverCardHostTest, TheCardGoesWithItsBlock) {
  const Quest a = questAt(QStringLiteral("quest_a"), QTime(9, 0), QStringLiteral("Atelier"), QString());
  const Quest b = questAt(QStringLiteral("quest_b"), QTime(14, 0), QString(), QString());
  // Same id, but at 16:00, so its block is no longer under the pointer resting at 09:30.
  Quest aMoved = a;
  aMoved.startDate = Instant::fromDateTime(QDateTime(QDate(2025, 3, 18), QTime(16, 0), paris));
  struct Case {
    const char* name;
    std::function<void()> change;
    bool stays;
  };
  const Case cases[] = {
      {"a reload that keeps it",
       [&] {
         view->setContent({a, b}, {}, {});
       },
       true},
      {"a reload without it", [&] { view->setContent({b}, {}, {}); }, false},
      {"a reload that moved it",
       [&] {
         view->setContent({aMoved, b}, {}, {});
       },
       false},
      {"the next page", [&] { view->navShift(1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts back the week and the quests that the case before may have changed, so the order of the
    // cases does not matter.
    view->setAnchor(f.clock.now());
    view->setContent({a, b}, {}, {});
    view->hoverGrid(tuesdayAt(9.5));
    host->finishWait();
    // Without a card at this point, the cases that expect it to go would pass for nothing.
    ASSERT_TRUE(host->cardFrame());
    c.change();
    EXPECT_EQ(bool(host->cardFrame()), c.stays);
    EXPECT_EQ(bool(state->hover()), c.stays);
    // Ends the hover, so the next round starts with a new wait.
    view->hoverGrid(std::nullopt);
  }
}

TEST_F(HoverCardHostTest, NoCardOverASheetAndNoneDrawnAboveOne) {
  // Has to exist before the card is shown: the host looks for it only then, and hears of covering
  // sheets from that moment.
  auto* overlays = new OverlayHost(&window);
  view->hoverGrid(tuesdayAt(9.5));
  host->finishWait();
  ASSERT_TRUE(host->cardFrame());
  // Under the overlays, which come later in the window.
  QWidget* layer = host->cardFrame()->parentWidget();
  // Qt paints sibling widgets in child order, so a lower index lies underneath.
  EXPECT_LT(layer->children().indexOf(host->cardFrame()), layer->children().indexOf(overlays));

  auto* sheet = new QWidget;
  sheet->setMinimumSize(200, 100);
  // Opening the sheet reports that the window is covered, which the host treats like the pointer
  // leaving.
  overlays->showSheet(sheet);
  EXPECT_FALSE(host->cardFrame());
  EXPECT_FALSE(state->hover());
  view->hoverGrid(tuesdayAt(14.5));
  // The wait ends while the sheet is open, so the host clears its schedule instead of showing a
  // card.
  host->finishWait();
  EXPECT_FALSE(host->cardFrame());

  overlays->close(sheet);
  // That cleared schedule lets the same block start a new wait once the sheet is closed.
  view->hoverGrid(tuesdayAt(14.6));
  host->finishWait();
  EXPECT_TRUE(host->cardFrame());
}

TEST_F(HoverCardHostTest, ALongTitleStopsAtThreeLines) {
  const QString huge = QStringLiteral("Réunion interminable ").repeated(250);  // over 5,000 characters
  Quest q = questAt(QStringLiteral("quest_long"), QTime(9, 0), huge, QString());
  q.name = huge;
  // Built directly, without a host or a window, since only the card's own layout matters here.
  HoverQuestCard card(q, Qt::blue, paris);
  // Gives the card the height it asks for, as the host does when placing it.
  card.resize(card.width(), card.idealHeight());
  const QList<ThemedText*> texts = card.findChildren<ThemedText*>();
  // The empty intro leaves five texts. The fixed positions read below depend on this count and
  // order, so the test stops here if they differ.
  ASSERT_EQ(texts.size(), 5);  // name, threat, XP, start, title
  for (ThemedText* t : {texts.at(0), texts.at(4)}) {
    // The limit is measured in the label's own font, so it holds for whichever font is in use.
    const int line = QFontMetrics(t->textFont()).height();
    EXPECT_LE(t->heightForWidth(t->width()), 3 * line);
  }
  // The start stays on the card.
  EXPECT_LT(card.idealHeight(), 220);
  EXPECT_EQ(texts.at(3)->text(), QStringLiteral("09:00"));
}

}  // namespace
