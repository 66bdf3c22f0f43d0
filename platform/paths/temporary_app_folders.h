#pragma once
// Both app folders inside one throwaway folder that disappears with the
// object: what tests hand to the stores instead of the user's real folders.

#include <QTemporaryDir>

#include "platform/paths/app_folders.h"

class TemporaryAppFolders : public AppFolders {
 public:
  // In the system's temporary folder, or under `parentDir` when given.
  explicit TemporaryAppFolders(const QString& parentDir = QString());

  QString root() const { return dir_.path(); }
  QString configDir() const override;
  QString dataDir() const override;

 private:
  QTemporaryDir dir_;
};
