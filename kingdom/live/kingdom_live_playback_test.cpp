#include <gtest/gtest.h>

#include <QSignalSpy>
#include <cmath>
#include <limits>

#include "kingdom/live/kingdom_live_overlay_state.h"
#include "kingdom/live/kingdom_live_playback.h"
#include "kingdom/live/testing/kingdom_live_playback_samples.h"
#include "kingdom/map/kingdom_map_actor_route_planner.h"
#include "kingdom/map/kingdom_map_path_test_route.h"
#include "platform/clock/manual_scheduler.h"

namespace {

using PlaybackSamples::character;
using PlaybackSamples::signalOf;

using std::chrono::milliseconds;
using R = KingdomRealmID;

milliseconds ms(double seconds) { return milliseconds(std::llround(seconds * 1000)); }

// Seconds a character standing in `from` takes to reach the signal's destination.
double walkSeconds(R from, const KingdomMapSignal& signal, double speed = 1) {
  return KingdomLivePlayback::totalDuration(
             *KingdomMapActorRoutePlanner::routePoints(from, signal), speed) +
         KingdomLivePlayback::kWalkMargin;
}

struct PlaybackBed {
  ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(10, 0), Qt::UTC),
                    QTimeZone::utc()};
  ManualScheduler scheduler{clock};
  KingdomLiveOverlayState state;
  KingdomLivePlayback playback{state, clock, scheduler};
  QStringList played;

  PlaybackBed() {
    playback.setOnMapSignalPlayed([this](const QString& id) { played.append(id); });
  }
  const KingdomLiveOverlayState::Values& v() const { return state.values(); }
  void advance(double seconds) { scheduler.advance(ms(seconds)); }
};

}  // namespace

TEST(KingdomLivePlayback, WalkDurationsFollowTheMarkersPace) {
  const QList<QPointF> bent{{0, 0}, {180, 0}, {180, 45}};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    QList<QPointF> points;
    double speed;
    double seconds;
  } cases[] = {
      {{}, 1, 1.05},
      {{{5, 5}}, 3, 1.05},
      {bent, 1, 3.05},
      {bent, 1.5, 1.05 + 180 / 135.0},
      {{{0, 0}, {360, 0}}, 2, 2.0},
      {{{0, 0}, {360, 0}}, 0.5, 4.0},
      {{{0, 0}, {360, 0}}, nan, 4.0},
      {{{0, 0}, {1, 0}, {2, 0}}, 1, 2.1},  // every segment at least 1.05 s
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(KingdomLivePlayback::totalDuration(c.points, c.speed), c.seconds, 1e-9)
        << c.points.size() << " points at " << c.speed;
  }
}

TEST(KingdomLivePlayback, SpeechKindComesFromTheKeyElseTheOrigin) {
  using K = KingdomMapActivityKind;
  struct Case {
    const char* key;
    R origin;
    K kind;
  } cases[] = {
      {"todoist:ana", R::family, K::todoist},     {"notion:x", R::tickets, K::notion},
      {"linear:bo", R::family, K::linear},        {"family:cy", R::tickets, K::nestrova},
      {"Linear:bo", R::factions, K::guild},       {"email:a@b", R::personal, K::calendar},
      {"me", R::family, K::nestrova},             {"me", R::reminders, K::reminders},
      {"me", R::tickets, K::linear},              {"me", R::deadlines, K::calendar},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KingdomLivePlayback::activityKind(signalOf("s", c.key, c.origin, R::personal)),
              c.kind)
        << c.key;
  }
}

