#pragma once
// A public-web fetcher for screen tests: scripted answers by address,
// answered at once or held until the test lets them go (a slow server), the
// requests it was given, and no network. It keeps the scheme rule of the
// real one (a refused scheme fails without an answer being looked up).

#include <QBuffer>
#include <QCoroFuture>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPromise>
#include <memory>

#include "services/http/public_web_fetch.h"

class FakePublicWebFetch : public PublicWebFetch {
 public:
  // The answer to a read of `url`; unscripted addresses fail as unreachable.
  void answer(const QUrl& url, PublicWebAnswer answer) { answers_.insert(url, std::move(answer)); }
  void fail(const QUrl& url, PublicWebFetchError::Kind kind) { failures_.insert(url, kind); }
  // A page of `contentType` holding `body`.
  void page(const QUrl& url, const QByteArray& body, const QByteArray& contentType = "text/html") {
    PublicWebAnswer page;
    page.url = url;
    page.contentType = contentType;
    page.body = body;
    answer(url, page);
  }

  // A picture, sent as PNG.
  void picture(const QUrl& url, const QImage& image) { page(url, png(image), "image/png"); }
  static QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  }

  // Reads of `url` wait for release(url), then go on from the event loop.
  void hold(const QUrl& url) {
    auto held = std::make_shared<QPromise<void>>();
    held->start();
    held_.insert(url, held);
  }
  void release(const QUrl& url) {
    if (const auto held = held_.take(url)) held->finish();
  }

  const QList<PublicWebRequest>& requests() const { return requests_; }

  QCoro::Task<PublicWebAnswer> fetch(PublicWebRequest request) override {
    using Kind = PublicWebFetchError::Kind;
    requests_.append(request);
    if (const auto held = held_.value(request.url)) {
      QFuture<void> released = held->future();
      co_await released;
    }
    if (!request.allowsScheme(request.url)) throw PublicWebFetchError(Kind::refused);
    if (const auto failure = failures_.find(request.url); failure != failures_.end()) {
      throw PublicWebFetchError(*failure);
    }
    const auto found = answers_.find(request.url);
    if (found == answers_.end()) throw PublicWebFetchError(Kind::unreachable);
    if (!request.contentTypes.isEmpty() && !request.contentTypes.contains(found->contentType)) {
      throw PublicWebFetchError(Kind::contentType);
    }
    PublicWebAnswer answer = *found;
    if (answer.body.size() > request.maxBytes) {
      if (!request.cutAtMaxBytes) throw PublicWebFetchError(Kind::tooLarge);
      answer.body.truncate(qsizetype(request.maxBytes));
      answer.complete = false;
    }
    co_return answer;
  }

 private:
  QHash<QUrl, std::shared_ptr<QPromise<void>>> held_;
  QHash<QUrl, PublicWebAnswer> answers_;
  QHash<QUrl, PublicWebFetchError::Kind> failures_;
  QList<PublicWebRequest> requests_;
};
