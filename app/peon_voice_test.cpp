/*
 * Checks when the peon's voice sounds, what reaches the output and how a failing output is
 * handled. A recording output stands in for the device and keeps attempts apart from the sounds it
 * accepted, which lets the tests tell a silent cue from a failed one.
 */
#include "app/peon_voice.h"

#include <gtest/gtest.h>

#include "app/menagerie_prefs.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/testing/log_capture.h"

namespace {

using Cue = PeonVoicePlaying::Cue;

// The voice keeps references to the preferences and the output, so both are declared before it.
// Noise fixed at zero makes rendering repeatable.
struct VoiceBed {
  MemoryPreferences prefs;
  RecordingAudioOutput output;
  PeonVoice voice{prefs, output, [] { return 0.0; }};
};

// The defaults are opposite: a missing or non-Boolean value turns the ménagerie off but leaves the
// voice on.
TEST(PeonVoice, SoundsOnlyWithTheMenagerieAndTheVoiceOn) {
  const QVariant missing;
  const struct {
    const char* name;
    QVariant menagerie;
    QVariant voice;
    bool sounds;
  } cases[] = {
      {"menagerie missing", missing, true, false},
      {"menagerie off", false, true, false},
      {"menagerie stored as text", QStringLiteral("true"), true, false},
      {"voice missing", true, missing, true},
      {"voice stored as text", true, QStringLiteral("non"), true},
      {"voice off", true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VoiceBed bed;
    // An invalid QVariant means the key is not stored at all.
    if (c.menagerie.isValid()) bed.prefs.set(MenageriePrefs::enabledKey, c.menagerie);
    if (c.voice.isValid()) bed.prefs.set(PeonVoicePrefs::enabledKey, c.voice);
    bed.voice.play(Cue::created);
    EXPECT_EQ(bed.output.attempts, c.sounds ? 1 : 0);
  }
}

TEST(PeonVoice, QueuesEachCueWholeInTheOrderAsked) {
  VoiceBed bed;
  bed.prefs.set(MenageriePrefs::enabledKey, true);
  bed.voice.play(Cue::createdBusy);
  bed.voice.play(Cue::deleted);
  ASSERT_EQ(bed.output.played.size(), 2);
  // Rendering again with the same zero noise must give equal samples.
  EXPECT_EQ(bed.output.played[0], PeonVoiceSynth::render(Cue::createdBusy, [] { return 0.0; }));
  EXPECT_EQ(bed.output.played[1], PeonVoiceSynth::render(Cue::deleted, [] { return 0.0; }));
}

TEST(PeonVoice, AnOutputThatCannotStartIsLoggedForEveryCueAndTriedAgain) {
  VoiceBed bed;
  bed.prefs.set(MenageriePrefs::enabledKey, true);
  bed.output.failure = QStringLiteral("aucun périphérique de sortie");
  {
    LogCapture log;
    bed.voice.play(Cue::created);
    bed.voice.play(Cue::changed);
    // Two failed cues give two identical lines: repeats are not merged.
    EXPECT_EQ(log.lines(),
              QStringList(2, QStringLiteral("PeonVoice: audio indisponible (aucun périphérique de sortie)")));
  }
  bed.output.failure.reset();
  bed.voice.play(Cue::peonArrives);
  // Two failures and one success; only the success was recorded, so the failed cues were not kept
  // for later.
  EXPECT_EQ(bed.output.attempts, 3);
  ASSERT_EQ(bed.output.played.size(), 1);
  EXPECT_EQ(bed.output.played[0].size(), 19404);
}

}  // namespace
