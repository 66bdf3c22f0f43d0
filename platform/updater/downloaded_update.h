#pragma once
// The last step of an update's download: the file the feed announced is kept
// only when it is exactly what the maker signed. The app never opens, runs,
// unpacks or installs it; the user installs it as they installed Kelvara.

#include <QString>

#include "platform/updater/appcast.h"

namespace DownloadedUpdate {

struct Outcome {
  enum class Kind {
    kept,          // `path` is the file in the download folder
    wrongLength,   // `size` bytes came instead of the announced length; deleted
    badSignature,  // not the file the key signed for the item's version and build; deleted
    failed,        // it could not be moved into the download folder (`error`); deleted
  };
  Kind kind = Kind::failed;
  QString path;
  qint64 size = 0;
  QString error;
};

// The file's name in the download folder: the last segment of its URL, made
// one plain name; "Kelvara-<version>" when the URL has none.
QString fileName(const AppcastItem& item);

// Checks the downloaded file at `path` (complete and closed): first its
// length, then that `publicKey` signed its digest for the item's version and
// build (ReleaseStatement::coversFile). When both hold, moves it into
// `folder` (made when missing) under fileName(item), or under "name (2)",
// "name (3)"... when that is taken, never over another file, and leaves it
// readable and writable by the user only, executable by no one. Otherwise,
// or when the move fails, deletes it.
Outcome keepIfVerified(const QString& path, const AppcastItem& item, const QByteArray& publicKey,
                       const QString& folder);

}  // namespace DownloadedUpdate
