/*
 * Checks the theater's refusals, the exact end of each scene and the peon's own switch. Each case
 * gets a fresh TheaterTestBed, whose scheduler is advanced by hand, so no test waits for real
 * time. The recorded window, voice and log show what play() did besides its return value.
 */
#include "app/overlay_theater.h"

#include <gtest/gtest.h>

#include "app/testing/theater_test_bed.h"
#include "platform/testing/log_capture.h"

namespace {

using namespace std::chrono_literals;
using Cue = PeonVoicePlaying::Cue;

const OverlayScene kFlyby = OverlayScene::griffonFlyby(QStringLiteral("Revue dans 10 min"));
const OverlayScene kPeon = OverlayScene::peon(QStringLiteral("Au travail !"));

// Each case arranges one obstacle, then asks for a scene that must be turned down without a trace
// except its log line.
TEST(OverlayTheater, RefusesWithItsReasonAndKeepsTheStageAsItWas) {
  const struct {
    const char* name;
    std::function<void(TheaterTestBed&)> arrange;
    OverlayScene scene;
    QString logged;
  } cases[] = {
      {"menagerie missing", [](TheaterTestBed& b) { b.prefs.remove(MenageriePrefs::enabledKey); }, kFlyby,
       QStringLiteral("Ménagerie: play ignoré (mode OFF)")},
      {"menagerie missing, peon", [](TheaterTestBed& b) { b.prefs.remove(MenageriePrefs::enabledKey); },
       kPeon, QStringLiteral("Ménagerie: play ignoré (mode OFF)")},
      {"peon switched off", [](TheaterTestBed& b) { b.prefs.set(MenageriePrefs::peonEnabledKey, false); },
       kPeon, QStringLiteral("Ménagerie: péon ignoré (membre désactivé)")},
      {"flyby during the peon", [](TheaterTestBed& b) { b.theater.play(kPeon); }, kFlyby,
       QStringLiteral("Ménagerie: play ignoré (scène en cours)")},
      {"same flyby twice", [](TheaterTestBed& b) { b.theater.play(kFlyby); }, kFlyby,
       QStringLiteral("Ménagerie: play ignoré (scène en cours)")},
      {"no compositing manager", [](TheaterTestBed& b) { b.window.overlayAvailable = false; }, kFlyby,
       QStringLiteral("Ménagerie: play ignoré (surimpression indisponible)")},
      {"no screen", [](TheaterTestBed& b) { b.window.hasScreen = false; }, kFlyby, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TheaterTestBed bed;
    c.arrange(bed);
    // Read after the arrangement, which may itself have started a scene; that scene must survive
    // the refusal.
    const std::optional<OverlayScene> before = bed.theater.scene();
    const int presented = bed.window.presented;
    // Starts capturing only now, so lines from the arrangement are left out.
    LogCapture log;
    EXPECT_FALSE(bed.theater.play(c.scene));
    EXPECT_EQ(log.lines(), c.logged.isEmpty() ? QStringList() : QStringList{c.logged});
    EXPECT_EQ(bed.theater.scene(), before);
    EXPECT_EQ(bed.window.presented, presented);
  }
}

// Pins the end to the millisecond and shows that the theater is free again straight after.
TEST(OverlayTheater, EachSceneEndsAFifthOfASecondAfterItsDurationAndTheSameOneThenPlaysAgain) {
  const struct {
    OverlayScene scene;
    // The flyby is silent; only the peon brings a cue.
    std::chrono::milliseconds end;
    QList<Cue> cues;
  } cases[] = {{kFlyby, 9200ms, {}}, {kPeon, 7200ms, {Cue::peonArrives}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene.message.toStdString());
    TheaterTestBed bed;
    int changes = 0;
    QObject::connect(&bed.theater, &OverlayTheater::sceneChanged, [&] { ++changes; });
    const QDateTime start = bed.clock.now();
    ASSERT_TRUE(bed.theater.play(c.scene));
    EXPECT_EQ(bed.theater.scene(), c.scene);
    EXPECT_EQ(bed.theater.sceneStart(), start);
    EXPECT_EQ(bed.voice.cues, c.cues);
    // One millisecond early, at 9199 or 7199 ms, the scene must still be there.
    bed.scheduler.advance(c.end - 1ms);
    EXPECT_EQ(bed.theater.scene(), c.scene);
    bed.scheduler.advance(1ms);
    EXPECT_FALSE(bed.theater.scene());
    // One signal for the beginning and one for the end.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(bed.theater.play(c.scene));
    // The window is presented anew for each accepted scene, even though it stays open between
    // them.
    EXPECT_EQ(bed.window.presented, 2);
  }
}

TEST(OverlayTheater, APeonSwitchedOffLeavesTheFlybyFree) {
  TheaterTestBed bed;
  bed.prefs.set(MenageriePrefs::peonEnabledKey, false);
  EXPECT_FALSE(bed.theater.play(kPeon));
  EXPECT_TRUE(bed.theater.play(kFlyby));
  EXPECT_TRUE(bed.voice.cues.isEmpty());
  // A stored text counts as missing: the peon is on.
  TheaterTestBed other;
  // The text is not a Boolean, so its wording does not matter.
  other.prefs.set(MenageriePrefs::peonEnabledKey, QStringLiteral("false"));
  EXPECT_TRUE(other.theater.play(kPeon));
}

}  // namespace
