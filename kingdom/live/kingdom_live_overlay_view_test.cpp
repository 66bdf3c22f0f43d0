/*
 * Drives the overlay with hand-built inputs and reads back its widgets, painted pixels, signals
 * and callbacks. Content reaches it by two paths: setInputs() carries the model, events, pulses
 * and expedition, while state.update() carries walks, speeches and meeting lines. The tests look
 * at the overlay right after either call, so both have to take effect before returning to the
 * event loop. Time stands still until a test advances the clock or the scheduler, and animations
 * move on when tick.advance() delivers a frame. Stacking is read from the order of the overlay's
 * children, where the last one is on top.
 */
#include "kingdom/live/kingdom_live_overlay_view.h"

#include <gtest/gtest.h>

#include <QHoverEvent>
#include <QPushButton>
#include <QTest>

#include "app/testing/window_pointer.h"
#include "app/ui/animation_tick.h"
#include "app/ui/overlay_host.h"
#include "app/ui/theme.h"
#include "kingdom/actors/kingdom_actor_pile_view.h"
#include "kingdom/actors/kingdom_map_actor_badge.h"
#include "kingdom/live/kingdom_live_event_rail.h"
#include "kingdom/live/kingdom_live_overlay_state.h"
#include "kingdom/live/kingdom_live_pulse_view.h"
#include "kingdom/live/kingdom_live_reminder_badge.h"
#include "kingdom/live/testing/kingdom_live_playback_samples.h"
#include "kingdom/shell/kingdom_click_through.h"
#include "kingdom/stores/kingdom_giver_alias_store.h"
#include "kingdom/taskmap/kingdom_task_speech_bubble.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/paths/temporary_app_folders.h"
#include "platform/preferences/memory_preferences.h"
#include "social/expeditions/expedition_focus_view.h"
#include "social/expeditions/expedition_result_view.h"

namespace {

using PlaybackSamples::character;
using R = KingdomRealmID;

// The order of the members matters: the scheduler, the tick and the alias store are built from the
// clock, the folders and the preferences, so those have to be declared first.
struct OverlayBed {
  ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(10, 0), QTimeZone::utc()), QTimeZone::utc()};
  ManualScheduler scheduler{clock};
  // Animations read the same manual clock as the rest of the bed. Advancing the clock alone
  // delivers no frame: a test also calls tick.advance() to have the new time applied.
  AnimationTick tick{[this] { return clock.now().toMSecsSinceEpoch(); }};
  TemporaryAppFolders folders;
  MemoryPreferences preferences;
  KingdomGiverAliasStore aliases{folders, clock, preferences};
  QWidget window;
  // Parented to the window, like the overlay below, so the window deletes both and the bed holds
  // plain pointers.
  OverlayHost* host = new OverlayHost(&window);
  KingdomLiveOverlayState state;
  QList<KingdomLivePerson> opened;
  int rosters = 0;
  KingdomLiveOverlayView* overlay = nullptr;

  // Fills in two callbacks that count or record their calls and leaves the others empty. At 1672
  // by 941 a point of the map is also a pixel of the overlay, which lets the tests compare map
  // points and widget positions without scaling; twice that size doubles each coordinate.
  OverlayBed() {
    KingdomLiveOverlayView::Callbacks callbacks;
    callbacks.onOpenTicketForge = [this](const KingdomLivePerson& person) { opened.append(person); };
    callbacks.onOpenRoster = [this] { ++rosters; };
    overlay = new KingdomLiveOverlayView(state, {clock, scheduler, tick, host, aliases}, callbacks, &window);
    window.resize(1672, 941);
    overlay->resize(1672, 941);
  }
};

// An expedition of 25 minutes on a household task, just set off.
ExpeditionState runFrom(const QDateTime& start) {
  // The phase is left at its default, which the overlay shows as a run under way. The ID stays the
  // same when a test later changes the phase, so the change reads as the same expedition moving
  // on.
  ExpeditionState run;
  run.id = QStringLiteral("exp-1");
  run.target = {ExpeditionTarget::Kind::vaultTask, QStringLiteral("t1"), QStringLiteral("Tri"), {}};
  run.startedAt = Instant::fromDateTime(start);
  run.durationMinutes = 25;
  return run;
}

