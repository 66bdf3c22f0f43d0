#include "platform/process_launcher/detached_process_launcher.h"

#include <QProcess>
#include <QStandardPaths>

bool DetachedProcessLauncher::startDetached(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

QString DetachedProcessLauncher::findProgram(const QString& name) const {
  return QStandardPaths::findExecutable(name);
}
