#include "platform/share/desktop_image_share.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

// The desktop's own clipboard: offscreen in the regular run, X11 when run on
// a virtual display (the sharecard_real_clipboard test).
TEST(DesktopImageShare, CopyingPutsTheImageAndTheMessageOnTheDesktopsClipboard) {
  QImage image(1080, 1920, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0xB2, 0x3A, 0x48));
  DesktopImageShare share;
  const ImageShare::Outcome outcome =
      share.copy(image, QStringLiteral("Forge ta légende sur kelvara.example"));
  ASSERT_EQ(outcome.kind, ImageShare::Outcome::Kind::copied) << outcome.error.toStdString();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_TRUE(data);
  EXPECT_TRUE(data->hasImage());
  EXPECT_EQ(data->text(), QStringLiteral("Forge ta légende sur kelvara.example"));
  const QImage back = qvariant_cast<QImage>(data->imageData());
  EXPECT_EQ(back.size(), QSize(1080, 1920));
  EXPECT_EQ(back.pixelColor(10, 10), QColor(0xB2, 0x3A, 0x48));
  // On a display the app holds the desktop's clipboard selection.
  const QString expected = qEnvironmentVariable("KELVARA_EXPECT_PLATFORM");
  if (!expected.isEmpty()) {
    EXPECT_EQ(QGuiApplication::platformName(), expected);
    EXPECT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
  }
}
