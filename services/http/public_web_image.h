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

// How small a picture must come out: at most `longestSide` pixels on its
// longer side and `mostBytes` of pixels. A decoder that makes the smaller
// picture while it reads never allocates the full size: libjpeg for a
// baseline JPEG (in eighths of the full size, the last step by Qt), Qt's PNG
// reader row by row for 8-bit colour that is not interlaced. Any other
// picture (GIF, WebP, a progressive JPEG, PNG of another kind) is decoded
// at its full size first only when that takes no more than `mostBytes`
// either, and is refused otherwise.
struct Fit {
  int longestSide = 2048;
  qint64 mostBytes = qint64(16) << 20;
};

// The media types taken for a picture: PNG, JPEG, GIF and WebP.
const QList<QByteArray>& mediaTypes();

struct Decoded {
  std::optional<QImage> image;
  PublicWebFetchError::Kind failure = PublicWebFetchError::Kind::notAnImage;
};

// The first frame of a PNG, JPEG, GIF or WebP whose sides are at most
// `mostPixels` (whatever the media type claimed), made to `fit` when one is
// given; else why not. Safe on any thread; it throws nothing.
Decoded decode(const QByteArray& bytes, std::optional<Fit> fit = std::nullopt,
               int mostPixels = kMostPixelsASide);

}  // namespace PublicWebImage
