/*
 * Holds the picker's choices, namely target, duration and focus mode, and turns them into a single
 * start call. Each setter that alters a value emits changed(), from which a view can read
 * everything again; setting the same value emits nothing, so a view may write back what it shows
 * without causing a loop. The focus setting lives in the preferences and not in the model.
 */
#include "social/expeditions/expedition_picker_model.h"

#include "app/ui/localized.h"
#include "app/ui/theme.h"
#include "data/focus_mode_service.h"
#include "rules/kingdom/expedition_state.h"

ExpeditionPickerModel::ExpeditionPickerModel(QList<ExpeditionCandidate> candidates, Preferences& preferences,
                                             OnStart onStart, QObject* parent)
    : QObject(parent),
      candidates_(std::move(candidates)),
      preferences_(preferences),
      onStart_(std::move(onStart)) {}

// The selected id is kept even when the new list lacks it; start() then finds no match and returns
// false.
void ExpeditionPickerModel::setCandidates(QList<ExpeditionCandidate> candidates) {
  candidates_ = std::move(candidates);
  emit changed();
}

void ExpeditionPickerModel::select(const QString& id) {
  if (selectionID_ == id) return;
  selectionID_ = id;
  emit changed();
}

QList<std::pair<QString, qint64>> ExpeditionPickerModel::durationChoices() {
  // The third entry carries kCustomChoice in place of a number of minutes.
  return {{localized("25 min"), 25}, {localized("50 min"), 50}, {localized("Personnalisée"), kCustomChoice}};
}

void ExpeditionPickerModel::setDurationChoice(qint64 choice) {
  if (durationChoice_ == choice) return;
  durationChoice_ = choice;
  emit changed();
}

void ExpeditionPickerModel::setCustomMinutes(qint64 minutes) {
  if (customMinutes_ == minutes) return;
  // Stored unclamped: an out-of-range value stays as entered, turns the hint ember and blocks the
  // start.
  customMinutes_ = minutes;
  emit changed();
}

bool ExpeditionPickerModel::durationInRange() const {
  const qint64 minutes = durationMinutes();
  // Both limits are themselves allowed.
  return minutes >= ExpeditionState::kMinDurationMinutes && minutes <= ExpeditionState::kMaxDurationMinutes;
}

ColorPair ExpeditionPickerModel::hintColor() const {
  return durationInRange() ? Theme::textDim : Theme::ember;
}

bool ExpeditionPickerModel::enablesFocusMode() const { return FocusModeService::isEnabled(preferences_); }

void ExpeditionPickerModel::setEnablesFocusMode(bool on) {
  if (on == enablesFocusMode()) return;
  FocusModeService::setEnabled(preferences_, on);
  emit changed();
}

bool ExpeditionPickerModel::canStart() const { return selectionID_.has_value() && durationInRange(); }

bool ExpeditionPickerModel::start() {
  // Repeats canStart()'s conditions, so a call made without asking first is refused too.
  if (!selectionID_ || !durationInRange()) return false;
  for (const ExpeditionCandidate& candidate : candidates_) {
    if (candidate.id != *selectionID_) continue;
    // A copy: the host may hand the picker a new list from within the call.
    const ExpeditionCandidate chosen = candidate;
    if (onStart_) onStart_(chosen, durationMinutes(), enablesFocusMode());
    // Leaves the loop at once, because the callback may have replaced the list being iterated.
    return true;
  }
  return false;
}
