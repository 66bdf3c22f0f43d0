/*
 * Checks both switches, renders the cue and hands the samples to the output, turning a failure
 * into a log line.
 */
#include "app/peon_voice.h"

#include "app/menagerie_prefs.h"
#include "app/shell_log.h"

namespace PeonVoicePrefs {

bool enabled(const Preferences& preferences) { return preferences.boolValue(enabledKey).value_or(true); }

}  // namespace PeonVoicePrefs

PeonVoice::PeonVoice(const Preferences& preferences, AudioOutput& output, PeonVoiceSynth::NoiseDraw noise)
    : preferences_(preferences), output_(output), noise_(std::move(noise)) {}

void PeonVoice::play(Cue cue) {
  // Tested on every cue, so a changed setting counts from the next one, and before rendering, so a
  // silent cue costs no synthesis.
  if (!MenageriePrefs::enabled(preferences_) || !PeonVoicePrefs::enabled(preferences_)) return;
  if (const auto failure = output_.play(PeonVoiceSynth::render(cue, noise_)))
    qCWarning(shellLog, "PeonVoice: audio indisponible (%s)", qUtf8Printable(*failure));
}
