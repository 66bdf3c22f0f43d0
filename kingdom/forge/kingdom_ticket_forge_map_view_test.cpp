// QTest first: its toString overloads must not meet the enum one of the rules.
#include <QTest>

#include "kingdom/forge/kingdom_ticket_forge_map_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QWheelEvent>
#include "app/ui/animation_tick.h"
#include "app/ui/theme.h"

#include "kingdom/forge/forge_followed_ticket_marker.h"
#include "kingdom/forge/forge_board_panel.h"
#include "kingdom/forge/forge_panel_transition.h"
#include "kingdom/forge/forge_placement.h"
#include "kingdom/forge/forge_ticket_stack.h"
#include "kingdom/forge/forge_walk_plan.h"
#include "kingdom/forge/kingdom_ticket_forge_model.h"
#include "kingdom/forge/parchment/forge_ticket_parchment_view.h"
#include "kingdom/forge/testing/fake_forge_linear.h"
#include "kingdom/forge/testing/forge_test_person.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/url_opener/recording_url_opener.h"

using namespace std::chrono_literals;

namespace {

using Model = KingdomTicketForgeModel;
using Dir = PixelSpriteWalkDirection;

// Builds a ticket whose fields follow from a few strings: id "7" gives identifier ENG-7 and title
// "7", and the state type doubles as the state's id. The state name counts too, since a "started"
// ticket named "In Review" belongs to the review column below. Pass nullptr as stateName for a
// ticket whose state has no name, and leave out the assignee for one that nobody holds.
LinearIssue ticket(const char* id, const char* type, const char* assignee = nullptr, const char* team = "Core",
                   const char* stateName = "Todo") {
  LinearIssue issue;
  issue.id = QString::fromUtf8(id);
  issue.identifier = QStringLiteral("ENG-") + issue.id;
  issue.title = issue.id;
  issue.stateID = QString::fromUtf8(type);
  issue.stateType = QString::fromUtf8(type);
  if (stateName) issue.stateName = QString::fromUtf8(stateName);
  issue.teamName = QString::fromUtf8(team);
  if (assignee) issue.assigneeID = QString::fromUtf8(assignee);
  return issue;
}

KingdomLivePerson person(const char* id, QList<LinearIssue> issues, bool currentUser = false) {
  return forgeTestPerson(id, std::move(issues), currentUser);
}

// A model with its surroundings. The members stand in the order they depend on each other: the
// scheduler refers to the clock, and the model keeps references to the three objects above it.
// Destruction runs backwards, so the model goes first and never outlives what it refers to. Time
// stands still unless a test advances the scheduler.
struct Bed {
  ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc()};
  ManualScheduler scheduler{clock};
  FakeForgeLinear linear;
  RecordingUrlOpener opener;
  std::unique_ptr<Model> model;

  explicit Bed(QList<KingdomLivePerson> people = {}, std::optional<QString> followed = std::nullopt) {
    model = std::make_unique<Model>(Model::Inputs{std::move(people), {}, std::nullopt, std::nullopt,
                                                  std::move(followed), QStringLiteral("W")},
                                    linear, scheduler, opener, Model::Callbacks{});
  }
};

// Puts a whole plan into one string such as "2 walks 2000ms", so a table row needs one expected
// value and a failure prints all three parts at once.
QString walkPlanText(const ForgeWalkPlan& plan) {
  return QStringLiteral("%1 %2 %3ms")
      .arg(PixelSpriteWalkDirections::rawValue(plan.direction))
      .arg(plan.walking ? "walks" : "stands")
      .arg(plan.duration.count());
}

}  // namespace

// The figures come from 90 units of the art a second with a floor of 1050 ms. At scale 1, 180
// points take 2000 ms, while 30 would take 333 ms and are raised to the floor. At scale 2, 360
// points are 180 units and take 2000 ms again. Equal axes, as in (30, 30), count as horizontal,
// and a step of half a point keeps the facing it was given and does not play the cycle.
TEST(ForgeWalkPlan, SpeedFollowsTheMapScaleAndTheWayFollowsTheLongerAxis) {
  const struct {
    QSizeF view;
    QPointF delta;
    Dir facing;
    const char* expected;  // direction (0 down, 1 left, 2 right, 3 up), cycle, duration
  } cases[] = {
      {{1672, 941}, {180, 0}, Dir::down, "2 walks 2000ms"},
      {{1672, 941}, {30, 0}, Dir::down, "2 walks 1050ms"},
      {{3344, 1882}, {0, 360}, Dir::up, "0 walks 2000ms"},
      {{1672, 941}, {-0.5, 0}, Dir::up, "3 stands 1050ms"},
      {{1672, 941}, {-50, 20}, Dir::down, "1 walks 1050ms"},
      {{1672, 941}, {10, -40}, Dir::down, "3 walks 1050ms"},
      {{1672, 941}, {30, 30}, Dir::down, "2 walks 1050ms"},
      {{0, 0}, {270, 0}, Dir::down, "2 walks 3000ms"},  // no size: scale 1, no division by zero
  };
  // Both points are shifted by (100, 100), so the plan has to work from the difference between
  // them and not from the target alone.
  for (const auto& c : cases)
    EXPECT_EQ(walkPlanText(ForgeWalkPlan::make({100, 100}, QPointF(100, 100) + c.delta, c.view, c.facing)),
              QString::fromUtf8(c.expected))
        << c.delta.x() << "," << c.delta.y();
}