// Six idle members of the family and Ana, a known Linear person.
KingdomLiveOverlayView::Inputs familyAndAna() {
  // The six get no realm of their own and land in the family, enough to overflow its markers: four
  // are drawn and two go to the pile.
  KingdomLiveOverlayView::Inputs inputs;
  for (int n = 0; n < 6; ++n) inputs.model.mapActors.append(character(QStringLiteral("f%1").arg(n)));
  KingdomMapActor ana = character("linear:ana", R::tickets);
  // Has to equal the ID of the person below: a click on the badge finds its person through it, and
  // that person is what the ticket forge callback receives.
  ana.linearPersonID = "p-ana";
  inputs.model.mapActors.append(ana);
  KingdomLivePerson person;
  person.id = "p-ana";
  inputs.model.linearPeople = {person};
  return inputs;
}

}  // namespace

// Goes through one full cycle on a single overlay: the resting cast, then a walk and a meeting
// that come and go through the state alone, without another setInputs().
TEST(KingdomLiveOverlayView, DrawsTheCastThePilesTheMeetingTheBellThePulsesAndTheRail) {
  OverlayBed bed;
  KingdomLiveOverlayView::Inputs inputs = familyAndAna();
  const KingdomLivePerson person = inputs.model.linearPeople.first();
  KingdomLiveEvent done;
  done.kind = KingdomLiveEventKind::reminderCompleted;
  inputs.events = {done};
  KingdomLivePulse pulse;
  pulse.id = QUuid::createUuid();
  inputs.pulses = {pulse};
  bed.overlay->setInputs(inputs);

  // Seven characters go in: four of the family and Ana keep a marker each, which makes five, and
  // the last two of the family share the pile.
  EXPECT_EQ(bed.overlay->layout().actors.size(), 5);
  ASSERT_TRUE(bed.overlay->pileOf(R::family));
  EXPECT_EQ(bed.overlay->pileOf(R::family)->model().actors.size(), 2);
  EXPECT_FALSE(bed.overlay->badgeOf("f5"));
  // The bell counts the completed reminder among the events; the rail is given the same list.
  EXPECT_EQ(bed.overlay->reminderBadge()->count(), 1);
  EXPECT_EQ(bed.overlay->pulseViews().size(), 1);
  // Converted to QRectF before taking the centre, because QRect::center() rounds to a whole pixel
  // and would use up the tolerance of half a pixel.
  const QPointF railCenter = QRectF(bed.overlay->rail()->geometry()).center();
  EXPECT_NEAR(railCenter.x(), 1672 - 130, 0.5);  // whole pixels
  EXPECT_NEAR(railCenter.y(), 941 - 42, 0.5);
  EXPECT_FALSE(bed.overlay->meetingBubble());

  // A walk starts: the walker leaves the pile; a meeting line shows.
  bed.state.update([](auto& v) {
    // f5 was in the pile, without a badge. Its route alone earns it a marker, so the pile goes
    // from two characters to one.
    v.actorRoutes.insert("f5", KingdomMapActorRoute{"s", {{300, 600}, {600, 600}}, 1});
    v.calendarMeetingBubbles.insert("m", "Revue");
  });
  EXPECT_TRUE(bed.overlay->badgeOf("f5"));
  EXPECT_EQ(bed.overlay->pileOf(R::family)->model().actors.size(), 1);
  ASSERT_TRUE(bed.overlay->meetingBubble());
  EXPECT_EQ(bed.overlay->meetingBubble()->text(), "Revue");

  // f0 has no Linear person, so its click must not open the forge. Ana's click then gives exactly
  // one entry, which also shows that the first click added nothing.
  QTest::mouseClick(bed.overlay->badgeOf("f0"), Qt::LeftButton);
  EXPECT_TRUE(bed.opened.isEmpty());
  KingdomMapActorBadge* anaBadge = bed.overlay->badgeOf("linear:ana");
  QTest::mouseClick(anaBadge, Qt::LeftButton, {}, anaBadge->rect().center());
  EXPECT_EQ(bed.opened, QList<KingdomLivePerson>{person});

  // Undoes the walk and the meeting together: f5 loses its badge again and the bubble is no longer
  // reported, without a turn of the event loop in between.
  bed.state.update([](auto& v) {
    v.actorRoutes.clear();
    v.calendarMeetingBubbles.clear();
  });
  EXPECT_FALSE(bed.overlay->meetingBubble());
  EXPECT_FALSE(bed.overlay->badgeOf("f5"));
}

