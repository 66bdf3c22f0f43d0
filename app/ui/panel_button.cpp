/*
 * Draws rounded panels for a box and a button, and decides when the button shows its focus ring.
 * Both paint events go through paintPanel; the box can put a stored image in between, redrawn when
 * size, pixel ratio or appearance differ and emptied by a new style. The button paints its ring
 * over the panel from keyboardFocus_, a flag set by focusInEvent and focusNextPrevChild and read
 * together with hasFocus().
 */
#include "app/ui/panel_button.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "app/ui/theme.h"

namespace {

void paintPanel(QPainter& p, const QWidget* widget, const PanelStyle& style) {
  if (!style.fill && !style.stroke) return;
  p.setRenderHint(QPainter::Antialiasing);
  // A pen straddles its path, so the box shrinks by half the stroke to keep the outline inside the
  // widget: a width of 1.5 gives an inset of 0.75.
  const qreal inset = style.stroke ? style.strokeWidth / 2 : 0;
  const QRectF box = QRectF(widget->rect()).adjusted(inset, inset, -inset, -inset);
  const qreal radius = style.capsule ? box.height() / 2 : style.radius;
  QPainterPath shape;
  shape.addRoundedRect(box, radius, radius);
  if (style.fill) {
    QColor fill = Theme::color(*style.fill, widget);
    // Multiplied, so a theme colour that is already translucent stays so: alpha 0.5 at opacity 0.8
    // gives 0.4.
    fill.setAlphaF(fill.alphaF() * style.fillOpacity);
    p.fillPath(shape, fill);
  }
  if (style.stroke) {
    QColor stroke = Theme::color(*style.stroke, widget);
    stroke.setAlphaF(stroke.alphaF() * style.strokeOpacity);
    QPen pen(stroke, style.strokeWidth);
    // A dash pattern counts in pen widths.
    if (style.dashed) pen.setDashPattern({3 / style.strokeWidth, 3 / style.strokeWidth});
    p.setPen(pen);
    p.drawPath(shape);
  }
}

}  // namespace

PanelBox::PanelBox(PanelStyle style, QWidget* parent)
    : QWidget(parent), style_(style), column_(new QVBoxLayout(this)) {
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(0);
}

void PanelBox::setPanelStyle(PanelStyle style) {
  style_ = style;
  // paintEvent doesn't compare styles, so the old picture has to be dropped here; a null image has
  // size 0 by 0 and fails the size check.
  kept_ = QImage();
  update();
}

void PanelBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!keepsPicture_) return paintPanel(p, this, style_);
  const qreal ratio = p.device()->devicePixelRatioF();
  const Appearance appearance = Theme::appearanceOf(this);
  // Kept in device pixels to stay sharp: 200 by 76 at ratio 1.5 makes an image of 300 by 114.
  const QSize pixels = (QSizeF(size()) * ratio).toSize();
  if (kept_.size() != pixels || kept_.devicePixelRatio() != ratio || keptAppearance_ != appearance) {
    kept_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    kept_.setDevicePixelRatio(ratio);
    // A new QImage holds uninitialised pixels, which would show at the rounded corners.
    kept_.fill(Qt::transparent);
    QPainter picture(&kept_);
    paintPanel(picture, this, style_);
    keptAppearance_ = appearance;
  }
  p.drawImage(QPointF(0, 0), kept_);
}

PanelButton::PanelButton(PanelStyle style, QWidget* parent)
    : QAbstractButton(parent), style_(style), row_(new QHBoxLayout(this)) {
  row_->setContentsMargins(0, 0, 0, 0);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void PanelButton::add(QWidget* widget, int stretch) {
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  row_->addWidget(widget, stretch);
}

void PanelButton::setPanelStyle(PanelStyle style) {
  style_ = style;
  update();
}

QSize PanelButton::sizeHint() const { return row_->sizeHint(); }
// Never shorter than its row: a crowded column squeezes nothing into illegible strips.
QSize PanelButton::minimumSizeHint() const {
  return {row_->minimumSize().width(), row_->sizeHint().height()};
}

void PanelButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintPanel(p, this, style_);
  if (!showsFocusRing()) return;
  p.setRenderHint(QPainter::Antialiasing);
  constexpr qreal kRing = 2;
  const QRectF box = QRectF(rect()).adjusted(kRing / 2, kRing / 2, -kRing / 2, -kRing / 2);
  const qreal radius = style_.capsule ? box.height() / 2 : style_.radius;
  p.setPen(QPen(Theme::color(Theme::primaryBright, this), kRing));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box, radius, radius);
}

void PanelButton::focusInEvent(QFocusEvent* event) {
  QAbstractButton::focusInEvent(event);
  switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
      keyboardFocus_ = true;
      break;
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
      break;  // back to the window: as it was
    // A mouse click or a plain setFocus() ends up here and clears a flag left from earlier
    // keyboard use.
    default:
      keyboardFocus_ = false;
      break;
  }
  update();
}

void PanelButton::focusOutEvent(QFocusEvent* event) {
  QAbstractButton::focusOutEvent(event);
  // Repaints to remove the ring but leaves keyboardFocus_ alone, so returning to the window can
  // restore it.
  update();
}

void PanelButton::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // Enter on the keypad carries KeypadModifier, hence the mask; Ctrl+Return still goes to the base
  // class.
  if (default_ && enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    if (isEnabled()) click();
    event->accept();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}

bool PanelButton::focusNextPrevChild(bool next) {
  // Set before the base call because focus may stay here, and then no focusInEvent would set it.
  keyboardFocus_ = true;
  update();
  return QAbstractButton::focusNextPrevChild(next);
}