TEST(ForgeWalker, ANewTargetKeepsTheCycleUntilJustAfterTheNewGlideAndRemovalCancelsIt) {
  ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc()};
  ManualScheduler scheduler{clock};
  QObject context;
  const QSizeF view(1672, 941);
  {
    // The inner block decides when this walker is destroyed, which the pending count checked after
    // it depends on.
    ForgeWalker walker(scheduler, &context);
    walker.show({0, 0});
    EXPECT_FALSE(walker.walking());
    // The last argument tells how far into its present glide the walker is when the new target
    // comes. It is passed in by hand and is separate from the scheduler, which only decides when
    // the walking cycle ends, so the two have to be kept in step here.
    walker.move({180, 0}, view, 0ms);  // 2 s
    scheduler.advance(1500ms);
    EXPECT_TRUE(walker.walking());
    // Three quarters of the way, at (135, 0), it turns down to (180, 90):
    // 90 units from its last target, the shortest walk.
    walker.move({180, 90}, view, 1500ms);
    EXPECT_EQ(walker.direction(), Dir::down);
    EXPECT_EQ(walker.glideDuration(), 1050ms);
    // Times given to point() count from the start of the latest glide, so 0 ms is the moment of
    // the turn and not of the first walk.
    EXPECT_EQ(walker.point(0ms), QPointF(135, 0)) << "it glides on from where it is drawn";
    // The clock now stands at 2550 ms, past the 2000 ms of the first walk and right at the end of
    // the second glide. The cycle stops only a little later, within the next 50 ms, so the legs do
    // not freeze before the last step is drawn.
    scheduler.advance(1050ms);
    EXPECT_TRUE(walker.walking()) << "the first walk's end must not stop the second";
    scheduler.advance(50ms);
    EXPECT_FALSE(walker.walking());
    // Half of 1050 ms is half of the way from (135, 0) to (180, 90): x is 135 + 22.5 and y is 45.
    EXPECT_EQ(walker.point(525ms), QPointF(157.5, 45));

    // 5000 ms is far beyond the 1050 ms glide, so the position must be held at the target instead
    // of running on past it.
    walker.move({0, 90}, view, 5000ms);
    EXPECT_EQ(walker.point(0ms), QPointF(180, 90)) << "a walk that ended starts from its target";
    // One walk has one end scheduled. A second entry here would mean that an earlier end was left
    // behind and could stop a later walk.
    EXPECT_EQ(scheduler.pendingCount(), 1);
  }
  EXPECT_EQ(scheduler.pendingCount(), 0) << "a marker that goes takes its end of walk along";

  // Without animation a move is a jump: the point is the target already at 0 ms, no cycle plays
  // and nothing is scheduled that would need cancelling.
  ForgeWalker still(scheduler, &context, /*animated=*/false);
  still.show({0, 0});
  still.move({300, 0}, view, 0ms);
  EXPECT_FALSE(still.walking());
  EXPECT_EQ(still.point(0ms), QPointF(300, 0));
  EXPECT_EQ(scheduler.pendingCount(), 0);
}

