#pragma once
// A copy of the fixture vault in a throwaway folder ("vault" inside it, so
// that the folder around it stands for the outside of the vault), and a clock
// on the fixture's morning: 2025-03-14 08:00 in Paris.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include "platform/clock/manual_clock.h"
#include "platform/paths/files.h"

struct VaultFixture {
  QTemporaryDir outside;
  QString root;
  ManualClock clock{QDateTime(QDate(2025, 3, 14), QTime(7, 0), QTimeZone::utc()), QTimeZone("Europe/Paris")};

  VaultFixture() : root(outside.filePath(QStringLiteral("vault"))) {
    const QDir source(KELVARA_VAULT_FIXTURE);
    QDirIterator files(source.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString from = files.next();
      const QString to = root + u'/' + source.relativeFilePath(from);
      QDir().mkpath(QFileInfo(to).path());
      EXPECT_TRUE(QFile::copy(from, to)) << qPrintable(to);
      QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // Shared as a synced folder usually is, whatever the umask.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
  }

  QString path(const QString& relative) const { return root + u'/' + relative; }
  QByteArray read(const QString& relative) const {
    QFile file(path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  bool exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }
  void write(const QString& relative, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(path(relative)).path());
    QFile file(path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  void append(const QString& relative, const QByteArray& bytes) const {
    write(relative, read(relative) + bytes);
  }
  // A file beside the vault, outside it.
  QString outsidePath(const QString& name) const { return outside.filePath(name); }
};
