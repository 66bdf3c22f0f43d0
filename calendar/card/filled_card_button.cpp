/*
 * Paints a card button by hand and reports the room it needs. The size hints and paintEvent share
 * the constants below and trailingRoom(), so a change to the horizontal layout has to be made in
 * both. The base class holds the title and the enabled and pressed states; setBusy stores an angle
 * and asks for a repaint.
 */
#include "calendar/card/filled_card_button.h"

#include <QPainter>
#include <QPainterPath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "calendar/card/busy_mark.h"

namespace {

constexpr int kPadX = 12;
constexpr int kPadY = 9;
constexpr int kSpacing = 7;
constexpr int kLeadingSide = 12;
constexpr int kTrailingSide = 10;

QFont titleFont() { return Theme::body(13, true); }

}  // namespace

FilledCardButton::FilledCardButton(const QString& title, QString leadingSymbol, QString trailingSymbol,
                                   ColorPair tint, QWidget* parent)
    : QAbstractButton(parent),
      leading_(std::move(leadingSymbol)),
      trailing_(std::move(trailingSymbol)),
      tint_(tint) {
  setText(title);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FilledCardButton::setBusy(std::optional<qreal> degrees) {
  if (busy_ == degrees) return;
  busy_ = degrees;
  update();
}

int FilledCardButton::trailingRoom() const { return trailing_.isEmpty() ? 0 : kSpacing + kTrailingSide; }

QSize FilledCardButton::sizeHint() const {
  const QFontMetrics metrics(titleFont());
  // With a trailing symbol the fixed parts are 12 + 12 + 7 + 17 + 12 = 60, so a title 80 wide asks
  // for 140; without one they are 43.
  return {kPadX + kLeadingSide + kSpacing + metrics.horizontalAdvance(text()) + trailingRoom() + kPadX,
          kPadY + qMax(metrics.height(), kLeadingSide) + kPadY};
}

QSize FilledCardButton::minimumSizeHint() const {
  // The title is left out, so a layout may squeeze the button down to its symbols; paintEvent then
  // elides the text.
  return {kPadX + kLeadingSide + kSpacing + trailingRoom() + kPadX, sizeHint().height()};
}

void FilledCardButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (!isEnabled()) p.setOpacity(0.55);
  // The inset is half the 1.5 pen, which keeps the outline inside the widget.
  const QRectF r = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
  QColor fill = Theme::color(tint_, this);
  if (isDown()) fill = fill.darker(112);
  p.setBrush(fill);
  p.setPen(QPen(Theme::color(Theme::border, this), 1.5));
  p.drawRoundedRect(r, 8, 8);

  const QColor fore = Theme::color(Theme::onAccentText, this);
  const qreal mid = height() / 2.0;
  qreal x = kPadX;
  const QRectF leading(x, mid - kLeadingSide / 2.0, kLeadingSide, kLeadingSide);
  // Tests for presence, not value: an angle of 0 still draws the busy mark.
  if (busy_)
    BusyMark::paint(p, leading, fore, *busy_);
  else
    IconCatalogue::paint(p, leading, leading_, fore);
  x += kLeadingSide + kSpacing;
  const qreal trailingX = width() - kPadX - kTrailingSide;
  if (!trailing_.isEmpty())
    IconCatalogue::paint(p, QRectF(trailingX, mid - kTrailingSide / 2.0, kTrailingSide, kTrailingSide),
                         trailing_, fore);
  const QFont font = titleFont();
  p.setFont(font);
  p.setPen(fore);
  // At width 200 with a trailing symbol, x is 31 and 200 - 12 - 17 - 31 leaves 140 for the title.
  const qreal room = width() - kPadX - trailingRoom() - x;
  p.drawText(QRectF(x, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetrics(font).elidedText(text(), Qt::ElideRight, int(room)));
}
