#pragma once
// Pictures read from outside addresses, decoded with a bound on what they
// may make the app allocate: the size in the file's header is read first,
// and a picture larger than the bound is never decoded.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <optional>

#include "services/http/public_web_fetch_error.h"

namespace PublicWebImage {

inline constexpr int kMostPixelsASide = 8192;

// The media types taken for a picture: PNG, JPEG, GIF and WebP.
const QList<QByteArray>& mediaTypes();

struct Decoded {
  std::optional<QImage> image;
  PublicWebFetchError::Kind failure = PublicWebFetchError::Kind::notAnImage;
};

// The first frame of a PNG, JPEG, GIF or WebP whose sides are at most
// `mostPixels` (whatever the media type claimed); else why not. Safe on any
// thread; it throws nothing.
Decoded decode(const QByteArray& bytes, int mostPixels = kMostPixelsASide);

}  // namespace PublicWebImage
