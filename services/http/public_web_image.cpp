#include "services/http/public_web_image.h"

#include <QBuffer>
#include <QImageReader>

namespace PublicWebImage {

const QList<QByteArray>& mediaTypes() {
  static const QList<QByteArray> types{"image/png", "image/jpeg", "image/jpg", "image/gif", "image/webp"};
  return types;
}

Decoded decode(const QByteArray& bytes, int mostPixels) {
  using Kind = PublicWebFetchError::Kind;
  QByteArray data = bytes;  // shared, not copied
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setDecideFormatFromContent(true);
  // Only the raster formats of the web: no vector picture, no format with
  // its own surprises.
  static const QList<QByteArray> formats{"png", "jpeg", "jpg", "gif", "webp"};
  if (!formats.contains(reader.format().toLower())) return {std::nullopt, Kind::notAnImage};
  // The header's size, read before any pixel is.
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return {std::nullopt, Kind::notAnImage};
  if (size.width() > mostPixels || size.height() > mostPixels) return {std::nullopt, Kind::imageTooLarge};
  QImage image;
  if (!reader.read(&image) || image.isNull()) return {std::nullopt, Kind::notAnImage};
  // A frame larger than the header said.
  if (image.width() > mostPixels || image.height() > mostPixels) return {std::nullopt, Kind::imageTooLarge};
  return {std::move(image), Kind::notAnImage};
}

}  // namespace PublicWebImage
