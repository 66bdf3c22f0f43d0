#include "services/http/direct_public_web_fetch.h"

#include <QCoroFuture>
#include <QMetaObject>
#include <QPromise>
#include <optional>

#include "services/http/public_web_read.h"

namespace {

// One read's answer, written on the fetcher's thread before the promise
// finishes, read on the caller's after it has.
struct Pending {
  QPromise<void> promise;
  std::optional<PublicWebRead::Outcome> outcome;
};

}  // namespace

DirectPublicWebFetch::DirectPublicWebFetch() : DirectPublicWebFetch(Options{}) {}

DirectPublicWebFetch::DirectPublicWebFetch(Options options)
    : resolver_(options.resolver ? std::move(options.resolver) : std::make_shared<SystemHostResolver>()),
      allowedOrigins_(std::move(options.allowedOrigins)),
      extraTrustedCertificates_(std::move(options.extraTrustedCertificates)),
      home_(new QObject) {
  thread_.setObjectName(QStringLiteral("public-web-fetch"));
  home_->moveToThread(&thread_);
  thread_.start();
}

DirectPublicWebFetch::~DirectPublicWebFetch() {
  // The reads go first, on their own thread: each leaves its caller a
  // `cancelled`.
  QObject* home = home_;
  QMetaObject::invokeMethod(
      home_, [home] { qDeleteAll(home->children()); }, Qt::BlockingQueuedConnection);
  thread_.quit();
  thread_.wait();
  delete home_;
}

QCoro::Task<PublicWebAnswer> DirectPublicWebFetch::fetch(PublicWebRequest request) {
  auto pending = std::make_shared<Pending>();
  pending->promise.start();
  QFuture<void> done = pending->promise.future();
  PublicWebRead::Settings settings{resolver_.get(), allowedOrigins_, extraTrustedCertificates_};
  QObject* home = home_;
  QMetaObject::invokeMethod(
      home_,
      [home, pending, request = std::move(request), settings = std::move(settings)]() mutable {
        auto* read = new PublicWebRead(
            std::move(request), std::move(settings),
            [pending](PublicWebRead::Outcome outcome) {
              pending->outcome = std::move(outcome);
              pending->promise.finish();
            },
            home);
        // A read destroyed unfinished (the fetcher going away) still
        // finishes its promise, without an outcome.
        QObject::connect(read, &QObject::destroyed, [pending] { pending->promise.finish(); });
        read->start();
      },
      Qt::QueuedConnection);
  co_await done;
  if (!pending->outcome) throw PublicWebFetchError(PublicWebFetchError::Kind::cancelled);
  if (auto* failure = std::get_if<PublicWebFetchError>(&*pending->outcome)) throw *failure;
  co_return std::get<PublicWebAnswer>(std::move(*pending->outcome));
}
