#pragma once
// Starting another program: a fixed executable with its own argument list,
// never through a shell, detached so that it outlives this process.

#include <QString>
#include <QStringList>

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;

  // Starts `program` (an absolute path) with exactly these arguments. False
  // when it did not start.
  virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
  // The same with the program's standard output and error sent to the null
  // device, for programs whose chatter nobody reads.
  virtual bool startDetachedQuietly(const QString& program, const QStringList& arguments) = 0;
  // The absolute path of the installed program of that name on the PATH;
  // empty when there is none.
  virtual QString findProgram(const QString& name) const = 0;
};
