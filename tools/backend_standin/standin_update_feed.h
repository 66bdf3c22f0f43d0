#pragma once
// Updates served by the stand-in: an appcast and the files it offers, for
// the tests of the update checks and downloads.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

#include "tools/backend_standin/backend_standin.h"

struct StandinRelease {
  QString version;
  QByteArray file;
  QByteArray signature;                   // the raw 64 bytes; base64 in the feed
  std::optional<qint64> announcedLength;  // the feed's length; the file's own when absent
  QString notes;
  QString build = QStringLiteral("1");
  // What is served at path(): the file altered on its way; `file` when
  // absent. The feed announces the digest of `file`.
  std::optional<QByteArray> served;

  // "/updates/Kelvara-<version>.tar.gz"
  QString path() const;
};

namespace StandinUpdateFeed {

// The key that signed the demonstration update of the default script
// (Kelvara 99.0, build 9900, at /updates/Kelvara-99.0.tar.gz). Its private
// half was thrown away once that release's statement was signed: it
// verifies that release and nothing else. A build whose feed is the
// stand-in's carries it to try the updates offline.
inline constexpr const char* kDemoPublicKey = "AkIf40SGSOnOAHwfc5Y7rz9+6krJ+Y1EbqVbcScUskU=";

// The RSS document announcing the releases, their files under `root`, each
// with the SHA-256 of its file.
QByteArray appcast(const QUrl& root, const QList<StandinRelease>& releases);

// Serves the appcast at `feedPath` and each release's file at its path.
void serve(BackendStandin& standin, const QString& feedPath, const QList<StandinRelease>& releases);

}  // namespace StandinUpdateFeed
