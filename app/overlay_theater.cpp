/*
 * Decides whether a scene may play, then holds it until the scheduler clears it. play() runs its
 * checks before it touches the window, stores the scene and its start time, and only then emits
 * sceneChanged, because listeners read both back from the theater. While scene_ is set further
 * scenes are refused, so a single end callback is pending at a time.
 */
#include "app/overlay_theater.h"

#include "app/menagerie_prefs.h"
#include "app/shell_log.h"
#include "data/quest_store.h"

OverlayTheater::OverlayTheater(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

RPGMode OverlayTheater::narrativeMode() const {
  return QuestStore::syncedMode(services_.preferences, services_.cloud);
}

// Returns false so that play() can log and refuse in one statement.
bool OverlayTheater::refuse(const char* reason) const {
  qCInfo(shellLog, "%s", reason);
  return false;
}

bool OverlayTheater::play(const OverlayScene& scene) {
  if (!MenageriePrefs::enabled(services_.preferences)) return refuse("Ménagerie: play ignoré (mode OFF)");
  if (scene.kind == OverlayScene::Kind::peon && !MenageriePrefs::peonEnabled(services_.preferences))
    return refuse("Ménagerie: péon ignoré (membre désactivé)");
  if (scene_) return refuse("Ménagerie: play ignoré (scène en cours)");
  // A shared screen has no portable signal on this desktop: it counts as
  // never shared.
  if (!services_.window.available()) return refuse("Ménagerie: play ignoré (surimpression indisponible)");
  // Comes after the refusals because it acts on the window; a false here adds no log line.
  if (!services_.window.present(*this)) return false;

  scene_ = scene;
  sceneStart_ = services_.clock.now();
  const bool peon = scene.kind == OverlayScene::Kind::peon;
  // 9000 + 200 = 9200 ms for a flyby, 7000 + 200 = 7200 ms for the peon.
  services_.scheduler.after((peon ? kPeonDuration : kFlybyDuration) + kEndDelay, this, [this] {
    scene_.reset();
    emit sceneChanged();
  });
  emit sceneChanged();
  if (peon) services_.voice.play(PeonVoicePlaying::Cue::peonArrives);
  return true;
}
