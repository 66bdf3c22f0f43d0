#include "app/ui/toast_view.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>

#include "app/ui/theme.h"

namespace {

QImage rendered(ToastView& toast) {
  toast.resize(toast.sizeHint());
  QImage image(toast.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  toast.render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

// The rows, from `top` to `bottom`, and the columns, from `left` to `right`,
// of `image` that hold something other than `fill`: {first, last} of each, or
// -1 when none does.
struct Ink {
  int firstX = -1, lastX = -1, firstY = -1, lastY = -1;
};
Ink inkIn(const QImage& image, QRgb fill, int left, int right, int top, int bottom) {
  Ink ink;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      if (image.pixel(x, y) == fill) continue;
      if (ink.firstX < 0 || x < ink.firstX) ink.firstX = x;
      ink.lastX = std::max(ink.lastX, x);
      if (ink.firstY < 0) ink.firstY = y;
      ink.lastY = y;
    }
  return ink;
}

}  // namespace

// A message with line ends (a server's answer of several lines) loses none
// of its text: the card starts a line at each line end, its second line
// taking the rest; the capsule, of one line, reads them as spaces.
TEST(ToastView, EachLineEndOfTheMessageStartsALineOfTheCardAndIsASpaceInTheCapsule) {
  const struct {
    QString text;
    QStringList card;
    QString capsule;
  } cases[] = {
      {"Invitation envoyée\nà a@b.fr.", {"Invitation envoyée", "à a@b.fr."}, "Invitation envoyée à a@b.fr."},
      {"Échec de l'envoi : 550\r\nboîte pleine",
       {"Échec de l'envoi : 550", "boîte pleine"},
       "Échec de l'envoi : 550 boîte pleine"},
      {"Relais\rindisponible", {"Relais", "indisponible"}, "Relais indisponible"},
      {"a\nb\nc", {"a", "b c"}, "a b c"},
      {"\nRéessaie plus tard\n", {"Réessaie plus tard"}, "Réessaie plus tard"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    ToastView card(nullptr, ToastView::Look::card);
    card.setMessage(c.text, true);
    EXPECT_EQ(card.shownLines(), c.card);
    ToastView capsule;
    capsule.setMessage(c.text, true);
    EXPECT_EQ(capsule.shownLines(), QStringList{c.capsule});
  }
}

// Drawn, the card holds both lines, each whole on its own row, and the
// capsule one line within its height.
TEST(ToastView, AMessageOfTwoLinesIsDrawnWhole) {
  const QString text = QStringLiteral("Invitation envoyée\nà a@b.fr.");
  const QStringList lines = text.split(u'\n');
  const QFontMetrics metrics(Theme::body(12, true));

  ToastView card(nullptr, ToastView::Look::card);
  card.setMessage(text, false);
  const QImage image = rendered(card);
  const QRect box = card.cardRect();
  EXPECT_GE(box.height(), 2 * metrics.lineSpacing() + 2 * 10);
  const QRgb fill = image.pixel(box.left() + 6, box.center().y());
  const int left = box.left() + 14 + 12 + 8;  // the padding, the icon and its spacing
  const double top = box.center().y() - metrics.lineSpacing();
  for (int row = 0; row < 2; ++row) {
    SCOPED_TRACE(lines.at(row).toStdString());
    const int rowTop = int(top + row * metrics.lineSpacing());
    const Ink ink =
        inkIn(image, fill, left - 4, box.right() - 4, rowTop, rowTop + int(metrics.lineSpacing()));
    ASSERT_GE(ink.firstX, 0) << "nothing drawn on that row";
    EXPECT_NEAR(ink.firstX, left, 3);
    EXPECT_NEAR(ink.lastX + 1 - left, metrics.horizontalAdvance(lines.at(row)), 4);
  }

  ToastView capsule;
  capsule.setMessage(text, false);
  const QImage pill = rendered(capsule);
  const QRgb inside = pill.pixel(pill.width() / 2, 4);
  const int textLeft = 14 + 14 + 8;  // the padding, the icon and its spacing
  const Ink ink = inkIn(pill, inside, textLeft, pill.width() - 14, 3, pill.height() - 3);
  ASSERT_GE(ink.firstX, 0);
  EXPECT_LE(ink.lastY - ink.firstY, metrics.lineSpacing());
  EXPECT_NEAR(ink.lastX + 1 - textLeft, metrics.horizontalAdvance(lines.join(u' ')), 4);
}
