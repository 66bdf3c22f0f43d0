/*
 * Renders a wrapped text offscreen and finds its alignment from where the ink starts.
 */
#include "app/ui/themed_text.h"

#include <gtest/gtest.h>

#include <QImage>

#include "app/ui/theme.h"

namespace {

// The leftmost column that holds ink on the first line.
int firstInk(const QImage& image, int lineHeight) {
  // Columns form the outer loop, so the first hit is the leftmost.
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < lineHeight; ++y) {
      if (qAlpha(image.pixel(x, y)) > 0) return x;
    }
  }
  return -1;
}

TEST(ThemedText, WrappedLinesKeepTheirAlignment) {
  struct Case {
    Qt::Alignment alignment;
    bool centred;
  };
  for (const Case c : {Case{Qt::AlignLeft, false}, Case{Qt::AlignHCenter, true}}) {
    ThemedText text(QStringLiteral("court"), Theme::body(13), Theme::text);
    text.setWordWrap(true);
    text.setAlignment(c.alignment);
    text.setFixedWidth(300);
    text.resize(300, text.heightForWidth(300));
    QImage image(text.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren alone leaves out the window background, which would count as ink at column 0.
    text.render(&image, {}, {}, QWidget::DrawChildren);
    const int ink = firstInk(image, text.heightForWidth(300));
    // A blank image gives -1, which would otherwise pass as left-aligned.
    ASSERT_GE(ink, 0);
    EXPECT_EQ(ink > 100, c.centred) << ink;
  }
}

}  // namespace
