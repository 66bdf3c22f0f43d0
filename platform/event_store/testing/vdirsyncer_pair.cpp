/*
 * Writes a vdirsyncer configuration once, at construction, then runs the program as a child
 * process for each command and keeps the output of the latest run. Both commands share that
 * configuration and its status folder, and discover() has to succeed before the first sync(),
 * since vdirsyncer will not sync a pair it has not discovered.
 */
#include "platform/event_store/testing/vdirsyncer_pair.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include "platform/event_store/testing/child_process.h"

namespace {

// Backslashes are doubled before quotes are escaped. In the other order, the backslash added for a
// quote would itself be doubled, and the quote would end the string early.
QString quoted(const QString& text) {
  QString escaped = text;
  escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
  return QLatin1Char('"') + escaped + QLatin1Char('"');
}

}  // namespace

VdirsyncerPair::VdirsyncerPair(const QString& folder, const QString& localCalendar,
                               const QUrl& serverCalendar, const QString& conflictResolution, int timeoutMs)
    : folder_(folder), timeoutMs_(timeoutMs) {
  const QDir dir(folder_);
  dir.mkpath(QStringLiteral("status"));
  dir.mkpath(QStringLiteral("home"));
  // `collections = null`: the pair is exactly these two calendars, so
  // discovering asks nothing as long as both exist.
  QFile config(dir.filePath(QStringLiteral("config")));
  if (config.open(QIODevice::WriteOnly)) {
    // The four values go in through one arg() call, which fills all places in a single pass, so a
    // path that contains "%2" stays as it is.
    config.write(QStringLiteral("[general]\nstatus_path = %1\n\n"
                                "[pair calendar]\na = \"local\"\nb = \"server\"\ncollections = null\n"
                                "conflict_resolution = %2\n\n"
                                "[storage local]\ntype = \"filesystem\"\npath = %3\nfileext = \".ics\"\n\n"
                                "[storage server]\ntype = \"caldav\"\nurl = %4\n")
                     .arg(quoted(dir.filePath(QStringLiteral("status"))), quoted(conflictResolution),
                          quoted(localCalendar), quoted(serverCalendar.toString()))
                     .toUtf8());
  }
}

QString VdirsyncerPair::program() { return ChildProcess::find(QStringLiteral("vdirsyncer")); }

bool VdirsyncerPair::discover() { return run(QStringLiteral("discover")); }

bool VdirsyncerPair::sync() { return run(QStringLiteral("sync")); }

bool VdirsyncerPair::run(const QString& command) {
  const QDir dir(folder_);
  QProcess process;
  process.setProcessEnvironment(ChildProcess::isolated(dir.filePath(QStringLiteral("home"))));
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setStandardInputFile(QProcess::nullDevice());
  ChildProcess::endWithTest(process);
  process.start(program(), {QStringLiteral("--config"), dir.filePath(QStringLiteral("config")), command});
  // Waiting also drains the child's pipe into memory, so long output cannot stall it.
  const bool finished = process.waitForFinished(timeoutMs_);
  output_ = QString::fromUtf8(process.readAll());
  if (!finished) {
    ChildProcess::stop(process, 5000);
    output_ += QStringLiteral("\n[vdirsyncer %1 did not end within %2 ms]").arg(command).arg(timeoutMs_);
    return false;
  }
  // The exit code means something only after a normal exit, so a crash counts as failure whatever
  // the code says.
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
