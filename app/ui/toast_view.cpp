/*
 * Sizes and paints a short message in one of two looks, a one-line capsule or a two-line card with
 * a shadow. setMessage stores the text and asks for a new size and a repaint; sizeHint and the
 * painting then derive everything from that text, the look and the error flag. For the card both
 * go through shownLines, so the size asked for matches the lines drawn. The constants are shared
 * by measuring and painting, and a change to one moves both.
 */
#include "app/ui/toast_view.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "app/ui/title_text.h"

namespace {
constexpr int kIcon = 14;
constexpr int kHPad = 14;
constexpr int kSpacing = 8;
constexpr int kHeight = 34;
constexpr int kMaxTextWidth = 420;

// The card: 14 and 10 around a 12-point icon and the text, spaced 8; the
// shadow's room around it (10 of blur, 4 further down).
constexpr int kCardIcon = 12;
constexpr int kCardVPad = 10;
constexpr int kShadow = 10;
constexpr int kShadowDrop = 4;
// The text's room once the padding, icon and gap are taken off the widest card: 420 - 28 - 12 - 8
// = 372.
constexpr int kCardTextMax = ToastView::kCardMaxWidth - 2 * kHPad - kCardIcon - kSpacing;

// Measuring and drawing both take the font from here; with two different fonts the computed widths
// would not fit the text drawn.
QFont textFont() { return Theme::body(12, true); }

}  // namespace

ToastView::ToastView(QWidget* parent, Look look) : QWidget(parent), look_(look) {
  // Clicks pass through to whatever lies under the message.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ToastView::setMessage(const QString& text, bool isError) {
  text_ = text;
  error_ = isError;
  // The size hint depends on the text, so the layout has to ask for it again; update() alone would
  // repaint at the old size.
  updateGeometry();
  update();
}

QString ToastView::symbol() const {
  if (look_ == Look::card)
    return error_ ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("paperplane.fill");
  return error_ ? QStringLiteral("exclamationmark.circle") : QStringLiteral("checkmark");
}

QStringList ToastView::shownLines() const {
  const QFontMetrics fm(textFont());
  if (look_ == Look::capsule)
    return {fm.elidedText(TitleText::oneLine(text_), Qt::ElideRight, kMaxTextWidth)};
  // Each line end of the text starts a line (a layout breaks at nothing
  // else of its own), then the lines wrap to the card.
  const QString prepared = TitleText::withLineSeparators(text_).trimmed();
  QTextLayout layout(prepared, textFont());
  QTextOption option;
  // A word wider than the card, such as a long address, is broken inside rather than running past
  // the edge.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  QStringList lines;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width decides where the line ends, so it is set before the line's start and length are
    // read.
    line.setLineWidth(kCardTextMax);
    // One line stored means that this is the second: it takes all that remains and ends the loop.
    // "a\nb\nc" gives "a", then "b c".
    if (lines.size() == 1) {
      // The second line takes the rest, its line ends as spaces, cut at its
      // end.
      QString rest = prepared.mid(line.textStart()).trimmed();
      rest.replace(QChar::LineSeparator, QLatin1Char(' '));
      lines.append(fm.elidedText(rest, Qt::ElideRight, kCardTextMax));
      break;
    }
    // Trimming drops the space or separator at which the line was broken.
    lines.append(prepared.mid(line.textStart(), line.textLength()).trimmed());
  }
  layout.endLayout();
  return lines;
}

QRect ToastView::cardRect() const {
  if (look_ == Look::capsule) return rect();
  // The insets are 10 at the sides, 6 above and 14 below: the shadow falls 4 lower, so it needs
  // less room on top. Vertically they still add up to the 20 that sizeHint adds.
  return rect().adjusted(kShadow, kShadow - kShadowDrop, -kShadow, -kShadow - kShadowDrop);
}