namespace {

// Counts the pixels with any opacity at all, however faint. The area is clamped to the image, so
// one that hangs over an edge is counted for its visible part and one wholly outside gives 0.
// QRect's bottom and right are inclusive, hence the <= in both loops.
int paintedPixels(const QImage& image, const QRect& area) {
  int painted = 0;
  for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
    for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
      if (qAlpha(image.pixel(x, y)) != 0) ++painted;
    }
  }
  return painted;
}

// What a widget paints itself, without its children nor a background.
QImage ownPaint(QWidget* widget) {
  // The empty render flags leave out both the children and the window background. On a transparent
  // image, whatever is not transparent afterwards comes from the widget's own painting.
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  widget->render(&image, {}, {}, {});
  return image;
}

}  // namespace

// Splits drawing from input: the canvas has to hold the pixels and the badge and pile widgets
// none, yet those same widgets still have to receive the clicks.
TEST(KingdomLiveOverlayView, PaintsTheCharactersAndPilesOnItsCanvasWhileTheirWidgetsTakeTheClicks) {
  OverlayBed bed;
  KingdomLiveOverlayView::Inputs inputs = familyAndAna();
  const KingdomLivePerson person = inputs.model.linearPeople.first();
  bed.overlay->setInputs(inputs);

  KingdomMapActorBadge* badge = bed.overlay->badgeOf("linear:ana");
  KingdomActorPileView* pile = bed.overlay->pileOf(R::family);
  ASSERT_TRUE(badge);
  ASSERT_TRUE(pile);
  const QImage canvas = ownPaint(bed.overlay);
  // The frame is in the badge's coordinates and is moved by the badge's position into the
  // overlay's; the pile's geometry is in the overlay's already. Fifty pixels only tell a drawn
  // figure from an empty spot, and say nothing of its look.
  EXPECT_GT(paintedPixels(canvas, badge->frameRect().translated(badge->pos())), 50);
  EXPECT_GT(paintedPixels(canvas, pile->geometry()), 50);
  // Nothing is painted twice: the widgets draw nothing of their own.
  EXPECT_EQ(paintedPixels(ownPaint(badge), badge->rect()), 0);
  EXPECT_EQ(paintedPixels(ownPaint(pile), pile->rect()), 0);

  QTest::mouseClick(badge, Qt::LeftButton, {}, badge->frameRect().center());
  EXPECT_EQ(bed.opened, QList<KingdomLivePerson>{person});

  // The pile's list leads to the whole roster, which the host opens.
  pile->click();
  ASSERT_TRUE(pile->list());
  QAbstractButton* directory = nullptr;
  // The button is looked up by its accessible name, so renaming it for screen readers also breaks
  // this search; the assertion after the loop then stops the test before a null click.
  for (auto* button : pile->list()->findChildren<QAbstractButton*>()) {
    if (button->accessibleName() == QStringLiteral("Voir l'annuaire")) directory = button;
  }
  ASSERT_TRUE(directory);
  directory->click();
  EXPECT_EQ(bed.rosters, 1);
}

