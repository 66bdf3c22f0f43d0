/*
 * Runs the update check and the download as coroutines on the interface thread, with only the
 * verification on a worker. A check leaves the version it found in offered_, and download() works
 * from that, so a check has to come first. Both report through show(), which replaces the prompt
 * and signals it. The busy flag keeps a download from starting over other work, and downloadStop_
 * is set while a transfer can still be cancelled.
 */
#include "app/updates/feed_updater.h"

#include <QCoroFuture>
#include <QPointer>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

#include "app/ui/localized.h"
#include "platform/paths/files.h"
#include "platform/threads/worker_pool.h"
#include "platform/updater/release_statement.h"
#include "platform/updater/update_version.h"
#include "rules/core/format.h"

namespace {

using Kind = UpdatePrompt::Kind;

// A release file is large and the line may be slow: the whole download may
// take this long, and the user can stop it sooner.
constexpr std::chrono::minutes kDownloadTime{30};

QString status(const char* pattern, int code) { return Format::format(localized(pattern), {qint64(code)}); }

}  // namespace

// The base class is initialised first, so hasFeed() is read before the settings are moved into
// their member.
FeedUpdater::FeedUpdater(Services services, HttpTransport& transport, UpdateBuildSettings settings,
                         Folders folders, QObject* parent)
    : Updater(services, settings.hasFeed(), parent),
      transport_(transport),
      settings_(std::move(settings)),
      folders_(std::move(folders)) {
  // Clears what a killed run left in the work folder; a file another instance still holds stays.
  Files::removeStaleTemporaries(folders_.work, services.clock.now());
}

// The returned task is dropped: a QCoro coroutine starts at once and runs on without its handle.
void FeedUpdater::runCheck(CheckTrigger trigger) { check(trigger); }

QCoro::Task<> FeedUpdater::check(CheckTrigger trigger) {
  QPointer<FeedUpdater> self(this);
  HttpRequest request;
  request.url = settings_.feed;
  request.followRedirects = true;
  // A longer answer makes the transport fail, so the check ends as a failed one.
  request.maxBodyBytes = kLargestFeed;
  std::optional<AppcastItem> newest;
  QString failure;
  try {
    const HttpAnswer answer = co_await transport_.send(std::move(request));
    if (answer.status != 200) {
      failure = status("Flux de mises à jour : le serveur a répondu %d.", answer.status);
    } else {
      const QList<AppcastItem> items = Appcast::read(answer.body);
      newest = ReleaseStatement::newestSigned(items, settings_.publicKey);
      // The greatest version announced, signed or not, serves only the warning. With 9.0 wrongly
      // signed beside a good 1.5, the log names 9.0 and 1.5 stays the candidate.
      const std::optional<AppcastItem> announced = Appcast::newest(items);
      if (announced && (!newest || UpdateVersion::compare(announced->version, newest->version) > 0)) {
        qWarning(
            "Mises à jour: la version %s annoncée n'est pas celle que la clé de Kelvara a signée ; "
            "elle est ignorée",
            qUtf8Printable(announced->version));
      }
    }
  } catch (const HttpTransportError& e) {
    failure = localized("Flux de mises à jour : ") + e.message();
  } catch (const AppcastError&) {
    failure = localized("Flux de mises à jour : document illisible.");
  }
  if (!self) co_return;
  // Cleared before the prompt is published: download() returns at once while busy, so a slot that
  // called it on promptChanged would get nothing.
  setBusy(false);
  const bool asked = trigger == CheckTrigger::user;
  if (!failure.isEmpty()) {
    if (asked)
      show(UpdatePrompt{Kind::checkFailed, {}, {}, {}, failure});
    else
      qWarning("Mises à jour: %s", qUtf8Printable(failure));
    co_return;
  }
  const QString current = settings_.version.value_or(QString());
  // The same version is not newer. Without a newer one, a scheduled check leaves the prompt as it
  // was.
  if (newest && UpdateVersion::isNewer(newest->version, current)) {
    offered_ = newest;
    show(UpdatePrompt{Kind::available, newest->version, newest->notes, {}, {}});
  } else if (asked) {
    show(UpdatePrompt{Kind::upToDate, current, {}, {}, {}});
  }
}