TEST(KingdomLivePlayback, LaunchesOneAtATimeThreeSecondsApartUpToTheLimit) {
  // The longest walk between two realms, so that six walk at once.
  const QList<R> realms{R::family, R::personal, R::factions, R::tickets, R::deadlines};
  R home = R::family;
  R away = R::tickets;
  for (R from : realms) {
    for (R to : realms) {
      if (from != to && walkSeconds(from, signalOf("x", "x", from, to)) >
                            walkSeconds(home, signalOf("x", "x", home, away))) {
        home = from;
        away = to;
      }
    }
  }
  PlaybackBed bed;
  QList<KingdomMapActor> actors;
  QList<KingdomMapSignal> waiting;
  for (int n = 0; n < 10; ++n) {
    const QString id = QStringLiteral("c%1").arg(n);
    actors.append(character(id, home));
    waiting.append(signalOf(QStringLiteral("s%1").arg(n), id, home, away));
  }
  bed.playback.setActors(actors);
  const double walk = walkSeconds(home, waiting[0]);
  ASSERT_GT(walk, 18.0) << "the walk must outlast six spacings";

  bed.playback.shown(waiting);
  EXPECT_EQ(bed.v().activeSignalIDs.size(), 1);
  EXPECT_EQ(bed.played, QStringList{"s0"});
  EXPECT_EQ(bed.v().actorRoutes.value("c0").id, "s0");
  EXPECT_EQ(bed.v().actorSpeeches.value("c0"),
            (KingdomMapActorSpeech{"s0", "message s0", KingdomLivePlayback::activityKind(waiting[0])}));
  for (int launched = 2; launched <= 6; ++launched) {
    bed.advance(2.999);
    EXPECT_EQ(bed.v().activeSignalIDs.size(), launched - 1);
    bed.advance(0.001);
    EXPECT_EQ(bed.v().activeSignalIDs.size(), launched);
  }
  // Six walk: the seventh waits for the first arrival, though 3 s have passed.
  bed.advance(3);
  bed.advance(walk - 18 - 0.001);
  EXPECT_EQ(bed.v().activeSignalIDs.size(), 6);
  EXPECT_EQ(bed.v().pendingSignals.size(), 4);
  bed.advance(0.001);
  EXPECT_FALSE(bed.v().activeSignalIDs.contains("s0"));
  EXPECT_TRUE(bed.v().activeSignalIDs.contains("s6"));
  EXPECT_EQ(bed.v().actorRealms.value("c0"), away);
  EXPECT_FALSE(bed.v().actorRoutes.contains("c0"));
  EXPECT_FALSE(bed.v().actorSpeeches.contains("c0"));

  bed.advance(600);
  EXPECT_EQ(bed.played.size(), 10);
  EXPECT_TRUE(bed.v().activeActorIDs.isEmpty());
  EXPECT_TRUE(bed.v().actorRoutes.isEmpty());
  EXPECT_EQ(bed.v().actorRealms.value("c9"), home);  // walked home
}

TEST(KingdomLivePlayback, TheLimitIsTakenBetweenOneAndSeven) {
  struct Case {
    int limit;
    int alreadyWalking;
    bool launches;
  } cases[] = {{0, 0, true},  {0, 1, false},  {-3, 1, false}, {100, 6, true},
               {100, 7, false}, {6, 5, true}, {6, 6, false}};
  for (const Case& c : cases) {
    PlaybackBed bed;
    bed.playback.setActors({character("a")});
    bed.playback.setMaxConcurrentActors(c.limit);
    bed.state.update([&](auto& v) {
      for (int n = 0; n < c.alreadyWalking; ++n) v.activeSignalIDs.insert(QString::number(n));
    });
    bed.playback.enqueueSignals({signalOf("s", "a", R::family, R::tickets)});
    EXPECT_EQ(bed.v().activeSignalIDs.contains("s"), c.launches)
        << c.limit << " with " << c.alreadyWalking;
  }
}

TEST(KingdomLivePlayback, ANewLimitChecksTheQueueOnceAndTheSameLimitNothing) {
  PlaybackBed bed;
  bed.playback.setActors({character("a")});
  bed.playback.setMaxConcurrentActors(1);
  bed.state.update([](auto& v) { v.activeSignalIDs.insert("elsewhere"); });
  bed.playback.enqueueSignals({signalOf("s", "a", R::family, R::tickets)});
  ASSERT_EQ(bed.v().pendingSignals.size(), 1);

  bed.state.update([](auto& v) { v.activeSignalIDs.clear(); });
  bed.playback.setMaxConcurrentActors(1);
  EXPECT_EQ(bed.v().pendingSignals.size(), 1);
  bed.playback.setMaxConcurrentActors(2);
  EXPECT_TRUE(bed.v().pendingSignals.isEmpty());
  EXPECT_TRUE(bed.v().activeSignalIDs.contains("s"));
}