TEST(KingdomLiveOverlayView, APulseFollowsItsEndsWhenTheOverlayIsResized) {
  OverlayBed bed;
  KingdomLiveOverlayView::Inputs inputs;
  // Map points, keyed by the assignee IDs that the pulse names as its two ends. The overlay has to
  // look them up and scale them to its own size.
  inputs.model.assigneePositions = {{"zoe", QPointF(400, 300)}, {"leo", QPointF(1200, 700)}};
  KingdomLivePulse pulse;
  pulse.id = QUuid::createUuid();
  pulse.fromAssigneeID = "zoe";
  pulse.toAssigneeID = "leo";
  inputs.pulses = {pulse};
  bed.overlay->setInputs(inputs);

  // Twice the map's size: every point doubles.
  bed.window.show();
  // The pulse already exists when the size changes, so its view has to be given new ends: (400,
  // 300) becomes (800, 600) and (1200, 700) becomes (2400, 1400).
  bed.overlay->resize(2 * 1672, 2 * 941);
  ASSERT_EQ(bed.overlay->pulseViews().size(), 1);
  KingdomLivePulseView* view = bed.overlay->pulseViews().first();
  EXPECT_EQ(view->from(), QPointF(800, 600));
  EXPECT_EQ(view->to(), QPointF(2400, 1400));
  // One frame at the unchanged time, then one a whole glide later: the token must come to rest on
  // the rescaled end, not on the one it was created with.
  bed.tick.advance();
  bed.clock.advance(std::chrono::milliseconds(KingdomLivePulseView::kGlideMs));
  bed.tick.advance();
  EXPECT_EQ(view->currentPoint(), QPointF(2400, 1400));
  // A widget cannot paint outside its own geometry, so a view that kept its old bounds would lose
  // the token at the new end.
  EXPECT_TRUE(view->geometry().contains(view->tokenRect().toAlignedRect()));
}

// Follows one expedition through run, result and return, once for each cast. The panel must change
// kind when the run resolves, stay the same object on the way home, and go as soon as the host
// clears the expedition.
TEST(KingdomLiveOverlayView, AnExpeditionShowsItsRunThenItsResultOverEverythingWithThePlayersSprite) {
  struct Case {
    QList<KingdomMapActor> cast;
    bool sprite;
  };
  // The sprite is taken from the cast: the player is found when alone and also when listed second.
  // With Ana alone there is none, and both panels still have to be built without it.
  const Case cases[] = {
      {{character("me", R::personal, false, QStringLiteral("tovik_comic_gardien"))}, true},
      {{character("ana"), character("user", R::personal, true, QStringLiteral("tovik_comic_gardien"))}, true},
      {{character("ana")}, false},
  };
  for (const Case& c : cases) {
    OverlayBed bed;
    int finished = 0;
    // Empty at first and filled in just before the click, once the inputs and the overlay it
    // captures exist. The callback tests it before calling.
    std::function<void()> finishes;
    KingdomLiveOverlayView::Callbacks callbacks;
    callbacks.onFinishExpedition = [&] {
      ++finished;
      if (finishes) finishes();
    };
    // A second overlay on the same window, because callbacks are handed over at construction and
    // the bed's own overlay already has its set. The bed's overlay receives no inputs here.
    auto* overlay =
        new KingdomLiveOverlayView(bed.state, {bed.clock, bed.scheduler, bed.tick, bed.host, bed.aliases},
                                   callbacks, &bed.window);
    overlay->resize(1672, 941);
    KingdomLiveOverlayView::Inputs inputs;
    inputs.model.mapActors = c.cast;
    overlay->setInputs(inputs);
    EXPECT_FALSE(overlay->expeditionPanel());

    const ExpeditionState run = runFrom(bed.clock.now());
    inputs.expedition = run;
    overlay->setInputs(inputs);
    auto* focus = qobject_cast<ExpeditionFocusView*>(overlay->expeditionPanel());
    ASSERT_TRUE(focus);
    EXPECT_EQ(focus->geometry(), overlay->rect());
    EXPECT_EQ(overlay->children().last(), focus) << "above the rail and every character";
    EXPECT_EQ(focus->sprite() != nullptr, c.sprite);

    // Only the phase and its outcome change; the ID remains. The overlay has to replace the
    // running panel with the result although the expedition is the same one.
    inputs.expedition->phase = ExpeditionPhase::resolved;
    inputs.expedition->issue = ExpeditionIssue::defeated;
    inputs.expedition->resolvedAt = run.startedAt;
    overlay->setInputs(inputs);
    auto* result = qobject_cast<ExpeditionResultView*>(overlay->expeditionPanel());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->sprite() != nullptr, c.sprite);
    inputs.expedition->phase = ExpeditionPhase::returning;
    overlay->setInputs(inputs);
    // Compares pointers: a rebuilt panel with the same content would fail, since it would start
    // the result afresh while the player is reading it.
    EXPECT_EQ(overlay->expeditionPanel(), result) << "the same result while the character walks home";

    // Its return ends the run: the host clears it during the click.
    finishes = [&] {
      // Runs inside the button's click, so the overlay lets go of the panel while a handler of its
      // child is still on the stack. The panel must be reported gone at once, yet the button has
      // to outlive its own click.
      inputs.expedition.reset();
      overlay->setInputs(inputs);
    };
    result->findChild<QAbstractButton*>()->click();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(overlay->expeditionPanel());
  }
}