QCoro::Task<> FeedUpdater::download() {
  if (!offered_ || busy()) co_return;
  QPointer<FeedUpdater> self(this);
  // A copy, because offered_ is reset before the last use of the version below.
  const AppcastItem item = *offered_;
  setBusy(true);
  show(UpdatePrompt{Kind::downloading, item.version, {}, {}, {}});
  std::stop_source stop;
  // Copies of a stop source share one state: cancelDownload() asks through the member, and the
  // local one still knows of it after the member is reset.
  downloadStop_ = stop;

  QString failure;
  bool cancelled = false;
  std::optional<DownloadedUpdate::Outcome> outcome;
  // Private until verified: a folder of the app's own, a file only the user
  // can read, deleted when this ends unless it was kept.
  const FileStatus work = Files::ensurePrivateDir(folders_.work);
  // Held while it is written and verified: a second instance's start leaves
  // it. Named first (Qt may make it unnamed until asked for its name).
  QTemporaryFile file(folders_.work + u'/' + QLatin1String(kDownloadTemplate));
  // The order matters: the file needs its folder, and the hold needs the handle of an open file.
  // The first failure skips the rest.
  if (!work.ok() || !file.open() || file.fileName().isEmpty() || !Files::holdTemporary(int(file.handle()))) {
    failure = localized("Téléchargement : fichier temporaire impossible à créer.");
  } else {
    HttpRequest request;
    request.url = item.url;
    request.followRedirects = true;
    // A body longer than announced is stopped by the transport; a shorter one gets through and is
    // caught as wrongLength by the verification.
    request.maxBodyBytes = item.length;
    request.timeout = kDownloadTime;
    request.bodySink = &file;
    request.stop = stop.get_token();
    try {
      const HttpAnswer answer = co_await transport_.send(std::move(request));
      if (answer.status != 200) failure = status("Téléchargement : le serveur a répondu %d.", answer.status);
    } catch (const HttpTransportError& e) {
      failure = localized("Téléchargement : ") + e.message();
    }
    // The updater may have been destroyed during the wait; from here on its members are used.
    if (!self) co_return;
    // From here on the download can no longer be abandoned.
    downloadStop_.reset();
    cancelled = stop.stop_requested();
    // The verification opens the file by its path, so bytes still in this object's buffer have to
    // be written out first.
    if (failure.isEmpty() && !cancelled) {
      // Still open, still held, until it is kept or removed.
      if (!file.flush()) failure = localized("Téléchargement : fichier temporaire impossible à créer.");
    }
    if (failure.isEmpty() && !cancelled) {
      const QString path = file.fileName();
      // Reading a large file through for its signature takes a moment: off the
      // interface thread.
      QFuture<DownloadedUpdate::Outcome> verifying = WorkerPool::run(
          [path, item, key = settings_.publicKey, downloads = folders_.downloads] {
            // Works on copies alone, so the worker can finish even if the updater is gone.
            return DownloadedUpdate::keepIfVerified(path, item, key, downloads);
          });
      outcome = co_await verifying;
      if (!self) co_return;
    }
  }
  // Needed when the temporary file could not be made, as the reset above is then never reached and
  // dismiss() would go on refusing.
  downloadStop_.reset();
  setBusy(false);
  // Tested before any failure, so a transfer that ended in an error because it was stopped closes
  // the prompt without a message.
  if (cancelled) {
    show(std::nullopt);
  } else if (outcome && outcome->kind == DownloadedUpdate::Outcome::Kind::kept) {
    // Once kept, the file is not fetched again: another download() returns at once. After a
    // failure or a cancel the offer stands and can be retried.
    offered_.reset();
    show(UpdatePrompt{Kind::downloaded, item.version, {}, outcome->path, {}});
  } else {
    if (outcome) failure = downloadFailure(*outcome, item);
    show(UpdatePrompt{Kind::downloadFailed, item.version, {}, {}, failure});
  }
}

QString FeedUpdater::downloadFailure(const DownloadedUpdate::Outcome& outcome,
                                     const AppcastItem& item) const {
  using OutcomeKind = DownloadedUpdate::Outcome::Kind;
  switch (outcome.kind) {
    case OutcomeKind::wrongLength:
      return Format::format(
          localized("Le fichier reçu ne fait pas la taille annoncée (%lld octets au lieu de %lld) : il a été "
                    "supprimé."),
          {outcome.size, item.length});
    case OutcomeKind::badSignature:
      return localized("La signature du fichier ne correspond pas à la clé de Kelvara : il a été supprimé.");
    // Both leave for the message below, which carries the outcome's error; download() does not
    // call this for a kept file.
    case OutcomeKind::failed:
    case OutcomeKind::kept:
      break;
  }
  return Format::format(
      localized("Le fichier vérifié n'a pas pu être rangé dans le dossier de téléchargements (%@) : il a été "
                "supprimé."),
      {outcome.error});
}

void FeedUpdater::cancelDownload() {
  // Only asks for the stop; the prompt changes when download() resumes. Without a running transfer
  // nothing happens.
  if (downloadStop_) downloadStop_->request_stop();
}

void FeedUpdater::dismiss() {
  if (downloadStop_) return;
  show(std::nullopt);
}

// The one place that writes prompt_; an empty value closes the prompt, and the signal goes out on
// every call.
void FeedUpdater::show(std::optional<UpdatePrompt> prompt) {
  prompt_ = std::move(prompt);
  emit promptChanged();
}
