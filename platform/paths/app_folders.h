#pragma once
// Where the app keeps its files: one folder for settings, one for data, one
// for what can be fetched again.
// Both are created with mode 0700 the first time they are asked for, so that
// nothing the app writes is ever readable by other users of the machine.

#include <QString>

class AppFolders {
 public:
  virtual ~AppFolders() = default;

  // Absolute paths, created (0700) on first use. When creation fails the path
  // is still returned: the first write into it fails and reports why.
  virtual QString configDir() const = 0;
  virtual QString dataDir() const = 0;

  // What may be thrown away and fetched again (map tiles); by default a
  // folder inside the data folder.
  virtual QString cacheDir() const { return dataFile(QStringLiteral("cache")); }

  QString configFile(const QString& name) const { return configDir() + u'/' + name; }
  QString dataFile(const QString& name) const { return dataDir() + u'/' + name; }
};
