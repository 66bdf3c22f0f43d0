#pragma once
// Programs a test starts (a CalDAV server, a sync tool): each ends with the
// test process even when that one crashes or is killed by a time-out, and
// runs with a home, configuration and data folders of its own.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace ChildProcess {

// The program's path, or empty when it is not installed.
QString find(const QString& program);

// Whether a missing program fails the test (in CI, where the project's own
// install script must have installed it) rather than skipping it.
bool missingProgramFails();

// HOME and the XDG folders under `home`, no proxy, C.UTF-8.
QProcessEnvironment isolated(const QString& home);

// The child gets SIGTERM when the thread that started it ends.
void endWithTest(QProcess& process);

// SIGTERM, then SIGKILL after `graceMs`; true when the process has ended.
bool stop(QProcess& process, int graceMs);

}  // namespace ChildProcess
