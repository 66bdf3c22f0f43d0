#pragma once
// This test binary run again in a child process, for tests whose process
// must end in a way the others must not (an exit of its own, a flag that
// cannot be undone).

#include <QByteArray>
#include <QCoreApplication>
#include <QProcess>
#include <QString>

struct ChildTestsEnd {
  bool ended = false;  // false: it was still running after a minute, and was killed
  QProcess::ExitStatus status = QProcess::CrashExit;
  int exitCode = -1;
  QByteArray output;
};

// Runs the tests `filter` names with `variable` set in their environment
// (without it they skip), and waits for their process to end.
inline ChildTestsEnd runChildTests(const QString& filter, const QString& variable) {
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(variable, QStringLiteral("1"));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  ChildTestsEnd end;
  if (!child.waitForStarted(30'000)) return end;
  end.ended = child.waitForFinished(60'000);
  if (!end.ended) {
    child.kill();
    child.waitForFinished(10'000);
  }
  end.status = child.exitStatus();
  end.exitCode = child.exitCode();
  end.output = child.readAll();
  return end;
}
