#include "calendar/grid/week_calendar_view.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include "app/ui/animation_tick.h"
#include "app/ui/theme.h"
#include "calendar/testing/grid_meeting.h"
#include "data/quest_store.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/threads/worker_pool.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/loc.h"

namespace {

const QTimeZone paris("Europe/Paris");
const QDateTime now(QDate(2025, 3, 5), QTime(10, 15), paris);

Quest quest(const QString& id, const QDateTime& start, qint64 minutes) {
  Quest q;
  q.id = id;
  q.name = id;
  q.emoji = "⚔️";
  q.startDate = Instant::fromDateTime(start);
  q.durationMin = minutes;
  return q;
}

// A view with its effects on a tick and a scheduler the test moves.
struct Effects {
  qint64 ms = 10'000;
  ManualClock clock{now, paris};
  ManualScheduler scheduler{clock};
  AnimationTick tick{[this] { return ms; }};
  WeekCalendarView view{paris, [] { return now; }};
  Effects() {
    view.resize(1440, 900);
    view.setEffects(scheduler, tick);
  }
  void frameAt(qint64 at) {
    ms = at;
    tick.advance();
  }
};

}  // namespace

TEST(WeekCalendarView, ClicksSelectBlocksTapSlotsAndExpandTheBanner) {
  WeekCalendarView view(paris, [] { return now; });
  view.resize(1440, 900);
  view.setContent({quest("quest_a", QDateTime(QDate(2025, 3, 4), QTime(9, 0), paris), 60)},
                  {quest("quest_b", QDateTime(QDate(2025, 3, 6), QTime(0, 0), paris), 0)}, {});
  QImage image(view.size(), QImage::Format_ARGB32);
  view.render(&image);  // paints every layer without a fault

  const double colW = view.columnWidth();
  // Tuesday's block at 09:00.
  view.clickGrid({WeekGrid::gutter + colW * 1.5, 9 * 56 + 20});
  EXPECT_EQ(view.selectedID(), QString("quest_a"));
  QSignalSpy tapped(&view, &WeekCalendarView::slotTapped);
  view.clickGrid({WeekGrid::gutter + colW * 4.5, 14 * 56 + 40});
  ASSERT_EQ(tapped.size(), 1);
  EXPECT_EQ(tapped.at(0).at(0).toDateTime(), QDateTime(QDate(2025, 3, 7), QTime(14, 30), paris));

  // Monday has no all-day quest: its count does nothing; Thursday's expands all days.
  const auto* header = view.findChild<QWidget*>(QStringLiteral("week-header"));
  const auto buttonHelp = [&] { return view.headerHelp(view.allDayToggle(header->height()).center()); };
  EXPECT_EQ(buttonHelp(), QStringLiteral("Agrandir la section"));
  view.clickHeader({WeekGrid::allDayGutter + colW * 0.5, WeekGrid::headerHeight + 10});
  EXPECT_FALSE(view.allDayExpanded());
  view.clickHeader({WeekGrid::allDayGutter + colW * 3.5, WeekGrid::headerHeight + 10});
  EXPECT_TRUE(view.allDayExpanded());
  EXPECT_EQ(buttonHelp(), QStringLiteral("Réduire la section"));
  EXPECT_TRUE(view.headerHelp({WeekGrid::allDayGutter + colW * 3.5, WeekGrid::headerHeight + 10}).isEmpty());
  view.render(&image);
}

