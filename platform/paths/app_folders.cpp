#include "platform/paths/app_folders.h"

#include "platform/paths/files.h"

QList<AppFolders::Problem> AppFolders::prepare(const QDateTime& now) const {
  QList<Problem> problems;
  for (const QString& folder : {configDir(), dataDir(), cacheDir()}) {
    const FileStatus status = Files::ensurePrivateDir(folder);
    if (!status.ok()) {
      problems.append({folder, status.error});
      continue;
    }
    Files::removeStaleTemporaries(folder, now);
  }
  return problems;
}
