/*
 * Drives the map's markers, banner and top buttons through their static text and look functions,
 * and then as widgets that receive synthetic mouse events and report back through counting
 * callbacks. Time moves only by hand: a manual scheduler ends the guild boss's flinch, while an
 * animation tick reading a test variable moves its spring, so a test of both must advance each
 * one. Expected texts are French unless they are checked inside a language override.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QtTest/qtestmouse.h>

#include "app/ui/animation_tick.h"
#include "kingdom/map/kingdom_campaign_map_banner.h"
#include "kingdom/map/kingdom_expedition_departure_marker.h"
#include "kingdom/map/kingdom_guild_boss_map_marker.h"
#include "kingdom/map/kingdom_map_top_controls.h"
#include "kingdom/map/kingdom_solo_boss_arena_marker.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/color_scheme/desktop_motion.h"
#include "rules/core/loc.h"

namespace {

using std::chrono::milliseconds;

// Delivers a move with no button held straight to the widget, so the real pointer's position plays
// no part. sendEvent returns only once the event has been handled, so the caller can check the
// look on its next line.
void hoverAt(QWidget& widget, const QPoint& point) {
  QMouseEvent move(QEvent::MouseMove, point, widget.mapToGlobal(point), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&widget, &move);
}

TEST(KingdomCampaignMapBanner, NamesTheCampaignAndItsChapterInTheInterfacesLanguage) {
  const QString title = QStringLiteral("Déménagement");
  EXPECT_EQ(KingdomCampaignMapBanner::text(title, 2, 5), QStringLiteral("Déménagement · 2/5"));
  EXPECT_EQ(KingdomCampaignMapBanner::accessibleText(title, 2, 5),
            QStringLiteral("Campagne Déménagement, chapitre 2 sur 5"));
  // English holds only while the callback runs: the banner built after it is expected to have a
  // French tool tip again.
  Loc::withLanguage(QStringLiteral("en"), [&] {
    EXPECT_EQ(KingdomCampaignMapBanner::accessibleText(title, 2, 5),
              QStringLiteral("Campaign Déménagement, chapter 2 of 5"));
  });
  int taps = 0;
  KingdomCampaignMapBanner banner(title, 2, 5, [&] { ++taps; });
  QTest::mouseClick(&banner, Qt::LeftButton, Qt::NoModifier, banner.rect().center());
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(banner.toolTip(), QStringLiteral("Voir les campagnes"));
}

// A boss at 380 of 500 with 120 damage dealt, and time that stands still until a test advances it.
// The scheduler is built on the clock, so the clock must stay declared before it.
struct GuildFixture {
  ManualClock clock{QDateTime(QDate(2026, 12, 17), QTime(9, 0), QTimeZone::utc()), QTimeZone::utc()};
  ManualScheduler scheduler{clock};
  GuildBoard::Season season;
  GuildFixture() {
    season.boss.key = QStringLiteral("ogre");
    season.boss.emoji = QStringLiteral("👹");
    season.boss.nameFR = QStringLiteral("Ogre des marais");
    season.boss.nameEN = QStringLiteral("Swamp ogre");
    season.boss.hp = 500;
    season.boss.hpLeft = 380;
    season.dealt = 120;
  }
  // Returns a copy that differs from the fixture's season only in the damage dealt; the boss's
  // remaining health stays at 380, so a flinch in these tests comes from that one number.
  GuildBoard::Season dealt(qint64 value) const {
    GuildBoard::Season s = season;
    s.dealt = value;
    return s;
  }
};

TEST(KingdomGuildBossMapMarker, FlinchesForAMomentOnlyWhenTheGuildsDamageGrows) {
  GuildFixture f;
  KingdomGuildBossMapMarker marker(f.season, f.scheduler);
  EXPECT_FALSE(marker.impact()) << "a new marker starts without a flinch";

  // From 120 to 150 the damage grows, which starts the flinch.
  marker.setSeason(f.dealt(150));
  EXPECT_TRUE(marker.impact());
  // Pins the flinch's length from both sides: still on at 219 ms, over at exactly 220 ms.
  f.scheduler.advance(milliseconds(219));
  EXPECT_TRUE(marker.impact());
  f.scheduler.advance(milliseconds(1));
  EXPECT_FALSE(marker.impact());

  // 150 repeats the value already shown and 140 is below it; neither counts as growth.
  for (const qint64 value : {150, 140}) {
    marker.setSeason(f.dealt(value));
    EXPECT_FALSE(marker.impact()) << value;
  }
  marker.setSeason(f.dealt(160));
  EXPECT_TRUE(marker.impact()) << "after a fall, growth from the value last seen";

  // The flinch tints the boss; only without reduced motion does it also move.
  EXPECT_EQ(KingdomGuildBossMapMarker::look(true, false), (KingdomGuildBossMapMarker::Look{1.08, -4, -4, true}));
  EXPECT_EQ(KingdomGuildBossMapMarker::look(true, true), (KingdomGuildBossMapMarker::Look{1, 0, 0, true}));
  EXPECT_EQ(KingdomGuildBossMapMarker::look(false, false), KingdomGuildBossMapMarker::Look{});
}

TEST(KingdomGuildBossMapMarker, SpringsIntoTheFlinchAndBackOnTheTickOnlyWhileMoving) {
  // Allows motion whatever the desktop's setting. The override outlives the marker, so the last
  // line of the test must clear it; an ASSERT that failed in between would return early and leave
  // it set for later tests.
  DesktopMotion::overrideForTesting(true);
  GuildFixture f;
  qint64 nowMs = 0;
  AnimationTick tick([&] { return nowMs; });
  KingdomGuildBossMapMarker marker(f.season, f.scheduler, &tick);
  marker.setReduceMotion(false);
  // Taken before the flinch as the baseline, so the later check proves that the marker gave back
  // whatever subscription the movement took.
  const int idle = tick.subscriberCount();
  marker.setSeason(f.dealt(150));
  EXPECT_EQ(marker.currentLook(), KingdomGuildBossMapMarker::Look{}) << "the spring starts where the boss stands";
  EXPECT_TRUE(marker.isMoving());
  // Quick and lively: past its full swell within a tenth of a second.
  double widest = 1;
  // The loop variable is itself the tick's clock, captured by reference, so each pass is a 16 ms
  // frame. The scheduler is not advanced here, so the flinch stays on throughout.
  for (nowMs = 16; nowMs <= 208; nowMs += 16) {
    tick.advance();
    widest = std::max(widest, marker.currentLook().scale);
  }
  // The flinch's resting scale is 1.08, so a wider value shows the spring overshooting its target.
  // The tint must not follow it past 1.
  EXPECT_GT(widest, 1.08);
  EXPECT_GT(marker.tintShare(), 0.9);
  EXPECT_LE(marker.tintShare(), 1.0);
  // Ends the flinch on the scheduler's own time, which turns the spring back towards rest.
  f.scheduler.advance(milliseconds(220));
  // Frames go on from 224, the step after 208. The 2000 ms bound keeps a spring that never settles
  // from looping for ever; the next check then fails.
  for (nowMs = 224; nowMs <= 2000 && marker.isMoving(); nowMs += 16) tick.advance();
  EXPECT_FALSE(marker.isMoving());
  // Exact equality: the spring has to finish on the resting look itself, not merely near it.
  EXPECT_EQ(marker.currentLook(), KingdomGuildBossMapMarker::Look{});
  EXPECT_EQ(tick.subscriberCount(), idle) << "the tick is left once the boss stands still";

  // Under reduced motion the tint comes and goes at once and nothing moves.
  marker.setReduceMotion(true);
  marker.setSeason(f.dealt(200));
  EXPECT_FALSE(marker.isMoving());
  EXPECT_EQ(marker.tintShare(), 1.0);
  EXPECT_EQ(marker.currentLook(), (KingdomGuildBossMapMarker::Look{1, 0, 0, true}));
  f.scheduler.advance(milliseconds(220));
  EXPECT_EQ(marker.tintShare(), 0.0);
  DesktopMotion::overrideForTesting(std::nullopt);
}

TEST(KingdomGuildBossMapMarker, SpeaksTheBossNameOfTheInterfacesLanguage) {
  GuildFixture f;
  EXPECT_EQ(KingdomGuildBossMapMarker::accessibleText(f.season, QStringLiteral("fr")),
            QStringLiteral("Ogre des marais, 380 PV restants sur 500"));
  Loc::withLanguage(QStringLiteral("en"), [&] {
    EXPECT_EQ(KingdomGuildBossMapMarker::accessibleText(f.season, QStringLiteral("en")),
              QStringLiteral("Swamp ogre, 380 HP left of 500"));
  });
}

TEST(KingdomSoloBossArenaMarker, ItsCardNamesTheBossAndWhetherItIsDown) {
  WeeklyBoss::Boss boss;
  boss.title = QStringLiteral("Hydre du lundi");
  EXPECT_EQ(KingdomSoloBossArenaMarker::texts(boss),
            (KingdomSoloBossArenaMarker::Texts{QStringLiteral("Boss solo — Hydre du lundi"),
                                               QStringLiteral("Ouvre le panneau du boss")}))
      << "no objectives: not defeated";
  boss.objectives = {WeeklyBoss::Objective(QStringLiteral("a"), QStringLiteral("A"), 10, true, false),
                     WeeklyBoss::Objective(QStringLiteral("b"), QStringLiteral("B"), 20, true, false)};
  EXPECT_EQ(KingdomSoloBossArenaMarker::texts(boss).state, QStringLiteral("Boss vaincu"));
  // An empty title leaves the prefix with its dash and trailing space. The marker is built after
  // this, so its tool tip shows the same text.
  boss.title.clear();
  EXPECT_EQ(KingdomSoloBossArenaMarker::texts(boss).title, QStringLiteral("Boss solo — "));

  int opened = 0;
  KingdomSoloBossArenaMarker marker(boss, [&] { ++opened; });
  EXPECT_EQ(marker.frame().size(), QSize(138, 132));
  EXPECT_EQ(marker.toolTip(), QStringLiteral("Boss solo — "));
  QTest::mouseClick(&marker, Qt::LeftButton, Qt::NoModifier, marker.frame().topLeft());
  EXPECT_EQ(opened, 1) << "the whole frame takes the click";
}

TEST(KingdomMapLandmarkMarker, GrowsUnderThePointerLiftsOnlyWithMotionAndStaysStillWhenDisabled) {
  using M = KingdomMapLandmarkMarker;
  // The arguments are hover, disabled and whether motion is allowed. Without motion the scale
  // still grows to 1.06 but the lift drops from 2 to 0; disabled overrides hover, giving scale 1,
  // no card and opacity 0.52.
  EXPECT_EQ(M::look(true, false, true), (M::Look{1.06, 2, true, 1.0}));
  EXPECT_EQ(M::look(true, false, false), (M::Look{1.06, 0, true, 1.0}));
  EXPECT_EQ(M::look(true, true, true), (M::Look{1.0, 0, false, 0.52}));
  EXPECT_EQ(M::look(false, false, true), M::Look{});
}

TEST(KingdomExpeditionDepartureMarker, IsInertDuringAnExpedition) {
  int opened = 0;
  // Starts disabled: hovering shows no card and a click does not reach the callback, yet the tool
  // tip still names the place.
  KingdomExpeditionDepartureMarker marker(true, [&] { ++opened; });
  marker.show();
  EXPECT_EQ(marker.frame().size(), QSize(128, 122));
  hoverAt(marker, marker.frameCentre());
  EXPECT_FALSE(marker.currentLook().showsCard);
  EXPECT_EQ(marker.currentLook().opacity, 0.52);
  QTest::mouseClick(&marker, Qt::LeftButton, Qt::NoModifier, marker.frameCentre());
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(marker.toolTip(), QStringLiteral("Poste de départ des expéditions"));

  // The same widget comes back to life without being rebuilt, and the single click that follows is
  // the only one counted.
  marker.setDisabledLandmark(false);
  hoverAt(marker, marker.frameCentre());
  EXPECT_TRUE(marker.currentLook().showsCard);
  EXPECT_EQ(marker.captionTitle(), QStringLiteral("Partir en expédition"));
  QTest::mouseClick(&marker, Qt::LeftButton, Qt::NoModifier, marker.frameCentre());
  EXPECT_EQ(opened, 1);
}

TEST(KingdomMapTopControls, TheReplayButtonStandsOnlyWhereTheTourMayStart) {
  int archives = 0;
  int replays = 0;
  KingdomMapTopControls controls([&] { ++archives; }, false, [&] { ++replays; });
  // An ASSERT, because the next line indexes the list and must not run on an empty one.
  ASSERT_EQ(controls.buttons().size(), 1);
  EXPECT_EQ(controls.buttons()[0]->toolTip(), QStringLiteral("Archives du Royaume"));
  controls.setShowsReplayTour(true);
  // The list is asked for again after the change; the replay button now comes first, ahead of the
  // archives.
  const QList<QAbstractButton*> both = controls.buttons();
  ASSERT_EQ(both.size(), 2);
  EXPECT_EQ(both[0]->accessibleName(), QStringLiteral("Revoir la visite"));
  for (QAbstractButton* button : both) {
    EXPECT_EQ(button->size(), QSize(38, 38));
    // Clicking both buttons once must raise each counter to exactly 1, which shows that neither
    // callback is wired to the other's button.
    button->click();
  }
  EXPECT_EQ(archives, 1);
  EXPECT_EQ(replays, 1);
}

}  // namespace
