#pragma once
// "Rechercher les mises à jour…", the first item of the app's menu: a check
// the user asks for, enabled only while the update model says one may start.

#include <QAction>

#include "app/updates/updater_model.h"

class CheckForUpdatesView : public QAction {
  Q_OBJECT

 public:
  explicit CheckForUpdatesView(UpdaterModel& updater, QObject* parent = nullptr);
};
