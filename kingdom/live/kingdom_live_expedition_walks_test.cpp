/*
 * Runs expeditions through the playback together with the stores, on a scheduler whose time the
 * tests move themselves. A start or a retreat changes the expedition store, its changed signal
 * reaches playback.expeditionChanged, and the tests read the outcome in the overlay state, the
 * store's phase and the XP. Map signals move the same character, so several tests check which of
 * the two walks owns it. Walk lengths are computed from the routes, which lets checks stand one
 * millisecond before and after an arrival.
 */
#include <gtest/gtest.h>

#include "data/expedition_store.h"
#include "data/focus_mode_service.h"
#include "data/testing/store_test_bed.h"
#include "data/tovik_store.h"
#include "kingdom/live/kingdom_live_overlay_state.h"
#include "kingdom/live/kingdom_live_playback.h"
#include "kingdom/live/testing/kingdom_live_playback_samples.h"
#include "kingdom/map/kingdom_map_actor_route_planner.h"
#include "kingdom/map/kingdom_map_path_test_route.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/shortcuts/recording_focus_hooks.h"
#include "rules/core/enum_coding.h"

namespace {

using PlaybackSamples::character;
using PlaybackSamples::signalOf;

using R = KingdomRealmID;
using Phase = ExpeditionPhase;
using std::chrono::milliseconds;

ExpeditionTarget target(ExpeditionTarget::Kind kind) {
  return ExpeditionTarget{kind, QStringLiteral("T-1"), QStringLiteral("Ship it"),
                          ExpeditionReward(40, 12)};
}

// How long the playback takes for a walk between two realms, margin included. The pair must have a
// route, as the result is dereferenced.
double walkSeconds(R from, R to) {
  return KingdomLivePlayback::totalDuration(*KingdomMapPathTestRoute::route(from, to), 1) +
         KingdomLivePlayback::kWalkMargin;
}

// The kingdom screen's side: the stores, and the overlay forwarding the
// expedition store's publications.
struct ExpeditionBed {
  // The order of the members matters: now() reads bed.clock while expeditions is being built, and
  // the playback refers to the state and the bed. The fixed id exp-1 makes the route ids
  // predictable.
  StoreTestBed bed;
  MemoryPreferences preferences;
  RecordingFocusHooks hooks;
  FocusModeService focus{preferences, hooks};
  ExpeditionStore expeditions{bed.folders, bed.clock, now(), [] { return QStringLiteral("exp-1"); }};
  TovikStore tovik{bed.folders, bed.cloud, bed.scheduler, bed.clock};
  KingdomLiveOverlayState state;
  KingdomLivePlayback playback{state, bed.clock, bed.scheduler};
  QStringList played;

  explicit ExpeditionBed(QList<KingdomMapActor> actors) {
    playback.setActors(std::move(actors));
    playback.setExpeditionServices(expeditions, focus, tovik);
    playback.setOnMapSignalPlayed([this](const QString& id) { played.append(id); });
    QObject::connect(&expeditions, &ExpeditionStore::changed, &state,
                     [this] { playback.expeditionChanged(); });
    playback.shown({});
  }
  Instant now() const { return Instant::fromDateTime(bed.clock.now()); }
  void start(ExpeditionTarget::Kind kind) {
    expeditions.start(target(kind), 25, now());
    focus.activate(QStringLiteral("exp-1"), true);
  }
  // Rounded to whole milliseconds, the smallest step the tests use: 0.001 moves the time by one.
  void advance(double seconds) { bed.scheduler.advance(milliseconds(std::llround(seconds * 1000))); }
  std::optional<Phase> phase() const {
    const auto& e = expeditions.expedition();
    return e ? std::optional(e->phase) : std::nullopt;
  }
  // Empty when the character isn't walking, since a missing key yields a default route.
  QString routeOfMe() const { return state.values().actorRoutes.value("me").id; }
  qint64 xp() const { return tovik.payload()->totalXp; }
  const KingdomLiveOverlayState::Values& v() const { return state.values(); }
};

}  // namespace

