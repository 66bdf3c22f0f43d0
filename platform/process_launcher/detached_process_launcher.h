#pragma once
// Starts programs with QProcess::startDetached and finds them on the PATH.

#include "platform/process_launcher/process_launcher.h"

class DetachedProcessLauncher : public ProcessLauncher {
 public:
  bool startDetached(const QString& program, const QStringList& arguments) override;
  bool startDetachedQuietly(const QString& program, const QStringList& arguments) override;
  QString findProgram(const QString& name) const override;
};