// Two starting points are in play when a walk is redirected. Duration and facing are reckoned from
// the previous target, the glide itself from where the person is drawn, and mixing them up would
// change the speed or make the person jump.
TEST(ForgeWalker, ARetargetedWalkTakesItsTimeAndFacingFromTheLastTargetAndGlidesFromWhereItIsDrawn) {
  ManualClock clock{QDateTime(QDate(2026, 5, 4), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc()};
  ManualScheduler scheduler{clock};
  QObject context;
  const struct {
    QSizeF view;
    QPointF shown, first;               // where the person stood, and the walk's target
    std::chrono::milliseconds elapsed;  // into that walk, when the new target comes
    QPointF then;                       // the new target
    const char* expected;               // direction (0 down, 1 left, 2 right, 3 up), cycle, duration
    QPointF drawn;                      // where the new glide starts
  } cases[] = {
      // Set off right, sent down at once: the leg from (600, 194) faces left
      // and lasts 540.8 / 90 s, not the 300 units straight down from where it stands.
      {{1672, 941}, {100, 100}, {600, 194}, 0ms, {100, 400}, "1 walks 6009ms", {100, 100}},
      // Halfway along 180 units to the right, on 180 more: 2 s, as from a stop.
      {{1672, 941}, {0, 0}, {180, 0}, 1000ms, {360, 0}, "2 walks 2000ms", {90, 0}},
      // The same at scale 2: 360 points more take 2 s.
      {{3344, 1882}, {0, 0}, {360, 0}, 1000ms, {720, 0}, "2 walks 2000ms", {180, 0}},
      // Sent (-50, 20) from its target while walking up: it turns left.
      {{1672, 941}, {100, 300}, {100, 100}, 500ms, {50, 120}, "1 walks 1050ms", {100, 254.9955}},
      // Half a point from its target, halfway there: it keeps its way, the
      // cycle stops, and it still glides the rest over the shortest walk.
      {{1672, 941}, {0, 0}, {180, 0}, 1000ms, {179.5, 0}, "2 stands 1050ms", {90, 0}},
  };
  // Each row gets a walker of its own, so no facing or glide carries over from the row before. The
  // scheduler is shared, but it is never advanced here.
  for (const auto& c : cases) {
    ForgeWalker walker(scheduler, &context);
    walker.show(c.shown);
    walker.move(c.first, c.view, 0ms);
    // The plan that is returned must be the one the walker follows, so the checks below compare
    // its direction and duration with the walker's own.
    const ForgeWalkPlan plan = walker.move(c.then, c.view, c.elapsed);
    EXPECT_EQ(walkPlanText(plan).toStdString(), c.expected) << c.then.x() << "," << c.then.y();
    EXPECT_EQ(walker.direction(), plan.direction);
    EXPECT_EQ(walker.glideDuration(), plan.duration);
    // The fourth row shows why a tolerance is used and where its odd figure comes from. 200 units
    // at 90 a second are 2222 ms once cut to whole milliseconds, so after 500 ms the person has
    // gone 500 / 2222 of 200, or 45.0045 units, and stands at 300 - 45.0045 = 254.9955.
    const QPointF drawn = walker.point(0ms);
    EXPECT_NEAR(drawn.x(), c.drawn.x(), 0.001) << c.then.x() << "," << c.then.y();
    EXPECT_NEAR(drawn.y(), c.drawn.y(), 0.001) << c.then.x() << "," << c.then.y();
    // The end is compared exactly: a finished glide must give the target itself, without rounding
    // left over.
    EXPECT_EQ(walker.point(plan.duration), c.then);
  }
}

// A chip is 27 high with a gap of 5 between chips, so five take 5 × 27 + 4 × 5 = 155. From the
// sixth on the height stays at 155 and the list scrolls instead, which is when the scroll
// indicators appear.
TEST(ForgeTicketStack, CountsListHeightsAndWhichChipsStandOut) {
  EXPECT_EQ(ForgeTicketStack::listHeight(0), 0);
  EXPECT_EQ(ForgeTicketStack::listHeight(1), 27);
  EXPECT_EQ(ForgeTicketStack::listHeight(5), 155);
  EXPECT_EQ(ForgeTicketStack::listHeight(6), 155);
  EXPECT_FALSE(ForgeTicketStack::showsScrollIndicators(5));
  EXPECT_TRUE(ForgeTicketStack::showsScrollIndicators(6));

  const LinearIssue loose = ticket("n1", "unstarted");
  const LinearIssue bobs = ticket("b1", "unstarted", "bob");
  const LinearIssue zoes = ticket("z1", "unstarted", "zoe");
  // The stack is filled by hand, without a model, because the flags depend only on the three ids
  // set in the loop and on the issue.
  ForgeTicketStack stack;
  const struct {
    std::optional<QString> person, ticket, followed;
    LinearIssue issue;
    ForgeTicketChipFlags expected;  // highlighted, selected, followed
  } cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, loose, {true, false, false}},
      {std::nullopt, std::nullopt, std::nullopt, bobs, {false, false, false}},
      {"bob", "b1", "b1", bobs, {true, true, true}},
      {"zoe", std::nullopt, "b1", bobs, {true, false, true}},
      {"zoe", std::nullopt, std::nullopt, zoes, {true, false, false}},
      {"zoe", std::nullopt, std::nullopt, loose, {false, false, false}},
  };
  // With no person selected, the ticket without an assignee stands out and Bob's does not. With a
  // person selected, that person's tickets stand out and the loose one no longer does. A followed
  // ticket stands out whoever is selected, which is why Bob's is highlighted while Zoe is the one
  // chosen.
  for (const auto& c : cases) {
    stack.selectedPersonID = c.person;
    stack.selectedTicketID = c.ticket;
    stack.followedTicketID = c.followed;
    EXPECT_EQ(stack.flags(c.issue), c.expected) << c.issue.id.toStdString() << " for " << c.person.value_or("-").toStdString();
  }
}

TEST(ForgeTicketStack, TheDoneStackCountsDeliveriesAndAnEmptyForgeOpensTheBoardForEveryone) {
  // Zoe is the current user, so she is the selected person although nothing in the test selects
  // her.
  KingdomLivePerson zoe = person("zoe", {ticket("d1", "completed", "zoe"), ticket("d2", "completed", "zoe")}, true);
  KingdomLinearDoneAnnouncement news;
  news.id = QStringLiteral("linear-done|zoe");
  news.assigneeID = QStringLiteral("zoe");
  news.deliveredCount = 3;
  Bed bed({zoe});
  // The bed starts without announcements, so they are handed over here along with the same people.
  bed.model->setPeople({zoe}, {news});
  bed.model->appear();
  const ForgeTicketStack done = ForgeTicketStack::of(*bed.model, ForgeTicketColumn::done);
  EXPECT_EQ(done.issues.size(), 2);
  // Two tickets listed plus three delivered make 5. Deliveries are added to the done stack alone,
  // so the backlog count below stays at 0.
  EXPECT_EQ(done.headerCount(), 5);
  EXPECT_EQ(ForgeTicketStack::of(*bed.model, ForgeTicketColumn::backlog).headerCount(), 0);
  EXPECT_EQ(ForgeTicketStack::headerScope(*bed.model), ForgeBoardScope::person("zoe"));

  // With nobody in the forge there is no person to scope the header to, so it falls back to the
  // whole team.
  Bed empty;
  empty.model->appear();
  EXPECT_EQ(ForgeTicketStack::headerScope(*empty.model), ForgeBoardScope::team());
}