// Follows a run end to end while a map signal for the same character waits its turn. The signal
// must stay pending through the walk out, the focus, the walk home and the time at home, until
// finishExpedition frees the character.
TEST(KingdomLiveExpeditionWalks, ATicketRunWalksOutFocusesIsRewardedOnceAndEndsWithTheUser) {
  ExpeditionBed t({character("me", R::personal, true), character("b", R::personal)});
  const qint64 xpBefore = t.xp();
  t.start(ExpeditionTarget::Kind::linearTicket);
  EXPECT_EQ(t.routeOfMe(), "expedition-outbound|exp-1");
  EXPECT_EQ(t.v().actorRoutes.value("me").points, *KingdomMapPathTestRoute::route(R::personal, R::tickets));
  t.playback.mapSignalsChanged({signalOf("mine", "me", R::tickets, R::deadlines)});
  EXPECT_EQ(t.v().pendingSignals.size(), 1);

  // One millisecond short of the arrival the run is still on its way; the next one brings it in.
  t.advance(walkSeconds(R::personal, R::tickets) - 0.001);
  EXPECT_EQ(t.phase(), Phase::outbound);
  t.advance(0.001);
  EXPECT_EQ(t.phase(), Phase::focused);
  EXPECT_EQ(t.v().actorRealms.value("me"), R::tickets);
  EXPECT_TRUE(t.routeOfMe().isEmpty());
  EXPECT_TRUE(t.v().activeActorIDs.contains("me"));
  EXPECT_EQ(t.v().pendingSignals.size(), 1);

  // Time is up: a victory.
  t.bed.scheduler.advanceTo(t.expeditions.expedition()->deadline()->toDateTime());
  const ExpeditionState focused = *t.expeditions.expedition();
  ASSERT_TRUE(t.expeditions.resolveIfNeeded(t.now()));
  EXPECT_EQ(t.hooks.calls(), (QStringList{"on", "off"}));
  EXPECT_EQ(t.xp(), xpBefore + 40);
  EXPECT_EQ(t.phase(), Phase::returning);
  EXPECT_EQ(t.routeOfMe(), "expedition-return|exp-1");
  // This outdated copy claims a defeat after the victory was already paid. It must neither add the
  // XP again nor disturb the walk home.
  ExpeditionState resolved = focused;
  resolved.phase = Phase::resolved;
  resolved.issue = ExpeditionIssue::defeated;
  t.playback.synchronizeExpedition(resolved);
  EXPECT_EQ(t.xp(), xpBefore + 40);
  EXPECT_EQ(t.phase(), Phase::returning);

  t.advance(walkSeconds(R::tickets, R::personal));
  EXPECT_TRUE(t.routeOfMe().isEmpty());
  EXPECT_EQ(t.v().actorRealms.value("me"), R::personal);
  EXPECT_TRUE(t.v().activeActorIDs.contains("me"));
  EXPECT_EQ(t.v().pendingSignals.size(), 1);

  // Another character has just set off: the waiting signal keeps the spacing.
  t.playback.mapSignalsChanged({signalOf("theirs", "b", R::personal, R::tickets)});
  EXPECT_EQ(t.v().actorRoutes.value("b").id, "theirs");
  t.playback.finishExpedition();
  EXPECT_FALSE(t.expeditions.expedition());
  EXPECT_FALSE(t.v().activeActorIDs.contains("me"));
  // No time has passed since theirs set off, so the waiting signal starts 3 seconds after it, not
  // as soon as its character is free.
  t.advance(2.999);
  EXPECT_TRUE(t.routeOfMe().isEmpty());
  t.advance(0.001);
  EXPECT_EQ(t.routeOfMe(), "mine");
}

// The run for a vault task takes place in the family realm, where the character already stands, so
// there is no walk and the phase goes straight to focused.
TEST(KingdomLiveExpeditionWalks, AlreadyInTheTargetsRealmTheRunIsFocusedAtOnce) {
  ExpeditionBed t({character("me", R::family, true)});
  t.start(ExpeditionTarget::Kind::vaultTask);
  EXPECT_EQ(t.phase(), Phase::focused);
  EXPECT_TRUE(t.routeOfMe().isEmpty());
  EXPECT_EQ(t.v().actorRealms.value("me"), R::family);
  EXPECT_TRUE(t.v().activeActorIDs.contains("me"));
}