QSize ToastView::sizeHint() const {
  const QFontMetrics fm(textFont());
  if (look_ == Look::capsule) {
    // The full text is measured, then capped at 420, so the widest capsule is 28 + 14 + 8 + 420 =
    // 470.
    const int textWidth = qMin(fm.horizontalAdvance(TitleText::oneLine(text_)), kMaxTextWidth);
    return {kHPad * 2 + kIcon + kSpacing + textWidth, kHeight};
  }
  const QStringList lines = shownLines();
  int textWidth = 0;
  for (const QString& line : lines) textWidth = std::max(textWidth, fm.horizontalAdvance(line));
  const int textHeight = int(lines.size()) * fm.lineSpacing();
  // The icon's height is the least the content can have.
  const QSize card(2 * kHPad + kCardIcon + kSpacing + std::min(textWidth, kCardTextMax),
                   2 * kCardVPad + std::max(kCardIcon, textHeight));
  return card + QSize(2 * kShadow, 2 * kShadow);
}

void ToastView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (look_ == Look::card) {
    paintCard(p);
    return;
  }
  // Inset by half the 1.5 pen, so that the whole outline falls inside the widget.
  const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
  const ColorPair accent = error_ ? Theme::ember : Theme::primary;
  QPainterPath capsule;
  capsule.addRoundedRect(r, r.height() / 2, r.height() / 2);
  p.fillPath(capsule, Theme::color(Theme::cardElevated, this));
  p.setPen(QPen(Theme::color(accent, this), 1.5));
  p.drawPath(capsule);
  const QRectF icon(kHPad, (height() - kIcon) / 2.0, kIcon, kIcon);
  IconCatalogue::paint(p, icon, symbol(), Theme::color(accent, this));
  p.setFont(textFont());
  p.setPen(Theme::color(Theme::text, this));
  // The icon ends at 28 and the text starts at 36; with 14 kept on the right, that leaves the
  // width less 50, the same 50 sizeHint adds. The text is elided again to this room, as a layout
  // may give less than the hint.
  const QRectF textRect(icon.right() + kSpacing, 0, width() - icon.right() - kSpacing - kHPad, height());
  p.drawText(
      textRect, Qt::AlignVCenter | Qt::AlignLeft,
      QFontMetrics(p.font()).elidedText(TitleText::oneLine(text_), Qt::ElideRight, int(textRect.width())));
}

void ToastView::paintCard(QPainter& p) {
  // Inset by half of the 2-point border, so that its outer edge lies on cardRect().
  const QRectF card = QRectF(cardRect()).adjusted(1, 1, -1, -1);
  // The shadow: black at 18 %, blurred over 10 points, 4 points down.
  for (int i = kShadow; i >= 1; --i) {
    // The rings go from the widest to the narrowest and overlap, so the shadow darkens towards the
    // card; each radius grows with its ring to keep the corners concentric.
    QPainterPath ring;
    ring.addRoundedRect(card.adjusted(-i, -i + kShadowDrop, i, i + kShadowDrop), 12 + i, 12 + i);
    // The weights run from 1 outside to 10 inside and sum to 55, which keeps the stacked rings
    // within 18 %. The innermost gets 45.9 * 10 / 55 = 8.3, cut to 8.
    p.fillPath(ring, QColor(0, 0, 0, int(255 * 0.18 * (kShadow + 1 - i) / (kShadow * (kShadow + 1) / 2.0))));
  }
  QPainterPath shape;
  shape.addRoundedRect(card, 12, 12);
  p.fillPath(shape, Theme::color(Theme::raised, this));
  p.setPen(QPen(Theme::color(Theme::border, this), 2));
  p.drawPath(shape);

  const QStringList lines = shownLines();
  const QFontMetrics fm(textFont());
  const double mid = card.center().y();
  // The 1 undoes the border inset above: the icon starts 14 from cardRect()'s edge.
  const double left = card.left() - 1 + kHPad;
  IconCatalogue::paint(p, QRectF(left, mid - kCardIcon / 2.0, kCardIcon, kCardIcon), symbol(),
                       Theme::color(error_ ? Theme::ember : Theme::primary, this));
  p.setFont(textFont());
  p.setPen(Theme::color(Theme::text, this));
  // Centres the block of lines: two lines start one line spacing above the middle, a single one
  // half a spacing.
  double top = mid - lines.size() * fm.lineSpacing() / 2.0;
  for (const QString& line : lines) {
    p.drawText(QRectF(left + kCardIcon + kSpacing, top, kCardTextMax, fm.lineSpacing()),
               Qt::AlignLeft | Qt::AlignVCenter, line);
    top += fm.lineSpacing();
  }
}