TEST(KingdomLivePlayback, ACharactersSignalsPlayInTurnFromWhereItStands) {
  PlaybackBed bed;
  bed.playback.setActors({character("a", R::family), character("b", R::family)});
  const KingdomMapSignal first = signalOf("s1", "a", R::family, R::tickets);
  const KingdomMapSignal second = signalOf("s2", "a", R::tickets, R::deadlines);
  const KingdomMapSignal other = signalOf("s3", "b", R::family, R::personal);
  bed.playback.shown({first, second, other});
  EXPECT_EQ(bed.v().actorRoutes.value("a").id, "s1");
  bed.advance(3);
  // The busy character's signal waits; the next character's goes past it.
  EXPECT_EQ(bed.v().actorRoutes.value("b").id, "s3");
  EXPECT_EQ(bed.v().pendingSignals.size(), 1);

  bed.advance(walkSeconds(R::family, first) - 3);
  EXPECT_EQ(bed.v().actorRoutes.value("a"),
            (KingdomMapActorRoute{"s2", *KingdomMapActorRoutePlanner::routePoints(R::tickets, second),
                                  1.0}));
  bed.advance(walkSeconds(R::tickets, second));
  EXPECT_EQ(bed.v().actorRealms.value("a"), R::deadlines);
  EXPECT_EQ(bed.played, (QStringList{"s1", "s3", "s2"}));
}

TEST(KingdomLivePlayback, ASignalPlaysOnceHoweverOftenItIsOffered) {
  PlaybackBed bed;
  bed.playback.setActors({character("a")});
  const KingdomMapSignal signal = signalOf("s", "a", R::family, R::tickets);
  bed.playback.shown({signal, signal});
  bed.advance(120);
  bed.playback.mapSignalsChanged({signal, signalOf("t", "nobody", R::family, R::tickets)});
  bed.playback.shown({signal});
  bed.advance(120);
  EXPECT_EQ(bed.played, (QStringList{"s", "t"}));
  EXPECT_TRUE(bed.v().pendingSignals.isEmpty());
}

TEST(KingdomLivePlayback, AnUnknownKeyFallsToTheUserElseTheFirstButAnUnknownAddressIsOnlyReported) {
  const KingdomMapActor first = character("first");
  const KingdomMapActor user = character("me", R::family, true);
  struct Case {
    const char* key;
    QList<KingdomMapActor> actors;
    const char* walker;  // empty: nobody walks
  } cases[] = {
      {"name:zed", {first, user}, "me"},
      {"name:zed", {first}, "first"},
      {"email:zed@example.org", {first, user}, ""},
      {"name:zed", {}, ""},
  };
  for (const Case& c : cases) {
    PlaybackBed bed;
    bed.playback.setActors(c.actors);
    bed.playback.enqueueSignals({signalOf("s", c.key, R::family, R::tickets)});
    EXPECT_EQ(bed.played, QStringList{"s"}) << c.key;
    EXPECT_TRUE(bed.v().pendingSignals.isEmpty()) << c.key;
    EXPECT_EQ(bed.v().actorRoutes.keys(),
              QString(c.walker).isEmpty() ? QStringList{} : QStringList{c.walker})
        << c.key;
  }
}

TEST(KingdomLivePlayback, ASignalWithoutRouteIsDroppedUnreported) {
  PlaybackBed bed;
  bed.playback.setActors({character("a", R::family)});
  bed.playback.enqueueSignals({signalOf("s", "a", R::family, R::reminders)});
  EXPECT_TRUE(bed.played.isEmpty());
  EXPECT_TRUE(bed.v().pendingSignals.isEmpty());
  EXPECT_TRUE(bed.v().activeActorIDs.isEmpty());
}

TEST(KingdomLivePlayback, ASignalInTheCharactersRealmIsPlayedInPlace) {
  PlaybackBed bed;
  bed.playback.setActors({character("a", R::personal)});
  bed.playback.enqueueSignals({signalOf("s", "a", R::family, R::personal)});
  EXPECT_EQ(bed.v().actorRoutes.value("a").points.size(), 1);
  bed.advance(1.399);
  EXPECT_TRUE(bed.v().actorSpeeches.contains("a"));
  bed.advance(0.001);
  EXPECT_FALSE(bed.v().actorSpeeches.contains("a"));
  EXPECT_TRUE(bed.v().activeActorIDs.isEmpty());  // at home: no walk back
}

