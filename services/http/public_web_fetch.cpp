#include "services/http/public_web_fetch.h"
#include "platform/threads/worker_pool.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

QCoro::Task<QImage> PublicWebFetch::fetchImage(PublicWebRequest request,
                                               std::optional<PublicWebImage::Fit> fit) {
  if (request.contentTypes.isEmpty()) request.contentTypes = PublicWebImage::mediaTypes();
  const PublicWebAnswer answer = co_await fetch(std::move(request));
  // Decoding a large picture takes long enough to stall the screen. (The
  // future is a named local: GCC 12 destroys temporaries of a co_await
  // expression twice.)
  QFuture<PublicWebImage::Decoded> decoding =
      WorkerPool::run([body = answer.body, fit] { return PublicWebImage::decode(body, fit); });
  const PublicWebImage::Decoded decoded = co_await decoding;
  if (!decoded.image) throw PublicWebFetchError(decoded.failure);
  co_return *decoded.image;
}
