/*
 * Checks how the pictures and files of a ticket are fetched, measured, named and opened. A fake
 * owner stands in for the forge: the tile tests fill its `pictures`, call `load`, then read the
 * tile's state, the number of fetches and the addresses its opener received. Measures and names
 * are mostly checked through static functions, without building a widget.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QLayout>
#include <QtEndian>

#include "kingdom/forge/parchment/forge_attachment_file_chip.h"
#include "kingdom/forge/parchment/forge_authenticated_screenshot.h"
#include "kingdom/forge/parchment/forge_parchment_files.h"
#include "kingdom/forge/parchment/forge_parchment_screenshots.h"
#include "kingdom/forge/parchment/testing/fake_parchment_owner.h"
#include "rules/core/loc.h"

namespace {

using State = ForgeAuthenticatedScreenshot::State;

QUrl url(const char* text) { return QUrl(QString::fromUtf8(text)); }

QByteArray png(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Only the signature and a header announcing the size: enough for a reader
// that looks at the size first, never a picture.
QByteArray pngHeaderOnly(quint32 width, quint32 height) {
  // The checksum covers the chunk's type and fields but not its length, so these two are gathered
  // here and the length is put in front only at the end.
  QByteArray chunk("IHDR");
  QByteArray fields(13, '\0');
  qToBigEndian(width, fields.data());
  qToBigEndian(height, fields.data() + 4);
  // Eight bits a channel, in colour with alpha; the three bytes after these stay zero: standard
  // compression and filter, no interlacing.
  fields[8] = 8;
  fields[9] = 6;
  chunk += fields;
  quint32 crc = 0xFFFFFFFFu;
  for (char byte : chunk) {
    crc ^= quint8(byte);
    // CRC-32 one bit at a time: `0u - (crc & 1u)` is all ones when the low bit is set and zero
    // otherwise, so the polynomial is mixed in only for a set bit.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  QByteArray out("\x89PNG\r\n\x1a\n", 8);
  QByteArray length(4, '\0');
  qToBigEndian(quint32(13), length.data());
  QByteArray check(4, '\0');
  qToBigEndian(crc ^ 0xFFFFFFFFu, check.data());
  return out + length + chunk + check;
}

// The box is at most 250 wide and 220 high, in a tile at least 160 high. For 1000 x 200 in a
// column of 300 the scale is 0.25, giving 250 x 50, with (300 - 250) / 2 = 25 at the left and (160
// - 50) / 2 = 55 above.
TEST(ForgeAuthenticatedScreenshot, FitsThePictureInItsBoxCentredInTheTile) {
  const struct {
    QSize image;
    qreal column;
    QRectF drawn;
  } cases[] = {
      {{1000, 200}, 250, {0, 55, 250, 50}},    // wide: full box width, centred in 160
      {{1000, 200}, 300, {25, 55, 250, 50}},   // the box stays 250 wide in a wider column
      {{1000, 200}, 200, {0, 60, 200, 40}},    // a narrow column narrows the box
      {{200, 1000}, 250, {103, 0, 44, 220}},   // tall: the box's height rules, the tile grows to it
      {{50, 20}, 250, {0, 30, 250, 100}},      // small pictures are scaled up
  };
  for (const auto& c : cases) {
    const QRectF drawn = ForgeAuthenticatedScreenshot::imageRect(c.image, c.column);
    EXPECT_NEAR(drawn.x(), c.drawn.x(), 0.01);
    EXPECT_NEAR(drawn.y(), c.drawn.y(), 0.01);
    EXPECT_NEAR(drawn.width(), c.drawn.width(), 0.01);
    EXPECT_NEAR(drawn.height(), c.drawn.height(), 0.01);
  }
}

TEST(ForgeAuthenticatedScreenshot, WhatCannotBeShownEndsInTheChip) {
  const Loc::LanguageScope french(QStringLiteral("fr"));
  FakeParchmentOwner owner;
  owner.pictures[url("https://uploads.linear.app/p/capture.png")] = "<!doctype html><html><body>Connexion</body></html>";
  owner.pictures[url("https://uploads.linear.app/p/abc")] = pngHeaderOnly(20000, 20000);
  const struct {
    const char* url;
    const char* chip;
  } cases[] = {
      {"https://uploads.linear.app/p/capture.png", "capture.png"},  // a page instead of a picture
      {"https://uploads.linear.app/p/abc", "Pièce jointe"},          // 20,000 pixels a side, never decoded
      {"https://uploads.linear.app/p/gone.jpg", "gone.jpg"},         // nothing came
      {"http://10.0.0.1/a.png", "a.png"},                            // never asked for
  };
  for (const auto& c : cases) {
    ForgeAuthenticatedScreenshot tile(url(c.url), &owner);
    tile.load();
    FakeParchmentOwner::settle();
    EXPECT_EQ(tile.state(), State::failed) << c.url;
    ASSERT_NE(tile.chip(), nullptr);
    EXPECT_EQ(tile.chip()->displayName(), QString::fromUtf8(c.chip));
    EXPECT_FALSE(tile.isBusyShown());
    EXPECT_TRUE(tile.image().isNull());
  }
  // Four tiles but three fetches: the last address is turned away before the owner is asked.
  EXPECT_EQ(owner.fetches, 3);
}

TEST(ForgeAuthenticatedScreenshot, ALoadedTileNeverFetchesAgainAFailedOneRetries) {
  FakeParchmentOwner owner;
  const QUrl picture = url("https://uploads.linear.app/p/shot.png");
  ForgeAuthenticatedScreenshot tile(picture, &owner);
  EXPECT_EQ(tile.state(), State::loading);

  tile.load();
  FakeParchmentOwner::settle();
  ASSERT_EQ(tile.state(), State::failed);
  EXPECT_EQ(owner.fetches, 1);

  owner.pictures[picture] = png(1000, 200);
  // Holding the answer back keeps the tile waiting, so the busy mark and the hidden chip can be
  // checked before `releasePicture` ends the fetch.
  owner.holdPictures = true;
  tile.load();
  EXPECT_EQ(tile.state(), State::loading);
  EXPECT_TRUE(tile.isBusyShown());
  EXPECT_TRUE(tile.chip()->isHidden());
  owner.releasePicture();
  ASSERT_EQ(tile.state(), State::loaded);
  EXPECT_EQ(tile.image().size(), QSize(1000, 200));
  // The picture is only 50 high at this width, so the tile keeps its least height.
  EXPECT_EQ(tile.heightForWidth(250), 160);

  // The count stays at 2: on a loaded tile a further `load` asks for nothing.
  tile.load();
  FakeParchmentOwner::settle();
  EXPECT_EQ(owner.fetches, 2);
  EXPECT_EQ(tile.state(), State::loaded);
  EXPECT_FALSE(tile.isBusyShown());

  tile.resize(250, 160);
  // The point lies on the drawn picture, which spans 55 to 105 from the top of the tile.
  QMouseEvent click(QEvent::MouseButtonRelease, QPointF(100, 80), QPointF(100, 80), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(&tile, &click);
  EXPECT_EQ(owner.opener.opened(), QList<QUrl>{picture});
}

// One point decides the second column: 369 gives (369 + 10) / 190 = 1, capped at 260 wide, while
// 370 gives 2 of (370 - 10) / 2 = 180.
TEST(ForgeParchmentScreenshots, FitsAsManyColumnsAsTheWidthHolds) {
  const struct {
    int width;
    int count;
    int column;
  } cases[] = {{150, 1, 150}, {250, 1, 250}, {369, 1, 260}, {370, 2, 180}, {840, 4, 202}};
  for (const auto& c : cases)
    EXPECT_EQ(ForgeParchmentScreenshots::columns(c.width), std::make_pair(c.count, c.column)) << c.width;
}

// A title that is not blank wins and keeps its spaces; otherwise the last part of the path is
// taken, percent codes decoded, if it has an extension. The fallback words are the same under both
// languages.
TEST(ForgeAttachmentFileChip, NamesTheFileAsBestItCan) {
  const struct {
    const char* title;
    const char* url;
    const char* name;
  } cases[] = {
      {"   ", "https://e.org/docs/rapport%20final.pdf", "rapport final.pdf"},
      {" Plan ", "https://e.org/x.pdf", " Plan "},
      {nullptr, "https://e.org/", "Pièce jointe"},
      {nullptr, "https://e.org", "Pièce jointe"},
      {nullptr, "https://e.org/files/abc", "Pièce jointe"},
  };
  for (const char* language : {"fr", "en"}) {
    const Loc::LanguageScope scope(QString::fromUtf8(language));
    for (const auto& c : cases) {
      const std::optional<QString> title = c.title ? std::optional(QString::fromUtf8(c.title)) : std::nullopt;
      EXPECT_EQ(ForgeAttachmentFileChip::displayName(url(c.url), title), QString::fromUtf8(c.name))
          << language << " " << c.url;
    }
  }
}

TEST(ForgeParchmentFiles, OneChipPerAddressAndLongNamesCutInTheMiddle) {
  FakeParchmentOwner owner;
  const QString longName = QStringLiteral("compte-rendu-").repeated(12) + QStringLiteral("fin.pdf");
  ForgeParchmentFiles files({{QStringLiteral("a"), QStringLiteral("a.pdf"), url("https://e.org/a.pdf")},
                             {QStringLiteral("b"), QStringLiteral("b.pdf"), std::nullopt},
                             {QStringLiteral("c"), longName, url("https://e.org/c.pdf")}},
                            &owner.opener);
  // The second attachment has no address and gets no chip, so `chips()[1]` is the third one.
  ASSERT_EQ(files.chips().size(), 2);
  EXPECT_EQ(files.layout()->count(), 2);
  ForgeAttachmentFileChip* chip = files.chips()[1];
  chip->resize(200, chip->sizeHint().height());
  // The 163 characters do not fit in 200 points: the name keeps its start and its extension, and
  // the click still opens the whole address.
  const QString shown = chip->shownName();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("compte"))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith(QStringLiteral("fin.pdf"))) << shown.toStdString();
  chip->click();
  EXPECT_EQ(owner.opener.opened(), QList<QUrl>{url("https://e.org/c.pdf")});
}

}  // namespace