TEST(WeekCalendarView, PagingKeepsMondayWeeksAndReopensAtTheFirstHour) {
  WeekCalendarView view(paris, [] { return now; });
  view.resize(1440, 900);
  view.show();
  view.setContent({quest("quest_a", QDateTime(QDate(2025, 3, 11), QTime(10, 0), paris), 60)}, {}, {});
  QCoreApplication::processEvents();
  EXPECT_EQ(view.scrolledHour(), 7);
  view.navShift(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(view.page().weekStart, QDate(2025, 3, 10));
  EXPECT_EQ(view.scrolledHour(), 9);
  view.setMode(CalViewMode::day);
  EXPECT_EQ(view.page().days, QList<QDate>{QDate(2025, 3, 12)});
}

TEST(WeekCalendarView, QuestsArrivingAfterTheFirstPageStillSetItsFirstHourUntilTheUserScrolls) {
  WeekCalendarView view(paris, [] { return now; });
  view.resize(1440, 900);
  view.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(view.scrolledHour(), 7);  // nothing loaded yet
  const auto at = [](int hour) { return QDateTime(QDate(2025, 3, 4), QTime(hour, 0), paris); };
  view.setContent({quest("quest_a", at(10), 60)}, {}, {});
  QCoreApplication::processEvents();
  EXPECT_EQ(view.scrolledHour(), 9);  // the earliest quest one hour below the top
  view.findChild<QScrollArea*>()->verticalScrollBar()->setValue(int(3 * WeekGrid::hourHeight));
  view.setContent({quest("quest_a", at(10), 60), quest("quest_b", at(6), 60)}, {}, {});
  QCoreApplication::processEvents();
  EXPECT_EQ(view.scrolledHour(), 3);
}

// A crowded page's pictures are drawn ahead on the worker pool, then put in
// place: the page shows as one drawn at once on the screen, and so does the
// last content when newer content came while the pictures of the one
// before were drawn.
// 35 quests a day from `firstHour`, each 50 minutes, a new one every 20: a
// page of 245 blocks, more than a frame draws at once.
QList<Quest> crowded(int firstHour, const QString& title) {
  QList<Quest> quests;
  for (int day = 0; day < 7; ++day)
    for (int i = 0; i < 35; ++i) {
      Quest q =
          quest(QStringLiteral("quest_%1_%2").arg(day).arg(i),
                QDateTime(QDate(2025, 3, 3 + day), QTime(firstHour, 0), paris).addSecs(i * 20 * 60), 50);
      q.name = title;
      quests.append(q);
    }
  return quests;
}

// The same page with ten more quests each day at ten, more than the lanes
// hold: a "+N" block in every column.
QList<Quest> overflowing(int firstHour, const QString& title) {
  QList<Quest> quests = crowded(firstHour, title);
  for (int day = 0; day < 7; ++day)
    for (int i = 0; i < 10; ++i)
      quests.append(quest(QStringLiteral("more_%1_%2").arg(day).arg(i),
                          QDateTime(QDate(2025, 3, 3 + day), QTime(10, 0), paris), 60));
  return quests;
}

TEST(WeekCalendarView, ACrowdedWeekDrawnAheadOnThePoolShowsAsOneDrawnAtOnce) {
  const QList<Quest> before = crowded(6, QStringLiteral("Conseil"));
  const QList<Quest> last = crowded(7, QStringLiteral("Banquet du royaume"));
  const QList<Quest> plus = overflowing(6, QStringLiteral("Conseil"));
  const auto settled = [](bool shown, const QList<QList<Quest>>& contents) {
    auto view = std::make_unique<WeekCalendarView>(paris, [] { return now; });
    view->resize(1440, 900);
    if (shown) view->show();
    QCoreApplication::processEvents();
    for (const QList<Quest>& quests : contents) view->setContent(quests, {}, {});
    for (int turn = 0; turn < 5; ++turn) {
      WorkerPool::waitForDone();
      QCoreApplication::processEvents();
    }
    return view;
  };
  const struct {
    const char* name;
    QList<QList<Quest>> contents;
    int firstHour;
  } cases[] = {
      {"one content", {before}, 5},
      {"newer content while drawn", {before, last}, 6},
      {"with a plus block in every column", {plus}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto ahead = settled(true, c.contents);
    EXPECT_EQ(ahead->scrolledHour(), c.firstHour);  // still follows the first hour
    EXPECT_EQ(ahead->overflowBlocks().isEmpty(), c.contents.last().size() == 245);
    // Drawn once without a screen (nothing drawn ahead) at the same scroll.
    const auto atOnce = settled(false, {c.contents.last()});
    atOnce->findChild<QScrollArea*>()->verticalScrollBar()->setValue(
        ahead->findChild<QScrollArea*>()->verticalScrollBar()->value());
    QImage a(ahead->size(), QImage::Format_ARGB32);
    QImage b(atOnce->size(), QImage::Format_ARGB32);
    ahead->render(&a);
    atOnce->render(&b);
    EXPECT_TRUE(a == b);
  }
}

// While the first blocks of a page are drawn ahead, a frame (the window's
// first, at a start) shows the grid as it was, without drawing them on the
// interface thread; once drawn they show. A page that showed blocks keeps
// its frames as they come.
TEST(WeekCalendarView, AFrameWhileTheFirstBlocksAreDrawnAheadShowsTheGridAsItWas) {
  WeekCalendarView view(paris, [] { return now; });
  view.resize(1440, 900);
  view.show();
  QCoreApplication::processEvents();
  QWidget* grid = view.findChild<QScrollArea*>()->widget();
  const QRect visible = grid->visibleRegion().boundingRect();
  const QImage empty = grid->grab(visible).toImage();
  const auto drawn = [&] {
    for (int turn = 0; turn < 5; ++turn) {
      WorkerPool::waitForDone();
      QCoreApplication::processEvents();
    }
  };

  view.setContent(crowded(6, QStringLiteral("Conseil")), {}, {});
  EXPECT_TRUE(view.awaitsFirstBlocks());
  EXPECT_TRUE(grid->grab(visible).toImage() == empty);
  // Already at the hour the blocks show from.
  EXPECT_EQ(view.scrolledHour(), 5);
  drawn();
  EXPECT_FALSE(view.awaitsFirstBlocks());
  EXPECT_EQ(view.scrolledHour(), 5);
  EXPECT_FALSE(grid->grab(grid->visibleRegion().boundingRect()).toImage() == empty);

  view.setContent(crowded(7, QStringLiteral("Banquet du royaume")), {}, {});
  EXPECT_FALSE(view.awaitsFirstBlocks());
  drawn();
  // Emptied, then crowded again: the first blocks again.
  view.setContent({}, {}, {});
  view.setContent(crowded(6, QStringLiteral("Conseil")), {}, {});
  EXPECT_TRUE(view.awaitsFirstBlocks());
  drawn();
  EXPECT_FALSE(view.awaitsFirstBlocks());
}

// The lists of a loaded window hold tens of thousands of quests: the page's
// own are found and placed on the worker pool. Until they are, the page
// shows what it showed; the newest content wins over one placed meanwhile,
// and a week turned meanwhile shows its own quests of it.
TEST(WeekCalendarView, AWindowOfThousandsOfQuestsIsPlacedOnTheWorkerPool) {
  WeekCalendarView view(paris, [] { return now; });
  view.resize(1440, 900);
  const QDate tuesday(2025, 3, 4);
  // Three thousand quests of other weeks, and one at 09:00 on `day`.
  const auto window = [](const QString& id, QDate day) {
    QList<Quest> quests;
    for (int n = 0; n < 3000; ++n)
      quests << quest(QStringLiteral("far_%1").arg(n),
                      QDateTime(QDate(2024, 1, 1).addDays(n % 300), QTime(9, 0), paris), 60);
    quests << quest(id, QDateTime(day, QTime(9, 0), paris), 60);
    return quests;
  };
  const auto settle = [] {
    for (int turn = 0; turn < 5; ++turn) {
      WorkerPool::waitForDone();
      QCoreApplication::processEvents();
    }
  };
  // The quest of Tuesday's 09:00 block, as a click finds it.
  const auto tuesdayBlock = [&]() -> std::optional<QString> {
    view.setSelected(std::nullopt);
    view.clickGrid({view.columns().dayLeft(1) + 10, 9 * 56 + 20});
    return view.selectedID();
  };

  view.setContent({quest("quest_shown", QDateTime(tuesday, QTime(9, 0), paris), 60)}, {}, {});
  EXPECT_EQ(tuesdayBlock(), QString("quest_shown")) << "a few quests are placed at once";
  view.setContent(window("quest_a", tuesday), {}, {});
  EXPECT_EQ(tuesdayBlock(), QString("quest_shown"));
  settle();
  EXPECT_EQ(tuesdayBlock(), QString("quest_a"));

  view.setContent(window("quest_b", tuesday), {}, {});
  view.setContent(window("quest_c", tuesday), {}, {});
  settle();
  EXPECT_EQ(tuesdayBlock(), QString("quest_c"));

  // The next week's quest arrives; the week is turned before it is placed.
  view.setContent(window("quest_next", tuesday.addDays(7)), {}, {});
  view.navShift(1);
  EXPECT_EQ(tuesdayBlock(), QString("quest_next"));
  settle();
  EXPECT_EQ(tuesdayBlock(), QString("quest_next"));
  view.navShift(-1);
  EXPECT_EQ(tuesdayBlock(), std::nullopt);
}

TEST(WeekCalendarView, ZoneColumnsShiftTheDaysAndFeedTheScrubber) {
  WeekCalendarView view(paris, [] { return now; });
  view.resize(1440, 900);
  view.setContent({quest("quest_a", QDateTime(QDate(2025, 3, 4), QTime(9, 0), paris), 60)},
                  {quest("quest_b", QDateTime(QDate(2025, 3, 6), QTime(0, 0), paris), 0)}, {});
  view.setSecondaryZones(
      {{QTimeZone("America/New_York"), "New York"}, {QTimeZone("Europe/London"), "London"}});
  QImage image(view.size(), QImage::Format_ARGB32);
  view.render(&image);

  const WeekGrid::Columns cols = view.columns();
  EXPECT_DOUBLE_EQ(cols.colW, (1440 - 46 - 80) / 7.0);
  // Tuesday's block sits after the two zone columns and the gutter.
  view.clickGrid({cols.dayLeft(1) + 10, 9 * 56 + 20});
  EXPECT_EQ(view.selectedID(), QString("quest_a"));
  // Over the zone columns there is no day to tap.
  QSignalSpy tapped(&view, &WeekCalendarView::slotTapped);
  view.clickGrid({60, 14 * 56});
  EXPECT_TRUE(tapped.isEmpty());
  // The banner's blank strip does nothing; its label column toggles.
  view.clickHeader({20, WeekGrid::headerHeight + 10});
  EXPECT_FALSE(view.allDayExpanded());
  view.clickHeader({cols.gutterLeft() + 10, WeekGrid::headerHeight + 10});
  EXPECT_TRUE(view.allDayExpanded());

  view.hoverGrid(QPointF(700, 100));
  EXPECT_EQ(view.hoverMin(), 105);
  view.render(&image);  // with the scrubber
  view.hoverGrid(std::nullopt);
  EXPECT_EQ(view.hoverMin(), std::nullopt);
  view.setScrubberEnabled(false);
  view.hoverGrid(QPointF(700, 100));
  EXPECT_EQ(view.hoverMin(), std::nullopt);
  view.setScrubberEnabled(true);
  view.setSecondaryZones({});
  view.hoverGrid(QPointF(700, 100));
  EXPECT_EQ(view.hoverMin(), std::nullopt);
}

TEST(WeekCalendarView, ASwitchOfAppearanceRepaintsTheKeptBlocks) {
  WeekCalendarView view(paris, [] { return now; });
  view.resize(1440, 900);
  view.setContent({quest("quest_a", QDateTime(QDate(2025, 3, 4), QTime(9, 0), paris), 120)}, {}, {});
  QImage light(view.size(), QImage::Format_ARGB32);
  view.render(&light);
  view.setPalette(Theme::palette(Appearance::dark));
  QImage dark(view.size(), QImage::Format_ARGB32);
  view.render(&dark);
  // A pixel of the accent bar of Tuesday's block, drawn in the rarity
  // colour of the appearance: slate in light, pale grey in dark.
  const WeekGrid::Columns cols = view.columns();
  const QPoint bar(int(cols.dayLeft(1) + 1) + 2, int(view.headerAreaHeight()) + 9 * 56 + 50);
  EXPECT_EQ(QColor(light.pixel(bar)), Theme::rarityColor(Rarity::common).resolve(Appearance::light));
  EXPECT_EQ(QColor(dark.pixel(bar)), Theme::rarityColor(Rarity::common).resolve(Appearance::dark));
}

TEST(WeekCalendarView, DraggingABlockAsksForAMoveOrAResizeAndAStillPressSelects) {
  WeekCalendarView view(paris, [] { return now; });
  view.resize(1440, 900);
  const Quest tuesday = quest("quest_a", QDateTime(QDate(2025, 3, 4), QTime(9, 0), paris), 60);
  view.setContent({tuesday}, {}, {});
  QSignalSpy moved(&view, &WeekCalendarView::moveRequested);
  QSignalSpy resized(&view, &WeekCalendarView::resizeRequested);
  QSignalSpy clicked(&view, &WeekCalendarView::questClicked);
  // One secondary zone: the days start after its column.
  view.setSecondaryZones({{QTimeZone("Asia/Tokyo"), "Tokyo"}});
  const double colW = view.columnWidth();
  const QPointF body(view.columns().dayLeft(1) + colW / 2, 9 * 56 + 20);
  QImage image(view.size(), QImage::Format_ARGB32);

  // Through the grid's own mouse events: 6 points to take hold, then one
  // column right and a quarter hour down.
  auto* grid = view.findChild<QWidget*>("week-grid");
  ASSERT_TRUE(grid);
  const auto send = [&](QEvent::Type type, const QPointF& at) {
    QMouseEvent e(type, at, grid->mapToGlobal(at), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid, &e);
  };
  send(QEvent::MouseButtonPress, body);
  send(QEvent::MouseMove, body + QPointF(0, 6));
  send(QEvent::MouseMove, body + QPointF(colW, 6 + 14));
  ASSERT_TRUE(view.drag());
  EXPECT_EQ(view.drag()->translation, QSizeF(colW, 14));
  view.render(&image);  // the lifted block and its ghost
  send(QEvent::MouseButtonRelease, body + QPointF(colW, 6 + 14));
  EXPECT_FALSE(view.drag());
  ASSERT_EQ(moved.size(), 1);
  EXPECT_EQ(moved.at(0).at(1).value<Instant>(),
            Instant::fromDateTime(QDateTime(QDate(2025, 3, 5), QTime(9, 15), paris)));
  EXPECT_EQ(moved.at(0).at(2).value<qint64>(), 60);
  EXPECT_TRUE(clicked.isEmpty());

  // The bottom strip: 20 points down is a quarter hour more.
  const QPointF strip(body.x(), 9 * 56 + 54 - 3);
  view.pressGrid(strip);
  view.dragGrid(strip + QPointF(0, 20));
  EXPECT_EQ(view.drag()->mode, DragState::Mode::resize);
  view.render(&image);
  view.releaseGrid(strip + QPointF(0, 20));
  ASSERT_EQ(resized.size(), 1);
  EXPECT_EQ(resized.at(0).at(1).value<qint64>(), 75);

  // Under 6 points the press stays a click; a drop where it was asks nothing.
  view.pressGrid(body);
  view.dragGrid(body + QPointF(3, 4));
  view.releaseGrid(body + QPointF(3, 4));
  EXPECT_EQ(clicked.size(), 1);
  EXPECT_EQ(view.selectedID(), QString("quest_a"));
  view.pressGrid(body);
  view.dragGrid(body + QPointF(0, 10));
  view.releaseGrid(body + QPointF(0, 16));
  EXPECT_EQ(moved.size(), 1);
  EXPECT_EQ(clicked.size(), 1);
}

TEST(WeekCalendarView, AMeetingNoQuestStandsForOpensItsLinkAndTakesNoDragNorHover) {
  WeekCalendarView view(paris, [] { return now; });
  view.resize(1440, 900);
  RecordingUrlOpener opener;
  view.setUrlOpener(&opener);
  const QDate tuesday(2025, 3, 4);
  view.setContent({quest("quest_a", QDateTime(tuesday, QTime(9, 0), paris), 60)}, {}, {});
  const QString link = QStringLiteral("https://calendar.example.com/event?eid=m1");
  IntegrationPipelineItem linkedMeeting =
      gridMeeting("m1", QDateTime(tuesday, QTime(9, 0), paris), QDateTime(tuesday, QTime(10, 0), paris));
  linkedMeeting.url = link;
  view.setPipelineItems({linkedMeeting, gridMeeting("m2", QDateTime(tuesday.addDays(1), QTime(14, 0), paris),
                                                    QDateTime(tuesday.addDays(1), QTime(15, 0), paris))},
                        RPGMode::heroicPapa);
  ASSERT_EQ(view.fallbackBlocks(1).size(), 1);
  ASSERT_EQ(view.fallbackBlocks(2).size(), 1);
  QImage image(view.size(), QImage::Format_ARGB32);
  view.render(&image);

  QSignalSpy clicked(&view, &WeekCalendarView::questClicked);
  QSignalSpy tapped(&view, &WeekCalendarView::slotTapped);
  QSignalSpy hovered(&view, &WeekCalendarView::questHovered);
  const double colW = view.columnWidth();
  // Over the quest's block, the meeting is on top.
  const QPointF onMeeting(view.columns().dayLeft(1) + colW / 2, 9 * 56 + 20);
  view.clickGrid(onMeeting);
  EXPECT_EQ(opener.opened(), QList<QUrl>{QUrl(link)});
  view.pressGrid(onMeeting);
  view.dragGrid(onMeeting + QPointF(0, 30));
  EXPECT_FALSE(view.drag());
  view.releaseGrid(onMeeting + QPointF(0, 30));
  EXPECT_EQ(opener.opened().size(), 2);
  view.hoverGrid(onMeeting);
  ASSERT_EQ(hovered.size(), 1);
  EXPECT_FALSE(hovered.at(0).at(0).value<std::optional<Quest>>());
  // Without a link a click does nothing at all.
  view.clickGrid({view.columns().dayLeft(2) + colW / 2, 14 * 56 + 20});
  EXPECT_EQ(opener.opened().size(), 2);
  EXPECT_TRUE(clicked.isEmpty());
  EXPECT_TRUE(tapped.isEmpty());

  // Once the store holds a quest for it, the meeting's block goes.
  Quest linked = quest("quest_integration:m1", QDateTime(tuesday, QTime(9, 0), paris), 60);
  view.setContent({linked}, {}, {});
  EXPECT_TRUE(view.fallbackBlocks(1).isEmpty());
  view.clickGrid(onMeeting);
  EXPECT_EQ(clicked.size(), 1);
}

TEST(WeekCalendarView, TheForgeBurstPlaysItsHaloThenItsLabelAndNeverTakesTheClick) {
  Effects e;
  WeekCalendarView& view = e.view;
  const QDateTime start(QDate(2025, 3, 4), QTime(9, 0), paris);
  view.setContent({quest("quest_a", start, 60)}, {}, {});
  view.setForge(QStringLiteral("quest_a"), 1, questForgedLabel(RPGMode::comic));
  ASSERT_TRUE(view.forgeBurst());
  EXPECT_EQ(view.forgeBurst()->label(), QStringLiteral("🤪 Encore un truc à faire…"));
  EXPECT_TRUE(e.tick.isRunning());
  // No calendar colour: the theme's bright primary.
  EXPECT_EQ(view.forgeAccent(), Theme::primaryBright.resolve(Theme::appearanceOf(&view)));

  e.frameAt(10'250);
  const ForgeBurst::Halo halo = view.forgeBurst()->halo(e.ms);
  EXPECT_GT(halo.scale, 0.98 + 0.12);  // ease-out: past half way at half time
  EXPECT_LT(halo.scale, 1.22);
  EXPECT_GT(halo.opacity, 0);
  EXPECT_FALSE(view.forgeBurst()->rise(e.ms));
  QImage image(view.size(), QImage::Format_ARGB32);
  view.render(&image);
  e.frameAt(10'600);  // the halo is done: no frames until the label
  EXPECT_EQ(view.forgeBurst()->halo(e.ms).opacity, 0);
  EXPECT_FALSE(e.tick.isRunning());

  e.scheduler.advance(std::chrono::milliseconds(999));
  EXPECT_FALSE(view.forgeBurst()->labelShown());
  e.scheduler.advance(std::chrono::milliseconds(1));
  ASSERT_TRUE(view.forgeBurst()->labelShown());
  EXPECT_TRUE(e.tick.isRunning());
  e.frameAt(10'600 + 800);
  const ForgeBurst::Rise rise = *view.forgeBurst()->rise(e.ms);
  EXPECT_GT(rise.scale, 0.7);
  EXPECT_LT(rise.offsetY, -2);
  EXPECT_GT(rise.opacity, 0);
  view.render(&image);

  // A click on the block selects its quest as usual.
  QSignalSpy clicked(&view, &WeekCalendarView::questClicked);
  view.clickGrid({view.columns().dayLeft(1) + view.columnWidth() / 2, 9 * 56 + 20});
  EXPECT_EQ(clicked.size(), 1);

  // A new burst on the same block starts over.
  view.setForge(QStringLiteral("quest_a"), 2, questForgedLabel(RPGMode::comic));
  EXPECT_FALSE(view.forgeBurst()->labelShown());
  EXPECT_EQ(view.forgeBurst()->halo(e.ms).scale, 0.98);
  e.frameAt(e.ms + 5000);
  e.scheduler.advance(std::chrono::milliseconds(1000));
  e.frameAt(e.ms + 2000);
  EXPECT_FALSE(e.tick.isRunning());
  view.setForge(std::nullopt, 2, QString());
  EXPECT_FALSE(view.forgeBurst());

  // The quest's calendar colour when it has one.
  EventTable raw;
  DayEvent event;
  event.calendarColorHex = QStringLiteral("#D9822B");
  const Quest q = quest("quest_a", start, 60);
  raw.insert(QuestStore::occurrenceKey(QuestStore::eventIdentifier(q), q.startDate), event);
  view.setContent({q}, {}, raw);
  view.setForge(QStringLiteral("quest_a"), 3, QStringLiteral("⚔️ Quête forgée"));
  EXPECT_EQ(view.forgeAccent(), QColor(0xD9, 0x82, 0x2B));
}

TEST(WeekCalendarView, TheGhostGlidesToEachSnappedPlaceAndTheDropTakesTheSnappedOne) {
  Effects e;
  WeekCalendarView& view = e.view;
  view.setContent({quest("quest_a", QDateTime(QDate(2025, 3, 4), QTime(9, 0), paris), 60)}, {}, {});
  QSignalSpy moved(&view, &WeekCalendarView::moveRequested);
  const QPointF body(view.columns().dayLeft(1) + view.columnWidth() / 2, 9 * 56 + 20);
  view.pressGrid(body);
  view.dragGrid(body + QPointF(0, 6));
  ASSERT_TRUE(view.ghostFrame());
  const double first = view.ghostFrame()->y();
  EXPECT_EQ(first, 9 * 56);  // shown at once where the drag began

  view.dragGrid(body + QPointF(0, 6 + 28));  // half an hour down
  EXPECT_EQ(view.ghostFrame()->y(), first);  // it has not moved yet
  EXPECT_TRUE(e.tick.isRunning());
  e.frameAt(e.ms + 60);
  EXPECT_GT(view.ghostFrame()->y(), first);
  EXPECT_LT(view.ghostFrame()->y(), first + 28);
  e.frameAt(e.ms + 1000);
  EXPECT_EQ(view.ghostFrame()->y(), first + 28);
  EXPECT_FALSE(e.tick.isRunning());

  // Released mid-glide, the quest goes to the snapped place.
  view.dragGrid(body + QPointF(0, 6 + 42));
  e.frameAt(e.ms + 30);
  view.releaseGrid(body + QPointF(0, 6 + 42));
  ASSERT_EQ(moved.size(), 1);
  EXPECT_EQ(moved.at(0).at(1).value<Instant>(),
            Instant::fromDateTime(QDateTime(QDate(2025, 3, 4), QTime(9, 45), paris)));
  EXPECT_FALSE(view.ghostFrame());
}

TEST(WeekCalendarView, ACrowdedHourDrawsThePlusBlockThatOpensItsDaysList) {
  WeekCalendarView view(paris, [] { return now; });
  view.resize(1440, 900);
  QList<Quest> quests;
  for (int i = 0; i < 40; ++i)
    quests.append(
        quest(QStringLiteral("quest_%1").arg(i), QDateTime(QDate(2025, 3, 5), QTime(9, 0), paris), 60));
  view.setContent(quests, {}, {});
  QImage image(view.size(), QImage::Format_ARGB32);
  view.render(&image);

  // Wednesday's column holds five lanes: four quests, then "+36".
  ASSERT_EQ(view.overflowBlocks().size(), 1);
  const WeekGrid::OverflowBlock more = view.overflowBlocks().first();
  EXPECT_EQ(more.quests.size(), 36);
  const WeekGrid::Columns cols = view.columns();
  const QPointF plus = WeekGrid::overflowRect(more, cols.colW, paris).translated(cols.dayLeft(2), 0).center();

  // Pointing at it shows no quest's card; pressing it drags nothing; the
  // click opens the day's list and selects nothing.
  QSignalSpy hovered(&view, &WeekCalendarView::questHovered);
  QSignalSpy lists(&view, &WeekCalendarView::dayListRequested);
  QSignalSpy clicked(&view, &WeekCalendarView::questClicked);
  view.hoverGrid(plus);
  ASSERT_EQ(hovered.size(), 1);
  EXPECT_FALSE(hovered.at(0).at(0).value<std::optional<Quest>>());
  view.pressGrid(plus);
  view.dragGrid(plus + QPointF(0, 30));
  EXPECT_FALSE(view.drag());
  view.releaseGrid(plus);
  ASSERT_EQ(lists.size(), 1);
  EXPECT_EQ(lists.at(0).at(0).toDateTime(), QDateTime(QDate(2025, 3, 5), QTime(0, 0), paris));
  EXPECT_TRUE(clicked.isEmpty());
  EXPECT_FALSE(view.selectedID());
  // The first lane still holds its quest.
  view.clickGrid({cols.dayLeft(2) + 10, 9 * 56 + 20});
  EXPECT_EQ(view.selectedID(), QString("quest_0"));

  // The day page's one wide column holds 38 of them; the week in a small
  // window, one.
  view.setMode(CalViewMode::day);
  ASSERT_EQ(view.overflowBlocks().size(), 1);
  EXPECT_EQ(view.overflowBlocks().first().quests.size(), 2);
  view.setMode(CalViewMode::week);
  view.resize(600, 900);
  ASSERT_EQ(view.overflowBlocks().size(), 1);
  EXPECT_EQ(view.overflowBlocks().first().quests.size(), 39);
  view.render(&image);
}

namespace {

// What a page shows: its quests, their calendars' colours, the title mode,
// the selection, its width and the app's language.
struct Scene {
  QList<Quest> quests;
  QList<Quest> allDay;
  EventTable raw;
  CalendarTitleMode mode = CalendarTitleMode::epic;
  std::optional<qsizetype> selected;
  int width = 1440;
  bool english = false;
};

// The app's language as a scene says; the one found at the start comes back
// at the end.
struct Language {
  std::optional<QString> app = Loc::appLanguage();
  QLocale locale;
  ~Language() {
    Loc::setAppLanguage(app);
    QLocale::setDefault(locale);
  }
  static void set(bool english) {
    Loc::setAppLanguage(english ? std::optional<QString>(QStringLiteral("en")) : std::nullopt);
    QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedKingdom)
                                : QLocale(QLocale::French, QLocale::France));
  }
};

// The frame of `view` once it shows `scene`, told only what changed since
// `was` (everything on a page that showed nothing).
QImage frame(WeekCalendarView& view, const Scene& scene, const Scene* was = nullptr) {
  Language::set(scene.english);
  view.resize(scene.width, 900);
  // A list a step did not touch is still shared with the one before it.
  if (!was || !was->quests.isSharedWith(scene.quests) || !was->allDay.isSharedWith(scene.allDay) ||
      !was->raw.isSharedWith(scene.raw))
    view.setContent(scene.quests, scene.allDay, scene.raw);
  if (!was || was->mode != scene.mode) view.setTitleMode(scene.mode);
  view.setSelected(scene.selected ? std::optional(QuestOccurrence::of(scene.quests.at(*scene.selected)))
                                  : std::nullopt);
  QCoreApplication::processEvents();
  QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  view.render(&image);
  return image;
}

void recolour(Scene& s, qsizetype i, const char* hex) {
  DayEvent event;
  event.calendarColorHex = QString::fromLatin1(hex);
  s.raw.insert(
      QuestStore::occurrenceKey(QuestStore::eventIdentifier(s.quests.at(i)), s.quests.at(i).startDate),
      event);
}

}  // namespace

TEST(WeekCalendarView, EachChangeOfWhatTheGridShowsRepaintsAsAFreshPage) {
  // One page takes every change in turn, as a week does through syncs,
  // edits and settings; after each, its frame must be the one a page that
  // never painted anything draws of the same state, and not the frame
  // before. Whatever a kept picture, line or layout misses in its key
  // shows here as a stale block.
  Language language;
  Scene s;
  for (int i = 0; i < 6; ++i) {
    Quest q = quest(QStringLiteral("quest_%1").arg(i),
                    QDateTime(QDate(2025, 3, 4), QTime(9 + i % 3, 0), paris), 60 + 30 * (i % 2));
    q.name = QStringLiteral("Conseil des Bâtisseurs %1").arg(i);
    q.rawTitle = QStringLiteral("Revue %1").arg(i);
    if (i >= 3) q.startDate = Instant::fromDateTime(QDateTime(QDate(2025, 3, 5), QTime(10, 0), paris));
    s.quests.append(q);
  }
  for (int i = 0; i < 6; ++i) {  // Wednesday at 10:00, more than its lanes hold
    Quest q = s.quests.at(3);
    q.id = QStringLiteral("crowd_%1").arg(i);
    s.quests.append(q);
  }
  s.allDay = {quest("quest_day", QDateTime(QDate(2025, 3, 6), QTime(0, 0), paris), 0)};
  recolour(s, 1, "#3F8F5A");

  struct Step {
    const char* change;
    std::function<void(Scene&)> apply;
  };
  const QList<Step> steps = {
      {"title", [](Scene& s) { s.quests[0].name = QStringLiteral("Sommet d'Équipe"); }},
      {"start time",
       [](Scene& s) {
         s.quests[0].startDate = Instant::fromDateTime(QDateTime(QDate(2025, 3, 4), QTime(9, 15), paris));
       }},
      {"duration", [](Scene& s) { s.quests[0].durationMin = 120; }},
      {"calendar colour", [](Scene& s) { recolour(s, 1, "#B03A2E"); }},
      {"rarity", [](Scene& s) { s.quests[2].rarity = Rarity::legendary; }},
      {"emoji", [](Scene& s) { s.quests[2].emoji = QStringLiteral("🛡️"); }},
      {"unanswered invitation", [](Scene& s) { s.quests[2].needsResponse = true; }},
      {"title mode", [](Scene& s) { s.mode = CalendarTitleMode::both; }},
      {"raw title", [](Scene& s) { s.quests[0].rawTitle = QStringLiteral("Point client"); }},
      {"name under the title", [](Scene& s) { s.quests[0].name = QStringLiteral("Ambassade du Marchand"); }},
      {"selection", [](Scene& s) { s.selected = 0; }},
      {"width", [](Scene& s) { s.width = 1437; }},
      {"crowd", [](Scene& s) { s.quests.removeLast(); }},
      {"language", [](Scene& s) { s.english = true; }},
      {"title mode back", [](Scene& s) { s.mode = CalendarTitleMode::epic; }},
  };
  WeekCalendarView view(paris, [] { return now; });
  QImage before = frame(view, s);
  for (const Step& step : steps) {
    const Scene was = s;
    step.apply(s);
    const QImage after = frame(view, s, &was);
    WeekCalendarView fresh(paris, [] { return now; });
    EXPECT_EQ(after, frame(fresh, s)) << "after a change of " << step.change;
    EXPECT_NE(after, before) << "nothing repainted after a change of " << step.change;
    before = after;
  }
}

TEST(WeekCalendarView, TheAllDayBannerEasesOpenAndShutThenStopsTheTick) {
  DesktopMotion::overrideForTesting(true);
  Effects e;
  e.view.setContent({},
                    {quest("feast", QDateTime(QDate(2025, 3, 6), QTime(0, 0), paris), 0),
                     quest("fair", QDateTime(QDate(2025, 3, 6), QTime(0, 0), paris), 0)},
                    {});
  const auto* header = e.view.findChild<QWidget*>(QStringLiteral("week-header"));
  const int folded = header->height();
  const double colW = e.view.columnWidth();
  // Two chips of 20 with 2 between them and 3 above and below, over 32.
  const int open = folded + (6 + 2 * 20 + 2) - 32;

  e.view.clickHeader({WeekGrid::allDayGutter + colW * 3.5, WeekGrid::headerHeight + 10});
  EXPECT_TRUE(e.view.allDayExpanded());
  EXPECT_EQ(e.view.allDayOpening(), 0);
  EXPECT_EQ(header->height(), folded);
  e.frameAt(e.ms + 80);  // half the time, half the way on the ease in and out
  EXPECT_NEAR(e.view.allDayOpening(), 0.5, 1e-9);
  EXPECT_EQ(header->height(), folded + (open - folded) / 2);
  e.frameAt(e.ms + 40);  // three quarters of the time: the ease slows
  EXPECT_NEAR(e.view.allDayOpening(), 0.875, 1e-9);
  e.frameAt(e.ms + 40);
  EXPECT_EQ(e.view.allDayOpening(), 1);
  EXPECT_EQ(header->height(), open);
  EXPECT_FALSE(e.tick.isRunning());

  // The toggle shuts it the same way.
  e.view.clickHeader(e.view.allDayToggle(header->height()).center());
  EXPECT_FALSE(e.view.allDayExpanded());
  e.frameAt(e.ms + 80);
  EXPECT_NEAR(e.view.allDayOpening(), 0.5, 1e-9);
  QImage image(e.view.size(), QImage::Format_ARGB32);
  e.view.render(&image);  // both faces drawn half faded
  e.frameAt(e.ms + 80);
  EXPECT_EQ(header->height(), folded);
  EXPECT_FALSE(e.tick.isRunning());

  // Without motion it lands at once.
  DesktopMotion::overrideForTesting(false);
  e.view.clickHeader(e.view.allDayToggle(header->height()).center());
  EXPECT_EQ(e.view.allDayOpening(), 1);
  EXPECT_EQ(header->height(), open);
  EXPECT_FALSE(e.tick.isRunning());
  DesktopMotion::overrideForTesting(std::nullopt);
}