TEST(KingdomLivePlayback, AMeetingHoldsItsAttendeeUntilItEndsThenSendsItHome) {
  PlaybackBed bed;
  const KingdomMapActor attendee = character("a", R::family);
  bed.playback.setActors({attendee});
  KingdomMapSignal meeting = signalOf("m", "a", R::personal, R::personal);
  meeting.holdUntil = bed.clock.now().addSecs(60);
  bed.playback.enqueueSignals({meeting});
  const double walk = walkSeconds(R::family, meeting);
  EXPECT_TRUE(bed.played.isEmpty());

  bed.advance(walk);
  EXPECT_FALSE(bed.v().actorSpeeches.contains("a"));
  EXPECT_FALSE(bed.v().actorRoutes.contains("a"));
  EXPECT_EQ(bed.v().calendarMeetingBubbles, (QHash<QString, QString>{{"m", "message m"}}));
  EXPECT_TRUE(bed.v().activeSignalIDs.isEmpty());
  EXPECT_TRUE(bed.v().activeActorIDs.contains("a"));
  EXPECT_TRUE(bed.played.isEmpty());

  bed.scheduler.advanceTo(*meeting.holdUntil);
  EXPECT_EQ(bed.played, QStringList{"m"});
  EXPECT_TRUE(bed.v().calendarMeetingBubbles.isEmpty());
  EXPECT_TRUE(bed.v().activeActorIDs.contains("a"));  // dwelling

  bed.advance(1.999);
  EXPECT_FALSE(bed.v().actorRoutes.contains("a"));
  const QDateTime dwellStart = bed.clock.now().addMSecs(-1999);
  bed.advance(0.001);
  const KingdomMapActorRoute home = bed.v().actorRoutes.value("a");
  const double since2001 =
      double(QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC).msecsTo(dwellStart)) / 1000;
  EXPECT_EQ(home.id, QStringLiteral("return|a|") + QString::number(since2001, 'g', 17));
  EXPECT_EQ(home.points, *KingdomMapPathTestRoute::route(R::personal, R::family));

  bed.advance(KingdomLivePlayback::totalDuration(home.points, 1) + 0.35);
  EXPECT_FALSE(bed.v().actorRoutes.contains("a"));
  EXPECT_EQ(bed.v().actorRealms.value("a"), R::family);
  EXPECT_TRUE(bed.v().activeActorIDs.isEmpty());
  EXPECT_EQ(bed.played, QStringList{"m"});
}

TEST(KingdomLivePlayback, APastMeetingIsReportedAtArrivalAndAHomeAttendeeStays) {
  PlaybackBed bed;
  bed.playback.setActors({character("a", R::personal)});
  KingdomMapSignal meeting = signalOf("m", "a", R::personal, R::personal);
  meeting.holdUntil = bed.clock.now().addSecs(-5);
  bed.playback.enqueueSignals({meeting});
  bed.advance(1.4);
  EXPECT_EQ(bed.played, QStringList{"m"});
  EXPECT_TRUE(bed.v().calendarMeetingBubbles.isEmpty());
  EXPECT_TRUE(bed.v().activeActorIDs.isEmpty());
  EXPECT_EQ(bed.scheduler.pendingCount(), 0);
}

TEST(KingdomLivePlayback, OnlyTheUsersCharacterRidesTheMount) {
  PlaybackBed bed;
  bed.playback.setActors({character("me", R::family, true), character("b")});
  bed.playback.setUserMountSpeed(2.0);
  const QList<QPointF> line{{0, 0}, {360, 0}};
  KingdomMapSignal mine = signalOf("s1", "me", R::family, R::tickets);
  KingdomMapSignal theirs = signalOf("s2", "b", R::family, R::tickets);
  bed.playback.launch(mine, bed.playback.actors()[0], line);
  bed.playback.launch(theirs, bed.playback.actors()[1], line);
  EXPECT_EQ(bed.v().actorRoutes.value("me").movementSpeedMultiplier, 2.0);
  bed.advance(2.35);
  EXPECT_EQ(bed.v().activeSignalIDs, QSet<QString>{"s2"});
  bed.advance(2.0);
  EXPECT_TRUE(bed.v().activeSignalIDs.isEmpty());
}

TEST(KingdomLivePlayback, EveryWriteTellsTheOverlay) {
  PlaybackBed bed;
  QSignalSpy changed(&bed.state, &KingdomLiveOverlayState::changed);
  bed.playback.setActors({character("a")});
  bed.playback.enqueueSignals({signalOf("s", "a", R::family, R::tickets)});
  EXPECT_GE(changed.count(), 2);
  const int before = changed.count();
  bed.playback.enqueueSignals({signalOf("s", "a", R::family, R::tickets)});
  EXPECT_EQ(changed.count(), before);
}
