/*
 * Mirrors the updater's readiness into a property that signals only real changes, and starts the
 * updater once the model listens to it.
 */
#include "app/updates/updater_model.h"

UpdaterModel::UpdaterModel(Updater& updater, QObject* parent) : QObject(parent), updater_(updater) {
  connect(&updater_, &Updater::canCheckForUpdatesChanged, this, &UpdaterModel::setCanCheckForUpdates);
  setCanCheckForUpdates(updater_.canCheckForUpdates());
  // Started last, so a change signalled during start() already reaches the model.
  updater_.start();
}

void UpdaterModel::setCanCheckForUpdates(bool can) {
  if (can == canCheckForUpdates_) return;
  canCheckForUpdates_ = can;
  emit canCheckForUpdatesChanged(can);
}
