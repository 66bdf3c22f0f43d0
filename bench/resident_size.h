#pragma once
// The resident size of the process itself, as the kernel counts it.

#include <QByteArray>
#include <QFile>

// In kilobytes: "VmRSS:" now, "VmHWM:" the largest so far; 0 when unknown.
inline qint64 residentKb(const QByteArray& field = "VmRSS:") {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith(field)) return line.mid(field.size()).trimmed().split(' ').first().toLongLong();
  }
  return 0;
}
