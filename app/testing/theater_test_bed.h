#pragma once
// What a theater test needs: preferences with the ménagerie on, a clock and
// scheduler in virtual time, a character held in memory, a voice and an
// overlay window that record.

#include <QList>

#include "app/menagerie_prefs.h"
#include "app/overlay_theater.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/cloud_kv/memory_cloud_key_value_store.h"
#include "platform/preferences/memory_preferences.h"

class RecordingOverlayWindow final : public OverlayWindow {
 public:
  bool available() const override { return overlayAvailable; }
  bool present(OverlayTheater&) override {
    if (!hasScreen) return false;
    ++presented;
    return true;
  }
  bool overlayAvailable = true;
  bool hasScreen = true;
  int presented = 0;
};

class RecordingPeonVoice final : public PeonVoicePlaying {
 public:
  void play(Cue cue) override { cues.append(cue); }
  QList<Cue> cues;
};

struct TheaterTestBed {
  TheaterTestBed() { prefs.set(MenageriePrefs::enabledKey, true); }

  MemoryPreferences prefs;
  MemoryCloudKeyValueStore cloud;
  ManualClock clock{QDateTime(QDate(2025, 3, 12), QTime(17, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  InMemoryCharacterSource character{InMemoryCharacterSource::newcomer()};
  RecordingPeonVoice voice;
  RecordingOverlayWindow window;
  OverlayTheater theater{{prefs, cloud, clock, scheduler, character, voice, window}};
};
