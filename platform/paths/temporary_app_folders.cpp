/*
 * Places both app folders inside one QTemporaryDir, passing each through Files::ensurePrivateDir
 * whenever it is asked for.
 */
#include "platform/paths/temporary_app_folders.h"

#include "platform/paths/files.h"

// Given an empty template, QTemporaryDir picks the system's temporary folder itself.
TemporaryAppFolders::TemporaryAppFolders(const QString& parentDir)
    : dir_(parentDir.isEmpty() ? QString() : parentDir + QStringLiteral("/kelvara-XXXXXX")) {}

QString TemporaryAppFolders::configDir() const {
  const QString dir = dir_.path() + QStringLiteral("/config/Kelvara");
  Files::ensurePrivateDir(dir);
  return dir;
}

QString TemporaryAppFolders::dataDir() const {
  const QString dir = dir_.path() + QStringLiteral("/data/Kelvara");
  Files::ensurePrivateDir(dir);
  return dir;
}