TEST(KingdomLiveOverlayView, SaysEachTimeItComesOnScreen) {
  OverlayBed bed;
  int shown = 0;
  // Counts emissions rather than asking for visibility: the signal has to come again after a hide
  // and a show, not just the first time.
  QObject::connect(bed.overlay, &KingdomLiveOverlayView::shown, [&] { ++shown; });
  bed.overlay->setInputs({});
  EXPECT_EQ(shown, 0) << "built, not yet on screen";
  bed.window.show();
  EXPECT_EQ(shown, 1);
  bed.window.hide();
  bed.window.show();
  EXPECT_EQ(shown, 2);
}

TEST(KingdomLiveOverlayView, ReportsWhileACharacterIsHoveredUntilItIsLeftOrGone) {
  OverlayBed bed;
  QList<bool> raised;
  QObject::connect(bed.overlay, &KingdomLiveOverlayView::hoverRaisedChanged, [&](bool r) { raised.append(r); });
  KingdomLiveOverlayView::Inputs inputs;
  inputs.model.mapActors = {character("ana"), character("leo")};
  bed.overlay->setInputs(inputs);
  // Sends the hover event straight to the badge, which decides from the position whether the
  // character is under the pointer. (1, 1) lies within the widget but off the character, so it
  // counts as leaving.
  const auto hover = [](KingdomMapActorBadge* badge, bool inside) {
    const QPointF at = inside ? QPointF(badge->frameRect().center()) : QPointF(1, 1);
    QHoverEvent event(QEvent::HoverMove, at, at, at);
    QCoreApplication::sendEvent(badge, &event);
  };
  // Ana comes in and true is sent; Leo joins and nothing is; Ana is left and Leo still holds it.
  // The signal follows the set of hovered characters going from empty to filled or back, not each
  // single change.
  hover(bed.overlay->badgeOf("ana"), true);
  hover(bed.overlay->badgeOf("leo"), true);
  hover(bed.overlay->badgeOf("ana"), false);
  EXPECT_EQ(raised, QList<bool>{true}) << "one character still hovered";
  // The hovered character leaves the cast.
  inputs.model.mapActors = {character("ana")};
  // Leo's badge is removed without ever getting a leave event, so the removal itself has to take
  // him out of the hovered set. Otherwise the overlay would stay raised with nobody under the
  // pointer.
  bed.overlay->setInputs(inputs);
  EXPECT_EQ(raised, (QList<bool>{true, false}));
}

TEST(KingdomLiveOverlayView, TheExpeditionPanelStaysOverTheSpeechOfCharactersWalkingBeneath) {
  OverlayBed bed;
  KingdomLiveOverlayView::Inputs inputs;
  inputs.model.mapActors = {character("ana")};
  const ExpeditionState run = runFrom(bed.clock.now());
  inputs.expedition = run;
  bed.overlay->setInputs(inputs);
  bed.window.show();
  bed.state.update([](auto& v) {
    v.actorRoutes.insert("ana", KingdomMapActorRoute{"s", {{300, 600}, {900, 600}}, 1});
    v.actorSpeeches.insert("ana", KingdomMapActorSpeech{"s", "En route", KingdomMapActivityKind::linear});
  });
  KingdomMapActorBadge* ana = bed.overlay->badgeOf("ana");
  ASSERT_TRUE(ana->speechBubble());
  // The character walks: its bubble follows it, under the panel.
  const QPoint start = ana->pos();
  for (int frame = 0; frame < 5; ++frame) {
    bed.scheduler.advance(std::chrono::milliseconds(100));
    bed.tick.advance();
  }
  // Guards the check that follows: had the character stood still, nothing would have moved its
  // bubble and the stacking would hold without proving anything.
  ASSERT_NE(ana->pos(), start);
  EXPECT_EQ(bed.overlay->children().last(), bed.overlay->expeditionPanel());
}

