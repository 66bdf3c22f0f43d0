#pragma once
// What a write that a kill cut short leaves beside its file: a temporary of
// our own pattern that no write holds any more.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

// Its path, or empty when it could not be made.
inline QString leaveTemporary(const QString& beside, const QByteArray& bytes) {
  const QFileInfo target(beside);
  for (int n = 0; n < 100; ++n) {
    const QString path = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                         QStringLiteral(".kelvara-left%1.part").arg(n, 2, 10, QLatin1Char('0'));
    if (QFileInfo::exists(path)) continue;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
  }
  return {};
}
