#include "services/http/public_web_image.h"

#include <QBuffer>
#include <QImageReader>
#include <cmath>

namespace PublicWebImage {

namespace {

// How the format's decoder goes about a picture, read from its header.
struct Reading {
  bool scalesWhileReading = false;  // only the smaller picture is ever allocated
  qint64 fullBytes = 0;             // what a decoding at full size allocates
  int bytesPerPixel = 4;            // of the picture it makes
};

quint8 byteAt(const QByteArray& bytes, qsizetype at) { return at < bytes.size() ? quint8(bytes[at]) : 0; }

// The header's bit depth (byte 24), colour type (25) and interlace method
// (28). Qt's PNG reader scales row by row only 8-bit colour (grey with
// alpha, RGB, RGBA) that is not interlaced; it decodes every other kind
// whole, as 8 bytes a pixel at 16 bits, 1 for grey and palettes, else 4.
Reading pngReading(const QByteArray& bytes, qint64 pixels) {
  const quint8 depth = byteAt(bytes, 24);
  const quint8 colour = byteAt(bytes, 25);
  const bool interlaced = byteAt(bytes, 28) != 0;
  const bool streams = depth == 8 && (colour == 2 || colour == 4 || colour == 6) && !interlaced;
  const int stored = depth == 16 ? 8 : (colour == 0 || colour == 3) ? 1 : 4;
  return {streams, pixels * stored, depth == 16 ? 8 : 4};
}

// A JPEG's frame header, found by walking its markers: a baseline frame is
// decoded scaled by libjpeg itself; a progressive one keeps the
// coefficients of the whole picture (2 bytes each, one per pixel and
// component) however small it comes out. A file whose markers cannot be
// walked counts as the costliest kind.
Reading jpegReading(const QByteArray& bytes, qint64 pixels) {
  const Reading unknown{false, pixels * 8, 4};
  qsizetype at = 2;
  while (at + 4 <= bytes.size()) {
    if (byteAt(bytes, at) != 0xFF) return unknown;
    const quint8 marker = byteAt(bytes, at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // markers without a length
      at += 2;
      continue;
    }
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      if ((marker & 0x03) != 0x02) return {true, 0, 4};
      const int components = byteAt(bytes, at + 9);
      return {false, pixels * 2 * qMax(components, 1), 4};
    }
    if (marker == 0xDA || marker == 0xD9) return unknown;  // a scan or the end before any frame
    at += 2 + (qsizetype(byteAt(bytes, at + 2)) << 8 | byteAt(bytes, at + 3));
  }
  return unknown;
}

Reading reading(const QByteArray& format, const QByteArray& bytes, const QSize& size) {
  const qint64 pixels = qint64(size.width()) * size.height();
  if (format == "png") return pngReading(bytes, pixels);
  if (format == "jpeg" || format == "jpg") return jpegReading(bytes, pixels);
  // GIF and WebP: whole frames.
  return {false, pixels * 4, 4};
}

// The largest size within the fit, in the picture's proportions.
QSize fitted(const QSize& size, const Fit& fit, int bytesPerPixel) {
  QSize out = size;
  if (qMax(size.width(), size.height()) > fit.longestSide)
    out = size.scaled(fit.longestSide, fit.longestSide, Qt::KeepAspectRatio);
  const qint64 mostPixels = fit.mostBytes / bytesPerPixel;
  if (qint64(out.width()) * out.height() > mostPixels) {
    const double scale = std::sqrt(double(mostPixels) / (double(out.width()) * out.height()));
    out = QSize(int(out.width() * scale), int(out.height() * scale));
  }
  return out.expandedTo(QSize(1, 1));
}

}  // namespace

const QList<QByteArray>& mediaTypes() {
  static const QList<QByteArray> types{"image/png", "image/jpeg", "image/jpg", "image/gif", "image/webp"};
  return types;
}

Decoded decode(const QByteArray& bytes, std::optional<Fit> fit, int mostPixels) {
  using Kind = PublicWebFetchError::Kind;
  QByteArray data = bytes;  // shared, not copied
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  // Only the raster formats of the web: no vector picture, no format with
  // its own surprises.
  static const QList<QByteArray> formats{"png", "jpeg", "jpg", "gif", "webp"};
  const QByteArray format = reader.format().toLower();
  if (!formats.contains(format)) return {std::nullopt, Kind::notAnImage};
  // The header's size, read before any pixel is.
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return {std::nullopt, Kind::notAnImage};
  if (size.width() > mostPixels || size.height() > mostPixels) return {std::nullopt, Kind::imageTooLarge};
  QSize most(mostPixels, mostPixels);
  if (fit) {
    const Reading how = reading(format, bytes, size);
    if (!how.scalesWhileReading && how.fullBytes > fit->mostBytes) return {std::nullopt, Kind::imageTooLarge};
    most = fitted(size, *fit, how.bytesPerPixel);
    if (most != size) reader.setScaledSize(most);
  }
  QImage image;
  if (!reader.read(&image) || image.isNull()) return {std::nullopt, Kind::notAnImage};
  // A frame larger than the header said, or a decoder that did not scale.
  if (image.width() > most.width() || image.height() > most.height())
    return {std::nullopt, Kind::imageTooLarge};
  if (fit && image.sizeInBytes() > fit->mostBytes) return {std::nullopt, Kind::imageTooLarge};
  return {std::move(image), Kind::notAnImage};
}

}  // namespace PublicWebImage
