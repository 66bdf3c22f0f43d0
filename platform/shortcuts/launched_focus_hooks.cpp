#include "platform/shortcuts/launched_focus_hooks.h"

#include <QFileInfo>

LaunchedFocusHooks::LaunchedFocusHooks(const Preferences& preferences, ProcessLauncher& launcher)
    : preferences_(preferences), launcher_(launcher) {}

void LaunchedFocusHooks::focusOn() { run(kOnProgramKey); }

void LaunchedFocusHooks::focusOff() { run(kOffProgramKey); }

bool LaunchedFocusHooks::isRunnable(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo info(path);
  return info.isAbsolute() && info.isFile() && info.isExecutable();
}

std::optional<QString> LaunchedFocusHooks::runnableProgram(const Preferences& preferences, const char* key) {
  const std::optional<QString> program = preferences.stringValue(QString::fromLatin1(key));
  if (!program || !isRunnable(*program)) return std::nullopt;
  return program;
}

void LaunchedFocusHooks::run(const char* key) {
  const std::optional<QString> program = runnableProgram(preferences_, key);
  // A failure to start is not reported: the hook is a courtesy, and the
  // expedition runs the same without it.
  if (program) launcher_.startDetachedQuietly(*program, {});
}