TEST(ForgeFollowedTicketMarker, FollowsTheTicketsColumnAndNamesAMissingState) {
  // The name is left out here and set on the next line, as it is the name that places a started
  // ticket in review.
  LinearIssue followed = ticket("7", "started", "zoe", "Core", nullptr);
  followed.stateName = QStringLiteral("In Review");
  Bed bed({person("zoe", {followed}, true)}, QStringLiteral("7"));
  auto pin = ForgeFollowedTicketMarker::of(*bed.model);
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->column, ForgeTicketColumn::review);
  EXPECT_EQ(ForgeFollowedTicketMarker::anchor(pin->column), QPointF(1104, 376));

  // Same ticket, now completed and without a state name: the pin has to change column by the type
  // alone, and its texts must say that the state is missing instead of leaving a gap.
  LinearIssue moved = followed;
  moved.stateType = QStringLiteral("completed");
  moved.stateName = std::nullopt;
  bed.model->setPeople({person("zoe", {moved}, true)}, {});
  pin = ForgeFollowedTicketMarker::of(*bed.model);
  ASSERT_TRUE(pin);
  EXPECT_EQ(ForgeFollowedTicketMarker::anchor(pin->column), QPointF(1388, 583));
  EXPECT_EQ(pin->tooltip(), QStringLiteral("ENG-7 · Sans état"));
  EXPECT_EQ(pin->accessibleName(), QStringLiteral("Ticket suivi ENG-7, état sans état"));

  // The ticket belongs to team Core, so choosing Web hides it. The model then drops the follow as
  // well, which matters for the next toggle.
  bed.model->selectTeam(QStringLiteral("Web"));
  EXPECT_FALSE(ForgeFollowedTicketMarker::of(*bed.model)) << "a ticket the team filter hides has no pin";
  // As the follow is already gone, this toggle turns it on and not off. The model now follows a
  // ticket it does not show, and the pin must wait until the filter lets the ticket through.
  bed.model->toggleFollow(moved);  // followed while hidden
  EXPECT_FALSE(ForgeFollowedTicketMarker::of(*bed.model));
  bed.model->selectTeam(std::nullopt);
  EXPECT_TRUE(ForgeFollowedTicketMarker::of(*bed.model)) << "and has it back when the filter is cleared";
}

TEST(KingdomTicketForgeMapView, SceneAtEverySizeAndWhichPanelShows) {
  using View = KingdomTicketForgeMapView;
  const LinearIssue open = ticket("1", "started", "zoe");
  // Bob holds no ticket, so he is not among the visible people. The scene must have one target for
  // each visible person, which is not the same as one for each person handed in.
  Bed bed({person("zoe", {open, ticket("2", "unstarted", "zoe")}, true), person("bob", {})}, QStringLiteral("1"));
  bed.model->appear();
  // No other flight is under way, so this one becomes active at once and the scene has a card to
  // place.
  bed.model->launchTicketFlight(ForgeTicketFlight::make("2", "ENG-2", "backlog", "done"));

  // A widget can be asked for its scene before it has a size. Everything then falls on the origin,
  // and the pin and the card are still there, so callers need no special case for an empty view.
  const View::Scene zero = View::scene(*bed.model, {0, 0});
  ASSERT_EQ(zero.stackCentres.size(), 4);
  for (const QPointF& centre : zero.stackCentres) EXPECT_EQ(centre, QPointF(0, 0));
  ASSERT_TRUE(zero.pin && zero.flight);
  EXPECT_EQ(*zero.pin, QPointF(0, 0));
  EXPECT_EQ(*zero.flight, QPointF(0, 0));
  EXPECT_EQ(zero.personTargets.size(), bed.model->visiblePeople().size());

  // The followed ticket is under way: its pin stands at (736, 386) of the art.
  const struct {
    QSizeF view;
    QPointF pin;
  } sizes[] = {
      {{1672, 941}, {736, 386}},
      {{3344, 941}, {1472, 772 - 470.5}},  // wider: scaled by the width, top and bottom cut
      {{1672, 1882}, {1472 - 836, 772}},   // taller: scaled by the height, the sides cut
  };
  // The art of 1672 by 941 is scaled by the larger of the two ratios and centred, so it covers the
  // view. A view of 3344 by 941 gives scale 2 and a picture 1882 high, with 470.5 cut at the top
  // and at the bottom: y is 2 × 386 - 470.5 = 301.5. A view of 1672 by 1882 loses 836 at each
  // side: x is 2 × 736 - 836 = 636.
  for (const auto& size : sizes) EXPECT_EQ(*View::scene(*bed.model, size.view).pin, size.pin) << size.view.width();

  // Which panel shows: the targeted person's inbox, unless the board or a ticket is open.
  const QSizeF view(1672, 941);
  // Reads the scene afresh on each call and names the visible panels in one string, so an
  // unexpected extra panel fails the check as much as a missing one.
  const auto panels = [&] {
    const View::Scene scene = View::scene(*bed.model, view);
    return QStringLiteral("%1%2%3").arg(scene.showsInbox ? "inbox " : "", scene.showsBoard ? "board " : "",
                                         scene.showsParchment ? "parchment" : "");
  };
  EXPECT_EQ(panels(), QStringLiteral("inbox "));
  bed.model->openBoard(ForgeBoardScope::team(), QStringLiteral("active"));
  EXPECT_EQ(panels(), QStringLiteral("board "));
  // Opening a ticket does not close the board, so both show side by side and closing one leaves
  // the other.
  bed.model->openTicket(open);
  EXPECT_EQ(panels(), QStringLiteral("board parchment"));
  bed.model->closeBoard();
  EXPECT_EQ(panels(), QStringLiteral("parchment"));
  bed.model->closeTicket();
  // Zoe is still the selected person after her ticket was opened. The inbox disappears because the
  // team is the target, not because nobody is selected.
  bed.model->targetInbox(ForgeBoardScope::team());
  EXPECT_EQ(panels(), QString());

  Bed stray;
  stray.model->appear();
  // The model takes a flight without looking at its column names, so the scene has to cope with
  // one that has no place on the map.
  stray.model->launchTicketFlight(ForgeTicketFlight::make("2", "ENG-2", "nowhere", "done"));
  EXPECT_TRUE(stray.model->activeTicketFlight());
  EXPECT_FALSE(View::scene(*stray.model, view).flight) << "a flight from no column draws no card";
  EXPECT_FALSE(View::scene(*stray.model, view).showsInbox) << "nobody to target: no inbox";

  // A ticket opened by id that resolves nowhere opens no parchment: the inbox stays.
  Bed ghost({person("zoe", {open}, true)});
  ghost.model->setInitialTicketID(QStringLiteral("ghost"));
  ghost.model->appear();
  // The id stays selected even though no list holds the ticket. The parchment must therefore
  // depend on a resolved ticket and not on the id alone.
  ASSERT_EQ(ghost.model->selectedTicketID(), QStringLiteral("ghost"));
  const View::Scene unresolved = View::scene(*ghost.model, view);
  EXPECT_FALSE(unresolved.showsParchment);
  EXPECT_TRUE(unresolved.showsInbox);
}

