/*
 * A menu action that starts an update check and follows the updater's readiness.
 */
#include "app/updates/check_for_updates_view.h"

#include "app/ui/localized.h"

CheckForUpdatesView::CheckForUpdatesView(UpdaterModel& updater, QObject* parent)
    : QAction(localized("Rechercher les mises à jour…"), parent) {
  setObjectName(QStringLiteral("checkForUpdates"));
  // Sets the starting state; the connection below handles later changes.
  setEnabled(updater.canCheckForUpdates());
  connect(&updater, &UpdaterModel::canCheckForUpdatesChanged, this, &QAction::setEnabled);
  connect(this, &QAction::triggered, &updater, &UpdaterModel::checkForUpdates);
}