TEST(KingdomLiveExpeditionWalks, ARetreatOnTheWayOutTurnsBackAndTheLateArrivalChangesNothing) {
  ExpeditionBed t({character("me", R::personal, true)});
  const qint64 xpBefore = t.xp();
  t.start(ExpeditionTarget::Kind::linearTicket);
  t.advance(1);
  t.expeditions.retreat(t.now());
  EXPECT_EQ(t.xp(), xpBefore);
  EXPECT_EQ(t.phase(), Phase::returning);
  EXPECT_EQ(t.routeOfMe(), "expedition-return|exp-1");

  // Whether the walk home is still under way or already over, the late end
  // of the walk out leaves everything as it is.
  t.advance(walkSeconds(R::personal, R::tickets) - 1 - 0.001);
  // The time is now 1 ms before the arrival the walk out had planned, and the next step of 2 ms
  // passes it. Comparing the whole state shows that the late arrival touched nothing.
  const KingdomLiveOverlayState::Values before = t.v();
  t.advance(0.002);
  EXPECT_EQ(t.v(), before);
  EXPECT_EQ(t.phase(), Phase::returning);
  t.advance(walkSeconds(R::tickets, R::personal));
  EXPECT_TRUE(t.routeOfMe().isEmpty());
  EXPECT_EQ(t.v().actorRealms.value("me"), R::personal);
}

// The run for a meeting takes place where the character already is, so there is no way home to
// walk: the retreat leads to resolved instead of returning, and the run stays until
// finishExpedition.
TEST(KingdomLiveExpeditionWalks, AMeetingRunFromTheCharactersOwnRealmStaysResolvedUntilTheUserReturns) {
  ExpeditionBed t({character("me", R::personal, true)});
  t.start(ExpeditionTarget::Kind::calendarEvent);
  EXPECT_EQ(t.phase(), Phase::focused);
  t.expeditions.retreat(t.now());
  EXPECT_EQ(t.phase(), Phase::resolved);
  EXPECT_TRUE(t.routeOfMe().isEmpty());
  t.playback.finishExpedition();
  EXPECT_FALSE(t.expeditions.expedition());
  EXPECT_TRUE(t.v().activeActorIDs.isEmpty());
}

TEST(KingdomLiveExpeditionWalks, ReturningMidWalkPutsTheCharacterHomeAtOnce) {
  ExpeditionBed t({character("me", R::personal, true)});
  t.start(ExpeditionTarget::Kind::linearTicket);
  t.expeditions.retreat(t.now());
  ASSERT_EQ(t.routeOfMe(), "expedition-return|exp-1");
  t.playback.finishExpedition();
  EXPECT_TRUE(t.routeOfMe().isEmpty());
  EXPECT_EQ(t.v().actorRealms.value("me"), R::personal);
  EXPECT_TRUE(t.v().activeActorIDs.isEmpty());
  // Gives the end of the abandoned walk time to come; it must not move the character again.
  t.advance(120);
  EXPECT_TRUE(t.routeOfMe().isEmpty());
  EXPECT_EQ(t.v().actorRealms.value("me"), R::personal);
}

TEST(KingdomLiveExpeditionWalks, ASignalWalkEndingDuringTheRunLeavesThePlayerBusyAndAway) {
  ExpeditionBed t({character("me", R::personal, true)});
  t.playback.mapSignalsChanged({signalOf("s", "me", R::personal, R::deadlines)});
  ASSERT_EQ(t.routeOfMe(), "s");
  t.start(ExpeditionTarget::Kind::linearTicket);
  EXPECT_EQ(t.routeOfMe(), "expedition-outbound|exp-1");
  // Moves past the signal's own walk, margin and dwell, to the moment its return walk would be
  // due. The signal still counts as played, but it may neither free the character nor send it
  // home.
  t.advance(KingdomLivePlayback::totalDuration(
                *KingdomMapActorRoutePlanner::routePoints(R::personal, signalOf("s", "me", R::personal,
                                                                             R::deadlines)),
                1) +
            KingdomLivePlayback::kWalkMargin + KingdomLivePlayback::kArrivalDwell);
  EXPECT_EQ(t.played, QStringList{"s"});
  EXPECT_TRUE(t.v().activeActorIDs.contains("me"));
  EXPECT_FALSE(t.routeOfMe().startsWith("return|"));
}