TEST(KingdomTicketForgeMapView, PressesGoToTheModelAndPeopleWalkOnlyWhileTheTickRuns) {
  qint64 now = 0;
  // The tick reads its time from the captured variable, so a frame passes only when the test
  // changes it and calls advance(). The scheduler has its own clock and does not move along with
  // it.
  AnimationTick tick([&now] { return now; });
  Bed bed;
  bed.model->appear();
  KingdomTicketForgeMapView view(*bed.model, tick, bed.scheduler, bed.clock, {}, [] { return true; });
  view.resize(1672, 941);
  const QPointF backlog = KingdomTicketForgeMapView::scene(*bed.model, view.size()).stackCentres[0];
  // The offset adds up to 0, so the press lands on the centre of the stack, which is its header as
  // long as the column is empty.
  view.pressAt(backlog - QPointF(0, 17 - 8 - 9));  // the empty stack's header
  ASSERT_TRUE(bed.model->boardScope());
  // Nobody is in the forge yet, so the header opens the board for the team, with the column that
  // was pressed.
  EXPECT_EQ(*bed.model->boardScope(), ForgeBoardScope::team());
  EXPECT_EQ(bed.model->boardColumnID(), QStringLiteral("backlog"));
  EXPECT_EQ(view.toolTipAt(backlog), QStringLiteral("Voir tous les tickets «\u00A0Backlog\u00A0» de la personne visée"));
  EXPECT_FALSE(view.followsAnimationTick()) << "a forge at rest asks for no frame";

  const LinearIssue todo = ticket("1", "unstarted", "zoe");
  bed.model->setPeople({person("zoe", {todo}, true)}, {});
  EXPECT_FALSE(view.followsAnimationTick()) << "a person shows up at their place";
  const QPointF chip = backlog + QPointF(0, 11.5);  // the one chip under the header
  // The box at the left end of the chip pins the ticket, while the rest of the chip opens it. The
  // two tooltips show that the areas are kept apart before either is pressed.
  const QPointF box = QPointF(backlog.x() - 74.5, chip.y());
  EXPECT_EQ(view.toolTipAt(chip), QStringLiteral("Ouvrir ENG-1"));
  EXPECT_EQ(view.toolTipAt(box), QStringLiteral("Épingler ENG-1"));
  view.pressAt(box);
  EXPECT_EQ(bed.model->followedTicketID(), QStringLiteral("1"));
  EXPECT_EQ(view.toolTipAt(box), QStringLiteral("Désépingler ENG-1"));
  view.pressAt(chip);
  EXPECT_EQ(bed.model->selectedTicketID(), QStringLiteral("1"));
  EXPECT_TRUE(view.parchment()->isVisibleTo(&view));
  bed.model->closeTicket();
  EXPECT_FALSE(view.parchment()->isVisibleTo(&view));
  // Both the ticket and its holder change column. The person therefore walks and the ticket gets a
  // flight, which gives the scheduler two separate entries later on.
  KingdomLivePerson moved = person("zoe", {ticket("1", "completed", "zoe")}, true);
  moved.forgeColumnID = QStringLiteral("done");
  bed.model->setPeople({moved}, {});
  ASSERT_TRUE(view.walker("zoe"));
  EXPECT_TRUE(view.walker("zoe")->walking());
  EXPECT_TRUE(view.followsAnimationTick());
  // Moves the frame time exactly to the end of the glide. That is enough for the view to stop
  // asking for frames, although the scheduler has not moved.
  now += view.walker("zoe")->glideDuration().count();
  tick.advance();
  EXPECT_FALSE(view.followsAnimationTick());
  EXPECT_EQ(*view.personPoint("zoe"), *view.walker("zoe")->current());

  // The end of the walk is still waiting because only the frame time has passed. This must hold
  // before the people are removed, or the count below would prove nothing.
  ASSERT_TRUE(view.walker("zoe")->hasPendingEnd());
  const qsizetype pending = bed.scheduler.pendingCount();  // the walk's end and the ticket's flight
  bed.model->setPeople({}, {});
  // Only one entry may disappear: the ticket's flight belongs to the model and goes on without the
  // person.
  EXPECT_FALSE(view.walker("zoe"));
  EXPECT_EQ(bed.scheduler.pendingCount(), pending - 1) << "the end of walk went with the person";
}

