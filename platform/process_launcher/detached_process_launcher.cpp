#include "platform/process_launcher/detached_process_launcher.h"

#include <QProcess>
#include <QStandardPaths>

bool DetachedProcessLauncher::startDetached(const QString& program, const QStringList& arguments) {
  return QProcess::startDetached(program, arguments);
}

bool DetachedProcessLauncher::startDetachedQuietly(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  return process.startDetached();
}

QString DetachedProcessLauncher::findProgram(const QString& name) const {
  return QStandardPaths::findExecutable(name);
}
