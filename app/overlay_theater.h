#pragma once
// The ménagerie's theater: plays one short scene at a time over the whole
// desktop (the griffon flyby, the peon) in a transparent window that never
// takes the focus and lets every click through.
//
// A scene asked for while the ménagerie is off, while the peon is switched
// off (for a peon), while another scene plays, or where no overlay can be
// shown is refused with its log line, not queued. An accepted scene ends on
// the scheduler 0.2 s after its duration (9.2 s for a flyby, 7.2 s for the
// peon); the window stays, empty and click-through, for the next one.

#include <QDateTime>
#include <QObject>
#include <chrono>
#include <optional>

#include "app/overlay_scene.h"
#include "app/overlay_window.h"
#include "data/character_source.h"
#include "data/peon_voice_playing.h"
#include "platform/clock/clock.h"
#include "platform/clock/scheduler.h"
#include "platform/cloud_kv/cloud_key_value_store.h"
#include "platform/preferences/preferences.h"
#include "rules/quest/rpg_mode.h"

class OverlayTheater final : public QObject, public OverlayStage {
  Q_OBJECT

 public:
  struct Services {
    const Preferences& preferences;
    // With the preferences, where the narrative mode is read.
    const CloudKeyValueStore& cloud;
    const Clock& clock;
    Scheduler& scheduler;
    // The theater's own character store: the rider of the flyby.
    const CharacterSource& character;
    // The peon grunts as it rises.
    PeonVoicePlaying& voice;
    OverlayWindow& window;
  };

  static constexpr std::chrono::milliseconds kFlybyDuration{9000};
  static constexpr std::chrono::milliseconds kPeonDuration{7000};
  // After the scene's duration, before the stage is cleared.
  static constexpr std::chrono::milliseconds kEndDelay{200};

  explicit OverlayTheater(Services services, QObject* parent = nullptr);

  bool play(const OverlayScene& scene) override;

  // The scene playing; none between scenes.
  const std::optional<OverlayScene>& scene() const { return scene_; }
  // The clock's time when the scene playing was accepted.
  QDateTime sceneStart() const { return sceneStart_; }

  // What the stage reads when it builds a scene.
  const Clock& clock() const { return services_.clock; }
  RPGMode narrativeMode() const;
  std::optional<CharacterSnapshot> rider() const { return services_.character.payload(); }

 signals:
  // A scene began or ended.
  void sceneChanged();

 private:
  bool refuse(const char* reason) const;

  Services services_;
  std::optional<OverlayScene> scene_;
  QDateTime sceneStart_;
};