// Escape closes the ticket's parchment as its × does, also from the
// comment field, then the board; with neither it goes on to the screen.
TEST(KingdomTicketForgeMapView, EscapeClosesTheParchmentThenTheBoard) {
  qint64 now = 0;
  AnimationTick tick([&now] { return now; });
  Bed bed;
  bed.model->appear();
  const LinearIssue todo = ticket("1", "unstarted", "zoe");
  bed.model->setPeople({person("zoe", {todo}, true)}, {});
  KingdomTicketForgeMapView view(*bed.model, tick, bed.scheduler, bed.clock, {}, [] { return false; });
  // Motion is off in this view, so a panel is shown or hidden as soon as the model changes and no
  // frame has to pass between key and check.
  view.resize(1180, 760);
  view.show();
  // Without focus the view would get no key at all, so the policy is checked before any key is
  // sent.
  EXPECT_EQ(view.focusPolicy(), Qt::StrongFocus);

  bed.model->openTicket(todo);
  ASSERT_TRUE(view.parchment()->isVisibleTo(&view));
  QTest::keyClick(&view, Qt::Key_Escape);
  EXPECT_FALSE(bed.model->selectedTicketID());
  EXPECT_FALSE(view.parchment()->isVisibleTo(&view));

  bed.model->openTicket(todo);
  // A text field handles keys itself. Escape has to get past it to close the ticket even while the
  // user is typing a comment.
  auto* comment = view.parchment()->findChild<QPlainTextEdit*>();
  ASSERT_NE(comment, nullptr);
  QTest::keyClick(comment, Qt::Key_Escape);
  EXPECT_FALSE(bed.model->selectedTicketID());

  bed.model->openBoard(ForgeBoardScope::team(), std::nullopt);
  ASSERT_TRUE(bed.model->boardScope());
  // The events are built by hand here because the test needs to read afterwards whether they were
  // accepted, which keyClick does not tell.
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &escape);
  EXPECT_TRUE(escape.isAccepted());
  EXPECT_FALSE(bed.model->boardScope());
  // A key event starts out accepted, so it ends up refused only if it is expressly ignored on the
  // way. That lets the surrounding screen handle the key.
  QKeyEvent again(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &again);
  EXPECT_FALSE(again.isAccepted()) << "nothing left to close: the screen's";
}

