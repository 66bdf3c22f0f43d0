#pragma once
// Where the app keeps its files: one folder for settings, one for data, one
// for what can be fetched again.
// Each is created with mode 0700 the first time it is asked for, so that
// nothing the app writes is ever readable by other users of the machine. An
// existing folder is never widened: one the user made read-only stays so, is
// reported by prepare(), and nothing is written into it.

#include <QDateTime>
#include <QList>
#include <QString>

class AppFolders {
 public:
  // A folder the app may not write into, and why.
  struct Problem {
    QString folder;
    QString error;
  };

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

  // What a start does before any store writes: every folder made when
  // missing, the temporaries of writes a kill cut short removed from each
  // (Files::removeStaleTemporaries, `now` for a file system without locks),
  // and each folder the app may not write into named.
  QList<Problem> prepare(const QDateTime& now) const;
};
