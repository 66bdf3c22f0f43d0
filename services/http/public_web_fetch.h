#pragma once
// The app's one way to read an address that came from outside data (a link
// in an event's notes, a screenshot, a ticket's picture): never the
// transport of the backend and the known services, whose addresses the app
// chooses itself. The rules every read keeps are PublicWebRead's; each
// caller sets its own limits in the request.
//
// Failures throw PublicWebFetchError. The app makes one DirectPublicWebFetch;
// screen tests use FakePublicWebFetch.

#include <QCoroTask>
#include <QImage>
#include <optional>

#include "services/http/public_web_fetch_error.h"
#include "services/http/public_web_image.h"
#include "services/http/public_web_request.h"

class PublicWebFetch {
 public:
  virtual ~PublicWebFetch() = default;

  // Takes the request by value: the caller's copy may go away while this
  // waits. The fetcher must outlive the task.
  virtual QCoro::Task<PublicWebAnswer> fetch(PublicWebRequest request) = 0;

  // A picture: the read (of a PNG, JPEG, GIF or WebP when the request names
  // no media type), then the decoding on a worker thread, refused without
  // decoding when a side is over 8192 pixels, and made to `fit` when one is
  // given (PublicWebImage::decode).
  QCoro::Task<QImage> fetchImage(PublicWebRequest request,
                                 std::optional<PublicWebImage::Fit> fit = std::nullopt);
};