TEST(KingdomTicketForgeMapView, AStackOfMoreThanFiveScrollsUnderTheWheel) {
  qint64 now = 0;
  AnimationTick tick([&now] { return now; });
  QList<LinearIssue> seven;
  // The tickets carry no date of change, so the model keeps them in this order, and the chip
  // numbers below can be read as positions in the list.
  for (const char* id : {"1", "2", "3", "4", "5", "6", "7"}) seven.append(ticket(id, "unstarted", "zoe"));
  Bed bed({person("zoe", seven, true)});
  bed.model->appear();
  KingdomTicketForgeMapView view(*bed.model, tick, bed.scheduler, bed.clock, {}, [] { return false; });
  view.resize(1672, 941);
  const QPointF centre = KingdomTicketForgeMapView::scene(*bed.model, view.size()).stackCentres[0];
  // The list counts with its capped height of 155 although it holds seven tickets, so these
  // positions match the five visible rows.
  const double height = ForgePlacement::stackHeight(0) + 5 + ForgeTicketStack::listHeight(7);
  // Measured from the bottom edge of the stack: 8 of margin and half of a 27-high chip lead to the
  // middle of the last visible row. The first visible row lies four rows of 27 + 5 = 32 higher.
  const QPointF lastInSight(centre.x(), centre.y() + height / 2 - 8 - 13.5);
  const QPointF firstInSight(centre.x(), lastInSight.y() - 4 * 32);
  EXPECT_EQ(view.toolTipAt(lastInSight), QStringLiteral("Ouvrir ENG-5"));

  // One notch is an angle of 120 in Qt, and negative values move towards the end of the list. The
  // event carries a position over the stack because the view needs to know which list is meant.
  const auto wheel = [&](int notches) {
    QWheelEvent event(lastInSight, view.mapToGlobal(lastInSight), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&view, &event);
  };
  // One notch moves the list by one chip, so the bottom row goes from ENG-5 to ENG-6.
  wheel(-1);
  EXPECT_EQ(view.toolTipAt(lastInSight), QStringLiteral("Ouvrir ENG-6"));
  // Only one more chip is left below, so five notches may move the list by one. ENG-7 is then at
  // the bottom and ENG-3, four rows higher, at the top.
  wheel(-5);
  EXPECT_EQ(view.toolTipAt(lastInSight), QStringLiteral("Ouvrir ENG-7")) << "the list stops at its last chip";
  EXPECT_EQ(view.toolTipAt(firstInSight), QStringLiteral("Ouvrir ENG-3"));
  // A press has to use the scrolled position just as the tooltip does, otherwise it would open
  // ENG-1 here.
  view.pressAt(firstInSight);
  EXPECT_EQ(bed.model->selectedTicketID(), QStringLiteral("3"));
  EXPECT_EQ(view.toolTipAt(firstInSight - QPointF(0, 32)), QStringLiteral("Voir tous les tickets «\u00A0Backlog\u00A0» de la personne visée"))
      << "a chip scrolled out of the list gives way to the header";
  // The same limit holds at the other end: ten notches back stop at the first chip, which puts
  // ENG-5 in the bottom row again.
  wheel(10);
  EXPECT_EQ(view.toolTipAt(lastInSight), QStringLiteral("Ouvrir ENG-5"));
}

TEST(KingdomTicketForgeMapView, TheParchmentCastsAShadowOfThePrimaryColour) {
  qint64 now = 0;
  AnimationTick tick([&now] { return now; });
  const LinearIssue open = ticket("7", "started", "zoe", "Core", "In Review");
  Bed bed({person("zoe", {open}, true)}, QStringLiteral("7"));
  bed.model->appear();
  KingdomTicketForgeMapView view(*bed.model, tick, bed.scheduler, bed.clock, {}, [] { return false; });
  view.resize(1672, 941);
  view.show();
  // Taken before the ticket opens, as the background to compare with. Both pictures need the same
  // size and no running motion, so that the pixel beside the sheet differs by what opening the
  // ticket adds.
  const QImage without = view.grab().toImage();
  bed.model->openTicket(open);
  ASSERT_TRUE(view.parchment()->isVisibleTo(&view));
  const QImage with = view.grab().toImage();
  const QRect sheet = view.parchment()->geometry();
  // The farther sample lies 60 pixels right of the sheet and has to be inside the picture.
  ASSERT_LT(sheet.right() + 60, 1672);
  // How much bluer than red the shadow leaves the pixel beside the sheet,
  // where its blur reaches out.
  const auto tint = [&](int beside) {
    const QPoint at(sheet.right() + beside, sheet.center().y());
    const QColor a = with.pixelColor(at);
    const QColor b = without.pixelColor(at);
    return (a.blue() - b.blue()) - (a.red() - b.red());
  };
  EXPECT_GT(tint(8), 2) << "the primary colour's shadow";
  EXPECT_EQ(tint(60), 0) << "no farther than its blur and drop";
}

