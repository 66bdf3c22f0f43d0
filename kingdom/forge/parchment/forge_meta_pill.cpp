/*
 * Paints a symbol and one line of text on a card, in a widget fixed to the size these need.
 * sizeHint() and paintEvent() place things with the same constants and font, so they must change
 * together.
 */
#include "kingdom/forge/parchment/forge_meta_pill.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/ui/icon_catalogue.h"
#include "app/ui/theme.h"
#include "kingdom/forge/parchment/forge_parchment_paint.h"

namespace {

// Across, the text starts at 7 + 9 + 5 = 21 and 7 remain after it, 28 in all besides the text.
constexpr qreal kPillPadH = 7;
constexpr qreal kPillPadV = 4;
constexpr qreal kPillIconGap = 5;
constexpr qreal kPillSymbol = 9;

QFont textFont() { return Theme::body(10, true); }

}  // namespace

ForgeMetaPill::ForgeMetaPill(QString icon, QString text, QWidget* parent)
    : QWidget(parent), icon_(std::move(icon)), text_(std::move(text)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAccessibleName(text_);
}

QSize ForgeMetaPill::sizeHint() const {
  const QFontMetricsF metrics(textFont());
  // Rounded up so the text fits: an advance of 40.3 gives 68.3, thus 69.
  return QSize(int(std::ceil(kPillPadH * 2 + kPillSymbol + kPillIconGap + metrics.horizontalAdvance(text_))),
               int(std::ceil(kPillPadV * 2 + std::max(kPillSymbol, metrics.height()))));
}

void ForgeMetaPill::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  ForgeParchmentPaint::card(painter, rect(), 6, ForgeParchmentPaint::faded(Theme::card, this, 0.84));
  const qreal midY = height() / 2.0;
  IconCatalogue::paint(painter, QRectF(kPillPadH, midY - kPillSymbol / 2, kPillSymbol, kPillSymbol), icon_,
                       Theme::color(Theme::primaryBright, this));
  painter.setFont(textFont());
  painter.setPen(Theme::color(Theme::text, this));
  // This rectangle runs past the right edge by its own offset, which left-aligned text does not
  // notice.
  painter.drawText(QRectF(kPillPadH + kPillSymbol + kPillIconGap, 0, width(), height()),
                   Qt::AlignLeft | Qt::AlignVCenter, text_);
}
