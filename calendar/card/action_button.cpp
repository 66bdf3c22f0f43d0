/*
 * Paints a symbol, a title and an optional key cap, centred as one group. sizeHint() adds up the
 * whole group, and paintEvent() compares the real width with it to choose what gives way: the cap
 * goes first, then the title shrinks, then it is cut. The two must count the same paddings, gaps
 * and fonts, or the cap would show at the wrong width.
 */
#include "calendar/card/action_button.h"

#include <QPainter>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 8;
constexpr int kSymbol = 11;
constexpr int kGap = 6;
constexpr qreal kTitleSize = 12;
// How far a title may shrink before it is cut.
constexpr qreal kLeastScale = 0.85;

// Used both to measure the cap in capWidth() and to draw its text, so the box fits what is written
// in it.
QFont capFont() {
  QFont font = Theme::body(10, true);
  font.setWeight(QFont::DemiBold);
  return font;
}

}  // namespace

ActionButton::ActionButton(const QString& title, QString symbol, QString key, ColorPair tint, bool filled,
                           QWidget* parent)
    : QAbstractButton(parent),
      symbol_(std::move(symbol)),
      key_(std::move(key)),
      tint_(tint),
      filled_(filled) {
  setText(title);
  setToolTip(title);
  setCursor(Qt::PointingHandCursor);
  // The row's two buttons share it equally, whatever their texts.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

// The text gets at least 15, plus 6 of padding: a letter 8 wide gives a cap of 21, a name 34 wide
// one of 40.
int ActionButton::capWidth() const { return qMax(15, QFontMetrics(capFont()).horizontalAdvance(key_)) + 6; }

QSize ActionButton::sizeHint() const {
  const QFontMetrics metrics(Theme::body(kTitleSize, true));
  const int cap = key_.isEmpty() ? 0 : kGap + capWidth();
  return {kPadX + kSymbol + kGap + metrics.horizontalAdvance(text()) + cap + kPadX,
          kPadY + qMax(metrics.height(), 15) + kPadY};
}

// Room for the symbol between its paddings, 12 + 11 + 12 = 35; at that width no title is left.
QSize ActionButton::minimumSizeHint() const { return {kPadX + kSymbol + kPadX, sizeHint().height()}; }

void ActionButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor tint = Theme::color(isEnabled() ? tint_ : Theme::textFaint, this);
  const QColor onAccent = Theme::color(Theme::onAccentText, this);
  // Half of the 1.5 pen falls outside the path, so this inset keeps the outline from being clipped
  // at the widget's edge.
  const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
  p.setBrush(filled_ ? tint : Theme::color(isDown() ? Theme::cardPressed : Theme::cardElevated, this));
  QColor outline = tint;
  if (!filled_) outline.setAlphaF(0.6);
  p.setPen(QPen(outline, 1.5));
  p.drawRoundedRect(r, 8, 8);

  const QColor fore = filled_ ? onAccent : tint;
  // The key cap is a hint: it gives way to the title in a narrow button.
  const bool roomForCap = width() >= sizeHint().width();
  const int cap = key_.isEmpty() || !roomForCap ? 0 : capWidth();
  const qreal capRoom = cap ? kGap + cap : 0;
  // The title shrinks to 85 % of its size before it is cut.
  const qreal room = qMax<qreal>(0, width() - 2 * kPadX - kSymbol - kGap - capRoom);
  QFont font = Theme::body(kTitleSize, true);
  qreal textWidth = QFontMetricsF(font).horizontalAdvance(text());
  if (textWidth > room) {
    // With 90 of room a title 100 wide is scaled by 0.9; with 50 the scale stops at 0.85 and
    // elidedText() cuts the rest. The width is measured again because glyphs don't scale exactly
    // with the font size.
    font.setPointSizeF(font.pointSizeF() * qMax(kLeastScale, room / textWidth));
    textWidth = QFontMetricsF(font).horizontalAdvance(text());
  }
  const qreal shown = qMin(textWidth, room);
  // In a button 200 wide, a title of 60 with a cap of 21 makes a group of 11 + 6 + 60 + 27 = 104,
  // which starts at 48.
  qreal x = qMax<qreal>(kPadX, (width() - (kSymbol + kGap + shown + capRoom)) / 2.0);
  const qreal mid = height() / 2.0;
  IconCatalogue::paint(p, QRectF(x, mid - kSymbol / 2.0, kSymbol, kSymbol), symbol_, fore);
  x += kSymbol + kGap;
  p.setFont(font);
  p.setPen(fore);
  p.drawText(QRectF(x, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetrics(font).elidedText(text(), Qt::ElideRight, int(room)));
  if (!cap) return;
  x += shown + kGap;
  const QRectF capBox(x, mid - 7.5, cap, 15);
  QColor capFill = fore;
  capFill.setAlphaF(0.12);
  QColor capLine = fore;
  capLine.setAlphaF(0.4);
  p.setBrush(capFill);
  p.setPen(QPen(capLine, 1));
  p.drawRoundedRect(capBox, 4, 4);
  p.setFont(capFont());
  QColor capText = fore;
  capText.setAlphaF(0.9);
  p.setPen(capText);
  p.drawText(capBox, Qt::AlignCenter, key_);
}