TEST(KingdomTicketForgeMapView, ThePinCardAndPanelsMoveOnTheTickAndStandStillWithoutMotion) {
  // This setting is shared by the whole process, so the last line of the test takes it back for
  // the tests that follow.
  DesktopMotion::overrideForTesting(true);
  qint64 now = 0;
  AnimationTick tick([&now] { return now; });
  // Plays frames until nothing asks for one any more. The limit of 1000 keeps a motion that never
  // ends from hanging the test. The scheduler stays where it is, so flights do not advance here.
  const auto settle = [&] {
    for (int frame = 0; frame < 1000 && tick.isRunning(); ++frame) {
      now += AnimationTick::kIntervalMs;
      tick.advance();
    }
  };
  LinearIssue followed = ticket("7", "started", "zoe", "Core", "In Review");
  Bed bed({person("zoe", {followed, ticket("8", "unstarted", "zoe")}, true)}, QStringLiteral("7"));
  bed.model->appear();
  // The view asks through a reference to this variable, so the test can switch motion off later
  // without building a second view.
  bool animated = true;
  KingdomTicketForgeMapView view(*bed.model, tick, bed.scheduler, bed.clock, {},
                                 [&animated] { return animated; });
  view.resize(1672, 941);
  view.show();
  settle();  // the people walk to their places at the new size
  EXPECT_EQ(view.shownPin(), QPointF(1104, 376));
  // The pin's ring wears its column's tint: green in review, primary bright when done.
  const auto ringHue = [&] {
    const QPointF pin = *view.shownPin();
    const QRectF bounds = KingdomTicketForgeMapView::pinBounds(pin, QStringLiteral("ENG-7"));
    return view.grab().toImage().pixelColor(QPointF(pin.x(), bounds.top()).toPoint()).hsvHue();
  };
  const auto hueOf = [&](ColorPair tint) { return Theme::color(tint, &view).hsvHue(); };
  EXPECT_NEAR(ringHue(), hueOf(ForgeTicketColumns::tint(ForgeTicketColumn::review)), 12);

  LinearIssue retitled = followed;
  retitled.title = QStringLiteral("Autre titre");
  // The column is unchanged, so the model starts no flight and the pin has no new place to go.
  bed.model->setPeople({person("zoe", {retitled, ticket("8", "unstarted", "zoe")}, true)}, {});
  EXPECT_FALSE(tick.isRunning()) << "a new title moves nothing";
  LinearIssue done = retitled;
  done.stateType = QStringLiteral("completed");
  done.stateName = QStringLiteral("Done");
  // This change of column sets off two things: the pin heads for the done column, and the model
  // launches a flight for the ticket.
  bed.model->setPeople({person("zoe", {done, ticket("8", "unstarted", "zoe")}, true)}, {});
  EXPECT_EQ(view.shownPin(), QPointF(1104, 376)) << "the pin springs from where it stood";
  now += 100;
  tick.advance();
  EXPECT_NE(view.shownPin(), QPointF(1104, 376));
  settle();
  EXPECT_EQ(view.shownPin(), QPointF(1388, 583));
  EXPECT_NEAR(ringHue(), hueOf(Theme::primaryBright), 12);
  // The model plays one flight at a time. The one for ENG-7 has to be over, or the flight launched
  // below would only join the queue and show no card.
  bed.scheduler.advance(std::chrono::seconds(3));  // the ticket's own flight
  settle();
  ASSERT_FALSE(view.shownCard());

  // The card fades in at the route's start, glides 0.34 s to each next point
  // and fades out when the flight ends.
  const QList<QPointF> route = ForgeTicketFlight::route(ForgeTicketColumn::backlog, ForgeTicketColumn::active);
  bed.model->launchTicketFlight(ForgeTicketFlight::make("8", "ENG-8", "backlog", "active"));
  // The card is in place but fully transparent until the first frame, so presence and position
  // have to be checked separately.
  EXPECT_EQ(view.shownCard(), route[0]);
  EXPECT_EQ(view.cardPresence(), 0);
  settle();
  EXPECT_EQ(view.cardPresence(), 1);
  // The scheduler moves the model to the next point of the route, but the card stays where it is
  // drawn until a frame passes.
  bed.scheduler.advance(Model::kFlightStep);
  EXPECT_EQ(view.shownCard(), route[0]);
  // 170 ms is half of the 0.34 s glide, so the card is midway between the two points.
  now += 170;
  tick.advance();
  EXPECT_EQ(*view.shownCard(), (route[0] + route[1]) / 2);
  settle();
  EXPECT_EQ(view.shownCard(), route[1]);
  // Long enough for the remaining steps and the rest at the end. The model has then dropped the
  // flight, and the view must keep the last position itself in order to fade the card out there.
  bed.scheduler.advance(Model::kFlightStep * 6 + Model::kFlightRest);
  ASSERT_FALSE(bed.model->activeTicketFlight());
  EXPECT_TRUE(view.shownCard()) << "the card fades out where it rests";
  settle();
  EXPECT_FALSE(view.shownCard());

  // The board slides in from the left edge; closed, it takes no press at once
  // and its picture fades.
  bed.model->openBoard(ForgeBoardScope::team(), std::nullopt);
  EXPECT_TRUE(view.board()->isVisibleTo(&view));
  // Already visible, but still wholly outside the left edge: the first position is set before a
  // frame passes, so the board does not flash at its final place.
  EXPECT_LT(view.board()->geometry().right(), 0);
  settle();
  EXPECT_EQ(view.boardTransition()->presence(), 1);
  // One pixel of room is needed because the centre of an integer rectangle is rounded.
  EXPECT_NEAR(view.board()->geometry().center().x(), 191, 1);
  bed.model->closeBoard();
  // The widget itself is hidden at once so that it takes no presses, while the transition still
  // draws its picture as it leaves.
  EXPECT_FALSE(view.board()->isVisibleTo(&view));
  EXPECT_TRUE(view.boardTransition()->leaving());
  settle();
  EXPECT_FALSE(view.boardTransition()->leaving());

  // Without motion everything stands at its place at once.
  animated = false;
  bed.model->openBoard(ForgeBoardScope::team(), std::nullopt);
  bed.model->openTicket(done);
  EXPECT_EQ(view.boardTransition()->presence(), 1);
  EXPECT_EQ(view.parchmentTransition()->presence(), 1);
  // Puts the ticket back in review. The same kind of change made the pin spring earlier and now
  // has to place it without a frame.
  bed.model->setPeople({person("zoe", {followed, ticket("8", "unstarted", "zoe")}, true)}, {});
  EXPECT_EQ(view.shownPin(), QPointF(1104, 376));
  bed.model->closeBoard();
  EXPECT_FALSE(view.boardTransition()->leaving());
  // Nothing may have started the tick along the way, neither the panels nor the pin nor the flight
  // that the last change of column launched.
  EXPECT_FALSE(tick.isRunning());
  DesktopMotion::overrideForTesting(std::nullopt);
}
