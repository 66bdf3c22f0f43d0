#pragma once
// A program of the benchmarks run in a process of its own: how long it took,
// the largest resident size it reached, and whether it ended well.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QStringList>
#include <vector>

extern char** environ;

struct ChildRun {
  double seconds = 0;
  double peakMegabytes = 0;
  bool succeeded = false;
};

// Runs the program with its output thrown away and XDG_CACHE_HOME set to
// `cacheHome` (where the developer tool keeps the index).
inline ChildRun runChild(const QByteArray& program, const QStringList& arguments, const QString& cacheHome) {
  std::vector<QByteArray> argumentBytes;
  argumentBytes.push_back(program);
  for (const QString& a : arguments) argumentBytes.push_back(a.toUtf8());
  std::vector<char*> argv;
  for (QByteArray& a : argumentBytes) argv.push_back(a.data());
  argv.push_back(nullptr);

  std::vector<QByteArray> environmentBytes;
  for (char** e = environ; *e; ++e) {
    if (qstrncmp(*e, "XDG_CACHE_HOME=", 15) != 0) environmentBytes.emplace_back(*e);
  }
  environmentBytes.push_back("XDG_CACHE_HOME=" + cacheHome.toUtf8());
  std::vector<char*> envp;
  for (QByteArray& e : environmentBytes) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  QElapsedTimer clock;
  clock.start();
  pid_t pid = 0;
  ChildRun run;
  if (posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) == pid) {
      run.seconds = double(clock.nsecsElapsed()) / 1e9;
      run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
      run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}
