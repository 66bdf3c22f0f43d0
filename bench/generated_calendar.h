#pragma once
// The calendar folder the calendar benchmarks read: 10,000 events written by
// bench/generate_calendar.py once per run (removed at exit), or the folder
// KELVARA_BENCH_CALENDAR names.

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

inline const QString& generatedCalendar() {
  static QTemporaryDir scratch;
  static const QString root = [] {
    const QString given = qEnvironmentVariable("KELVARA_BENCH_CALENDAR");
    if (!given.isEmpty()) return given;
    const QString made = scratch.filePath(QStringLiteral("calendars"));
    QProcess::execute(QStringLiteral("python3"),
                      {(KELVARA_BENCH_DIR + QStringLiteral("/generate_calendar.py")), made});
    return made;
  }();
  return root;
}
