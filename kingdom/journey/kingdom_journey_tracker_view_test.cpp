/*
 * Exercises the tracker card by clicking its named buttons and reading back its faces, its size
 * and the stored fold. Clicks run on a hand-moved clock, with a pointer helper standing in for the
 * mouse where a click's timing or position matters. The animation tests use a bed with its own
 * tick, whose time the test sets, so each frame is computed at a known instant. Views built
 * without a tick land their fold at once, which lets the click tests check the folded state
 * straight after the action.
 */
#include "kingdom/journey/kingdom_journey_tracker_view.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoroFuture>
#include <QGraphicsEffect>
#include <QImage>
#include <QPromise>
#include <QPushButton>

#include "app/testing/window_pointer.h"
#include "app/ui/animation_tick.h"
#include "app/ui/hot_spot.h"
#include "app/ui/scale_effect.h"
#include "app/ui/spring_easing.h"
#include "app/ui/theme.h"
#include "platform/clock/manual_clock.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/preferences/memory_preferences.h"

namespace {

// Shared by the tests in this file and only moved forward, so a test may count on the time elapsed
// since its last step but not on the hour.
ManualClock clock{QDateTime(QDate(2026, 3, 10), QTime(9, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};

using TrackerModel = KingdomJourneyTrackerModel;

// The id is what the action callback hands back, so the tests compare the recorded calls with it.
Journey::Candidate ticketCandidate() {
  return {"ticket:ENG-1", WorldQuests::Realm::tickets, Journey::CandidateKind::ticketInProgress, "Corriger", {}, 30, 8};
}

// Searches the whole tree under `w` and returns null when no button has that name. Some checks
// rely on that null; a caller that dereferences the result needs the button to be there.
QAbstractButton* trackerButton(QWidget& w, const char* name) {
  return w.findChild<QAbstractButton*>(QString::fromLatin1(name));
}

// Two views share one set of preferences: the first folds through its action, and the second,
// built afterwards, must come up folded from what was stored.
TEST(KingdomJourneyTrackerView, ChipFoldsIntoTheButtonWhichTheNextCardKeeps) {
  MemoryPreferences prefs;
  QStringList calls;
  KingdomJourneyTrackerView view(prefs, clock,
                                 {ticketCandidate(), false, {ticketCandidate()}, {}, std::nullopt},
                                 {.onAction = [&](const Journey::Candidate& c) -> QCoro::Task<> {
                                   // The id is copied into `calls` before the coroutine could
                                   // suspend, so neither the candidate reference nor the closure
                                   // is needed later.
                                   calls << c.id;
                                   co_return;
                                 }});
  EXPECT_EQ(view.objectName(), "journey-tracker");
  EXPECT_EQ(view.width(), KingdomJourneyTrackerView::kWidth);
  // The only candidate is the quest already followed, so there is nothing to switch to.
  EXPECT_EQ(trackerButton(view, "journey-tracker-switch"), nullptr);
  trackerButton(view, "journey-tracker-action")->click();
  EXPECT_EQ(calls, QStringList({"ticket:ENG-1"}));
  QCoreApplication::processEvents();
  EXPECT_EQ(view.size(), QSize(38, 38));  // no tick: the fold lands at once
  // No quest and no callbacks: this view starts folded from the stored preference alone, and its
  // tooltip gives the empty state.
  KingdomJourneyTrackerView again(prefs, clock, {}, {});
  QAbstractButton* expand = trackerButton(again, "journey-tracker-expand");
  ASSERT_NE(expand, nullptr);
  EXPECT_EQ(expand->toolTip(), "Voyage du jour\u00A0: aucune quête suivie");
  expand->click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(prefs.boolValue(TrackerModel::kCollapsedKey).value());
  // With no quest to follow, the unfolded card offers the plan button in place of an action.
  EXPECT_NE(trackerButton(again, "journey-tracker-plan"), nullptr);
}

// Paints one view in both appearances: the pixel must change while the child widgets stay the same
// objects.
TEST(KingdomJourneyTrackerView, AppearanceSwitchRepaintsTheSameCard) {
  MemoryPreferences prefs;
  KingdomJourneyTrackerView view(prefs, clock, {}, {});
  view.graphicsEffect()->setEnabled(false);  // the card's own paint, without its shadow
  auto centreOf = [&](Appearance appearance) {
    Theme::forceAppearance(&view, appearance);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so a known ground is needed before anything translucent
    // is drawn over it.
    image.fill(Qt::black);
    view.render(&image);
    // The pixel read lies 6 in from the right and bottom edges, not in the middle of the card.
    return image.pixelColor(view.width() - 6, view.height() - 6);
  };
  const QColor light = centreOf(Appearance::light);
  // Remembered between the two paints: a rebuild on the change of appearance would put another
  // button under this name.
  QWidget* card = view.findChild<QAbstractButton*>("journey-tracker-plan");
  const QColor dark = centreOf(Appearance::dark);
  EXPECT_NE(light, dark);
  EXPECT_EQ(view.findChild<QAbstractButton*>("journey-tracker-plan"), card) << "nothing was rebuilt";
}

// Candidates made here differ by id alone, so two of them give cards of the same layout and the id
// tells which one acted.
Journey::Candidate reminderCandidate(const char* id) {
  return {QString::fromUtf8(id),
          WorldQuests::Realm::reminders,
          Journey::CandidateKind::reminderDueToday,
          QStringLiteral("Appeler"),
          {},
          15,
          8};
}

// In the view's own coordinates, so a caller working in a parent adds the view's position. The
// button must exist and be laid out, or the point means nothing.
QPoint centreIn(QWidget& view, const char* name) {
  const QAbstractButton* button = trackerButton(view, name);
  return button->mapTo(&view, button->rect().center());
}

// Notes the action; it ends when `until` has finished, if given.
QCoro::Task<> noted(QStringList* calls, QString id, std::optional<QFuture<void>> until) {
  // Recorded before any wait, so the caller sees the call as soon as the click is handled. The id
  // is taken by value because the coroutine frame must own it across a suspension; `calls` is only
  // pointed to and must outlive the task.
  calls->append(std::move(id));
  if (until) co_await *until;
}

// Each entry of kSecondClicks describes one way of clicking again and says in `acts` whether that
// click should count. A button that appeared under a resting pointer was not aimed at, so a click
// there counts only in the cases that say so.
TEST(KingdomJourneyTrackerView, ATerminerThatCameUnderThePointerWaitsForAMoveOrForTime) {
  for (const SecondClick& second : kSecondClicks) {
    SCOPED_TRACE(second.what);
    // Fresh for each case: a fold stored by a click that acted would otherwise open the next case
    // on the folded button.
    MemoryPreferences prefs;
    QStringList calls;
    KingdomJourneyTrackerView view(
        prefs, clock,
        {reminderCandidate("reminder:a"),
         false,
         {reminderCandidate("reminder:a"), reminderCandidate("reminder:b")},
         {},
         {}},
        {.onAction = [&](const Journey::Candidate& c) { return noted(&calls, c.id, std::nullopt); }});
    view.show();
    QCoreApplication::processEvents();
    // Taken before the card is rebuilt, to be compared with the new button's place afterwards.
    const QPoint at = centreIn(view, "journey-tracker-action");
    WindowPointer pointer(&view, clock);
    pointer.bringTo(at);
    // Another quest followed (a choice in the switch menu, say): the card
    // is built again with its "Terminer" where the pointer rests.
    view.setInputs({reminderCandidate("reminder:b"),
                    true,
                    {reminderCandidate("reminder:a"), reminderCandidate("reminder:b")},
                    {},
                    {}});
    QCoreApplication::processEvents();
    // Without this, a click that missed the new button would pass for one that was refused.
    ASSERT_EQ(centreIn(view, "journey-tracker-action"), at);
    pointer.clickAgain(second, at, [](int ms) { clock.advance(std::chrono::milliseconds(ms)); });
    // A click that counts completes reminder:b, the quest now followed, and not the one shown when
    // the pointer arrived.
    EXPECT_EQ(calls, second.acts ? QStringList({"reminder:b"}) : QStringList());
  }
}

// "Terminer" folds the card at once: the second click of a double click on
// it lands on whatever lay under the card (a building of the map, the
// folded card's own button), and must reach nothing; a click of its own
// there still acts.
TEST(KingdomJourneyTrackerView, TheSecondClickOfADoubleClickOnTerminerReachesNothingUnderIt) {
  for (const SecondClick& second : kSecondClicks) {
    SCOPED_TRACE(second.what);
    MemoryPreferences prefs;
    QWidget map;
    map.resize(900, 600);
    auto* building = new QPushButton(QStringLiteral("Donjon"), &map);
    // Covers the whole map, so a click that passes through the place the card left is bound to
    // land on something that counts it.
    building->setGeometry(map.rect());
    int opened = 0;
    QObject::connect(building, &QPushButton::clicked, [&] { ++opened; });
    auto* spot = new HotSpot(QStringLiteral("landmark"), building);
    int pressedSpot = 0;
    spot->onClick = [&] { ++pressedSpot; };
    QStringList calls;
    // Created after the building, so it is stacked above it as a later sibling; the map owns it
    // and deletes it at the end of the case.
    auto* view = new KingdomJourneyTrackerView(
        prefs, clock, {reminderCandidate("reminder:a"), false, {reminderCandidate("reminder:a")}, {}, {}},
        {.onAction = [&](const Journey::Candidate& c) { return noted(&calls, c.id, std::nullopt); }}, nullptr,
        &map);
    view->move(40, 40);
    view->adjustSize();
    map.show();
    QCoreApplication::processEvents();
    const QPoint at = centreIn(*view, "journey-tracker-action") + view->pos();
    // A 40 by 40 square centred on "Terminer", hidden by the open card and uncovered once the card
    // folds.
    spot->setGeometry(QRect(at - QPoint(20, 20), QSize(40, 40)));
    WindowPointer pointer(&map, clock);
    // Keeps the first click of this case well apart from the last click of the case before, since
    // the clock is shared.
    clock.advance(std::chrono::seconds(1));
    // The hand comes over the card's edge, then onto "Terminer".
    pointer.bringTo(view->pos() + QPoint(3, 3));
    pointer.moveTo(at);
    pointer.click(at);
    ASSERT_EQ(calls, QStringList({"reminder:a"}));
    // The card must already be folded when the second click comes, or that click would only meet
    // "Terminer" again.
    ASSERT_TRUE(view->model().isCollapsed());
    pointer.clickAgain(second, at, [](int ms) { clock.advance(std::chrono::milliseconds(ms)); });
    EXPECT_EQ(calls, QStringList({"reminder:a"}));
    const bool under = map.childAt(at) == spot;
    // The sum accepts either target but not both: one click that counts opens exactly one thing,
    // and a refused one opens nothing.
    EXPECT_EQ(pressedSpot + opened, second.acts ? 1 : 0) << (under ? "on the spot" : "on the card's button");
    EXPECT_FALSE(!second.acts && !view->model().isCollapsed()) << "the folded card stays folded";
  }
}

// A promise held by the test decides when the action ends, so the card can be unfolded and pressed
// while the completion is still running.
TEST(KingdomJourneyTrackerView, AQuestBeingCompletedTakesNoTerminerUntilItEnds) {
  MemoryPreferences prefs;
  QStringList calls;
  std::optional<QPromise<void>> completing;
  completing.emplace();
  KingdomJourneyTrackerView view(
      prefs, clock, {reminderCandidate("reminder:a"), false, {reminderCandidate("reminder:a")}, {}, {}},
      {.onAction = [&](const Journey::Candidate& c) {
        // While the promise exists the action waits on its future; once it is reset, an action
        // ends as soon as it is noted.
        return noted(&calls, c.id, completing ? std::optional(completing->future()) : std::nullopt);
      }});
  view.show();
  QCoreApplication::processEvents();
  WindowPointer pointer(&view, clock);
  // Each press comes a second after the last, so it stands as a click of its own. The button is
  // looked up each time because folding and unfolding replace it.
  const auto press = [&](const char* name) {
    clock.advance(std::chrono::seconds(1));
    const QPoint at = centreIn(view, name);
    pointer.bringTo(at);
    pointer.click(at);
    QCoreApplication::processEvents();
  };
  press("journey-tracker-action");
  ASSERT_EQ(calls, QStringList({"reminder:a"}));
  // Unfolded again before the completion ended: "Terminer" does nothing.
  press("journey-tracker-expand");
  press("journey-tracker-action");
  EXPECT_EQ(calls, QStringList({"reminder:a"}));
  // It ended with the quest still there: it can be tried again.
  completing->finish();
  // The waiting coroutine resumes through the event loop, so the action has not ended until these
  // events run.
  QCoreApplication::processEvents();
  // Only after finishing: destroying an unfinished promise would cancel its future instead.
  completing.reset();
  // No unfolding is needed first, as the refused press left the card open.
  press("journey-tracker-action");
  EXPECT_EQ(calls, QStringList({"reminder:a", "reminder:a"}));
}

// A tracker on a tick of its own, with the desktop's motion as asked.
struct FoldBed {
  // Members are initialised before this body runs, so the view is built before the override
  // applies. What counts is the setting in force when a fold begins.
  explicit FoldBed(bool motion) { DesktopMotion::overrideForTesting(motion); }
  ~FoldBed() { DesktopMotion::overrideForTesting(std::nullopt); }
  // Time moves first, then the frame, because the tick reads nowMs while it advances.
  void step(int ms) {
    nowMs += ms;
    tick.advance();
  }
  void settle() {
    // Forty frames, enough for the spring to come to rest and release the tick.
    for (int i = 0; i < 40; ++i) step(AnimationTick::kIntervalMs);
  }

  // The order of these members matters: the tick reads nowMs, and the view needs the tick and the
  // preferences. Destruction runs in reverse, so the view goes before what it refers to.
  qint64 nowMs = 0;
  AnimationTick tick{[this] { return nowMs; }};
  MemoryPreferences prefs;
  KingdomJourneyTrackerView view{
      prefs, clock, {ticketCandidate(), false, {ticketCandidate()}, {}, std::nullopt}, {}, &tick};
};

// The scale and opacity a face is drawn with: as itself without an effect.
std::pair<double, double> drawn(QWidget* face) {
  const auto* effect = qobject_cast<ScaleEffect*>(face->graphicsEffect());
  return effect ? std::pair(effect->scale(), effect->opacity()) : std::pair(1.0, 1.0);
}

// Expected values come from a spring computed here, compared with what each face's effect draws on
// the same frame, first folding and then unfolding.
TEST(KingdomJourneyTrackerView, TheButtonAndTheCardReplaceEachOtherScaledAndFadedOnTheSpring) {
  const Spring spring{0.2, 0.85};
  FoldBed bed(true);
  QWidget* card = bed.view.face();
  trackerButton(bed.view, "journey-tracker-action")->click();
  QWidget* button = bed.view.face();
  ASSERT_NE(button, card);
  ASSERT_EQ(bed.view.leavingFace(), card);
  // Before any frame the button is already at its starting scale and invisible, so the swap begins
  // without a flash.
  EXPECT_EQ(drawn(button), std::pair(0.9, 0.0));
  EXPECT_EQ(drawn(card), std::pair(1.0, 1.0));
  // The card takes no click while it goes.
  EXPECT_TRUE(card->testAttribute(Qt::WA_TransparentForMouseEvents));

  bed.step(60);
  // The spring takes seconds, so 0.06 matches the 60 ms step above.
  const double p = spring.value(0.06);
  // Keeps the sample well inside the movement; near 0 or 1 the checks below could pass with a face
  // that never moved.
  ASSERT_GT(p, 0.2);
  ASSERT_LT(p, 0.9);
  // The button covers 0.9 to 1 while the card covers 1 to 0.82. At p = 0.5 that would be 0.95 for
  // the button and 0.91 for the card, both at half opacity.
  EXPECT_NEAR(drawn(button).first, 0.9 + 0.1 * p, 1e-3);
  EXPECT_NEAR(drawn(button).second, p, 1e-3);
  EXPECT_NEAR(drawn(card).first, 1 - 0.18 * p, 1e-3);
  EXPECT_NEAR(drawn(card).second, 1 - p, 1e-3);

  bed.settle();
  EXPECT_EQ(bed.view.leavingFace(), nullptr);
  // At rest the face is drawn without an effect, and the tick stops as nothing is left to move.
  EXPECT_EQ(button->graphicsEffect(), nullptr);
  EXPECT_EQ(bed.view.size(), QSize(38, 38));
  EXPECT_FALSE(bed.tick.isRunning());

  // Unfolding: the card grows from 0.82 as the button shrinks to 0.9.
  trackerButton(bed.view, "journey-tracker-expand")->click();
  QWidget* again = bed.view.face();
  EXPECT_EQ(bed.view.leavingFace(), button);
  bed.step(60);
  // The same p serves again: the first fold has settled, so the unfolding starts its own run from
  // zero.
  EXPECT_NEAR(drawn(again).first, 0.82 + 0.18 * p, 1e-3);
  EXPECT_NEAR(drawn(button).first, 1 - 0.1 * p, 1e-3);
  EXPECT_NEAR(drawn(button).second, 1 - p, 1e-3);
  bed.settle();
  EXPECT_EQ(bed.view.width(), KingdomJourneyTrackerView::kWidth);
  EXPECT_EQ(bed.view.leavingFace(), nullptr);
  EXPECT_FALSE(bed.tick.isRunning());
}

TEST(KingdomJourneyTrackerView, TheChevronFoldsOnAShortEase) {
  FoldBed bed(true);
  const QSize open = bed.view.size();
  trackerButton(bed.view, "journey-tracker-fold")->click();
  QWidget* button = bed.view.face();
  bed.step(75);  // half-way through 0.15 s, half-way along the ease
  // InOutQuad gives 0.5 at half time, hence a scale of 0.9 + 0.1 × 0.5 = 0.95 and, from a width of
  // 264, 264 − 226 × 0.5 = 151.
  EXPECT_NEAR(drawn(button).second, 0.5, 1e-3);
  EXPECT_NEAR(drawn(button).first, 0.95, 1e-3);
  EXPECT_EQ(bed.view.width(), int(std::lround(open.width() + (38 - open.width()) * 0.5)));
  bed.step(30);  // 0.7 of the time: the ease is past its middle, slowing
  // 105 ms of 150 is 0.7, where the ease gives 1 − 2 × 0.3² = 0.82; a straight line would give
  // 0.7.
  EXPECT_NEAR(drawn(button).second, QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(0.7), 1e-3);
  // 75 + 30 + 45 = 150 ms: the fold must be complete on this very frame, not on a later one.
  bed.step(45);
  EXPECT_EQ(bed.view.size(), QSize(38, 38));
  EXPECT_EQ(bed.view.leavingFace(), nullptr);
  EXPECT_FALSE(bed.tick.isRunning());
}

// No step is taken here, so the sizes must be final as soon as each click returns, both ways.
TEST(KingdomJourneyTrackerView, WithoutMotionTheFoldLandsAtOnce) {
  FoldBed bed(false);
  trackerButton(bed.view, "journey-tracker-fold")->click();
  EXPECT_EQ(bed.view.size(), QSize(38, 38));
  EXPECT_EQ(bed.view.leavingFace(), nullptr);
  EXPECT_EQ(bed.view.face()->graphicsEffect(), nullptr);
  trackerButton(bed.view, "journey-tracker-expand")->click();
  EXPECT_EQ(bed.view.width(), KingdomJourneyTrackerView::kWidth);
  EXPECT_EQ(bed.view.leavingFace(), nullptr);
  EXPECT_FALSE(bed.tick.isRunning());
  // The tick must not merely be idle: no subscription may remain that would wake it.
  EXPECT_EQ(bed.tick.subscriberCount(), 0);
}

}  // namespace
