/*
 * Helpers for running external programs from tests: finding them, giving them an environment of
 * their own, and ending them. The environment and endWithTest() have to be applied to a QProcess
 * before it starts.
 */
#include "platform/event_store/testing/child_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <QDir>
#include <QStandardPaths>

namespace ChildProcess {

QString find(const QString& program) { return QStandardPaths::findExecutable(program); }

bool missingProgramFails() { return qEnvironmentVariable("CI") == QLatin1String("true"); }

QProcessEnvironment isolated(const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Both spellings are removed, since programs differ in which one they read.
  for (const char* name :
       {"http_proxy", "https_proxy", "all_proxy", "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY"}) {
    env.remove(QString::fromLatin1(name));
  }
  env.insert(QStringLiteral("no_proxy"), QStringLiteral("*"));
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral(".config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral(".local/share")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), QDir(home).filePath(QStringLiteral(".cache")));
  env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  env.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
  return env;
}

void endWithTest(QProcess& process) {
  // Runs in the child between fork and exec; the death signal setting survives an ordinary exec,
  // so it holds for the program itself.
  process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

bool stop(QProcess& process, int graceMs) {
  // Needed because waitForFinished() returns false for a process that is not running.
  if (process.state() == QProcess::NotRunning) return true;
  process.terminate();
  if (process.waitForFinished(graceMs)) return true;
  process.kill();
  // A second wait of the same length, so stop() can take up to twice graceMs.
  return process.waitForFinished(graceMs);
}

}  // namespace ChildProcess
