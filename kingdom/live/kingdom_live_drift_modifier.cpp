/*
 * Turns a seed and the time since the sway began into an offset, and sends it out on each frame
 * while motion is allowed. Starting, preference changes and the frame callback all go through
 * setDrifting, which alone subscribes to the tick or leaves it. The preferences and the tick are
 * held as plain pointers and must outlive the object.
 */
#include "kingdom/live/kingdom_live_drift_modifier.h"

#include <QEasingCurve>
#include <cmath>

#include "app/settings/general_settings_model.h"
#include "app/ui/animation_tick.h"
#include "kingdom/live/kingdom_live_motion_prefs.h"
#include "platform/color_scheme/desktop_motion.h"
#include "platform/preferences/preferences.h"

QPointF KingdomLiveDriftModifier::amplitude(int seed) {
  const int p = seed % 2, r = seed % 3;  // C++ remainders keep the seed's sign
  // Seed 5 has p = 1 and r = 2, giving (−4, 2).
  return {p == 0 ? double(r + 2) : double(-(r + 2)), r == 0 ? double(-(p + 1)) : double(p + 1)};
}

double KingdomLiveDriftModifier::periodSeconds(int seed) { return 2.2 + 0.22 * (seed % 4); }

QPointF KingdomLiveDriftModifier::offsetAt(int seed, qint64 elapsedMs) {
  const double period = periodSeconds(seed);
  // Seed 0 at 3300 ms: 3.3 / 2.2 = 1.5 sweeps, folded back to 0.5, so half the amplitude. Negative
  // times count as zero.
  const double sweeps = std::fmod(std::max<qint64>(elapsedMs, 0) / 1000.0 / period, 2.0);
  static const QEasingCurve easing(QEasingCurve::InOutQuad);
  return amplitude(seed) * easing.valueForProgress(sweeps <= 1 ? sweeps : 2 - sweeps);
}

KingdomLiveDriftModifier::KingdomLiveDriftModifier(int seed, bool enabled, Preferences* preferences,
                                                   AnimationTick* tick, QObject* parent)
    : QObject(parent), seed_(seed), enabled_(enabled), preferences_(preferences), tick_(tick) {
  connect(preferences_, &Preferences::changed, this, [this](const QString& key) {
    if (key == QLatin1String(GeneralSettingsModel::kAmbientMotionKey)) setDrifting(motionAllowed());
  });
}

void KingdomLiveDriftModifier::start() {
  if (motionAllowed()) setDrifting(true);
}

bool KingdomLiveDriftModifier::motionAllowed() const {
  return enabled_ && DesktopMotion::animationsEnabled() && KingdomLiveMotionPrefs::ambientMotionOn(*preferences_);
}

QPointF KingdomLiveDriftModifier::offset() const {
  // Asked again here, so a paint between two frames already shows the rest position.
  if (!drifting_ || !motionAllowed()) return {};
  return offsetAt(seed_, tick_->now() - startedMs_);
}

void KingdomLiveDriftModifier::setDrifting(bool drifting) {
  // A repeated request neither restarts the sway nor subscribes twice.
  if (drifting == drifting_) return;
  drifting_ = drifting;
  if (drifting_) {
    startedMs_ = tick_->now();
    tick_->subscribe(this, [this](qint64) {
      // The desktop may stop animations while a view sways: it rests at once.
      if (!motionAllowed()) {
        setDrifting(false);
        // The rest position has just been sent; nothing may follow it.
        return;
      }
      emit offsetChanged(offset());
    });
  } else {
    tick_->unsubscribe(this);
    emit offsetChanged({});
  }
}
