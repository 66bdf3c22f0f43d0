/*
 * Copies the vdir test data into a temporary directory on construction, so a test can change
 * calendar files without touching the originals. Stores and file helpers all work on that copy,
 * which is deleted with the fixture, so a store made here must not outlive it.
 */
#pragma once
// A throwaway copy of the sample calendar folder for one test, and the store
// over it (Europe/Paris, no cache, no folder watch unless asked).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <memory>

#include "platform/event_store/vdir_event_store.h"

class VdirFixture {
 public:
  VdirFixture() { copyTree((KELVARA_EVENT_STORE_TESTDATA + QStringLiteral("/vdir")), root()); }

  QString root() const { return dir_.filePath(QStringLiteral("calendars")); }
  QString path(const QString& relative) const { return QDir(root()).filePath(relative); }
  QString cache() const { return dir_.filePath(QStringLiteral("cache")); }
  static QTimeZone paris() { return QTimeZone("Europe/Paris"); }

  // With the default empty cache directory the store neither loads nor saves an index; pass
  // cache() to let a second store start from what the first one saved.
  std::unique_ptr<VdirEventStore> store(bool watch = false, QString cacheDirectory = {}) const {
    VdirEventStore::Options options;
    options.root = root();
    options.zone = paris();
    options.watch = watch;
    options.cacheDirectory = cacheDirectory;
    return std::make_unique<VdirEventStore>(options);
  }

  QByteArray read(const QString& relative) const {
    QFile f(path(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Rewrites the file in place and makes missing parent folders first, so writing "new/a.ics" also
  // adds a calendar folder.
  void write(const QString& relative, const QByteArray& text) const {
    QDir().mkpath(QFileInfo(path(relative)).absolutePath());
    QFile f(path(relative));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(text);
  }

  // Every .ics file under the temporary folder, relative to it.
  QStringList icsFiles() const {
    QStringList out;
    QDir base(dir_.path());
    // Starts above root(), so results read like "calendars/home/a.ics" and an .ics file left
    // beside the calendars shows up too, hidden ones included.
    std::function<void(const QString&)> walk = [&](const QString& folder) {
      for (const QFileInfo& fi :
           QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (fi.isDir())
          walk(fi.filePath());
        else if (fi.fileName().endsWith(QLatin1String(".ics")))
          out.append(base.relativeFilePath(fi.filePath()));
      }
    };
    walk(dir_.path());
    out.sort();
    return out;
  }

 private:
  static void copyTree(const QString& from, const QString& to) {
    QDir().mkpath(to);
    for (const QFileInfo& fi : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
      const QString target = QDir(to).filePath(fi.fileName());
      if (fi.isDir()) {
        copyTree(fi.filePath(), target);
      } else {
        QFile::copy(fi.filePath(), target);
        // QFile::copy carries the source's permissions over: read-only test data would otherwise
        // give calendars the store refuses to write.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
      }
    }
  }

  QTemporaryDir dir_;
};

// The text needs its "Z" or an offset: without one it is read in the machine's local zone before
// the conversion.
inline QDateTime utc(const char* iso) {
  return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}
