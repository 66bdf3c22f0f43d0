/*
 * Settles what happens to a finished download. keepIfVerified compares the length first, which
 * costs no reading, then has the file hashed and its signature checked, and only then makes the
 * folder and moves the file to the first free name. Each way out that does not keep the file goes
 * through discard, so no refusal returns without a removal of the source.
 */
#include "platform/updater/downloaded_update.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/paths/files.h"
#include "platform/paths/path_safety.h"
#include "platform/updater/release_statement.h"
#include "rules/core/loc.h"

namespace DownloadedUpdate {

namespace {

// Ends the search for a free name; number 1 is the plain name, so the last one tried carries
// (1000).
constexpr int kMostNames = 1000;

// "Kelvara-1.4.tar.gz" -> "Kelvara-1.4 (2).tar.gz": the number goes before
// the extension, ".tar.<x>" counted as one.
QString numbered(const QString& name, int number) {
  qsizetype dot = name.lastIndexOf(u'.');
  if (dot > 0) {
    // In "Kelvara-1.4.tar.gz" the last dot is at 15 and ".tar." starts at 11; 11 + 4 == 15, so the
    // cut moves to 11.
    const qsizetype tar = name.lastIndexOf(QLatin1String(".tar."), dot, Qt::CaseInsensitive);
    if (tar > 0 && tar + 4 == dot) dot = tar;
  }
  // With no dot, or only a leading one, the number goes at the end: ".profile" gives ".profile
  // (2)".
  if (dot <= 0) dot = name.size();
  return name.left(dot) + QStringLiteral(" (%1)").arg(number) + name.mid(dot);
}

Outcome discard(const QString& path, Outcome outcome) {
  QFile::remove(path);
  return outcome;
}

}  // namespace

QString fileName(const AppcastItem& item) {
  const QString last = item.url.fileName(QUrl::FullyDecoded).trimmed();
  if (last.isEmpty()) return QStringLiteral("Kelvara-") + item.version;
  return PathSafety::segment(last);
}

Outcome keepIfVerified(const QString& path, const AppcastItem& item, const QByteArray& publicKey,
                       const QString& folder) {
  const qint64 size = QFileInfo(path).size();
  if (size != item.length) return discard(path, {Outcome::Kind::wrongLength, {}, size, {}});
  if (!ReleaseStatement::coversFile(item, publicKey, path)) {
    return discard(path, {Outcome::Kind::badSignature, {}, size, {}});
  }
  if (!QDir().mkpath(folder)) {
    return discard(
        path, {Outcome::Kind::failed, {}, size, Loc::text("%1 : dossier impossible à créer").arg(folder)});
  }
  const QString name = fileName(item);
  QString error;
  for (int number = 1; number <= kMostNames; ++number) {
    const QString target = QDir(folder).filePath(number == 1 ? name : numbered(name, number));
    // exists() follows links and is false for a dangling one, so isSymLink() is needed to count
    // that name as taken.
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink()) continue;
    // QFile::rename never replaces a file that appeared meanwhile.
    QFile file(path);
    if (file.rename(target)) {
      QFile::setPermissions(target, Files::kPrivateFile);
      return {Outcome::Kind::kept, target, size, {}};
    }
    // The name was taken between the test above and the rename, so the next number is tried; any
    // other failure ends the search.
    if (QFileInfo::exists(target)) continue;
    error = target + QStringLiteral(" : ") + file.errorString();
    break;
  }
  // Still empty only when the loop ran out of numbers.
  if (error.isEmpty()) error = folder + QStringLiteral(" : aucun nom libre");
  return discard(path, {Outcome::Kind::failed, {}, size, error});
}

}  // namespace DownloadedUpdate
