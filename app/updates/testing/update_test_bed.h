#pragma once
// An update feed on the loopback stand-in, signed by a key made for the test,
// and the app's updater over it: the build's version, a download folder and a
// work folder of the test's own, in virtual time.

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QTemporaryDir>
#include <QTimeZone>
#include <memory>

#include "app/updates/feed_updater.h"
#include "platform/clock/manual_scheduler.h"
#include "platform/preferences/memory_preferences.h"
#include "platform/updater/release_statement.h"
#include "platform/updater/testing/test_signing_key.h"
#include "services/testing/standin_test_bed.h"
#include "tools/backend_standin/standin_update_feed.h"

// Runs the event loop until `done` holds: the stand-in answers over loopback.
template <class F>
void until(F done) {
  const QDeadlineTimer deadline(10000);
  while (!done() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

struct UpdateTestBed {
  explicit UpdateTestBed(bool tls = false) {
    if (tls) standin.useLoopbackTls();
    standin.listen();
    // Checks start when a test says.
    prefs.set(QLatin1String(Updater::kAutomaticChecksKey), false);
  }

  // A release of `version` whose statement is signed by the test's key.
  StandinRelease release(const QString& version, const QString& notes = {}) const {
    StandinRelease made;
    made.version = version;
    made.file = QByteArray("Kelvara ") + version.toUtf8() + QByteArray(5000, '\x1f');
    made.notes = notes;
    made.build = QStringLiteral("27");
    made.signature = signature(made);
    return made;
  }
  // What the test's key signs for `release`.
  QByteArray signature(const StandinRelease& release) const {
    return key.sign(ReleaseStatement::text(
        release.version, release.build, QCryptographicHash::hash(release.file, QCryptographicHash::Sha256)));
  }

  void serve(const QList<StandinRelease>& releases) {
    StandinUpdateFeed::serve(standin, QStringLiteral("/appcast.xml"), releases);
  }

  QUrl feed() const {
    QUrl url = standin.root();
    url.setPath(QStringLiteral("/appcast.xml"));
    return url;
  }

  // The updater of a build at `current`, answered.
  FeedUpdater& make(const QString& current = QStringLiteral("1.4")) {
    UpdateBuildSettings settings{feed(), key.publicKey(), current, QStringLiteral("27")};
    updater = std::make_unique<FeedUpdater>(Updater::Services{prefs, clock, scheduler}, transport, settings,
                                            FeedUpdater::Folders{downloads(), work()});
    updater->start();
    scheduler.runDue();
    return *updater;
  }

  // A check the user asks for, to its end.
  void check() {
    updater->checkForUpdates();
    until([this] { return updater->canCheckForUpdates(); });
  }

  QString downloads() const { return home.filePath(QStringLiteral("Téléchargements")); }
  QString work() const { return home.filePath(QStringLiteral("cache/updates")); }
  static QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
  }

  BackendStandin standin;
  HttpTransport transport{HttpTransport::Options{{BackendStandin::loopbackCertificate()}}};
  MemoryPreferences prefs;
  ManualClock clock{QDateTime(QDate(2025, 3, 5), QTime(13, 5), QTimeZone::utc()), QTimeZone("Europe/Paris")};
  ManualScheduler scheduler{clock};
  TestSigningKey key;
  QTemporaryDir home;
  std::unique_ptr<FeedUpdater> updater;
};
