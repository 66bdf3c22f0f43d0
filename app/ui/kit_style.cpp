/*
 * Changes only the scroll bars and passes other controls, metrics and hints on to Fusion.
 * pixelMetric sets the breadth, subControlRect places the thumb and the track on either side of
 * it, and drawComplexControl paints the thumb from that same rectangle, so that the picture and
 * the mouse agree. Nothing is stored between calls; each result comes from the arguments.
 */
#include "app/ui/kit_style.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

#include "app/ui/theme.h"

KitStyle::KitStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

// QApplication takes ownership of the style, so nothing here deletes it.
void KitStyle::install() { QApplication::setStyle(new KitStyle); }

int KitStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  switch (metric) {
    case PM_ScrollBarExtent:
      return kExtent;
    case PM_ScrollBarSliderMin:
      return kThumbMinimum;
    default:
      return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

int KitStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                        QStyleHintReturn* returned) const {
  // A click beside the thumb jumps there, as the desktop's thin bars do.
  if (hint == SH_ScrollBar_LeftClickAbsolutePosition) return true;
  // No context menu of scrolling commands on a bar that shows no arrows.
  if (hint == SH_ScrollBar_ContextMenu) return false;
  return QProxyStyle::styleHint(hint, option, widget, returned);
}

QRect KitStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                               const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control != CC_ScrollBar || !bar) return QProxyStyle::subControlRect(control, option, sub, widget);
  const QRect whole = bar->rect;
  const bool horizontal = bar->orientation == Qt::Horizontal;
  const int length = horizontal ? whole.width() : whole.height();
  const int range = bar->maximum - bar->minimum;
  // The thumb's share of the bar is the page's share of the content.
  int thumb = length;
  // Without a range the thumb keeps the whole length, and the division is skipped.
  if (range > 0) {
    // Worked in 64 bits, as the sum and the product below can exceed an int. With a length of 400,
    // a range of 1200 and a page of 400, the thumb is 400 * 400 / 1600 = 100.
    const qint64 content = qint64(range) + bar->pageStep;
    // The minimum is itself capped at the bar's length, since clamp needs its low bound no higher
    // than its high one: a bar 20 long gets a thumb of 20, not 28.
    thumb = int(std::clamp<qint64>(qint64(length) * bar->pageStep / std::max<qint64>(content, 1),
                                   std::min(kThumbMinimum, length), length));
  }
  // The thumb travels over what it leaves free, so its far end meets the bar's end at the maximum.
  // In the example above, position 600 of 1200 gives 300 / 2 = 150.
  const int start = sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition, length - thumb,
                                            bar->upsideDown);
  const auto along = [&](int from, int size) {
    return horizontal ? QRect(whole.left() + from, whole.top(), size, whole.height())
                      : QRect(whole.left(), whole.top() + from, whole.width(), size);
  };
  // The page before, the thumb and the page after fill the bar without a gap: 0 to 150, 150 to 250
  // and 250 to 400 in the same example.
  switch (sub) {
    case SC_ScrollBarGroove:
      return whole;
    case SC_ScrollBarSlider:
      return along(start, thumb);
    case SC_ScrollBarSubPage:
      return along(0, start);
    case SC_ScrollBarAddPage:
      return along(start + thumb, length - start - thumb);
    case SC_ScrollBarAddLine:
    case SC_ScrollBarSubLine:
    case SC_ScrollBarFirst:
    case SC_ScrollBarLast:
      return {};
    default:
      return QProxyStyle::subControlRect(control, option, sub, widget);
  }
}

void KitStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                  QPainter* painter, const QWidget* widget) const {
  const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
  if (control != CC_ScrollBar || !bar) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  // Nothing to scroll: nothing drawn.
  if (bar->maximum <= bar->minimum) return;
  // The inset applies to the painting alone: a bar 10 wide shows a thumb 6 wide with ends of
  // radius 3, while the full rectangle still takes the mouse.
  const QRect thumb = subControlRect(control, option, SC_ScrollBarSlider, widget)
                          .adjusted(kThumbInset, kThumbInset, -kThumbInset, -kThumbInset);
  if (thumb.isEmpty()) return;
  // The state flags tell that the bar is hovered or pressed; activeSubControls tells that it is at
  // the thumb.
  const bool active =
      (bar->activeSubControls & SC_ScrollBarSlider) && (bar->state & (State_MouseOver | State_Sunken));
  // Without a widget there is no window whose appearance could be followed, so the light colour is
  // used.
  QColor fill = widget ? Theme::color(Theme::textFaint, widget) : Theme::textFaint.resolve(Appearance::light);
  fill.setAlphaF(!(bar->state & State_Enabled) ? 0.2f : active ? 0.85f : 0.5f);
  const qreal radius = std::min(thumb.width(), thumb.height()) / 2.0;
  QPainterPath path;
  path.addRoundedRect(QRectF(thumb), radius, radius);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->fillPath(path, fill);
  painter->restore();
}