TEST(KingdomLiveOverlayView, ABubbleDrawnOverACharacterTakesTheClicksThere) {
  OverlayBed bed;
  KingdomLiveOverlayView::Inputs inputs;
  KingdomMapActor ana = character("ana");
  // Puts Ana's home right where the meeting bubble is drawn, so that the two widgets overlap and
  // the stacking decides who gets the click.
  ana.homePoint = KingdomLiveOverlayLayout::kCalendarMeetingPoint;
  inputs.model.mapActors = {ana};
  bed.overlay->setInputs(inputs);
  bed.state.update([](auto& v) { v.calendarMeetingBubbles.insert("m", "Revue"); });
  KingdomTaskSpeechBubble* bubble = bed.overlay->meetingBubble();
  ASSERT_TRUE(bubble);
  const QPoint centre = bed.overlay->badgeOf("ana")->geometry().center();
  ASSERT_TRUE(bubble->geometry().contains(centre));
  // childAt() returns the deepest widget at the point, which may be a child inside the bubble, so
  // both the bubble and its descendants are accepted. A badge on top would be neither.
  QWidget* hit = bed.overlay->childAt(centre);
  EXPECT_TRUE(hit == bubble || bubble->isAncestorOf(hit));
}

namespace {

// `widget` drawn alone, children and all, over `backdrop`.
QImage aloneOver(QWidget* widget, const QColor& backdrop) {
  // The flags draw the children but no window background, so the backdrop remains wherever the
  // widget is transparent, as it would in the window.
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(backdrop);
  widget->render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

// The pixels of `area` (in `widget`) that the window's picture shows
// otherwise than the widget drawn alone over the window's backdrop.
int pixelsCut(const QImage& window, QWidget* widget, const QRect& area, const QColor& backdrop) {
  // Three steps of difference per colour channel are let through, for the rounding of blended
  // edges: a red of 40 against 43 passes, against 44 the pixel counts as cut. Neither picture is
  // bounds-checked, so the area must lie inside the widget and, once shifted, inside the window.
  const QImage alone = aloneOver(widget, backdrop);
  const QPoint offset = widget->mapTo(widget->window(), QPoint(0, 0));
  int cut = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor want(alone.pixel(x, y));
      const QColor got(window.pixel(QPoint(x, y) + offset));
      if (std::abs(want.red() - got.red()) > 3 || std::abs(want.green() - got.green()) > 3 ||
          std::abs(want.blue() - got.blue()) > 3)
        ++cut;
    }
  }
  return cut;
}

}  // namespace

