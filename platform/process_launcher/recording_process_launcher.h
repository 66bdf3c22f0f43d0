#pragma once
// A process launcher for tests: starts nothing, records what would have
// started, and finds only the programs it was told are installed.

#include <QHash>
#include <QList>
#include <functional>

#include "platform/process_launcher/process_launcher.h"

class RecordingProcessLauncher : public ProcessLauncher {
 public:
  struct Launch {
    QString program;
    QStringList arguments;
    bool quiet = false;  // output and errors discarded
    bool operator==(const Launch&) const = default;
  };

  bool startDetached(const QString& program, const QStringList& arguments) override {
    launches_.append({program, arguments, false});
    if (onStart) onStart();
    return startSucceeds;
  }
  bool startDetachedQuietly(const QString& program, const QStringList& arguments) override {
    launches_.append({program, arguments, true});
    if (onStart) onStart();
    return startSucceeds;
  }
  QString findProgram(const QString& name) const override { return installed_.value(name); }

  void install(const QString& name, const QString& path) { installed_.insert(name, path); }
  const QList<Launch>& launches() const { return launches_; }

  bool startSucceeds = true;
  // Runs at each start, before it returns: lets a test look at the world as
  // the new process would find it.
  std::function<void()> onStart;

 private:
  QHash<QString, QString> installed_;
  QList<Launch> launches_;
};
