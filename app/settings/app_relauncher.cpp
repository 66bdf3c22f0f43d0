/*
 * Runs close, start and quit in that order; an empty step is passed over, and a failed start is
 * logged before quitting.
 */
#include "app/settings/app_relauncher.h"

#include <QDebug>

AppRelauncher::AppRelauncher(ProcessLauncher& launcher, QString executable, Steps steps)
    : launcher_(launcher), executable_(std::move(executable)), steps_(std::move(steps)) {}

void AppRelauncher::relaunch() {
  if (relaunching_) return;
  // Set before the steps run, so a relaunch asked for from inside one of them returns at once.
  relaunching_ = true;
  if (steps_.closeInstance) steps_.closeInstance();
  if (!launcher_.startDetached(executable_, {}))
    qWarning().noquote() << QStringLiteral("Relance: impossible de démarrer ") + executable_;
  if (steps_.quit) steps_.quit();
}