// Compares the real window, with everything stacked, to each card drawn alone: any widget that
// covers or clips a card shows up as differing pixels. The same scene then serves to check where
// the clicks go.
TEST(KingdomLiveOverlayView, AHoverCardAndTwoLineBubblesShowWholeOverTheMapWhoseClicksTheLayerLetsThrough) {
  OverlayBed bed;
  const QColor map(40, 90, 60);
  // A flat colour behind everything can be reproduced exactly by the pictures drawn alone, which
  // get the same backdrop.
  bed.window.setAutoFillBackground(true);
  QPalette palette = bed.window.palette();
  palette.setColor(QPalette::Window, map);
  bed.window.setPalette(palette);
  // The map beneath takes the clicks the layer lets through.
  auto* beneath = new QPushButton(&bed.window);
  beneath->setGeometry(bed.window.rect());
  beneath->setFlat(true);
  beneath->setAttribute(Qt::WA_NoSystemBackground);
  int beneathClicks = 0;
  QObject::connect(beneath, &QPushButton::clicked, [&] { ++beneathClicks; });
  // The button was created after the overlay and would lie above it; raised, the overlay is the
  // first to meet the pointer, and a click reaches the button only if the layer lets it through.
  bed.overlay->raise();
  KingdomClickThrough::install(bed.overlay);

  const QString words = QStringLiteral("📅 Revue de fin d'année\ndans 12 min");
  KingdomLiveOverlayView::Inputs inputs;
  KingdomMapActor ana = character("ana");
  // Ana and Leo stand far apart so that her card and his bubble do not overlap; a legitimate
  // overlap would be counted as cut pixels too.
  ana.homePoint = {1250, 520};
  KingdomMapActor leo = character("leo");
  leo.homePoint = {700, 700};
  inputs.model.mapActors = {ana, leo};
  inputs.model.calendarAnnouncement = KingdomLiveFamilyAnnouncement{
      QStringLiteral("calendar-upcoming|q|794311800.0"), words, Theme::primaryBright};
  bed.overlay->setInputs(inputs);
  bed.window.show();
  bed.state.update([&](auto& v) {
    v.actorRoutes.insert("leo", KingdomMapActorRoute{"s", {{700, 700}, {760, 700}}, 1});
    v.actorSpeeches.insert("leo", KingdomMapActorSpeech{"s", words, KingdomMapActivityKind::calendar});
  });

  // The pointer comes over Ana: her card shows.
  KingdomMapActorBadge* badge = bed.overlay->badgeOf("ana");
  WindowPointer pointer(&bed.window, bed.clock);
  pointer.bringTo(badge->mapTo(&bed.window, badge->frameRect().center()));
  ASSERT_TRUE(badge->hoverCard());
  // Forty frames give the card's fade time to finish; the presence of exactly 1 asserted below
  // depends on it.
  for (int frame = 0; frame < 40; ++frame) {
    bed.clock.advance(std::chrono::milliseconds(AnimationTick::kIntervalMs));
    bed.tick.advance();
  }
  QCoreApplication::processEvents();

  KingdomLiveHoverCard* card = badge->hoverCard();
  ASSERT_TRUE(card);
  ASSERT_EQ(card->presence(), 1);
  auto* spoken = qobject_cast<KingdomTaskSpeechBubble*>(bed.overlay->badgeOf("leo")->speechBubble());
  ASSERT_TRUE(spoken);
  // A character's speech bubble is a direct child of the overlay, just like an announcement's.
  // With one of each on screen, the bubble that is not Leo's is the calendar's.
  const auto bubbles = bed.overlay->findChildren<KingdomTaskSpeechBubble*>(Qt::FindDirectChildrenOnly);
  const auto announced = std::find_if(bubbles.begin(), bubbles.end(), [&](auto* b) { return b != spoken; });
  ASSERT_NE(announced, bubbles.end());
  for (KingdomTaskSpeechBubble* bubble : {spoken, *announced})
    ASSERT_EQ(bubble->shownLines(), QStringList({"📅 Revue de fin d'année", "dans 12 min"}));

  // Each shows whole, its text and both lines, as it draws alone.
  const QImage shot = bed.window.grab().toImage();
  EXPECT_EQ(pixelsCut(shot, card, card->cardRect(), map), 0);
  EXPECT_EQ(pixelsCut(shot, spoken, spoken->cardRect().toAlignedRect(), map), 0);
  EXPECT_EQ(pixelsCut(shot, *announced, (*announced)->cardRect().toAlignedRect(), map), 0);

  // Where the layer draws a card that lets the pointer through, and where
  // it draws nothing, the clicks reach the map; on Ana they are hers.
  const QPoint onCard = card->mapTo(&bed.window, card->cardRect().topLeft() + QPoint(6, 6));
  // The sampled point of the card must lie off Ana's badge, or the click would rightly be hers and
  // say nothing about the card.
  ASSERT_FALSE(
      badge->geometry().contains(card->mapTo(bed.overlay, card->cardRect().topLeft() + QPoint(6, 6))));
  for (const QPoint& at : {onCard, QPoint(40, 40)}) {
    const int before = beneathClicks;
    pointer.moveTo(at);
    pointer.click(at);
    bed.clock.advance(std::chrono::seconds(1));
    EXPECT_EQ(beneathClicks, before + 1) << at.x() << "," << at.y();
  }
  const QPoint onAna = badge->mapTo(&bed.window, badge->frameRect().center());
  pointer.moveTo(onAna);
  // Her badge still receives the pointer although the layer passes clicks through elsewhere and
  // her card is showing.
  EXPECT_EQ(bed.window.childAt(onAna), badge);
}