// Tries 3 moments with 5 homes and 5 destinations, 75 beds in all, including signals that stay in
// one realm and homes that are already the tickets realm.
TEST(KingdomLiveExpeditionWalks, ARunSetOffMidSignalOwnsWhereThePlayerStands) {
  // Seconds after its signal's launch at which the run sets off: while the
  // player walks the signal, dwells at its end, or walks home.
  struct Moment {
    const char* name;
    double walkShare;  // of the signal's walk, margin included
    // Seconds added to that share: the dwelling case sets off 1 second after the signal's walk
    // ends, the walking home case 2.5 seconds after.
    double beyond;
  } moments[] = {{"walking", 0, 0.5}, {"dwelling", 1, 1}, {"walking home", 1, 2.5}};
  const R realms[] = {R::family, R::personal, R::factions, R::deadlines, R::tickets};
  for (const Moment& moment : moments) {
    for (R home : realms) {
      for (R away : realms) {
        ExpeditionBed t({character("me", home, true)});
        const KingdomMapSignal signal = signalOf("s", "me", home, away);
        t.playback.mapSignalsChanged({signal});
        t.advance(moment.walkShare * (KingdomLivePlayback::totalDuration(
                                          *KingdomMapActorRoutePlanner::routePoints(home, signal), 1) +
                                      KingdomLivePlayback::kWalkMargin) +
                  moment.beyond);
        t.start(ExpeditionTarget::Kind::linearTicket);
        const std::string where =
            QString("%1 from %2 home to %3").arg(moment.name, toString(home), toString(away)).toStdString();
        // From the dwelling moment this reaches 1 + 1.5 = 2.5 seconds after the walk, when the
        // signal's way home would show as a foreign route.
        t.advance(1.5);
        EXPECT_TRUE(t.routeOfMe().isEmpty() || t.routeOfMe() == "expedition-outbound|exp-1") << where;
        t.advance(300);
        EXPECT_EQ(t.phase(), Phase::focused) << where;
        EXPECT_EQ(t.v().actorRealms.value("me"), R::tickets) << where;
        EXPECT_TRUE(t.routeOfMe().isEmpty()) << where;
        EXPECT_TRUE(t.v().activeActorIDs.contains("me")) << where;
      }
    }
  }
}

// The id me wins even when it comes second and isn't flagged as the current user; otherwise the
// first flagged actor is taken, and without one there is none. The sprite name tells which was
// picked.
TEST(KingdomLiveExpeditionWalks, ThePlayersCharacterIsMeElseTheFirstCurrentUser) {
  const KingdomMapActor other = character("b", R::family);
  const KingdomMapActor user = character("name:ana", R::family, true, "ana-sprite");
  const KingdomMapActor me = character("me", R::family, false, "me-sprite");
  struct Case {
    QList<KingdomMapActor> actors;
    std::optional<QString> sprite;
  } cases[] = {{{user, me}, "me-sprite"}, {{other, user}, "ana-sprite"}, {{other}, std::nullopt}};
  for (const Case& c : cases) {
    ExpeditionBed t(c.actors);
    const std::optional<KingdomMapActor> tovik = t.playback.expeditionTovik();
    EXPECT_EQ(tovik ? tovik->spriteAssetName : std::nullopt, c.sprite);
  }
}

// Nobody can walk, so no arrival moves the run out of outbound. finishExpedition still has to
// remove it and switch focus mode off.
TEST(KingdomLiveExpeditionWalks, WithoutAPlayersCharacterTheRunOnlyEndsWhenAsked) {
  ExpeditionBed t({character("b", R::family)});
  t.start(ExpeditionTarget::Kind::linearTicket);
  EXPECT_EQ(t.phase(), Phase::outbound);
  EXPECT_TRUE(t.v().activeActorIDs.isEmpty());
  t.playback.finishExpedition();
  EXPECT_FALSE(t.expeditions.expedition());
  EXPECT_EQ(t.hooks.calls(), (QStringList{"on", "off"}));
}
