/*
 * Drives the tower with clocks moved by hand, so springs, the sparkle and completions advance only
 * when a test says so. One bed gives the view fake services and notes completions and refreshes in
 * plain fields; the other puts the real reminders store behind it, over a fake event store, and
 * feeds each changed list back through setInputs. The tests click, let time pass, then read
 * geometry, progress values, painted pixels or the store's writes. The view keeps references to a
 * bed's clock, scheduler, tick and opener, so the bed has to outlive it.
 */
#include "kingdom/reminders/kingdom_reminders_map_view.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCoroFuture>
#include <QMouseEvent>
#include <QPointer>
#include <QPromise>
#include <QScreen>
#include <QScrollArea>

#include "app/testing/paint_counter.h"
#include "app/testing/window_pointer.h"
#include "app/ui/animation_tick.h"
#include "app/ui/themed_text.h"
#include "data/testing/store_test_bed.h"
#include "kingdom/reminders/reminder_card_picture.h"
#include "kingdom/reminders/reminder_detail_panel.h"
#include "kingdom/reminders/reminder_empty_panel.h"
#include "kingdom/reminders/reminder_scope_panel.h"
#include "kingdom/reminders/reminder_zone_marker.h"
#include "kingdom/ui/empty_realm_message.h"
#include "platform/clock/manual_clock.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/event_store/fake_event_store.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/threads/worker_pool.h"
#include "platform/url_opener/recording_url_opener.h"
#include "rules/core/testing/paris_zone.h"
#include "services/reminders/reminders_store.h"

namespace {

// Days count from 10 June 2025, the date of MapViewBed's clock: 3 gives 13 June. With 0 the
// reminder is due at 9:00, three hours before the bed's noon, and the tests still expect it under
// today. Without a number it has no due date.
SideQuest reminder(const QString& id, std::optional<int> dueInDays) {
  SideQuest quest;
  quest.id = id;
  quest.title = id;
  if (dueInDays) quest.due = QDateTime(QDate(2025, 6, 10).addDays(*dueInDays), QTime(9, 0), kParis);
  return quest;
}

// Notes the completion; it ends when `until` has finished, if given.
QCoro::Task<> noted(QStringList* list, QString id, std::optional<QFuture<void>> until) {
  // A QCoro task runs at once up to its first wait, so the id is in the list as soon as the click
  // has been handled. The id and the future are taken by value because the coroutine may outlast
  // the call that started it.
  list->append(std::move(id));
  if (until) co_await *until;
}

// The clock is declared first because the scheduler and the tick are built on it. A test declares
// its bed before the view, so the view is destroyed first.
struct MapViewBed {
  ManualClock clock{QDateTime(QDate(2025, 6, 10), QTime(12, 0), kParis), kParis};
  ManualScheduler scheduler{clock};
  AnimationTick tick{[this] { return clock.now().toMSecsSinceEpoch(); }};
  RecordingUrlOpener opener;
  QStringList completed;
  // While set, a completion runs until it is finished.
  std::optional<QPromise<void>> completing;
  int refreshes = 0;
  bool motion = true;

  std::unique_ptr<KingdomRemindersMapView> view(QList<SideQuest> reminders, bool authorized = true) {
    auto map = std::make_unique<KingdomRemindersMapView>(
        KingdomRemindersMapInputs{std::move(reminders), authorized, {}, QString("tovik_test"), {}},
        KingdomRemindersMapActions{
            [this] { ++refreshes; },
            [this](const SideQuest& q) {
              // Completions started while the promise is set all wait on that same promise, so
              // finishing it once ends them together.
              return noted(&completed, q.id, completing ? std::optional(completing->future()) : std::nullopt);
            }},
        KingdomRemindersMapServices{clock,
                                    scheduler,
                                    tick,
                                    opener,
                                    [] { return RPGMode::heroicPapa; },
                                    {},
                                    [this] { return motion; }});
    // The widths and centres expected by the tests follow from this size. The view is returned
    // hidden: each test decides when to show it.
    map->resize(1000, 800);
    return map;
  }

