/*
 * Runs the picture decoder on PNGs and JPEGs built in memory and checks the size that comes out or
 * the reason for refusal. One test lowers Qt's allocation limit, so a decoder that made the whole
 * picture first would fail. The other walks a table of picture kinds through the default fit of
 * 2048 pixels a side and 16 MiB.
 */
#include "services/http/public_web_image.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include "services/http/testing/solid_png.h"

namespace {

using Kind = PublicWebFetchError::Kind;

// While it lives, decoders may allocate no picture over `megabytes`.
struct AllocationLimit {
  // Qt keeps this limit for the whole process, so the earlier value is saved here and the
  // destructor puts it back for later tests.
  explicit AllocationLimit(int megabytes) : before(QImageReader::allocationLimit()) {
    QImageReader::setAllocationLimit(megabytes);
  }
  ~AllocationLimit() { QImageReader::setAllocationLimit(before); }
  int before;
};

QByteArray jpeg(int width, int height, bool progressive, QImage::Format format = QImage::Format_RGB32) {
  QImage image(width, height, format);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "jpeg");
  writer.setProgressiveScanWrite(progressive);
  writer.write(image);
  return bytes;
}

TEST(PublicWebImage, AHugePictureIsReadAtItsFitNeverWholeFirst) {
  // A whole 8000 × 8000 picture takes 244 MiB: more than decoders may have.
  const AllocationLimit limit(64);
  const QByteArray bytes = SolidPng{8000, 8000, 2}.bytes();
  EXPECT_LT(bytes.size(), 512 * 1024);
  const PublicWebImage::Decoded fitted = PublicWebImage::decode(bytes, PublicWebImage::Fit{});
  ASSERT_TRUE(fitted.image);
  EXPECT_EQ(fitted.image->size(), QSize(2048, 2048));
  EXPECT_EQ(fitted.image->pixel(1000, 1000), qRgb(0x5a, 0x5a, 0x5a));
  // Both sides are within 8192, so the size check lets it through; it is the 64 MiB limit that
  // stops the full decoding.
  EXPECT_FALSE(PublicWebImage::decode(bytes).image);
}

TEST(PublicWebImage, EachKindOfPictureIsMadeToFitOrRefusedBeforeItsPixels) {
  struct Case {
    const char* what;
    QByteArray bytes;
    std::optional<QSize> size;  // none: refused as too large
  };
  // The bound is 16,777,216 bytes. A palette takes 1 byte a pixel at full size: 4000 × 4000 is
  // 16,000,000 and passes, 5000 × 5000 is 25,000,000 and does not. At 16 bits, 2100 × 900 × 8 is
  // 15,120,000. The progressive colour JPEG needs 3000 × 2000 × 2 × 3 = 36,000,000.
  const Case cases[] = {
      {"RGBA, row by row", SolidPng{8000, 4000, 6}.bytes(), QSize(2048, 1024)},
      {"grey and alpha, row by row", SolidPng{4096, 100, 4}.bytes(), QSize(2048, 50)},
      {"small enough already", SolidPng{1000, 500, 6}.bytes(), QSize(1000, 500)},
      {"palette, whole within the bound first", SolidPng{4000, 4000, 3}.bytes(), QSize(2048, 2048)},
      {"palette, whole over the bound", SolidPng{5000, 5000, 3}.bytes(), std::nullopt},
      {"16-bit colour, whole within the bound first", SolidPng{2100, 900, 2, 16}.bytes(), QSize(2048, 877)},
      {"16-bit colour, whole over the bound", SolidPng{2000, 2000, 2, 16}.bytes(), std::nullopt},
      {"interlaced, whole over the bound", SolidPng{2100, 2100, 6, 8, true}.bytes(), std::nullopt},
      {"baseline JPEG, scaled as it is read", jpeg(3000, 2000, false), QSize(2048, 1365)},
      {"progressive JPEG, its coefficients over the bound", jpeg(3000, 2000, true), std::nullopt},
      {"progressive grey JPEG within the bound", jpeg(2048, 2048, true, QImage::Format_Grayscale8),
       QSize(2048, 2048)},
  };
  for (const Case& c : cases) {
    const PublicWebImage::Decoded decoded = PublicWebImage::decode(c.bytes, PublicWebImage::Fit{});
    if (c.size) {
      ASSERT_TRUE(decoded.image) << c.what;
      EXPECT_EQ(decoded.image->size(), *c.size) << c.what;
      EXPECT_LE(decoded.image->sizeInBytes(), PublicWebImage::Fit{}.mostBytes) << c.what;
    } else {
      EXPECT_FALSE(decoded.image) << c.what;
      EXPECT_EQ(decoded.failure, Kind::imageTooLarge) << c.what;
    }
  }
}

}  // namespace
