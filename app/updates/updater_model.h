#pragma once
// The app's update model: the one updater of the process, started when the
// model is made, and whether a check may start now, published for the menu
// item and the settings' updates tab. canCheckForUpdates is false until the
// updater first answers, then follows it (false again while a check or a
// download runs, and always in a build without an update feed).

#include <QObject>

#include "platform/updater/updater.h"

class UpdaterModel : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)

 public:
  explicit UpdaterModel(Updater& updater, QObject* parent = nullptr);

  Updater& updater() const { return updater_; }
  bool canCheckForUpdates() const { return canCheckForUpdates_; }
  // A check the user asked for.
  void checkForUpdates() { updater_.checkForUpdates(); }

 signals:
  void canCheckForUpdatesChanged(bool can);

 private:
  void setCanCheckForUpdates(bool can);

  Updater& updater_;
  bool canCheckForUpdates_ = false;
};