  // Virtual time goes on by `ms`, one frame of the tick every 16 ms.
  void frames(int ms) {
    // A duration is rounded up to whole frames: 48 ms is three frames, 400 ms is 25, and 50 ms
    // would be four.
    for (int t = 0; t < ms; t += AnimationTick::kIntervalMs) {
      // The scheduler goes first because the tick reads the clock: the frame has to see the time
      // already moved on.
      scheduler.advance(std::chrono::milliseconds(AnimationTick::kIntervalMs));
      tick.advance();
    }
  }
};

TEST(KingdomRemindersMapView, NoReminderShowsTheEmptyPanelAtTheCentre) {
  MapViewBed bed;
  auto map = bed.view({}, false);
  map->show();
  for (ReminderMapKind kind : ReminderMapKinds::all()) {
    EXPECT_TRUE(map->marker(kind)->group().reminders.isEmpty());
    EXPECT_EQ(map->marker(kind)->accessibleName().endsWith(", 0 rappel"), true);
  }
  ASSERT_NE(map->emptyPanel(), nullptr);
  EXPECT_EQ(map->scopePanel(), nullptr);
  // The width is min(0.34 * 1000, 390) = 340.
  EXPECT_EQ(map->emptyPanel()->width(), 340);
  // The card spans x 330 to 669 around 500, and QRect's whole-number centre of that span is 499.
  // The vertical centre is 0.52 * 800 = 416, with a pixel of tolerance because the height depends
  // on the font.
  EXPECT_EQ(map->emptyPanel()->geometry().center().x(), 499);
  EXPECT_NEAR(map->emptyPanel()->geometry().center().y(), 416, 1);
  // The character's anchor at (0.64, 0.49) of the view.
  EXPECT_EQ(map->tovikCentre(), QPointF(640, 392));
  map->emptyPanel()->button()->click();
  EXPECT_EQ(bed.refreshes, 1);

  // A narrow map narrows the card: its text takes more lines, never cut.
  map->resize(500, 700);
  QApplication::processEvents();
  // 0.34 * 500 = 170, well under the limit of 390.
  EXPECT_EQ(map->emptyPanel()->width(), 170);
  int texts = 0;
  for (ThemedText* text : map->emptyPanel()->findChildren<ThemedText*>()) {
    if (!text->text().startsWith("Les rappels")) continue;
    ++texts;
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    // More than two lines high, which proves that the text really wrapped: the check above would
    // also hold for a single line.
    EXPECT_GT(text->heightForWidth(text->width()), 2 * QFontMetrics(text->textFont()).height());
  }
  // Without this count the loop would pass even if no text had matched.
  EXPECT_EQ(texts, 1);
}

TEST(KingdomRemindersMapView, ZonesOpenTheirCardAndCompletionGoesBackAtOnce) {
  MapViewBed bed;
  auto map = bed.view({reminder("a", 0), reminder("s", 3)});
  map->show();
  ASSERT_NE(map->scopePanel(), nullptr);
  EXPECT_EQ(map->scopePanel()->group().kind, ReminderMapKind::today);
  // The width is min(0.3 * 1000, 410) = 300.
  EXPECT_EQ(map->scopePanel()->width(), 300);
  // Centred on x 820, the card spans 670 to 969, whose whole-number centre is 819. The same
  // rounding turns 180 into the 179 expected for the other zones.
  EXPECT_EQ(map->scopePanel()->geometry().center().x(), 819);

  map->marker(ReminderMapKind::scheduled)->click();
  EXPECT_EQ(map->model().selectedKind(), ReminderMapKind::scheduled);
  EXPECT_TRUE(map->marker(ReminderMapKind::scheduled)->isSelected());
  EXPECT_EQ(map->scopePanel()->group().kind, ReminderMapKind::scheduled);
  bed.frames(400);  // the card's spring to its new place
  EXPECT_EQ(map->scopePanel()->geometry().center().x(), 179);

  QApplication::processEvents();
  ASSERT_EQ(map->scopePanel()->rows().size(), 1);
  map->scopePanel()->rows()[0]->completeButton()->click();
  // No time has passed since the click: the completion reaches the host at once, not after the
  // character's 900 ms.
  EXPECT_EQ(bed.completed, QStringList({"s"}));
  EXPECT_EQ(map->tovik().inputs().completedReminderID, QString("s"));
  bed.scheduler.advance(std::chrono::milliseconds(900));
  // The completed mark goes by time alone, as the inputs still contain the reminder at this point.
  EXPECT_FALSE(map->tovik().inputs().completedReminderID);

  // The store's answer without it: the first zone with reminders opens.
  map->setInputs({{reminder("a", 0)}, true, {}, QString("tovik_test"), {}});
  // The open zone has just lost its only reminder, so the selection moves to one that still has
  // some.
  EXPECT_EQ(map->scopePanel()->group().kind, ReminderMapKind::today);
  map->setInputs({{}, true, {}, QString("tovik_test"), {}});
  EXPECT_NE(map->emptyPanel(), nullptr);
}

// Between its start and its end.
bool midway(double value) { return value > 0.02 && value < 0.98; }

// The cast is unchecked, so this is only for widgets that carry a ReminderCardPicture as their
// graphics effect.
ReminderCardPicture* pictureOf(QWidget* card) {
  return static_cast<ReminderCardPicture*>(card->graphicsEffect());
}

// Both passes take the same steps. With motion, a value sits at its start right after the click,
// lies between its ends after 48 ms and has arrived 400 ms later; without motion, it is at its end
// from the first check.
TEST(KingdomRemindersMapView, TransitionsPlayOnTheTickOnlyWithMotion) {
  for (bool motion : {true, false}) {
    SCOPED_TRACE(motion ? "motion" : "no motion");
    // The override is static and outlasts the bed, so the last line of the pass hands it back.
    DesktopMotion::overrideForTesting(motion);
    MapViewBed bed;
    bed.motion = motion;
    auto map = bed.view({reminder("a", 0), reminder("s", 3)});
    map->show();
    QApplication::processEvents();
    // The first card simply stands there.
    EXPECT_EQ(map->panelEntrance(), 1);
    EXPECT_EQ(map->scopePanel()->detailsArrival(), 1);

    // Another zone: its pill and the card spring there from where they were.
    ReminderZoneMarker* overdue = map->marker(ReminderMapKind::overdue);
    // Taken before the click: with motion, the card must still stand exactly here right after it.
    const int from = map->scopePanel()->geometry().center().x();
    // Its list fades in over the former one fading out, and the details,
    // which the empty zone has none of, slide down out of the card.
    overdue->click();
    EXPECT_EQ(overdue->selectionProgress(), motion ? 0 : 1);
    EXPECT_EQ(map->scopePanel()->geometry().center().x(), motion ? from : 179);
    EXPECT_EQ(map->scopePanel()->leavingBody() != nullptr, motion);
    EXPECT_EQ(map->scopePanel()->bodyArrival(), motion ? 0 : 1);
    EXPECT_EQ(map->scopePanel()->details(), nullptr);
    // A guarded pointer, because the details delete themselves from view once they have slid out,
    // while the test goes on.
    QPointer<QWidget> leavingDetails = map->scopePanel()->leavingDetails();
    EXPECT_EQ(leavingDetails != nullptr, motion);
    bed.frames(48);
    if (motion) {
      EXPECT_TRUE(midway(overdue->selectionProgress()));
      // The card travels left, from 819 to 179, so halfway it lies strictly between the two.
      EXPECT_LT(map->scopePanel()->geometry().center().x(), from);
      EXPECT_GT(map->scopePanel()->geometry().center().x(), 179);
      EXPECT_TRUE(midway(map->scopePanel()->bodyArrival()));
      EXPECT_TRUE(midway(pictureOf(map->scopePanel()->emptyMessage())->opacity()));
      ASSERT_TRUE(leavingDetails);
      EXPECT_GT(pictureOf(leavingDetails)->shift().y(), 0);
      EXPECT_TRUE(midway(pictureOf(leavingDetails)->opacity()));
      EXPECT_TRUE(leavingDetails->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    bed.frames(400);
    EXPECT_EQ(overdue->selectionProgress(), 1);
    EXPECT_EQ(map->marker(ReminderMapKind::today)->selectionProgress(), 0);
    EXPECT_EQ(map->scopePanel()->geometry().center().x(), 179);
    EXPECT_EQ(map->scopePanel()->leavingBody(), nullptr);
    EXPECT_EQ(map->scopePanel()->leavingDetails(), nullptr);

    // Shown again, the tower opens on its first zone as it is.
    map->hide();
    map->show();
    // No frame has run since the show, so a spring started by it would be caught here still at its
    // beginning.
    EXPECT_EQ(map->model().selectedKind(), ReminderMapKind::today);
    EXPECT_EQ(map->marker(ReminderMapKind::today)->selectionProgress(), 1);
    EXPECT_EQ(map->scopePanel()->geometry().center().x(), 819);
    EXPECT_EQ(map->scopePanel()->detailsArrival(), 1);
    overdue->click();
    bed.frames(400);

    // The empty zone had no details: the next zone's slide up and fade in.
    EXPECT_EQ(map->scopePanel()->details(), nullptr);
    map->marker(ReminderMapKind::today)->click();
    ASSERT_NE(map->scopePanel()->details(), nullptr);
    EXPECT_EQ(map->scopePanel()->detailsArrival(), motion ? 0 : 1);
    bed.frames(48);
    // The same picture is read again after the later frames, so the details must not be rebuilt
    // while they slide in.
    const ReminderCardPicture* details = pictureOf(map->scopePanel()->details());
    if (motion) {
      EXPECT_TRUE(midway(map->scopePanel()->detailsArrival()));
      EXPECT_GT(details->shift().y(), 0);
      EXPECT_LT(details->opacity(), 1);
    }
    bed.frames(400);
    EXPECT_EQ(details->shift(), QPointF());
    EXPECT_EQ(details->opacity(), 1);

    // The sparkle grows in with the completion and goes once it is over.
    QApplication::processEvents();
    map->scopePanel()->rows()[0]->completeButton()->click();
    EXPECT_EQ(map->tovik().sparkleProgress(), motion ? 0 : 1);
    bed.frames(48);
    if (motion) {
      EXPECT_TRUE(midway(map->tovik().sparkleProgress()));
    }
    bed.frames(800);
    // 48 + 800 = 848 ms after the click, the sparkle has fully grown and the 900 ms of the
    // completion are not over. Another 400 ms takes it past them and lets it fade.
    EXPECT_EQ(map->tovik().sparkleProgress(), 1);
    bed.frames(400);
    EXPECT_EQ(map->tovik().sparkleProgress(), 0);

    // The empty card comes in, grown from 0.98 and faded in, while the
    // zone's card shrinks and fades out, taking no clicks.
    QPointer<QWidget> leaving = map->scopePanel();
    map->setInputs({{}, true, {}, QString("tovik_test"), {}});
    ASSERT_NE(map->emptyPanel(), nullptr);
    const ReminderCardPicture* entering = pictureOf(map->emptyPanel());
    // The entrance at 0 gives 0.98 + 0.02 * 0 = 0.98 and no opacity; without motion it is at 1 at
    // once.
    EXPECT_EQ(entering->scale(), motion ? 0.98 : 1);
    EXPECT_EQ(entering->opacity(), motion ? 0 : 1);
    EXPECT_EQ(map->leavingPanel(), motion ? leaving.data() : nullptr);
    // Without motion the card is hidden at once but deleted later, so the pointer can still be
    // read here.
    EXPECT_EQ(leaving->isVisible(), motion);
    bed.frames(48);
    if (motion) {
      EXPECT_TRUE(midway(pictureOf(leaving)->opacity()));
      EXPECT_LT(pictureOf(leaving)->scale(), 1);
      EXPECT_TRUE(leaving->testAttribute(Qt::WA_TransparentForMouseEvents));
    }
    bed.frames(400);
    EXPECT_EQ(entering->scale(), 1);
    EXPECT_EQ(entering->opacity(), 1);
    EXPECT_EQ(map->leavingPanel(), nullptr);
    // deleteLater waits for an event loop, and none is being run here, so the deletions are
    // delivered by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(leaving.isNull());

    // Nothing moves any more: the tick stops.
    bed.frames(3000);
    // A subscription left on the tick, such as the glide's, would show here as a tick that still
    // runs.
    EXPECT_FALSE(bed.tick.isRunning());
    DesktopMotion::overrideForTesting(std::nullopt);
  }
}

// Rendering twice without a change must not redraw the card's cached picture, yet a new selection
// has to reach the screen: a cache never refreshed would fail the second half.
TEST(KingdomRemindersMapView, AFrameCopiesTheCardUntilItsSelectionChanges) {
  MapViewBed bed;
  auto map = bed.view({reminder("a", 0), reminder("b", 0)});
  map->show();
  QApplication::processEvents();
  QImage frame(map->size(), QImage::Format_ARGB32_Premultiplied);
  const auto render = [&] {
    map->render(&frame);
    return frame;
  };
  ASSERT_EQ(map->scopePanel()->rows().size(), 2);
  ReminderMapRow* second = map->scopePanel()->rows()[1];
  const QPoint inside = second->mapTo(map.get(), QPoint(4, second->height() / 2));
  const QColor unselected = render().pixelColor(inside);
  // Counted after the first render, which may have had to make the picture. The next render must
  // add none.
  const int pictures = map->scopePanel()->picture()->pictureCount();
  render();
  EXPECT_EQ(map->scopePanel()->picture()->pictureCount(), pictures);

  // Only the release is sent, so the row is expected to select without having seen a press. No
  // button is listed as held, since the released one no longer is.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(second->width() / 2.0, second->height() / 2.0),
                      QPointF(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(second, &release);
  ASSERT_EQ(map->scopePanel()->selection().selectedID(), QString("b"));
  QApplication::processEvents();
  // The second row was unselected in the first frame, so the same pixel has to differ once the row
  // is selected.
  EXPECT_NE(render().pixelColor(inside), unselected);
}

// The first reminder fills many fields, which makes its details tall. The second has only a title
// and a due date, so choosing it shrinks the card while the window is on screen.
TEST(KingdomRemindersMapView, ACardThatChangesHeightOnScreenLeavesNoShadowBehind) {
  MapViewBed bed;
  SideQuest detailed = reminder("a", 0);
  detailed.notes = QStringLiteral("Apporter le ticket");
  detailed.location = QStringLiteral("Boulangerie");
  detailed.listTitle = QStringLiteral("Maison");
  detailed.start = detailed.createdAt = detailed.modifiedAt = detailed.due;
  detailed.alarmCount = 2;
  detailed.recurrenceRuleCount = 1;
  detailed.url = QUrl("https://example.org/ticket");
  auto map = bed.view({detailed, reminder("b", 0)});
  map->show();
  QApplication::processEvents();
  const QRect tall = map->scopePanel()->geometry();
  map->scopePanel()->selectReminder("b");
  QApplication::processEvents();
  // Events posted during the first round, such as a repaint asked for by the new layout, get a
  // round of their own.
  QApplication::processEvents();
  const QRect shorter = map->scopePanel()->geometry();
  // Where the card's shadow stood, above it, and no longer does, the window
  // shows the map as a fresh frame draws it.
  const QPoint left(tall.center().x(), tall.top() - 6);
  // The point lies 6 pixels above the tall card, within the 26 that its shadow image reaches
  // upwards. With the new top more than 50 pixels below the point, the new shadow cannot reach it.
  ASSERT_GT(shorter.top() - left.y(), 50);
  QImage fresh(map->size(), QImage::Format_ARGB32_Premultiplied);
  map->render(&fresh);
  // Rendering draws everything anew, whereas the grab returns what the window last painted. An
  // area left out of the repaint would differ between the two.
  const QImage onScreen = map->screen()->grabWindow(map->winId()).toImage();
  EXPECT_EQ(onScreen.pixelColor(left).name(QColor::HexArgb), fresh.pixelColor(left).name(QColor::HexArgb));
}

// The tower over the reminders store, wired as the shell wires it: the
// store completes the to-do and credits the character, and its new list
// comes back to the tower.
QCoro::Task<> completeIn(RemindersStore* store, TovikStore* tovik, SideQuest reminder) {
  // The reminder is a parameter taken by value, so it lives in the coroutine for as long as the
  // completion runs. The two stores are pointers and have to outlive it.
  co_await store->complete(std::move(reminder), *tovik);
}

// Days count from 4 March 2025 at 8:00, so -1 is 3 March. The identifier joins the calendar and
// the id: "a" becomes "perso/a.ics".
StoreReminder toDo(const QString& id, int dueInDays) {
  StoreReminder r;
  r.identifier = QStringLiteral("perso/") + id + QStringLiteral(".ics");
  r.calendarId = QStringLiteral("perso");
  r.title = id;
  r.due = QDateTime(QDate(2025, 3, 4).addDays(dueInDays), QTime(8, 0), kParis);
  r.dueHasTime = true;
  return r;
}

// The order of the members matters: the stores are built on what is declared above them, and the
// map, declared last, is destroyed before the stores, tick and opener that it uses.
struct TowerBed {
  StoreTestBed store;
  FakeEventStore calendars;
  MemoryPreferences preferences;
  TovikStore tovik{store.folders, store.cloud, store.scheduler, store.clock};
  SideQuestTickStore ticks{store.folders, store.clock};
  RemindersStore reminders{calendars, preferences, store.clock, ticks};
  AnimationTick tick{[this] { return store.clock.now().toMSecsSinceEpoch(); }};
  RecordingUrlOpener opener;
  std::unique_ptr<KingdomRemindersMapView> map;

  TowerBed(const QList<StoreReminder>& toDos, QSize size) {
    calendars.setReminders(toDos);
    // The first list has to be in the store before the map is built, because inputs() reads it
    // right away.
    QCoro::waitFor(reminders.refresh(false));
    map = std::make_unique<KingdomRemindersMapView>(
        inputs(),
        KingdomRemindersMapActions{
            {}, [this](const SideQuest& reminder) { return completeIn(&reminders, &tovik, reminder); }},
        KingdomRemindersMapServices{store.clock,
                                    store.scheduler,
                                    tick,
                                    opener,
                                    [] { return RPGMode::heroicPapa; },
                                    {},
                                    [] { return false; }});
    // The map is the connection's context, so the connection ends with it and the lambda does not
    // run on a destroyed view.
    QObject::connect(&reminders, &RemindersStore::sideQuestsChanged, map.get(),
                     [this] { map->setInputs(inputs()); });
    map->resize(size);
    map->show();
    settle();
  }

  KingdomRemindersMapInputs inputs() const {
    return {reminders.sideQuests(), true, {}, QString("tovik_test"), {}};
  }

  // The store's worker ends and its answer reaches the tower.
  static void settle() {
    // An answer handled in one round may start more work for the worker, so one pass is not
    // enough. Waiting for the worker comes first in each round, so that its posted answer is there
    // to be delivered.
    for (int round = 0; round < 5; ++round) {
      WorkerPool::waitForDone();
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }
  void wait(int ms) { store.scheduler.advance(std::chrono::milliseconds(ms)); }

  QStringList completed() const {
    QStringList ids;
    // Counts what was written to the calendar, not the clicks: a click that the tower refused
    // leaves no trace here.
    for (const FakeEventStore::Write& write : calendars.writes())
      if (write.kind == FakeEventStore::Write::Kind::completeReminder) ids.append(write.reminder);
    return ids;
  }
  // The centre of the first row's complete button, in the tower.
  QPoint firstCompleteButton() const {
    // Looked up at each call, because the rows change with the card's list. At least one row has
    // to be shown.
    QAbstractButton* button = map->scopePanel()->rows().at(0)->completeButton();
    return button->mapTo(map.get(), button->rect().center());
  }
};

// After the first click, another reminder's complete button lies under the still pointer. Each
// kind of second click is tried there, and whether it may complete that reminder is given by its
// acts flag.
TEST(KingdomRemindersMapView, ADoubleClickCompletesOneReminder) {
  // The next zone's card comes under the pointer when its own reminder's
  // details make it as much taller as its centre lies lower.
  StoreReminder detailed = toDo("b", 2);
  detailed.notes = QStringLiteral("Apporter le carnet");
  detailed.location = QStringLiteral("Cabinet");
  detailed.start = detailed.createdAt = detailed.modifiedAt = detailed.due;
  detailed.alarmCount = 2;
  detailed.recurrenceRuleCount = 1;
  struct Layout {
    const char* what;
    QList<StoreReminder> toDos;
    QSize size;
  };
  QList<StoreReminder> crowded;
  // Seven overdue reminders leave six after the first click, so the zone stays open and its next
  // row moves up under the pointer.
  for (int i = 0; i < 7; ++i) crowded.append(toDo(QStringLiteral("r%1").arg(i), -1));
  const Layout layouts[] = {
      {"the next zone's card", {toDo("a", -1), detailed}, {1000, 800}},
      {"the next reminder of the zone", crowded, {1000, 800}},
  };
  for (const Layout& layout : layouts) {
    for (const SecondClick& second : kSecondClicks) {
      SCOPED_TRACE(std::string(layout.what) + ", " + second.what);
      TowerBed bed(layout.toDos, layout.size);
      ASSERT_EQ(bed.map->model().selectedKind(), ReminderMapKind::overdue);
      // Read before the clicks, so the later check measures only what they earned.
      const qint64 xp = bed.tovik.payload()->totalXp;
      WindowPointer pointer(bed.map.get(), bed.store.clock);
      const QPoint at = bed.firstCompleteButton();
      pointer.bringTo(at);
      pointer.click(at);
      TowerBed::settle();
      ASSERT_EQ(bed.completed().size(), 1);
      // From here to the second click are the test's own conditions: were no button under the
      // pointer, the click would hit nothing and the test would pass without proving anything.
      ASSERT_FALSE(bed.map->scopePanel()->rows().isEmpty());
      // What the tower shows now has its complete button under the pointer.
      ASSERT_EQ(bed.map->childAt(at), bed.map->scopePanel()->rows().at(0)->completeButton());
      pointer.clickAgain(second, at, [&](int ms) { bed.wait(ms); });
      TowerBed::settle();
      // Leaves time for a completion that starts late, so an unwanted one is counted too.
      bed.wait(1000);
      TowerBed::settle();
      const int completed = second.acts ? 2 : 1;
      EXPECT_EQ(bed.completed().size(), completed);
      // Each completion earns 15: one leaves xp + 15, and two, when the second click acts, xp +
      // 30.
      EXPECT_EQ(bed.tovik.payload()->totalXp, xp + 15 * completed);
    }
  }
}

TEST(KingdomRemindersMapView, AReminderBeingCompletedTakesNoClickUntilTheCompletionEnds) {
  MapViewBed bed;
  bed.motion = false;
  auto map = bed.view({reminder("a", 0), reminder("b", 0)});
  map->show();
  QApplication::processEvents();
  const auto buttonOf = [&](int row) {
    QAbstractButton* button = map->scopePanel()->rows().at(row)->completeButton();
    return button->mapTo(map.get(), button->rect().center());
  };
  // Both points are taken once. Here a completion is only noted and no new list comes back, so the
  // rows stay where they are throughout the test.
  const QPoint a = buttonOf(0);
  const QPoint b = buttonOf(1);
  WindowPointer pointer(map.get(), bed.clock);
  // The promise is set before the click, so the completion that starts there stays open until it
  // is finished.
  bed.completing.emplace();
  pointer.bringTo(a);
  pointer.click(a);
  EXPECT_EQ(bed.completed, QStringList({"a"}));

  // Long after, and from elsewhere: "a" still takes no click, "b" does.
  bed.scheduler.advance(std::chrono::milliseconds(1000));
  pointer.bringTo(a);
  pointer.click(a);
  pointer.bringTo(b);
  pointer.click(b);
  // The second click on "a" is dropped although a second has passed: the running completion holds
  // it, not a delay. The hold is for that reminder alone, so "b" goes through.
  EXPECT_EQ(bed.completed, QStringList({"a", "b"}));

  // The completions end without the store taking them: both can be tried again.
  bed.completing->finish();
  // Both tasks wait on the one promise. Their ends arrive through the event loop, so it has to run
  // before the reminders are free again.
  QApplication::processEvents();
  // With the promise gone, the next completion ends at once.
  bed.completing.reset();
  bed.scheduler.advance(std::chrono::milliseconds(1000));
  pointer.bringTo(a);
  pointer.click(a);
  EXPECT_EQ(bed.completed, QStringList({"a", "b", "a"}));
}

}  // namespace

// Covers both kinds of card, a zone's and the empty one, since either could keep a spring or a
// subscription alive and repaint for ever.
TEST(KingdomRemindersMapView, AStillTowerPaintsNothing) {
  MapViewBed bed;
  for (const QList<SideQuest>& reminders : {QList<SideQuest>{reminder("a", 0), reminder("b", -2)}, QList<SideQuest>{}}) {
    auto map = bed.view(reminders);
    map->show();
    PaintCounter counter(map.get());
    // Two seconds of frames let whatever started with the show come to rest.
    bed.frames(2000);
    // This count is thrown away: it takes up the paints still owed from showing the window, so the
    // next one sees only those of a tower at rest.
    counter.paintsOver(5);
    EXPECT_EQ(counter.paintsOver(20), 0) << reminders.size();
  }
}
